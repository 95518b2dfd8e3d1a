// The board as assistive technology sees it: a table of 81 cells that a screen reader walks with
// the keyboard cursor, the score panel's texts, and a notification that tells what each turn did.
#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <optional>
#include <vector>

namespace view {

class BoardImage;

// The board: a table named "Игровое поле", 9 x 9 cells in row order, and after them the
// notifications of the last reports. Its description is the score panel's texts once a game is on, and before that
// (during the intro) how the game starts. The cells are named by the board's cell words; the
// cursor's cell is the focused one while the board has the focus.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit BoardAccessible(BoardImage* board);
  ~BoardAccessible() override;

  QString text(QAccessible::Text t) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // QAccessibleTableInterface: the cells; the board has no caption, headers or selection.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  BoardImage& Board() const;

 private:
  // The children are made when first asked for and live as long as the board's interface.
  mutable std::vector<QAccessible::Id> childIds_;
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

// Where the announcements go: QAccessible::updateAccessibility unless replaced. Qt passes events
// on only while a screen reader's bridge is active, so a test that wants to hear them puts its
// own listener here. Returns the one it replaced.
using AccessibleEventSink = void (*)(QAccessibleEvent* event);
AccessibleEventSink SetAccessibleEventSink(AccessibleEventSink sink);

}  // namespace view
