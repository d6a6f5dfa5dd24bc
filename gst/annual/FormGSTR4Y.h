#pragma once
// The yearly GSTR-4 screen: Process walks the year's documents into tables
// 4A to 4D and 6 (Gstr4Year.h), the section list shows their totals, Enter on
// a section opens its rows, the preceding year's turnover is typed and kept
// per firm and year, and Export fills the department's workbook.
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include <filesystem>
#include <memory>

#include "framework/DBControls.h"
#include "framework/GridColumns.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "gst/annual/Gstr4Year.h"
#include "platform/DataSetModel.h"
#include "platform/Query.h"

namespace tarn {

class TFormGSTR4Y;
class TFormGSTR4YDetail;
extern TFormGSTR4Y* FormGSTR4Y;
extern TFormGSTR4YDetail* FormGSTR4YDetail;

class TFormGSTR4Y : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormGSTR4Y(QWidget* owner);
  ~TFormGSTR4Y() override;

  // The section tables as the last Process left them.
  TGstr4Year Year;
  // The six sections: ID, ParentID, Code, Description, Remarks and their totals.
  TDataSet qMain;
  // The firm-year's G4_TO row.
  TQuery qTO;

  QLineEdit* EditYear = nullptr;
  TDBEdit* cxDBTextEdit2 = nullptr;  // TO1
  QFrame* grpSections = nullptr;
  QTableView* _TreeList = nullptr;
  QAction *ActProcess = nullptr, *ActExport = nullptr;
  QPushButton *btnProcess = nullptr, *btnExport = nullptr;
  std::filesystem::path LastWorkbook;

  void AddTreeRow(int id, int parentID, const std::string& remarks, const std::string& description,
                  const std::string& code);
  void ActProcessExecute();
  void ProcessYear();
  // The sums of the section tables into their rows; an empty code: all.
  void RefreshSectionTotals(const std::string& code = {});
  void ShowSectionDetail();
  void ActExportExecute();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  void ActCloseExecute() override;

 private:
  void PostTurnover();
  std::unique_ptr<TDataSetModel> model_;
};

// The rows of one section, read only, with their totals under the amounts.
class TFormGSTR4YDetail : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // code: "B2BR1", "B2BR2", "B2BU", "IMPS" or "OUTWARD".
  TFormGSTR4YDetail(TFormGSTR4Y* owner, const std::string& code);

  QTabWidget* cxPageControl1 = nullptr;
  QTableView* cxGrid = nullptr;
  TGridTotals* Totals = nullptr;

 private:
  std::unique_ptr<QAbstractItemModel> model_;
};

void RegisterGSTR4YRunner();

}  // namespace tarn
