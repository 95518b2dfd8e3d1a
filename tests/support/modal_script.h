// Drives modal dialogs from a test: each step waits for the named modal window and acts on it;
// a watchdog closes anything still open so a failing test can never hang.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

// Types text as key presses carrying it; QTest's own typing knows only Latin letters.
inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar character : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

struct ModalStep {
  std::string window;  // objectName of the modal dialog the step expects
  std::function<void(QDialog&)> act;
};

class ModalScript {
 public:
  explicit ModalScript(std::deque<ModalStep> steps) : steps_(std::move(steps)) {}

  // Call before the code that opens the dialogs; polls until every step has run.
  void Start() {
    clock_.start();
    Poll();
  }

  bool Done() const { return steps_.empty(); }
  // The watchdog had to close what was still open.
  bool TimedOut() const { return timedOut_; }
  const std::vector<std::string>& Seen() const { return seen_; }

 private:
  static constexpr int kPollMs = 10;
  static constexpr int kWatchdogMs = 10000;

  void Poll() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (clock_.elapsed() > kWatchdogMs) {
      timedOut_ = true;
      if (!steps_.empty() || dialog != nullptr) {
        ADD_FAILURE() << "modal script timed out with " << steps_.size() << " steps left";
      }
      steps_.clear();
      if (dialog != nullptr) dialog->reject();
    } else if (dialog == nullptr) {
      last_ = nullptr;
    } else if (!steps_.empty() && dialog->isVisible() && dialog != last_) {
      const ModalStep step = steps_.front();
      steps_.pop_front();
      seen_.push_back(dialog->objectName().toStdString());
      EXPECT_EQ(dialog->objectName().toStdString(), step.window);
      step.act(*dialog);
      // A dialog the step left open is not acted on twice; one it closed may come again.
      last_ = dialog->isVisible() ? dialog : nullptr;
    }
    if (!steps_.empty() || QApplication::activeModalWidget() != nullptr) {
      QTimer::singleShot(kPollMs, &context_, [this] { Poll(); });
    }
  }

  std::deque<ModalStep> steps_;
  std::vector<std::string> seen_;
  QDialog* last_ = nullptr;
  bool timedOut_ = false;
  QElapsedTimer clock_;
  QObject context_;  // pending polls die with the script
};

// Shows the dialog with exec() and runs `inside` once its modal loop is up; `inside` should close
// it. Returns exec()'s result; `timedOut` tells whether the watchdog had to close it instead.
inline int RunModal(QDialog& dialog, const std::function<void()>& inside, bool* timedOut) {
  ModalScript script({{dialog.objectName().toStdString(), [&](QDialog&) { inside(); }}});
  script.Start();
  const int result = dialog.exec();
  *timedOut = script.TimedOut();
  return result;
}

}  // namespace test_support
