// New balls: random places while more than three cells are free, the last cells in a fixed
// order, the growth and the hint row, and the record entry when the board is full.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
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
using Cell = std::pair<int, int>;
using Draws = std::vector<std::pair<int, int>>;

// A full board without any line: each step right adds 1 to the colour, each step down 2.
Rows FullBoardWithout(const std::vector<Cell>& empty) {
  Rows rows(9, std::string(9, '.'));
  // The cell (3,4) gets (3 + 8) % 7 = 4. On the diagonals the colour changes by 3 or by 1, so no
  // two touching cells match in any direction and the board holds no line. New balls can still
  // change that.
  for (int row = 0; row < 9; ++row)
    for (int column = 0; column < 9; ++column) rows[row][column] = static_cast<char>('0' + (column + 2 * row) % 7);
  // A cell is written as column then row, while the strings are indexed by row first.
  for (const auto& [column, row] : empty) rows[row][column] = '.';
  return rows;
}

// Builds the log lines expected for the hint row. With hints off the same three places are drawn
// with the empty tile, so the result has four entries either way and the tests can cut it from the
// end of the log.
std::vector<std::string> HintRow(const engine::TNextBalls& next, bool hints) {
  std::vector<std::string> calls;
  for (int slot = 0; slot < 3; ++slot)
    calls.push_back(hints ? enginetest::Sprite(IL2, next[slot], engine::HintX(slot), engine::kHintTop)
                          : enginetest::Sprite(IL1, 0, engine::HintX(slot), engine::kHintTop));
  calls.emplace_back("refresh");
  return calls;
}

