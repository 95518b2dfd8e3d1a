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

TEST_P(DescribeCellTest, SaysPlaceColourAndSelection) {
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
        CellCase{"Empty", engine::kEmpty, false, 0, 0, "Ряд 1, столбец 1: пусто"},
        CellCase{"RowBeforeColumn", engine::kEmpty, false, 8, 2, "Ряд 3, столбец 9: пусто"},
        CellCase{"Magenta", 0, false, 1, 0, "Ряд 1, столбец 2: пурпурный шар"},
        CellCase{"Blue", 1, false, 0, 1, "Ряд 2, столбец 1: синий шар"},
        CellCase{"Yellow", 2, false, 3, 3, "Ряд 4, столбец 4: жёлтый шар"},
        CellCase{"Green", 3, false, 4, 4, "Ряд 5, столбец 5: зелёный шар"},
        CellCase{"DarkRed", 4, false, 5, 8, "Ряд 9, столбец 6: тёмно-красный шар"},
        CellCase{"Red", 5, false, 4, 2, "Ряд 3, столбец 5: красный шар"},
        CellCase{"Cyan", 6, false, 8, 8, "Ряд 9, столбец 9: голубой шар"},
        CellCase{"SelectedAtRest", 5, true, 4, 2, "Ряд 3, столбец 5: красный шар, выбран"},
        // A bouncing ball keeps its colour in every frame of the bounce.
        CellCase{"SelectedInFirstBounceFrame", 5 + 7, true, 4, 2, "Ряд 3, столбец 5: красный шар, выбран"},
        CellCase{"SelectedInLastBounceFrame", 6 + 21, true, 0, 8, "Ряд 9, столбец 1: голубой шар, выбран"},
        // Whatever the cell holds beyond the ball pictures is read as empty rather than guessed.
        CellCase{"UnknownValue", 28, false, 2, 2, "Ряд 3, столбец 3: пусто"}),
    test_support::CaseName());

TEST(DescribeCell, OnlyTheSelectedCellSaysSelected) {
  engine::GameState state;
  state.board[1][1] = 2;
  state.board[2][1] = 2;
  state.SelX = 1;
  state.SelY = 1;
  EXPECT_EQ(session::DescribeCell(state, 2, 1), "Ряд 2, столбец 3: жёлтый шар");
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
