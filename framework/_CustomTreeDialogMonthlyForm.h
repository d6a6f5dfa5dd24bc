#pragma once
// The return screen by month, or by quarter in filing mode "Q" (GSTR-1,
// GSTR-2, ANX-1). It opens on the month (quarter) before today's, placed in
// the open financial year.
#include <QComboBox>
#include <QDate>

#include <string>

#include "framework/_CustomTreeDialogForm.h"
#include "platform/Query.h"

namespace tarn {

class T_FormCustomTreeDialogMonthly : public T_FormCustomTreeDialog {
  Q_OBJECT
 public:
  // filingMode "Q": quarters; anything else: months. today: the day the screen opens.
  T_FormCustomTreeDialogMonthly(QWidget* owner, std::string filingMode, const QDate& today = QDate::currentDate());

  bool Quarterly() const { return FilingMode == "Q"; }

  std::string FilingMode;
  int PeriodNo = 0;    // month 1-12 or quarter 1-4
  int PeriodYear = 0;  // calendar year of the period
  QDate FromDate, ToDate;

  TQuery qMonth;  // mst_Month of the open data file: MainID 1-12, Name
  QComboBox* _CmbMonth = nullptr;
  QAction* ActJSONExport = nullptr;
  QPushButton* cxButton3 = nullptr;

  // Picks a month (quarter) as the user does in the list.
  void SelectPeriod(int periodNo);

 protected:
  QWidget* PeriodPicker() const override { return _CmbMonth; }
  // Derived screens write their return's file here.
  virtual void ActJSONExportExecute() {}

 private:
  void _CmbMonthPropertiesChange();
  void SetPeriodDates();
};

}  // namespace tarn
