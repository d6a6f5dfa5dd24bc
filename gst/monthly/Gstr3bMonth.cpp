#include "gst/monthly/Gstr3bMonth.h"

#include <algorithm>

#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "gst/monthly/ReverseChargeSources.h"
#include "gst/monthly/UtilizationRules.h"
#include "platform/Connection.h"
#include "platform/DataSet.h"
#include "platform/Rounding.h"

namespace tarn {

const char* const kUtilizationBeforeForm3B =
    "Before Fill Form-3B, you must adjust Utilization of GST (Transation->Journal->GST Utilization)";
const char* const kUtilizationBeforeYearForm3B =
    "Before View Form-3B, you must adjust Utilization of GST (Transation->Journal->GST Utilization)";
const char* const kReverseChargeCompulsory =
    "Compulsory To Calculate Reverse Charge Before Filing GSTR-3B return,\n\rPlease calculate First From Self Invoice "
    "Bill";
const char* const kReverseChargeRegenerate =
    "you generated reverse charge bill but than also unregister goods/service transaction\n\rliable for reverse "
    "charge found\n\rplease regenerate Reverse charge bill after deleting already generated bill";

namespace {

using TRow = std::vector<TValue>;

double N(const TRow& r, size_t i) { return ValueToDouble(r[i]); }
std::string S(const TRow& r, size_t i) { return ValueToString(r[i]); }

// The columns of a bill with its account, as the 3.1 and 3.2 steps read them.
// With the gross of its taxed lines and of its untaxed ones, summed in the
// same query: a query per bill would cost the year's return seconds.
enum TBillColumn : size_t {
  bId, bFlag, bInvType, bIGST, bCGST, bSGST, bCess, bCashState, bCashGSTIN, bState, bRegType, bGSTIN, bGroup, bTaxType,
  bTaxedGross, bUntaxedGross
};
std::string BillSelect(const char* table, const char* lines, const char* flag) {
  const std::string taxed = "IFNULL(d.CGSTAmt, 0) + IFNULL(d.SGSTAmt, 0) + IFNULL(d.IGSTAmt, 0) > 0";
  return std::string("SELECT b.mainID, ") + flag +
         ", IFNULL(b.InvTypeID, ''), b.IGST, b.CGST, b.SGST, b.Cess, IFNULL(b.cStateID, ''), IFNULL(b.cGSTIN, ''), "
         "IFNULL(p.StateID, ''), IFNULL(p.RegTypeID, ''), IFNULL(p.GSTIN, ''), p.PartyGroupID, IFNULL(p.TaxType, ''), "
         "TOTAL(CASE WHEN " + taxed + " THEN d.Gross END), TOTAL(CASE WHEN " + taxed + " THEN NULL ELSE d.Gross END) "
         "FROM " + table + " b LEFT JOIN mst_Party p ON p.mainID = b.PartyID LEFT JOIN " + lines +
         " d ON d.ParentID = b.mainID WHERE ";
}

// A credit pays a due as far as it goes.
double Use(double& credit, double due) {
  if (credit <= 0 || due <= 0) return 0;
  const double paid = std::min(credit, due);
  credit -= paid;
  return paid;
}

}  // namespace

const std::vector<std::string>& Gstr3bCellNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (char row : std::string("abcde"))
      for (int d = 1; d <= 5; ++d) out.push_back(std::string("31") + row + std::to_string(d));
    auto table4 = [&](char part, int rows) {
      for (int r = 1; r <= rows; ++r)
        for (int d = 1; d <= 4; ++d) out.push_back(std::string("4") + part + std::to_string(r) + std::to_string(d));
    };
    table4('a', 5);
    table4('b', 2);
    for (int d = 1; d <= 4; ++d) out.push_back("4c" + std::to_string(d));
    table4('d', 2);
    for (const char* c : {"5a1", "5a2", "5b1", "5b2"}) out.emplace_back(c);
    for (char row : std::string("abcd"))
      for (int d = 1; d <= 9; ++d) out.push_back(std::string("61") + row + std::to_string(d));
    return out;
  }();
  return names;
}

