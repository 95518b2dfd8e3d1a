// Reading the records file and writing it whole.
#include "records/records_file.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "files/file_error.h"
#include "files/regular_file.h"
#include "files/replace_file.h"

namespace records {

// Converts the records table to and from its fixed 1,040-byte image and turns failed file
// operations into exceptions worded for the player. Reading goes from ReadRecords through
// FillFromFileBytes, which lays the file's bytes over the table's own image; saving goes from
// SaveRecords through ToFileBytes to a replacement of the whole file. ReadRecords reports an
// unreadable file by its state and leaves throwing to the caller, while SaveRecords throws by
// itself.
[[noreturn]] void ThrowReadError(const std::filesystem::path& file, int error) {
  throw std::runtime_error("Не удалось прочитать файл рекордов \"" + file.string() + "\": " + files::ReasonText(error));
}

[[noreturn]] void ThrowSaveError(const std::filesystem::path& file, int error) {
  throw std::runtime_error("Не удалось записать файл рекордов \"" + file.string() + "\": " + files::ReasonText(error));
}

[[noreturn]] void ThrowLockFileError(const std::filesystem::path& lockFile, int error) {
  throw std::runtime_error("Не удалось открыть файл блокировки рекордов \"" + lockFile.string() +
                           "\": " + files::ReasonText(error));
}

RecordsFileBytes ToFileBytes(const TRecordsTable& table) {
  RecordsFileBytes bytes{};
  std::size_t at = 0;
  for (const TScoreRecord& record : table) {
    std::memcpy(bytes.data() + at, record.name.data(), kNameFieldSize);
    const auto score = static_cast<std::uint32_t>(record.score);
    // Low byte first, whatever the machine's byte order: a score of 300 is stored as 2C 01 00 00.
    for (std::size_t i = 0; i < 4; ++i) {
      bytes[at + kNameFieldSize + i] = static_cast<unsigned char>((score >> (8 * i)) & 0xFFu);
    }
    at += kRecordSize;
  }
  return bytes;
}

void FillFromFileBytes(TRecordsTable& table, const unsigned char* bytes, std::size_t byteCount) {
  // Starting from the table's present bytes is what lets a short file leave the rest alone: 150
  // bytes replace record 0 and the first 46 name bytes of record 1.
  RecordsFileBytes image = ToFileBytes(table);
  std::memcpy(image.data(), bytes, std::min(byteCount, image.size()));
  std::size_t at = 0;
  for (TScoreRecord& record : table) {
    std::memcpy(record.name.data(), image.data() + at, kNameFieldSize);
    std::uint32_t score = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      score |= static_cast<std::uint32_t>(image[at + kNameFieldSize + i]) << (8 * i);
    }
    // Reverses the cast in ToFileBytes, so a negative score survives the round trip.
    record.score = static_cast<std::int32_t>(score);
    at += kRecordSize;
  }
}

RecordsReading ReadRecords(TRecordsTable& table, const std::filesystem::path& file) {
  const files::ReadResult read = files::ReadRegularFile(file, kRecordsFileSize);
  switch (read.status) {
    case files::ReadStatus::kRead:
      FillFromFileBytes(table, reinterpret_cast<const unsigned char*>(read.bytes.data()), read.bytes.size());
      return {RecordsFileState::kRead, 0};
    case files::ReadStatus::kMissing:
      return {RecordsFileState::kMissing, 0};
    case files::ReadStatus::kUnreadable:
      // Leads to the return below the switch, the one that carries the system's error.
      break;
  }
  return {RecordsFileState::kUnreadable, read.error};
}

// Missing and unreadable both give false with the table untouched, so the caller has to fill it,
// as TForm5::FormShow does with the defaults.
bool LoadRecords(TRecordsTable& table, const std::filesystem::path& file) {
  return ReadRecords(table, file).state == RecordsFileState::kRead;
}

void SaveRecords(const TRecordsTable& table, const std::filesystem::path& file) {
  const RecordsFileBytes bytes = ToFileBytes(table);
  try {
    files::ReplaceFileContents(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  } catch (const files::FileError& error) {
    ThrowSaveError(file, error.Error());
  }
}

}  // namespace records
