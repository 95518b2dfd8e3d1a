// The keyboard cursor's frame: which pixels of the stretched board show a cell, and the two-tone
// frame painted over them on the screen (never into the board picture).
#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

class QPainter;

namespace view {

// Dark outside, light inside: one of the two stands out on every ball colour, on the grey empty
// cell and on its light and dark bevel.
inline const QColor kCursorDark{0, 0, 0};
inline const QColor kCursorLight{255, 255, 255};

// The control pixels that show cell (column, row) of a board picture of `picture` pixels stretched
// over `control`; neighbouring cells share no pixel and leave none out.
QRect CellOnControl(int column, int row, const QSize& picture, const QSize& control);

// The width of each of the frame's lines: one pixel at 1x, two from 1.5x on.
int CursorLineWidth(const QSize& picture, const QSize& control);

// Paints the frame just inside `cell`: a dark ring of `lineWidth` pixels at its edge, a light ring
// of the same width within it. Whole pixels only, so it stays sharp at any stretch.
void PaintCursorFrame(QPainter& painter, const QRect& cell, int lineWidth);

}  // namespace view
