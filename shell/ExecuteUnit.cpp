#include "shell/ExecuteUnit.h"
#include "shell/DigitalSignature.h"

#include <filesystem>

#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Messages.h"

namespace tarn {

namespace {

std::function<void(bool)>& SelectFirmYearHandler() {
  static std::function<void(bool)> handler;
  return handler;
}

void Inform(const std::string& text) { MessageDlg(text, TMsgDlgType::mtInformation, mbOK); }

TLaunchArgs WithMode(std::string mode) {
  TLaunchArgs a;
  a.Mode = std::move(mode);
  return a;
}

void Plain(const char* formClass) { RunFormOnMain(formClass); }
void WithModeOnMain(const char* formClass, std::string mode) { RunFormOnMain(formClass, WithMode(std::move(mode))); }

TLaunchArgs SelectionGroups(std::string groups) {
  TLaunchArgs a;
  a.SelectionGroups = std::move(groups);
  return a;
}

// The firm's GSTIN must be known before any GST return or GST voucher opens.
bool FirmGSTINPresent() {
  if (!FirmGSTIN.empty()) return true;
  Inform("GSTIN of " + CurrentFirmName + " Missing");
  return false;
}

bool CompositionIs(bool required, const std::string& message) {
  if (IsCompositionFirm == required) return true;
  Inform(message);
  return false;
}

// The monthly return opens only for a monthly filer, the quarterly one only
// for a quarterly filer.
bool ReturnCategoryIs(const std::string& mode) {
  if (ReturnCategory == mode) return true;
  Inform(mode == "M" ? "In Firm Master Category Quarterly Found" : "In Firm Master Category Monthly Found");
  return false;
}

void LedgerRegister(const char* mode) {
  TLaunchArgs a;
  a.Constructor = "CreateForParty";
  a.PartyID = 0;
  a.FromDate = FinYearStart;
  a.ToDate = FinYearEnd;
  a.Mode = mode;
  RunFormOnMain("TFormLedgerDetail", a);
}

void Voucher(const char* formClass, QWidget* owner, std::string mode) {
  TLaunchArgs a;
  a.Mode = std::move(mode);
  a.RecordID = 0;
  a.OpenOnRecord = false;
  RunForm(formClass, owner, a);
}

// The cash accounts, "*12*15*" split into their identifiers.
std::vector<std::string> CashAccountIds() {
  std::vector<std::string> ids;
  std::string id;
  for (char c : CashAccountList) {
    if (c == '*') {
      if (!id.empty()) ids.push_back(id);
      id.clear();
    } else {
      id += c;
    }
  }
  if (!id.empty()) ids.push_back(id);
  return ids;
}

void RestoreThenReopenFirm(const char* formClass) {
  if (!RunFormOnMain(formClass)) return;
  // The restore set the firm and year that received the data; open them again.
  if (SelectFirmYearHandler()) SelectFirmYearHandler()(true);
}

}  // namespace

void SetSelectFirmYear(std::function<void(bool autoOk)> selectFirmYear) {
  SelectFirmYearHandler() = std::move(selectFirmYear);
}

// Masters.
void ExecuteFirmMaster() { Plain("TFormFirmMaster"); }
void ExecuteItemGroupMaster() { Plain("TFormItemGroupMaster"); }
void ExecuteItemMaster() { Plain("TFormItemMaster"); }
void ExecutePartyMaster() { Plain("TFormPartyMaster"); }
void ExecuteBookMaster() { Plain("TFormBookMaster"); }
void ExecuteeCommMaster() { Plain("TFormeCommMaster"); }
void ExecuteTransportMaster() { Plain("TFormTransportMaster"); }
void ExecuteExPartyMaster() { Plain("TFormExPartyMaster"); }
void ExecuteFlexMaster() { Plain("TFormFlexMaster"); }
void ExecuteAgentMaster() { Plain("TFormAgentMaster"); }
void ExecuteAreaMaster() { Plain("TFormAreaMaster"); }
void ExecuteSubGroupMaster() { Plain("TFormSubGroupMaster"); }
void ExecuteMarketFee() { Plain("TFormMarketFee"); }
void ExecuteTDSMaster() { WithModeOnMain("TFormTDSRateMaster", "D"); }
void ExecuteTCSMaster() { WithModeOnMain("TFormTDSRateMaster", "C"); }
void ExecuteCommodityMaster() { Plain("TFormCommodityMaster"); }
void ExecuteOpeningBalanceParty() { Plain("TFormOpeningBalance_Party"); }
void ExecuteOpeningBalanceItem() { Plain("TFormOpeningBalance_Item"); }
void ExecuteOpeningBalanceBills() { Plain("TFormOpeningBalance_Bills"); }
void ExecuteNewFinancialYear() { Plain("TFormNewFinancialYear"); }
void ExecuteFormula() { Plain("TFormFormula"); }

// Vouchers.
void ExecuteSale(QWidget* Owner) { Voucher("TFormSale", Owner, "S"); }
void ExecuteSaleReturn(QWidget* Owner) { Voucher("TFormSale", Owner, "R"); }
void ExecutePurchase(QWidget* Owner) { Voucher("TFormPurchase", Owner, "P"); }
void ExecutePurchaseReturn(QWidget* Owner) { Voucher("TFormPurchase", Owner, "R"); }
void ExecutePayment(QWidget* Owner) { Voucher("TFormPayRec", Owner, "P"); }
void ExecuteReceipt(QWidget* Owner) { Voucher("TFormPayRec", Owner, "R"); }
void ExecuteJournal(QWidget* Owner) { Voucher("TFormJournal", Owner, ""); }
void ExecuteJobwork(QWidget* Owner) { Voucher("TFormJobwork", Owner, "I"); }
void ExecuteService(QWidget* Owner) { Voucher("TFormService", Owner, ""); }

// Other documents.
void ExecuteOtherInwardSupply() { Voucher("TFormOtherInwardSupply", FormMainWidget(), ""); }
void ExecuteOtherInwardSupplyNew() { Voucher("TFormOtherInwardSupplyNew", FormMainWidget(), ""); }
void ExecuteOtherOutwardSupply() { Voucher("TFormOtherOutwardSupply", FormMainWidget(), ""); }
void ExecuteAdvanceReceived() { Voucher("TFormAdvance", FormMainWidget(), "R"); }
void ExecuteAdvanceAdjusted() { Voucher("TFormAdvance", FormMainWidget(), "A"); }
void ExecuteProduction() { Voucher("TFormProduction", FormMainWidget(), "P"); }
void ExecuteStockJournal() { Voucher("TFormProduction", FormMainWidget(), "S"); }
void ExecuteRCM() { Plain("TFormRCM"); }
void ExecuteImportBankStatement() { Plain("TFormImportBankStatement"); }
void ExecuteShareTransaction() { Plain("TFormShareTransaction"); }

void ExecuteGSTJournal() {
  if (FirmGSTINPresent()) Voucher("TFormGSTJournal", FormMainWidget(), "");
}
void ExecuteGSTUtilization() {
  if (FirmGSTINPresent()) Plain("TFormGSTUtilization");
}
void ExecuteGSTDebitNote() {
  if (FirmGSTINPresent()) Voucher("TFormGSTDnCn", FormMainWidget(), "D");
}
void ExecuteGSTCreditNote() {
  if (FirmGSTINPresent()) Voucher("TFormGSTDnCn", FormMainWidget(), "C");
}

void ExecuteChallan(const std::string& Mode, const std::string& HeadCode) {
  if (Mode == "I" || Mode == "R") {
    TLaunchArgs a = WithMode(Mode);
    a.HeadCode = HeadCode;
    RunFormOnMain("TFormDC_Job", a);
  } else {
    WithModeOnMain("TFormDC_Gen", Mode);
  }
}

void ExecuteQuickEntry(const std::string& Mode) {
  if (Mode == "AUTO")
    Plain("TFormAutoVoucherEntry");
  else
    WithModeOnMain("TFormQuickEntry", Mode);
}

void ExecutePayRec(const std::string& Kind, const std::string& VoucherType) {
  if (Kind == "GEN") {
    Voucher("TFormPayRecGen", FormMainWidget(), VoucherType);
  } else if (Kind == "GST") {
    if (TaxMode == "GST")
      Voucher("TFormPayRecGST", FormMainWidget(), "");
    else
      Inform("This module is for GST mode");
  }
}

void ExecuteGreyReceived() { Voucher("TFormGreyReceived", FormMainWidget(), ""); }
void ExecuteGreyIssue() { Voucher("TFormGreyIssue", FormMainWidget(), ""); }
void ExecuteProcessOpening() { Voucher("TFormProcessIssue", FormMainWidget(), "O"); }
void ExecuteProcessIssue() { Voucher("TFormProcessIssue", FormMainWidget(), ""); }
void ExecuteProcessReceive() { Voucher("TFormProcessReceive", FormMainWidget(), ""); }
void ExecuteHavalaSetup() { Plain("TFormHavalaSetup"); }
void ExecuteCapitalHavala() { WithModeOnMain("TFormCapitalHavala", "C"); }
void ExecuteInterestHavala() { WithModeOnMain("TFormCapitalHavala", "I"); }
void ExecuteRemunerationHavala() { WithModeOnMain("TFormCapitalHavala", "R"); }
void ExecuteDepreciationHavala() { Plain("TFormDepreciationHavala"); }
void ExecuteShareHavala() { Plain("TFormShareHavala"); }

// Account books and financial reports.
void ExecuteLedgerSum() { WithModeOnMain("TFormLedgerSum", ""); }
void ExecuteMultiLedgerPrint() { RunFormOnMain("TFormMultiLedgerPrint", SelectionGroups("01,02,05")); }
void ExecuteMultiLedgerSummary() { RunFormOnMain("TFormMultiLedgerSummary", SelectionGroups("01,02")); }
void ExecuteDaybook() { Plain("TFormDaybook"); }
void ExecuteBankBook() { WithModeOnMain("TFormLedgerSum", "BANK"); }

void ExecuteCashBook() {
  TLaunchArgs a;
  a.FromDate = FinYearStart;
  a.ToDate = FinYearEnd;
  a.Mode = "LEDGER";
  if (CashGroupIDs.find(',') == std::string::npos) {
    a.Constructor = "CreateForParty";
    a.PartyID = CashAccountID;
  } else {
    // Several cash groups: the ledger screen takes account identifiers, so it
    // gets the accounts of the cash group family, not the groups themselves.
    a.Constructor = "CreateForParties";
    a.Ids = CashAccountIds();
  }
  RunFormOnMain("TFormLedgerDetail", a);
}

void ExecuteOpeningPartySummary() { Plain("TFormOpening_PartySummary"); }
void ExecuteTrial() { Plain("TFormTrial"); }
void ExecuteTrading() { WithModeOnMain("TFormTrad_PNL_BS", "T"); }
void ExecuteProfitLoss() { WithModeOnMain("TFormTrad_PNL_BS", "P"); }
void ExecuteBalanceSheet() { WithModeOnMain("TFormTrad_PNL_BS", "B"); }
void ExecuteShareTrading() { WithModeOnMain("TFormTrad_PNL_BS", "S"); }

void ExecuteShareStock(const std::string& View) {
  // Mode "s": the runner does not show the form but its share stock statement.
  TLaunchArgs a = WithMode("s");
  a.View = View;
  RunFormOnMain("TFormTrad_PNL_BS", a);
}

void ExecuteMonthlySummary() { Plain("TFormMonthlySummary"); }
void ExecuteInterestReport() { Plain("TFormInterestReport1"); }
void ExecuteCoverPrinting() {
  TLaunchArgs a = SelectionGroups("02");
  a.PartyID = 0;
  RunFormOnMain("TFormCoverPrinting", a);
}

// Registers.
void ExecuteSaleRegister() { WithModeOnMain("TFormRegistersReport", "SALE"); }
void ExecuteSaleReturnRegister() { WithModeOnMain("TFormRegistersReport", "SRET"); }
void ExecutePurchaseRegister() { WithModeOnMain("TFormRegistersReport", "PURC"); }
void ExecutePurchaseReturnRegister() { WithModeOnMain("TFormRegistersReport", "PRET"); }
void ExecuteReceiptRegister() { WithModeOnMain("TFormRegistersReport", "REC"); }
void ExecutePaymentRegister() { WithModeOnMain("TFormRegistersReport", "PAY"); }
void ExecuteJobworkRegister() { WithModeOnMain("TFormRegistersReport", "JOBW"); }
void ExecuteServiceRegister() { WithModeOnMain("TFormRegistersReport", "SERV"); }
void ExecuteChallanRegister() { WithModeOnMain("TFormRegistersReport", "DC_J"); }

// Stock, outstanding and analysis.
void ExecuteItemLedgerSum() { Plain("TFormItemLedgerSum"); }
void ExecuteItemLedger() {
  TLaunchArgs a = SelectionGroups("01,03,04");
  a.Number = 1;
  RunFormOnMain("TFormItemLedger", a);
}
void ExecuteStockRegister() {
  TLaunchArgs a = SelectionGroups("01,03,04");
  a.Number = 2;
  RunFormOnMain("TFormItemLedger", a);
}
void ExecuteSubItemLedgerSum() { Plain("TFormSubItemLedgerSum"); }
void ExecuteScheduleQD() { Plain("TFormScheduleQD"); }
void ExecuteOutstandingReceivable() { WithModeOnMain("TFormLedgerSum", "OSR"); }
void ExecuteOutstandingPayable() { WithModeOnMain("TFormLedgerSum", "OSP"); }
void ExecuteB2BSum(const std::string& Side) { WithModeOnMain("TFormB2BSum", Side); }
void ExecuteOutstandingAnalysis(const std::string& Side) { WithModeOnMain("TFormOutstandingReport", Side); }
void ExecuteAgentOSSum() { Plain("TFormAgentOSSum"); }
void ExecutePerformanceReport() { Plain("TFormAna_PerformanceReport"); }
void ExecuteInwardOutward() { Plain("TFormAna_InwardOutward"); }
void ExecutePartyAnalysis() { Plain("TFormAna_Party"); }
void ExecuteFundFlow() { Plain("TFormAna_FundFlow"); }
void ExecuteCashFlow() { Plain("TFormAna_CashFlow"); }

void ExecuteTDSReport() {
  if (IsTDSRequired)
    Plain("TFormIT_TDSReport");
  else
    Inform("Require YES to view TDS report from Setting->General Setting");
}
void ExecuteTCSReport() {
  if (IsTCSRequired)
    Plain("TFormIT_TCSReport");
  else
    Inform("Require YES to view TCS report from Setting->General Setting");
}

void ExecuteAMCPurchase() { Plain("TFormRM_AMCPurchase"); }
void ExecuteBRegister(const std::string& Mode) { WithModeOnMain("TFormRM_BRegister", Mode); }
void ExecuteCRegister() { Plain("TFormRM_CRegister"); }
void ExecuteFlexReport(int ReportGroup, const std::string& Caption) {
  TLaunchArgs a;
  a.Number = ReportGroup;
  a.Caption = Caption;
  RunFormOnMain("TFormFR_Main", a);
}

// GST and VAT returns.
void ExecuteGSTR1(const std::string& Mode) {
  if (!FirmGSTINPresent()) return;
  if (!CompositionIs(false, "Require Composition NO to view GSTR-1 from Setting->General Setting")) return;
  if (!ReturnCategoryIs(Mode)) return;
  WithModeOnMain("TFormGSTR1", Mode);
}

void ExecuteGSTR1Y() {
  if (!FirmGSTINPresent()) return;
  if (!CompositionIs(false, "Require Composition NO to view GSTR-1 from Setting->General Setting")) return;
  Plain("TFormGSTR1Y");
}

void ExecuteGSTR2(const std::string& Mode) {
  if (FirmGSTINPresent()) WithModeOnMain("TFormGSTR2", Mode);
}
void ExecuteGSTR3B() {
  if (FirmGSTINPresent()) Plain("TFormGSTR3B");
}
void ExecuteGSTR3BY() {
  if (FirmGSTINPresent()) Plain("TFormGSTR3BY");
}

void ExecuteGSTR4(const std::string& Kind) {
  if (!FirmGSTINPresent()) return;
  if (!CompositionIs(true, "Require Composition YES to view GSTR-4 from Setting->General Setting")) return;
  if (Kind == "4")
    Plain("TFormGSTR4");
  else if (Kind == "CMP08")
    Plain("TFormCMP08");
}

void ExecuteGSTR4Y() {
  if (!CompositionIs(true, "Require Composition YES to view GSTR-4Y from Setting->General Setting")) return;
  Plain("TFormGSTR4Y");
}

void ExecuteITC04() {
  if (FirmGSTINPresent()) Plain("TFormITC04");
}

void ExecuteGSTR9() {
  if (!FirmGSTINPresent()) return;
  if (!CompositionIs(false, "Require Composition NO to view GSTR-9 from Setting->General Setting")) return;
  Plain("TFormGSTR9");
}

void ExecuteGSTR9A() {
  if (!FirmGSTINPresent()) return;
  if (!CompositionIs(true, "Require Composition YES to view GSTR-4 from Setting->General Setting")) return;
  Plain("TFormGSTR9A");
}

void ExecuteANX1(const std::string& Mode) {
  if (!FirmGSTINPresent()) return;
  if (!CompositionIs(false, "Require Composition NO to view ANX-1 from Setting->General Setting")) return;
  if (!ReturnCategoryIs(Mode)) return;
  WithModeOnMain("TFormANX1", Mode);
}

void ExecuteGST3BSummary() { WithModeOnMain("TFormGSTSummaryRegister", "3B"); }
void ExecuteChallanSummary() { WithModeOnMain("TFormGSTSummaryRegister", "CHALLAN"); }
void ExecuteTaxLiabilityRegister() { LedgerRegister("OTCREG"); }
void ExecuteITCRegister() { LedgerRegister("ITCREG"); }
void ExecuteGSTCashLedger() { LedgerRegister("CASHLD"); }
void ExecuteVAT201A() { WithModeOnMain("TFormVATeFiling", "201A"); }
void ExecuteVAT201B() { WithModeOnMain("TFormVATeFiling", "201B"); }
void ExecuteVAT201C() { WithModeOnMain("TFormVATeFiling", "201C"); }
void ExecuteVATSummary() { WithModeOnMain("TFormVATeFiling", "VATSUMMARY"); }

// Tools, settings and help.
void ExecuteBackupManager() { Plain("TFormBackupManager"); }
void ExecuteSingleBackup() { WithModeOnMain("TFormBackup", "SINGLE"); }
void ExecuteFullBackup() { WithModeOnMain("TFormBackup", "FULL"); }
void ExecuteRestore() { RestoreThenReopenFirm("TFormRestore"); }
void ExecuteRestoreSpecial() { RestoreThenReopenFirm("TFormRestore1"); }
void ExecuteDocuments() { WithModeOnMain("TFormDocuments", "DOCUMENTS"); }
void ExecuteDigitalSignature() {
  if (SignerJarReady()) Plain("TFormDigitalSignature");
}
void ExecuteSetup(int GroupID) {
  TLaunchArgs a;
  a.Number = GroupID;
  RunFormOnMain("TFormSetup", a);
}
void ExecuteChequePrinting() {
  TLaunchArgs a;  // no payment: null date, amount 0, empty party and remark
  RunFormOnMain("TFormChequePrinting", a);
}
void ExecuteDataIntegrity() { Plain("TFormDataIntegrity"); }
void ExecutePasswordChange() { Plain("TFormPasswordChange"); }
void ExecuteUserMaster() { Plain("TFormUserMaster"); }
void ExecuteFirmSetup() { Plain("TFormFirmSetup"); }
void ExecuteEmailSetup() { RunForm("TFormEmailSetup", nullptr, {}); }
void ExecuteSupportMail() {
  TLaunchArgs a;
  a.Caption = "Tarn-Billing";  // the product the mail is about
  RunFormOnMain("TFormMail", a);
}
void ExecuteClientMail() {
  // No owner; empty address, subject, message lines and attachments.
  RunForm("TFormClientMail", nullptr, {});
}
void ExecuteAboutUs() { Plain("TFormAboutUs"); }

void ExecuteFAQ(const std::string& Caption, const std::string& FileName) {
  std::error_code error;
  if (FileName.empty() || !std::filesystem::is_regular_file(FileName, error)) {
    Inform("Coming Shortly");
    return;
  }
  TLaunchArgs a;
  a.Caption = Caption;
  a.FileName = FileName;
  RunFormOnMain("TFormFAQ", a);
}

}  // namespace tarn

