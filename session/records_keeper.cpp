// The records' policy over the records file and the window's two records steps.
#include "session/records_keeper.h"

#include <exception>
#include <string>

#include "records/record_entry.h"

namespace session {

namespace {

// The window's record steps, noting whether the name was asked: only a score with a place is.
class NotingRecordUi : public records::RecordUi {
 public:
  NotingRecordUi(records::RecordUi& ui, const std::function<void()>& beforeAsking)
      : ui_(ui), beforeAsking_(beforeAsking) {}
  std::string AskName() override {
    asked_ = true;
    if (beforeAsking_) beforeAsking_();
    return ui_.AskName();
  }
  void ShowRecordsView(std::optional<int> newRecordRow) override { ui_.ShowRecordsView(newRecordRow); }
  bool Asked() const { return asked_; }

 private:
  records::RecordUi& ui_;
  const std::function<void()>& beforeAsking_;
  bool asked_ = false;
};

}  // namespace

std::filesystem::path RecordsFile(const files::FileLocations& files) {
  return files::PlayerFilePath(files, records::kRecordsFileName);
}

bool RecordsKeeper::Prepare(std::exception_ptr& error) {
  // A records file that cannot be written must not stop the new game halfway: the player is told
  // once, the game plays on the default table, and the bars and the music still follow.
  error = nullptr;
  try {
    return records::PrepareRecords(table_, file_);
  } catch (const std::exception&) {
    error = std::current_exception();
    return false;
  }
}

bool RecordsKeeper::Enter(int score, const std::function<void()>& beforeAsking) {
  // This runs deep inside a move turn: a save that fails, or a dialog that cannot be built, must
  // not cut the turn short, or the board would stay without input. The player is told once and
  // the turn completes.
  NotingRecordUi ui(frontEnd_, beforeAsking);
  try {
    records::EnterRecord(table_, score, ui, file_);
  } catch (const std::exception&) {
    frontEnd_.ShowError(std::current_exception());
  }
  return ui.Asked();
}

}  // namespace session
