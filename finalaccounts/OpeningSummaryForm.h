#pragma once
// "Opening Balance (Account)": the year's opening balances of every account
// side by side, credit on the left; the line search, Enter on an account's
// line opens its opening balance, Preview prints it and Export writes the grid.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <memory>

#include "finalaccounts/OpeningSummary.h"
#include "finalaccounts/StatementView.h"

namespace tarn {

class TFormOpening_PartySummary : public TStatementForm {
  Q_OBJECT
 public:
  explicit TFormOpening_PartySummary(QWidget* owner = nullptr);
  ~TFormOpening_PartySummary() override;

  TOpeningSummary Summary;
  QLineEdit* _EditSearch = nullptr;  // upper case only
  QPushButton *btnPreview = nullptr, *btnExport = nullptr;
  QAction *ActRefresh = nullptr, *ActPreview = nullptr, *ActExport = nullptr;

  void ActRefreshExecute();
  void ZoomAccount() override;
  TStatementPrint PrintData() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TFormOpening_PartySummary* FormOpening_PartySummary;
void RegisterOpeningSummaryRunner();

}  // namespace tarn
