#pragma once
// "Closing Stock": the values of the closing stock entered by hand, one row
// per date, typed in place in the grid.
#include "finalaccounts/ClosingStock.h"
#include "masters/DatedRowsDialog.h"

namespace tarn {

class TFormClosingStock : public TDatedRowsDialog {
  Q_OBJECT
 public:
  explicit TFormClosingStock(QWidget* owner = nullptr);

  TClosingStock Values;
};

// The open instance while its launcher shows it.
extern TFormClosingStock* FormClosingStock;
void RegisterClosingStockRunner();

}  // namespace tarn
