#pragma once
// The taka rows of one grey challan line, typed in place into the challan's
// own taka rows (already restricted to the line): the taka's number in the
// line, its meters, and their sums under the columns. No OK of its own: the
// rows are saved or dropped with the challan.
#include <memory>
#include <span>

#include "documents/BillScreens.h"
#include "framework/GridColumns.h"
#include "framework/LineGrid.h"
#include "framework/_CustomDetailNewForm.h"
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormGreyTaka : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // columns: fields of rows ("TakaNo" numbers the rows); meterField: the one
  // typed, whose value above 0 keeps a row still being typed when the dialog closes.
  TFormGreyTaka(QWidget* owner, TDataSet& rows, std::span<const TColumnDef> columns,
                std::span<const TColumnSum> sums, const char* meterField);
  ~TFormGreyTaka() override;

  TLineGrid* cxGrid1 = nullptr;
  TGridTotals* Totals() const { return totals_; }
  void done(int result) override;

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void GridEntered();
  void RowChosen(int row);
  bool Typable(int column) const;
  TDataSet& rows_;
  const char* meterField_;
  std::unique_ptr<TEditableDataSetModel> model_;
  TGridTotals* totals_ = nullptr;
};

// The received line's takas: "Taka No." and Meter.
class TFormGreyReceivedTaka : public TFormGreyTaka {
  Q_OBJECT
 public:
  TFormGreyReceivedTaka(QWidget* owner, TDataSet& rows);
};

// The issue line's takas: "Taka No.", "Grey Meter" as received and "Issue Meter" typed.
class TFormGreyIssueTaka : public TFormGreyTaka {
  Q_OBJECT
 public:
  TFormGreyIssueTaka(QWidget* owner, TDataSet& rows);
};

}  // namespace tarn
