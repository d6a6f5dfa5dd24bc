#include "gst/annual/Gstr9Pickup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <map>
#include <memory>
#include <unordered_map>

#include "framework/GlobalVarUnit.h"
#include "gst/monthly/Gstr3bMonth.h"
#include "gst/monthly/MonthTax.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

using TRowValues = std::vector<TValue>;
double N(const TRowValues& r, size_t i) { return ValueToDouble(r[i]); }
std::string S(const TRowValues& r, size_t i) { return ValueToString(r[i]); }

TParams YearParams(int firmID, int finYear) {
  return {{":firm", TValue{static_cast<long long>(firmID)}},
          {":year", TValue{static_cast<long long>(finYear)}},
          {":start", TValue{std::string(kGSTStartDate)}}};
}

bool Registered(const std::string& regType) { return regType == "RR" || regType == "RC"; }
bool TaxableType(const std::string& t) { return t == "GST" || t == "IGST" || t == "GSTE" || t == "IGSTE"; }

// The figures of one document the accumulators add.
struct TDoc {
  double value = 0;  // taxable value with the round-off
  double igst = 0, cgst = 0, sgst = 0, cess = 0;
};

// The columns of a bill line the HSN rows take, in this order.
constexpr const char* kHsnColumns =
    "d.ItemID, d.Quantity, d.Gross, d.IGSTRt, d.CGSTRt, d.SGSTRt, d.IGSTAmt, d.CGSTAmt, d.SGSTAmt, d.CessAmt, "
    "d.ACessAmt";
// The columns of a sale bill tables 4 and 5 and its lines take.
constexpr const char* kSaleBillColumns =
    "b.mainID, b.Flag, b.InvTypeID, b.PartyID, b.cRegTypeID, b.Gross, b.ROff, b.IGST, b.CGST, b.SGST, b.Cess, "
    "b.EntryMode = 'G'";

// A line of a bill as its HSN row takes it: its item (none: a line without
// one), its rate, and the amounts it adds (cess and additional cess apart).
struct THsnLine {
  bool hasItem;
  long long item;
  double rate;
  double qty, amt, igst, cgst, sgst, cess, addCess;
};

// The line whose kHsnColumns start at column first.
THsnLine HsnLineOf(const TRowView& r, int first) {
  auto n = [&](int column) { return r.Number(first + column); };
  const bool hasItem = !r.IsNull(first);
  const double igstRate = n(3);
  return {hasItem, hasItem ? r.Whole(first) : 0, igstRate > 0 ? igstRate : n(4) + n(5),
          n(1), n(2), n(6), n(7), n(8), n(9), n(10)};
}

// The HSN rows of table 17 (outward) or 18 (inward), added to line by line.
// The items are read once: a line names its item by key, and a row is found
// by the place of its item's name among the names and by its rate.
class THsnSummary {
 public:
  THsnSummary(TConnection& data, bool outward, std::vector<TGstr9HsnLine>& lines) : lines_(lines) {
    data.ForEachRow(std::string("SELECT mainID, ItemName, HSNCode, ") + (outward ? "SUnitID" : "pUnitID") +
                        " FROM mst_Item",
                    {}, [&](const std::vector<std::string>&, const TRowValues& r) {
                      TItem item{S(r, 1), S(r, 2), S(r, 3)};
                      item.nameAt = NameAt(item.name);
                      items_.try_emplace(ValueToInteger(r[0]), std::move(item));
                    });
    none_.nameAt = NameAt("");
    for (size_t i = 0; i < lines_.size(); ++i) at_.emplace(Key(NameAt(lines_[i].ItemName), lines_[i].Rate), i);
    settled_.assign(lines_.size(), false);
  }

