/*
 * Stands in for a game session's screen and sound output by recording calls instead of drawing or
 * playing. Most calls keep the latest value for a test to look at and add a line of text to a
 * Journal, which tests search by that exact text, so changing an entry's wording changes what they
 * match. Waits end either at once, through the front end's clock callback, or later, through
 * SessionRig::EndWait. The sound double also keeps the opened and playing state of one track, and
 * throws where a test has set an error.
 */
#include "tests/support/session_doubles.h"

#include <algorithm>
#include <stdexcept>

#include "engine/geometry.h"

namespace test_support {

namespace {

const char* TimerName(session::Timer timer) {
  switch (timer) {
    case session::Timer::Timer1:
      return "Timer1";
    case session::Timer::Timer2:
      return "Timer2";
    case session::Timer::Timer3:
      return "Timer3";
    case session::Timer::Timer4:
      return "Timer4";
    case session::Timer::SoundOutputWatch:
      // Leaves the switch for the final return, so every path returns a name without a default
      // label.
      break;
  }
  return "SoundOutputWatch";
}

// The type behind an exception_ptr can only be learnt by rethrowing it. The pointer must not be
// null.
std::string ErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "<not a std::exception>";
  }
}

}  // namespace

// Matches whole entries: "timer Timer1" counts nothing, because the entries read "timer Timer1 on"
// or "timer Timer1 off".
int Journal::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

std::vector<std::string> Journal::StartingWith(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const std::string& call : calls) {
    if (call.starts_with(prefix)) found.push_back(call);
  }
  return found;
}

// Finds the first match only. Check for -1 before comparing two positions, since a missing call
// would seem to come first.
int Journal::IndexOf(const std::string& call) const {
  const auto it = std::find(calls.begin(), calls.end(), call);
  return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
}

// Keeps folders out of the journal: "/tmp/a/b.wav" becomes "b.wav", and a name without a slash
// stays whole.
std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads the board from the last sprite drawn at each cell's corner, not from the engine's state. A
// cell never drawn counts as empty. The balls come column by column, with rows ascending.
std::vector<Cell> BallsShown(const RecordingFrontEnd& frontEnd) {
  std::vector<Cell> balls;
  for (int column = 0; column < engine::kColumns; ++column) {
    for (int row = 0; row < engine::kRows; ++row) {
      const auto drawn = frontEnd.sprites.find({engine::CellX(column), engine::CellY(row)});
      // The empty cell and the footprints are sprites of the first set.
      if (drawn != frontEnd.sprites.end() && drawn->second.first != engine::SpriteSet::ImageList1)
        balls.push_back({column, row});
    }
  }
  return balls;
}

// --- RecordingFrontEnd ---

void RecordingFrontEnd::DrawSprite(engine::SpriteSet set, int index, int x, int y) {
  sprites[{x, y}] = {set, index};
  // The set is written as its enum value plus one: value 0 with index 3 at 10,20 gives "sprite 1 3
  // @10,20".
  journal_.Add("sprite " + std::to_string(static_cast<int>(set) + 1) + " " + std::to_string(index) + " @" +
               std::to_string(x) + "," + std::to_string(y));
}

void RecordingFrontEnd::RefreshBoard() { journal_.Add("refresh"); }

// Returns without sleeping. With the clock held or not set, `waiting` stays true until the wait is
// ended from outside.
void RecordingFrontEnd::Wait(int milliseconds) {
  pausedMs += milliseconds;
  journal_.Add("pause " + std::to_string(milliseconds));
  waiting = true;
  if (holdClock || !clock) return;
  // Cleared before the clock runs, because the clock may lead into another Wait, whose own flag
  // must survive.
  waiting = false;
  clock();
}

void RecordingFrontEnd::DrawScore(int value) {
  score = value;
  journal_.Add("score " + std::to_string(value));
}

void RecordingFrontEnd::DrawRivalBars(int kingScore, int gameScore) {
  journal_.Add("bars " + std::to_string(kingScore) + " " + std::to_string(gameScore));
}

void RecordingFrontEnd::DrawRecordHolder(int kingScore, const std::string& kingNameBytes) {
  recordHolder = {kingScore, kingNameBytes};
  journal_.Add("record holder " + std::to_string(kingScore) + " " + kingNameBytes);
}

void RecordingFrontEnd::DrawIntroFrame(int frame) {
  lastIntroFrame = frame;
  journal_.Add("intro frame " + std::to_string(frame));
}

void RecordingFrontEnd::HideIntro() {
  introShown = false;
  journal_.Add("hide intro");
}

void RecordingFrontEnd::SetTimer(session::Timer timer, bool on) {
  on_[timer] = on;
  journal_.Add(std::string("timer ") + TimerName(timer) + (on ? " on" : " off"));
}

void RecordingFrontEnd::SetTimerInterval(session::Timer timer, int milliseconds) {
  interval_[timer] = milliseconds;
  journal_.Add(std::string("interval ") + TimerName(timer) + " " + std::to_string(milliseconds));
}

void RecordingFrontEnd::SetBoardInput(bool on) {
  boardInput = on;
  journal_.Add(on ? "input on" : "input off");
}

