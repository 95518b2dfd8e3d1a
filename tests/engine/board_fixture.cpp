// ASCII boards for the engine's tests.
#include "board_fixture.h"

#include <stdexcept>

namespace enginetest {

// Translates between the game's arrays and rows of text, so that a test can write a board and
// compare results as strings. The arrays are indexed [column][row] and the text rows[row][column],
// and each function here that touches both swaps the two.
void SetBoard(engine::GameState& state, const Rows& rows) {
  if (rows.size() != engine::kRows) throw std::invalid_argument("a board has nine rows");
  for (int row = 0; row < engine::kRows; ++row) {
    const std::string& line = rows[row];
    // Rows are checked one at a time, so the rows above a bad one are already on the board when
    // this throws.
    if (line.size() != engine::kColumns) throw std::invalid_argument("a row has nine cells: " + line);
    for (int column = 0; column < engine::kColumns; ++column) {
      const char cell = line[column];
      if (cell == '.')
        state.board[column][row] = engine::kEmpty;
      else if (cell >= '0' && cell <= '6')
        state.board[column][row] = cell - '0';
      else
        throw std::invalid_argument("unknown cell in: " + line);
    }
  }
}

Rows BoardRows(const engine::GameState& state) {
  Rows rows(engine::kRows, std::string(engine::kColumns, '.'));
  for (int column = 0; column < engine::kColumns; ++column)
    for (int row = 0; row < engine::kRows; ++row) {
      // A negative value keeps the '.' from the initial fill. Any other value is reduced to its
      // colour by the remainder of 7: 15 shows as '1', just like 1 and 8.
      const int value = state.board[column][row];
      if (value >= 0) rows[row][column] = static_cast<char>('0' + value % 7);
    }
  return rows;
}

Rows MarkRows(const engine::GameState& state) {
  Rows rows(engine::kRows, std::string(engine::kColumns, '.'));
  for (int column = 0; column < engine::kColumns; ++column)
    for (int row = 0; row < engine::kRows; ++row)
      if (state.marks[column][row] != 0) rows[row][column] = 'x';
  return rows;
}

std::string RouteText(const engine::GameState& state) {
  std::string text;
  for (std::size_t i = 0; i < state.RouteX.size(); ++i) {
    if (!text.empty()) text += ' ';
    // Appended piece by piece: GCC 12 at -O3 misreads "(" + std::string as an overlapping copy.
    text += '(';
    text += std::to_string(state.RouteX[i]);
    text += ',';
    text += std::to_string(state.RouteY[i]);
    text += ')';
  }
  return text;
}

int CountBalls(const engine::GameState& state) {
  int balls = 0;
  for (int column = 0; column < engine::kColumns; ++column)
    for (int row = 0; row < engine::kRows; ++row)
      if (state.board[column][row] != engine::kEmpty) ++balls;
  return balls;
}

int PixelX(const engine::GameState& state, int column) {
  // The halving is a whole-number division: with origin 10 and width 45, column 2 gives 10 + 90 +
  // 22 = 122.
  return state.OriginX + state.CellWidth * column + state.CellWidth / 2;
}

int PixelY(const engine::GameState& state, int row) {
  return state.OriginY + state.CellHeight * row + state.CellHeight / 2;
}

}  // namespace enginetest
