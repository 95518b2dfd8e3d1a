// The ordering rules of the records table: default table, place of a new result, insertion.
#include "records/records_table.h"

#include <algorithm>

namespace records {

namespace {

// "Король" in code page 1251.
constexpr std::string_view kDefaultKingName = "\xCA\xEE\xF0\xEE\xEB\xFC";
constexpr std::int32_t kDefaultKingScore = 100;

// A copy of the name up to and including its zero byte, as the table has always shifted its
// records: the tail of the field it lands in stays. A name with no zero byte copies all 100 bytes.
void CopyNameField(const TScoreRecord& from, TScoreRecord& to) {
  const std::string_view name = NameBytes(from);
  std::copy(name.begin(), name.end(), to.name.begin());
  if (name.size() < kNameFieldSize) to.name[name.size()] = '\0';
}

}  // namespace

void SetName(TScoreRecord& record, std::string_view nameBytes) {
  nameBytes = nameBytes.substr(0, std::min(nameBytes.find('\0'), kMaxNameLength));
  std::copy(nameBytes.begin(), nameBytes.end(), record.name.begin());
  record.name[nameBytes.size()] = '\0';
}

void MakeDefaultRecords(TRecordsTable& table) {
  for (TScoreRecord& record : table) {
    SetName(record, "-");
    record.score = 0;
  }
  SetName(table[0], kDefaultKingName);
  table[0].score = kDefaultKingScore;
}

std::optional<int> FindRecordPlace(const TRecordsTable& table, int score) {
  for (std::size_t k = 0; k < table.size(); ++k) {
    if (table[k].score < score) return static_cast<int>(k);
  }
  return std::nullopt;
}

void InsertRecord(TRecordsTable& table, int place, std::string_view nameBytes, int score) {
  if (place < 0 || place >= static_cast<int>(kRecordCount)) return;
  for (int k = static_cast<int>(kRecordCount) - 2; k >= place; --k) {
    table[k + 1].score = table[k].score;
    CopyNameField(table[k], table[k + 1]);
  }
  table[place].score = score;
  SetName(table[place], nameBytes);
}

}  // namespace records
