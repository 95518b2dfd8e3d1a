// Comparing the board before and after a turn, and saying the difference.
#include "session/turn_report.h"

#include <vector>

#include "engine/game.h"
#include "session/cell_description.h"

namespace session {
namespace {

// Every value a ball takes on the board, bouncing frames included (ImageList2 holds 4 x 7).
constexpr int kLastBallValue = 4 * engine::kColours - 1;

bool HasBall(const engine::GameState& state, int column, int row) {
  const std::int32_t value = state.board[column][row];
  return value >= 0 && value <= kLastBallValue;
}

std::string Colour(const engine::GameState& state, int column, int row) {
  return ColourName(engine::Game::BaseColour(state.board[column][row]));
}

// Rows and columns counted from 1, as the cells are named.
std::string Place(int column, int row) {
  return "ряд " + std::to_string(row + 1) + ", столбец " + std::to_string(column + 1);
}

std::string PlaceFrom(int column, int row) {
  return "ряда " + std::to_string(row + 1) + ", столбца " + std::to_string(column + 1);
}

// "синий, ряд 1, столбец 3; красный, ряд 4, столбец 4" for the given cells of `state`.
std::string BallList(const engine::GameState& state, const std::vector<Cell>& cells) {
  std::string text;
  for (const Cell& cell : cells) {
    if (!text.empty()) text += "; ";
    text += Colour(state, cell.column, cell.row) + ", " + Place(cell.column, cell.row);
  }
  return text;
}

bool Selected(const engine::GameState& state) { return state.SelX >= 0 && state.SelY >= 0; }

}  // namespace

std::string DescribeTurn(const engine::GameState& before, const engine::GameState& after, std::optional<Cell> clicked) {
  if (Selected(after)) {
    const bool sameBall = Selected(before) && before.SelX == after.SelX && before.SelY == after.SelY;
    if (!sameBall) return "Выбран " + Colour(after, after.SelX, after.SelY) + " шар.";
    // The click found the selected ball again, or an empty cell the ball cannot reach.
    if (clicked && !HasBall(after, clicked->column, clicked->row)) return "Сюда шару не пройти.";
    return "Шар уже выбран.";
  }
  if (!Selected(before)) return {};
  // The ball has gone: it walked to the target, and new balls may have come after it.
  const int column = after.TargetX;
  const int row = after.TargetY;
  std::string text = "Ход: " + Colour(before, before.SelX, before.SelY) + " шар из " +
                     PlaceFrom(before.SelX, before.SelY) + " в " + Place(column, row) + ".";
  std::vector<Cell> newBalls;
  for (int c = 0; c < engine::kColumns; ++c)
    for (int r = 0; r < engine::kRows; ++r)
      if (!(c == column && r == row) && !HasBall(before, c, r) && HasBall(after, c, r)) newBalls.push_back({c, r});
  if (!newBalls.empty()) text += " Новые шары: " + BallList(after, newBalls) + ".";
  return text;
}

std::string DescribeRemoval(const engine::GameState& before, const engine::GameState& after) {
  int gone = 0;
  for (int c = 0; c < engine::kColumns; ++c)
    for (int r = 0; r < engine::kRows; ++r)
      if (HasBall(before, c, r) && !HasBall(after, c, r)) ++gone;
  if (gone == 0) return {};
  return "Убрано шаров: " + std::to_string(gone) + ". Счёт: " + std::to_string(after.Score) + ".";
}

std::string DescribeNewGame(const engine::GameState& state) {
  std::vector<Cell> balls;
  for (int c = 0; c < engine::kColumns; ++c)
    for (int r = 0; r < engine::kRows; ++r)
      if (HasBall(state, c, r)) balls.push_back({c, r});
  return "Новая игра. Шары: " + BallList(state, balls) + ".";
}

std::string DescribeGameEnd(int score, bool record) {
  return "Игра окончена. Счёт: " + std::to_string(score) + (record ? ". Новый рекорд." : ". Рекорда нет.");
}

std::string DescribeNextBalls(const engine::TNextBalls& next) {
  std::string text = "Следующие шары: ";
  for (std::size_t i = 0; i < next.size(); ++i) text += (i == 0 ? "" : ", ") + ColourName(next[i]);
  return text + ".";
}

}  // namespace session
