#pragma once
// The year's long-term and short-term capital gains divided among the
// partners by their profit ratios: computed when the screen opens, each
// partner's ledger a key away, and "JV" writing the two gain journals.
#include <vector>

#include "partners/HavalaPostingForm.h"
#include "shares/ShareHavala.h"

namespace tarn {

class TFormShareHavala : public THavalaPostingForm {
  Q_OBJECT
 public:
  explicit TFormShareHavala(QWidget* owner = nullptr);

  TYearGains Gains;
  std::vector<TShareHavalaRow> Rows;

  void ActGenerateExecute() override;

 protected:
  void OpenRow() override;
};

void RegisterShareHavalaRunner();

}  // namespace tarn
