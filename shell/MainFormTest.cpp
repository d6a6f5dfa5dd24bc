#include "shell/MainForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fstream>

#include "framework/ConfirmationWords.h"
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
    for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
      popup->close();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void TearDown() override {
    form.reset();
    ClearFormRunners();
    TFirmYearFixture::TearDown();
  }
  QAction* A(const char* name) { return form->menus->Action(name); }

  std::unique_ptr<TFormMain> form;
};

TEST_F(MainWindow, EveryActionOfTheTableIsOnTheWindowWithItsCaptionAndKey) {
  size_t checked = 0;
  for (const auto& def : MainActionTable()) {
    QAction* action = A(def.name);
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

TEST_F(MainWindow, VisibilityFollowsTheTaxModeAndTheFirmsSettings) {
  struct Case {
    int year;
    bool composition, challan;
    std::vector<std::pair<const char*, bool>> actions;
  };
  for (const Case& c : std::vector<Case>{
           {2017, false, false, {{"ActVATMode", true}, {"ActGST_1", true}, {"ActGST_4", false}, {"ActTra_DC_Gen", false}}},
           {2018, true, false, {{"ActVATMode", false}, {"ActGST_1", false}, {"ActGST_4", true}, {"ActGST_9A", true}}},
           {2019, true, true, {{"ActGST_4", false}, {"ActGST_4Y", true}, {"ActCMP_08", true}, {"ActTra_DC_Gen", true}}},
           {2024, false, true, {{"ActGST_3B", true}, {"ActGST_4Y", false}, {"ActGST_ITC04", true}}}}) {
    CurrentFromYear = c.year;
    IsCompositionFirm = c.composition;
    IsChallanModule = c.challan;
    ApplyFirmMenus();
    for (auto [name, visible] : c.actions) EXPECT_EQ(A(name)->isVisible(), visible) << c.year << " " << name;
    EXPECT_EQ(form->menus->Menu("Delivery Challan")->menuAction()->isVisible(), c.challan) << c.year;
  }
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
  EXPECT_EQ(form->userPanels[6]->text(), "1");
  // The firm bar sits at the top, under the menus.
  EXPECT_LT(form->dxStatusBar2->mapTo(form.get(), QPoint()).y(), form->btnGSTMode->mapTo(form.get(), QPoint()).y());
  EXPECT_NE(form->menuBar(), nullptr);
  // The news of the installation, when it has some.
  EXPECT_FALSE(form->WebBrowser1->isVisibleTo(form.get()));
  std::ofstream(dir / "News.html") << "<html><body><b>GST rates revised</b></body></html>";
  MainFormState().newsFile = (dir / "News.html").string();
  MainFormState().Changed();
  EXPECT_TRUE(form->WebBrowser1->isVisibleTo(form.get()));
  EXPECT_TRUE(form->WebBrowser1->toPlainText().contains("GST rates revised"));
  // Anyone can look at the window: a picture of it in the build tree.
  form->setWindowState(Qt::WindowNoState);
  test::SaveScreen(form.get(), "TFormMain", true);
}

TEST_F(MainWindow, ALauncherOpensItsFormModallyWithTheMainFormAsOwner) {
  QWidget* owner = nullptr;
  std::string mode;
  bool modal = false;
  RegisterFormRunner("TFormSale", [&](QWidget* o, const TLaunchArgs& args) {
    owner = o;
    mode = args.Mode;
    QDialog dialog(o);
    QTimer::singleShot(0, &dialog, [&] {
      modal = QApplication::activeModalWidget() == &dialog;
      dialog.reject();
    });
    dialog.exec();
  });
  QTest::keyClick(form.get(), Qt::Key_F5);  // Sale
  EXPECT_EQ(owner, form.get());
  EXPECT_EQ(mode, "S");
  EXPECT_TRUE(modal);
}

TEST_F(MainWindow, ANewTransactionOpensTheFormInAddMode) {
  // A master form stands in for the voucher: Insert lands it on its process tab.
  bool processTab = false;
  RegisterFormRunner("TFormSale", [&](QWidget* o, const TLaunchArgs&) {
    TFormUserMaster master(o);
    QTimer poll;
    int waited = 0;
    QObject::connect(&poll, &QTimer::timeout, &master, [&] {
      processTab = master.ProcessTabShowing();
      EXPECT_EQ(QApplication::activeModalWidget(), &master);
      if (processTab || (waited += 20) > 3000) master.reject();
    });
    poll.start(20);
    master.ShowModal();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  });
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
  for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
    popup->close();
  QMenu* transaction = form->menus->Menu("Transaction");
  QMenu* sale = form->menus->Menu("Sale");
  ASSERT_TRUE(transaction && sale);
  form->menuBar()->setActiveAction(transaction->menuAction());
  EXPECT_TRUE(tarn::test::WaitUntil([&] { return transaction->isVisible(); }));
  transaction->setActiveAction(sale->menuAction());
  EXPECT_TRUE(tarn::test::WaitUntil([&] { return sale->isVisible(); }));
  sale->setActiveAction(A("ActTra_Sale"));
  QTest::keyClick(sale, Qt::Key_Return);
  EXPECT_TRUE(tarn::test::WaitUntil([&] { return transaction->isVisible(); }));
  EXPECT_EQ(form->menus->LastTopMenu(), transaction);
}

TEST_F(MainWindow, ExitAsksAndKeepsRunningOnNo) {
  test::TExpectBoxes boxes;
  boxes.Expect("Sure To Exit", mrNo);
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  boxes.Expect("Sure To Exit", mrYes);
  QTest::keyClick(form.get(), Qt::Key_X, Qt::AltModifier);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindow, YearEndCarryWithoutThePreviousYearAsksNothing) {
  test::TExpectBoxes boxes;
  boxes.Expect("Previous year not found");
  EXPECT_TRUE(RunMainAction("ActTools_End_Update"));
}

// Runs the action and answers the form it opens: its caption, then Esc.
std::string OpenedBy(const char* action) {
  std::string caption = "(none)";
  test::WhenDialogShows([&](QWidget* dialog) {
    caption = dialog->windowTitle().toStdString();
    EXPECT_EQ(dialog->parentWidget(), FormMain);
    if (!QTest::qWaitForWindowActive(dialog)) ADD_FAILURE() << "not active";
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
  });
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
  auto answer = [&] {
    test::WhenDialogShows([&](QWidget* dialog) {
      shown.push_back(dialog->windowTitle().toStdString());
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
  };
  T_FormCustomPlainDialogNew other(form.get());
  test::WhenDialogShows([&](QWidget* dialog) {
    answer();
    QTest::keyClick(dialog, Qt::Key_F9);
    static_cast<QDialog*>(dialog)->reject();
  });
  other.exec();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  answer();
  QTest::keyClick(form.get(), Qt::Key_F9);
  EXPECT_EQ(shown, (std::vector<std::string>{"Tarn Calculator", "Saved Documents"}));
}

TEST_F(MainWindow, TheBulkUpdatesAskTheInstallationsWordFirst) {
  SetConfirmationWord(dir.path(), kBillRenumberWordKey, "Kesar");
  std::vector<std::string> runs;
  auto type = [](const char* word) {
    test::WhenDialogShows([word](QWidget* dialog) {
      EXPECT_EQ(dialog->windowTitle(), "Password");
      auto* edit = dialog->findChild<QLineEdit*>("EditPassword");
      ASSERT_NE(edit, nullptr);
      EXPECT_NE(dialog->findChild<QPushButton*>("btnOK"), nullptr);
      QTest::keyClicks(edit, word);
      if (dialog->isVisible()) QTest::keyClick(edit, Qt::Key_Return);  // OK
    });
  };
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Invalid Password");
    type("VIRBEL");  // the shipped word no longer opens it
    EXPECT_TRUE(RunMainAction("ActUpdateGSTRate"));
  }
  {
    // Cancel: nothing runs and nothing is said.
    test::TExpectBoxes none;
    test::WhenDialogShows([](QWidget* dialog) {
      EXPECT_EQ(dialog->findChild<QLabel*>("lblPurpose")->text(), "Update Outstanding");
      QTest::keyClick(dialog->findChild<QLineEdit*>("EditPassword"), Qt::Key_Escape);
    });
    EXPECT_TRUE(RunMainAction("ActUpdateOS"));
  }
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Coming Soon");  // the updates themselves are not built yet
    type("kesar");
    EXPECT_TRUE(RunMainAction("ActUpdateOS"));
  }
  RegisterFormRunner("TFormTemp", [&](QWidget* owner, const TLaunchArgs& args) {
    EXPECT_EQ(owner, nullptr);
    runs.push_back(args.Mode);
    ASSERT_NE(args.Saved, nullptr);
    *args.Saved = runs.size() == 1;  // the second run fails
  });
  test::TExpectBoxes boxes;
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
  boxes.Expect("Sure To Compact Database", mrOk);
  boxes.Expect("Successfully Compact");
  EXPECT_TRUE(RunMainAction("ActSet_Repair"));
  EXPECT_TRUE(System().Connected());
  EXPECT_TRUE(Data().Connected());
  EXPECT_EQ(std::get<long long>(Data().Scalar("SELECT count(*) FROM mst_Setup")), 1);
}

}  // namespace
}  // namespace tarn
