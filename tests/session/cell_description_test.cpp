// The words assistive technology reads for a cell.
#include "session/cell_description.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace {

struct CellCase {
  std::string name;
  std::int32_t value;  // what the cell holds
  bool selected;
  int column;
  int row;
  std::string expected;
};
void PrintTo(const CellCase& c, std::ostream* out) { *out << c.name; }

class DescribeCellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(DescribeCellTest, SaysColourAndSelectionThenThePlace) {
  const CellCase& c = GetParam();
  engine::GameState state;
  state.board[c.column][c.row] = c.value;
  if (c.selected) {
    state.SelX = c.column;
    state.SelY = c.row;
  }
  EXPECT_EQ(session::DescribeCell(state, c.column, c.row), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, DescribeCellTest,
    ::testing::Values(
        CellCase{"Empty", engine::kEmpty, false, 0, 0, "пусто, ряд 1, столбец 1"},
        CellCase{"RowBeforeColumn", engine::kEmpty, false, 8, 2, "пусто, ряд 3, столбец 9"},
        CellCase{"Magenta", 0, false, 1, 0, "пурпурный шар, ряд 1, столбец 2"},
        CellCase{"Blue", 1, false, 0, 1, "синий шар, ряд 2, столбец 1"},
        CellCase{"Yellow", 2, false, 3, 3, "жёлтый шар, ряд 4, столбец 4"},
        CellCase{"Green", 3, false, 4, 4, "зелёный шар, ряд 5, столбец 5"},
        CellCase{"DarkRed", 4, false, 5, 8, "тёмно-красный шар, ряд 9, столбец 6"},
        CellCase{"Red", 5, false, 4, 2, "красный шар, ряд 3, столбец 5"},
        CellCase{"Cyan", 6, false, 8, 8, "голубой шар, ряд 9, столбец 9"},
        CellCase{"SelectedAtRest", 5, true, 4, 2, "красный шар, выбран, ряд 3, столбец 5"},
        // A bouncing ball keeps its colour in every frame of the bounce.
        CellCase{"SelectedInFirstBounceFrame", 5 + 7, true, 4, 2, "красный шар, выбран, ряд 3, столбец 5"},
        CellCase{"SelectedInLastBounceFrame", 6 + 21, true, 0, 8, "голубой шар, выбран, ряд 9, столбец 1"},
        // Whatever the cell holds beyond the ball pictures is read as empty rather than guessed.
        CellCase{"UnknownValue", 28, false, 2, 2, "пусто, ряд 3, столбец 3"}),
    test_support::CaseName());

TEST(DescribeCell, OnlyTheSelectedCellSaysSelected) {
  engine::GameState state;
  state.board[1][1] = 2;
  state.board[2][1] = 2;
  state.SelX = 1;
  state.SelY = 1;
  EXPECT_EQ(session::DescribeCell(state, 2, 1), "жёлтый шар, ряд 2, столбец 3");
}

// While a ball is selected, an empty cell it cannot walk to says so; reachable ones, balls and a
// board without a selection say nothing more.
TEST(DescribeCell, AnEmptyCellOutOfTheSelectedBallsReachSaysSo) {
  engine::GameState state;
  state.board[0][0] = 12;  // the selected red ball, bouncing
  state.board[3][3] = 2;
  EXPECT_EQ(session::DescribeCell(state, 5, 2, true), "пусто, ряд 3, столбец 6") << "no ball selected";
  state.SelX = 0;
  state.SelY = 0;
  EXPECT_EQ(session::DescribeCell(state, 5, 2, true), "пусто, ряд 3, столбец 6, не дойти");
  EXPECT_EQ(session::DescribeCell(state, 5, 2, false), "пусто, ряд 3, столбец 6");
  EXPECT_EQ(session::DescribeCell(state, 3, 3, true), "жёлтый шар, ряд 4, столбец 4");
  EXPECT_EQ(session::DescribeCell(state, 0, 0, true), "красный шар, выбран, ряд 1, столбец 1");
}

TEST(DescribeCell, NothingOutsideTheField) {
  engine::GameState state;
  for (const auto& [column, row] : {std::pair{-1, 0}, std::pair{0, 9}, std::pair{9, 0}, std::pair{0, -1}})
    EXPECT_EQ(session::DescribeCell(state, column, row), "");
}

TEST(ColourName, SevenNamesAndNothingBeyond) {
  EXPECT_EQ(session::ColourName(-1), "");
  EXPECT_EQ(session::ColourName(7), "");
  for (int colour = 0; colour < engine::kColours; ++colour) EXPECT_FALSE(session::ColourName(colour).empty());
}

}  // namespace
