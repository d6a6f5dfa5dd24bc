// The trial balance and the accounts' opening summary: their lines by hand,
// the screens driven by keys, the print data as the golden files hold it,
// the report printer's PDF read back and the exports read back.
#include <gtest/gtest.h>

#include "finalaccounts/OpeningSummaryForm.h"
#include "finalaccounts/StatementFormFixture.h"
#include "finalaccounts/Trad_PNL_BSForm.h"
#include "finalaccounts/TrialForm.h"
#include "framework/FormRegistry.h"
#include "platform/Workbook.h"
#include "testsupport/SaleBillsFixture.h"  // PdfText
#include "testsupport/ScreenChecks.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::Golden;
using test::Lines;
using test::PressKey;
using test::V;

using TLines = std::vector<std::string>;
TLines Text(const std::vector<TStatementLine>& lines) {
  TLines out;
  for (const auto& l : lines)
    out.push_back(l.RowType + (l.Descr.empty() ? "" : " " + l.Descr) +
                  (l.Amount != 0 ? " " + FormatFloat("0.00", l.Amount) : ""));
  return out;
}

class TrialBalanceTest : public test::TStatementFormFixture {
 protected:
  void TearDown() override {
    RegisterFormRunner("TFormLedgerDetail", {});
    RegisterFormRunner("TFormOpeningBalance_Party", {});
    test::TStatementFormFixture::TearDown();
  }
  // The partners' share of the year's profit: the profit and loss account
  // debited, the capital credited, as the partner postings write it.
  void ProfitShare(double amount) {
    const long long jv = Voucher("trn_Jrnl", {{"TrDate", TValue{std::string("2025-03-31")}}, {"ModName", TValue{std::string("PNL")}}});
    Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", V(pnl)}, {"Type", TValue{std::string("D")}},
                        {"DrCr", TValue{std::string("Dr")}}, {"Debit", V(amount)}});
    Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"PartyID", V(capital)}, {"Type", TValue{std::string("D")}},
                        {"DrCr", TValue{std::string("Cr")}}, {"Credit", V(amount)}});
  }
};

// The year from 1 April by hand: the balances with the openings, the opening
// stock as the stock accounts hold it, the sides agreeing at 169000; a
// profit-share journal leaves them agreeing.
TEST_F(TrialBalanceTest, TheYearFromItsFirstDayByHand) {
  TTrialBalance trial;
  ASSERT_TRUE(trial.Refresh(QDate(2024, 4, 1), QDate(2025, 3, 31)));
  const TLines debit{"GH Opening Stock", "D Opening Stock 5000.00", "T 5000.00", "GH Purchase Accounts",
                     "D Purchase A/c. 50000.00", "T 50000.00", "GH Expenses (Direct)", "D Freight Inward 2000.00",
                     "T 2000.00", "GH Expenses (Indirect)", "D Rent A/c 6000.00", "D Salary A/c 3000.00", "T 9000.00",
                     "GH Fixed Assets", "D Machinery 15000.00", "T 15000.00", "GH Sundry Debtors",
                     "D Ram Stores 48000.00", "T 48000.00", "GH Bank Accounts", "D State Bank 40000.00", "T 40000.00"};
  const TLines credit{"GH Sales/Service Account", "D Sales A/c. 90000.00", "T 90000.00", "GH Income (Indirect)",
                      "D Interest Received 1000.00", "T 1000.00", "GH Capital Account", "D Capital A/c 50000.00",
                      "T 50000.00", "GH Sundry Creditors", "D Shah Suppliers 28000.00", "T 28000.00"};
  EXPECT_EQ(Text(trial.DebitRows), debit);
  EXPECT_EQ(Text(trial.CreditRows), credit);
  EXPECT_EQ(trial.DebitTotal, 169000);
  EXPECT_EQ(trial.CreditTotal, 169000);
  EXPECT_EQ(trial.DebitRows[1].ZoomID, 0);
  EXPECT_EQ(trial.DebitRows[4].ZoomID, purchase);

  ProfitShare(34000);
  ASSERT_TRUE(trial.Refresh(QDate(2024, 4, 1), QDate(2025, 3, 31)));
  EXPECT_EQ(Text(trial.DebitRows), debit);
  EXPECT_EQ(Text(trial.CreditRows), credit);
  EXPECT_EQ(trial.CreditTotal, 169000);

  // Stock accounts of 1000.00 against items worth 1200.00: both told, the
  // accounts' figure counted.
  Data().Execute("UPDATE mst_PartyOp SET Opening = 1000 WHERE PartyID = :id", {{":id", V(stock)}});
  Data().Execute("UPDATE mst_ItemOp SET OpAmount = 600");
  ASSERT_TRUE(trial.Refresh(QDate(2024, 4, 1), QDate(2025, 3, 31)));
  const TLines block = Text(trial.DebitRows);
  EXPECT_EQ(block.size(), debit.size() + 2 + 2);  // two lines more, and the difference
  EXPECT_EQ(TLines(block.begin(), block.begin() + 5),
            (TLines{"GH Opening Stock", "D Opening Stock 1000.00", "D 1200.00 Item Value", "D -200.00 Differance",
                    "T 1000.00"}));
  EXPECT_EQ(block.back(), "XX Difference 4000.00");
  EXPECT_EQ(trial.DebitTotal, 169000);
  // A range outside the year is refused and keeps the lines.
  EXPECT_FALSE(trial.Refresh(QDate(2024, 3, 31), QDate(2025, 3, 31)));
  EXPECT_EQ(trial.DebitRows.size(), debit.size() + 4);
}

