/*
 * Builds the month's list from five reads into Rows, each setting a row's possible tax in xTax
 * while Tax stays zero. Calculate then copies xTax into Tax for the liable rows, and Generate
 * turns rows with Tax above zero into self invoices and locks every listed voucher, all in one
 * transaction. The steps go in the order Refresh, any Transfer, Calculate, GenerateRefusal,
 * Generate. Generate ends with another Refresh, so the calculated taxes and transfers held in Rows
 * are gone afterwards. The Flag set while reading says how a row is invoiced: "G" and "I" rows are
 * merged, "P" and "W" rows are invoiced one by one.
 */
#include "gst/monthly/ReverseCharge.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>

#include "framework/GlobalVarUnit.h"
#include "gst/monthly/ReverseChargeSources.h"
#include "platform/DataSet.h"
#include "platform/Messages.h"
#include "platform/Rounding.h"

namespace tarn {

const char* const kRCMNoData = "No data for bill generate";
const char* const kRCMAlreadyGenerated =
    "Bill Already Generated for This Month;If you want to generate updated bill;Delete generated bill first";
const char* const kRCMCalculationRequired = "Reverse Charge Calculation Require For Generate Bill";
const char* const kRCMSureToGenerate = "Sure to generate auto bill ?";
const char* const kRCMAmountAlreadyIn93 = "Amount Already in u/s.9(3)";
// UnderSection93 compares account names with these two texts letter for letter. Changing a text
// here moves that account's supplies from section 9(3) to section 9(4).
const char* const kGTAAccountName = "Transportation Charges A/c. (GTA)";
const char* const kAdvocateAccountName = "Advocate Fees A/c";

std::string RCMGeneratedText(int count) { return "Total " + std::to_string(count) + " Bill Generated..."; }

std::string ReverseChargeVoucherName(const std::string& moduleName) {
  // The names the menus give the vouchers' forms.
  static const std::pair<const char*, const char*> names[] = {
      {"PYMT", "Payment"},  {"GPAY", "GST Payment"},         {"JRNL", "Journal"},
      {"PURC", "Purchase"}, {"OIS", "Other Inward Supply"}, {"OISM", "Other Inward Supply (Multi)"}};
  for (const auto& [code, name] : names)
    if (moduleName == code) return name;
  return moduleName;
}

std::string RCMRatesText(const TRCMRow& row, const std::function<std::string(double)>& write,
                         const std::string& separator) {
  std::string text;
  // The separator goes before every rate but the first, so rates 9 and 2.5 with "," give "9,2.5",
  // or "9,2.5 *" for the transporter. No rates give an empty text, or just the mark.
  for (size_t i = 0; i < row.Rates.size(); ++i) text += (i ? separator : "") + write(row.Rates[i]);
  return row.ToTransporter ? text + " *" : text;
}

namespace {

using TRow = std::vector<TValue>;

// A rate as the list shows it: its shortest decimal text (18, 2.5).
std::string RateText(double rate) {
  // The shortest text that reads back as the same double takes at most 24 characters, so the
  // buffer is large enough. to_chars writes no terminating zero, hence the string is built from
  // the end pointer.
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, rate);
  return std::string(buf, res.ptr);
}

// Keeps the first ten characters, so a time after the date is dropped. Text that does not parse
// gives an invalid QDate, whose day() is 0.
QDate DateOf(const TValue& v) {
  const std::string text = ValueToString(v);
  return QDate::fromString(QString::fromStdString(text.substr(0, 10)), "yyyy-MM-dd");
}

std::string Text(const TValue& v) { return ValueToString(v); }
double Number(const TValue& v) { return ValueToDouble(v); }

// The two accounts whose supplies fall under section 9(3), by their names.
bool UnderSection93(const std::string& accountName) {
  return accountName == kGTAAccountName || accountName == kAdvocateAccountName;
}

// The whole Gross goes under one section and the other keeps its zero, so Gross must be set before
// this is called.
void SetSection(TRCMRow& r, const std::string& decidingName) {
  (UnderSection93(decidingName) ? r.Us93 : r.Us94) = r.Gross;
}

// The central and the state tax each take half the rate: 18 gives 9 and 5 gives 2.5. A zero or
// negative rate gives 0.
double HalfRate(double rate) { return rate > 0 ? R2(rate / 2) : 0; }

TValue Id(long long v) { return TValue{v}; }

}  // namespace

