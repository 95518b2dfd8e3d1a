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
      timeline_(frontEnd),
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
  // The empty field is drawn into the picture under the intro.
  timeline_.Play();
}

void Session::StartIntroMusic() { music_.StartIntroPiece(); }

void Session::OpenSoundOutputInBackground() { music_.OpenOutputInBackground(); }

void Session::FinishOpeningMusic() {
  timeline_.Command([this] { music_.FinishOpening(); }, Timer::SoundOutputWatch);
}

void Session::Close() {
  timeline_.Clear();
  game_.Close();
}

void Session::ClockTick() { timeline_.ClockTick(); }

void Session::MenuCommand(std::function<void()> command) { timeline_.Command(std::move(command)); }

void Session::NewGame() {
  timeline_.Command([this] { StartNewGame(); });
}

void Session::StartNewGame() {
  // Hidden before the new board is drawn; the next key shows it where a fresh cursor starts.
  cursor_.GameStarted();
  ShowCursorChanges();
  game_.NewGame();
  timeline_.Add([this, words = DescribeNewGame(game_.State())] { frontEnd_.Announce(words); }, game_.State());
}

void Session::Choose(std::size_t choice, bool on) {
  timeline_.Command([this, choice, on] { ChooseNow(choice, on); });
}

void Session::ChooseNow(std::size_t choice, bool on) {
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
  if (!boardInput_) return;
  timeline_.Command([this, x, y] {
    lineRead_.reset();
    cursor_.MouseUsed();
    ShowCursorChanges();
    ClickAndTell(x, y, CellAt(x, y));
  });
}

void Session::PressKey(BoardKey key) {
  if (!boardInput_) return;
  timeline_.Command([this, key] { Key(key); });
}

void Session::Key(BoardKey key) {
  if (key == BoardKey::Help) {
    frontEnd_.Announce(DescribeKeys());
    return;
  }
  if (intro_.On()) {
    if (key == BoardKey::Activate || key == BoardKey::Escape) EndIntroNow();
    return;
  }
  const std::optional<BoardPoint> release = cursor_.Press(key, ShownState(), boardInput_);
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
  timeline_.Add([this] { ShowCursorChanges(); }, game_.State());
}

void Session::ClickAndTell(int x, int y, std::optional<Cell> clicked) {
  turn_ = TurnToTell{game_.State(), clicked};
  game_.ClickAt(x, y);
  // Told when the turn has been seen to its end, unless the record entry's step on the way has told
  // it already.
  timeline_.Add([this, after = game_.State()] { TellTurn(after, {}); }, game_.State());
}

void Session::TellTurn(const engine::GameState& after, const std::string& ending) {
  std::string report = turn_ ? DescribeTurn(turn_->before, after, turn_->clicked) : std::string();
  turn_.reset();
  if (!ending.empty()) report += (report.empty() ? "" : " ") + ending;
  if (!report.empty()) frontEnd_.Announce(report);
}

const engine::GameState& Session::ShownState() const {
  const engine::GameState* shown = timeline_.Shown();
  return shown != nullptr ? *shown : game_.State();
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
  frontEnd_.Announce(row ? DescribeRow(ShownState(), line) : DescribeColumn(ShownState(), line));
}

std::optional<Cell> Session::CellAt(int x, int y) const {
  const std::optional<engine::FieldCell> hit = game_.CellHit(x, y);
  if (!hit) return std::nullopt;
  return Cell{hit->column, hit->row};
}

std::string Session::CellWords(int column, int row) const {
  // The engine knows what its selected ball reaches on its own board; while a turn plays the
  // picture may show another, where no cell is told as out of reach.
  const engine::GameState& shown = ShownState();
  const engine::GameState& now = game_.State();
  const bool sameGame =
      &shown == &now || (shown.board == now.board && shown.SelX == now.SelX && shown.SelY == now.SelY);
  return DescribeCell(shown, column, row, sameGame && !game_.SelectedBallReaches(column, row));
}

void Session::ShowCursorChanges() {
  const std::optional<Cell> cell = cursor_.ShownCell();
  shownCursor_.Update(cell, cell ? CellWords(cell->column, cell->row) : std::string());
}

std::string Session::NextBallWords() const {
  if (intro_.On() || !HintsOn()) return {};
  return DescribeNextBalls(ShownState().nextBalls);
}

void Session::BounceTick() {
  timeline_.Command([this] { game_.BounceTick(); }, Timer::Timer1);
}

void Session::RemovalTick() {
  timeline_.Command([this] { RemoveLines(); }, Timer::Timer2);
}

