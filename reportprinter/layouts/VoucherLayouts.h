#pragma once
// The payment and receipt voucher layouts (PAYVOUCHER_G, PAYVOUCHER_I,
// PAYVOUCHER_S).
#include <string>
#include <utility>
#include <vector>

#include "BillLayouts.h"

namespace tarn::rep::layouts {

std::vector<std::pair<std::string, TJson>> VoucherLayouts();

}  // namespace tarn::rep::layouts
