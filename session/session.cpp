// The session: start-up, the intro, the music policy, the choices, and the game's host.
#include "session/session.h"

#include <array>
#include <exception>
#include <utility>

#include "engine/geometry.h"
#include "engine/intro.h"
#include "records/record_entry.h"
#include "session/cell_description.h"
#include "session/turn_report.h"

namespace session {

namespace {

// What choosing an item of each choice does at once, row by row as settings::kChoices; the hint
// row, the sound and the footprints are read when they matter.
using ChoiceEffect = void (Session::*)(bool off);

// The window's record steps, noting whether the name was asked: only a score with a place is.
class NotingRecordUi : public records::RecordUi {
 public:
  explicit NotingRecordUi(records::RecordUi& ui) : ui_(ui) {}
  std::string AskName() override {
    asked_ = true;
    return ui_.AskName();
  }
  void ShowRecordsView() override { ui_.ShowRecordsView(); }
  bool Asked() const { return asked_; }

 private:
  records::RecordUi& ui_;
  bool asked_ = false;
};

}  // namespace

Session::Session(StartOptions options, FrontEnd& frontEnd, MusicAndEffects& sound)
    : options_(std::move(options)),
      frontEnd_(frontEnd),
      sound_(sound),
      game_(*this),
      introFrame_(engine::kIntroNoFrame) {}

void Session::Start() {
  ApplyScale(false);
  frontEnd_.SetTimer(Timer::Timer3, true);
  frontEnd_.SetTimer(Timer::Timer4, true);
  // Every game needs the seeded dice and the cleared board, so a failed load must not skip the
  // steps after it.
  try {
    LoadSettings();
  } catch (...) {
    frontEnd_.ShowError(std::current_exception());
  }
  try {
    if (options_.seed) {
      dice_.Seed(*options_.seed);
    } else {
      dice_.SeedRandom();
    }
    game_.StartUp();
    introMusicPending_ = MusicOn();
  } catch (...) {
    frontEnd_.ShowError(std::current_exception());
  }
}

void Session::StartIntroMusic() {
  if (!introMusicPending_) return;
  introMusicPending_ = false;
  try {
    StartMusic(kIntroMusicFile);
  } catch (...) {
    frontEnd_.ShowError(std::current_exception());
  }
}

void Session::OpenSoundOutputInBackground() {
  soundOutputInBackground_ = true;
  // With music off nothing needs the output before the first game (see EndIntro).
  if (introMusicPending_) sound_.OpenOutputInBackground();
}

void Session::FinishOpeningMusic() {
  if (sound_.OutputOpening()) return;
  frontEnd_.SetTimer(Timer::SoundOutputWatch, false);
  while (sound_.MusicWaitingForOutput()) {
    try {
      sound_.FinishOpeningMusic();
    } catch (...) {
      frontEnd_.ShowError(std::current_exception());
    }
  }
}

void Session::Close() { game_.Close(); }

void Session::NewGame() {
  // Hidden before the new board is drawn; the next key shows it where a fresh cursor starts.
  cursor_.GameStarted();
  ShowCursorChanges();
  game_.NewGame();
  frontEnd_.Announce(DescribeNewGame(game_.State()));
}

void Session::Choose(std::size_t choice, bool off) {
  static constexpr std::array<ChoiceEffect, settings::kChoices.size()> kEffects{
      &Session::ApplyScale, &Session::SwitchMusic, nullptr, nullptr, nullptr};
  // The intro piece is on its way: it starts first, so that "Выключена" stops it as it would
  // have stopped it at start-up, and leaves it open where it stopped.
  if (choice == settings::kMusic && off) StartIntroMusic();
  off_[choice] = off;
  frontEnd_.ShowChoice(choice, off);
  if (kEffects[choice] != nullptr) (this->*kEffects[choice])(off);
  SaveSettings();
}

void Session::ApplyScale(bool oneAndHalf) {
  // Nothing is redrawn: the pictures keep their content and stretch to the new client area.
  frontEnd_.ShowScale(oneAndHalf ? Scale::OneAndHalf : Scale::Normal);
  const engine::HitGeometry& hit = oneAndHalf ? engine::kHitGeometry15x : engine::kHitGeometry1x;
  game_.SetHitGeometry(hit.originX, hit.originY, hit.cellWidth, hit.cellHeight);
}

void Session::SwitchMusic(bool off) {
  if (off) {
    sound_.StopMusic();
  } else {
    StartMusic(kGameMusicFile);
  }
}

void Session::ClickBoard(int x, int y) {
  cursor_.MouseUsed();
  ShowCursorChanges();
  ClickAndTell(x, y, CellAt(x, y));
}

void Session::PressKey(BoardKey key) {
  if (introOn_) {
    if (key == BoardKey::Activate || key == BoardKey::Escape) EndIntro();
    return;
  }
  const KeyOutcome outcome = cursor_.Press(key, game_.State(), boardInput_);
  // The frame shows where the key acts before the turn it starts is drawn.
  ShowCursorChanges();
  if (!outcome.release) return;
  ClickAndTell(outcome.release->x, outcome.release->y, cursor_.ShownCell());
  // The cell may now hold the selected ball, the ball that walked there, or nothing.
  ShowCursorChanges();
}

void Session::ClickAndTell(int x, int y, std::optional<Cell> clicked) {
  const engine::GameState before = game_.State();
  gameEndedWithRecord_.reset();
  game_.ClickAt(x, y);
  std::string report = DescribeTurn(before, game_.State(), clicked);
  if (gameEndedWithRecord_)
    report += (report.empty() ? "" : " ") + DescribeGameEnd(game_.State().Score, *gameEndedWithRecord_);
  gameEndedWithRecord_.reset();
  if (!report.empty()) frontEnd_.Announce(report);
}

std::optional<Cell> Session::CellAt(int x, int y) const {
  const engine::GameState& state = game_.State();
  if (state.CellWidth <= 0 || state.CellHeight <= 0 || x < state.OriginX || y < state.OriginY) return std::nullopt;
  const Cell cell{(x - state.OriginX) / state.CellWidth, (y - state.OriginY) / state.CellHeight};
  if (cell.column >= engine::kColumns || cell.row >= engine::kRows) return std::nullopt;
  return cell;
}

std::string Session::CellWords(int column, int row) const { return DescribeCell(game_.State(), column, row); }

std::string Session::NextBallWords() const {
  if (introOn_ || !HintsOn()) return {};
  return DescribeNextBalls(game_.State().nextBalls);
}

void Session::ShowCursorChanges() {
  const std::optional<Cell> cell = cursor_.ShownCell();
  if (cell != shownCursorCell_) {
    shownCursorCell_ = cell;
    frontEnd_.ShowCursor(cell);
  }
  std::string text = cell ? DescribeCell(game_.State(), cell->column, cell->row) : std::string();
  if (text != cursorText_) {
    cursorText_ = std::move(text);
    frontEnd_.DescribeCursor(cursorText_);
  }
}

void Session::BounceTick() { game_.BounceTick(); }

void Session::RemovalTick() {
  const engine::GameState before = game_.State();
  game_.RemovalTick();
  const std::string report = DescribeRemoval(before, game_.State());
  if (!report.empty()) frontEnd_.Announce(report);
  // A ball under the cursor may have gone with its line.
  ShowCursorChanges();
}

void Session::IntroTick() {
  ++introFrame_;
  if (introFrame_ == engine::kIntroFrameCount) {
    frontEnd_.SetTimerInterval(Timer::Timer3, engine::kIntroLoopIntervalMs);
    introFrame_ = engine::kIntroLoopFirstFrame;
    // The trumpeters draw breath.
    frontEnd_.Pause(engine::kIntroLoopPauseMs);
  }
  frontEnd_.DrawIntroFrame(introFrame_);
  // The tick that finds the piece ended has drawn its frames first.
  if (MusicOn() && sound_.MusicAtEnd()) EndIntro();
}

void Session::EndIntro() {
  introOn_ = false;
  // With music off nothing has opened the sound output yet; the game's first beep finds it ready.
  if (soundOutputInBackground_) sound_.OpenOutputInBackground();
  frontEnd_.HideIntro();
  frontEnd_.SetTimer(Timer::Timer3, false);
  NewGame();
  if (MusicOn()) StartMusic(kGameMusicFile);
}

void Session::MusicCheckTick() {
  // The game piece may have been found in the installed media folder under a longer path than
  // its bare name; the loop check knows it by the path it was opened from. Nothing else is ever
  // restarted, and nothing open means no error.
  if (sound_.MusicPath() == gameMusicPath_ && sound_.MusicAtEnd() && MusicOn()) sound_.PlayMusic();
}

void Session::StartMusic(const char* fileName) {
  // The intro piece comes first, as at start-up, even when a command overtakes its queued start:
  // its error box must not be lost, nor come after the next piece's.
  StartIntroMusic();
  // A piece opened while the output is opening waits for it; someone has to tell it when.
  if (sound_.OutputOpening()) frontEnd_.SetTimer(Timer::SoundOutputWatch, true);
  const std::string path = files::MediaPath(options_.files, fileName);
  if (std::string(fileName) == kGameMusicFile) gameMusicPath_ = path;
  sound_.StartMusic(path);
}

std::filesystem::path Session::RecordsFile() const {
  return files::PlayerFilePath(options_.files, records::kRecordsFileName);
}

// --- settings ---

void Session::LoadSettings() { settings::LoadSettings(options_.settingsPath, *this); }

void Session::SaveSettings() {
  // An installed game keeps its settings in the player's config folder, made at the first write;
  // a folder that cannot be made is a refused write like any other.
  const std::string folder = files::SettingsFolder(options_.files);
  if (!folder.empty() && files::MakeFolder(folder, options_.files.homeFolder))
    throw settings::SettingsWriteError(options_.settingsPath);
  settings::SaveSettings(options_.settingsPath, *this);
}

void Session::TickOff(std::size_t choice) {
  off_[choice] = true;
  frontEnd_.ShowChoice(choice, true);
}

// --- engine::Host ---

void Session::DrawSprite(engine::SpriteSet set, int index, int x, int y) { frontEnd_.DrawSprite(set, index, x, y); }

void Session::RefreshBoard() { frontEnd_.RefreshBoard(); }

void Session::PauseStep() { frontEnd_.Pause(game_.State().StepDelay); }

void Session::DrawScore(int value) { frontEnd_.DrawScore(value); }

void Session::DrawRivalBars() {
  // Measured against record 0 of the table as it is now, not the king's score in the top-left box,
  // which stays until the next new game that reads a records file.
  frontEnd_.DrawRivalBars(table_[0].score, game_.State().Score);
}

void Session::DrawRecordHolder() {
  frontEnd_.DrawRecordHolder(table_[0].score, std::string(records::NameBytes(table_[0])));
}

void Session::SetTimer(engine::GameTimer timer, bool on) {
  frontEnd_.SetTimer(timer == engine::GameTimer::Timer1 ? Timer::Timer1 : Timer::Timer2, on);
}

void Session::SetBoardInput(bool on) {
  boardInput_ = on;
  frontEnd_.SetBoardInput(on);
}

bool Session::HintsOn() const { return !ChoiceOff(settings::kHint); }

bool Session::SoundOn() const { return !ChoiceOff(settings::kSound); }

bool Session::StepsOn() const { return !ChoiceOff(settings::kSteps); }

void Session::PlayEffect(const std::string& fileName) {
  sound_.PlayEffect(files::MediaPath(options_.files, fileName), SoundOn());
}

bool Session::PrepareRecords() {
  // A records file that cannot be written must not stop the new game halfway: the player is told
  // once, the game plays on the default table, and the bars and the music still follow.
  try {
    return records::PrepareRecords(table_, RecordsFile());
  } catch (const std::exception&) {
    frontEnd_.ShowError(std::current_exception());
    return false;
  }
}

void Session::EnterRecord(int score) {
  // This runs deep inside a move turn: a save that fails, or a dialog that cannot be built, must
  // not cut the turn short, or the board would stay without input. The player is told once and
  // the turn completes.
  // The name dialog covers the board: the cell under the cursor already holds the ball that came.
  ShowCursorChanges();
  NotingRecordUi ui(frontEnd_);
  try {
    records::EnterRecord(table_, score, ui, RecordsFile());
  } catch (const std::exception&) {
    frontEnd_.ShowError(std::current_exception());
  }
  gameEndedWithRecord_ = ui.Asked();
}

int Session::RandomBelow(int n) { return dice_.RandomBelow(n); }

}  // namespace session