char Gstr3bRowOfBill(const std::string& t, bool saleBill) {
  if (saleBill) {
    if (t == "VAT") return 0;
    // Exports with (WEXP) and without (ZERO) payment of tax and supplies to
    // an SEZ are zero rated; a deemed export (EXP) is a taxable supply of
    // 3.1(a), as GSTR-1 reports it among the B2B invoices.
    if (t == "ZERO" || t == "SEZ" || t == "WSEZ" || t == "WEXP") return 'b';
  } else if (t == "ZERO") {
    return 'b';
  }
  if (t == "EXE") return 'c';
  if (t == "NGST") return 'e';
  return 'a';
}

bool Gstr3bUntaxedLineZeroRated(const std::string& t, bool saleBill) {
  // An export or an SEZ supply is zero rated, its untaxed lines with it.
  return saleBill ? Gstr3bRowOfBill(t, true) == 'b' : t == "ZERO";
}

TGstr3bMonth::TGstr3bMonth(TConnection* data) : data_(data ? *data : MainConnections().Conn_Data) {
  for (const std::string& n : Gstr3bCellNames()) cells_[n] = 0;
}

std::string TGstr3bMonth::ReverseChargeRefusal() {
  if (FirstPendingReverseChargeSource(data_, PeriodNo, PeriodYear).empty()) return {};
  const TValue invoices = data_.Scalar("SELECT COUNT(*) FROM trn_RCM b WHERE " + InMonth("b", "BillDate"), MonthParams(PeriodNo, PeriodYear));
  return ValueToInteger(invoices) > 0 ? kReverseChargeRegenerate : kReverseChargeCompulsory;
}

TGstr3bMonth::TOutcome TGstr3bMonth::Compute(int month) {
  PeriodNo = month;
  PeriodYear = month > 0 ? YearOfMonth(month, CurrentFromYear) : CurrentFromYear;
  const bool year = month == 0;
  // The year's credit brought forward is its first GST month's.
  TParams params = MonthParams(PeriodNo, PeriodYear);
  params[":util"] = TValue{static_cast<long long>(year ? (CurrentFinYearID == 2017 ? 7 : 4) : month)};
  // 1. The month's utilization row.
  TTaxHeads broughtForward{}, monthCredit{};
  long long utilID = 0, audited = 0;
  data_.ForEachRow(
      "SELECT mainID, IFNULL(IsAudit, 0), oITC_IGST, oITC_CGST, oITC_SGST, oITC_Cess, cITC_IGST, cITC_CGST, "
      "cITC_SGST, cITC_Cess FROM trn_Util WHERE FirmID = :firm AND FinYearID = :year AND iMonth = :util",
      params, [&](const std::vector<std::string>&, const TRow& r) {
        utilID = ValueToInteger(r[0]);
        audited = ValueToInteger(r[1]);
        for (int h = 0; h < kTaxHeadCount; ++h) {
          broughtForward[h] = N(r, 2 + static_cast<size_t>(h));
          monthCredit[h] = N(r, 6 + static_cast<size_t>(h));
        }
      });
  if (utilID == 0) {
    outcome_ = TOutcome::NoUtilization;
    refusal_ = year ? kUtilizationBeforeYearForm3B : kUtilizationBeforeForm3B;
    return outcome_;
  }
  // 2. Reverse charge settled.
  if (std::string why = ReverseChargeRefusal(); !why.empty()) {
    outcome_ = TOutcome::ReverseChargePending;
    refusal_ = why;
    return outcome_;
  }
  // 3. From zero.
  for (auto& [name, value] : cells_) value = 0;
  qUR.clear();
  qCP.clear();
  qUIN.clear();
  stateNames_.clear();
  data_.ForEachRow("SELECT mainID, StateName FROM mst_State", {}, [&](const std::vector<std::string>&, const TRow& r) {
    stateNames_[S(r, 0)] = S(r, 1);
  });
  // 4. The transitional credit, and the row's total credit with it; an
  // audited row is never rewritten.
  TranCreditCGST = TransitionalCredit(data_, PeriodNo, PeriodYear, CGSTInputAccountID);
  TranCreditSGST = TransitionalCredit(data_, PeriodNo, PeriodYear, SGSTInputAccountID);
  if (!year && audited == 0) {
    TTaxHeads total{};
    for (int h = 0; h < kTaxHeadCount; ++h)
      total[h] = static_cast<double>(RoundTo(broughtForward[h] + monthCredit[h] +
                                                 (h == kCGST ? TranCreditCGST : h == kSGST ? TranCreditSGST : 0),
                                             0));
    data_.Execute("UPDATE trn_Util SET v_CGST = :vc, v_SGST = :vs, tITC_IGST = :ti, tITC_CGST = :tc, "
                  "tITC_SGST = :ts, tITC_Cess = :tx WHERE mainID = :id",
                  {{":vc", TValue{TranCreditCGST}}, {":vs", TValue{TranCreditSGST}}, {":ti", TValue{total[kIGST]}},
                   {":tc", TValue{total[kCGST]}}, {":ts", TValue{total[kSGST]}}, {":tx", TValue{total[kCess]}},
                   {":id", TValue{utilID}}});
  }
  // 5 to 8.
  OutwardSupplies();
  InwardSupplies();
  TaxJournals();
  PaymentOfTax(broughtForward);
  outcome_ = TOutcome::Computed;
  refusal_.clear();
  return outcome_;
}

