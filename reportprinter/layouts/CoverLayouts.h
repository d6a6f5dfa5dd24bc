#pragma once
// The cover printing's layouts: the envelope (COVER.tqr) and the sheet of
// address labels in two columns (LABEL.tqr).
#include "BillLayouts.h"

namespace tarn::rep::layouts {

TJson CoverLayout();
TJson LabelLayout();

}  // namespace tarn::rep::layouts
