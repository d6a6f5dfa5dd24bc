/*
 * Fits the service bill into the common bill form: ServiceBillKind gathers the tables, codes and
 * captions in one record, and the constructor passes it to TBillForm. The overrides choose which
 * dialog opens and which dataset it gets: the line's dialogs work on qDetail, the header's and the
 * cash party's on qMain.
 */
#include "documents/ServiceForm.h"

#include "documents/BillAdjustmentForm.h"
#include "documents/CashPartyForm.h"
#include "documents/DocumentServices.h"
#include "documents/ServiceHeaderDetailForm.h"
#include "documents/ServiceItemDetailForm.h"
#include "platform/Messages.h"
#include "framework/FormRegistry.h"
#include "masters/FormRunner.h"

namespace tarn {

const char* const kInvalidServiceDate = "Invalid Service Date";

TFormService* FormService = nullptr;

TBillFormKind ServiceBillKind() {
  TBillFormKind k;
  k.objectName = "FormService";
  k.caption = "Service";
  k.headerTable = "trn_Srv";
  k.lineTable = "trn_SrvDtl";
  k.bills = TNumberedBills::Service;
  k.bookHead = "SERV";
  // The inner quotes belong to the value here and in gstInvTypes, so a code added to either list
  // needs its own quotes and a comma.
  k.itemTypes = "'Services'";
  k.gstInvTypes = "'GST', 'IGST', 'GSTE', 'IGSTE', 'SEZ', 'WSEZ'";
  k.lineColumns = "Remark1, Remark2, Remark3, Remark4";
  k.lineRemarks = true;
  k.lastSection = "Service";
  k.remarkModule = "SERV";
  k.invalidDate = kInvalidServiceDate;
  k.optionsTable = "mst_Firm2";
  k.adjustments = &kServiceAdjustments;
  k.addLessBasis = "ALOn_SR";
  k.userColumn = "SR_Col";
  k.userColumnShown = "SR_IsReq";
  k.userColumnTitle = "SR_Title";
  k.userFields[0] = "SR_Col1";
  k.userFields[1] = "SR_Col2";
  k.userFields[2] = "SR_Col3";
  k.partyCaption = "Party Name";
  k.invTypeCaption = "Invoice Type";
  k.bookCaption = "Bill Book";
  k.bulkKind = "SERVICE";
  // Names the exported workbook, here "Sales of Service.xlsx".
  k.exportTitle = "Sales of Service";
  return k;
}

TFormService::TFormService(QWidget* owner, int mainID, bool openOnRecord)
    : TBillForm(owner, ServiceBillKind(), mainID, openOnRecord) {}

void TFormService::RunPrintingDialog(TBillPrinting args) { RunServicePrinting(this, args); }

void TFormService::ShowLineAdjustments() { ShowBillDialog<TFormServiceAdjustment>(this, qDetail, qOptions); }

// The caller supplies the field definitions, whereas the header's dialog takes them from qOptions.
void TFormService::ShowItemDetail(TDataSet& definitions) {
  ShowBillDialog<TFormServiceItemDetail>(this, qDetail, definitions, data_);
}

void TFormService::ShowHeaderDetail() { ShowBillDialog<TFormServiceHeaderDetail>(this, qMain, qOptions, data_); }

void TFormService::ShowCashParty() { ShowBillDialog<TFormCashPartySrv>(this, qMain, qState, *data_); }

void RegisterServiceFormRunner() {
  // Each launch builds a new form from its arguments and hands ownership to the runner.
  RegisterModalFormRunner<TFormService>("TFormService", FormService, [](QWidget* owner, const TLaunchArgs& args) {
    return std::make_unique<TFormService>(owner, args.RecordID, args.OpenOnRecord);
  });
}

}  // namespace tarn
