// A private X server for tests that drive a real program, and the xdotool steps they share.
#pragma once

#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

namespace test_support {

// Xvfb on a display number it picks itself, so parallel runs never collide. Once started,
// DISPLAY and QT_QPA_PLATFORM point this process (and what it starts) at it; the server ends
// with the object.
class PrivateXServer {
 public:
  PrivateXServer() = default;
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;
  ~PrivateXServer();

  // False when the server did not come up.
  bool Start();

 private:
  QProcess server_;
};

// ":N" of the private X server once started.
const QString& Display();

// Runs a tool on the private display and returns its standard output, trimmed; a tool that
// outlasts `timeoutMs` is killed and fails the running test.
QString RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 10000);

// The first visible window titled `name`, waiting up to `timeoutMs` for it; empty if none.
QString FindVisibleWindow(const QString& name, int timeoutMs = 60000);

// The window's frame on the screen as xdotool reports it.
QRect WindowGeometry(const QString& window);

// A left click at a screen position.
void ClickAt(const QPoint& screen);

}  // namespace test_support
