// The ten best results as the game keeps them in memory, and the rules that order them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace records {

inline constexpr std::size_t kNameFieldSize = 100;  // 99 characters and the zero byte
inline constexpr std::size_t kMaxNameLength = kNameFieldSize - 1;
inline constexpr std::size_t kRecordSize = kNameFieldSize + 4;  // name + little-endian int32 score
inline constexpr std::size_t kRecordCount = 10;
inline constexpr std::size_t kRecordsFileSize = kRecordSize * kRecordCount;  // 1,040 bytes

// One record of "score.dat". The name is raw code page 1251 text ended by a zero byte;
// bytes after the zero byte mean nothing but are kept, so a file reads and writes back unchanged.
struct TScoreRecord {
  std::array<char, kNameFieldSize> name{};
  std::int32_t score = 0;

  friend bool operator==(const TScoreRecord&, const TScoreRecord&) = default;
};

// Index 0 is the best result, the king of the score panel.
using TRecordsTable = std::array<TScoreRecord, kRecordCount>;

// The stored name up to its zero byte; a field from elsewhere with no zero byte reads as all 100 bytes.
inline std::string_view NameBytes(const TScoreRecord& record) {
  std::size_t length = 0;
  while (length < kNameFieldSize && record.name[length] != '\0') ++length;
  return {record.name.data(), length};
}

// Writes the name and its zero byte at the start of the field, leaving the bytes after it as they were.
// A name stops at its first zero byte and at 99 bytes, so it never reaches beyond the field.
void SetName(TScoreRecord& record, std::string_view nameBytes);

// Every name "-" with 0 points, then record 0 "Король" with 100.
void MakeDefaultRecords(TRecordsTable& table);

// The lowest index whose score is strictly lower than the given one: an equal score goes after
// the older record, and a score not above record 9 has no place.
std::optional<int> FindRecordPlace(const TRecordsTable& table, int score);

// Moves records place..8 one down (record 9 drops out) and writes the new one at place.
// A place outside 0..9 changes nothing.
void InsertRecord(TRecordsTable& table, int place, std::string_view nameBytes, int score);

}  // namespace records
