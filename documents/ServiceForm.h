#pragma once
// The service bill: a header of type, party, invoice type, book, number and
// date, and a grid of service lines computed by the sale's line chain in its
// service way. Its rows are trn_Srv and trn_SrvDtl; it posts nothing else.
#include "documents/BillForm.h"

namespace tarn {

extern const char* const kInvalidServiceDate;  // "Invalid Service Date"

// The service bill's tables, options and codes.
TBillFormKind ServiceBillKind();

class TFormService : public TBillForm {
  Q_OBJECT
 public:
  // mainID > 0 opens on that bill, which may be changed only with openOnRecord.
  TFormService(QWidget* owner, int mainID = 0, bool openOnRecord = false);

  // The list's bill in the service printing dialog.
  void PrintBill(bool digitalSign) override;

 protected:
  void ShowLineAdjustments() override;
  void ShowItemDetail(TDataSet& definitions) override;
  void ShowHeaderDetail() override;
  void ShowCashParty() override;
};

extern TFormService* FormService;

// Makes "TFormService" open through the launcher (ExecuteService).
void RegisterServiceFormRunner();

}  // namespace tarn
