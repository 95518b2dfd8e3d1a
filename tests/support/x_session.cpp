// The private X server and the xdotool steps shared by the tests that drive a real program.
#include "tests/support/x_session.h"

#include <gtest/gtest.h>

#include <QProcessEnvironment>

namespace test_support {
namespace {

// One string for the whole process: Start() writes it, and Display() and RunTool() read it. It
// stays empty until a server has reported its number.
QString& DisplayName() {
  static QString display;
  return display;
}

}  // namespace

PrivateXServer::~PrivateXServer() {
  if (server_.state() == QProcess::NotRunning) return;
  server_.terminate();
  server_.waitForFinished(5000);
}

bool PrivateXServer::Start() {
  server_.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
  // With -displayfd 1 the server prints its display number on standard output once it is ready, so
  // the first readable line is also the ready signal; "99" becomes ":99".
  if (!server_.waitForStarted() || !server_.waitForReadyRead(20000)) return false;
  DisplayName() = QStringLiteral(":") + QString::fromLatin1(server_.readLine()).trimmed();
  qputenv("DISPLAY", DisplayName().toLatin1());
  qputenv("QT_QPA_PLATFORM", "xcb");
  return true;
}

const QString& Display() { return DisplayName(); }

QString RunTool(const QString& program, const QStringList& arguments, int timeoutMs) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), Display());
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    // Waits for the killed process to end, so the QProcess is not destroyed while it still runs.
    process.waitForFinished();
    ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString() << " timed out";
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString FindVisibleWindow(const QString& name, int timeoutMs) {
  // Matches come one per line, so "123\n456" gives "123"; empty output splits into one empty
  // string.
  return RunTool(QStringLiteral("xdotool"), {"search", "--sync", "--onlyvisible", "--name", name}, timeoutMs)
      .split('\n')
      .value(0);
}

QRect WindowGeometry(const QString& window) {
  QRect g;
  for (const QString& line : RunTool(QStringLiteral("xdotool"), {"getwindowgeometry", "--shell", window}).split('\n')) {
    const QStringList pair = line.split('=');
    if (pair.size() != 2) continue;
    const int value = pair[1].toInt();
    // Moving keeps the size and resizing keeps the corner, so the lines may come in any order:
    // X=10 and WIDTH=640 give left 10, right 649.
    if (pair[0] == "X") g.moveLeft(value);
    if (pair[0] == "Y") g.moveTop(value);
    if (pair[0] == "WIDTH") g.setWidth(value);
    if (pair[0] == "HEIGHT") g.setHeight(value);
  }
  return g;
}

void ClickAt(const QPoint& screen) {
  // The sync option waits for the pointer to move, so the click that follows lands at the new
  // place.
  RunTool(QStringLiteral("xdotool"), {"mousemove", "--sync", QString::number(screen.x()), QString::number(screen.y())});
  RunTool(QStringLiteral("xdotool"), {"click", "1"});
}

}  // namespace test_support
