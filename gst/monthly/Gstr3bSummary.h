#pragma once
// The GST-3B annual summary register without widgets: every month of the
// open year that has its utilization row, April first, computed as the
// month's GSTR-3B and written as one section of the print data, with the
// year's total last. A month the return refuses stops the register with its
// reason: a refused month is never printed as zeros.
#include <functional>
#include <string>
#include <vector>

#include "printing/PrintDataFile.h"

namespace tarn {

class TConnection;

// A key of the register's sections and the month's cell that gives it; the
// reverse charge goes in whole rupees in a month's section, its exact sum in
// the total.
struct TGstr3bSummaryKey {
  const char* key;
  const char* cell;
  bool wholeRupees;
};
// The 35 keys in the order the sections carry them.
const std::vector<TGstr3bSummaryKey>& Gstr3bSummaryKeys();

// The months 4 … 12, 1 … 3 that have a utilization row of the open firm-year.
std::vector<int> MonthsWithUtilization(TConnection& data);

struct TGstr3bSummary {
  bool Built = false;
  // The refused month's reason, and that month.
  std::string Refusal;
  int RefusedMonth = 0;
  std::vector<int> Months;
  TPrintDataWriter Data;
};

// progress(done, count) after each month.
TGstr3bSummary BuildGstr3bSummary(TConnection& data, const std::function<void(int, int)>& progress = {});

}  // namespace tarn
