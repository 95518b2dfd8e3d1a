// The record entry's two modal steps over the real name dialog and records view.
#pragma once

#include <string>

#include "records/record_entry.h"

namespace records {

class TForm4;
class TForm5;

class DialogRecordUi : public RecordUi {
 public:
  DialogRecordUi(TForm4& nameDialog, TForm5& recordsView)
      : nameDialog_(nameDialog), recordsView_(recordsView) {}

  std::string AskName() override;
  void ShowRecordsView() override;

 private:
  TForm4& nameDialog_;
  TForm5& recordsView_;
};

}  // namespace records
