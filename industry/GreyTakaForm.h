#pragma once
// The taka rows of one grey challan line, typed in place into the challan's
// own taka rows (already restricted to the line): the taka's number in the
// line, its meters, and their sums under the columns. No OK of its own: the
// rows are saved or dropped with the challan.
#include <span>

#include "documents/BillScreens.h"
#include "documents/SaleTakaForm.h"

namespace tarn {

class TFormGreyTaka : public TTakaSheetDialog {
  Q_OBJECT
 public:
  // columns: fields of rows ("TakaNo" numbers the rows); meterField: the one typed.
  TFormGreyTaka(QWidget* owner, TDataSet& rows, std::span<const TColumnDef> columns,
                std::span<const TColumnSum> sums, const char* meterField);

  TGridTotals* Totals() const { return totals_; }

 protected:
  bool Typable(int column) const override;

 private:
  const char* meterField_;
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
