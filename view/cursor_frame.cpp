// Placing and painting the keyboard cursor's frame.
#include "view/cursor_frame.h"

#include <QPainter>

#include "engine/geometry.h"

namespace view {
namespace {

// The first control pixel at or after picture pixel `at`, along an axis stretched from `length` to `to`.
int ControlPixel(int at, int length, int to) {
  // Adding length - 1 rounds the division up: pixel 3 of 640 stretched to 960 falls at 4.5 and
  // gives 5. The product is taken in long long so that it cannot overflow int.
  return static_cast<int>((static_cast<long long>(at) * to + length - 1) / length);
}

void PaintRing(QPainter& painter, const QRect& outer, int width, const QColor& colour) {
  painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
  // QRect::bottom() is the last row inside the rectangle, so the + 1 keeps the strip `width` rows
  // high and ending on that row.
  painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width), colour);
  painter.fillRect(QRect(outer.left(), outer.top(), width, outer.height()), colour);
  painter.fillRect(QRect(outer.right() - width + 1, outer.top(), width, outer.height()), colour);
}

}  // namespace

QRect CellOnControl(int column, int row, const QSize& picture, const QSize& control) {
  // An empty picture would make ControlPixel divide by zero.
  if (picture.isEmpty() || control.isEmpty()) return {};
  const int left = ControlPixel(engine::CellX(column), picture.width(), control.width());
  // The right edge is the next column's left edge, rounded the same way, so neighbours meet
  // exactly; column 8 therefore asks for CellX(9).
  const int right = ControlPixel(engine::CellX(column + 1), picture.width(), control.width());
  const int top = ControlPixel(engine::CellY(row), picture.height(), control.height());
  const int bottom = ControlPixel(engine::CellY(row + 1), picture.height(), control.height());
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

CursorLines CursorLineWidths(const QSize& picture, const QSize& control) {
  // Compares the widths with 1.5 in whole numbers: for a picture 640 wide, 960 gives 1920 >= 1920
  // and two pixels, 959 gives one.
  return {2, control.width() * 2 >= picture.width() * 3 ? 2 : 1};
}

void PaintCursorFrame(QPainter& painter, const QRect& cell, CursorLines lines) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  PaintRing(painter, cell, lines.outer, kCursorOuter);
  PaintRing(painter, cell.adjusted(lines.outer, lines.outer, -lines.outer, -lines.outer), lines.inner, kCursorInner);
  painter.restore();
}

}  // namespace view
