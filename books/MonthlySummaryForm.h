#pragma once
// The monthly summary screen (MonthlySummary.h adds the months up): opens
// empty, Refresh fills it, Export writes it to a workbook.
#include <QPushButton>

#include "books/GroupGrid.h"
#include "books/MonthlySummary.h"
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormMonthlySummary;
extern TFormMonthlySummary* FormMonthlySummary;

class TFormMonthlySummary : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormMonthlySummary(QWidget* owner);

  TMonthlySummary Summary;
  TGroupGrid* cxGridList = nullptr;
  QPushButton *btnRefresh = nullptr, *btnExport = nullptr;
  QAction *ActRefresh = nullptr, *ActExport = nullptr;
  std::string LastExport;

  void ActRefreshExecute();
  void ActExportExecute();
};

void RegisterMonthlySummaryRunner();

}  // namespace tarn
