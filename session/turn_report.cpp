// Comparing the board before and after a turn, and saying the difference.
#include "session/turn_report.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/game.h"
#include "session/cell_description.h"

namespace session {
namespace {

std::string PlaceFrom(int column, int row) {
  return "ряда " + std::to_string(row + 1) + ", столбца " + std::to_string(column + 1);
}

// "синий, ряд 1, столбец 3; красный, ряд 4, столбец 4" for the given cells of `state`.
std::string BallList(const engine::GameState& state, const std::vector<Cell>& cells) {
  std::string text;
  for (const Cell& cell : cells) {
    if (!text.empty()) text += "; ";
    text += BallColourName(state, cell.column, cell.row) + ", " + PlaceWords(cell.column, cell.row);
  }
  return text;
}

// Cells in reading order: row by row, left to right.
bool ReadBefore(const Cell& a, const Cell& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; }

// A straight run of vanished balls, from its first cell in reading order.
struct Run {
  Cell first;
  int dc = 0;
  int dr = 0;
  int length = 0;
};

// The four ways a line runs, each from the end that comes first in reading order.
constexpr std::array<std::pair<int, int>, 4> kDirections{{{1, 0}, {0, 1}, {1, 1}, {-1, 1}}};
constexpr int kRunLength = 5;

using CellSet = std::array<std::array<bool, engine::kRows>, engine::kColumns>;

bool In(const CellSet& cells, int column, int row) {
  return column >= 0 && column < engine::kColumns && row >= 0 && row < engine::kRows && cells[column][row];
}

// "ряд 4, столбцы 2–6", "столбец 3, ряды 1–5", "по диагонали от ряда 1, столбца 1 до ряда 5, столбца 5".
std::string RunWords(const Run& run) {
  const Cell last{run.first.column + run.dc * (run.length - 1), run.first.row + run.dr * (run.length - 1)};
  if (run.dr == 0)
    return "ряд " + std::to_string(run.first.row + 1) + ", столбцы " + std::to_string(run.first.column + 1) + "–" +
           std::to_string(last.column + 1);
  if (run.dc == 0)
    return "столбец " + std::to_string(run.first.column + 1) + ", ряды " + std::to_string(run.first.row + 1) + "–" +
           std::to_string(last.row + 1);
  return "по диагонали от " + PlaceFrom(run.first.column, run.first.row) + " до " + PlaceFrom(last.column, last.row);
}

// The vanished balls of one colour as the lines they made, each line whole, crossing lines each
// told; a cell that belongs to no line of five (which the rules never leave) is told alone.
std::string ColourRuns(const CellSet& cells) {
  std::vector<Run> runs;
  CellSet told{};
  for (int row = 0; row < engine::kRows; ++row) {
    for (int column = 0; column < engine::kColumns; ++column) {
      if (!cells[column][row]) continue;
      for (const auto& [dc, dr] : kDirections) {
        // Only from the run's first cell: the cell before it is not in the set.
        if (In(cells, column - dc, row - dr)) continue;
        int length = 1;
        while (In(cells, column + dc * length, row + dr * length)) ++length;
        if (length < kRunLength) continue;
        runs.push_back({{column, row}, dc, dr, length});
        for (int k = 0; k < length; ++k) told[column + dc * k][row + dr * k] = true;
      }
    }
  }
  for (int row = 0; row < engine::kRows; ++row)
    for (int column = 0; column < engine::kColumns; ++column)
      if (cells[column][row] && !told[column][row]) runs.push_back({{column, row}, 0, 0, 1});
  std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return ReadBefore(a.first, b.first); });
  std::string text;
  for (const Run& run : runs) {
    if (!text.empty()) text += " и ";
    text += run.length == 1 ? PlaceWords(run.first.column, run.first.row) : RunWords(run);
  }
  return text;
}

}  // namespace

std::string DescribeTurn(const engine::GameState& before, const engine::GameState& after, std::optional<Cell> clicked) {
  if (BallSelected(after)) {
    const bool sameBall = BallSelected(before) && before.SelX == after.SelX && before.SelY == after.SelY;
    // The colour confirms the pick to a mouse player, who hears no cell's words on a click.
    if (!sameBall) return "Выбран " + BallColourName(after, after.SelX, after.SelY) + " шар.";
    // The click found the selected ball again, or an empty cell the ball cannot reach.
    if (clicked && !HasBall(after, clicked->column, clicked->row)) return "Сюда шару не пройти.";
    return "Шар уже выбран.";
  }
  if (!BallSelected(before)) return {};
  // The ball has gone to the cell the player chose. What the player cannot know is where the new
  // balls came, also on the cell the ball left; their coming is itself the sign that the ball went.
  std::vector<Cell> newBalls;
  for (int r = 0; r < engine::kRows; ++r)
    for (int c = 0; c < engine::kColumns; ++c) {
      const bool left = c == before.SelX && r == before.SelY;
      if (!(c == after.TargetX && r == after.TargetY) && (left || !HasBall(before, c, r)) && HasBall(after, c, r))
        newBalls.push_back({c, r});
    }
  // A move that makes a line brings none: the removal is told when its balls have gone.
  if (newBalls.empty()) return "Ход сделан.";
  return "Новые шары: " + BallList(after, newBalls) + ".";
}

std::string DescribeRemoval(const engine::GameState& before, const engine::GameState& after) {
  std::array<CellSet, engine::kColours> gone{};
  std::array<int, engine::kColours> counts{};
  // The colours in the order their first vanished ball is read.
  std::vector<int> order;
  for (int r = 0; r < engine::kRows; ++r)
    for (int c = 0; c < engine::kColumns; ++c) {
      if (!HasBall(before, c, r) || HasBall(after, c, r)) continue;
      const int colour = engine::Game::BaseColour(before.board[c][r]);
      if (colour < 0 || colour >= engine::kColours) continue;
      if (counts[colour]++ == 0) order.push_back(colour);
      gone[colour][c][r] = true;
    }
  if (order.empty()) return {};
  std::string text;
  for (const int colour : order) {
    const int count = counts[colour];
    // 21 синий, 5 синих: only a count ending in a lone one takes the singular.
    const bool one = count % 10 == 1 && count % 100 != 11;
    text += text.empty() ? (one && order.size() == 1 ? "Убран " : "Убраны ") : "; ";
    text += std::to_string(count) + " " + (one ? ColourName(colour) : ColourNameOfMany(colour)) + ": " +
            ColourRuns(gone[colour]);
  }
  return text + ". Счёт: " + std::to_string(after.Score) + ".";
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
