/*
 * Labels the period as a year and fills in the open financial year, such as 2024-2025, at
 * construction.
 */
#include "framework/_CustomTreeDialogYearlyForm.h"

#include "framework/GlobalVarUnit.h"

namespace tarn {

T_FormCustomTreeDialogYearly::T_FormCustomTreeDialogYearly(QWidget* owner) : T_FormCustomTreeDialog(owner, false, true) {
  cxLabel19->setText("Year :");
  _EditYear->setText(QString::number(CurrentFromYear) + "-" + QString::number(CurrentToYear));
}

}  // namespace tarn
