#pragma once
// "Closing Stock": the values of the closing stock entered by hand, one row
// per date, typed in place in the grid.
#include <memory>

#include "finalaccounts/ClosingStock.h"
#include "framework/LineGrid.h"
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TEditableDataSetModel;

class TFormClosingStock : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormClosingStock(QWidget* owner = nullptr);
  ~TFormClosingStock() override;

  TClosingStock Values;
  TLineGrid* cxGrid1 = nullptr;

  // Every way out writes the row being typed; a refused row keeps the form open.
  void done(int result) override;

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void GridEntered();
  void AppendRow();
  void DeleteRow();
  int FirstColumn() const;
  std::unique_ptr<TEditableDataSetModel> model_;
};

// The open instance while its launcher shows it.
extern TFormClosingStock* FormClosingStock;
void RegisterClosingStockRunner();

}  // namespace tarn
