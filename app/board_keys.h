// Which keys of the main window play on the board; every other key is left to the menu bar and
// the toolkit.
#pragma once

#include <optional>

#include "session/board_cursor.h"

class QKeyEvent;

namespace app {

// Arrows, Home, End, PageUp and PageDown move the cursor; Space and Enter (either of them) act at
// its cell; Escape ends the intro. R and C read the cursor's row and column, N and Shift+N find
// balls, F1 tells the keys; the letters act by their place on the keyboard whatever the layout
// (К, С and Т on a Russian one). With Shift (but for Shift+N), Ctrl, Alt or Meta held the key is
// not the board's, and a held Space or Enter acts once: its repeats would select again the ball
// that has just moved.
std::optional<session::BoardKey> BoardKeyOf(const QKeyEvent& event);

}  // namespace app
