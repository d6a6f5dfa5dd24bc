// The rice mill's statements over a hand-made December: every figure below is
// worked out by hand from the fixture's rows (see RiceMillFixture.h).
#include "industry/RiceMill.h"

#include <gtest/gtest.h>

#include <sstream>

#include "industry/RiceMillFixture.h"

namespace tarn {
namespace {

const QDate kDec1(2024, 12, 1), kDec31(2024, 12, 31);

std::string Figures(std::initializer_list<double> values) {
  std::ostringstream out;
  bool first = true;
  for (double v : values) {
    out << (first ? "" : " ") << v;
    first = false;
  }
  return out.str();
}

class RiceMill : public test::RiceMillFixture {
 protected:
  TRiceMovements Read(const QDate& from, const QDate& to) {
    return TRiceMillReader(Data(), 2024, IsCashAccount).Read(from, to);
  }
};

TEST_F(RiceMill, OpeningsAreTheYearsStockAndWhatMovedBefore) {
  // Paddy 1000 + 300 bought - 400 milled (the return and the other year's 500 left out);
  // rice 200 + 250 made - 100 sold; broken 30 made; bran 20 made (its -5 opening is
  // no stock); param 4 made. Paddy received and rice issued change nothing.
  const TRiceMovements dec = Read(kDec1, kDec31);
  EXPECT_EQ(Figures({dec.openings[kPaddy], dec.openings[kRice], dec.openings[kBroken], dec.openings[kBran],
                     dec.openings[kParam]}),
            "900 350 30 20 4");
  // The first day of the year: the year's opening stock alone.
  const TRiceMovements april = Read(QDate(2024, 4, 1), QDate(2024, 4, 30));
  EXPECT_EQ(Figures({april.openings[kPaddy], april.openings[kRice], april.openings[kBroken], april.openings[kBran],
                     april.openings[kParam]}),
            "1000 200 0 0 0");
  // Who sold: the account's GSTIN and state, or the bill's own for the cash account; none for a lost account.
  ASSERT_EQ(dec.purchases.size(), 7u);  // returns left out, lines of every group kept
  EXPECT_EQ(dec.purchases[2].party.name, "Ramesh");
  EXPECT_FALSE(dec.purchases[2].party.Dealer());
  EXPECT_TRUE(dec.purchases[3].party.Dealer());
  EXPECT_EQ(dec.purchases[3].party.stateID, "27");
  EXPECT_EQ(dec.purchases[4].group, -1);  // sacks
  EXPECT_EQ(dec.purchases[5].group, -1);  // husk is "Other"
  ASSERT_EQ(dec.sales.size(), 5u);
  EXPECT_EQ(dec.sales[3].party.stateID, "24");
  EXPECT_EQ(dec.sales[4].party.stateID, "");
  ASSERT_EQ(dec.milling.size(), 5u);
  // The year's read, whose bills find their accounts otherwise, judges December's lines alike.
  auto parties = [](const std::vector<TRiceLine>& lines) {
    std::vector<std::string> out;
    for (const TRiceLine& l : lines)
      if (l.date.month() == 12)
        out.push_back(l.billNo + "|" + l.party.gstin + "|" + l.party.stateID + "|" + l.party.name + "|" + l.party.city);
    return out;
  };
  const TRiceMovements year = Read(QDate(2024, 4, 1), QDate(2025, 3, 31));
  EXPECT_EQ(parties(year.purchases), parties(dec.purchases));
  EXPECT_EQ(parties(year.sales), parties(dec.sales));
  EXPECT_EQ(parties(dec.sales)[4], "S-5||||");
}

TEST_F(RiceMill, AMCStatementByDayWithTheRateInForce) {
  TRiceMillReader reader(Data(), 2024, IsCashAccount);
  TMarketFeeRates rates(System());
  const std::vector<TAMCDay> days = AMCStatement(reader.Purchases(kDec1, kDec31), reader.GeneralPayments(kDec1, kDec31),
                                                 [&](const QDate& d) { return rates.RateOn(d); });
  std::vector<std::string> shown;
  for (const TAMCDay& d : days)
    shown.push_back(d.date.toString("dd").toStdString() + ": " +
                    Figures({d.MQty, d.DQty, d.TQty, d.MAmt, d.DAmt, d.TAmt, d.FeeRate, d.MFee, d.DFee, d.TFee, d.MPay,
                             d.DPay, d.TPay}));
  // 5th: market 100 (dealer) + 30 (cash bill with a GSTIN), direct 50 (cash bill without);
  //      1 % from the 1st on the day's amounts: 2600.80 -> 26.008 -> 26.01 (bill by bill
  //      it would be 20.00 + 6.00), 1000 -> 10; the farmer's payment is direct.
  // 10th: the blank-state farmer 20.5 for 410.25 at 1.5 % -> 6.15375 -> 6.15.
  // 12th: a general payment alone, the rate shown, no fee (the GST payment and the receipt left out).
  EXPECT_EQ(shown, (std::vector<std::string>{"05: 130 50 180 2600.8 1000 3600.8 1 26.01 10 36.01 0 1500 1500",
                                             "10: 0 20.5 20.5 0 410.25 410.25 1.5 0 6.15 6.15 0 0 0",
                                             "12: 0 0 0 0 0 0 1.5 0 0 0 5000 0 5000"}));
  EXPECT_EQ(rates.RateOn(QDate(2024, 10, 31)), 0);
  EXPECT_EQ(rates.RateOn(QDate(2024, 11, 30)), 0.5);
  EXPECT_EQ(rates.RateOn(QDate(2024, 12, 9)), 1);
}

struct TRegisterCase {
  bool detail;
  std::vector<std::string> rows;  // date: openings P R BR B PM | purchases | production | sales | closings
};

std::string Shown(const TBRegisterRow& r) {
  auto five = [](const TByRiceGroup& g) { return Figures({g[kPaddy], g[kRice], g[kBroken], g[kBran], g[kParam]}); };
  return (r.openingRow ? std::string("op ") : r.date.toString("dd ").toStdString()) +
         (r.hasOpening ? five(r.opening) : "-") + " | " + Figures({r.farmer, r.dealer}) + " " + five(r.purchase) +
         " | " + five(r.production) + " | " + five(r.sale) + " | " + five(r.closing) +
         (r.name.empty() ? "" : " " + r.name + "/" + r.city + "/" + r.billNo) +
         (r.saleBillNo.empty() ? "" : " " + r.saleBillNo);
}

// A period's lines in the order of their bills, a bill's in theirs, read
// through the bills where the period holds few of them (December, after three
// January purchases) and in one pass over every line where it holds most (the
// year): a line of P-2 typed after every other bill stays with P-2, and a
// line without a bill is in neither.
TEST_F(RiceMill, APeriodsLinesComeInTheOrderOfTheirBillsHoweverTheyAreRead) {
  const TValue p2 = Data().Scalar("SELECT mainID FROM trn_Purc WHERE BillNo1 = 'P-2'");
  for (const char* no : {"P-7", "P-8", "P-9"}) Bill("trn_Purc", "P", "2025-01-10", farmer, no, {{paddy, 1, 20}});
  Data().Execute("INSERT INTO trn_PurcDetail (ParentID, ItemID, Quantity, Net) VALUES (:p, :i, 4, 80)",
                 {{":p", p2}, {":i", TValue{paddy}}});
  Data().Execute("INSERT INTO trn_PurcDetail (ParentID, ItemID, Quantity, Net) VALUES (NULL, :i, 9, 90)",
                 {{":i", TValue{paddy}}});
  auto shown = [](const std::vector<TRiceLine>& lines) {
    std::string text;
    for (const TRiceLine& l : lines)
      text += (text.empty() ? "" : "; ") + l.billNo + " " + Figures({l.quantity, l.net}) + " " +
              std::to_string(l.group) + " " + l.party.name + " " + std::to_string(l.date.day());
    return text;
  };
  const std::string december =
      "P-2 100 2000.4 0 Shiv Traders 5; P-2 10 300 1 Shiv Traders 5; P-2 4 80 0 Shiv Traders 5; "
      "P-3 50 1000 0 Ramesh 5; P-4 30 600.4 0 Gopal 5; P-5 7 70 -1 Kanu Patel 5; P-5 2 20 -1 Kanu Patel 5; "
      "P-6 20.5 410.25 0 Lalji Bhai 10";
  TRiceMillReader reader(Data(), 2024, IsCashAccount);
  EXPECT_EQ(shown(reader.Purchases(QDate(2024, 12, 5), QDate(2024, 12, 10))), december);
  EXPECT_EQ(shown(reader.Purchases(QDate(2024, 4, 1), QDate(2025, 3, 31))),
            "P-1 300 6000 0 Shiv Traders 15; " + december +
                "; P-7 1 20 0 Kanu Patel 10; P-8 1 20 0 Kanu Patel 10; P-9 1 20 0 Kanu Patel 10");
}

TEST_F(RiceMill, BRegisterByDayAndByLine) {
  const TRiceMovements dec = Read(kDec1, kDec31);
  const TRegisterCase cases[] = {
      {false,
       {"op 900 350 30 20 4 | 0 0 0 0 0 0 0 | 0 0 0 0 0 | 0 0 0 0 0 | 900 350 30 20 4",
        "05 900 350 30 20 4 | 50 130 180 10 0 0 0 | 0 0 0 0 0 | 0 0 0 0 0 | 1080 360 30 20 4",
        "10 1080 360 30 20 4 | 20.5 0 20.5 0 0 0 0 | 150 95 7 5 1 | 0 0 0 0 0 | 950.5 455 37 25 5",
        "20 950.5 455 37 25 5 | 0 0 0 0 0 0 0 | 0 0 0 0 0 | 10 52 5 3 0 | 940.5 403 32 22 5"}},
      {true,
       {"op 900 350 30 20 4 | 0 0 0 0 0 0 0 | 0 0 0 0 0 | 0 0 0 0 0 | 900 350 30 20 4",
        "05 900 350 30 20 4 | 0 100 100 0 0 0 0 | 0 0 0 0 0 | 0 0 0 0 0 | 1000 350 30 20 4 Shiv Traders/Anand/P-2",
        "05 1000 350 30 20 4 | 0 0 0 10 0 0 0 | 0 0 0 0 0 | 0 0 0 0 0 | 1000 360 30 20 4 Shiv Traders/Anand/P-2",
        "05 1000 360 30 20 4 | 50 0 50 0 0 0 0 | 0 0 0 0 0 | 0 0 0 0 0 | 1050 360 30 20 4 Ramesh/Anand/P-3",
        "05 1050 360 30 20 4 | 0 30 30 0 0 0 0 | 0 0 0 0 0 | 0 0 0 0 0 | 1080 360 30 20 4 Gopal/Surat/P-4",
        "05 1080 360 30 20 4 | 0 0 0 0 0 0 0 | 0 0 0 0 0 | 0 0 0 0 0 | 1080 360 30 20 4 Kanu Patel/Borsad/P-5",
        "05 1080 360 30 20 4 | 0 0 0 0 0 0 0 | 0 0 0 0 0 | 0 0 0 0 0 | 1080 360 30 20 4 Kanu Patel/Borsad/P-5",
        "10 1080 360 30 20 4 | 20.5 0 20.5 0 0 0 0 | 0 0 0 0 0 | 0 0 0 0 0 | 1100.5 360 30 20 4 Lalji Bhai/Petlad/P-6",
        "10 1100.5 360 30 20 4 | 0 0 0 0 0 0 0 | 150 0 0 0 0 | 0 0 0 0 0 | 950.5 360 30 20 4",
        "10 950.5 360 30 20 4 | 0 0 0 0 0 0 0 | 0 95 0 0 0 | 0 0 0 0 0 | 950.5 455 30 20 4",
        "10 950.5 455 30 20 4 | 0 0 0 0 0 0 0 | 0 0 7 0 0 | 0 0 0 0 0 | 950.5 455 37 20 4",
        "10 950.5 455 37 20 4 | 0 0 0 0 0 0 0 | 0 0 0 5 0 | 0 0 0 0 0 | 950.5 455 37 25 4",
        "10 950.5 455 37 25 4 | 0 0 0 0 0 0 0 | 0 0 0 0 1 | 0 0 0 0 0 | 950.5 455 37 25 5",
        "20 950.5 455 37 25 5 | 0 0 0 0 0 0 0 | 0 0 0 0 0 | 0 50 0 0 0 | 950.5 405 37 25 5 S-2",
        "20 950.5 405 37 25 5 | 0 0 0 0 0 0 0 | 0 0 0 0 0 | 10 0 0 0 0 | 940.5 405 37 25 5 S-2",
        "20 940.5 405 37 25 5 | 0 0 0 0 0 0 0 | 0 0 0 0 0 | 0 0 5 0 0 | 940.5 405 32 25 5 S-3",
        "20 940.5 405 32 25 5 | 0 0 0 0 0 0 0 | 0 0 0 0 0 | 0 0 0 3 0 | 940.5 405 32 22 5 S-4",
        "20 940.5 405 32 22 5 | 0 0 0 0 0 0 0 | 0 0 0 0 0 | 0 2 0 0 0 | 940.5 403 32 22 5 S-5"}},
  };
  for (const TRegisterCase& c : cases) {
    SCOPED_TRACE(c.detail ? "detail" : "summary");
    std::vector<std::string> shown;
    for (const TBRegisterRow& r : BRegister(dec, kDec1, c.detail)) shown.push_back(Shown(r));
    EXPECT_EQ(shown, c.rows);
  }
  // No openings and nothing moved: no rows; openings adding up to nothing make no opening row.
  TRiceMovements none;
  EXPECT_TRUE(BRegister(none, kDec1, false).empty());
  none.openings = {10, -10, 0, 0, 0};
  none.sales.push_back({QDate(2024, 12, 3), kRice, 1, 0, "S-9", {}});
  const auto rows = BRegister(none, kDec1, false);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(Shown(rows[0]), "03 - | 0 0 0 0 0 0 0 | 0 0 0 0 0 | 0 1 0 0 0 | 0 -1 0 0 0");
}

// By line, rows of one date follow the purchases, then the milling, then the
// sales, each kind's in the order of its lines, whatever order of dates the
// lines of each kind come in.
TEST(RiceMillBRegister, ByLineInDateOrderThenKindThenLine) {
  TRiceMovements m;
  const QDate d3(2024, 12, 3), d12(2024, 12, 12);
  const TRiceParty farmer{"", "24", "Ramesh", "Anand"};
  m.purchases = {
      {d12, kPaddy, 4, 0, "P-1", farmer}, {d3, kPaddy, 1, 0, "P-2", farmer}, {d3, kRice, 2, 0, "P-3", farmer}};
  m.milling = {{d12, kPaddy, 3}, {d3, kBran, 1}};
  m.sales = {{d12, kRice, 1, 0, "S-1", {}}, {d3, kRice, 1, 0, "S-2", {}}, {d12, kBran, 1, 0, "S-3", {}}};
  std::vector<std::string> shown;
  for (const TBRegisterRow& r : BRegister(m, d3, true))
    shown.push_back(r.date.toString("dd ").toStdString() + r.billNo + r.saleBillNo + " " +
                    Figures({r.closing[kPaddy], r.closing[kRice], r.closing[kBran]}));
  EXPECT_EQ(shown, (std::vector<std::string>{"03 P-2 1 0 0", "03 P-3 1 2 0", "03  1 2 1", "03 S-2 1 1 1",
                                             "12 P-1 5 1 1", "12  2 1 1", "12 S-1 2 0 1", "12 S-3 2 0 0"}));
}

TEST_F(RiceMill, YieldWithAndWithoutUnaccountedMilling) {
  const auto rows = BRegister(Read(kDec1, kDec31), kDec1, false);
  // Paddy 900 + 200.5 bought - 10 sold - 940.5 left = 150 issued; the products
  // 95 + 7 + 5 + 1 = 108 are 142.11 of paddy at 76 %, so U/M = 7.89.
  const auto one = Yield(rows, true);
  ASSERT_TRUE(one);
  EXPECT_EQ(Figures({one->opening, one->purchase, one->sales, one->closing}), "900 200.5 10 940.5");
  EXPECT_NEAR(one->unaccounted, 7.89, 1e-9);
  EXPECT_DOUBLE_EQ(one->milling, 142.11);
  // Rice, broken, param, bran: sales, opening, purchase, closing, production, yield.
  const char* const yield1[] = {"52 350 10 403 95 66.85", "5 30 0 32 7 4.93", "0 4 0 5 1 0.7", "3 20 0 22 5 3.52"};
  const char* const yield2[] = {"52 350 10 403 95 63.33", "5 30 0 32 7 4.67", "0 4 0 5 1 0.67", "3 20 0 22 5 3.33"};
  const auto two = Yield(rows, false);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->unaccounted, 0);
  EXPECT_DOUBLE_EQ(two->milling, 150);
  for (size_t p = 0; p < 4; ++p) {
    const TProductYield& a = one->products[p];
    const TProductYield& b = two->products[p];
    EXPECT_EQ(Figures({a.sales, a.opening, a.purchase, a.closing, a.production, a.yield}), yield1[p]);
    EXPECT_EQ(Figures({b.sales, b.opening, b.purchase, b.closing, b.production, b.yield}), yield2[p]);
  }
  // By line, the rows hold mostly nothing: their sums are the day rows' own.
  const auto byLine = Yield(BRegister(Read(kDec1, kDec31), kDec1, true), true);
  ASSERT_TRUE(byLine);
  EXPECT_EQ(Figures({byLine->opening, byLine->purchase, byLine->sales, byLine->closing, byLine->milling}),
            "900 200.5 10 940.5 142.11");
  for (size_t p = 0; p < 4; ++p) {
    const TProductYield& a = byLine->products[p];
    EXPECT_EQ(Figures({a.sales, a.opening, a.purchase, a.closing, a.production, a.yield}), yield1[p]);
  }
  EXPECT_FALSE(Yield({}, true));
  // Nothing milled: every yield 0.
  TBRegisterRow still;
  still.opening = still.closing = {5, 5, 0, 0, 0};
  const auto idle = Yield({still}, false);
  ASSERT_TRUE(idle);
  EXPECT_EQ(idle->milling, 0);
  EXPECT_EQ(idle->products[0].yield, 0);
}

TEST_F(RiceMill, CRegisterByStateAndKindOfSeller) {
  const auto tabs = CRegister(Read(kDec1, kDec31), kDec1, "24");
  auto shown = [&](int g) {
    std::vector<std::string> out;
    for (const TCRegisterRow& r : tabs[g])
      out.push_back(r.date.toString("dd ").toStdString() + (r.hasOpening ? Figures({r.opening}) : "-") + " | " +
                    (g == kPaddy ? Figures({r.farmerIn, r.dealerIn, r.farmerOut, r.dealerOut, r.purchaseTotal,
                                            r.milling, r.sales})
                                 : Figures({r.purchaseIn, r.purchaseOut, r.production, r.saleIn, r.saleOut})) +
                    " | " + Figures({r.closing}));
    return out;
  };
  // Paddy: the dealer here 100, the cash bill without GSTIN here 50, the cash bill
  // with one from state 27 30; the farmer of no state counts as another state's.
  EXPECT_EQ(shown(kPaddy), (std::vector<std::string>{"01 900 | 0 0 0 0 0 0 0 | 900",
                                                     "05 900 | 50 100 0 30 180 0 0 | 1080",
                                                     "10 1080 | 0 0 20.5 0 20.5 150 0 | 950.5",
                                                     "20 950.5 | 0 0 0 0 0 0 10 | 940.5"}));
  // Rice: sold to state 27 and to the lost account, both another state's.
  EXPECT_EQ(shown(kRice), (std::vector<std::string>{"01 350 | 0 0 0 0 0 | 350", "05 350 | 10 0 0 0 0 | 360",
                                                    "10 360 | 0 0 95 0 0 | 455", "20 455 | 0 0 0 0 52 | 403"}));
  EXPECT_EQ(shown(kBroken), (std::vector<std::string>{"01 30 | 0 0 0 0 0 | 30", "10 30 | 0 0 7 0 0 | 37",
                                                      "20 37 | 0 0 0 5 0 | 32"}));
  // The cash sale is in this state by the bill, whatever the master says.
  EXPECT_EQ(shown(kBran), (std::vector<std::string>{"01 20 | 0 0 0 0 0 | 20", "10 20 | 0 0 5 0 0 | 25",
                                                    "20 25 | 0 0 0 3 0 | 22"}));
  EXPECT_EQ(shown(kParam), (std::vector<std::string>{"01 4 | 0 0 0 0 0 | 4", "10 4 | 0 0 1 0 0 | 5"}));
  // April: an opening row only for the groups whose opening is above nothing.
  const auto april = CRegister(Read(QDate(2024, 4, 1), QDate(2024, 4, 30)), QDate(2024, 4, 1), "24");
  EXPECT_EQ(april[kPaddy].size(), 1u);
  EXPECT_EQ(april[kRice].size(), 1u);
  EXPECT_TRUE(april[kBroken].empty() && april[kBran].empty() && april[kParam].empty());
}

TEST(RicePeriod, ValidWithinTheYear) {
  const QDate start(2024, 4, 1), end(2025, 3, 31);
  struct {
    QDate from, to;
    bool valid;
  } const cases[] = {
      {QDate(2024, 12, 1), QDate(2024, 12, 31), true},  {QDate(2024, 12, 5), QDate(2024, 12, 5), true},
      {start, end, true},                               {QDate(2024, 3, 31), QDate(2024, 4, 30), false},
      {QDate(2025, 3, 1), QDate(2025, 4, 1), false},    {QDate(2024, 12, 6), QDate(2024, 12, 5), false},
      {QDate(), QDate(2024, 12, 5), false},
  };
  for (const auto& c : cases) EXPECT_EQ(ValidRicePeriod(c.from, c.to, start, end), c.valid) << c.from.toString().toStdString();
}

}  // namespace
}  // namespace tarn
