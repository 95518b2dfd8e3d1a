// The records table's cells for assistive technology.
#include "dialogs/records_accessible.h"

#include <QPointer>

#include "dialogs/records_picture.h"

namespace dialogs {
namespace {

// Exposes the records picture, a single widget, as a table of separate cells for assistive
// technology. The registered factory makes the table for a picture, and the table makes its cells
// by index; hit testing and focus find a cell by row and column and turn that into an index for
// child(). Text, position and current cell are read from the picture at each query.
int CellIndex(RecordsPicture::Cell cell) {
  return view::TableCellIndex(cell.first, cell.second, RecordsPicture::kColumns);
}

QAccessibleInterface* RecordsFactory(const QString& key, QObject* object) {
  if (key != QLatin1String(RecordsPicture::staticMetaObject.className())) return nullptr;
  if (auto* picture = qobject_cast<RecordsPicture*>(object)) return new RecordsAccessible(picture);
  return nullptr;
}

class RecordsCell : public view::TableCellPart {
 public:
  RecordsCell(RecordsPicture& picture, int row, int column) : TableCellPart(picture, row, column), picture_(&picture) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !picture_) return {};
    // Only the name carries the cell's text; other kinds of text stay empty.
    return picture_->CellText({Row(), Column()});
  }
  QRect rect() const override {
    if (!picture_) return {};
    const QRect area = picture_->CellArea({Row(), Column()});
    // The picture gives areas in its own coordinates, while accessible rectangles are in screen
    // coordinates.
    return QRect(picture_->mapToGlobal(area.topLeft()), area.size());
  }

 protected:
  bool IsCurrent() const override {
    return picture_ && picture_->CurrentCell() == RecordsPicture::Cell{Row(), Column()};
  }

 private:
  // Becomes null when the picture is destroyed, so a cell that outlives it answers with empty
  // values.
  QPointer<RecordsPicture> picture_;
};

}  // namespace

RecordsAccessible::RecordsAccessible(RecordsPicture* picture)
    : AccessibleTable(picture, RecordsPicture::kRows, RecordsPicture::kColumns, 0) {}

RecordsPicture& RecordsAccessible::Picture() const { return *static_cast<RecordsPicture*>(widget()); }

QAccessibleInterface* RecordsAccessible::MakeChild(int index) const {
  // Indexes run row by row: with three columns, index 7 would be row 2, column 1, both counted
  // from zero.
  return new RecordsCell(Picture(), index / RecordsPicture::kColumns, index % RecordsPicture::kColumns);
}

QAccessibleInterface* RecordsAccessible::childAt(int x, int y) const {
  const QPoint local = Picture().mapFromGlobal(QPoint(x, y));
  for (int row = 0; row < RecordsPicture::kRows; ++row)
    for (int column = 0; column < RecordsPicture::kColumns; ++column)
      if (Picture().CellArea({row, column}).contains(local)) return child(CellIndex({row, column}));
  // A point outside the cells' areas belongs to no child.
  return nullptr;
}

QAccessibleInterface* RecordsAccessible::focusChild() const {
  // The picture keeps a current cell even without keyboard focus, but reports it as focused only
  // while it has that focus.
  if (!Picture().hasFocus()) return nullptr;
  return child(CellIndex(Picture().CurrentCell()));
}

void InstallRecordsAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(RecordsFactory);
    return true;
  }();
  (void)installed;
}

void AnnounceCurrentRecordsCell(RecordsPicture& picture) {
  // The index comes from the picture's current cell, so the picture must have moved to the new
  // cell before this call.
  view::AnnounceFocus(picture, CellIndex(picture.CurrentCell()));
}

}  // namespace dialogs
