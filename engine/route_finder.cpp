// Whether the selected ball can reach a cell, and the shortest route it walks there.
#include <array>
#include <utility>
#include <vector>

#include "engine/game.h"

namespace engine {

namespace {

constexpr std::int32_t kOccupiedMark = 1000;

}  // namespace

void Game::ClearMarks() {
  for (auto& column : state_.marks) column.fill(0);
}

void Game::BlockOccupiedCells() {
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kRows; ++row)
      if (state_.board[column][row] != kEmpty) state_.marks[column][row] = kOccupiedMark;
}

void Game::SpreadDistances(int column, int row, int value) {
  ++spreadCalls_;
  auto& marks = state_.marks;
  const int next = value + 1;
  auto relax = [&](int c, int r) {
    const std::int32_t mark = marks[c][r];
    if (mark != kOccupiedMark && (mark > value || mark == 0)) marks[c][r] = next;
  };
  // Relaxing runs left, right, up, down; entering runs left, up, right, down. Each neighbour is
  // re-tested just before it is entered, since a deeper call may have lowered its mark.
  if (column > 0) relax(column - 1, row);
  if (column < kColumns - 1) relax(column + 1, row);
  if (row > 0) relax(column, row - 1);
  if (row < kRows - 1) relax(column, row + 1);

  if (column > 0 && marks[column - 1][row] == next) SpreadDistances(column - 1, row, next);
  if (row > 0 && marks[column][row - 1] == next) SpreadDistances(column, row - 1, next);
  if (column < kColumns - 1 && marks[column + 1][row] == next) SpreadDistances(column + 1, row, next);
  if (row < kRows - 1 && marks[column][row + 1] == next) SpreadDistances(column, row + 1, next);
}

void Game::TraceRoute(int column, int row, int value) {
  state_.RouteX.push_back(column);
  state_.RouteY.push_back(row);
  if (value == 1) return;
  const int previous = value - 1;
  const auto& marks = state_.marks;
  if (column > 0 && marks[column - 1][row] == previous)
    TraceRoute(column - 1, row, previous);
  else if (column < kColumns - 1 && marks[column + 1][row] == previous)
    TraceRoute(column + 1, row, previous);
  else if (row > 0 && marks[column][row - 1] == previous)
    TraceRoute(column, row - 1, previous);
  else if (row < kRows - 1 && marks[column][row + 1] == previous)
    TraceRoute(column, row + 1, previous);
}

void Game::BuildRoute() {
  state_.RouteX.clear();
  state_.RouteY.clear();
  TraceRoute(state_.TargetX, state_.TargetY, state_.marks[state_.TargetX][state_.TargetY]);
}

bool Game::SelectedBallReaches(int column, int row) const {
  const auto onField = [](int c, int r) { return c >= 0 && c < kColumns && r >= 0 && r < kRows; };
  if (!onField(state_.SelX, state_.SelY) || !onField(column, row) || state_.board[column][row] != kEmpty) return false;
  // The same cells SpreadDistances reaches: every empty cell joined to the ball by a side, on a
  // grid of its own so that the marks of the last search stay as they are.
  std::array<std::array<bool, kRows>, kColumns> seen{};
  std::vector<FieldCell> todo{{state_.SelX, state_.SelY}};
  seen[state_.SelX][state_.SelY] = true;
  while (!todo.empty()) {
    const FieldCell cell = todo.back();
    todo.pop_back();
    if (cell.column == column && cell.row == row) return true;
    for (const auto& [dc, dr] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
      const int c = cell.column + dc;
      const int r = cell.row + dr;
      if (!onField(c, r) || seen[c][r] || state_.board[c][r] != kEmpty) continue;
      seen[c][r] = true;
      todo.push_back({c, r});
    }
  }
  return false;
}

}  // namespace engine
