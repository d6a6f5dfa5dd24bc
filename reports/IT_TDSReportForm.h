#pragma once
// The TDS report (TaxAtSourceReport.h reads the rows): marking rows with "*",
// correcting a row's TDS amount and surcharge with F3, and the TDS journals of
// the marked rows.
#include "reports/TaxAtSourceScreen.h"

namespace tarn {

class TFormIT_TDSReport;
extern TFormIT_TDSReport* FormIT_TDSReport;

class TFormIT_TDSReport : public TTaxAtSourceScreen {
  Q_OBJECT
 public:
  explicit TFormIT_TDSReport(QWidget* owner);

  QPushButton* btnJV = nullptr;
  QAction* ActJV = nullptr;

  void MarkRow();
  // F3: the row's TDS amount and surcharge in the row editor.
  void EditRow();
  void ActJVExecute();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool GridKey(QKeyEvent* key) override;
  void Refreshed() override;

 private:
  // The journals can be generated while a row is marked.
  void EnableJV();
};

// The row editor: the TDS amount and the surcharge of the report's current row.
class TFormIT_TDSReportDetail : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormIT_TDSReportDetail(QWidget* owner, TDataSet& rows);
};

void RegisterTDSReportRunner();

}  // namespace tarn
