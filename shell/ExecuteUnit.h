#pragma once
// One launcher per module form: the main window's actions call them. A
// launcher runs the few checks that decide whether the module may open for
// the open firm, then runs its form through the form registry
// (framework/FormRegistry.h); a launcher whose form has no runner tells the
// user "Coming Soon".
#include <functional>
#include <string>
#include <vector>

#include "framework/FormRegistry.h"

class QWidget;

namespace tarn {

// The main window's firm and year selection (autoOk: without the dialog), run
// after a restore so the restored firm and year open again.
void SetSelectFirmYear(std::function<void(bool autoOk)> selectFirmYear);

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
