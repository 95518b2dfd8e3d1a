// _MOTIF_WM_HINTS and WM_NORMAL_HINTS through Xlib.
#include "window_hints.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e {

// Opens its own connection to the X server, copies the two properties of one window into a
// WindowHints and closes the connection again. If the display cannot be opened, or a property is
// missing or malformed, the fields that depend on it keep their defaults.
WindowHints ReadWindowHints(const char* displayName, unsigned long window) {
  WindowHints hints;
  Display* display = XOpenDisplay(displayName);
  if (display == nullptr) return hints;
  const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, motif, 0, 5, False, AnyPropertyType, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr && format == 32 && count >= 3) {
    // Format-32 properties come back as an array of long, whatever the platform's width.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    hints.read = true;
    hints.flags = values[0];
    hints.functions = values[1];
    hints.decorations = values[2];
  }
  // Stands outside the check above because Xlib can hand back memory for a property of the wrong
  // format or length too, and the caller has to free it.
  if (data != nullptr) XFree(data);
  XSizeHints size{};
  long supplied = 0;
  if (XGetWMNormalHints(display, window, &size, &supplied) != 0) {
    hints.fixedSize = (size.flags & PMinSize) != 0 && (size.flags & PMaxSize) != 0 &&
                      size.min_width == size.max_width && size.min_height == size.max_height;
  }
  XCloseDisplay(display);
  return hints;
}

}  // namespace e2e
