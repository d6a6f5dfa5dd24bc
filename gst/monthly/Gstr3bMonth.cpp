#include "gst/monthly/Gstr3bMonth.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <variant>

#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "gst/monthly/ReverseChargeSources.h"
#include "gst/monthly/UtilizationRules.h"
#include "platform/ReadBeside.h"
#include "platform/Connection.h"
#include "platform/DataSet.h"
#include "platform/Rounding.h"

namespace tarn {

const char* const kUtilizationBeforeForm3B =
    "Before Fill Form-3B, you must adjust Utilization of GST (Transation->Journal->GST Utilization)";
const char* const kUtilizationBeforeYearForm3B =
    "Before View Form-3B, you must adjust Utilization of GST (Transation->Journal->GST Utilization)";
// The two reverse-charge messages are their lines as they stand, one under the other in one box.
const char* const kReverseChargeCompulsory =
    "Compulsory To Calculate Reverse Charge Before Filing GSTR-3B return,\n\rPlease calculate First From Self Invoice "
    "Bill";
// Its three lines, likewise.
const char* const kReverseChargeRegenerate =
    "you generated reverse charge bill but than also unregister goods/service transaction\n\rliable for reverse "
    "charge found\n\rplease regenerate Reverse charge bill after deleting already generated bill";

// What the placement of a bill in tables 3.1, 3.2 and 5 asks of its party,
// worked out once per party. A party of the cash family leaves the state to
// the bill's own buyer; for any other, its state for table 3.2 (its own, or
// the firm's where it has none), its class there ('R' registered, 'C'
// composition, 'U' unregistered), whether a bill to it is inter-state there,
// and whether it is inter-state for table 5 (where an empty state is another
// state's).
struct TGstr3bParty {
  bool cash = false;
  std::string state;
  char cls = 'U';
  bool inter = false, interForTable5 = false;
};

struct TGstr3bParties {
  std::unordered_map<long long, TGstr3bParty> byID;
  TGstr3bParty none;  // a bill without a party (its account deleted)
  const TGstr3bParty& Of(const TRowView& row, int column) const {
    return row.IsNull(column) ? none : Of(row.Integer(column));
  }
  const TGstr3bParty& Of(const TValue& id) const {
    return std::holds_alternative<std::monostate>(id) ? none : Of(ValueToInteger(id));
  }
  const TGstr3bParty& Of(long long id) const {
    const auto at = byID.find(id);
    return at == byID.end() ? none : at->second;
  }
};

namespace {

// Inter-state for table 5: a walk-in's bill by the state typed on it, where
// an empty state is another state's; any other by its party.
bool InterForTable5(std::string_view cashState, const TGstr3bParty& party) {
  return party.cash ? cashState != FirmStateID : party.interForTable5;
}

using TRow = std::vector<TValue>;

double N(const TRow& r, size_t i) { return ValueToDouble(r[i]); }
std::string S(const TRow& r, size_t i) { return ValueToString(r[i]); }

TGstr3bParty PartyFacts(const std::string& state, const std::string& regType, const std::string& gstin,
                        const std::string& taxType, int group) {
  TGstr3bParty p;
  p.cash = IsCashGroup(group);
  p.state = state.empty() ? FirmStateID : state;
  p.cls = regType == "RR" ? 'R' : regType == "RC" ? 'C' : 'U';
  if (regType.empty() && !gstin.empty()) p.cls = 'R';
  p.inter = taxType == "IGST" || p.state != FirmStateID;
  p.interForTable5 = taxType == "IGST" || state != FirmStateID;
  return p;
}

TGstr3bParties ReadBillParties(TConnection& data) {
  TGstr3bParties parties;
  parties.none = PartyFacts("", "", "", "", 0);
  data.ForEachRow("SELECT mainID, IFNULL(StateID, ''), IFNULL(RegTypeID, ''), IFNULL(GSTIN, ''), PartyGroupID, "
                  "IFNULL(TaxType, '') FROM mst_Party",
                  {}, [&](const std::vector<std::string>&, const TRow& r) {
                    parties.byID[ValueToInteger(r[0])] =
                        PartyFacts(S(r, 1), S(r, 2), S(r, 3), S(r, 5), static_cast<int>(ValueToInteger(r[4])));
                  });
  return parties;
}

// The buyer's GSTIN on the bills of the cash family's parties, by the bill's
// key: the one column of a bill that lies far in its row, read by the index
// of the bill's party for these bills alone.
std::unordered_map<long long, std::string> CashBuyersGSTIN(TConnection& data, const char* table,
                                                           const TGstr3bParties& parties) {
  std::unordered_map<long long, std::string> gstin;
  for (const auto& [id, party] : parties.byID) {
    if (!party.cash) continue;
    data.ForEachRowView(std::string("SELECT mainID, IFNULL(cGSTIN, '') FROM ") + table + " WHERE PartyID = :party",
                        {{":party", TValue{id}}},
                        [&](const TRowView& r) { gstin[r.Integer(0)] = std::string(r.Text(1)); });
  }
  return gstin;
}

// The sums of the lines of each bill of a line table, by the bill's key, in
// one pass over the table: a query per bill, or a join per bill into the
// lines, costs the year's return most of its time. A bill's lines are added
// in the order the table keeps them, an empty value passed over, as SQLite's
// TOTAL() adds them. Gross of the taxed lines and of the untaxed ones, and
// (purchases) the lines' gross and taxes.
struct TLineSums {
  double taxedGross = 0, untaxedGross = 0;
  double gross = 0, igst = 0, cgst = 0, sgst = 0, cess = 0;
};

class TBillLines {
 public:
  const TLineSums& Of(long long bill) const {
    static const TLineSums none;
    if (const TLineSums* sums = InOrder(bill)) return *sums;
    const auto at = others_.find(bill);
    return at == others_.end() ? none : at->second;
  }
  // The bill's sums; a bill's lines mostly follow each other, and the bills
  // mostly come in the order of their keys.
  TLineSums& Add(long long bill) {
    if (last_ && bill == lastBill_) return *last_;
    if (inOrder_.empty() || bill > inOrder_.back().first) {
      last_ = &inOrder_.emplace_back(bill, TLineSums{}).second;
    } else {
      TLineSums* sums = InOrder(bill);
      last_ = sums ? sums : &others_[bill];
    }
    lastBill_ = bill;
    return *last_;
  }