void AddToBill(std::vector<TRCMBillLine>& bill, const std::string& tag, long long partyID, double rate, double gross,
               double cgst, double sgst, double igst) {
  // Two payments of 1000 at 18 to one account, each with 90 and 90 of tax, end as one line: Gross
  // 2000, CGST 180, SGST 180, Net 2360. A different rate starts a line of its own.
  auto line = std::find_if(bill.begin(), bill.end(), [&](const TRCMBillLine& l) {
    return l.PartyID == partyID && l.Tag == tag && l.Rate == rate;
  });
  if (line == bill.end()) {
    bill.push_back({.PartyID = partyID, .Tag = tag, .Rate = rate});
    // push_back may move the vector's storage, so the iterator is taken afresh.
    line = bill.end() - 1;
  }
  line->Gross = R2(static_cast<long double>(line->Gross) + gross);
  line->CGST = R2(static_cast<long double>(line->CGST) + cgst);
  line->SGST = R2(static_cast<long double>(line->SGST) + sgst);
  line->IGST = R2(static_cast<long double>(line->IGST) + igst);
  // Net is worked out anew from the sums already rounded, so it always agrees with the amounts on
  // the line.
  line->Net = R2(static_cast<long double>(line->Gross) + line->CGST + line->SGST + line->IGST);
}

// Only a reference is kept, so the connection must outlive this object.
TReverseChargeMonth::TReverseChargeMonth(TConnection& data) : data_(data) {}

void TReverseChargeMonth::Refresh(int month) {
  IsCalculated = false;
  Rows.clear();
  month_ = month;
  // The financial year runs from April to March. With 2017-18 open, August falls in 2017 and
  // February in 2018.
  const int year = month <= 3 ? CurrentToYear : CurrentFromYear;
  MonthStart = QDate(year, month, 1);
  // Stepping to the next month's first day and back one day gives the right end for months of any
  // length, leap Februaries included.
  MonthEnd = MonthStart.addMonths(1).addDays(-1);
  const TParams params = ReverseChargeParams(month, year);
  ReadPayments(params);
  ReadJournals(params);
  ReadPurchases(params);
  ReadSupplies(params, false);
  ReadSupplies(params, true);
  // Document numbers are compared as text, so "10" comes before "9" on the same date. Rows equal
  // in both keep the order in which they were read.
  std::stable_sort(Rows.begin(), Rows.end(), [](const TRCMRow& a, const TRCMRow& b) {
    return a.DocDate != b.DocDate ? a.DocDate < b.DocDate : a.DocNo < b.DocNo;
  });
  // Tax is still zero here, so Net starts out equal to Gross until Calculate adds the tax.
  for (TRCMRow& r : Rows) r.Net = R2(static_cast<long double>(r.Gross) + r.Tax);
}

namespace {

// An unlisted kind throws instead of yielding an empty query, so a misspelt kind cannot pass for a
// month without vouchers.
const TReverseChargeSource& SourceOf(const char* kind) {
  for (const TReverseChargeSource& s : ReverseChargeSources())
    if (std::string(s.Kind) == kind) return s;
  throw std::logic_error(std::string("no reverse-charge source ") + kind);
}

// The column names are dropped and the readers take values by position. Adding or moving a column
// in a SELECT means renumbering the v[...] of its reader.
void EachRow(TConnection& data, const std::string& sql, const TParams& params,
             const std::function<void(const TRow&)>& take) {
  data.ForEachRow(sql, params, [&](const std::vector<std::string>&, const TRow& row) { take(row); });
}

}  // namespace

