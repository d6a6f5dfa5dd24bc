#pragma once
// The ITC-04 screen: the quarter, or from 2021-22 the half year or the year;
// Go, the two tables' rows in the tree with their counts and totals, each
// table's lines in the drill-down, and the portal JSON and the workbook
// (Itc04.h reads and writes them).
#include <QTabWidget>
#include <QTableView>

#include <span>

#include "books/BookGridModel.h"
#include "framework/RecordFields.h"
#include "framework/_CustomTreeDialogQuarterlyForm.h"
#include "gst/annual/Itc04.h"

namespace tarn {

class TFormITC04;
class TFormITC04Detail;
extern TFormITC04* FormITC04;
extern TFormITC04Detail* FormITC04Detail;

class TFormITC04 : public T_FormCustomTreeDialogQuarterly {
  Q_OBJECT
 public:
  explicit TFormITC04(QWidget* owner, const QDate& today = QDate::currentDate());

  TItc04 Rows;  // as loaded at Go
  QLabel* _lblTitle = nullptr;
  QAction *ActJSONExport = nullptr, *ActExport_Excel = nullptr;
  QPushButton *btnJSON = nullptr, *btnExcel = nullptr;
  std::filesystem::path LastJson, LastWorkbook;

  void LoadChallans();
  // The count and totals of a section row ("001", "002"), or of both.
  void RefreshTotals(const std::string& code = {});
  void OpenSection();
  bool ValidateRows();
  void ActJSONExportExecute();
  void ActExport_ExcelExecute();
  // The period's name in its folder and files: Q2, H1, H2, FY.
  std::string PeriodTag() const;

 protected:
  void ActGoExecute() override;
  bool OpenTreeRow() override {
    OpenSection();
    return true;
  }
};

template <class TRow>
class TItc04GridModel : public TBookGridModel<TRow> {
 public:
  TItc04GridModel(std::span<const TColumnDef> columns, const std::vector<TRow>& rows,
                  std::span<const TRecordField<TRow>> fields)
      : TBookGridModel<TRow>(columns) {
    std::vector<const TRow*> shown;
    for (const TRow& r : rows) shown.push_back(&r);
    this->Reset(std::move(shown), [fields](const TRow* r, TDataSet& d) { WriteRecord(d, *r, fields); });
  }
};

// The lines of one table, read only: Mode "4" (Table-4) or "5A" (Table-5A).
class TFormITC04Detail : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormITC04Detail(TFormITC04* owner, std::string mode);

  std::string Mode;
  QTabWidget* cxPageControl1 = nullptr;
  QTableView* cxGridList = nullptr;

 private:
  // The lines as the grid shows them: the worker's state by its name.
  std::vector<TItc04Issue> issues_;
  std::vector<TItc04Receipt> receipts_;
  std::unique_ptr<QAbstractItemModel> model_;
};

void RegisterITC04Runner();

}  // namespace tarn
