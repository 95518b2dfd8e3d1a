// What the window was last told of the keyboard's cursor: its frame's cell and its words.
#pragma once

#include <optional>
#include <string>

#include "engine/state.h"
#include "session/board_cursor.h"
#include "session/front_end.h"

namespace session {

class ShownCursor {
 public:
  explicit ShownCursor(FrontEnd& frontEnd) : frontEnd_(frontEnd) {}

  // Tells the window where the cursor is and what its cell holds, whichever of the two changed.
  void Update(std::optional<Cell> cell, const engine::GameState& state);

 private:
  FrontEnd& frontEnd_;
  std::optional<Cell> cell_;
  std::string words_;
};

}  // namespace session
