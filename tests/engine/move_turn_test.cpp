// Whole move turns: refused moves, the walk's exact frames, steps off, lines made by the move
// or by the new balls, the end of a game, the removal interval and the new game.
#include <gtest/gtest.h>

#include <algorithm>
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
using enginetest::IL2;
using enginetest::IL3;
using enginetest::Rows;
using Calls = std::vector<std::string>;

// Nine rows of nine empty cells. The walk tests start from it so that no other ball can bend the
// route or complete a line.
const Rows kEmptyBoard(9, ".........");

// The members depend on their declaration order: the game is built on the host, and the state
// reference is taken from the game. Tests act through clicks and ticks and then compare the host's
// log with expected text. Clearing the log after the selecting click makes index 0 the first call
// of the move itself.
class TurnTest : public ::testing::Test {
 protected:
  void Click(int column, int row) { game.ClickAt(enginetest::PixelX(state, column), enginetest::PixelY(state, row)); }

  // The last sprite drawn at a cell among the first `end` logged calls.
  std::string LastDrawAt(std::size_t end, int column, int row) const {
    // The leading " @" stops a short number from matching the end of a longer one: "8,149" would
    // match "308,149", but " @8,149" does not.
    const std::string where = " @" + std::to_string(engine::CellX(column)) + "," + std::to_string(engine::CellY(row));
    // The index is unsigned, so it is tested before it is decremented: the body sees end - 1 down
    // to 0, and an end of 0 runs no pass.
    for (std::size_t i = end; i-- > 0;) {
      const std::string& call = host.log[i];
      // The size test must come first, because the subtraction would wrap for a call shorter than
      // the position text. A ball drawn halfway between cells has other coordinates and does not
      // count as a draw at either cell.
      if (call.size() > where.size() && call.compare(call.size() - where.size(), where.size(), where) == 0) return call;
    }
    return "";
  }

  // Returns the size of the log when the call is absent, which is what the ASSERT_LT checks after
  // it rely on.
  std::size_t IndexOf(const std::string& call) const {
    return static_cast<std::size_t>(std::find(host.log.begin(), host.log.end(), call) - host.log.begin());
  }

  // Clamped to the log's size, so a log that is too short fails the comparison instead of being
  // read past its end.
  Calls Head(std::size_t count) const {
    return Calls(host.log.begin(), host.log.begin() + static_cast<std::ptrdiff_t>(std::min(count, host.log.size())));
  }

  enginetest::RecordingHost host;
  test_support::OpenGame game{host};
  engine::GameState& state = game.State();
};

TEST_F(TurnTest, UnreachableCellRefusesTheMoveSilently) {
  // The 3s run down column 6 and turn along row 2, sealing off (7,0), (8,0), (7,1) and (8,1) from
  // the 5 at (4,4). They stand three each way, so the wall itself is not a line.
  enginetest::SetBoard(state, {"......3..", "......3..", "......333", ".........", "....5....", ".........",
                               ".........", ".........", "........."});
  Click(4, 4);
  // One tick moves the selected ball to sprite 5 + 7 before the log is cleared, so the tick after
  // the refused move must draw 5 + 14. A restarted bounce would draw another index.
  game.BounceTick();
  host.ClearLog();
  Click(8, 0);
  EXPECT_TRUE(host.log.empty()) << "nothing drawn, no sound, no timer or input change";
  EXPECT_TRUE(host.draws.empty());
  EXPECT_EQ(state.SelX, 4);
  EXPECT_EQ(state.SelY, 4);
  EXPECT_EQ(state.board[4][4], 5 + 7) << "the bounce goes on from where it was";
  EXPECT_TRUE(host.timer1);
  EXPECT_EQ(state.TargetX, 8);
  EXPECT_EQ(state.TargetY, 0);
  EXPECT_EQ(state.marks[4][5], 2) << "the distances stay in the marks";
  game.BounceTick();
  EXPECT_EQ(host.log, (Calls{AtCell(IL2, 5 + 14, 4, 4), "refresh"}));
}