void TReverseChargeMonth::ReadPayments(const TParams& params) {
  const TReverseChargeSource& s = SourceOf("PYMT");
  EachRow(data_,
          "SELECT r.mainID, r.SrNo1, r.PayDate, p.PartyName, r.Amount, r.CGSTAmt, r.SGSTAmt, r.IGSTAmt, r.IGSTRt, "
          "r.CGSTRt, r.SGSTRt, r.PartyID, r.Category, p.PartyGroupID FROM " +
              s.From + " WHERE " + s.Pending + " ORDER BY r.mainID",
          params, [&](const TRow& v) {
            if (!IsGroupFamily_1_4_11(static_cast<int>(ValueToInteger(v[13])))) return;
            TRCMRow r;
            // One query yields both kinds of payment. In years starting before 2019 they are all
            // "PYMT"; from 2019 on, only the category "GEN" stays "PYMT". Lock later finds the
            // same table for either name.
            r.ModuleName = CurrentFromYear >= 2019 && Text(v[12]) != "GEN" ? "GPAY" : "PYMT";
            r.ModulePK = ValueToInteger(v[0]);
            r.DocNo = Text(v[1]);
            r.DocDate = DateOf(v[2]);
            r.AccountName = Text(v[3]);
            r.Gross = Number(v[4]);
            r.CGST = Number(v[5]);
            r.SGST = Number(v[6]);
            r.IGST = Number(v[7]);
            // The tax is the sum of the amounts stored on the payment; the rates are not used to
            // work it out again.
            r.xTax = R2(static_cast<long double>(r.CGST) + r.SGST + r.IGST);
            const double igstRate = Number(v[8]);
            // With an integrated rate above zero that rate is taken; otherwise the two halves are
            // added, so 9 and 9 give 18. AddToBill groups by the result.
            r.iRate = igstRate > 0 ? igstRate : Number(v[9]) + Number(v[10]);
            r.AccountID = ValueToInteger(v[11]);
            r.Rates = {r.iRate};
            // Without the test for zero, an unset GTAAccountID would match payments that carry no
            // account.
            r.ToTransporter = GTAAccountID != 0 && r.AccountID == GTAAccountID;
            r.sRate = RCMRatesText(r, RateText, ",");
            r.Flag = r.IGST > 0 ? "I" : "G";
            SetSection(r, r.AccountName);
            Rows.push_back(std::move(r));
          });
}

void TReverseChargeMonth::ReadJournals(const TParams& params) {
  const TReverseChargeSource& s = SourceOf("JRNL");
  // Points at the journal being filled. A push_back can move the rows, but the pointer is taken
  // again right after each one, before its next use.
  TRCMRow* r = nullptr;
  long long current = -1;
  bool firstLine = false;
  EachRow(data_,
          "SELECT j.mainID, j.SrNo, j.TrDate, d.Type, d.DrCr, d.PartyID, p.PartyName, d.Debit, d.Rate FROM " + s.From +
              " JOIN trn_JrnlDtl d ON d.ParentID = j.mainID LEFT JOIN mst_Party p ON p.mainID = d.PartyID WHERE " +
              s.Pending + " ORDER BY j.mainID, d.Type, d.mainID",
          params, [&](const TRow& v) {
            const long long id = ValueToInteger(v[0]);
            if (id != current) {
              current = id;
              Rows.push_back({.ModuleName = "JRNL", .ModulePK = id, .DocNo = Text(v[1]), .DocDate = DateOf(v[2])});
              r = &Rows.back();
              firstLine = true;
            }
            // The journal's rate comes from its first line in the query's order, and later lines
            // do not change it.
            if (firstLine) {
              r->iRate = Number(v[8]);
              r->Rates = {r->iRate};
              r->sRate = RCMRatesText(*r, RateText, ",");
              firstLine = false;
            }
            const std::string type = Text(v[3]);
            const long long account = ValueToInteger(v[5]);
            // A journal with a "D" debit of 1000, a "D" line for the supplier and two "T" debits
            // of 90 on the CGST and SGST input accounts ends with Gross 1000 and xTax 180. A "T"
            // line on any other account is left out.
            if (type == "D" && Text(v[4]) == "Dr") {
              r->Gross = Number(v[7]);
              r->AccountName = Text(v[6]);
              r->AccountID = account;
            } else if (type == "D") {
              r->PartyName = Text(v[6]);
            } else if (type == "T") {
              const double debit = Number(v[7]);
              if (account == CGSTInputAccountID) r->CGST += debit;
              else if (account == SGSTInputAccountID) r->SGST += debit;
              else if (account == IGSTInputAccountID) r->IGST += debit;
            }
          });
  // The flag and the total tax need all the lines of a journal, so they are set once reading is
  // done. Rows already holds the payments too, hence the test of the kind.
  for (TRCMRow& j : Rows) {
    if (j.ModuleName != "JRNL") continue;
    j.xTax = j.CGST + j.SGST + j.IGST;
    j.Flag = j.IGST > 0 ? "I" : "G";
    SetSection(j, j.AccountName);
  }
}

