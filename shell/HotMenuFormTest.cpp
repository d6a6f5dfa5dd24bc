#include "shell/HotMenuForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>


#include "framework/FormKeys.h"
#include "framework/GlobalVarUnit.h"
#include "shell/ExecuteUnit.h"
#include "shell/NewTransaction.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

// Presses a key in the next modal dialog as the user would, once it is active.
void PressWhenShown(Qt::Key key) {
  test::WhenDialogShows([key](QWidget* dialog) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, key);
  });
}

// The menu as the user meets it: shown modally, one key pressed.
std::string ChooseWithKey(Qt::Key key, int* result = nullptr) {
  TFormHotMenu menu;
  PressWhenShown(key);
  QTimer fallback;  // ends a menu the key failed to close
  fallback.setSingleShot(true);
  QObject::connect(&fallback, &QTimer::timeout, &menu, [&menu] { menu.reject(); });
  fallback.start(5000);
  const int r = menu.ShowModal();
  if (result) *result = r;
  return menu.ModuleCode;
}

class HotMenu : public ::testing::Test {
 protected:
  void SetUp() override { CurrentFromYear = 2024; }
  void TearDown() override {
    SetCalculatorLauncher(nullptr);
    ClearFormRunners();
    SetFormMainWidget(nullptr);
  }
};

TEST_F(HotMenu, EachFunctionKeyChoosesItsEntryBeforeAndFrom2019) {
  struct Case {
    Qt::Key key;
    const char* before2019;
    const char* from2019;
  };
  const Case cases[] = {
      {Qt::Key_F2, "SALE", "SALE"}, {Qt::Key_F3, "SRET", "SRET"},      {Qt::Key_F4, "SERV", "SERV"},
      {Qt::Key_F5, "JOBW", "JOBW"}, {Qt::Key_F6, "PURC", "PURC"},      {Qt::Key_F7, "PRET", "PRET"},
      {Qt::Key_F8, "PYMT", "PAYRECGST"}, {Qt::Key_F9, "RCPT", "PAYRECGEN"}, {Qt::Key_F10, "JRNL", "JRNL"},
  };
  int calculatorRuns = 0;
  SetCalculatorLauncher([&calculatorRuns] { ++calculatorRuns; });
  for (int year : {2018, 2019}) {
    CurrentFromYear = year;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(year) + " " + c.before2019);
      int result = -1;
      EXPECT_EQ(ChooseWithKey(c.key, &result), year < 2019 ? c.before2019 : c.from2019);
      EXPECT_EQ(result, QDialog::Accepted);
    }
  }
  EXPECT_EQ(calculatorRuns, 0);  // F9 chose an entry, not the calculator
}

TEST_F(HotMenu, TheEntriesAndTheir2019Change) {
  CurrentFromYear = 2018;
  {
    TFormHotMenu menu;
    EXPECT_EQ(menu.windowTitle(), "Hot Menu...");
    EXPECT_EQ(menu.ModuleCode, "");
    const QPushButton* column[] = {menu.cxButton2, menu.cxButton1, menu.cxButton3, menu.cxButton4, menu.cxButton5,
                                   menu.cxButton6, menu.cxButton7, menu.cxButton8, menu.cxButton9};
    const char* captions[] = {"Sale (F2)",          "Sale Return (F3)",     "Sales of Service (F4)",
                              "Jobwork Income (F5)", "Purchase (F6)",        "Purchase Return (F7)",
                              "Payment (F8)",        "Receipt (F9)",         "Journal (F10)"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(column[i]->text(), captions[i]);
    EXPECT_EQ(menu.cxButton8->toolTip(), "RCPT");
  }
  CurrentFromYear = 2019;
  TFormHotMenu menu;
  EXPECT_EQ(menu.cxButton7->text(), "Pay./Rec.(GST)(F8)");
  EXPECT_EQ(menu.cxButton8->text(), "Pay./Rec.(General)(F9)");
  EXPECT_EQ(menu.cxButton7->toolTip(), "PAYRECGST");
  EXPECT_EQ(menu.Action8->toolTip(), "PAYRECGEN");
}

TEST_F(HotMenu, EscClosesWithoutAChoiceAndAClickChooses) {
  int result = -1;
  EXPECT_EQ(ChooseWithKey(Qt::Key_Escape, &result), "");
  EXPECT_EQ(result, QDialog::Rejected);

  TFormHotMenu menu;
  test::WhenDialogShows([&menu](QWidget*) { QTest::mouseClick(menu.cxButton5, Qt::LeftButton); });
  EXPECT_EQ(menu.ShowModal(), QDialog::Accepted);
  EXPECT_EQ(menu.ModuleCode, "PURC");
}

TEST_F(HotMenu, TheFocusedButtonIsRed) {
  TFormHotMenu menu;
  menu.show();
  menu.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
  const QColor normal = menu.palette().color(QPalette::WindowText);
  menu.cxButton3->setFocus();
  EXPECT_EQ(menu.cxButton3->palette().color(QPalette::ButtonText), QColor(Qt::red));
  menu.cxButton4->setFocus();
  EXPECT_EQ(menu.cxButton4->palette().color(QPalette::ButtonText), QColor(Qt::red));
  EXPECT_EQ(menu.cxButton3->palette().color(QPalette::ButtonText), normal);
  test::SaveScreen(&menu, "TFormHotMenu");
}

// A voucher as a runner opens it: it counts the Insert presses it gets and
// closes itself once the first has come.
class TTestVoucher : public QDialog {
 public:
  using QDialog::QDialog;
  int inserts = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Insert) {
      ++inserts;
      QTimer::singleShot(0, this, &QDialog::accept);
      return;
    }
    QDialog::keyPressEvent(event);
  }
};