// The from and to fields are cells, footprint is the ImageList1 index expected for the direction,
// and halfX and halfY are the pixel position of the ball midway between the two cells.
struct StepCase {
  const char* name;
  int fromX, fromY, toX, toY;
  int footprint;
  int halfX, halfY;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; otherwise a failure would print the raw bytes of the case.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class OneStepWalk : public TurnTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(OneStepWalk, DrawsTheExactFrames) {
  const StepCase& c = GetParam();
  enginetest::SetBoard(state, kEmptyBoard);
  // The board is indexed column first, the reverse of the row strings given to SetBoard.
  state.board[c.fromX][c.fromY] = 6;
  Click(c.fromX, c.fromY);
  host.ClearLog();
  // Each new ball takes three numbers: column, row, and the colour that joins nextBalls. Here 0,
  // 0, 1 puts the first ball at (0,0) and queues colour 1; the ball itself has the colour queued
  // earlier, 0.
  host.Script({0, 0, 1, 0, 1, 2, 0, 2, 3});
  Click(c.toX, c.toY);

  // A step has a halfway frame and a full frame, with the beep after the first pause. The full
  // frame repaints both footprints because the halfway ball overlapped them. Then the ball changes
  // from the walking set to the resting one and the old cell is erased. The last entry is the
  // first new ball, which shows that nothing comes between the walk and the spawn.
  const Calls walk{"input off",
                   "timer1 off",
                   AtCell(IL1, 0, c.fromX, c.fromY),
                   AtCell(IL1, c.footprint, c.fromX, c.fromY),
                   enginetest::Sprite(IL3, 6, c.halfX, c.halfY),
                   "refresh",
                   "pause",
                   "effect beep.wav",
                   AtCell(IL1, c.footprint, c.fromX, c.fromY),
                   AtCell(IL1, c.footprint, c.toX, c.toY),
                   AtCell(IL3, 6, c.toX, c.toY),
                   "refresh",
                   "pause",
                   AtCell(IL2, 6, c.toX, c.toY),
                   AtCell(IL1, 0, c.fromX, c.fromY),
                   "refresh",
                   "pause",
                   AtCell(IL2, 0, 0, 0)};
  EXPECT_EQ(Head(walk.size()), walk);
  EXPECT_EQ(host.log.back(), "input on");
  EXPECT_EQ(state.board[c.toX][c.toY], 6);
  EXPECT_EQ(state.board[c.fromX][c.fromY], -1);
  EXPECT_EQ(state.SelX, -1);
  // The route is stored backwards, from the target to the starting cell.
  EXPECT_EQ(enginetest::RouteText(state), "(" + std::to_string(c.toX) + "," + std::to_string(c.toY) + ") (" +
                                              std::to_string(c.fromX) + "," + std::to_string(c.fromY) + ")");
}

// Opposite moves share one halfway position and differ only in the footprint: 1 up, 2 right, 3
// down, 4 left.
INSTANTIATE_TEST_SUITE_P(Directions, OneStepWalk,
                         ::testing::Values(StepCase{"Right", 3, 4, 4, 4, 2, 290, 149},
                                           StepCase{"Left", 4, 4, 3, 4, 4, 290, 149},
                                           StepCase{"Up", 2, 5, 2, 4, 1, 238, 161},
                                           StepCase{"Down", 2, 4, 2, 5, 3, 238, 161}),
                         test_support::CaseName());

TEST_F(TurnTest, TurningRouteLeavesTheFootprintsOfEachStepLeavingACell) {
  enginetest::SetBoard(state, kEmptyBoard);
  state.board[0][0] = 5;
  Click(0, 0);
  host.ClearLog();
  host.sound = false;
  // The new balls go to column 8, away from the route, so their sprites cannot be taken for part
  // of the walk.
  host.Script({8, 8, 0, 8, 7, 0, 8, 6, 0});
  Click(2, 2);
  // The ball is drawn from ImageList3 while it walks and from ImageList2 at rest, so the first
  // ImageList2 draw at the target marks the end of the walk.
  const std::size_t rest = IndexOf(AtCell(IL2, 5, 2, 2));
  ASSERT_LT(rest, host.log.size());
  EXPECT_EQ(LastDrawAt(rest, 0, 0), AtCell(IL1, 3, 0, 0)) << "the old cell shows the first step";
  EXPECT_EQ(LastDrawAt(rest, 0, 1), AtCell(IL1, 3, 0, 1));
  EXPECT_EQ(LastDrawAt(rest, 0, 2), AtCell(IL1, 2, 0, 2)) << "the turn shows the new direction";
  EXPECT_EQ(LastDrawAt(rest, 1, 2), AtCell(IL1, 2, 1, 2));
  EXPECT_EQ(LastDrawAt(rest, 2, 2), AtCell(IL3, 5, 2, 2));
  // Four cells are left behind and each takes an erase, a refresh and a pause, so the slice is 12
  // calls long, starting with the oldest footprint.
  const Calls erase(host.log.begin() + static_cast<std::ptrdiff_t>(rest) + 1,
                    host.log.begin() + static_cast<std::ptrdiff_t>(rest) + 13);
  EXPECT_EQ(erase, (Calls{AtCell(IL1, 0, 0, 0), "refresh", "pause", AtCell(IL1, 0, 0, 1), "refresh", "pause",
                          AtCell(IL1, 0, 0, 2), "refresh", "pause", AtCell(IL1, 0, 1, 2), "refresh", "pause"}));
  // Four steps of two frames give 8 pauses, and the four erasures bring them to 12.
  EXPECT_EQ(std::count(host.log.begin(), host.log.begin() + static_cast<std::ptrdiff_t>(rest) + 13, "pause"), 12)
      << "three pauses per step";
  EXPECT_EQ(host.Count("effect beep.wav"), 0) << "sound off";
}

TEST_F(TurnTest, StepsOffDrawsTwoSpritesAndEndsInTheSameStateAsStepsOn) {
  const Rows board = {"1........", "..2......", ".......4.", ".........", "...3.....",
                      ".........", "......5..", ".........", "0........"};
  enginetest::RecordingHost walkingHost;
  test_support::OpenGame walking(walkingHost);
  enginetest::SetBoard(walking.State(), board);
  enginetest::SetBoard(state, board);
  host.steps = false;
  // Both games must be dealt the same numbers, or their boards would differ for a reason other
  // than the walk.
  for (auto* h : {&host, &walkingHost}) h->Script({8, 0, 2, 1, 5, 3, 5, 1, 6});

  Click(3, 4);
  walking.ClickAt(enginetest::PixelX(state, 3), enginetest::PixelY(state, 4));
  host.ClearLog();
  Click(7, 7);
  walking.ClickAt(enginetest::PixelX(state, 7), enginetest::PixelY(state, 7));

  EXPECT_EQ(Head(5),
            (Calls{"input off", "timer1 off", AtCell(IL1, 0, 3, 4), AtCell(IL2, 3, 7, 7), AtCell(IL2, 0, 8, 0)}))
      << "no refresh, pause or beep between the two sprites and the spawn";
  EXPECT_EQ(host.Count("effect beep.wav"), 0);
  // From (3,4) to (7,7) is 4 columns and 3 rows, so the shortest route has 7 steps.
  EXPECT_EQ(walkingHost.Count("effect beep.wav"), 7) << "one beep per step of the walk";
  EXPECT_EQ(enginetest::BoardRows(state), enginetest::BoardRows(walking.State()));
  EXPECT_EQ(state.marks, walking.State().marks);
  EXPECT_EQ(state.nextBalls, walking.State().nextBalls);
  EXPECT_EQ(enginetest::RouteText(state), enginetest::RouteText(walking.State()));
  EXPECT_EQ(host.log.back(), "input on");
}

TEST_F(TurnTest, MoveThatMakesALineBringsNoBallsAndStartsTheRemoval) {
  // The 2 at (4,7) drops one cell to (4,8) and completes columns 0 to 4 of the last row.
  enginetest::SetBoard(state, {".........", ".........", ".........", ".........", ".........", "2........",
                               "1........", "....2....", "2222....."});
  Click(4, 7);
  host.ClearLog();
  Click(4, 8);
  // Neither a script nor dice are set here, so a spawn would also throw at its first draw.
  EXPECT_TRUE(host.draws.empty());
  EXPECT_EQ(Calls(host.log.end() - 2, host.log.end()), (Calls{"timer2 on", "input on"}));
  EXPECT_EQ(host.Count("timer2 on"), 1);
  EXPECT_EQ(enginetest::MarkRows(state)[8], "xxxxx....");
  EXPECT_FALSE(host.timer1);
  EXPECT_EQ(state.SelX, -1);
}

TEST_F(TurnTest, NewBallsThatCompleteALineAreRemovedOnTheTick) {
  enginetest::SetBoard(state, {".........", ".........", ".........", ".........", ".........", ".........",
                               ".........", ".....1...", "4444....."});
  // The first queued colour goes to the first scripted cell, so 4 lands on (4,8) beside the four
  // 4s. The two 0s go to (8,0) and (7,2), which complete nothing.
  state.nextBalls = {4, 0, 0};
  host.hints = false;
  Click(5, 7);
  host.ClearLog();
  host.Script({4, 8, 3, 8, 0, 3, 7, 2, 3});
  Click(6, 7);
  // With hints off the third hint place is painted with ImageList1 sprite 0. Everything after it
  // is compared, so the removal timer must start before input comes back.
  const std::size_t hintRefresh = IndexOf(enginetest::Sprite(IL1, 0, engine::HintX(2), engine::kHintTop)) + 1;
  EXPECT_EQ(Calls(host.log.begin() + static_cast<std::ptrdiff_t>(hintRefresh), host.log.end()),
            (Calls{"refresh", "timer2 on", "input on"}));
  EXPECT_TRUE(game.RemovalPending());
  game.RemovalTick();
  // Five balls bring 15 with hints off; the five-ball lines removed with hints on in the other
  // tests bring 10.
  EXPECT_EQ(state.Score, 15);
  EXPECT_EQ(enginetest::BoardRows(state), (Rows{"........0", ".........", ".......0.", ".........", ".........",
                                                ".........", ".........", "......1..", "........."}));
}

TEST_F(TurnTest, FullBoardEntersTheRecordBeforeTheLastLineIsScored) {
  // Colours step by 1 to the right and by 2 downwards, so no line stands anywhere; row 8 holds
  // four 6s that the last spawn completes at (7,8).
  Rows board(9, std::string(9, '.'));
  // Diagonal neighbours differ by 3 down to the right and by 1 down to the left, so modulo 7 no
  // two touching balls match in any direction.
  for (int row = 0; row < 9; ++row)
    for (int column = 0; column < 9; ++column) board[row][column] = static_cast<char>('0' + (column + 2 * row) % 7);
  // Moving the 2 from (7,8) to (8,8) leaves exactly three empty cells, (0,0), (0,1) and (7,8), for
  // the three new balls. The 6 in (7,8) then joins the four in columns 3 to 6.
  board[8] = "234666626";
  board[0][0] = '.';
  board[1][0] = '.';
  board[8][8] = '.';
  enginetest::SetBoard(state, board);
  // True means that no line was found, so a line marked later can only come from this turn.
  ASSERT_TRUE(game.FindLines());
  state.nextBalls = {1, 3, 6};
  state.Score = 40;
  Rows marksAtRecord;
  // The snapshot has to be taken inside the call, because the second search has overwritten the
  // marks by the time Click returns.
  host.onEnterRecord = [&](int) { marksAtRecord = enginetest::MarkRows(state); };

  Click(7, 8);
  host.ClearLog();
  Click(8, 8);
  EXPECT_EQ(marksAtRecord, (Rows{"x........", "x........", ".........", ".........", ".........", ".........",
                                 ".........", ".........", ".......x."}))
      << "the record is entered while the marks still hold the last spawn, before the second search";
  EXPECT_EQ(enginetest::CountBalls(state), 81);
  // Three balls for three empty cells need no random number; with no script set, asking for one
  // would throw.
  EXPECT_TRUE(host.draws.empty());
  const std::size_t record = IndexOf("record 40");
  ASSERT_LT(record, host.log.size());
  EXPECT_EQ(Calls(host.log.begin() + static_cast<std::ptrdiff_t>(record), host.log.end()),
            (Calls{"record 40", "timer2 on", "input on"}));
  EXPECT_EQ(enginetest::MarkRows(state), (Rows{".........", ".........", ".........", ".........", ".........",
                                               ".........", ".........", ".........", "...xxxxx."}));
  game.RemovalTick();
  EXPECT_EQ(state.Score, 50);
  EXPECT_EQ(enginetest::BoardRows(state)[8], "234.....2");
  EXPECT_EQ(host.Count("record 50"), 0) << "the points after the record are not entered again";
}

class RemovalIntervalTest : public TurnTest {
 protected:
  // A move that completes a line of five 2s in the last row; ball (0,5) stays as a bystander.
  void MakeLine() {
    // The 1 at (0,6) and the 3 at (0,5) are outside the line and must survive its removal.
    enginetest::SetBoard(state, {".........", ".........", ".........", ".........", ".........", "3........",
                                 "1........", "....2....", "2222....."});
    Click(4, 7);
    Click(4, 8);
    // A fatal assertion returns only from the function it stands in and needs that function to
    // return void, so this helper cannot return a value.
    ASSERT_TRUE(game.RemovalPending());
    host.ClearLog();
  }
};

TEST_F(RemovalIntervalTest, ReleasesNeitherSelectNorMove) {
  MakeLine();
  // The three clicks cover a ball, a second ball and an empty cell.
  Click(0, 5);
  Click(0, 6);
  Click(5, 2);
  EXPECT_EQ(state.SelX, -1);
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(enginetest::MarkRows(state)[8], "xxxxx....") << "the marks are still those of the line";
  game.RemovalTick();
  EXPECT_EQ(state.Score, 10);
  EXPECT_EQ(enginetest::BoardRows(state), (Rows{".........", ".........", ".........", ".........", ".........",
                                                "3........", "1........", ".........", "........."}));
  Click(0, 5);
  EXPECT_EQ(state.SelX, 0) << "after the removal the board answers again";
}

TEST_F(RemovalIntervalTest, NewGameCancelsThePendingRemoval) {
  MakeLine();
  // The deal needs places and colours and no script is queued, so seeded dice supply them. The
  // exact balls do not matter, as the later check compares with a snapshot.
  host.UseDice(5);
  game.NewGame();
  EXPECT_EQ(host.log.front(), "timer2 off");
  EXPECT_FALSE(host.timer2);
  EXPECT_FALSE(game.RemovalPending());
  const Rows fresh = enginetest::BoardRows(state);
  ASSERT_EQ(enginetest::CountBalls(state), 3);
  host.ClearLog();
  game.RemovalTick();  // a tick that was already on its way
  EXPECT_EQ(enginetest::BoardRows(state), fresh);
  EXPECT_EQ(state.Score, 0);
  // A late tick still switches its timer off, but with nothing pending it leaves the board and the
  // score alone.
  EXPECT_EQ(host.log, (Calls{"timer2 off"}));
}

struct NewGameCase {
  const char* name;
  bool recordsRead;
  Calls panel;
};
void PrintTo(const NewGameCase& c, std::ostream* os) { *os << c.name; }

class NewGame : public TurnTest, public ::testing::WithParamInterface<NewGameCase> {};

TEST_P(NewGame, ResetsDealsThreeBallsAndRedrawsThePanel) {
  enginetest::SetBoard(state, {"1.2......", ".........", "....3....", ".........", ".........", ".........",
                               "......6..", ".........", "........5"});
  state.Score = 55;
  state.TargetX = 6;
  state.TargetY = 7;
  state.RouteX = {6, 6};
  state.RouteY = {7, 6};
  Click(4, 2);
  game.BounceTick();
  host.ClearLog();
  host.recordsRead = GetParam().recordsRead;
  // The first three numbers are the colours to deal: 3, 5, 1. Then each ball takes a column, a row
  // and a new queued colour: 3 goes to (2,7) and queues 6, 5 goes to (8,1) and queues 0, 1 goes to
  // (4,4) and queues 2.
  host.Script({3, 5, 1, 2, 7, 6, 8, 1, 0, 4, 4, 2});
  game.NewGame();

  EXPECT_EQ(state.Score, 0);
  EXPECT_EQ(state.SelX, -1);
  EXPECT_EQ(state.SelY, -1);
  EXPECT_FALSE(host.timer1);
  EXPECT_EQ(enginetest::BoardRows(state), (Rows{".........", "........5", ".........", ".........", "....1....",
                                                ".........", ".........", "..3......", "........."}));
  EXPECT_EQ(state.nextBalls, (engine::TNextBalls{6, 0, 2}));
  EXPECT_EQ(state.TargetX, 6) << "the target and route are left as they were";
  EXPECT_EQ(enginetest::RouteText(state), "(6,7) (6,6)");

  // The selected ball's timer stops first, then 81 cells are cleared column by column, then each
  // ball is drawn with its own refresh: 88 calls in all.
  Calls expected{"timer1 off"};
  for (int column = 0; column < 9; ++column)
    for (int row = 0; row < 9; ++row) expected.push_back(AtCell(IL1, 0, column, row));
  expected.insert(expected.end(),
                  {AtCell(IL2, 3, 2, 7), "refresh", AtCell(IL2, 5, 8, 1), "refresh", AtCell(IL2, 1, 4, 4), "refresh"});
  ASSERT_EQ(Head(expected.size()), expected);
  // Only the end of the log is compared with the panel calls, so its length comes from the case.
  const Calls tail(host.log.end() - static_cast<std::ptrdiff_t>(GetParam().panel.size()), host.log.end());
  EXPECT_EQ(tail, GetParam().panel);
}

// The record holder is drawn only when PrepareRecords returns true; the bars are drawn in both
// cases.
INSTANTIATE_TEST_SUITE_P(
    Records, NewGame,
    ::testing::Values(NewGameCase{"RecordsRead", true, {"refresh", "score 0", "refresh", "prepare", "holder", "bars"}},
                      NewGameCase{"RecordsCreated", false, {"refresh", "score 0", "refresh", "prepare", "bars"}}),
    test_support::CaseName());

}  // namespace
