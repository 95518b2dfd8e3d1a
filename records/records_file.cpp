// Reading and the atomic writing of the records file.
#include "records/records_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include <unistd.h>

namespace records {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void ThrowSaveError(const std::filesystem::path& file, int error) {
  throw std::runtime_error("Не удалось записать файл рекордов \"" + file.string() +
                           "\": " + std::strerror(error));
}

int LastError() { return errno != 0 ? errno : EIO; }

// Writes the bytes to a fresh file and makes sure they reached the disk; returns errno or 0.
// A file it created but could not fill is removed again; what it could not open is left alone.
int WriteWhole(const std::filesystem::path& file, const RecordsFileBytes& bytes) {
  errno = 0;
  std::FILE* raw = std::fopen(file.c_str(), "wb");
  if (raw == nullptr) return LastError();
  FileHandle handle(raw);
  int error = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), raw) != bytes.size() || std::fflush(raw) != 0 ||
      ::fsync(::fileno(raw)) != 0) {
    error = LastError();
  }
  if (std::fclose(handle.release()) != 0 && error == 0) error = LastError();
  if (error != 0) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
  return error;
}

}  // namespace

RecordsFileBytes ToFileBytes(const TRecordsTable& table) {
  RecordsFileBytes bytes{};
  std::size_t at = 0;
  for (const TScoreRecord& record : table) {
    std::memcpy(bytes.data() + at, record.name.data(), kNameFieldSize);
    const auto score = static_cast<std::uint32_t>(record.score);
    for (std::size_t i = 0; i < 4; ++i) {
      bytes[at + kNameFieldSize + i] = static_cast<unsigned char>((score >> (8 * i)) & 0xFFu);
    }
    at += kRecordSize;
  }
  return bytes;
}

void FillFromFileBytes(TRecordsTable& table, const unsigned char* bytes, std::size_t byteCount) {
  RecordsFileBytes image = ToFileBytes(table);
  std::memcpy(image.data(), bytes, std::min(byteCount, image.size()));
  std::size_t at = 0;
  for (TScoreRecord& record : table) {
    std::memcpy(record.name.data(), image.data() + at, kNameFieldSize);
    std::uint32_t score = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      score |= static_cast<std::uint32_t>(image[at + kNameFieldSize + i]) << (8 * i);
    }
    record.score = static_cast<std::int32_t>(score);
    at += kRecordSize;
  }
}

bool RecordsFileExists(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::exists(file, error);
}

bool LoadRecords(TRecordsTable& table, const std::filesystem::path& file) {
  std::FILE* raw = std::fopen(file.c_str(), "rb");
  if (raw == nullptr) return false;
  FileHandle handle(raw);
  RecordsFileBytes bytes{};
  const std::size_t count = std::fread(bytes.data(), 1, bytes.size(), raw);
  if (std::ferror(raw) != 0) return false;  // a folder named "score.dat" opens but cannot be read
  FillFromFileBytes(table, bytes.data(), count);
  return true;
}

std::filesystem::path TemporaryFileFor(const std::filesystem::path& file) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  return temporary;
}

void SaveRecords(const TRecordsTable& table, const std::filesystem::path& file) {
  const std::filesystem::path temporary = TemporaryFileFor(file);
  if (const int error = WriteWhole(temporary, ToFileBytes(table)); error != 0) {
    ThrowSaveError(file, error);
  }
  if (std::rename(temporary.c_str(), file.c_str()) != 0) {
    const int error = errno;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    ThrowSaveError(file, error);
  }
}

}  // namespace records
