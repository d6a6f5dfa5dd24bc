#pragma once
// The arithmetic of a delivery challan's line (trn_DCDtl), without widgets:
// the sale's field-change chain reduced to what a challan has. Every field
// has a change handler that assigns further fields, so one entry ripples
// through to the line's Net. Unlike the sale, TotalAdjust and Gross are not
// rounded, each adjustment percentage applies to Amount itself, the rate is
// the item's plain SaleRate and the taxes are always GST ("GST" or "IGST").
//
// Use from the form:
//   TChallanLineChain chain(qDetail, qItem);
//   chain.Context().InvType = "GST"; chain.Context().BillDate = ...;
//   chain.Install();   // again after qDetail was reopened
// The grid only assigns ItemID, Quantity, Rate, xRate and the adjustments.
#include <QDate>

#include <string>

#include "platform/DataSet.h"
#include "documents/SaleBillTotals.h"

namespace tarn {

struct TChallanLineContext {
  QDate BillDate;
  std::string InvType;           // "GST" (CGST and SGST), "IGST", or anything else: no tax
  bool IsIncludeTax = false;     // mst_Firm.IsIncludeTax "Yes": rates typed including tax
  std::string O_IsRound = "No";  // mst_Firm4.O_IsRound: tax amounts raised to a whole amount
  bool IsCessFirm = false;       // the firm keeps cess
};

class TChallanLineChain {
 public:
  // qItem: the form's item list (mainID, SaleRate, CessRate).
  TChallanLineChain(TDataSet& qDetail, TDataSet& qItem) : qDetail_(qDetail), qItem_(qItem) {}
  void Install();
  TChallanLineContext& Context() { return context_; }

  // The tax columns that show for the tax type; a hidden tax is computed at rate 0.
  bool CGSTShown() const { return context_.InvType == "GST"; }
  bool IGSTShown() const { return context_.InvType == "IGST"; }

  void ItemIDChange();
  void QuantityChange();
  void RateChange();
  void xRateChange();
  void AmountChange();
  void Percentages();
  void AdjustmentChange();
  void TotalAdjustChange();
  void GrossChange();
  void TaxRateChange(const char* rateField, const char* amountField, bool deriveRate);
  void NetChange();

 private:
  double F(const char* name);
  void Set(const char* name, double value);
  double Tax(double rate);
  void HiddenRatesToZero();
  void SetNet();
  void DeriveRate();
  TDataSet& qDetail_;
  TDataSet& qItem_;
  TChallanLineContext context_;
  int netHeld_ = 0;
};

// The challan's header totals from all its lines: the sale's sums and round-off.
TBillTotals ChallanTotals(TDataSet& qDetail, const std::string& isRound, int roundType);

}  // namespace tarn
