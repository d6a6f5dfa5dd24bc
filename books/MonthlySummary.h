#pragma once
// The monthly summary of the open year: for sales, sales returns, service
// bills, job-work bills, purchases, purchase returns, payments and receipts,
// one row per month of the year (April first; a month without documents at
// nothing) with the taxable value, the GST, the cess and the bill amount,
// grouped by kind with a total under each kind. The database adds the months up; nothing is written.
#include "books/GridView.h"
#include "platform/Query.h"

namespace tarn {

// The month's place in the financial year: April 1 ... March 12.
int MonthOfYearPosition(int month);

class TMonthlySummary {
 public:
  explicit TMonthlySummary(TConnection& data);

  // The rows, in the shape of the summary work table, kept in memory only.
  TQuery qMain;
  TGridView View;

  // Empties the rows and adds up the months of every kind again.
  void Refresh();

 private:
  TConnection& data_;
};

}  // namespace tarn