void TGstr3bMonth::AddToStateList(std::vector<TGstr3bStateRow>& list, const std::string& state, double value,
                                  double tax) {
  auto at = std::find_if(list.begin(), list.end(), [&](const TGstr3bStateRow& r) { return r.StateID == state; });
  if (at == list.end()) {
    auto name = stateNames_.find(state);
    list.push_back({state, name == stateNames_.end() ? std::string() : name->second, 0, 0});
    at = list.end() - 1;
  }
  at->Amount += value;
  at->Tax += tax;
}

void TGstr3bMonth::ListInterState(const TRow& bill, double value, double tax, bool saleBill) {
  std::string state, cls;
  bool inter = false;
  if (IsCashGroup(static_cast<int>(ValueToInteger(bill[bGroup])))) {
    state = S(bill, bCashState).empty() ? FirmStateID : S(bill, bCashState);
    cls = S(bill, bCashGSTIN).empty() ? "U" : "R";
    inter = state != FirmStateID;
  } else {
    state = S(bill, bState).empty() ? FirmStateID : S(bill, bState);
    const std::string reg = S(bill, bRegType);
    cls = reg == "RR" ? "R" : reg == "RC" ? "C" : "U";
    if (reg.empty() && !S(bill, bGSTIN).empty()) cls = "R";
    inter = S(bill, bTaxType) == "IGST" || state != FirmStateID;
  }
  if (!inter) return;
  if (cls == "U" && (saleBill ? value != 0 : value > 0)) AddToStateList(qUR, state, value, tax);
  if (cls == "C") AddToStateList(qCP, state, value, tax);
}

