#include "finalaccounts/FinalAccounts.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "finalaccounts/FinalAccountsFixture.h"
#include "finalaccounts/TrialBalance.h"
#include "platform/Rounding.h"

namespace tarn {
namespace {

using Lines = std::vector<std::string>;

// One side of a statement as "GH Sales/Service Account", "D Sales A/c. 90000.00", "T 90000.00", "XX".
Lines Side(const TFinalAccounts& fa, bool credit, const char* letter) {
  Lines out;
  for (const TStatementLine& l : fa.Lines(credit, letter)) {
    std::string text = l.RowType;
    if (!l.Descr.empty()) text += " " + l.Descr;
    if (l.Amount != 0) text += " " + FormatFloat("0.00", l.Amount);
    out.push_back(text);
  }
  return out;
}

class FinalAccountsTest : public test::TFinalAccountsFixture {
 protected:
  std::string Carry() {
    return test::RowsText(Data(), "SELECT 'P', CFType, CF FROM trn_Profit UNION ALL SELECT 'S', CFType, CF FROM trn_Stock");
  }
};

// The whole year by hand. Trading: opening stock 5000, purchases 50000 and
// freight 2000 against sales 90000 and the closing stock of 9000: gross
// profit 42000. Profit and loss: rent 6000 and salary 3000 against it and
// interest 1000: net profit 34000. Balance sheet: machinery 15000, debtors
// 48000, bank 40000 and the stock 9000 = 112000, against capital 50000,
// creditors 28000 and the profit 34000.
TEST_F(FinalAccountsTest, TheWholeYearByHand) {
  TFinalAccounts fa;
  ASSERT_TRUE(fa.Refresh(QDate(2024, 4, 1), QDate(2025, 3, 31)));
  EXPECT_EQ(Side(fa, false, "T"),
            (Lines{"GH Opening Stock", "D Opening Stock 5000.00", "T 5000.00", "GH Purchase Accounts",
                   "D Purchase A/c. 50000.00", "T 50000.00", "GH Expenses (Direct)", "D Freight Inward 2000.00",
                   "T 2000.00", "XX", "XX Gross Profit Transfer to P&L A/c. 42000.00"}));
  EXPECT_EQ(Side(fa, true, "T"), (Lines{"GH Sales/Service Account", "D Sales A/c. 90000.00", "T 90000.00",
                                        "GH Closing Stock", "D Closing Stock 9000.00", "T 9000.00"}));
  EXPECT_EQ(Side(fa, false, "P"), (Lines{"GH Expenses (Indirect)", "D Rent A/c 6000.00", "D Salary A/c 3000.00",
                                         "T 9000.00", "XX", "XX Net Profit Transfer to Capital A/c. 34000.00"}));
  EXPECT_EQ(Side(fa, true, "P"), (Lines{"XX", "XX Gross Profit From Trading A/c. 42000.00", "GH Income (Indirect)",
                                        "D Interest Received 1000.00", "T 1000.00"}));
  EXPECT_EQ(Side(fa, false, "B"),
            (Lines{"GH Fixed Assets", "D Machinery 15000.00", "T 15000.00", "GH Sundry Debtors", "D Ram Stores 48000.00",
                   "T 48000.00", "GH Bank Accounts", "D State Bank 40000.00", "T 40000.00", "GH Stock-in-hand",
                   "D Stock-in-hand 9000.00", "T 9000.00"}));
  EXPECT_EQ(Side(fa, true, "B"), (Lines{"GH Capital Account", "D Capital A/c 50000.00", "T 50000.00",
                                        "GH Sundry Creditors", "D Shah Suppliers 28000.00", "T 28000.00", "XX",
                                        "XX Net Profit From P&L A/c. 34000.00"}));
  EXPECT_EQ(fa.TradingDebit, 57000);
  EXPECT_EQ(fa.TradingCredit, 99000);
  EXPECT_EQ(fa.PNLDebit, 9000);
  EXPECT_EQ(fa.PNLCredit, 43000);
  EXPECT_EQ(fa.BSDebit, 112000);
  EXPECT_EQ(fa.BSCredit, 112000);
  EXPECT_EQ(fa.DifferenceText, "");
  EXPECT_FALSE(fa.HasPNLGroup);
  // The account lines lead to their accounts.
  EXPECT_EQ(fa.Lines(true, "B")[1].ZoomID, capital);
  EXPECT_EQ(Carry(), "P|P|34000; S||9000");
  // Openings that tally raise nothing.
  EXPECT_TRUE(fa.OpeningTally().Tallies());
}

// From 1 October: the earlier months' profit (30000, with the stock of 30
// September, 12000, closing them) stands in the balance sheet; the trading
// account opens with that stock and lists the period's movement; the balance
// sheet lists what is held at the period's end, and balances.
TEST_F(FinalAccountsTest, APeriodFromOctober) {
  TFinalAccounts fa;
  ASSERT_TRUE(fa.Refresh(QDate(2024, 10, 1), QDate(2025, 3, 31)));
  EXPECT_FALSE(fa.FromYearStart);
  EXPECT_EQ(fa.PrevStock, 12000);
  EXPECT_EQ(Side(fa, false, "T"),
            (Lines{"GH Opening Stock", "D Opening Stock 12000.00", "T 12000.00", "GH Purchase Accounts",
                   "D Purchase A/c. 10000.00", "T 10000.00", "XX", "XX Gross Profit Transfer to P&L A/c. 7000.00"}));
  EXPECT_EQ(Side(fa, true, "T"), (Lines{"GH Sales/Service Account", "D Sales A/c. 20000.00", "T 20000.00",
                                        "GH Closing Stock", "D Closing Stock 9000.00", "T 9000.00"}));
  EXPECT_EQ(Side(fa, false, "P"), (Lines{"GH Expenses (Indirect)", "D Salary A/c 3000.00", "T 3000.00", "XX",
                                         "XX Net Profit Transfer to Capital A/c. 4000.00"}));
  EXPECT_EQ(Side(fa, true, "B"),
            (Lines{"GH Capital Account", "D Capital A/c 50000.00", "T 50000.00", "GH Sundry Creditors",
                   "D Shah Suppliers 28000.00", "T 28000.00", "XX", "XX Net Profit From P&L A/c. 4000.00", "XX",
                   "XX Net Profit From Previous Period 30000.00"}));
  EXPECT_EQ(fa.BSDebit, 112000);
  EXPECT_EQ(fa.BSCredit, 112000);
  EXPECT_EQ(fa.DifferenceText, "");
  EXPECT_EQ(Carry(), "P|P|4000; S||9000");
}

TEST_F(FinalAccountsTest, PeriodsOutsideTheYearAreRefusedAndChangeNothing) {
  TFinalAccounts fa;
  ASSERT_TRUE(fa.Refresh(QDate(2024, 4, 1), QDate(2025, 3, 31)));
  const auto debit = fa.DebitRows;
  for (const auto& [from, to] : std::vector<std::pair<QDate, QDate>>{{QDate(2024, 3, 31), QDate(2025, 3, 31)},
                                                                     {QDate(2024, 4, 1), QDate(2025, 4, 1)},
                                                                     {QDate(2024, 6, 2), QDate(2024, 6, 1)}}) {
    EXPECT_FALSE(fa.Refresh(from, to));
    EXPECT_EQ(fa.DebitRows, debit);
    EXPECT_EQ(fa.BSDebit, 112000);
  }
  EXPECT_TRUE(fa.Refresh(QDate(2024, 6, 1), QDate(2024, 6, 1)));
}

// A rice mill whose year runs from 1 November 2024 to 31 October 2025, by
// hand. Its year's first day is the year's start: the opening stock of 5000
// opens the trading account and the trial balance, and no earlier months are
// looked for. Trading: opening stock 5000, paddy bought 40000 and freight
// 2000 (47000) against rice sold 70000 and the stock of 31 October, 9000
// (79000): gross profit 32000. Profit and loss: rent 6000 and salary 3000
// (9000) against the gross profit and interest 1000 (33000): net profit 24000.
// Balance sheet: machinery 15000, debtors 8000 + 70000 - 50000 = 28000, bank
// 30000 - 2000 - 6000 + 1000 + 50000 - 30000 - 3000 = 40000 and the stock
// 9000 (92000) against capital 50000, creditors 8000 + 40000 - 30000 = 18000
// and the profit 24000 (92000). Trial balance: 5000 + 40000 + 2000 + 9000 +
// 15000 + 28000 + 40000 = 139000 against 70000 + 1000 + 50000 + 18000.
TEST_F(FinalAccountsTest, ARiceMillYearFromNovemberByHand) {
  Data().ExecSQL("DELETE FROM trn_JrnlDtl; DELETE FROM trn_Jrnl; DELETE FROM trn_Clos;"
                 "INSERT INTO trn_Clos (FirmID, FinYearID, CDate, Amount) VALUES (1, 2024, '2025-03-31', 12000), "
                 "(1, 2024, '2025-10-31', 9000);");
  Journal("2024-11-10", purchase, creditor, 40000);
  Journal("2024-12-15", debtor, sales, 70000);
  Journal("2025-01-05", freight, bank, 2000);
  Journal("2025-03-01", rent, bank, 6000);
  Journal("2025-05-01", bank, interest, 1000);
  Journal("2025-07-10", bank, debtor, 50000);
  Journal("2025-09-05", creditor, bank, 30000);
  Journal("2025-10-20", salary, bank, 3000);
  // The bags of the year's paddy and rice; a bill of the October before is not the year's.
  for (const auto& [table, date, flag, bags, qtls] :
       std::vector<std::tuple<std::string, const char*, const char*, double, double>>{
           {"trn_Purc", "2024-10-25", "P", 50, 25}, {"trn_Purc", "2024-11-10", "P", 400, 200},
           {"trn_Sale", "2024-12-15", "S", 300, 150}}) {
    const long long bill = Voucher(table, {{"BillDate", test::V(date)}, {"Flag", test::V(flag)}});
    Row(table == "trn_Purc" ? "trn_PurcDetail" : "trn_SaleDetail",
        {{"ParentID", test::V(bill)}, {table == "trn_Purc" ? "Bags" : "Pcs", test::V(bags)},
         {"Quantity", test::V(qtls)}});
  }
  FinYearStart = QDate(2024, 11, 1);
  FinYearEnd = QDate(2025, 10, 31);
  TFinalAccounts fa;
  fa.RiceMill = true;
  ASSERT_TRUE(fa.Refresh(QDate(2024, 11, 1), QDate(2025, 10, 31)));
  EXPECT_TRUE(fa.FromYearStart);
  EXPECT_EQ(fa.PrevStock, 0);
  EXPECT_EQ(Side(fa, false, "T"),
            (Lines{"GH Opening Stock", "D Opening Stock 5000.00", "T 5000.00", "GH Purchase Accounts",
                   "D Purchase A/c. 40000.00", "D Bags: 400, Qtls: 200", "T 40000.00", "GH Expenses (Direct)",
                   "D Freight Inward 2000.00", "T 2000.00", "XX", "XX Gross Profit Transfer to P&L A/c. 32000.00"}));
  EXPECT_EQ(Side(fa, true, "T"),
            (Lines{"GH Sales/Service Account", "D Sales A/c. 70000.00", "D Bags: 300, Qtls: 150", "T 70000.00",
                   "GH Closing Stock", "D Closing Stock 9000.00", "T 9000.00"}));
  EXPECT_EQ(fa.TradingDebit, 47000);
  EXPECT_EQ(fa.TradingCredit, 79000);
  EXPECT_EQ(Side(fa, false, "P"), (Lines{"GH Expenses (Indirect)", "D Rent A/c 6000.00", "D Salary A/c 3000.00",
                                         "T 9000.00", "XX", "XX Net Profit Transfer to Capital A/c. 24000.00"}));
  EXPECT_EQ(Side(fa, true, "P"), (Lines{"XX", "XX Gross Profit From Trading A/c. 32000.00", "GH Income (Indirect)",
                                        "D Interest Received 1000.00", "T 1000.00"}));
  EXPECT_EQ(fa.PNLDebit, 9000);
  EXPECT_EQ(fa.PNLCredit, 33000);
  EXPECT_EQ(Side(fa, false, "B"),
            (Lines{"GH Fixed Assets", "D Machinery 15000.00", "T 15000.00", "GH Sundry Debtors", "D Ram Stores 28000.00",
                   "T 28000.00", "GH Bank Accounts", "D State Bank 40000.00", "T 40000.00", "GH Stock-in-hand",
                   "D Stock-in-hand 9000.00", "T 9000.00"}));
  EXPECT_EQ(Side(fa, true, "B"), (Lines{"GH Capital Account", "D Capital A/c 50000.00", "T 50000.00",
                                        "GH Sundry Creditors", "D Shah Suppliers 18000.00", "T 18000.00", "XX",
                                        "XX Net Profit From P&L A/c. 24000.00"}));
  EXPECT_EQ(fa.BSDebit, 92000);
  EXPECT_EQ(fa.BSCredit, 92000);
  EXPECT_EQ(fa.DifferenceText, "");
  EXPECT_EQ(Carry(), "P|P|24000; S||9000");

  TTrialBalance trial;
  ASSERT_TRUE(trial.Refresh(QDate(2024, 11, 1), QDate(2025, 10, 31)));
  auto text = [](const std::vector<TStatementLine>& lines) {
    Lines out;
    for (const TStatementLine& l : lines)
      out.push_back(l.RowType + (l.Descr.empty() ? "" : " " + l.Descr) +
                    (l.Amount != 0 ? " " + FormatFloat("0.00", l.Amount) : ""));
    return out;
  };
  EXPECT_EQ(text(trial.DebitRows),
            (Lines{"GH Opening Stock", "D Opening Stock 5000.00", "T 5000.00", "GH Purchase Accounts",
                   "D Purchase A/c. 40000.00", "T 40000.00", "GH Expenses (Direct)", "D Freight Inward 2000.00",
                   "T 2000.00", "GH Expenses (Indirect)", "D Rent A/c 6000.00", "D Salary A/c 3000.00", "T 9000.00",
                   "GH Fixed Assets", "D Machinery 15000.00", "T 15000.00", "GH Sundry Debtors",
                   "D Ram Stores 28000.00", "T 28000.00", "GH Bank Accounts", "D State Bank 40000.00", "T 40000.00"}));
  EXPECT_EQ(text(trial.CreditRows),
            (Lines{"GH Sales/Service Account", "D Sales A/c. 70000.00", "T 70000.00", "GH Income (Indirect)",
                   "D Interest Received 1000.00", "T 1000.00", "GH Capital Account", "D Capital A/c 50000.00",
                   "T 50000.00", "GH Sundry Creditors", "D Shah Suppliers 18000.00", "T 18000.00"}));
  EXPECT_EQ(trial.DebitTotal, 139000);
  EXPECT_EQ(trial.CreditTotal, 139000);

  // From 1 April of the rice mill's year the months from November are the earlier part.
  ASSERT_TRUE(fa.Refresh(QDate(2025, 4, 1), QDate(2025, 10, 31)));
  EXPECT_FALSE(fa.FromYearStart);
  EXPECT_EQ(fa.PrevStock, 12000);
}

// The edge cases of the statements, each on the fixture changed a little.
TEST_F(FinalAccountsTest, EdgeCases) {
  {
    SCOPED_TRACE("equal trading totals: no gross profit or loss");
    Journal("2025-03-31", purchase, bank, 42000);
    TFinalAccounts fa;
    fa.Refresh(QDate(2024, 4, 1), QDate(2025, 3, 31));
    EXPECT_EQ(fa.TradingDebit, fa.TradingCredit);
    EXPECT_EQ(Side(fa, false, "T").back(), "T 2000.00");
    EXPECT_EQ(Side(fa, true, "P").front(), "GH Income (Indirect)");
    // A loss of 8000 then: rent, salary less interest.
    EXPECT_EQ(Side(fa, true, "P").back(), "XX Net Loss Transfer to Capital A/c. 8000.00");
    EXPECT_EQ(Side(fa, false, "B").back(), "XX Net Loss From P&L A/c. 8000.00");
    EXPECT_EQ(Carry(), "P|L|-8000; S||9000");
    Journal("2025-03-31", bank, purchase, 42000);
  }
  {
    SCOPED_TRACE("closing stock 0: no stock lines, the carry still written");
    Data().ExecSQL("DELETE FROM trn_Clos");
    TFinalAccounts fa;
    fa.Refresh(QDate(2024, 4, 1), QDate(2025, 3, 31));
    EXPECT_EQ(Side(fa, true, "T"), (Lines{"GH Sales/Service Account", "D Sales A/c. 90000.00", "T 90000.00"}));
    for (const std::string& line : Side(fa, false, "B")) EXPECT_EQ(line.find("Stock-in-hand"), std::string::npos);
    EXPECT_EQ(Carry(), "P|P|25000; S||0");
    Data().ExecSQL("INSERT INTO trn_Clos (FirmID, FinYearID, CDate, Amount) VALUES (1, 2024, '2025-03-31', 9000)");
  }
  {
    // Its balances and the year's result stay out of the sheet, whose
    // balancing line is named for the side it stands on.
    SCOPED_TRACE("a balance in Profit & Loss A/c: no profit carried, Net Profit or Net Loss balancing");
    Journal("2025-03-31", pnl, bank, 60000);
    TFinalAccounts fa;
    fa.Refresh(QDate(2024, 4, 1), QDate(2025, 3, 31));
    EXPECT_TRUE(fa.HasPNLGroup);
    // Bank overdrawn 20000: liabilities 98000 against assets 72000.
    EXPECT_EQ(Side(fa, true, "B"), (Lines{"GH Capital Account", "D Capital A/c 50000.00", "T 50000.00",
                                          "GH Bank Accounts", "D State Bank 20000.00", "T 20000.00",
                                          "GH Sundry Creditors", "D Shah Suppliers 28000.00", "T 28000.00"}));
    EXPECT_EQ(Side(fa, false, "B").back(), "XX Net Profit 26000.00");
    EXPECT_EQ(fa.DifferenceText, "26000");
    EXPECT_EQ(fa.BSCredit, 98000);
    EXPECT_EQ(fa.BSDebit, 98000);
    EXPECT_EQ(Carry(), "P||0; S||9000");
    Journal("2025-03-31", bank, pnl, 60500);  // now 500 in credit: the assets exceed by 34500
    fa.Refresh(QDate(2024, 4, 1), QDate(2025, 3, 31));
    EXPECT_EQ(Side(fa, true, "B").back(), "XX Net Loss 34500.00");
    Journal("2025-03-31", pnl, bank, 500);
  }
  {
    SCOPED_TRACE("profit brought forward into the year that begins in 2021");
    Data().ExecSQL("UPDATE trn_Profit SET BF = 1500");
    TFinalAccounts fa;
    fa.FromYear = 2021;
    fa.ToYear = 2022;
    fa.Refresh(QDate(2024, 4, 1), QDate(2025, 3, 31));
    EXPECT_EQ(Side(fa, true, "B").back(), "XX Net Profit From Previous Period 2020-2021 1500.00");
    // Nothing else offsets it: the sheet shows the difference.
    EXPECT_EQ(Side(fa, false, "B").back(), "XX Difference 1500.00");
    EXPECT_EQ(fa.DifferenceText, "1500");
    Data().ExecSQL("UPDATE trn_Profit SET BF = -1500");
    fa.Refresh(QDate(2024, 4, 1), QDate(2025, 3, 31));
    EXPECT_EQ(Side(fa, false, "B").back(), "XX Net Loss From Previous Period 2020-2021 1500.00");
    Data().ExecSQL("UPDATE trn_Profit SET BF = 0");
  }
  {
    SCOPED_TRACE("no opening stock but items valued: the two information lines");
    Data().Execute("DELETE FROM mst_PartyOp WHERE PartyID = :id", {{":id", TValue{static_cast<long long>(stock)}}});
    TFinalAccounts fa;
    fa.Refresh(QDate(2024, 4, 1), QDate(2025, 3, 31));
    const Lines debit = Side(fa, false, "T");
    EXPECT_EQ(Lines(debit.begin(), debit.begin() + 4),
              (Lines{"GH Opening Stock", "D Opening Stock", "D 5000.00 Item Value", "D -5000.00 Differance"}));
    EXPECT_EQ(debit[4], "T");
    EXPECT_EQ(fa.OpeningTally().Message(),
              "Opening Balance Not Tally\n\rDebit=53000.00\n\rCredit=58000.00\n\rDiff.=-5000.00");
    EXPECT_EQ(fa.OpeningTally().Label(), "Opening Balance Not Tally (Diff.-5000.00)");
    Opening(stock, 5000, "Dr");
  }
  {
    SCOPED_TRACE("a rice mill: the bags beside the purchase and sale accounts");
    const long long bill = Voucher("trn_Purc", {{"BillDate", test::V("2024-06-01")}, {"Flag", test::V("P")}});
    Row("trn_PurcDetail", {{"ParentID", test::V(bill)}, {"Bags", test::V(120.0)}, {"Quantity", test::V(45.5)}});
    const long long sale = Voucher("trn_Sale", {{"BillDate", test::V("2024-06-02")}, {"Flag", test::V("S")}});
    Row("trn_SaleDetail", {{"ParentID", test::V(sale)}, {"Pcs", test::V(80.0)}, {"Quantity", test::V(30.25)}});
    TFinalAccounts fa;
    fa.RiceMill = true;
    fa.Refresh(QDate(2024, 4, 1), QDate(2025, 3, 31));
    EXPECT_EQ(Side(fa, false, "T")[5], "D Bags: 120, Qtls: 45.5");
    EXPECT_EQ(Side(fa, true, "T")[2], "D Bags: 80, Qtls: 30.25");
    EXPECT_EQ(fa.TradingDebit, 57000);
  }
}

// The share trading account's capital gains (or losses) stand behind one
// blank line on their side, one line each, and the difference balances them
// on the other side.
TEST_F(FinalAccountsTest, TheShareGainsStandTogetherBehindOneBlankLine) {
  struct Restore {
    ~Restore() { SetShareGainsSource({}); }
  } restore;
  const struct {
    double ltcg, stcg;
    bool gainSide;  // debit
    Lines gains, other;
  } cases[] = {
      {300, 200, false,
       {"XX", "XX Long Term Capital Gain Transfer to Balance Sheet 300.00",
        "XX Short Term Capital Gain Transfer to Balance Sheet 200.00"},
       {"XX", "XX Difference 500.00"}},
      {-300, -200, true,
       {"XX", "XX Long Term Capital Loss Transfer to Balance Sheet 300.00",
        "XX Short Term Capital Loss Transfer to Balance Sheet 200.00"},
       {"XX", "XX Difference 500.00"}},
      {-300, 200, false,
       {"XX", "XX Short Term Capital Gain Transfer to Balance Sheet 200.00", "XX", "XX Difference 100.00"},
       {"XX", "XX Long Term Capital Loss Transfer to Balance Sheet 300.00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ltcg) + " " + std::to_string(c.stcg));
    SetShareGainsSource([&c](TConnection&, int) {
      TShareGains g;
      g.TotalLTCG = c.ltcg;
      g.TotalSTCG = c.stcg;
      return g;
    });
    TFinalAccounts fa;
    fa.ShareModule = true;
    ASSERT_TRUE(fa.Refresh(QDate(2024, 4, 1), QDate(2025, 3, 31)));
    EXPECT_EQ(Side(fa, c.gainSide, "S"), c.gains);
    EXPECT_EQ(Side(fa, !c.gainSide, "S"), c.other);
  }
}

}  // namespace
}  // namespace tarn
