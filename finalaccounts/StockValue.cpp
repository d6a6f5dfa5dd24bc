/*
 * Works out what the firm's stock is worth at the end of a day, by the rule that StockMethod
 * names. Hand-entered figures come straight from trn_Clos, FIFO and Average are left to a
 * TDMInventory engine, and Stock Rate multiplies the engine's quantity by the rate in mst_Item.
 * StockMethod is read at each call, so it can be changed between calls on one object.
 */
#include "finalaccounts/StockValue.h"

#include "finalaccounts/InventoryDM.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/JetFunctions.h"
#include "platform/Rounding.h"

namespace tarn {

TStockValuation::TStockValuation(TConnection* connection)
    : TStockValuation(connection, CurrentFirmID, CurrentFinYearID) {}

// The member StockMethod hides the global, hence tarn::StockMethod. An empty method becomes "None"
// only here; an empty string assigned to the member later matches no method and StockValueOn gives
// 0.
TStockValuation::TStockValuation(TConnection* connection, int firmID, int finYearID)
    : StockMethod(tarn::StockMethod.empty() ? "None" : tarn::StockMethod),
      connection_(connection),
      firmID_(firmID),
      finYearID_(finYearID) {}

TConnection& TStockValuation::Connection() const {
  return connection_ ? *connection_ : MainConnections().Conn_Data;
}

double TStockValuation::ClosingStockEntered(const QDate& date) {
  // Sorted by day, then by mainID, both falling: with 2600 and then 2500 entered for 31 March, the
  // 2500 is taken.
  return ValueToDouble(Connection().Scalar(
      "SELECT Amount FROM trn_Clos WHERE FirmID = :firm AND FinYearID = :year AND DateKey(CDate) <= :date "
      "ORDER BY DateKey(CDate) DESC, mainID DESC LIMIT 1",
      {{":firm", TValue{static_cast<long long>(firmID_)}},
       {":year", TValue{static_cast<long long>(finYearID_)}},
       {":date", TValue{DateKey(date)}}}));
}

std::vector<int> TStockValuation::StockItems() {
  std::vector<int> items;
  Connection().ForEachRow(
      "SELECT mainID FROM mst_Item WHERE FirmID = :firm AND ItemTypeID = 'Goods' AND IsAccount = 'Yes' "
      "ORDER BY mainID",
      {{":firm", TValue{static_cast<long long>(firmID_)}}},
      [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        items.push_back(static_cast<int>(ValueToInteger(v[0])));
      });
  return items;
}

double TStockValuation::StockRate(int itemID) {
  return ValueToDouble(Connection().Scalar("SELECT StockRate FROM mst_Item WHERE mainID = :item",
                                           {{":item", TValue{static_cast<long long>(itemID)}}}));
}

TStockValuation::TItemStock TStockValuation::ItemStock(int itemID, const QDate& fromDate, const QDate& toDate) {
  TDMInventory engine(connection_, firmID_, finYearID_);
  engine.StockMethod = StockMethod;
  engine.FillStockMovement(itemID, fromDate, toDate);
  TItemStock stock;
  stock.quantity = engine.ClosingQty;
  // The quantity is filled under every method; value keeps its 0 when neither line applies.
  if (StockMethod == "FIFO" || StockMethod == "Average") stock.value = engine.ClosingAmount;
  if (StockMethod == "Stock Rate") stock.value = RoundHalfUp(engine.ClosingQty * StockRate(itemID), -2);
  return stock;
}

double TStockValuation::StockValueOn(const QDate& date, const QDate&) {
  if (StockMethod == "None") return ClosingStockEntered(date);
  if (StockMethod != "FIFO" && StockMethod != "Average" && StockMethod != "Stock Rate") return 0;
  const std::vector<int> items = StockItems();
  TDMInventory engine(connection_, firmID_, finYearID_);
  double value = 0;
  if (StockMethod == "Stock Rate") {
    for (int item : items) {
      // The running total is rounded after each item, not once at the end: two items worth 0.004
      // each give 0.00, where rounding their sum would give 0.01.
      value = RoundHalfUp(value + engine.ItemStockOn(item, date) * StockRate(item), -2);
    }
    return value;
  }
  // Average values the same items as FIFO, by the engine's average, so that
  // the statements agree with the goods ledgers of the same day.
  engine.StockMethod = StockMethod;
  int n = 0;
  const int count = static_cast<int>(items.size());
  engine.ForEachClosingValue(items, date, [&](int, double closing) {
    if (Progress) Progress(++n, count);
    value += closing;
  });
  return value;
}

}  // namespace tarn