void TReverseChargeMonth::ReadPurchases(const TParams& params) {
  const TReverseChargeSource& s = SourceOf("PURC");
  TRCMRow* r = nullptr;
  long long current = -1;
  std::vector<double> halves;
  // Finishes the purchase being read. It must run before the next push_back, which may leave r
  // pointing at freed memory, and before halves is cleared for the next bill.
  auto close = [&] {
    if (!r) return;
    r->xTax = r->CGST + r->SGST;
    r->Rates = halves;
    r->sRate = RCMRatesText(*r, RateText, ",");
    r->Us94 = r->Gross;
  };
  EachRow(data_,
          "SELECT b.mainID, b.BillNo1, b.BillDate, s.PartyName, pl.Net, pi.GSTRate FROM " + s.From +
              " LEFT JOIN mst_Party s ON s.mainID = b.PartyID JOIN trn_PurcDetail pl ON pl.ParentID = b.mainID "
              "LEFT JOIN mst_Item pi ON pi.mainID = pl.ItemID WHERE " +
              s.Pending + " ORDER BY b.mainID, pl.mainID",
          params, [&](const TRow& v) {
            const long long id = ValueToInteger(v[0]);
            if (id != current) {
              close();
              current = id;
              halves.clear();
              Rows.push_back({.ModuleName = "PURC", .ModulePK = id, .DocNo = Text(v[1]), .DocDate = DateOf(v[2]),
                              .AccountName = "URD Purchase A/c.", .PartyName = Text(v[3]),
                              .AccountID = URDPurchaseAccountID, .Flag = "P"});
              r = &Rows.back();
            }
            // The item master's rate decides, whatever the bill's line carries.
            const double rate = Number(v[5]);
            // A line whose item has no rate adds neither to Gross nor to the tax. Its bill is
            // already in Rows by then, so a bill with only such lines is listed with Gross 0.
            if (rate <= 0) return;
            const double half = R2(rate / 2);
            const double net = Number(v[4]);
            r->Gross += net;
            // Lines of 1000 at 18 and 200 at 5 give taxes of 90 and 5 for each half. The row ends
            // with Gross 1200, CGST 95, SGST 95, xTax 190 and the rates "9,2.5".
            const double tax = R2(static_cast<long double>(net) * half * 0.01L);
            r->CGST += tax;
            r->SGST += tax;
            if (std::find(halves.begin(), halves.end(), half) == halves.end()) halves.push_back(half);
          });
  // No further bill follows to trigger the closing of the last one. With no rows read, r is null
  // and nothing happens.
  close();
}

void TReverseChargeMonth::ReadSupplies(const TParams& params, bool manyLines) {
  const TReverseChargeSource& s = SourceOf(manyLines ? "OISM" : "OIS");
  // Both queries return the same nine columns in the same order, so one reader serves both. With
  // many lines, each line becomes a row and the rows of one voucher share its ModulePK.
  const std::string sql =
      manyLines ? "SELECT o.mainID, o.BillNo1, o.BillDate, c.PartyName, dp.PartyName, d.Gross, d.GSTRate, d.DebitID, "
                  "o.InvTypeID FROM " + s.From +
                      " LEFT JOIN mst_Party c ON c.mainID = o.PartyID LEFT JOIN mst_Party dp ON dp.mainID = d.DebitID "
                      "WHERE " + s.Pending + " ORDER BY o.mainID, d.mainID"
                : "SELECT o.mainID, o.BillNo, o.BillDate, c.PartyName, dp.PartyName, o.Gross, o.GSTRate, o.DebitID, "
                  "o.InvTypeID FROM " + s.From +
                      " LEFT JOIN mst_Party c ON c.mainID = o.CreditID LEFT JOIN mst_Party dp ON dp.mainID = o.DebitID "
                      "WHERE " + s.Pending + " ORDER BY o.mainID";
  EachRow(data_, sql, params, [&](const TRow& v) {
    TRCMRow r{.ModuleName = manyLines ? "OISM" : "OIS", .ModulePK = ValueToInteger(v[0]), .DocNo = Text(v[1]),
              .DocDate = DateOf(v[2]), .AccountName = "URD Purchase A/c.", .PartyName = Text(v[3]),
              .Gross = Number(v[5]), .AccountID = URDPurchaseAccountID, .Flag = "W"};
    r.SupplyRate = Number(v[6]);
    r.DebitID = ValueToInteger(v[7]);
    r.InvTypeID = Text(v[8]);
    r.Rates = {r.SupplyRate};
    r.sRate = RCMRatesText(r, RateText, ",");
    // A transporter's small freight owes nothing.
    const bool gta = GTAAccountID != 0 && r.DebitID == GTAAccountID;
    // Freight of 750 gets rate 0 and so no tax, while 800 at 5 owes 20 and 20. The zero carries
    // through Calculate, so Generate makes no invoice for the row, though sRate still shows the
    // supply's rate.
    const double rate = gta && r.Gross <= 750.0 ? 0 : r.SupplyRate;
    if (r.InvTypeID == "IOS" || r.InvTypeID == "IGST") {
      r.IGST = R2(static_cast<long double>(r.Gross) * rate * 0.01L);
    } else {
      r.CGST = r.SGST = R2(static_cast<long double>(r.Gross) * HalfRate(rate) * 0.01L);
    }
    r.xTax = r.CGST + r.SGST + r.IGST;
    // The debit account's name decides the section, not the AccountName shown in the list, which
    // is the same for all supplies.
    SetSection(r, Text(v[4]));
    Rows.push_back(std::move(r));
  });
}

