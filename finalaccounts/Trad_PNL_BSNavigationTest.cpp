// Working from the statements by keys: switching them, the ledger of a line's
// account, a voucher added with Ins, the closing stock with Ctrl+Z, the line
// search, F2, the stock line, and the export read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "finalaccounts/StatementFormFixture.h"
#include "finalaccounts/StatementView.h"
#include "finalaccounts/Trad_PNL_BSForm.h"
#include "framework/FormRegistry.h"
#include "framework/WaitMessageForm.h"
#include "platform/Workbook.h"
#include "shell/NewTransaction.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::PressKey;

class FinalAccountsNavigation : public test::TStatementFormFixture {
 protected:
  void TearDown() override {
    for (const char* form : {"TFormLedgerDetail", "TFormPurchase", "TFormClosingStock", "TFormGroupMaster",
                             "TFormSetup", "TFormAutoVoucherEntry"})
      RegisterFormRunner(form, {});
    RegisterFormRunner("TFormHotMenu", {});
    RegisterFormRunner("TFormItemLedgerSum", {});
    test::TStatementFormFixture::TearDown();
  }
  std::unique_ptr<TFormTrad_PNL_BS> Form(const char* mode) {
    auto f = Shown(std::make_unique<TFormTrad_PNL_BS>(nullptr, mode));
    f->cxGridList->setFocus();
    return f;
  }
  static int Row(TFormTrad_PNL_BS& f) { return f.cxGridList->currentIndex().row(); }
  static std::string Field(TFormTrad_PNL_BS& f) {
    return f.View->Rows.Fields(static_cast<size_t>(f.cxGridList->currentIndex().column())).FieldName();
  }
  static void Keys(Qt::Key key, int times) {
    for (int i = 0; i < times; ++i) PressKey(key);
  }
  std::string Last(TFormTrad_PNL_BS& f) { return GridText(f.cxGridList).back(); }
};

