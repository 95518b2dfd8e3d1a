// The records view: reads the file at every showing and draws it on a fresh copy of its picture.
#include "records/records_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QString>
#include <optional>
#include <utility>

#include "records/dialog_geometry.h"
#include "records/name_codec.h"
#include "view/fonts.h"
#include "view/pictures.h"
#include "view/pixel_art.h"

namespace records {

namespace {

constexpr int kDotsPerMeterAt96Dpi = 3780;
const QColor kTextGreen(0, 128, 0);
const QColor kFrameGrey(192, 192, 192);

// A stand-in when the resource is missing, so the view still shows its table.
QImage PlainPicture() {
  QImage picture(kRecordsPictureSize, QImage::Format_RGB32);
  picture.fill(kFrameGrey);
  QPainter painter(&picture);
  painter.fillRect(kRecordsPanelRect, Qt::black);
  return picture;
}

// The text's top-left corner at (x, y); its own box painted black behind the glyphs.
void DrawOpaqueText(QPainter& painter, int x, int y, const QString& text) {
  const QFontMetrics metrics = painter.fontMetrics();
  const int ascent = view::CellAscent(metrics);
  painter.fillRect(x, y, metrics.horizontalAdvance(text), ascent + metrics.descent(), Qt::black);
  painter.drawText(x, y + ascent, text);
}

// The ten rows, in the picture's own coordinates whatever the painter's scale.
void DrawRecordsRows(QPainter& painter, const TRecordsTable& table) {
  // At 6 points (8 pixels) the stand-in face is only legible smoothed, unlike the panel's larger text.
  painter.setFont(view::DesignFont(view::kDefaultFace, kRowFontPoints, true));
  painter.setPen(kTextGreen);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const int y = kRowTop + kRowHeight * static_cast<int>(i);
    DrawOpaqueText(painter, kRankX, y, QString::number(i + 1) + QLatin1Char('.'));
    DrawOpaqueText(painter, kNameX, y, DecodeName(NameBytes(table[i])));
    DrawOpaqueText(painter, kScoreX, y, QString::number(table[i].score));
  }
}

}  // namespace

// Image1: the picture stretched to the control with its proportions kept; a click closes the view.
class RecordsPicture : public QWidget {
 public:
  explicit RecordsPicture(QDialog* view) : QWidget(view), view_(view) {
    setObjectName(QStringLiteral("Image1"));
  }

  // The blank picture alone, or with the rows of a table written on it.
  void SetPicture(const QImage& blank, std::optional<TRecordsTable> table = std::nullopt) {
    blank_ = blank;
    table_ = std::move(table);
    picture_ = table_ ? DrawRecordsTable(blank_, *table_) : blank_;
    update();
  }
  const QImage& Picture() const { return picture_; }

 protected:
  // Shows the picture with its rows as if stretched, but draws it at the screen's own pixels: the
  // frame as pixel art, the rows written at the size they appear (about 10 pixels at 1x), where
  // the 8-pixel text would run the marks of Ё and Й into their letters.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect shown(QPoint(0, 0), blank_.size().scaled(size(), Qt::KeepAspectRatio));
    pixelArt_.Draw(painter, shown, blank_);
    if (!table_ || blank_.isNull()) return;
    painter.scale(static_cast<qreal>(shown.width()) / blank_.width(),
                  static_cast<qreal>(shown.height()) / blank_.height());
    DrawRecordsRows(painter, *table_);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (rect().contains(event->position().toPoint())) view_->accept();
  }

 private:
  QDialog* view_;
  QImage blank_;
  std::optional<TRecordsTable> table_;
  QImage picture_;
  view::PixelArtPainter pixelArt_;
};

QImage DrawRecordsTable(const QImage& blankPicture, const TRecordsTable& table) {
  QImage picture = blankPicture.convertToFormat(QImage::Format_RGB32);
  picture.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
  picture.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
  QPainter painter(&picture);
  DrawRecordsRows(painter, table);
  return picture;
}

TForm5::TForm5(QWidget* parent, std::filesystem::path file)
    : TForm5(QImage(QString::fromUtf8(view::kRecordsPicturePath)), parent, std::move(file)) {}

TForm5::TForm5(const QImage& picture, QWidget* parent, std::filesystem::path file)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      blankPicture_(picture.isNull() ? PlainPicture() : picture),
      file_(std::move(file)),
      image1_(new RecordsPicture(this)) {
  setObjectName(QStringLiteral("Form5"));
  setWindowTitle(QStringLiteral("Рекорды"));
  setFixedSize(kRecordsViewClientSize);
  image1_->setGeometry(kRecordsImageRect);
  image1_->SetPicture(blankPicture_);
}

const QImage& TForm5::Picture() const { return image1_->Picture(); }

QWidget* TForm5::Image1() const { return image1_; }

void TForm5::showEvent(QShowEvent* event) {
  FormShow();
  // Centred on the desktop, not over the main window that owns it.
  if (const QScreen* desktop = screen()) move(desktop->availableGeometry().center() - rect().center());
  QDialog::showEvent(event);
}

void TForm5::FormShow() {
  // A file that cannot be read shows the table a first run would have written.
  if (!LoadRecords(table_, file_)) MakeDefaultRecords(table_);
  image1_->SetPicture(blankPicture_, table_);
}

}  // namespace records
