#pragma once
// The screen the TDS and TCS reports share: the quarter picker, the rows
// grouped by month and party with their sums, the search over every column,
// the export, and from a row the document behind it.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "books/GroupGrid.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "reports/TaxAtSourceReport.h"

namespace tarn {

class TTaxAtSourceScreen : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TTaxAtSourceScreen(QWidget* owner, TTaxAtSource kind, const char* objectName, const char* caption);

  TTaxAtSourceReport Report;
  QComboBox* CmbQtr = nullptr;
  QLineEdit* _EditSearch = nullptr;
  TGroupGrid* cxGridList = nullptr;
  QLabel* lblHelp = nullptr;
  QPushButton *btnRefresh = nullptr, *btnPreview = nullptr, *btnExport = nullptr;
  QAction *ActRefresh = nullptr, *ActPreview = nullptr, *ActExport = nullptr;
  std::string LastExport;

  void ActRefreshExecute();
  void ActExportExecute();
  // The row's document in its own form; the rows stay as they are.
  void OpenSourceVoucher();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // A key typed in the grid the derived screen takes for itself ("*").
  virtual bool GridKey(QKeyEvent*) { return false; }
  // After the rows were read again.
  virtual void Refreshed() {}
  // Shows the rows again, keeping the focused one.
  void ShowRows();
  // The grid's focused row made the report's current one; false on a group row.
  bool FocusedRowCurrent();

 private:
  THeaderBoxes header_;
};

}  // namespace tarn
