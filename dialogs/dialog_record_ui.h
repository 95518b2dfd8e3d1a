// The record entry's two modal steps over the real name dialog and records view.
#pragma once

#include <string>

#include "records/record_entry.h"

class TForm4;
class TForm5;

namespace dialogs {

class DialogRecordUi : public records::RecordUi {
 public:
  DialogRecordUi(TForm4& nameDialog, TForm5& recordsView) : nameDialog_(nameDialog), recordsView_(recordsView) {}

  std::string AskName() override;
  void ShowRecordsView(std::optional<int> newRecordRow) override;

 private:
  TForm4& nameDialog_;
  TForm5& recordsView_;
};

}  // namespace dialogs
