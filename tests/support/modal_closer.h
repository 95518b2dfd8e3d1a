// Closes every modal window of the main window's tests as soon as it is up, and notes what it showed.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace test_support {

// What a modal window showed before the watcher closed it.
struct SeenModal {
  QWidget* widget;
  QString title;
  QString text;
  QMessageBox::Icon icon;
};

// Closes every modal window as soon as it is up (error boxes and dialogs alike) and notes it.
// A dialog may be handled by `onDialog` first (for example to type a name and accept it); the
// watcher rejects it only when it is still open afterwards.
class ModalCloser {
 public:
  explicit ModalCloser(std::function<void(QDialog&)> onDialog = {}) : onDialog_(std::move(onDialog)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { CloseActive(); });
    timer_.start();
  }
  std::vector<SeenModal> seen;

 private:
  void CloseActive() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen.push_back({box, box->windowTitle(), box->text(), box->icon()});
      box->button(QMessageBox::Ok)->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      seen.push_back({dialog, dialog->windowTitle(), {}, QMessageBox::NoIcon});
      if (onDialog_) onDialog_(*dialog);
      if (dialog->isVisible()) dialog->reject();
    }
  }
  std::function<void(QDialog&)> onDialog_;
  QTimer timer_;
};

}  // namespace test_support
