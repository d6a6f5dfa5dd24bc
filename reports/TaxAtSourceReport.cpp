/*
 * Lists a quarter's documents that bear tax deducted or collected at source, and books journals
 * for the deducted tax. Refresh fixes the period, empties an in-memory dataset and fills it
 * through one of two readers: the deducted one works the tax out from the party's rate, the
 * collected one takes it as stored on the sale lines. Both add their rows through AddRow, which
 * derives the month and the section's code. Marks and corrected amounts then live in the dataset
 * alone until GenerateJournals writes journals for the marked rows and links each source document
 * to its journal. The firm, the year and the payable account come from globals.
 */
#include "reports/TaxAtSourceReport.h"

#include <charconv>
#include <cmath>
#include <vector>

#include <QString>

#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/ReturnPeriods.h"
#include "platform/Rounding.h"
#include "vouchers/JournalRules.h"

namespace tarn {

const char* const kTDSAlreadyGenerated = "Already Generate TDS Journal Against This Transaction";
const char* const kTDSGenerateQuestion = "Sure to Generate Journal ?";
const char* const kTDSGenerated = "Successfully TDS Journal Generated...";

namespace {

// Only the display is cut to whole rupees: a collected tax of 1.18 shows as 1 but keeps its paise
// in the row.
constexpr TFormat kWholeRupees = MoneyAs("0");

// Both screens show the work table's columns in this order; the collected tax
// has no surcharge, deductible, deducted or PAN columns and names its own.
constexpr TColumnDef kColumns[] = {
    {.field = "MonthName", .caption = "Month Name", .hidden = true},
    {.field = "PartyName", .caption = "Party Name", .hidden = true},
    {.field = "Mark", .pixels = 28},  // the tick of a row marked for the journal
    {.field = "ModName", .caption = "Type", .width = TWidth::Code},
    {.field = "SectionCode", .caption = "Section", .width = TWidth::Code},
    {.field = "BillNo", .caption = "Bill No.", .width = TWidth::Short},
    {.field = "BillDate", .caption = "Bill Date", .format = kDate},
    {.field = "AssAmt", .caption = "Assessable Amount", .format = kWholeRupees},
    {.field = "Rate", .caption = "TDS (%)", .format = kPercent},
    {.field = "Gross", .caption = "TDS Amount", .format = kWholeRupees},
    {.field = "SC", .caption = "Surcharge", .format = kWholeRupees},
    {.field = "Deductable", .caption = "TDS Deductable", .format = kWholeRupees},
    {.field = "Deducted", .caption = "TDS Deducted", .format = kWholeRupees},
    {.field = "PAN", .caption = "PAN", .width = TWidth::Short},
};
bool OnlyDeducted(const std::string& field) {
  return field == "SC" || field == "Deductable" || field == "Deducted" || field == "PAN";
}

// The deductee's side of every source: its number, date and assessable amount.
struct TDeductedSource {
  // Also the key by which GenerateJournals finds the table to link back, through TDSSourceTable.
  const char* modName;
  const char* table;
  const char* party;   // the deductee's column
  const char* number;  // the document's number
  // Appended as it stands to the WHERE clause, so it is either empty or starts with " AND".
  const char* condition;
};
const TDeductedSource kDeductedSources[] = {
    {"PURC", "trn_Purc", "PartyID", "BillNo1", " AND s.Flag = 'P'"},
    {"OIS", "trn_OIS", "CreditID", "BillNo", ""},
    {"OISM", "trn_OI", "PartyID", "BillNo", ""},
};
// A journal of the same id in the firm's year gives the amount already deducted.
const std::string kDeductedJournal =
    " LEFT JOIN trn_Jrnl t ON t.mainID = s.TDSJVID AND s.TDSJVID > 0 AND t.FirmID = :FirmID AND "
    "t.FinYearID = :FinYearID";
// Days are compared as yyyy-MM-dd text. Cutting the column to ten characters keeps a date stored
// with a time inside its last day: "2024-06-30 18:00" still counts up to 2024-06-30.
std::string OfFirmYearIn(const std::string& dateColumn) {
  return " WHERE s.FirmID = :FirmID AND s.FinYearID = :FinYearID AND substr(s." + dateColumn +
         ", 1, 10) >= :FromDay AND substr(s." + dateColumn + ", 1, 10) <= :ToDay";
}
// PK, PartyID, BillNo, BillDate, Amount, TDSJVID, Deducted of a source.
std::string DeductedSql(const TDeductedSource& s) {
  // ReadDeducted takes these columns by position, so their order must be the same for every
  // source.
  return std::string("SELECT s.mainID, s.") + s.party + ", s." + s.number + ", s.BillDate, s.Gross, s.TDSJVID, " +
         "t.dTotal FROM " + s.table + " s" + kDeductedJournal + OfFirmYearIn("BillDate") + s.condition +
         " ORDER BY s.mainID";
}
// Every account line of the quarter's journals, in stored order.
const std::string kJournalLines =
    "SELECT s.mainID, s.SrNo, s.TrDate, s.TDSJVID, t.dTotal, d.DrCr, d.PartyID, d.Debit, a.PartyGroupID "
    "FROM trn_Jrnl s JOIN trn_JrnlDtl d ON d.ParentID = s.mainID AND d.Type = 'D' "
    "LEFT JOIN mst_Party a ON a.mainID = d.PartyID" +
    kDeductedJournal + OfFirmYearIn("TrDate") + " ORDER BY s.mainID, d.mainID";
// One row comes back per sale line, not per bill, since each item may fall under another section.
// The inner joins drop lines whose buyer or item is not found.
const std::string kCollectedLines =
    "SELECT s.mainID, s.PartyID, s.BillNo1, s.BillDate, d.Gross, d.CGSTAmt, d.SGSTAmt, d.IGSTAmt, d.CessAmt, "
    "d.TCSAmt, d.TCSRt, i.SectionID FROM trn_Sale s JOIN trn_SaleDetail d ON d.ParentID = s.mainID "
    "JOIN mst_Party a ON a.mainID = s.PartyID AND a.FirmID = :FirmID JOIN mst_Item i ON i.mainID = d.ItemID" +
    OfFirmYearIn("BillDate") + " AND s.Flag = 'S' AND d.TCSAmt > 0 AND a.IsTCS = 'Yes' ORDER BY s.mainID, d.mainID";

// The expense groups whose journals book a TDS expense: the groups themselves, not their sub-groups.
bool IsTDSExpenseGroup(long long group) { return group == 1 || group == 11 || group == 46 || group == 47; }

// Filled by position in ReadDeducted: the members must keep the order of the columns selected
// there.
struct TDeductee {
  std::string name, pan, isTDS, section, status, rateType;
  double rate = 0, surcharge = 0;
};

// In these three a null reads as empty or zero, so a document with no TDSJVID counts as having no
// journal.
std::string Text(const TValue& v) { return std::holds_alternative<std::monostate>(v) ? std::string() : ValueToString(v); }
double Amount(const TValue& v) { return std::holds_alternative<std::monostate>(v) ? 0.0 : ValueToDouble(v); }
long long Id(const TValue& v) { return std::holds_alternative<std::monostate>(v) ? 0 : ValueToInteger(v); }

// A number as the journal's remark writes it: no separators, no trailing zeros (2, 1.5, 125000).
std::string PlainFigure(double v) {
  char buf[64];
  // Fifteen significant digits drop the noise of binary fractions: 0.1 + 0.2 is written 0.3.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

// A document number stored as a number (the multi-line supply's) shows as its digits.
std::string NumberText(const TValue& v) {
  // Only a whole double is turned into digits, 125.0 into "125"; text numbers such as "P/7" pass
  // through Text unchanged.
  if (const double* d = std::get_if<double>(&v); d && std::floor(*d) == *d)
    return std::to_string(static_cast<long long>(*d));
  return Text(v);
}


}  // namespace

// Any text other than "1" to "4", the empty one included, means the whole financial year. Quarter
// "1" of a year starting in 2024 takes in a bill of 15 June 2024 but not one of 1 July.
TTaxQuarter TaxQuarterPeriod(const std::string& quarter, int fromYear, const QDate& yearStart, const QDate& yearEnd) {
  for (int q = 1; q <= 4; ++q)
    if (quarter == std::to_string(q)) {
      const TReturnPeriod p = QuarterPeriod(q, fromYear, fromYear + 1);
      return {p.FromDate, p.ToDate};
    }
  return {yearStart, yearEnd};
}

// Given as text because that is the form TaxQuarterPeriod compares.
std::string DefaultTaxQuarter(const QDate& today) { return std::to_string(DefaultReturnQuarter(today)); }

TTaxAtSourceReport::TTaxAtSourceReport(TConnection& data, TConnection& lib, TTaxAtSource kind)
    : qMain(&data), View("cxGridListDBTableView1"), data_(data), lib_(lib), kind_(kind) {
  // The work table only gives the rows their shape; the mark and the section's
  // code are what the grid shows of IsSelect and SectionID.
  qMain.SetSQL("SELECT *, '' AS Mark, '' AS SectionCode FROM _TDS WHERE 0 = 1");
  // Marks, corrections and appended rows stay in the dataset; the database changes only through
  // the statements of GenerateJournals.
  qMain.SetUpdateMode(TUpdateMode::umMemoryOnly);
  const bool deducted = kind == TTaxAtSource::Deducted;
  for (const TColumnDef& c : kColumns) {
    // Only the grid column is left out here. The dataset keeps the field for both kinds.
    if (!deducted && OnlyDeducted(c.field)) continue;
    TGridColumn& column = View.Add(c);
    // Only a leading "TDS " is changed, so "TDS Amount" becomes "TCS Amount" and "Assessable
    // Amount" stays.
    if (!deducted && column.Caption.rfind("TDS ", 0) == 0) column.Caption.replace(0, 3, "TCS");
    // The dataset gets the same picture as the grid, so that Search, which compares display text,
    // finds figures as they are seen.
    if (c.format.IsNumber()) qMain.SetDisplayFormat(c.field, PictureOf(c.format));
  }
  View.Sum(deducted ? "AssAmt;Gross;SC;Deductable;Deducted" : "AssAmt;Gross");
  View.SumFormat = kWholeRupees;
  View.GroupOn("MonthName");
  View.GroupOn("PartyName");
  View.GroupFooters = true;
  View.Footer = true;
  // Accepts every row until Search puts its own test here.
  qMain.OnFilterRecord = [](TDataSet&) { return true; };
}

// Rereads everything from the database: marks and typed amounts that were not made into journals
// are lost.
void TTaxAtSourceReport::Refresh(const std::string& quarter) {
  const TTaxQuarter period = TaxQuarterPeriod(quarter, CurrentFromYear, FinYearStart, FinYearEnd);
  FromDate = period.from;
  ToDate = period.to;
  // The codes are read once and kept for later refreshes. While the map is still empty, each
  // refresh with a connected library tries again.
  if (sectionCodes_.empty() && lib_.Connected())
    lib_.ForEachRow("SELECT SectionID, SectionCode FROM lib_Section", {},
                    [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                      sectionCodes_[Text(v[0])] = Text(v[1]);
                    });
  OpenEmpty();
  // Attached views are held back while the rows go in one by one.
  qMain.DisableControls();
  if (kind_ == TTaxAtSource::Deducted)
    ReadDeducted();
  else
    ReadCollected();
  // Sorted once the rows are in; OpenEmpty has cleared the index before the filling.
  qMain.SetIndexFieldNames("PartyName;BillDate");
  qMain.First();
  qMain.EnableControls();
}

// Refresh must have set FromDate and ToDate first. The days are written as yyyy-MM-dd to match the
// text that OfFirmYearIn compares.
TParams TTaxAtSourceReport::PeriodParams() const {
  return {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}},
          {":FinYearID", TValue{static_cast<long long>(CurrentFinYearID)}},
          {":FromDay", TValue{FromDate.toString("yyyy-MM-dd").toStdString()}},
          {":ToDay", TValue{ToDate.toString("yyyy-MM-dd").toStdString()}}};
}

