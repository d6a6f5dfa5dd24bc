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
  QLineEdit* EditTotInput = nullptr;   // the consumed lines' quantities, under their column
  QLineEdit* EditTotOutput = nullptr;  // the produced lines' quantities

 protected:
  void qMainBeforePost() override;
  void AskBeforeDelete() override;
};

extern TFormFormula* FormFormula;

}  // namespace tarn
