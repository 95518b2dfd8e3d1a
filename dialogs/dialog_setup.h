// Small helpers shared by the dialogs: placement on the desktop and the OK-kind button.
#pragma once

class QDialog;
class QPushButton;
class QRect;
class QWidget;

namespace dialogs {

// The "Закрыть" button of the standard OK kind: check-mark glyph, default button, closes
// the dialog with the OK result.
QPushButton* MakeCloseButton(QDialog& dialog, const QRect& place);

// Centres the window on the desktop of the screen it appears on (the primary one when it has
// none yet). The help dialogs are centred once, when made, so one the player moved stays where it
// was put; the records view, which cannot be moved, at every showing.
void CentreOnDesktop(QWidget& window);

}  // namespace dialogs