void TReverseChargeMonth::Calculate(TRCMMethod method) {
  // Indexed by the day of the month, 1 to 31. Slot 0 takes rows whose date is invalid.
  std::array<double, 32> days{};
  if (method == TRCMMethod::DayLimit)
    for (const TRCMRow& r : Rows) days[static_cast<size_t>(r.DocDate.day())] += r.Us94;
  const QDate end = QDate::fromString(kSection94EndDate, "yyyy-MM-dd");
  for (TRCMRow& r : Rows) {
    // The limit applies to the day's total and must be exceeded: 3000 and 2500 on one day make
    // 5500, so both rows are liable, while exactly 5000 makes neither so. An amount under section
    // 9(3) is liable whatever the total.
    const bool selected = method == TRCMMethod::IgnoreDayLimit || days[static_cast<size_t>(r.DocDate.day())] > kSection94DayLimit ||
                          r.Us93 > 0;
    // A skipped row keeps the Tax it has, so running this again with the other method only adds
    // liable rows. The end date holds back section 9(4) alone.
    if (!selected || !(r.DocDate <= end || r.Us93 > 0)) continue;
    r.Tax = r.xTax;
    r.Net = R2(static_cast<long double>(r.Gross) + r.Tax);
  }
  IsCalculated = true;
}

// Only the section changes, not Tax, so Calculate must run afterwards for the move to count. The
// moved amount also leaves the day's total under section 9(4). A row number out of range throws.
bool TReverseChargeMonth::Transfer(size_t row) {
  TRCMRow& r = Rows.at(row);
  if (!(r.Us94 > 0)) return false;
  r.Us93 = r.Us94;
  r.Us94 = 0;
  return true;
}

// The dates are compared as text. The "~" sorts after digits, spaces and letters, so an invoice
// stored as the last day with a time after it still counts.
bool TReverseChargeMonth::MonthHasSelfInvoice() {
  return ValueToInteger(data_.Scalar(
             "SELECT COUNT(*) FROM trn_RCM WHERE FirmID = :firm AND FinYearID = :year AND BillDate >= :from AND "
             "BillDate <= :to",
             {{":firm", Id(CurrentFirmID)},
              {":year", Id(CurrentFinYearID)},
              {":from", TValue{MonthStart.toString("yyyy-MM-dd").toStdString()}},
              {":to", TValue{MonthEnd.toString("yyyy-MM-dd").toStdString() + "~"}}})) > 0;
}

std::string TReverseChargeMonth::GenerateRefusal() {
  if (Rows.empty()) return kRCMNoData;
  if (MonthHasSelfInvoice()) return kRCMAlreadyGenerated;
  double tax = 0;
  for (const TRCMRow& r : Rows) tax += r.Tax;
  // A calculation that left every tax at zero is accepted. Generate then writes no invoice but
  // still locks the vouchers and marks exempt those whose table keeps the mark.
  if (tax == 0 && !IsCalculated) return kRCMCalculationRequired;
  return {};
}

