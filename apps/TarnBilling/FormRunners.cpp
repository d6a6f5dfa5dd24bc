/*
 * Fills the form registry by calling one registration function per form or feature area, from the
 * masters to the shares. Each callee comes from a header included here, so the form names and the
 * code that opens them stay with their own folder and this list holds only the calls. The calls
 * run straight through: none returns a result that is looked at, and none depends on the firm or
 * its settings.
 */
#include "apps/TarnBilling/FormRunners.h"

#include "books/DaybookForm.h"
#include "books/LedgerDetailForm.h"
#include "books/LedgerSumForm.h"
#include "books/MonthlySummaryForm.h"
#include "books/MultiLedgerPrintForm.h"
#include "books/MultiLedgerSummaryForm.h"
#include "books/RegistersReportForm.h"
#include "documents/ChallanSelectionForm.h"
#include "documents/DC_GenForm.h"
#include "documents/JobworkForm.h"
#include "documents/OtherInwardSupplyForm.h"
#include "documents/OtherInwardSupplyNewForm.h"
#include "documents/OtherOutwardSupplyForm.h"
#include "documents/ProductionForm.h"
#include "documents/PurchaseForm.h"
#include "documents/SaleForm.h"
#include "finalaccounts/ClosingStockForm.h"
#include "finalaccounts/InterestReportForm.h"
#include "finalaccounts/OpeningSummaryForm.h"
#include "finalaccounts/Trad_PNL_BSForm.h"
#include "finalaccounts/TrialForm.h"
#include "documents/ServiceForm.h"
#include "flexreports/FR_MainForm.h"
#include "gst/annual/FormCMP08.h"
#include "gst/annual/FormGSTR4Y.h"
#include "gst/annual/FormGSTR9.h"
#include "gst/annual/FormGSTR9A.h"
#include "gst/annual/FormANX1.h"
#include "gst/annual/FormITC04.h"
#include "gst/eway/eWayBillForm.h"
#include "gst/monthly/FormGSTR2.h"
#include "gst/monthly/GSTR3BForm.h"
#include "gst/monthly/GSTUtilizationForm.h"
#include "gst/monthly/GSTSummaryRegisterForm.h"
#include "gst/monthly/RCMForm.h"
#include "gst/monthly/RCMPreviewForm.h"
#include "gst/sales/FormGSTR1.h"
#include "gst/sales/FormGSTR1Y.h"
#include "industry/IndustryFormRunners.h"
#include "masters/MasterFormRunners.h"
#include "partners/CapitalHavalaForm.h"
#include "partners/DepreciationHavalaForm.h"
#include "partners/HavalaSetupForm.h"
#include "printing/bills/BillPrintingForm.h"
#include "printing/bills/BulkBillPrintingForm.h"
#include "printing/bills/CnDnPrintingForm.h"
#include "printing/bills/CoverPrintingForm.h"
#include "printing/bills/DCPrintingForm.h"
#include "printing/bills/JobPrintingForm.h"
#include "printing/bills/OtherOutwardPrintingForm.h"
#include "printing/bills/PurchaseBillPrintingForm.h"
#include "printing/bills/ServicePrintingForm.h"
#include "printing/bills/VATBillPrintingForm.h"
#include "reports/IT_TCSReportForm.h"
#include "reports/IT_TDSReportForm.h"
#include "reports/AnalysisScreens.h"
#include "reports/ItemLedgerForm.h"
#include "reports/ItemLedgerSumForm.h"
#include "reports/PerformanceReportForm.h"
#include "shares/ShareFormRunners.h"
#include "vouchers/VoucherFormRunners.h"

namespace tarn {

// Registering a name again replaces its runner: RegisteredFormsTest.cpp relies on this when it
// swaps every registered form for an empty one. Two calls here must therefore not use the same
// form name, or the later would win without notice. The test fixtures call this in each SetUp, so
// a registration has to stand being repeated.
void RegisterFormRunners() {
  RegisterMasterFormRunners();
  RegisterSaleFormRunner();
  RegisterChallanFormRunners();
  RegisterChallanSelectionForm();
  RegisterPurchaseFormRunner();
  RegisterServiceFormRunner();
  RegisterJobworkFormRunner();
  RegisterOtherInwardSupplyFormRunner();
  RegisterOtherInwardSupplyNewFormRunner();
  RegisterOtherOutwardSupplyFormRunner();
  RegisterProductionFormRunners();
  // Launched by its literal name, as in RunFormOnMain("TFormClosingStock"), so a renamed
  // registration would still compile and fail only when the form is opened.
  RegisterClosingStockRunner();
  RegisterFinalAccountsRunner();
  RegisterTrialRunner();
  RegisterOpeningSummaryRunner();
  RegisterInterestReportRunner();
  RegisterIndustryFormRunners();
  RegisterLedgerDetailRunner();
  RegisterDaybookRunner();
  RegisterLedgerSumRunner();
  RegisterMultiLedgerPrintRunner();
  RegisterMultiLedgerSummaryRunner();
  RegisterRegistersReportRunner();
  RegisterMonthlySummaryRunner();
  // Bill printing opens on a stored document, so the menu sweep names TFormBillPrinting among the
  // forms left to their own tests.
  RegisterBillPrintingRunner();
  RegisterServicePrintingRunner();
  RegisterJobPrintingRunner();
  RegisterOtherOutwardPrintingRunner();
  RegisterGstr1FormRunner();
  RegisterGstr1YearFormRunner();
  RegisterFlexReportRunners();
  RegisterGstSummaryRegisterRunner();
  RegisterVoucherFormRunners();
  RegisterGSTUtilizationFormRunner();
  RegisterGSTR3BFormRunner();
  RegisterGstr2FormRunner();
  RegisterRCMFormRunner();
  RegisterRCMPreviewFormRunner();
  RegisterPurchaseBillPrintingRunner();
  RegistereWayBillDialogs();
  RegisterChallanPrintingRunner();
  RegisterNotePrintingRunner();
  RegisterVATBillPrintingRunner();
  RegisterCoverPrintingRunner();
  RegisterBulkBillPrintingRunner();
  RegisterITC04Runner();
  RegisterGSTR9Runner();
  // Registered for every firm, though the tests set IsCompositionFirm before launching GSTR-9A,
  // CMP-08 or GSTR-4 (Yearly). The flag matters at launch, so changing it needs no new
  // registration.
  RegisterGSTR9ARunner();
  RegisterCMP08Runner();
  RegisterGSTR4YRunner();
  RegisterANX1Runner();
  RegisterTDSReportRunner();
  RegisterTCSReportRunner();
  RegisterItemLedgerRunner();
  RegisterItemLedgerSumRunner();
  RegisterAnalysisRunners();
  RegisterPerformanceReportRunner();
  RegisterHavalaSetupRunner();
  RegisterCapitalHavalaRunner();
  RegisterDepreciationHavalaRunner();
  // A form registered by a call added to this list must also be reached from MenuLaunchers or be
  // named in openedElsewhere, or the sweep over RegisteredForms() fails.
  RegisterShareFormRunners();
}

}  // namespace tarn