// The party as its group heading reads: the name, its PAN when it has one, the section's code.
std::string TTaxAtSourceReport::GroupName(const std::string& name, const std::string& pan,
                                          const std::string& section) const {
  // Gives "Name (PAN) (194C)", or "Name (194C)" without a PAN; an unknown section leaves "()". The
  // grid groups on this text, so a buyer whose items fall under two sections forms two groups.
  auto code = sectionCodes_.find(section);
  return name + (pan.empty() ? "" : " (" + pan + ")") + " (" +
         (code == sectionCodes_.end() ? std::string() : code->second) + ")";
}

void TTaxAtSourceReport::OpenEmpty() {
  if (qMain.Active()) qMain.Close();
  // The index goes before reopening, so that rows are appended in the order they are read.
  qMain.SetIndexFieldNames("");
  qMain.Open();
  SelectedCount = 0;
  // The deductible follows the TDS amount and the surcharge, however they change.
  if (kind_ == TTaxAtSource::Deducted)
    for (const char* f : {"Gross", "SC"})
      qMain.FieldByName(f).OnChange = [this](TField&) {
        // AddRow passes no Deductable, so this is where it comes from: a tax of 200 and a
        // surcharge of 20 give 220. A later correction of either amount runs through the same sum.
        qMain.FieldByName("Deductable").SetAsFloat(qMain.FieldByName("Gross").AsFloat() + qMain.FieldByName("SC").AsFloat());
      };
}

