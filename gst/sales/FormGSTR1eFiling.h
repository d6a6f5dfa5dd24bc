#pragma once
// The export dialog of a period's GSTR-1: the return's summary by section and
// rate, each section closed by its totals, and the exports: the offline
// tool's JSON, the CSV files and the summary as a spreadsheet.
#include <QStandardItemModel>

#include <functional>
#include <string>

#include "framework/_CustomPlainDialogNewForm.h"
#include "gst/sales/Gstr1Json.h"

class QTableView;

namespace tarn {

class TFormGSTR1eFiling : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // saveJSON writes the composed JSON (the GSTR-1 form's saving); csvFolder is the period folder.
  TFormGSTR1eFiling(QWidget* owner, const TGstr1Period& period, const std::vector<TGstr1SummaryRow>& summary,
                    std::function<void()> saveJSON);

  QTableView* cxGridList = nullptr;
  QAction* ActExport_JSON = nullptr;
  QAction* ActExport_CSV = nullptr;
  QAction* ActExport_Excel = nullptr;
  QAction* ActPreview = nullptr;
  QPushButton* btnJSON = nullptr;
  QPushButton* btnCSV = nullptr;
  QPushButton* btnExcel = nullptr;
  QPushButton* btnPreview = nullptr;

  void ActExport_CSVExecute();
  // The period into a fresh copy of the shipped template, GSTR1_eFiling.xlsx in
  // the period folder, then shown; a failure to fill it is told and closes the dialog.
  void ActExport_ExcelExecute();
  void ActPreviewExecute();

 private:
  QStandardItemModel model_;
  TGstr1Period period_;
  std::function<void()> saveJSON_;
};

// The summary rows as the grid shows them: each section's rows by rate, then
// its totals row; columns Rate, Taxable Value, CGST, SGST, IGST, Cess.
void FillSummaryModel(QStandardItemModel& model, const std::vector<TGstr1SummaryRow>& summary);

}  // namespace tarn
