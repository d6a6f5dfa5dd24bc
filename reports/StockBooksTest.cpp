// The stock books' figures, worked out by hand from the fixture's year.
#include <gtest/gtest.h>

#include <optional>

#include "reports/GoodsLedger.h"
#include "reports/StockBooksFixture.h"
#include "reports/StockStatements.h"
#include "testsupport/PrintDataChecks.h"

namespace tarn {
namespace {

using test::TStockBooksFixture;

class StockBooks : public TStockBooksFixture {
 protected:
  TStockBookChoice Choice(const std::string& items = "", const std::string& groups = "") const {
    return {may, yearEnd, groups, items};
  }
  // The item's row of the goods summary from May to the year's end (none where it has no row).
  std::optional<TGoodsRow> SummaryRow(int item) const {
    TGoodsLedgerSummary summary;
    if (!summary.Refresh(may, yearEnd)) return std::nullopt;
    for (const TGoodsRow& r : summary.Rows)
      if (r.ItemID == item) return r;
    return std::nullopt;
  }
};

TEST_F(StockBooks, ItemLedgerRunsTheBalanceFromTheOpeningAtThePeriodsStart) {
  const std::vector<TItemLedger> items = BuildItemLedger(Data(), 1, 2024, Choice("1"));
  ASSERT_EQ(items.size(), 1u);
  const TItemLedger& yarn = items.front();
  // 100 + 25 (a purchase of 10 in bundles of 2.5) - 10 sold, both in April.
  EXPECT_EQ(yarn.Opening, 115);
  struct TLine {
    const char *type, *doc, *description;
    double opening, receipt, issue, balance;
  };
  const TLine expected[] = {
      {"", "", "Opening", 115, 0, 0, 115},
      {"PURC", "P/2", "Mehta Traders", 115, 25, 0, 140},
      {"SALE", "S/2", "Kulkarni Stores", 140, 0, 10, 130},
      {"SRET", "SR/1", "Kulkarni Stores", 130, 2, 0, 132},
      {"PRET", "PR/1", "Mehta Traders", 132, 0, 2.5, 129.5},
      // The issue of 0.0625 counts whole; the balance of 129.4375 rounds to
      // thousandths as the value divided by 0.001 (a double a little above it):
      // 129437.4999..., so 129.437.
      {"PROD", "PD/1", "Production | Weaving", 129.5, 0, 0.0625, 129.437},
      {"PROD", "PD/2", "Production | Weaving", 129.437, 5, 0, 134.437},
      {"JRNL", "SJ/1", "Stock Journal | Transfer", 134.437, 0, 1, 133.437},
  };
  ASSERT_EQ(yarn.Lines.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const TItemLedgerLine& l = yarn.Lines[i];
    EXPECT_EQ(l.Type, expected[i].type);
    EXPECT_EQ(l.DocNo, expected[i].doc);
    EXPECT_EQ(l.Description, expected[i].description);
    EXPECT_DOUBLE_EQ(l.Opening, expected[i].opening);
    EXPECT_DOUBLE_EQ(l.Receipt, expected[i].receipt);
    EXPECT_DOUBLE_EQ(l.Issue, expected[i].issue);
    EXPECT_DOUBLE_EQ(l.Balance, expected[i].balance);
  }
  EXPECT_DOUBLE_EQ(yarn.TotalIn, 32);
  // 10 + 2.5 + 0.0625 = 12.5625 rounds to 12.562 as it is added, then + 1.
  EXPECT_DOUBLE_EQ(yarn.TotalOut, 13.562);
  EXPECT_DOUBLE_EQ(yarn.Closing, 133.437);
  EXPECT_EQ(yarn.Lines.front().Date, may);
}

// Basmati Rice, without decimals set: its opening of 10 less a sale of 2.345
// is 7.655 in the printed books and the detail, and to two decimals in the
// summary, 2.35 out and 7.65 left; Broken Rice's opening of 0.004 is a closing the register
// lists; Husk's opening of -3 stands as it is in the printed books.
TEST_F(StockBooks, PrintedBooksKeepThousandthsAndAnOpeningOfEitherSign) {
  Item(8, "Basmati Rice", 1, 0, "", 0);
  Item(9, "Broken Rice", 1, 0, "", 0);
  Item(10, "Husk", 1, 0, "3", 0);
  Opening(8, 10, 0);
  Opening(9, 0.004, 0);
  Opening(10, -3, 0);
  Bill("trn_Sale", "S", "2024-06-05", "S/9", 502, 8, 2.345, 234.5);
  const std::vector<TItemLedger> ledger = BuildItemLedger(Data(), 1, 2024, Choice("8,10"));
  ASSERT_EQ(ledger.size(), 2u);
  ASSERT_EQ(ledger[0].Lines.size(), 2u);
  EXPECT_DOUBLE_EQ(ledger[0].Lines[1].Issue, 2.345);
  EXPECT_DOUBLE_EQ(ledger[0].Lines[1].Balance, 7.655);
  EXPECT_DOUBLE_EQ(ledger[0].TotalOut, 2.345);
  EXPECT_DOUBLE_EQ(ledger[0].Closing, 7.655);
  EXPECT_EQ(ledger[1].ItemName, "Husk");
  EXPECT_DOUBLE_EQ(ledger[1].Opening, -3);
  EXPECT_DOUBLE_EQ(ledger[1].Closing, -3);

  const auto groups = BuildStockRegister(Data(), 1, 2024, Choice("8,9,10"), false);
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_EQ(groups[0].Items.size(), 3u);
  EXPECT_DOUBLE_EQ(groups[0].Items[0].Closing, 7.655);
  EXPECT_EQ(groups[0].Items[1].ItemName, "Broken Rice");
  EXPECT_DOUBLE_EQ(groups[0].Items[1].Closing, 0.004);
  EXPECT_DOUBLE_EQ(groups[0].Items[2].Opening, -3);
  EXPECT_DOUBLE_EQ(groups[0].Closing, 4.659);  // 7.655 + 0.004 - 3

  const std::optional<TGoodsRow> basmati = SummaryRow(8);
  ASSERT_TRUE(basmati);
  EXPECT_EQ(basmati->Decimals, 2);
  EXPECT_DOUBLE_EQ(basmati->Outward, 2.35);
  EXPECT_DOUBLE_EQ(basmati->Balance, 7.65);
  TGoodsLedgerDetail detail(8, 0);
  ASSERT_TRUE(detail.Refresh(8, may, yearEnd));
  ASSERT_EQ(detail.Movements().size(), 1u);
  EXPECT_DOUBLE_EQ(detail.Movements()[0]->Credit, 2.345);
  EXPECT_DOUBLE_EQ(detail.Closing()->Balance, 7.655);
}

// The printed books take a purchase of 0.7504 bought by the 2.5 as 1.876,
// whatever the item's decimals; the summary keeps the item's own: "1" to
// "4" that many, any other value two.
TEST_F(StockBooks, OnlyTheSummaryRoundsToTheItemsDecimals) {
  struct TCase {
    const char* decimals;
    int kept;
    double inward;
  } cases[] = {{"1", 1, 1.9}, {"2", 2, 1.88}, {"3", 3, 1.876}, {"4", 4, 1.876}, {"", 2, 1.88}, {"0", 2, 1.88},
               {"5", 2, 1.88}};
  int id = 20;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.decimals);
    ++id;
    Item(id, "Lace " + std::to_string(id), 1, 2.5, c.decimals, 0);
    Bill("trn_Purc", "P", "2024-06-03", "P/" + std::to_string(id), 501, id, 0.7504, 75);
    const std::vector<TItemLedger> ledger = BuildItemLedger(Data(), 1, 2024, Choice(std::to_string(id)));
    ASSERT_EQ(ledger.size(), 1u);
    ASSERT_EQ(ledger[0].Lines.size(), 2u);
    EXPECT_DOUBLE_EQ(ledger[0].Lines[1].Receipt, 1.876);
    EXPECT_DOUBLE_EQ(ledger[0].TotalIn, 1.876);
    const auto groups = BuildStockRegister(Data(), 1, 2024, Choice(std::to_string(id)), false);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_DOUBLE_EQ(groups[0].Items[0].Receipt, 1.876);
    const std::optional<TGoodsRow> row = SummaryRow(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Decimals, c.kept);
    EXPECT_DOUBLE_EQ(row->Inward, c.inward);
    EXPECT_DOUBLE_EQ(row->Balance, c.inward);
  }
}

