// Moving the keyboard's cursor and turning Space/Enter into a release at its cell.
#include "session/board_cursor.h"

#include <algorithm>

#include "engine/geometry.h"
#include "session/board_reading.h"

namespace session {
namespace {

// Keeps the keyboard's cell on the board and turns each key press into a move, a showing of the
// cursor or a point for the mouse-release handler. Press does nothing until GameStarted has been
// called, which also forgets the old cell, while MouseUsed only hides the cursor. A shown cursor
// always has a cell, because Press fills cell_ before it sets shown_, and its later dereferences
// rely on that order.
constexpr int kLastColumn = engine::kColumns - 1;
constexpr int kLastRow = engine::kRows - 1;

Cell Moved(Cell cell, BoardKey key) {
  switch (key) {
    case BoardKey::Left:
      cell.column = std::max(cell.column - 1, 0);
      break;
    case BoardKey::Right:
      cell.column = std::min(cell.column + 1, kLastColumn);
      break;
    case BoardKey::Up:
      cell.row = std::max(cell.row - 1, 0);
      break;
    case BoardKey::Down:
      cell.row = std::min(cell.row + 1, kLastRow);
      break;
    case BoardKey::RowStart:
      cell.column = 0;
      break;
    case BoardKey::RowEnd:
      cell.column = kLastColumn;
      break;
    case BoardKey::TopRow:
      cell.row = 0;
      break;
    case BoardKey::BottomRow:
      cell.row = kLastRow;
      break;
    // Of these, only the reading keys and Help get here from Press, and they leave the cell as it
    // is.
    case BoardKey::Activate:
    case BoardKey::Escape:
    case BoardKey::ReadRow:
    case BoardKey::ReadColumn:
    case BoardKey::NextBall:
    case BoardKey::PreviousBall:
    case BoardKey::Help:
      break;
  }
  return cell;
}

}  // namespace

void BoardCursor::GameStarted() {
  gameOn_ = true;
  shown_ = false;
  cell_.reset();
}

void BoardCursor::MouseUsed() { shown_ = false; }

std::optional<Cell> BoardCursor::ShownCell() const {
  if (!shown_) return std::nullopt;
  return cell_;
}

Cell BoardCursor::StartingCell(const engine::GameState& state) {
  const bool selected =
      state.SelX >= 0 && state.SelX < engine::kColumns && state.SelY >= 0 && state.SelY < engine::kRows;
  if (selected) return {state.SelX, state.SelY};
  return {engine::kColumns / 2, engine::kRows / 2};
}

std::optional<BoardPoint> BoardCursor::Press(BoardKey key, const engine::GameState& state, bool boardInputOn) {
  if (!gameOn_ || key == BoardKey::Escape) return std::nullopt;
  if (key == BoardKey::Activate) {
    // Tested before the branch that shows the cursor, so Activate on a hidden cursor neither shows
    // it nor gives a point.
    if (!shown_ || !boardInputOn) return std::nullopt;
    return CellCentre(*cell_, state);
  }
  if (!shown_) {
    if (!cell_) cell_ = StartingCell(state);
    shown_ = true;
    return std::nullopt;
  }
  if (key == BoardKey::NextBall || key == BoardKey::PreviousBall) {
    cell_ = FindBall(state, *cell_, key == BoardKey::NextBall).value_or(*cell_);
  } else {
    cell_ = Moved(*cell_, key);
  }
  return std::nullopt;
}

BoardPoint BoardCursor::CellCentre(Cell cell, const engine::GameState& state) {
  // With an origin of 10 and cells 40 wide, column 3 gives x = 10 + 120 + 20 = 150.
  return {state.OriginX + state.CellWidth * cell.column + state.CellWidth / 2,
          state.OriginY + state.CellHeight * cell.row + state.CellHeight / 2};
}

}  // namespace session
