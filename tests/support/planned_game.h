// A seeded game worked out in advance on an engine with the same dice as the game under test:
// the cells to click, from the first game's start to the first removal of a line or to a record.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/game.h"
#include "engine/null_host.h"
#include "session/board_cursor.h"

namespace test_support {

using session::BoardCursor;
using session::Cell;

// The clicks of a whole game, worked out on an engine with the same dice as the session's.
struct Plan {
  std::vector<Cell> clicks;
  bool hasRefusedMove = false;
  bool endsWithRecord = false;
};

using Grid = engine::TBoard;

inline bool OnField(int column, int row) {
  return column >= 0 && column < engine::kColumns && row >= 0 && row < engine::kRows;
}

// The empty cells a ball at `from` can walk to, by steps left, right, up and down.
inline std::vector<Cell> Reachable(const Grid& board, Cell from) {
  std::vector<std::vector<bool>> seen(engine::kColumns, std::vector<bool>(engine::kRows, false));
  std::vector<Cell> queue{from}, found;
  seen[from.column][from.row] = true;
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const Cell at = queue[next];
    for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const Cell to{at.column + dc, at.row + dr};
      if (!OnField(to.column, to.row) || seen[to.column][to.row] || board[to.column][to.row] != engine::kEmpty)
        continue;
      seen[to.column][to.row] = true;
      queue.push_back(to);
      found.push_back(to);
    }
  }
  return found;
}

// The longest run of one colour through `to` once the ball at `from` stands there.
inline int RunAfterMove(Grid board, Cell from, Cell to) {
  const int colour = engine::Game::BaseColour(board[from.column][from.row]);
  board[from.column][from.row] = engine::kEmpty;
  board[to.column][to.row] = colour;
  const auto same = [&](int c, int r) {
    return OnField(c, r) && board[c][r] != engine::kEmpty && engine::Game::BaseColour(board[c][r]) == colour;
  };
  int longest = 0;
  for (const auto& [dc, dr] : {std::pair{1, 0}, {0, 1}, {1, 1}, {1, -1}}) {
    int run = 1;
    for (int k = 1; same(to.column + dc * k, to.row + dr * k); ++k) ++run;
    for (int k = 1; same(to.column - dc * k, to.row - dr * k); ++k) ++run;
    longest = std::max(longest, run);
  }
  return longest;
}

// The game the session starts from the same seed (the same start-up order), drawing nothing: at
// its first game, or still at the intro, before the new game that ends it.
struct SameDice {
  enum class From { kFirstGame, kIntro };
  explicit SameDice(std::uint32_t seed, From from = From::kFirstGame) : host(seed) {
    game.StartUp();
    if (from == From::kFirstGame) game.NewGame();
  }
  // A release at the cell and, at once, the removal it may have started.
  void Click(Cell cell) {
    const session::BoardPoint point = BoardCursor::CellCentre(cell, game.State());
    game.ClickAt(point.x, point.y);
    game.RemovalTick();
  }

  engine::NullHost host;
  engine::Game game{host};
};

enum class PlanEnd { kFirstRemoval, kRecord };

// Lines are built until the first removal scores; for a record the board is then filled while
// lines are avoided, until the full board asks for one. The first move tries a cell its ball cannot
// reach before going where it can.
inline Plan PlanGame(std::uint32_t seed, PlanEnd end) {
  SameDice shadow(seed);
  engine::Game& game = shadow.game;
  Plan plan;
  const auto click = [&](Cell cell) {
    plan.clicks.push_back(cell);
    shadow.Click(cell);
  };
  for (int move = 0; move < 400 && shadow.host.recordEntries == 0; ++move) {
    if (end == PlanEnd::kFirstRemoval && game.State().Score > 0) break;
    const Grid& board = game.State().board;
    const bool wantLine = game.State().Score == 0;
    std::optional<std::pair<Cell, Cell>> best;
    int bestRun = 0;
    for (int column = 0; column < engine::kColumns; ++column)
      for (int row = 0; row < engine::kRows; ++row) {
        if (board[column][row] == engine::kEmpty) continue;
        for (const Cell to : Reachable(board, {column, row})) {
          const int run = RunAfterMove(board, {column, row}, to);
          if (!best || (wantLine ? run > bestRun : run < bestRun)) best = {{column, row}, to}, bestRun = run;
        }
      }
    if (!best) break;
    const auto [ball, target] = *best;
    click(ball);
    if (!plan.hasRefusedMove) {
      const std::vector<Cell> reach = Reachable(board, ball);
      for (int column = 0; column < engine::kColumns && !plan.hasRefusedMove; ++column)
        for (int row = 0; row < engine::kRows && !plan.hasRefusedMove; ++row) {
          const Cell cell{column, row};
          if (board[column][row] != engine::kEmpty || std::find(reach.begin(), reach.end(), cell) != reach.end())
            continue;
          click(cell);
          plan.hasRefusedMove = true;
        }
    }
    click(target);
  }
  plan.endsWithRecord = shadow.host.recordEntries > 0;
  return plan;
}

}  // namespace test_support
