#include "finalaccounts/InventoryDM.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <QString>

#include "data/StockIndexes.h"
#include "data/UpdateStructureUnit.h"
#include "framework/GeneralFunctionTax.h"
#include "platform/JetDDL.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

class InventoryDMTest : public test::TFirmYearFixture {
 protected:
  void AddItem(int id, const TValue& isAccount, double stkFac, const std::string& type = "Goods", double stockRate = 0,
               int firm = 1) {
    Data().Execute(
        "INSERT INTO mst_Item (mainID, ItemName, IsAccount, Stk_Fac, ItemTypeID, StockRate, FirmID) "
        "VALUES (:id, :name, :acc, :fac, :type, :rate, :firm)",
        {{":id", Id(id)}, {":name", TValue{"Item " + std::to_string(id)}}, {":acc", isAccount},
         {":fac", TValue{stkFac}}, {":type", TValue{type}}, {":rate", TValue{stockRate}}, {":firm", Id(firm)}});
  }
  void AddOpening(int year, int item, double quantity, double amount = 0) {
    Data().Execute("INSERT INTO mst_ItemOp (FinYearID, ItemID, Opening, OpAmount) VALUES (:y, :i, :q, :a)",
                   {{":y", Id(year)}, {":i", Id(item)}, {":q", TValue{quantity}}, {":a", TValue{amount}}});
  }
  // One document line: its bill's flag and date, and the line.
  struct TLine {
    std::string flag = "P";
    std::string date;
    int item = 1;
    double quantity = 0;
    double gross = 0;
    double rate = 0;
    int firm = 1;
    int year = 2024;
    std::string subStock1 = {};
  };
  // One bill of one line; returns the header's id.
  long long AddBill(const std::string& header, const std::string& lines, const TLine& l) {
    Data().Execute("INSERT INTO " + header +
                       " (FirmID, FinYearID, Flag, BillDate, BillNo1, PartyID) VALUES (:f, :y, :flag, :d, :no, 1)",
                   {{":f", Id(l.firm)}, {":y", Id(l.year)}, {":flag", TValue{l.flag}}, {":d", TValue{l.date}},
                    {":no", TValue{l.flag + l.date.substr(5, 5)}}});
    const long long id = Data().LastInsertRowId();
    Data().Execute("INSERT INTO " + lines +
                       " (ParentID, ItemID, Quantity, Gross, Rate, SubStock1) VALUES (:p, :i, :q, :g, :r, :s)",
                   {{":p", TValue{id}}, {":i", Id(l.item)}, {":q", TValue{l.quantity}}, {":g", TValue{l.gross}},
                    {":r", TValue{l.rate}}, {":s", l.subStock1.empty() ? TValue{} : TValue{l.subStock1}}});
    return id;
  }
  void Purchase(const TLine& l) { AddBill("trn_Purc", "trn_PurcDetail", l); }
  void Sale(const TLine& l) { AddBill("trn_Sale", "trn_SaleDetail", l); }
  void AddPurchase(const std::string& flag, const std::string& date, int item, double quantity, int firm = 1,
                   int year = 2024) {
    Purchase({.flag = flag, .date = date, .item = item, .quantity = quantity, .firm = firm, .year = year});
  }
  void AddSale(const std::string& flag, const std::string& date, int item, double quantity, int firm = 1,
               int year = 2024) {
    Sale({.flag = flag, .date = date, .item = item, .quantity = quantity, .firm = firm, .year = year});
  }
  void AddProduction(const std::string& date, int item, const std::string& ir, double quantity, int firm = 1,
                     double amount = 0, const std::string& subStock1 = {}) {
    Data().Execute("INSERT INTO trn_Prod (FirmID, FinYearID, Tag, BillDate, BillNo1) VALUES (:f, 2024, 'P', :d, 'PR')",
                   {{":f", Id(firm)}, {":d", TValue{date}}});
    Data().Execute("INSERT INTO trn_ProdDtl (ParentID, ItemID, IR, Qty, Amt, SubStock1) VALUES (:p, :i, :ir, :q, :a, :s)",
                   {{":p", TValue{Data().LastInsertRowId()}}, {":i", Id(item)}, {":ir", TValue{ir}},
                    {":q", TValue{quantity}}, {":a", TValue{amount}},
                    {":s", subStock1.empty() ? TValue{} : TValue{subStock1}}});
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

// The movement's rows as "TYPE opening+inward-outward=balance value", the
// value left out where the method gives none.
std::vector<std::string> Rows(const TDMInventory& engine) {
  std::vector<std::string> out;
  for (const TStockRow& r : engine.qStock) {
    QString text = QString("%1 %2+%3-%4=%5")
                       .arg(QString::fromStdString(std::string(r.Type)))
                       .arg(r.Opening, 0, 'g', 10)
                       .arg(r.Inward, 0, 'g', 10)
                       .arg(r.Outward, 0, 'g', 10)
                       .arg(r.Balance, 0, 'g', 10);
    if (r.B_Amt) text += QString(" %1").arg(*r.B_Amt, 0, 'f', 2);
    out.push_back(text.toStdString());
  }
  return out;
}

struct TResults {
  double opening, inward, outward, closing, amount;
};
void ExpectResults(const TDMInventory& e, const TResults& r) {
  EXPECT_DOUBLE_EQ(e.OpeningQty, r.opening);
  EXPECT_DOUBLE_EQ(e.InwardQty, r.inward);
  EXPECT_DOUBLE_EQ(e.OutwardQty, r.outward);
  EXPECT_DOUBLE_EQ(e.ClosingQty, r.closing);
  EXPECT_NEAR(e.ClosingAmount, r.amount, 1e-9);
}

// Purchases count in stock units by the item's factor (0 counting as 1),
// sales and production lines never; a bill on the last day counts, the next
// day's does not; the movement agrees with the quantity on the day.
TEST_F(InventoryDMTest, MovementInStockUnitsUpToTheLastDay) {
  AddItem(7, TValue{"Yes"}, 2.5);
  AddItem(8, TValue{"Yes"}, 0);
  AddOpening(2024, 7, 4, 40);
  AddPurchase("P", "2024-05-01", 7, 2);     // +5
  AddSale("S", "2024-05-02", 7, 3);         // -3
  AddProduction("2024-05-03", 7, "I", 1);   // -1
  AddPurchase("R", "2024-05-04", 7, 1);     // -2.5
  AddSale("R", "2024-05-05", 7, 1);         // +1
  AddPurchase("P", "2024-06-30", 7, 2);     // +5 on the last day
  AddPurchase("P", "2024-07-01", 7, 4);     // +10 the day after
  AddPurchase("P", "2024-05-01", 8, 3);
  AddSale("S", "2024-05-01", 8, 1);
  TDMInventory engine;
  engine.StockMethod = "None";
  engine.FillStockMovement(7, QDate(2024, 4, 1), QDate(2024, 6, 30));
  EXPECT_EQ(Rows(engine), (std::vector<std::string>{"OPEN 4+0-0=4 40.00", "PRCH 4+5-0=9", "SALE 9+0-3=6",
                                                    "PROD 6+0-1=5", "PRET 5+0-2.5=2.5", "SRET 2.5+1-0=3.5",
                                                    "PRCH 3.5+5-0=8.5"}));
  // Under "None" only a lone opening row carries a value.
  ExpectResults(engine, {4, 11, 6.5, 8.5, 0});
  const struct {
    int item;
    QDate to;
    double closing;
  } cases[] = {{7, QDate(2024, 6, 29), 3.5}, {7, QDate(2024, 6, 30), 8.5}, {7, QDate(2024, 7, 1), 18.5},
               {7, QDate(2024, 3, 31), 4},   {8, QDate(2025, 3, 31), 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to.toString(Qt::ISODate).toStdString());
    engine.FillStockMovement(c.item, QDate(2024, 4, 1), c.to);
    EXPECT_DOUBLE_EQ(engine.ClosingQty, c.closing);
    EXPECT_DOUBLE_EQ(engine.ItemStockOn(c.item, c.to), c.closing);
  }
  engine.FillStockMovement(7, QDate(2024, 4, 1), QDate(2024, 4, 30));
  ExpectResults(engine, {4, 0, 0, 4, 40});
  // An item with nothing at all: one row of zeros.
  engine.FillStockMovement(99, QDate(2024, 4, 1), QDate(2025, 3, 31));
  EXPECT_EQ(Rows(engine), std::vector<std::string>{"OPEN 0+0-0=0 0.00"});
  ExpectResults(engine, {0, 0, 0, 0, 0});
}

// FIFO by hand: sales cost what the earliest open batches cost.
TEST_F(InventoryDMTest, FifoCostsTheEarliestBatches) {
  AddItem(1, TValue{"Yes"}, 1);
  AddOpening(2024, 1, 10, 100);
  Data().ExecSQL("INSERT INTO mst_Party (mainID, PartyName, FirmID) VALUES (1, 'Mehta Traders & Sons', 1)");
  Purchase({.date = "2024-05-01", .item = 1, .quantity = 10, .gross = 120});
  Sale({.flag = "S", .date = "2024-06-01", .item = 1, .quantity = 15, .gross = 300, .rate = 20});
  TDMInventory engine;
  engine.StockMethod = "FIFO";
  engine.FillStockMovement(1, QDate(2024, 4, 1), QDate(2025, 3, 31));
  EXPECT_EQ(Rows(engine), (std::vector<std::string>{"OPEN 10+0-0=10 100.00", "PRCH 10+10-0=20 220.00",
                                                    "SALE 20+0-15=5 60.00"}));
  ExpectResults(engine, {10, 10, 15, 5, 60});
  const TStockRow& sale = engine.qStock[2];
  EXPECT_DOUBLE_EQ(sale.S_Amt1, 160);
  EXPECT_DOUBLE_EQ(sale.O_Amt, 220);
  EXPECT_DOUBLE_EQ(sale.S_Amt, 300);
  EXPECT_DOUBLE_EQ(sale.S_Rate, 20);
  EXPECT_EQ(sale.BillDate, QDate(2024, 6, 1));
  EXPECT_EQ(sale.BillNo, "S06-01");
  EXPECT_EQ(sale.AcName, "Mehta Traders & Sons");
  EXPECT_EQ(sale.PK, 1);  // the file's first sale bill
  EXPECT_DOUBLE_EQ(engine.qStock[1].P_Rate, 12);
  // The opening batch is spent, five of the purchase's are left.
  EXPECT_EQ(engine.qStock[0].IsOver, 1);
  EXPECT_DOUBLE_EQ(engine.qStock[0].B_Qty, 0);
  EXPECT_EQ(engine.qStock[1].IsOver, 0);
  EXPECT_DOUBLE_EQ(engine.qStock[1].B_Qty, 5);
}

// What a sale costs when the batches before it do not hold it, by the
// batch search of the year.
TEST_F(InventoryDMTest, FifoSalesBeyondTheBatchesBeforeThem) {
  AddItem(2, TValue{"Yes"}, 1);  // 0.004 left: shows as 0.00, worth nothing
  AddOpening(2024, 2, 1, 10);
  Sale({.flag = "S", .date = "2024-05-01", .item = 2, .quantity = 0.996});
  AddItem(3, TValue{"Yes"}, 1);  // sold before anything came in
  Sale({.flag = "S", .date = "2024-05-01", .item = 3, .quantity = 5});
  Purchase({.date = "2024-05-10", .item = 3, .quantity = 8, .gross = 80});
  Sale({.flag = "S", .date = "2024-05-20", .item = 3, .quantity = 2});
  AddItem(4, TValue{"Yes"}, 1);  // sold, and nothing ever comes in
  Sale({.flag = "S", .date = "2024-05-01", .item = 4, .quantity = 5});
  AddItem(5, TValue{"Yes"}, 1);  // the batch before holds part: the rest costs nothing
  AddOpening(2024, 5, 2, 20);
  Sale({.flag = "S", .date = "2024-05-01", .item = 5, .quantity = 5});
  Purchase({.date = "2024-05-02", .item = 5, .quantity = 10, .gross = 120});
  const struct {
    int item;
    bool remember;
    std::vector<double> costs;  // S_Amt1 of the rows after the opening
    std::vector<std::string> rows;
    double amount;
  } cases[] = {
      {2, true, {9.96}, {"OPEN 1+0-0=1 10.00", "SALE 1+0-0.996=0.004 0.00"}, 0},
      {3, true, {50, 0, 20}, {"OPEN 0+0-0=0 0.00", "SALE 0+0-5=-5 0.00", "PRCH -5+8-0=3 80.00", "SALE 3+0-2=1 60.00"}, 60},
      // The search from the first row stops at the empty opening.
      {3, false, {0, 0, 20}, {"OPEN 0+0-0=0 0.00", "SALE 0+0-5=-5 0.00", "PRCH -5+8-0=3 80.00", "SALE 3+0-2=1 60.00"}, 60},
      {4, true, {0}, {"OPEN 0+0-0=0 0.00", "SALE 0+0-5=-5 0.00"}, 0},
      {5, true, {20, 0}, {"OPEN 2+0-0=2 20.00", "SALE 2+0-5=-3 0.00", "PRCH -3+10-0=7 120.00"}, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + (c.remember ? " remembered" : " from the first row"));
    TDMInventory engine;
    engine.StockMethod = "FIFO";
    engine.RememberBatch = c.remember;
    engine.FillStockMovement(c.item, QDate(2024, 4, 1), QDate(2025, 3, 31));
    EXPECT_EQ(Rows(engine), c.rows);
    std::vector<double> costs;
    for (size_t i = 1; i < engine.qStock.size(); ++i) costs.push_back(engine.qStock[i].S_Amt1);
    EXPECT_EQ(costs, c.costs);
    EXPECT_NEAR(engine.ClosingAmount, c.amount, 1e-9);
  }
}

// The batch search of the year: from where the last one was found after
// 2018 or with stock.mem in the program folder, from the first row before.
TEST_F(InventoryDMTest, BatchSearchOfTheYear) {
  const int fromYear = CurrentFromYear;
  const struct {
    int year;
    bool marker;
    bool remember;
  } cases[] = {{2019, false, true}, {2018, false, false}, {2018, true, true}};
  for (const auto& c : cases) {
    CurrentFromYear = c.year;
    if (c.marker) std::ofstream(AppFolder + "stock.mem") << "";
    EXPECT_EQ(TDMInventory().RememberBatch, c.remember) << c.year;
  }
  CurrentFromYear = fromYear;
}

// Average: one rate over the opening and the purchases up to the last day,
// rounded to three decimals; returns and production move only the quantity.
TEST_F(InventoryDMTest, AverageValuesEveryRowAtOneRate) {
  AddItem(1, TValue{"Yes"}, 1);
  AddOpening(2024, 1, 10, 100);
  Purchase({.date = "2024-05-01", .item = 1, .quantity = 20, .gross = 333.33});
  TDMInventory engine;
  engine.StockMethod = "Average";
  engine.FillStockMovement(1, QDate(2024, 4, 1), QDate(2024, 5, 31));
  EXPECT_EQ(Rows(engine), (std::vector<std::string>{"OPEN 10+0-0=10 100.00", "PRCH 10+20-0=30 433.32"}));
  Sale({.flag = "R", .date = "2024-06-01", .item = 1, .quantity = 3, .gross = 60});
  AddProduction("2024-06-02", 1, "R", 2, 1, 50);
  Purchase({.flag = "R", .date = "2024-06-03", .item = 1, .quantity = 5, .gross = 90});
  Sale({.flag = "S", .date = "2024-06-04", .item = 1, .quantity = 31, .gross = 700});
  engine.FillStockMovement(1, QDate(2024, 6, 1), QDate(2025, 3, 31));
  EXPECT_EQ(Rows(engine), (std::vector<std::string>{"OPEN 10+0-0=10 100.00", "PRCH 10+20-0=30 433.32",
                                                    "SRET 30+3-0=33 476.65", "PROD 33+2-0=35 505.54",
                                                    "PRET 35+0-5=30 433.32", "SALE 30+0-31=-1 0.00"}));
  ExpectResults(engine, {30, 5, 36, -1, 0});
  // Nothing bought and no opening value: nothing is worth anything.
  AddItem(6, TValue{"Yes"}, 1);
  AddProduction("2024-06-02", 6, "R", 5, 1, 50);
  engine.FillStockMovement(6, QDate(2024, 4, 1), QDate(2025, 3, 31));
  EXPECT_EQ(Rows(engine), (std::vector<std::string>{"OPEN 0+0-0=0 0.00", "PROD 0+5-0=5 0.00"}));
}

// A period later in the year: what came before it is its opening.
TEST_F(InventoryDMTest, PeriodLaterInTheYear) {
  AddItem(1, TValue{"Yes"}, 1);
  AddOpening(2024, 1, 10, 100);
  AddPurchase("P", "2024-05-01", 1, 5);
  AddSale("S", "2024-09-01", 1, 3);
  AddPurchase("P", "2024-10-05", 1, 4);
  AddSale("S", "2024-10-20", 1, 2);
  AddProduction("2025-01-10", 1, "I", 1);
  const struct {
    QDate from;
    TResults results;
  } cases[] = {
      {QDate(2024, 4, 1), {10, 9, 6, 13, 0}},
      {QDate(2024, 10, 1), {12, 4, 3, 13, 0}},
      {QDate(2024, 10, 20), {16, 0, 3, 13, 0}},
      {QDate(2025, 1, 11), {13, 0, 0, 13, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString());
    TDMInventory engine;
    engine.StockMethod = "Stock Rate";
    engine.FillStockMovement(1, c.from, QDate(2025, 3, 31));
    ExpectResults(engine, c.results);
  }
}

// Valuing every item at once reads the lines once and gives each item what
// its own movement gives; another firm's and year's lines stay out.
TEST_F(InventoryDMTest, AllItemsAtOnceAsEachAlone) {
  MakeMovements();
  AddItem(2, TValue{"Yes"}, 1);
  AddOpening(2024, 2, 8, 96);
  Purchase({.date = "2024-05-01", .item = 2, .quantity = 4, .gross = 60});
  Sale({.flag = "S", .date = "2024-06-01", .item = 2, .quantity = 10});
  for (const char* method : {"FIFO", "Average"}) {
    SCOPED_TRACE(method);
    TDMInventory all, one;
    all.StockMethod = one.StockMethod = method;
    std::vector<int> seen;
    all.ForEachStockMovement({2, 1, 42}, QDate(2024, 7, 1), QDate(2025, 3, 31), [&](int item) {
      seen.push_back(item);
      one.FillStockMovement(item, QDate(2024, 7, 1), QDate(2025, 3, 31));
      EXPECT_EQ(Rows(all), Rows(one));
      ExpectResults(all, {one.OpeningQty, one.InwardQty, one.OutwardQty, one.ClosingQty, one.ClosingAmount});
    });
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 42}));
  }
  TDMInventory fifo;
  fifo.StockMethod = "FIFO";
  fifo.FillStockMovement(2, QDate(2024, 4, 1), QDate(2025, 3, 31));
  // 8 at 12.00 and 4 at 15.00, 10 sold: 2 left at 15.00.
  ExpectResults(fifo, {8, 4, 10, 2, 30});
  fifo.FillStockMovement(1, QDate(2024, 4, 1), QDate(2025, 3, 31));
  EXPECT_DOUBLE_EQ(fifo.ClosingQty, 140);
}