void TGstr3bMonth::OutwardSupplies() {
  const TParams params = MonthParams(PeriodNo, PeriodYear);
  struct TKind {
    const char *table, *lines, *flag;
    bool sale;
  };
  const TKind kinds[] = {{"trn_Sale", "trn_SaleDetail", "IFNULL(b.Flag, '')", true},
                         {"trn_Job", "trn_JobDtl", "''", false},
                         {"trn_Srv", "trn_SrvDtl", "''", false}};
  for (const TKind& k : kinds) {
    std::vector<TRow> bills;
    data_.ForEachRow(BillSelect(k.table, k.lines, k.flag) + InMonth("b", "BillDate") +
                         (k.sale ? " AND IFNULL(b.InvTypeID, '') <> 'VAT'" : "") + " GROUP BY b.mainID",
                     params, [&](const std::vector<std::string>&, const TRow& r) { bills.push_back(r); });
    for (const TRow& bill : bills) {
      const double sign = S(bill, bFlag) == "R" ? -1 : 1;
      const std::string type = S(bill, bInvType);
      const double tax[4] = {sign * N(bill, bIGST), sign * N(bill, bCGST), sign * N(bill, bSGST), sign * N(bill, bCess)};
      double value = sign * N(bill, bTaxedGross);
      const double untaxed = sign * N(bill, bUntaxedGross);
      if (Gstr3bUntaxedLineZeroRated(type, k.sale)) value += untaxed;
      else if (type == "NGST") C("31e1") += untaxed;
      else C("31c1") += untaxed;
      const char row = Gstr3bRowOfBill(type, k.sale);
      if (row == 0) continue;
      const std::string stem = std::string("31") + row;
      C(stem + "1") += value;
      for (int h = 0; h < 4; ++h) C(stem + std::to_string(h + 2)) += tax[h];
      // Table 3.2 takes 3.1(a)'s supplies only: exports, SEZ, exempt and non-GST supplies stay out of it.
      if (row == 'a') ListInterState(bill, value, tax[0] + tax[1] + tax[2], k.sale);
    }
  }
  data_.ForEachRow("SELECT Gross, IGST, CGST, SGST, Cess FROM trn_OOS b WHERE " + InMonth("b", "BillDate"), params,
                   [&](const std::vector<std::string>&, const TRow& r) {
                     for (int d = 0; d < 5; ++d) C("31a" + std::to_string(d + 1)) += N(r, static_cast<size_t>(d));
                   });
  data_.ForEachRow("SELECT Gross, IGST, CGST, SGST FROM trn_RCM b WHERE " + InMonth("b", "BillDate"), params,
                   [&](const std::vector<std::string>&, const TRow& r) {
                     for (int d = 0; d < 4; ++d) C("31d" + std::to_string(d + 1)) += N(r, static_cast<size_t>(d));
                   });
  // Notes: an inward one lowers or raises the credit once returns do; the
  // rest, and the advances, change the outward supplies.
  data_.ForEachRow(
      "SELECT Type, IFNULL(IsReturn, ''), IFNULL(IsRev, ''), Amt, IGST, CGST, SGST FROM trn_Adv b WHERE " +
          InMonth("b", "AdvDate") + " AND Type IN ('C', 'D', 'R', 'A')",
      params, [&](const std::vector<std::string>&, const TRow& r) {
        const std::string type = S(r, 0);
        const double sign = type == "D" || type == "R" || (type == "C" && S(r, 2) == "Yes") ? 1 : -1;
        const bool note = type == "C" || type == "D";
        if (note && IsPurchaseReturnReduced && S(r, 1) == "Inward") {
          for (int d = 0; d < 3; ++d) C("4a5" + std::to_string(d + 1)) += sign * N(r, 4 + static_cast<size_t>(d));
          return;
        }
        for (int d = 0; d < 4; ++d) C("31a" + std::to_string(d + 1)) += sign * N(r, 3 + static_cast<size_t>(d));
      });
}

