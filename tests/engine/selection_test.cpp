// The hit test, selecting balls and the bounce of the selected ball.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "board_fixture.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "recording_host.h"
#include "tests/support/case_name.h"
#include "tests/support/open_game.h"

namespace {

using enginetest::AtCell;
using enginetest::IL2;
using enginetest::Rows;

// Every cell holds a ball except (0,8), so any hit on the field selects and shows where it landed.
const Rows kNearlyFull = {
    "012345601", "123456012", "234560123", "345601234", "456012345", "560123456", "601234560", "012345601", ".23456012",
};

// The tests clear the host's log just before the action under test, so an exact comparison also
// shows that nothing else was called. As in any fixture here, host must come before game, which is
// built on it.
class SelectionTest : public ::testing::Test {
 protected:
  enginetest::RecordingHost host;
  test_support::OpenGame game{host};
  engine::GameState& state = game.State();
};

struct HitCase {
  const char* name;
  engine::HitGeometry geometry;
  int x;
  int y;
  int column;  // -1: the release is ignored
  // Not compared when column is -1; the cases then simply give 0.
  int row;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

// The hit cases reuse the selection fixture and add only the parameter, so each case runs against
// its own new game.
class HitTest : public SelectionTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, MapsThePixelToACellOrIgnoresIt) {
  const HitCase& hit = GetParam();
  enginetest::SetBoard(state, kNearlyFull);
  game.SetHitGeometry(hit.geometry.originX, hit.geometry.originY, hit.geometry.cellWidth, hit.geometry.cellHeight);
  // The query the session asks finds the cell the click finds.
  const std::optional<engine::FieldCell> found = game.CellHit(hit.x, hit.y);
  EXPECT_EQ(found.has_value(), hit.column >= 0);
  if (found) {
    EXPECT_EQ(std::pair(found->column, found->row), std::pair(hit.column, hit.row));
  }
  game.ClickAt(hit.x, hit.y);
  if (hit.column < 0) {
    EXPECT_EQ(state.SelX, -1);
    // The empty log covers the change of geometry too: setting it must not draw anything.
    EXPECT_TRUE(host.log.empty());
  } else {
    EXPECT_EQ(state.SelX, hit.column);
    EXPECT_EQ(state.SelY, hit.row);
  }
}

// The cases below rest on an origin of (168,49) with cells of 35 by 25 at 1x, and (251,73) with
// cells of 52 by 37 at 1.5x.
constexpr engine::HitGeometry k1x = engine::kHitGeometry1x;
constexpr engine::HitGeometry k15x = engine::kHitGeometry15x;

// At 1x the first cell ends at x = 168 + 34 = 202 and y = 49 + 24 = 73. The pixel at x = 158
// matters because integer division rounds towards zero: (158 - 168) / 35 is 0, which alone would
// pass for column 0. The pixel (273,149) would be cell (3,4) at 1x, but at 1.5x 22 / 52 gives
// column 0 and 76 / 37 gives row 2.
INSTANTIATE_TEST_SUITE_P(BothScales, HitTest,
                         ::testing::Values(HitCase{"TopLeftCorner1x", k1x, 168, 49, 0, 0},
                                           HitCase{"TenPixelsLeftOfField1x", k1x, 158, 60, -1, 0},
                                           HitCase{"OnePixelAboveField1x", k1x, 180, 48, -1, 0},
                                           HitCase{"LastPixelOfFirstCell1x", k1x, 202, 73, 0, 0},
                                           HitCase{"AsymmetricCell1x", k1x, 168 + 35 * 7 + 3, 49 + 25 * 2 + 24, 7, 2},
                                           HitCase{"LastCell1x", k1x, 168 + 35 * 9 - 1, 49 + 25 * 9 - 1, 8, 8},
                                           HitCase{"ColumnNine1x", k1x, 168 + 35 * 9, 60, -1, 0},
                                           HitCase{"RowNine1x", k1x, 180, 49 + 25 * 9, -1, 0},
                                           HitCase{"TopLeftCorner15x", k15x, 251, 73, 0, 0},
                                           HitCase{"TenPixelsLeftOfField15x", k15x, 241, 80, -1, 0},
                                           HitCase{"AsymmetricCell15x", k15x, 251 + 52 * 2 + 51, 73 + 37 * 6 + 1, 2, 6},
                                           HitCase{"OneXPixelAtOneAndAHalf", k15x, 168 + 35 * 3, 49 + 25 * 4, 0, 2},
                                           HitCase{"ColumnNine15x", k15x, 251 + 52 * 9, 80, -1, 0},
                                           HitCase{"RowNine15x", k15x, 260, 73 + 37 * 9 + 5, -1, 0}),
                         test_support::CaseName());

// How Timer1 is switched inside the click is the engine's own affair; the player sees the ball at
// rest, then bouncing from the next tick on.
TEST_F(SelectionTest, FirstClickSelectsShowsAtRestAndStartsTheBounce) {
  enginetest::SetBoard(state, kNearlyFull);
  ASSERT_FALSE(host.timer1);
  game.ClickAt(enginetest::PixelX(state, 3), enginetest::PixelY(state, 1));
  EXPECT_EQ(state.SelX, 3);
  EXPECT_EQ(state.SelY, 1);
  // The cell (3,1) holds colour 4 on this board, and at rest the IL2 index is the colour itself.
  EXPECT_EQ(host.PictureAt(engine::CellX(3), engine::CellY(1)), std::make_pair(IL2, 4));
  EXPECT_TRUE(host.timer1) << "the bounce runs once the click is handled";
  host.ClearLog();
  game.BounceTick();
  // One tick adds 7 to the cell's value, so colour 4 is drawn as 11, followed by one refresh.
  EXPECT_EQ(host.log, (std::vector<std::string>{AtCell(IL2, 4 + 7, 3, 1), "refresh"}));
}

TEST_F(SelectionTest, ClickOnEmptyCellWithoutSelectionDoesNothing) {
  enginetest::SetBoard(state, kNearlyFull);
  // (0,8) is the only empty cell of this board. An empty draws list shows that no dice were
  // thrown, so no new balls were attempted either.
  game.ClickAt(enginetest::PixelX(state, 0), enginetest::PixelY(state, 8));
  EXPECT_EQ(state.SelX, -1);
  EXPECT_TRUE(host.log.empty());
  EXPECT_TRUE(host.draws.empty());
}

TEST_F(SelectionTest, ReleaseOutsideFieldKeepsSelection) {
  enginetest::SetBoard(state, kNearlyFull);
  game.ClickAt(enginetest::PixelX(state, 3), enginetest::PixelY(state, 1));
  // The tick moves the ball off its rest frame; otherwise a click that wrongly reset it would go
  // unnoticed.
  game.BounceTick();
  host.ClearLog();
  // x = 100 lies left of the field at either scale.
  game.ClickAt(100, 100);
  EXPECT_EQ(state.SelX, 3);
  EXPECT_EQ(state.board[3][1], 4 + 7) << "the bounce frame is untouched";
  EXPECT_TRUE(host.log.empty());
}

TEST_F(SelectionTest, ClickingTheSelectedBallAgainRestartsItsBounceAtRest) {
  enginetest::SetBoard(state, kNearlyFull);
  game.ClickAt(enginetest::PixelX(state, 3), enginetest::PixelY(state, 1));
  game.BounceTick();
  game.BounceTick();
  // Two ticks add 14, which shows the ball is in mid-bounce before it is clicked again.
  ASSERT_EQ(state.board[3][1], 4 + 14);
  host.ClearLog();
  game.ClickAt(enginetest::PixelX(state, 3), enginetest::PixelY(state, 1));
  EXPECT_EQ(state.SelX, 3);
  EXPECT_EQ(state.SelY, 1);
  EXPECT_EQ(state.board[3][1], 4);
  // The order is part of the check: the timer stops, the ball is drawn at rest, and only then does
  // the timer start again.
  EXPECT_EQ(host.log, (std::vector<std::string>{"timer1 off", AtCell(IL2, 4, 3, 1), "timer1 on"}));
}

TEST_F(SelectionTest, SecondBallPutsTheFirstBackAtRestAndIsSelected) {
  enginetest::SetBoard(state, kNearlyFull);
  game.ClickAt(enginetest::PixelX(state, 3), enginetest::PixelY(state, 1));
  game.BounceTick();
  game.BounceTick();
  game.BounceTick();
  // Three ticks bring the ball to its highest frame, 4 + 21 = 25, so putting it back must take off
  // more than one step of 7.
  ASSERT_EQ(state.board[3][1], 4 + 21);
  host.ClearLog();
  game.ClickAt(enginetest::PixelX(state, 1), enginetest::PixelY(state, 6));
  EXPECT_EQ(state.board[3][1], 4) << "first ball at rest";
  EXPECT_EQ(state.SelX, 1);
  EXPECT_EQ(state.SelY, 6);
  EXPECT_EQ(state.board[1][6], 0) << "second ball untouched until its first tick";
  // Only the first ball is drawn by the click. The new one is already on the picture at rest and
  // is drawn again with its first tick.
  EXPECT_EQ(host.log, (std::vector<std::string>{"timer1 off", AtCell(IL2, 4, 3, 1), "timer1 on"}));
  host.ClearLog();
  game.BounceTick();
  // The second ball has colour 0, so its first bounce frame is index 7.
  EXPECT_EQ(host.log, (std::vector<std::string>{AtCell(IL2, 7, 1, 6), "refresh"}));
}

TEST_F(SelectionTest, BounceCyclesThroughFourFramesKeepingTheColour) {
  enginetest::SetBoard(state, kNearlyFull);
  state.board[5][2] = 3;
  game.ClickAt(enginetest::PixelX(state, 5), enginetest::PixelY(state, 2));
  host.ClearLog();
  // Each tick adds 7 until a step past the fourth frame would give 31; there the value falls back
  // to 3 and the cycle starts again.
  const int expected[] = {10, 17, 24, 3, 10, 17};
  std::vector<std::string> frames;
  for (const int value : expected) {
    game.BounceTick();
    EXPECT_EQ(state.board[5][2], value);
    // 10, 17, 24 and 3 all leave 3 when divided by 7, so the colour can be read from any frame.
    EXPECT_EQ(engine::Game::BaseColour(state.board[5][2]), 3);
    frames.push_back(AtCell(IL2, value, 5, 2));
    frames.emplace_back("refresh");
  }
  EXPECT_EQ(host.log, frames);
}

TEST_F(SelectionTest, StopBounceSwitchesTheTimerOffAndRestsTheBallWithoutDrawing) {
  enginetest::SetBoard(state, kNearlyFull);
  game.ClickAt(enginetest::PixelX(state, 0), enginetest::PixelY(state, 4));
  game.BounceTick();
  game.BounceTick();
  host.ClearLog();
  game.StopBounce();
  // The board value goes back from 18 to 4, but nothing is drawn, so the picture keeps the old
  // frame until a later call draws the cell.
  EXPECT_EQ(state.board[0][4], 4);
  EXPECT_EQ(host.log, (std::vector<std::string>{"timer1 off"}));
}

TEST_F(SelectionTest, BounceTickWithoutSelectionTouchesNothing) {
  enginetest::SetBoard(state, kNearlyFull);
  // With no selection SelX is -1, which must not be used as an index into the board.
  game.BounceTick();
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(enginetest::BoardRows(state), kNearlyFull);
}

TEST_F(SelectionTest, ClearBoardEmptiesFieldAndMarginAndDrawsTheFieldOnly) {
  enginetest::SetBoard(state, kNearlyFull);
  // This cell and (29,29) lie outside the visible field but inside the cleared area, so they must
  // become empty without being drawn.
  state.board[12][3] = 5;
  state.board[29][29] = 2;
  state.board[30][30] = 4;  // beyond the cleared area, never read
  game.ClearBoard();
  for (int column = 0; column < engine::kClearedSize; ++column)
    for (int row = 0; row < engine::kClearedSize; ++row) ASSERT_EQ(state.board[column][row], -1);
  EXPECT_EQ(state.board[30][30], 4);
  // Exactly one call per field cell: no margin cell is drawn and no refresh follows.
  ASSERT_EQ(host.log.size(), 81u);
  EXPECT_EQ(host.log.front(), AtCell(enginetest::IL1, 0, 0, 0));
  EXPECT_EQ(host.log[1], AtCell(enginetest::IL1, 0, 0, 1)) << "column-major";
  EXPECT_EQ(host.log.back(), AtCell(enginetest::IL1, 0, 8, 8));
}

TEST_F(SelectionTest, PickNextBallsDrawsThreeColoursInOrder) {
  host.Script({6, 0, 3});
  game.PickNextBalls();
  EXPECT_EQ(state.nextBalls, (engine::TNextBalls{6, 0, 3}));
  // Each entry holds the range asked for and the value that came out, so every colour is one draw
  // from the seven values 0 to 6.
  EXPECT_EQ(host.draws, (std::vector<std::pair<int, int>>{{7, 6}, {7, 0}, {7, 3}}));
}

}  // namespace
