// Distances from the selected ball and the route it walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <ostream>
#include <random>
#include <string>

#include "board_fixture.h"
#include "engine/game.h"
#include "recording_host.h"
#include "tests/support/case_name.h"
#include "tests/support/open_game.h"

namespace {

using enginetest::Rows;

// Each string is a row and each character a column, while state.board is indexed column first. The
// two call count tests start from this empty board and put their one ball on it directly in the
// state.
const Rows kOpen = {
    ".........", ".........", ".........", ".........", ".........", ".........", ".........", ".........", ".........",
};

// Every test gets a fresh host, game and state. Fill brings the marks into the condition that
// BuildRoute and the mark checks rely on, so a test sets up the board first, then calls Fill, and
// only then sets a target.
class RouteTest : public ::testing::Test {
 protected:
  // The calling order of a move attempt, leaving the route of a reachable target.
  void Fill(int ballX, int ballY) {
    // The ball goes into the selection as well as into SpreadDistances, because
    // SelectedBallReaches is later given nothing but the target cell.
    state.SelX = ballX;
    state.SelY = ballY;
    // Clearing has to come first: it wipes the marks of an earlier Fill in the same test, and run
    // after the blocking it would wipe the 1000 marks on occupied cells too, letting the fill walk
    // through balls.
    game.ClearMarks();
    game.BlockOccupiedCells();
    // Level 1 stands for the ball's own cell, so a free neighbour gets 2 and a cell n steps away
    // gets n + 1. The ball's cell itself keeps the 1000 set by the blocking.
    game.SpreadDistances(ballX, ballY, 1);
  }

