// The words of a turn, from the board before and after it.
#include "session/turn_report.h"

#include <gtest/gtest.h>

namespace session {
namespace {

// A board with balls at the given cells (column, row, colour).
struct Ball {
  int column;
  int row;
  int colour;
};

engine::GameState Board(std::initializer_list<Ball> balls) {
  engine::GameState state;
  for (const Ball& ball : balls) state.board[ball.column][ball.row] = ball.colour;
  return state;
}

engine::GameState Selected(engine::GameState state, int column, int row) {
  state.SelX = column;
  state.SelY = row;
  // The selected ball bounces: its value is a bouncing frame, not its colour.
  state.board[column][row] += 14;
  return state;
}

TEST(DescribeTurn, TellsSelectionRefusalAndTheSameBallAgain) {
  const engine::GameState before = Board({{0, 0, 1}, {4, 4, 5}});
  const engine::GameState selected = Selected(before, 0, 0);
  EXPECT_EQ(DescribeTurn(before, selected, Cell{0, 0}), "Выбран синий шар.");
  // Another ball chosen instead.
  EXPECT_EQ(DescribeTurn(selected, Selected(before, 4, 4), Cell{4, 4}), "Выбран красный шар.");
  // An empty cell the ball cannot reach: nothing moves, the ball stays selected.
  EXPECT_EQ(DescribeTurn(selected, selected, Cell{8, 8}), "Сюда шару не пройти.");
  EXPECT_EQ(DescribeTurn(selected, selected, Cell{0, 0}), "Шар уже выбран.");
  // A click on an empty cell without a selection does nothing, and nothing is said.
  EXPECT_EQ(DescribeTurn(before, before, Cell{3, 3}), "");
}

TEST(DescribeTurn, TellsWhereTheBallWentAndWhereNewBallsCame) {
  const engine::GameState before = Selected(Board({{1, 2, 3}, {8, 8, 0}}), 1, 2);
  engine::GameState after = Board({{1, 5, 3}, {8, 8, 0}, {0, 0, 6}, {7, 1, 2}});
  after.TargetX = 1;
  after.TargetY = 5;
  EXPECT_EQ(DescribeTurn(before, after, Cell{1, 5}),
            "Ход: зелёный шар из ряда 3, столбца 2 в ряд 6, столбец 2. Новые шары: голубой, ряд 1, столбец 1; "
            "жёлтый, ряд 2, столбец 8.");
  // A move that makes a line brings no new balls.
  engine::GameState lined = Board({{1, 5, 3}, {8, 8, 0}});
  lined.TargetX = 1;
  lined.TargetY = 5;
  EXPECT_EQ(DescribeTurn(before, lined, Cell{1, 5}), "Ход: зелёный шар из ряда 3, столбца 2 в ряд 6, столбец 2.");
}

TEST(DescribeRemoval, CountsTheBallsThatVanishedAndSaysTheScore) {
  const engine::GameState before = Board({{0, 0, 2}, {1, 0, 2}, {2, 0, 2}, {3, 0, 2}, {4, 0, 2}, {8, 8, 1}});
  engine::GameState after = Board({{8, 8, 1}});
  after.Score = 10;
  EXPECT_EQ(DescribeRemoval(before, after), "Убрано шаров: 5. Счёт: 10.");
  EXPECT_EQ(DescribeRemoval(after, after), "");
}

TEST(DescribeGame, NewGameEndAndTheHintRow) {
  EXPECT_EQ(DescribeNewGame(Board({{0, 1, 0}, {2, 0, 4}})),
            "Новая игра. Шары: пурпурный, ряд 2, столбец 1; тёмно-красный, ряд 1, столбец 3.");
  EXPECT_EQ(DescribeGameEnd(40, true), "Игра окончена. Счёт: 40. Новый рекорд.");
  EXPECT_EQ(DescribeGameEnd(12, false), "Игра окончена. Счёт: 12. Рекорда нет.");
  EXPECT_EQ(DescribeNextBalls({1, 5, 2}), "Следующие шары: синий, красный, жёлтый.");
}

}  // namespace
}  // namespace session
