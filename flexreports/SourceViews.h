#pragma once
// The refill of the flexible reports' source tables: before a report runs,
// its table in the flexible-report working copy is emptied and filled again
// from the open firm-year data file, one fixed query per table, with the
// columns the reports read (renamed, converted and derived on the way: the
// month key, the cash customer's details, the customized-master names, the
// total GST rate, the balance of a challan line).
//
// A refill is one transaction: the emptying and every row are stored
// together, and on an error the table stays as the last refill left it.
#include <functional>
#include <string>
#include <vector>

#include "platform/Connection.h"

namespace tarn {

// The 24 source tables, in the order of their report groups.
const std::vector<std::string>& SourceViewNames();
// Whether name is exactly (letter case included) one of the 24.
bool IsSourceView(const std::string& name);

// Told before each row is stored: the source's row count and the row's number,
// from 1 (of a refill in parts: the rows made so far, now and then, up to all).
using TFillProgress = std::function<void(int rows, int row)>;

// The month key of a stored date, in the order of the financial year and in
// English whatever the locale: April "01-Apr" ... December "09-Dec", January
// "10-Jan" ... March "12-Mar"; no date gives the empty text.
std::string MonthKey(const std::string& storedDate);

// Refills the view's table on flex from data; the open year's item openings
// are those of finYearID. Returns the rows stored. A name that is not a
// source table is refused before anything is emptied (std::invalid_argument
// naming it); a database error leaves the table as it was (EDatabaseError).
// A table of many documents is made in parts at once (parts: how many; 0 as
// the computer allows, 1 in one go); then progress is told as the parts'
// rows are made, from the caller's thread.
int FillSourceView(TConnection& data, TConnection& flex, const std::string& viewName, int finYearID,
                   const TFillProgress& progress = {}, int parts = 0);

}  // namespace tarn
