// The board read a line at a time, and the balls found in reading order: the keys a player uses
// who cannot see the board.
#pragma once

#include <optional>
#include <string>

#include "engine/state.h"
#include "session/board_cursor.h"

namespace session {

// A row's contents from left to right, runs of the same contents counted, up to its last ball:
// "ряд 4: пусто 2 синий голубой" (the rest is empty), "ряд 5: пусто". The selected ball is "синий
// выбран". Rows are counted from 1.
std::string DescribeRow(const engine::GameState& state, int row);
// A column's contents from top to bottom, in the same words: "столбец 2: пусто 8 красный".
std::string DescribeColumn(const engine::GameState& state, int column);

// The next ball after `from` in reading order (row by row, left to right, the last cell followed by
// the first), or the previous one; while a ball is selected, only balls of its colour count.
// `from` itself comes last, so a lone ball is found again; none on an empty board.
std::optional<Cell> FindBall(const engine::GameState& state, Cell from, bool forward);

// The keys of the board, told on F1.
std::string DescribeKeys();

}  // namespace session
