// The menu bar from the keyboard: F10, or Alt pressed and released alone, highlights its first
// item; the arrows walk it, Enter or Down open an item, and once an item is chosen or Escape has
// closed the menu the keys go back to the board.
#pragma once

#include <QObject>

class QMenuBar;
class QWidget;

namespace app {

class MenuKeyboard : public QObject {
 public:
  // `back` is the widget that has the keys whenever the menu is not in use.
  MenuKeyboard(QMenuBar& bar, QWidget& back);

  void Open();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void GiveKeysBack();

  QMenuBar& bar_;
  QWidget& back_;
};

}  // namespace app
