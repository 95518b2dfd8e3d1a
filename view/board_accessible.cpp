// The board's accessible grid, its cells and its notification, and the events that make a
// screen reader speak them.
#include "view/board_accessible.h"

#include <QAccessibleEvent>
#include <QPointer>
#include <QWidget>

#include "engine/geometry.h"
#include "view/board_image.h"

namespace view {
namespace {

// Connects the board widget to Qt's accessibility: a factory makes the board's interface, which
// builds cells first and report slots after them. Cells and reports store no text but ask the
// board each time, so they speak its current state. The announce functions name a child by the
// same index that MakeChild decodes, so both sides must keep one numbering.
constexpr int kCells = engine::kColumns * engine::kRows;

// Qt may ask about any class, and null leaves the object to other factories.
QAccessibleInterface* BoardFactory(const QString& key, QObject* object) {
  if (key != QLatin1String(BoardImage::staticMetaObject.className())) return nullptr;
  if (auto* board = qobject_cast<BoardImage*>(object)) return new BoardAccessible(board);
  return nullptr;
}

class CellAccessible : public TableCellPart {
 public:
  // Takes the column first, as the board does, while the base class takes the row first.
  CellAccessible(BoardImage& board, int column, int row) : TableCellPart(board, row, column), board_(&board) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !board_) return {};
    return board_->CellWords(Column(), Row());
  }
  QRect rect() const override {
    if (!board_) return {};
    // The board gives the area in its own coordinates, but Qt expects screen ones; only the corner
    // moves, the size stays.
    const QRect area = board_->CursorFrameArea({Column(), Row()});
    return QRect(board_->mapToGlobal(area.topLeft()), area.size());
  }

 protected:
  bool IsCurrent() const override {
    // A hidden cursor is an empty optional, which equals no position, so then no cell is current.
    return board_ && board_->CursorCell() == BoardImage::CellPosition{Column(), Row()};
  }

 private:
  QPointer<BoardImage> board_;
};

// What the last turn did. A screen reader speaks a notification when it is shown.
class ReportAccessible : public WidgetPart {
 public:
  // Bound to a slot rather than to a text, so the same object reads out whatever report the slot
  // holds later.
  ReportAccessible(BoardImage& board, int slot) : WidgetPart(board), board_(&board), slot_(slot) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !board_) return {};
    return board_->Report(slot_);
  }
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }

 private:
  QPointer<BoardImage> board_;
  int slot_;
};

}  // namespace

int CellChildIndex(int column, int row) { return TableCellIndex(row, column, engine::kColumns); }
int ReportChildIndex(int slot) { return kCells + slot; }

QString IntroReading() { return QStringLiteral("Заставка. Пробел, Enter или щелчок начинают игру."); }

// The role is a grouping, yet the table interface and its cells remain available.
BoardAccessible::BoardAccessible(BoardImage* board)
    : AccessibleTable(board, engine::kRows, engine::kColumns, BoardImage::kReportSlots, QAccessible::Grouping) {}

// The cast holds because the constructor accepts nothing but a BoardImage.
BoardImage& BoardAccessible::Board() const { return *static_cast<BoardImage*>(widget()); }

QString BoardAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name:
      return QStringLiteral("Игровое поле");
    case QAccessible::Description:
      // An empty panel text is taken to mean the intro, whose instructions are read instead.
      return Board().PanelText().isEmpty() ? IntroReading() : Board().PanelText();
    default:
      return QAccessibleWidget::text(t);
  }
}

QAccessibleInterface* BoardAccessible::MakeChild(int index) const {
  if (index >= kCells) return new ReportAccessible(Board(), index - kCells);
  // Reverses CellChildIndex: were a row 9 cells wide, index 20 would be column 2, row 2.
  return new CellAccessible(Board(), index % engine::kColumns, index / engine::kColumns);
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
  // Tests the point against the same areas that the cells report as their rectangles. A point
  // outside all of them gives null, and if areas overlap the first in row order wins.
  const QPoint local = Board().mapFromGlobal(QPoint(x, y));
  for (int row = 0; row < engine::kRows; ++row)
    for (int column = 0; column < engine::kColumns; ++column)
      if (Board().CursorFrameArea({column, row}).contains(local)) return child(CellChildIndex(column, row));
  return nullptr;
}

QAccessibleInterface* BoardAccessible::focusChild() const {
  const std::optional<BoardImage::CellPosition> cell = Board().CursorCell();
  // A visible cursor is not enough: while the board lacks the keyboard focus, none of its cells
  // may claim it.
  if (!cell || !Board().hasFocus()) return nullptr;
  return child(CellChildIndex(cell->first, cell->second));
}

void InstallBoardAccessibility() {
  // The static is initialised once, so repeated calls do not install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(BoardFactory);
    return true;
  }();
  (void)installed;
}

void AnnounceCursorFocus(BoardImage& board) {
  // A screen reader follows the focus event of the object that has the focus, and speaks its
  // name: the cell under the cursor, or the board itself while the cursor is hidden.
  const std::optional<BoardImage::CellPosition> cell = board.CursorCell();
  AnnounceFocus(board, cell ? std::optional(CellChildIndex(cell->first, cell->second)) : std::nullopt);
}

void AnnounceReport(BoardImage& board) {
  QAccessibleEvent shown(&board, QAccessible::ObjectShow);
  // Points at the latest slot, so the board must have stored the report before this is called; the
  // listener fetches the text through the child.
  shown.setChild(ReportChildIndex(board.LastReportSlot()));
  SendAccessibleEvent(shown);
}

}  // namespace view