// Stock accounts of 1000.00 against items worth 1200.00, on the trial balance
// and on the trading account: the two lines that tell it stand in grey
// italics, apart from the accounts; the period's captions are whole.
TEST_F(TrialBalanceTest, TheStatementsShowTheirInformationLinesApart) {
  Data().Execute("UPDATE mst_PartyOp SET Opening = 1000 WHERE PartyID = :id", {{":id", V(stock)}});
  Data().Execute("UPDATE mst_ItemOp SET OpAmount = 600");
  std::vector<std::unique_ptr<TStatementForm>> forms;
  forms.push_back(Shown(std::make_unique<TFormTrial>()));
  {
    // The openings no longer agree: the trading account says so as it opens.
    test::TExpectBoxes boxes;
    boxes.Expect("Opening Balance Not Tally\n\rDebit=54000.00\n\rCredit=58000.00\n\rDiff.=-4000.00", mrOk);
    forms.push_back(Shown(std::make_unique<TFormTrad_PNL_BS>(nullptr, "T")));
  }
  for (const auto& form : forms) {
    SCOPED_TRACE(form->windowTitle().toStdString());
    EXPECT_EQ(test::ScreenFaults(form.get()), std::vector<std::string>{});
    QTableView* grid = form->View->Grid;
    auto* rows = grid->model();
    std::map<std::string, std::pair<bool, QColor>> looks;  // by text: italic, colour
    const int text = GridColumnOf(grid, "D_Descr");
    for (int r = 0; r < rows->rowCount(); ++r) {
      const QModelIndex at = rows->index(r, text);
      looks[at.data().toString().toStdString()] = {at.data(Qt::FontRole).value<QFont>().italic(),
                                                   at.data(Qt::ForegroundRole).value<QColor>()};
    }
    for (const char* information : {"1200.00 Item Value", "-200.00 Differance"}) {
      ASSERT_TRUE(looks.count(information)) << information;
      EXPECT_TRUE(looks[information].first) << information;
      EXPECT_EQ(looks[information].second, QColor(Qt::darkGray)) << information;
    }
    EXPECT_FALSE(looks["Opening Stock"].first);  // the account line under the heading
    EXPECT_NE(looks["Opening Stock"].second, QColor(Qt::darkGray));
  }
  test::SaveScreen(forms.front().get(), "TFormTrial_Information", true);
}

