#pragma once
// The installation's list of financial years (mst_FinYear of the system
// file), common to all firms. A year is only a row: a firm's data file of the
// year is made the first time the firm is opened in it (OpenFirmYearData).
#include <QDate>

#include "platform/Connection.h"

namespace tarn {

enum class TYearSide { Backward, Forward };

struct TYearNeighbours {
  bool before = false;  // the year before the open one is in the list
  bool after = false;   // the year after it
};

TYearNeighbours FindYearNeighbours(TConnection& system, int currentFromYear);

// 1 April to 31 March of the year beside the open one.
struct TYearPeriod {
  QDate from, to;
};
TYearPeriod NeighbourYearPeriod(TYearSide side, int currentFromYear, int currentToYear);

// Adds the year of 1 April fromYear to 31 March toYear (FinYearID = FromYear,
// Description "2021-2022") unless the list has it; true when it was added.
bool AddFinancialYear(TConnection& system, int fromYear, int toYear);
// Adds the year beside the open one, as AddFinancialYear.
bool AddNeighbourYear(TConnection& system, TYearSide side, int currentFromYear, int currentToYear);

}  // namespace tarn
