#include "finalaccounts/InventoryDM.h"

#include <gtest/gtest.h>

#include <string>

#include "data/StockIndexes.h"
#include "data/UpdateStructureUnit.h"
#include "framework/GeneralFunctionTax.h"
#include "platform/JetDDL.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

class InventoryDMTest : public test::TFirmYearFixture {
 protected:
  void AddItem(int id, const TValue& isAccount, double stkFac) {
    Data().Execute("INSERT INTO mst_Item (mainID, ItemName, IsAccount, Stk_Fac) VALUES (:id, :name, :acc, :fac)",
                   {{":id", Id(id)}, {":name", TValue{"Item " + std::to_string(id)}}, {":acc", isAccount},
                    {":fac", TValue{stkFac}}});
  }
  void AddOpening(int year, int item, double quantity) {
    Data().Execute("INSERT INTO mst_ItemOp (FinYearID, ItemID, Opening, OpAmount) VALUES (:y, :i, :q, 0)",
                   {{":y", Id(year)}, {":i", Id(item)}, {":q", TValue{quantity}}});
  }
  // One bill of one line; returns the header's id.
  long long AddBill(const std::string& header, const std::string& lines, const std::string& flag,
                    const std::string& date, int item, double quantity, int firm = 1, int year = 2024) {
    Data().Execute("INSERT INTO " + header + " (FirmID, FinYearID, Flag, BillDate) VALUES (:f, :y, :flag, :d)",
                   {{":f", Id(firm)}, {":y", Id(year)}, {":flag", TValue{flag}}, {":d", TValue{date}}});
    const long long id = Data().LastInsertRowId();
    Data().Execute("INSERT INTO " + lines + " (ParentID, ItemID, Quantity) VALUES (:p, :i, :q)",
                   {{":p", TValue{id}}, {":i", Id(item)}, {":q", TValue{quantity}}});
    return id;
  }
  void AddPurchase(const std::string& flag, const std::string& date, int item, double quantity, int firm = 1,
                   int year = 2024) {
    AddBill("trn_Purc", "trn_PurcDetail", flag, date, item, quantity, firm, year);
  }
  void AddSale(const std::string& flag, const std::string& date, int item, double quantity, int firm = 1,
               int year = 2024) {
    AddBill("trn_Sale", "trn_SaleDetail", flag, date, item, quantity, firm, year);
  }
  void AddProduction(const std::string& date, int item, const std::string& ir, double quantity, int firm = 1) {
    Data().Execute("INSERT INTO trn_Prod (FirmID, FinYearID, Tag, BillDate) VALUES (:f, 2024, 'P', :d)",
                   {{":f", Id(firm)}, {":d", TValue{date}}});
    Data().Execute("INSERT INTO trn_ProdDtl (ParentID, ItemID, IR, Qty) VALUES (:p, :i, :ir, :q)",
                   {{":p", TValue{Data().LastInsertRowId()}}, {":i", Id(item)}, {":ir", TValue{ir}},
                    {":q", TValue{quantity}}});
  }
  static TValue Id(int id) { return TValue{static_cast<long long>(id)}; }
  double StockOn(int item, const QDate& date) { return TDMInventory().ItemStockOn(item, date); }

  // Item 1, bought in boxes of 12, with a movement of every kind during the year.
  void MakeMovements() {
    AddItem(1, TValue{"Yes"}, 12);
    AddOpening(2024, 1, 100);
    AddOpening(2023, 1, 999);                      // another year's opening
    AddPurchase("P", "2024-05-10", 1, 5);          // +60
    AddPurchase("R", "2024-06-01", 1, 1);          // purchase return -12
    AddSale("S", "2024-07-01", 1, 30);             // -30
    AddSale("R", "2024-07-15", 1, 4);              // sale return +4
    AddProduction("2024-08-01", 1, "I", 10);       // issued -10
    AddProduction("2024-08-01", 1, "R", 7);        // received +7
    AddSale("S", "2024-09-30 18:30:00", 1, 3);     // late on the day: still that day
    AddPurchase("P", "2025-01-10", 1, 2);          // +24
    AddPurchase("P", "2024-05-10", 1, 50, 2);      // another firm's bills
    AddSale("S", "2024-05-10", 1, 40, 2);
    AddProduction("2024-05-10", 1, "I", 20, 2);
    AddPurchase("P", "2024-05-10", 1, 70, 1, 2023);  // another year's bill in the file
  }
};

TEST_F(InventoryDMTest, QuantityOverTheYearCutAtTheEndOfTheDate) {
  MakeMovements();
  const struct {
    QDate date;
    double stock;
  } cases[] = {
      {QDate(2024, 4, 1), 100},  {QDate(2024, 5, 9), 100},   {QDate(2024, 5, 10), 160},
      {QDate(2024, 6, 1), 148},  {QDate(2024, 7, 1), 118},   {QDate(2024, 7, 15), 122},
      {QDate(2024, 8, 1), 119},  {QDate(2024, 9, 29), 119},  {QDate(2024, 9, 30), 116},
      {QDate(2025, 3, 31), 140},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
    EXPECT_DOUBLE_EQ(StockOn(1, c.date), c.stock);
  }
}

