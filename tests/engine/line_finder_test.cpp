// Finding runs of five or more, and the delayed removal that scores them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/game.h"
#include "recording_host.h"
#include "tests/support/case_name.h"
#include "tests/support/open_game.h"

namespace {

using enginetest::AtCell;
using enginetest::IL1;
using enginetest::IL3;
using enginetest::Rows;

// Compares boards, marks, scores and the host's log with what a case expects. The first part calls
// FindLines directly on ASCII boards and reads the marks it leaves. The second part is about
// RemovalTick: a move made with two clicks leaves a removal pending, and the test then calls the
// tick itself instead of waiting for a timer. The game reports to a recording host, whose switches
// for steps, hints and sound also steer the game.
struct LineCase {
  const char* name;
  Rows board;
  Rows marks;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LineCase; without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineSearch : public ::testing::TestWithParam<LineCase> {
 protected:
  // Must be declared before game, which is built on it: members are constructed in this order and
  // destroyed in reverse, so the host outlives the game.
  enginetest::RecordingHost host;
  test_support::OpenGame game{host};
};

// Compares the marks of the whole board, so a cell marked too many fails as well as one missed.
// FindLines returns true when it found no run, not when it found one.
TEST_P(LineSearch, MarksExactlyTheCellsOfEveryRun) {
  const LineCase& c = GetParam();
  engine::GameState& state = game.State();
  enginetest::SetBoard(state, c.board);
  state.marks[0][0] = 1000;  // stale marks from a route search are cleared first
  // Both stale marks are non-zero and would read back as 'x'. No case expects a mark at column 7,
  // row 3, so a leftover there fails whichever board is used.
  state.marks[7][3] = 5;
  const bool none = game.FindLines();
  EXPECT_EQ(enginetest::MarkRows(state), c.marks);
  const bool expectNone = enginetest::MarkRows(state) == Rows(9, ".........");
  EXPECT_EQ(none, expectNone);
  EXPECT_EQ(enginetest::BoardRows(state), c.board) << "the search changes no cell";
  EXPECT_TRUE(host.log.empty());
}

// Five is the shortest run that counts, and a longer one is marked whole: RowOfSix marks columns 3
// to 8 of row 2 but not the lone 5 in row 7. FourThenAnotherColour has only four 3s before the 4,
// so nothing is marked. TwoGapThree holds five 2s, but the empty cell at column 2 splits them into
// two and three. The cases at the last row, last column and corner cover runs that end at the
// edge, with no differing cell after them.
INSTANTIATE_TEST_SUITE_P(Boards, LineSearch,
                         ::testing::Values(LineCase{"RisingDiagonalIntoTheLastRow",
                                                    {"1........", ".........", ".........", ".......3.", "........2",
                                                     ".......2.", "......2..", ".....2...", "....2...."},
                                                    {".........", ".........", ".........", ".........", "........x",
                                                     ".......x.", "......x..", ".....x...", "....x...."}},
                                           LineCase{"RisingDiagonalFromRowFour",
                                                    {"....2....", "...2.....", "..2......", ".2.......", "2........",
                                                     ".........", ".........", "5........", "........."},
                                                    {"....x....", "...x.....", "..x......", ".x.......", "x........",
                                                     ".........", ".........", ".........", "........."}},
                                           LineCase{"FallingDiagonalIntoTheCorner",
                                                    {".........", ".........", ".........", "3........", "....1....",
                                                     ".....1...", "......1..", ".......1.", "........1"},
                                                    {".........", ".........", ".........", ".........", "....x....",
                                                     ".....x...", "......x..", ".......x.", "........x"}},
                                           LineCase{"FallingDiagonalOfSixFromTheTopRow",
                                                    {".4.......", "..4......", "...4.....", "....4....", ".....4...",
                                                     "......4..", ".........", ".........", "0........"},
                                                    {".x.......", "..x......", "...x.....", "....x....", ".....x...",
                                                     "......x..", ".........", ".........", "........."}},
                                           LineCase{"RowOfSix",
                                                    {".........", ".........", "...555555", ".........", ".........",
                                                     ".........", ".........", "..5......", "........."},
                                                    {".........", ".........", "...xxxxxx", ".........", ".........",
                                                     ".........", ".........", ".........", "........."}},
                                           LineCase{"RowAndColumnCrossing",
                                                    {".........", ".........", "..6......", "..6......", "66666....",
                                                     "..6......", "..6......", ".........", "........."},
                                                    {".........", ".........", "..x......", "..x......", "xxxxx....",
                                                     "..x......", "..x......", ".........", "........."}},
                                           LineCase{"FourThenAnotherColour",
                                                    {".........", ".........", ".........", ".........", ".........",
                                                     ".........", ".33334...", ".........", "........."},
                                                    Rows(9, ".........")},
                                           LineCase{"TwoGapThree",
                                                    {".........", "22.222...", ".........", "0........", "0........",
                                                     "0........", "0........", ".........", "........."},
                                                    Rows(9, ".........")},
                                           LineCase{"LastColumn",
                                                    {".........", ".........", ".........", ".........", "........0",
                                                     "........0", "........0", "........0", "........0"},
                                                    {".........", ".........", ".........", ".........", "........x",
                                                     "........x", "........x", "........x", "........x"}},
                                           LineCase{"LastRow",
                                                    {".........", ".........", ".........", ".........", ".........",
                                                     ".........", ".........", ".........", "....33333"},
                                                    {".........", ".........", ".........", ".........", ".........",
                                                     ".........", ".........", ".........", "....xxxxx"}},
                                           LineCase{"FirstColumnFromTheTop",
                                                    {"1........", "1........", "1........", "1........", "1........",
                                                     "2........", ".........", ".........", "........."},
                                                    {"x........", "x........", "x........", "x........", "x........",
                                                     ".........", ".........", ".........", "........."}},
                                           LineCase{"SevenInAColumnAndAnUnrelatedRow",
                                                    {".........", "...4.....", "...4.....", "...4.....", "...4.....",
                                                     "...4.....", "...4.....", "...4.....", "22222...."},
                                                    {".........", "...x.....", "...x.....", "...x.....", "...x.....",
                                                     "...x.....", "...x.....", "...x.....", "xxxxx...."}},
                                           LineCase{"EmptyBoard", Rows(9, "........."), Rows(9, ".........")}),
                         test_support::CaseName());

// A move of one step completes the line; the removal then runs on its tick.
class RemovalTest : public ::testing::Test {
 protected:
  // Brings the game to the point just before the removal by clicking a ball and then its target
  // cell. The source must hold a ball, the target must be empty and reachable, and the moved ball
  // must complete a run. A failed ASSERT leaves only this helper; the calling test still goes on.
  void MoveAndFindLine(const Rows& board, int fromX, int fromY, int toX, int toY) {
    engine::GameState& state = game.State();
    enginetest::SetBoard(state, board);
    // With steps off the move is over when the second click returns, so the checks below can
    // follow at once.
    host.steps = false;
    game.ClickAt(enginetest::PixelX(state, fromX), enginetest::PixelY(state, fromY));
    game.ClickAt(enginetest::PixelX(state, toX), enginetest::PixelY(state, toY));
    ASSERT_TRUE(game.RemovalPending());
    ASSERT_TRUE(host.timer2);
    ASSERT_TRUE(host.draws.empty()) << "a turn that makes a line brings no new balls";
    // Drops what the two clicks logged, so that a test comparing the log sees only the calls made
    // by RemovalTick.
    host.ClearLog();
  }

