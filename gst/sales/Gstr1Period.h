#pragma once
// The return period a GSTR-1 screen has open, handed explicitly from the form
// to the import, the section viewers and the exports: the firm and year, the
// filing mode and the month or quarter with its days. The work-table rows of a
// period are keyed by (FirmID, FinYearID, iMonth, iYear); the year-level rows
// of the yearly return carry iMonth 0 and iYear 0.
#include <QDate>

#include <string>

#include "platform/Connection.h"

namespace tarn {

struct TGstr1Period {
  int FirmID = 0;
  int FinYearID = 0;
  int FromYear = 0, ToYear = 0;  // calendar years of the financial year
  std::string FilingMode;        // "M" monthly, "Q" quarterly
  int PeriodNo = 0;              // month 1-12 or quarter 1-4; 0 for the year-level rows
  int PeriodYear = 0;            // calendar year of the month or quarter; 0 for the year-level rows
  QDate FromDate, ToDate;        // first and last day, both included
  std::string PeriodText;        // "April", "Apr-Jun": names the period's folder and files

  bool YearRows() const { return PeriodNo == 0 && PeriodYear == 0; }
  // :FirmID, :FinYearID, :iMonth, :iYear for the period's rows.
  TParams Key() const;
};

// The year-level period of the open firm and year (the yearly return's rows).
TGstr1Period YearLevelPeriod(int firmID, int finYearID, int fromYear, int toYear);

}  // namespace tarn
