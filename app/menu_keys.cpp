// The menu bar's keyboard walk: the toolkit's own, switched on, entered by F10 as by a lone Alt,
// and the focus handed back to the board when it ends.
#include "app/menu_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>

namespace app {
namespace {

// The application's style in every respect but one: the bar walks with the keys, which not every
// style lets it do. The bar looks exactly as before.
class KeyboardMenuStyle : public QProxyStyle {
 public:
  KeyboardMenuStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_MenuBar_AltKeyNavigation) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

MenuKeyboard::MenuKeyboard(QMenuBar& bar, QWidget& back) : QObject(&bar), bar_(bar), back_(back) {
  auto* style = new KeyboardMenuStyle;
  style->setParent(&bar);
  bar.setStyle(style);
  bar.installEventFilter(this);
  connect(&bar, &QMenuBar::triggered, this, [this] { GiveKeysBack(); });
}

void MenuKeyboard::Open() {
  if (bar_.actions().isEmpty()) return;
  // The toolkit enters its keyboard walk on a lone Alt: the first title highlighted and no menu
  // dropped open until Down or Enter, the arrows moving along the titles, Escape or Alt leaving.
  // F10 enters the same walk the same way, as a lone Alt pressed and released on the window.
  QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : bar_.window();
  QKeyEvent altOverride(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
  QCoreApplication::sendEvent(target, &altOverride);
  QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  QCoreApplication::sendEvent(target, &altDown);
  QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &altUp);
}

void MenuKeyboard::GiveKeysBack() {
  if (bar_.hasFocus()) back_.setFocus(Qt::MenuBarFocusReason);
}

bool MenuKeyboard::eventFilter(QObject* watched, QEvent* event) {
  // Escape on the bar clears its highlight; once the bar has handled it, the board takes the keys.
  if (watched == &bar_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (bar_.activeAction() == nullptr) GiveKeysBack();
        },
        Qt::QueuedConnection);
  }
  return false;
}

}  // namespace app
