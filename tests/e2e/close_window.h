// Asking an X window to close the way its close box does, kept apart from Qt (Xlib's macros clash).
#pragma once

namespace e2e {

// Sends WM_DELETE_WINDOW to the window on the given display; false when the display cannot be opened.
bool RequestWindowClose(const char* display, unsigned long window);

}  // namespace e2e
