// Helpers shared by the tests of the real main window: small file helpers, the window opened the
// way main() opens it, and its parts reached by their designer names as a player or the event
// loop would reach them.
#pragma once

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/main_window.h"
#include "app/program.h"
#include "engine/geometry.h"
#include "session/session.h"
#include "tests/support/scratch_folder.h"

namespace test_support {

// A scratch folder that is the working folder while it lives, as the game's own folder is when it
// plays: the records file and the media are looked up there.
class WorkingFolder {
 public:
  WorkingFolder() : previous_(QDir::currentPath()) { QDir::setCurrent(QString::fromStdString(folder_.Text())); }
  ~WorkingFolder() { QDir::setCurrent(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  QString Path(const std::string& name) const { return QString::fromStdString(folder_.Text(name)); }

 private:
  ScratchFolder folder_;
  QString previous_;
};

// Counts the events of one type that reach a widget while it lives.
class EventCounter : public QObject {
 public:
  EventCounter(QWidget& widget, QEvent::Type type, int& count) : type_(type), count_(count) {
    widget.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) ++count_;
    return false;
  }

 private:
  QEvent::Type type_;
  int& count_;
};

inline QPoint CellCentre(int column, int row) {
  return {engine::CellX(column) + engine::kCellWidth / 2, engine::CellY(row) + engine::kCellHeight / 2};
}

inline QString ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<missing>");
  return QString::fromUtf8(file.readAll());
}

inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

inline void WriteText(const QString& path, const QByteArray& text) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
}

// Music off in the file: most tests need no intro music, whose file the working folder lacks.
inline constexpr const char* kQuietSettings = "[Main]\nMusic=1\n";

// A part of the window by its designer name; a test that finds none fails on the null pointer.
template <typename Part>
Part* Child(const QObject& window, const char* name) {
  return window.findChild<Part*>(QString::fromLatin1(name));
}

inline QAction* Item(const QObject& window, const char* name) { return Child<QAction>(window, name); }
inline QTimer* TimerNamed(const QObject& window, const char* name) { return Child<QTimer>(window, name); }

// One tick of a timer, as the event loop would deliver it.
inline void Tick(QTimer& timer) { QMetaObject::invokeMethod(&timer, "timeout"); }

inline session::StartOptions Options(const QString& iniPath, std::uint32_t seed) {
  session::StartOptions options;
  options.settingsPath = iniPath.toStdString();
  options.seed = seed;
  return options;
}

// The game opened as main() opens it (app::Program: the sound, the window, the session), used like
// a pointer to its window; reset() closes the whole game.
class GameWindow {
 public:
  GameWindow() = default;
  explicit GameWindow(session::StartOptions options) : program_(std::make_unique<app::Program>(std::move(options))) {}

  TForm1* operator->() const { return &program_->Window(); }
  TForm1& operator*() const { return program_->Window(); }
  TForm1* get() const { return program_ ? &program_->Window() : nullptr; }
  session::Session& Session() const { return program_->Session(); }
  void reset() { program_.reset(); }

 private:
  std::unique_ptr<app::Program> program_;
};

// The window as main() makes it: FormCreate, shown with the intro over the board.
inline GameWindow OpenAtIntro(const QString& iniPath, const char* settings, std::uint32_t seed = 7) {
  if (settings != nullptr) WriteText(iniPath, settings);
  auto form = GameWindow(Options(iniPath, seed));
  form->show();
  QCoreApplication::processEvents();
  return form;
}

// The window with the intro shown and its timer stopped before any tick, for tests that drive
// the ticks themselves.
inline GameWindow OpenWithIntroHeld(const QString& iniPath, const char* settings, std::uint32_t seed = 7) {
  if (settings != nullptr) WriteText(iniPath, settings);
  auto form = GameWindow(Options(iniPath, seed));
  TimerNamed(*form, "Timer3")->stop();
  form->show();
  QCoreApplication::processEvents();
  return form;
}

// Lets the event loop run until the frames the session asked for have played on its clock (a new
// game's growth, a walk, a removal): true once the clock has no wait left.
inline bool PlayedOut(const QObject& window, int timeoutMs = 10000) {
  QCoreApplication::processEvents();
  QTimer* clock = TimerNamed(window, "SessionClock");
  return clock != nullptr && QTest::qWaitFor([clock] { return !clock->isActive(); }, timeoutMs);
}

// The same, with the intro clicked away: the first game is on the board, grown.
inline GameWindow OpenPlaying(const QString& iniPath, const char* settings, std::uint32_t seed = 7) {
  auto form = OpenAtIntro(iniPath, settings, seed);
  QTest::mouseClick(Child<QWidget>(*form, "Image2"), Qt::LeftButton, {}, QPoint(320, 145));
  PlayedOut(*form);
  return form;
}

}  // namespace test_support
