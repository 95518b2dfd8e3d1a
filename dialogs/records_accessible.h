// The records view's picture as assistive technology sees it: a table named "Таблица рекордов" of
// ten rows (place, name, score) whose current cell has the focus while the picture has it.
#pragma once

#include "view/accessible_table.h"

namespace dialogs {

class RecordsPicture;

class RecordsAccessible : public view::AccessibleTable {
 public:
  explicit RecordsAccessible(RecordsPicture* picture);

  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  RecordsPicture& Picture() const;

 protected:
  QAccessibleInterface* MakeChild(int index) const override;
};

// Makes Qt build a RecordsAccessible for every records picture; more calls are harmless.
void InstallRecordsAccessibility();

// Gives the picture's current cell the accessible focus; a screen reader speaks it.
void AnnounceCurrentRecordsCell(RecordsPicture& picture);

}  // namespace dialogs