// The main road: F3, F4, F5 switch without recomputing; Enter on an account of
// either side opens its ledger for the period, a voucher saved there builds
// the statements again and the same line is focused; Ins, Ctrl+Z and F2; the
// search by text and by amount, Ctrl for the next match.
TEST_F(FinalAccountsNavigation, MainRoadByKeys) {
  struct TLedgerRun {
    long long party;
    QDate from, to;
    std::string mode;
  };
  std::vector<TLedgerRun> ledgers;
  bool saveThere = false;
  RegisterFormRunner("TFormLedgerDetail", [&](QWidget* owner, const TLaunchArgs& a) {
    EXPECT_NE(owner, nullptr);
    ledgers.push_back({a.PartyID, a.FromDate, a.ToDate, a.Mode});
    if (saveThere) Journal("2025-03-01", rent, bank, 500);
    ASSERT_NE(a.Saved, nullptr);
    *a.Saved = saveThere;
  });
  RegisterNewTransactionRunner();
  auto form = Form("P");
  ASSERT_EQ(GridText(form->cxGridList)[1], "42000.00|Gross Profit From Trading A/c.|6000.00|Rent A/c");

  // Switching recomputes nothing: a voucher written meanwhile shows after a refresh only.
  Journal("2025-03-05", salary, bank, 1000);
  PressKey(Qt::Key_F5);
  EXPECT_EQ(form->windowTitle(), "Balance Sheet...");
  PressKey(Qt::Key_F3);
  EXPECT_EQ(form->windowTitle(), "Trading Account...");
  PressKey(Qt::Key_F4);
  EXPECT_EQ(form->windowTitle(), "Profit & Loss Account...");
  EXPECT_EQ(Last(*form), "43000.00|Total|43000.00|Total");

  // Enter on the left (credit) side: Interest Received, three lines down.
  Keys(Qt::Key_Down, 3);
  EXPECT_EQ(Field(*form), "C_Amount");
  PressKey(Qt::Key_Return);
  ASSERT_EQ(ledgers.size(), 1u);
  EXPECT_EQ(ledgers[0].party, interest);
  EXPECT_EQ(ledgers[0].from, QDate(2024, 4, 1));
  EXPECT_EQ(ledgers[0].to, QDate(2025, 3, 31));
  EXPECT_EQ(ledgers[0].mode, "LEDGER");
  // Nothing saved there: nothing recomputed, the line still focused.
  EXPECT_EQ(Last(*form), "43000.00|Total|43000.00|Total");
  EXPECT_EQ(Row(*form), 3);

  // The debit side's Rent: a voucher saved in its ledger builds the statements again.
  Keys(Qt::Key_Up, 2);
  Keys(Qt::Key_Right, 3);
  EXPECT_EQ(Field(*form), "D_Descr");
  saveThere = true;
  PressKey(Qt::Key_Enter);
  ASSERT_EQ(ledgers.size(), 2u);
  EXPECT_EQ(ledgers[1].party, rent);
  EXPECT_EQ(GridText(form->cxGridList)[1], "42000.00|Gross Profit From Trading A/c.|6500.00|Rent A/c");
  EXPECT_EQ(Last(*form), "43000.00|Total|43000.00|Total");
  EXPECT_EQ(Row(*form), 1);
  EXPECT_EQ(Field(*form), "D_Descr");
  // A heading has no account: nothing opens.
  PressKey(Qt::Key_Up);
  PressKey(Qt::Key_Return);
  EXPECT_EQ(ledgers.size(), 2u);
  EXPECT_EQ(Row(*form), 0);

  // Ins: the voucher menu, Purchase (F6), the purchase left without saving:
  // the statements are built again anyway.
  std::vector<std::string> purchases;
  RegisterFormRunner("TFormPurchase", [&](QWidget*, const TLaunchArgs& a) { purchases.push_back(a.Mode); });
  Journal("2025-03-06", salary, bank, 1500);
  test::WhenDialogShows([](QWidget*) { PressKey(Qt::Key_F6); });
  PressKey(Qt::Key_Insert);
  EXPECT_EQ(purchases, (std::vector<std::string>{"P"}));
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // 3000, the 1000 of before the ledger's save and these 1500.
  EXPECT_EQ(GridText(form->cxGridList)[2], "|Income (Indirect)|5500.00|Salary A/c");
  // The menu closed without a choice: nothing opens, nothing is recomputed.
  Journal("2025-03-07", salary, bank, 100);
  test::WhenDialogShows([](QWidget*) { PressKey(Qt::Key_Escape); });
  PressKey(Qt::Key_Insert);
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  EXPECT_EQ(purchases.size(), 1u);
  EXPECT_EQ(GridText(form->cxGridList)[2], "|Income (Indirect)|5500.00|Salary A/c");

  // Ctrl+Z: a new closing value inside the period builds the statements again;
  // closed without a change, nothing is recomputed.
  double closing = 0;
  RegisterFormRunner("TFormClosingStock", [&](QWidget*, const TLaunchArgs&) {
    if (closing > 0)
      Data().Execute("INSERT INTO trn_Clos (FirmID, FinYearID, CDate, Amount) VALUES (1, 2024, '2025-03-31', :a)",
                     {{":a", TValue{closing}}});
  });
  PressKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(GridText(form->cxGridList)[2], "|Income (Indirect)|5500.00|Salary A/c");
  closing = 9500;
  PressKey(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  EXPECT_EQ(form->Accounts.ClosingStockValue, 9500);
  EXPECT_EQ(GridText(form->cxGridList)[2], "|Income (Indirect)|5600.00|Salary A/c");

  // The search: "SALES" on the trading account, Ctrl for the next match;
  // "1500" on the balance sheet finds the machinery's 15000.
  PressKey(Qt::Key_F3);
  Keys(Qt::Key_Down, 4);
  PressKey(Qt::Key_S, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return form->_EditSearch->hasFocus(); }));
  test::TypeText(form->_EditSearch, "sales");
  EXPECT_EQ(form->_EditSearch->text(), "SALES");
  EXPECT_EQ(Row(*form), 0);  // "Sales/Service Account"
  PressKey(Qt::Key_Control, Qt::ControlModifier);
  EXPECT_EQ(Row(*form), 1);  // "Sales A/c."
  PressKey(Qt::Key_Control, Qt::ControlModifier);
  EXPECT_EQ(Row(*form), 1);  // no further match: the line stays
  test::SaveScreen(form.get(), "TFormTrad_PNL_BS", true);
  PressKey(Qt::Key_F5);
  form->_EditSearch->clear();
  form->_EditSearch->setFocus();
  test::TypeText(form->_EditSearch, "1500");
  EXPECT_EQ(Row(*form), 1);
  EXPECT_EQ(GridText(form->cxGridList)[1].substr(0, 28), "50000.00|Capital A/c|15000.0");
  test::TypeText(form->_EditSearch, "9");  // "15009" nowhere: the line stays
  EXPECT_EQ(Row(*form), 1);
  // Down from the search moves the line and hands the keys to the grid.
  PressKey(Qt::Key_Down);
  EXPECT_EQ(Row(*form), 2);
  EXPECT_TRUE(form->cxGridList->hasFocus());

  // F2: the period's first date; leaving the last one recomputes, also unchanged.
  PressKey(Qt::Key_F2);
  EXPECT_TRUE(form->cxDateFrom->hasFocus());
  Journal("2025-03-08", rent, bank, 50);
  form->cxDateTo->setFocus();
  ASSERT_TRUE(test::WaitUntil([&] { return form->cxDateTo->hasFocus(); }));
  PressKey(Qt::Key_Return);
  ASSERT_TRUE(test::WaitUntil([&] { return !form->cxDateTo->hasFocus(); }));
  PressKey(Qt::Key_F4);
  EXPECT_EQ(GridText(form->cxGridList)[1], "42500.00|Gross Profit From Trading A/c.|6550.00|Rent A/c");
  form->close();
}

