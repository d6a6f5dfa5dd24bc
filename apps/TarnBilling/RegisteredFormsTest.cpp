// Every form of the program opened as the menus open it, on a firm with a few
// bills, and held to what every screen is held to: no grid heading is a field
// name, every column of amounts shows in its shape, every figure has a caption.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTimer>

#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "apps/TarnBilling/FormRunners.h"
#include "documents/DocumentServices.h"
#include "framework/FormRegistry.h"
#include "shell/ExecuteUnit.h"
#include "shell/MainActions.h"
#include "shell/MainFormActions.h"
#include "testsupport/SaleFormFixture.h"
#include "testsupport/ScreenChecks.h"

namespace tarn {
namespace {

// Answers every box as a user in a hurry does: Yes, else OK.
class TYesToAll : public IMessageService {
 public:
  TYesToAll() : previous_(SetMessageService(this)) {}
  ~TYesToAll() override { SetMessageService(previous_); }
  int Show(const TMessageRequest& request) override {
    texts.push_back(request.text);
    return (request.buttons & mbYes) ? mrYes : mrOk;
  }
  std::vector<std::string> texts;

 private:
  IMessageService* previous_;
};

// The first modal form a launcher shows: its class, and its screen's faults.
struct TOpened {
  std::string form;
  std::vector<std::string> faults;
};

// Runs launch; the first modal form that shows is checked and closed (and
// every one after it closed), as soon as it shows.
std::optional<TOpened> OpenAndCheck(const std::function<void()>& launch) {
  std::optional<TOpened> opened;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&opened] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d || !d->isVisible()) return;
    if (!opened) {
      d->resize(test::kScreenWidth, test::kScreenHeight);
      QApplication::processEvents();
      std::string name = d->metaObject()->className();
      if (name.rfind("tarn::", 0) == 0) name.erase(0, 6);
      opened = TOpened{name, test::ScreenFaults(d)};
    }
    d->reject();
  });
  watch.start(20);
  launch();
  return opened;
}

class EveryForm : public test::SaleFormFixture {
 protected:
  void SetUp() override {
    SaleFormFixture::SetUp();
    RegisterMainFormActions(&window);
    RegisterFormRunners();
    FirmGSTIN = "24ABCDE1234F1Z5";
    StoreBillOf("trn_Sale", "S", BookOf("SALE"), "S/1", {}, {10, 4});
    StoreBillOf("trn_Purc", "P", BookOf("PURC"), "P/1", {}, {3});
  }
  QMainWindow window;
};

