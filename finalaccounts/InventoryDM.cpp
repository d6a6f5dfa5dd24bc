#include "finalaccounts/InventoryDM.h"

#include <string>
#include <vector>

#include "data/StockIndexes.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/JetFunctions.h"

namespace tarn {

namespace {

double NumberOf(const TValue& value) {
  if (const auto* d = std::get_if<double>(&value)) return *d;
  if (const auto* i = std::get_if<long long>(&value)) return static_cast<double>(*i);
  return 0.0;
}

}  // namespace

TDMInventory::TDMInventory(TConnection* connection) : connection_(connection) {}

TConnection& TDMInventory::Connection() const {
  return connection_ ? *connection_ : MainConnections().Conn_Data;
}

double TDMInventory::ItemStockOn(int itemID, const QDate& date) {
  TConnection& conn = Connection();
  const long long item = itemID;

  // qItem; purchases count in stock units (Stk_Fac units per purchase unit).
  bool kept = false;
  double factor = 1;
  conn.ForEachRow("SELECT IsAccount, Nz(Stk_Fac, 0) FROM mst_Item WHERE mainID = :item", {{":item", TValue{item}}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    kept = ValueToString(v[0]) == "Yes";
                    if (const double f = NumberOf(v[1]); f != 0) factor = f;
                  });
  if (!kept) return 0;

  // qOpening
  double stock = NumberOf(conn.Scalar(
      "SELECT Opening FROM mst_ItemOp WHERE FinYearID = :year AND ItemID = :item AND Opening > 0 "
      "ORDER BY mainID LIMIT 1",
      {{":year", TValue{static_cast<long long>(CurrentFinYearID)}}, {":item", TValue{item}}}));

  // qPurchase, qSale, qProd in one statement: the item's lines of the open
  // firm and year on or before the date, read through the indexes that hold
  // every column asked, so that no bill or line row is read. A bill date is
  // ISO text: before the next day's text is on or before the date, a time of
  // day included, and the index compares it without a call per line. Issues
  // to production leave the stock, receipts from it enter.
  static const std::string statement = [] {
    const auto part = [](const char* source, const char* kind, const char* quantity, const std::string& bills,
                         const std::string& lines) {
      return std::string("SELECT '") + source + "', " + kind + ", Sum(d." + quantity + ") FROM " + lines +
             " d INDEXED BY \"" + lines + "." + kItemStockIndex + "\" JOIN " + bills + " h INDEXED BY \"" + bills +
             "." + kStockBillIndex +
             "\" ON h.mainID = d.ParentID WHERE d.ItemID = :item AND h.FirmID = :firm AND h.FinYearID = :year "
             "AND h.BillDate < :after GROUP BY " +
             kind;
    };
    return part("P", "h.Flag", "Quantity", "trn_Purc", "trn_PurcDetail") + " UNION ALL " +
           part("S", "h.Flag", "Quantity", "trn_Sale", "trn_SaleDetail") + " UNION ALL " +
           part("M", "d.IR", "Qty", "trn_Prod", "trn_ProdDtl");
  }();
  conn.ForEachRow(statement,
                  {{":firm", TValue{static_cast<long long>(CurrentFirmID)}},
                   {":year", TValue{static_cast<long long>(CurrentFinYearID)}},
                   {":item", TValue{item}},
                   {":after", TValue{date.addDays(1).toString(Qt::ISODate).toStdString()}}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    const std::string source = ValueToString(v[0]);
                    const std::string kind = ValueToString(v[1]);
                    const double quantity = NumberOf(v[2]);
                    if (source == "P") stock += kind == "R" ? -quantity * factor : quantity * factor;
                    else if (source == "S") stock += kind == "R" ? quantity : -quantity;
                    else stock += kind == "I" ? -quantity : quantity;
                  });
  return stock;
}

void InstallStockEngine() {
  SetItemStockEngine([](int itemID, const QDate& date) {
    TDMInventory engine;
    return engine.ItemStockOn(itemID, date);
  });
}

}  // namespace tarn