// The growth over the given cells, which must be listed in column-major order.
std::vector<std::string> Growth(const engine::GameState& state, const std::vector<Cell>& cells) {
  std::vector<std::string> calls;
  // Growing goes from small to middle to full size: colour 4 is drawn as IL3 index 18, then 11,
  // and at last as IL2 index 4.
  for (const int size : {14, 7}) {
    // The colours are read from the board, so this helper must be called after SpawnBalls has
    // placed them.
    for (const auto& [column, row] : cells) {
      calls.push_back(AtCell(IL1, 0, column, row));
      calls.push_back(AtCell(IL3, state.board[column][row] + size, column, row));
    }
    // Refresh and pause come once per size, after all the cells, so the new balls grow together
    // and not one after another.
    calls.emplace_back("refresh");
    calls.emplace_back("pause");
  }
  // The full size has no refresh of its own; the next one is the refresh that ends the hint row.
  for (const auto& [column, row] : cells) calls.push_back(AtCell(IL2, state.board[column][row], column, row));
  return calls;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

class SpawnTest : public ::testing::Test {
 protected:
  // Hints are on in a new host, so only the tests that want them off set the flag.
  enginetest::RecordingHost host;
  test_support::OpenGame game{host};
  engine::GameState& state = game.State();
};

TEST_F(SpawnTest, RandomPlacesRetryOccupiedCellsAndRenewEachColourAtOnce) {
  enginetest::SetBoard(state, {".........", ".........", ".........", "..2......", ".........", ".........",
                               ".........", ".........", "........."});
  state.nextBalls = {4, 1, 6};
  // The script reads as follows: (2,3) is occupied and is thrown again, (5,0) takes colour 4 and 3
  // is drawn as its successor, (1,7) takes 1 and draws 0, (8,2) takes 6 and draws 5.
  host.Script({2, 3, 5, 0, 3, 1, 7, 0, 8, 2, 5});
  game.SpawnBalls();

  // A range of 9 is a column or a row and a range of 7 a colour. The occupied cell costs two draws
  // but no colour.
  EXPECT_EQ(host.draws,
            (Draws{{9, 2}, {9, 3}, {9, 5}, {9, 0}, {7, 3}, {9, 1}, {9, 7}, {7, 0}, {9, 8}, {9, 2}, {7, 5}}));
  EXPECT_EQ(state.nextBalls, (engine::TNextBalls{3, 0, 5}));
  EXPECT_EQ(enginetest::BoardRows(state), (Rows{".....4...", ".........", "........6", "..2......", ".........",
                                                ".........", ".........", ".1.......", "........."}));
  // Only the three new cells are marked, not the old ball at (2,3).
  EXPECT_EQ(enginetest::MarkRows(state), (Rows{".....x...", ".........", "........x", ".........", ".........",
                                               ".........", ".........", ".x.......", "........."}));

  // Each ball is first shown at full size in the order of placing, (5,0) before (1,7). The growth
  // that follows goes by column, so there (1,7) comes first.
  std::vector<std::string> expected{AtCell(IL2, 4, 5, 0), "refresh", AtCell(IL2, 1, 1, 7), "refresh",
                                    AtCell(IL2, 6, 8, 2), "refresh"};
  Append(expected, Growth(state, {{1, 7}, {5, 0}, {8, 2}}));
  Append(expected, HintRow({3, 0, 5}, true));
  EXPECT_EQ(host.log, expected);
}

TEST_F(SpawnTest, FourFreeCellsLeaveOneAndTheGameGoesOn) {
  enginetest::SetBoard(state, FullBoardWithout({{3, 0}, {0, 3}, {7, 8}, {6, 4}}));
  state.Score = 30;
  state.nextBalls = {3, 1, 6};
  // (1,1) is occupied and skipped; the balls then go to (7,8), (0,3) and (6,4), each followed by
  // its colour draw, which leaves (3,0) free.
  host.Script({1, 1, 7, 8, 2, 0, 3, 1, 6, 4, 4});
  game.SpawnBalls();
  EXPECT_EQ(enginetest::CountBalls(state), 80);
  EXPECT_EQ(state.board[3][0], -1);
  EXPECT_EQ(state.board[0][3], 1) << "the colour that was next, not the one drawn for it";
  // The record is entered only for a full board, and 80 balls leave one cell open.
  EXPECT_EQ(host.Count("record 30"), 0);
  EXPECT_TRUE(host.ScriptUsedUp());
}

// The empty cells may be listed in any order, but filled must be in column-major order, because
// the expected growth is built from it as it stands.
struct FillCase {
  const char* name;
  std::vector<Cell> empty;
  bool hints;
  std::vector<std::pair<Cell, int>> filled;  // column-major, with the colour each cell gets
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class LastCells : public SpawnTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(LastCells, FillInColumnMajorOrderWithoutChanceAndEndTheGame) {
  const FillCase& c = GetParam();
  enginetest::SetBoard(state, FullBoardWithout(c.empty));
  state.nextBalls = {5, 2, 0};
  state.Score = 77;
  host.hints = c.hints;
  game.SpawnBalls();

  std::vector<Cell> cells;
  for (const auto& [cell, colour] : c.filled) {
    EXPECT_EQ(state.board[cell.first][cell.second], colour) << cell.first << "," << cell.second;
    EXPECT_EQ(state.marks[cell.first][cell.second], 1);
    cells.push_back(cell);
  }
  EXPECT_EQ(enginetest::CountBalls(state), 81);
  EXPECT_TRUE(host.draws.empty()) << "no chance, and the next colours are not renewed";
  EXPECT_EQ(state.nextBalls, (engine::TNextBalls{5, 2, 0}));

  std::vector<std::string> expected = Growth(state, cells);  // no full-size flash first
  Append(expected, HintRow({5, 2, 0}, c.hints));
  // The record comes last, after the growth and the hint row, and carries the score set above.
  expected.emplace_back("record 77");
  EXPECT_EQ(host.log, expected);
}

// The colours 5, 2, 0 are dealt out from the front. For three cells, (0,7) gets 5, (2,1) gets 2
// and (2,5) gets 0, whatever the order in the list. With one free cell only the 5 is used, yet the
// hint row still shows all three.
INSTANTIATE_TEST_SUITE_P(
    Spawns, LastCells,
    ::testing::Values(
        FillCase{"ThreeCells", {{2, 5}, {0, 7}, {2, 1}}, true, {{{0, 7}, 5}, {{2, 1}, 2}, {{2, 5}, 0}}},
        FillCase{"ThreeCellsHintsOff", {{2, 5}, {0, 7}, {2, 1}}, false, {{{0, 7}, 5}, {{2, 1}, 2}, {{2, 5}, 0}}},
        FillCase{"TwoCellsInOneColumn", {{6, 8}, {6, 3}}, true, {{{6, 3}, 5}, {{6, 8}, 2}}},
        FillCase{"OneCell", {{8, 0}}, true, {{{8, 0}, 5}}}),
    test_support::CaseName());

TEST_F(SpawnTest, HintsOffShowEmptyPlacesYetRenewTheColours) {
  host.hints = false;
  state.nextBalls = {1, 1, 1};
  // Each group of three is a column, a row and the next colour: (0,0) then 6, (8,8) then 5, (4,2)
  // then 4.
  host.Script({0, 0, 6, 8, 8, 5, 4, 2, 4});
  game.SpawnBalls();
  EXPECT_EQ(state.nextBalls, (engine::TNextBalls{6, 5, 4}));
  // The hint row is the last thing drawn while the game goes on: three places and a refresh make
  // the four final calls.
  const std::vector<std::string> tail(host.log.end() - 4, host.log.end());
  EXPECT_EQ(tail, HintRow({6, 5, 4}, false));
}

// The hint slots lie at x = 270, 305 and 340, y = 3 of the board picture, whatever the code
// calls its constants.
TEST_F(SpawnTest, HintRowDrawsTheNextColoursAtTheirSlots) {
  state.nextBalls = {1, 1, 1};
  host.Script({0, 0, 6, 8, 8, 5, 4, 2, 4});
  game.SpawnBalls();
  const std::vector<std::string> tail(host.log.end() - 4, host.log.end());
  // The numbers are written out because HintRow takes its places from the engine's own constants
  // and would follow a wrong change in them.
  EXPECT_EQ(tail, (std::vector<std::string>{enginetest::Sprite(IL2, 6, 270, 3), enginetest::Sprite(IL2, 5, 305, 3),
                                            enginetest::Sprite(IL2, 4, 340, 3), "refresh"}));
}

}  // namespace
