// Everything a game holds: the board with its margin, the scratch marks, the next colours,
// the selection, the move's target and route, the score and the hit-test geometry.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/geometry.h"

namespace engine {

inline constexpr std::int32_t kEmpty = -1;
inline constexpr int kColours = 7;

// Cell values [column][row]: -1 empty, 0..6 a ball at rest, 7..27 the selected ball in a bounce frame.
using TBoard = std::array<std::array<std::int32_t, kBoardSize>, kBoardSize>;
// Scratch marks [column][row]: route distances, cells of found lines, or balls of the last spawn.
using TMarkGrid = std::array<std::array<std::int32_t, kRows>, kColumns>;
using TNextBalls = std::array<std::int32_t, 3>;

struct GameState {
  GameState() {
    for (auto& column : board) column.fill(kEmpty);
    for (auto& column : marks) column.fill(0);
    nextBalls.fill(0);
  }

  TBoard board{};
  TMarkGrid marks{};
  TNextBalls nextBalls{};
  int SelX = -1;
  int SelY = -1;
  int TargetX = 0;
  int TargetY = 0;
  int Score = 0;
  int StepDelay = kStepDelayMs;
  int OriginX = kHitGeometry1x.originX;
  int OriginY = kHitGeometry1x.originY;
  int CellWidth = kHitGeometry1x.cellWidth;
  int CellHeight = kHitGeometry1x.cellHeight;
  // The route of the last move as cell numbers: entry 0 the target, the last entry the ball's cell.
  std::vector<int> RouteX;
  std::vector<int> RouteY;
};

}  // namespace engine
