#pragma once
// What the two self-bill screens share: the month picked at the top, and the
// grid's declared columns.
#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <span>

#include "books/GridView.h"

namespace tarn {

// The screen's body: "Month of" with its box of month names (first "All
// Month" when the whole year may be chosen), the month chosen current, and
// the row beside it for the screen's buttons; the rest of the screen goes
// into the body under it.
struct TMonthTop {
  QVBoxLayout* body = nullptr;
  QHBoxLayout* row = nullptr;
  QComboBox* month = nullptr;
};
TMonthTop LayOutMonthTop(QWidget* panel, TDataSet& data, bool wholeYear, int chosen);

// Each declared column into the view, each number's picture onto its field.
void DeclareColumns(TGridView& view, TDataSet& data, std::span<const TColumnDef> columns);

}  // namespace tarn
