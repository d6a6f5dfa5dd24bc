#pragma once
// The closing stock values of the open firm and year, entered by hand as of
// dates of the firm's choosing, where stock is not valued item by item. The
// statements take the latest value dated on or before their own date.
#include <QDate>

#include "framework/GeneralFunction.h"  // kInvalidDate
#include "platform/Query.h"

namespace tarn {

class TClosingStock {
 public:
  // The firm, the year and its dates are the open ones unless given.
  explicit TClosingStock(TConnection& data);
  TClosingStock(TConnection& data, int firmID, int finYearID, QDate yearStart, QDate yearEnd);
  TClosingStock(const TClosingStock&) = delete;
  TClosingStock& operator=(const TClosingStock&) = delete;

  // The year's values by date; new rows belong to the firm and year.
  TQuery qMain;

  void Open();
  // A row dated outside the year is refused with "Invalid Date": it would be
  // read by no statement of the year, or by the wrong one.
  void CheckRow(TDataSet& row) const;

 private:
  int firmID_, finYearID_;
  QDate yearStart_, yearEnd_;
};

}  // namespace tarn
