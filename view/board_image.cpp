// Image1's mouse releases, the keyboard cursor's frame over it and its texts for assistive technology.
#include "view/board_image.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "view/board_accessible.h"
#include "view/cursor_frame.h"

namespace view {

BoardImage::BoardImage(QWidget* parent) : StretchedPicture(parent) { InstallBoardAccessibility(); }

void BoardImage::mouseReleaseEvent(QMouseEvent* event) {
  if (!inputEnabled_) return;
  // Under a fractional device scale the position falls between pixels; the hit test's integer
  // division truncates, so the pixel under the pointer is the one to the left and above, never
  // the next one that rounding would give (482.6 is still in the last column).
  const QPointF position = event->position();
  emit MouseUp(event->button(), event->modifiers(), static_cast<int>(std::floor(position.x())),
               static_cast<int>(std::floor(position.y())));
}

QRect BoardImage::CursorFrameArea(CellPosition cell) const {
  return CellOnControl(cell.first, cell.second, Picture().size(), size());
}

void BoardImage::SetCursorCell(std::optional<CellPosition> cell) {
  if (cell == cursorCell_) return;
  if (cursorCell_) update(CursorFrameArea(*cursorCell_));
  cursorCell_ = cell;
  if (cursorCell_) update(CursorFrameArea(*cursorCell_));
}

void BoardImage::SetCursorText(const QString& text) {
  if (text == cursorText_) return;
  cursorText_ = text;
  if (cursorCell_ && hasFocus()) AnnounceCursorFocus(*this);
}

QString BoardImage::CellWords(int column, int row) const {
  if (cellWords_) return cellWords_(column, row);
  return cursorCell_ == CellPosition{column, row} ? cursorText_ : QString();
}

void BoardImage::Tell(const QString& report) {
  lastReport_ = (lastReport_ + 1) % kReportSlots;
  reports_[static_cast<std::size_t>(lastReport_)] = report;
  AnnounceReport(*this);
}

void BoardImage::focusInEvent(QFocusEvent* event) {
  StretchedPicture::focusInEvent(event);
  // The toolkit announces the board itself; the cell follows, once that has been sent.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (hasFocus() && cursorCell_) AnnounceCursorFocus(*this);
      },
      Qt::QueuedConnection);
}

void BoardImage::paintEvent(QPaintEvent* event) {
  StretchedPicture::paintEvent(event);
  if (!cursorCell_ || Picture().isNull()) return;
  QPainter painter(this);
  PaintCursorFrame(painter, CursorFrameArea(*cursorCell_), CursorLineWidths(Picture().size(), size()));
}

}  // namespace view
