/*
 * Offers the period as a number in a spin box with its months written beside it. SetQuarter is the
 * one place that turns the number into dates and texts, and it runs at construction, on a change
 * of the box and from UsePeriods. A derived screen may call UsePeriods to replace the four
 * quarters by its own list of periods.
 */
#include "framework/_CustomTreeDialogQuarterlyForm.h"

#include <QSignalBlocker>

#include "framework/GlobalVarUnit.h"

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

void T_FormCustomTreeDialogQuarterly::UsePeriods(std::vector<std::string> names,
                                                 std::function<TReturnPeriod(int)> periodOf, int opensOn) {
  names_ = std::move(names);
  periodOf_ = std::move(periodOf);
  // Changing the range can clamp the value and emit a signal of its own; with signals held back,
  // SetQuarter runs once, on the final value.
  const QSignalBlocker quiet(_EditQtr);
  _EditQtr->setRange(1, static_cast<int>(names_.size()));
  _EditQtr->setValue(opensOn);
  SetQuarter();
}

void T_FormCustomTreeDialogQuarterly::SetQuarter() {
  const int no = _EditQtr->value();
  const TReturnPeriod p = periodOf_ ? periodOf_(no) : QuarterPeriod(no, CurrentFromYear, CurrentToYear);
  QuarterNo = p.PeriodNo;
  PeriodYear = p.PeriodYear;
  FromDate = p.FromDate;
  ToDate = p.ToDate;
  // The box counts from 1 and the vector from 0, so box value 1 reads names_[0].
  const std::string months = names_.empty() ? QuarterMonthsText(QuarterNo) : names_[static_cast<size_t>(no - 1)];
  _EditPeriod->setText(QString::fromStdString(months));
  _EditYear->setText(QString::number(PeriodYear));
}

}  // namespace tarn
