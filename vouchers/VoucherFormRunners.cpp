#include "vouchers/VoucherFormRunners.h"

#include "vouchers/ChequePrintingForm.h"
#include "vouchers/PayRecForm.h"

namespace tarn {

void RegisterVoucherFormRunners() {
  RegisterPayRecFormRunner();
  RegisterChequePrintingRunner();
}

}  // namespace tarn
