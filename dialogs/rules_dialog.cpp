// TForm2, the rules dialog.
#include "dialogs/rules_dialog.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "dialogs/dialog_geometry.h"
#include "dialogs/dialog_setup.h"
#include "dialogs/rules_text.h"

namespace {

QPlainTextEdit* MakeMemo(QDialog& dialog) {
  auto* memo = new QPlainTextEdit(&dialog);
  memo->setObjectName(QStringLiteral("Memo1"));
  memo->setFont(dialogs::DesignFont(dialogs::kRulesFontFamily, dialogs::kRulesFontPixels));
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setPlainText(dialogs::RulesText());
  dialogs::PlaceAt(*memo, dialogs::kRulesMemo);
  return memo;
}

}  // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Memo1(MakeMemo(*this)),
      BitBtn1(dialogs::MakeCloseButton(*this, dialogs::kRulesCloseButton)) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Правила игры"));
  setFont(dialogs::DesignFont(dialogs::kDialogFontFamily, dialogs::kDialogFontPixels));
  setFixedSize(dialogs::kRulesClientWidth, dialogs::kRulesClientHeight);
  dialogs::CentreOnDesktop(*this);
}
