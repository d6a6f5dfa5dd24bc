/*
 * Checks the share gains from entered trades to finished figures: each test puts commodities, lots
 * and contract notes into the fixture's data file, computes the year and compares the result. The
 * first test runs a table of hand-worked cases through helpers that turn parts, holdings and
 * totals into text. The others look at the detail statement with its quarters, and at the
 * agreement of the sold amounts with the broker's ledger. Batch numbers in the expected texts are
 * those the calculation gives, not database ids.
 */
#include "shares/ShareGains.h"

#include <gtest/gtest.h>

#include <functional>

#include "finalaccounts/FinalAccounts.h"
#include "platform/Rounding.h"
#include "shares/SharesFixture.h"

namespace tarn {
namespace {

class ShareGains : public test::TSharesFixture {
 protected:
  // 2024 sets the bounds of the quarters only; notes of any date are read.
  TShareStock Compute() { return ComputeShareGains(Data(), 2024); }
  // Each sold part as "batch qty amount days cost LTCG|STCG gain".
  static std::vector<std::string> Parts(const TShareStock& s) {
    // The parts keep the order they were made in, so a comparison also checks the order of
    // matching.
    std::vector<std::string> out;
    for (const TShareSoldPart& p : s.sStock2)
      out.push_back(std::to_string(p.ParentID) + " " + FormatFloat("0.##", p.S_Qty) + " " +
                    FormatFloat("0.00", p.S_Amt) + " " + std::to_string(p.Days) + " " + FormatFloat("0.00", p.S_PAmt) +
                    (p.LTCG != 0 ? " LTCG " + FormatFloat("0.00", p.LTCG)
                                 : p.STCG != 0 ? " STCG " + FormatFloat("0.00", p.STCG) : std::string(" none")));
    return out;
  }
  // Each batch still held as "name yyyy-MM-dd qty value".
  static std::vector<std::string> Held(const TShareStock& s) {
    // Holdings come in the order of the sorted batches, by commodity id and then date, so the
    // sorting is checked too.
    std::vector<std::string> out;
    for (const TShareHolding& h : s.sShareSummary1)
      out.push_back(h.ItemName + " " + h.PDate.toString(Qt::ISODate).toStdString() + " " + FormatFloat("0.##", h.Qty) +
                    " " + FormatFloat("0.00", h.Amt));
    return out;
  }
  static std::string Results(const TShareStock& s) {
    return FormatFloat("0.00", s.ShareOpeningValue) + " " + FormatFloat("0.00", s.ShareClosingValue) + " " +
           FormatFloat("0.00", s.TotalLTCG) + " " + FormatFloat("0.00", s.TotalSTCG);
  }
};

// Each case worked out by hand from the first-in-first-out rules: the parts
// sold, the batches left, and opening value, closing value, long-term and
// short-term gains.
TEST_F(ShareGains, SalesAreMatchedOldestBatchFirstAndSplitByTheDaysHeld) {
  // trades enters the case's data through the fixture; the rest are the texts expected from Parts,
  // Held and Results.
  struct TCase {
    const char* what;
    std::function<void(ShareGains&)> trades;
    std::vector<std::string> parts, held;
    std::string results;
  } cases[] = {
      {"a note's charges go to its first buy line",
       [](ShareGains& t) {
         const long long infy = t.Commodity("INFY");
         // The charges of 50 make the cost 10050, so the 60 sold cost 6030 and gain 1170, and the
         // 40 left are worth 4020.
         t.Note("2024-05-01", {{"B", infy, 100, 10000}}, 50);
         t.Note("2024-06-01", {{"S", infy, 60, 7200}});
       },
       {"1 60 7200.00 32 6030.00 STCG 1170.00"}, {"INFY 2024-05-01 40 4020.00"}, "0.00 4020.00 0.00 1170.00"},
      {"150 sold against 100 and 80",
       [](ShareGains& t) {
         const long long tcs = t.Commodity("TCS");
         t.Lot(tcs, "2023-05-01", 100, 5000);
         t.Note("2024-05-01", {{"B", tcs, 80, 4800}});
         // The older batch takes 9300 * 100 / 150 = 6200. The other 50 take 3100 and cost 4800 *
         // 50 / 80 = 3000.
         t.Note("2024-06-01", {{"S", tcs, 150, 9300}});
       },
       {"1 100 6200.00 398 5000.00 LTCG 1200.00", "2 50 3100.00 32 3000.00 STCG 100.00"},
       {"TCS 2024-05-01 30 1800.00"}, "5000.00 1800.00 1200.00 100.00"},
      {"held 364 days apart is long term, one day less short, the same day one day",
       [](ShareGains& t) {
         const long long a = t.Commodity("A"), b = t.Commodity("B"), c = t.Commodity("C");
         t.Lot(a, "2023-01-10", 10, 1000);
         t.Lot(b, "2023-01-10", 10, 1000);
         // From 10 January 2023 it is 363 days to 8 January 2024 and 364 to the 9th. Counting both
         // end days makes 364 and 365, one on each side of the LongTermDays limit.
         t.Note("2024-01-08", {{"S", b, 10, 1500}});
         // Both of these sales are dated before 1 April 2024 and still count in the totals.
         t.Note("2024-01-09", {{"S", a, 10, 1500}});
         t.Note("2024-07-01", {{"B", c, 10, 1000}, {"S", c, 10, 1100}});
       },
       {"2 10 1500.00 364 1000.00 STCG 500.00", "1 10 1500.00 365 1000.00 LTCG 500.00",
        "3 10 1100.00 1 1000.00 STCG 100.00"},
       {}, "2000.00 0.00 500.00 600.00"},
      {"a commodity never bought, and a sale beyond its batch",
       [](ShareGains& t) {
         const long long tata = t.Commodity("TATA"), wipro = t.Commodity("WIPRO");
         t.Lot(wipro, "2024-03-01", 10, 1000);
         // The WIPRO lot is batch 1, the TATA sale makes batch 2, and the 5 WIPRO beyond the lot
         // make batch 3. The 1800 splits into 1800 * 10 / 15 = 1200 and the remaining 600.
         t.Note("2024-07-01", {{"S", tata, 5, 500}, {"S", wipro, 15, 1800}});
       },
       {"2 5 500.00 1 0.00 STCG 500.00", "1 10 1200.00 123 1000.00 STCG 200.00", "3 5 600.00 1 0.00 STCG 600.00"},
       {"TATA 2024-07-01 -5 0.00", "WIPRO 2024-07-01 -5 0.00"}, "1000.00 0.00 0.00 1300.00"},
      {"a sale before a later purchase counts its days all the same",
       [](ShareGains& t) {
         const long long itc = t.Commodity("ITC");
         t.Note("2024-08-01", {{"B", itc, 10, 1000}});
         // The sale finds the August batch because all buys are batched first. The dates are 31
         // days apart in either direction, and one more makes 32.
         t.Note("2024-07-01", {{"S", itc, 10, 1200}});
       },
       {"1 10 1200.00 32 1000.00 STCG 200.00"}, {}, "0.00 0.00 0.00 200.00"},
      {"a note's sale expenses come off its first sale",
       [](ShareGains& t) {
         const long long hdfc = t.Commodity("HDFC");
         t.Note("2024-05-01", {{"B", hdfc, 100, 10000}});
         // The 0 is the buy charges and the 20 the sale deductions: the first sale counts 3600 -
         // 20 = 3580, the second its full 3600.
         t.Note("2024-06-01", {{"S", hdfc, 30, 3600}, {"S", hdfc, 30, 3600}}, 0, 20);
       },
       {"1 30 3580.00 32 3000.00 STCG 580.00", "1 30 3600.00 32 3000.00 STCG 600.00"},
       {"HDFC 2024-05-01 40 4000.00"}, "0.00 4000.00 0.00 1180.00"},
      {"a part sold at its cost has no gain", 
       [](ShareGains& t) {
         const long long l = t.Commodity("LT");
         t.Lot(l, "2024-01-01", 10, 1000);
         // 1000 less a cost of 1000 is 0, so the part is neither a long-term nor a short-term
         // gain.
         t.Note("2024-06-01", {{"S", l, 10, 1000}});
       },
       {"1 10 1000.00 153 1000.00 none"}, {}, "1000.00 0.00 0.00 0.00"},
      {"batches of one date are sold from in the order they were made",
       [](ShareGains& t) {
         const long long x = t.Commodity("X");
         t.Lot(x, "2023-05-01", 10, 1000);
         // The different costs show which lot was used: the first gives a gain of 3000 - 1000 =
         // 2000, where this one would give 1000.
         t.Lot(x, "2023-05-01", 10, 2000);
         t.Note("2024-06-01", {{"S", x, 10, 3000}});
       },
       {"1 10 3000.00 398 1000.00 LTCG 2000.00"}, {"X 2023-05-01 10 2000.00"}, "3000.00 2000.00 2000.00 0.00"},
      {"no trades at all", [](ShareGains&) {}, {}, {}, "0.00 0.00 0.00 0.00"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one data file, so the notes and commodities of the case before are cleared
    // first.
    Data().ExecSQL("DELETE FROM trn_Share; DELETE FROM mst_oItem;");
    c.trades(*this);
    const TShareStock stock = Compute();
    EXPECT_EQ(Parts(stock), c.parts);
    EXPECT_EQ(Held(stock), c.held);
    EXPECT_EQ(Results(stock), c.results);
  }
}

// The detail statement of the worked example: purchase, sale and balance
// rows; the summary and the quarter the sale falls in.
TEST_F(ShareGains, TheStatementShowsEachBatchWithItsSalesAndWhatIsLeft) {
  const long long infy = Commodity("INFY");
  // With the charges, 100 cost 10050, which is 1005 for every ten; the costs below rest on this.
  Note("2024-05-01", {{"B", infy, 100, 10000}}, 50);
  Note("2024-09-15", {{"S", infy, 60, 7200}});
  Note("2024-09-16", {{"S", infy, 10, 1000}});
  const TShareStock s = Compute();
  using K = TShareStockRow::TKind;
  // One batch gives one purchase row, a row for each of its two sales and one balance row.
  ASSERT_EQ(s.sStock.size(), 4u);
  EXPECT_EQ(s.sStock[0].Kind, K::Purchase);
  EXPECT_EQ(s.sStock[0].ItemName, "INFY");
  EXPECT_EQ(s.sStock[0].P_Date, QDate(2024, 5, 1));
  EXPECT_EQ(s.sStock[0].P_Amt, 10050);
  EXPECT_EQ(s.sStock[1].Kind, K::Sale);
  // 1 May to 15 September is 138 days with both ends counted, so the short-term pair is filled and
  // the long-term pair stays 0.
  EXPECT_EQ((std::vector<double>{s.sStock[1].P_AmtS, s.sStock[1].S_AmtS, s.sStock[1].P_AmtL, s.sStock[1].S_AmtL}),
            (std::vector<double>{6030, 7200, 0, 0}));
  // 10 more at 1005.00 a part's cost: a loss of 5.00.
  EXPECT_EQ(s.sStock[2].STCG, -5);
  EXPECT_EQ(s.sStock[3].Kind, K::Balance);
  EXPECT_EQ(s.sStock[3].B_Qty, 30);
  EXPECT_EQ(s.sStock[3].B_Amt, 3015);
  ASSERT_EQ(s.sShareSummary.size(), 1u);
  EXPECT_EQ(s.sShareSummary[0].Qty, 30);
  EXPECT_EQ(s.sShareSummary[0].Amt, 3015);
  // 15 September is the first part of the year, 16 September the second.
  ASSERT_EQ(s.sShareQtr.size(), 8u);
  EXPECT_EQ(s.sShareQtr[0].Period, "01/04/2024 To 15/09/2024");
  // The long-term periods are rows 0 to 3 and the short-term ones 4 to 7, so row 7 is the last
  // short-term period.
  EXPECT_EQ(s.sShareQtr[7].Period, "16/03/2025 To 31/03/2025");
  std::vector<std::string> quarters;
  // Only periods with a figure are listed, so the comparison also shows that the other six stayed
  // empty.
  for (const TShareQuarterRow& q : s.sShareQtr)
    if (q.Purc != 0 || q.Sale != 0 || q.Profit != 0 || q.Loss != 0)
      quarters.push_back(q.Type + " " + std::to_string(q.Qtr) + " " + FormatFloat("0.00", q.Purc) + " " +
                         FormatFloat("0.00", q.Sale) + " " + FormatFloat("0.00", q.Profit) + " " +
                         FormatFloat("0.00", q.Loss));
  // The loss of the second sale, 1000 - 1005, stands as a positive 5.00 in the last column.
  EXPECT_EQ(quarters, (std::vector<std::string>{"STCG 1 6030.00 7200.00 1170.00 0.00",
                                                "STCG 2 1005.00 1000.00 0.00 5.00"}));
}

// What the gains count as sold is what the broker's ledger credits to the
// share sales: the notes' sale expenses are off both.
TEST_F(ShareGains, TheSalesTheGainsCountAreTheLedgersShareSales) {
  const long long hdfc = Commodity("HDFC");
  Note("2024-05-01", {{"B", hdfc, 100, 10000}}, 50);
  Note("2024-06-01", {{"S", hdfc, 30, 3600}, {"S", hdfc, 30, 3600}}, 0, 20);
  // The sales come to 3580 + 3600 + (2500 - 12.5) = 9667.5. They use 80 of the 100 bought, so no
  // oversale is involved.
  Note("2024-07-01", {{"S", hdfc, 20, 2500}}, 0, 12.5);
  double sold = 0;
  for (const TShareSoldPart& p : Compute().sStock2) sold += p.S_Amt;
  double ledgerSales = 0, ledgerPurchases = 0;
  for (const TAccountBalance& a : StatementLedger(&Data(), FinYearStart, FinYearEnd)) {
    // The ledger carries the sales as a negative balance, so the sign is turned before comparing.
    if (a.partyID == ShareSalesAccountID) ledgerSales = -a.balance;
    if (a.partyID == SharePurchaseAccountID) ledgerPurchases = a.balance;
  }
  EXPECT_DOUBLE_EQ(ledgerSales, 9667.5);
  EXPECT_DOUBLE_EQ(sold, ledgerSales);
  // The buy charges are part of the ledger's purchases as they are of the batch's cost: 10000 +
  // 50.
  EXPECT_DOUBLE_EQ(ledgerPurchases, 10050);
}

}  // namespace
}  // namespace tarn
