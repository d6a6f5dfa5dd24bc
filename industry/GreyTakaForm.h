#pragma once
// The taka rows of one grey challan line, typed in place into the challan's
// own taka rows (already restricted to the line): the taka's number in the
// line, its meters, and their sums under the columns. No OK of its own: the
// rows are saved or dropped with the challan.
#include <span>

#include "documents/BillScreens.h"
#include "documents/SaleTakaForm.h"

namespace tarn {

// What a taka sheet shows and takes.
struct TTakaSheetShape {
  std::span<const TColumnDef> columns;
  std::span<const TColumnSum> sums;
  std::span<const char* const> typed;    // the fields typed in
  std::span<const char* const> weights;  // those of them typed as numbers
  const char* keepField;                 // a row being typed stays when this is above 0
  bool rowNumbers = true;                // "TakaNo" shows the row's place in the line
  bool appends = true;                   // Enter past the last row starts a new one
};

class TFormGreyTaka : public TTakaSheetDialog {
  Q_OBJECT
 public:
  TFormGreyTaka(QWidget* owner, TDataSet& rows, const TTakaSheetShape& shape);

  TGridTotals* Totals() const { return totals_; }

 protected:
  bool Typable(int column) const override;
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  // The current cell is the last typable one of the last row.
  bool AtLastCell() const;
  std::vector<std::string> typed_;
  bool appends_ = true;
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
