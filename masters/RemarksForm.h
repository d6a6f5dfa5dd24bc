#pragma once
// The canned remarks of one voucher kind. Enter on the list picks the current
// remark: its text goes to the clipboard and the form closes with RemarkChosen
// set; the caller appends the text to its narration.
#include "masters/SimpleListMasterForm.h"

namespace tarn {

class TFormRemarks : public TFormSimpleListMaster {
  Q_OBJECT
 public:
  TFormRemarks(QWidget* owner, const std::string& ModuleName);
  bool RemarkChosen = false;

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
};

extern TFormRemarks* FormRemarks;

}  // namespace tarn
