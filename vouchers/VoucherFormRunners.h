#pragma once
// Makes the voucher forms open through the shell's launchers: payments and
// receipts, cheque printing and the journal.
namespace tarn {

void RegisterVoucherFormRunners();

}  // namespace tarn