  // A line's amounts added to its row's (a sale's, or a purchase's), else subtracted.
  void Add(const THsnLine& line, bool adding) {
    const size_t row = RowOf(line);
    TGstr9HsnLine& l = lines_[row];
    // Each sum is kept as its row stores it: rounded after every line. A sum
    // rounded already stays as it is when nothing is added (its zero keeps
    // its sign where adding would give it another); a row the year had
    // before is rounded by its first line.
    const bool settled = settled_[row];
    auto add = [settled](double& sum, long double amount, double (*round)(long double)) {
      if (settled && amount == 0 && !std::signbit(sum)) return;
      sum = round(sum + amount);
    };
    const long double sign = adding ? 1 : -1;
    add(l.Qty, sign * line.qty, R3);
    add(l.Amt, sign * line.amt, R2);
    add(l.IGST, sign * line.igst, R2);
    add(l.CGST, sign * line.cgst, R2);
    add(l.SGST, sign * line.sgst, R2);
    add(l.Cess, sign * (static_cast<long double>(line.cess) + line.addCess), R2);
    settled_[row] = true;
  }

 private:
  struct TItem {
    std::string name, hsn, unit;
    size_t nameAt = 0;
  };
  using TKey = std::pair<size_t, double>;
  struct TKeyHash {
    size_t operator()(const TKey& k) const { return std::hash<size_t>{}(k.first) * 31 + std::hash<double>{}(k.second); }
  };
  size_t NameAt(const std::string& name) { return names_.emplace(name, names_.size()).first->second; }
  // A rate of -0 is the row of 0.
  static TKey Key(size_t name, double rate) { return {name, rate == 0 ? 0.0 : rate}; }
  // The row of the line's item and rate, made where the year has none.
  size_t RowOf(const THsnLine& line) {
    const TItem* item = &none_;
    if (line.hasItem) {
      if (!last_ || line.item != lastID_) {
        const auto found = items_.find(line.item);
        last_ = found == items_.end() ? &none_ : &found->second;
        lastID_ = line.item;
      }
      item = last_;
    }
    const auto [at, made] = at_.try_emplace(Key(item->nameAt, line.rate), lines_.size());
    if (made) {
      TGstr9HsnLine& l = lines_.emplace_back();
      l.HSN = item->hsn;
      l.ItemName = item->name;
      l.UQC = item->unit;
      l.Rate = line.rate;
      settled_.push_back(true);
    }
    return at->second;
  }

  std::vector<TGstr9HsnLine>& lines_;
  std::vector<bool> settled_;
  std::unordered_map<std::string, size_t> names_;
  std::unordered_map<long long, TItem> items_;
  TItem none_;
  std::unordered_map<TKey, size_t, TKeyHash> at_;
  const TItem* last_ = nullptr;
  long long lastID_ = 0;
};

// The lines of the sale bills as a pass over the lines table reads them, each
// with its bill's key, to be added into table 17 once every bill is known:
// the lines may be read while the bills are. They are kept in blocks of a
// fixed size, none copied as more come.
class TSaleLineLog {
 public:
  void Clear() {
    blocks_.clear();
    used_ = kBlock;
  }
  // A line whose row begins with its bill's key and its gross, its
  // kHsnColumns from column c.
  void Read(const TRowView& r, int c) {
    if (r.IsNull(0) || !AboveZero(r, 1)) return;  // a line without value is no supply of table 17
    if (used_ == kBlock) {
      blocks_.push_back(std::make_unique_for_overwrite<TLine[]>(kBlock));
      used_ = 0;
    }
    blocks_.back()[used_++] = {r.Integer(0), HsnLineOf(r, c)};
  }
  // Every line into its row, in the order read, by its bill of billOf (none:
  // a bill the year leaves out) and whether that bill is a sale.
  template <class F>
  void AddTo(THsnSummary& outward, const F& billOf) {
    for (size_t b = 0; b < blocks_.size(); ++b) {
      const size_t n = b + 1 < blocks_.size() ? kBlock : used_;
      for (size_t i = 0; i < n; ++i) {
        const TLine& l = blocks_[b][i];
        if (const auto* bill = billOf(l.bill)) outward.Add(l.line, bill->sale);
      }
    }
    Clear();
  }