TEST_F(EveryForm, EveryFormTheMenusOpenShowsCaptionedGridsAndFiguresInTheirShapes) {
  TYesToAll answers;
  QWidget* owner = &window;
  // The launchers of the menus, with the modes the menus give them.
  const std::vector<std::pair<std::string, std::function<void()>>> launchers = {
      {"Firm master", ExecuteFirmMaster},
      {"Item group master", ExecuteItemGroupMaster},
      {"Item master", ExecuteItemMaster},
      {"Party master", ExecutePartyMaster},
      {"Book master", ExecuteBookMaster},
      {"e-Commerce master", ExecuteeCommMaster},
      {"Transport master", ExecuteTransportMaster},
      {"Export party master", ExecuteExPartyMaster},
      {"Flexible master", ExecuteFlexMaster},
      {"Agent master", ExecuteAgentMaster},
      {"Area master", ExecuteAreaMaster},
      {"Sub-group master", ExecuteSubGroupMaster},
      {"TDS master", ExecuteTDSMaster},
      {"TCS master", ExecuteTCSMaster},
      {"Opening balance of accounts", ExecuteOpeningBalanceParty},
      {"Opening balance of items", ExecuteOpeningBalanceItem},
      {"Opening balance of bills", ExecuteOpeningBalanceBills},
      {"Sale", [owner] { ExecuteSale(owner); }},
      {"Sale return", [owner] { ExecuteSaleReturn(owner); }},
      {"Purchase", [owner] { ExecutePurchase(owner); }},
      {"Purchase return", [owner] { ExecutePurchaseReturn(owner); }},
      {"Payment", [owner] { ExecutePayment(owner); }},
      {"Receipt", [owner] { ExecuteReceipt(owner); }},
      {"Journal", [owner] { ExecuteJournal(owner); }},
      {"Job-work bill", [owner] { ExecuteJobwork(owner); }},
      {"Service bill", [owner] { ExecuteService(owner); }},
      {"Other outward supply", ExecuteOtherOutwardSupply},
      {"Advance received", ExecuteAdvanceReceived},
      {"Advance adjusted", ExecuteAdvanceAdjusted},
      {"GST journal", ExecuteGSTJournal},
      {"GST debit note", ExecuteGSTDebitNote},
      {"GST credit note", ExecuteGSTCreditNote},
      {"GST utilization", ExecuteGSTUtilization},
      {"GSTR-2", [] { ExecuteGSTR2("M"); }},
      {"GSTR-2 (Yearly)", [] { ExecuteGSTR2("Y"); }},
      {"GSTR-3B", ExecuteGSTR3B},
      {"GSTR-3B (Yearly)", ExecuteGSTR3BY},
      {"Reverse charge self bill", ExecuteRCM},
      // Reached from the self bill's Preview: the year's self invoices.
      {"Self invoices of the year", [] { RunFormOnMain("TFormRCMPreview"); }},
      {"Delivery challan", [] { ExecuteChallan("O", "CHLN"); }},
      {"Job-work challan in", [] { ExecuteChallan("I", "JOBW"); }},
      {"Quick receipts", [] { ExecuteQuickEntry("R"); }},
      {"Import bank statement", ExecuteImportBankStatement},
      {"Recurring vouchers", [] { ExecuteQuickEntry("AUTO"); }},
      {"Formula master", ExecuteFormula},
      {"Production", ExecuteProduction},
      {"Stock journal", ExecuteStockJournal},
      {"Other inward supply", ExecuteOtherInwardSupply},
      {"Other inward supply of many lines", ExecuteOtherInwardSupplyNew},
      {"General payment", [] { ExecutePayRec("GEN", "P"); }},
      {"GST payment", [] { ExecutePayRec("GST", "P"); }},
      {"Ledger summary", ExecuteLedgerSum},
      {"Ledgers of many accounts", ExecuteMultiLedgerPrint},
      {"Statement of many accounts", ExecuteMultiLedgerSummary},
      {"Day book", ExecuteDaybook},
      {"Bank book", ExecuteBankBook},
      {"Cash book", ExecuteCashBook},
      {"Monthly summary", ExecuteMonthlySummary},
      {"Sale register", ExecuteSaleRegister},
      {"Purchase register", ExecutePurchaseRegister},
      {"Receipt register", ExecuteReceiptRegister},
      {"Job-work register", ExecuteJobworkRegister},
      {"Service register", ExecuteServiceRegister},
      {"Challan register", ExecuteChallanRegister},
      {"Cover and label printing", ExecuteCoverPrinting},
      // Reached from the bills: the bulk printing of a kind, and a VAT-mode bill's printing.
      {"Bulk printing of sale bills", [owner] { RunBulkBillPrinting(owner, "SALE"); }},
      {"Bulk printing of job-work bills", [owner] { RunBulkBillPrinting(owner, "JOB"); }},
      {"VAT bill printing", [owner] { RunVATBillPrinting(owner, TVATBillPrinting{"S", 1, false}); }},
      {"ITC-04", ExecuteITC04},
      {"GSTR-9", ExecuteGSTR9},
      {"GSTR-9A", [] { IsCompositionFirm = true; ExecuteGSTR9A(); IsCompositionFirm = false; }},
      {"CMP-08", [] { IsCompositionFirm = true; ExecuteGSTR4("CMP08"); IsCompositionFirm = false; }},
      {"GSTR-4 (Yearly)", [] { IsCompositionFirm = true; ExecuteGSTR4Y(); IsCompositionFirm = false; }},
      {"ANX-1 (Monthly)", [] { ReturnCategory = "M"; ExecuteANX1("M"); ReturnCategory.clear(); }},
      {"Mail set-up", ExecuteEmailSetup},
      {"TDS report", [] { IsTDSRequired = true; ExecuteTDSReport(); IsTDSRequired = false; }},
      {"TCS report", [] { IsTCSRequired = true; ExecuteTCSReport(); IsTCSRequired = false; }},
      {"Closing stock", [] { RunFormOnMain("TFormClosingStock"); }},
      {"Item ledger", ExecuteItemLedger},
      {"Stock register", ExecuteStockRegister},
      {"Goods ledger", ExecuteItemLedgerSum},
      {"Inward and outward analysis", ExecuteInwardOutward},
      {"Party analysis", ExecutePartyAnalysis},
      {"Performance report", ExecutePerformanceReport},
      {"Fund flow", ExecuteFundFlow},
      {"Trading account", ExecuteTrading},
      {"Profit and loss account", ExecuteProfitLoss},
      {"Balance sheet", ExecuteBalanceSheet},
      {"Trial balance", ExecuteTrial},
      {"Opening balances of the accounts", ExecuteOpeningPartySummary},
      {"Interest report", ExecuteInterestReport},
      {"Havala setup", ExecuteHavalaSetup},
      {"Capital havala", ExecuteCapitalHavala},
      {"Interest havala", ExecuteInterestHavala},
      {"Remuneration havala", ExecuteRemunerationHavala},
      {"Depreciation havala", ExecuteDepreciationHavala},
      {"Grey received from party", ExecuteGreyReceived},
      {"Grey issue to party", ExecuteGreyIssue},
      {"Process opening", ExecuteProcessOpening},
      {"Issue to process", ExecuteProcessIssue},
      {"Receive from process", ExecuteProcessReceive},
      {"Market fee", ExecuteMarketFee},
      {"AMC purchase statement", ExecuteAMCPurchase},
      {"B register (detail)", [] { ExecuteBRegister("D"); }},
      {"B register (summary)", [] { ExecuteBRegister("S"); }},
      {"C register", ExecuteCRegister},
      {"Sales flexible reports", [] { ExecuteFlexReport(2, "Sales Report"); }},
      {"Commodity master", ExecuteCommodityMaster},
      {"Share transaction", ExecuteShareTransaction},
      {"Share stock register", [] { ExecuteShareStock("D"); }},
      {"Share quarterly summary", [] { ExecuteShareStock("Q"); }},
      {"Share profit havala", ExecuteShareHavala},
  };
  std::set<std::string> reached;
  for (const auto& [menu, launch] : launchers) {
    SCOPED_TRACE(menu);
    const std::optional<TOpened> opened = OpenAndCheck(launch);
    if (!opened) {
      ADD_FAILURE() << menu << " opened no form";
      continue;
    }
    reached.insert(opened->form);
    for (const std::string& fault : opened->faults) ADD_FAILURE() << menu << " (" << opened->form << "): " << fault;
  }
  // Every form that has a runner and needs no document of its own to open is
  // reached from the menus above: a new form is either added here or named
  // below with why it is left to its own tests.
  const std::set<std::string> openedElsewhere = {
      // Opened on a document or a voucher: their own tests shoot them.
      "TFormBillPrinting", "TFormServicePrinting", "TFormJobPrinting", "TFormPurchaseBillPrinting",
      "TFormOtherOutwardPrinting",
      "TFormDCPrinting", "TFormCnDnPrinting", "TFormCnDnGSTPrinting", "TFormChequePrinting",
      "TFormChallanSelection", "TFormRemarks", "TFormeWayBill", "TFormTemp",
      // The shell's own windows and the returns, shot by their own tests.
      "TFormAboutUs", "TFormBackup", "TFormBackupManager", "TFormCalculator", "TFormDataIntegrity",
      "TFormDocuments", "TFormFAQ", "TFormFirmSetup", "TFormHotMenu", "TFormNewFinancialYear",
      "TFormMail", "TFormPasswordChange", "TFormRestore", "TFormRestore1", "TFormSetup", "TFormUserMaster",
      "TFormYouTubeLink",
      "TFormGSTR1", "TFormGSTR1Y", "TFormGSTSummaryRegister", "TFormLedgerDetail", "TFormGroupMaster",
      // Opened from the GSTR-2 screen on its month.
      "TFormGSTR2_Compare1", "TFormGSTR2_DeptB2B", "TFormGSTR2_DeptCnDn", "TFormGSTR2_eFiling",
      // Opened on a bank account of the bank book.
      "TFormBankReconsiliation",
      // Opened on a PDF or a mail a printing made, once the signer or the mail account is there.
      "TFormDigitalSignature", "TFormClientMail",
      // Opened by Insert on the process and broker boxes of the process challans; shot by their own tests.
      "TFormProcessMaster", "TFormBrokerMaster",
      // Opened on a report of the flexible report list; its own tests shoot it.
      "TFormFR_Setup_Design", "TFormFR_Prepare",
  };
  for (const std::string& form : RegisteredForms())
    if (!reached.count(form) && !openedElsewhere.count(form)) ADD_FAILURE() << form << " is reached by no menu here";
}