TEST_F(InventoryDMTest, NoFactorCountsOneAndNoPositiveOpeningCountsNothing) {
  AddItem(2, TValue{"Yes"}, 0);
  AddOpening(2024, 2, -5);
  AddPurchase("P", "2024-04-10", 2, 5.5);
  AddPurchase("R", "2024-04-11", 2, 0.25);
  AddSale("S", "2024-04-12", 2, 1.5);
  EXPECT_DOUBLE_EQ(StockOn(2, QDate(2025, 3, 31)), 3.75);
  // A purchase line counts by its own item's factor.
  AddItem(5, TValue{"Yes"}, 10);
  AddPurchase("P", "2024-04-10", 5, 2);
  EXPECT_DOUBLE_EQ(StockOn(5, QDate(2025, 3, 31)), 20);
  EXPECT_DOUBLE_EQ(StockOn(2, QDate(2025, 3, 31)), 3.75);
}

TEST_F(InventoryDMTest, ItemsNotKeptInStockHaveNone) {
  AddItem(3, TValue{"No"}, 1);
  AddItem(4, TValue{}, 1);
  for (int item : {3, 4}) {
    AddOpening(2024, item, 10);
    AddPurchase("P", "2024-04-10", item, 5);
  }
  EXPECT_EQ(StockOn(3, QDate(2025, 3, 31)), 0);
  EXPECT_EQ(StockOn(4, QDate(2025, 3, 31)), 0);
  EXPECT_EQ(StockOn(999, QDate(2025, 3, 31)), 0);
}

TEST_F(InventoryDMTest, InstalledEngineAnswersTheCommonStockQuestions) {
  MakeMovements();
  InstallStockEngine();
  EXPECT_DOUBLE_EQ(ItemStock(1), 140);
  EXPECT_DOUBLE_EQ(ItemStockOnDate(1, QDate(2024, 9, 30)), 116);
  EXPECT_EQ(ItemStock(0), 0);
  SetItemStockEngine({});
}

TEST_F(InventoryDMTest, AnotherDataFilesConnection) {
  MakeMovements();
  TConnection other;
  other.Open(dir / "DATA" / "2024" / "1.mdf", true);
  EXPECT_DOUBLE_EQ(TDMInventory(&other).ItemStockOn(1, QDate(2025, 3, 31)), 140);
}

// The columns of an index in their order, "" when the file has no such index.
std::string IndexColumns(TConnection& c, const std::string& table, const std::string& name) {
  std::string columns;
  c.ForEachRow("SELECT name FROM pragma_index_info(:i) ORDER BY seqno", {{":i", TValue{JetIndexName(table, name)}}},
               [&](const auto&, const auto& v) { columns += (columns.empty() ? "" : ",") + ValueToString(v[0]); });
  return columns;
}

// A file of the shape before the stock indexes (its lines indexed on the item
// alone) is brought to them by the data-file chain: each index holds the
// columns the stock reads, the item-only index is gone, the stock comes out as
// before, and the file is at the newest version.
TEST_F(InventoryDMTest, AnOlderFileGainsTheStockIndexesAndKeepsItsStock) {
  MakeMovements();
  const struct {
    const char* table;
    const char* name;
    const char* columns;
  } indexes[] = {
      {"trn_SaleDetail", kItemStockIndex, "ItemID,ParentID,Quantity"},
      {"trn_PurcDetail", kItemStockIndex, "ItemID,ParentID,Quantity"},
      {"trn_ProdDtl", kItemStockIndex, "ItemID,ParentID,IR,Qty"},
      {"trn_Sale", kStockBillIndex, "mainID,FirmID,FinYearID,BillDate,Flag"},
      {"trn_Purc", kStockBillIndex, "mainID,FirmID,FinYearID,BillDate,Flag"},
      {"trn_Prod", kStockBillIndex, "mainID,FirmID,FinYearID,BillDate"},
  };
  // The older shape.
  for (const auto& index : indexes) Data().ExecSQL("DROP INDEX \"" + JetIndexName(index.table, index.name) + "\"");
  for (const char* lines : {"trn_SaleDetail", "trn_PurcDetail"})
    ExecuteJetDDL(Data(), std::string("CREATE INDEX ItemID ON ") + lines + " (ItemID)");
  SetSchemaVersion(Data(), 133);
  EXPECT_THROW(StockOn(1, QDate(2025, 3, 31)), EDatabaseError);

  TSchemaContext context(Data(), dir.path(), QDate(2025, 1, 1));
  const TChainResult chain = RunSchemaChain(context, DataFileSteps());
  EXPECT_EQ(chain.before, "133.000");
  EXPECT_EQ(chain.after, VersionKey(DataFileSteps().back().next));
  for (const auto& index : indexes) EXPECT_EQ(IndexColumns(Data(), index.table, index.name), index.columns);
  for (const char* lines : {"trn_SaleDetail", "trn_PurcDetail"}) EXPECT_EQ(IndexColumns(Data(), lines, "ItemID"), "");
  EXPECT_DOUBLE_EQ(StockOn(1, QDate(2024, 9, 30)), 116);
  EXPECT_DOUBLE_EQ(StockOn(1, QDate(2025, 3, 31)), 140);
}

}  // namespace
}  // namespace tarn
