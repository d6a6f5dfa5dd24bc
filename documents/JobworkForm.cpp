#include "documents/JobworkForm.h"

#include "documents/BillAdjustmentForm.h"
#include "documents/BillFormParts.h"
#include "documents/CashPartyForm.h"
#include "documents/ChallanRules.h"
#include "documents/DocumentServices.h"
#include "documents/JobworkHeaderDetailForm.h"
#include "documents/JobworkItemDetailForm.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Messages.h"
#include "framework/FormRegistry.h"
#include "masters/FormRunner.h"

namespace tarn {

const char* const kInvalidJobDate = "Invalid Job Date";

TFormJobwork* FormJobwork = nullptr;

TBillFormKind JobworkBillKind(const std::string& flag) {
  TBillFormKind k;
  k.objectName = "FormJobwork";
  k.caption = "Jobwork / Service with Goods";
  k.headerTable = "trn_Job";
  k.lineTable = "trn_JobDtl";
  k.flag = flag;
  k.bills = TNumberedBills::Job;
  k.bookHead = "JOBW";
  k.itemTypes = "'Jobwork', 'Service with Goods'";
  k.gstInvTypes = "'GST', 'IGST', 'GSTE', 'IGSTE'";
  k.lineColumns = "ItemDesc";
  k.lastSection = "Job_Issue";
  k.remarkModule = "JOBW";
  k.invalidDate = kInvalidJobDate;
  k.optionsTable = "mst_Firm1";
  k.adjustments = &kJobworkAdjustments;
  k.addLessBasis = "ALOn_JW";
  k.userColumn = "IW_Col";
  k.userColumnShown = "IW_JIsReq";
  k.userColumnTitle = "IW_JTitle";
  k.userFields[0] = "IW_Col1";
  k.userFields[1] = "IW_Col2";
  k.userFields[2] = "IW_Col3";
  k.grossCaption = "Gross";
  k.stateRule = TStateRuleOf::Jobwork;
  k.lineMemo = true;
  k.transport = true;
  k.jobwork = true;
  k.bulkKind = "JOB";
  k.eWay = true;
  k.challans = "JOB";
  k.exportTitle = "Jobwork Income";
  return k;
}

TFormJobwork::TFormJobwork(QWidget* owner, std::string flag, int mainID, bool openOnRecord)
    : TBillForm(owner, JobworkBillKind(flag), mainID, openOnRecord), Flag(std::move(flag)) {}

TFormJobwork::~TFormJobwork() {
  if (FormJobwork == this) FormJobwork = nullptr;
}

// ---- Dialogs ----------------------------------------------------------------

void TFormJobwork::ShowLineAdjustments() { ShowBillDialog<TFormJobworkAdjustment>(this, qDetail, qOptions); }

void TFormJobwork::ShowItemDetail(TDataSet& definitions) {
  ShowBillDialog<TFormJobworkItemDetail>(this, qDetail, definitions, data_);
}

void TFormJobwork::ShowHeaderDetail() { ShowBillDialog<TFormJobworkHeaderDetail>(this, qMain, qOptions, data_); }

void TFormJobwork::ShowCashParty() { ShowBillDialog<TFormCashPartyJob>(this, qMain, qState, *data_); }

// ---- A bill started, saved, given up, deleted -------------------------------

void TFormJobwork::ActAddExecute() {
  SelectedChallanIDs.clear();
  TBillForm::ActAddExecute();
}

void TFormJobwork::actEditExecute() {
  SelectedChallanIDs.clear();
  TBillForm::actEditExecute();
}

void TFormJobwork::BillPosted() {
  // Inside the save's transaction, before the save counts as posted: a challan
  // another bill took meanwhile takes this bill back with it, and the selection stays.
  MarkChallansBilled(*data_, SelectedChallanIDs, qMain.FieldByName("mainID").AsInteger(), kChallanLinkJob);
}

void TFormJobwork::actSaveExecute() {
  TBillForm::actSaveExecute();
  // Kept until the bill is in the file: a save that failed leaves the bill, and its challans, on screen.
  if (savePosted_) SelectedChallanIDs.clear();
}

void TFormJobwork::qMainAfterCancel() {
  TBillForm::qMainAfterCancel();
  SelectedChallanIDs.clear();  // the merged lines went with the bill
}

void TFormJobwork::qMainAfterDelete() {
  // Inside the delete's transaction: the bill and its challans' links go together.
  FreeBilledChallans(*data_, DeletedBillID, kChallanLinkJob);
}

// ---- Output ------------------------------------------------------------------

void TFormJobwork::RunPrintingDialog(TBillPrinting args) {
  args.Flag = "JOB";
  RunBillPrinting(this, args);
}

void RegisterJobworkFormRunner() {
  RegisterModalFormRunner<TFormJobwork>("TFormJobwork", FormJobwork, [](QWidget* owner, const TLaunchArgs& args) {
    return std::make_unique<TFormJobwork>(owner, args.Mode.empty() ? "I" : args.Mode, args.RecordID,
                                          args.OpenOnRecord);
  });
}

}  // namespace tarn
