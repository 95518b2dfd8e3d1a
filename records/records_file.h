// "score.dat": ten records of 104 bytes, no header, read and written whole.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>

#include "records/records_table.h"

namespace records {

// Opened by bare name, that is in the working directory.
inline constexpr const char* kRecordsFileName = "score.dat";

using RecordsFileBytes = std::array<unsigned char, kRecordsFileSize>;

RecordsFileBytes ToFileBytes(const TRecordsTable& table);
// Overwrites the table with the first byteCount bytes (at most 1,040); the rest keeps what it held.
void FillFromFileBytes(TRecordsTable& table, const unsigned char* bytes, std::size_t byteCount);

bool RecordsFileExists(const std::filesystem::path& file = kRecordsFileName);

// Reads up to the first 1,040 bytes into the table in place: a shorter file changes only as many
// bytes as it holds. False, with the table untouched, when the file cannot be opened or read.
bool LoadRecords(TRecordsTable& table, const std::filesystem::path& file = kRecordsFileName);

// Writes the 1,040 bytes to a temporary file beside the target and renames it over the target,
// so the old file stays whole whatever goes wrong. On failure throws std::runtime_error whose
// text names the file and the system's reason.
void SaveRecords(const TRecordsTable& table, const std::filesystem::path& file = kRecordsFileName);

// The temporary file a save writes first: the target's name with ".tmp" appended, same folder.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& file);

}  // namespace records
