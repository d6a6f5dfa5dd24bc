#include "reports/FundFlow.h"

#include <gtest/gtest.h>

#include <map>

#include <QApplication>
#include <QStyledItemDelegate>
#include <QTest>

#include "books/LedgerDM.h"
#include "books/LedgerSumForm.h"
#include "platform/Workbook.h"
#include "reports/FundFlowForm.h"
#include "testsupport/LedgerTestFixture.h"
#include "testsupport/ScreenChecks.h"
#include "testsupport/ShellRecorder.h"

namespace tarn {
namespace {

using test::V;

// A year of working capital: a bank of 5,000.00 Dr, debtors of groups 43,
// 26 and (from June) 25, a party of group 27 that is neither, creditors and
// duties, an opening stock of 10,000.00 with closing values entered for
// 30 June (12,000.00) and 31 December (9,000.00), no cash.
class FundFlowFixture : public test::TLedgerFixture {
 protected:
  void SetUp() override {
    TLedgerFixture::SetUp();
    ClearVouchers();
    StockMethod = "None";
    BuildGroupFamilies();
    bank = Account("State Bank", 1, 18);
    ram = Account("Ram Stores", 1, 43);
    shyam = Account("Shyam Traders", 1, 25);
    mohan = Account("Mohan Agency", 1, 26);
    neutral = Account("Neutral Party", 1, 27);
    shah = Account("Shah Suppliers", 1, 42);
    duties = Account("GST Payable", 1, 28);
    stock = Account("Opening Stock", 1, 41);
    rent = Account("Rent A/c", 1, 11);
    Opening(bank, 5000, "Dr");
    Opening(ram, 3000, "Dr");
    Opening(mohan, 400, "Dr");
    Opening(neutral, 700, "Dr");
    Opening(shah, 2500, "Cr");
    Opening(duties, 300, "Cr");
    Opening(stock, 10000, "Dr");
    // May: 2,000.00 received into the bank, 500.00 paid out of it.
    Voucher("trn_PayRec", {{"Tag", V("R")}, {"Category", V("GEN")}, {"PayDate", V("2024-05-05")}, {"SrNo1", V("R1")},
                           {"BankCashID", V(bank)}, {"PartyID", V(ram)}, {"Amount", V(2000.0)}, {"Net", V(2000.0)}});
    Voucher("trn_PayRec", {{"Tag", V("P")}, {"Category", V("GEN")}, {"PayDate", V("2024-05-20")}, {"SrNo1", V("P1")},
                           {"BankCashID", V(bank)}, {"PartyID", V(rent)}, {"Amount", V(500.0)}, {"Net", V(500.0)}});
    // June: a sale on credit to the group-25 party, and one to the party of group 27.
    Journal("2024-06-10", shyam, SalesAccountID, 1000);
    Journal("2024-06-12", neutral, SalesAccountID, 250);
    Data().ExecSQL("INSERT INTO trn_Clos (FirmID, FinYearID, CDate, Amount) VALUES (1, 2024, '2024-06-30', 12000), "
                   "(1, 2024, '2024-12-31', 9000)");
  }
  void TearDown() override {
    StockMethod.clear();
    TLedgerFixture::TearDown();
  }
  void Journal(const char* date, int debit, int credit, double amount) {
    const long long jv = Voucher("trn_Jrnl", {{"InvTypeID", V("JRNL")}, {"TaxType", V("None")}, {"TrDate", V(date)}});
    Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"Type", V("D")}, {"DrCr", V("Dr")}, {"PartyID", V(debit)}, {"Debit", V(amount)}});
    Row("trn_JrnlDtl",
        {{"ParentID", V(jv)}, {"Type", V("D")}, {"DrCr", V("Cr")}, {"PartyID", V(credit)}, {"Credit", V(amount)}});
  }
  int bank = 0, ram = 0, shyam = 0, mohan = 0, neutral = 0, shah = 0, duties = 0, stock = 0, rent = 0;
};

std::string Figures(const TFundFlowLine& l) {
  return test::Figure(l.Opening) + " " + test::Figure(l.Debit) + " " + test::Figure(l.Credit) + " " +
         test::Figure(l.Closing);
}

using FundFlowTest = FundFlowFixture;

