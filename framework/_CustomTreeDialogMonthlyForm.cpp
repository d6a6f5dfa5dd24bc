/*
 * Lets the user choose a month, or a quarter when Quarterly() holds, and turns that choice into
 * the period number, calendar year and dates kept in the public fields. The constructor fills the
 * list with each entry's number as its item data, and a change of selection runs one handler that
 * works out the dates and shows the year. SelectPeriod goes through the same list, so a period set
 * in code and one picked by hand end in the same state.
 */
#include "framework/_CustomTreeDialogMonthlyForm.h"

#include "framework/FormKeys.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/ReturnPeriods.h"

namespace tarn {

T_FormCustomTreeDialogMonthly::T_FormCustomTreeDialogMonthly(QWidget* owner, std::string filingMode,
                                                             const QDate& today)
    : T_FormCustomTreeDialog(owner, true, false),
      FilingMode(std::move(filingMode)),
      qMonth(&MainConnections().Conn_Data, "SELECT * FROM mst_Month ORDER BY MainID") {
  _CmbMonth = new QComboBox(_GrpBoxTop);
  _CmbMonth->setObjectName("_CmbMonth");
  MarkLookupCombo(_CmbMonth);
  PutPeriodPicker({_CmbMonth});

  qMonth.Open();
  if (Quarterly()) {
    cxLabel19->setText("Quarter :");
    int id = 1;
    for (const std::string& name : MonthlyScreenQuarterNames(CurrentFromYear))
      _CmbMonth->addItem(QString::fromStdString(name), id++);
  } else {
    cxLabel19->setText("Month :");
    for (qMonth.First(); !qMonth.Eof(); qMonth.Next())
      _CmbMonth->addItem(QString::fromStdString(qMonth.FieldByName("Name").AsString()),
                         static_cast<int>(qMonth.FieldByName("MainID").AsInteger()));
  }
  _CmbMonth->setSizeAdjustPolicy(QComboBox::AdjustToContents);

  ActJSONExport = new QAction("JSON Export", this);
  connect(ActJSONExport, &QAction::triggered, this, [this] { ActJSONExportExecute(); });
  cxButton3 = new QPushButton(ActJSONExport->text(), cxGroupBox2);
  cxButton3->setObjectName("cxButton3");
  cxButton3->setAutoDefault(false);
  connect(cxButton3, &QPushButton::clicked, ActJSONExport, &QAction::trigger);
  if (auto* bar = qobject_cast<QHBoxLayout*>(cxGroupBox2->layout())) bar->insertWidget(0, cxButton3);

  // Connected after the list is filled, since the first item added to an empty combo box becomes
  // current and would run the handler early.
  connect(_CmbMonth, &QComboBox::currentIndexChanged, this, [this] { _CmbMonthPropertiesChange(); });
  SelectPeriod(Quarterly() ? DefaultReturnQuarter(today) : DefaultReturnMonth(today));
  // Called directly because no signal comes when the wanted period is already current, as the
  // first entry is after filling.
  _CmbMonthPropertiesChange();
}

void T_FormCustomTreeDialogMonthly::SelectPeriod(int periodNo) {
  // Looks up the number, not the position; one that is not listed leaves the selection alone.
  const int index = _CmbMonth->findData(periodNo);
  if (index >= 0) _CmbMonth->setCurrentIndex(index);
}

void T_FormCustomTreeDialogMonthly::_CmbMonthPropertiesChange() {
  if (_CmbMonth->currentIndex() < 0) return;
  PeriodNo = _CmbMonth->currentData().toInt();
  SetPeriodDates();
  _EditYear->setText(QString::number(PeriodYear));
}

void T_FormCustomTreeDialogMonthly::SetPeriodDates() {
  const TReturnPeriod p = Quarterly() ? MonthlyScreenQuarter(PeriodNo, CurrentFromYear, CurrentToYear)
                                      : MonthPeriod(PeriodNo, CurrentFromYear, CurrentToYear);
  PeriodYear = p.PeriodYear;
  FromDate = p.FromDate;
  ToDate = p.ToDate;
}

}  // namespace tarn