void TGstr3bMonth::InwardSupplies() {
  const TParams params = MonthParams(PeriodNo, PeriodYear);
  // Purchases: table 5 by the bill's value, 4(A)(1) and 4(A)(5) by its lines;
  // a return lowers the credit once returns do, else counts as an outward supply.
  std::vector<TRow> bills;
  // With the sums of its lines: Gross, IGST, CGST, SGST and the cesses.
  data_.ForEachRow("SELECT b.mainID, IFNULL(b.Flag, ''), IFNULL(b.InvTypeID, ''), b.Gross, IFNULL(b.cStateID, ''), "
                   "p.PartyGroupID, IFNULL(p.StateID, ''), IFNULL(p.TaxType, ''), TOTAL(d.Gross), TOTAL(d.IGSTAmt), "
                   "TOTAL(d.CGSTAmt), TOTAL(d.SGSTAmt), TOTAL(IFNULL(d.CessAmt, 0) + IFNULL(d.ACessAmt, 0)) "
                   "FROM trn_Purc b LEFT JOIN mst_Party p ON p.mainID = b.PartyID "
                   "LEFT JOIN trn_PurcDetail d ON d.ParentID = b.mainID WHERE " +
                       InMonth("b", "BillDate") + " AND IFNULL(b.InvTypeID, '') <> 'VAT' GROUP BY b.mainID",
                   params, [&](const std::vector<std::string>&, const TRow& r) { bills.push_back(r); });
  // Inter-state for table 5: an empty state is another state's.
  auto interState = [](const TRow& r, size_t cashState, size_t group, size_t state, size_t taxType) {
    if (IsCashGroup(static_cast<int>(ValueToInteger(r[group])))) return S(r, cashState) != FirmStateID;
    return S(r, taxType) == "IGST" || S(r, state) != FirmStateID;
  };
  for (const TRow& bill : bills) {
    const bool ret = S(bill, 1) == "R";
    const std::string type = S(bill, 2);
    const double value = (ret ? -1 : 1) * N(bill, 3);
    const bool inter = interState(bill, 4, 5, 6, 7);
    if (type == "NGST") C(inter ? "5b1" : "5b2") += value;
    if (type == "COM" || type == "EXE") C(inter ? "5a1" : "5a2") += value;
    if (type == "URD") continue;
    if (ret && !IsPurchaseReturnReduced) {
      for (int d = 0; d < 5; ++d) C("31a" + std::to_string(d + 1)) += N(bill, 8 + static_cast<size_t>(d));
      continue;
    }
    const std::string stem = ret ? "4a5" : type == "IMP" ? "4a1" : "4a5";
    for (int d = 0; d < 4; ++d) C(stem + std::to_string(d + 1)) += (ret ? -1 : 1) * N(bill, 9 + static_cast<size_t>(d));
  }
  // 4(A)(3): the self invoices' tax in whole rupees.
  for (int d = 1; d <= 4; ++d) C("4a3" + std::to_string(d)) = RoundHalfUp(Cell("31d" + std::to_string(d + 1)), 0);
  data_.ForEachRow("SELECT IGST, CGST, SGST, Cess FROM trn_OIS b WHERE " + InMonth("b", "BillDate") +
                       " AND IFNULL(InvTypeID, '') <> 'URD'",
                   params, [&](const std::vector<std::string>&, const TRow& r) {
                     for (int d = 0; d < 4; ++d) C("4a5" + std::to_string(d + 1)) += N(r, static_cast<size_t>(d));
                   });
  TParams withGTA = params;
  withGTA[":gta"] = TValue{static_cast<long long>(GTAAccountID)};
  data_.ForEachRow(
      "SELECT IFNULL(b.InvTypeID, ''), b.Gross, b.IGST, b.CGST, b.SGST, b.Cess, IFNULL(b.cStateID, ''), "
      "p.PartyGroupID, IFNULL(p.StateID, ''), IFNULL(p.TaxType, ''), "
      "EXISTS (SELECT 1 FROM trn_OIDtl d WHERE d.ParentID = b.mainID AND d.DebitID = :gta) "
      "FROM trn_OI b LEFT JOIN mst_Party p ON p.mainID = b.PartyID WHERE " +
          InMonth("b", "BillDate"),
      withGTA, [&](const std::vector<std::string>&, const TRow& r) {
        const bool transport = ValueToInteger(r[10]) != 0;
        if (!transport && N(r, 2) + N(r, 3) + N(r, 4) == 0) C(interState(r, 6, 7, 8, 9) ? "5a1" : "5a2") += N(r, 1);
        if (S(r, 0) != "URD")
          for (int d = 0; d < 4; ++d) C("4a5" + std::to_string(d + 1)) += N(r, 2 + static_cast<size_t>(d));
      });
  data_.ForEachRow("SELECT b.IGSTAmt, b.CGSTAmt, b.SGSTAmt, b.Amount, IFNULL(p.RateType, '') FROM trn_PayRec b "
                   "LEFT JOIN mst_Party p ON p.mainID = b.PartyID WHERE " +
                       InMonth("b", "PayDate") + " AND b.Tag = 'P' AND b.TaxType = 'GST' AND b.R_U = 'R'",
                   params, [&](const std::vector<std::string>&, const TRow& r) {
                     for (int d = 0; d < 3; ++d) C("4a5" + std::to_string(d + 1)) += N(r, static_cast<size_t>(d));
                     if (S(r, 4) == "Non-GST") C("5b2") += N(r, 3);
                   });
  data_.ForEachRow("SELECT d.PartyID, d.Debit FROM trn_Jrnl j JOIN trn_JrnlDtl d ON d.ParentID = j.mainID WHERE " +
                       InMonth("j", "TrDate") + " AND d.DrCr = 'Dr' AND d.Type = 'T' AND d.IsReg = 1",
                   params, [&](const std::vector<std::string>&, const TRow& r) {
                     if (int h = TaxHeadOfAccount(ValueToInteger(r[0]), true); h >= 0) C("4a5" + std::to_string(h + 1)) += N(r, 1);
                   });
}

