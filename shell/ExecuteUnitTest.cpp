/*
 * Checks which form a launcher opens, with what owner and arguments, and which message it shows
 * when it refuses. The fixture sets the firm's global state to a regular, monthly GST firm and can
 * register a recording runner under the listed form names, so no real form is needed. Table tests
 * change one part of that state, call a launcher and compare the recorded call or the message box
 * with the expected one. Further tests cover a missing runner, a modal form, the cash book, a
 * restore and the main window's action table. Runners and firm settings are global, so they must
 * be set again before a case that depends on them.
 */
#include "shell/ExecuteUnit.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QWidget>

#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "framework/GlobalVarUnit.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

// The names must match the ones the launchers ask the registry for, letter by letter. A launcher
// whose form is missing here finds no runner even after RecordEveryForm, so its case fails with an
// empty record and an unexpected "Coming Soon" box.
const char* const kForms[] = {
    "TFormFirmMaster", "TFormItemGroupMaster", "TFormItemMaster", "TFormPartyMaster", "TFormBookMaster",
    "TFormeCommMaster", "TFormTransportMaster", "TFormExPartyMaster", "TFormFlexMaster", "TFormAgentMaster",
    "TFormAreaMaster", "TFormSubGroupMaster", "TFormMarketFee", "TFormTDSRateMaster", "TFormCommodityMaster",
    "TFormOpeningBalance_Party", "TFormOpeningBalance_Item", "TFormOpeningBalance_Bills", "TFormNewFinancialYear",
    "TFormFormula", "TFormRemarks", "TFormSale", "TFormPurchase", "TFormPayRec", "TFormJournal", "TFormJobwork",
    "TFormService", "TFormOtherInwardSupply", "TFormOtherInwardSupplyNew", "TFormOtherOutwardSupply",
    "TFormAdvance", "TFormProduction", "TFormRCM", "TFormImportBankStatement", "TFormShareTransaction",
    "TFormGSTJournal", "TFormGSTUtilization", "TFormGSTDnCn", "TFormDC_Job", "TFormDC_Gen",
    "TFormAutoVoucherEntry", "TFormQuickEntry", "TFormPayRecGen", "TFormPayRecGST", "TFormGreyReceived",
    "TFormGreyIssue", "TFormProcessIssue", "TFormProcessReceive", "TFormHavalaSetup", "TFormCapitalHavala",
    "TFormDepreciationHavala", "TFormShareHavala", "TFormLedgerSum", "TFormMultiLedgerPrint",
    "TFormMultiLedgerSummary", "TFormDaybook", "TFormLedgerDetail", "TFormOpening_PartySummary", "TFormTrial",
    "TFormTrad_PNL_BS", "TFormMonthlySummary", "TFormInterestReport1", "TFormCoverPrinting",
    "TFormRegistersReport", "TFormItemLedgerSum", "TFormItemLedger", "TFormSubItemLedgerSum", "TFormScheduleQD",
    "TFormB2BSum", "TFormOutstandingReport", "TFormAgentOSSum", "TFormAna_PerformanceReport",
    "TFormAna_InwardOutward", "TFormAna_Party", "TFormAna_FundFlow", "TFormAna_CashFlow", "TFormIT_TDSReport",
    "TFormIT_TCSReport", "TFormRM_AMCPurchase", "TFormRM_BRegister", "TFormRM_CRegister", "TFormFR_Main",
    "TFormGSTR1", "TFormGSTR1Y", "TFormGSTR2", "TFormGSTR3B", "TFormGSTR3BY", "TFormGSTR4", "TFormCMP08",
    "TFormGSTR4Y", "TFormITC04", "TFormGSTR9", "TFormGSTR9A", "TFormANX1", "TFormGSTSummaryRegister",
    "TFormVATeFiling", "TFormBackupManager", "TFormBackup", "TFormRestore", "TFormRestore1", "TFormDocuments",
    "TFormDigitalSignature", "TFormSetup", "TFormChequePrinting", "TFormDataIntegrity", "TFormPasswordChange",
    "TFormUserMaster", "TFormFirmSetup", "TFormEmailSetup", "TFormMail", "TFormClientMail", "TFormAboutUs",
    "TFormFAQ"};

