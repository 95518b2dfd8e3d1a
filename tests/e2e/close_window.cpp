// WM_DELETE_WINDOW through Xlib: with no window manager on the test server, nobody else sends it.
#include "close_window.h"

#include <X11/Xlib.h>

namespace e2e {

bool RequestWindowClose(const char* displayName, unsigned long window) {
  Display* display = XOpenDisplay(displayName);
  if (display == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
  XCloseDisplay(display);
  return true;
}

}  // namespace e2e
