/*
 * Turns a bill's lines into header totals, follows their effect on the party's balance and the
 * items' stock, and decides whether a line may be kept. BillLineOf copies dataset rows into plain
 * structs, so the arithmetic runs in the vector overload of CalcBillTotals and WriteBillTotals
 * puts the result back by field name. TBillStock keeps one row per item in rows_, where Opening +
 * Purchase - Sales equals Balance after a line is loaded, posted or deleted. The Short... tests
 * read that Balance before the change, and LinePosted or LineDeleted records the change
 * afterwards.
 */
#include "documents/SaleBillTotals.h"

#include <cmath>
#include <utility>

#include "framework/GeneralFunction.h"
#include "platform/Messages.h"

namespace tarn {

namespace {

// A column the dataset lacks counts as 0, so line and header layouts with different columns share
// the same code.
double FieldOr0(TDataSet& ds, const char* name) {
  TField* f = ds.FindField(name);
  return f ? f->AsFloat() : 0.0;
}

void SetIfPresent(TDataSet& ds, const char* name, double value) {
  if (TField* f = ds.FindField(name)) f->SetAsFloat(value);
}

// Lines and header use the same names for these columns, so one table serves both reading and
// writing; the tax columns differ (CGSTAmt in a line, CGST in the header).
const char* const kAddNames[6] = {"Add1", "Add2", "Add3", "Add4", "Add5", "Add6"};
const char* const kLessNames[2] = {"Less1", "Less2"};

}  // namespace

double BillRoundOff(double netSum, const std::string& isRound, int roundType, bool roundDownType3) {
  if (isRound != "Yes") return 0.0;
  double whole = 0;
  // Rounding the fraction to paise first keeps binary noise from counting: 100.004 gives f = 0, so
  // type 2 does not raise it to 101. A sum of 99.996 gives f = 1.00 and a round-off of 0, which
  // fits the 100.00 that R2 makes of the Net.
  const double f = R2(std::modf(netSum, &whole));
  if (roundDownType3 && roundType == 3) return -f;
  if (f >= 0.50) return 1.0 - f;
  if (f == 0.0) return 0.0;
  return roundType == 2 ? 1.0 - f : -f;
}

TBillTotals CalcBillTotals(const std::vector<TBillLine>& lines, const TBillTotalsOptions& options) {
  // The sums are plain doubles added line by line, rounded once at the end.
  TBillLine sum;
  for (const TBillLine& l : lines) {
    sum.Amount += l.Amount;
    sum.TotalAdjust += l.TotalAdjust;
    sum.Gross += l.Gross;
    sum.CGSTAmt += l.CGSTAmt;
    sum.SGSTAmt += l.SGSTAmt;
    sum.IGSTAmt += l.IGSTAmt;
    sum.CessAmt += l.CessAmt;
    sum.CessAmt += l.ACessAmt;  // both cesses go into the header's one Cess
    sum.TCSAmt += l.TCSAmt;
    sum.Net += l.Net;
    for (int i = 0; i < 6; ++i) sum.Add[i] += l.Add[i];
    for (int i = 0; i < 2; ++i) sum.Less[i] += l.Less[i];
  }
  if (options.BillAdjustAlways || options.TaxMode == "VAT" || options.VatOnNonGstGoods)
    sum.Net = sum.Net + options.VATAdd - options.VATLess;
  // The bill's own amounts join the Net before the round-off is taken, so ROff covers them too.
  // BillTCS goes into the Net alone; the TCS total below holds just the lines' TCS.
  sum.Net += options.BillTCS;

  TBillTotals t;
  t.Amount = R2(sum.Amount);
  t.TotalAdjust = R2(sum.TotalAdjust);
  t.Gross = R2(sum.Gross);
  t.CGST = R2(sum.CGSTAmt);
  t.SGST = R2(sum.SGSTAmt);
  t.IGST = R2(sum.IGSTAmt);
  t.Cess = R2(sum.CessAmt);
  t.TCS = R2(sum.TCSAmt);
  t.ROff = BillRoundOff(sum.Net, options.IsRound, options.RoundType, options.RoundDownType3);
  // ROff was worked out for the Net in paise, so it is added after R2: 1770.45 with -0.45 gives
  // 1770.00.
  t.Net = R2(sum.Net) + t.ROff;
  for (int i = 0; i < 6; ++i) t.Add[i] = R2(sum.Add[i]);
  for (int i = 0; i < 2; ++i) t.Less[i] = R2(sum.Less[i]);
  return t;
}

TBillLine BillLineOf(TDataSet& qDetail) {
  TBillLine l;
  l.Amount = FieldOr0(qDetail, "Amount");
  l.TotalAdjust = FieldOr0(qDetail, "TotalAdjust");
  l.Gross = FieldOr0(qDetail, "Gross");
  l.CGSTAmt = FieldOr0(qDetail, "CGSTAmt");
  l.SGSTAmt = FieldOr0(qDetail, "SGSTAmt");
  l.IGSTAmt = FieldOr0(qDetail, "IGSTAmt");
  l.CessAmt = FieldOr0(qDetail, "CessAmt");
  l.ACessAmt = FieldOr0(qDetail, "ACessAmt");
  l.TCSAmt = FieldOr0(qDetail, "TCSAmt");
  l.Net = FieldOr0(qDetail, "Net");
  for (int i = 0; i < 6; ++i) l.Add[i] = FieldOr0(qDetail, kAddNames[i]);
  for (int i = 0; i < 2; ++i) l.Less[i] = FieldOr0(qDetail, kLessNames[i]);
  return l;
}

TBillTotals CalcBillTotals(TDataSet& qDetail, const TBillTotalsOptions& options) {
  std::vector<TBillLine> lines;
  // Without lines the options still count: a VAT bill with VATAdd 25 and nothing else has a Net of
  // 25.
  if (!qDetail.Active() || qDetail.IsEmpty()) return CalcBillTotals(lines, options);
  const TBookmark here = qDetail.GetBookmark();
  qDetail.DisableControls();
  try {
    for (qDetail.First(); !qDetail.Eof(); qDetail.Next()) lines.push_back(BillLineOf(qDetail));
    // The bookmark is checked before the jump, because going to an invalid one could fail after
    // the totals were already read.
    if (qDetail.BookmarkValid(here)) qDetail.GotoBookmark(here);
  } catch (...) {
    // DisableControls and EnableControls must pair up, or the controls bound to the dataset would
    // stay frozen after an error.
    qDetail.EnableControls();
    throw;
  }
  qDetail.EnableControls();
  return CalcBillTotals(lines, options);
}

// Overwrites the header's Net, so the previous Net that FollowRunningBalance needs must be read
// before this call.
void WriteBillTotals(TDataSet& qMain, const TBillTotals& t) {
  SetIfPresent(qMain, "Amount", t.Amount);
  SetIfPresent(qMain, "TotalAdjust", t.TotalAdjust);
  SetIfPresent(qMain, "Gross", t.Gross);
  SetIfPresent(qMain, "CGST", t.CGST);
  SetIfPresent(qMain, "SGST", t.SGST);
  SetIfPresent(qMain, "IGST", t.IGST);
  SetIfPresent(qMain, "Cess", t.Cess);
  SetIfPresent(qMain, "TCS", t.TCS);
  SetIfPresent(qMain, "ROff", t.ROff);
  SetIfPresent(qMain, "Net", t.Net);
  for (int i = 0; i < 6; ++i) SetIfPresent(qMain, kAddNames[i], t.Add[i]);
  for (int i = 0; i < 2; ++i) SetIfPresent(qMain, kLessNames[i], t.Less[i]);
}

double BillNetWithVATAdd(TDataSet& qMain) {
  long double net = 0;
  for (const char* f : {"Gross", "CGST", "SGST", "IGST", "TCS", "VATAdd", "ROff"}) net += FieldOr0(qMain, f);
  net -= FieldOr0(qMain, "VATLess");
  return static_cast<double>(net);
}

// Just "R" is tested: another flag counts as a sale here and as a purchase in PurchaseStockWay.
TStockWay SaleStockWay(const std::string& flag) { return flag == "R" ? TStockWay::In : TStockWay::Out; }
TStockWay PurchaseStockWay(const std::string& flag) { return flag == "R" ? TStockWay::Out : TStockWay::In; }

// Previous and new Net are passed together so that the bill counts once in the balance: at 6180
// with the Net going from 1180 to 1000, a sale gives 6180 - 1180 + 1000 = 6000.
double FollowRunningBalance(double runningBalance, TStockWay way, double previousNet, double newNet) {
  if (way == TStockWay::In) return runningBalance + previousNet - newNet;
  return runningBalance - previousNet + newNet;
}

const char* const kNotEnoughStockToPost = "This item does not have enough stock for making this transaction";
const char* const kNotEnoughStockToDelete = "This item does not have enough stock for deleting this transaction";

TNegStock NegStockOf(const std::string& negStock) {
  if (negStock == "Warning") return TNegStock::Warning;
  if (negStock == "Stop") return TNegStock::Stop;
  return TNegStock::Off;
}

TBillStock::TBillStock(TStockWay way, std::function<double(int itemID)> stockForBill)
    : way_(way), stockForBill_(std::move(stockForBill)) {}

// The stock is read once per item; later calls return the row as the bill has moved it. The
// reference stays valid while rows of other items are added, since std::map does not move its
// elements, but Clear ends it.
TBillStockRow& TBillStock::Row(int itemID) {
  auto it = rows_.find(itemID);
  if (it != rows_.end()) return it->second;
  TBillStockRow row;
  row.Balance = stockForBill_ ? stockForBill_(itemID) : 0.0;
  row.Opening = row.Balance;
  return rows_.emplace(itemID, row).first->second;
}

bool TBillStock::ShortOnPost(int oldItemID, double oldQuantity, int itemID, double quantity) {
  // Undoing a line that brought stock in takes it out again.
  const double out = way_ == TStockWay::In ? -1.0 : 1.0;
  // One item on both sides is judged by the net change. Tested apart, a sale line going from 2 to
  // 3 at a balance of 0 would be checked as 0 - 3, without the 2 it gives back.
  if (oldItemID > 0 && oldItemID == itemID)
    return Row(itemID).Balance + out * (oldQuantity - quantity) < 0;
  bool shortOfStock = false;
  if (oldItemID > 0 && Row(oldItemID).Balance + out * oldQuantity < 0) shortOfStock = true;
  if (itemID > 0 && Row(itemID).Balance - out * quantity < 0) shortOfStock = true;
  return shortOfStock;
}

bool TBillStock::ShortOnDelete(int itemID, double quantity) {
  if (way_ != TStockWay::In || itemID <= 0) return false;
  return Row(itemID).Balance - quantity < 0;
}

// Changes the bill's side only and leaves the equation open; the caller closes it, Move by
// recomputing Balance and LineLoaded by recomputing Opening.
TBillStockRow& TBillStock::AddToBill(int itemID, double quantity) {
  TBillStockRow& row = Row(itemID);
  if (way_ == TStockWay::In)
    row.Purchase += quantity;
  else
    row.Sales += quantity;
  return row;
}

void TBillStock::Move(int itemID, double quantity) {
  TBillStockRow& row = AddToBill(itemID, quantity);
  // Recomputed from Opening rather than adjusted, so rounding errors do not pile up over many
  // edits.
  row.Balance = R2(static_cast<long double>(row.Opening) + row.Purchase - row.Sales);
}

void TBillStock::LinePosted(int oldItemID, double oldQuantity, int itemID, double quantity) {
  // The old line is undone by posting its negative quantity. This also serves an edit within one
  // item: 2 changed to 3 moves Sales by -2 and then +3.
  if (oldItemID > 0) Move(oldItemID, -oldQuantity);
  if (itemID > 0) Move(itemID, quantity);
}

void TBillStock::LineLoaded(int itemID, double quantity) {
  if (itemID <= 0) return;
  TBillStockRow& row = AddToBill(itemID, quantity);
  // Balance stays the item's stock as it stands, with the bill in it.
  row.Opening = R2(static_cast<long double>(row.Balance) + row.Sales - row.Purchase);
}

void TBillStock::LineDeleted(int oldItemID, double oldQuantity) {
  if (oldItemID > 0) Move(oldItemID, -oldQuantity);
}

const char* const kStateChangedReenterItem = "In Account Master State Changed, Please delete this item and re-enter";
const char* const kTaxAmountNegative = "Tax Amount Negative Not Allow";
const char* const kQtyRequiredForQtyItem = "Qty Compulsory Required For Qty Wise Account";

std::string LineCheckRefusal(const TLineCheck& l) {
  // A bill is taxed either with CGST and SGST or with IGST, so all three rates together mean the
  // line mixes both kinds.
  if (l.IGSTRt > 0 && l.CGSTRt > 0 && l.SGSTRt > 0) return kStateChangedReenterItem;
  if (l.CGSTAmt < 0 || l.IGSTAmt < 0 || l.SGSTAmt < 0) return kTaxAmountNegative;
  if (l.StockItem && l.Quantity == 0) return kQtyRequiredForQtyItem;
  return {};
}

// With Off the shortage passes silently; Warning and Stop show the same message and differ only in
// the result.
bool AllowDespiteShortage(bool shortOfStock, TNegStock mode, const char* message) {
  if (!shortOfStock || mode == TNegStock::Off) return true;
  ShowMessage(message);
  return mode == TNegStock::Warning;
}

}  // namespace tarn
