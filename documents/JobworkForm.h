#pragma once
// The job-work bill ("Jobwork / Service with Goods"): the firm's bills for
// work done on a party's goods and for services supplied with goods. One bill
// is a trn_Job row (Flag "I") with its trn_JobDtl lines, computed by the
// sale's line chain in its job-work way. Issue challans of the party can be
// merged into its lines; the bill marks them billed inside its own save and
// frees them inside its own delete. It posts nothing else: the ledgers and
// returns read its rows.
#include <string>

#include "documents/BillForm.h"
#include "documents/eWayBillDocument.h"

namespace tarn {

extern const char* const kInvalidJobDate;  // "Invalid Job Date"

// The job-work bill's tables, options and codes; flag on every bill.
TBillFormKind JobworkBillKind(const std::string& flag = "I");

class TFormJobwork : public TBillForm, public TeWayBillDocument {
  Q_OBJECT
 public:
  // flag "I" on every bill; mainID > 0 opens on that bill, which may be
  // changed only with openOnRecord.
  TFormJobwork(QWidget* owner, std::string flag = "I", int mainID = 0, bool openOnRecord = false);
  ~TFormJobwork() override;

  const std::string Flag;

  // The e-way bill dialog works on the bill open in the header.
  TDataSet& eWayHeader() override { return qMain; }
  TDataSet& eWayLines() override { return qDetail; }
  TConnection& eWayData() override { return *data_; }
  bool eWayPostHeader() override { return PostMain(); }

 protected:
  void ShowLineAdjustments() override;
  void ShowItemDetail(TDataSet& definitions) override;
  void ShowHeaderDetail() override;
  void ShowCashParty() override;
  void RunPrintingDialog(TBillPrinting args) override;
  void ActAddExecute() override;
  void actEditExecute() override;
  void actSaveExecute() override;
  void BillPosted() override;
  void qMainAfterCancel() override;
  void qMainAfterDelete() override;
};

extern TFormJobwork* FormJobwork;

// Makes "TFormJobwork" open through the launcher (ExecuteJobwork) and the
// reports that open one bill.
void RegisterJobworkFormRunner();

}  // namespace tarn
