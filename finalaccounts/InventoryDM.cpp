#include "finalaccounts/InventoryDM.h"

#include <string>
#include <vector>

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
  const TValue item = TValue{static_cast<long long>(itemID)};

  // qItem
  const TValue isAccount = conn.Scalar("SELECT IsAccount FROM mst_Item WHERE mainID = :item", {{":item", item}});
  if (ValueToString(isAccount) != "Yes") return 0;

  // qOpening
  double stock = NumberOf(conn.Scalar(
      "SELECT Opening FROM mst_ItemOp WHERE FinYearID = :year AND ItemID = :item AND Opening > 0 "
      "ORDER BY mainID LIMIT 1",
      {{":year", TValue{static_cast<long long>(CurrentFinYearID)}}, {":item", item}}));

  // The documents of the open firm and year on or before the date (bill dates compared by day).
  const TParams params = {{":firm", TValue{static_cast<long long>(CurrentFirmID)}},
                          {":year", TValue{static_cast<long long>(CurrentFinYearID)}},
                          {":item", item},
                          {":date", TValue{DateKey(date)}}};
  const std::string headerFilter =
      " WHERE h.FirmID = :firm AND h.FinYearID = :year AND d.ItemID = :item AND DateKey(h.BillDate) <= :date";

  // qPurchase: purchases count in stock units (Stk_Fac units per purchase unit).
  conn.ForEachRow(
      "SELECT h.Flag, Nz(i.Stk_Fac, 0), Sum(d.Quantity) FROM trn_Purc h "
      "JOIN trn_PurcDetail d ON d.ParentID = h.mainID LEFT JOIN mst_Item i ON i.mainID = d.ItemID" +
          headerFilter + " GROUP BY h.Flag, Nz(i.Stk_Fac, 0)",
      params, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        double factor = NumberOf(v[1]);
        if (factor == 0) factor = 1;
        const double quantity = NumberOf(v[2]) * factor;
        stock += ValueToString(v[0]) == "R" ? -quantity : quantity;
      });

  // qSale
  conn.ForEachRow(
      "SELECT h.Flag, Sum(d.Quantity) FROM trn_Sale h JOIN trn_SaleDetail d ON d.ParentID = h.mainID" + headerFilter +
          " GROUP BY h.Flag",
      params, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        const double quantity = NumberOf(v[1]);
        stock += ValueToString(v[0]) == "R" ? quantity : -quantity;
      });

  // qProd: issues to production leave the stock, receipts from it enter.
  conn.ForEachRow(
      "SELECT d.IR, Sum(d.Qty) FROM trn_Prod h JOIN trn_ProdDtl d ON d.ParentID = h.mainID" + headerFilter +
          " GROUP BY d.IR",
      params, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        const double quantity = NumberOf(v[1]);
        stock += ValueToString(v[0]) == "I" ? -quantity : quantity;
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