  // The order of these three members matters: they are initialised from top to bottom, game takes
  // host, and state is a reference into game.
  enginetest::RecordingHost host;
  test_support::OpenGame game{host};
  engine::GameState& state = game.State();
};

// targetMark is one more than the number of steps, and route lists one cell per step, target first
// and the ball's neighbour last. From (0,0) to (2,2) there are 4 steps, so the mark is 5 and the
// route has four entries.
struct RouteCase {
  const char* name;
  Rows board;
  int ballX, ballY, targetX, targetY;
  int targetMark;
  const char* route;  // as BuildRoute leaves it, before the ball's own cell is appended
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of the bytes of the struct.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

// RouteTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class RouteExamples : public RouteTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RouteExamples, TracesTheExpectedShortestRoute) {
  const RouteCase& c = GetParam();
  enginetest::SetBoard(state, c.board);
  Fill(c.ballX, c.ballY);
  // Checking the mark before the trace separates the two possible failures: a wrong distance shows
  // here, a wrong choice among equal neighbours shows only in the route text.
  EXPECT_EQ(state.marks[c.targetX][c.targetY], c.targetMark);
  // BuildRoute takes no arguments: it reads the target from the state and the distances from the
  // marks that Fill left.
  state.TargetX = c.targetX;
  state.TargetY = c.targetY;
  state.RouteX = {7, 7};  // a stale route is replaced, not extended
  state.RouteY = {7, 7};
  game.BuildRoute();
  EXPECT_EQ(enginetest::RouteText(state), c.route);
  EXPECT_TRUE(host.log.empty()) << "route finding draws nothing";
}

// The five numbers after each board are ball column, ball row, target column, target row and mark.
// The trace goes from the target to a neighbour whose mark is one lower: from (2,2) with 5 to
// (1,2) with 4, (0,2) with 3 and (0,1) with 2, where it ends beside the ball. In the wall case the
// only gap is at (6,8), so the walk is 8 down, 8 right and 8 up: 24 steps, mark 25.
INSTANTIATE_TEST_SUITE_P(
    Boards, RouteExamples,
    ::testing::Values(RouteCase{"DownTheColumnThenAlongTheRow",
                                {"0........", ".........", ".........", ".........", ".........", ".........",
                                 ".........", ".........", "........."},
                                0,
                                0,
                                2,
                                2,
                                5,
                                "(2,2) (1,2) (0,2) (0,1)"},
                      RouteCase{"UpThenRight",
                                {".........", ".........", ".........", ".........", "....3....", ".........",
                                 ".........", ".........", "........."},
                                4,
                                4,
                                6,
                                2,
                                5,
                                "(6,2) (5,2) (4,2) (4,3)"},
                      RouteCase{"DownThenLeft",
                                {".........", ".........", ".........", ".........", "....3....", ".........",
                                 ".........", ".........", "........."},
                                4,
                                4,
                                2,
                                6,
                                5,
                                "(2,6) (3,6) (4,6) (4,5)"},
                      RouteCase{"AroundABallBelow",
                                {"01.......", ".........", ".........", ".........", ".........", ".........",
                                 ".........", ".........", "........."},
                                0,
                                0,
                                2,
                                0,
                                5,
                                "(2,0) (2,1) (1,1) (0,1)"},
                      RouteCase{"NextToTheBall",
                                {".........", ".........", ".........", ".........", "....3....", ".........",
                                 ".........", ".........", "........."},
                                4,
                                4,
                                4,
                                5,
                                2,
                                "(4,5)"},
                      // Both neighbours of the target lie one step nearer the ball: the trace takes the left
                      // one before the right one, and the upper one before the lower one.
                      RouteCase{"TieTakesLeftBeforeRight",
                                {"....3....", "....1....", ".........", ".........", ".........", ".........",
                                 ".........", ".........", "........."},
                                4,
                                0,
                                4,
                                2,
                                5,
                                "(4,2) (3,2) (3,1) (3,0)"},
                      RouteCase{"TieTakesUpBeforeDown",
                                {".........", ".........", ".........", ".........", "01.......", ".........",
                                 ".........", ".........", "........."},
                                0,
                                4,
                                2,
                                4,
                                5,
                                "(2,4) (2,3) (1,3) (0,3)"},
                      RouteCase{"ThroughAGapInAWall",
                                {"2.....1..", "......1..", "......1..", "......1..", "......1..", "......1..",
                                 "......1..", "......1..", "........."},
                                0,
                                0,
                                8,
                                0,
                                25,
                                "(8,0) (7,0) (7,1) (7,2) (7,3) (7,4) (7,5) (7,6) (7,7) (7,8) (6,8) (5,8) (4,8) "
                                "(3,8) (2,8) (1,8) (0,8) (0,7) (0,6) (0,5) (0,4) (0,3) (0,2) (0,1)"}),
    test_support::CaseName());

TEST_F(RouteTest, WalledOffRegionStaysUnreached) {
  // The balls in column 5 and row 3 cut off the nine cells of columns 6 to 8, rows 0 to 2, from
  // the ball at (0,0).
  enginetest::SetBoard(state, {
                                  "4....1...",
                                  ".....1...",
                                  ".....1...",
                                  ".....1111",
                                  ".........",
                                  ".........",
                                  ".........",
                                  ".........",
                                  ".........",
                              });
  Fill(0, 0);
  // ClearMarks leaves 0 and the fill writes nothing lower than 2, so a 0 that is still there means
  // the cell was not reached.
  for (int column = 6; column <= 8; ++column)
    for (int row = 0; row <= 2; ++row) EXPECT_EQ(state.marks[column][row], 0) << column << "," << row;
  // Four columns and eight rows make 12 steps, hence 13. Without this check a fill that did
  // nothing at all would pass the loop above.
  EXPECT_EQ(state.marks[4][8], 13) << "the open side is reached";
}

TEST_F(RouteTest, EnclosedBallReachesNothing) {
  enginetest::SetBoard(state, {
                                  ".........",
                                  ".........",
                                  ".........",
                                  ".........",
                                  ".........",
                                  ".........",
                                  "5........",
                                  "35.......",
                                  "4........",
                              });
  // The ball at (0,7) has the field's edge on its left and balls above, below and to the right, so
  // the first level of the fill already finds nowhere to go.
  Fill(0, 7);
  // Occupied cells, the ball's own included, must still hold 1000 and all others 0; the fill may
  // neither overwrite a block nor step over it.
  for (int column = 0; column < engine::kColumns; ++column)
    for (int row = 0; row < engine::kRows; ++row)
      EXPECT_EQ(state.marks[column][row], state.board[column][row] == -1 ? 0 : 1000);
}

// The distances the fill must leave, by a plain breadth-first search.
engine::TMarkGrid ReferenceMarks(const engine::GameState& state, int ballX, int ballY) {
  // This is the grid as it should look before the fill: 0 on free cells and 1000 on occupied ones,
  // the start cell included.
  engine::TMarkGrid marks{};
  for (int c = 0; c < 9; ++c)
    for (int r = 0; r < 9; ++r) marks[c][r] = state.board[c][r] == -1 ? 0 : 1000;
  std::deque<std::pair<int, int>> queue{{ballX, ballY}};
  // Distances are kept apart from the marks because a mark of 0 already means unreached and the
  // start cell must stay at 1000.
  std::array<std::array<int, 9>, 9> distance{};
  // Value initialisation leaves zeros, which would read as visited at distance 0, so every cell is
  // set to -1 first.
  for (auto& column : distance) column.fill(-1);
  distance[ballX][ballY] = 0;
  while (!queue.empty()) {
    const auto [c, r] = queue.front();
    queue.pop_front();
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : steps) {
      const int nc = c + step[0];
      const int nr = r + step[1];
      // The range tests come first so that the lookups after them stay inside the 9 by 9 distance
      // array. A cell with a distance is skipped: the queue hands out cells in order of distance,
      // so the first visit is already the shortest, and each cell enters the queue once.
      if (nc < 0 || nc > 8 || nr < 0 || nr > 8 || state.board[nc][nr] != -1 || distance[nc][nr] >= 0) continue;
      distance[nc][nr] = distance[c][r] + 1;
      // The marks count from 1 at the ball, so they lie one above the distance: a direct neighbour
      // has distance 1 and mark 2.
      marks[nc][nr] = distance[nc][nr] + 1;
      queue.emplace_back(nc, nr);
    }
  }
  return marks;
}

