// TForm2, the rules dialog.
#include "dialogs/rules_dialog.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs/dialog_geometry.h"
#include "dialogs/dialog_setup.h"
#include "dialogs/rules_text.h"
#include "view/fonts.h"

namespace {

// Builds the rules window: the memo is created and filled while the members are initialised, and
// the constructor body then names, sizes and places the dialog. The memo is a child of the dialog,
// so Qt deletes the two together.
QPlainTextEdit* MakeMemo(QDialog& dialog) {
  auto* memo = new QPlainTextEdit(&dialog);
  memo->setObjectName(QStringLiteral("Memo1"));
  memo->setAccessibleName(QStringLiteral("Правила игры"));
  memo->setFont(view::DesignFont(dialogs::kRulesFace, dialogs::kRulesFontPoints));
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Wrapping at the memo's width keeps long lines readable with the horizontal bar off.
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setPlainText(dialogs::RulesText());
  memo->setGeometry(dialogs::kRulesMemo);
  return memo;
}

}  // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      Memo1(MakeMemo(*this)),
      BitBtn1(dialogs::MakeCloseButton(*this, dialogs::kRulesCloseButton)) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Правила игры"));
  // Child widgets inherit this font except where they set their own, as the memo does.
  setFont(view::DesignFont(dialogs::kDialogFace, dialogs::kDialogFontPoints));
  setFixedSize(dialogs::kRulesClientSize);
  dialogs::CentreOnDesktop(*this);
}
