#pragma once
// The column set-up of a grid view: one row per column with its header, its
// place and whether it shows. Space shows or hides the focused column,
// Ctrl+Up and Ctrl+Down move it; Update writes the choice back into the view,
// Esc leaves the view as it was.
#include <QTableView>

#include "books/BookGridModel.h"
#include "books/GridView.h"
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormColumnSetup;
extern TFormColumnSetup* FormColumnSetup;

// The view's columns as the set-up lists them.
class TColumnSetupModel : public TBookGridModel<TGridColumn> {
  Q_OBJECT
 public:
  explicit TColumnSetupModel(QObject* parent = nullptr);
  static std::span<const TColumnDef> Columns();
  void Show(const std::vector<TGridColumn>& columns);
  // The text of a row's cell of field, as it shows.
  QString Text(int row, const char* field) const;
};

class TFormColumnSetup : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormColumnSetup(QWidget* owner, TGridView& view);

  QTableView* cxGrid = nullptr;
  TColumnSetupModel Grid;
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
