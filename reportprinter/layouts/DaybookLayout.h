#pragma once
// The printed day book's layout (DAYBOOK.tqr).
#include "BillLayouts.h"

namespace tarn::rep::layouts {

TJson DaybookLayout();

}  // namespace tarn::rep::layouts