// The arguments a form received, the fields that differ from their defaults.
std::string Describe(const TLaunchArgs& a) {
  // The fields are written in a fixed order, whatever order the launcher set them in, and the
  // expected strings in the tests must follow it. A party ledger, for example, reads Constructor,
  // Mode, PartyID, From, To, and Ids comes after the dates.
  std::ostringstream s;
  // An empty string counts as not given and leaves no trace, so a launcher that passes an empty
  // mode and one that passes none look the same here.
  auto text = [&s](const char* name, const std::string& v) {
    if (!v.empty()) s << ' ' << name << '=' << v;
  };
  text("Constructor", a.Constructor);
  text("Mode", a.Mode);
  text("HeadCode", a.HeadCode);
  text("View", a.View);
  // Zero counts as the default for the numeric fields. ExecuteSetup(0) is therefore described by
  // an empty string, while ExecuteSetup(6) gives Number=6.
  if (a.RecordID) s << " RecordID=" << a.RecordID;
  if (a.OpenOnRecord) s << " OpenOnRecord";
  if (a.Number) s << " Number=" << a.Number;
  if (a.PartyID) s << " PartyID=" << a.PartyID;
  text("SelectionGroups", a.SelectionGroups);
  // A default QDate is invalid, which is how an unset date is told from a set one. The ISO form
  // makes 1 April 2024 read 2024-04-01 whatever the locale.
  if (a.FromDate.isValid()) s << " From=" << a.FromDate.toString(Qt::ISODate).toStdString();
  if (a.ToDate.isValid()) s << " To=" << a.ToDate.toString(Qt::ISODate).toStdString();
  if (!a.Ids.empty()) {
    s << " Ids=";
    // The comma goes before all but the first id, so the ids 7 and 31 become 7,31.
    for (size_t i = 0; i < a.Ids.size(); ++i) s << (i ? "," : "") << a.Ids[i];
  }
  text("Caption", a.Caption);
  text("FileName", a.FileName);
  // The payment fields collapse into one word: a test can see that some of them were filled, but
  // not with which values.
  if (a.PaymentDate.isValid() || a.Amount || !a.PartyName.empty() || !a.Remark.empty()) s << " Payment";
  text("ModuleCode", a.ModuleCode);
  const std::string out = s.str();
  // Each part starts with a space, so the first character is dropped: " Mode=S" becomes "Mode=S".
  // The empty case is returned as it is, because substr(1) on an empty string throws
  // std::out_of_range.
  return out.empty() ? out : out.substr(1);
}

// Out of line: GCC 12 warns wrongly on a short literal assigned inside a lambda.
[[gnu::noinline]] void SetReturnCategory(const std::string& category) { ReturnCategory = category; }

// One call of a recording runner. The owner is kept as a bare pointer to compare by address; null
// is a valid value, as the e-mail setup and client mail cases expect it.
struct TOpened {
  std::string form;
  QWidget* owner;
  std::string args;
};

// The launchers read global variables rather than parameters, so the fixture's work is to put
// those globals into a known state and to take its own pointers out of them again.
class Launchers : public ::testing::Test {
 protected:
  // Also called by hand from the table tests, to undo what the previous case did to the firm. It
  // does not empty the opened list, so those loops clear it themselves.
  void SetUp() override {
    ClearFormRunners();
    SetFormMainWidget(&mainForm);
    SetSelectFirmYear(nullptr);
    CurrentFirmName = "Shree Traders";
    // With a GSTIN, no composition scheme, monthly returns, GST mode, and TDS and TCS on, the
    // launchers' checks for a regular monthly firm pass. A refusal case then needs to break just
    // the condition it is about.
    FirmGSTIN = "24ABCDE1234F1Z5";
    IsCompositionFirm = false;
    ReturnCategory = "M";
    TaxMode = "GST";
    IsTDSRequired = IsTCSRequired = true;
    // These two dates come back as From and To in the ledger cases, 2024-04-01 to 2025-03-31;
    // changing them here means changing those expected strings.
    FinYearStart = QDate(2024, 4, 1);
    FinYearEnd = QDate(2025, 3, 31);
    // One cash group with one cash account: the state in which the cash book opens for a single
    // party. The account list is delimited by stars on both sides of a number.
    CashGroupIDs = "12";
    CashAccountID = 7;
    CashAccountList = "*7*";
  }
  // The recording runners hold a pointer to this fixture, the main widget is its member, and a
  // test may have set a selection callback that refers to its local variables. All three must
  // leave the global state before the fixture is destroyed, or a later launch would reach dead
  // objects.
  void TearDown() override {
    ClearFormRunners();
    SetFormMainWidget(nullptr);
    SetSelectFirmYear(nullptr);
  }
  // Every form opens through a runner that only records what it was given.
  void RecordEveryForm() {
    // Must run after SetUp, which clears the registry. The captured name is a pointer into the
    // static array above, so it stays valid as long as the runner does.
    for (const char* form : kForms)
      RegisterFormRunner(form, [this, form](QWidget* owner, const TLaunchArgs& args) {
        opened.push_back({form, owner, Describe(args)});
      });
  }
  QWidget mainForm;
  std::vector<TOpened> opened;
};