TEST_F(RouteTest, FillGivesBreadthFirstDistancesAndRoutesAreShortestWalks) {
  // The fixed seed and plain modulo give the same 300 boards on each run and with every standard
  // library, so a trial number in a failure message is enough to find the board again.
  std::mt19937 random(2024);
  for (int trial = 0; trial < 300; ++trial) {
    // The percentage of filled cells runs from 0 to 59, and each value comes up five times in the
    // 300 trials, from empty boards to ones with many cut-off regions.
    const int density = trial % 60;
    for (int c = 0; c < 9; ++c)
      for (int r = 0; r < 9; ++r)
        state.board[c][r] = static_cast<int>(random() % 100) < density ? static_cast<int>(random() % 7) : -1;
    const int ballX = static_cast<int>(random() % 9);
    const int ballY = static_cast<int>(random() % 9);
    // The chosen cell may have come out empty or filled; either way it now holds the ball the walk
    // starts from.
    state.board[ballX][ballY] = 3;
    Fill(ballX, ballY);
    ASSERT_EQ(state.marks, ReferenceMarks(state, ballX, ballY)) << "trial " << trial;
    // The read-only question gives the fill's answer for every cell and leaves its marks alone.
    const engine::TMarkGrid filled = state.marks;
    // Both 0 (not reached) and 1000 (occupied) must give false. This includes the ball's own cell,
    // which therefore does not count as reachable.
    for (int c = 0; c < 9; ++c)
      for (int r = 0; r < 9; ++r)
        ASSERT_EQ(game.SelectedBallReaches(c, r), filled[c][r] != 0 && filled[c][r] != 1000)
            << "trial " << trial << " cell " << c << "," << r;
    ASSERT_EQ(state.marks, filled);

    for (int tx = 0; tx < 9; ++tx) {
      for (int ty = 0; ty < 9; ++ty) {
        const int mark = state.marks[tx][ty];
        // Cells without a distance have no route, and the length check below would make no sense
        // for them.
        if (mark == 0 || mark == 1000) continue;
        state.TargetX = tx;
        state.TargetY = ty;
        game.BuildRoute();
        // The state carries the route of the previous target into this call, so the exact length
        // also shows that BuildRoute starts afresh. A cell with mark 5 must give 4 entries.
        ASSERT_EQ(static_cast<int>(state.RouteX.size()), mark - 1) << "one entry per step";
        ASSERT_EQ(state.RouteX.front(), tx);
        ASSERT_EQ(state.RouteY.front(), ty);
        // The walk starts on the ball's cell, which is not in the route at this stage.
        int px = ballX;
        int py = ballY;
        // The route is stored target first, so it is read from the back to follow the ball.
        // Testing i before lowering it lets the unsigned index reach 0 without wrapping round.
        for (std::size_t i = state.RouteX.size(); i-- > 0;) {
          const int x = state.RouteX[i];
          const int y = state.RouteY[i];
          // A sum of 1 allows neither diagonal steps nor standing still. Together with the length,
          // which equals the breadth-first distance, and the target at the front, this proves the
          // walk a shortest one.
          ASSERT_EQ(std::abs(x - px) + std::abs(y - py), 1) << "trial " << trial << " entry " << i;
          ASSERT_EQ(state.board[x][y], -1);
          px = x;
          py = y;
        }
      }
    }
  }
}

