// The record entry's two modal steps over the real name dialog and records view.
#include "dialogs/dialog_record_ui.h"

#include "dialogs/name_dialog.h"
#include "dialogs/records_view.h"
#include "view/name_codec.h"

namespace dialogs {

std::string DialogRecordUi::AskName() {
  nameDialog_.exec();
  return view::EncodeName(nameDialog_.PlayerName());
}

void DialogRecordUi::ShowRecordsView(std::optional<int> newRecordRow) {
  recordsView_.OpenOnRow(newRecordRow);
  recordsView_.exec();
}

}  // namespace dialogs