// On one day the printed ledger lists purchases, sales, sale returns and
// purchase returns in that order, whatever order they were entered in.
TEST_F(StockBooks, ItemLedgerListsTheLinesOfADayByKind) {
  Item(13, "Jute", 1, 0, "3", 0);
  Opening(13, 10, 0);
  Bill("trn_Purc", "R", "2024-09-10", "PR/9", 501, 13, 1, 10);
  Bill("trn_Sale", "R", "2024-09-10", "SR/9", 502, 13, 3, 30);
  Bill("trn_Sale", "S", "2024-09-10", "S/12", 502, 13, 2, 20);
  Bill("trn_Purc", "P", "2024-09-10", "P/12", 501, 13, 4, 40);
  const std::vector<TItemLedger> ledger = BuildItemLedger(Data(), 1, 2024, Choice("13"));
  ASSERT_EQ(ledger.size(), 1u);
  std::vector<std::string> order;
  std::vector<double> balances;
  for (const TItemLedgerLine& l : ledger[0].Lines) {
    order.push_back(l.DocNo);
    balances.push_back(l.Balance);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"", "P/12", "S/12", "SR/9", "PR/9"}));
  EXPECT_EQ(balances, (std::vector<double>{10, 14, 12, 15, 14}));
}

// With From after To no line of the period is listed, and the opening is
// still the stock at From: Cotton Yarn's 100 + 25 - 10 of April and the
// purchase of 25 and the sale of 10 of 5 May open June at 130.
TEST_F(StockBooks, APeriodStartingAfterItsEndOpensAtItsStart) {
  const TStockBookChoice reversed{QDate(2024, 6, 1), may, "", "1"};
  const std::vector<TItemLedger> ledger = BuildItemLedger(Data(), 1, 2024, reversed);
  ASSERT_EQ(ledger.size(), 1u);
  EXPECT_DOUBLE_EQ(ledger[0].Opening, 130);
  ASSERT_EQ(ledger[0].Lines.size(), 1u);
  EXPECT_DOUBLE_EQ(ledger[0].Closing, 130);
  const auto groups = BuildStockRegister(Data(), 1, 2024, reversed, false);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_DOUBLE_EQ(groups[0].Items[0].Opening, 130);
  EXPECT_DOUBLE_EQ(groups[0].Items[0].Receipt, 0);
  EXPECT_DOUBLE_EQ(groups[0].Items[0].Closing, 130);
}

