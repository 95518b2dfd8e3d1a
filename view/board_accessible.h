// The board as assistive technology sees it: a grid of 81 cells that a screen reader walks with
// the keyboard cursor, the score panel's texts, and a notification that tells what each turn did.
#pragma once

#include <QString>
#include <optional>

#include "view/accessible_table.h"

namespace view {

class BoardImage;

// The board: a grouping named "Игровое поле" that offers the table interface, 9 x 9 cells in row
// order, and after them the notifications of the last reports. It is no table by role: Orca reads
// the whole row of a focused cell whenever the row changes, in any table or tree it finds among
// the cell's ancestors, and a player moving Up or Down must hear the one cell the cursor is on. Its description is the
// score panel's texts once a game is on, and before that (during the intro) how the game starts. The cells are named by
// the board's cell words; the cursor's cell is the focused one while the board has the focus.
class BoardAccessible : public AccessibleTable {
 public:
  explicit BoardAccessible(BoardImage* board);

  QString text(QAccessible::Text t) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  BoardImage& Board() const;

 protected:
  QAccessibleInterface* MakeChild(int index) const override;
};

// The index among the board's children of cell (column, row), and of a report's notification.
int CellChildIndex(int column, int row);
int ReportChildIndex(int slot);

// What the board says before the first game: the intro's picture covers it.
QString IntroReading();

// Makes Qt build a BoardAccessible for every board; once per program is enough, more is harmless.
void InstallBoardAccessibility();

// Tells assistive technology that the cursor's cell has the focus (or the board, while the cursor
// is hidden); a screen reader speaks the cell's name.
void AnnounceCursorFocus(BoardImage& board);
// Shows the notification of the board's last report; a screen reader speaks it.
void AnnounceReport(BoardImage& board);

}  // namespace view
