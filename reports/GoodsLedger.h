#pragma once
// The goods ledgers on screen: the summary (per stock-keeping goods item its
// opening, inward, outward and closing quantity of a period, valued by the
// firm-year's stock method) and the detail of one item (each movement with
// its running balance and value). Both read the stock engine; no widget here.
#include <QDate>

#include <optional>
#include <string>
#include <vector>

#include "framework/DisplayFormat.h"
#include "platform/Connection.h"

namespace tarn {

struct TStockRow;

// The goods ledgers' quantities: three decimals, a zero shown blank.
inline constexpr TFormat kStockQuantity{TFigure::Quantity, "0.000;;''"};

// The decimals the goods ledger summary keeps an item's quantities in: "1"
// to "4" that many, any other value (empty, "0") two.
int ItemStockDecimals(const std::string& itemDesi);

// Whether a period lies within the open year and does not end before it
// starts; "Invalid Date Range" is said when it does not.
bool StockPeriodValid(const QDate& from, const QDate& to);

struct TGoodsRow {
  long long ItemID = 0;
  std::string ItemName;
  std::string Code;       // HSN code, or the SAC code when it has none
  std::string GroupName;  // empty when the item has no group
  double Opening = 0, Inward = 0, Outward = 0, Balance = 0;
  double Rate = 0;    // Average: the average; Stock Rate: the item's rate, editable
  double Amount = 0;  // the closing quantity's value (none under "None")
  int Decimals = 2;
};

// The totals under the rows shown.
struct TGoodsTotals {
  double Opening = 0, Inward = 0, Outward = 0, Balance = 0, Amount = 0;
};
TGoodsTotals GoodsTotals(const std::vector<TGoodsRow*>& rows);

class TGoodsLedgerSummary {
 public:
  // The open firm and year's data file, firm and stock method.
  TGoodsLedgerSummary();

  std::string StockMethod;
  std::vector<TGoodsRow> Rows;  // by item name

  // The rows of the period; false (and the rows as they were) for an invalid period.
  bool Refresh(const QDate& from, const QDate& to);
  // The rows whose text holds the search text, without case; all for an empty one.
  std::vector<TGoodsRow*> Matching(const std::string& search);
  // A rate typed for a row (Stock Rate): the row's value follows.
  void SetRate(TGoodsRow& row, double rate);
  // Under "Stock Rate", the rate of every row the search shows into the item
  // master, changed or not; a row the search hides keeps the stored rate.
  // Returns how many were written.
  int StoreRates(const std::string& search);
  // The rate the detail of a row values by: Average's and Stock Rate's, else 0.
  double DetailRate(const TGoodsRow& row) const;

  bool ShowsAmount() const { return StockMethod != "None"; }
  bool EditsRate() const { return StockMethod == "Stock Rate"; }

 private:
  TConnection& data_;
  int firmID_, finYearID_;
};

// One line of an item's goods ledger: the opening ("OPEN"), a movement, the closing ("CLOS").
struct TGoodsLine {
  QDate TrDate;
  std::string Type, BillNo, PartyName;
  double Opening = 0, Debit = 0, Credit = 0, Balance = 0;
  double BalAmt = 0;
  long long PK = 0;
  int SrNo = 0;  // 0 opening, 1 movement, 99 closing
};

class TGoodsLedgerDetail {
 public:
  // The item first shown and the rate its balances are valued by under
  // "Average" and "Stock Rate".
  TGoodsLedgerDetail(long long itemID, double rate);

  std::string StockMethod;
  const long long CallerItemID;
  const double CallerRate;

  // Every line, the opening first and the closing last.
  std::vector<TGoodsLine> Lines;
  double ClosingAmount = 0;

  // The item's lines of the period; false (and the lines as they were) for an invalid period.
  bool Refresh(long long itemID, const QDate& from, const QDate& to);
  // The movements, without the opening and closing lines.
  std::vector<const TGoodsLine*> Movements() const;
  const TGoodsLine* Opening() const { return Lines.empty() ? nullptr : &Lines.front(); }
  const TGoodsLine* Closing() const { return Lines.empty() ? nullptr : &Lines.back(); }
  bool ShowsAmount() const { return StockMethod != "None"; }
  // The rate another item is valued by: its own (the average over the
  // period's end, or its stored stock rate); the caller's item takes the
  // caller's rate.
  double RateOf(long long itemID, double averageRate) const;
};

}  // namespace tarn
