#pragma once
// The TCS report: the quarter's sale lines that collected tax, read only.
#include "reports/TaxAtSourceScreen.h"

namespace tarn {

class TFormIT_TCSReport;
extern TFormIT_TCSReport* FormIT_TCSReport;

class TFormIT_TCSReport : public TTaxAtSourceScreen {
  Q_OBJECT
 public:
  explicit TFormIT_TCSReport(QWidget* owner);
};

void RegisterTCSReportRunner();

}  // namespace tarn