// The months' working capital by hand: April 18,400.00 of assets (bank
// 5,000, debtors 3,400, stock 10,000) less 2,800.00 of liabilities.
TEST_F(FundFlowTest, MonthsOpenWhereTheLastClosedAndFlowAgainstTheRise) {
  TFundFlow flow(Data());
  flow.Refresh();
  ASSERT_EQ(flow.Months.size(), 12u);
  struct TMonth {
    const char* name;
    double opening, closing, flow;
  } months[] = {
      {"April - 2024", 15600, 15600, 0},     {"May - 2024", 15600, 15100, 500},
      // A debtor of 1,000.00; the closing stock recorded leaves the working capital alone.
      {"June - 2024", 15100, 16100, -1000},
      {"July - 2024", 16100, 16100, 0},      {"August - 2024", 16100, 16100, 0},
      {"September - 2024", 16100, 16100, 0}, {"October - 2024", 16100, 16100, 0},
      {"November - 2024", 16100, 16100, 0},  {"December - 2024", 16100, 16100, 0},
      {"January - 2025", 16100, 16100, 0},   {"February - 2025", 16100, 16100, 0},
      {"March - 2025", 16100, 16100, 0},
  };
  for (size_t m = 0; m < 12; ++m) {
    const TFundFlowMonth& month = flow.Months[m];
    SCOPED_TRACE(month.Name);
    EXPECT_EQ(month.Name, months[m].name);
    EXPECT_EQ(month.FromDate, FinYearStart.addMonths(static_cast<int>(m)));
    EXPECT_EQ(month.ToDate, month.FromDate.addMonths(1).addDays(-1));
    EXPECT_EQ(month.Opening, months[m].opening);
    EXPECT_EQ(month.Closing, months[m].closing);
    EXPECT_EQ(month.Flow, months[m].flow);
    if (m > 0) {
      EXPECT_EQ(month.Opening, flow.Months[m - 1].Closing);
    }
  }
  EXPECT_EQ(flow.Months[0].Code, 4);
  EXPECT_EQ(flow.Months[11].Code, 3);

  // May's lines: the bank from 5,000.00 Dr by 2,000.00 in and 500.00 out.
  std::vector<std::string> may;
  for (const TFundFlowLine& l : flow.Months[1].Lines) may.push_back(l.PartyName + ": " + Figures(l));
  EXPECT_EQ(may, (std::vector<std::string>{
                     "Current Assets :: 0 0 0 0",
                     "    Bank Accounts: 5000 2000 500 6500",
                     "    Cash-in-hand: 0 0 0 0",
                     "    Sundry Debtors: 3400 0 2000 1400",  // 43 and 26; 27 is neither
                     "    Stock-in-hand: 10000 0 0 10000",
                     ": 18400 2000 2500 17900",
                     "Current Liabilities :: 0 0 0 0",
                     "    Duties & Taxes: -300 0 0 -300",
                     "    Sundry Creditors: -2500 0 0 -2500",
                     ": -2800 0 0 -2800",
                     ": 15600 2000 2500 15100",
                 }));
  EXPECT_FALSE(flow.Months[1].Lines[0].HasAmounts);
  EXPECT_EQ(flow.Months[2].Lines[3].Debit, 1000);  // the party of group 25 in June
}

// The stock line opens each month at the stock value and closes with the
// latest value recorded by the month's end (the stock value without one);
// lines 6 and 11 and the month take the stock value on both sides: June's
// assets close at 6,500.00 + 2,400.00 + 10,000.00, not with the 12,000.00 shown.
TEST_F(FundFlowTest, StockLineClosesAtTheValueRecordedAndTheWorkingCapitalAtTheStockValue) {
  TFundFlow flow(Data());
  flow.Refresh();
  std::vector<std::string> stock;
  for (const TFundFlowMonth& m : flow.Months) {
    stock.push_back(test::Figure(m.Lines[4].Opening) + ">" + test::Figure(m.Lines[4].Closing));
    EXPECT_EQ(m.Lines[5].Closing, m.Lines[1].Closing + m.Lines[2].Closing + m.Lines[3].Closing + m.Lines[4].Opening)
        << m.Name;
    EXPECT_EQ(m.Lines[10].Closing, m.Lines[5].Closing + m.Lines[9].Closing) << m.Name;
    EXPECT_EQ(m.Closing, m.Lines[10].Closing) << m.Name;
  }
  EXPECT_EQ(stock, (std::vector<std::string>{"10000>10000", "10000>10000", "10000>12000", "10000>12000",
                                             "10000>12000", "10000>12000", "10000>12000", "10000>12000",
                                             "10000>9000", "10000>9000", "10000>9000", "10000>9000"}));
  EXPECT_EQ(flow.Months[2].Lines[5].Closing, 18900);
}

