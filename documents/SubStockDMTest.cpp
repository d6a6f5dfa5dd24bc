#include "documents/SubStockDM.h"

#include <gtest/gtest.h>

#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

class SubStockDM : public test::TFirmYearFixture {
 protected:
  long long Id(const char* table) {
    return std::get<long long>(Data().Scalar(std::string("SELECT max(mainID) FROM ") + table));
  }
  void Opening(long long item, const char* s1, const char* s2, double qty) {
    Data().Execute("INSERT INTO mst_ItemOpDtl (ItemID, SubStock1, SubStock2, Qty) VALUES (:i, :a, :b, :q)",
                   {{":i", item}, {":a", s1}, {":b", s2}, {":q", qty}});
  }
  void Purchase(const char* flag, long long item, const char* s1, const char* s2, double qty) {
    Data().Execute("INSERT INTO trn_Purc (FirmID, FinYearID, Flag) VALUES (1, 1, :f)", {{":f", flag}});
    Data().Execute(
        "INSERT INTO trn_PurcDetail (ParentID, ItemID, SubStock1, SubStock2, Quantity) VALUES (:p, :i, :a, :b, :q)",
        {{":p", Id("trn_Purc")}, {":i", item}, {":a", s1}, {":b", s2}, {":q", qty}});
  }
  void Sale(const char* flag, long long item, const char* s1, const char* s2, double qty) {
    Data().Execute("INSERT INTO trn_Sale (FirmID, FinYearID, Flag) VALUES (1, 1, :f)", {{":f", flag}});
    Data().Execute(
        "INSERT INTO trn_SaleDetail (ParentID, ItemID, SubStock1, SubStock2, Quantity) VALUES (:p, :i, :a, :b, :q)",
        {{":p", Id("trn_Sale")}, {":i", item}, {":a", s1}, {":b", s2}, {":q", qty}});
  }
  void Production(const char* tag, const char* ir, long long item, const char* s1, const char* s2, double qty) {
    Data().Execute("INSERT INTO trn_Prod (FirmID, FinYearID, Tag) VALUES (1, 1, :t)", {{":t", tag}});
    Data().Execute("INSERT INTO trn_ProdDtl (ParentID, ItemID, IR, SubStock1, SubStock2, Qty) VALUES (:p, :i, :r, :a, :b, :q)",
                   {{":p", Id("trn_Prod")}, {":i", item}, {":r", ir}, {":a", s1}, {":b", s2}, {":q", qty}});
  }
  // "s1/s2 o p s b" per row, in the table's order.
  static std::string Text(const std::vector<TSubStockRow>& rows) {
    std::string out;
    auto num = [](double v) { return QString::number(v, 'g', 12).toStdString(); };
    for (const TSubStockRow& r : rows)
      out += r.subStock1 + "/" + r.subStock2 + " " + num(r.oQty) + " " + num(r.pQty) + " " + num(r.sQty) + " " +
             num(r.bQty) + ";";
    return out;
  }
  // The example item 7 and, beside it, rows of another item that must not mix in.
  void SeedExample() {
    Opening(7, "BATCH-A", "", 10);
    Purchase("P", 7, "BATCH-A", "", 5);
    Purchase("R", 7, "BATCH-A", "", 2);
    Sale("S", 7, "BATCH-A", "", 4);
    Sale("R", 7, "BATCH-A", "", 1);
    Production("P", "I", 7, "BATCH-A", "", 3);
    Opening(8, "BATCH-A", "", 50);
    Sale("S", 8, "BATCH-A", "", 9);
  }
};

TEST_F(SubStockDM, EverySourceCountsByItsFlagAndTheBalanceFollows) {
  SeedExample();
  TDMSubStock dm;
  dm.CalcSubStock(7);
  EXPECT_EQ(Text(dm.RowsOf(7)), "BATCH-A/ 10 3 6 7;");
  EXPECT_TRUE(dm.RowsOf(8).empty());  // asked for item by item

  // Receipts of production and stock journal in pairs without an opening; a
  // name in another case is the same sub-stock, no name is the empty one.
  Production("P", "R", 9, "LOT-2", "RED", 4.25);
  Production("S", "R", 9, "lot-2", "red", 0.5);
  Production("S", "I", 9, "LOT-2", "RED", 1.125);
  Data().Execute("INSERT INTO mst_ItemOpDtl (ItemID, Qty) VALUES (9, 2)");
  Sale("S", 9, "", "", 0.5);
  dm.CalcSubStock(9);
  EXPECT_EQ(Text(dm.RowsOf(9)), "/ 2 0 0.5 1.5;LOT-2/RED 0 4.75 1.125 3.625;");
  // The work table in the file is never written.
  EXPECT_EQ(std::get<long long>(Data().Scalar("SELECT count(*) FROM _SubStock")), 0);
}

TEST_F(SubStockDM, AnItemIsComputedOnceAndThenOnlyMovedBySaleLines) {
  SeedExample();
  TDMSubStock dm;
  dm.CalcSubStock(7);
  dm.FillSubStock("+", 7, "batch-a", "", 2.5);
  dm.FillSubStock("-", 7, "BATCH-A", "", 0.5);
  EXPECT_EQ(Text(dm.RowsOf(7)), "BATCH-A/ 10 3 8 5;");
  // Asking again keeps the moved quantities, even with new lines in the file.
  Sale("S", 7, "BATCH-A", "", 100);
  dm.CalcSubStock(7);
  EXPECT_EQ(Text(dm.RowsOf(7)), "BATCH-A/ 10 3 8 5;");

  // A pair without a row, and an item never asked for, leave the table as it is.
  dm.FillSubStock("+", 7, "BATCH-Z", "", 4);
  dm.FillSubStock("+", 7, "BATCH-A", "X", 4);
  dm.FillSubStock("+", 8, "BATCH-A", "", 4);
  EXPECT_EQ(dm._SubStock.RecordCount(), 1);
  EXPECT_EQ(Text(dm.RowsOf(7)), "BATCH-A/ 10 3 8 5;");

  // Forgotten rows are computed afresh from the file.
  dm.Forget();
  EXPECT_FALSE(dm.HasItem(7));
  dm.CalcSubStock(7);
  EXPECT_EQ(Text(dm.RowsOf(7)), "BATCH-A/ 10 3 106 -93;");
}

TEST_F(SubStockDM, TheItemFilterShowsOneItemAndCalcWorksBehindIt) {
  SeedExample();
  TDMSubStock dm;
  DMSubStock = &dm;
  dm.CalcSubStock(7);
  dm.FilterItem(8);
  EXPECT_EQ(dm._SubStock.RecordCount(), 0);
  dm.CalcSubStock(8);  // the filtered item's new rows show
  EXPECT_EQ(dm._SubStock.RecordCount(), 1);
  EXPECT_EQ(dm._SubStock.FieldByName("bQty").AsFloat(), 41);
  dm.FillSubStock("+", 7, "BATCH-A", "", 1);  // a row the filter hides
  EXPECT_TRUE(dm._SubStock.Filtered());
  EXPECT_EQ(dm._SubStock.RecordCount(), 1);
  dm.RemoveFilter();
  EXPECT_EQ(dm._SubStock.RecordCount(), 2);
  EXPECT_EQ(Text(dm.RowsOf(7)), "BATCH-A/ 10 3 7 6;");
}

TEST_F(SubStockDM, TheGlobalIsClearedWithItsModule) {
  {
    TDMSubStock dm;
    DMSubStock = &dm;
  }
  EXPECT_EQ(DMSubStock, nullptr);
}

}  // namespace
}  // namespace tarn