 private:
  // Whether the value is above 0 as the engine compares it: a text (or blob) is above every number.
  static bool AboveZero(const TRowView& r, int c) {
    if (r.IsNull(c)) return false;
    return r.IsText(c) || r.Double(c) > 0;
  }
  struct TLine {
    long long bill;
    THsnLine line;
  };
  static constexpr size_t kBlock = 1024;
  std::vector<std::unique_ptr<TLine[]>> blocks_;
  size_t used_ = kBlock;
};

class TPickupRun {
 public:
  TPickupRun(TConnection& data, int firmID, int finYear, TGstr9Year& year)
      : data_(data), params_(YearParams(firmID, finYear)), year_(year) {}

  void ReadParties() {
    data_.ForEachRow("SELECT mainID, RegTypeID FROM mst_Party WHERE FirmID = :firm", params_,
                     [&](const std::vector<std::string>&, const TRowValues& r) {
                       regType_[ValueToInteger(r[0])] = S(r, 1);
                     });
  }

  // A sale bill of kSaleBillColumns from column c: the buyer registered or not.
  void SaleBill(const TRowView& r, int c) {
    const std::string_view flag = r.Text(c + 1);
    bills_.push_back({r.Integer(c), flag == "S"});
    if (r.Integer(c + 11) == 0) return;  // tables 4 and 5 take the bills of the entry mode "G" alone
    const std::string type(r.Text(c + 2));
    const TDoc d{static_cast<double>(static_cast<long double>(r.Number(c + 5)) + r.Number(c + 6)), r.Number(c + 7),
                 r.Number(c + 8), r.Number(c + 9), r.Number(c + 10)};
    // The export codes read as GSTR-1 reads them: "WEXP" an export with
    // payment of integrated tax (4C), "ZERO" one under bond or letter of
    // undertaking (5A), "EXP" a deemed export (4E), "SEZ" and "WSEZ"
    // supplies to an SEZ with and without payment (4D, 5B).
    static const std::map<std::string, std::string> kRowOfType = {
        {"WEXP", "4C"}, {"SEZ", "4D"}, {"EXP", "4E"}, {"ZERO", "5A"},
        {"WSEZ", "5B"}, {"EXE", "5D"}, {"NGST", "5F"}};
    const auto row = kRowOfType.find(type);
    if (flag == "S") {
      if (row != kRowOfType.end()) AddSale(row->second, d);
      else if (TaxableType(type))
        AddSale(BuyerRegistered(r.Whole(c + 3), [&] { return std::string(r.Text(c + 4)); }) ? "4B" : "4A", d);
    } else if (flag == "R") {
      // A return is a credit note of its bill's table: 4I for the
      // supplies of table 4, 5H for the exports and SEZ supplies without
      // payment. Returns of exempt and non-GST bills add nothing.
      if (TaxableType(type) || (row != kRowOfType.end() && row->second[0] == '4')) AddSale("4I", d);
      else if (type == "ZERO" || type == "WSEZ") AddSale("5H", d);
    }
  }

  // Job-work and service bills: the buyer registered or not.
  void JobAndServiceBills() {
    for (const char* table : {"trn_Job", "trn_Srv"})
      data_.ForEachRow(std::string("SELECT InvTypeID, PartyID, cRegTypeID, Gross, ROff, IGST, CGST, SGST, Cess FROM ") +
                           table + " WHERE FirmID = :firm AND FinYearID = :year AND BillDate >= :start ORDER BY mainID",
                       params_, [&](const std::vector<std::string>&, const TRowValues& r) {
                         if (TaxableType(S(r, 0)))
                           AddSale(BuyerRegistered(ValueToInteger(r[1]), [&] { return S(r, 2); }) ? "4B" : "4A",
                                   DocOf(r, 3));
                       });
  }

