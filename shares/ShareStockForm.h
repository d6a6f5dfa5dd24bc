#pragma once
// The share stock statement: every batch with what was sold from it and what
// is left (detail), what each commodity still holds (summary), and the
// long-term and short-term gains by part of the year (quarterly).
#include <QAction>
#include <QPushButton>

#include <memory>
#include <string>

#include "books/GridView.h"
#include "books/GroupGrid.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/DataSet.h"
#include "shares/ShareGains.h"

namespace tarn {

class TFormShareStock : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // View "S" opens on the summary, "Q" on the quarters, any other on the detail.
  TFormShareStock(QWidget* owner, const std::string& View, TShareStock stock);
  ~TFormShareStock() override;

  std::string View;
  TShareStock Stock;
  TGroupGrid* cxGridList = nullptr;
  QPushButton *btnDetail = nullptr, *btnSummary = nullptr, *btnQtr = nullptr, *btnExport = nullptr;
  QAction *ActDetail = nullptr, *ActSummary = nullptr, *ActQtr = nullptr, *ActExport = nullptr;
  std::string LastExport;

  // The statement's rows as the grid shows them.
  TDataSet sStock, sShareSummary, sShareQtr;
  TGridView DetailView{"cxGridListDBTableView1"}, SummaryView{"cxGridListDBTableView2"},
      QtrView{"cxGridListDBTableView3"};

  void btnDetailClick();
  void btnSummaryClick();
  void btnQtrClick();
  void ActExportExecute();

 private:
  void Fill();
  void ShowView(TDataSet& rows, TGridView& view, QPushButton* own);
};

extern TFormShareStock* FormShareStock;
// The statement of the open year, in the view asked for.
void ShowShareStock(QWidget* owner, const std::string& View);
void RegisterShareStockRunner();

}  // namespace tarn
