// The keyboard's cursor on the board: whether it shows, which cell it is on, how the keys move it
// and where a key press acts as a mouse release would.
#pragma once

#include <optional>

#include "engine/state.h"

namespace session {

// The keys the board listens to, named by what they do rather than by any toolkit's key codes.
enum class BoardKey {
  Left,
  Right,
  Up,
  Down,
  RowStart,   // Home
  RowEnd,     // End
  TopRow,     // PageUp
  BottomRow,  // PageDown
  Activate,   // Space, Enter
  Escape,     // ends the intro; nothing on the board
  // The keys of a player who cannot see the board: they show the cursor as the others do.
  ReadRow,       // R: the cursor's row told (again: the next row), the cursor stays
  ReadColumn,    // C: its column
  NextBall,      // N: the cursor to the next ball in reading order (of the selected ball's colour)
  PreviousBall,  // Shift+N
  Help,          // F1: these keys told, also during the intro
};

struct Cell {
  int column = 0;
  int row = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Readable cells in test failures and logs.
template <typename Stream>
Stream& operator<<(Stream& out, const Cell& cell) {
  out << '(' << cell.column << ", " << cell.row << ')';
  return out;
}

// A point in the board control's own pixels, as a mouse release reports it.
struct BoardPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const BoardPoint&, const BoardPoint&) = default;
};

// Until the first game starts (during the intro) the cursor is hidden and ignores every key.
class BoardCursor {
 public:
  // A new game is on: the cursor hides and the next key shows it where a fresh cursor starts.
  void GameStarted();
  // The player used the mouse on the board: the cursor steps aside and keeps its cell.
  void MouseUsed();

  // A key on the main window during a game. A hidden cursor is shown by any cursor key, on the
  // cell it last had (or where a fresh cursor starts) without moving. Space/Enter on a shown cursor
  // release the mouse at its cell, but only while the board takes input: a press during a turn is
  // dropped, never saved for later, while the moving keys keep working. N and Shift+N go to the
  // ball FindBall finds, or stay where none is. Returns the point to hand
  // to the game's mouse-release handler, exactly as a release there, if the key asks for one.
  std::optional<BoardPoint> Press(BoardKey key, const engine::GameState& state, bool boardInputOn);

  // The cell of a shown cursor.
  std::optional<Cell> ShownCell() const;

  // The middle of a cell in the hit test's own pixels (the control's, at the current scale),
  // which that hit test maps back to the same cell.
  static BoardPoint CellCentre(Cell cell, const engine::GameState& state);

 private:
  static Cell StartingCell(const engine::GameState& state);

  bool gameOn_ = false;
  bool shown_ = false;
  std::optional<Cell> cell_;
};

}  // namespace session
