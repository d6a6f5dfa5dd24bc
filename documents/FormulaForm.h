#pragma once
// The formulas (bills of materials) of the firm-year file: a name and lines
// of goods, each with its type, side and quantity per batch. A production
// filled from a formula scales it by the quantity of its product line.
#include "documents/ItemLinesForm.h"
#include "framework/DBControls.h"

namespace tarn {

class TFormFormula : public TItemLinesForm {
  Q_OBJECT
 public:
  explicit TFormFormula(QWidget* owner = nullptr);

  TDBEdit* EditFormulaName = nullptr;  // "Formula Name"
  QLineEdit* EditTotQty = nullptr;     // every line's quantity, under its column

 protected:
  void qMainBeforePost() override;
  void AskBeforeDelete() override;
  bool InsertOnLookup(QWidget* focus) override;
};

extern TFormFormula* FormFormula;

}  // namespace tarn