namespace tarn {

const std::vector<TActionLauncher>& MainActionLaunchers() {
  static const std::vector<TActionLauncher> table = [] {
    std::vector<TActionLauncher> t;
    auto add = [&t](const char* action, std::function<void()> launch, bool reopen = true) {
      t.push_back({action, std::move(launch), reopen});
    };
    auto flex = [&add](const char* action, int group, const char* caption) {
      add(action, [group, caption] { ExecuteFlexReport(group, caption); }, false);
    };
    // Master.
    add("ActMas_Party", ExecutePartyMaster);
    add("ActMas_SubGroup", ExecuteSubGroupMaster, false);
    add("ActMas_Item", ExecuteItemMaster);
    add("ActMas_ItemGroup", ExecuteItemGroupMaster);
    add("ActTra_Opening_Party", ExecuteOpeningBalanceParty);
    add("ActTra_Opening_Item", ExecuteOpeningBalanceItem);
    add("ActTra_Opening_Bills", ExecuteOpeningBalanceBills);
    add("ActMas_TDS", ExecuteTDSMaster);
    add("ActMas_TCS", ExecuteTCSMaster);
    add("ActMas_Firm", ExecuteFirmMaster);
    add("ActMas_Book", ExecuteBookMaster);
    add("ActMas_eComm", ExecuteeCommMaster);
    add("ActMas_Transport", ExecuteTransportMaster);
    add("ActMas_ExParty", ExecuteExPartyMaster);
    add("ActMas_Customized", ExecuteFlexMaster);
    add("ActMas_Agent", ExecuteAgentMaster);
    add("ActMas_Area", ExecuteAreaMaster);
    add("ActMas_MarketFee", ExecuteMarketFee, false);
    add("ActTools_End_New", ExecuteNewFinancialYear);
    // Transaction.
    add("ActTra_Sale", [] { ExecuteSale(FormMainWidget()); });
    add("ActTra_SaleRet", [] { ExecuteSaleReturn(FormMainWidget()); });
    add("ActTra_Service", [] { ExecuteService(FormMainWidget()); });
    add("ActTra_Jobwork", [] { ExecuteJobwork(FormMainWidget()); });
    add("ActTra_RCM", ExecuteRCM);
    add("ActTra_OOS", ExecuteOtherOutwardSupply);
    add("ActTra_DC_Pro", [] { ExecuteChallan("P", ""); });
    add("ActTra_Purchase", [] { ExecutePurchase(FormMainWidget()); });
    add("ActTra_PurchaseRet", [] { ExecutePurchaseReturn(FormMainWidget()); });
    add("ActTra_OIS", ExecuteOtherInwardSupply);
    add("ActTra_OISNew", ExecuteOtherInwardSupplyNew);
    add("ActShare_Commodity", ExecuteCommodityMaster);
    add("ActShare_Transaction", ExecuteShareTransaction);
    add("ActTra_Payment", [] { ExecutePayment(FormMainWidget()); });
    add("ActTra_Receipt", [] { ExecuteReceipt(FormMainWidget()); });
    add("ActTra_PayRecGen", [] { ExecutePayRec("GEN", ""); });
    add("ActTra_nPayment", [] { ExecutePayRec("GEN", "P"); });
    add("ActTra_nReceipt", [] { ExecutePayRec("GEN", "R"); });
    add("ActTra_nBankPayment", [] { ExecutePayRec("GEN", "BP"); });
    add("ActTra_nBankReceipt", [] { ExecutePayRec("GEN", "BR"); });
    add("ActTra_nCashPayment", [] { ExecutePayRec("GEN", "CP"); });
    add("ActTra_nCashReceipt", [] { ExecutePayRec("GEN", "CR"); });
    add("ActTra_PayRecGST", [] { ExecutePayRec("GST", ""); });
    add("ActTra_nPayRecSetup", [] { ExecuteSetup(6); }, false);
    add("ActTra_Journal", [] { ExecuteJournal(FormMainWidget()); });
    add("ActTra_GSTUtilization", ExecuteGSTUtilization);
    add("ActTra_GSTJournal", ExecuteGSTJournal);
    add("ActTra_AdvJournal", ExecuteAdvanceReceived);
    add("ActTra_AdvAdjJournal", ExecuteAdvanceAdjusted);
    add("ActTra_GSTDebitNote", ExecuteGSTDebitNote);
    add("ActTra_GSTCreditNote", ExecuteGSTCreditNote);
    add("ActTra_Production", ExecuteProduction);
    add("ActTra_StockJournal", ExecuteStockJournal);
    add("ActTra_DC_Gen", [] { ExecuteChallan("G", ""); });
    add("ActTra_DC_BT", [] { ExecuteChallan("I", "BTRA"); });
    add("ActTra_DC_Job", [] { ExecuteChallan("I", "JOBW"); });
    add("ActTra_DC_JobRec", [] { ExecuteChallan("R", "JOBW"); });
    add("ActGrey_Received", ExecuteGreyReceived);
    add("ActGrey_Issue", ExecuteGreyIssue);
    add("ActTrade_Opening", ExecuteProcessOpening);
    add("ActTrade_Issue", ExecuteProcessIssue);
    add("ActTrade_Receive", ExecuteProcessReceive);
    add("ActTra_Quick_Rec", [] { ExecuteQuickEntry("R"); });
    add("ActTra_Quick_Pay", [] { ExecuteQuickEntry("P"); });
    add("ActTra_Quick_Jou", [] { ExecuteQuickEntry("J"); });
    add("ActTra_Quick_Auto", [] { ExecuteQuickEntry("AUTO"); }, false);
    // Report.
    add("ActReg_LedgerZoom", ExecuteLedgerSum);
    add("ActReg_Ledger", ExecuteMultiLedgerPrint);
    add("ActReg_LedgerSummary", ExecuteMultiLedgerSummary);
    add("ActReg_DayBook", ExecuteDaybook);
    add("ActReg_BankBook", ExecuteBankBook);
    add("ActReg_CashBook", ExecuteCashBook);
    add("ActTra_Opening_Party1", ExecuteOpeningPartySummary);
    add("ActReg_Trial", ExecuteTrial);
    add("ActReg_Trading", ExecuteTrading);
    add("ActReg_ShareTrading", ExecuteShareTrading);
    add("ActReg_PNL", ExecuteProfitLoss);
    add("ActReg_BS", ExecuteBalanceSheet);
    add("ActTools_Havala_Capital", ExecuteCapitalHavala);
    add("ActTools_Havala_Share", ExecuteShareHavala);
    add("ActTools_Havala_Interest", ExecuteInterestHavala);
    add("ActTools_Havala_Remunaration", ExecuteRemunerationHavala);
    add("ActTools_Havala_Depreciation", ExecuteDepreciationHavala);
    add("ActTools_Havala", ExecuteHavalaSetup);
    add("ActReg_ItemLedgerZoom", ExecuteItemLedgerSum);
    add("ActReg_ItemLedger", ExecuteItemLedger);
    add("ActReg_StockRegister", ExecuteStockRegister);
    add("ActReg_SubStockRegister", ExecuteSubItemLedgerSum);
    add("ActRep_QD", ExecuteScheduleQD);
    add("ActReg_OutstandingR", ExecuteOutstandingReceivable);
    add("ActReg_OutstandingP", ExecuteOutstandingPayable);
    add("ActReg_B2B_R", [] { ExecuteB2BSum("R"); });
    add("ActReg_B2B_P", [] { ExecuteB2BSum("P"); });
    add("ActAna_OutstandingR", [] { ExecuteOutstandingAnalysis("R"); });
    add("ActAna_OutstandingP", [] { ExecuteOutstandingAnalysis("P"); });
    add("ActRep_Agnt_OS", ExecuteAgentOSSum);
    add("ActReg_Sale", ExecuteSaleRegister);
    add("ActReg_SaleRet", ExecuteSaleReturnRegister);
    add("ActReg_Purchase", ExecutePurchaseRegister);
    add("ActReg_PurcRet", ExecutePurchaseReturnRegister);
    add("ActReg_Payment", ExecutePaymentRegister);
    add("ActReg_Receipt", ExecuteReceiptRegister);
    add("ActReg_Job", ExecuteJobworkRegister);
    add("ActReg_Srv", ExecuteServiceRegister);
    add("ActReg_DC1", ExecuteChallanRegister);
    add("ActReg_Summary", ExecuteMonthlySummary);
    add("Act_RM_AMCPurchase", ExecuteAMCPurchase, false);
    add("Act_RM_BRegisterD", [] { ExecuteBRegister("D"); }, false);
    add("Act_RM_BRegisterS", [] { ExecuteBRegister("S"); }, false);
    add("Act_RM_CRegister", ExecuteCRegister, false);
    add("ActAnly_Performance_Report", ExecutePerformanceReport);
    add("ActAnly_Inward_Outward", ExecuteInwardOutward);
    add("ActAnly_Party", ExecutePartyAnalysis);
    add("ActAnly_FundFlow", ExecuteFundFlow);
    add("ActAnly_CashFlow", ExecuteCashFlow);
    add("ActReg_IT_TDSReport", ExecuteTDSReport);
    add("ActReg_IT_TCSReport", ExecuteTCSReport);
    add("ActReg_Interest", ExecuteInterestReport);
    add("ActReg_CoverPrinting", ExecuteCoverPrinting);
    add("ActVAT_201A", ExecuteVAT201A);
    add("ActVAT_201B", ExecuteVAT201B);
    add("ActVAT_201C", ExecuteVAT201C);
    add("ActVAT_Summary", ExecuteVATSummary);
    add("ActReg_Share_StockDtl", [] { ExecuteShareStock("D"); }, false);
    add("ActReg_Share_StockSum", [] { ExecuteShareStock("S"); }, false);
    add("ActReg_Share_Qtr", [] { ExecuteShareStock("Q"); }, false);
    // Flexible Reports.
    flex("ActFlex_Master", 1, "Master Report");
    flex("ActFlex_Sale", 2, "Sales Report");
    flex("ActFlex_Service", 3, "Service Report");
    flex("ActFlex_Jobwork", 4, "Jobwork Report");
    flex("ActFlex_OOS", 5, "Other Outward Supply");
    flex("ActFlex_Purchase", 6, "Purchase Report");
    flex("ActFlex_OIS", 7, "Other Inward Supply");
    flex("ActFlex_Payment", 8, "Payment Report");
    flex("ActFlex_Receipt", 9, "Receipt Report");
    flex("ActFlex_DC_Gen", 10, "Delivery Challan (Gen.)");
    flex("ActFlex_DC_BT", 11, "Delivery Challan (BT)");
    flex("ActFlex_DC_Iss", 12, "Delivery Challan (Issue)");
    flex("ActFlex_DC_Rec", 13, "Delivery Challan (Receive)");
    flex("ActFlex_Journal", 14, "Journal");
    // GST and returns.
    add("ActGST_1", [] { ExecuteGSTR1("M"); });
    add("ActGST_1Q", [] { ExecuteGSTR1("Q"); });
    add("ActGST_3B", ExecuteGSTR3B);
    add("ActGST_2", [] { ExecuteGSTR2("M"); });
    add("ActGST_4", [] { ExecuteGSTR4("4"); });
    add("ActCMP_08", [] { ExecuteGSTR4("CMP08"); });
    add("ActGST_ITC04", ExecuteITC04);
    add("ActSum_3B", ExecuteGST3BSummary, false);
    add("ActSum_Challan", ExecuteChallanSummary, false);
    add("ActGST_3BY", ExecuteGSTR3BY);
    add("ActGST_1Y", ExecuteGSTR1Y);
    add("ActGST_2Y", [] { ExecuteGSTR2("Y"); });
    add("ActGST_4Y", ExecuteGSTR4Y);
    add("ActGST_9", ExecuteGSTR9);
    add("ActGST_9A", ExecuteGSTR9A);
    add("ActGST_Reg_TaxLiab", ExecuteTaxLiabilityRegister);
    add("ActGST_Reg_ITC", ExecuteITCRegister);
    add("ActGST_Reg_Cash", ExecuteGSTCashLedger);
    add("ActRet_Anx1M", [] { ExecuteANX1("M"); });
    add("ActRet_Anx1Q", [] { ExecuteANX1("Q"); });
    // Tools.
    add("ActTools_BackupManager", [] {
      // The backup manager works on the program folder's own drive only.
      if (IsLocalDrive())
        ExecuteBackupManager();
      else
        Inform("This Option Works only from Server");
    });
    add("ActTools_TakeBackup", ExecuteFullBackup);
    add("ActTools_SingleBackup", ExecuteSingleBackup);
    add("ActTools_Restore", ExecuteRestore);
    add("ActTools_Restore1", ExecuteRestoreSpecial);
    add("ActTools_Documents", ExecuteDocuments);
    add("ActTools_DigitalSign", ExecuteDigitalSignature);
    add("ActTools_ParameterSetup", [] { ExecuteSetup(0); });
    add("ActTools_ChequePrint", ExecuteChequePrinting);
    add("ActTools_DataIntegrity", ExecuteDataIntegrity);
    // Settings and help.
    add("ActSet_Password", ExecutePasswordChange);
    add("ActSet_UserCreation", ExecuteUserMaster);
    add("ActSet_GeneralSetting", ExecuteFirmSetup);
    add("ActSet_Email", ExecuteEmailSetup, false);
    add("ActHelp_Mail", ExecuteSupportMail);
    add("ActHelp_AboutUs", ExecuteAboutUs, false);
    add("ActHelp_FAQ", [] { ExecuteFAQ("FAQ", AppFolder + "TarnFAQ.rtf"); });
    // Buttons of the main window.
    add("ActTra_ImportBank", ExecuteImportBankStatement);
    add("ActHelp_ClientMail", ExecuteClientMail, false);
    return t;
  }();
  return table;
}

}  // namespace tarn