// The firm's order "Debit-Credit": the left columns show the debit side, so
// Enter there opens a debit account, and the stock line (now on the right)
// still runs the stock action; under a valued stock method that is the goods
// ledger summary of the main window.
TEST_F(FinalAccountsNavigation, DebitCreditOrderLeadsToTheSideShown) {
  SetOrder("Debit-Credit");
  std::vector<long long> opened;
  RegisterFormRunner("TFormLedgerDetail", [&](QWidget*, const TLaunchArgs& a) { opened.push_back(a.PartyID); });
  int stockRuns = 0, summaries = 0;
  RegisterFormRunner("TFormClosingStock", [&](QWidget*, const TLaunchArgs&) { ++stockRuns; });
  RegisterFormRunner("TFormItemLedgerSum", [&](QWidget*, const TLaunchArgs&) { ++summaries; });
  auto form = Form("P");
  Keys(Qt::Key_Down, 1);
  PressKey(Qt::Key_Return);
  EXPECT_EQ(opened, (std::vector<long long>{rent}));

  PressKey(Qt::Key_F3);
  EXPECT_EQ(GridText(form->cxGridList)[4], "50000.00|Purchase A/c.|9000.00|Closing Stock");
  Keys(Qt::Key_Down, 4);
  Keys(Qt::Key_Right, 2);
  EXPECT_EQ(Field(*form), "C_Amount");
  PressKey(Qt::Key_Return);
  EXPECT_EQ(stockRuns, 1);  // "None": the closing stock entry
  EXPECT_EQ(opened.size(), 1u);
  StockMethod = "FIFO";
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  PressKey(Qt::Key_Return);
  EXPECT_EQ(summaries, 1);
  EXPECT_EQ(stockRuns, 1);
  EXPECT_EQ(Row(*form), 4);
}

