#pragma once
// One launcher per module form: the main window's actions call them, and so
// do forms that open a module on the side (a voucher opening the account
// master, a report opening a new voucher). A launcher runs the few checks that
// decide whether the module may open for the open firm, then runs its form.
//
// The forms are built in their own units. A form's unit makes itself reachable
// by registering a runner under its class name; the runner creates the form
// with the owner and the arguments it is given, shows it modally and frees it.
// A launcher whose form has no runner tells the user "Coming Soon".
//
// Global form variables: every module form has one (FormSale for TFormSale,
// FormLedgerDetail, FormTrad_PNL_BS ...). Keeping it is the runner's part: it
// stores the new instance there before showing it and clears it when it frees
// the form, so the form's own routines and the units it calls reach the open
// instance; after the runner returns the variable is empty.
#include <QDate>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace tarn {

class TDBEdit;

// What a launcher hands to its form, beside the owner. The fields a form does
// not take stay at their defaults: no mode, record 0 (an empty document), the
// open-on-record (or edit-allowed) flag false.
struct TLaunchArgs {
  std::string Constructor;      // which constructor when a form has several ("CreateForParty", "CreateForParties")
  std::string Mode;             // the mode, flag, type, kind, side, tag, register or voucher type
  std::string HeadCode;         // a challan's book head: "JOBW", "BTRA"
  std::string View;             // the share stock statement: "D", "S", "Q"
  int RecordID = 0;             // 0: a new document
  bool OpenOnRecord = false;    // open on the record / editing allowed
  int Number = 0;               // option group, report group or item ledger mode
  int PartyID = 0;              // the account of a one-account ledger, the party of cover printing
  std::string SelectionGroups;  // the report selection lists, "01,02,05"
  QDate FromDate, ToDate;       // the period of a ledger
  std::vector<std::string> Ids; // the accounts of a several-accounts ledger
  std::string Caption;          // a flexible report's or the FAQ's caption
  std::string FileName;         // the FAQ file
  // Cheque printing without a payment: a null date, amount 0, empty texts.
  QDate PaymentDate;
  std::string PartyName, Remark;
  int Amount = 0;
  // The remarks master: the calling voucher's module code, and where the form
  // reports whether the user chose a remark (the remark is then on the clipboard).
  std::string ModuleCode;
  bool* Chosen = nullptr;
  // Where a voucher form opened from a book tells whether it saved a voucher.
  bool* Saved = nullptr;
};

using TFormRunner = std::function<void(QWidget* owner, const TLaunchArgs& args)>;
// Makes formClass ("TFormSale") open through runner; an empty runner removes it.
void RegisterFormRunner(const std::string& formClass, TFormRunner runner);
bool HasFormRunner(const std::string& formClass);
void ClearFormRunners();
// Runs the form's runner; without one shows "Coming Soon" and returns false.
bool RunForm(const std::string& formClass, QWidget* owner, const TLaunchArgs& args);

// The main window: the owner of every form the launchers open, except the
// vouchers (their caller's) and the mail forms (none).
void SetFormMainWidget(QWidget* mainForm);
QWidget* FormMainWidget();
// The main window's firm and year selection (autoOk: without the dialog), run
// after a restore so the restored firm and year open again.
void SetSelectFirmYear(std::function<void(bool autoOk)> selectFirmYear);

// Runs launch with one press of the Insert key queued for the form it opens,
// so the form starts a new document at once. The key reaches the first modal
// form that shows after the launcher has passed its checks; it is dropped when
// the launcher refuses or returns without showing one.
void RunWithQueuedInsert(const std::function<void()>& launch);
// The same with one press of Enter: a voucher form opened on a record opens
// it for editing, as if the user had pressed Enter on it in its list.
void RunWithQueuedEnter(const std::function<void()>& launch);

// Masters.
void ExecuteFirmMaster();
void ExecuteItemGroupMaster();
void ExecuteItemMaster();
void ExecutePartyMaster();
void ExecuteBookMaster();
void ExecuteeCommMaster();
void ExecuteTransportMaster();
void ExecuteExPartyMaster();
void ExecuteFlexMaster();
void ExecuteAgentMaster();
void ExecuteAreaMaster();
void ExecuteSubGroupMaster();
void ExecuteMarketFee();
void ExecuteTDSMaster();
void ExecuteTCSMaster();
void ExecuteCommodityMaster();
void ExecuteOpeningBalanceParty();
void ExecuteOpeningBalanceItem();
void ExecuteOpeningBalanceBills();
void ExecuteNewFinancialYear();
void ExecuteFormula();
// Called from a voucher's narration field: appends the chosen remark to it.
void ExecuteRemarks(const std::string& ModuleCode, TDBEdit* NarrationEdit);

// Vouchers, owned by the form that opens them.
void ExecuteSale(QWidget* Owner);
void ExecuteSaleReturn(QWidget* Owner);
void ExecutePurchase(QWidget* Owner);
void ExecutePurchaseReturn(QWidget* Owner);
void ExecutePayment(QWidget* Owner);
void ExecuteReceipt(QWidget* Owner);
void ExecuteJournal(QWidget* Owner);
void ExecuteJobwork(QWidget* Owner);
void ExecuteService(QWidget* Owner);