// The fill's visiting orders (relax left, right, up, down; enter left, up, right, down) decide
// how often each cell is re-entered; the call counts from these cells of an open board pin them.
TEST_F(RouteTest, FillCallCountsPinTheVisitingOrder) {
  // Each count holds for an open board with a single ball at that cell. The counts are exact, so
  // any change to either visiting order, or to where a call is counted, is likely to show here
  // even when the final marks stay right.
  const struct {
    int column, row;
    std::uint64_t calls;
  } starts[] = {{0, 0, 94638}, {4, 4, 42060}, {8, 4, 6520}};
  for (const auto& start : starts) {
    // The board is reset for each start, because the ball of the previous start would still stand
    // there as an obstacle.
    enginetest::SetBoard(state, kOpen);
    state.board[start.column][start.row] = 2;
    // SpreadCalls is a running total over the life of the game, so only the difference across one
    // Fill belongs to that fill.
    const std::uint64_t before = game.SpreadCalls();
    Fill(start.column, start.row);
    EXPECT_EQ(game.SpreadCalls() - before, start.calls) << "from (" << start.column << "," << start.row << ")";
  }
}

TEST_F(RouteTest, FillIsTheRecursiveOneWithItsVisitingOrder) {
  // A breadth-first search would make 81 visits; the recursive fill re-enters cells whenever it
  // reaches them at a lower level, which costs thousands of calls on an open board.
  enginetest::SetBoard(state, kOpen);
  state.board[0][0] = 2;
  std::uint64_t before = game.SpreadCalls();
  Fill(0, 0);
  const std::uint64_t corner = game.SpreadCalls() - before;
  // The corner ball has to go before the second measurement, or it would block a cell and change
  // the count for the centre.
  state.board[0][0] = -1;
  state.board[4][4] = 2;
  before = game.SpreadCalls();
  Fill(4, 4);
  const std::uint64_t centre = game.SpreadCalls() - before;
  // These limits are deliberately wide: the exact counts in the test above, 94638 for the corner
  // and 42060 for the centre, both lie within them, while a breadth-first search with its 81
  // visits falls far below.
  EXPECT_GE(std::min(corner, centre), 5000u);
  EXPECT_LE(std::max(corner, centre), 110000u);
  // The recorded properties go into GoogleTest's XML or JSON report, so the counts can be read
  // there even when the test passes.
  RecordProperty("corner_calls", std::to_string(corner));
  RecordProperty("centre_calls", std::to_string(centre));
}

}  // namespace