std::vector<TRCMBillLine> TReverseChargeMonth::PurchaseLines(long long bill) {
  std::vector<TRCMBillLine> lines;
  EachRow(data_,
          "SELECT l.ItemID, l.Quantity, l.Rate, l.Net, i.GSTRate FROM trn_PurcDetail l LEFT JOIN mst_Item i ON "
          "i.mainID = l.ItemID WHERE l.ParentID = :bill ORDER BY l.mainID",
          {{":bill", Id(bill)}}, [&](const TRow& v) {
            // For a purchase, PartyID carries the item's ID, and WriteSelfInvoice stores it in the
            // same column as the accounts of the other kinds. Lines with an item rate of 0 are
            // kept here, with no tax.
            TRCMBillLine l{.PartyID = ValueToInteger(v[0]), .Tag = "P", .Rate = Number(v[4]), .Gross = Number(v[3])};
            l.CGST = l.SGST = R2(static_cast<long double>(l.Gross) * HalfRate(l.Rate) * 0.01L);
            l.IGSTSet = false;
            l.Net = R2(static_cast<long double>(l.Gross) + l.CGST + l.SGST);
            l.Qty = Number(v[1]);
            l.ItemRate = Number(v[2]);
            lines.push_back(l);
          });
  return lines;
}

void TReverseChargeMonth::WriteSelfInvoice(long long& number, const std::string& kind,
                                           const std::vector<TRCMBillLine>& lines, bool plainSums) {
  // The number belongs to the caller and is raised before use. Starting from 7, the first invoice
  // is "RCM-8" and the next call goes on with 9.
  ++number;
  long double gross = 0, cgst = 0, sgst = 0, igst = 0;
  for (const TRCMBillLine& l : lines) {
    // Plain sums are stored as added up, and only the header's Net is rounded. Otherwise each
    // running sum is rounded as it grows.
    if (plainSums) {
      gross += l.Gross, cgst += l.CGST, sgst += l.SGST, igst += l.IGST;
    } else {
      gross = R2(gross + l.Gross), cgst = R2(cgst + l.CGST), sgst = R2(sgst + l.SGST), igst = R2(igst + l.IGST);
    }
  }
  const auto amount = [](long double v) { return TValue{static_cast<double>(v)}; };
  // The firm is both supplier and recipient: the invoice names no party.
  data_.Execute(
      "INSERT INTO trn_RCM (FirmID, FinYearID, BillNo, BillNo1, BillDate, Type, Gross, CGST, SGST, IGST, Net) "
      "VALUES (:firm, :year, :no, :no1, :date, :type, :gross, :cgst, :sgst, :igst, :net)",
      {{":firm", Id(CurrentFirmID)},
       {":year", Id(CurrentFinYearID)},
       {":no", Id(number)},
       {":no1", TValue{"RCM-" + std::to_string(number)}},
       {":date", TValue{MonthEnd.toString("yyyy-MM-dd").toStdString()}},
       {":type", TValue{kind}},
       {":gross", amount(gross)},
       {":cgst", amount(cgst)},
       {":sgst", amount(sgst)},
       {":igst", kind == "P" ? TValue{} : amount(igst)},  // a purchase's invoice keeps no integrated tax
       {":net", TValue{R2(gross + cgst + sgst + igst)}}});
  // Must be read before the detail lines are inserted, since each of those inserts yields a new
  // row ID.
  const long long header = data_.LastInsertRowId();
  for (const TRCMBillLine& l : lines) {
    // An empty value says the tax does not apply to the line, which differs from a stored zero.
    const auto set = [](bool on, double v) { return on ? TValue{v} : TValue{}; };
    data_.Execute(
        "INSERT INTO trn_RCMDtl (ParentID, PartyID, Gross, CGST, SGST, IGST, Net, Rate, Qty, itmRate) "
        "VALUES (:parent, :party, :gross, :cgst, :sgst, :igst, :net, :rate, :qty, :itmRate)",
        {{":parent", Id(header)},
         {":party", Id(l.PartyID)},
         {":gross", TValue{l.Gross}},
         {":cgst", set(l.CentralSet, l.CGST)},
         {":sgst", set(l.CentralSet, l.SGST)},
         {":igst", set(l.IGSTSet, l.IGST)},
         {":net", TValue{l.Net}},
         {":rate", TValue{l.Rate}},
         {":qty", l.Qty ? TValue{*l.Qty} : TValue{}},
         {":itmRate", l.ItemRate ? TValue{*l.ItemRate} : TValue{}}});
  }
}

