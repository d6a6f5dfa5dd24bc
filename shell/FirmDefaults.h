#pragma once
// The rest of opening a firm and year, once its globals are set and its data
// file is open: report folder, default books and accounts, the firm's options,
// the data-freeze panel, the ribbon items of this firm and year, the items'
// composition rates after the upgrade that adds them, the account-group
// families and a rice mill's own year.
namespace tarn {

// Database errors are raised to the caller; the data file and the system file
// are then as they were before the call.
void LoadFirmDefaults();

}  // namespace tarn
