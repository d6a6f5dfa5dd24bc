#pragma once
// The return screen by quarter (GSTR-4, CMP-08, ITC-04), with the firm's
// details above the period. Quarters are counted from April in every year.
#include <QDate>
#include <QSpinBox>

#include <functional>
#include <string>
#include <vector>

#include "framework/ReturnPeriods.h"
#include "framework/_CustomTreeDialogForm.h"

namespace tarn {

class T_FormCustomTreeDialogQuarterly : public T_FormCustomTreeDialog {
  Q_OBJECT
 public:
  explicit T_FormCustomTreeDialogQuarterly(QWidget* owner, const QDate& today = QDate::currentDate());

  int QuarterNo = 0;
  int PeriodYear = 0;
  QDate FromDate, ToDate;

  QSpinBox* _EditQtr = nullptr;
  QLineEdit* _EditPeriod = nullptr;  // the quarter's months

 protected:
  QWidget* PeriodPicker() const override { return _EditQtr; }
  // A return filed for other periods than the quarters: their names in the
  // box's order (the box counts them from 1), each one's days, and the one
  // the box opens on.
  void UsePeriods(std::vector<std::string> names, std::function<TReturnPeriod(int)> periodOf, int opensOn);

 private:
  void SetQuarter();
  std::vector<std::string> names_;
  std::function<TReturnPeriod(int)> periodOf_;
};

}  // namespace tarn
