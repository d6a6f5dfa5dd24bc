#pragma once
// A dialog of rows typed in place, each row a date and its figures: the grid
// over the rows, a new row as soon as an empty list is entered, Enter from
// cell to cell and on to a new row past the last, Insert (or Down on the last
// row) for a new one, Ctrl+Del deleting after asking, Esc taking back the row
// being typed, and every way out writing the row still being typed. The rows'
// own check refuses a row with its message: the row stays to be mended.
#include <functional>
#include <memory>
#include <span>

#include "framework/GridColumns.h"
#include "framework/LineGrid.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/Query.h"

namespace tarn {

class TEditableDataSetModel;

class TDatedRowsDialog : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TDatedRowsDialog(QWidget* owner = nullptr);
  ~TDatedRowsDialog() override;

  TLineGrid* cxGrid1 = nullptr;

  // Every way out writes the row being typed; a refused row keeps the form open.
  void done(int result) override;
  // Ends the row being typed: a new or changed row is written, a new one left
  // untouched is dropped. A refused row stays to be mended (EAbort).
  void LeaveRow();

 protected:
  // Shows rows (open) in the grid with columns: dates typed as dates, figures
  // as numbers of their format's decimals. check refuses a row before it is
  // written (StopWithMessage), or is empty.
  void ShowRows(TQuery& rows, std::span<const TColumnDef> columns, std::function<void(TDataSet&)> check);
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void GridEntered();
  void AppendRow();
  void DeleteRow();
  int FirstColumn() const;
  TQuery* rows_ = nullptr;
  std::unique_ptr<TEditableDataSetModel> model_;
};

}  // namespace tarn
