// The record entry's two modal steps over the real name dialog and records view.
#include "records/dialog_record_ui.h"

#include "records/name_codec.h"
#include "records/name_dialog.h"
#include "records/records_view.h"

namespace records {

std::string DialogRecordUi::AskName() {
  nameDialog_.exec();
  return EncodeName(nameDialog_.PlayerName());
}

void DialogRecordUi::ShowRecordsView() { recordsView_.exec(); }

}  // namespace records
