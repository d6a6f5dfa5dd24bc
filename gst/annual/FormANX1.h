#pragma once
// The ANX-1 screen, by month or by quarter: the period, Go, one tree row per
// section with its taxable value and taxes, each section's rows in the
// drill-down, and the department's workbook (Anx1.h makes and writes them).
#include <QTabWidget>
#include <QTableView>

#include <filesystem>
#include <map>
#include <memory>

#include "framework/_CustomTreeDialogMonthlyForm.h"
#include "gst/annual/Anx1.h"

namespace tarn {

class TFormANX1;
class TFormANX1Detail;
extern TFormANX1* FormANX1;
extern TFormANX1Detail* FormANX1Detail;

class TFormANX1 : public T_FormCustomTreeDialogMonthly {
  Q_OBJECT
 public:
  // mode "M": months; any other: quarters.
  TFormANX1(QWidget* owner, const std::string& mode, const QDate& today = QDate::currentDate());

  TAnx1 Rows;                                   // as imported at Go
  std::map<std::string, std::string> States;    // state id -> name, for the drill-down
  QLabel* _lblTitle = nullptr;
  QAction *ActImport = nullptr, *ActExpExcel = nullptr;
  QPushButton* btnExcel = nullptr;
  std::filesystem::path LastWorkbook;

  // The period as its picker names it; the folder of its files under the report folder.
  std::string PeriodText() const;
  // The period's documents into the sections and the tree; false (told why,
  // the sections left empty) when they cannot be read.
  bool ActImportExecute();
  void ActExpExcelExecute();
  // The drill-down of the tree's current section; 3K has none.
  void OpenSection();

 protected:
  void ActGoExecute() override;
  bool OpenTreeRow() override;

 private:
  void ShowTotals();
};

// The rows of one section, read only, under the section's title.
class TFormANX1Detail : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormANX1Detail(TFormANX1* owner, std::string code);

  std::string Code;
  QTabWidget* cxPageControl1 = nullptr;
  QTableView* cxGridList = nullptr;

 private:
  std::unique_ptr<QAbstractItemModel> model_;
};

void RegisterANX1Runner();

}  // namespace tarn
