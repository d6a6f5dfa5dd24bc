#include "partners/PartnerPostings.h"

#include <gtest/gtest.h>

#include "partners/PartnerRatios.h"
#include "testsupport/LedgerTestFixture.h"

namespace tarn {
namespace {

using test::V;

std::vector<THavalaRow> RowsOf(const std::vector<double>& shares) {
  std::vector<THavalaRow> rows;
  for (size_t i = 0; i < shares.size(); ++i) rows.push_back({static_cast<long long>(i + 1), "", shares[i], 0});
  return rows;
}

// The shares of the absolute result, the first partner taking what the
// rounding and the percentages leave.
TEST(ShareOut, AmountsAddUpToTheResultWithTheRestOnTheFirstPartner) {
  struct TCase {
    double netProfit;
    std::vector<double> shares, amounts;
  } cases[] = {
      {100, {33.33, 33.33, 33.33}, {33.34, 33.33, 33.33}},
      {100, {66.67, 33.34}, {66.66, 33.34}},  // 66.67 + 33.34 would be 100.01
      {1000, {10, 10}, {900, 100}},           // remuneration of 10 % each
      {-2500, {50, 50}, {1250, 1250}},        // a loss is shared as its absolute value
      {0, {50, 50}, {0, 0}},
      {900, {50, 30}, {630, 270}},            // percentages short of 100: the first takes the rest
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.netProfit);
    std::vector<THavalaRow> rows = RowsOf(c.shares);
    ShareOut(c.netProfit, rows);
    ASSERT_EQ(rows.size(), c.amounts.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_DOUBLE_EQ(rows[i].Amount, c.amounts[i]) << i;
  }
}

TEST(NetProfitText, ProfitAboveZeroElseLossWithItsSign) {
  EXPECT_EQ(NetProfitText(1000), " Net Profit : 1000.00");
  EXPECT_EQ(NetProfitText(-2500), " Net Loss : -2500.00");
  EXPECT_EQ(NetProfitText(0), " Net Loss : 0.00");
}

std::string LinesText(const std::vector<TJournalLine>& lines) {
  std::string out;
  for (const TJournalLine& l : lines)
    out += (out.empty() ? "" : "; ") + std::to_string(l.partyID) + " " + l.drCr + " " +
           test::Figure(l.drCr == "Dr" ? l.debit : l.credit) + (l.debit != 0 && l.credit != 0 ? " both" : "");
  return out;
}

// The counter-account (99) first; every line positive on its side, the
// journal's two sides equal.
TEST(HavalaLines, CounterAccountAgainstThePartnersEveryLinePositive) {
  auto rows = [](std::vector<double> amounts) {
    std::vector<THavalaRow> out;
    for (size_t i = 0; i < amounts.size(); ++i) out.push_back({static_cast<long long>(i + 1), "", 0, amounts[i]});
    return out;
  };
  struct TCase {
    const char* what;
    double netProfit;
    std::vector<double> amounts;
    std::string lines;
  } cases[] = {
      {"profit shared", 100, {66.66, 33.34}, "99 Dr 100; 1 Cr 66.66; 2 Cr 33.34"},
      {"loss shared", -2500, {1250, 1250}, "99 Cr 2500; 1 Dr 1250; 2 Dr 1250"},
      {"nothing to share", 0, {0, 0}, ""},
      {"a partner without a share has no line", 1000, {1000, 0}, "99 Dr 1000; 1 Cr 1000"},
      // Interest: a partner whose capital stood on the debit side is charged.
      {"interest with a debit partner", 5000, {12000, -500}, "99 Dr 11500; 1 Cr 12000; 2 Dr 500"},
      {"interest in a loss year", -100, {12000}, "99 Cr 12000; 1 Dr 12000"},
      {"interest with no profit", 0, {12000}, "99 Cr 12000; 1 Dr 12000"},
      {"charges above credits", 100, {100, -300}, "99 Cr 200; 1 Cr 100; 2 Dr 300"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<TJournalLine> lines = HavalaLines(c.netProfit, 99, rows(c.amounts));
    EXPECT_EQ(LinesText(lines), c.lines);
    const TJournalTotals totals = JournalTotals(lines);
    EXPECT_DOUBLE_EQ(totals.debit, totals.credit);
    for (const TJournalLine& l : lines) EXPECT_GE(std::min(l.debit, l.credit), 0);
  }
}

class PartnerFixture : public test::TLedgerFixture {
 protected:
  void SetUp() override {
    TLedgerFixture::SetUp();
    ClearVouchers();
  }
  void Ratio(int partner, const char* wef, double ratio, double interest = 0, double remuneration = 0) {
    Row("mst_EffCap", {{"ParentID", V(partner)},
                       {"WEF", wef ? V(wef) : TValue{}},
                       {"Ratio", V(ratio)},
                       {"IRatio", V(interest)},
                       {"RRatio", V(remuneration)}});
  }
  int SubGroupOf(int parent, const char* name) {
    Data().Execute("INSERT INTO mst_Group (GroupName, ParentID) VALUES (:n, :p)", {{":n", V(name)}, {":p", V(parent)}});
    return static_cast<int>(Data().LastInsertRowId());
  }
};

using PartnerRatios = PartnerFixture;

// The row in force on a day is the latest dated on or before it (the last
// entered of one date); the list shows the latest whatever its date.
TEST_F(PartnerRatios, RowInForceOnTheYearsLastDayAndTheLatestRow) {
  const int anil = Account("Anil Capital", 1, 20), bina = Account("Bina Capital", 1, 20),
            chetan = Account("Chetan Capital", 1, 20), dev = Account("Dev Capital", 1, 20);
  Ratio(anil, "2024-04-01", 50);
  Ratio(anil, "2024-10-01", 60, 12, 10);
  Ratio(anil, "2025-05-01", 70);  // after the year: shown, never in force
  Ratio(bina, "2024-10-01", 40);
  Ratio(bina, "2024-10-01", 45);  // the same date entered later
  Ratio(chetan, "2025-04-01", 25);
  Ratio(dev, nullptr, 30);  // no date: never in force
  const QDate yearEnd(2025, 3, 31);

  const std::optional<TPartnerRatio> a = RatioInForce(Data(), anil, yearEnd);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Ratio, 60);
  EXPECT_EQ(a->IRatio, 12);
  EXPECT_EQ(a->RRatio, 10);
  EXPECT_EQ(RatioInForce(Data(), anil, QDate(2024, 9, 30))->Ratio, 50);
  EXPECT_EQ(RatioInForce(Data(), bina, yearEnd)->Ratio, 45);
  EXPECT_FALSE(RatioInForce(Data(), chetan, yearEnd));
  EXPECT_FALSE(RatioInForce(Data(), dev, yearEnd));

  EXPECT_EQ(LatestRatio(Data(), anil).Ratio, 70);
  EXPECT_EQ(LatestRatio(Data(), bina).Ratio, 45);
  EXPECT_EQ(LatestRatio(Data(), chetan).Ratio, 25);
  EXPECT_EQ(LatestRatio(Data(), dev).Ratio, 30);
  EXPECT_EQ(LatestRatio(Data(), Account("Ela Capital", 1, 20)).Ratio, 0);
}

// A partner is an account of the capital group itself: not of a sub-group,
// nor of another firm.
TEST_F(PartnerRatios, PartnersAreTheCapitalGroupsOwnAccountsInNameOrder) {
  Account("Zeta Capital", 1, 20);
  Account("Anil Capital", 1, 20);
  Account("Reserve Fund", 1, SubGroupOf(20, "Reserves"));
  Account("Other Firm Capital", 2, 20);
  std::vector<std::string> names;
  for (const TPartner& p : Partners(Data(), 1)) names.push_back(p.name);
  std::erase_if(names, [](const std::string& n) { return n != "Zeta Capital" && n != "Anil Capital" &&
                                                          n != "Reserve Fund" && n != "Other Firm Capital"; });
  EXPECT_EQ(names, (std::vector<std::string>{"Anil Capital", "Zeta Capital"}));
}

using PartnerInterestTest = PartnerFixture;

// A capital of 100,000.00 Cr from the year's first day at 12 %: the days
// counted through the last day, on the 365 or 366 days of the opening's year.
TEST_F(PartnerInterestTest, WholeYearOnTheOpeningsCalendarYear) {
  struct TCase {
    int fromYear;
    double interest;
  } cases[] = {
      {2022, -12000.00},  // 365 days on 365
      {2023, -12032.88},  // 366 days (to 29 February 2024) on 365 (2023)
      {2024, -11967.21},  // 365 days on 366 (2024)
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.fromYear);
    AddYear(c.fromYear);
    OpenYear(1, c.fromYear);
    const int partner = Account("Capital " + std::to_string(c.fromYear), 1, 20);
    Opening(partner, 100000, "Cr", c.fromYear);
    EXPECT_DOUBLE_EQ(PartnerInterest(Data(), partner, 12, QDate(c.fromYear, 4, 1), QDate(c.fromYear + 1, 3, 31),
                                     QDate(2030, 1, 1)),
                     c.interest);
  }
}

TEST_F(PartnerInterestTest, RunDuringTheYearCountsThroughToday) {
  const int partner = Account("Anil Capital", 1, 20);
  Opening(partner, 100000, "Cr");
  // 1 to 30 April 2024: 30 days of 12,000.00 a year on 366: 983.606...
  EXPECT_DOUBLE_EQ(PartnerInterest(Data(), partner, 12, FinYearStart, FinYearEnd, QDate(2024, 4, 30)), -983.61);
  // A capital standing on the debit side is charged interest: a positive figure.
  const int drawn = Account("Bina Capital", 1, 20);
  Opening(drawn, 50000, "Dr");
  // 365 days on 366: 5983.606...
  EXPECT_DOUBLE_EQ(PartnerInterest(Data(), drawn, 12, FinYearStart, FinYearEnd, QDate(2030, 1, 1)), 5983.61);
}

// With due days a journal's credit counts from the day it falls due, a
// receipt from its own day.
TEST_F(PartnerInterestTest, DueDaysMoveAJournalButNotAReceipt) {
  const int viaJournal = Account("Anil Capital", 1, 20), viaReceipt = Account("Bina Capital", 1, 20);
  const int bank = Account("State Bank", 1, 18);
  Data().ExecSQL("UPDATE mst_Party SET DueDays = 30 WHERE PartyGroupID = 20");
  const long long jv = Voucher("trn_Jrnl", {{"InvTypeID", V("JRNL")}, {"TaxType", V("None")}, {"TrDate", V("2024-05-10")}});
  Row("trn_JrnlDtl", {{"ParentID", V(jv)}, {"Type", V("D")}, {"DrCr", V("Dr")}, {"PartyID", V(bank)}, {"Debit", V(10000.0)}});
  Row("trn_JrnlDtl",
      {{"ParentID", V(jv)}, {"Type", V("D")}, {"DrCr", V("Cr")}, {"PartyID", V(viaJournal)}, {"Credit", V(10000.0)}});
  Voucher("trn_PayRec", {{"Tag", V("R")}, {"Category", V("GEN")}, {"PayDate", V("2024-05-10")}, {"SrNo1", V("R1")},
                         {"BankCashID", V(bank)}, {"PartyID", V(viaReceipt)}, {"Amount", V(10000.0)},
                         {"Net", V(10000.0)}});
  const QDate after(2030, 1, 1);
  // 9 June 2024 to 31 March 2025: 296 days on 366 = 970.49...
  EXPECT_DOUBLE_EQ(PartnerInterest(Data(), viaJournal, 12, FinYearStart, FinYearEnd, after), -970.49);
  // 10 May 2024 to 31 March 2025: 326 days on 366 = 1068.85...
  EXPECT_DOUBLE_EQ(PartnerInterest(Data(), viaReceipt, 12, FinYearStart, FinYearEnd, after), -1068.85);
}

// The interest rows of a year: each partner at the rate in force, a
// capital on the credit side earning a positive amount.
TEST_F(PartnerInterestTest, RowsTakeTheRateInForceOnTheYearsLastDay) {
  const int anil = Account("Anil Capital", 1, 20), bina = Account("Bina Capital", 1, 20),
            chetan = Account("Chetan Capital", 1, 20);
  Opening(anil, 100000, "Cr");
  Opening(bina, 50000, "Dr");
  Opening(chetan, 100000, "Cr");
  Ratio(anil, "2024-04-01", 50, 6);
  Ratio(anil, "2024-10-01", 50, 12);
  Ratio(bina, "2024-04-01", 50, 12);
  Ratio(chetan, "2025-04-01", 50, 12);  // not in force in the year: no interest
  const std::vector<THavalaRow> rows =
      HavalaRows(Data(), HavalaKind("I"), 1000, {1, FinYearStart, FinYearEnd, QDate(2030, 1, 1)});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Share, 12);
  EXPECT_DOUBLE_EQ(rows[0].Amount, 11967.21);
  EXPECT_DOUBLE_EQ(rows[1].Amount, -5983.61);
  EXPECT_EQ(rows[2].Share, 0);
  EXPECT_EQ(rows[2].Amount, 0);
}

}  // namespace
}  // namespace tarn
