#pragma once
// The balance sheet's difference taken out where it comes from most often:
// purchase bills whose net amount no longer adds up from their parts. Each
// such bill of the open firm and year (imports apart), audited ones too, gets
// its lines' and its own net written again from their parts, line by line
// and bill by bill.
#include "platform/Connection.h"

namespace tarn {

extern const char* const kSureToAutoRemove;  // "Sure to Auto Remove ?"

// The number of bills written; throws the database's error, the corrections
// written before it standing.
int AutoRemoveDifference(TConnection& data, long long firmID, long long finYearID);

}  // namespace tarn
