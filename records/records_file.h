// "score.dat": ten records of 104 bytes, no header, read and written whole.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>

#include "records/records_table.h"

namespace records {

// The file's name. The game reads it where files::PlayerFilePath puts the player's files (the
// data folder, which is the working folder when it could be entered); the functions below default
// to it in the working folder.
inline constexpr const char* kRecordsFileName = "score.dat";

using RecordsFileBytes = std::array<unsigned char, kRecordsFileSize>;

RecordsFileBytes ToFileBytes(const TRecordsTable& table);
// Overwrites the table with the first byteCount bytes (at most 1,040); the rest keeps what it held.
void FillFromFileBytes(TRecordsTable& table, const unsigned char* bytes, std::size_t byteCount);

enum class RecordsFileState { kRead, kMissing, kUnreadable };

// What reading the file found; `error` is the system's reason when it was unreadable.
struct RecordsReading {
  RecordsFileState state = RecordsFileState::kMissing;
  int error = 0;
};

// Reads up to the first 1,040 bytes into the table in place: a shorter file changes only as many
// bytes as it holds. Only a regular file is read (links followed); anything else, a pipe included,
// is unreadable at once, and the table stays untouched unless the file was read.
RecordsReading ReadRecords(TRecordsTable& table, const std::filesystem::path& file = kRecordsFileName);

// ReadRecords for callers that only need to know whether the table was filled.
bool LoadRecords(TRecordsTable& table, const std::filesystem::path& file = kRecordsFileName);

// Writes the 1,040 bytes by files::ReplaceFileContents: through a link to its target, keeping
// the file's permission bits, never leaving a partial file. On failure throws std::runtime_error
// whose text names the file and the system's reason.
void SaveRecords(const TRecordsTable& table, const std::filesystem::path& file = kRecordsFileName);

// The errors of the records file as the player reads them: the file's name and the reason.
[[noreturn]] void ThrowReadError(const std::filesystem::path& file, int error);
[[noreturn]] void ThrowSaveError(const std::filesystem::path& file, int error);
// The lock file beside the records file is at fault: it is named, not the records file.
[[noreturn]] void ThrowLockFileError(const std::filesystem::path& lockFile, int error);

}  // namespace records
