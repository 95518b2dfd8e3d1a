// Drives and watches the modal windows a test opens, so that a test of code that shows dialogs or
// error boxes runs through without a player and can never hang.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <string>
#include <utility>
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

// One expected modal window: its object name and what the player does there.
struct ModalStep {
  std::string window;
  std::function<void(QDialog&)> act;
};

// What a modal window showed when it came up.
struct SeenModal {
  QWidget* widget;
  QString title;
  QString text;  // an error box's text; empty for a dialog
  QMessageBox::Icon icon;
};

// Watches from construction on; each modal window that comes up is noted in `seen`.
// - Given steps, it acts only through them: the next step acts on each window that comes up (a
//   window the step leaves open is not acted on twice; one that closes may come again for the next
//   step), and windows after the last step are left alone.
// - Given none, it closes every window at once: an error box by its OK button, a dialog after
//   `onOther` has acted on it (to type a name and accept, say) by rejecting it if still open.
// A watchdog closes whatever is still open after ten seconds.
class ModalDriver {
 public:
  explicit ModalDriver(std::deque<ModalStep> steps = {}, std::function<void(QDialog&)> onOther = {})
      : steps_(std::move(steps)), closesEverything_(steps_.empty()), onOther_(std::move(onOther)) {
    clock_.start();
    timer_.setInterval(kPollMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }
  ModalDriver(const ModalDriver&) = delete;
  ModalDriver& operator=(const ModalDriver&) = delete;

  std::vector<SeenModal> seen;

  // Every step ran, each on the window it named, and the watchdog never had to step in.
  bool Done() const { return steps_.empty() && mismatches_.empty() && !timedOut_; }
  bool TimedOut() const { return timedOut_; }
  // "expected <name>, saw <name>" for each step that met another window.
  const std::vector<std::string>& Mismatches() const { return mismatches_; }

 private:
  static constexpr int kPollMs = 10;
  static constexpr int kWatchdogMs = 10000;

  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (clock_.elapsed() > kWatchdogMs) {
      if (!steps_.empty() || dialog != nullptr) timedOut_ = true;
      steps_.clear();
      if (dialog != nullptr) dialog->reject();
      return;
    }
    if (dialog == nullptr || !dialog->isVisible()) {
      if (modal == nullptr) last_ = nullptr;
      return;
    }
    if (dialog == last_ || (steps_.empty() && !closesEverything_)) return;
    auto* box = qobject_cast<QMessageBox*>(dialog);
    seen.push_back({dialog, dialog->windowTitle(), box != nullptr ? box->text() : QString(),
                    box != nullptr ? box->icon() : QMessageBox::NoIcon});
    if (!steps_.empty()) {
      const ModalStep step = steps_.front();
      steps_.pop_front();
      const std::string name = dialog->objectName().toStdString();
      if (name != step.window) mismatches_.push_back("expected " + step.window + ", saw " + name);
      step.act(*dialog);
      last_ = dialog->isVisible() ? dialog : nullptr;
    } else if (box != nullptr) {
      box->button(QMessageBox::Ok)->click();
    } else {
      if (onOther_) onOther_(*dialog);
      if (dialog->isVisible()) dialog->reject();
    }
  }

  std::deque<ModalStep> steps_;
  const bool closesEverything_;
  std::function<void(QDialog&)> onOther_;
  std::vector<std::string> mismatches_;
  QDialog* last_ = nullptr;
  bool timedOut_ = false;
  QElapsedTimer clock_;
  QTimer timer_;
};

// Shows the dialog with exec() and runs `inside` once its modal loop is up; `inside` should close
// it. Returns exec()'s result; `timedOut` tells whether the watchdog had to close it instead.
inline int RunModal(QDialog& dialog, const std::function<void()>& inside, bool* timedOut) {
  ModalDriver driver({{dialog.objectName().toStdString(), [&](QDialog&) { inside(); }}});
  const int result = dialog.exec();
  *timedOut = driver.TimedOut();
  return result;
}

}  // namespace test_support
