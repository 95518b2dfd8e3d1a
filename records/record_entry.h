// The records step of a new game and the entry of a new record at the end of a game.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "records/records_file.h"
#include "records/records_table.h"

namespace records {

// The two modal steps of a record entry, replaced by a double in tests.
class RecordUi {
 public:
  virtual ~RecordUi() = default;
  // Shows the name dialog and waits until it closes; returns the name to store as code page 1251
  // bytes: the one confirmed now, or the one confirmed last in this run when the dialog was
  // closed by its close box (empty when there was none).
  virtual std::string AskName() = 0;
  // Shows the records view, which reads the file itself, on the row of the record just entered
  // (0 for the first place; none when another game's records have pushed it out meanwhile), and
  // waits until it closes.
  virtual void ShowRecordsView(std::optional<int> newRecordRow) = 0;
};

// At a new game: an existing file is read into the table (true). A missing file gives the default
// table, which is written at once (false). A file that exists but cannot be read also gives the
// default table (false) and is left as it is. The table holds the defaults before any error is
// thrown; throws as SaveRecords does, also when another game holds the file's lock too long.
bool PrepareRecords(TRecordsTable& table, const std::filesystem::path& file = kRecordsFileName);

// At the end of a game: reads the file (missing reads as the default table); when the score has a
// place, asks for the name, then under the file's lock reads the file again (another game may have
// saved meanwhile), inserts where the score belongs now, saves and shows the view. Without a place
// nothing is shown and the file is not written. A file that exists but cannot be read is never
// replaced: when the score has a place in the table the game played on, that throws, naming the
// file and the reason; without one nothing happens. A failed save or a lock held by another game
// for over a second throws before the view is shown.
void EnterRecord(TRecordsTable& table, int score, RecordUi& ui, const std::filesystem::path& file = kRecordsFileName);

}  // namespace records
