#pragma once
// The bills open at the start of the year, per account: one row per account,
// one line per bill with its kind, number, date and amount, and the amount
// adjusted against it so far, which the vouchers keep.
#include "framework/_CustomDetailNewForm.h"
#include "framework/BoundComboBox.h"

namespace tarn {

class TFormOpeningBalance_Bills : public T_FormCustomDetailNew {
  Q_OBJECT
 public:
  explicit TFormOpeningBalance_Bills(QWidget* owner = nullptr);

  TQuery qParty;                        // the accounts offered
  TBoundComboBox* cmbParty = nullptr;   // "Party Name"

 protected:
  void ActAddExecute() override;
  void actEditExecute() override;
  void AskBeforeDelete() override;
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool LineTypable(int column);
  bool InLines(QWidget* w) const;
  void NextLineCell();
  void LinesEntered();
};

extern TFormOpeningBalance_Bills* FormOpeningBalance_Bills;
void RegisterOpeningBalanceBillsRunner();

}  // namespace tarn