// Other documents.
void ExecuteOtherInwardSupply();
void ExecuteOtherInwardSupplyNew();
void ExecuteOtherOutwardSupply();
void ExecuteAdvanceReceived();
void ExecuteAdvanceAdjusted();
void ExecuteProduction();
void ExecuteStockJournal();
void ExecuteRCM();
void ExecuteImportBankStatement();
void ExecuteShareTransaction();
void ExecuteGSTJournal();
void ExecuteGSTUtilization();
void ExecuteGSTDebitNote();
void ExecuteGSTCreditNote();
void ExecuteChallan(const std::string& Mode, const std::string& HeadCode);
void ExecuteQuickEntry(const std::string& Mode);
void ExecutePayRec(const std::string& Kind, const std::string& VoucherType);
void ExecuteGreyReceived();
void ExecuteGreyIssue();
void ExecuteProcessOpening();
void ExecuteProcessIssue();
void ExecuteProcessReceive();
void ExecuteHavalaSetup();
void ExecuteCapitalHavala();
void ExecuteInterestHavala();
void ExecuteRemunerationHavala();
void ExecuteDepreciationHavala();
void ExecuteShareHavala();

// Account books and financial reports.
void ExecuteLedgerSum();
void ExecuteMultiLedgerPrint();
void ExecuteMultiLedgerSummary();
void ExecuteDaybook();
void ExecuteBankBook();
void ExecuteCashBook();
void ExecuteOpeningPartySummary();
void ExecuteTrial();
void ExecuteTrading();
void ExecuteProfitLoss();
void ExecuteBalanceSheet();
void ExecuteShareTrading();
void ExecuteShareStock(const std::string& View);
void ExecuteMonthlySummary();
void ExecuteInterestReport();
void ExecuteCoverPrinting();

// Registers.
void ExecuteSaleRegister();
void ExecuteSaleReturnRegister();
void ExecutePurchaseRegister();
void ExecutePurchaseReturnRegister();
void ExecuteReceiptRegister();
void ExecutePaymentRegister();
void ExecuteJobworkRegister();
void ExecuteServiceRegister();
void ExecuteChallanRegister();

// Stock, outstanding and analysis.
void ExecuteItemLedgerSum();
void ExecuteItemLedger();
void ExecuteStockRegister();
void ExecuteSubItemLedgerSum();
void ExecuteScheduleQD();
void ExecuteOutstandingReceivable();
void ExecuteOutstandingPayable();
void ExecuteB2BSum(const std::string& Side);
void ExecuteOutstandingAnalysis(const std::string& Side);
void ExecuteAgentOSSum();
void ExecutePerformanceReport();
void ExecuteInwardOutward();
void ExecutePartyAnalysis();
void ExecuteFundFlow();
void ExecuteCashFlow();
void ExecuteTDSReport();
void ExecuteTCSReport();
void ExecuteAMCPurchase();
void ExecuteBRegister(const std::string& Mode);
void ExecuteCRegister();
void ExecuteFlexReport(int ReportGroup, const std::string& Caption);

// GST and VAT returns.
void ExecuteGSTR1(const std::string& Mode);
void ExecuteGSTR1Y();
void ExecuteGSTR2(const std::string& Mode);
void ExecuteGSTR3B();
void ExecuteGSTR3BY();
void ExecuteGSTR4(const std::string& Kind);
void ExecuteGSTR4Y();
void ExecuteITC04();
void ExecuteGSTR9();
void ExecuteGSTR9A();
void ExecuteANX1(const std::string& Mode);
void ExecuteGST3BSummary();
void ExecuteChallanSummary();
void ExecuteTaxLiabilityRegister();
void ExecuteITCRegister();
void ExecuteGSTCashLedger();
void ExecuteVAT201A();
void ExecuteVAT201B();
void ExecuteVAT201C();
void ExecuteVATSummary();

// Tools, settings and help.
void ExecuteBackupManager();
void ExecuteSingleBackup();
void ExecuteFullBackup();
void ExecuteRestore();
void ExecuteRestoreSpecial();
void ExecuteDocuments();
void ExecuteDigitalSignature();
void ExecuteSetup(int GroupID);
void ExecuteChequePrinting();
void ExecuteDataIntegrity();
void ExecutePasswordChange();
void ExecuteUserMaster();
void ExecuteFirmSetup();
void ExecuteEmailSetup();
void ExecuteSupportMail();
void ExecuteClientMail();
void ExecuteAboutUs();
void ExecuteFAQ(const std::string& Caption, const std::string& FileName);

// The main window's actions that only open a form through a launcher.
struct TActionLauncher {
  const char* action;
  std::function<void()> launch;
  bool reopenMenus;
};
const std::vector<TActionLauncher>& MainActionLaunchers();
// Gives each of them its handler in the main window's action list, and the
// new-transaction action its hot menu.
void RegisterMainActionLaunchers();

}  // namespace tarn
