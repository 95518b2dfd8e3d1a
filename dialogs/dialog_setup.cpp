// Small helpers shared by the dialogs.
#include "dialogs/dialog_setup.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QStyle>

namespace dialogs {

// Builds the closing button the dialogs share, whose click ends the dialog through accept(), and
// centres a window within a screen's available area.
QPushButton* MakeCloseButton(QDialog& dialog, const QRect& place) {
  auto* button = new QPushButton(QStringLiteral("Закрыть"), &dialog);
  button->setObjectName(QStringLiteral("BitBtn1"));
  button->setIcon(dialog.style()->standardIcon(QStyle::SP_DialogOkButton, nullptr, button));
  button->setDefault(true);
  button->setGeometry(place);
  QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
  return button;
}

void CentreOnDesktop(QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // The window needs its final size first: a 487 × 183 box has its centre at (243, 91), so a
  // screen centre of (959, 519) puts its corner at (716, 428).
  window.move(screen->availableGeometry().center() - window.rect().center());
}

}  // namespace dialogs