// Goods put into the stock account in May on credit: the stock opens May at
// 10,000.00, takes the 1,500.00 as its debit and closes at 11,500.00, the
// creditors up alike. May opens where April closed, at 15,600.00, and closes
// at 15,100.00 (6,500 + 1,400 + 11,500 - 300 - 4,000): the 500.00 of rent is
// all the working capital lost.
TEST_F(FundFlowTest, PostingsToTheStockAccountsMoveTheStockWithinTheirMonth) {
  Journal("2024-05-10", stock, shah, 1500);
  TFundFlow flow(Data());
  flow.Refresh();
  std::vector<std::string> stockLine;
  for (const TFundFlowMonth& m : flow.Months)
    stockLine.push_back(test::Figure(m.Lines[4].Opening) + ">" + test::Figure(m.Lines[4].Closing));
  EXPECT_EQ(stockLine, (std::vector<std::string>{"10000>10000", "10000>11500", "11500>12000", "11500>12000",
                                                 "11500>12000", "11500>12000", "11500>12000", "11500>12000",
                                                 "11500>9000", "11500>9000", "11500>9000", "11500>9000"}));
  EXPECT_EQ(Figures(flow.Months[1].Lines[4]), "10000 1500 0 11500");
  EXPECT_EQ(Figures(flow.Months[1].Lines[8]), "-2500 0 1500 -4000");
  EXPECT_EQ(Figures(flow.Months[1].Lines[5]), "18400 3500 2500 19400");
  EXPECT_EQ(Figures(flow.Months[1].Lines[10]), "15600 3500 4000 15100");
  EXPECT_EQ(flow.Months[1].Opening, 15600);
  EXPECT_EQ(flow.Months[1].Closing, 15100);
  EXPECT_EQ(flow.Months[1].Flow, 500);
  // June: the debtor of 1,000.00 on the stock of 11,500.00.
  EXPECT_EQ(flow.Months[2].Opening, 15100);
  EXPECT_EQ(flow.Months[2].Closing, 16100);
  for (size_t m = 1; m < 12; ++m) EXPECT_EQ(flow.Months[m].Opening, flow.Months[m - 1].Closing) << flow.Months[m].Name;
}

// Each month's account lines are what a ledger build of that month gives.
TEST_F(FundFlowTest, EveryMonthAsALedgerBuildOfThatMonth) {
  // More movements, spread over the year and the lines.
  Journal("2024-08-14", rent, bank, 1234.56);
  Journal("2024-11-30", bank, shah, 700.05);
  Journal("2025-01-01", duties, bank, 300);
  Journal("2025-03-31", ram, SalesAccountID, 99.99);
  TFundFlow flow(Data());
  flow.Refresh();
  for (const TFundFlowMonth& m : flow.Months) {
    SCOPED_TRACE(m.Name);
    TDMLedger ledger;
    ledger.ShowProgress = false;
    ledger.BuildLedger(m.FromDate, m.ToDate);
    struct TSum {
      double opening = 0, debit = 0, credit = 0, closing = 0;
    };
    std::map<int, TSum> lines;
    for (TQuery& ld = ledger.tmp_LD; !ld.Eof(); ld.Next()) {
      const int group = static_cast<int>(ld.FieldByName("GroupID").AsInteger());
      const int line = IsBankGroup(group) ? 2 : IsCashGroup(group) ? 3 : IsGroupFamily_25_26_43(group) ? 4
                       : group == 28 ? 8 : IsGroupFamily_42(group) ? 9 : 0;
      if (line == 0) continue;
      TSum& s = lines[line];
      s.opening += ld.FieldByName("Opening").AsFloat();
      s.debit += ld.FieldByName("Debit").AsFloat();
      s.credit += ld.FieldByName("Credit").AsFloat();
      s.closing += ld.FieldByName("Balance").AsFloat();
    }
    for (int line : {2, 3, 4, 8, 9}) {
      const TFundFlowLine& l = m.Lines[static_cast<size_t>(line - 1)];
      EXPECT_NEAR(l.Opening, lines[line].opening, 0.001) << line;
      EXPECT_NEAR(l.Debit, lines[line].debit, 0.001) << line;
      EXPECT_NEAR(l.Credit, lines[line].credit, 0.001) << line;
      EXPECT_NEAR(l.Closing, lines[line].closing, 0.001) << line;
    }
  }
}

// What a grid shows, its visible cells joined by "|".
std::string RowText(QTableView* grid, int row) {
  std::string out;
  bool first = true;
  for (int c = 0; c < grid->model()->columnCount(); ++c) {
    if (grid->isColumnHidden(c)) continue;
    auto* shape = qobject_cast<QStyledItemDelegate*>(grid->itemDelegateForColumn(c));
    const QVariant v = grid->model()->index(row, c).data();
    out += (first ? "" : "|") + (shape ? shape->displayText(v, QLocale()) : v.toString()).toStdString();
    first = false;
  }
  return out;
}

using FundFlowForms = FundFlowFixture;

