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
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormOpening_PartySummary : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormOpening_PartySummary(QWidget* owner = nullptr);
  ~TFormOpening_PartySummary() override;

  TOpeningSummary Summary;
  std::unique_ptr<TStatementView> View;
  QLineEdit* _EditSearch = nullptr;  // upper case only
  QPushButton *btnPreview = nullptr, *btnExport = nullptr;
  QAction *ActRefresh = nullptr, *ActPreview = nullptr, *ActExport = nullptr;
  std::filesystem::path LastPrint, LastExport;

  void ActRefreshExecute();
  void ZoomAccount();
  TStatementPrint PrintData();
  void ActPreviewExecute();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TFormOpening_PartySummary* FormOpening_PartySummary;
void RegisterOpeningSummaryRunner();

}  // namespace tarn
