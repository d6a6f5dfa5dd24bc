/*
 * Drives a real main window by keys, menus and RunMainAction, and checks which form opens, what
 * message is given and what the menus and bars show. The fixture fills the global firm and user
 * variables, applies them and shows the window, so a test starts from an active window with its
 * menus closed. Where a test needs to know just which form was asked for, or with what arguments,
 * it registers a runner under the form's name, and the action reaches that runner in place of the
 * form. Modal dialogs hold up the call that opens them, so answers are arranged with
 * WhenDialogShows, TExpectBoxes or a timer before the key press or call.
 */
#include "shell/MainForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <set>

#include "framework/ConfirmationWords.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/Application.h"
#include "platform/Shell.h"
#include "shell/ExecuteUnit.h"
#include "shell/HotMenuForm.h"
#include "shell/MainActions.h"
#include "shell/MainFormState.h"
#include "shell/UserMasterForm.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

// The main window with firm 1 and the year 2024-2025 open, as after the start-up.
class MainWindow : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    form = std::make_unique<TFormMain>(dir.path(), dir.path());
    TaxMode = "GST";
    IsCompositionFirm = IsChallanModule = IsShareModule = IsVatOnNonGST = false;
    CurrentUserName = "Administrator";
    IsAdminUser = true;
    CurrentFirmName = "Shree Traders";
    FirmPAN = "ABCDE1234F";
    FirmGSTIN = "24ABCDE1234F1Z5";
    VersionText = "4.052";
    // The Apply and Show functions turn the globals set above into what the window displays, so
    // they come after those assignments; a test that changes a global later calls the matching
    // function again.
    ApplyUserActionRights();
    ApplyFirmMenus();
    ApplyPayRecMenus(CurrentFromYear, "One");
    ShowUserStatus();
    ShowFirmStatus();
    ShowFirmIDStatus();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The first activation drops down the transactions menu.
    EXPECT_TRUE(tarn::test::WaitUntil([&] { return QApplication::activePopupWidget() != nullptr; }));
    EXPECT_EQ(QApplication::activePopupWidget(), form->menus->Menu("Transaction"));
    // Closing one popup can leave another open beneath it, so the active one is asked for again
    // until there is none. An open popup would take the key presses meant for the window.
    for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
      popup->close();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  // The window goes first, while the base fixture's data and directory are still there. Runners
  // registered by a test refer to variables of that test, so they are dropped before another test
  // could call them.
  void TearDown() override {
    form.reset();
    ClearFormRunners();
    TFirmYearFixture::TearDown();
  }
  QAction* A(const char* name) { return form->menus->Action(name); }

  std::unique_ptr<TFormMain> form;
};

