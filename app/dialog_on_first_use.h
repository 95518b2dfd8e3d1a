// A dialog of the main window that is built the first time it is asked for and then kept for the run.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>

namespace app {

// Most runs never open the rules, the about box, the name entry or the records table, so none of
// them is built before the window shows. Once built, a dialog lives as a child of the main window
// until the program ends and keeps its state (text typed, scroll position) between showings.
// It reads like the pointer it stands for: `Form2->exec()`, `*Form4`, a QWidget* comparison.
template <typename Dialog>
class DialogOnFirstUse {
 public:
  using Maker = std::function<Dialog*(QWidget* owner)>;

  // `make` builds a dialog that needs more than its owner; by default it is `new Dialog(owner)`.
  explicit DialogOnFirstUse(QWidget* owner, Maker make = {}) : owner_(owner), make_(std::move(make)) {}
  DialogOnFirstUse(const DialogOnFirstUse&) = delete;
  DialogOnFirstUse& operator=(const DialogOnFirstUse&) = delete;

  Dialog* Get() {
    if (dialog_ == nullptr) dialog_ = make_ ? make_(owner_) : new Dialog(owner_);
    return dialog_;
  }
  Dialog* operator->() { return Get(); }
  Dialog& operator*() { return *Get(); }
  operator Dialog*() { return Get(); }  // NOLINT: stands in for the plain pointer

 private:
  QWidget* owner_;
  Maker make_;
  // The owner deletes its children; a guarded pointer never dangles after that.
  QPointer<Dialog> dialog_;
};

}  // namespace app
