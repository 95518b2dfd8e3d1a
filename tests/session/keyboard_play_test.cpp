// Keyboard play through the session: a seeded game played once by mouse releases and once by keys
// leaves the same journal apart from the cursor's own calls; keys during a turn are dropped; the
// intro ends by key; and what the cursor is on is told to assistive technology.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/null_host.h"
#include "session/board_cursor.h"
#include "session/board_reading.h"
#include "session/cell_description.h"
#include "tests/support/case_name.h"
#include "tests/support/planned_game.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/session_doubles.h"

namespace test_support {
namespace {

using session::BoardKey;
using session::Cell;
using test_support::Plan;
using test_support::PlanEnd;
using test_support::PlanGame;
using test_support::SameDice;

constexpr std::uint32_t kSeed = 20240607;

const Plan& TheGame() {
  static const Plan plan = PlanGame(kSeed, PlanEnd::kRecord);
  return plan;
}

// Every call but the cursor's frame and its words.
std::vector<std::string> WithoutCursor(const Journal& journal) {
  std::vector<std::string> calls;
  for (const std::string& call : journal.calls)
    if (!call.starts_with("cursor ") && !call.starts_with("describe ")) calls.push_back(call);
  return calls;
}

// A session in a folder of its own (settings with music off, the records file made there), over
// the recording doubles, started and on its intro.
class KeyboardPlay {
 public:
  KeyboardPlay() {
    const std::string settings = (folder_ / "sharoryad.INI").string();
    std::ofstream(settings) << "[Main]\nMusic=1\n";
    session::StartOptions options;
    options.settingsPath = settings;
    options.seed = kSeed;
    options.files.mode = files::FileMode::Installed;
    options.files.settingsPath = settings;
    options.files.dataFolder = folder_.Path().string();
    options.files.sharedMediaFolder = (folder_ / "media").string();
    rig_.emplace(options);
    rig_->session.Start();
  }

  SessionRig& Rig() { return *rig_; }
  Journal& Calls() { return rig_->journal; }
  RecordingFrontEnd& Window() { return rig_->frontEnd; }

  void Press(BoardKey key) { rig_->session.PressKey(key); }

  // The removal's timer fires as soon as a turn has switched it on.
  void TimersFire() {
    if (Window().TimerOn(session::Timer::Timer2)) rig_->session.RemovalTick();
  }

  void ClickByMouse(Cell cell) {
    const int x = engine::kHitGeometry1x.originX + engine::kHitGeometry1x.cellWidth * cell.column + 7;
    const int y = engine::kHitGeometry1x.originY + engine::kHitGeometry1x.cellHeight * cell.row + 11;
    rig_->session.ClickBoard(x, y);
    TimersFire();
  }

  // Walks the cursor to the cell with the keys a player would use, then Space/Enter.
  void ClickByKeys(Cell cell) {
    if (!Window().cursor) Press(BoardKey::Up);
    if (cell.row == 0) Press(BoardKey::TopRow);
    if (cell.row == engine::kRows - 1) Press(BoardKey::BottomRow);
    if (cell.column == 0) Press(BoardKey::RowStart);
    if (cell.column == engine::kColumns - 1) Press(BoardKey::RowEnd);
    for (int guard = 0; guard < 20 && Window().cursor && *Window().cursor != cell; ++guard) {
      const Cell at = *Window().cursor;
      Press(at.column < cell.column   ? BoardKey::Right
            : at.column > cell.column ? BoardKey::Left
            : at.row < cell.row       ? BoardKey::Down
                                      : BoardKey::Up);
    }
    ASSERT_EQ(Window().cursor, cell);
    Press(BoardKey::Activate);
    TimersFire();
  }

