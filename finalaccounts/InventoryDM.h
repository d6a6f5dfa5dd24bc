#pragma once
// The stock engine: every stock quantity is computed when it is asked, from the
// item's opening stock of the year and the stock-bearing documents of the open
// firm and year; nothing is posted or stored.
#include <QDate>

namespace tarn {

class TConnection;

class TDMInventory {
 public:
  // Reads the open firm-year data file unless another data file's connection
  // is given (the year-end carry reads the previous year's file).
  explicit TDMInventory(TConnection* connection = nullptr);

  // The item's quantity at the end of the date for CurrentFirmID and
  // CurrentFinYearID; 0 for an item that is not found or not kept in stock
  // (IsAccount other than "Yes"). Database errors pass to the caller.
  double ItemStockOn(int itemID, const QDate& date);

 private:
  TConnection& Connection() const;
  TConnection* connection_;
};

// Lets the common stock questions (ItemStock, ItemStockOnDate) use this engine:
// each question creates one engine, asks it once and frees it.
void InstallStockEngine();

}  // namespace tarn
