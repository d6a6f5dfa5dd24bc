#pragma once
// A report screen of one read-only grid: the grid takes the window, Enter or
// a double click on a row opens what stands behind it, and Export writes the
// grid into a workbook named after the window's caption; a screen that
// computes its rows has Refresh before Export.
#include <QAction>
#include <QPushButton>
#include <QTableView>

#include <span>
#include <string>

#include "framework/GridColumns.h"
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TDataSet;

// A signed figure in a report's grid: its size in the amount column (nothing
// for 0) and its side, "Dr" or "Cr", in the column beside it.
inline constexpr TFormat kSidedAmount = MoneyAs("0.00;;''");
void ShowSided(TDataSet& row, const char* amount, const char* side, double value);

class TReportGridForm : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  QTableView* cxGridList = nullptr;
  QPushButton *btnRefresh = nullptr, *btnExport = nullptr;
  QAction *ActRefresh = nullptr, *ActExport = nullptr;
  std::string LastExport;

 protected:
  TReportGridForm(QWidget* owner, const char* objectName, const char* caption, bool refresh);
  // The grid over model with its columns, on the first row, with the keyboard.
  void ShowGrid(QAbstractItemModel* model, std::span<const TColumnDef> columns);
  virtual void ActRefreshExecute() {}
  // The focused row's detail.
  virtual void OpenRow() {}
  bool FormKeyDown(QKeyEvent* key) override;
};

}  // namespace tarn
