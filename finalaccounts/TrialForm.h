#pragma once
// "TRIAL BALANCE": the trial balance of a period of the open year, the
// accounts' balances side by side with the opening stock and the difference;
// Enter opens a line's ledger, Ins adds a voucher, Preview prints it and
// Export writes the grid to a workbook.
#include <QAction>
#include <QDateEdit>
#include <QPushButton>

#include <filesystem>
#include <memory>
#include <string>

#include "finalaccounts/StatementView.h"
#include "finalaccounts/TrialBalance.h"

namespace tarn {

class TFormTrial : public TStatementForm {
  Q_OBJECT
 public:
  explicit TFormTrial(QWidget* owner = nullptr);
  ~TFormTrial() override;

  std::string CrDrOrder;
  TTrialBalance Trial;
  QDateEdit *cxDateFrom = nullptr, *cxDateTo = nullptr;
  QPushButton *btnRefresh = nullptr, *btnPreview = nullptr, *btnExport = nullptr;
  QAction *ActRefresh = nullptr, *ActPreview = nullptr, *ActExport = nullptr, *Action1 = nullptr,
          *Action2 = nullptr;

  void ActRefreshExecute();
  void ZoomAccount() override;
  TStatementPrint PrintData() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TFormTrial* FormTrial;
void RegisterTrialRunner();

}  // namespace tarn
