/*
 * Gathers a firm's inward documents for a month or a whole year, sorts them into the sections of
 * the return, and totals those sections by code. ClassifyDocuments reads the look-ups once, turns
 * each source table into TGstr2Document values and passes each to the builder under the tags
 * Gstr2Tags gives it. SectionTotals then sums the shared Sections, so its figures are those of the
 * last classification, except for the two portal codes, which it queries from the database.
 * InPeriod and Params belong together: the first writes the period test, the second binds the
 * names it uses. Classifying also writes to the database, since it clears the period's portal
 * links.
 */
#include "gst/monthly/Gstr2Return.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "framework/GlobalVarUnit.h"
#include "gst/monthly/ReverseChargeSources.h"

namespace tarn {

const char* const kReverseChargeNotGenerated = "Reverse Charge Bill Not Generated, Please Generate First";

namespace {

// In the return's order of tables: 3A and 4A, 4B, 4C, 5, 6C, 7, 10, 11, 13.
constexpr TGstr2TreeRow kTreeRows[] = {
    {1, "001",
     "3A,4A Inward supplies received from registered person including reverse charge supplies (as per Our Record)",
     "B2BR"},
    {2, "101",
     "3A,4A Inward supplies received from registered person including reverse charge supplies (as per GSTN Record)",
     ""},
    {11, "009", "4B Inward supplies from an unregistered supplier", "B2BU"},
    {4, "003", "4C Import of service", "IMPS"},
    {3, "002", "5 Import of Inputs/Capital goods and supplies received from SEZ", "IMPG"},
    {5, "004", "6C Debit/Credit notes for supplies from registered person (as per Our Record)", "DBNR"},
    {6, "102", "6C Debit/Credit notes for supplies from registered person (as per GSTN Record)", ""},
    {13, "011", "6C Debit/Credit noted for unregistered supplier", "DBNU"},
    {7, "005", "7 Supplies from composition taxable person and other exempt/nil rated/non GST supplies", "NIL"},
    {8, "006", "10A Advance amount paid for reverse charge supplies", "ADVP"},
    {9, "007", "10B Adjustment of advance amount paid earlier for reverse charge supplies", "ADVA"},
    {12, "010", "11 Input tax credit reversal/reclaim", "ITC"},
    {10, "008", "13 HSN summary of inward supplies", "HSN"},
};

// The same codes as in the tree rows, in another order. SectionTotals has a branch for each; a
// code added here without one there would come back as no figure at all.
constexpr const char* kFigureCodes[] = {"001", "101", "102", "002", "003", "004", "005",
                                        "006", "007", "008", "009", "010", "011"};

// A row of a query read by column name.
class TRow {
 public:
  TRow(const std::unordered_map<std::string, size_t>& index, const std::vector<TValue>& values)
      : index_(index), values_(values) {}
  // A column the table lacks reads as empty.
  const TValue& Value(const char* name) const {
    // Static because the function returns a reference: a local empty value would be gone before
    // the caller read it.
    static const TValue none;
    const auto found = index_.find(name);
    return found == index_.end() ? none : values_.at(found->second);
  }
  // An empty value is tested first so that it gives an empty string, whatever ValueToString makes
  // of it.
  std::string S(const char* name) const {
    const TValue& v = Value(name);
    return std::holds_alternative<std::monostate>(v) ? std::string() : ValueToString(v);
  }
  double D(const char* name) const { return ValueToDouble(Value(name)); }
  long long I(const char* name) const { return ValueToInteger(Value(name)); }
  // Only the first ten characters are parsed, so "2024-04-05 18:30:00" gives 5 April 2024. A
  // shorter or empty text gives an invalid QDate, which callers store as it is.
  QDate Date(const char* name) const {
    const std::string text = S(name);
    return text.size() < 10 ? QDate() : QDate::fromString(QString::fromStdString(text.substr(0, 10)), Qt::ISODate);
  }