// The menu entries that answer "Coming Soon" in the program as it is built,
// every other entry reaching its form or its own work: a form built for one
// of them, or an entry that loses its form, changes this list (and the
// README's, which names the same entries).
TEST_F(EveryForm, TheEntriesThatAnswerComingSoonAreExactlyTheUnbuiltOnes) {
  // Every form that is there only notes that it was reached.
  for (const std::string& form : RegisteredForms()) RegisterFormRunner(form, [](QWidget*, const TLaunchArgs&) {});
  std::ofstream(AppFolder + "TarnFAQ.rtf") << "{\\rtf1 FAQ}";
  std::ofstream(AppFolder + "TarnAudit.jar") << "";
  IsTDSRequired = IsTCSRequired = true;
  SetSelectFirmYear([](bool) {});  // nothing was restored: no firm to open again
  // Not run: the actions that work on the program itself rather than open a
  // form (firm change, exit, tax modes, the update, the bulk updates behind
  // their word, what's new).
  const std::set<std::string> notRun = {"ActFile_Open", "ActFile_Exit", "ActVATMode", "ActGSTMode", "ActNoneMode",
                                        "ActDownload_Update", "ActUpdateGSTRate", "ActUpdateOS", "ActHelp_WhatsNew"};
  const std::set<std::string> composition = {"ActGST_4", "ActCMP_08", "ActGST_9A", "ActGST_4Y"};
  const std::set<std::string> quarterly = {"ActGST_1Q", "ActRet_Anx1Q"};
  std::set<std::string> comingSoon, run;
  for (const TMainActionDef& def : MainActionTable()) {
    if (notRun.contains(def.name) || !run.insert(def.name).second) continue;
    IsCompositionFirm = composition.contains(def.name);
    ReturnCategory = quarterly.contains(def.name) ? "Q" : "M";
    TMessageAnswerer boxes;
    // A dialog of the action's own is closed as soon as it shows.
    OpenAndCheck([&] { EXPECT_TRUE(RunMainAction(def.name)) << def.name; });
    for (const std::string& text : boxes.Texts())
      if (text == "Coming Soon") comingSoon.insert(def.name);
  }
  IsCompositionFirm = IsTDSRequired = IsTCSRequired = false;
  ReturnCategory.clear();
  EXPECT_EQ(comingSoon, (std::set<std::string>{
                            "ActReg_B2B_R", "ActReg_B2B_P",                 // Bill to Bill, receivable and payable
                            "ActAna_OutstandingR", "ActAna_OutstandingP",   // the B2B analysis
                            "ActRep_QD", "ActReg_SubStockRegister", "ActRep_Agnt_OS", "ActAnly_CashFlow",
                            "ActGST_4",                                     // GSTR-4 (quarterly)
                            "ActVAT_201A", "ActVAT_201B", "ActVAT_201C", "ActVAT_Summary", "ActTools_DataFreeze",
                            // The Windows tools: the .NET installer and the remote-support programs.
                            "ActDownload_DotNet", "ActHelp_OnLine1", "ActHelp_OnLine2", "ActHelp_OnLine3"}));
}

}  // namespace
}  // namespace tarn
