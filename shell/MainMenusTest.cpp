#include "shell/MainMenus.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <set>

#include "framework/GlobalVarUnit.h"
#include "shell/MainActions.h"
#include "shell/MainFormState.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

class MainMenusTest : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    MainFormState().Reset();
    ClearActionHandlers();
    TaxMode = "GST";
    IsCompositionFirm = IsChallanModule = IsShareModule = IsAgentRequired = IsSubStockOn = IsVatOnNonGST = false;
    FirmBusCategory.clear();
    CurrentFromYear = 2018;
    window = std::make_unique<QMainWindow>();
    window->setCentralWidget(new QWidget);
    menus = new TMainMenus(window.get());
  }
  void TearDown() override {
    for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
      popup->close();
    window.reset();
    ClearActionHandlers();
    MainFormState().Reset();
    TFirmYearFixture::TearDown();
  }
  void Show() {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  QAction* A(const char* name) { return window->findChild<QAction*>(name); }
  bool Shown(const char* name) { return A(name)->isVisible(); }
  std::string Key(const char* name) { return A(name)->shortcut().toString().toStdString(); }
  // What the user clicks: the entry in its open menu.
  void ClickEntry(QMenu* menu, QAction* entry) {
    ASSERT_TRUE(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    QCoreApplication::processEvents();  // the menus drop down once the click is done
  }

  std::unique_ptr<QMainWindow> window;
  TMainMenus* menus = nullptr;
};

TEST_F(MainMenusTest, TheMenuBarHoldsEveryActionOnceWithCaptionAndKey) {
  QStringList titles;
  for (QAction* top : window->menuBar()->actions()) titles << top->text();
  EXPECT_EQ(titles, (QStringList{"&Master", "&Transaction", "&Report", "Flexible Reports", "&GST", "Ret&urns",
                                 "T&ools", "&Settings", "Download", "&Help"}));
  std::set<std::string> names;
  for (const TMainActionDef& def : MainActionTable()) {
    if (!names.insert(def.name).second) continue;
    const auto found = window->findChildren<QAction*>(def.name);
    ASSERT_EQ(found.size(), 1) << def.name;
    EXPECT_EQ(found[0]->text().toStdString(), def.caption) << def.name;
    EXPECT_EQ(menus->Action(def.name), found[0]);
  }
  // Shared entries are one action in both menus.
  QAction* itemOpening = A("ActTra_Opening_Item");
  EXPECT_TRUE(menus->Menu("Opening Balance")->actions().contains(itemOpening));
  EXPECT_TRUE(menus->Menu("Stock Report")->actions().contains(itemOpening));
  EXPECT_TRUE(menus->Menu("Outstanding")->actions().contains(A("ActUpdateOS")));
  EXPECT_TRUE(menus->Menu("Tools")->actions().contains(A("ActUpdateOS")));
  // Third level, and the keys that nobody shares.
  EXPECT_TRUE(menus->Menu("Financial Report")->actions().contains(menus->Menu("Havala")->menuAction()));
  EXPECT_TRUE(menus->Menu("Havala")->actions().contains(A("ActTools_Havala")));
  EXPECT_EQ(menus->Menu("Master")->actions().constLast(), A("ActFile_Exit"));
  for (auto [name, key] : {std::pair{"ActMas_Party", "F3"}, {"ActMas_Firm", "F2"}, {"ActFile_Open", "F4"},
                           {"ActFile_Exit", "Alt+X"}, {"ActTra_Sale", "F5"}, {"ActTra_Purchase", "F6"},
                           {"ActHelp_Mail", "F10"}, {"Action1", "Ins"}, {"ActGSTMode", "Ctrl+G"},
                           {"ActHelp_OnLine1", "Ctrl+F1"}, {"ActMas_Item", ""}})
    EXPECT_EQ(Key(name), key) << name;
}

TEST_F(MainMenusTest, MenuTagsAndNeverShownEntries) {
  for (const char* tag1 : {"Master", "Transaction", "Report", "Tools", "Settings", "Download"})
    EXPECT_EQ(TMainMenus::MenuTag(menus->Menu(tag1)), 1) << tag1;
  EXPECT_EQ(TMainMenus::MenuTag(menus->Menu("Backup/Restore")), 2);
  for (const char* untagged : {"Flexible Reports", "GST", "Returns", "Help", "Sale", "Havala"})
    EXPECT_EQ(TMainMenus::MenuTag(menus->Menu(untagged)), 0) << untagged;

  ApplyUserActionRights();
  ApplyFirmMenus();
  menus->Refresh();
  EXPECT_FALSE(menus->Menu("TDS")->menuAction()->isVisible());
  EXPECT_FALSE(menus->Menu("Application Theme")->menuAction()->isVisible());
  EXPECT_TRUE(menus->Menu("Settings")->actions().contains(menus->Menu("Application Theme")->menuAction()));
  EXPECT_FALSE(Shown("ActFlex_Issue"));
  EXPECT_FALSE(Shown("ActFlex_Receive"));
  EXPECT_FALSE(Shown("ActFile_Close"));
  EXPECT_TRUE(Shown("ActFlex_Journal"));
  EXPECT_FALSE(menus->Menu("Payment/Receipt")->menuAction()->isVisible());
  EXPECT_TRUE(menus->Menu("Opening Balance")->menuAction()->isVisible());
}

TEST_F(MainMenusTest, VisibilityFollowsTheFirmAndYear) {
  struct Case {
    bool composition, challan;
    int fromYear;
    std::string category;
    std::set<std::string> shown, hidden;
    bool dcMenu;
  };
  const Case cases[] = {
      {false, false, 2017, "", {"ActVATMode", "ActGST_1", "ActGST_3B", "ActTra_Service"},
       {"ActGST_9A", "ActGST_4", "ActGST_4Y", "ActCMP_08", "ActGST_ITC04", "ActFlex_DC_Gen", "ActFlex_DC_Rec"}, false},
      {true, false, 2018, "", {"ActGST_4", "ActGST_9A"},
       {"ActVATMode", "ActGST_1", "ActGST_9", "ActTra_Jobwork", "ActGST_4Y", "ActCMP_08"}, false},
      {true, true, 2019, "", {"ActGST_4Y", "ActCMP_08", "ActGST_9A", "ActTra_DC_Gen", "ActGST_ITC04", "ActFlex_DC_Gen",
                              "ActFlex_DC_Iss"},
       {"ActGST_4", "ActGST_1", "ActGST_3B", "ActTra_DC_Job1", "ActTra_DC_Job1Rec"}, true},
      {false, true, 2020, "", {"ActGST_1", "ActTra_DC_JobRec", "ActFlex_DC_BT"}, {"ActGST_4", "ActGST_9A"}, true},
  };
  for (const Case& c : cases) {
    IsCompositionFirm = c.composition;
    IsChallanModule = c.challan;
    CurrentFromYear = c.fromYear;
    ApplyFirmMenus();
    menus->Refresh();
    const std::string where = std::to_string(c.fromYear) + (c.composition ? " composition" : "");
    for (const std::string& a : c.shown) EXPECT_TRUE(Shown(a.c_str())) << a << " " << where;
    for (const std::string& a : c.hidden) EXPECT_FALSE(Shown(a.c_str())) << a << " " << where;
    EXPECT_EQ(menus->Menu("Delivery Challan")->menuAction()->isVisible(), c.dcMenu) << where;
  }
}

TEST_F(MainMenusTest, MenusFollowTheModulesAndTheirCaptions) {
  FirmBusCategory = "Embroidery";
  IsShareModule = true;
  ApplyFirmMenus();
  menus->Refresh();
  EXPECT_TRUE(menus->Menu("Grey")->menuAction()->isVisible());
  EXPECT_EQ(menus->Menu("Grey")->title(), "Jobwork");
  EXPECT_FALSE(menus->Menu("Process")->menuAction()->isVisible());
  EXPECT_TRUE(menus->Menu("Share")->menuAction()->isVisible());
  EXPECT_TRUE(menus->Menu("Share Reports")->menuAction()->isVisible());
  EXPECT_FALSE(menus->Menu("VAT Reports")->menuAction()->isVisible());

  FirmBusCategory = "Textile_Trading";
  IsShareModule = false;
  ApplyFirmMenus();
  menus->Refresh();
  EXPECT_FALSE(menus->Menu("Grey")->menuAction()->isVisible());
  EXPECT_TRUE(menus->Menu("Process")->menuAction()->isVisible());
  EXPECT_FALSE(menus->Menu("Share Reports")->menuAction()->isVisible());
  // Titles that nobody renamed keep their access letters.
  EXPECT_EQ(menus->Menu("Backup/Restore")->title(), "Bac&kup/Restore");

  MainFormState().SetActionEnabled("ActMas_Item", false);
  menus->Refresh();
  EXPECT_FALSE(A("ActMas_Item")->isEnabled());
}

TEST_F(MainMenusTest, AKeyRunsItsActionsHandler) {
  Show();
  std::vector<std::string> ran;
  for (const char* name : {"ActMas_Party", "ActTra_Sale", "Action1", "ActFile_Exit", "ActTools_Documents"})
    SetActionHandler(name, [&ran, name] { ran.push_back(name); }, false);
  QTest::keyClick(window.get(), Qt::Key_F3);
  QTest::keyClick(window.get(), Qt::Key_F5);
  QTest::keyClick(window.get(), Qt::Key_Insert);
  QTest::keyClick(window.get(), Qt::Key_X, Qt::AltModifier);
  QTest::keyClick(window.get(), Qt::Key_F9);
  EXPECT_EQ(ran,
            (std::vector<std::string>{"ActMas_Party", "ActTra_Sale", "Action1", "ActFile_Exit", "ActTools_Documents"}));
}

TEST_F(MainMenusTest, SharedKeysGoToTheEntryTheYearShows) {
  Show();
  std::vector<std::string> ran;
  for (const char* name : {"ActTra_Payment", "ActTra_PayRecGen", "ActTra_Receipt", "ActTra_PayRecGST",
                           "ActTools_Calc", "ActTools_Documents"})
    SetActionHandler(name, [&ran, name] { ran.push_back(name); }, false);

  ApplyPayRecMenus(2018, "");
  menus->Refresh();
  EXPECT_EQ(Key("ActTra_Payment"), "F7");
  EXPECT_EQ(Key("ActTra_PayRecGen"), "");
  QTest::keyClick(window.get(), Qt::Key_F7);
  QTest::keyClick(window.get(), Qt::Key_F8);
  EXPECT_EQ(ran, (std::vector<std::string>{"ActTra_Payment", "ActTra_Receipt"}));

  ran.clear();
  ApplyPayRecMenus(2019, "");
  menus->Refresh();
  EXPECT_EQ(Key("ActTra_Payment"), "");
  EXPECT_EQ(Key("ActTra_PayRecGen"), "F7");
  EXPECT_EQ(Key("ActTra_PayRecGST"), "F8");
  QTest::keyClick(window.get(), Qt::Key_F7);
  QTest::keyClick(window.get(), Qt::Key_F8);
  EXPECT_EQ(ran, (std::vector<std::string>{"ActTra_PayRecGen", "ActTra_PayRecGST"}));

  // F9 shows on one entry only, the one it runs: the saved documents, whose
  // caption names it; the calculator runs from its entry.
  ran.clear();
  EXPECT_EQ(Key("ActTools_Documents"), "F9");
  EXPECT_EQ(Key("ActTools_Calc"), "");
  QTest::keyClick(window.get(), Qt::Key_F9);
  window->menuBar()->setActiveAction(menus->Menu("Tools")->menuAction());
  ClickEntry(menus->Menu("Tools"), A("ActTools_Calc"));
  EXPECT_EQ(ran, (std::vector<std::string>{"ActTools_Documents", "ActTools_Calc"}));
}

TEST_F(MainMenusTest, AfterTheFormTheMenusTheUserCameThroughDropDownAgain) {
  Show();
  QMenu* transaction = menus->Menu("Transaction");
  QMenu* sale = menus->Menu("Sale");
  bool closedWhileRunning = false;
  SetActionHandler("ActTra_Sale", [&] { closedWhileRunning = !transaction->isVisible() && !sale->isVisible(); });
  window->menuBar()->setActiveAction(transaction->menuAction());
  transaction->setActiveAction(sale->menuAction());
  ClickEntry(sale, A("ActTra_Sale"));
  EXPECT_TRUE(closedWhileRunning);
  EXPECT_EQ(menus->LastTopMenu(), transaction);
  EXPECT_EQ(menus->LastButton(), A("ActTra_Sale"));
  EXPECT_TRUE(transaction->isVisible());
  EXPECT_TRUE(sale->isVisible());
  EXPECT_EQ(sale->activeAction(), A("ActTra_Sale"));
  transaction->close();

  // The tag-2 sub-menu under its tag-1 menu.
  QMenu* tools = menus->Menu("Tools");
  QMenu* backup = menus->Menu("Backup/Restore");
  int backups = 0;
  SetActionHandler("ActTools_TakeBackup", [&] { ++backups; });
  window->menuBar()->setActiveAction(tools->menuAction());
  tools->setActiveAction(backup->menuAction());
  ClickEntry(backup, A("ActTools_TakeBackup"));
  EXPECT_EQ(backups, 1);
  EXPECT_EQ(menus->LastTopMenu(), tools);
  EXPECT_EQ(menus->LastSubMenu(), backup);
  EXPECT_TRUE(tools->isVisible());
  EXPECT_TRUE(backup->isVisible());
  EXPECT_EQ(backup->activeAction(), A("ActTools_TakeBackup"));
  for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
    popup->close();

  // An action that only opens its form leaves the menus closed.
  SetActionHandler("ActMas_SubGroup", [] {}, ReopensMenus("ActMas_SubGroup"));
  QMenu* master = menus->Menu("Master");
  window->menuBar()->setActiveAction(master->menuAction());
  ClickEntry(master, A("ActMas_SubGroup"));
  EXPECT_EQ(menus->LastTopMenu(), master);
  EXPECT_FALSE(master->isVisible());
}

TEST_F(MainMenusTest, QuickButtonsRunTheirActions) {
  QWidget* column = menus->BuildQuickButtons(window->centralWidget());
  EXPECT_EQ(column->width(), 199);
  QStringList captions;
  for (auto* b : column->findChildren<QAbstractButton*>()) captions << b->text();
  EXPECT_EQ(captions, (QStringList{"Firm Master (F2)", "Account Master (F3)", "&Change Firm/Year (F4)", "Sale (F5)",
                                   "Purchase (F6)", "Payment (F7)", "New Transaction (Ins)", "Saved Documents (F9)",
                                   "Mail To Us (F10)", "Mail To Client", "General Setting"}));
  std::vector<std::string> ran;
  for (const char* name : {"ActMas_Firm", "ActTra_Payment", "ActTra_PayRecGen", "ActSet_GeneralSetting"})
    SetActionHandler(name, [&ran, name] { ran.push_back(name); });
  menus->QuickButton("Firm Master (F2)")->click();
  menus->QuickButton("Payment (F7)")->click();
  ApplyPayRecMenus(2019, "");
  menus->Refresh();
  menus->QuickButton("Payment (F7)")->click();
  menus->QuickButton("General Setting")->click();
  EXPECT_EQ(ran, (std::vector<std::string>{"ActMas_Firm", "ActTra_Payment", "ActTra_PayRecGen",
                                           "ActSet_GeneralSetting"}));
  EXPECT_EQ(menus->LastQuickButton(), menus->QuickButton("General Setting"));
  EXPECT_EQ(menus->LastButton(), nullptr);
}

}  // namespace
}  // namespace tarn
