// A widget drawn as one picture that assistive technology reads as a table: its cells (and any
// other parts) are accessible children without widgets of their own, and the current cell gets the
// accessible focus with an event, so that a screen reader speaks it.
#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

namespace view {

// The table: rows x columns cells in row order, then `otherParts` children of the widget's own
// kind. The children are made when first asked for and live as long as the table's interface. It
// has no caption, headers or selection. Its role is a table unless the widget asks for another
// one: the table interface and the cells stay whatever the role.
class AccessibleTable : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  AccessibleTable(QWidget* widget, int rows, int columns, int otherParts, QAccessible::Role role = QAccessible::Table);
  ~AccessibleTable() override;
  AccessibleTable(const AccessibleTable&) = delete;
  AccessibleTable& operator=(const AccessibleTable&) = delete;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QAccessibleInterface* cellAt(int row, int column) const override;
  int columnCount() const override { return columns_; }
  int rowCount() const override { return rows_; }
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 protected:
  // Builds child `index`: a cell for the first rows x columns, one of the other parts after them.
  virtual QAccessibleInterface* MakeChild(int index) const = 0;

 private:
  int rows_;
  int columns_;
  mutable std::vector<QAccessible::Id> childIds_;
};

// The child index of a cell in a table of `columns` columns.
constexpr int TableCellIndex(int row, int column, int columns) { return row * columns + column; }

// A part of a widget without a widget of its own; it lives as long as the widget does.
class WidgetPart : public QAccessibleInterface {
 public:
  explicit WidgetPart(QWidget& widget) : widget_(&widget) {}

  bool isValid() const override { return !widget_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  QPointer<QWidget> widget_;
};

// A cell of an AccessibleTable: focused while its widget has the focus and the cell is the
// widget's current one.
class TableCellPart : public WidgetPart, public QAccessibleTableCellInterface {
 public:
  TableCellPart(QWidget& widget, int row, int column) : WidgetPart(widget), row_(row), column_(column) {}

  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 protected:
  virtual bool IsCurrent() const = 0;
  int Row() const { return row_; }
  int Column() const { return column_; }

 private:
  int row_;
  int column_;
};

// Tells assistive technology that the widget's child `child` (or the widget itself) has the
// focus; a screen reader speaks its name.
void AnnounceFocus(QWidget& widget, std::optional<int> child);

// Where the announcements go: QAccessible::updateAccessibility unless replaced. Qt passes events
// on only while a screen reader's bridge is active, so a test that wants to hear them puts its
// own listener here. Returns the one it replaced.
using AccessibleEventSink = void (*)(QAccessibleEvent* event);
AccessibleEventSink SetAccessibleEventSink(AccessibleEventSink sink);
// Sends an event through the sink.
void SendAccessibleEvent(QAccessibleEvent& event);

}  // namespace view
