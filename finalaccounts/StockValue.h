#pragma once
// The value of the firm's stock on a date, as the final accounts show it, by
// the firm-year's stock method: the closing stock entered by hand ("None"),
// each stock item's FIFO or average value from the stock engine ("FIFO",
// "Average"), or each stock item's quantity at its stock rate ("Stock Rate").
#include <QDate>

#include <functional>
#include <string>
#include <vector>

namespace tarn {

class TConnection;

class TStockValuation {
 public:
  // The open firm-year's data file, firm, year and stock method by default.
  explicit TStockValuation(TConnection* connection = nullptr);
  TStockValuation(TConnection* connection, int firmID, int finYearID);

  std::string StockMethod;
  // Told as each item is valued under "FIFO" or "Average": its place and the number of items.
  std::function<void(int n, int count)> Progress;

  // The stock value on date; movementFrom is the period's first day (or the
  // year's when the day before the period is valued), which the value at the
  // end of the date does not depend on. 0 for a method this system does not know.
  double StockValueOn(const QDate& date, const QDate& movementFrom);

  // One item's stock at the end of toDate and its value by the method: the
  // engine's under "FIFO" and "Average", the quantity at the item's stock
  // rate (2 decimals) under "Stock Rate", none under any other.
  struct TItemStock {
    double quantity = 0, value = 0;
  };
  TItemStock ItemStock(int itemID, const QDate& fromDate, const QDate& toDate);

  // The closing stock entered by hand: the latest row dated on or before the
  // date, of two on that date the one entered last; 0 when there is none.
  double ClosingStockEntered(const QDate& date);
  // The items kept in stock: the firm's goods with IsAccount "Yes".
  std::vector<int> StockItems();

 private:
  TConnection& Connection() const;
  double StockRate(int itemID);
  TConnection* connection_;
  int firmID_, finYearID_;
};

}  // namespace tarn