// An item whose bills take whole numbers keeps its whole quantities in every
// stock book: Bricks' opening of 500, a sale of 120 and two dozen bought close
// at 404; the books show them in two decimals, as the stock of such an item is.
TEST_F(StockBooks, AnItemOfNoDecimalsKeepsWholeQuantitiesInEveryBook) {
  Item(11, "Bricks", 1, 12, "0", 0);
  Opening(11, 500, 0);
  Bill("trn_Sale", "S", "2024-06-05", "S/10", 502, 11, 120, 1200);
  Bill("trn_Purc", "P", "2024-06-06", "P/10", 501, 11, 2, 240);
  const std::vector<TItemLedger> ledger = BuildItemLedger(Data(), 1, 2024, Choice("11"));
  ASSERT_EQ(ledger.size(), 1u);
  ASSERT_EQ(ledger[0].Lines.size(), 3u);
  EXPECT_DOUBLE_EQ(ledger[0].Lines[1].Issue, 120);
  EXPECT_DOUBLE_EQ(ledger[0].Lines[2].Receipt, 24);
  EXPECT_DOUBLE_EQ(ledger[0].Closing, 404);
  const auto groups = BuildStockRegister(Data(), 1, 2024, Choice("11"), false);
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_EQ(groups[0].Items.size(), 1u);
  EXPECT_DOUBLE_EQ(groups[0].Items[0].Closing, 404);

  const std::optional<TGoodsRow> bricks = SummaryRow(11);
  ASSERT_TRUE(bricks);
  EXPECT_EQ(bricks->Decimals, 2);
  EXPECT_DOUBLE_EQ(bricks->Opening, 500);
  EXPECT_DOUBLE_EQ(bricks->Inward, 24);
  EXPECT_DOUBLE_EQ(bricks->Outward, 120);
  EXPECT_DOUBLE_EQ(bricks->Balance, 404);
  TGoodsLedgerDetail detail(11, 0);
  ASSERT_TRUE(detail.Refresh(11, may, yearEnd));
  ASSERT_EQ(detail.Movements().size(), 2u);
  EXPECT_DOUBLE_EQ(detail.Closing()->Balance, 404);
}

