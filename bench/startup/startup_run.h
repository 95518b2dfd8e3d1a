// One timed start of a program under a private X server: exec to its first top-level window, and its peak memory.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace startup {

// An Xvfb of our own on a display number it picks itself, with a connection that watches the
// root window's children being mapped.
class PrivateXServer {
 public:
  PrivateXServer();
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  // ":N", for DISPLAY.
  const std::string& Name() const { return name_; }
  Display* Connection() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
  Display* display_ = nullptr;
};

struct Measurement {
  double startupMs = 0;  // fork/exec to the first MapNotify of a top-level window
  long peakRssKb = 0;    // VmHWM one second after that map
};

// Starts argv[0] with `arguments` in `workDir` on the server's display, waits for its first
// top-level window to be mapped, reads VmHWM a second later and ends the program. Throws
// std::runtime_error when the program dies or shows no window within half a minute.
Measurement MeasureOnce(PrivateXServer& server, const std::vector<std::string>& argv, const std::string& workDir);

}  // namespace startup
