#pragma once
// The dated GST rates of an item or an account: the rate a master shows is the
// one of its latest dated row.
#include <QDate>

#include <vector>

namespace tarn {

// Rows dated on or before this day never decide the rate.
QDate DatedRateFloor();

struct TDatedRate {
  QDate WEF;  // invalid when the row has no date
  double GSTRate = 0;
};

// The rate of the latest dated row after the floor; of two rows on the same
// latest day the first decides; 0 when no row qualifies.
double CurrentGSTRate(const std::vector<TDatedRate>& rows);

}  // namespace tarn
