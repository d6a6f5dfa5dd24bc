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

  // The year's values by date; new rows belong to the firm and year. A row
  // dated outside the year is refused with "Invalid Date" and not stored.
  TQuery qMain;

  void Open();
  // Ends the row being typed: a new or changed row is written, a new one left
  // untouched is dropped. A refused row stays to be mended (EAbort).
  void LeaveRow();

 private:
  int firmID_, finYearID_;
  QDate yearStart_, yearEnd_;
};

}  // namespace tarn
