// ASCII boards for the engine's tests: nine rows top to bottom, nine cells left to right,
// '.' an empty cell and '0'..'6' a ball of that colour.
#pragma once

#include <string>
#include <vector>

#include "engine/state.h"

namespace enginetest {

using Rows = std::vector<std::string>;

// Writes the rows into the field; the margin stays as it is.
void SetBoard(engine::GameState& state, const Rows& rows);
// The field as rows, with balls shown by their colour even while bouncing.
Rows BoardRows(const engine::GameState& state);
// The marks as rows: '.' for 0, 'x' for any other mark.
Rows MarkRows(const engine::GameState& state);
// The route as "(c,r) (c,r) ...", target first.
std::string RouteText(const engine::GameState& state);
int CountBalls(const engine::GameState& state);
// The pixel in the middle of a cell at the given hit geometry.
int PixelX(const engine::GameState& state, int column);
int PixelY(const engine::GameState& state, int row);

}  // namespace enginetest
