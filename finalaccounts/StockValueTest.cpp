#include "finalaccounts/StockValue.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/GlobalVarUnit.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

class StockValueTest : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    // 11: 10 at 10.00 and 10 bought at 12.00, 15 sold. 12: 10 at 10.00 and
    // 20 bought at 16.67, 6 sold. 13 a service, 14 not kept in stock, 15
    // another firm's: none of them is stock.
    Data().ExecSQL(
        "INSERT INTO mst_Item (mainID, ItemName, FirmID, ItemTypeID, IsAccount, Stk_Fac, StockRate) VALUES "
        "(11, 'Copper Wire', 1, 'Goods', 'Yes', 0, 12), (12, 'Brass Rod', 1, 'Goods', 'Yes', 1, 7.5), "
        "(13, 'Fitting', 1, 'Services', 'Yes', 1, 5), (14, 'Packing', 1, 'Goods', 'No', 1, 5), "
        "(15, 'Copper Wire', 2, 'Goods', 'Yes', 1, 5);"
        "INSERT INTO mst_ItemOp (FinYearID, ItemID, Opening, OpAmount) VALUES (2024, 11, 10, 100), "
        "(2024, 12, 10, 100), (2024, 13, 5, 50), (2024, 14, 5, 50), (2024, 15, 5, 50), (2023, 11, 50, 500);");
    Line("trn_Purc", "trn_PurcDetail", "P", "2024-05-01", 11, 10, 120);
    Line("trn_Purc", "trn_PurcDetail", "P", "2024-05-01", 12, 20, 333.40);
    Line("trn_Sale", "trn_SaleDetail", "S", "2024-06-01", 11, 15, 300);
    Line("trn_Sale", "trn_SaleDetail", "S", "2024-07-01", 12, 6, 150);
    Line("trn_Purc", "trn_PurcDetail", "P", "2024-05-01", 13, 10, 100);
    Line("trn_Purc", "trn_PurcDetail", "P", "2024-05-01", 14, 10, 100);
    // Values entered by hand: two on the last day (the later entry counts),
    // another firm's and another year's.
    Data().ExecSQL(
        "INSERT INTO trn_Clos (FirmID, FinYearID, CDate, Amount) VALUES (1, 2024, '2024-09-30', 1000), "
        "(1, 2024, '2025-03-31', 2600), (1, 2024, '2024-06-30', 800), (1, 2024, '2025-03-31', 2500), "
        "(2, 2024, '2025-03-31', 9999), (1, 2023, '2025-03-31', 7777), (1, 2024, '2024-10-15 00:00:00', 1200)");
  }
  void Line(const std::string& header, const std::string& lines, const std::string& flag, const std::string& date,
            int item, double quantity, double gross) {
    Data().Execute("INSERT INTO " + header + " (FirmID, FinYearID, Flag, BillDate) VALUES (1, 2024, :flag, :d)",
                   {{":flag", TValue{flag}}, {":d", TValue{date}}});
    Data().Execute("INSERT INTO " + lines + " (ParentID, ItemID, Quantity, Gross) VALUES (:p, :i, :q, :g)",
                   {{":p", TValue{Data().LastInsertRowId()}}, {":i", TValue{static_cast<long long>(item)}},
                    {":q", TValue{quantity}}, {":g", TValue{gross}}});
  }
};

