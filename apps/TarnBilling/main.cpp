// The main program. It runs as one copy per logon on a program folder that
// several computers may share.
#include <QApplication>

#include "books/LedgerDM.h"
#include "books/LedgerDetailForm.h"
#include "books/DaybookForm.h"
#include "books/LedgerSumForm.h"
#include "books/MonthlySummaryForm.h"
#include "books/RegistersReportForm.h"
#include "documents/JobworkForm.h"
#include "documents/PurchaseForm.h"
#include "documents/ServiceForm.h"
#include "documents/SaleForm.h"
// The challan forms and the bills' challan selection.
#include "documents/ChallanSelectionForm.h"
#include "documents/DC_GenForm.h"
#include "finalaccounts/InventoryDM.h"
#include "gst/eway/eWayBillForm.h"
#include "gst/sales/FormGSTR1.h"
#include "gst/sales/ChallanSummary.h"
#include "gst/sales/FormGSTR1Y.h"
#include "masters/MasterFormRunners.h"
#include "platform/Application.h"
#include "platform/Paths.h"
#include "printing/bills/BillPrintingForm.h"
#include "printing/bills/CnDnPrintingForm.h"
#include "printing/bills/DCPrintingForm.h"
#include "printing/bills/JobPrintingForm.h"
#include "printing/bills/ServicePrintingForm.h"
#include "printing/bills/PurchaseBillPrintingForm.h"
#include "shell/MainForm.h"
#include "shell/ProgramEntry.h"
#include "vouchers/VoucherFormRunners.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tarn::EndOnTerminationSignal();
  tarn::TRunningInstance instance;
  const auto folder = tarn::ProgramFolder();
  if (tarn::ProgramEntry(folder, instance) != tarn::TEntryOutcome::Started) return 1;
  QApplication::setApplicationDisplayName("Tarn Accounting");
  tarn::InstallLedgerEngine();
  tarn::InstallStockEngine();
  // The running-instance marker stays held until the process ends.
  tarn::TFormMain form(folder, tarn::ExecutableFolder());
  tarn::RegisterMasterFormRunners();
  tarn::RegisterSaleFormRunner();
  tarn::RegisterChallanFormRunners();
  tarn::RegisterChallanSelectionForm();
  tarn::RegisterPurchaseFormRunner();
  tarn::RegisterServiceFormRunner();
  tarn::RegisterJobworkFormRunner();
  tarn::RegisterLedgerDetailRunner();
  tarn::RegisterDaybookRunner();
  tarn::RegisterLedgerSumRunner();
  tarn::RegisterRegistersReportRunner();
  tarn::RegisterMonthlySummaryRunner();
  tarn::RegisterBillPrintingRunner();
  tarn::RegisterServicePrintingRunner();
  tarn::RegisterJobPrintingRunner();
  tarn::RegisterGstr1FormRunner();
  tarn::RegisterGstr1YearFormRunner();
  tarn::RegisterGstSummaryRegisterRunner();
  tarn::RegisterVoucherFormRunners();
  tarn::RegisterPurchaseBillPrintingRunner();
  tarn::RegistereWayBillDialogs();
  tarn::RegisterChallanPrintingRunner();
  tarn::RegisterNotePrintingRunner();
  const bool started = form.FormCreate();
  if (!started || tarn::TerminateRequested()) return form.StartUp().failed ? 1 : 0;
  form.show();
  return app.exec();
}
