// The shared parts of the pictures read as tables: the children, the cells and the focus events.
#include "view/accessible_table.h"

#include <QAccessibleEvent>

namespace view {
namespace {

// Hands out the children of a table-like widget on demand and keeps only their ids in Qt's
// accessibility registry. A child is made and registered at its first request, found by id
// afterwards, and deleted with the table. Focus and other events all leave through one replaceable
// function, held here.
AccessibleEventSink& Sink() {
  static AccessibleEventSink sink = &QAccessible::updateAccessibility;
  return sink;
}

}  // namespace

// An id of zero marks a child not made yet.
AccessibleTable::AccessibleTable(QWidget* widget, int rows, int columns, int otherParts, QAccessible::Role role)
    : QAccessibleWidget(widget, role),
      rows_(rows),
      columns_(columns),
      childIds_(static_cast<std::size_t>(rows * columns + otherParts), 0) {}

AccessibleTable::~AccessibleTable() {
  for (const QAccessible::Id id : childIds_)
    if (id != 0) QAccessible::deleteAccessibleInterface(id);
}

int AccessibleTable::childCount() const { return static_cast<int>(childIds_.size()); }

QAccessibleInterface* AccessibleTable::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  QAccessible::Id& id = childIds_[static_cast<std::size_t>(index)];
  // Registration passes the new object to Qt's cache, so the table later deletes it by id, not by
  // pointer.
  if (id == 0) id = QAccessible::registerAccessibleInterface(MakeChild(index));
  return QAccessible::accessibleInterface(id);
}

int AccessibleTable::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr) return -1;
  // Looks only at children already made, so a search creates none.
  for (std::size_t i = 0; i < childIds_.size(); ++i)
    if (childIds_[i] != 0 && QAccessible::accessibleInterface(childIds_[i]) == child) return static_cast<int>(i);
  return -1;
}

void* AccessibleTable::interface_cast(QAccessible::InterfaceType type) {
  // The cast matters: the table interface is a second base at its own address, which a plain
  // `this` turned into void* would miss.
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* AccessibleTable::cellAt(int row, int column) const {
  // The column needs its own check: with 9 columns, row 0 column 9 would otherwise yield index 9,
  // the first cell of row 1.
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return nullptr;
  return child(TableCellIndex(row, column, columns_));
}

QWindow* WidgetPart::window() const { return widget_ ? widget_->window()->windowHandle() : nullptr; }

QAccessibleInterface* WidgetPart::parent() const {
  return widget_ ? QAccessible::queryAccessibleInterface(widget_.data()) : nullptr;
}

QAccessible::State TableCellPart::state() const {
  QAccessible::State state;
  state.focusable = true;
  state.focused = widget_ && widget_->hasFocus() && IsCurrent();
  return state;
}

void* TableCellPart::interface_cast(QAccessible::InterfaceType type) {
  return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
}

void AnnounceFocus(QWidget& widget, std::optional<int> child) {
  QAccessibleEvent focus(&widget, QAccessible::Focus);
  // Without a child the event concerns the widget itself.
  if (child) focus.setChild(*child);
  Sink()(&focus);
}

AccessibleEventSink SetAccessibleEventSink(AccessibleEventSink sink) {
  const AccessibleEventSink previous = Sink();
  // Null restores Qt's own function, so the sink can be called without a check.
  Sink() = sink ? sink : &QAccessible::updateAccessibility;
  return previous;
}

void SendAccessibleEvent(QAccessibleEvent& event) { Sink()(&event); }

}  // namespace view