// Besides the messages, the table fixes the order of the checks where two of them would fail.
// GSTR-1 for a composition firm without GSTIN must name the GSTIN, and quarterly ANX-1 for a
// monthly composition firm must name the composition setting, not the return category.
TEST_F(Launchers, ChecksRefuseWithTheirMessageAndOpenNothing) {
  const std::string noGSTIN = "GSTIN of Shree Traders Missing";
  const std::string compoNo1 = "Require Composition NO to view GSTR-1 from Setting->General Setting";
  const std::string compoYes4 = "Require Composition YES to view GSTR-4 from Setting->General Setting";
  struct Case {
    const char* name;
    // Applied after SetUp, so it describes the one or two settings in which this firm differs from
    // the default one.
    std::function<void()> firm;
    std::function<void()> launch;
    std::string message;
  };
  auto withoutGSTIN = [] { FirmGSTIN.clear(); };
  auto composition = [] { IsCompositionFirm = true; };
  auto regular = [] {};
  // The GSTR-4 case without GSTIN also turns composition on, so that the missing GSTIN is the only
  // reason left to refuse. GSTR-9A without GSTIN is left as a regular firm: both of its checks
  // would fail, and the GSTIN message has to win.
  const std::vector<Case> cases = {
      {"GST journal", withoutGSTIN, ExecuteGSTJournal, noGSTIN},
      {"GST utilization", withoutGSTIN, ExecuteGSTUtilization, noGSTIN},
      {"GST debit note", withoutGSTIN, ExecuteGSTDebitNote, noGSTIN},
      {"GST credit note", withoutGSTIN, ExecuteGSTCreditNote, noGSTIN},
      {"GSTR-1", withoutGSTIN, [] { ExecuteGSTR1("M"); }, noGSTIN},
      {"GSTR-1 yearly", withoutGSTIN, ExecuteGSTR1Y, noGSTIN},
      {"GSTR-2", withoutGSTIN, [] { ExecuteGSTR2("M"); }, noGSTIN},
      {"GSTR-3B", withoutGSTIN, ExecuteGSTR3B, noGSTIN},
      {"GSTR-3B yearly", withoutGSTIN, ExecuteGSTR3BY, noGSTIN},
      {"GSTR-4 of a composition firm", [] { FirmGSTIN.clear(); IsCompositionFirm = true; },
       [] { ExecuteGSTR4("4"); }, noGSTIN},
      {"ITC-04", withoutGSTIN, ExecuteITC04, noGSTIN},
      {"GSTR-9", withoutGSTIN, ExecuteGSTR9, noGSTIN},
      {"GSTR-9A", withoutGSTIN, ExecuteGSTR9A, noGSTIN},
      {"ANX-1", withoutGSTIN, [] { ExecuteANX1("M"); }, noGSTIN},
      {"GSTIN before composition", [] { FirmGSTIN.clear(); IsCompositionFirm = true; },
       [] { ExecuteGSTR1("M"); }, noGSTIN},
      {"GSTR-1 of a composition firm", composition, [] { ExecuteGSTR1("M"); }, compoNo1},
      {"GSTR-1 yearly of a composition firm", composition, ExecuteGSTR1Y, compoNo1},
      {"GSTR-9 of a composition firm", composition, ExecuteGSTR9,
       "Require Composition NO to view GSTR-9 from Setting->General Setting"},
      {"ANX-1 of a composition firm", composition, [] { ExecuteANX1("Q"); },
       "Require Composition NO to view ANX-1 from Setting->General Setting"},
      {"GSTR-4 of a regular firm", regular, [] { ExecuteGSTR4("4"); }, compoYes4},
      {"CMP-08 of a regular firm", regular, [] { ExecuteGSTR4("CMP08"); }, compoYes4},
      {"GSTR-9A of a regular firm", regular, ExecuteGSTR9A, compoYes4},
      {"GSTR-4 yearly of a regular firm", regular, ExecuteGSTR4Y,
       "Require Composition YES to view GSTR-4Y from Setting->General Setting"},
      {"monthly GSTR-1 of a quarterly filer", [] { SetReturnCategory("Q"); }, [] { ExecuteGSTR1("M"); },
       "In Firm Master Category Quarterly Found"},
      {"quarterly GSTR-1 of a monthly filer", regular, [] { ExecuteGSTR1("Q"); },
       "In Firm Master Category Monthly Found"},
      {"monthly ANX-1 of a quarterly filer", [] { SetReturnCategory("Q"); }, [] { ExecuteANX1("M"); },
       "In Firm Master Category Quarterly Found"},
      {"quarterly ANX-1 of a monthly filer", regular, [] { ExecuteANX1("Q"); },
       "In Firm Master Category Monthly Found"},
      {"GST payment/receipt in VAT mode", [] { TaxMode = "VAT"; }, [] { ExecutePayRec("GST", ""); },
       "This module is for GST mode"},
      {"GST payment/receipt in none mode", [] { TaxMode = "NONE"; }, [] { ExecutePayRec("GST", ""); },
       "This module is for GST mode"},
      {"TDS report without TDS", [] { IsTDSRequired = false; }, ExecuteTDSReport,
       "Require YES to view TDS report from Setting->General Setting"},
      {"TCS report without TCS", [] { IsTCSRequired = false; }, ExecuteTCSReport,
       "Require YES to view TCS report from Setting->General Setting"},
      {"FAQ without its file", regular, [] { ExecuteFAQ("FAQ", "/nonexistent/TarnFAQ.rtf"); }, "Coming Shortly"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework runs SetUp once per test, not per row. Without this call a GSTIN cleared by
    // one row would stay cleared for the following ones. The order matters: SetUp drops the
    // runners, so they are registered after it, and the row's change to the firm comes last.
    SetUp();
    RecordEveryForm();
    opened.clear();
    c.firm();
    TExpectBoxes boxes;
    boxes.Expect(c.message);
    c.launch();
    EXPECT_EQ(boxes.Shown().size(), 1u);
    // The form name after the arrows is evaluated only when the expectation fails, which is when
    // the list has a first element.
    EXPECT_TRUE(opened.empty()) << opened.front().form;
  }
}

TEST_F(Launchers, EachLauncherOpensItsFormWithItsArguments) {
  test::TScratchDir dir;
  // The FAQ launcher refuses when its file does not exist, so the row that expects the form needs
  // a real file, kept until the scratch folder goes out of scope.
  const std::string faq = dir.Write("TarnFAQ.rtf", "{\\rtf1 FAQ}").string();
  // A second widget that is not the main form. Vouchers launched with it must report it as owner,
  // which shows that the launcher passes its parameter on instead of falling back to the main
  // window.
  QWidget report;
  struct Case {
    std::function<void()> firm;
    std::function<void()> launch;
    std::string form;
    std::string args;
    QWidget* owner;
  };
  QWidget* main = &mainForm;
  auto regular = [] {};
  auto composition = [] { IsCompositionFirm = true; };
  // Mode letters are case sensitive: share trading and share stock open the same form, the first
  // with S and the second with a small s plus a view.
  const std::vector<Case> cases = {
      {regular, ExecuteFirmMaster, "TFormFirmMaster", "", main},
      {regular, ExecuteTDSMaster, "TFormTDSRateMaster", "Mode=D", main},
      {regular, ExecuteTCSMaster, "TFormTDSRateMaster", "Mode=C", main},
      {regular, [&] { ExecuteSale(&report); }, "TFormSale", "Mode=S", &report},
      {regular, [&] { ExecuteSaleReturn(main); }, "TFormSale", "Mode=R", main},
      {regular, [&] { ExecutePurchaseReturn(&report); }, "TFormPurchase", "Mode=R", &report},
      {regular, [&] { ExecutePayment(&report); }, "TFormPayRec", "Mode=P", &report},
      {regular, [&] { ExecuteJobwork(&report); }, "TFormJobwork", "Mode=I", &report},
      {regular, [&] { ExecuteJournal(&report); }, "TFormJournal", "", &report},
      {regular, ExecuteAdvanceAdjusted, "TFormAdvance", "Mode=A", main},
      {regular, ExecuteStockJournal, "TFormProduction", "Mode=S", main},
      {regular, ExecuteProcessOpening, "TFormProcessIssue", "Mode=O", main},
      {regular, ExecuteProcessIssue, "TFormProcessIssue", "", main},
      {regular, ExecuteGSTJournal, "TFormGSTJournal", "", main},
      {regular, ExecuteGSTUtilization, "TFormGSTUtilization", "", main},
      {regular, ExecuteGSTDebitNote, "TFormGSTDnCn", "Mode=D", main},
      {regular, ExecuteGSTCreditNote, "TFormGSTDnCn", "Mode=C", main},
      {regular, [] { ExecuteChallan("I", "JOBW"); }, "TFormDC_Job", "Mode=I HeadCode=JOBW", main},
      {regular, [] { ExecuteChallan("R", "JOBW"); }, "TFormDC_Job", "Mode=R HeadCode=JOBW", main},
      {regular, [] { ExecuteChallan("I", "BTRA"); }, "TFormDC_Job", "Mode=I HeadCode=BTRA", main},
      {regular, [] { ExecuteChallan("P", "JOBW"); }, "TFormDC_Gen", "Mode=P", main},
      {regular, [] { ExecuteQuickEntry("AUTO"); }, "TFormAutoVoucherEntry", "", main},
      {regular, [] { ExecuteQuickEntry("J"); }, "TFormQuickEntry", "Mode=J", main},
      {regular, [] { ExecutePayRec("GEN", "BP"); }, "TFormPayRecGen", "Mode=BP", main},
      {regular, [] { ExecutePayRec("GEN", ""); }, "TFormPayRecGen", "", main},
      {regular, [] { ExecutePayRec("GST", "P"); }, "TFormPayRecGST", "", main},
      {regular, [] { ExecuteGSTR1("M"); }, "TFormGSTR1", "Mode=M", main},
      {[] { SetReturnCategory("Q"); }, [] { ExecuteGSTR1("Q"); }, "TFormGSTR1", "Mode=Q", main},
      {regular, ExecuteGSTR1Y, "TFormGSTR1Y", "", main},
      {regular, [] { ExecuteGSTR2("Y"); }, "TFormGSTR2", "Mode=Y", main},
      {regular, ExecuteGSTR3B, "TFormGSTR3B", "", main},
      {regular, ExecuteGSTR3BY, "TFormGSTR3BY", "", main},
      {composition, [] { ExecuteGSTR4("4"); }, "TFormGSTR4", "", main},
      {composition, [] { ExecuteGSTR4("CMP08"); }, "TFormCMP08", "", main},
      {[] { FirmGSTIN.clear(); IsCompositionFirm = true; }, ExecuteGSTR4Y, "TFormGSTR4Y", "", main},
      {regular, ExecuteITC04, "TFormITC04", "", main},
      {regular, ExecuteGSTR9, "TFormGSTR9", "", main},
      {composition, ExecuteGSTR9A, "TFormGSTR9A", "", main},
      {[] { SetReturnCategory("Q"); }, [] { ExecuteANX1("Q"); }, "TFormANX1", "Mode=Q", main},
      {regular, ExecuteTDSReport, "TFormIT_TDSReport", "", main},
      {regular, ExecuteTCSReport, "TFormIT_TCSReport", "", main},
      {regular, ExecuteTaxLiabilityRegister, "TFormLedgerDetail",
       "Constructor=CreateForParty Mode=OTCREG From=2024-04-01 To=2025-03-31", main},
      {regular, ExecuteITCRegister, "TFormLedgerDetail",
       "Constructor=CreateForParty Mode=ITCREG From=2024-04-01 To=2025-03-31", main},
      {regular, ExecuteGSTCashLedger, "TFormLedgerDetail",
       "Constructor=CreateForParty Mode=CASHLD From=2024-04-01 To=2025-03-31", main},
      {regular, ExecuteMultiLedgerPrint, "TFormMultiLedgerPrint", "SelectionGroups=01,02,05", main},
      {regular, ExecuteMultiLedgerSummary, "TFormMultiLedgerSummary", "SelectionGroups=01,02", main},
      {regular, ExecuteLedgerSum, "TFormLedgerSum", "", main},
      {regular, ExecuteBankBook, "TFormLedgerSum", "Mode=BANK", main},
      {regular, ExecuteOutstandingPayable, "TFormLedgerSum", "Mode=OSP", main},
      {regular, ExecuteItemLedger, "TFormItemLedger", "Number=1 SelectionGroups=01,03,04", main},
      {regular, ExecuteStockRegister, "TFormItemLedger", "Number=2 SelectionGroups=01,03,04", main},
      {regular, ExecuteShareTrading, "TFormTrad_PNL_BS", "Mode=S", main},
      {regular, [] { ExecuteShareStock("Q"); }, "TFormTrad_PNL_BS", "Mode=s View=Q", main},
      {regular, ExecuteCoverPrinting, "TFormCoverPrinting", "SelectionGroups=02", main},
      {regular, ExecuteChallanRegister, "TFormRegistersReport", "Mode=DC_J", main},
      {regular, ExecuteReceiptRegister, "TFormRegistersReport", "Mode=REC", main},
      {regular, [] { ExecuteB2BSum("P"); }, "TFormB2BSum", "Mode=P", main},
      {regular, [] { ExecuteOutstandingAnalysis("R"); }, "TFormOutstandingReport", "Mode=R", main},
      {regular, [] { ExecuteBRegister("S"); }, "TFormRM_BRegister", "Mode=S", main},
      {regular, [] { ExecuteFlexReport(10, "Delivery Challan (Gen.)"); }, "TFormFR_Main",
       "Number=10 Caption=Delivery Challan (Gen.)", main},
      {regular, ExecuteGST3BSummary, "TFormGSTSummaryRegister", "Mode=3B", main},
      {regular, ExecuteChallanSummary, "TFormGSTSummaryRegister", "Mode=CHALLAN", main},
      {regular, ExecuteVATSummary, "TFormVATeFiling", "Mode=VATSUMMARY", main},
      {regular, ExecuteSingleBackup, "TFormBackup", "Mode=SINGLE", main},
      {regular, ExecuteFullBackup, "TFormBackup", "Mode=FULL", main},
      {regular, ExecuteDocuments, "TFormDocuments", "Mode=DOCUMENTS", main},
      {regular, [] { ExecuteSetup(0); }, "TFormSetup", "", main},
      {regular, [] { ExecuteSetup(6); }, "TFormSetup", "Number=6", main},
      {regular, ExecuteChequePrinting, "TFormChequePrinting", "", main},
      {regular, ExecuteRemunerationHavala, "TFormCapitalHavala", "Mode=R", main},
      {regular, ExecutePasswordChange, "TFormPasswordChange", "", main},
      {regular, ExecuteUserMaster, "TFormUserMaster", "", main},
      {regular, ExecuteSupportMail, "TFormMail", "Caption=Tarn-Billing", main},
      {regular, ExecuteEmailSetup, "TFormEmailSetup", "", nullptr},
      {regular, ExecuteClientMail, "TFormClientMail", "", nullptr},
      {regular, [&] { ExecuteFAQ("FAQ", faq); }, "TFormFAQ", "Caption=FAQ FileName=" + faq, main},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form + " " + c.args);
    SetUp();
    RecordEveryForm();
    opened.clear();
    c.firm();
    TExpectBoxes boxes;  // no box
    c.launch();
    // Stops the whole test when the count is wrong, since the next lines index the first element.
    // The rows after a failing one are then not run.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].form, c.form);
    EXPECT_EQ(opened[0].args, c.args);
    EXPECT_EQ(opened[0].owner, c.owner);
  }
}

