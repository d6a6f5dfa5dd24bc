#pragma once
// The balances the open year starts with: each account's opening (amount and
// side) and each item's opening stock (quantity and value, by sub-stock where
// the firm counts stock so), the stock-in-trade check of the item openings,
// and the export sheet of the account openings read back after the user has
// filled it in. One opening row per account (item) and year.
#include <string>

#include "masters/MasterImport.h"
#include "platform/Query.h"

namespace tarn {

extern const char* const kOpeningBalanceSheet;  // "Opening_Balance_Account"
// The group whose accounts' openings are the stock in trade.
constexpr int kStockInTradeGroupID = 41;

// The firm's accounts with their group and the opening of the year as Debit
// and Credit (parameters FirmID, FinYearID).
std::string PartyOpeningListSQL();
// The firm's items with their group and the opening of the year.
std::string ItemOpeningListSQL();

// The opening row of the account (item) for the year, made when there is
// none: "Dr" and no amount for an account, no quantity or value for an item.
void EnsurePartyOpening(TConnection& data, long long partyID, int finYearID);
void EnsureItemOpening(TConnection& data, long long itemID, int finYearID);

// The sheet exported from the account openings, read back by position: the
// account's code (1), its debit (5) and credit (6). Credit wins when both are
// filled; neither makes the opening 0 "Dr". One transaction: a cell that is
// not a number stops it at its row, and nothing of it stays. A code that is no
// account of the firm is passed over and told.
class TPartyOpeningImport {
 public:
  TPartyOpeningImport(TConnection& data, int firmID, int finYearID);
  TImportOutcome Import(const TSheetRows& sheet);

 private:
  TConnection& data_;
  const int firmID_, finYearID_;
};

// The sub-stock rows of an item added up: quantity and value, each running
// sum rounded to three decimals (ties to even) after every row.
struct TSubStockTotals {
  double quantity = 0, amount = 0;
};
TSubStockTotals SubStockTotals(TDataSet& rows);

// The openings of the year of the firm's stock-in-trade accounts, "Dr" adding
// and "Cr" taking away, the running total rounded to three decimals.
double StockInTradeOpening(TConnection& data, int firmID, int finYearID);

// Whether the firm counts stock by sub-stock, and the captions of its two keys.
struct TFirmSubStock {
  bool on = false;
  std::string name1, name2;
  static TFirmSubStock Read(TConnection& system, int firmID);
};

}  // namespace tarn
