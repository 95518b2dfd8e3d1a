// The records view's picture: the rows drawn at the screen's own pixels over the pixel-art frame.
#include "dialogs/records_picture.h"

#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <algorithm>

#include "dialogs/dialog_geometry.h"
#include "dialogs/records_accessible.h"
#include "view/fonts.h"
#include "view/name_codec.h"

namespace dialogs {

namespace {

constexpr int kDotsPerMeterAt96Dpi = 3780;
const QColor kTextGreen(0, 128, 0);

// The text's top-left corner at (x, y); its own box painted black behind the glyphs.
void DrawOpaqueText(QPainter& painter, int x, int y, const QString& text) {
  const QFontMetrics metrics = painter.fontMetrics();
  const int ascent = view::CellAscent(metrics);
  painter.fillRect(x, y, metrics.horizontalAdvance(text), ascent + metrics.descent(), Qt::black);
  painter.drawText(x, y + ascent, text);
}

// The ten rows, in the picture's own coordinates whatever the painter's scale.
void DrawRecordsRows(QPainter& painter, const records::TRecordsTable& table) {
  // At 6 points (8 pixels) the stand-in face is only legible smoothed, unlike the panel's larger text.
  painter.setFont(view::DesignFont(kDialogFace, kRowFontPoints, true));
  painter.setPen(kTextGreen);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const int y = kRowTop + kRowHeight * static_cast<int>(i);
    DrawOpaqueText(painter, kRankX, y, QString::number(i + 1) + QLatin1Char('.'));
    DrawOpaqueText(painter, kNameX, y, view::DecodeName(records::NameBytes(table[i])));
    DrawOpaqueText(painter, kScoreX, y, QString::number(table[i].score));
  }
}

}  // namespace

QImage DrawRecordsTable(const QImage& blankPicture, const records::TRecordsTable& table) {
  QImage picture = blankPicture.convertToFormat(QImage::Format_RGB32);
  picture.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
  picture.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
  QPainter painter(&picture);
  DrawRecordsRows(painter, table);
  return picture;
}

QString RecordsReading(const records::TRecordsTable& table) {
  QStringList rows;
  for (std::size_t i = 0; i < table.size(); ++i) {
    rows << QStringLiteral("%1. %2, %3")
                .arg(i + 1)
                .arg(view::DecodeName(records::NameBytes(table[i])).trimmed())
                .arg(table[i].score);
  }
  return rows.join(QLatin1Char('\n'));
}

RecordsPicture::RecordsPicture(QDialog* view) : QWidget(view), view_(view) {
  InstallRecordsAccessibility();
  setObjectName(QStringLiteral("Image1"));
  setAccessibleName(QStringLiteral("Таблица рекордов"));
}

void RecordsPicture::SetPicture(const QImage& blank, std::optional<records::TRecordsTable> table,
                                std::optional<int> newRecordRow) {
  blank_ = blank;
  table_ = table;
  picture_ = table_ ? DrawRecordsTable(blank_, *table_) : blank_;
  // The rows are drawn as a picture; assistive technology reads them from here, whole as the
  // description and cell by cell.
  setAccessibleDescription(table_ ? RecordsReading(*table_) : QString());
  current_ = {newRecordRow && *newRecordRow >= 0 && *newRecordRow < kRows ? *newRecordRow : 0, 0};
  update();
}

QString RecordsPicture::CellText(Cell cell) const {
  const auto [row, column] = cell;
  if (!table_ || row < 0 || row >= kRows) return {};
  const records::TScoreRecord& record = (*table_)[static_cast<std::size_t>(row)];
  switch (column) {
    case 0:
      return QString::number(row + 1);
    case 1:
      return view::DecodeName(records::NameBytes(record)).trimmed();
    case 2:
      return QString::number(record.score);
    default:
      return {};
  }
}

QRect RecordsPicture::CellArea(Cell cell) const {
  const auto [row, column] = cell;
  if (blank_.isNull() || row < 0 || row >= kRows || column < 0 || column >= kColumns) return {};
  // In the picture's own pixels, from each column's left edge to the next one's (the last one to
  // the panel's right edge), then as the picture is shown.
  const int left[] = {kRankX, kNameX, kScoreX, kRecordsPanelRect.right() + 1};
  const QRect inPicture(left[column], kRowTop + kRowHeight * row, left[column + 1] - left[column], kRowHeight);
  const QSize shown = blank_.size().scaled(size(), Qt::KeepAspectRatio);
  const qreal scale = static_cast<qreal>(shown.width()) / blank_.width();
  return QRectF(inPicture.x() * scale, inPicture.y() * scale, inPicture.width() * scale, inPicture.height() * scale)
      .toAlignedRect();
}

// Shows the picture with its rows as if stretched, but draws it at the screen's own pixels: the
// frame as pixel art, the rows written at the size they appear (about 10 pixels at 1x), where
// the 8-pixel text would run the marks of Ё and Й into their letters.
void RecordsPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect shown(QPoint(0, 0), blank_.size().scaled(size(), Qt::KeepAspectRatio));
  pixelArt_.Draw(painter, shown, blank_);
  if (!table_ || blank_.isNull()) return;
  painter.scale(static_cast<qreal>(shown.width()) / blank_.width(),
                static_cast<qreal>(shown.height()) / blank_.height());
  DrawRecordsRows(painter, *table_);
}

void RecordsPicture::mouseReleaseEvent(QMouseEvent* event) {
  if (rect().contains(event->position().toPoint())) view_->accept();
}

void RecordsPicture::keyPressEvent(QKeyEvent* event) {
  const auto [row, column] = current_;
  const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
  std::optional<Cell> next;
  if (plain) {
    switch (event->key()) {
      case Qt::Key_Up:
        next = Cell{std::max(row - 1, 0), column};
        break;
      case Qt::Key_Down:
        next = Cell{std::min(row + 1, kRows - 1), column};
        break;
      case Qt::Key_Left:
        next = Cell{row, std::max(column - 1, 0)};
        break;
      case Qt::Key_Right:
        next = Cell{row, std::min(column + 1, kColumns - 1)};
        break;
      case Qt::Key_Home:
        next = Cell{0, column};
        break;
      case Qt::Key_End:
        next = Cell{kRows - 1, column};
        break;
      default:
        break;
    }
  }
  if (!next) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  MoveTo(*next);
}

void RecordsPicture::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (hasFocus()) AnnounceCurrentRecordsCell(*this);
      },
      Qt::QueuedConnection);
}

void RecordsPicture::MoveTo(Cell cell) {
  // At the edge the same cell is told again, so that the player hears where the table ends.
  current_ = cell;
  if (hasFocus()) AnnounceCurrentRecordsCell(*this);
}

}  // namespace dialogs