// A kind that matches no branch is ignored quietly, without a form and without a message.
TEST_F(Launchers, AnUnknownKindOpensNothingAndSaysNothing) {
  RecordEveryForm();
  // GSTR-4 refuses a regular firm with a message before the kind matters. Composition is turned on
  // so that the call gets as far as the unknown kind "9".
  IsCompositionFirm = true;
  TExpectBoxes boxes;
  ExecutePayRec("XYZ", "P");
  ExecuteGSTR4("9");
  EXPECT_TRUE(opened.empty());
}

// Follows one form through three states of the registry: never registered, registered, and removed
// again.
TEST_F(Launchers, AFormNobodyRegisteredIsComingSoon) {
  {
    TExpectBoxes boxes;
    // Two launches, two boxes. The second shows that passing the tax checks does not hide a
    // missing form.
    boxes.Expect("Coming Soon").Expect("Coming Soon");
    ExecuteFirmMaster();
    ExecuteGSTR3B();  // its check passes, its form is not there
  }
  // A form's unit wires itself by registering; removing it makes it missing again.
  RegisterFormRunner("TFormFirmMaster", [this](QWidget* owner, const TLaunchArgs& args) {
    opened.push_back({"TFormFirmMaster", owner, Describe(args)});
  });
  EXPECT_TRUE(HasFormRunner("TFormFirmMaster"));
  {
    TExpectBoxes boxes;
    ExecuteFirmMaster();
  }
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].owner, &mainForm);
  // Registering a null runner removes the entry, so the launcher answers as it did before the
  // registration.
  RegisterFormRunner("TFormFirmMaster", nullptr);
  TExpectBoxes boxes;
  boxes.Expect("Coming Soon");
  ExecuteFirmMaster();
  // Still one record, from the launch in the middle: the removed runner was not called again.
  EXPECT_EQ(opened.size(), 1u);
}

