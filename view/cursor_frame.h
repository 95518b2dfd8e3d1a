// The keyboard cursor's frame: which pixels of the stretched board show a cell, and the two-tone
// frame painted over them on the screen (never into the board picture).
#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

class QPainter;

namespace view {

// A bright green outside, black inside. The field is drawn in black grid lines, grey cells with a
// white and a dark grey bevel, and balls of seven colours, none of them near this green: the
// outer ring stands out on the grid, the inner one on the cell's light bevel and its grey.
inline const QColor kCursorOuter{85, 255, 85};
inline const QColor kCursorInner{0, 0, 0};

// The control pixels that show cell (column, row) of a board picture of `picture` pixels stretched
// over `control`; neighbouring cells share no pixel and leave none out.
QRect CellOnControl(int column, int row, const QSize& picture, const QSize& control);

// The widths of the frame's two rings. The green one is two pixels wide at every scale: one pixel
// at true size is easily missed on the cell's bevel. The black one is one pixel at 1x, where the
// ball nearly fills the cell and a wider ring would cut into it, and two from 1.5x on.
struct CursorLines {
  int outer;
  int inner;
};
CursorLines CursorLineWidths(const QSize& picture, const QSize& control);

// Paints the frame just inside `cell`: a green ring at its edge, a black ring within it. Whole
// pixels only, so it stays sharp at any stretch.
void PaintCursorFrame(QPainter& painter, const QRect& cell, CursorLines lines);

}  // namespace view