TEST_F(StockBooks, ItemLedgerListsEveryStockItemAsChosen) {
  auto names = [&](const TStockBookChoice& c) {
    std::vector<std::string> out;
    for (const TItemLedger& l : BuildItemLedger(Data(), 1, 2024, c)) out.push_back(l.ItemName);
    return out;
  };
  // Items without a group or whose group is gone are listed too; the service never.
  EXPECT_EQ(names(Choice()),
            (std::vector<std::string>{"Buttons", "Cotton Yarn", "Dye", "Grey Cloth", "Loose Item", "Zari"}));
  EXPECT_EQ(names(Choice("", "2")), (std::vector<std::string>{"Buttons", "Dye"}));
  EXPECT_EQ(names(Choice("3,4", "2")), (std::vector<std::string>{"Dye"}));
  EXPECT_TRUE(names(Choice("7")).empty());
}

TEST_F(StockBooks, ItemLedgerPrintData) {
  TPrintDataWriter out;
  WriteItemLedger(BuildItemLedger(Data(), 1, 2024, Choice("1")), OpenFirmHeading(), may, yearEnd, out);
  const std::string golden = test::Golden("ItemLedger_CottonYarn.golden");
  EXPECT_EQ(test::Lines(out), golden) << test::FirstDifference(test::Lines(out), golden);
  EXPECT_TRUE(NumberingFaults(TPrintDataReader::FromBytes(out.Bytes())).empty());
}

TEST_F(StockBooks, StockRegisterByGroupWithTodaysRate) {
  TPrintDataWriter out;
  WriteStockRegister(BuildStockRegister(Data(), 1, 2024, Choice(), false), OpenFirmHeading(), may, yearEnd, out);
  const std::string golden = test::Golden("StockRegister_NoZero.golden");
  EXPECT_EQ(test::Lines(out), golden) << test::FirstDifference(test::Lines(out), golden);

  // "Yes" keeps Grey Cloth, sold out in June; the rate is today's, not the period's last day's.
  const TStockBookChoice january{may, QDate(2025, 1, 31), "", "", QDate(2025, 2, 1)};
  const auto groups = BuildStockRegister(Data(), 1, 2024, january, true);
  // Loose Item (no group) and Zari (its group gone) are never in the register.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].GroupName, "Chemicals");
  ASSERT_EQ(groups[1].GroupName, "Yarn");
  ASSERT_EQ(groups[1].Items.size(), 2u);
  EXPECT_EQ(groups[1].Items[0].ItemName, "Cotton Yarn");
  EXPECT_EQ(groups[1].Items[0].GSTRate, 5);
  EXPECT_EQ(groups[1].Items[1].ItemName, "Grey Cloth");
  EXPECT_EQ(groups[1].Items[1].Closing, 0);
  EXPECT_DOUBLE_EQ(groups[1].Opening, 120);
  const TStockBookChoice january2{may, QDate(2025, 1, 31), "", "1", QDate(2025, 3, 15)};
  EXPECT_EQ(BuildStockRegister(Data(), 1, 2024, january2, true)[0].Items[0].GSTRate, 12);
  // A group whose items are all left out has no heading.
  const auto yarnOnly = BuildStockRegister(Data(), 1, 2024, {QDate(2024, 6, 1), yearEnd, "1", "2"}, false);
  EXPECT_TRUE(yarnOnly.empty());
}

