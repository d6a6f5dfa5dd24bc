#pragma once
// The additions and deductions a bill line carries between its amount and its
// taxable gross, as the firm names and switches them on per document kind.
//
// The settings row holds, per addition k, a switch <prefix>IsAddk ("Yes"/"No")
// and a caption <prefix>Addk, and the same for the deductions (IsLessk,
// Lessk). The line holds AddPerk and Addk, LessPerk and Lessk. Which rows the
// adjustments dialog shows and whether a document opens it at all are decided
// here, without widgets.
#include <string>
#include <vector>

namespace tarn {

class TDataSet;

// One document kind: the column prefix of its settings and the number of
// additions its lines carry (6 on sale and challan lines, 2 elsewhere; every
// kind has two deductions).
struct TAdjustmentKind {
  std::string prefix;  // "", "J_", "S_", "OI_"
  int additions = 6;
};

extern const TAdjustmentKind kSaleAdjustments;      // mst_Firm
extern const TAdjustmentKind kJobworkAdjustments;   // mst_Firm1
extern const TAdjustmentKind kServiceAdjustments;   // mst_Firm2
extern const TAdjustmentKind kOIAdjustments;        // mst_Firm4
extern const TAdjustmentKind kDC_JobAdjustments;    // mst_Firm5
extern const TAdjustmentKind kPurchaseAdjustments;  // mst_Firm3

// A row shows when its switch reads exactly "Yes", or when the line already
// carries an amount above 0 under it (a switch turned off after bills were
// made must not hide what those bills hold).
bool AdjustmentRowShown(const std::string& switchValue, double amount);

// One addition or deduction of a line, in the dialog's order.
struct TBillAdjustmentRow {
  std::string switchField;   // in the settings: "IsAdd1", "J_IsLess2", ...
  std::string captionField;  // in the settings: "Add1", "J_Less2", ...
  std::string perField;      // in the line: "AddPer1", "LessPer2", ...
  std::string amountField;   // in the line: "Add1", "Less2", ...
  std::string caption;       // the firm's name for it
  bool shown = false;
};

// The rows of a kind for the settings row and the line's current row:
// additions 1 to n, then deductions 1 and 2. A settings dataset that is
// closed or empty, or lacks a column, switches that row off and names it "".
std::vector<TBillAdjustmentRow> AdjustmentRows(TDataSet& settings, TDataSet& line, const TAdjustmentKind& kind);

// Whether the document opens the dialog for the line at all: any switch of
// the kind reads "Yes", or any addition or deduction amount of the line is
// above 0.
bool AdjustmentDialogWanted(TDataSet& settings, TDataSet& line, const TAdjustmentKind& kind);

// The line column whose leaving opens the sale's (and the challan's)
// dialog: the tax-inclusive rate "xRate" on a firm that prices including tax
// (mst_Firm.IsIncludeTax "Yes"), else "Rate".
std::string SaleAdjustmentColumn(bool includeTax);

}  // namespace tarn
