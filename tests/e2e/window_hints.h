// Reading back what a window tells the window manager, kept apart from Qt (Xlib's macros clash).
#pragma once

namespace e2e {

// The Motif window manager hints (_MOTIF_WM_HINTS) and the fixed-size part of WM_NORMAL_HINTS.
struct WindowHints {
  bool read = false;  // the window carries _MOTIF_WM_HINTS
  unsigned long flags = 0;
  unsigned long functions = 0;
  unsigned long decorations = 0;
  bool fixedSize = false;  // a minimum and a maximum size are given and equal
};

WindowHints ReadWindowHints(const char* display, unsigned long window);

}  // namespace e2e
