#pragma once
// "Depreciation Havala": every fixed asset's movements of the year and its
// depreciation, computed when the screen opens; "JV" writes the year's
// depreciation journal.
#include <vector>

#include "partners/Depreciation.h"
#include "partners/HavalaPostingForm.h"

namespace tarn {

class TFormDepreciationHavala : public THavalaPostingForm {
  Q_OBJECT
 public:
  explicit TFormDepreciationHavala(QWidget* owner = nullptr);

  std::vector<TDepreciationRow> Rows;
  double DeprTotal = 0;

  void ActGenerateExecute() override;
};

void RegisterDepreciationHavalaRunner();

}  // namespace tarn
