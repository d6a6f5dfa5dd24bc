#pragma once
// The year-end carry: a new year's data file emptied of the closed year's
// documents, and the closed year's closing figures written into it as
// openings. The closing figures are the engines' (ledger, final accounts,
// stock, sub-stock), run on the closed year's own file by that year's own
// rules, which are given here as arguments: nothing of the open firm and year
// is changed while they compute. Of the closed year's file only the names of
// its accounts, items and share items are written, without their leading and
// trailing blanks and control characters.
//
// Masters are matched between the two files by those names, whole, never by
// id: a missing one is appended under a new id with the firm's identifier.
//
// Each routine writes through the target connection and leaves the
// transaction to its caller: a carry is made whole or not at all.
#include <QDate>

#include <string>
#include <vector>

namespace tarn {

class TConnection;

// The closed year as its books were kept: the firm and year, its bounds and
// the firm's options the engines follow.
struct TCarrySource {
  TConnection* data = nullptr;  // the closed year's file
  int firmID = 0, finYearID = 0;
  QDate yearStart, yearEnd;
  std::string stockMethod = "None";  // "None", "Average", "FIFO", "Stock Rate"
  bool returnsReduceInput = false;   // the purchase-return flag of that year
  bool itemWise = false;             // bills split over their items' accounts
  bool subStock = false;             // the firm keeps its stock split by sub-stock names
  bool tradesShares = false;
};
// The firm's options for the year from the system file (defaults where it has no row).
TCarrySource CarrySourceOf(TConnection& system, TConnection& data, int firmID, int finYearID);

// Where the carry writes: the new year's file and its year.
struct TCarryTarget {
  TConnection* data = nullptr;
  int firmID = 0, finYearID = 0;
};

// The tables a new year's file is emptied of, in order; the lines, takas
// and adjustments that go with their headers; and those it keeps, masters
// and settings. Between them they name every table of a data file.
const std::vector<std::string>& ClearedTables();
const std::vector<std::string>& ClearedWithTheirHeaders();
const std::vector<std::string>& KeptTables();
// A table the file lacks ends it with the database's error.
void ClearTransactions(TConnection& target);

// Appends the accounts the target lacks. With balances, every opening of the
// target is replaced: the closing balance of each balance-sheet, cash and
// cash-ledger account ("Dr" from 0 up, else "Cr"), the stock-in-hand
// accounts at the closed year's closing stock, and the year's result as the
// target's brought-forward result.
void CarryPartyBalances(const TCarrySource& source, const TCarryTarget& target, bool withBalances);

// Appends the item groups, items and share items the target lacks; a group
// with a column the target lacks is refused by the database. With stock,
// each item kept in stock opens at its closing quantity and value by the
// closed year's stock method, its sub-stock split when the firm keeps one;
// share items open with their purchase lots still held, when the closed
// year holds any.
void CarryItemStock(const TCarrySource& source, const TCarryTarget& target, bool withStock);

// The closed year's bills still open (by the bill-wise adjustment's rule,
// its own opening bills among them) become the target's opening bills, each
// for what is left of it, on its account found by name (a bill of an id the
// closed year has no account of keeps that id). The target's opening bills
// not adjusted yet are replaced; those adjusted stay.
void CarryOpenBills(const TCarrySource& source, const TCarryTarget& target);

// Adds to the target's items and accounts, found by their whole names, the
// dated GST rates the source has and they lack (same date and rate); returns
// the rows added.
int CopyGSTRates(TConnection& source, TConnection& target, int firmID);

}  // namespace tarn