  void Purchases() {
    data_.ForEachRow(
        "SELECT Flag, InvTypeID, IFNULL(IsLock, 0), Gross, ROff, IGST, CGST, SGST, Cess FROM trn_Purc WHERE "
        "FirmID = :firm AND FinYearID = :year AND BillDate >= :start ORDER BY mainID",
        params_, [&](const std::vector<std::string>&, const TRowValues& r) {
          const std::string flag = S(r, 0), type = S(r, 1);
          const TDoc d = DocOf(r, 3);
          if (flag == "R") {
            AddAll(5, "I", d);
            return;
          }
          if (flag != "P") return;
          if (type == "IMP") {
            AddImport("Ea", d);
          } else if (type == "URD") {
            // Only once its tax is paid through a self invoice.
            if (ValueToInteger(r[2]) == 1) AddCredit("Ca", d);
          } else if (type != "COM" && type != "EXE" && type != "NGST") {
            AddCredit("Ba", d);
          }
        });
  }

  // One-line supplies take their sub-row from their category, multi-line
  // ones from their type (capital goods imported, services imported).
  void OtherInwardSupplies() {
    data_.ForEachRow(
        "SELECT InvTypeID, CategoryID, IFNULL(IsLock, 0), IGST, CGST, SGST, Cess FROM trn_OIS WHERE "
        "FirmID = :firm AND FinYearID = :year AND BillDate >= :start ORDER BY mainID",
        params_, [&](const std::vector<std::string>&, const TRowValues& r) {
          const std::string type = S(r, 0), category = S(r, 1);
          const TDoc d = TaxesOf(r, 3);
          static const std::map<std::string, std::string> kSubRow = {{"G", "a"}, {"C", "b"}, {"S", "c"}};
          const auto sub = kSubRow.find(category);
          const std::string subRow = sub == kSubRow.end() ? "" : sub->second;
          if (type == "IOS") AddOtherInward("E", category == "C" ? "b" : "a", d);
          else if (type == "URD") {
            if (ValueToInteger(r[2]) == 1) AddOtherInward("C", subRow, d);
          } else AddOtherInward("B", subRow, d);
        });
    data_.ForEachRow(
        "SELECT InvTypeID, IFNULL(IsLock, 0), IGST, CGST, SGST, Cess FROM trn_OI WHERE "
        "FirmID = :firm AND FinYearID = :year AND BillDate >= :start ORDER BY mainID",
        params_, [&](const std::vector<std::string>&, const TRowValues& r) {
          const std::string type = S(r, 0);
          const TDoc d = TaxesOf(r, 2);
          const std::string subRow = type == "IOC" ? "b" : type == "IOS" ? "c" : "a";
          if (type == "IOS") AddOtherInward("E", "a", d);
          else if (type == "URD") {
            if (ValueToInteger(r[1]) == 1) AddOtherInward("C", subRow, d);
          } else AddOtherInward("B", subRow, d);
        });
  }

  // Notes on inward supplies; those on outward supplies and advances add nothing.
  void Notes() {
    data_.ForEachRow(
        "SELECT Type, IsReturn, Amt, IGST, CGST, SGST FROM trn_Adv WHERE FirmID = :firm AND FinYearID = :year AND "
        "Type IN ('C', 'D') AND AdvDate >= :start ORDER BY mainID",
        params_, [&](const std::vector<std::string>&, const TRowValues& r) {
          if (S(r, 1) != "Inward") return;
          const char* row = S(r, 0) == "D" ? "I" : "H";
          const TDoc d{N(r, 2), N(r, 3), N(r, 4), N(r, 5), 0};
          AddAll(5, row, d);
        });
  }

  // Every self invoice: the reverse charge of the year, without a date test.
  void SelfInvoices() {
    data_.ForEachRow("SELECT Gross, IGST, CGST, SGST FROM trn_RCM WHERE FirmID = :firm AND FinYearID = :year "
                     "ORDER BY mainID",
                     params_, [&](const std::vector<std::string>&, const TRowValues& r) {
                       Acc(4, "G1", N(r, 0));
                       Acc(4, "G2", N(r, 1));
                       Acc(4, "G3", N(r, 2));
                       Acc(4, "G4", N(r, 3));
                     });
  }

