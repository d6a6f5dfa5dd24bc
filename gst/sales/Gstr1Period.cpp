/*
 * Turns a period into the bound values its row queries share, and builds the whole-year period.
 */
#include "gst/sales/Gstr1Period.h"

namespace tarn {

TParams TGstr1Period::Key() const {
  return {{":FirmID", TValue{static_cast<long long>(FirmID)}},
          {":FinYearID", TValue{static_cast<long long>(FinYearID)}},
          {":iMonth", TValue{static_cast<long long>(PeriodNo)}},
          {":iYear", TValue{static_cast<long long>(PeriodYear)}}};
}

TGstr1Period YearLevelPeriod(int firmID, int finYearID, int fromYear, int toYear) {
  // PeriodNo and PeriodYear keep their default 0, so YearRows() holds.
  TGstr1Period p;
  p.FirmID = firmID;
  p.FinYearID = finYearID;
  p.FromYear = fromYear;
  p.ToYear = toYear;
  // Years 2024 and 2025 give 1 April 2024 to 31 March 2025.
  p.FromDate = QDate(fromYear, 4, 1);
  p.ToDate = QDate(toYear, 3, 31);
  return p;
}

}  // namespace tarn