void Session::RemoveLines() {
  const engine::GameState before = game_.State();
  game_.RemovalTick();
  timeline_.Add(
      [this, report = DescribeRemoval(before, game_.State())] {
        if (!report.empty()) frontEnd_.Announce(report);
        // A ball under the cursor may have gone with its line.
        ShowCursorChanges();
      },
      game_.State());
}

void Session::IntroTick() {
  timeline_.Command([this] { NextIntroFrame(); }, Timer::Timer3);
}

void Session::NextIntroFrame() {
  // A tick that waited for the trumpeters' breath may come after the intro has ended.
  if (!intro_.On()) return;
  const int breath = intro_.Tick();
  if (breath > 0) timeline_.AddWait(breath, game_.State());
  timeline_.Add([this] {
    intro_.ShowFrame();
    // The tick that finds the piece ended has drawn its frames first.
    if (MusicOn() && music_.PieceEnded()) EndIntroNow();
  });
}

void Session::EndIntro() {
  timeline_.Command([this] { EndIntroNow(); });
}

void Session::EndIntroNow() {
  music_.IntroEnded();
  intro_.End();
  StartNewGame();
  // The game piece starts once the new board has grown, as after the design's blocking frames.
  timeline_.Add([this] {
    if (MusicOn()) music_.StartGamePiece();
  });
}

void Session::MusicCheckTick() {
  timeline_.Command(
      [this] {
        if (MusicOn()) music_.LoopCheck();
      },
      Timer::Timer4);
}

// --- engine::Host ---

void Session::DrawSprite(engine::SpriteSet set, int index, int x, int y) {
  timeline_.Add([this, set, index, x, y] { frontEnd_.DrawSprite(set, index, x, y); });
}

void Session::RefreshBoard() {
  timeline_.Add([this] { frontEnd_.RefreshBoard(); });
}

// The engine's state at the pause is the game the frame before it shows.
void Session::PauseStep() { timeline_.AddWait(game_.State().StepDelay, game_.State()); }

void Session::DrawScore(int value) {
  timeline_.Add([this, value] {
    frontEnd_.DrawScore(value);
    shownPanel_.ScoreDrawn(value);
  });
}

void Session::DrawRivalBars() {
  // Measured against record 0 of the table as it is now, not the king's score in the top-left box,
  // which stays until the next new game that reads a records file.
  timeline_.Add(
      [this, king = records_.King().score, score = game_.State().Score] { frontEnd_.DrawRivalBars(king, score); });
}

void Session::DrawRecordHolder() {
  timeline_.Add([this, king = PanelKing{records_.King().score, std::string(records::NameBytes(records_.King()))}] {
    frontEnd_.DrawRecordHolder(king.score, king.nameBytes);
    shownPanel_.KingDrawn(king);
  });
}

void Session::SetTimer(engine::GameTimer timer, bool on) {
  timeline_.Add([this, timer, on] {
    frontEnd_.SetTimer(timer == engine::GameTimer::Timer1 ? Timer::Timer1 : Timer::Timer2, on);
  });
}

void Session::SetBoardInput(bool on) {
  // Off at once, so that nothing the player does can reach the board while the turn plays; on
  // again only when the player has seen the turn to that point.
  if (!on) {
    boardInput_ = false;
    frontEnd_.SetBoardInput(false);
    return;
  }
  timeline_.Add([this] {
    boardInput_ = true;
    frontEnd_.SetBoardInput(true);
  });
}

bool Session::HintsOn() const { return choices_.IsOn(settings::kHint); }

bool Session::SoundOn() const { return choices_.IsOn(settings::kSound); }

bool Session::StepsOn() const { return choices_.IsOn(settings::kSteps); }

void Session::PlayEffect(const std::string& fileName) {
  timeline_.Add(
      [this, path = files::MediaPath(options_.files, fileName), on = SoundOn()] { sound_.PlayEffect(path, on); });
}

bool Session::PrepareRecords() {
  std::exception_ptr error;
  const bool read = records_.Prepare(error);
  // The box comes where the new game's frames have got to when the engine asked.
  if (error) timeline_.Add([this, error] { frontEnd_.ShowError(error); });
  return read;
}

void Session::EnterRecord(int score) {
  // Its own step, where the turn's frames have reached the full board: the name dialog and the
  // records view open there, and the turn that filled the board and the end of the game are told
  // before the name dialog opens, and where no dialog comes, at that step.
  timeline_.Add(
      [this, score] {
        // The name dialog covers the board: the cell under the cursor already holds the ball that came.
        ShowCursorChanges();
        const bool asked =
            records_.Enter(score, [this, score] { TellTurn(ShownState(), DescribeGameEnd(score, true)); });
        if (!asked) TellTurn(ShownState(), DescribeGameEnd(score, false));
      },
      game_.State());
}

int Session::RandomBelow(int n) { return dice_.RandomBelow(n); }

}  // namespace session
