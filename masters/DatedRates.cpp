/*
 * Finds the rate in one pass over rows in any order, keeping the latest date so far and its rate.
 */
#include "masters/DatedRates.h"

namespace tarn {

QDate DatedRateFloor() { return QDate(2000, 4, 1); }

double CurrentGSTRate(const std::vector<TDatedRate>& rows) {
  QDate latest = DatedRateFloor();
  double rate = 0;
  for (const TDatedRate& r : rows) {
    if (!r.WEF.isValid()) continue;
    if (r.WEF > latest) {
      latest = r.WEF;
      rate = r.GSTRate;
    }
  }
  return rate;
}

}  // namespace tarn
