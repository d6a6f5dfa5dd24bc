#include "framework/_CustomTreeDialogQuarterlyForm.h"

#include "framework/GlobalVarUnit.h"
#include "framework/ReturnPeriods.h"

namespace tarn {

T_FormCustomTreeDialogQuarterly::T_FormCustomTreeDialogQuarterly(QWidget* owner, const QDate& today)
    : T_FormCustomTreeDialog(owner, true, true) {
  cxLabel19->setText("Quarter :");
  _EditQtr = new QSpinBox(_GrpBoxTop);
  _EditQtr->setObjectName("_EditQtr");
  _EditQtr->setRange(1, 4);
  _EditQtr->setAlignment(Qt::AlignRight);
  _EditPeriod = new QLineEdit(_GrpBoxTop);
  _EditPeriod->setObjectName("_EditPeriod");
  _EditPeriod->setReadOnly(true);
  _EditPeriod->setFocusPolicy(Qt::NoFocus);
  _EditPeriod->setFixedWidth(fontMetrics().horizontalAdvance("Apr-Jun") + 16);
  auto* months = new QLabel("Months :", _GrpBoxTop);
  months->setBuddy(_EditPeriod);
  PutPeriodPicker({_EditQtr, months, _EditPeriod});

  _EditQtr->setValue(DefaultReturnQuarter(today));
  connect(_EditQtr, &QSpinBox::valueChanged, this, [this] { SetQuarter(); });
  SetQuarter();
}

void T_FormCustomTreeDialogQuarterly::SetQuarter() {
  const TReturnPeriod p = QuarterPeriod(_EditQtr->value(), CurrentFromYear, CurrentToYear);
  QuarterNo = p.PeriodNo;
  PeriodYear = p.PeriodYear;
  FromDate = p.FromDate;
  ToDate = p.ToDate;
  _EditPeriod->setText(QString::fromStdString(QuarterMonthsText(QuarterNo)));
  _EditYear->setText(QString::number(PeriodYear));
}

}  // namespace tarn
