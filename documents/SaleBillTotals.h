#pragma once
// The sale bill's header totals, computed from its lines, without widgets.
//
// Every time a line is posted or deleted the form walks all lines, sums their
// amounts, additions, deductions and taxes, rounds each sum to paise with the
// binary R2 the lines use, rounds the bill's Net off to a whole amount when the
// firm asks for it and moves the party's running balance by the change of Net.
//
// Use from the form (after a line was posted or deleted):
//   TBillTotalsOptions o;  o.IsRound = firm "IsRound"; o.RoundType = firm "RoundType";
//   o.TaxMode = TaxMode;   o.VatOnNonGstGoods = IsVatOnNonGST;
//   o.VATAdd = qMain["VATAdd"].AsFloat();  o.VATLess = qMain["VATLess"].AsFloat();
//   TBillTotals t = CalcBillTotals(qDetail, o);    // qDetail stays on its line
//   RunningBalance = FollowRunningBalance(RunningBalance, Flag, qMain["Net"].AsFloat(), t.Net);
//   WriteBillTotals(qMain, t);                      // qMain in edit or insert state
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/DataSet.h"

namespace tarn {

// One line's figures as the totals read them (trn_SaleDetail columns).
struct TBillLine {
  double Amount = 0, TotalAdjust = 0, Gross = 0;
  double CGSTAmt = 0, SGSTAmt = 0, IGSTAmt = 0, CessAmt = 0, ACessAmt = 0, TCSAmt = 0;
  double Net = 0;
  double Add[6] = {0, 0, 0, 0, 0, 0};
  double Less[2] = {0, 0};
};

// What the totals read outside the lines.
struct TBillTotalsOptions {
  std::string IsRound = "No";   // mst_Firm.IsRound: exactly "Yes" rounds the Net off
  int RoundType = 1;            // mst_Firm.RoundType: 2 raises every fraction; 1, 3 round to nearest
  std::string TaxMode = "GST";  // "VAT" adds the bill's own addition and deduction to the Net
  bool VatOnNonGstGoods = false;  // as "VAT"
  double VATAdd = 0, VATLess = 0;  // the header's "Addition" and "Deduction"
  // A purchase adds its own addition, deduction and bill-wise TCS in every tax
  // mode, and its round type 3 always rounds down.
  bool BillAdjustAlways = false;
  double BillTCS = 0;
  bool RoundDownType3 = false;
};

// The header fields of trn_Sale the totals write.
struct TBillTotals {
  double Amount = 0, TotalAdjust = 0, Gross = 0;
  double CGST = 0, SGST = 0, IGST = 0, Cess = 0, TCS = 0;
  double ROff = 0, Net = 0;
  double Add[6] = {0, 0, 0, 0, 0, 0};
  double Less[2] = {0, 0};
};

// The round-off of a net sum: with isRound exactly "Yes", f = R2(fractional
// part); f >= 0.50 gives 1 - f, f = 0 gives 0, a smaller f gives 1 - f for
// roundType 2 and -f for any other type. Without "Yes": 0.
double BillRoundOff(double netSum, const std::string& isRound, int roundType, bool roundDownType3 = false);

TBillTotals CalcBillTotals(const std::vector<TBillLine>& lines, const TBillTotalsOptions& options);

// The line of the dataset's current row (a missing column reads as 0).
TBillLine BillLineOf(TDataSet& qDetail);
// Walks every line of qDetail with its controls disabled and returns to the
// line it was on.
TBillTotals CalcBillTotals(TDataSet& qDetail, const TBillTotalsOptions& options);

// Writes the totals into the header row (qMain in edit or insert state);
// a header without a TCS or ROff column gets the rest.
void WriteBillTotals(TDataSet& qMain, const TBillTotals& totals);

// The Net of a VAT bill once its own addition or deduction is typed: Gross +
// CGST + SGST + IGST (+ TCS where the header has it) + VATAdd - VATLess +
// ROff, all as the header holds them, unrounded; the round-off stays until
// the next line change totals the bill again.
double BillNetWithVATAdd(TDataSet& qMain);

// Which way a bill moves its items' stock. The party goes the other way: a
// bill that takes goods out debits its party, one that brings them in credits it.
enum class TStockWay { Out, In };
TStockWay SaleStockWay(const std::string& flag);      // "S" takes out, "R" brings back in
TStockWay PurchaseStockWay(const std::string& flag);  // "P" brings in, "R" takes out

// The party's running balance after the bill's Net moved from previousNet to
// newNet: a bill taking goods out (a sale) adds the change, one bringing them
// in (a sale return, a purchase) takes it off.
double FollowRunningBalance(double runningBalance, TStockWay way, double previousNet, double newNet);
inline double FollowRunningBalance(double runningBalance, const std::string& flag, double previousNet,
                                   double newNet) {
  return FollowRunningBalance(runningBalance, SaleStockWay(flag), previousNet, newNet);
}

// ---- Stock of the open bill ----------------------------------------------
// Per item of the open bill: the stock without the bill (Opening) moved by the
// bill's posted lines, so every line of the same item counts against one
// balance. A bill taking goods out moves Sales, one bringing them in Purchase.

extern const char* const kNotEnoughStockToPost;    // "This item does not have enough stock for making this transaction"
extern const char* const kNotEnoughStockToDelete;  // "This item does not have enough stock for deleting this transaction"

struct TBillStockRow {
  double Opening = 0, Purchase = 0, Sales = 0, Balance = 0;
};

// What the firm does with a shortage (mst_Firm5.NegStock).
enum class TNegStock { Off, Warning, Stop };
TNegStock NegStockOf(const std::string& negStock);  // "Warning", "Stop", anything else Off

class TBillStock {
 public:
  // stockForBill: the item's stock for this bill, read when the item first
  // appears in the table.
  TBillStock(TStockWay way, std::function<double(int itemID)> stockForBill);
  TBillStock(const std::string& saleFlag, std::function<double(int itemID)> stockForBill)
      : TBillStock(SaleStockWay(saleFlag), std::move(stockForBill)) {}