struct TVoucherRun {
  QWidget* owner = nullptr;
  std::string mode;
  int inserts = -1;
  int result = -1;
};

// Registers form as a voucher that ends after the Insert key, or after a
// while when the key never comes.
void RegisterTestVoucher(const std::string& form, std::vector<TVoucherRun>& runs, int waitMs = 5000) {
  RegisterFormRunner(form, [&runs, waitMs](QWidget* owner, const TLaunchArgs& args) {
    TTestVoucher voucher(owner);
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, &voucher, [&voucher] { voucher.reject(); });
    fallback.start(waitMs);
    TVoucherRun run{owner, args.Mode, 0, 0};
    run.result = voucher.exec();
    run.inserts = voucher.inserts;
    runs.push_back(run);
  });
}

TEST_F(HotMenu, ANewTransactionOpensTheChosenVoucherOnANewDocument) {
  QWidget mainForm;
  SetFormMainWidget(&mainForm);
  std::vector<TVoucherRun> runs;
  RegisterTestVoucher("TFormSale", runs);
  RegisterTestVoucher("TFormPayRecGen", runs);
  TExpectBoxes boxes;

  PressWhenShown(Qt::Key_F2);
  NewTransaction(&mainForm);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].owner, &mainForm);
  EXPECT_EQ(runs[0].mode, "S");
  EXPECT_EQ(runs[0].inserts, 1);
  EXPECT_EQ(runs[0].result, QDialog::Accepted);

  PressWhenShown(Qt::Key_F3);  // a sale return
  NewTransaction(&mainForm);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].mode, "R");
  EXPECT_EQ(runs[1].inserts, 1);

  PressWhenShown(Qt::Key_F9);  // from 2019: the general payment/receipt
  NewTransaction(&mainForm);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[2].owner, &mainForm);
  EXPECT_EQ(runs[2].mode, "");
  EXPECT_EQ(runs[2].inserts, 1);

  PressWhenShown(Qt::Key_Escape);  // no choice: nothing opens
  NewTransaction(&mainForm);
  EXPECT_EQ(runs.size(), 3u);
}

TEST_F(HotMenu, AReportOwnsTheVoucherItOpens) {
  QWidget mainForm, report;
  SetFormMainWidget(&mainForm);
  std::vector<TVoucherRun> runs;
  RegisterTestVoucher("TFormPurchase", runs);
  TExpectBoxes boxes;
  PressWhenShown(Qt::Key_F7);
  NewTransaction(&report);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].owner, &report);
  EXPECT_EQ(runs[0].mode, "R");
  EXPECT_EQ(runs[0].inserts, 1);
}

TEST_F(HotMenu, ARefusedOrMissingVoucherGetsNoKey) {
  std::vector<TVoucherRun> runs;
  RegisterTestVoucher("TFormPayRecGST", runs, 500);
  TaxMode = "VAT";
  {
    TExpectBoxes boxes;
    boxes.Expect("This module is for GST mode");
    EXPECT_TRUE(OpenNewDocument("PAYRECGST", nullptr));
  }
  EXPECT_TRUE(runs.empty());
  {
    TExpectBoxes boxes;
    boxes.Expect("Coming Soon");
    EXPECT_TRUE(OpenNewDocument("JRNL", nullptr));
  }
  TExpectBoxes boxes;
  EXPECT_FALSE(OpenNewDocument("", nullptr));
  EXPECT_FALSE(OpenNewDocument("XXXX", nullptr));
  // The key queued for the refused voucher is not left for the next form.
  TaxMode = "GST";
  ExecutePayRec("GST", "");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].inserts, 0);
  EXPECT_EQ(runs[0].result, QDialog::Rejected);
}

}  // namespace
}  // namespace tarn
