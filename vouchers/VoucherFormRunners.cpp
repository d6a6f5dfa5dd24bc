/*
 * Gathers the voucher forms' own registration calls behind RegisterVoucherFormRunners, so a caller
 * needs one function and none of the form headers. A form whose call is left out here is not
 * registered by this function, even though its header is included and its code is built.
 */
#include "vouchers/VoucherFormRunners.h"

#include "vouchers/AutoVoucherEntryForm.h"
#include "vouchers/BankReconsiliationForm.h"
#include "vouchers/ImportBankStatementForm.h"
#include "vouchers/QuickEntryForm.h"

#include "vouchers/AdvanceForm.h"
#include "vouchers/ChequePrintingForm.h"
#include "vouchers/GSTDnCnForm.h"
#include "vouchers/GSTJournalForm.h"
#include "vouchers/JournalForm.h"
#include "vouchers/PayRecForm.h"
#include "vouchers/PayRecGenForm.h"
#include "vouchers/PayRecGSTForm.h"

namespace tarn {

void RegisterVoucherFormRunners() {
  RegisterPayRecFormRunner();
  RegisterPayRecGSTFormRunner();
  RegisterPayRecGenFormRunner();
  RegisterChequePrintingRunner();
  RegisterJournalFormRunner();
  RegisterBankReconsiliationRunner();
  RegisterQuickEntryRunner();
  RegisterImportBankStatementRunner();
  RegisterAutoVoucherEntryRunner();
  RegisterGSTJournalFormRunner();
  RegisterAdvanceFormRunner();
  RegisterGSTDnCnFormRunner();
}

}  // namespace tarn
