// Starting the private X server and timing one program's start on it.
#include "startup_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace startup {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kWindowTimeout = std::chrono::seconds(30);
constexpr auto kMemoryDelay = std::chrono::seconds(1);

void QuietOutput() {
  const int null = open("/dev/null", O_WRONLY);
  if (null < 0) return;
  dup2(null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
  close(null);
}

long ReadPeakRssKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  throw std::runtime_error("no VmHWM for process " + std::to_string(pid));
}

void EndProcess(pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
}

// Blocks on the X connection (no sleeping in a loop) until a window that is a child of the root
// and not override-redirect (so no menu or tooltip) is mapped. The poll's timeout only lets a
// program that died early be noticed.
bool WaitForTopLevelMap(Display* display, pid_t pid, Clock::time_point deadline) {
  const Window root = DefaultRootWindow(display);
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  while (Clock::now() < deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) return true;
    }
    if (poll(&connection, 1, 200) == 0 && waitpid(pid, nullptr, WNOHANG) == pid) return false;
  }
  return false;
}

}  // namespace

PrivateXServer::PrivateXServer() {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    close(pipeEnds[0]);
    QuietOutput();
    const std::string fd = std::to_string(pipeEnds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  // Xvfb writes its display number once it accepts connections.
  std::string number;
  char c = 0;
  while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipeEnds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
  name_ = ":" + number;
  display_ = XOpenDisplay(name_.c_str());
  if (display_ == nullptr) throw std::runtime_error("cannot connect to Xvfb on " + name_);
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  XSync(display_, False);
}

PrivateXServer::~PrivateXServer() {
  if (display_ != nullptr) XCloseDisplay(display_);
  if (pid_ > 0) EndProcess(pid_);
}

Measurement MeasureOnce(PrivateXServer& server, const std::vector<std::string>& argv, const std::string& workDir) {
  Display* display = server.Connection();
  // Events of the previous program's windows are not this one's.
  XSync(display, True);
  std::vector<char*> args;
  for (const std::string& argument : argv) args.push_back(const_cast<char*>(argument.c_str()));
  args.push_back(nullptr);

  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (chdir(workDir.c_str()) != 0) _exit(126);
    setenv("DISPLAY", server.Name().c_str(), 1);
    // The player's defaults: the X display and whatever sound output the system has.
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("SDL_AUDIODRIVER");
    QuietOutput();
    execv(args[0], args.data());
    _exit(127);
  }
  if (!WaitForTopLevelMap(display, pid, start + kWindowTimeout)) {
    EndProcess(pid);
    throw std::runtime_error(argv[0] + " showed no window");
  }
  Measurement result;
  result.startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::this_thread::sleep_for(kMemoryDelay);
  result.peakRssKb = ReadPeakRssKb(pid);
  EndProcess(pid);
  return result;
}

}  // namespace startup
