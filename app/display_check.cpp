// The display check: the X connection is opened the way Qt's X platform opens it (libxcb, DISPLAY
// and its authority), the Wayland socket the way libwayland finds it.
#include "app/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace app {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool XDisplayAnswers() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

// A compositor's socket: WAYLAND_DISPLAY as a path, or as a name in XDG_RUNTIME_DIR.
bool WaylandAnswers(const std::string& display) {
  const std::string runtime = Variable("XDG_RUNTIME_DIR");
  if (display.front() != '/' && runtime.empty()) return false;
  const std::string path = display.front() == '/' ? display : runtime + "/" + display;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return answers;
}

// The command as the shell would take it back.
std::string Quoted(const std::string& command) {
  if (!command.empty() &&
      command.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_./+-") ==
          std::string::npos)
    return command;
  std::string quoted = "'";
  for (const char c : command) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::optional<std::string> MissingDisplay(const std::string& command) {
  if (!Variable("QT_QPA_PLATFORM").empty()) return std::nullopt;
  if (XDisplayAnswers()) return std::nullopt;
  const std::string wayland = Variable("WAYLAND_DISPLAY");
  // A socket handed down by the compositor that started the game is its own to judge.
  if (!Variable("WAYLAND_SOCKET").empty() || (!wayland.empty() && WaylandAnswers(wayland))) return std::nullopt;

  const std::string x = Variable("DISPLAY");
  std::string why = x.empty() ? "DISPLAY is not set" : "no X display answers at DISPLAY=" + x;
  if (!wayland.empty()) why += ", and no Wayland compositor at WAYLAND_DISPLAY=" + wayland;
  return "No display found (" + why +
         "). Run the game on a desktop, or in a virtual one:  xvfb-run -s '-screen 0 1280x800x24' " + Quoted(command);
}

}  // namespace app
