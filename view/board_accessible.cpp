// The board's accessible table, its cells and its notification, and the events that make a
// screen reader speak them.
#include "view/board_accessible.h"

#include <QAccessibleEvent>
#include <QPointer>
#include <QWidget>

#include "engine/geometry.h"
#include "view/board_image.h"

namespace view {
namespace {

constexpr int kCells = engine::kColumns * engine::kRows;

QAccessibleInterface* BoardFactory(const QString& key, QObject* object) {
  if (key != QLatin1String(BoardImage::staticMetaObject.className())) return nullptr;
  if (auto* board = qobject_cast<BoardImage*>(object)) return new BoardAccessible(board);
  return nullptr;
}

AccessibleEventSink& Sink() {
  static AccessibleEventSink sink = &QAccessible::updateAccessibility;
  return sink;
}

QAccessibleInterface* BoardInterface(const QPointer<BoardImage>& board) {
  return board ? QAccessible::queryAccessibleInterface(board.data()) : nullptr;
}

// A part of the board without a widget of its own: it lives as long as the board does.
class BoardPart : public QAccessibleInterface {
 public:
  explicit BoardPart(BoardImage& board) : board_(&board) {}

  bool isValid() const override { return !board_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return board_ ? board_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return BoardInterface(board_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  QPointer<BoardImage> board_;
};

class CellAccessible : public BoardPart, public QAccessibleTableCellInterface {
 public:
  CellAccessible(BoardImage& board, int column, int row) : BoardPart(board), column_(column), row_(row) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !board_) return {};
    return board_->CellWords(column_, row_);
  }
  QRect rect() const override {
    if (!board_) return {};
    const QRect area = board_->CursorFrameArea({column_, row_});
    return QRect(board_->mapToGlobal(area.topLeft()), area.size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    state.focused = board_ && board_->hasFocus() && board_->CursorCell() == BoardImage::CellPosition{column_, row_};
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  int column_;
  int row_;
};

// What the last turn did. A screen reader speaks a notification when it is shown.
class ReportAccessible : public BoardPart {
 public:
  ReportAccessible(BoardImage& board, int slot) : BoardPart(board), slot_(slot) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !board_) return {};
    return board_->Report(slot_);
  }
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }

 private:
  int slot_;
};

}  // namespace

int CellChildIndex(int column, int row) { return row * engine::kColumns + column; }
int ReportChildIndex(int slot) { return kCells + slot; }

QString IntroReading() { return QStringLiteral("Заставка. Пробел, Enter или щелчок начинают игру."); }

AccessibleEventSink SetAccessibleEventSink(AccessibleEventSink sink) {
  const AccessibleEventSink previous = Sink();
  Sink() = sink ? sink : &QAccessible::updateAccessibility;
  return previous;
}

BoardAccessible::BoardAccessible(BoardImage* board)
    : QAccessibleWidget(board, QAccessible::Table), childIds_(kCells + BoardImage::kReportSlots, 0) {}

BoardAccessible::~BoardAccessible() {
  for (const QAccessible::Id id : childIds_)
    if (id != 0) QAccessible::deleteAccessibleInterface(id);
}

BoardImage& BoardAccessible::Board() const { return *static_cast<BoardImage*>(widget()); }

QString BoardAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name:
      return QStringLiteral("Игровое поле");
    case QAccessible::Description:
      return Board().PanelText().isEmpty() ? IntroReading() : Board().PanelText();
    default:
      return QAccessibleWidget::text(t);
  }
}

int BoardAccessible::childCount() const { return kCells + BoardImage::kReportSlots; }

QAccessibleInterface* BoardAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  QAccessible::Id& id = childIds_[static_cast<std::size_t>(index)];
  if (id == 0) {
    QAccessibleInterface* made = index >= kCells
                                     ? static_cast<QAccessibleInterface*>(new ReportAccessible(Board(), index - kCells))
                                     : new CellAccessible(Board(), index % engine::kColumns, index / engine::kColumns);
    id = QAccessible::registerAccessibleInterface(made);
  }
  return QAccessible::accessibleInterface(id);
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr) return -1;
  for (std::size_t i = 0; i < childIds_.size(); ++i)
    if (childIds_[i] != 0 && QAccessible::accessibleInterface(childIds_[i]) == child) return static_cast<int>(i);
  return -1;
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
  const QPoint local = Board().mapFromGlobal(QPoint(x, y));
  for (int row = 0; row < engine::kRows; ++row)
    for (int column = 0; column < engine::kColumns; ++column)
      if (Board().CursorFrameArea({column, row}).contains(local)) return child(CellChildIndex(column, row));
  return nullptr;
}

QAccessibleInterface* BoardAccessible::focusChild() const {
  const std::optional<BoardImage::CellPosition> cell = Board().CursorCell();
  if (!cell || !Board().hasFocus()) return nullptr;
  return child(CellChildIndex(cell->first, cell->second));
}

void* BoardAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* BoardAccessible::cellAt(int row, int column) const {
  if (row < 0 || row >= engine::kRows || column < 0 || column >= engine::kColumns) return nullptr;
  return child(CellChildIndex(column, row));
}

int BoardAccessible::columnCount() const { return engine::kColumns; }
int BoardAccessible::rowCount() const { return engine::kRows; }

void InstallBoardAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(BoardFactory);
    return true;
  }();
  (void)installed;
}

void AnnounceCursorFocus(BoardImage& board) {
  // A screen reader follows the focus event of the object that has the focus, and speaks its
  // name: the cell under the cursor, or the board itself while the cursor is hidden.
  QAccessibleEvent focus(&board, QAccessible::Focus);
  if (const std::optional<BoardImage::CellPosition> cell = board.CursorCell())
    focus.setChild(CellChildIndex(cell->first, cell->second));
  Sink()(&focus);
}

void AnnounceReport(BoardImage& board) {
  QAccessibleEvent shown(&board, QAccessible::ObjectShow);
  shown.setChild(ReportChildIndex(board.LastReportSlot()));
  Sink()(&shown);
}

}  // namespace view