// A range from later in the year lists the range's movements, and the year's
// opening stock stays out with the openings: no difference.
TEST_F(TrialBalanceTest, AMidYearRangeListsMovementsOnly) {
  TTrialBalance trial;
  ASSERT_TRUE(trial.Refresh(QDate(2024, 10, 1), QDate(2025, 3, 31)));
  EXPECT_EQ(Text(trial.DebitRows),
            (TLines{"GH Purchase Accounts", "D Purchase A/c. 10000.00", "T 10000.00", "GH Expenses (Indirect)",
                    "D Salary A/c 3000.00", "T 3000.00", "GH Bank Accounts", "D State Bank 17000.00", "T 17000.00",
                    "GH Sundry Creditors", "D Shah Suppliers 20000.00", "T 20000.00"}));
  EXPECT_EQ(Text(trial.CreditRows), (TLines{"GH Sales/Service Account", "D Sales A/c. 20000.00", "T 20000.00",
                                            "GH Sundry Debtors", "D Ram Stores 30000.00", "T 30000.00"}));
  EXPECT_EQ(trial.DebitTotal, 50000);
  EXPECT_EQ(trial.CreditTotal, 50000);
}

// The screen's main road with the debit side first: the grid and the print
// swapped, Enter on a left line opens the debit account's ledger, a voucher
// saved there builds the statement again; the PDF and the export read back.
TEST_F(TrialBalanceTest, TheScreenByKeysItsPrintAndItsExport) {
  SetOrder("Debit-Credit");
  std::vector<long long> ledgers;
  RegisterFormRunner("TFormLedgerDetail", [&](QWidget*, const TLaunchArgs& a) {
    ledgers.push_back(a.PartyID);
    EXPECT_EQ(a.FromDate, QDate(2024, 4, 1));
    Journal("2025-03-15", rent, bank, 400);
    *a.Saved = true;
  });
  auto form = Shown(std::make_unique<TFormTrial>());
  EXPECT_EQ(form->windowTitle(), "TRIAL BALANCE");
  EXPECT_EQ(Heading(form->View->Grid, 1), "DEBIT");
  EXPECT_EQ(Heading(form->View->Grid, 3), "CREDIT");
  TPrintDataWriter data;
  WriteStatementPrintData(form->PrintData(), data);
  EXPECT_EQ(Lines(data), Golden("Trial_DebitCredit.golden")) << test::FirstDifference(Lines(data), Golden("Trial_DebitCredit.golden"));
  test::SaveScreen(form.get(), "TFormTrial", true);

  form->View->Grid->setFocus();
  for (int i = 0; i < 10; ++i) PressKey(Qt::Key_Down);
  PressKey(Qt::Key_Return);
  EXPECT_EQ(ledgers, (std::vector<long long>{rent}));
  EXPECT_EQ(GridText(form->View->Grid)[10], "6400.00|Rent A/c|28000.00|Shah Suppliers");
  EXPECT_EQ(GridText(form->View->Grid)[22], "|||");
  EXPECT_EQ(GridText(form->View->Grid)[23], "169000.00|Total|169000.00|Total");  // the bank paid the rent
  EXPECT_EQ(form->View->Row(), 10);

  form->btnPreview->click();
  ASSERT_TRUE(std::filesystem::is_regular_file(form->LastPrint));
  EXPECT_EQ(form->LastPrint.filename(), "TRIAL.PDF");
  const QString text = test::PdfText(form->LastPrint);
  for (const char* shown : {"Shree Traders", "Trial Balance", "From 01/04/2024 To 31/03/2025", "DEBIT", "CREDIT",
                            "6400.00 Rent A/c", "28000.00 Shah Suppliers", "169000.00"})
    EXPECT_TRUE(text.contains(shown)) << shown << " in " << text.toStdString();
  EXPECT_FALSE(text.contains("Mahesh Shah"));

  test::ShellRecorder shell;
  form->btnExport->click();
  EXPECT_EQ(form->LastExport.filename(), "TRIAL BALANCE.xlsx");
  const TSheetGrid sheet = ReadFirstSheet(form->LastExport);
  ASSERT_GE(sheet.size(), 3u);
  EXPECT_EQ(sheet[0], (std::vector<std::string>{"Amount", "DEBIT", "Amount", "CREDIT"}));
  EXPECT_EQ(sheet[2], (std::vector<std::string>{"5000", "Opening Stock", "90000", "Sales A/c."}));
}

