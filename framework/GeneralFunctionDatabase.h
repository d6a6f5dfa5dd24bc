#pragma once
// The two small database routines every list form uses.
#include <string>

#include "platform/Query.h"

namespace tarn {

// Shows only the open firm's rows: sets the query's FirmID to the open firm
// and requeries it (or opens it).
void OpenForFirm(TQuery& query);

// Whether the open firm-year file has a row whose field holds the value, as
// the masters ask before they delete a row that others may use.
bool RowExists(const std::string& table, const std::string& field, long long value);

}  // namespace tarn