// Here the runner does what a real one would: it builds a dialog on the owner it receives and runs
// it until it is closed.
TEST_F(Launchers, ARunnerShowsItsFormModallyOverTheMainForm) {
  QWidget* parentSeen = nullptr;
  std::string modeSeen;
  RegisterFormRunner("TFormGSTR1", [&](QWidget* owner, const TLaunchArgs& args) {
    QDialog form(owner);
    modeSeen = args.Mode;
    // Has to be set up before exec, which blocks until the dialog closes. The callback reads the
    // parent while the form is showing and then accepts it; without that the test would hang in
    // exec.
    test::WhenDialogShows([&](QWidget* shown) {
      parentSeen = shown->parentWidget();
      static_cast<QDialog*>(shown)->accept();
    });
    form.exec();
  });
  TExpectBoxes boxes;
  ExecuteGSTR1("M");
  EXPECT_EQ(parentSeen, &mainForm);
  EXPECT_EQ(modeSeen, "M");
}

// With one cash group the launcher opens a single party's ledger from CashAccountID, here 7. With
// several groups it switches to the constructor for many parties and takes the ids from the
// star-delimited list.
TEST_F(Launchers, TheCashBookShowsTheCashAccounts) {
  RecordEveryForm();
  TExpectBoxes boxes;
  ExecuteCashBook();
  // The comma makes this two groups. The list "*7*31*" must come out as Ids=7,31, and PartyID must
  // be gone although CashAccountID is still 7.
  CashGroupIDs = "12,40";
  CashAccountList = "*7*31*";
  ExecuteCashBook();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].args, "Constructor=CreateForParty Mode=LEDGER PartyID=7 From=2024-04-01 To=2025-03-31");
  // Several cash groups: their accounts, not the group numbers.
  EXPECT_EQ(opened[1].args, "Constructor=CreateForParties Mode=LEDGER From=2024-04-01 To=2025-03-31 Ids=7,31");
}