  // The sale bills, each into tables 4 and 5 as its row code asks (those of
  // the entry mode "G") and into the bills the HSN lines find theirs among,
  // and their lines into the log, as the GSTR-3B's passes over them carry
  // them or, where they did not, from passes of its own.
  TGstr3bSaleRider SaleRider(TSaleLineLog& log) {
    TGstr3bSaleRider rider;
    rider.billColumns = kSaleBillColumns;
    rider.lineColumns = kHsnColumns;
    rider.bill = [this](const TRowView& r, int c) { SaleBill(r, c); };
    rider.line = [&log](const TRowView& r, int c) { log.Read(r, c); };
    rider.linesAfresh = [&log] { log.Clear(); };
    return rider;
  }
  void SalesAndTheirLines(TGstr3bSaleRider& rider) {
    data_.ForEachRowView(std::string("SELECT ") + rider.billColumns +
                             " FROM trn_Sale b WHERE b.FirmID = :firm AND b.FinYearID = :year AND "
                             "b.BillDate >= :start ORDER BY b.mainID",
                         params_, [&](const TRowView& r) { rider.bill(r, 0); });
    rider.linesAfresh();
    data_.ForEachRowView("SELECT d.ParentID, d.Gross, " + rider.lineColumns + " FROM trn_SaleDetail d ORDER BY d.rowid",
                         {}, [&](const TRowView& r) { rider.line(r, 2); });
  }
  // The logged lines into table 17, once every bill is read.
  void SaleLines(TSaleLineLog& log, THsnSummary& outward) {
    log.AddTo(outward, [this](long long bill) { return BillOf(bill); });
  }

  // HSN lines of purchase bills from the start of GST into table 18.
  void PurchaseLines(THsnSummary& inward) {
    data_.ForEachRowView(std::string("SELECT b.Flag = 'P', ") + kHsnColumns +
                             " FROM trn_PurcDetail d JOIN trn_Purc b ON b.mainID = d.ParentID "
                             "WHERE b.FirmID = :firm AND b.FinYearID = :year AND b.BillDate >= :start "
                             "ORDER BY d.rowid",
                         params_, [&](const TRowView& r) { inward.Add(HsnLineOf(r, 1), r.Integer(0) != 0); });
  }

 private:
  // A walk-in's registration is typed on the bill.
  template <class F>
  bool BuyerRegistered(long long party, const F& cashRegType) {
    // Of each party, once: 0 unregistered, 1 registered, 2 of the cash family.
    auto [at, made] = partyClass_.try_emplace(party, 0);
    if (made) {
      const auto found = regType_.find(party);
      at->second = IsCashAccount(static_cast<int>(party))                    ? 2
                   : found != regType_.end() && Registered(found->second) ? 1
                                                                           : 0;
    }
    return at->second == 2 ? Registered(cashRegType()) : at->second == 1;
  }
  // The sale bill of a line, among the bills read: a bill's lines mostly follow each other.
  struct TSaleBill {
    long long id;
    bool sale;
  };
  const TSaleBill* BillOf(long long id) {
    if (billAt_ < bills_.size() && bills_[billAt_].id == id) return &bills_[billAt_];
    if (billAt_ + 1 < bills_.size() && bills_[billAt_ + 1].id == id) return &bills_[++billAt_];
    const auto at = std::lower_bound(bills_.begin(), bills_.end(), id,
                                     [](const TSaleBill& b, long long key) { return b.id < key; });
    if (at == bills_.end() || at->id != id) return nullptr;
    billAt_ = static_cast<size_t>(at - bills_.begin());
    return &*at;
  }
  static TDoc DocOf(const TRowValues& r, size_t gross) {
    return {static_cast<double>(static_cast<long double>(N(r, gross)) + N(r, gross + 1)), N(r, gross + 2),
            N(r, gross + 3), N(r, gross + 4), N(r, gross + 5)};
  }
  static TDoc TaxesOf(const TRowValues& r, size_t igst) {
    return {0, N(r, igst), N(r, igst + 1), N(r, igst + 2), N(r, igst + 3)};
  }
  void Acc(int table, const std::string& cell, double amount) { year_.Accumulate(table, cell, amount); }
  // A row's cells, each found once for the many documents added into it.
  class TRowCells {
   public:
    TRowCells(TGstr9Year& year, int table, std::string row) : year_(year), table_(table), row_(std::move(row)) {}
    void Add(int digit, double amount) {
      std::optional<TGstr9Year::TCellRef>& cell = cells_[static_cast<size_t>(digit)];
      if (!cell) cell = year_.Ref(table_, row_ + static_cast<char>('0' + digit));
      year_.Accumulate(*cell, amount);
    }

