#include "finalaccounts/Trad_PNL_BSForm.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTest>

#include "finalaccounts/StatementFormFixture.h"
#include "framework/FormRegistry.h"

namespace tarn {
namespace {

class FinalAccountsForm : public test::TStatementFormFixture {
 protected:
  std::unique_ptr<TFormTrad_PNL_BS> Form(const char* mode) { return Shown(std::make_unique<TFormTrad_PNL_BS>(nullptr, mode)); }
  static std::vector<std::string> Shown(TFormTrad_PNL_BS& f) { return GridText(f.cxGridList); }
  using test::TStatementFormFixture::Shown;
  static std::string Heading(TFormTrad_PNL_BS& f, int visual) { return test::TStatementFormFixture::Heading(f.cxGridList, visual); }
};

// The main road: the statements of the year side by side, switched by keys
// without recomputing, the other side first by the firm's option but the
// liabilities always left, a period refused keeping its figures.
TEST_F(FinalAccountsForm, StatementsSideBySideSwitchedByKeys) {
  auto form = Form("T");
  EXPECT_EQ(form->windowTitle(), "Trading Account...");
  EXPECT_EQ(Heading(*form, 1), "CREDIT");
  EXPECT_EQ(Heading(*form, 3), "DEBIT");
  // Credit on the left; three credit lines beside eleven debit ones, a line
  // of no amount empty, then the empty row and the closing total.
  EXPECT_EQ(Shown(*form),
            (std::vector<std::string>{
                "|Sales/Service Account||Opening Stock", "90000.00|Sales A/c.|5000.00|Opening Stock",
                "90000.00|Total of Sales/Service Account|5000.00|Total of Opening Stock", "|Closing Stock||Purchase Accounts", "9000.00|Closing Stock|50000.00|Purchase A/c.",
                "9000.00|Total of Closing Stock|50000.00|Total of Purchase Accounts", "|||Expenses (Direct)", "||2000.00|Freight Inward", "||2000.00|Total of Expenses (Direct)", "|||",
                "||42000.00|Gross Profit Transfer to P&L A/c.", "|||", "99000.00|Total|99000.00|Total"}));
  EXPECT_EQ(form->Totals->Total("C_Amount")->text(), "99000.00");
  test::SaveScreen(form.get(), "TFormTrad_PNL_BS", true);

  // The balance sheet and back, from the lines already computed: a voucher
  // written meanwhile shows only after a refresh.
  Journal("2025-03-31", bank, capital, 1000);
  QTest::keyClick(form->cxGridList, Qt::Key_F5);
  EXPECT_EQ(form->windowTitle(), "Balance Sheet...");
  EXPECT_EQ(Heading(*form, 1), "LIABILITY");
  EXPECT_EQ(Heading(*form, 3), "ASSETS");
  EXPECT_EQ(Shown(*form).back(), "112000.00|Total|112000.00|Total");
  EXPECT_FALSE(form->ActBS->isEnabled());
  QTest::keyClick(form->cxGridList, Qt::Key_F4);
  EXPECT_EQ(form->windowTitle(), "Profit & Loss Account...");
  EXPECT_EQ(Shown(*form).back(), "43000.00|Total|43000.00|Total");
  QTest::keyClick(form->cxGridList, Qt::Key_F5);
  form->btnRefresh->click();
  EXPECT_EQ(Shown(*form).back(), "113000.00|Total|113000.00|Total");

  // A period out of the year is refused and the statement stays.
  form->cxDateTo->setDate(QDate(2025, 4, 1));
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kInvalidDateRange, mrOk);
    form->btnRefresh->click();
  }
  EXPECT_EQ(Shown(*form).back(), "113000.00|Total|113000.00|Total");
  form->close();
}

TEST_F(FinalAccountsForm, DebitFirstExceptTheBalanceSheet) {
  SetOrder("Debit-Credit");
  auto form = Form("P");
  EXPECT_EQ(Heading(*form, 1), "DEBIT");
  EXPECT_EQ(Heading(*form, 3), "CREDIT");
  EXPECT_EQ(Shown(*form)[0], "|Expenses (Indirect)||");
  EXPECT_EQ(Shown(*form)[1], "6000.00|Rent A/c|42000.00|Gross Profit From Trading A/c.");
  QTest::keyClick(form->cxGridList, Qt::Key_F5);
  EXPECT_EQ(Heading(*form, 1), "LIABILITY");
  EXPECT_EQ(Shown(*form)[1], "50000.00|Capital A/c|15000.00|Machinery");
  QTest::keyClick(form->cxGridList, Qt::Key_F3);
  EXPECT_EQ(Heading(*form, 1), "DEBIT");
  EXPECT_EQ(Shown(*form)[1], "5000.00|Opening Stock|90000.00|Sales A/c.");
}

// Made without being shown, as the reports and postings do: the net profit
// from the totals, and the openings that do not tally told all the same.
TEST_F(FinalAccountsForm, HiddenForTheNetProfit) {
  Opening(capital, 100, "Cr");
  test::TExpectBoxes boxes;
  boxes.Expect("Opening Balance Not Tally\n\rDebit=58000.00\n\rCredit=58100.00\n\rDiff.=-100.00", mrOk);
  TFormTrad_PNL_BS form(nullptr, "P");
  EXPECT_EQ(form.Accounts.PNLCredit - form.Accounts.PNLDebit, 34000);
  EXPECT_EQ(form.lblOpBal->text(), "Opening Balance Not Tally (Diff.-100.00)");
  // The capital's extra 100 shows as the sheet's difference.
  EXPECT_EQ(form.lblDiff->text(), "100");
}

TEST_F(FinalAccountsForm, TheMenusOpenTheStatementsAndTheShareStockIsTheShareModules) {
  RegisterFinalAccountsRunner();
  IsShareModule = true;
  std::vector<std::string> titles;
  std::vector<bool> shareStock;
  auto close = [&](QWidget* d) {
    titles.push_back(d->windowTitle().toStdString());
    // "Share Stock" only beside the share trading account, also after a turn to another statement.
    auto* form = static_cast<TFormTrad_PNL_BS*>(d);
    shareStock.push_back(form->ActShareStock->isEnabled());
    form->ShowStatement(form->Mode == "S" ? "P" : "S");
    shareStock.push_back(form->ActShareStock->isEnabled());
    EXPECT_EQ(FormTrad_PNL_BS, d);
    QTest::keyClick(d, Qt::Key_Escape);
  };
  TLaunchArgs args;
  for (const char* mode : {"B", "S"}) {
    test::WhenDialogShows(close);
    args.Mode = mode;
    RunForm("TFormTrad_PNL_BS", nullptr, args);
  }
  IsShareModule = false;
  EXPECT_EQ(titles, (std::vector<std::string>{"Balance Sheet...", "Share Trading Account..."}));
  EXPECT_EQ(shareStock, (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(FormTrad_PNL_BS, nullptr);
  // Without the share module's forms its stock statement is not there.
  test::TExpectBoxes boxes;
  boxes.Expect("Coming Soon", mrOk);
  args.Mode = "s";
  RunForm("TFormTrad_PNL_BS", nullptr, args);
}

}  // namespace
}  // namespace tarn
