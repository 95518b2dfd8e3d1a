// The records step of a new game and the entry of a new record at the end of a game.
#include "records/record_entry.h"

#include "files/file_error.h"
#include "files/file_lock.h"

namespace records {
namespace {

// Another copy of the game saving in the same folder holds the lock for milliseconds; one that
// holds it longer is stuck, and the player hears about it instead of waiting.
constexpr std::chrono::milliseconds kLockPatience{1000};

// Taken around every read-change-write of the file, so that two games never both write a table
// read before the other's save.
files::FileLock LockRecords(const std::filesystem::path& file) {
  try {
    return files::FileLock(file, kLockPatience);
  } catch (const files::LockFileError& error) {
    ThrowLockFileError(error.LockFile(), error.Error());
  } catch (const files::FileError& error) {
    ThrowSaveError(file, error.Error());
  }
}

// The table as the file holds it now: a missing file is the default table; a file that exists
// but cannot be read throws, so that nothing replaces it.
void ReadCurrentTable(TRecordsTable& table, const std::filesystem::path& file) {
  const RecordsReading reading = ReadRecords(table, file);
  if (reading.state == RecordsFileState::kUnreadable) ThrowReadError(file, reading.error);
  if (reading.state == RecordsFileState::kMissing) MakeDefaultRecords(table);
}

}  // namespace

bool PrepareRecords(TRecordsTable& table, const std::filesystem::path& file) {
  TRecordsTable read = table;
  RecordsFileState state = ReadRecords(read, file).state;
  if (state == RecordsFileState::kMissing) {
    // The game plays on the default table even when it cannot be written.
    MakeDefaultRecords(table);
    const files::FileLock lock = LockRecords(file);
    // Another game may have made the file since we looked; then it is read, not replaced.
    read = table;
    state = ReadRecords(read, file).state;
    if (state == RecordsFileState::kMissing) {
      SaveRecords(table, file);
      return false;
    }
  }
  if (state == RecordsFileState::kRead) {
    table = read;
    return true;
  }
  // Overwriting a file we cannot read could destroy someone's records: keep it, play on defaults.
  MakeDefaultRecords(table);
  return false;
}

void EnterRecord(TRecordsTable& table, int score, RecordUi& ui, const std::filesystem::path& file) {
  const RecordsReading reading = ReadRecords(table, file);
  if (reading.state == RecordsFileState::kMissing) MakeDefaultRecords(table);
  // A file that cannot be read leaves the table the game played on; a score without a place there
  // would not have been saved anyway, so there is nothing to tell.
  if (!FindRecordPlace(table, score)) return;
  if (reading.state == RecordsFileState::kUnreadable) ThrowReadError(file, reading.error);
  const std::string name = ui.AskName();
  std::optional<int> entered;
  {
    // The dialog may have stayed open for minutes, and another game may have entered a record
    // meanwhile: the table is read again under the lock and the place found anew.
    const files::FileLock lock = LockRecords(file);
    ReadCurrentTable(table, file);
    if (const std::optional<int> place = FindRecordPlace(table, score)) {
      InsertRecord(table, *place, name, score);
      SaveRecords(table, file);
      entered = place;
    }
  }
  ui.ShowRecordsView(entered);
}

}  // namespace records
