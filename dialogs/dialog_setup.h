// Small helpers shared by the two help dialogs: design fonts, placement and the OK-kind button.
#pragma once

#include <QFont>

class QDialog;
class QPushButton;
class QWidget;

namespace dialogs {

struct Rect;

// A font by its design face name at a character height in pixels.
QFont DesignFont(const char* family, int pixels);

void PlaceAt(QWidget& widget, const Rect& rect);

// The "Закрыть" button of the standard OK kind: check-mark glyph, default button, closes
// the dialog with the OK result.
QPushButton* MakeCloseButton(QDialog& dialog, const Rect& rect);

// Centres the dialog on the desktop it will appear on; done once, so a dialog the player
// moved stays where it was put for the rest of the run.
void CentreOnDesktop(QDialog& dialog);

}  // namespace dialogs