// Openings of 5000.00 Dr and 4000.00 Cr: the difference of 1000.00 on the
// credit side, both totals 5000.00, the stock account listed under its group.
TEST_F(TrialBalanceTest, TheOpeningSummaryBalancesWithTheDifference) {
  TOpeningSummary summary;
  summary.Refresh();
  EXPECT_EQ(summary.DebitTotal, 58000);
  EXPECT_EQ(summary.CreditTotal, 58000);
  Data().Execute("DELETE FROM mst_PartyOp");
  Opening(stock, 5000, "Dr");
  Opening(creditor, 4000, "Cr");
  summary.Refresh();
  EXPECT_EQ(Text(summary.DebitRows), (TLines{"GH Stock-in-hand", "D Opening Stock A/c 5000.00", "T 5000.00"}));
  EXPECT_EQ(Text(summary.CreditRows),
            (TLines{"GH Sundry Creditors", "D Shah Suppliers 4000.00", "T 4000.00", "XX", "XX Difference 1000.00"}));
  EXPECT_EQ(summary.DebitTotal, 5000);
  EXPECT_EQ(summary.CreditTotal, 5000);
  EXPECT_EQ(summary.DebitRows[1].ZoomID, stock);
}

// The opening summary's screen: credit on the left whatever the firm's
// order, the search, Enter opening the account's opening balance, the print
// data, the PDF and the export.
TEST_F(TrialBalanceTest, TheOpeningSummaryScreen) {
  SetOrder("Debit-Credit");
  std::vector<int> opened;
  RegisterFormRunner("TFormOpeningBalance_Party", [&](QWidget*, const TLaunchArgs& a) { opened.push_back(a.RecordID); });
  auto form = Shown(std::make_unique<TFormOpening_PartySummary>());
  EXPECT_EQ(form->windowTitle(), "Opening Balance (Account)");
  EXPECT_EQ(Heading(form->View->Grid, 1), "CREDIT");
  TPrintDataWriter data;
  WriteStatementPrintData(form->PrintData(), data);
  EXPECT_EQ(Lines(data), Golden("Opening.golden")) << test::FirstDifference(Lines(data), Golden("Opening.golden"));

  PressKey(Qt::Key_S, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return form->_EditSearch->hasFocus(); }));
  test::TypeText(form->_EditSearch, "ram");
  EXPECT_EQ(form->View->Row(), 10);
  test::SaveScreen(form.get(), "TFormOpening_PartySummary", true);
  form->_EditSearch->clear();
  test::TypeText(form->_EditSearch, "1500");
  EXPECT_EQ(form->View->Row(), 4);  // the machinery's 15000
  PressKey(Qt::Key_Right);  // from the search box to the grid, the key acting there
  EXPECT_TRUE(form->View->Grid->hasFocus());
  PressKey(Qt::Key_Right);  // over to the debit side
  PressKey(Qt::Key_Return);
  EXPECT_EQ(opened, (std::vector<int>{machinery}));
  EXPECT_EQ(form->View->Row(), 4);

  form->btnPreview->click();
  EXPECT_EQ(form->LastPrint.filename(), "TRADING.PDF");
  const QString text = test::PdfText(form->LastPrint);
  for (const char* shown : {"Account Opening Balance", "As On 01/04/2024", "50000.00 Capital A/c",
                            "5000.00 Opening Stock A/c", "58000.00"})
    EXPECT_TRUE(text.contains(shown)) << shown << " in " << text.toStdString();
  test::ShellRecorder shell;
  form->btnExport->click();
  const TSheetGrid sheet = ReadFirstSheet(form->LastExport);
  ASSERT_GE(sheet.size(), 3u);
  EXPECT_EQ(sheet[2], (std::vector<std::string>{"50000", "Capital A/c", "30000", "State Bank"}));
}

}  // namespace
}  // namespace tarn