RecordingFrontEnd::RecordingFrontEnd(Journal& journal) : journal_(journal) {
  // Ticks are kept inverted, so a choice that is on at first starts here as false.
  for (std::size_t i = 0; i < off_.size(); ++i) off_[i] = !settings::kChoices[i].onAtFirst;
}

void RecordingFrontEnd::ShowChoice(std::size_t choice, bool on) {
  off_[choice] = !on;
  journal_.Add(std::string("tick ") + settings::kChoices[choice].key + (on ? " on" : " off"));
}

void RecordingFrontEnd::ShowScale(session::Scale shown) {
  scale = shown;
  journal_.Add(shown == session::Scale::OneAndHalf ? "scale 1.5x" : "scale 1x");
}

void RecordingFrontEnd::ShowSymbols(bool on) {
  symbols = on;
  journal_.Add(on ? "symbols on" : "symbols off");
}

void RecordingFrontEnd::ShowError(const std::exception_ptr& error) {
  errors.push_back(ErrorText(error));
  journal_.Add("error " + errors.back());
}

std::string RecordingFrontEnd::AskName() {
  // Noted before the failure below, so the journal shows the question even when the dialog throws.
  journal_.Add("ask name");
  if (nameDialogFails) throw std::runtime_error(*nameDialogFails);
  // Runs before `name` is read, so the callback can still change the answer.
  if (whileAskingName) whileAskingName();
  return name;
}

void RecordingFrontEnd::ShowRecordsView(std::optional<int> newRecordRow) {
  journal_.Add("show records");
  // Set before the callback, which can then look at the row; the journal entry does not carry it.
  recordsRow = newRecordRow;
  if (whileShowingRecords) whileShowingRecords();
}

void RecordingFrontEnd::ShowCursor(std::optional<session::Cell> cell) {
  cursor = cell;
  if (!cell) {
    journal_.Add("cursor hidden");
    return;
  }
  journal_.Add("cursor (" + std::to_string(cell->column) + ", " + std::to_string(cell->row) + ")");
}

void RecordingFrontEnd::DescribeCursor(const std::string& utf8) {
  cursorText = utf8;
  journal_.Add("describe " + utf8);
}

// A timer that was never set counts as off.
bool RecordingFrontEnd::TimerOn(session::Timer timer) const {
  const auto it = on_.find(timer);
  return it != on_.end() && it->second;
}

int RecordingFrontEnd::TimerInterval(session::Timer timer) const {
  const auto it = interval_.find(timer);
  return it == interval_.end() ? 0 : it->second;
}

// Ends a pending wait by hand; false means none was pending. The flag is cleared before the tick,
// so after true it may be set again by a new wait.
bool SessionRig::EndWait() {
  if (!frontEnd.waiting) return false;
  frontEnd.waiting = false;
  session.ClockTick();
  return true;
}

// --- FakeSound ---

void FakeSound::OpenOutputInBackground() {
  // As the real output: once asked, it is opening or open, and asking again does nothing.
  if (outputAsked_) return;
  outputAsked_ = true;
  journal_.Add("open output");
}

// Ends the waiting that OpenMusic began. With outputError set, the track also counts as closed, so
// PlayMusic throws until another OpenMusic succeeds.
void FakeSound::FinishOpeningMusic() {
  waiting_ = false;
  journal_.Add("ready " + FileNameOf(path_));
  if (outputError.empty()) return;
  open_ = false;
  playing_ = false;
  throw std::runtime_error(outputError);
}

// When opening throws, the journal holds "open" with no "play" after it.
void FakeSound::StartMusic(const std::string& path) {
  OpenMusic(path);
  PlayMusic();
}

void FakeSound::OpenMusic(const std::string& path) {
  path_ = path;
  journal_.Add("open " + FileNameOf(path));
  // The old track is dropped before the error lookup, so a failed open leaves nothing open or
  // playing.
  open_ = false;
  playing_ = false;
  waiting_ = false;
  atEnd = false;
  // Errors are keyed by file name alone, whatever the folder.
  const auto error = openErrors.find(FileNameOf(path));
  if (error != openErrors.end()) throw std::runtime_error(error->second);
  open_ = true;
  waiting_ = outputOpening;
}

void FakeSound::PlayMusic() {
  // Noted before the check, so a refused call still shows in the journal.
  journal_.Add("play " + FileNameOf(path_));
  if (!open_) throw std::runtime_error("No MCI device open");
  playing_ = true;
  atEnd = false;
}

void FakeSound::StopMusic() {
  journal_.Add("stop " + FileNameOf(path_));
  if (!open_) throw std::runtime_error("No MCI device open");
  // The track stays open, so PlayMusic may follow without opening it again.
  playing_ = false;
}

void FakeSound::PlayEffect(const std::string& path, bool soundOn) {
  // Only audible effects keep their full path; the journal also lists the silent ones, marked as
  // such.
  if (soundOn) effectPaths.push_back(path);
  journal_.Add("effect " + FileNameOf(path) + (soundOn ? "" : " (sound off)"));
}

}  // namespace test_support
