#include "vouchers/VoucherFormRunners.h"

#include "vouchers/ChequePrintingForm.h"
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
}

}  // namespace tarn
