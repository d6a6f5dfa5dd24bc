#include "partners/Depreciation.h"

#include <gtest/gtest.h>

#include <QString>

#include "partners/DepreciationFixture.h"

namespace tarn {
namespace {

std::string Figure(double amount) { return QString::number(amount, 'g', 12).toStdString(); }

TEST(DepreciationOf, EachHalfRoundedToWholeRupeesHalvesToEven) {
  struct TCase {
    double rate, full, half, depreciation;
  } cases[] = {
      {15, 100000, 0, 15000},
      {15, 50000, 50000, 11250},  // 7,500 at the full rate and 3,750 at half
      {10, 1005, 0, 100},         // 100.5 to the even 100
      {10, 1015, 0, 102},         // 101.5 to the even 102
      {10, 0, 1010, 50},          // 50.5 to the even 50
      {10, -5000, 2000, 100},     // a base below 0 earns nothing
      {0, 100000, 5000, 0},
      {-5, 10000, 0, -500},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " on " << c.full << " and " << c.half);
    EXPECT_EQ(DepreciationOf(c.rate, c.full, c.half), c.depreciation);
  }
}

using DepreciationRowsTest = test::TDepreciationFixture;

// Openings first, then assets as the purchases and sales meet them; a sale
// is an outward supply crediting the asset, so each balance is the asset's
// ledger balance.
TEST_F(DepreciationRowsTest, MovementsByTheCutOffAndBalancesAsTheLedgerHasThem) {
  const std::vector<TDepreciationRow> rows = DepreciationRows(Data(), 1, 2024, 2024);
  std::vector<std::string> shown;
  for (const TDepreciationRow& r : rows)
    shown.push_back(r.PartyName + " " + Figure(r.Opening) + " +" + Figure(r.Add1) + " -" +
                    Figure(r.Less1) + " +" + Figure(r.Add2) + " -" + Figure(r.Less2) + " = " +
                    Figure(r.Closing) + " at " + Figure(r.Rate) + ": " + Figure(r.Depr));
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Machinery 100000 +0 -0 +0 -0 = 100000 at 15: 15000",
                       "Computer 1005 +0 -0 +0 -0 = 1005 at 10: 100",
                       "Printer 1015 +0 -0 +0 -0 = 1015 at 10: 102",
                       "Vehicle 10000 +0 -0 +0 -0 = 10000 at -5: -500",
                       "Old Car 20000 +0 -5000 +0 -0 = 15000 at 20: 3000",
                       "Lathe -3000 +0 -0 +0 -0 = -3000 at 10: 0",
                       "Furniture 0 +50000 -0 +50000 -0 = 100000 at 15: 11250",
                       "Tools 0 +0 -0 +2000 -0 = 2000 at 10: 100",
                       "Scooter 0 +0 -8000 +0 -0 = -8000 at 10: 0",
                   }));
  // Each asset's balance is the one the ledger gives it.
  for (const TDepreciationRow& r : rows) EXPECT_DOUBLE_EQ(r.Closing, LedgerBalance(r.PartyID)) << r.PartyName;
}

TEST_F(DepreciationRowsTest, JournalDebitsTheTotalAndCreditsEachAssetWithItsOwn) {
  const std::vector<TJournalLine> lines = DepreciationLines(DepreciationRows(Data(), 1, 2024, 2024), 99);
  std::vector<std::string> shown;
  for (const TJournalLine& l : lines)
    shown.push_back((l.partyID == 99 ? std::string("Depreciation") : NameOf(l.partyID)) + " " + l.drCr + " " +
                    Figure(l.debit + l.credit));
  // 15000 + 100 + 102 - 500 + 3000 + 11250 + 100, the total the grid's footer
  // shows: the vehicle's negative rate takes 500 off, on its own credit line.
  EXPECT_EQ(shown, (std::vector<std::string>{"Depreciation Dr 29052", "Machinery Cr 15000", "Computer Cr 100",
                                             "Printer Cr 102", "Vehicle Cr -500", "Old Car Cr 3000",
                                             "Furniture Cr 11250", "Tools Cr 100"}));
  const TJournalTotals totals = JournalTotals(lines);
  EXPECT_EQ(totals.debit, 29052);
  EXPECT_EQ(totals.credit, 29052);

  // Rows whose depreciation comes to nothing in all give no journal.
  TDepreciationRow up, down, none;
  up.Depr = 500;
  down.Depr = -500;
  EXPECT_TRUE(DepreciationLines({up, down, none}, 99).empty());
  EXPECT_TRUE(DepreciationLines({none}, 99).empty());
}

}  // namespace
}  // namespace tarn