// The map must hold BillDate and SectionID, from which the month and the code are derived.
void TTaxAtSourceReport::AddRow(const std::map<std::string, TValue>& r) {
  qMain.Append();
  for (const auto& [field, value] : r) qMain.FieldByName(field).SetValue(value);
  const QDate day = qMain.FieldByName("BillDate").AsDate();
  // 10 May 2024 gives "05-May". The leading number makes the months of a quarter sort in calendar
  // order as text.
  qMain.FieldByName("MonthName").SetAsString(day.toString("MM").toStdString() + "-" + MonthName(day.month()));
  auto code = sectionCodes_.find(qMain.FieldByName("SectionID").AsString());
  // A section the library does not know leaves the code empty, and the row is still listed.
  qMain.FieldByName("SectionCode").SetAsString(code == sectionCodes_.end() ? std::string() : code->second);
  qMain.Post();
}

// Reads the firm's parties into a map, then sends the documents of each source, and last the
// journals, through the same add step, so that one set of rules decides the rate and the rounding.
void TTaxAtSourceReport::ReadDeducted() {
  const TParams params = PeriodParams();
  std::map<long long, TDeductee> parties;
  data_.ForEachRow(
      "SELECT mainID, PartyName, PAN, IsTDS, SectionID, StatusID, T_RateType, T_Rate, T_SC FROM mst_Party "
      "WHERE FirmID = :FirmID",
      {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}}},
      [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        parties[Id(v[0])] = {Text(v[1]), Text(v[2]), Text(v[3]), Text(v[4]),
                             Text(v[5]), Text(v[6]), Amount(v[7]), Amount(v[8])};
      });
  auto add = [&](const char* modName, long long pk, long long partyID, const std::string& billNo, const TValue& date,
                 double amount, const TValue& deducted) {
    auto p = parties.find(partyID);
    // An account of another firm, or one whose IsTDS is not exactly "Yes", gives no row.
    if (p == parties.end() || p->second.isTDS != "Yes") return;
    const TDeductee& d = p->second;
    // Each step rounds before the next uses its result. With 10000.50 at 2 % and a 10 % surcharge:
    // 10001 assessable, 200.02 becomes 200, and the surcharge is 10 % of 200, which is 20.
    const double assessable = RoundHalfUp(amount, 0);
    // These three types take the rate stored on the party. Any other, such as "Default", takes the
    // rate of the section and the party's status.
    const bool ownRate = d.rateType == "Lower" || d.rateType == "Higher" || d.rateType == "Zero";
    const double rate = ownRate ? d.rate : TDSRate(d.section, d.status);
    const double gross = RoundHalfUp(assessable * rate * 0.01, 0);
    const double surcharge = RoundHalfUp(gross * d.surcharge * 0.01, 0);
    AddRow({{"PartyID", TValue{partyID}},
            {"PartyName", TValue{GroupName(d.name, d.pan, d.section)}},
            {"PAN", TValue{d.pan}},
            {"ModName", TValue{std::string(modName)}},
            {"BillNo", TValue{billNo}},
            {"BillDate", date},
            {"PK", TValue{pk}},
            {"SectionID", TValue{d.section}},
            {"AssAmt", TValue{assessable}},
            {"Rate", TValue{rate}},
            {"Gross", TValue{gross}},
            {"SC", TValue{surcharge}},
            {"Deducted", deducted},
            {"IsSelect", TValue{0LL}}});
  };
  for (const TDeductedSource& s : kDeductedSources)
    data_.ForEachRow(DeductedSql(s), params, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
      // Without a linked journal Deducted is left null, which the grid shows as blank and
      // ToggleMark takes as free to mark.
      add(s.modName, Id(v[0]), Id(v[1]), NumberText(v[2]), v[3], Amount(v[4]), Id(v[5]) > 0 ? v[6] : TValue{});
    });
  // A journal books a TDS expense when its last debit line is on an expense
  // group and its last credit line on an account marked for TDS.
  struct TJournal {
    // An id of 0 means that no journal has been gathered yet.
    long long id = 0, srNo = 0, debitGroup = 0, debitAccount = 0, creditAccount = 0;
    TValue date, deducted;
    double debit = 0;
  } j;
  auto flush = [&] {
    if (j.id == 0) return;
    // Both sides must have been seen and the debit must be above zero. The row then stands under
    // the credited account, with the debit as its amount.
    if (j.debitAccount > 0 && j.creditAccount > 0 && j.debit > 0 && IsTDSExpenseGroup(j.debitGroup))
      add("JRNL", j.id, j.creditAccount, std::to_string(j.srNo), j.date, j.debit, j.deducted);
    j = {};
  };
  data_.ForEachRow(kJournalLines, params, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
    // The query is ordered by journal, so a new id means the one before it is complete.
    if (Id(v[0]) != j.id) {
      flush();
      j.id = Id(v[0]);
      j.srNo = Id(v[1]);
      j.date = v[2];
      j.deducted = Id(v[3]) > 0 ? v[4] : TValue{};
    }
    const std::string side = Text(v[5]);
    if (side == "Dr") {
      // Later lines overwrite earlier ones: after debits of 5000 and 300 the journal counts with
      // 300 and the group of that second account.
      j.debitAccount = Id(v[6]);
      j.debit = Amount(v[7]);
      j.debitGroup = Id(v[8]);
    } else if (side == "Cr") {
      j.creditAccount = Id(v[6]);
    }
  });
  // No new id follows the last journal, so without this call it would be missing.
  flush();
}