TEST_F(MainWindow, EveryActionOfTheTableIsOnTheWindowWithItsCaptionAndKey) {
  // Counted so that an empty or badly shortened table cannot pass: the loop alone would find
  // nothing wrong with no entries.
  size_t checked = 0;
  for (const auto& def : MainActionTable()) {
    QAction* action = A(def.name);
    // Stops at the first missing action, because the lines below use the pointer.
    ASSERT_NE(action, nullptr) << def.name;
    EXPECT_EQ(action->text().toStdString(), def.caption) << def.name;
    EXPECT_TRUE(HasActionHandler(def.name)) << def.name;
    ++checked;
  }
  EXPECT_GT(checked, 200u);
  EXPECT_EQ(A("ActMas_Party")->shortcut(), QKeySequence(Qt::Key_F3));
  EXPECT_EQ(A("ActFile_Open")->shortcut(), QKeySequence(Qt::Key_F4));
  EXPECT_EQ(A("ActTra_Sale")->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_EQ(A("ActFile_Exit")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
}

// The firm an action is run for: a regular monthly filer, unless the
// action is offered only to a composition firm or a quarterly filer.
enum class TFirmKind { Regular, Composition, Quarterly };

// The firm kind has a default, so most entries name just the action and the form, and the third
// field appears where a composition firm or a quarterly filer is needed.
struct TActionForm {
  const char* action;
  const char* form;
  TFirmKind firm = TFirmKind::Regular;
};

// The form every menu action and button opens, as the action list has it.
const std::vector<TActionForm>& ActionForms() {
  using K = TFirmKind;
  // Entries are told apart by action, and many of them share a form: ActTra_Sale and
  // ActTra_SaleRet both open TFormSale. The mode that separates such a pair is not compared
  // through this list.
  static const std::vector<TActionForm> forms = {
      // Master.
      {"ActMas_Party", "TFormPartyMaster"}, {"ActMas_SubGroup", "TFormSubGroupMaster"},
      {"ActMas_Item", "TFormItemMaster"}, {"ActMas_ItemGroup", "TFormItemGroupMaster"},
      {"ActTra_Opening_Party", "TFormOpeningBalance_Party"}, {"ActTra_Opening_Item", "TFormOpeningBalance_Item"},
      {"ActTra_Opening_Bills", "TFormOpeningBalance_Bills"}, {"ActMas_TDS", "TFormTDSRateMaster"},
      {"ActMas_TCS", "TFormTDSRateMaster"}, {"ActMas_Firm", "TFormFirmMaster"}, {"ActMas_Book", "TFormBookMaster"},
      {"ActMas_eComm", "TFormeCommMaster"}, {"ActMas_Transport", "TFormTransportMaster"},
      {"ActMas_ExParty", "TFormExPartyMaster"}, {"ActMas_Customized", "TFormFlexMaster"},
      {"ActMas_Agent", "TFormAgentMaster"}, {"ActMas_Area", "TFormAreaMaster"}, {"ActMas_MarketFee", "TFormMarketFee"},
      {"ActTools_End_New", "TFormNewFinancialYear"},
      // Transaction.
      {"ActTra_Sale", "TFormSale"}, {"ActTra_SaleRet", "TFormSale"}, {"ActTra_Service", "TFormService"},
      {"ActTra_Jobwork", "TFormJobwork"}, {"ActTra_RCM", "TFormRCM"}, {"ActTra_OOS", "TFormOtherOutwardSupply"},
      {"ActTra_DC_Pro", "TFormDC_Gen"}, {"ActTra_Purchase", "TFormPurchase"}, {"ActTra_PurchaseRet", "TFormPurchase"},
      {"ActTra_OIS", "TFormOtherInwardSupply"}, {"ActTra_OISNew", "TFormOtherInwardSupplyNew"},
      {"ActShare_Commodity", "TFormCommodityMaster"}, {"ActShare_Transaction", "TFormShareTransaction"},
      {"ActTra_Payment", "TFormPayRec"}, {"ActTra_Receipt", "TFormPayRec"}, {"ActTra_PayRecGen", "TFormPayRecGen"},
      {"ActTra_nPayment", "TFormPayRecGen"}, {"ActTra_nReceipt", "TFormPayRecGen"},
      {"ActTra_nBankPayment", "TFormPayRecGen"}, {"ActTra_nBankReceipt", "TFormPayRecGen"},
      {"ActTra_nCashPayment", "TFormPayRecGen"}, {"ActTra_nCashReceipt", "TFormPayRecGen"},
      {"ActTra_PayRecGST", "TFormPayRecGST"}, {"ActTra_nPayRecSetup", "TFormSetup"},
      {"ActTra_Journal", "TFormJournal"}, {"ActTra_GSTUtilization", "TFormGSTUtilization"},
      {"ActTra_GSTJournal", "TFormGSTJournal"}, {"ActTra_AdvJournal", "TFormAdvance"},
      {"ActTra_AdvAdjJournal", "TFormAdvance"}, {"ActTra_GSTDebitNote", "TFormGSTDnCn"},
      {"ActTra_GSTCreditNote", "TFormGSTDnCn"}, {"ActTra_Production", "TFormProduction"},
      {"ActTra_StockJournal", "TFormProduction"}, {"ActTra_DC_Gen", "TFormDC_Gen"}, {"ActTra_DC_BT", "TFormDC_Job"},
      {"ActTra_DC_Job", "TFormDC_Job"}, {"ActTra_DC_JobRec", "TFormDC_Job"}, {"ActGrey_Received", "TFormGreyReceived"},
      {"ActGrey_Issue", "TFormGreyIssue"}, {"ActTrade_Opening", "TFormProcessIssue"},
      {"ActTrade_Issue", "TFormProcessIssue"}, {"ActTrade_Receive", "TFormProcessReceive"},
      {"ActTra_Quick_Rec", "TFormQuickEntry"}, {"ActTra_Quick_Pay", "TFormQuickEntry"},
      {"ActTra_Quick_Jou", "TFormQuickEntry"}, {"ActTra_Quick_Auto", "TFormAutoVoucherEntry"},
      // Report.
      {"ActReg_LedgerZoom", "TFormLedgerSum"}, {"ActReg_Ledger", "TFormMultiLedgerPrint"},
      {"ActReg_LedgerSummary", "TFormMultiLedgerSummary"}, {"ActReg_DayBook", "TFormDaybook"},
      {"ActReg_BankBook", "TFormLedgerSum"}, {"ActReg_CashBook", "TFormLedgerDetail"},
      {"ActTra_Opening_Party1", "TFormOpening_PartySummary"}, {"ActReg_Trial", "TFormTrial"},
      {"ActReg_Trading", "TFormTrad_PNL_BS"}, {"ActReg_ShareTrading", "TFormTrad_PNL_BS"},
      {"ActReg_PNL", "TFormTrad_PNL_BS"}, {"ActReg_BS", "TFormTrad_PNL_BS"},
      {"ActTools_Havala_Capital", "TFormCapitalHavala"}, {"ActTools_Havala_Share", "TFormShareHavala"},
      {"ActTools_Havala_Interest", "TFormCapitalHavala"}, {"ActTools_Havala_Remunaration", "TFormCapitalHavala"},
      {"ActTools_Havala_Depreciation", "TFormDepreciationHavala"}, {"ActTools_Havala", "TFormHavalaSetup"},
      {"ActReg_ItemLedgerZoom", "TFormItemLedgerSum"}, {"ActReg_ItemLedger", "TFormItemLedger"},
      {"ActReg_StockRegister", "TFormItemLedger"}, {"ActReg_SubStockRegister", "TFormSubItemLedgerSum"},
      {"ActRep_QD", "TFormScheduleQD"}, {"ActReg_OutstandingR", "TFormLedgerSum"},
      {"ActReg_OutstandingP", "TFormLedgerSum"}, {"ActReg_B2B_R", "TFormB2BSum"}, {"ActReg_B2B_P", "TFormB2BSum"},
      {"ActAna_OutstandingR", "TFormOutstandingReport"}, {"ActAna_OutstandingP", "TFormOutstandingReport"},
      {"ActRep_Agnt_OS", "TFormAgentOSSum"}, {"ActReg_Sale", "TFormRegistersReport"},
      {"ActReg_SaleRet", "TFormRegistersReport"}, {"ActReg_Purchase", "TFormRegistersReport"},
      {"ActReg_PurcRet", "TFormRegistersReport"}, {"ActReg_Payment", "TFormRegistersReport"},
      {"ActReg_Receipt", "TFormRegistersReport"}, {"ActReg_Job", "TFormRegistersReport"},
      {"ActReg_Srv", "TFormRegistersReport"}, {"ActReg_DC1", "TFormRegistersReport"},
      {"ActReg_Summary", "TFormMonthlySummary"}, {"Act_RM_AMCPurchase", "TFormRM_AMCPurchase"},
      {"Act_RM_BRegisterD", "TFormRM_BRegister"}, {"Act_RM_BRegisterS", "TFormRM_BRegister"},
      {"Act_RM_CRegister", "TFormRM_CRegister"}, {"ActAnly_Performance_Report", "TFormAna_PerformanceReport"},
      {"ActAnly_Inward_Outward", "TFormAna_InwardOutward"}, {"ActAnly_Party", "TFormAna_Party"},
      {"ActAnly_FundFlow", "TFormAna_FundFlow"}, {"ActAnly_CashFlow", "TFormAna_CashFlow"},
      {"ActReg_IT_TDSReport", "TFormIT_TDSReport"}, {"ActReg_IT_TCSReport", "TFormIT_TCSReport"},
      {"ActReg_Interest", "TFormInterestReport1"}, {"ActReg_CoverPrinting", "TFormCoverPrinting"},
      {"ActVAT_201A", "TFormVATeFiling"}, {"ActVAT_201B", "TFormVATeFiling"}, {"ActVAT_201C", "TFormVATeFiling"},
      {"ActVAT_Summary", "TFormVATeFiling"}, {"ActReg_Share_StockDtl", "TFormTrad_PNL_BS"},
      {"ActReg_Share_StockSum", "TFormTrad_PNL_BS"}, {"ActReg_Share_Qtr", "TFormTrad_PNL_BS"},
      // Flexible Reports.
      {"ActFlex_Master", "TFormFR_Main"}, {"ActFlex_Sale", "TFormFR_Main"}, {"ActFlex_Service", "TFormFR_Main"},
      {"ActFlex_Jobwork", "TFormFR_Main"}, {"ActFlex_OOS", "TFormFR_Main"}, {"ActFlex_Purchase", "TFormFR_Main"},
      {"ActFlex_OIS", "TFormFR_Main"}, {"ActFlex_Payment", "TFormFR_Main"}, {"ActFlex_Receipt", "TFormFR_Main"},
      {"ActFlex_DC_Gen", "TFormFR_Main"}, {"ActFlex_DC_BT", "TFormFR_Main"}, {"ActFlex_DC_Iss", "TFormFR_Main"},
      {"ActFlex_DC_Rec", "TFormFR_Main"}, {"ActFlex_Journal", "TFormFR_Main"},
      // GST and returns.
      {"ActGST_1", "TFormGSTR1"}, {"ActGST_1Q", "TFormGSTR1", K::Quarterly}, {"ActGST_3B", "TFormGSTR3B"},
      {"ActGST_2", "TFormGSTR2"}, {"ActGST_4", "TFormGSTR4", K::Composition},
      {"ActCMP_08", "TFormCMP08", K::Composition}, {"ActGST_ITC04", "TFormITC04"},
      {"ActSum_3B", "TFormGSTSummaryRegister"}, {"ActSum_Challan", "TFormGSTSummaryRegister"},
      {"ActGST_3BY", "TFormGSTR3BY"}, {"ActGST_1Y", "TFormGSTR1Y"}, {"ActGST_2Y", "TFormGSTR2"},
      {"ActGST_4Y", "TFormGSTR4Y", K::Composition}, {"ActGST_9", "TFormGSTR9"},
      {"ActGST_9A", "TFormGSTR9A", K::Composition}, {"ActGST_Reg_TaxLiab", "TFormLedgerDetail"},
      {"ActGST_Reg_ITC", "TFormLedgerDetail"}, {"ActGST_Reg_Cash", "TFormLedgerDetail"},
      {"ActRet_Anx1M", "TFormANX1"}, {"ActRet_Anx1Q", "TFormANX1", K::Quarterly},
      // Tools, settings and help.
      {"ActTools_Calc", "TFormCalculator"}, {"ActTools_BackupManager", "TFormBackupManager"},
      {"ActTools_TakeBackup", "TFormBackup"}, {"ActTools_SingleBackup", "TFormBackup"},
      {"ActTools_Restore", "TFormRestore"}, {"ActTools_Restore1", "TFormRestore1"},
      {"ActTools_Documents", "TFormDocuments"}, {"ActTools_DigitalSign", "TFormDigitalSignature"},
      {"ActTools_ParameterSetup", "TFormSetup"}, {"ActTools_ChequePrint", "TFormChequePrinting"},
      {"ActTools_DataIntegrity", "TFormDataIntegrity"}, {"ActSet_Password", "TFormPasswordChange"},
      {"ActSet_UserCreation", "TFormUserMaster"}, {"ActSet_GeneralSetting", "TFormFirmSetup"},
      {"ActSet_Email", "TFormEmailSetup"}, {"ActHelp_YouTubeLink", "TFormYouTubeLink"},
      {"ActHelp_Mail", "TFormMail"}, {"ActHelp_AboutUs", "TFormAboutUs"}, {"ActHelp_FAQ", "TFormFAQ"},
      // Buttons of the main window.
      {"ActTra_ImportBank", "TFormImportBankStatement"}, {"ActHelp_ClientMail", "TFormClientMail"},
  };
  return forms;
}

// The actions that open no form of their own through a launcher: the firm
// change, exit, the tax modes, the new transaction, the year-end carries, the
// bulk updates, compact and repair, what's new, the update, the actions that
// do nothing and those that answer "Coming Soon".
const std::set<std::string> kOwnHandlers = {
    "ActFile_Open", "ActFile_Exit", "ActFile_Close", "Action1", "ActVATMode", "ActGSTMode", "ActNoneMode",
    "ActTools_End_Update", "ActTools_End_Stock", "ActTools_End_OpBills", "ActUpdateGSTRate", "ActUpdateOS",
    "ActSet_Repair", "ActHelp_WhatsNew", "ActDownload_Update", "ActDownload_DotNet", "ActHelp_OnLine1",
    "ActHelp_OnLine2", "ActHelp_OnLine3", "ActTools_DataFreeze", "ActTra_DC_Job1", "ActTra_DC_Job1Rec",
    "ActFlex_Issue", "ActFlex_Receive"};

// Runs each action as the main window runs it, every form's runner only
// noting that it ran; says, for each action that did not open exactly its
// form, what it did instead.
std::vector<std::string> WiringFaults(const std::vector<TActionForm>& expected) {
  std::vector<std::string> opened;
  for (const TActionForm& e : expected)
    RegisterFormRunner(e.form, [&opened, form = std::string(e.form)](QWidget*, const TLaunchArgs&) {
      opened.push_back(form);
    });
  std::vector<std::string> faults;
  for (const TActionForm& e : expected) {
    // Both globals are set on every pass, so an entry does not inherit the firm of the one before.
    // ActGST_1Q runs with "Q" and ActGST_2 after a composition or quarterly entry is back to a
    // regular monthly filer.
    IsCompositionFirm = e.firm == TFirmKind::Composition;
    ReturnCategory = e.firm == TFirmKind::Quarterly ? "Q" : "M";
    // Emptied for each action, so what is compared below was opened by this action and not by an
    // earlier one.
    opened.clear();
    TMessageAnswerer boxes;  // a box is told below; it is answered Cancel
    // An exception becomes a line in the result, so one failing action does not keep the rest of
    // the list from being run.
    try {
      // False means that no handler is known for the name; a handler that merely shows a message
      // still gives true.
      if (!RunMainAction(e.action)) {
        faults.push_back(std::string(e.action) + ": no handler");
        continue;
      }
    } catch (const std::exception& error) {
      faults.push_back(std::string(e.action) + " fails: " + error.what());
      continue;
    }
    // The backup manager works only where the folder is on this computer's own disk.
    if (e.action == std::string("ActTools_BackupManager") && !IsLocalDrive() && opened.empty() &&
        boxes.Texts() == std::vector<std::string>{"This Option Works only from Server"})
      continue;
    // The match is exact: the right form opened twice, or opened along with a message, is reported
    // as well.
    if (opened == std::vector<std::string>{e.form} && boxes.Texts().empty()) continue;
    // Pieces together what happened, in order: forms first, then messages. An action that just
    // answers with a box gives, for example: ActTools_DataFreeze says "Coming Soon", not
    // TFormDataFreeze.
    std::string did;
    for (const std::string& form : opened) did += " opens " + form;
    for (const std::string& text : boxes.Texts()) did += " says \"" + text + "\"";
    faults.push_back(std::string(e.action) + (did.empty() ? " does nothing" : did) + ", not " + e.form);
  }
  // Leaves the globals as a regular monthly filer, whatever kind the last entry needed.
  IsCompositionFirm = false;
  ReturnCategory = "M";
  return faults;
}

// Every menu entry and button whose action opens a form opens that form,
// through the launcher the main window gave it: an action left off the
// launcher list answers "Coming Soon" and is named.
TEST_F(MainWindow, EveryActionThatOpensAFormOpensItsOwnForm) {
  std::ofstream(dir / "TarnFAQ.rtf") << R"({\rtf1 Q. Backup?})";
  std::ofstream(dir / "TarnAudit.jar") << "";
  // Switched on for the run through the list, which has TDS and TCS entries, and off again at the
  // end of the test.
  IsTDSRequired = IsTCSRequired = true;
  // A restore opens the firm and year again afterwards; here nothing was restored.
  SetSelectFirmYear([](bool) {});
  std::set<std::string> mapped;
  for (const TActionForm& e : ActionForms()) mapped.insert(e.action);
  // Each action of the table has to appear in one of the two lists. An action newly added to the
  // table fails here by name until it is entered in ActionForms or in kOwnHandlers.
  for (const auto& def : MainActionTable())
    EXPECT_TRUE(mapped.contains(def.name) || kOwnHandlers.contains(def.name))
        << def.name << " opens which form?";
  // Compared with an empty list and not by its size, so a failure prints the sentences that name
  // the actions.
  EXPECT_EQ(WiringFaults(ActionForms()), std::vector<std::string>{});

  // The check itself: an entry that answers "Coming Soon" though a form is
  // expected, and one that opens another form, are both named.
  const std::vector<TActionForm> probes = {{"ActTools_DataFreeze", "TFormDataFreeze"},
                                           {"ActTools_Calc", "TFormDocuments"}};
  EXPECT_EQ(WiringFaults(probes),
            (std::vector<std::string>{"ActTools_DataFreeze says \"Coming Soon\", not TFormDataFreeze",
                                      "ActTools_Calc opens TFormCalculator, not TFormDocuments"}));
  IsTDSRequired = IsTCSRequired = false;
}

// Tools, then Digital Signature, by keys: the signer is there, so its form opens.
TEST_F(MainWindow, ToolsDigitalSignatureOpensItsFormByKeys) {
  std::ofstream(dir / "TarnAudit.jar") << "";
  std::string shown;
  // Set up before the keys are sent, since the dialog answers to this callback while it is open.
  // The title is kept in shown, which stays empty if no dialog came up.
  test::WhenDialogShows([&](QWidget* dialog) {
    shown = dialog->windowTitle().toStdString();
    EXPECT_EQ(dialog->parentWidget(), form.get());
    if (!QTest::qWaitForWindowActive(dialog)) ADD_FAILURE() << "not active";
    test::SaveScreen(dialog, "TFormDigitalSignature_FromMenu");
    // Keys go to the widget that has the focus, as they would for a user; the dialog itself takes
    // them if nothing has it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
  });
  QTest::keyClick(form.get(), Qt::Key_O, Qt::AltModifier);  // T&ools
  QMenu* tools = form->menus->Menu("Tools");
  ASSERT_NE(tools, nullptr);
  ASSERT_TRUE(tarn::test::WaitUntil([&] { return QApplication::activePopupWidget() == tools; }));
  // Walks down the menu until the wanted entry is the active one. The limit of 20 presses ends the
  // loop if the entry is never reached, and the check below then fails the test.
  for (int i = 0; i < 20 && tools->activeAction() != A("ActTools_DigitalSign"); ++i) QTest::keyClick(tools, Qt::Key_Down);
  ASSERT_EQ(tools->activeAction(), A("ActTools_DigitalSign"));
  QTest::keyClick(tools, Qt::Key_Return);
  // Waits on the title because the form may open after the key press has already returned.
  EXPECT_TRUE(tarn::test::WaitUntil([&] { return !shown.empty(); }));
  EXPECT_EQ(shown, "Digital Signature");
}

TEST_F(MainWindow, VisibilityFollowsTheTaxModeAndTheFirmsSettings) {
  struct Case {
    int year;
    bool composition, challan;
    std::vector<std::pair<const char*, bool>> actions;
  };
  // The year and the kind of firm act together. A composition firm has ActGST_4 in 2018 but
  // ActGST_4Y and ActCMP_08 in 2019, while a regular firm in 2024 has ActGST_3B and no ActGST_4Y.
  // The challan switch is varied separately from both.
  for (const Case& c : std::vector<Case>{
           {2017, false, false, {{"ActVATMode", true}, {"ActGST_1", true}, {"ActGST_4", false}, {"ActTra_DC_Gen", false}}},
           {2018, true, false, {{"ActVATMode", false}, {"ActGST_1", false}, {"ActGST_4", true}, {"ActGST_9A", true}}},
           {2019, true, true, {{"ActGST_4", false}, {"ActGST_4Y", true}, {"ActCMP_08", true}, {"ActTra_DC_Gen", true}}},
           {2024, false, true, {{"ActGST_3B", true}, {"ActGST_4Y", false}, {"ActGST_ITC04", true}}}}) {
    CurrentFromYear = c.year;
    IsCompositionFirm = c.composition;
    IsChallanModule = c.challan;
    ApplyFirmMenus();
    // Asks the window's own QAction, so this covers the way from the rules to the menus and not
    // just the stored state.
    for (auto [name, visible] : c.actions) EXPECT_EQ(A(name)->isVisible(), visible) << c.year << " " << name;
    // A submenu's place in its parent is shown or hidden through its menuAction; isVisible on the
    // QMenu would tell whether it is dropped down at the moment.
    EXPECT_EQ(form->menus->Menu("Delivery Challan")->menuAction()->isVisible(), c.challan) << c.year;
  }
  // The year is still 2024 from the last case, which is why the VAT button is expected to be
  // hidden below while the GST button remains, even in None mode.
  ExecuteTaxModeAction("NONE");
  EXPECT_EQ(form->userPanels[5]->text(), "None Mode");
  EXPECT_TRUE(form->btnGSTMode->isVisibleTo(form.get()));
  EXPECT_FALSE(form->btnVATMode->isVisibleTo(form.get()));  // hidden for years from 2018
}

TEST_F(MainWindow, StatusBarsShowFirmYearUserAndVersion) {
  EXPECT_EQ(form->firmPanels[0]->text(), "Shree Traders");
  EXPECT_EQ(form->firmPanels[1]->text(), "ABCDE1234F");
  EXPECT_EQ(form->firmPanels[2]->text(), "24ABCDE1234F1Z5");
  EXPECT_EQ(form->firmPanels[3]->text(), "F.Y. : 2024-2025");
  EXPECT_EQ(form->userPanels[0]->text(), "User : Administrator");
  EXPECT_EQ(form->userPanels[1]->text().toStdString(), "Path : " + AppFolder);
  EXPECT_EQ(form->userPanels[2]->text(), "Version : 4.052");
  EXPECT_TRUE(form->userPanels[4]->text().startsWith("Date : "));
  // Just the firm's number, as no freeze period is set; with one, the dates would follow in
  // brackets.
  EXPECT_EQ(form->userPanels[6]->text(), "1");
  // The firm bar sits at the top, under the menus.
  EXPECT_LT(form->dxStatusBar2->mapTo(form.get(), QPoint()).y(), form->btnGSTMode->mapTo(form.get(), QPoint()).y());
  EXPECT_NE(form->menuBar(), nullptr);
  // The news of the installation, when it has some.
  EXPECT_FALSE(form->WebBrowser1->isVisibleTo(form.get()));
  std::ofstream(dir / "News.html") << "<html><body><b>GST rates revised</b></body></html>";
  MainFormState().newsFile = (dir / "News.html").string();
  // Tells the window that the state was altered. The checks that follow do not wait, so the
  // browser must have been shown and filled by the time this returns.
  MainFormState().Changed();
  EXPECT_TRUE(form->WebBrowser1->isVisibleTo(form.get()));
  EXPECT_TRUE(form->WebBrowser1->toPlainText().contains("GST rates revised"));
  // Anyone can look at the window: a picture of it in the build tree.
  form->setWindowState(Qt::WindowNoState);
  test::SaveScreen(form.get(), "TFormMain", true);
}

// Without a window manager nothing maximises the window: it takes the
// screen's free area itself, and on a laptop's screen (1366 x 768, under a task
// bar) the firm bar shows the whole of each of its panels.
TEST_F(MainWindow, OpensOverTheScreensFreeAreaWithTheWholeFirmBar) {
  // Made small and unmaximised first, so the size found afterwards has to come from FitToScreen.
  form->setWindowState(Qt::WindowNoState);
  form->resize(400, 300);
  form->FitToScreen();
  ASSERT_NE(form->screen(), nullptr);
  EXPECT_EQ(form->geometry(), form->screen()->availableGeometry());

  CurrentFirmName = "Demo Traders (sample data)";
  FirmPAN = "AAKFD4321M";
  FirmGSTIN = "24AAKFD4321M1ZG";
  ShowFirmStatus();
  // The 40 pixels taken off the height stand for the task bar.
  form->resize(test::kScreenWidth, test::kScreenHeight - 40);
  // Lets the layout take up the new size; the panels' widths are measured right after.
  QApplication::processEvents();
  for (QLabel* panel : form->firmPanels) {
    SCOPED_TRACE(panel->text().toStdString());
    // The text must fit inside the panel's frame, so its width is held against the contents
    // rectangle and not the whole label. The line below checks that the right edge does not run
    // past the window.
    EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(panel->text()));
    EXPECT_LE(panel->mapTo(form.get(), QPoint(panel->width(), 0)).x(), form->width());
  }
  // The lower bar's panels have their own widths there, and keep inside the window.
  const int widths[6] = {250, 250, 160, 200, 200, 80};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(form->userPanels[i]->width(), widths[i]) << i;
  for (QLabel* panel : form->userPanels) EXPECT_LE(panel->mapTo(form.get(), QPoint(panel->width(), 0)).x(), form->width());
}

TEST_F(MainWindow, ALauncherOpensItsFormModallyWithTheMainFormAsOwner) {
  QWidget* owner = nullptr;
  std::string mode;
  bool modal = false;
  // Stands in for the sale form and notes what the launcher passed. The arguments are copied out
  // here, to be checked once the key press has returned.
  RegisterFormRunner("TFormSale", [&](QWidget* o, const TLaunchArgs& args) {
    owner = o;
    mode = args.Mode;
    QDialog dialog(o);
    // exec() does not return until the dialog is closed, so the look at the active modal widget
    // and the closing are queued beforehand; they run as soon as the dialog's own event loop does.
    QTimer::singleShot(0, &dialog, [&] {
      modal = QApplication::activeModalWidget() == &dialog;
      dialog.reject();
    });
    dialog.exec();
  });
  QTest::keyClick(form.get(), Qt::Key_F5);  // Sale
  // No waiting is needed: the dialog has been opened and closed inside the key press.
  EXPECT_EQ(owner, form.get());
  EXPECT_EQ(mode, "S");
  EXPECT_TRUE(modal);
}

TEST_F(MainWindow, ANewTransactionOpensTheFormInAddMode) {
  // A master form stands in for the voucher: Insert lands it on its process tab.
  bool processTab = false;
  // The path tested is Insert, the hot menu, F2 for Sale, and then this runner, which opens a user
  // master. That form lets the test see whether it was put into add mode.
  RegisterFormRunner("TFormSale", [&](QWidget* o, const TLaunchArgs&) {
    TFormUserMaster master(o);
    QTimer poll;
    int waited = 0;
    QObject::connect(&poll, &QTimer::timeout, &master, [&] {
      processTab = master.ProcessTabShowing();
      EXPECT_EQ(QApplication::activeModalWidget(), &master);
      // Looks every 20 ms and closes the form once the process tab shows. Otherwise it gives up
      // when the count passes 3000, at the 151st look, so that ShowModal returns and the test
      // fails instead of hanging.
      if (processTab || (waited += 20) > 3000) master.reject();
    });
    poll.start(20);
    master.ShowModal();
    // Checked after ShowModal has returned: neither the form nor the hot menu before it may remain
    // as a modal window.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  });
  // Arranged before Insert is pressed, because the hot menu opens within that key press and waits
  // for its answer.
  test::WhenDialogShows([](QWidget* hotMenu) {
    EXPECT_EQ(hotMenu->windowTitle(), "Hot Menu...");
    ASSERT_TRUE(QTest::qWaitForWindowActive(hotMenu));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : hotMenu, Qt::Key_F2);  // Sale
  });
  QTest::keyClick(form.get(), Qt::Key_Insert);
  EXPECT_TRUE(processTab);
}

TEST_F(MainWindow, AfterAFormClosesTheMenuItCameFromDropsDownAgain) {
  RegisterFormRunner("TFormSale", [](QWidget* o, const TLaunchArgs&) {
    QDialog dialog(o);
    QTimer::singleShot(0, &dialog, [&] { dialog.reject(); });
    dialog.exec();
  });
  // Starts with no menu open, so that the menus found below are those the test opens itself.
  for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
    popup->close();
  QMenu* transaction = form->menus->Menu("Transaction");
  QMenu* sale = form->menus->Menu("Sale");
  ASSERT_TRUE(transaction && sale);
  form->menuBar()->setActiveAction(transaction->menuAction());
  EXPECT_TRUE(tarn::test::WaitUntil([&] { return transaction->isVisible(); }));
  // Opens the Sale submenu the way a user gets there, from Transaction, because the test is about
  // the menu an action was chosen from. A shortcut such as F5 would pass through no menu at all.
  transaction->setActiveAction(sale->menuAction());
  EXPECT_TRUE(tarn::test::WaitUntil([&] { return sale->isVisible(); }));
  sale->setActiveAction(A("ActTra_Sale"));
  QTest::keyClick(sale, Qt::Key_Return);
  // The runner's dialog closes itself at once; after that the top menu is expected to drop down
  // again without another key.
  EXPECT_TRUE(tarn::test::WaitUntil([&] { return transaction->isVisible(); }));
  // The menu remembered is the one on the menu bar, not the Sale submenu that held the entry.
  EXPECT_EQ(form->menus->LastTopMenu(), transaction);
}

TEST_F(MainWindow, ExitAsksAndKeepsRunningOnNo) {
  test::TExpectBoxes boxes;
  // The answer is laid down before close() is called, as the question is asked inside it. No makes
  // close() return false and leaves the window open.
  boxes.Expect("Sure To Exit", mrNo);
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  // The second time the question comes by way of the exit action's shortcut, Alt+X, so both ways
  // out are shown to ask.
  boxes.Expect("Sure To Exit", mrYes);
  QTest::keyClick(form.get(), Qt::Key_X, Qt::AltModifier);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindow, YearEndCarryWithoutThePreviousYearAsksNothing) {
  test::TExpectBoxes boxes;
  // Just this one message is expected, with no question before it. The action still gives true,
  // which says that it has a handler and not that anything was carried over.
  boxes.Expect("Previous year not found");
  EXPECT_TRUE(RunMainAction("ActTools_End_Update"));
}

// Runs the action and answers the form it opens: its caption, then Esc.
std::string OpenedBy(const char* action) {
  // Stays as it is if no dialog appears, so a failed comparison shows plainly that nothing opened.
  std::string caption = "(none)";
  test::WhenDialogShows([&](QWidget* dialog) {
    caption = dialog->windowTitle().toStdString();
    // The form must belong to the main window, which is found here through the global FormMain, as
    // this function is outside the fixture.
    EXPECT_EQ(dialog->parentWidget(), FormMain);
    if (!QTest::qWaitForWindowActive(dialog)) ADD_FAILURE() << "not active";
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
  });
  // Returns once the form has been closed by the Esc above, so the caption is already filled in
  // when it is handed back.
  EXPECT_TRUE(RunMainAction(action)) << action;
  return caption;
}

TEST_F(MainWindow, TheToolsSettingsAndHelpEntriesOpenTheirForms) {
  ReportFolder = dir.path().string();
  std::ofstream(dir / "TarnFAQ.rtf") << R"({\rtf1 Q. Backup?})";
  EXPECT_EQ(OpenedBy("ActTools_Calc"), "Tarn Calculator");
  EXPECT_EQ(OpenedBy("ActTools_Documents"), "Saved Documents");
  EXPECT_EQ(OpenedBy("ActHelp_AboutUs"), "Contact Us...");
  EXPECT_EQ(OpenedBy("ActHelp_YouTubeLink"), "YouTube Link...");
  EXPECT_EQ(OpenedBy("ActHelp_FAQ"), "FAQ");
  EXPECT_EQ(OpenedBy("ActHelp_WhatsNew"), "Whats New...");
  EXPECT_EQ(OpenedBy("ActSet_GeneralSetting"), "General Settings...");

  // With a release-notes document, what's new opens it instead.
  std::ofstream(dir / "Whats-New.pdf") << "%PDF";
  std::vector<std::string> opened;
  // Takes the place of the system's opener: it notes the file's name and reports success, so no
  // outside viewer starts. The previous opener is kept and put back below, because this one refers
  // to a variable of the test.
  const TShellOpener previous = SetShellOpener([&](const std::filesystem::path& p) {
    opened.push_back(p.filename().string());
    return true;
  });
  EXPECT_TRUE(RunMainAction("ActHelp_WhatsNew"));
  SetShellOpener(previous);
  EXPECT_EQ(opened, (std::vector<std::string>{"Whats-New.pdf"}));
}

// F9 in the main window opens the saved documents, as their entry and quick
// button say; in a form opened over it, the calculator.
TEST_F(MainWindow, F9OpensTheSavedDocumentsFromTheMainWindowAndTheCalculatorFromADialog) {
  std::vector<std::string> shown;
  // Arranges for the next dialog to be noted by its title and closed. It is called again before
  // each F9, as one arrangement serves one dialog.
  auto answer = [&] {
    test::WhenDialogShows([&](QWidget* dialog) {
      shown.push_back(dialog->windowTitle().toStdString());
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
  };
  T_FormCustomPlainDialogNew other(form.get());
  // Runs when the plain dialog is up. It prepares the answer for the form that F9 will open over
  // it, presses F9, and when that form has closed again, closes the plain dialog so that exec()
  // below returns.
  test::WhenDialogShows([&](QWidget* dialog) {
    answer();
    QTest::keyClick(dialog, Qt::Key_F9);
    static_cast<QDialog*>(dialog)->reject();
  });
  other.exec();
  // The main window has to be the active one again before F9 is sent to it, or the key could be
  // taken for the dialog just closed.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  answer();
  QTest::keyClick(form.get(), Qt::Key_F9);
  // The order matters too: the calculator from the dialog first, the documents from the main
  // window second.
  EXPECT_EQ(shown, (std::vector<std::string>{"Tarn Calculator", "Saved Documents"}));
}

TEST_F(MainWindow, TheBulkUpdatesAskTheInstallationsWordFirst) {
  // Gives this installation its own word; the tests below type it in other letter cases and are
  // let through, so case does not count.
  SetConfirmationWord(dir.path(), kBillRenumberWordKey, "Kesar");
  std::vector<std::string> runs;
  // Prepares the answer to the password form that the next action opens. The word is captured by
  // value, since the inner function runs after this one has returned.
  auto type = [](const char* word) {
    test::WhenDialogShows([word](QWidget* dialog) {
      EXPECT_EQ(dialog->windowTitle(), "Password");
      auto* edit = dialog->findChild<QLineEdit*>("EditPassword");
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(dialog->findChild<QPushButton*>("btnOK"), nullptr);  // only its Close
      QTest::keyClicks(edit, word);
      // There is no OK button: the right word closes the form as its last letter is typed. A form
      // still open after typing had a wrong word and is closed with Esc.
      if (dialog->isVisible()) QTest::keyClick(edit, Qt::Key_Escape);  // Close
    });
  };
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Invalid Password");
    type("VIRBEL");  // the shipped word no longer opens it
    EXPECT_TRUE(RunMainAction("ActUpdateGSTRate"));
  }
  {
    // Closed without the word: nothing runs, and it is said.
    test::TExpectBoxes boxes;
    boxes.Expect("Invalid Password");
    test::WhenDialogShows([](QWidget* dialog) {
      // The form says which update it is asking for, so the user knows what the word will start.
      EXPECT_EQ(dialog->findChild<QLabel*>("lblPurpose")->text(), "Update Outstanding");
      QTest::keyClick(dialog->findChild<QLineEdit*>("EditPassword"), Qt::Key_Escape);
    });
    EXPECT_TRUE(RunMainAction("ActUpdateOS"));
  }
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Coming Soon");  // the updates' runner belongs to the year-end folder, not in this program
    type("kesar");
    EXPECT_TRUE(RunMainAction("ActUpdateOS"));
  }
  // Registered only now, so the block above could show what happens without a runner. Unlike the
  // sale runner, it is expected to get no owner window.
  RegisterFormRunner("TFormTemp", [&](QWidget* owner, const TLaunchArgs& args) {
    EXPECT_EQ(owner, nullptr);
    runs.push_back(args.Mode);
    // The launcher hands over a place for the result and the runner fills it in: true on the first
    // run, when runs holds one entry, and false on the second.
    ASSERT_NE(args.Saved, nullptr);
    *args.Saved = runs.size() == 1;  // the second run fails
  });
  test::TExpectBoxes boxes;
  // One success message is expected for the two runs that follow. It belongs to the first; the
  // second reports false through Saved and must stay silent.
  boxes.Expect("Successfully Update");
  type("KESAR");
  EXPECT_TRUE(RunMainAction("ActUpdateGSTRate"));
  EXPECT_EQ(runs, (std::vector<std::string>{"ActUpdateGSTRate"}));
  type("KESAR");  // a run that made nothing says no success
  EXPECT_TRUE(RunMainAction("ActUpdateOS"));
  EXPECT_EQ(runs, (std::vector<std::string>{"ActUpdateGSTRate", "ActUpdateOS"}));
}

TEST_F(MainWindow, CompactAndRepairKeepsTheFilesOpen) {
  test::TExpectBoxes boxes;
  // Two boxes in this order: the question, answered OK, and then the report of success.
  boxes.Expect("Sure To Compact Database", mrOk);
  boxes.Expect("Successfully Compact");
  EXPECT_TRUE(RunMainAction("ActSet_Repair"));
  // The compacting must hand back both connections open, since the program goes on working with
  // them.
  EXPECT_TRUE(System().Connected());
  EXPECT_TRUE(Data().Connected());
  // A query that gives the single setup row shows that the data can be read again, beyond the
  // connection calling itself open. std::get throws if the count comes back as another type.
  EXPECT_EQ(std::get<long long>(Data().Scalar("SELECT count(*) FROM mst_Setup")), 1);
}

}  // namespace
}  // namespace tarn
