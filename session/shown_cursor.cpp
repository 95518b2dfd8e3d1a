// The cursor's frame and words, sent to the window only when they change.
#include "session/shown_cursor.h"

namespace session {

void ShownCursor::Update(std::optional<Cell> cell, const std::string& words) {
  if (cell != cell_) {
    cell_ = cell;
    frontEnd_.ShowCursor(cell);
  }
  if (words != words_) {
    words_ = words;
    frontEnd_.DescribeCursor(words_);
  }
}

}  // namespace session