// Each method on one item, by hand: Cotton Yarn over the year. FIFO's
// quantities are the engine's as they stand: the issue of 0.0625 leaves
// 23.5625 out and 133.4375 in stock. The other methods add each line to the
// item's three decimals: 22.5 + 0.0625 gives 22.562, the half going down,
// and 100 + 57 - 23.562 leaves 133.438.
TEST_F(StockBooks, SummaryValuesByTheFirmsMethod) {
  struct TCase {
    const char* method;
    double outward, balance, rate, amount;
  } cases[] = {
      // Every batch from the opening (4000 for 100): 400 + 400 + 100 + 2.50 + 40 go out of
      // 4000 + 1250 + 1750 + 120 + 400 that came in.
      {"FIFO", 23.5625, 133.4375, 0, 6577.50},
      // (4000 + 1250 + 1750) / (100 + 25 + 25): returns and productions stay out of the average.
      {"Average", 23.562, 133.438, 46.667, 6227.15},  // 133.438 x 46.667
      {"Stock Rate", 23.562, 133.438, 40, 5337.52},   // 133.438 x 40
      {"None", 23.562, 133.438, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.method);
    StockMethod = c.method;
    TGoodsLedgerSummary summary;
    ASSERT_TRUE(summary.Refresh(FinYearStart, yearEnd));
    std::vector<std::string> names;
    for (const TGoodsRow& r : summary.Rows) names.push_back(r.ItemName);
    // Goods kept in stock only.
    EXPECT_EQ(names, (std::vector<std::string>{"Buttons", "Cotton Yarn", "Dye", "Grey Cloth", "Loose Item", "Zari"}));
    const TGoodsRow& yarn = summary.Rows[1];
    EXPECT_DOUBLE_EQ(yarn.Opening, 100);
    EXPECT_DOUBLE_EQ(yarn.Inward, 57);
    EXPECT_DOUBLE_EQ(yarn.Outward, c.outward);
    EXPECT_DOUBLE_EQ(yarn.Balance, c.balance);
    EXPECT_DOUBLE_EQ(yarn.Rate, c.rate);
    EXPECT_DOUBLE_EQ(yarn.Amount, c.amount);
    EXPECT_EQ(summary.ShowsAmount(), std::string(c.method) != "None");
    // A dozen bought twice is 24.
    EXPECT_DOUBLE_EQ(summary.Rows[0].Inward, 24);
    // Zari has no decimals set: FIFO keeps its opening of 1.234, the others two decimals.
    EXPECT_DOUBLE_EQ(summary.Rows[5].Opening, std::string(c.method) == "FIFO" ? 1.234 : 1.23);
    EXPECT_EQ(summary.Rows[5].GroupName, "");
  }
}

// Each book closes Cotton Yarn's year by its own rule. The engine's lines
// (the detail's) run the balance to thousandths: 129.4375 gives 129.437 and
// the last line 133.437, while the detail's closing line adds its rounded
// totals to the opening, 100 + 57 - 23.562 = 133.438. The printed ledger
// runs its own balance the same way and closes at the last one; the
// register rounds the closing once, 133.4375 to 133.437.
TEST_F(StockBooks, EachStockBookClosesByItsOwnRule) {
  StockMethod = "Stock Rate";
  TGoodsLedgerDetail detail(1, 40);
  ASSERT_TRUE(detail.Refresh(1, FinYearStart, yearEnd));
  const double balances[] = {125, 115, 140, 130, 132, 129.5, 129.437, 134.437, 133.437};
  ASSERT_EQ(detail.Movements().size(), std::size(balances));
  for (size_t i = 0; i < std::size(balances); ++i) EXPECT_DOUBLE_EQ(detail.Movements()[i]->Balance, balances[i]) << i;
  EXPECT_DOUBLE_EQ(detail.Movements()[6]->Credit, 0.0625);
  EXPECT_DOUBLE_EQ(detail.Closing()->Debit, 57);
  EXPECT_DOUBLE_EQ(detail.Closing()->Credit, 23.562);
  EXPECT_DOUBLE_EQ(detail.Closing()->Balance, 133.438);
  EXPECT_DOUBLE_EQ(detail.ClosingAmount, 5337.48);  // the last line's 133.437 at 40

  const TStockBookChoice year{FinYearStart, yearEnd, "", "1"};
  const std::vector<TItemLedger> printed = BuildItemLedger(Data(), 1, 2024, year);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_DOUBLE_EQ(printed[0].TotalOut, 23.562);
  EXPECT_DOUBLE_EQ(printed[0].Lines.back().Balance, 133.437);
  EXPECT_DOUBLE_EQ(printed[0].Closing, 133.437);
  const auto register_ = BuildStockRegister(Data(), 1, 2024, year, false);
  ASSERT_EQ(register_.size(), 1u);
  EXPECT_DOUBLE_EQ(register_[0].Items[0].Issue, 23.5625);
  EXPECT_DOUBLE_EQ(register_[0].Items[0].Closing, 133.437);
  EXPECT_DOUBLE_EQ(register_[0].Issue, 23.562);
}

