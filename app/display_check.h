// Whether the game has a display for its window, asked before the application object is made: Qt
// ends the program with abort(), and a core dump, when the platform it picked cannot connect.
#pragma once

#include <optional>
#include <string>

namespace app {

// Nothing when an X display answers, when a Wayland compositor named by WAYLAND_DISPLAY answers,
// or when QT_QPA_PLATFORM names the platform (the player's choice stands, offscreen too).
// Otherwise the one line to print: what is missing, and how to start `command` in a virtual display.
std::optional<std::string> MissingDisplay(const std::string& command);

}  // namespace app
