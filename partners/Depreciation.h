#pragma once
// The year's depreciation of the fixed assets on their written-down value at
// each asset's own rate: the full rate on the opening and what was bought
// (less what was sold) before 1 October, half the rate on what was bought
// (less sold) from then on, each half rounded to whole rupees, halves to even.
// The assets are bought by other inward supplies debiting them and sold by
// other outward supplies crediting them, as the ledger posts both.
#include <string>
#include <vector>

#include "vouchers/JournalRules.h"

namespace tarn {

class TConnection;

struct TDepreciationRow {
  long long PartyID = 0;
  std::string PartyName;
  double Opening = 0;     // the year's opening, a credit one below 0
  double Add1 = 0, Less1 = 0;  // bought and sold before the cut-off
  double Add2 = 0, Less2 = 0;  // bought and sold on or after it
  double Closing = 0;     // the balance at the year end
  double Rate = 0;        // percent a year
  double Depr = 0;
};

// Depreciation at rate on the full-rate and half-rate bases (each taken as 0 when below).
double DepreciationOf(double rate, double fullBase, double halfBase);

// Every asset account of the year (the asset group family), with an opening,
// a purchase or a sale: those with an opening first, then as the purchases
// and sales meet them.
std::vector<TDepreciationRow> DepreciationRows(TConnection& data, int firmID, int finYearID, int fromYear);

// The journal's lines: the depreciation account debited with the total of
// the rows' depreciation, each asset with one credited with its own. None
// when the total is 0.
std::vector<TJournalLine> DepreciationLines(const std::vector<TDepreciationRow>& rows, long long depreciationAccount);

}  // namespace tarn
