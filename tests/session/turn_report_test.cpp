// The words of a turn, from the board before and after it.
#include "session/turn_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(DescribeTurn, TellsWhereNewBallsCame) {
  const engine::GameState before = Selected(Board({{1, 2, 3}, {8, 8, 0}}), 1, 2);
  engine::GameState after = Board({{1, 5, 3}, {8, 8, 0}, {0, 0, 6}, {7, 1, 2}});
  after.TargetX = 1;
  after.TargetY = 5;
  EXPECT_EQ(DescribeTurn(before, after, Cell{1, 5}),
            "Новые шары: голубой, ряд 1, столбец 1; жёлтый, ряд 2, столбец 8.");
  // A move that makes a line brings no new balls.
  engine::GameState lined = Board({{1, 5, 3}, {8, 8, 0}});
  lined.TargetX = 1;
  lined.TargetY = 5;
  EXPECT_EQ(DescribeTurn(before, lined, Cell{1, 5}), "Ход сделан.");
}

// A ball that comes to the cell the moving ball has just left is new too, though that cell held a
// ball before the turn.
TEST(DescribeTurn, TellsTheNewBallOnTheCellTheBallLeft) {
  const engine::GameState before = Selected(Board({{1, 2, 3}, {8, 8, 0}}), 1, 2);
  engine::GameState after = Board({{1, 5, 3}, {8, 8, 0}, {1, 2, 0}, {0, 0, 6}});
  after.TargetX = 1;
  after.TargetY = 5;
  EXPECT_EQ(DescribeTurn(before, after, Cell{1, 5}),
            "Новые шары: голубой, ряд 1, столбец 1; пурпурный, ряд 3, столбец 2.");
}

// A line of `length` balls of `colour` from (column, row) one step of (dc, dr) at a time.
std::vector<Ball> Line(int column, int row, int dc, int dr, int length, int colour) {
  std::vector<Ball> balls;
  for (int k = 0; k < length; ++k) balls.push_back({column + dc * k, row + dr * k, colour});
  return balls;
}

struct RemovalCase {
  const char* what;
  std::vector<std::vector<Ball>> lines;  // all of them vanish
  int score;
  std::string words;
};

TEST(DescribeRemoval, TellsWhatVanishedByColourAndLineAndTheScore) {
  const RemovalCase cases[] = {
      {"a row", {Line(1, 3, 1, 0, 5, 1)}, 10, "Убраны 5 синих: ряд 4, столбцы 2–6. Счёт: 10."},
      {"a column of six", {Line(4, 2, 0, 1, 6, 2)}, 14, "Убраны 6 жёлтых: столбец 5, ряды 3–8. Счёт: 14."},
      {"two crossing runs share a ball",
       {Line(0, 0, 1, 0, 5, 5), Line(2, 0, 0, 1, 5, 5)},
       26,
       "Убраны 9 красных: ряд 1, столбцы 1–5 и столбец 3, ряды 1–5. Счёт: 26."},
      {"two colours at once, a rising diagonal read from its top",
       {Line(8, 4, 0, 1, 5, 0), Line(0, 4, 1, -1, 5, 3)},
       20,
       "Убраны 5 зелёных: по диагонали от ряда 1, столбца 5 до ряда 5, столбца 1; 5 пурпурных: столбец 9, ряды 5–9. "
       "Счёт: 20."},
      {"a count ending in one",
       {Line(0, 0, 1, 0, 9, 1), Line(0, 0, 0, 1, 9, 1), Line(0, 0, 1, 1, 5, 1)},
       84,
       "Убран 21 синий: ряд 1, столбцы 1–9 и столбец 1, ряды 1–9 и по диагонали от ряда 1, столбца 1 до ряда 5, "
       "столбца 5. Счёт: 84."},
  };
  for (const RemovalCase& c : cases) {
    engine::GameState before = Board({{6, 8, 4}});
    for (const auto& line : c.lines)
      for (const Ball& ball : line) before.board[ball.column][ball.row] = ball.colour;
    engine::GameState after = Board({{6, 8, 4}});
    after.Score = c.score;
    EXPECT_EQ(DescribeRemoval(before, after), c.words) << c.what;
    EXPECT_EQ(DescribeRemoval(after, after), "") << "nothing vanished";
  }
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