// Under FIFO a refresh values the closing stock item by item and its wait
// window counts them off; the window is gone when the statement shows.
// "Average" shows none.
TEST_F(FinalAccountsNavigation, TheFIFOClosingStockCountsItsItemsOff) {
  StockMethod = "FIFO";
  auto form = Form("T");
  std::vector<std::string> counted;
  const auto told = form->Accounts.StockProgress;
  form->Accounts.StockProgress = [&](int n, int count) {
    if (told) told(n, count);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* wait = qobject_cast<TFormWaitMessage*>(w); wait && wait->isVisible())
        counted.push_back(wait->_lblCounter->text().toStdString());
  };
  auto waitShown = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TFormWaitMessage*>(w) && w->isVisible()) return true;
    return false;
  };
  form->btnRefresh->setFocus();
  PressKey(Qt::Key_Space);
  EXPECT_EQ(counted, (std::vector<std::string>{"Item=1/2", "Item=2/2"}));
  EXPECT_FALSE(waitShown());
  counted.clear();
  form->Accounts.StockMethod = "Average";
  form->btnRefresh->setFocus();
  PressKey(Qt::Key_Space);
  EXPECT_TRUE(counted.empty());
}

// Group Setup opens the groups of the shown statement and builds the
// statements again when a group was saved; Setup opens the statement's print
// options; F6 the recurring vouchers; Export writes the grid as shown.
TEST_F(FinalAccountsNavigation, GroupsOptionsRecurringVouchersAndTheExport) {
  std::vector<std::string> heads;
  RegisterFormRunner("TFormGroupMaster", [&](QWidget*, const TLaunchArgs& a) {
    heads.push_back(a.Mode);
    Journal("2025-03-09", rent, bank, 10);
    if (a.Chosen) *a.Chosen = heads.size() == 2;
  });
  std::vector<int> categories;
  RegisterFormRunner("TFormSetup", [&](QWidget*, const TLaunchArgs& a) {
    categories.push_back(a.Number);
    Option(a.Number, 11, "Yes");
  });
  int recurring = 0;
  RegisterFormRunner("TFormAutoVoucherEntry", [&](QWidget*, const TLaunchArgs&) { ++recurring; });
  auto form = Form("P");
  form->btnGroupSetup->click();
  EXPECT_EQ(GridText(form->cxGridList)[1], "42000.00|Gross Profit From Trading A/c.|6000.00|Rent A/c");
  form->btnGroupSetup->click();
  EXPECT_EQ(heads, (std::vector<std::string>{"P", "P"}));
  EXPECT_EQ(GridText(form->cxGridList)[1], "42000.00|Gross Profit From Trading A/c.|6020.00|Rent A/c");

  EXPECT_FALSE(form->PrintOptions.Indian("P"));
  form->btnSetup->click();
  EXPECT_EQ(categories, (std::vector<int>{3}));
  EXPECT_TRUE(form->PrintOptions.Indian("P"));  // read again after the settings closed
  PressKey(Qt::Key_F3);
  form->btnSetup->click();
  EXPECT_EQ(categories, (std::vector<int>{3, 2}));

  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  PressKey(Qt::Key_F6);
  EXPECT_EQ(recurring, 1);

  test::ShellRecorder shell;
  form->btnExport->click();
  EXPECT_EQ(shell.opened.size(), 1u);
  ASSERT_TRUE(std::filesystem::is_regular_file(form->LastExport));
  EXPECT_EQ(form->LastExport.filename(), "Trading Account....xlsx");
  const TSheetGrid sheet = ReadFirstSheet(form->LastExport);
  ASSERT_GE(sheet.size(), 3u);
  EXPECT_EQ(sheet[0], (std::vector<std::string>{"Amount", "CREDIT", "Amount", "DEBIT"}));
  EXPECT_EQ(sheet[2], (std::vector<std::string>{"90000", "Sales A/c.", "5000", "Opening Stock"}));
}

}  // namespace
}  // namespace tarn
