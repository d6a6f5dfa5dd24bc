#pragma once
// A walk-in customer's particulars found again by the mobile number of an
// earlier bill: the bill being typed takes them over from the first saved bill
// that carries the same number.
#include <string>

#include "platform/Connection.h"
#include "platform/DataSet.h"

namespace tarn {

// The particulars a walk-in bill carries besides its mobile number, in the
// order they are copied.
extern const char* const kCashPartyFields[6];  // cParty, cEmail, cCity, cGSTIN, cStateID, cRegTypeID

// Looks in table ("trn_Sale", "trn_Job" or "trn_Srv") of the open data file for
// the first saved row, in the table's own order, whose cMobile is exactly the
// header's cMobile, and copies its particulars into the header (which must be
// in edit or insert state); a bill being changed may find its own saved row. An
// empty number, or one no bill carries, changes nothing. True when copied.
bool FillKnownMobile(TConnection& data, const std::string& table, TDataSet& header);

}  // namespace tarn