 private:
  // Asked mostly in the order of the keys: the bill after the one found last first.
  TLineSums* InOrder(long long bill) const {
    for (size_t at : {found_, found_ + 1})
      if (at < inOrder_.size() && inOrder_[at].first == bill) {
        found_ = at;
        return const_cast<TLineSums*>(&inOrder_[at].second);
      }
    const auto at = std::lower_bound(inOrder_.begin(), inOrder_.end(), bill,
                                     [](const auto& sums, long long key) { return sums.first < key; });
    if (at == inOrder_.end() || at->first != bill) return nullptr;
    found_ = static_cast<size_t>(at - inOrder_.begin());
    return const_cast<TLineSums*>(&at->second);
  }
  // The bills whose first line came after those of every bill of a lower
  // key, in that order; the others by their keys.
  std::vector<std::pair<long long, TLineSums>> inOrder_;
  std::unordered_map<long long, TLineSums> others_;
  mutable size_t found_ = 0;
  TLineSums* last_ = nullptr;
  long long lastBill_ = 0;
};

// A bill as the steps of tables 3.1, 3.2 and 5 take it, read before the sums
// of its lines are at hand: its sign (a return's is -1), its row of table 3.1
// (0: left out), where its untaxed lines go, its taxes, its party, and the
// buyer's state and GSTIN where the party is of the cash family.
struct TOutwardBill {
  long long id = 0;
  double sign = 1;
  char row = 0;
  bool untaxedZeroRated = false, nonGST = false;
  double tax[4] = {};
  const TGstr3bParty* party = nullptr;
  std::string buyerState, buyerGSTIN;
};
struct TPurchaseBill {
  long long id = 0;
  bool ret = false, imported = false;
  std::string type;
  double value = 0;
  bool inter = false;
};

}  // namespace

// The sums of the lines of the four kinds of bill the return reads.
struct TReturnLines {
  TBillLines sale, job, service, purchase;
};

// The bills of the three outward kinds: sale, job work, service.
struct TGstr3bBills {
  std::vector<TOutwardBill> outward[3];
  std::vector<TPurchaseBill> purchases;
};

namespace {

// The lines of the period's bills: for the year every line of the table in
// one pass, as the year's bills are nearly all of them; for a month the lines
// of the month's bills alone, through the index of their bill, where a pass
// over the table would read twelve times what the month needs.
std::string LinesOfPeriod(const char* lines, const char* bills, bool year, const std::string& columns) {
  if (year) return "SELECT " + columns + " FROM " + lines + " d";
  return "SELECT " + columns + " FROM " + bills + " b JOIN " + lines + " d ON d.ParentID = b.mainID WHERE " +
         InMonth("b", "BillDate");
}

// sales, when given, takes every line of the year too, in the table's order.
TBillLines ReadOutwardLines(TConnection& data, const char* lines, const char* bills, bool year, const TParams& params,
                            TGstr3bSaleRider* sales = nullptr) {
  TBillLines sums;
  std::string columns = "d.ParentID, d.Gross, IFNULL(d.CGSTAmt, 0) + IFNULL(d.SGSTAmt, 0) + IFNULL(d.IGSTAmt, 0) > 0";
  if (sales) columns += ", " + sales->lineColumns;
  data.ForEachRowView(LinesOfPeriod(lines, bills, year, columns) + (sales ? " ORDER BY d.rowid" : ""), params,
                      [&](const TRowView& r) {
                        if (sales) sales->line(r, 3);
                        if (r.IsNull(0)) return;
                        TLineSums& bill = sums.Add(r.Integer(0));
                        if (r.IsNull(1)) return;
                        (r.Integer(2) != 0 ? bill.taxedGross : bill.untaxedGross) += r.Double(1);
                      });
  return sums;
}

TBillLines ReadPurchaseLines(TConnection& data, bool year, const TParams& params) {
  TBillLines sums;
  data.ForEachRowView(LinesOfPeriod("trn_PurcDetail", "trn_Purc", year,
                                    "d.ParentID, d.Gross, d.IGSTAmt, d.CGSTAmt, d.SGSTAmt, "
                                    "IFNULL(d.CessAmt, 0) + IFNULL(d.ACessAmt, 0)"),
                      params, [&](const TRowView& r) {
                        if (r.IsNull(0)) return;
                        TLineSums& bill = sums.Add(r.Integer(0));
                        double* into[] = {&bill.gross, &bill.igst, &bill.cgst, &bill.sgst, &bill.cess};
                        for (int c = 0; c < 5; ++c)
                          if (!r.IsNull(c + 1)) *into[c] += r.Double(c + 1);
                      });
  return sums;
}

// The outward kinds: their bills, lines and Flag column, and whether they are sale bills.
struct TOutwardKind {
  const char *table, *flag;
  bool sale;
  TBillLines TReturnLines::*lines;
};
const TOutwardKind kOutwardKinds[] = {{"trn_Sale", "IFNULL(b.Flag, '')", true, &TReturnLines::sale},
                                      {"trn_Job", "''", false, &TReturnLines::job},
                                      {"trn_Srv", "''", false, &TReturnLines::service}};

// Room for the year's bills of a table: its keys run from 1 with few gaps,
// and room for more than the table holds is never touched.
size_t YearsBills(TConnection& data, const char* table) {
  const long long last = ValueToInteger(data.Scalar(std::string("SELECT max(mainID) FROM ") + table));
  return static_cast<size_t>(std::clamp(last, 0LL, 1LL << 20));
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

char Gstr3bRowOfBill(std::string_view t, bool saleBill) {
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

bool Gstr3bUntaxedLineZeroRated(std::string_view t, bool saleBill) {
  // An export or an SEZ supply is zero rated, its untaxed lines with it.
  return saleBill ? Gstr3bRowOfBill(t, true) == 'b' : t == "ZERO";
}

TGstr3bMonth::TGstr3bMonth(TConnection* data) : data_(data ? *data : MainConnections().Conn_Data) {
  for (const std::string& n : Gstr3bCellNames()) cells_[n] = 0;
}

std::string TGstr3bMonth::ReverseChargeRefusal() {
  if (FirstPendingReverseChargeSource(data_, PeriodNo, PeriodYear).empty()) return {};
  const TValue invoices = data_.Scalar("SELECT COUNT(*) FROM trn_RCM b WHERE " + InMonth("b", "BillDate", false),
                                       MonthParams(PeriodNo, PeriodYear));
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
  long long utilID = 0;
  data_.ForEachRow(
      "SELECT mainID, oITC_IGST, oITC_CGST, oITC_SGST, oITC_Cess, cITC_IGST, cITC_CGST, "
      "cITC_SGST, cITC_Cess FROM trn_Util WHERE FirmID = :firm AND FinYearID = :year AND iMonth = :util",
      params, [&](const std::vector<std::string>&, const TRow& r) {
        utilID = ValueToInteger(r[0]);
        for (int h = 0; h < kTaxHeadCount; ++h) {
          broughtForward[h] = N(r, 1 + static_cast<size_t>(h));
          monthCredit[h] = N(r, 5 + static_cast<size_t>(h));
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
  // 4. The transitional credit, and the row's total credit with it, written
  // into the month's row by every computation, an audited row's too.
  TranCreditCGST = TransitionalCredit(data_, PeriodNo, PeriodYear, CGSTInputAccountID);
  TranCreditSGST = TransitionalCredit(data_, PeriodNo, PeriodYear, SGSTInputAccountID);
  if (!year) {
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
  // 5 to 8, under one read lock: the lines of the sale bills, the most of
  // what the return reads, are read beside the rest; every figure is added
  // in the order of the bills, the lines of each in theirs.
  data_.Reading([&] {
    data_.Scalar("SELECT count(*) FROM sqlite_schema");  // takes the read lock
    TReturnLines lines;
    const TParams period = MonthParams(PeriodNo, PeriodYear);
    // Sales carried through the year's passes take their lines beside too,
    // under the write lock of a caller that has written none of these tables.
    TGstr3bSaleRider* const sales = year ? sales_ : nullptr;
    TReadBeside beside(
        data_,
        [&lines, period, year, sales](TConnection& c) {
          if (sales && sales->linesAfresh) sales->linesAfresh();
          lines.sale = ReadOutwardLines(c, "trn_SaleDetail", "trn_Sale", year, period, sales);
        },
        sales != nullptr);
    const TGstr3bParties parties = ReadBillParties(data_);
    const TGstr3bBills bills = ReadBills(parties, sales);
    lines.job = ReadOutwardLines(data_, "trn_JobDtl", "trn_Job", year, period);
    lines.service = ReadOutwardLines(data_, "trn_SrvDtl", "trn_Srv", year, period);
    lines.purchase = ReadPurchaseLines(data_, year, period);
    if (sales && sales->meanwhile) sales->meanwhile();
    beside.Finish();
    if (sales) sales->taken = true;
    OutwardSupplies(bills, lines);
    InwardSupplies(parties, bills, lines);
    TaxJournals();
  });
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

void TGstr3bMonth::ListInterState(std::string_view cashState, std::string_view cashGSTIN, const TGstr3bParty& party,
                                  double value, double tax, bool saleBill) {
  const std::string* state = &party.state;
  std::string buyerState;
  char cls = party.cls;
  bool inter = party.inter;
  if (party.cash) {
    buyerState = cashState.empty() ? FirmStateID : std::string(cashState);
    state = &buyerState;
    cls = cashGSTIN.empty() ? 'U' : 'R';
    inter = buyerState != FirmStateID;
  }
  if (!inter) return;
  // The year takes a supply to an unregistered buyer only above 0: its sale returns lower no state's row.
  if (cls == 'U' && (saleBill && PeriodNo != 0 ? value != 0 : value > 0)) AddToStateList(qUR, *state, value, tax);
  if (cls == 'C') AddToStateList(qCP, *state, value, tax);
}

TGstr3bBills TGstr3bMonth::ReadBills(const TGstr3bParties& parties, TGstr3bSaleRider* sales) {
  const TParams params = MonthParams(PeriodNo, PeriodYear);
  const bool year = PeriodNo == 0;
  TGstr3bBills bills;
  // The year reads nearly every bill: straight from its table, in the order
  // of its key, rather than through the index that leads with the key and
  // holds the firm, year and date, each row then looked up in the table.
  const char* const scan = year ? " b NOT INDEXED WHERE " : " b WHERE ";
  for (size_t k = 0; k < 3; ++k) {
    const TOutwardKind& kind = kOutwardKinds[k];
    const auto cashGSTIN = CashBuyersGSTIN(data_, kind.table, parties);
    std::vector<TOutwardBill>& into = bills.outward[k];
    if (year) into.reserve(YearsBills(data_, kind.table));
    TGstr3bSaleRider* const rider = kind.sale ? sales : nullptr;
    // The bills in the order of their keys.
    data_.ForEachRowView(
        std::string("SELECT b.mainID, ") + kind.flag +
            ", IFNULL(b.InvTypeID, ''), b.IGST, b.CGST, b.SGST, b.Cess, b.PartyID, IFNULL(b.cStateID, '')" +
            (rider ? ", " + rider->billColumns : "") + " FROM " + kind.table + scan + InMonth("b", "BillDate") +
            (kind.sale && !year ? " AND IFNULL(b.InvTypeID, '') <> 'VAT'" : "") + " ORDER BY b.mainID",
        params, [&](const TRowView& r) {
          if (rider) rider->bill(r, 9);
          TOutwardBill& bill = into.emplace_back();
          bill.id = r.Integer(0);
          bill.sign = r.Text(1) == "R" ? -1 : 1;
          const std::string_view type = r.Text(2);
          // The year reads a bill of the VAT type like any other.
          bill.row = year && type == "VAT" ? 'a' : Gstr3bRowOfBill(type, kind.sale);
          // The year's untaxed lines of a zero-rated sale stay zero rated, as the month's do:
          // an export's value is no nil-rated supply.
          bill.untaxedZeroRated = Gstr3bUntaxedLineZeroRated(type, kind.sale);
          bill.nonGST = type == "NGST";
          for (int h = 0; h < 4; ++h) bill.tax[h] = bill.sign * r.Double(3 + h);
          bill.party = &parties.Of(r, 7);
          if (bill.party->cash) {
            bill.buyerState = std::string(r.Text(8));
            if (const auto at = cashGSTIN.find(bill.id); at != cashGSTIN.end()) bill.buyerGSTIN = at->second;
          }
        });
  }
  // Inter-state for table 5: an empty state is another state's.
  data_.ForEachRowView("SELECT b.mainID, IFNULL(b.Flag, ''), IFNULL(b.InvTypeID, ''), b.Gross, b.PartyID, "
                       "IFNULL(b.cStateID, '') FROM trn_Purc" + std::string(scan) +
                           InMonth("b", "BillDate") + (year ? "" : " AND IFNULL(b.InvTypeID, '') <> 'VAT'") +
                           " ORDER BY b.mainID",
                       params, [&](const TRowView& r) {
                         TPurchaseBill& bill = bills.purchases.emplace_back();
                         bill.id = r.Integer(0);
                         bill.ret = r.Text(1) == "R";
                         bill.type = std::string(r.Text(2));
                         bill.imported = bill.type == "IMP";
                         bill.value = (bill.ret ? -1 : 1) * r.Double(3);
                         bill.inter = InterForTable5(r.Text(5), parties.Of(r, 4));
                       });
  return bills;
}

void TGstr3bMonth::OutwardSupplies(const TGstr3bBills& bills, const TReturnLines& lines) {
  const TParams params = MonthParams(PeriodNo, PeriodYear);
  // The cells of table 3.1 by row ('a' to 'e'): the value, then IGST, CGST, SGST and cess.
  std::array<std::array<double*, 5>, 5> t31{};
  for (size_t row = 0; row < 5; ++row)
    for (size_t d = 0; d < 5; ++d)
      t31[row][d] = &C(std::string("31") + static_cast<char>('a' + row) + std::to_string(d + 1));
  double& nil = C("31c1");
  double& nonGST = C("31e1");
  for (size_t k = 0; k < 3; ++k) {
    const TOutwardKind& kind = kOutwardKinds[k];
    const TBillLines& kindLines = lines.*kind.lines;
    for (const TOutwardBill& bill : bills.outward[k]) {
      const TLineSums& sums = kindLines.Of(bill.id);
      double value = bill.sign * sums.taxedGross;
      const double untaxed = bill.sign * sums.untaxedGross;
      if (bill.untaxedZeroRated) value += untaxed;
      else if (bill.nonGST) nonGST += untaxed;
      else nil += untaxed;
      if (bill.row == 0) continue;
      const auto& cells = t31[static_cast<size_t>(bill.row - 'a')];
      *cells[0] += value;
      for (size_t h = 0; h < 4; ++h) *cells[h + 1] += bill.tax[h];
      // Table 3.2 takes 3.1(a)'s supplies only: exports, SEZ, exempt and non-GST supplies stay out of it.
      if (bill.row == 'a')
        ListInterState(bill.buyerState, bill.buyerGSTIN, *bill.party, value, bill.tax[0] + bill.tax[1] + bill.tax[2],
                       kind.sale);
    }
  }
  data_.ForEachRow("SELECT Gross, IGST, CGST, SGST, Cess FROM trn_OOS b WHERE " + InMonth("b", "BillDate"), params,
                   [&](const std::vector<std::string>&, const TRow& r) {
                     for (int d = 0; d < 5; ++d) C("31a" + std::to_string(d + 1)) += N(r, static_cast<size_t>(d));
                   });
  data_.ForEachRow("SELECT Gross, IGST, CGST, SGST FROM trn_RCM b WHERE " + InMonth("b", "BillDate", false), params,
                   [&](const std::vector<std::string>&, const TRow& r) {
                     for (int d = 0; d < 4; ++d) C("31d" + std::to_string(d + 1)) += N(r, static_cast<size_t>(d));
                   });
  // Notes: an inward one lowers or raises the credit once returns do; the
  // rest, and the advances, change the outward supplies.
  data_.ForEachRow(
      "SELECT Type, IFNULL(IsReturn, ''), IFNULL(IsRev, ''), Amt, IGST, CGST, SGST FROM trn_Adv b WHERE " +
          InMonth("b", "AdvDate", false) + " AND Type IN ('C', 'D', 'R', 'A')",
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

void TGstr3bMonth::InwardSupplies(const TGstr3bParties& parties, const TGstr3bBills& bills,
                                  const TReturnLines& lines) {
  const TParams params = MonthParams(PeriodNo, PeriodYear);
  // Purchases: table 5 by the bill's value, 4(A)(1) and 4(A)(5) by its lines;
  // a return lowers the credit once returns do, else counts as an outward supply.
  double* credit[2][4];  // 4(A)(1) and 4(A)(5): IGST, CGST, SGST, cess
  for (int d = 0; d < 4; ++d) {
    credit[0][d] = &C("4a1" + std::to_string(d + 1));
    credit[1][d] = &C("4a5" + std::to_string(d + 1));
  }
  double* outward[5];
  for (int d = 0; d < 5; ++d) outward[d] = &C("31a" + std::to_string(d + 1));
  for (const TPurchaseBill& bill : bills.purchases) {
    if (bill.type == "NGST") C(bill.inter ? "5b1" : "5b2") += bill.value;
    if (bill.type == "COM" || bill.type == "EXE") C(bill.inter ? "5a1" : "5a2") += bill.value;
    if (bill.type == "URD") continue;
    const TLineSums& sums = lines.purchase.Of(bill.id);
    const double line[5] = {sums.gross, sums.igst, sums.cgst, sums.sgst, sums.cess};
    if (bill.ret && !IsPurchaseReturnReduced) {
      for (int d = 0; d < 5; ++d) *outward[d] += line[d];
      continue;
    }
    double* const* into = credit[bill.ret || !bill.imported ? 1 : 0];
    for (int d = 0; d < 4; ++d) *into[d] += (bill.ret ? -1 : 1) * line[d + 1];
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
      "SELECT IFNULL(b.InvTypeID, ''), b.Gross, b.IGST, b.CGST, b.SGST, b.Cess, IFNULL(b.cStateID, ''), b.PartyID, "
      "EXISTS (SELECT 1 FROM trn_OIDtl d WHERE d.ParentID = b.mainID AND d.DebitID = :gta) "
      "FROM trn_OI b WHERE " +
          InMonth("b", "BillDate"),
      withGTA, [&](const std::vector<std::string>&, const TRow& r) {
        const bool transport = ValueToInteger(r[8]) != 0;
        if (!transport && N(r, 2) + N(r, 3) + N(r, 4) == 0) {
          C(InterForTable5(S(r, 6), parties.Of(r[7])) ? "5a1" : "5a2") += N(r, 1);
        }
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
                       InMonth("j", "TrDate", false) + " AND d.DrCr = 'Dr' AND d.Type = 'T' AND d.IsReg = 1",
                   params, [&](const std::vector<std::string>&, const TRow& r) {
                     if (int h = TaxHeadOfAccount(ValueToInteger(r[0]), true); h >= 0) C("4a5" + std::to_string(h + 1)) += N(r, 1);
                   });
}

void TGstr3bMonth::TaxJournals() {
  // Journals correcting the month's ITC and output tax: the output accounts'
  // nets to 3.1(a), the input accounts' to 4(A)(5). The year has none.
  if (PeriodNo == 0) return;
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
