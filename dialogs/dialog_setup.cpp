// Small helpers shared by the two help dialogs.
#include "dialogs/dialog_setup.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "dialogs/dialog_geometry.h"

namespace dialogs {

QFont DesignFont(const char* family, int pixels) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixels);
  return font;
}

void PlaceAt(QWidget& widget, const Rect& rect) {
  widget.setGeometry(rect.left, rect.top, rect.width, rect.height);
}

QPushButton* MakeCloseButton(QDialog& dialog, const Rect& rect) {
  auto* button = new QPushButton(QStringLiteral("Закрыть"), &dialog);
  button->setObjectName(QStringLiteral("BitBtn1"));
  button->setIcon(dialog.style()->standardIcon(QStyle::SP_DialogOkButton, nullptr, button));
  button->setDefault(true);
  PlaceAt(*button, rect);
  QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
  return button;
}

void CentreOnDesktop(QDialog& dialog) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return;
  }
  const QRect desktop = screen->availableGeometry();
  dialog.move(desktop.center() - dialog.rect().center());
}

}  // namespace dialogs