// By hand:
// FIFO: 11 keeps 5 of the purchase at 12.00 = 60.00; 12 sells 6 of the
// opening, keeping 4 at 10.00 and 20 at 16.67 = 373.40.
// Average: 11 at 220.00 / 20 = 11.000, 5 left = 55.00; 12 at 433.40 / 30 =
// 14.447, 24 left = 346.728, 346.73.
// Stock Rate: 5 x 12 + 24 x 7.50 = 240.00.
TEST_F(StockValueTest, EachMethodByHand) {
  const struct {
    const char* method;
    QDate date, from;
    double value;
  } cases[] = {
      {"FIFO", QDate(2025, 3, 31), QDate(2024, 4, 1), 433.40},
      {"FIFO", QDate(2025, 3, 31), QDate(2024, 10, 1), 433.40},
      {"FIFO", QDate(2024, 5, 31), QDate(2024, 4, 1), 220 + 433.40},
      {"FIFO", QDate(2024, 4, 30), QDate(2024, 4, 1), 200},
      {"Average", QDate(2025, 3, 31), QDate(2024, 4, 1), 55 + 346.73},
      {"Average", QDate(2024, 6, 15), QDate(2024, 4, 1), 55 + 433.41},  // 30 x 14.447
      {"Stock Rate", QDate(2025, 3, 31), QDate(2024, 4, 1), 240},
      {"Stock Rate", QDate(2024, 5, 31), QDate(2024, 4, 1), 240 + 225},
      {"None", QDate(2025, 3, 31), QDate(2024, 4, 1), 2500},
      {"None", QDate(2024, 10, 15), QDate(2024, 4, 1), 1200},
      {"None", QDate(2024, 10, 14), QDate(2024, 4, 1), 1000},
      {"None", QDate(2024, 9, 29), QDate(2024, 4, 1), 800},
      {"None", QDate(2024, 6, 29), QDate(2024, 4, 1), 0},
      {"Weighted", QDate(2025, 3, 31), QDate(2024, 4, 1), 0},
      {"", QDate(2025, 3, 31), QDate(2024, 4, 1), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.date.toString(Qt::ISODate).toStdString());
    TStockValuation valuation;
    valuation.StockMethod = c.method;
    EXPECT_NEAR(valuation.StockValueOn(c.date, c.from), c.value, 1e-9);
  }
}

// One item's closing stock and its value, by the rules above: 12 keeps 24
// (4 at 10.00 and 20 at 16.67); Stock Rate 24 x 7.50; "None" values nothing.
TEST_F(StockValueTest, OneItemsStockByEachMethod) {
  const struct {
    const char* method;
    double value;
  } cases[] = {{"FIFO", 373.40}, {"Average", 346.73}, {"Stock Rate", 180}, {"None", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    TStockValuation valuation;
    valuation.StockMethod = c.method;
    const auto stock = valuation.ItemStock(12, QDate(2024, 4, 1), QDate(2025, 3, 31));
    EXPECT_NEAR(stock.quantity, 24, 1e-9);
    EXPECT_NEAR(stock.value, c.value, 1e-9);
  }
}

TEST_F(StockValueTest, TheFirmYearsMethodAndItsItems) {
  StockMethod = "Stock Rate";
  TStockValuation valuation;
  EXPECT_EQ(valuation.StockMethod, "Stock Rate");
  EXPECT_EQ(valuation.StockItems(), (std::vector<int>{11, 12}));
  StockMethod.clear();
  EXPECT_EQ(TStockValuation().StockMethod, "None");
  // The items are counted off as they are valued.
  std::vector<std::string> told;
  valuation.StockMethod = "FIFO";
  valuation.Progress = [&](int n, int count) { told.push_back("Item=" + std::to_string(n) + "/" + std::to_string(count)); };
  valuation.StockValueOn(QDate(2025, 3, 31), QDate(2024, 4, 1));
  EXPECT_EQ(told, (std::vector<std::string>{"Item=1/2", "Item=2/2"}));
  // Another firm's stock by its own arguments.
  TStockValuation other(nullptr, 2, 2024);
  other.StockMethod = "None";
  EXPECT_EQ(other.StockValueOn(QDate(2025, 3, 31), QDate(2024, 4, 1)), 9999);
  other.StockMethod = "FIFO";
  EXPECT_EQ(other.StockValueOn(QDate(2025, 3, 31), QDate(2024, 4, 1)), 50);
}

}  // namespace
}  // namespace tarn
