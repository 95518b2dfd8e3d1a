// The name dialog: a name of up to 99 characters, refused when empty, kept between showings.
#include "records/name_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "records/dialog_geometry.h"
#include "records/records_table.h"
#include "view/fonts.h"

namespace records {

TForm4::TForm4(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      label1_(new QLabel(QStringLiteral("Введите своё имя:"), this)),
      edit1_(new QLineEdit(QStringLiteral("Имя"), this)),
      button1_(new QPushButton(QStringLiteral("ОК"), this)) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(QStringLiteral("Вы поставили новый рекорд!"));
  setFont(view::DesignFont(view::kDefaultFace, kDialogFontPoints));
  resize(kNameDialogClientSize);
  move(kNameDialogPosition);

  label1_->setObjectName(QStringLiteral("Label1"));
  // As wide as its text, as the design's labels size themselves: the installed face is wider than
  // the design's, and a fixed 95 pixels would cut the prompt.
  label1_->move(kLabel1Rect.topLeft());
  label1_->adjustSize();
  edit1_->setObjectName(QStringLiteral("Edit1"));
  edit1_->setGeometry(kEdit1Rect);
  edit1_->setMaxLength(static_cast<int>(kMaxNameLength));
  button1_->setObjectName(QStringLiteral("Button1"));
  button1_->setGeometry(kButton1Rect);
  button1_->setDefault(true);
  button1_->setAutoDefault(true);

  setTabOrder(edit1_, button1_);
  connect(button1_, &QPushButton::clicked, this, &TForm4::Button1Click);
}

void TForm4::Button1Click() {
  playerName_ = edit1_->text();
  if (!playerName_.isEmpty()) accept();
}

void TForm4::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Every showing starts in the name field with its text selected, so typing replaces it.
  edit1_->setFocus(Qt::TabFocusReason);
  edit1_->selectAll();
}

void TForm4::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace records