   private:
    TGstr9Year& year_;
    int table_;
    std::string row_;
    std::array<std::optional<TGstr9Year::TCellRef>, 7> cells_;
  };
  TRowCells& Row(int table, const std::string& row) {
    return rows_.try_emplace(std::to_string(table) + row, year_, table, row).first->second;
  }
  // Taxable value and all four taxes into cells 1 to 5 of a row of table 4 or 5.
  void AddAll(int table, const std::string& row, const TDoc& d) {
    TRowCells& cells = Row(table, row);
    cells.Add(1, d.value);
    cells.Add(2, d.igst);
    cells.Add(3, d.cgst);
    cells.Add(4, d.sgst);
    cells.Add(5, d.cess);
  }
  void AddSale(const std::string& code, const TDoc& d) {
    const std::string row = code.substr(1);
    const int table = code[0] - '0';
    if (table == 5) {
      Row(5, row).Add(1, d.value);
    } else if (row == "C" || row == "D") {  // exports and SEZ supplies: integrated tax only
      TRowCells& cells = Row(4, row);
      cells.Add(1, d.value);
      cells.Add(2, d.igst);
      cells.Add(5, d.cess);
    } else {
      AddAll(4, row, d);
    }
  }
  // Table 6 credit into a sub-row's four cells, and into row A.
  void AddCredit(const std::string& row, const TDoc& d) {
    AddTaxes(row, d);
    AddRowA(d);
  }
  void AddImport(const std::string& row, const TDoc& d) {
    TRowCells& cells = Row(6, row);
    cells.Add(1, d.igst);
    cells.Add(4, d.cess);
    AddRowA(d);
  }
  void AddRowA(const TDoc& d) { AddTaxes("A", d); }
  // The four taxes into cells 1 to 4 of a row of table 6.
  void AddTaxes(const std::string& row, const TDoc& d) {
    TRowCells& cells = Row(6, row);
    cells.Add(1, d.igst);
    cells.Add(2, d.cgst);
    cells.Add(3, d.sgst);
    cells.Add(4, d.cess);
  }
  // An other inward supply into row B, C or E of table 6 (a sub-row it may
  // lack), and always into row A.
  void AddOtherInward(const std::string& row, const std::string& subRow, const TDoc& d) {
    if (row == "E") {
      AddImport("E" + subRow, d);
      return;
    }
    if (!subRow.empty()) AddTaxes(row + subRow, d);
    AddRowA(d);
  }

  TConnection& data_;
  TParams params_;
  TGstr9Year& year_;
  std::unordered_map<long long, std::string> regType_;
  std::unordered_map<long long, char> partyClass_;
  std::unordered_map<std::string, TRowCells> rows_;
  std::vector<TSaleBill> bills_;  // in the order of their keys
  size_t billAt_ = 0;
};

// Table 9 from the year's GSTR-3B: the reverse charge counts as payable and
// as paid in cash.
void TaxPaid(const TGstr9TaxPaid& r, TGstr9Year& year) {
  auto c = [&](const char* name) { return static_cast<long double>(r.Cells.at(name)); };
  const std::pair<const char*, long double> cells[] = {
      {"A1", c("61a1") + c("31d2")}, {"A2", c("61a6") + c("31d2")}, {"B1", c("61b1") + c("31d3")},
      {"B2", c("61b6") + c("31d3")}, {"C1", c("61c1") + c("31d4")}, {"C2", c("61c6") + c("31d4")},
      {"D1", c("61d1") + c("31d5")}, {"D2", c("61d6") + c("31d5")}, {"A3", c("61a2")},
      {"A4", c("61a3")},             {"A5", c("61a4")},             {"B3", c("61b2")},
      {"B4", c("61b3")},             {"C3", c("61c2")},             {"C5", c("61c4")},
      {"D6", c("61d5")},
      {"E1", c("61a7") + c("61b7") + c("61c7") + c("61d7")},
      {"F1", c("61b8") + c("61c8")},
      {"G1", 0},                     {"H1", 0}};
  for (const auto& [cell, value] : cells) year.Set(9, cell, R2(value));
}

}  // namespace

