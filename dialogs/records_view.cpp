// TForm5, the records view: reads the file at every showing and draws it on a fresh copy of its picture.
#include "dialogs/records_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QShowEvent>
#include <QString>
#include <utility>

#include "dialogs/dialog_geometry.h"
#include "dialogs/dialog_setup.h"
#include "view/pictures.h"

namespace {

const QColor kFrameGrey(192, 192, 192);

// A stand-in when the resource is missing, so the view still shows its table.
QImage PlainPicture() {
  QImage picture(dialogs::kRecordsPictureSize, QImage::Format_RGB32);
  picture.fill(kFrameGrey);
  QPainter painter(&picture);
  painter.fillRect(dialogs::kRecordsPanelRect, Qt::black);
  return picture;
}

}  // namespace

TForm5::TForm5(QWidget* parent, std::filesystem::path file)
    : TForm5(QImage(QString::fromUtf8(view::kRecordsPicturePath)), parent, std::move(file)) {}

TForm5::TForm5(const QImage& picture, QWidget* parent, std::filesystem::path file)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      Image1(new dialogs::RecordsPicture(this)),
      blankPicture_(picture.isNull() ? PlainPicture() : picture),
      file_(std::move(file)) {
  setObjectName(QStringLiteral("Form5"));
  setWindowTitle(QStringLiteral("Рекорды"));
  setFixedSize(dialogs::kRecordsViewClientSize);
  Image1->setGeometry(dialogs::kRecordsImageRect);
  Image1->SetPicture(blankPicture_);
  // The table holds the focus, so that a screen reader reads its rows (its description) at once.
  Image1->setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(Image1);
}

const QImage& TForm5::Picture() const { return Image1->Picture(); }

void TForm5::showEvent(QShowEvent* event) {
  FormShow();
  // Centred on the desktop, not over the main window that owns it.
  dialogs::CentreOnDesktop(*this);
  QDialog::showEvent(event);
}

void TForm5::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
      event->accept();
      accept();
      return;
    }
  }
  QDialog::keyPressEvent(event);
}

void TForm5::FormShow() {
  // A file that cannot be read shows the table a first run would have written.
  if (!records::LoadRecords(table_, file_)) records::MakeDefaultRecords(table_);
  Image1->SetPicture(blankPicture_, table_, openingRow_);
  openingRow_.reset();
}