// The selection callback runs after a restore form has run and is skipped when the form has no
// runner. The recording runners restore nothing, yet the callback follows, so it depends on the
// form having run and not on a reported result.
TEST_F(Launchers, ARestoreOpensTheFirmAndYearAgainWithoutTheDialog) {
  std::vector<bool> selections;
  SetSelectFirmYear([&](bool autoOk) { selections.push_back(autoOk); });
  {
    TExpectBoxes boxes;
    boxes.Expect("Coming Soon");
    ExecuteRestore();  // nothing was restored: nothing to open again
  }
  EXPECT_TRUE(selections.empty());
  RecordEveryForm();
  TExpectBoxes boxes;
  ExecuteRestore();
  ExecuteRestoreSpecial();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].form, "TFormRestore");
  EXPECT_EQ(opened[1].form, "TFormRestore1");
  // One call per restore launcher, both with autoOk true, so the firm and year are taken without
  // asking the user.
  EXPECT_EQ(selections, (std::vector<bool>{true, true}));
}

TEST_F(Launchers, MainActionsOpenTheirFormsAndReopenTheMenusExceptTheListedOnes) {
  // The actions whose reopenMenus flag is false. The set is compared as a whole, so both a missing
  // and an extra action fail: a new action that must not reopen the menus has to be added here
  // too.
  const std::set<std::string> onlyOpen = {
      "ActMas_SubGroup", "ActMas_MarketFee", "ActTra_nPayRecSetup", "ActTra_Quick_Auto", "Act_RM_AMCPurchase",
      "Act_RM_BRegisterD", "Act_RM_BRegisterS", "Act_RM_CRegister", "ActReg_Share_StockDtl",
      "ActReg_Share_StockSum", "ActReg_Share_Qtr", "ActFlex_Master", "ActFlex_Sale", "ActFlex_Service",
      "ActFlex_Jobwork", "ActFlex_OOS", "ActFlex_Purchase", "ActFlex_OIS", "ActFlex_Payment", "ActFlex_Receipt",
      "ActFlex_DC_Gen", "ActFlex_DC_BT", "ActFlex_DC_Iss", "ActFlex_DC_Rec", "ActFlex_Journal", "ActSum_3B",
      "ActSum_Challan", "ActSet_Email", "ActHelp_AboutUs", "ActHelp_ClientMail"};
  std::set<std::string> names, notReopening;
  for (const TActionLauncher& a : MainActionLaunchers()) {
    // The second part of insert's result is false when the name is already in the set. The names
    // are stored as std::string, so two entries with equal text are found even if their pointers
    // differ.
    EXPECT_TRUE(names.insert(a.action).second) << a.action << " twice";
    if (!a.reopenMenus) notReopening.insert(a.action);
  }
  EXPECT_EQ(notReopening, onlyOpen);
  // Fixes the size of the action table, so adding or dropping an entry means changing this number
  // on purpose.
  EXPECT_EQ(names.size(), 178u);

  // With no form there, each action reaches its form, or the check that a
  // monthly regular filer without the FAQ file does not pass.
  test::TScratchDir dir;
  // Points the program folder at the scratch folder. No FAQ file is written there, which is why
  // the FAQ action is among the refused ones below.
  AppFolder = dir.path().string() + "/";
  dir.Write("TarnAudit.jar", "");  // the signer is there: Digital Signature goes on to its form
  const std::string compoYes4 = "Require Composition YES to view GSTR-4 from Setting->General Setting";
  // The actions that a check stops for the fixture's default firm, with their messages. It files
  // monthly and is not a composition firm, so GSTR-4, CMP-08, GSTR-9A, GSTR-4Y and the quarterly
  // returns are refused; the other actions get through to the missing form.
  const std::map<std::string, std::string> refused = {
      {"ActGST_4", compoYes4},
      {"ActCMP_08", compoYes4},
      {"ActGST_9A", compoYes4},
      {"ActGST_4Y", "Require Composition YES to view GSTR-4Y from Setting->General Setting"},
      {"ActGST_1Q", "In Firm Master Category Monthly Found"},
      {"ActRet_Anx1Q", "In Firm Master Category Monthly Found"},
      {"ActHelp_FAQ", "Coming Shortly"},
  };
  for (const TActionLauncher& a : MainActionLaunchers()) {
    SCOPED_TRACE(a.action);
    TExpectBoxes boxes;
    // The wording differs by action, so it is compared further down from the boxes shown.
    boxes.Expect("");
    a.launch();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    auto found = refused.find(a.action);
    if (found != refused.end()) {
      // For the backup manager just the number of boxes is checked, since its text can vary from
      // one machine to another.
      EXPECT_EQ(boxes.Shown()[0].text, found->second);
    } else if (a.action != std::string("ActTools_BackupManager")) {  // depends on the drive
      EXPECT_EQ(boxes.Shown()[0].text, "Coming Soon");
    }
  }

  // From here on the runners exist, so the same actions can be checked for the form and arguments
  // they lead to instead of a message.
  RecordEveryForm();
  // Launches the action by name and returns the form, a space and the arguments. An unknown
  // action, a refusal or more than one opened form gives "?", so a wrong name in a line below
  // fails instead of passing unnoticed. A form without arguments keeps the space at its end, as in
  // "TFormPayRecGST ".
  auto run = [&](const char* action) {
    opened.clear();
    for (const TActionLauncher& a : MainActionLaunchers())
      if (a.action == std::string(action)) a.launch();
    return opened.size() == 1 ? opened[0].form + " " + opened[0].args : std::string("?");
  };
  TExpectBoxes boxes;
  EXPECT_EQ(run("ActTra_Sale"), "TFormSale Mode=S");
  // The opened list still holds the last launch, so the owner can be read after run returns. A
  // voucher started from the main window's actions belongs to the main form.
  EXPECT_EQ(opened[0].owner, &mainForm);
  EXPECT_EQ(run("ActTra_DC_BT"), "TFormDC_Job Mode=I HeadCode=BTRA");
  EXPECT_EQ(run("ActTra_DC_Pro"), "TFormDC_Gen Mode=P");
  EXPECT_EQ(run("ActTra_nCashReceipt"), "TFormPayRecGen Mode=CR");
  EXPECT_EQ(run("ActTra_PayRecGST"), "TFormPayRecGST ");
  // The same form serves two actions: this one opens it at group 6, while the parameter setup
  // passes zero, which is not described.
  EXPECT_EQ(run("ActTra_nPayRecSetup"), "TFormSetup Number=6");
  EXPECT_EQ(run("ActTools_ParameterSetup"), "TFormSetup ");
  EXPECT_EQ(run("ActTra_AdvJournal"), "TFormAdvance Mode=R");
  EXPECT_EQ(run("ActReg_Share_StockSum"), "TFormTrad_PNL_BS Mode=s View=S");
  EXPECT_EQ(run("ActFlex_OOS"), "TFormFR_Main Number=5 Caption=Other Outward Supply");
  EXPECT_EQ(run("ActFlex_Journal"), "TFormFR_Main Number=14 Caption=Journal");
  EXPECT_EQ(run("ActGST_2Y"), "TFormGSTR2 Mode=Y");
  EXPECT_EQ(run("ActRet_Anx1M"), "TFormANX1 Mode=M");
  EXPECT_EQ(run("ActTools_TakeBackup"), "TFormBackup Mode=FULL");
  EXPECT_EQ(run("ActReg_DC1"), "TFormRegistersReport Mode=DC_J");
  EXPECT_EQ(run("ActTrade_Opening"), "TFormProcessIssue Mode=O");
  EXPECT_EQ(run("ActSet_GeneralSetting"), "TFormFirmSetup ");
  EXPECT_EQ(run("ActTools_DigitalSign"), "TFormDigitalSignature ");
}

}  // namespace
}  // namespace tarn
