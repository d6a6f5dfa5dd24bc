/*
 * Drives the share stock statement and the final accounts against one small book of shares with
 * known figures. The fixture writes a batch from before the year, a buy and a part sale, and the
 * tests then read the same sums from the statement's grid, its exported workbook and the share
 * trading account. Dialogs are checked from a callback set before the call that opens them, and
 * that callback also closes them so the call can return.
 */
#include "shares/ShareStockForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "finalaccounts/FinalAccounts.h"
#include "finalaccounts/Trad_PNL_BSForm.h"
#include "framework/GeneralFunctionFiles.h"
#include "platform/Workbook.h"
#include "shares/ShareFormRunners.h"
#include "shares/SharesFixture.h"
#include "shell/ExecuteUnit.h"
#include "testsupport/ShellRecorder.h"

namespace tarn {
namespace {

class ShareStock : public test::TSharesFixture {
 protected:
  void SetUp() override {
    TSharesFixture::SetUp();
    // The worked example: 100 bought for 10000.00 with 50.00 of charges, 60
    // sold for 7200.00: cost 6030.00, gain 1170.00, 40 left worth 4020.00;
    // and 10 held since before the year, none sold.
    const long long infy = Commodity("INFY");
    // Kept apart from the notes because this batch predates the year: its 35000 is the amount for
    // all 10, and it later forms the whole opening value.
    tcs = Commodity("TCS");
    Lot(tcs, "2023-06-01", 10, 35000);
    Note("2024-05-02", {{"B", infy, 100, 10000}}, 50);
    Note("2024-06-03", {{"S", infy, 60, 7200}});
  }
  // The share module flag and the gains source outlive a test object, so both are put back here,
  // before the base fixture closes down. Otherwise a later test would inherit a share firm's
  // settings.
  void TearDown() override {
    IsShareModule = false;
    SetShareGainsSource({});
    TSharesFixture::TearDown();
  }
  // Turns each model row into one string, the asked fields in order with a semicolon after each,
  // so a whole view compares in one step. Group heading rows get a leading bar. A field the view
  // has no column for reads as a question mark, which tells it from an empty cell.
  static std::vector<std::string> GridRows(const TFormShareStock& f, std::initializer_list<const char*> fields) {
    std::vector<std::string> out;
    const TGroupGridModel& m = f.cxGridList->Model;
    for (int r = 0; r < m.rowCount(); ++r) {
      std::string line = m.IsGroupRow(r) ? "| " : "";
      for (const char* field : fields) {
        const int c = m.ColumnOf(field);
        line += (c < 0 ? std::string("?") : m.index(r, c).data().toString().toStdString()) + ";";
      }
      out.push_back(line);
    }
    return out;
  }
  long long tcs = 0;
};

// The menu's summary, then the detail and the quarters by their keys, and
// the export of the view shown.
TEST_F(ShareStock, TheStatementShowsItsThreeViewsAndExportsTheOneShown) {
  RegisterShareFormRunners();
  RegisterFinalAccountsRunner();
  bool shown = false;
  // The callback is set first because the statement holds the call further down until it is
  // closed. A failed ASSERT leaves only the callback, so shown stays false and the last check
  // fails too.
  test::WhenDialogShows([&](QWidget* d) {
    auto* f = qobject_cast<TFormShareStock*>(d);
    ASSERT_NE(f, nullptr);
    shown = true;
    EXPECT_EQ(f->windowTitle(), "Share Stock Statement");
    // The button of the view on show is disabled, so its state tells which view is open.
    EXPECT_FALSE(f->btnSummary->isEnabled());
    EXPECT_TRUE(f->btnDetail->isEnabled());
    EXPECT_EQ(GridRows(*f, {"ItemName", "Qty", "Amt"}),
              (std::vector<std::string>{"INFY;40.00;4020.00;", "TCS;10.00;35000.00;"}));
    EXPECT_EQ(f->cxGridList->FooterText("Amt"), "39020.00");

    test::PressButtonKey(QApplication::focusWidget(), Qt::Key_D);
    EXPECT_FALSE(f->btnDetail->isEnabled());
    // A batch reads as its purchase, its sales and what is left. The charges are in the cost:
    // 10050.00 / 100 = 100.50 each, so 60 sold cost 6030.00 and 40 left are worth 4020.00. Days
    // count both ends: 2 May to 3 June is 33.
    EXPECT_EQ(GridRows(*f, {"P_Date", "P_Qty", "P_Amt", "S_Date", "S_Qty", "S_Amt", "S_AmtS", "P_AmtS", "Days", "STCG",
                            "B_Qty", "B_Amt"}),
              (std::vector<std::string>{
                  "| Commodity : INFY;;;;;;;;;;;;",
                  "02/05/2024;100.00;10050.00;;;;;;;;;;",
                  ";;;03/06/2024;60.00;7200.00;7200.00;6030.00;33;1170.00;;;",
                  ";;;;;;;;;;40.00;4020.00;",
                  "Total of INFY;100.00;10050.00;;60.00;7200.00;7200.00;6030.00;;1170.00;40.00;4020.00;",  // the commodity's sums
                  "| Commodity : TCS;;;;;;;;;;;;",
                  "01/06/2023;10.00;35000.00;;;;;;;;;;",
                  ";;;;;;;;;;10.00;35000.00;",
                  "Total of TCS;10.00;35000.00;;0.00;0.00;0.00;0.00;;0.00;10.00;35000.00;",
              }));
    EXPECT_EQ(f->cxGridList->FooterText("STCG"), "1170.00");
    EXPECT_EQ(f->cxGridList->FooterText("B_Amt"), "39020.00");
    test::SaveScreen(f, "TFormShareStock", true);

    test::PressButtonKey(QApplication::focusWidget(), Qt::Key_Q);
    EXPECT_FALSE(f->btnQtr->isEnabled());
    // The purchase figure here is the cost of what was sold, 6030.00, not the 10050.00 bought, so
    // that sale less purchase gives the profit: 7200 - 6030 = 1170.
    EXPECT_EQ(f->cxGridList->FooterText("Profit"), "1170.00");
    EXPECT_EQ(f->cxGridList->FooterText("Purc"), "6030.00");

    // The recorder must exist before the key is pressed, as the export opens its file at once.
    test::ShellRecorder shell;
    test::PressButtonKey(QApplication::focusWidget(), Qt::Key_E);
    const std::filesystem::path file = GridExportPath("Share Stock Statement");
    ASSERT_EQ(shell.opened, std::vector<std::filesystem::path>{file});
    TWorkbookReader book(file);
    const TSheetRows sheet = book.Sheet(book.SheetNames().at(0));
    EXPECT_EQ(sheet.Headers(), (std::vector<std::string>{"Period", "Purchase", "Sale", "Profit", "Loss"}));
    bool quarterOne = false;
    // The sale of 3 June falls in the first period, so its row is looked for by the period's text.
    // The cell holds a number, hence 1170 without the grid's two decimals.
    for (int r = 0; r < sheet.RowCount(); ++r)
      if (sheet.Cell(r, 0) == "01/04/2024 To 15/09/2024" && sheet.Cell(r, 3) == "1170") quarterOne = true;
    EXPECT_TRUE(quarterOne);
    test::PressKey(Qt::Key_Escape);
  });
  ExecuteShareStock("S");
  EXPECT_TRUE(shown);
}

// A share firm's statements: the gains go to the balance sheet from the
// share trading account, and what is held stands under the investments.
TEST_F(ShareStock, TheShareTradingAccountTransfersTheGainsAndTheSheetHoldsTheShares) {
  IsShareModule = true;
  // The gains source has to be in place before Refresh, which takes the share figures into the
  // accounts.
  InstallShareGains();
  const long long deposit = Account("Bank Deposit", 30);
  Opening(deposit, 1000, "Dr");
  TFinalAccounts accounts;
  ASSERT_TRUE(accounts.Refresh(FinYearStart, FinYearEnd));
  EXPECT_EQ(accounts.Shares.TotalSTCG, 1170);
  EXPECT_EQ(accounts.Shares.ShareClosingValue, 39020);
  // Only the batch held since before the year counts as opening value; the closing value adds the
  // 40 left: 35000 + 4020 = 39020.
  EXPECT_EQ(accounts.Shares.ShareOpeningValue, 35000);
  // Picks the lines of one section by its letter and joins type, description and amount with
  // spaces. A total without a description therefore shows two spaces in a row.
  auto find = [&](const std::vector<TStatementLine>& lines, const std::string& letter) {
    std::vector<std::string> out;
    for (const TStatementLine& l : lines)
      if (l.TPB == letter) out.push_back(l.RowType + " " + l.Descr + " " + FormatFloat("0.00", l.Amount));
    return out;
  };
  const std::vector<std::string> share = find(accounts.DebitRows, "S");
  EXPECT_NE(std::find(share.begin(), share.end(), "XX Short Term Capital Gain Transfer to Balance Sheet 1170.00"),
            share.end());
  const std::vector<std::string> assets = find(accounts.DebitRows, "B");
  const auto at = std::find(assets.begin(), assets.end(), "GH Investments 0.00");
  ASSERT_NE(at, assets.end());
  // Four lines from the heading on: the heading carries no amount itself, and the total is the
  // deposit and the shares together, 1000 + 39020 = 40020.
  EXPECT_EQ(std::vector<std::string>(at, at + 4),
            (std::vector<std::string>{"GH Investments 0.00", "D Bank Deposit 1000.00", "D Share Investments 39020.00",
                                      "T  40020.00"}));
  const std::vector<std::string> closing = find(accounts.CreditRows, "S");
  EXPECT_NE(std::find(closing.begin(), closing.end(), "D Closing Value 39020.00"), closing.end());
}

// The share trading account of the final accounts opens the statement on its detail.
TEST_F(ShareStock, TheShareTradingAccountOpensTheStatementOnItsDetail) {
  IsShareModule = true;
  RegisterShareFormRunners();
  // Declared outside the block so that the form outlives the expected box, which concerns only its
  // construction.
  std::unique_ptr<TFormTrad_PNL_BS> made;
  {
    test::TExpectBoxes boxes;
    boxes.Expect("", mrOk);  // the fixture's openings do not tally
    made = std::make_unique<TFormTrad_PNL_BS>(nullptr, "S");
  }
  TFormTrad_PNL_BS& form = *made;
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(form.windowTitle(), "Share Trading Account...");
  ASSERT_TRUE(form.btnShareStock->isVisible());
  bool shown = false;
  test::WhenDialogShows([&](QWidget* d) {
    auto* f = qobject_cast<TFormShareStock*>(d);
    ASSERT_NE(f, nullptr);
    shown = true;
    // A disabled detail button shows that the account opened the statement on its detail and not
    // on the summary.
    EXPECT_FALSE(f->btnDetail->isEnabled());
    EXPECT_EQ(f->cxGridList->FooterText("STCG"), "1170.00");
    d->close();
  });
  form.ActShareStock->trigger();
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace tarn