// The closing value asked alone is what each item's valued movement ends
// with, under every method and either batch search: sold before bought, a
// return of each kind, production both ways, stock factors, an item with
// only its opening, one with nothing, and another firm's and year's lines.
TEST_F(InventoryDMTest, ClosingValueAloneAsTheMovementEnds) {
  MakeMovements();
  AddItem(2, TValue{"Yes"}, 2.5);
  AddOpening(2024, 2, 4, 50);
  Sale({.flag = "S", .date = "2024-04-20", .item = 2, .quantity = 9, .gross = 140});
  Purchase({.date = "2024-04-20", .item = 2, .quantity = 3, .gross = 97.33});
  Purchase({.date = "2024-04-25", .item = 2, .quantity = 1.3, .gross = 41});
  Purchase({.flag = "R", .date = "2024-05-02", .item = 2, .quantity = 1, .gross = 30});
  Sale({.flag = "R", .date = "2024-05-03", .item = 2, .quantity = 2, .gross = 31.5});
  AddProduction("2024-05-04", 2, "R", 6, 1, 77.7);
  AddProduction("2024-05-05", 2, "I", 8.25, 1, 10);
  Sale({.flag = "S", .date = "2024-06-30", .item = 2, .quantity = 4, .gross = 90});
  Sale({.flag = "S", .date = "2024-05-10", .item = 2, .quantity = 3, .firm = 2});
  AddItem(3, TValue{"Yes"}, 1);
  AddOpening(2024, 3, 7, 70.07);
  AddItem(4, TValue{"Yes"}, 1);
  const std::vector<int> items = {2, 1, 3, 4, 42};
  for (const char* method : {"FIFO", "Average", "None", "Stock Rate", "Weighted"})
    for (const bool remember : {true, false})
      for (const QDate& to : {QDate(2024, 4, 20), QDate(2024, 5, 4), QDate(2025, 3, 31)}) {
        SCOPED_TRACE(std::string(method) + (remember ? " remembered " : " searched ") +
                     to.toString(Qt::ISODate).toStdString());
        TDMInventory alone, movement;
        alone.StockMethod = movement.StockMethod = method;
        alone.RememberBatch = movement.RememberBatch = remember;
        std::vector<int> seen;
        alone.ForEachClosingValue(items, to, [&](int item, double value) {
          seen.push_back(item);
          movement.FillStockMovement(item, QDate(2024, 4, 1), to);
          EXPECT_EQ(value, movement.ClosingAmount) << "item " << item;
        });
        EXPECT_EQ(seen, items);
      }
  // By hand, FIFO at the year's end: item 3 keeps its opening, item 4 has nothing.
  TDMInventory fifo;
  fifo.StockMethod = "FIFO";
  std::vector<double> values;
  fifo.ForEachClosingValue({3, 4}, QDate(2025, 3, 31), [&](int, double value) { values.push_back(value); });
  EXPECT_EQ(values, (std::vector<double>{70.07, 0}));
}