 private:
  // Both are references to what ReadRows holds for the current row, so a TRow must not be kept
  // after the callback returns; copy the values out instead.
  const std::unordered_map<std::string, size_t>& index_;
  const std::vector<TValue>& values_;
};

// Runs the query and hands each row to the callback by column name. The callback runs during the
// read, so anything it captures by reference is filled once ReadRows returns.
void ReadRows(TConnection& data, const std::string& sql, const TParams& params,
              const std::function<void(const TRow&)>& each) {
  std::unordered_map<std::string, size_t> index;
  data.ForEachRow(sql, params, [&](const std::vector<std::string>& names, const std::vector<TValue>& values) {
    // The names are indexed on the first row and reused for the rest. Because emplace keeps the
    // first of two equal names, a joined column that may repeat one from a "x.*" list needs its
    // own alias, as OppGSTIN has.
    if (index.empty())
      for (size_t i = 0; i < names.size(); ++i) index.emplace(names[i], i);
    each(TRow(index, values));
  });
}

// Used for the firm's parties and for outside parties alike. A default one, with four empty
// strings, stands for an outside party that is not found.
struct TPartyRow {
  std::string Name, StateID, RegTypeID, GSTIN;
};

// The lines of the period's documents of a table, by document, in their order.
using TLinesByDocument = std::unordered_map<long long, std::vector<TGstr2Line>>;

// The condition must name the header table as b and the columns must name the line table as d, as
// those are the aliases the query sets. The columns must include Gross, Net, the three tax amounts
// and CessAmt, which are read for every table.
TLinesByDocument ReadLines(TConnection& data, const TParams& params, const std::string& lineTable,
                           const std::string& headerTable, const std::string& headerCondition,
                           const std::string& columns) {
  TLinesByDocument lines;
  // From the period's documents to their lines, not the other way round: the
  // lines of the whole year are many times the period's.
  ReadRows(data,
           "SELECT d.ParentID, " + columns + " FROM " + headerTable + " b CROSS JOIN " + lineTable +
               " d ON d.ParentID = b.mainID WHERE " + headerCondition + " ORDER BY d.ParentID, d.mainID",
           params, [&](const TRow& r) {
             TGstr2Line l;
             // Tells whether the caller asked for a column, so that one not asked for leaves the
             // line's field at its default. The "d." in front keeps a name from matching the tail
             // of a longer one: "d.CessAmt" is not found inside "d.ACessAmt".
             auto has = [&](const char* c) { return columns.find(std::string("d.") + c) != std::string::npos; };
             if (has("ItemID")) l.ItemID = r.I("ItemID");
             if (has("Quantity")) l.Quantity = r.D("Quantity");
             l.Gross = r.D("Gross");
             l.Net = r.D("Net");
             if (has("GSTRate")) l.GSTRate = r.D("GSTRate");
             // One test serves the three rates, so a column list has to carry all of them or none.
             // The supply lines have none and give a single GSTRate instead.
             if (has("CGSTRt")) {
               l.CGSTRt = r.D("CGSTRt");
               l.SGSTRt = r.D("SGSTRt");
               l.IGSTRt = r.D("IGSTRt");
             }
             l.CGSTAmt = r.D("CGSTAmt");
             l.SGSTAmt = r.D("SGSTAmt");
             l.IGSTAmt = r.D("IGSTAmt");
             l.CessAmt = r.D("CessAmt");
             if (has("ACessAmt")) l.ACessAmt = r.D("ACessAmt");
             // The first line of a document creates its entry. The query's order by d.mainID makes
             // each vector keep the lines in their stored order.
             lines[r.I("ParentID")].push_back(l);
           });
  return lines;
}

// A source's documents, gathered before they are built so that the progress
// can tell their count: each is large and a year holds tens of thousands, so
// they are kept apart rather than moved into a list made anew as it grows,
// whose block of some megabytes would be taken from the system afresh each time.
using TDocuments = std::deque<TGstr2Document>;

constexpr const char* kPurchaseLineColumns =
    "d.ItemID, d.Quantity, d.Gross, d.Net, d.CGSTRt, d.SGSTRt, d.IGSTRt, d.CGSTAmt, d.SGSTAmt, d.IGSTAmt, d.CessAmt, "
    "d.ACessAmt";
// These lines carry one GSTRate and no item or quantity, unlike the purchase lines.
constexpr const char* kSupplyLineColumns = "d.GSTRate, d.Gross, d.Net, d.IGSTAmt, d.CGSTAmt, d.SGSTAmt, d.CessAmt";
constexpr const char* kSaleLineColumns =
    "d.Gross, d.Net, d.CGSTRt, d.SGSTRt, d.IGSTRt, d.CGSTAmt, d.SGSTAmt, d.IGSTAmt, d.CessAmt, d.ACessAmt";

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep it.
std::span<const TGstr2TreeRow> Gstr2TreeRows() { return kTreeRows; }
std::span<const char* const> Gstr2FigureCodes() { return kFigureCodes; }

// Both ends count, and the time of day is dropped first, so a document stamped 23:50 on ToDate is
// still inside. An invalid date is never in the period.
bool TGstr2Period::IsDateInPeriod(const QDateTime& date) const {
  const QDate day = date.date();
  return day.isValid() && day >= FromDate && day <= ToDate;
}

// The dates are compared as text, from the first day up to but not including the next month's
// first. So '2024-04-30 18:00:00' falls in April, as it sorts before '2024-05-01', where a test
// against '2024-04-30' would lose it. With :m at 0 the date test drops out and the firm and
// financial year alone decide.
std::string TGstr2Return::InPeriod(const std::string& alias, const std::string& dateColumn) {
  const std::string a = alias + ".", d = a + dateColumn;
  return a + "FirmID = :firm AND " + a + "FinYearID = :fy AND (:m = 0 OR (" + d + " >= :from AND " + d + " < :until))";
}

// One set serves all the period's queries, though none needs every name: InPeriod uses :from and
// :until, while the portal tables are tested by :m and :y.
TParams TGstr2Return::Params() const {
  // The month as a range of date texts: the first day, and the first of the next month.
  const QDate first(Period.PeriodYear, std::max(1, Period.PeriodNo), 1);
  const auto text = [](const QDate& d) { return TValue{d.toString("yyyy-MM-dd").toStdString()}; };
  return {{":firm", TValue{static_cast<long long>(Period.FirmID)}},
          {":fy", TValue{static_cast<long long>(Period.FinYearID)}},
          {":m", TValue{static_cast<long long>(Period.Yearly() ? 0 : Period.PeriodNo)}},
          {":y", TValue{static_cast<long long>(Period.PeriodYear)}},
          {":from", text(first)},
          {":until", text(first.addMonths(1))}};
}

// A yearly return is passed as month 0, as with :m in Params. ClassifyDocuments does not make this
// check, so a caller that depends on it has to ask first.
std::string TGstr2Return::PendingReverseCharge(TConnection& data) const {
  return FirstPendingReverseChargeSource(data, Period.Yearly() ? 0 : Period.PeriodNo, Period.PeriodYear,
                                         TReverseChargeReader::Gstr2Warning);
}

void TGstr2Return::ClassifyDocuments(TConnection& data, const std::string& firmStateID, const TProgress& progress) {
  const TParams params = Params();
  // The look-ups are not bound to a period, so they get the firm alone.
  const TParams firm = {{":firm", params.at(":firm")}};

  // The look-ups, read once.
  std::unordered_map<long long, TPartyRow> parties;
  ReadRows(data, "SELECT mainID, PartyName, StateID, RegTypeID, GSTIN FROM mst_Party WHERE FirmID = :firm", firm,
           [&](const TRow& r) {
             parties[r.I("mainID")] = {r.S("PartyName"), r.S("StateID"), r.S("RegTypeID"), r.S("GSTIN")};
           });
  // Kept apart from the parties because each map is keyed by its own table's mainID, and the same
  // number may occur in both.
  std::unordered_map<long long, TPartyRow> outsiders;
  ReadRows(data, "SELECT mainID, PartyName, StateID, RegTypeID, GSTIN FROM mst_ExParty WHERE FirmID = :firm", firm,
           [&](const TRow& r) {
             outsiders[r.I("mainID")] = {r.S("PartyName"), r.S("StateID"), r.S("RegTypeID"), r.S("GSTIN")};
           });
  std::map<std::string, std::string> states;
  ReadRows(data, "SELECT mainID, StateName FROM mst_State", {},
           [&](const TRow& r) { states[r.S("mainID")] = r.S("StateName"); });
  // The left join keeps an item whose unit is missing; its unit name is then empty.
  std::unordered_map<long long, TGstr2Item> items;
  ReadRows(data,
           "SELECT i.mainID, i.ItemName, i.HSNCode, i.PUnitID, u.UnitName FROM mst_Item i "
           "LEFT JOIN mst_Unit u ON u.mainID = i.PUnitID WHERE i.FirmID = :firm",
           firm, [&](const TRow& r) {
             items[r.I("mainID")] = {r.S("ItemName"), r.S("HSNCode"), r.S("PUnitID"), r.S("UnitName")};
           });

  // The copy must come before the next statement, which moves the local map into the builder and
  // leaves nothing dependable in it.
  States = states;
  TGstr2Builder builder(Sections, firmStateID, std::move(states), std::move(items));
  builder.Clear();
  // Dropped along with the old sections, so that nothing from an earlier run outlives them.
  CompAmt.reset();

  // The matches made earlier with the period's portal invoices are undone.
  data.Execute("UPDATE D2_B2B SET LinkID = 0 WHERE FirmID = :firm AND FinYearID = :fy AND "
               "(:m = 0 OR (iMonth = :m AND iYear = :y))",
               params);

  // The party of a document: its account's name; a cash bill's state,
  // registration and GSTIN from its own columns, else the account's.
  auto setParty = [&](TGstr2Document& doc, long long partyID, const TRow& r, bool cashColumns) {
    const auto found = parties.find(partyID);
    if (found != parties.end()) doc.PartyName = found->second.Name;
    if (cashColumns && IsCashAccount(static_cast<int>(partyID))) {
      doc.StateID = r.S("cStateID");
      doc.RegTypeID = r.S("cRegTypeID");
      doc.GSTIN = r.S("cGSTIN");
    } else if (found != parties.end()) {
      doc.StateID = found->second.StateID;
      doc.RegTypeID = found->second.RegTypeID;
      doc.GSTIN = found->second.GSTIN;
    }
  };
  // What the bills with lines share: purchases, line-form supplies, sales returns.
  auto bill = [&](TGstr2Source source, const TRow& r, TLinesByDocument& lines) {
    TGstr2Document d;
    d.source = source;
    d.mainID = r.I("mainID");
    d.Flag = r.S("Flag");
    d.InvTypeID = r.S("InvTypeID");
    d.BillNo = r.S("BillNo");
    d.BillNo1 = r.S("BillNo1");
    d.BillDate = r.Date("BillDate");
    d.Net = r.D("Net");
    d.Gross = r.D("Gross");
    d.ROff = r.D("ROff");
    d.IGST = r.D("IGST");
    d.oBillNo = r.S("oBillNo");
    d.oBillDate = r.Date("oBillDate");
    d.Locked = r.I("IsLock") == 1;
    d.Exempt = r.I("IsExempt") == 1;
    setParty(d, r.I("PartyID"), r, true);
    // The lines are moved out of the map, not copied, so each document may be built only once from
    // it. A bill without lines keeps an empty list.
    if (auto found = lines.find(d.mainID); found != lines.end()) d.lines = std::move(found->second);
    return d;
  };
  // Records the document's state, registration and GSTIN in Doc before its rows are added. A
  // document with several tags goes into several sections, and one with no tag into none.
  auto hand = [&](TGstr2Document& doc) {
    Doc = {doc.StateID, doc.RegTypeID, doc.GSTIN};
    for (const std::string& tag : Gstr2Tags(doc)) builder.AddSectionRows(tag, doc);
  };
  // source: the name the counter shows, or none for a source it does not count.
  auto walk = [&](const char* source, TDocuments& docs) {
    const int count = static_cast<int>(docs.size());
    for (int i = 0; i < count; ++i) {
      if (progress && source) progress(source, i + 1, count);
      hand(docs[static_cast<size_t>(i)]);
    }
  };

  // Purchases and purchase returns; a VAT-mode bill is not a GST one, and a bill with no entry mode goes with it.
  {
    // In SQL a comparison with NULL is not true, which is why a missing entry mode is left out
    // too. The same text filters lines and headers, so both cover the same bills.
    const std::string where = InPeriod("b", "BillDate") + " AND b.EntryMode <> 'V'";
    // Must be filled before the headers are read, because bill takes each document's lines from it
    // as the row arrives.
    TLinesByDocument lines = ReadLines(data, params, "trn_PurcDetail", "trn_Purc", where, kPurchaseLineColumns);
    TDocuments docs;
    ReadRows(data, "SELECT b.* FROM trn_Purc b WHERE " + where + " ORDER BY b.mainID", params, [&](const TRow& r) {
      TGstr2Document d = bill(TGstr2Source::Purchase, r, lines);
      d.ShipBillNo = r.S("ShipBillNo");
      d.ShipBillDate = r.Date("ShipBillDate");
      d.PortCode = r.S("PortCode");
      docs.push_back(std::move(d));
    });
    walk("Purc", docs);
  }
  // One-line other inward supplies: the credited account, or the outside party of a cash supply.
  {
    TDocuments docs;
    // These have no line table: rate, taxes and cess come from the document's own row.
    ReadRows(data, "SELECT o.* FROM trn_OIS o WHERE " + InPeriod("o", "BillDate") + " ORDER BY o.mainID", params,
             [&](const TRow& r) {
               TGstr2Document d;
               d.source = TGstr2Source::OneLineSupply;
               d.mainID = r.I("mainID");
               d.InvTypeID = r.S("InvTypeID");
               d.BillNo = r.S("BillNo");
               d.BillDate = r.Date("BillDate");
               d.Net = r.D("Net");
               d.Gross = r.D("Gross");
               d.GSTRate = r.D("GSTRate");
               d.IGST = r.D("IGST");
               d.CGST = r.D("CGST");
               d.SGST = r.D("SGST");
               d.Cess = r.D("Cess");
               d.CategoryID = r.S("CategoryID");
               d.Locked = r.I("IsLock") == 1;
               d.Exempt = r.I("IsExempt") == 1;
               const long long credit = r.I("CreditID");
               // No cash columns here; for a cash account the outside party supplies these details
               // just below.
               setParty(d, credit, r, false);
               if (IsCashAccount(static_cast<int>(credit))) {
                 const auto found = outsiders.find(r.I("ExPartyID"));
                 // An outside party not found gives empty strings, which still overwrite the three
                 // fields. Otherwise the cash account's own state and GSTIN, set by setParty,
                 // would remain.
                 const TPartyRow outsider = found == outsiders.end() ? TPartyRow{} : found->second;
                 d.StateID = outsider.StateID, d.RegTypeID = outsider.RegTypeID, d.GSTIN = outsider.GSTIN;
               }
               docs.push_back(std::move(d));
             });
    walk(nullptr, docs);
  }
  // Other inward supplies with lines.
  {
    const std::string where = InPeriod("b", "BillDate");
    TLinesByDocument lines = ReadLines(data, params, "trn_OIDtl", "trn_OI", where, kSupplyLineColumns);
    TDocuments docs;
    ReadRows(data, "SELECT b.* FROM trn_OI b WHERE " + where + " ORDER BY b.mainID", params,
             [&](const TRow& r) { docs.push_back(bill(TGstr2Source::LineSupply, r, lines)); });
    walk(nullptr, docs);
  }
  // GST payments to accounts of the expense families.
  {
    TDocuments docs;
    // The inner join is needed for the party's group and leaves out a payment whose party does not
    // exist.
    ReadRows(data,
             "SELECT r.*, p.PartyGroupID AS PartyGroup FROM trn_PayRec r JOIN mst_Party p ON p.mainID = r.PartyID "
             "WHERE " + InPeriod("r", "PayDate") + " AND r.Tag = 'P' AND r.TaxType = 'GST' ORDER BY r.mainID",
             params, [&](const TRow& r) {
               // The group is tested here, row by row, so payments outside the family are not
               // gathered and do not enter the progress count.
               if (!IsGroupFamily_1_4_11(static_cast<int>(r.I("PartyGroup")))) return;
               TGstr2Document d;
               d.source = TGstr2Source::Payment;
               d.mainID = r.I("mainID");
               d.SrNo1 = r.S("SrNo1");
               d.BillDate = r.Date("PayDate");
               d.Net = r.D("Net");
               d.Amount = r.D("Amount");
               d.CGSTRt = r.D("CGSTRt");
               d.SGSTRt = r.D("SGSTRt");
               d.IGSTRt = r.D("IGSTRt");
               d.CGSTAmt = r.D("CGSTAmt");
               d.SGSTAmt = r.D("SGSTAmt");
               d.IGSTAmt = r.D("IGSTAmt");
               d.R_U = r.S("R_U");
               d.Locked = r.I("IsLock") == 1;
               d.Exempt = r.I("IsExempt") == 1;
               setParty(d, r.I("PartyID"), r, false);
               docs.push_back(std::move(d));
             });
    walk("Pay", docs);
  }
  // GST debit and credit notes: the opposite account registers the note, the party gives the state.
  {
    TDocuments docs;
    // The left join keeps a note whose opposite account is missing; its registration type and
    // GSTIN are then empty. The aliases keep the joined columns apart from those of a.*.
    ReadRows(data,
             "SELECT a.*, o.RegTypeID AS OppRegTypeID, o.GSTIN AS OppGSTIN FROM trn_Adv a "
             "LEFT JOIN mst_Party o ON o.mainID = a.OppAccID WHERE " + InPeriod("a", "AdvDate") +
                 " AND a.Type IN ('C', 'D') ORDER BY a.mainID",
             params, [&](const TRow& r) {
               TGstr2Document d;
               d.source = TGstr2Source::Note;
               d.mainID = r.I("mainID");
               d.Type = r.S("Type");
               d.IsReturn = r.S("IsReturn");
               d.BillNo = r.S("BillNo");
               d.BillDate = r.Date("AdvDate");
               d.Net = r.D("Net");
               d.RetReason = r.S("RetReason");
               d.RefNo = r.S("RefNo");
               d.RefDate = r.Date("RefDate");
               // The column names are built from the suffix, and index i means the same rate in
               // all four arrays. The table must therefore have an Amt, IGST, CGST and SGST column
               // for each suffix, as a missing one would read as empty without any error.
               for (int i = 0; i < kNoteRateCount; ++i) {
                 const std::string s = kNoteRateSuffixes[i];
                 d.RateAmt[i] = r.D(("Amt" + s).c_str());
                 d.RateIGST[i] = r.D(("IGST" + s).c_str());
                 d.RateCGST[i] = r.D(("CGST" + s).c_str());
                 d.RateSGST[i] = r.D(("SGST" + s).c_str());
               }
               // setParty is not used, since it would take state and registration from one
               // account, whereas a note takes them from two. The party name is left unset.
               if (auto found = parties.find(r.I("PartyID")); found != parties.end())
                 d.StateID = found->second.StateID;
               d.RegTypeID = r.S("OppRegTypeID");
               d.GSTIN = r.S("OppGSTIN");
               docs.push_back(std::move(d));
             });
    walk(nullptr, docs);
  }
  // GST sales returns, as credit notes.
  {
    // Only mode 'G' enters here, whereas purchases take each mode except 'V'.
    const std::string where = InPeriod("b", "BillDate") + " AND b.Flag = 'R' AND b.EntryMode = 'G'";
    TLinesByDocument lines = ReadLines(data, params, "trn_SaleDetail", "trn_Sale", where, kSaleLineColumns);
    TDocuments docs;
    ReadRows(data, "SELECT b.* FROM trn_Sale b WHERE " + where + " ORDER BY b.mainID", params,
             [&](const TRow& r) { docs.push_back(bill(TGstr2Source::SaleReturn, r, lines)); });
    walk("Sale", docs);
  }
}

// Code 101 and 102 query the database; the others add up what ClassifyDocuments left in Sections,
// so they need it to have run for the same period.
std::optional<TGstr2Figures> TGstr2Return::SectionTotals(TConnection& data, const std::string& code) const {
  // The count comes from the rows and the money from the rates, which are separate lists: one row
  // with rate values of 100, 200 and 50 gives a count of 1 and a value of 350. Without splitTaxes,
  // as for the two import sections, CGST and SGST stay at their defaults and their sums are not
  // passed on.
  auto ofSection = [](const TGstr2Section& s, bool splitTaxes) {
    TGstr2Figures f;
    f.Count = static_cast<long long>(s.rows.size());
    double igst = 0, cgst = 0, sgst = 0;
    for (const TGstr2Rate& r : s.rates) f.TValue += r.Value, igst += r.IGST, cgst += r.CGST, sgst += r.SGST, f.Cess += r.Cess;
    f.IGST = igst;
    if (splitTaxes) f.CGST = cgst, f.SGST = sgst;
    return f;
  };
  // The count has its own query because the join repeats a header for each of its lines: an
  // invoice with three lines would count as three. With no rows in the period the sums come back
  // as NULL and are read through ValueToDouble.
  auto ofPortal = [&](const char* table, const char* lines) {
    const std::string where =
        " WHERE m.FirmID = :firm AND m.FinYearID = :fy AND (:m = 0 OR (m.iMonth = :m AND m.iYear = :y))";
    TGstr2Figures f;
    f.Count = ValueToInteger(data.Scalar(std::string("SELECT count(*) FROM ") + table + " m" + where, Params()));
    double igst = 0, cgst = 0, sgst = 0;
    ReadRows(data,
             std::string("SELECT Sum(d.TValue) AS TValue, Sum(d.IGST) AS IGST, Sum(d.CGST) AS CGST, "
                         "Sum(d.SGST) AS SGST, Sum(d.Cess) AS Cess FROM ") +
                 table + " m LEFT JOIN " + lines + " d ON d.ParentID = m.mainID" + where,
             Params(), [&](const TRow& r) {
               f.TValue = r.D("TValue"), igst = r.D("IGST"), cgst = r.D("CGST"), sgst = r.D("SGST");
               f.Cess = r.D("Cess");
             });
    f.IGST = igst, f.CGST = cgst, f.SGST = sgst;
    return f;
  };
  // Sums amount and cess only; the three taxes stay at their defaults, unlike the nil table 010,
  // which sets them to zero.
  auto ofAdvances = [](const std::vector<TGstr2Advance>& rows) {
    TGstr2Figures f;
    f.Count = static_cast<long long>(rows.size());
    for (const TGstr2Advance& a : rows) f.TValue += a.Amount, f.Cess += a.Cess;
    return f;
  };
  const TGstr2Sections& s = Sections;
  if (code == "001") return ofSection(s.B2BR, true);
  if (code == "101") return ofPortal("D2_B2B", "D2_B2BDtl");
  if (code == "102") return ofPortal("D2_CDN", "D2_CDNDtl");
  if (code == "002") return ofSection(s.IOG, false);
  if (code == "003") return ofSection(s.IOS, false);
  if (code == "004") return ofSection(s.DBNR, true);
  if (code == "005") {
    // The value of the exempt, nil-rated and non-GST supplies; they bear no tax.
    TGstr2Figures f;
    f.Count = static_cast<long long>(s.Exempt.size());
    for (const TGstr2Exempt& e : s.Exempt) f.TValue += e.Compo + e.Exempt + e.NilRated + e.NonGST;
    return f;
  }
  if (code == "006") return ofAdvances(s.AT);
  if (code == "007") return ofAdvances(s.ATAdj);
  if (code == "008") {
    TGstr2Figures f;
    f.Count = static_cast<long long>(s.Com.size());
    double igst = 0, cgst = 0, sgst = 0;
    for (const TGstr2Hsn& h : s.Com) f.TValue += h.TAmount, igst += h.IGST, cgst += h.CGST, sgst += h.SGST, f.Cess += h.Cess;
    f.IGST = igst, f.CGST = cgst, f.SGST = sgst;
    return f;
  }
  if (code == "009") return ofSection(s.B2BU, true);
  if (code == "011") return ofSection(s.DBNU, true);
  // The return reverses no credit of its own: the table is nil.
  if (code == "010") return TGstr2Figures{0, 0, 0.0, 0.0, 0.0, 0};
  // An unknown code gives no value, which a caller can tell apart from a known table whose figures
  // are zero.
  return std::nullopt;
}

}  // namespace tarn
