#pragma once
// The column set-up of a grid view: one row per column with whether it shows
// ("Show", ticked by one click or Space) and its header ("Column Name"), in
// the view's order. The up and down buttons (and Ctrl+Up, Ctrl+Down) move the
// current row; Update writes the choice back into the view and closes, Close
// and Esc leave the view as it was.
#include <QTableView>

#include <functional>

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
  // Whether the row's "Show" is ticked.
  bool Ticked(int row) const;
  // The "Show" cells carry their tick as a check box.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

class TFormColumnSetup : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormColumnSetup(QWidget* owner, TGridView& view);

  QTableView* cxGrid = nullptr;
  TColumnSetupModel Grid;
  QPushButton *btnUp = nullptr, *btnDown = nullptr, *btnUpdate = nullptr;
  QAction *ActUp = nullptr, *ActDown = nullptr, *ActUpdate = nullptr;
  // The columns as edited, in their new order.
  std::vector<TGridColumn> Columns;

  void ToggleShown(int row);
  void MoveRow(int row, int by);
  void ActUpdateExecute();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  void ShowRows(int focus);
  void EnableMoves();
  int CurrentRow() const;
  TGridView& view_;
};

}  // namespace tarn
