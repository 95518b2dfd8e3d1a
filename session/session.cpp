// The session: the order of things between the window, the parts and the game's host.
#include "session/session.h"

#include <exception>
#include <utility>

#include "engine/geometry.h"
#include "session/board_reading.h"
#include "session/cell_description.h"
#include "session/turn_report.h"

namespace session {

Session::Session(StartOptions options, FrontEnd& frontEnd, MusicAndEffects& sound)
    : options_(std::move(options)),
      frontEnd_(frontEnd),
      sound_(sound),
      choices_(options_.settingsPath, options_.files, frontEnd,
               [this](std::size_t choice, bool on) { Choose(choice, on); }),
      intro_(frontEnd),
      music_(options_.files, frontEnd, sound),
      records_(options_.files, frontEnd),
      game_(*this),
      shownCursor_(frontEnd),
      shownPanel_(frontEnd) {}

void Session::Start() {
  ApplyScale(true);
  intro_.Start();
  music_.StartLoopCheck();
  // Every game needs the seeded dice and the cleared board, so a failed load must not skip the
  // steps after it.
  try {
    choices_.Load();
  } catch (...) {
    frontEnd_.ShowError(std::current_exception());
  }
  // The board starts without symbols.
  if (choices_.IsOn(settings::kSymbols)) frontEnd_.ShowSymbols(true);
  try {
    if (options_.seed) {
      dice_.Seed(*options_.seed);
    } else {
      dice_.SeedRandom();
    }
    game_.StartUp();
    if (MusicOn()) music_.QueueIntroPiece();
  } catch (...) {
    frontEnd_.ShowError(std::current_exception());
  }
}

void Session::StartIntroMusic() { music_.StartIntroPiece(); }

void Session::OpenSoundOutputInBackground() { music_.OpenOutputInBackground(); }

void Session::FinishOpeningMusic() { music_.FinishOpening(); }

void Session::Close() { game_.Close(); }

void Session::NewGame() {
  // Hidden before the new board is drawn; the next key shows it where a fresh cursor starts.
  cursor_.GameStarted();
  ShowCursorChanges();
  game_.NewGame();
  frontEnd_.Announce(DescribeNewGame(game_.State()));
}

void Session::Choose(std::size_t choice, bool on) {
  // The intro piece is on its way: it starts first, so that "Выключена" stops it as it would
  // have stopped it at start-up, and leaves it open where it stopped.
  if (choice == settings::kMusic && !on) music_.StartIntroPiece();
  choices_.Tick(choice, on);
  // What choosing does at once; the hint row, the sound and the footprints are read when they matter.
  if (choice == settings::kScale) ApplyScale(on);
  if (choice == settings::kMusic) music_.Switch(on);
  if (choice == settings::kSymbols) frontEnd_.ShowSymbols(on);
  choices_.Save();
}

void Session::ApplyScale(bool normal) {
  // Nothing is redrawn: the pictures keep their content and stretch to the new client area.
  frontEnd_.ShowScale(normal ? Scale::Normal : Scale::OneAndHalf);
  const engine::HitGeometry& hit = normal ? engine::kHitGeometry1x : engine::kHitGeometry15x;
  game_.SetHitGeometry(hit.originX, hit.originY, hit.cellWidth, hit.cellHeight);
}

void Session::ClickBoard(int x, int y) {
  lineRead_.reset();
  cursor_.MouseUsed();
  ShowCursorChanges();
  ClickAndTell(x, y, CellAt(x, y));
}

void Session::PressKey(BoardKey key) {
  if (key == BoardKey::Help) {
    frontEnd_.Announce(DescribeKeys());
    return;
  }
  if (intro_.On()) {
    if (key == BoardKey::Activate || key == BoardKey::Escape) EndIntro();
    return;
  }
  const std::optional<BoardPoint> release = cursor_.Press(key, game_.State(), boardInput_);
  // The frame shows where the key acts before the turn it starts is drawn.
  ShowCursorChanges();
  if (key == BoardKey::ReadRow || key == BoardKey::ReadColumn) {
    ReadLine(key);
  } else {
    lineRead_.reset();
  }
  if (!release) return;
  ClickAndTell(release->x, release->y, cursor_.ShownCell());
  // The cell may now hold the selected ball, the ball that walked there, or nothing.
  ShowCursorChanges();
}

void Session::ClickAndTell(int x, int y, std::optional<Cell> clicked) {
  turn_ = TurnToTell{game_.State(), clicked};
  game_.ClickAt(x, y);
  // Unless the record entry has told it already.
  TellTurn({});
}

void Session::TellTurn(const std::string& ending) {
  std::string report = turn_ ? DescribeTurn(turn_->before, game_.State(), turn_->clicked) : std::string();
  turn_.reset();
  if (!ending.empty()) report += (report.empty() ? "" : " ") + ending;
  if (!report.empty()) frontEnd_.Announce(report);
}

void Session::ReadLine(BoardKey key) {
  const std::optional<Cell> cell = cursor_.ShownCell();
  if (!cell) return;
  const bool row = key == BoardKey::ReadRow;
  const int lines = row ? engine::kRows : engine::kColumns;
  // The same key again reads on, so that nine presses tell the whole board from wherever the
  // cursor stands.
  const int line =
      lineRead_ && lineRead_->key == key ? (lineRead_->line + 1) % lines : (row ? cell->row : cell->column);
  lineRead_ = LineRead{key, line};
  frontEnd_.Announce(row ? DescribeRow(game_.State(), line) : DescribeColumn(game_.State(), line));
}

std::optional<Cell> Session::CellAt(int x, int y) const {
  const std::optional<engine::FieldCell> hit = game_.CellHit(x, y);
  if (!hit) return std::nullopt;
  return Cell{hit->column, hit->row};
}

std::string Session::CellWords(int column, int row) const {
  return DescribeCell(game_.State(), column, row, !game_.SelectedBallReaches(column, row));
}

void Session::ShowCursorChanges() {
  const std::optional<Cell> cell = cursor_.ShownCell();
  shownCursor_.Update(cell, cell ? CellWords(cell->column, cell->row) : std::string());
}

std::string Session::NextBallWords() const {
  if (intro_.On() || !HintsOn()) return {};
  return DescribeNextBalls(game_.State().nextBalls);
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
  intro_.Tick();
  // The tick that finds the piece ended has drawn its frames first.
  if (MusicOn() && music_.PieceEnded()) EndIntro();
}

void Session::EndIntro() {
  music_.IntroEnded();
  intro_.End();
  NewGame();
  if (MusicOn()) music_.StartGamePiece();
}

void Session::MusicCheckTick() {
  if (MusicOn()) music_.LoopCheck();
}

// --- engine::Host ---

void Session::DrawSprite(engine::SpriteSet set, int index, int x, int y) { frontEnd_.DrawSprite(set, index, x, y); }

void Session::RefreshBoard() { frontEnd_.RefreshBoard(); }

void Session::PauseStep() { frontEnd_.Pause(game_.State().StepDelay); }

void Session::DrawScore(int value) {
  frontEnd_.DrawScore(value);
  shownPanel_.ScoreDrawn(value);
}

void Session::DrawRivalBars() {
  // Measured against record 0 of the table as it is now, not the king's score in the top-left box,
  // which stays until the next new game that reads a records file.
  frontEnd_.DrawRivalBars(records_.King().score, game_.State().Score);
}

void Session::DrawRecordHolder() {
  PanelKing king{records_.King().score, std::string(records::NameBytes(records_.King()))};
  frontEnd_.DrawRecordHolder(king.score, king.nameBytes);
  shownPanel_.KingDrawn(std::move(king));
}

void Session::SetTimer(engine::GameTimer timer, bool on) {
  frontEnd_.SetTimer(timer == engine::GameTimer::Timer1 ? Timer::Timer1 : Timer::Timer2, on);
}

void Session::SetBoardInput(bool on) {
  boardInput_ = on;
  frontEnd_.SetBoardInput(on);
}

bool Session::HintsOn() const { return choices_.IsOn(settings::kHint); }

bool Session::SoundOn() const { return choices_.IsOn(settings::kSound); }

bool Session::StepsOn() const { return choices_.IsOn(settings::kSteps); }

void Session::PlayEffect(const std::string& fileName) {
  sound_.PlayEffect(files::MediaPath(options_.files, fileName), SoundOn());
}

bool Session::PrepareRecords() { return records_.Prepare(); }

void Session::EnterRecord(int score) {
  // The name dialog covers the board: the cell under the cursor already holds the ball that came.
  ShowCursorChanges();
  // The turn that filled the board and the end of the game are told before the name dialog opens,
  // and where no dialog comes, at once.
  const bool asked = records_.Enter(score, [this, score] { TellTurn(DescribeGameEnd(score, true)); });
  if (!asked) TellTurn(DescribeGameEnd(score, false));
}

int Session::RandomBelow(int n) { return dice_.RandomBelow(n); }

}  // namespace session
