/*
 * Decides which side a production line belongs on, scales a formula to the quantity produced, and
 * keeps a running stock balance for the items of the open voucher. The rule functions answer with
 * message text, where an empty string means accepted. The stock object is loaded from the stored
 * lines, then asked whether a change would leave an item below zero, and told of the change once
 * it is made, so the next question sees it. The database is only read here; writing is left to the
 * caller.
 */
#include "documents/ProductionRules.h"

#include "platform/Rounding.h"

namespace tarn {

const char* const kTypeIRequire = "Type I require";
const char* const kTypeRRequire = "Type R require";
const char* const kNoStockForMaking = "This item does not have enough stock for making this transaction";
const char* const kNoStockForDeletingLine = "This item does not have enough stock for deleting this transaction";
const char* const kNoStockForDeletingVoucher = "Item does not have enough stock for deleting this transaction";
const char* const kFormulaMissing = "Formula Missing";
const char* const kQuantityMissing = "Quantity Missing";
const char* const kQuantityMissingInFormula = "Quantity Missing in Formula Master";
const char* const kDuplicateVouNoNew = "Duplicate Vou. No.";
const char* const kDuplicateVouNoEdit = "Duplicate Vou.No.";
const char* const kFormulaInUse = "Transaction Found, Can Not Delete";

namespace {
TValue Id(long long v) { return TValue{v}; }
bool Issued(const std::string& type) { return type == "RM" || type == "SF"; }
bool Received(const std::string& type) { return type == "PD" || type == "BP"; }
}  // namespace

// A type that is neither issued nor received keeps the side passed in, which may still be blank.
std::string SideOfType(const std::string& typeCode, const std::string& side) {
  if (Issued(typeCode)) return kIssue;
  if (Received(typeCode)) return kReceive;
  return side;
}

std::string ProductionLineRefusal(const std::string& processCode, const std::string& typeCode,
                                  const std::string& side) {
  // These two processes accept nothing but issues, whatever the line's type, so a blank side is
  // refused too. The type is looked at only for the other processes.
  if (processCode == "EX" || processCode == "ST") return side == kIssue ? "" : kTypeIRequire;
  if (typeCode == "RM" && side != kIssue) return kTypeIRequire;
  if (Received(typeCode) && side != kReceive) return kTypeRRequire;
  return {};
}

std::string FormulaLineRefusal(const std::string& typeCode, const std::string& side) {
  if (Issued(typeCode) && side != kIssue) return kTypeIRequire;
  if (Received(typeCode) && side != kReceive) return kTypeRRequire;
  return {};
}

double FormulaBase(const std::vector<TFormulaLine>& formula) {
  double base = 0;
  // With several received product lines, the last one gives the base; with none it stays 0, which
  // FillFromFormula refuses.
  for (const TFormulaLine& l : formula)
    if (l.side == kReceive && l.typeCode == "PD") base = l.qty;
  return base;
}

TFormulaFill FillFromFormula(long long formulaID, double quantity, const std::vector<TFormulaLine>& formula) {
  TFormulaFill fill;
  if (formulaID <= 0) {
    fill.refusal = kFormulaMissing;
    return fill;
  }
  // Written as a negated comparison so that NaN is refused along with zero and negatives.
  if (!(quantity > 0)) {
    fill.refusal = kQuantityMissing;
    return fill;
  }
  const double base = FormulaBase(formula);
  if (!(base > 0)) {
    fill.refusal = kQuantityMissingInFormula;
    return fill;
  }
  for (TFormulaLine l : formula) {
    // A product line takes the asked quantity itself; any other line takes its share of the base.
    // For 50 from a base of 10, an input of 6 becomes 6 * 50 / 10 = 30 and one of 4.5 becomes
    // 22.5.
    l.qty = l.typeCode == "PD" ? R2(quantity) : R2(static_cast<long double>(l.qty) * quantity / base);
    fill.lines.push_back(std::move(l));
  }
  return fill;
}

std::vector<TFormulaLine> ReadFormula(TConnection& data, long long formulaID) {
  std::vector<TFormulaLine> lines;
  // The left join keeps a line whose type has no row in mst_General, and the order by mainID gives
  // the lines the same sequence on each fill.
  data.ForEachRow(
      "SELECT d.ItemID, d.TypeID, g.Code, d.IR, d.Qty FROM trn_FMDtl d LEFT JOIN mst_General g ON g.mainID = d.TypeID"
      " WHERE d.ParentID = :id ORDER BY d.mainID",
      {{":id", Id(formulaID)}}, [&](const auto&, const std::vector<TValue>& v) {
        lines.push_back({ValueToInteger(v[0]), ValueToInteger(v[1]), ValueToString(v[2]), ValueToString(v[3]),
                         ValueToDouble(v[4])});
      });
  return lines;
}

// ---- The stock of the open voucher's items ---------------------------------

TProductionStock::TRow& TProductionStock::Row(long long itemID) {
  // An item's stock is asked for once, on first use, and kept as its opening until the next
  // LoadVoucher.
  auto it = rows_.find(itemID);
  if (it == rows_.end()) it = rows_.emplace(itemID, TRow{stockOf_(itemID), 0, 0}).first;
  return it->second;
}

double TProductionStock::BalanceOf(const TRow& r) {
  return R2(static_cast<long double>(r.opening) - r.issue + r.receive);
}

double TProductionStock::Balance(long long itemID) { return BalanceOf(Row(itemID)); }

void TProductionStock::LoadVoucher(const std::vector<TStockLine>& lines) {
  rows_.clear();
  std::map<long long, TRow> moved;
  for (const TStockLine& l : lines) (l.side == kIssue ? moved[l.itemID].issue : moved[l.itemID].receive) += l.qty;
  // The engine's stock holds the voucher as stored: without it, the item had its lines back.
  for (auto& [item, r] : moved) {
    // Undoes the voucher's own effect so that its lines are not counted twice. If the engine says
    // 70 and the voucher issued 30, the opening is 100 and the balance 100 - 30 = 70 again.
    r.opening = R2(static_cast<long double>(stockOf_(item)) + r.issue - r.receive);
    rows_[item] = r;
  }
}

// Judges a change without recording it, so it has to be asked before Posted. A balance of exactly
// zero is not short: 5 in stock allows an issue of 5.
bool TProductionStock::Short(const TStockLine& line, const std::optional<TStockLine>& old) {
  auto after = [](double balance, const TStockLine& l) { return l.side == kIssue ? balance - l.qty : balance + l.qty; };
  auto without = [](double balance, const TStockLine& l) {
    return l.side == kIssue ? balance + l.qty : balance - l.qty;
  };
  // For the same item and side only the net effect counts: with a balance of 0, an issue of 5
  // raised to 6 gives 0 + 5 - 6 = -1 and is short, while lowered to 3 it gives 2.
  if (old && old->itemID == line.itemID && old->side == line.side)
    return after(without(Balance(line.itemID), *old), line) < 0;
  // Taking back the old line can itself leave its item short: a receipt of 10 withdrawn at a
  // balance of 4 gives -6.
  if (old && old->itemID > 0 && without(Balance(old->itemID), *old) < 0) return true;
  return line.itemID > 0 && after(Balance(line.itemID), line) < 0;
}

bool TProductionStock::ShortWithout(const TStockLine& line) {
  // Deleting an issue raises the balance, so only a receipt is tested.
  return line.side == kReceive && line.itemID > 0 && Balance(line.itemID) - line.qty < 0;
}

void TProductionStock::Posted(const TStockLine& line, const std::optional<TStockLine>& old) {
  // The old figures come off first, otherwise an edited line would count twice: an issue of 5
  // changed to 3 must leave 3 issued, not 8.
  if (old && old->itemID > 0) Removed(*old);
  if (line.itemID > 0) (line.side == kIssue ? Row(line.itemID).issue : Row(line.itemID).receive) += line.qty;
}

void TProductionStock::Removed(const TStockLine& line) {
  if (line.itemID <= 0) return;
  (line.side == kIssue ? Row(line.itemID).issue : Row(line.itemID).receive) -= line.qty;
}

// ---- Totals, numbers ---------------------------------------------------------

TProductionTotals ProductionTotals(TDataSet& lines) {
  // Sums in long double and rounds once at the end, so rounding does not build up line by line. A
  // data set that is not open gives four zeros.
  long double iq = 0, ia = 0, rq = 0, ra = 0;
  if (lines.Active()) {
    const size_t side = lines.FieldByName("IR").Index(), qty = lines.FieldByName("Qty").Index(),
                 amt = lines.FieldByName("Amt").Index();
    for (int i = 0; i < lines.RecordCount(); ++i) {
      const auto& row = lines.RowValues(lines.BookmarkAt(i));
      // Any side other than issue, a blank one included, is added to the received totals.
      const bool issue = ValueToString(row[side]) == kIssue;
      (issue ? iq : rq) += ValueToDouble(row[qty]);
      (issue ? ia : ra) += ValueToDouble(row[amt]);
    }
  }
  return {R2(iq), R2(ia), R2(rq), R2(ra)};
}

long long NextProductionNo(TConnection& data, long long firmID, long long finYearID, const std::string& tag) {
  // Each tag counts on its own within a firm and year, so journals start at 1 beside existing
  // productions. Gaps below the highest number are not filled.
  const TValue last = data.Scalar(
      "SELECT max(BillNo) FROM trn_Prod WHERE FinYearID = :y AND FirmID = :f AND Tag = :t",
      {{":y", Id(finYearID)}, {":f", Id(firmID)}, {":t", tag}});
  return ValueToInteger(last) + 1;
}

long long DuplicateProductionNo(TConnection& data, const std::string& billNo1, long long firmID,
                                long long finYearID, const std::string& tag, long long mainID) {
  // Compares the number as text in BillNo1, and leaves out the row mainID so that a stored voucher
  // is not its own duplicate.
  return ValueToInteger(data.Scalar(
      "SELECT count(*) FROM trn_Prod WHERE BillNo1 = :no AND FirmID = :f AND FinYearID = :y AND Tag = :t"
      " AND mainID <> :id",
      {{":no", billNo1}, {":f", Id(firmID)}, {":y", Id(finYearID)}, {":t", tag}, {":id", Id(mainID)}}));
}

bool FormulaInUse(TConnection& data, long long formulaID) {
  // Not limited to a firm or year: one voucher anywhere in trn_Prod using the formula is enough.
  return ValueToInteger(data.Scalar("SELECT count(*) FROM trn_Prod WHERE FMID = :id", {{":id", Id(formulaID)}})) > 0;
}

std::string GeneralCode(TConnection& data, long long id) {
  if (id <= 0) return {};
  return ValueToString(data.Scalar("SELECT Code FROM mst_General WHERE mainID = :id", {{":id", Id(id)}}));
}

}  // namespace tarn