// The months, May's breakdown, and the debtors line opening the accounts of
// group 43 over May; each grid exported and read back.
TEST_F(FundFlowForms, MonthsBreakdownAndTheAccountsOfALine) {
  test::ShellRecorder shell;
  TFormAna_FundFlow form(nullptr);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(form.windowTitle(), "Fund Flow");
  ASSERT_EQ(form.Grid.rowCount(), 12);
  // The flow with its sign: a fall in the working capital positive, a rise negative.
  EXPECT_EQ(RowText(form.cxGridList, 0), "April - 2024|15600.00|Dr|15600.00|Dr|0.00");
  EXPECT_EQ(RowText(form.cxGridList, 1), "May - 2024|15600.00|Dr|15100.00|Dr|500.00");
  EXPECT_EQ(RowText(form.cxGridList, 2), "June - 2024|15100.00|Dr|16100.00|Dr|-1000.00");
  EXPECT_EQ(form.Grid.columnCount(), 6);
  for (const std::string& fault : test::ScreenFaults(&form)) ADD_FAILURE() << fault;
  test::SaveScreen(&form, "TFormAna_FundFlow");

  bool ledgerSeen = false;
  test::WhenDialogShows("FormAna_FundFlow1", [&](QWidget* d) {
    auto* detail = static_cast<TFormAna_FundFlow1*>(d);
    ASSERT_EQ(detail->Grid.rowCount(), 11);
    std::vector<std::string> headings;
    for (int c = 0; c < detail->Grid.columnCount(); ++c)
      if (!detail->cxGridList->isColumnHidden(c))
        headings.push_back(detail->Grid.headerData(c, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(headings, (std::vector<std::string>{"Particular", "Opening", "", "Debit", "Credit", "Balance", ""}));
    EXPECT_EQ(RowText(detail->cxGridList, 1), "    Bank Accounts|5000.00|Dr|2000.00|500.00|6500.00|Dr");
    EXPECT_EQ(RowText(detail->cxGridList, 2), "    Cash-in-hand|||0.00|0.00||");  // nothing: empty, not 0.00 Dr
    // The subtotals and the working capital are told by their colours, with no caption.
    EXPECT_EQ(RowText(detail->cxGridList, 5), "|18400.00|Dr|2000.00|2500.00|17900.00|Dr");
    EXPECT_EQ(RowText(detail->cxGridList, 9), "|2800.00|Cr|0.00|0.00|2800.00|Cr");
    EXPECT_EQ(RowText(detail->cxGridList, 10), "|15600.00|Dr|2000.00|2500.00|15100.00|Dr");
    for (const std::string& fault : test::ScreenFaults(detail)) ADD_FAILURE() << fault;
    EXPECT_TRUE(detail->Grid.data(detail->Grid.index(10, 0), Qt::FontRole).value<QFont>().bold());
    test::SaveScreen(d, "TFormAna_FundFlow1");
    test::WhenDialogShows([&](QWidget* s) {
      auto* summary = static_cast<TFormLedgerSum*>(s);
      EXPECT_EQ(summary->cxDateFrom->date(), QDate(2024, 5, 1));
      EXPECT_EQ(summary->cxDateTo->date(), QDate(2024, 5, 31));
      std::vector<std::string> names;
      for (int r = 0; r < summary->Grid.rowCount(); ++r) names.push_back(summary->Grid.RowAt(r)->PartyName);
      // The accounts of group 43 only; the line totals its whole family.
      EXPECT_EQ(names, (std::vector<std::string>{"Ram Stores"}));
      ledgerSeen = true;
      test::PressKey(Qt::Key_Escape);
    });
    for (int r = 0; r < 3; ++r) test::PressKey(Qt::Key_Down);
    test::PressKey(Qt::Key_Return);
    ASSERT_TRUE(test::WaitUntil([&] { return ledgerSeen; }));
    detail->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(detail));
    test::PressKey(Qt::Key_Escape);
  });
  test::PressKey(Qt::Key_Down);
  test::PressKey(Qt::Key_Return);
  EXPECT_TRUE(ledgerSeen);
  EXPECT_EQ(form.cxGridList->currentIndex().row(), 1);

  test::PressKey(Qt::Key_E, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return !form.LastExport.empty(); }));
  const TSheetGrid months = ReadFirstSheet(form.LastExport);
  ASSERT_EQ(months.size(), 13u);
  EXPECT_EQ(months[0][0], "Particular");
  EXPECT_EQ(months[2][0], "May - 2024");
  EXPECT_EQ(months[2][1], "15600");
  EXPECT_EQ(months[2][5], "500");
  EXPECT_EQ(months[3][5], "-1000");
  EXPECT_EQ(months[0].size(), 6u);
}

}  // namespace
}  // namespace tarn
