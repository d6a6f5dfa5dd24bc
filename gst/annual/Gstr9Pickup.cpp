#include "gst/annual/Gstr9Pickup.h"

#include <map>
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

  // Sales, job-work and service bills: the buyer registered or not.
  void OutwardBills() {
    data_.ForEachRow(
        "SELECT Flag, InvTypeID, PartyID, cRegTypeID, Gross, ROff, IGST, CGST, SGST, Cess FROM trn_Sale WHERE "
        "FirmID = :firm AND FinYearID = :year AND EntryMode = 'G' AND BillDate >= :start ORDER BY mainID",
        params_, [&](const std::vector<std::string>&, const TRowValues& r) {
          const std::string flag = S(r, 0), type = S(r, 1);
          const TDoc d = DocOf(r, 4);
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
            else if (TaxableType(type)) AddSale(BuyerRegistered(r, 2, 3) ? "4B" : "4A", d);
          } else if (flag == "R") {
            // A return is a credit note of its bill's table: 4I for the
            // supplies of table 4, 5H for the exports and SEZ supplies without
            // payment. Returns of exempt and non-GST bills add nothing.
            if (TaxableType(type) || (row != kRowOfType.end() && row->second[0] == '4')) AddSale("4I", d);
            else if (type == "ZERO" || type == "WSEZ") AddSale("5H", d);
          }
        });
    for (const char* table : {"trn_Job", "trn_Srv"})
      data_.ForEachRow(std::string("SELECT InvTypeID, PartyID, cRegTypeID, Gross, ROff, IGST, CGST, SGST, Cess FROM ") +
                           table + " WHERE FirmID = :firm AND FinYearID = :year AND BillDate >= :start ORDER BY mainID",
                       params_, [&](const std::vector<std::string>&, const TRowValues& r) {
                         if (TaxableType(S(r, 0))) AddSale(BuyerRegistered(r, 1, 2) ? "4B" : "4A", DocOf(r, 3));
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

  // HSN lines of sale (outward) or purchase (inward) bills from the start of GST.
  void HsnLines(bool outward, std::vector<TGstr9HsnLine>& lines) {
    // The items are read once: a line names its item by key, and a row is
    // found by the place of its item's name among the names and by its rate.
    struct TItem {
      std::string name, hsn, unit;
      size_t nameAt = 0;
    };
    std::unordered_map<std::string, size_t> names;
    auto nameAt = [&](const std::string& name) { return names.emplace(name, names.size()).first->second; };
    std::unordered_map<long long, TItem> items;
    data_.ForEachRow(std::string("SELECT mainID, ItemName, HSNCode, ") + (outward ? "SUnitID" : "pUnitID") +
                         " FROM mst_Item",
                     {}, [&](const std::vector<std::string>&, const TRowValues& r) {
                       TItem item{S(r, 1), S(r, 2), S(r, 3)};
                       item.nameAt = nameAt(item.name);
                       items.try_emplace(ValueToInteger(r[0]), std::move(item));
                     });
    const TItem none{"", "", "", nameAt("")};
    struct TKeyHash {
      size_t operator()(const std::pair<size_t, double>& k) const {
        return std::hash<size_t>{}(k.first) * 31 + std::hash<double>{}(k.second);
      }
    };
    // A rate of -0 is the row of 0.
    auto key = [](size_t name, double rate) { return std::pair{name, rate == 0 ? 0.0 : rate}; };
    std::unordered_map<std::pair<size_t, double>, size_t, TKeyHash> at;
    for (size_t i = 0; i < lines.size(); ++i) at.emplace(key(nameAt(lines[i].ItemName), lines[i].Rate), i);
    const std::string sql =
        std::string("SELECT b.Flag, d.ItemID, d.Quantity, d.Gross, d.IGSTRt, d.CGSTRt, d.SGSTRt, d.IGSTAmt, d.CGSTAmt, "
                    "d.SGSTAmt, d.CessAmt, d.ACessAmt FROM ") +
        (outward ? "trn_SaleDetail d JOIN trn_Sale b ON b.mainID = d.ParentID "
                   "WHERE b.FirmID = :firm AND b.FinYearID = :year AND b.BillDate >= :start AND d.Gross > 0 "
                 : "trn_PurcDetail d JOIN trn_Purc b ON b.mainID = d.ParentID "
                   "WHERE b.FirmID = :firm AND b.FinYearID = :year AND b.BillDate >= :start ") +
        "ORDER BY d.rowid";
    const std::string_view adding = outward ? "S" : "P";
    const TItem* last = nullptr;
    long long lastID = 0;
    data_.ForEachRowView(sql, params_, [&](const TRowView& r) {
      const TItem* item = &none;
      if (!r.IsNull(1)) {
        const long long id = r.Whole(1);
        if (!last || id != lastID) {
          const auto found = items.find(id);
          last = found == items.end() ? &none : &found->second;
          lastID = id;
        }
        item = last;
      }
      const double igstRate = r.Number(4);
      const double rate = igstRate > 0 ? igstRate : r.Number(5) + r.Number(6);
      auto [it, made] = at.emplace(key(item->nameAt, rate), lines.size());
      if (made) {
        TGstr9HsnLine l;
        l.HSN = item->hsn;
        l.ItemName = item->name;
        l.UQC = item->unit;
        l.Rate = rate;
        lines.push_back(std::move(l));
      }
      TGstr9HsnLine& l = lines[it->second];
      // Each sum is kept as its row stores it: rounded after every line.
      const long double sign = r.Text(0) == adding ? 1 : -1;
      l.Qty = R3(l.Qty + sign * r.Number(2));
      l.Amt = R2(l.Amt + sign * r.Number(3));
      l.IGST = R2(l.IGST + sign * r.Number(7));
      l.CGST = R2(l.CGST + sign * r.Number(8));
      l.SGST = R2(l.SGST + sign * r.Number(9));
      l.Cess = R2(l.Cess + sign * (static_cast<long double>(r.Number(10)) + r.Number(11)));
    });
  }

 private:
  bool BuyerRegistered(const TRowValues& r, size_t party, size_t cashRegType) {
    const long long id = ValueToInteger(r[party]);
    if (IsCashAccount(static_cast<int>(id))) return Registered(S(r, cashRegType));
    const auto found = regType_.find(id);
    return found != regType_.end() && Registered(found->second);
  }
  static TDoc DocOf(const TRowValues& r, size_t gross) {
    return {static_cast<double>(static_cast<long double>(N(r, gross)) + N(r, gross + 1)), N(r, gross + 2),
            N(r, gross + 3), N(r, gross + 4), N(r, gross + 5)};
  }
  static TDoc TaxesOf(const TRowValues& r, size_t igst) {
    return {0, N(r, igst), N(r, igst + 1), N(r, igst + 2), N(r, igst + 3)};
  }
  void Acc(int table, const std::string& cell, double amount) { year_.Accumulate(table, cell, amount); }
  // Taxable value and all four taxes into cells 1 to 5 of a row of table 4 or 5.
  void AddAll(int table, const std::string& row, const TDoc& d) {
    Acc(table, row + "1", d.value);
    Acc(table, row + "2", d.igst);
    Acc(table, row + "3", d.cgst);
    Acc(table, row + "4", d.sgst);
    Acc(table, row + "5", d.cess);
  }
  void AddSale(const std::string& code, const TDoc& d) {
    const std::string row = code.substr(1);
    const int table = code[0] - '0';
    if (table == 5) {
      Acc(5, row + "1", d.value);
    } else if (row == "C" || row == "D") {  // exports and SEZ supplies: integrated tax only
      Acc(4, row + "1", d.value);
      Acc(4, row + "2", d.igst);
      Acc(4, row + "5", d.cess);
    } else {
      AddAll(4, row, d);
    }
  }
  // Table 6 credit into a sub-row's four cells, and into row A.
  void AddCredit(const std::string& row, const TDoc& d) {
    Acc(6, row + "1", d.igst);
    Acc(6, row + "2", d.cgst);
    Acc(6, row + "3", d.sgst);
    Acc(6, row + "4", d.cess);
    AddRowA(d);
  }
  void AddImport(const std::string& row, const TDoc& d) {
    Acc(6, row + "1", d.igst);
    Acc(6, row + "4", d.cess);
    AddRowA(d);
  }
  void AddRowA(const TDoc& d) {
    Acc(6, "A1", d.igst);
    Acc(6, "A2", d.cgst);
    Acc(6, "A3", d.sgst);
    Acc(6, "A4", d.cess);
  }
  // An other inward supply into row B, C or E of table 6 (a sub-row it may
  // lack), and always into row A.
  void AddOtherInward(const std::string& row, const std::string& subRow, const TDoc& d) {
    if (row == "E") {
      Acc(6, "E" + subRow + "1", d.igst);
      Acc(6, "E" + subRow + "4", d.cess);
    } else if (!subRow.empty()) {
      Acc(6, row + subRow + "1", d.igst);
      Acc(6, row + subRow + "2", d.cgst);
      Acc(6, row + subRow + "3", d.sgst);
      Acc(6, row + subRow + "4", d.cess);
    }
    AddRowA(d);
  }

  TConnection& data_;
  TParams params_;
  TGstr9Year& year_;
  std::unordered_map<long long, std::string> regType_;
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

TGstr9TaxPaid YearGstr3bTaxPaid(TConnection& data) {
  TGstr3bYear year(&data);
  if (year.Compute() != TGstr3bMonth::TOutcome::Computed) return {year.Refusal(), {}};
  return {"", year.Cells()};
}

TGstr9Pickup PickupFromTransactions(TConnection& data, int firmID, int finYear, TGstr9Year& year,
                                    const TGstr9TaxPaidSource& taxPaid) {
  TGstr9Pickup result;
  TPickupRun run(data, firmID, finYear, year);
  run.ReadParties();
  run.OutwardBills();
  run.Purchases();
  run.OtherInwardSupplies();
  run.Notes();
  run.SelfInvoices();
  // The totals once, from every cell added: they are the same as after each addition.
  year.Recalc(4);
  year.Recalc(6);

  const TGstr9TaxPaid paid = taxPaid();
  if (paid.Refusal.empty()) TaxPaid(paid, year);
  else result.Table9Refusal = paid.Refusal;

  data.InTransaction([&] {
    result.Outward = ReadGstr9Hsn(data, kGstr9Outward, finYear);
    result.Inward = ReadGstr9Hsn(data, kGstr9Inward, finYear);
    run.HsnLines(true, result.Outward);
    run.HsnLines(false, result.Inward);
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
