// The sides of the line types, the formula's fill scaled to a production, and
// the stock an open voucher leaves, without a form.
#include <gtest/gtest.h>

#include "documents/ProductionRules.h"

namespace tarn {
namespace {

TEST(ProductionRules, TheLineTypesSidesAsSetAndAsDemanded) {
  struct TCase {
    const char* process;
    const char* type;
    const char* side;
    const char* set;         // the side a change to the type sets
    const char* production;  // the production's refusal at the post
    const char* formula;     // the formula master's
  };
  const TCase cases[] = {
      {"GE", "RM", "R", "I", kTypeIRequire, kTypeIRequire},
      {"GE", "RM", "I", "I", "", ""},
      {"GE", "PD", "I", "R", kTypeRRequire, kTypeRRequire},
      {"FM", "BP", "I", "R", kTypeRRequire, kTypeRRequire},
      {"FM", "PD", "R", "R", "", ""},
      // Semi-finished goods are consumed by a formula; a voucher may take them either way.
      {"GE", "SF", "R", "I", "", kTypeIRequire},
      {"GE", "WT", "R", "R", "", ""},
      {"GE", "LS", "I", "I", "", ""},
      {"GE", "", "R", "R", "", ""},
      // An excess or a shortage only issues, whatever the type.
      {"EX", "PD", "R", "R", kTypeIRequire, ""},
      {"ST", "WT", "R", "R", kTypeIRequire, ""},
      {"ST", "PD", "I", "R", "", kTypeRRequire},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.process) + " " + c.type + " " + c.side);
    EXPECT_EQ(SideOfType(c.type, c.side), c.set);
    EXPECT_EQ(ProductionLineRefusal(c.process, c.type, c.side), c.production);
    EXPECT_EQ(FormulaLineRefusal(c.type, c.side), c.formula);
  }
}

TEST(ProductionRules, AFormulaIsScaledToTheQuantityProducedByItsLastProductLine) {
  // Sugar syrup: 10 of product from 6 of sugar and 4.5 of water.
  const std::vector<TFormulaLine> syrup = {
      {.itemID = 1, .typeID = 20, .typeCode = "PD", .side = "R", .qty = 10},
      {.itemID = 2, .typeID = 10, .typeCode = "RM", .side = "I", .qty = 6},
      {.itemID = 3, .typeID = 10, .typeCode = "RM", .side = "I", .qty = 4.5},
  };
  auto quantities = [](const TFormulaFill& f) {
    std::vector<double> q;
    for (const TFormulaLine& l : f.lines) q.push_back(l.qty);
    return q;
  };
  EXPECT_EQ(quantities(FillFromFormula(7, 25, syrup)), (std::vector<double>{25, 15, 11.25}));
  EXPECT_EQ(quantities(FillFromFormula(7, 3, syrup)), (std::vector<double>{3, 1.8, 1.35}));
  // Two decimals: a third of the batch.
  EXPECT_EQ(quantities(FillFromFormula(7, 10.0 / 3, syrup)), (std::vector<double>{3.33, 2, 1.5}));
  const TFormulaFill fill = FillFromFormula(7, 25, syrup);
  EXPECT_EQ(fill.lines[1].itemID, 2);
  EXPECT_EQ(fill.lines[1].side, "I");
  EXPECT_EQ(fill.lines[1].typeID, 10);

  // A second product line received sets the batch; a product issued does not.
  std::vector<TFormulaLine> two = syrup;
  two.push_back({.itemID = 4, .typeCode = "PD", .side = "R", .qty = 20});
  two.push_back({.itemID = 5, .typeCode = "PD", .side = "I", .qty = 50});
  EXPECT_EQ(FormulaBase(two), 20);

  struct TRefused {
    long long formula;
    double quantity;
    std::vector<TFormulaLine> lines;
    const char* refusal;
  };
  const TRefused refused[] = {
      {0, 25, syrup, kFormulaMissing},
      {7, 0, syrup, kQuantityMissing},
      {7, -2, syrup, kQuantityMissing},
      {7, 25, {syrup[1], syrup[2]}, kQuantityMissingInFormula},
      {7, 25, {{.typeCode = "PD", .side = "R", .qty = 0}}, kQuantityMissingInFormula},
  };
  for (const TRefused& r : refused) {
    const TFormulaFill f = FillFromFormula(r.formula, r.quantity, r.lines);
    EXPECT_EQ(f.refusal, r.refusal);
    EXPECT_TRUE(f.lines.empty());
  }
}

TEST(ProductionRules, TheStockOfTheVouchersItemsFollowsItsLines) {
  std::map<long long, double> yearEnd = {{1, 5}, {2, 0}};
  int asked = 0;
  TProductionStock stock([&](long long item) {
    ++asked;
    return yearEnd[item];
  });
  // Stock 5: an issue of 5 passes, a further 1 does not.
  const TStockLine five{1, "I", 5}, one{1, "I", 1};
  EXPECT_FALSE(stock.Short(five, std::nullopt));
  stock.Posted(five, std::nullopt);
  EXPECT_EQ(stock.Balance(1), 0);
  EXPECT_TRUE(stock.Short(one, std::nullopt));
  // The issue changed to 4 leaves room for the 1; changed to 6 it is short itself.
  EXPECT_FALSE(stock.Short({1, "I", 4}, five));
  EXPECT_TRUE(stock.Short({1, "I", 6}, five));
  // Turned into a receipt: the item without the issue stands at 5 again.
  EXPECT_FALSE(stock.Short({1, "R", 5}, five));
  // Moved to an item without stock: that one is short.
  EXPECT_TRUE(stock.Short({2, "I", 1}, five));
  stock.Posted({1, "I", 4}, five);
  EXPECT_EQ(stock.Balance(1), 1);
  EXPECT_EQ(asked, 2);  // the engine is asked once per item met (1 and 2)

  // A receipt of 3 cannot go once 2 of it was issued again.
  stock.Posted({2, "R", 3}, std::nullopt);
  stock.Posted({2, "I", 2}, std::nullopt);
  EXPECT_TRUE(stock.ShortWithout({2, "R", 3}));
  EXPECT_FALSE(stock.ShortWithout({2, "I", 2}));  // an issue taken out only adds
  stock.Removed({2, "I", 2});
  EXPECT_FALSE(stock.ShortWithout({2, "R", 3}));

  // A stored voucher that issued 5 of an item whose year-end stock is now 0:
  // without the voucher there were 5, so the same 5 may be issued again.
  TProductionStock edit([](long long) { return 0.0; });
  edit.LoadVoucher({{9, "I", 5}});
  EXPECT_EQ(edit.Balance(9), 0);
  EXPECT_FALSE(edit.Short({9, "I", 5}, TStockLine{9, "I", 5}));
  EXPECT_TRUE(edit.Short({9, "I", 5.5}, TStockLine{9, "I", 5}));
}

}  // namespace
}  // namespace tarn