// One sub-stock pair of an item in quantities: its own opening as stored and
// the lines of the pair alone.
TEST_F(InventoryDMTest, SubStockPairInQuantities) {
  AddItem(9, TValue{"Yes"}, 2);
  Data().ExecSQL(
      "INSERT INTO mst_ItemOpDtl (ItemID, SubStock1, SubStock2, Qty) VALUES (9, 'Red', NULL, 5.0004), "
      "(9, 'Red', NULL, 70), (9, 'Blue', NULL, 3)");
  Purchase({.date = "2024-05-01", .item = 9, .quantity = 2, .subStock1 = "Red"});
  Sale({.flag = "S", .date = "2024-05-02", .item = 9, .quantity = 1, .subStock1 = "Red"});
  Sale({.flag = "S", .date = "2024-05-02", .item = 9, .quantity = 2, .subStock1 = "Blue"});
  Sale({.flag = "R", .date = "2024-04-20", .item = 9, .quantity = 0.5, .subStock1 = "Red"});
  AddProduction("2024-05-03", 9, "I", 1, 1, 0, "Red");
  Purchase({.date = "2024-09-01", .item = 9, .quantity = 1, .subStock1 = "Red"});  // after the last day
  TDMInventory engine;
  engine.ClosingQty = -7;
  engine.FillSubStockMovement(9, "Red", "", QDate(2024, 5, 1), QDate(2024, 8, 31));
  EXPECT_EQ(Rows(engine), (std::vector<std::string>{"OPEN 5.0004+0-0=5", "SRET 5+0.5-0=5.5", "PRCH 5.5+4-0=9.5",
                                                    "SALE 9.5+0-1=8.5", "PROD 8.5+0-1=7.5"}));
  EXPECT_EQ(engine.qStock[4].AcName, "Production | ");
  EXPECT_EQ(engine.ClosingQty, -7);
  engine.FillSubStockMovement(9, "Blue", "", QDate(2024, 5, 1), QDate(2024, 8, 31));
  EXPECT_EQ(Rows(engine), (std::vector<std::string>{"OPEN 3+0-0=3", "SALE 3+0-2=1"}));
  engine.FillSubStockMovement(9, "Green", "", QDate(2024, 5, 1), QDate(2024, 8, 31));
  EXPECT_EQ(Rows(engine), std::vector<std::string>{"OPEN 0+0-0=0"});
}

}  // namespace
}  // namespace tarn
