// TForm4, the name dialog: a name of up to 99 characters, refused when empty, kept between showings.
#include "dialogs/name_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "dialogs/dialog_geometry.h"
#include "dialogs/name_field.h"
#include "records/records_table.h"
#include "view/fonts.h"

TForm4::TForm4(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Label1(new QLabel(QStringLiteral("Введите своё имя:"), this)),
      Edit1(new dialogs::NameField(QStringLiteral("Имя"), this)),
      Button1(new QPushButton(QStringLiteral("ОК"), this)) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(QStringLiteral("Вы поставили новый рекорд!"));
  setFont(view::DesignFont(dialogs::kDialogFace, dialogs::kDialogFontPoints));
  resize(dialogs::kNameDialogClientSize);
  move(dialogs::kNameDialogPosition);

  Label1->setObjectName(QStringLiteral("Label1"));
  // As wide as its text, as the design's labels size themselves: the installed face is wider than
  // the design's, and a fixed 95 pixels would cut the prompt.
  Label1->move(dialogs::kNameLabel);
  Label1->adjustSize();
  Label1->setBuddy(Edit1);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setAccessibleName(QStringLiteral("Ваше имя"));
  Edit1->setGeometry(dialogs::kNameEdit);
  Edit1->setMaxLength(static_cast<int>(records::kMaxNameLength));
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(dialogs::kNameButton);
  Button1->setDefault(true);
  Button1->setAutoDefault(true);

  setTabOrder(Edit1, Button1);
  connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
}

void TForm4::Button1Click() {
  playerName_ = Edit1->text();
  if (!playerName_.isEmpty()) accept();
}

void TForm4::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Every showing starts in the name field with its text selected, so typing replaces it.
  Edit1->setFocus(Qt::TabFocusReason);
  Edit1->selectAll();
}

void TForm4::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
