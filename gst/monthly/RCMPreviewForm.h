#pragma once
// The month's reverse-charge self invoices (or all of the year's): the
// focused one printed, the listed ones deleted with their vouchers freed.
#include <QComboBox>
#include <QPushButton>

#include <filesystem>

#include "books/GridView.h"
#include "books/GroupGrid.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/Query.h"

namespace tarn {

class TFormRCMPreview : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // The list of a month, 1-12, or 0 for every month of the year.
  TFormRCMPreview(QWidget* owner, int month);

  const int PreviewMonth;
  TQuery qMain;
  TGridView View;
  QComboBox* CmbMonth = nullptr;
  TGroupGrid* cxGridList = nullptr;
  QPushButton *btnRefresh = nullptr, *btnPreview = nullptr, *btnDelete = nullptr;
  QAction *ActRefresh = nullptr, *ActPreview = nullptr, *ActDelete = nullptr;
  bool IsSaved = false;  // self invoices were deleted
  std::filesystem::path PrintedFile;  // what the report printer left of the last print

  int ChosenMonth() const;
  void ActRefreshExecute();
  void ActPreviewExecute();
  void ActDeleteExecute();

 protected:
  void showEvent(QShowEvent* event) override;
};

extern TFormRCMPreview* FormRCMPreview;
void RegisterRCMPreviewFormRunner();

}  // namespace tarn