  void Clear() { rows_.clear(); }
  const std::map<int, TBillStockRow>& Rows() const { return rows_; }
  // The item's row, created from stockForBill when missing.
  TBillStockRow& Row(int itemID);

  // Before a line is posted: the line had oldItemID/oldQuantity before its
  // change (0 for a new line) and now has itemID/quantity. True when the
  // change leaves one of the items below 0. A line without an item (0) holds
  // no stock and is never short.
  bool ShortOnPost(int oldItemID, double oldQuantity, int itemID, double quantity);
  // Before a line of a bill bringing goods in is deleted: taking its quantity
  // back leaves the item below 0. Always false on a bill taking goods out.
  bool ShortOnDelete(int itemID, double quantity);

  // After a line was posted / deleted: the table follows the bill.
  void LinePosted(int oldItemID, double oldQuantity, int itemID, double quantity);
  void LineDeleted(int oldItemID, double oldQuantity);
  // A stored bill opened for change: its line of the item is already in the
  // item's stock, so Opening (the stock without the bill) gets it back.
  void LineLoaded(int itemID, double quantity);

 private:
  void Move(int itemID, double quantity);
  // The bill's quantity of the item: Sales when it takes out, else Purchase.
  TBillStockRow& AddToBill(int itemID, double quantity);
  TStockWay way_;
  std::function<double(int)> stockForBill_;
  std::map<int, TBillStockRow> rows_;
};

// ---- Checks of a line before it is kept ---------------------------------

extern const char* const kStateChangedReenterItem;  // "In Account Master State Changed, Please delete this item and re-enter"
extern const char* const kTaxAmountNegative;        // "Tax Amount Negative Not Allow"
extern const char* const kQtyRequiredForQtyItem;    // "Qty Compulsory Required For Qty Wise Account"

// What the checks read of the line (trn_SaleDetail) and of its item.
struct TLineCheck {
  double CGSTRt = 0, SGSTRt = 0, IGSTRt = 0;
  double CGSTAmt = 0, SGSTAmt = 0, IGSTAmt = 0;
  double Quantity = 0;
  bool StockItem = false;  // the item's "Stock Require ?" (IsAccount) is "Yes"
};
// The first check the line fails, in this order: all three GST rates above 0
// (the party's state changed under the line), a negative tax amount, a stock
// item without quantity. Empty when the line may be kept (the stock test
// follows apart).
std::string LineCheckRefusal(const TLineCheck& line);

// The line checks' decision on a shortage: shows the message (through the
// message service) when short; true when the line may go on.
bool AllowDespiteShortage(bool shortOfStock, TNegStock mode, const char* message);

}  // namespace tarn
