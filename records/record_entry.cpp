// The records step of a new game and the entry of a new record at the end of a game.
#include "records/record_entry.h"

namespace records {

bool PrepareRecords(TRecordsTable& table, const std::filesystem::path& file) {
  if (RecordsFileExists(file)) {
    if (LoadRecords(table, file)) return true;
    // Overwriting a file we cannot read could destroy someone's records: keep it, play on defaults.
    MakeDefaultRecords(table);
    return false;
  }
  MakeDefaultRecords(table);
  SaveRecords(table, file);
  return false;
}

void EnterRecord(TRecordsTable& table, int score, RecordUi& ui, const std::filesystem::path& file) {
  if (!LoadRecords(table, file)) MakeDefaultRecords(table);
  const std::optional<int> place = FindRecordPlace(table, score);
  if (!place) return;
  const std::string name = ui.AskName();
  InsertRecord(table, *place, name, score);
  SaveRecords(table, file);
  ui.ShowRecordsView();
}

}  // namespace records
