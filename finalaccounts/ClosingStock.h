#pragma once
// The closing stock values of the open firm and year, entered by hand as of
// dates of the firm's choosing, where stock is not valued item by item. The
// statements take the latest value dated on or before their own date.
#include "platform/Query.h"

namespace tarn {

class TClosingStock {
 public:
  // The firm and the year are the open ones unless given.
  explicit TClosingStock(TConnection& data);
  TClosingStock(TConnection& data, int firmID, int finYearID);
  TClosingStock(const TClosingStock&) = delete;
  TClosingStock& operator=(const TClosingStock&) = delete;

  // The year's values by date; new rows belong to the firm and year.
  TQuery qMain;

  void Open();

 private:
  int firmID_, finYearID_;
};

}  // namespace tarn