void TGstr3bMonth::TaxJournals() {
  // Journals correcting the month's ITC and output tax: the output accounts'
  // nets to 3.1(a), the input accounts' to 4(A)(5).
  data_.ForEachRow("SELECT d.PartyID, d.DrCr, d.Debit, d.Credit FROM trn_Jrnl j JOIN trn_JrnlDtl d ON "
                   "d.ParentID = j.mainID WHERE " +
                       InMonth("j", "TrDate") + " AND j.TaxOption = 1",
                   MonthParams(PeriodNo, PeriodYear), [&](const std::vector<std::string>&, const TRow& r) {
                     const long long account = ValueToInteger(r[0]);
                     const bool dr = S(r, 1) == "Dr";
                     if (int h = TaxHeadOfAccount(account, false); h >= 0)
                       C("31a" + std::to_string(h + 2)) += dr ? -N(r, 2) : N(r, 3);
                     if (int h = TaxHeadOfAccount(account, true); h >= 0)
                       C("4a5" + std::to_string(h + 1)) += dr ? N(r, 2) : -N(r, 3);
                   });
}

void TGstr3bMonth::PaymentOfTax(const TTaxHeads& broughtForward) {
  for (int d = 1; d <= 4; ++d) {
    const std::string n = std::to_string(d);
    C("4c" + n) = Cell("4a1" + n) + Cell("4a2" + n) + Cell("4a3" + n) + Cell("4a4" + n) + Cell("4a5" + n) -
                  Cell("4b1" + n) - Cell("4b2" + n);
  }
  const char rows[] = {'a', 'b', 'c', 'd'};
  double payable[4];
  for (int h = 0; h < 4; ++h) {
    const std::string col = std::to_string(h + 2);
    payable[h] = RoundHalfUp(Cell("31a" + col) + Cell("31b" + col) + Cell("31c" + col) + Cell("31e" + col), 0);
    C(std::string("61") + rows[h] + "1") = payable[h];
  }
  double credit[4] = {broughtForward[kIGST] + Cell("4c1"), broughtForward[kCGST] + Cell("4c2") + TranCreditCGST,
                      broughtForward[kSGST] + Cell("4c3") + TranCreditSGST, broughtForward[kCess] + Cell("4c4")};
  auto left = [&](char row, std::initializer_list<int> paidCols) {
    double due = Cell(std::string("61") + row + "1");
    for (int c : paidCols) due -= Cell(std::string("61") + row + std::to_string(c));
    return std::max(due, 0.0);
  };
  auto use = [&](int head, char row, int col, double due) { C(std::string("61") + row + std::to_string(col)) = Use(credit[head], due); };
  // The newer order from May 2019; for the year, from the year starting 2019.
  const bool older = PeriodNo == 0 ? CurrentFromYear < 2019 : PeriodYear * 100 + PeriodNo < 201905;
  if (older) {
    use(kIGST, 'a', 2, left('a', {}));
    use(kCGST, 'b', 3, left('b', {}));
    use(kSGST, 'c', 4, left('c', {}));
    use(kIGST, 'b', 2, left('b', {3}));
    use(kIGST, 'c', 2, left('c', {4}));
  } else {
    use(kIGST, 'a', 2, left('a', {}));
    use(kIGST, 'b', 2, left('b', {}));
    use(kIGST, 'c', 2, left('c', {}));
    use(kCGST, 'b', 3, left('b', {2}));
    use(kSGST, 'c', 4, left('c', {2}));
  }
  use(kCGST, 'a', 3, left('a', {2}));
  use(kSGST, 'a', 4, left('a', {2, 3}));
  use(kCess, 'd', 5, left('d', {}));
}

}  // namespace tarn
