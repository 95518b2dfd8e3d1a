// What the window was last told of the keyboard's cursor: its frame's cell and its words.
#pragma once

#include <optional>
#include <string>

#include "session/board_cursor.h"
#include "session/front_end.h"

namespace session {

class ShownCursor {
 public:
  explicit ShownCursor(FrontEnd& frontEnd) : frontEnd_(frontEnd) {}

  // Tells the window where the cursor is and the words of its cell (empty without a cell),
  // whichever of the two changed.
  void Update(std::optional<Cell> cell, const std::string& words);

 private:
  FrontEnd& frontEnd_;
  std::optional<Cell> cell_;
  std::string words_;
};

}  // namespace session
