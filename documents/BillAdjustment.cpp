/*
 * Builds the addition and deduction rows of one bill line by joining the firm's settings row,
 * which gives switches and captions, with the amounts on the line. AdjustmentDialogWanted asks the
 * same list the dialog is built from, so a document wants the dialog just when a row would show.
 * Nothing is kept or written: a call reads both datasets as they stand.
 */
#include "documents/BillAdjustment.h"

#include "platform/DataSet.h"

namespace tarn {

const TAdjustmentKind kSaleAdjustments{"", 6};
const TAdjustmentKind kJobworkAdjustments{"J_", 2};
const TAdjustmentKind kServiceAdjustments{"S_", 2};
const TAdjustmentKind kOIAdjustments{"OI_", 2};
const TAdjustmentKind kDC_JobAdjustments{"", 6};
const TAdjustmentKind kPurchaseAdjustments{"", 6};

namespace {

std::string Text(TDataSet& ds, const std::string& field) {
  if (!ds.Active() || ds.IsEmpty()) return {};
  const TField* f = ds.FindField(field);
  return f ? f->AsString() : std::string();
}

double Number(TDataSet& ds, const std::string& field) {
  // No row or no such column counts as 0, which alone cannot make a row show.
  if (!ds.Active() || ds.IsEmpty()) return 0;
  const TField* f = ds.FindField(field);
  return f ? f->AsFloat() : 0;
}

}  // namespace

bool AdjustmentRowShown(const std::string& switchValue, double amount) { return switchValue == "Yes" || amount > 0; }

std::vector<TBillAdjustmentRow> AdjustmentRows(TDataSet& settings, TDataSet& line, const TAdjustmentKind& kind) {
  std::vector<TBillAdjustmentRow> rows;
  auto add = [&](const std::string& what, const std::string& per, int k) {
    TBillAdjustmentRow r;
    const std::string n = std::to_string(k);
    // The prefix goes on settings columns only: "J_", "Less" and 2 give J_IsLess2 and J_Less2, but
    // LessPer2 and Less2 on the line.
    r.switchField = kind.prefix + "Is" + what + n;
    r.captionField = kind.prefix + what + n;
    r.perField = per + n;
    r.amountField = what + n;
    r.caption = Text(settings, r.captionField);
    r.shown = AdjustmentRowShown(Text(settings, r.switchField), Number(line, r.amountField));
    rows.push_back(std::move(r));
  };
  for (int k = 1; k <= kind.additions; ++k) add("Add", "AddPer", k);
  for (int k = 1; k <= 2; ++k) add("Less", "LessPer", k);
  return rows;
}

bool AdjustmentDialogWanted(TDataSet& settings, TDataSet& line, const TAdjustmentKind& kind) {
  for (const TBillAdjustmentRow& r : AdjustmentRows(settings, line, kind))
    if (r.shown) return true;
  return false;
}

std::string SaleAdjustmentColumn(bool includeTax) { return includeTax ? "xRate" : "Rate"; }

}  // namespace tarn
