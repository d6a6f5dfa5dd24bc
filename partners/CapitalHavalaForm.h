#pragma once
// The partners' profit share ("C"), interest on capital ("I") and
// remuneration ("R") for the open year: computed when the screen opens, each
// partner's ledger a key away, and "JV" writing the year's journal of the kind.
#include <QDate>

#include <string>
#include <vector>

#include "partners/HavalaPostingForm.h"

namespace tarn {

class TFormCapitalHavala : public THavalaPostingForm {
  Q_OBJECT
 public:
  // today bounds the interest of a year still running.
  TFormCapitalHavala(QWidget* owner, const std::string& mode, const QDate& today = QDate::currentDate());

  const THavalaKind& Kind;
  double NetProfit = 0;
  std::vector<THavalaRow> Rows;

  void ActGenerateExecute() override;

 protected:
  // The partner's ledger for the year; the amounts are not computed again.
  void OpenRow() override;
};

void RegisterCapitalHavalaRunner();

}  // namespace tarn
