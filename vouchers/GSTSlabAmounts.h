#pragma once
// The GST amounts of an advance or a GST note: for each of the seven rate
// slabs the user types only the tax-inclusive amount; its taxable value and
// its tax (CGST and SGST, or IGST) are taken out of it here. Advances and
// notes choose IGST by their own rule.
#include <array>
#include <string>

namespace tarn {

class TDataSet;

struct TGSTSlab {
  const char* suffix;  // of the row's columns: Net18, Amt18, CGST18, ...
  double rate;         // as a fraction: 0.18
  double percent;      // as the forms show it: 18
};
inline constexpr int kGSTSlabCount = 7;
// In the order the forms show them.
extern const std::array<TGSTSlab, kGSTSlabCount> kGSTSlabs;

struct TSlabAmounts {
  double net = 0, amt = 0, cgst = 0, sgst = 0, igst = 0;
};
struct TGSTSlabSplit {
  std::array<TSlabAmounts, kGSTSlabCount> slabs{};
  double amt = 0, cgst = 0, sgst = 0, igst = 0, net = 0, tax = 0;  // totals, not rounded
};

// Each slab's tax is rounded to the paisa (halves to even), CGST and SGST each
// by itself, so that their sum may differ by a paisa from the IGST of the same
// amount; the taxable value is what is left of the amount.
TGSTSlabSplit SplitGSTSlabs(const std::array<double, kGSTSlabCount>& nets, bool igst);

// The party whose state and tax type choose the head; an unknown party counts
// as one of the firm's state without a tax type.
struct TGSTParty {
  std::string stateID, taxType;
};
// An advance is taxed as IGST for a party of another state or one kept as IGST.
bool AdvanceTaxIsIGST(const TGSTParty& party, const std::string& firmStateID);
// A note also for a supply to a special economic zone.
bool NoteTaxIsIGST(const std::string& noteType, const TGSTParty& party, const std::string& firmStateID);

// The slabs' typed amounts of a trn_Adv row (an empty one counts as 0), and
// the split written back into its derived columns and totals.
std::array<double, kGSTSlabCount> SlabNets(const TDataSet& row);
void WriteSlabSplit(TDataSet& row, const TGSTSlabSplit& split);

}  // namespace tarn
