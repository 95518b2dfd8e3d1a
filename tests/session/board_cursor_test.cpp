// The keyboard's cursor: where it appears, how the keys move it, when it hides, and that Space/Enter
// release the mouse where the game's own hit test finds the cursor's cell.
#include "session/board_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/null_host.h"
#include "tests/support/case_name.h"
#include "tests/support/open_game.h"
#include "view/display_scale.h"

namespace {

using session::BoardCursor;
using session::BoardKey;
using session::Cell;

constexpr bool kInputOn = true;
constexpr bool kInputOff = false;

class BoardCursorTest : public ::testing::Test {
 protected:
  // Each test begins with a game started and the cursor still hidden, so its first key press only
  // brings the cursor up.
  BoardCursorTest() { cursor.GameStarted(); }

  // Where the key releases the mouse, if it does.
  std::optional<session::BoardPoint> Press(BoardKey key, bool input = kInputOn) {
    return cursor.Press(key, state, input);
  }

  engine::GameState state;
  BoardCursor cursor;
};

TEST_F(BoardCursorTest, FirstKeyShowsTheCursorOnTheCentreCellWithoutMovingIt) {
  EXPECT_EQ(cursor.ShownCell(), std::nullopt);
  EXPECT_EQ(Press(BoardKey::Right), std::nullopt);
  // Had Right also moved the cursor, it would stand on (5, 4).
  EXPECT_EQ(cursor.ShownCell(), (Cell{4, 4}));
}

TEST_F(BoardCursorTest, FirstKeyShowsTheCursorOnTheSelectedBall) {
  state.board[2][7] = 3;
  state.SelX = 2;
  state.SelY = 7;
  // A key with a visible effect: if it acted on this first press, the cursor would land on row 8
  // instead of 7.
  Press(BoardKey::BottomRow);
  EXPECT_EQ(cursor.ShownCell(), (Cell{2, 7}));
}

// A walk from one cell to another. The keys listed do not include the press that first shows the
// cursor.
struct MoveCase {
  std::string name;
  Cell from;
  std::vector<BoardKey> keys;
  Cell to;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class BoardCursorMoves : public BoardCursorTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(BoardCursorMoves, KeysMoveTheShownCursorAndStopAtTheEdges) {
  const MoveCase& c = GetParam();
  // A selected ball is what decides where the cursor first appears, so putting one on the starting
  // cell avoids reaching it by the very keys under test.
  state.board[c.from.column][c.from.row] = 0;
  state.SelX = c.from.column;
  state.SelY = c.from.row;
  // This press is used up by showing the cursor. In UpStopsAtTopRow it leaves the cursor on row 1,
  // and the case's own two Ups then go to row 0 and stay there.
  Press(BoardKey::Up);
  ASSERT_EQ(cursor.ShownCell(), c.from);
  for (const BoardKey key : c.keys) Press(key);
  EXPECT_EQ(cursor.ShownCell(), c.to);
}

// OneStepEachWay goes (4,4), (3,4), (3,3), (3,2), (4,2), (5,2), (5,3). The PageUp case goes (5,4),
// (5,0), (6,0), (6,8): the Right in between shows that the column is kept from where the cursor
// stands, not from where it began.
INSTANTIATE_TEST_SUITE_P(
    Keys, BoardCursorMoves,
    ::testing::Values(
        MoveCase{"OneStepEachWay",
                 {4, 4},
                 {BoardKey::Left, BoardKey::Up, BoardKey::Up, BoardKey::Right, BoardKey::Right, BoardKey::Down},
                 {5, 3}},
        MoveCase{"LeftStopsAtFirstColumn", {1, 5}, {BoardKey::Left, BoardKey::Left, BoardKey::Left}, {0, 5}},
        MoveCase{"RightStopsAtLastColumn", {7, 5}, {BoardKey::Right, BoardKey::Right}, {8, 5}},
        MoveCase{"UpStopsAtTopRow", {3, 1}, {BoardKey::Up, BoardKey::Up}, {3, 0}},
        MoveCase{"DownStopsAtBottomRow", {3, 8}, {BoardKey::Down}, {3, 8}},
        MoveCase{"HomeAndEndKeepTheRow", {3, 6}, {BoardKey::RowEnd}, {8, 6}},
        MoveCase{"HomeGoesToFirstColumn", {6, 2}, {BoardKey::RowStart}, {0, 2}},
        MoveCase{
            "PageUpAndPageDownKeepTheColumn", {5, 4}, {BoardKey::TopRow, BoardKey::Right, BoardKey::BottomRow}, {6, 8}},
        MoveCase{"ActivateDoesNotMove", {2, 3}, {BoardKey::Activate}, {2, 3}}),
    test_support::CaseName());

TEST_F(BoardCursorTest, MouseHidesTheCursorAndTheNextKeyShowsItOnTheSameCell) {
  // Down only shows the cursor on (4, 4); the two Lefts then take it to (2, 4).
  Press(BoardKey::Down);
  Press(BoardKey::Left);
  Press(BoardKey::Left);
  ASSERT_EQ(cursor.ShownCell(), (Cell{2, 4}));
  cursor.MouseUsed();
  EXPECT_EQ(cursor.ShownCell(), std::nullopt);
  EXPECT_EQ(Press(BoardKey::Activate), std::nullopt) << "Space acts only on a cell the player sees";
  // The mouse selected a ball elsewhere meanwhile: the cursor still comes back where it was.
  state.board[7][7] = 1;
  state.SelX = 7;
  state.SelY = 7;
  Press(BoardKey::Up);
  // Up only shows the cursor again. This also requires that the Activate above left it hidden:
  // otherwise Up would have moved on to (2, 3).
  EXPECT_EQ(cursor.ShownCell(), (Cell{2, 4}));
}

TEST_F(BoardCursorTest, NoGameMeansNoCursorAndANewGameStartsItAfresh) {
  // This cursor has had no GameStarted(), unlike the fixture's, so no key may show it.
  BoardCursor beforeTheFirstGame;
  for (const BoardKey key : {BoardKey::Left, BoardKey::Activate, BoardKey::TopRow}) {
    EXPECT_EQ(beforeTheFirstGame.Press(key, state, kInputOn), std::nullopt);
    EXPECT_EQ(beforeTheFirstGame.ShownCell(), std::nullopt);
  }
  Press(BoardKey::Left);
  Press(BoardKey::Left);
  cursor.GameStarted();
  EXPECT_EQ(cursor.ShownCell(), std::nullopt);
  Press(BoardKey::Left);
  // The earlier presses had brought the cursor to (3, 4). A new game forgets that cell, and its
  // first key shows the centre again.
  EXPECT_EQ(cursor.ShownCell(), (Cell{4, 4}));
}

TEST_F(BoardCursorTest, SpaceDuringATurnIsDroppedWhileTheCursorKeepsMoving) {
  Press(BoardKey::Left);
  EXPECT_EQ(Press(BoardKey::Activate, kInputOff), std::nullopt);
  // Movement does not depend on input being on: this goes from (4, 4) to (3, 4).
  Press(BoardKey::Left, kInputOff);
  EXPECT_EQ(cursor.ShownCell(), (Cell{3, 4}));
  // Nothing was kept back for the moment input returns.
  EXPECT_EQ(Press(BoardKey::Right, kInputOn), std::nullopt);
  // The Right above went back to (4, 4) and returned no point, which a Space held over from the
  // turn would have done. Only this new press releases the mouse.
  const auto release = Press(BoardKey::Activate, kInputOn);
  ASSERT_TRUE(release.has_value());
  EXPECT_EQ(*release, BoardCursor::CellCentre({4, 4}, state));
}

// The window's client area at a scale and the hit test the session sets with it.
struct ScaleCase {
  std::string name;
  view::DisplayScale scale;
  // Has to belong to the same scale as the field above, since the test checks the release point
  // against both.
  engine::HitGeometry hit;
};
void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class EveryCellAtEveryScale : public ::testing::TestWithParam<ScaleCase> {};

// Walks the cursor to each cell by keys alone, puts a ball there and lets Space's release go
// through the game's hit test: the ball under the cursor, and no other, must be selected. The
// point must also fall inside the cell as the stretched picture shows it.
TEST_P(EveryCellAtEveryScale, SpaceSelectsTheBallUnderTheCursor) {
  const view::DisplayScale& scale = GetParam().scale;
  const engine::HitGeometry& hit = GetParam().hit;
  for (int column = 0; column < engine::kColumns; ++column) {
    for (int row = 0; row < engine::kRows; ++row) {
      SCOPED_TRACE("cell " + std::to_string(column) + "," + std::to_string(row));
      // A new game for each cell, so no ball or selection is left over from the cell before.
      engine::NullHost host(1);
      test_support::OpenGame game(host);
      // Set before any key is pressed: the cursor is told no scale, and Press() gets only the
      // game's state to work out the release point from.
      game.SetHitGeometry(hit.originX, hit.originY, hit.cellWidth, hit.cellHeight);
      game.State().board[column][row] = 5;
      BoardCursor cursor;
      cursor.GameStarted();
      // Up only shows the cursor; TopRow and RowStart then bring it to (0, 0), wherever it
      // appeared. From there the column and row numbers are the counts of Right and Down presses.
      for (const BoardKey key : {BoardKey::Up, BoardKey::TopRow, BoardKey::RowStart})
        cursor.Press(key, game.State(), kInputOn);
      for (int i = 0; i < column; ++i) cursor.Press(BoardKey::Right, game.State(), kInputOn);
      for (int i = 0; i < row; ++i) cursor.Press(BoardKey::Down, game.State(), kInputOn);
      // Stops here if the walk went wrong, so that a failure below concerns the release point and
      // not the keys.
      ASSERT_EQ(cursor.ShownCell(), (Cell{column, row}));

      const auto release = cursor.Press(BoardKey::Activate, game.State(), kInputOn);
      ASSERT_TRUE(release.has_value());
      game.ClickAt(release->x, release->y);
      EXPECT_EQ(game.State().SelX, column);
      EXPECT_EQ(game.State().SelY, row);

      // Cell edges are in the picture's own pixels, so they are scaled to the client area before
      // comparing. The cast keeps the fraction that integer division would drop. The lower edge
      // belongs to the cell, the upper one to its neighbour.
      const double stretch = static_cast<double>(scale.clientWidth) / view::art::kBoardPictureWidth;
      EXPECT_GE(release->x, engine::CellX(column) * stretch);
      EXPECT_LT(release->x, engine::CellX(column + 1) * stretch);
      EXPECT_GE(release->y, engine::CellY(row) * stretch);
      EXPECT_LT(release->y, engine::CellY(row + 1) * stretch);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, EveryCellAtEveryScale,
                         ::testing::Values(ScaleCase{"Scale1x", view::kScale1x, engine::kHitGeometry1x},
                                           ScaleCase{"Scale15x", view::kScale15x, engine::kHitGeometry15x}),
                         test_support::CaseName());

}  // namespace