// Works out no tax: the rate and the amount are those saved on the sale line, and only the
// assessable amount is summed and rounded.
void TTaxAtSourceReport::ReadCollected() {
  const TParams params = PeriodParams();
  std::map<long long, std::pair<std::string, std::string>> buyers;  // name, PAN
  data_.ForEachRow("SELECT mainID, PartyName, PAN FROM mst_Party WHERE FirmID = :FirmID",
                   {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}}},
                   [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                     buyers[Id(v[0])] = {Text(v[1]), Text(v[2])};
                   });
  data_.ForEachRow(kCollectedLines, params, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
    // The lookup would add an empty buyer for an unknown id, but the query has already joined the
    // party in the same firm.
    const auto& [name, pan] = buyers[Id(v[1])];
    const std::string section = Text(v[11]);
    AddRow({{"PartyID", v[1]},
            {"PartyName", TValue{GroupName(name, pan, section)}},
            {"ModName", TValue{std::string("SALE")}},
            {"BillNo", TValue{Text(v[2])}},
            {"BillDate", v[3]},
            {"PK", v[0]},
            {"SectionID", TValue{section}},
            {"AssAmt", TValue{RoundHalfUp(Amount(v[4]) + Amount(v[5]) + Amount(v[6]) + Amount(v[7]) + Amount(v[8]), 0)}},
            {"Rate", TValue{Amount(v[10])}},
            {"Gross", TValue{Amount(v[9])}}});
  });
}

