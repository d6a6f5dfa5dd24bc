#pragma once
// The names of the indexes the stock of one item reads through, shared by the
// data-file step that makes them and the stock engine that reads through them.
// The file stores an index as "<table>.<name>".
namespace tarn {

// On each stock-bearing lines table: the item, the bill, the quantity (and the
// production's issue-or-receipt mark).
inline constexpr char kItemStockIndex[] = "ItemStock";
// On each stock-bearing bill table: the key, the firm, the year, the date (and
// the kind of bill).
inline constexpr char kStockBillIndex[] = "StockBill";

}  // namespace tarn