// The totals under the rows add every row shown, pieces beside kilograms.
TEST_F(StockBooks, SummaryTotalsTheRowsShown) {
  StockMethod = "Stock Rate";
  TGoodsLedgerSummary summary;
  ASSERT_TRUE(summary.Refresh(FinYearStart, yearEnd));
  const TGoodsTotals all = GoodsTotals(summary.Matching(""));
  // 24 Buttons, 100 + 57 - 23.562 of Cotton Yarn, Dye's -4, Grey Cloth's 5 sold, 7 Loose Items, 1.23 of Zari.
  EXPECT_DOUBLE_EQ(all.Opening, 113.23);
  EXPECT_NEAR(all.Balance, 24 + 133.438 - 4 + 7 + 1.23, 1e-9);
  EXPECT_DOUBLE_EQ(all.Amount, 5337.52 - 28);  // Cotton Yarn at 40, Dye's -4 at 7
  const TGoodsTotals yarn = GoodsTotals(summary.Matching("yarn"));  // Cotton Yarn and Grey Cloth
  EXPECT_DOUBLE_EQ(yarn.Opening, 105);
  EXPECT_DOUBLE_EQ(yarn.Balance, 133.438);
}

// On close the rate of every row shown is stored, changed or not; a row the
// search hides keeps what the item master holds.
TEST_F(StockBooks, TheRatesOfTheRowsShownAreStored) {
  StockMethod = "Stock Rate";
  TGoodsLedgerSummary summary;
  ASSERT_TRUE(summary.Refresh(may, yearEnd));
  TGoodsRow& yarn = summary.Rows[1];
  summary.SetRate(yarn, 42);
  EXPECT_DOUBLE_EQ(yarn.Amount, 5604.40);  // 133.438 x 42
  // Behind the screen's back the rates of Dye and Buttons change.
  Data().ExecSQL("UPDATE mst_Item SET StockRate = 9 WHERE mainID IN (3, 6)");
  EXPECT_EQ(summary.StoreRates("dye"), 1);
  EXPECT_EQ(test::RowsText(Data(), "SELECT mainID, StockRate FROM mst_Item WHERE mainID IN (1, 3, 6) ORDER BY mainID"),
            "1|40; 3|7; 6|9");
  EXPECT_EQ(summary.StoreRates(""), 6);
  EXPECT_EQ(test::RowsText(Data(), "SELECT mainID, StockRate FROM mst_Item WHERE mainID IN (1, 3, 6) ORDER BY mainID"),
            "1|42; 3|7; 6|0");
  // Under "Average" the rates are the averages and nothing is stored.
  StockMethod = "Average";
  TGoodsLedgerSummary average;
  ASSERT_TRUE(average.Refresh(may, yearEnd));
  EXPECT_EQ(average.StoreRates(""), 0);
  EXPECT_EQ(test::RowsText(Data(), "SELECT StockRate FROM mst_Item WHERE mainID = 1"), "42");
}

TEST_F(StockBooks, APeriodOutsideTheYearIsRefused) {
  for (const auto& [from, to] : {std::pair{may, QDate(2025, 4, 1)}, {QDate(2024, 3, 31), yearEnd}, {yearEnd, may}}) {
    test::TExpectBoxes boxes;
    boxes.Expect("Invalid Date Range");
    boxes.Expect("Invalid Date Range");
    TGoodsLedgerSummary summary;
    EXPECT_FALSE(summary.Refresh(from, to));
    TGoodsLedgerDetail detail(1, 0);
    EXPECT_FALSE(detail.Refresh(1, from, to));
  }
  test::TExpectBoxes none;
  TGoodsLedgerSummary summary;
  EXPECT_TRUE(summary.Refresh(may, yearEnd));  // the year's last day is in it
}

TEST_F(StockBooks, DetailOpensWhereThePeriodStarts) {
  StockMethod = "FIFO";
  TGoodsLedgerDetail detail(1, 0);
  ASSERT_TRUE(detail.Refresh(1, FinYearStart, yearEnd));
  EXPECT_EQ(detail.Opening()->Type, "OPEN");
  EXPECT_EQ(detail.Opening()->PartyName, "** OPENING BALANCE **");
  EXPECT_DOUBLE_EQ(detail.Opening()->Balance, 100);
  EXPECT_DOUBLE_EQ(detail.Opening()->BalAmt, 4000);
  EXPECT_EQ(detail.Movements().size(), 9u);
  EXPECT_EQ(detail.Closing()->Type, "CLOS");
  EXPECT_DOUBLE_EQ(detail.Closing()->Debit, 57);
  EXPECT_DOUBLE_EQ(detail.Closing()->Credit, 23.562);
  EXPECT_DOUBLE_EQ(detail.Closing()->Balance, 133.438);
  EXPECT_DOUBLE_EQ(detail.ClosingAmount, 6577.50);
  // From June: the balance after the May sale, at that movement's value.
  ASSERT_TRUE(detail.Refresh(1, QDate(2024, 6, 1), yearEnd));
  EXPECT_DOUBLE_EQ(detail.Opening()->Balance, 130);
  EXPECT_DOUBLE_EQ(detail.Opening()->BalAmt, 6200);
  ASSERT_EQ(detail.Movements().size(), 5u);
  EXPECT_EQ(detail.Movements().front()->BillNo, "SR/1");
  EXPECT_DOUBLE_EQ(detail.Movements().front()->BalAmt, 6320);
}

