// The records step of a new game and the entry of a new record at the end of a game.
#pragma once

#include <filesystem>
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
  // Shows the records view, which reads the file itself, and waits until it closes.
  virtual void ShowRecordsView() = 0;
};

// At a new game: an existing file is read into the table (true). A missing file gives the default
// table, which is written at once (false). A file that exists but cannot be read also gives the
// default table (false) and is left as it is. Throws as SaveRecords does.
bool PrepareRecords(TRecordsTable& table, const std::filesystem::path& file = kRecordsFileName);

// At the end of a game: reads the file (missing or unreadable reads as the default table); when the
// score has a place, asks for the name, inserts, saves and shows the view. Without a place nothing
// is shown and the file is not written. A failed save throws before the view is shown.
void EnterRecord(TRecordsTable& table, int score, RecordUi& ui,
                 const std::filesystem::path& file = kRecordsFileName);

}  // namespace records