// Filters the loaded rows without rereading them; a blank text shows them all again.
void TTaxAtSourceReport::Search(const std::string& text) {
  const QString wanted = QString::fromStdString(text).trimmed();
  // The text is captured by value because the filter goes on running after this call returns.
  qMain.OnFilterRecord = [wanted](TDataSet& d) {
    if (wanted.isEmpty()) return true;
    // Every field of the dataset is looked through, also those with no column in the grid, such as
    // the PK.
    for (size_t i = 0; i < d.FieldCount(); ++i)
      if (QString::fromStdString(d.Fields(i).DisplayText()).contains(wanted, Qt::CaseInsensitive)) return true;
    return false;
  };
  // Turned off and on again so that the rows are tested against the new text.
  qMain.SetFiltered(false);
  qMain.SetFiltered(true);
  qMain.First();
}

// Works on the current row, which the caller must have put into edit and must post afterwards.
void TTaxAtSourceReport::ShowMark() {
  qMain.FieldByName("Mark").SetAsString(qMain.FieldByName("IsSelect").AsInteger() == 1 ? "\u2713" : "");
}

// Returns the message to show when the mark is refused, and an empty text when the mark was
// changed or there is no row.
std::string TTaxAtSourceReport::ToggleMark() {
  if (qMain.IsEmpty()) return {};
  // Keeps a second journal from being made for a document whose deducted amount is above zero.
  if (qMain.FieldByName("Deducted").AsFloat() > 0) return kTDSAlreadyGenerated;
  const bool marked = qMain.FieldByName("IsSelect").AsInteger() == 1;
  qMain.Edit();
  qMain.FieldByName("IsSelect").SetAsInteger(marked ? 0 : 1);
  ShowMark();
  qMain.Post();
  SelectedCount += marked ? -1 : 1;
  return {};
}