TEST_F(StockBooks, DetailValuesByTheCallersRateAndAnotherItemByItsOwn) {
  StockMethod = "Stock Rate";
  TGoodsLedgerDetail detail(1, 50);
  ASSERT_TRUE(detail.Refresh(1, may, yearEnd));
  EXPECT_DOUBLE_EQ(detail.Opening()->BalAmt, 5750);  // 115 x 50
  EXPECT_DOUBLE_EQ(detail.Movements().front()->BalAmt, 7000);  // 140 x 50
  EXPECT_DOUBLE_EQ(detail.ClosingAmount, 6671.85);  // 133.437 x 50
  // Dye is valued at its stored rate of 7.
  ASSERT_TRUE(detail.Refresh(3, may, yearEnd));
  EXPECT_DOUBLE_EQ(detail.ClosingAmount, -28);
  StockMethod = "Average";
  TGoodsLedgerDetail average(3, 0);
  ASSERT_TRUE(average.Refresh(1, may, yearEnd));
  EXPECT_DOUBLE_EQ(average.ClosingAmount, 6227.10);  // Cotton Yarn at its own average, 46.667
}

// An item billed in whole numbers (decimals "0") keeps two decimals in its
// stock: Reels, bought by the 2.5, receive 3 x 2.5 = 7.50 and, after a sale
// of 2, close at 5.50 in every stock book, not at 8 and 6.
TEST_F(StockBooks, AnItemBilledInWholeNumbersKeepsItsStockFactorsFraction) {
  Item(12, "Reels", 1, 2.5, "0", 0);
  Bill("trn_Purc", "P", "2024-06-03", "P/11", 501, 12, 3, 300);
  Bill("trn_Sale", "S", "2024-06-04", "S/11", 502, 12, 2, 260);
  const std::vector<TItemLedger> ledger = BuildItemLedger(Data(), 1, 2024, Choice("12"));
  ASSERT_EQ(ledger.size(), 1u);
  ASSERT_EQ(ledger[0].Lines.size(), 3u);
  EXPECT_DOUBLE_EQ(ledger[0].Lines[1].Receipt, 7.5);
  EXPECT_DOUBLE_EQ(ledger[0].Lines[1].Balance, 7.5);
  EXPECT_DOUBLE_EQ(ledger[0].Lines[2].Balance, 5.5);
  EXPECT_DOUBLE_EQ(ledger[0].TotalIn, 7.5);
  EXPECT_DOUBLE_EQ(ledger[0].Closing, 5.5);

  const auto groups = BuildStockRegister(Data(), 1, 2024, Choice("12"), false);
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_EQ(groups[0].Items.size(), 1u);
  EXPECT_DOUBLE_EQ(groups[0].Items[0].Receipt, 7.5);
  EXPECT_DOUBLE_EQ(groups[0].Items[0].Closing, 5.5);

  const std::optional<TGoodsRow> reels = SummaryRow(12);
  ASSERT_TRUE(reels);
  EXPECT_EQ(reels->Decimals, 2);
  EXPECT_DOUBLE_EQ(reels->Inward, 7.5);
  EXPECT_DOUBLE_EQ(reels->Balance, 5.5);

  TGoodsLedgerDetail detail(12, 0);
  ASSERT_TRUE(detail.Refresh(12, may, yearEnd));
  ASSERT_EQ(detail.Movements().size(), 2u);
  EXPECT_DOUBLE_EQ(detail.Movements()[0]->Debit, 7.5);
  EXPECT_DOUBLE_EQ(detail.Closing()->Balance, 5.5);
}

}  // namespace
}  // namespace tarn
