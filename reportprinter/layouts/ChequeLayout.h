#pragma once
// The cheque leaf's layout (CHEQUE.tqr).
#include "BillLayouts.h"

namespace tarn::rep::layouts {

TJson ChequeLayout();

}  // namespace tarn::rep::layouts