TGstr9TaxPaidSource TGstr9TaxPaidSource::Carrying(TCarrying get) {
  TGstr9TaxPaidSource source;
  source.get_ = std::move(get);
  return source;
}

TGstr9TaxPaid YearGstr3bTaxPaid(TConnection& data, TGstr3bSaleRider* sales) {
  TGstr3bYear year(&data);
  year.CarrySales(sales);
  if (year.Compute() != TGstr3bMonth::TOutcome::Computed) return {year.Refusal(), {}};
  return {"", year.Cells()};
}

TGstr9TaxPaidSource YearGstr3bSource(TConnection& data) {
  return TGstr9TaxPaidSource::Carrying([&data](TGstr3bSaleRider* sales) { return YearGstr3bTaxPaid(data, sales); });
}

TGstr9Pickup PickupFromTransactions(TConnection& data, int firmID, int finYear, TGstr9Year& year,
                                    const TGstr9TaxPaidSource& taxPaid) {
  TGstr9Pickup result;
  TPickupRun run(data, firmID, finYear, year);
  data.InTransaction([&] {
    run.ReadParties();
    result.Outward = ReadGstr9Hsn(data, kGstr9Outward, finYear);
    result.Inward = ReadGstr9Hsn(data, kGstr9Inward, finYear);
    THsnSummary outward(data, true, result.Outward), inward(data, false, result.Inward);
    // The year's GSTR-3B reads the sale bills and their lines as the pick-up
    // does; they are read once, by its passes, when it is the open firm-year's
    // and computes. It goes first: the sale bills are the first documents of
    // tables 4 and 5, and table 9 is set whole, apart from the rest. The
    // pick-up has written only its own tables so far.
    TSaleLineLog saleLines;
    TGstr3bSaleRider sales = run.SaleRider(saleLines);
    // The documents after the sale bills, and the purchase lines of table
    // 18, are read while the year's return reads the sale lines.
    sales.meanwhile = [&] {
      run.JobAndServiceBills();
      run.Purchases();
      run.OtherInwardSupplies();
      run.Notes();
      run.SelfInvoices();
      run.PurchaseLines(inward);
    };
    const bool openYear = firmID == CurrentFirmID && finYear == CurrentFinYearID;
    const TGstr9TaxPaid paid = taxPaid(openYear ? &sales : nullptr);
    if (!sales.taken) {
      run.SalesAndTheirLines(sales);
      sales.meanwhile();
    }
    run.SaleLines(saleLines, outward);
    // The totals once, from every cell added: they are the same as after each addition.
    year.Recalc(4);
    year.Recalc(6);
    if (paid.Refusal.empty()) TaxPaid(paid, year);
    else result.Table9Refusal = paid.Refusal;

    WriteGstr9Hsn(data, kGstr9Outward, finYear, result.Outward);
    WriteGstr9Hsn(data, kGstr9Inward, finYear, result.Inward);
  });
  year.LastDate = QDateTime(QDate::currentDate(), QTime(0, 0));
  year.Dirty[4] = true;
  return result;
}

TGstr9Pickup PickUpYearAfresh(TConnection& data, int firmID, int finYear, TGstr9Year& year,
                              const TGstr9TaxPaidSource& taxPaid) {
  TGstr9Year fresh;
  TGstr9Pickup result;
  data.InTransaction([&] {
    DeleteGstr9Year(data, finYear);
    OpenGstr9Year(data, finYear, fresh);
    result = PickupFromTransactions(data, firmID, finYear, fresh, taxPaid);
  });
  year = std::move(fresh);
  return result;
}

}  // namespace tarn