void TReverseChargeMonth::Lock(const TRCMRow& r) {
  struct TLockOf {
    const char* module;
    const char* table;
    bool exempt;  // the table keeps the exemption mark
  };
  static constexpr TLockOf kLocks[] = {{"PYMT", "trn_PayRec", true}, {"GPAY", "trn_PayRec", true},
                                       {"JRNL", "trn_Jrnl", true},   {"PURC", "trn_Purc", true},
                                       {"OIS", "trn_OIS", true},     {"OISM", "trn_OI", false}};
  // A voucher of several lines comes here once per row and is simply set to the same value again.
  // A kind not in the table locks nothing.
  for (const TLockOf& l : kLocks) {
    if (r.ModuleName != l.module) continue;
    const std::string table = l.table;
    data_.Execute("UPDATE " + table + " SET IsLock = 1 WHERE mainID = :id", {{":id", Id(r.ModulePK)}});
    // A listed voucher that owes no tax, whether untaxed or not liable, is marked exempt as well
    // as locked.
    if (l.exempt && r.Tax == 0)
      data_.Execute("UPDATE " + table + " SET IsExempt = 1 WHERE mainID = :id", {{":id", Id(r.ModulePK)}});
    return;
  }
}

int TReverseChargeMonth::Generate(int listMonth) {
  int count = 0;
  data_.InTransaction([&] {
    // Set again inside the body, so that the count would start from zero if the body were run more
    // than once.
    count = 0;
    // Another computer may have generated the month since the question.
    if (MonthHasSelfInvoice()) StopWithMessage(kRCMAlreadyGenerated);
    std::vector<TRCMBillLine> bill;
    // Only payments and journals carry these two flags. Their rows merge by account, flag and
    // rate, so many vouchers end in at most one "G" and one "I" invoice.
    for (const TRCMRow& r : Rows)
      if (r.Tax > 0 && (r.Flag == "G" || r.Flag == "I"))
        AddToBill(bill, r.Flag, r.AccountID, r.iRate, r.Gross, r.CGST, r.SGST, r.IGST);
    // Read inside the transaction and then carried through all the kinds, so the invoices of one
    // run get consecutive numbers.
    long long number = ValueToInteger(data_.Scalar(
        "SELECT MAX(BillNo) FROM trn_RCM WHERE FirmID = :firm AND FinYearID = :year",
        {{":firm", Id(CurrentFirmID)}, {":year", Id(CurrentFinYearID)}}));
    for (const char* kind : {"G", "I"}) {
      std::vector<TRCMBillLine> lines;
      std::copy_if(bill.begin(), bill.end(), std::back_inserter(lines),
                   [&](const TRCMBillLine& l) { return l.Tag == kind; });
      if (lines.empty()) continue;
      WriteSelfInvoice(number, kind, lines);
      ++count;
    }
    for (const TRCMRow& r : Rows) {
      // Each taxed purchase gets its own invoice, with its lines read again from the bill because
      // the row holds only totals.
      if (r.ModuleName != "PURC" || !(r.Tax > 0)) continue;
      WriteSelfInvoice(number, "P", PurchaseLines(r.ModulePK), true);
      ++count;
    }
    for (const TRCMRow& r : Rows) {
      if (!(r.Tax > 0) || (r.ModuleName != "OIS" && r.ModuleName != "OISM")) continue;
      TRCMBillLine l{.PartyID = r.DebitID, .Tag = "W", .Rate = r.SupplyRate, .Gross = r.Gross};
      const bool integrated = r.InvTypeID == "IOS" || r.InvTypeID == "IGST";
      // The tax is worked out again at the supply's full rate. Small freight cannot regain tax
      // here, as its Tax is zero and the test above leaves it out. For 1000 at 18 this gives 180
      // integrated, or else 90 and 90.
      if (integrated) l.IGST = R2(static_cast<long double>(l.Gross) * l.Rate * 0.01L);
      else l.CGST = l.SGST = R2(static_cast<long double>(l.Gross) * HalfRate(l.Rate) * 0.01L);
      l.CentralSet = !integrated;
      l.IGSTSet = integrated;
      l.Net = R2(static_cast<long double>(l.Gross) + l.CGST + l.SGST + l.IGST);
      WriteSelfInvoice(number, "W", {l});
      ++count;
    }
    // Every row is locked, not just the invoiced ones. As this is part of the transaction, a
    // failure here undoes the invoices too.
    for (const TRCMRow& r : Rows) Lock(r);
  });
  // Runs after the transaction, so the list shows what was stored. It replaces Rows, so references
  // to rows held by a caller are no longer valid.
  Refresh(listMonth > 0 ? listMonth : month_);
  return count;
}

}  // namespace tarn