  enginetest::RecordingHost host;
  test_support::OpenGame game{host};
};

// One move and its outcome: pointsAdded is counted on top of the score the test starts from, and
// after is the board once the run is gone.
struct ScoreCase {
  const char* name;
  Rows board;
  int fromX, fromY, toX, toY;
  bool hints;
  int pointsAdded;
  Rows after;
};
void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface rather than TestWithParam because RemovalTest already derives from
// ::testing::Test, and TestWithParam would bring in a second Test base.
class RemovalScoring : public RemovalTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(RemovalScoring, RemovesTheLinesAndScoresEachBallOnce) {
  const ScoreCase& c = GetParam();
  // Starting above zero shows that the points are added to the score and do not replace it.
  game.State().Score = 100;
  host.hints = c.hints;
  MoveAndFindLine(c.board, c.fromX, c.fromY, c.toX, c.toY);
  game.RemovalTick();
  EXPECT_EQ(game.State().Score, 100 + c.pointsAdded);
  EXPECT_EQ(enginetest::BoardRows(game.State()), c.after);
  EXPECT_FALSE(game.RemovalPending());
  EXPECT_FALSE(host.timer2);
}

// A ball brings 2 points with hints on and 3 with hints off. In the RowOfSix cases the moved ball
// fills column 5 of row 2, which makes six balls: 6 * 2 = 12 or 6 * 3 = 18. In
// CrossingBallCountsOnce it lands at column 2, row 4, where a column of five and a row of five
// meet. That is 5 + 5 - 1 = 9 balls, so 9 * 2 = 18 and not 20.
INSTANTIATE_TEST_SUITE_P(Lines, RemovalScoring,
                         ::testing::Values(ScoreCase{"RowOfSixHintsOn",
                                                     {".........", "...5.....", "...55.555", ".........", ".........",
                                                      ".........", ".........", ".........", "1........"},
                                                     3,
                                                     1,
                                                     5,
                                                     2,
                                                     true,
                                                     12,
                                                     {".........", ".........", ".........", ".........", ".........",
                                                      ".........", ".........", ".........", "1........"}},
                                           ScoreCase{"RowOfSixHintsOff",
                                                     {".........", "...5.....", "...55.555", ".........", ".........",
                                                      ".........", ".........", ".........", "1........"},
                                                     3,
                                                     1,
                                                     5,
                                                     2,
                                                     false,
                                                     18,
                                                     {".........", ".........", ".........", ".........", ".........",
                                                      ".........", ".........", ".........", "1........"}},
                                           ScoreCase{"CrossingBallCountsOnce",
                                                     {"..6......", "..6......", "..6......", "..6......", "66.66....",
                                                      ".........", "..6....2.", ".........", "........."},
                                                     2,
                                                     6,
                                                     2,
                                                     4,
                                                     true,
                                                     18,
                                                     {".........", ".........", ".........", ".........", ".........",
                                                      ".........", ".......2.", ".........", "........."}},
                                           ScoreCase{"RisingDiagonalHintsOff",
                                                     {".........", ".........", ".........", ".........", "........2",
                                                      ".......2.", "......2..", "....2....", "....2...."},
                                                     4,
                                                     7,
                                                     5,
                                                     7,
                                                     false,
                                                     15,
                                                     {".........", ".........", ".........", ".........", ".........",
                                                      ".........", ".........", ".........", "........."}}),
                         test_support::CaseName());

// Pins the exact order of host calls in one tick. The moved ball completes colour 1 in column 3,
// rows 0 to 4. The tick stops the timer first, goes over the five cells three times, twice to
// redraw them and once to score and clear them, and ends with the bars.
TEST_F(RemovalTest, RemovalOfFiveShrinksThenClearsBallByBall) {
  game.State().Score = 4;
  MoveAndFindLine({"...1.....", "...1.....", ".........", "...1.....", "...1.....", "..1......", ".........",
                   ".........", "......6.."},
                  2, 5, 3, 2);
  game.RemovalTick();
  std::vector<std::string> expected{"timer2 off"};
  // The pause comes after all five cells, so the balls shrink together. The image index is 8 in
  // the first pass and 15 in the second.
  for (const int offset : {7, 14}) {
    for (int row = 0; row < 5; ++row) {
      expected.push_back(AtCell(IL1, 0, 3, row));
      expected.push_back(AtCell(IL3, 1 + offset, 3, row));
      expected.emplace_back("refresh");
    }
    expected.emplace_back("pause");
  }
  // Here each ball is finished before the next: its score is drawn, then its cell, then the sound
  // follows. From 4 the score runs 6, 8, 10, 12, 14.
  for (int row = 0; row < 5; ++row) {
    expected.push_back("score " + std::to_string(4 + 2 * (row + 1)));
    expected.push_back(AtCell(IL1, 0, 3, row));
    expected.emplace_back("refresh");
    expected.emplace_back("effect zap.wav");
  }
  expected.emplace_back("bars");
  EXPECT_EQ(host.log, expected);
}

// The ball dropped at column 4 completes columns 0 to 4 of row 8. Five balls at 2 points give 10,
// and that total is still drawn, once, after the last ball.
TEST_F(RemovalTest, SoundOffRemovesAndScoresTheSameInSilence) {
  host.sound = false;
  MoveAndFindLine({".........", ".........", ".........", ".........", ".........", ".........", "....0....",
                   ".........", "0000....."},
                  4, 6, 4, 8);
  game.RemovalTick();
  EXPECT_EQ(game.State().Score, 10);
  EXPECT_EQ(host.Count("effect zap.wav"), 0);
  EXPECT_EQ(host.Count("score 10"), 1);
  EXPECT_EQ(enginetest::BoardRows(game.State())[8], ".........");
}

// The points per ball are chosen while the removal runs, not once at its start. MoveAndFindLine
// works on the fixture's game, so the board and clicks are repeated here for a second game with
// its own host.
TEST_F(RemovalTest, HintsAreReadAnewForEveryBall) {
  // A host that turns hints off halfway through the removal.
  struct SwitchingHost : enginetest::RecordingHost {
    // Runs once per removed ball, after its points are added. Turning hints off in the second call
    // therefore changes the points from the third ball on: 2 + 2 + 3 + 3 + 3 = 13.
    void DrawScore(int value) override {
      RecordingHost::DrawScore(value);
      if (++scores == 2) hints = false;
    }
    int scores = 0;
  } switching;
  test_support::OpenGame local(switching);
  enginetest::SetBoard(local.State(), {".........", ".........", ".........", ".........", ".........", ".........",
                                       "....0....", ".........", "0000....."});
  switching.steps = false;
  local.ClickAt(enginetest::PixelX(local.State(), 4), enginetest::PixelY(local.State(), 6));
  local.ClickAt(enginetest::PixelX(local.State(), 4), enginetest::PixelY(local.State(), 8));
  local.RemovalTick();
  EXPECT_EQ(local.State().Score, 2 + 2 + 3 + 3 + 3);
}

// Marks alone must not cost a ball. Both marks sit on cells that hold one, so a tick that went by
// the marks without asking whether a removal is pending would clear them and score.
TEST_F(RemovalTest, ATickWithNoRemovalPendingRemovesNothing) {
  engine::GameState& state = game.State();
  const Rows board = {".........", "..4......", ".........", ".........", ".........",
                      ".........", ".........", ".........", "......1.."};
  enginetest::SetBoard(state, board);
  state.marks[2][1] = 1;  // spawn marks left on the board
  state.marks[6][8] = 1;
  game.RemovalTick();
  EXPECT_EQ(enginetest::BoardRows(state), board);
  EXPECT_EQ(state.Score, 0);
  // The timer is stopped even when there is nothing to remove, and nothing else reaches the log.
  EXPECT_EQ(host.log, (std::vector<std::string>{"timer2 off"}));
}

}  // namespace
