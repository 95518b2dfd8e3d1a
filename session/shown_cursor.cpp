// The cursor's frame and words, sent to the window only when they change.
#include "session/shown_cursor.h"

#include <utility>

#include "session/cell_description.h"

namespace session {

void ShownCursor::Update(std::optional<Cell> cell, const engine::GameState& state) {
  if (cell != cell_) {
    cell_ = cell;
    frontEnd_.ShowCursor(cell);
  }
  std::string words = cell ? DescribeCell(state, cell->column, cell->row) : std::string();
  if (words != words_) {
    words_ = std::move(words);
    frontEnd_.DescribeCursor(words_);
  }
}

}  // namespace session