// Changes the current row only. A tax of 80 with a surcharge of 8 corrected to 75 makes the
// deductible 83 through the change handler, while the rate and the assessable amount stay as read.
void TTaxAtSourceReport::SetAmounts(double gross, double surcharge) {
  if (qMain.IsEmpty()) return;
  qMain.Edit();
  qMain.FieldByName("Gross").SetAsFloat(gross);
  qMain.FieldByName("SC").SetAsFloat(surcharge);
  qMain.Post();
}

int TTaxAtSourceReport::GenerateJournals() {
  // The marked rows the search shows; a marked row it hides keeps its mark.
  const TBookmark current = qMain.IsEmpty() ? -1 : qMain.GetBookmark();
  // The rows are noted first and edited only after the journals are written, so the walk does not
  // run over rows that are changing.
  std::vector<TBookmark> marked;
  for (qMain.First(); !qMain.Eof(); qMain.Next())
    if (qMain.FieldByName("IsSelect").AsInteger() == 1) marked.push_back(qMain.GetBookmark());
  auto restore = [&] {
    if (current >= 0 && qMain.BookmarkValid(current)) qMain.GotoBookmark(current);
  };
  try {
    // One transaction covers the whole run: if one journal is refused, those before it are not
    // kept either.
    data_.InTransaction([&] {
      // One less than the next free number, because the loop raises it before each use: a next
      // number of 1 gives the journals 1, 2 and so on.
      long long number = NextJournalNumber(data_, CurrentFirmID, CurrentFinYearID) - 1;
      for (TBookmark b : marked) {
        qMain.GotoBookmark(b);
        const double deductible = qMain.FieldByName("Deductable").AsFloat();
        const std::string modName = qMain.FieldByName("ModName").AsString();
        const std::string billNo = qMain.FieldByName("BillNo").AsString();
        const TValue pk = qMain.FieldByName("PK").Value();
        // The two remarks read like "TDS Charged @ 2% of 10001" and "PURC/Bill No.: P/7, Dated :
        // 10/05/2024".
        const std::string remark1 = "TDS Charged @ " + PlainFigure(qMain.FieldByName("Rate").AsFloat()) + "% of " +
                                    PlainFigure(qMain.FieldByName("AssAmt").AsFloat());
        const std::string remark2 = modName + "/Bill No.: " + billNo + ", Dated : " +
                                    qMain.FieldByName("BillDate").AsDate().toString("dd/MM/yyyy").toStdString();
        // The journal is dated on the last day of the listed period, not on the bill's day. Its
        // dTotal is what a later Refresh reads back as the deducted amount, and LinkID with
        // ModName points to the source document.
        data_.Execute(
            "INSERT INTO trn_Jrnl (InvTypeID, TaxType, FirmID, FinYearID, SrNo, TrDate, dTotal, cTotal, Remark1, "
            "Remark2, ModName, LinkID) VALUES ('JRNL', 'TDS', :FirmID, :FinYearID, :SrNo, :TrDate, :Total, :Total, "
            ":Remark1, :Remark2, :ModName, :LinkID)",
            {{":FirmID", TValue{static_cast<long long>(CurrentFirmID)}},
             {":FinYearID", TValue{static_cast<long long>(CurrentFinYearID)}},
             {":SrNo", TValue{++number}},
             {":TrDate", TValue{ToDate.toString("yyyy-MM-dd").toStdString()}},
             {":Total", TValue{deductible}},
             {":Remark1", TValue{remark1}},
             {":Remark2", TValue{remark2}},
             {":ModName", TValue{modName}},
             {":LinkID", pk}});
        // Taken before the lines are inserted, since each insert moves the last row id.
        const long long journal = data_.LastInsertRowId();
        const char* line =
            "INSERT INTO trn_JrnlDtl (ParentID, Type, DrCr, PartyID, Debit, Credit) VALUES (:ParentID, 'D', :DrCr, "
            ":PartyID, :Debit, :Credit)";
        // The party is debited and the payable account credited with the same amount, so the
        // journal balances; the unused side of each line stays null.
        data_.Execute(line, {{":ParentID", TValue{journal}},
                             {":DrCr", TValue{std::string("Dr")}},
                             {":PartyID", qMain.FieldByName("PartyID").Value()},
                             {":Debit", TValue{deductible}},
                             {":Credit", TValue{}}});
        data_.Execute(line, {{":ParentID", TValue{journal}},
                             {":DrCr", TValue{std::string("Cr")}},
                             {":PartyID", TValue{static_cast<long long>(TDSPayableAccountID)}},
                             {":Debit", TValue{}},
                             {":Credit", TValue{deductible}}});
        // The link in the other direction, by which the next Refresh finds the journal. A table
        // name cannot be a bound parameter, so it is joined into the text.
        data_.Execute("UPDATE " + TDSSourceTable(modName) + " SET TDSJVID = :Journal WHERE mainID = :PK",
                      {{":Journal", TValue{journal}}, {":PK", pk}});
      }
    });
  } catch (...) {
    // No row has been edited at this point, so the marks are still there for another try; only the
    // cursor is put back before the error goes on to the caller.
    restore();
    throw;
  }
  // Written: the rows show what was deducted and no mark outlives the run.
  for (TBookmark b : marked) {
    qMain.GotoBookmark(b);
    qMain.Edit();
    // Brings the row into line with the database without a reread, and from here on ToggleMark
    // refuses it.
    qMain.FieldByName("Deducted").SetAsFloat(qMain.FieldByName("Deductable").AsFloat());
    qMain.FieldByName("IsSelect").SetAsInteger(0);
    ShowMark();
    qMain.Post();
  }
  SelectedCount = 0;
  restore();
  // Zero when no shown row was marked, in which case nothing was written.
  return static_cast<int>(marked.size());
}

}  // namespace tarn
