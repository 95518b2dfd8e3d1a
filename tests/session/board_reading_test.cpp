// A row or a column read at once, and the order in which N and Shift+N find the balls.
#include "session/board_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace session {
namespace {

// Row 4 (index 3) reads "пусто 2 синий голубой"; a few more balls elsewhere.
engine::GameState Sample() {
  engine::GameState state;
  state.board[2][3] = 1;
  state.board[3][3] = 6;
  state.board[1][0] = 5;
  state.board[1][1] = 5;
  state.board[1][8] = 1;
  state.board[8][8] = 5;
  return state;
}

TEST(DescribeLine, RowsAndColumnsInOrderWithRunsCounted) {
  engine::GameState state = Sample();
  const struct {
    bool row;
    int index;
    std::string words;
  } cases[] = {
      // The empty cells after the last ball go unsaid; a line without a ball is "пусто".
      {true, 3, "ряд 4: пусто 2 синий голубой"},        {true, 4, "ряд 5: пусто"},
      {true, 8, "ряд 9: пусто синий пусто 6 красный"},  {true, 0, "ряд 1: пусто красный"},
      {false, 1, "столбец 2: красный 2 пусто 6 синий"}, {false, 8, "столбец 9: пусто 8 красный"},
      {false, 2, "столбец 3: пусто 3 синий"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.row ? DescribeRow(state, c.index) : DescribeColumn(state, c.index), c.words) << c.words;

  // The selected ball, bouncing, is told apart from the ball of its colour beside it.
  state.board[1][1] = 5 + 14;
  state.SelX = 1;
  state.SelY = 1;
  EXPECT_EQ(DescribeColumn(state, 1), "столбец 2: красный красный выбран пусто 6 синий");
}

// The cells N (or Shift+N) visits, pressed `presses` times from `from`.
std::vector<Cell> Visits(const engine::GameState& state, Cell from, bool forward, int presses) {
  std::vector<Cell> cells;
  for (int i = 0; i < presses; ++i) {
    const std::optional<Cell> next = FindBall(state, from, forward);
    if (!next) break;
    cells.push_back(*next);
    from = *next;
  }
  return cells;
}

TEST(FindBall, ReadingOrderBothWaysWrappingAndOnlyTheSelectedColour) {
  engine::GameState state = Sample();
  // Row by row, left to right, from the cursor's cell (itself empty) on, round to the first ball.
  EXPECT_EQ(Visits(state, {4, 4}, true, 7),
            (std::vector<Cell>{{1, 8}, {8, 8}, {1, 0}, {1, 1}, {2, 3}, {3, 3}, {1, 8}}));
  EXPECT_EQ(Visits(state, {4, 4}, false, 3), (std::vector<Cell>{{3, 3}, {2, 3}, {1, 1}}));
  EXPECT_EQ(Visits(state, {1, 0}, false, 2), (std::vector<Cell>{{8, 8}, {1, 8}})) << "back past the first cell";

  // With the red ball at (1, 1) selected, only red balls: itself last, so a lone one is found again.
  state.board[1][1] = 5 + 7;
  state.SelX = 1;
  state.SelY = 1;
  EXPECT_EQ(Visits(state, {1, 1}, true, 3), (std::vector<Cell>{{8, 8}, {1, 0}, {1, 1}}));
  EXPECT_EQ(Visits(state, {1, 1}, false, 2), (std::vector<Cell>{{1, 0}, {8, 8}}));
  state.board[1][0] = engine::kEmpty;
  state.board[8][8] = engine::kEmpty;
  EXPECT_EQ(Visits(state, {5, 5}, true, 2), (std::vector<Cell>{{1, 1}, {1, 1}}));

  EXPECT_EQ(FindBall(engine::GameState{}, {0, 0}, true), std::nullopt) << "an empty board has none";
}

}  // namespace
}  // namespace session
