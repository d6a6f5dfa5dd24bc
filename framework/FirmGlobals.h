#pragma once
// The open firm's globals, set from its row of mst_Firm: by the firm
// selection when a firm opens, and by the firm master when the open firm's
// row is saved.
#include "platform/DataSet.h"

namespace tarn {

// The open firm's globals from its row of mst_Firm (idField: the column that
// holds FirmID in the row): name, file name, PAN, GSTIN, state, header lines,
// composition and cess, logo and signature.
void SetFirmGlobalsFromRow(TDataSet& firm, const char* idField);

}  // namespace tarn
