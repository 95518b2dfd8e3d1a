// Fuzz target: any bytes as "score.dat", read back and used as the game uses a table.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "fuzz_check.h"
#include "records/records_file.h"
#include "records/records_table.h"
#include "tests/support/scratch_folder.h"

namespace {

const std::filesystem::path& ScratchFile() {
  // One folder for the whole run, removed when the program ends normally.
  static const test_support::ScratchFolder folder("records-fuzz");
  static const std::filesystem::path file = folder / "score.dat";
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& file = ScratchFile();
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  records::TRecordsTable table{};
  records::MakeDefaultRecords(table);
  const records::RecordsFileBytes before = records::ToFileBytes(table);
  FUZZ_CHECK(records::LoadRecords(table, file));

  // The file's first bytes, at most 1,040, replace the table's; the rest keeps what it held.
  const records::RecordsFileBytes after = records::ToFileBytes(table);
  const std::size_t read = std::min(size, records::kRecordsFileSize);
  FUZZ_CHECK(std::equal(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(read), data));
  FUZZ_CHECK(std::equal(after.begin() + static_cast<std::ptrdiff_t>(read), after.end(),
                        before.begin() + static_cast<std::ptrdiff_t>(read)));

  // What the game does with a table read from a file: the names shown, a place found, a record
  // inserted; names never reach beyond their field and the order rules hold.
  for (const records::TScoreRecord& record : table) FUZZ_CHECK(records::NameBytes(record).size() <= 100);
  const int score = size >= 4 ? static_cast<int>(data[0] | data[1] << 8 | data[2] << 16) : 0;
  const std::optional<int> place = records::FindRecordPlace(table, score);
  if (place) {
    FUZZ_CHECK(table[static_cast<std::size_t>(*place)].score < score);
    const std::string name(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 150));
    records::InsertRecord(table, *place, name, score);
    FUZZ_CHECK(table[static_cast<std::size_t>(*place)].score == score);
    FUZZ_CHECK(records::NameBytes(table[static_cast<std::size_t>(*place)]).size() <= records::kMaxNameLength);
  } else {
    for (const records::TScoreRecord& record : table) FUZZ_CHECK(record.score >= score);
  }
  return 0;
}