 private:
  test_support::ScratchFolder folder_;
  std::optional<SessionRig> rig_;
};

TEST(KeyboardPlayTest, KeysPlayTheSameGameAsMouseReleasesRefusedMoveAndRecordIncluded) {
  const Plan& plan = TheGame();
  ASSERT_TRUE(plan.hasRefusedMove);
  ASSERT_TRUE(plan.endsWithRecord) << "the planned game does not fill the board";

  KeyboardPlay mouse;
  mouse.Rig().session.EndIntro();
  for (const Cell cell : plan.clicks) mouse.ClickByMouse(cell);

  KeyboardPlay keys;
  keys.Press(BoardKey::Activate);
  // After every click, the selection made, the ball walked and the lines removed: the words are
  // those of the cell under the cursor as the game now has it.
  SameDice shadow(kSeed);
  for (const Cell cell : plan.clicks) {
    ASSERT_NO_FATAL_FAILURE(keys.ClickByKeys(cell));
    shadow.Click(cell);
    ASSERT_EQ(keys.Window().cursorText, session::DescribeCell(shadow.game.State(), cell.column, cell.row,
                                                              !shadow.game.SelectedBallReaches(cell.column, cell.row)));
  }

  // A game that scored and then asked for a record: the comparison covers the whole design.
  EXPECT_GT(mouse.Window().score.value_or(0), 0);
  EXPECT_EQ(mouse.Calls().Count("ask name"), 1);
  EXPECT_EQ(mouse.Calls().Count("show records"), 1);
  EXPECT_TRUE(mouse.Calls().StartingWith("cursor ").empty()) << "a mouse player never sees the cursor";
  EXPECT_TRUE(mouse.Calls().StartingWith("describe ").empty());
  EXPECT_EQ(WithoutCursor(keys.Calls()), WithoutCursor(mouse.Calls()));
}

// F1 tells the keys, also during the intro; R and C tell the cursor's line and, pressed again, the
// next ones, the cursor staying; N and Shift+N bring the cursor to the balls, then only to the
// selected ball's colour.
TEST(KeyboardPlayTest, ReadingAndFindingKeysTellTheBoard) {
  KeyboardPlay play;
  play.Press(BoardKey::Help);
  EXPECT_EQ(play.Window().told, std::vector<std::string>{session::DescribeKeys()});
  play.Press(BoardKey::Escape);
  SameDice shadow(kSeed);
  const engine::GameState& state = shadow.game.State();
  play.Window().told.clear();

  for (int i = 0; i < engine::kRows; ++i) play.Press(BoardKey::ReadRow);
  EXPECT_EQ(play.Window().cursor, (Cell{4, 4})) << "the first key shows the cursor, none moves it";
  std::vector<std::string> rows;
  for (const int row : {4, 5, 6, 7, 8, 0, 1, 2, 3}) rows.push_back(session::DescribeRow(state, row));
  EXPECT_EQ(play.Window().told, rows) << "nine presses, the whole board";
  play.Window().told.clear();
  play.Press(BoardKey::Left);
  play.Press(BoardKey::ReadRow);
  play.Press(BoardKey::ReadColumn);
  play.Press(BoardKey::ReadColumn);
  EXPECT_EQ(play.Window().told,
            (std::vector<std::string>{session::DescribeRow(state, 4), session::DescribeColumn(state, 3),
                                      session::DescribeColumn(state, 4)}))
      << "another key starts again at the cursor";

  const std::optional<Cell> next = session::FindBall(state, {3, 4}, true);
  ASSERT_TRUE(next);
  play.Press(BoardKey::NextBall);
  EXPECT_EQ(play.Window().cursor, next);
  EXPECT_EQ(play.Window().cursorText, session::DescribeCell(state, next->column, next->row));
  play.Press(BoardKey::PreviousBall);
  EXPECT_EQ(play.Window().cursor, session::FindBall(state, *next, false));
  play.Press(BoardKey::NextBall);
  play.Press(BoardKey::Activate);
  shadow.Click(*next);
  ASSERT_EQ(state.SelX, next->column);
  for (const bool forward : {true, false}) {
    play.Press(forward ? BoardKey::NextBall : BoardKey::PreviousBall);
    EXPECT_EQ(play.Window().cursor, session::FindBall(state, *next, forward));
    EXPECT_EQ(engine::Game::BaseColour(state.board[play.Window().cursor->column][play.Window().cursor->row]),
              engine::Game::BaseColour(state.board[next->column][next->row]))
        << "only the selected ball's colour";
    play.Press(forward ? BoardKey::PreviousBall : BoardKey::NextBall);
  }
}

TEST(KeyboardPlayTest, KeysDuringATurnAreDroppedTheCursorKeysToo) {
  const Plan& plan = TheGame();
  ASSERT_TRUE(plan.endsWithRecord);
  KeyboardPlay mouse;
  mouse.Rig().session.EndIntro();
  for (const Cell cell : plan.clicks) mouse.ClickByMouse(cell);

  KeyboardPlay keys;
  // The name is asked in the middle of the turn that filled the board: input is off, and a
  // window's event loop runs; a key that arrives then must not click anywhere, now or later, nor
  // move the cursor, as no board key does while a turn plays.
  bool asked = false;
  keys.Window().whileAskingName = [&] {
    asked = true;
    EXPECT_FALSE(keys.Window().boardInput);
    const Cell before = keys.Window().cursor.value_or(Cell{-1, -1});
    const std::size_t callsBefore = WithoutCursor(keys.Calls()).size();
    keys.Press(before.column == 0 ? BoardKey::Right : BoardKey::Left);
    keys.Press(BoardKey::Activate);
    keys.Press(BoardKey::Down);
    keys.Press(BoardKey::Activate);
    EXPECT_EQ(keys.Window().cursor.value_or(Cell{-1, -1}), before) << "a cursor key during a turn moved the cursor";
    EXPECT_EQ(WithoutCursor(keys.Calls()).size(), callsBefore) << "a key during a turn reached the game";
  };
  keys.Press(BoardKey::Escape);
  for (const Cell cell : plan.clicks) ASSERT_NO_FATAL_FAILURE(keys.ClickByKeys(cell));
  EXPECT_TRUE(asked);
  EXPECT_TRUE(keys.Window().boardInput);
  EXPECT_EQ(WithoutCursor(keys.Calls()), WithoutCursor(mouse.Calls()));
}

struct IntroKeyCase {
  std::string name;
  BoardKey key;
  bool endsIntro;
};
void PrintTo(const IntroKeyCase& c, std::ostream* out) { *out << c.name; }

class IntroKeyTest : public ::testing::TestWithParam<IntroKeyCase> {};

TEST_P(IntroKeyTest, SpaceEnterAndEscapeEndTheIntroAsAClickOnItOthersDoNothing) {
  KeyboardPlay clicked;
  clicked.Calls().Clear();
  clicked.Rig().session.EndIntro();

  KeyboardPlay pressed;
  pressed.Calls().Clear();
  pressed.Press(GetParam().key);
  if (!GetParam().endsIntro) {
    EXPECT_TRUE(pressed.Calls().calls.empty()) << pressed.Calls().calls.front();
    EXPECT_TRUE(pressed.Window().introShown);
    return;
  }
  EXPECT_FALSE(pressed.Window().introShown);
  EXPECT_FALSE(pressed.Window().TimerOn(session::Timer::Timer3));
  EXPECT_EQ(pressed.Calls().calls, clicked.Calls().calls);
  EXPECT_FALSE(pressed.Window().cursor) << "the key that ends the intro does not show the cursor";
  // Once the game is on, the same key is the board's: the intro does not end twice.
  pressed.Calls().Clear();
  pressed.Press(GetParam().key);
  EXPECT_FALSE(pressed.Calls().Has("hide intro"));
}

INSTANTIATE_TEST_SUITE_P(Keys, IntroKeyTest,
                         ::testing::Values(IntroKeyCase{"Activate", BoardKey::Activate, true},
                                           IntroKeyCase{"Escape", BoardKey::Escape, true},
                                           IntroKeyCase{"Left", BoardKey::Left, false},
                                           IntroKeyCase{"Down", BoardKey::Down, false},
                                           IntroKeyCase{"RowEnd", BoardKey::RowEnd, false},
                                           IntroKeyCase{"TopRow", BoardKey::TopRow, false}),
                         test_support::CaseName());

// The first ball of the seeded start in column order.
Cell FirstBall() {
  const SameDice start(kSeed);
  for (int column = 0; column < engine::kColumns; ++column)
    for (int row = 0; row < engine::kRows; ++row)
      if (start.game.State().board[column][row] != engine::kEmpty) return {column, row};
  return {-1, -1};
}

TEST(KeyboardPlayTest, TheCursorIsShownByAKeyHiddenByTheMouseAndItsCellIsAnnounced) {
  const Cell ball = FirstBall();
  ASSERT_GE(ball.column, 0);
  KeyboardPlay play;
  play.Press(BoardKey::Escape);
  EXPECT_FALSE(play.Window().cursor) << "nothing shows before a key";

  play.Calls().Clear();
  play.Press(BoardKey::Left);
  EXPECT_EQ(play.Calls().calls, (std::vector<std::string>{"cursor (4, 4)", "describe пусто, ряд 5, столбец 5"}));

  // Onto the ball and Space: selected, bouncing, and said so.
  play.Calls().Clear();
  play.ClickByKeys(ball);
  const std::string where = ", ряд " + std::to_string(ball.row + 1) + ", столбец " + std::to_string(ball.column + 1);
  const std::vector<std::string> said = play.Calls().StartingWith("describe ");
  ASSERT_GE(said.size(), 2U);
  EXPECT_TRUE(said[said.size() - 2].ends_with(" шар" + where)) << said[said.size() - 2];
  EXPECT_TRUE(said.back().ends_with(" шар, выбран" + where)) << said.back();
  EXPECT_TRUE(play.Window().TimerOn(session::Timer::Timer1));

  // A mouse release hides the frame and silences the words before it clicks.
  play.Calls().Clear();
  play.ClickByMouse({ball.column == 0 ? 1 : 0, 0});
  ASSERT_GE(play.Calls().calls.size(), 2U);
  EXPECT_EQ(std::vector<std::string>(play.Calls().calls.begin(), play.Calls().calls.begin() + 2),
            (std::vector<std::string>{"cursor hidden", "describe "}));
  EXPECT_TRUE(play.Calls().StartingWith("cursor (").empty());

  // The next key brings it back where it was, without moving it.
  play.Calls().Clear();
  play.Press(BoardKey::Right);
  EXPECT_EQ(play.Window().cursor, ball);
  EXPECT_EQ(play.Calls().StartingWith("cursor "), (std::vector<std::string>{"cursor (" + std::to_string(ball.column) +
                                                                            ", " + std::to_string(ball.row) + ")"}));

  // A new game hides it again; the next key starts at the centre.
  play.Rig().session.NewGame();
  EXPECT_FALSE(play.Window().cursor);
  EXPECT_EQ(play.Window().cursorText, "");
  play.Press(BoardKey::Up);
  EXPECT_EQ(play.Window().cursor, (Cell{4, 4}));
}

TEST(KeyboardPlayTest, AKeyThatChangesNothingSaysNothing) {
  KeyboardPlay play;
  play.Press(BoardKey::Activate);
  play.Press(BoardKey::TopRow);
  play.Press(BoardKey::TopRow);
  play.Press(BoardKey::RowStart);
  play.Calls().Clear();
  // Already in the corner; Escape in a game is nobody's.
  for (const BoardKey key : {BoardKey::Up, BoardKey::Left, BoardKey::TopRow, BoardKey::RowStart, BoardKey::Escape})
    play.Press(key);
  EXPECT_EQ(play.Calls().calls, std::vector<std::string>{});
  EXPECT_EQ(play.Window().cursor, (Cell{0, 0}));
}

}  // namespace
}  // namespace test_support
