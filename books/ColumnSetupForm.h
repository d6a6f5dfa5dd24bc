#pragma once
// The column set-up of a grid view: one row per column with its header, its
// place, whether it shows and the field it shows. Space shows or hides the
// focused column, Ctrl+Up and Ctrl+Down move it; Update writes the choice
// back into the view, Esc leaves the view as it was.
#include <QTableWidget>

#include "books/GridView.h"
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormColumnSetup;
extern TFormColumnSetup* FormColumnSetup;

class TFormColumnSetup : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormColumnSetup(QWidget* owner, TGridView& view);

  QTableWidget* cxGrid = nullptr;
  QPushButton* btnUpdate = nullptr;
  QAction* ActUpdate = nullptr;
  // The columns as edited, in their new order.
  std::vector<TGridColumn> Columns;

  void ToggleShown(int row);
  void MoveRow(int row, int by);
  void ActUpdateExecute();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  void ShowRows(int focus);
  TGridView& view_;
};

}  // namespace tarn
