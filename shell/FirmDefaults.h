#pragma once
// The rest of opening a firm and year, once its globals are set and its data
// file is open: report folder, default books and accounts, the firm's options,
// the data-freeze panel, the ribbon items of this firm and year, the items'
// composition rates after the upgrade that adds them, the account-group
// families and a rice mill's own year.
#include <functional>
#include <string>

namespace tarn {

// A column's text in the row an option global is read from.
using TOptionColumn = std::function<std::string(const char* column)>;
// The option globals of the firm's mst_Firm4 row. hideUnlessNo: firm opening
// hides the balances unless the column reads "No"; the settings form only
// when it reads "Yes". The remark help is left to the caller: it changes only
// at the next opening of the firm.
void SetFirm4OptionGlobals(const TOptionColumn& firm4, bool hideUnlessNo);
// The stock method and the purchase-return rule from the firm's mst_FirmYear row.
void SetFirmYearOptionGlobals(const TOptionColumn& firmYear);
// mst_Firm5: the sub-stock.
void SetFirm5OptionGlobals(const TOptionColumn& firm5);

// Database errors are raised to the caller; the data file and the system file
// are then as they were before the call.
void LoadFirmDefaults();

}  // namespace tarn
