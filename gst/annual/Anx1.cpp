/*
 * Builds the ANX-1 return from the firm's books and writes it into the offline workbook.
 * ImportAnx1 runs a one-use importer that loads the masters into maps, then walks each kind of
 * document in the period and appends rows to the section it belongs in. Anx1Total and
 * FillAnx1Workbook work from those finished rows alone and do not go back to the database. A
 * credit note in a document section keeps its amounts as stored and is marked by its type, the
 * sign being applied only in the totals, whereas 3A and table 4 are netted during the import.
 */
#include "gst/annual/Anx1.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <unordered_map>

#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "platform/JetFunctions.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

// Kept in the order of the enum, because Anx1SectionOf uses the enum's value as the index. The
// last flag says whether the section reports central and state tax; where it is false, AddDocument
// leaves those taxes at zero and Anx1Total skips them.
const std::array<TAnx1SectionInfo, kAnx1Sections> kSections = {{
    {TAnx1Section::B2C, "001",
     "3A. Supplies made to consumers and un-registered persons (Net of debit notes, credit notes)", true},
    {TAnx1Section::B2B, "002",
     "3B. Supplies made to registered persons (other than those attracting reverse charge) (including edit of "
     "rejected documents)",
     true},
    {TAnx1Section::Exp, "003", "3C&3D. Exports with payment of tax and Without payment of tax", false},
    {TAnx1Section::SEZ, "004",
     "3E&3F. Supplies to SEZ units/developers with payment of tax and without payment of tax (including edit of "
     "rejected documents)",
     false},
    {TAnx1Section::DE, "005", "3G. Deemed exports", true},
    {TAnx1Section::RC, "006",
     "3H. Inward supplies attracting reverse charge  (to be reported by recipient, GSTIN wise, net of debit/credit "
     "notes and advances paid, if any)",
     true},
    {TAnx1Section::IOS, "007", "3I. Import of services (net of credit/debit notes and advances paid, if any)", false},
    {TAnx1Section::IOG, "008", "3J. Import of goods", false},
    {TAnx1Section::BOE, "009", "3K. Import of goods from SEZ units on a Bill of Entry", false},
    {TAnx1Section::EComm, "010",
     "4. Details of the supplies made through e-commerce operators liable to collect TCS under section 52 (out of "
     "the outward supplies declared in table 3)",
     true},
}};

// Get returns a reference, so the value given for a column the record lacks has to outlive the
// call.
const TValue kNull{};

// A document or line read by its column names.
class TRecord {
 public:
  TRecord(const std::vector<std::string>& names, const std::vector<TValue>& values) {
    for (size_t i = 0; i < names.size(); ++i) values_.emplace(names[i], values[i]);
  }
  const TValue& Get(const char* name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? kNull : found->second;
  }
  std::string S(const char* name) const {
    const TValue& v = Get(name);
    return std::holds_alternative<std::monostate>(v) ? std::string() : ValueToString(v);
  }
  double N(const char* name) const {
    const TValue& v = Get(name);
    return std::holds_alternative<std::monostate>(v) ? 0.0 : ValueToDouble(v);
  }
  long long I(const char* name) const {
    const TValue& v = Get(name);
    return std::holds_alternative<std::monostate>(v) ? 0 : ValueToInteger(v);
  }
  QDate D(const char* name) const {
    // Only the first ten characters count, so a time after the date is ignored: "2024-06-05
    // 00:00:00" gives 5 June 2024. An empty or differently written text gives an invalid date,
    // which Anx1DateText turns into an empty cell.
    return QDate::fromString(QString::fromStdString(S(name).substr(0, 10)), "yyyy-MM-dd");
  }

 private:
  std::map<std::string, TValue, std::less<>> values_;
};

// Any other type, the empty one included, counts as unregistered and sends a taxable bill to 3A
// instead of 3B.
bool Registered(const std::string& regType) { return regType == "RR" || regType == "RC"; }
bool TaxableType(const std::string& t) { return t == "GST" || t == "IGST" || t == "GSTE" || t == "IGSTE"; }

// The rate buckets of a GST note, in the order they are reported.
const struct {
  // Completes the names of the note's columns: "025" leads to Amt025, CGST025, SGST025 and
  // IGST025, reported at rate 0.25.
  const char* suffix;
  double rate;
} kBuckets[] = {{"0", 0}, {"025", 0.25}, {"3", 3}, {"5", 5}, {"12", 12}, {"18", 18}, {"28", 28}};

// Also used for e-commerce operators, with only the GSTIN and name filled. ReadMasters and
// SetParty fill it by position, so the order of the fields matters.
struct TParty {
  std::string regType, stateID, gstin, name, hsn;
};

// A bill's line: the taxable value carries the bill's round-off on the first line.
struct TLine {
  std::string hsn;
  double rate = 0, tvalue = 0, igst = 0, cgst = 0, sgst = 0, cess = 0;
};

class TAnx1Import {
 public:
  // The dates are bound as DateKey values to match the DateKey applied to the column in Documents.
  TAnx1Import(TConnection& data, int firmID, int finYearID, const QDate& from, const QDate& to)
      : data_(data),
        params_{{":firm", TValue{static_cast<long long>(firmID)}},
                {":year", TValue{static_cast<long long>(finYearID)}},
                {":from", TValue{DateKey(from)}},
                {":to", TValue{DateKey(to)}}} {}

  // The masters come first because the later steps look parties, items and operators up in them.
  // The order of the rest sets the order of rows in shared sections: 3B lists sales, then the two
  // kinds of bills, then notes. The result is moved out, so an importer serves for one run.
  TAnx1 Run() {
    ReadMasters();
    Sales();
    Bills("trn_Job", "trn_JobDtl");
    Bills("trn_Srv", "trn_SrvDtl");
    Notes();
    SelfInvoices();
    ImportsOfGoods();
    ImportsOfServices();
    return std::move(out_);
  }

 private:
  // The record lives only as long as the callback, so anything kept has to be copied out of it.
  // Callbacks start further queries for a document's lines on the same connection, so ForEachRow
  // has to allow nested calls.
  void Each(const std::string& sql, const TParams& params, const std::function<void(const TRecord&)>& each) {
    data_.ForEachRow(sql, params, [&](const std::vector<std::string>& names, const std::vector<TValue>& values) {
      each(TRecord(names, values));
    });
  }
  // The firm's documents of the year in the period, in the order entered.
  void Documents(const std::string& table, const char* dateColumn, const std::string& filter,
                 const std::function<void(const TRecord&)>& each) {
    // Table, column and filter are joined in as text, and the callers pass literals for them; the
    // firm, year and dates are bound as parameters. BETWEEN takes in both end days.
    Each("SELECT * FROM " + table + " WHERE FirmID = :firm AND FinYearID = :year AND DateKey(" + dateColumn +
             ") BETWEEN :from AND :to" + filter + " ORDER BY mainID",
         params_, each);
  }

  void ReadMasters() {
    const TParams firm = {{":firm", params_.at(":firm")}};
    Each("SELECT mainID, PartyName, StateID, GSTIN, RegTypeID, HSNCode FROM mst_Party WHERE FirmID = :firm", firm,
         [&](const TRecord& r) {
           parties_[r.I("mainID")] = {r.S("RegTypeID"), r.S("StateID"), r.S("GSTIN"), r.S("PartyName"),
                                      r.S("HSNCode")};
         });
    Each("SELECT mainID, HSNCode FROM mst_Item WHERE FirmID = :firm", firm,
         [&](const TRecord& r) { itemHSN_[r.I("mainID")] = r.S("HSNCode"); });
    Each("SELECT mainID, PartyName, GSTIN FROM mst_eComm WHERE FirmID = :firm", firm,
         [&](const TRecord& r) { operators_[r.I("mainID")] = {"", "", r.S("GSTIN"), r.S("PartyName"), ""}; });
  }

  // The party a document is reported under: the account's master, or for a
  // cash account the walk-in party typed on the document. A document naming
  // no account of the firm counts as one to an unregistered person.
  void SetParty(const TRecord& doc, bool cashTest) {
    const long long id = doc.I("PartyID");
    // Notes pass cashTest as false, so there even a cash account is looked up in the party master.
    if (cashTest && IsCashAccount(static_cast<int>(id))) {
      party_ = {doc.S("cRegTypeID"), doc.S("cStateID"), doc.S("cGSTIN"), doc.S("cParty"), ""};
      return;
    }
    const auto found = parties_.find(id);
    // The empty party has no registration type, so Registered is false for it, and no state, so
    // its 3A rows have a blank state.
    party_ = found == parties_.end() ? TParty{} : found->second;
  }
  std::string AccountHSN(long long id) const {
    const auto found = parties_.find(id);
    return found == parties_.end() ? std::string() : found->second.hsn;
  }

  // The lines of a bill. taxedOnly: only lines with a taxable value; carry:
  // the round-off goes onto the first line's taxable value.
  std::vector<TLine> Lines(const std::string& table, const TRecord& doc, bool additionalCess, bool taxedOnly,
                           bool carry) {
    std::vector<TLine> lines;
    // With ROff 0.40 and lines of 1000 and 500, the taxable values become 1000.40 and 500, while
    // the tax amounts stay as stored. If no line qualifies, the round-off appears nowhere.
    double roundOff = carry ? doc.N("ROff") : 0.0;
    // The order decides which line is first and so takes the round-off. With taxedOnly the filter
    // runs in the query, so that is the first line with a gross above 0.
    Each("SELECT * FROM " + table + " WHERE ParentID = :id" + (taxedOnly ? " AND Gross > 0" : "") + " ORDER BY rowid",
         {{":id", TValue{doc.I("mainID")}}}, [&](const TRecord& l) {
           const auto hsn = itemHSN_.find(l.I("ItemID"));
           // The rate is the sum of the three tax rates: 9 central and 9 state give 18, as does 18
           // integrated alone. An item missing from the master leaves the HSN empty.
           lines.push_back({hsn == itemHSN_.end() ? std::string() : hsn->second,
                            l.N("CGSTRt") + l.N("SGSTRt") + l.N("IGSTRt"), l.N("Gross") + roundOff, l.N("IGSTAmt"),
                            l.N("CGSTAmt"), l.N("SGSTAmt"), l.N("CessAmt") + (additionalCess ? l.N("ACessAmt") : 0.0)});
           roundOff = 0;
         });
    return lines;
  }

  // One row per line of a bill in a section of documents (3B, 3C&3D, 3E&3F, 3G).
  void AddDocument(TAnx1Section section, const TRecord& doc, const std::vector<TLine>& lines, bool invoice,
                   const std::string& expType = {}) {
    // An export is identified by its port and shipping bill, so the party's GSTIN, name and state
    // are left out of its rows.
    const bool exports = section == TAnx1Section::Exp;
    const bool stateTaxes = Anx1SectionOf(section).stateTaxes;
    for (const TLine& l : lines) {
      TAnx1Row r;
      if (!exports) {
        r.GSTIN = party_.gstin;
        r.Name = party_.name;
        r.StateID = party_.stateID;
      } else {
        r.PortCode = doc.S("PortCode");
        r.ShipBillNo = doc.S("ShipBillNo");
        r.ShipBillDate = doc.D("ShipBillDate");
      }
      // These letters are what Anx1Total and DocTypeText test: "C" is subtracted in the totals and
      // written as a credit note.
      r.DocType.assign(1, invoice ? 'I' : 'C');
      r.DocNo = doc.S("BillNo1");
      r.DocDate = doc.D("BillDate");
      // The value of the whole document, repeated on each of its rows; adding it up over rows
      // would count a bill of three lines three times.
      r.DocVal = doc.N("Net");
      r.ExpType = expType;
      r.HSN = l.hsn;
      r.Rate = l.rate;
      r.TValue = l.tvalue;
      r.IGST = l.igst;
      if (stateTaxes) {
        r.CGST = l.cgst;
        r.SGST = l.sgst;
      }
      r.Cess = l.cess;
      out_[section].push_back(std::move(r));
    }
  }

  // 3A: one row per place of supply and rate, returns netted off.
  void AddConsumers(const std::vector<TLine>& lines, double sign) {
    std::vector<TAnx1Row>& rows = out_[TAnx1Section::B2C];
    for (const TLine& l : lines) {
      // Rates are compared exactly, which lets a line of 9 plus 9 join the row of a line at 18 for
      // the same state.
      auto row = std::find_if(rows.begin(), rows.end(),
                              [&](const TAnx1Row& r) { return r.StateID == party_.stateID && r.Rate == l.rate; });
      if (row == rows.end()) {
        rows.push_back({});
        // Adding a row may move the vector's storage, so the iterator is taken again.
        row = rows.end() - 1;
        row->StateID = party_.stateID;
        row->Rate = l.rate;
      }
      // A sale of 1000 and a return of 300 for the same state and rate leave 700; a return without
      // a matching sale leaves a negative row. The document type stays unset, so Anx1Total adds
      // the row as it stands.
      row->TValue += sign * l.tvalue;
      row->IGST += sign * l.igst;
      row->CGST += sign * l.cgst;
      row->SGST += sign * l.sgst;
      row->Cess += sign * l.cess;
    }
  }

  // Table 4: one row per e-commerce operator, by its GSTIN.
  void AddOperatorSupply(long long operatorID, const std::vector<TLine>& lines, bool sale) {
    const auto found = operators_.find(operatorID);
    // An operator missing from the master has an empty GSTIN, so all such supplies share one row,
    // along with those of operators entered without a GSTIN.
    const TParty op = found == operators_.end() ? TParty{} : found->second;
    std::vector<TAnx1Row>& rows = out_[TAnx1Section::EComm];
    auto row = std::find_if(rows.begin(), rows.end(), [&](const TAnx1Row& r) { return r.GSTIN == op.gstin; });
    if (row == rows.end()) {
      rows.push_back({});
      row = rows.end() - 1;
      row->GSTIN = op.gstin;
      row->Name = op.name;
    }
    // Sales and returns gather in separate fields while the taxes are netted at once: a sale of
    // 1000 and a return of 200 give Gross 1000, Return 200 and Net 800.
    const double sign = sale ? 1 : -1;
    for (const TLine& l : lines) {
      (sale ? row->Gross : row->Return) += l.tvalue;
      row->IGST += sign * l.igst;
      row->CGST += sign * l.cgst;
      row->SGST += sign * l.sgst;
      row->Cess += sign * l.cess;
      // Worked out afresh from the two running totals, so the rounding of Net does not build up
      // from line to line.
      row->Net = R2(static_cast<long double>(row->Gross) - row->Return);
    }
  }

  // Each invoice type has the one meaning GSTR-1 gives it: exports with
  // (WEXP) and without (ZERO, under bond or letter of undertaking) payment of
  // tax, deemed exports (EXP), supplies to SEZ units with (SEZ) and without
  // (WSEZ), and taxable supplies (GST, IGST and their "E" forms) to
  // registered persons or to consumers. The "E" forms carry central and state
  // tax, which the export section has no column for: they stay in 3A and 3B.
  // Nil-rated, exempt and non-GST bills are not reported. A return is listed
  // where its bill is, as a credit note (3A nets it off). A sale through an
  // e-commerce operator is also reported in table 4, which is out of table 3's
  // supplies: an untaxed sale is in neither, the operator collecting tax at
  // source on taxable supplies only.
  void Sales() {
    Documents("trn_Sale", "BillDate", " AND EntryMode = 'G'", [&](const TRecord& doc) {
      SetParty(doc, true);
      const std::string type = doc.S("InvTypeID");
      // Any flag other than "S" is taken as a return.
      const bool sale = doc.S("Flag") == "S";
      const std::vector<TLine> lines = Lines("trn_SaleDetail", doc, true, true, true);
      // The invoice type is tested before the party's registration, so an export or SEZ supply to
      // a registered party stays out of 3B.
      if (type == "WEXP" || type == "ZERO")
        AddDocument(TAnx1Section::Exp, doc, lines, sale, type == "ZERO" ? "WO" : "WP");
      else if (type == "EXP")
        AddDocument(TAnx1Section::DE, doc, lines, sale);
      else if (type == "SEZ" || type == "WSEZ")
        AddDocument(TAnx1Section::SEZ, doc, lines, sale, type == "WSEZ" ? "WO" : "WP");
      else if (TaxableType(type) && Registered(party_.regType))
        AddDocument(TAnx1Section::B2B, doc, lines, sale);
      else if (TaxableType(type))
        AddConsumers(lines, sale ? 1 : -1);
      else
        return;
      // Reached only for bills placed in a section above, since the last branch returns first;
      // this is how untaxed sales stay out of table 4.
      if (doc.S("IseComm") == "Yes" && doc.I("eCommID") > 0) AddOperatorSupply(doc.I("eCommID"), lines, sale);
    });
  }

  void Bills(const std::string& table, const std::string& lineTable) {
    // The query lets through the same four types as TaxableType, so only the party's registration
    // is left to decide between 3B and 3A. These bills are all entered as invoices, and their
    // additional cess is not read.
    Documents(table, "BillDate", " AND InvTypeID IN ('GST', 'IGST', 'GSTE', 'IGSTE')", [&](const TRecord& doc) {
      SetParty(doc, true);
      const std::vector<TLine> lines = Lines(lineTable, doc, false, true, true);
      if (Registered(party_.regType))
        AddDocument(TAnx1Section::B2B, doc, lines, true);
      else
        AddConsumers(lines, 1);
    });
  }

  // GST notes go into 3B, one row per rate bucket with an amount; a note on
  // an inward supply is reported with the opposite type.
  void Notes() {
    Documents("trn_Adv", "AdvDate", " AND Type IN ('C', 'D')", [&](const TRecord& doc) {
      const std::string type = doc.S("Type"), relates = doc.S("IsReturn");
      // An empty IsReturn counts as outward and keeps the note's own type; a word other than the
      // two known ones drops the note.
      if (!relates.empty() && relates != "Outward" && relates != "Inward") return;
      const std::string reported = relates == "Inward" ? (type == "C" ? "D" : "C") : type;
      SetParty(doc, false);
      // A note has no item lines here, so its HSN code comes from the master of the opposite
      // account.
      const std::string hsn = AccountHSN(doc.I("OppAccID"));
      for (const auto& b : kBuckets) {
        const std::string s = b.suffix;
        const double amount = doc.N(("Amt" + s).c_str());
        // A note with Amt5 of 1000 and Amt18 of 500 gives two rows, at 5 and at 18, each carrying
        // the note's full Net as document value.
        if (amount <= 0) continue;
        TAnx1Row r;
        r.GSTIN = party_.gstin;
        r.Name = party_.name;
        r.DocType = reported;
        r.DocNo = doc.S("BillNo");
        r.DocDate = doc.D("AdvDate");
        r.DocVal = doc.N("Net");
        r.StateID = party_.stateID;
        r.HSN = hsn;
        r.Rate = b.rate;
        r.TValue = amount;
        r.CGST = doc.N(("CGST" + s).c_str());
        r.SGST = doc.N(("SGST" + s).c_str());
        r.IGST = doc.N(("IGST" + s).c_str());
        out_[TAnx1Section::B2B].push_back(std::move(r));
      }
    });
  }

  // 3H: each line of a self invoice under the firm's own GSTIN, name and
  // state. A line names its expense account or, on a purchase's self
  // invoice, its item, never the supplier: the firm is the one that pays.
  void SelfInvoices() {
    Documents("trn_RCM", "BillDate", "", [&](const TRecord& doc) {
      // Every type but "G" counts as inter-state.
      const std::string supplyType = doc.S("Type") == "G" ? "Intra" : "Inter";
      Each("SELECT * FROM trn_RCMDtl WHERE ParentID = :id ORDER BY rowid", {{":id", TValue{doc.I("mainID")}}},
           [&](const TRecord& l) {
             TAnx1Row r;
             // Taken from the program's globals and not looked up by firmID, so the import expects
             // the open firm to be the one asked for.
             r.GSTIN = FirmGSTIN;
             r.Name = CurrentFirmName;
             r.StateID = FirmStateID;
             r.SupplyType = supplyType;
             r.Rate = l.N("Rate");
             r.TValue = l.N("Gross");
             r.IGST = l.N("IGST");
             r.CGST = l.N("CGST");
             r.SGST = l.N("SGST");
             out_[TAnx1Section::RC].push_back(std::move(r));
           });
    });
  }

  // 3J: every line of an import purchase, at its own gross.
  void ImportsOfGoods() {
    Documents("trn_Purc", "BillDate", " AND EntryMode = 'G' AND InvTypeID = 'IMP' AND Flag = 'P'",
              [&](const TRecord& doc) {
                SetParty(doc, true);
                // Unlike sales, lines without a gross are kept and the bill's round-off is left
                // out.
                for (const TLine& l : Lines("trn_PurcDetail", doc, true, false, false)) {
                  TAnx1Row r;
                  r.PortCode = doc.S("PortCode");
                  r.DocNo = doc.S("BillNo1");
                  r.DocDate = doc.D("BillDate");
                  r.DocVal = doc.N("Net");
                  r.StateID = party_.stateID;
                  r.HSN = l.hsn;
                  r.Rate = l.rate;
                  r.TValue = l.tvalue;
                  r.IGST = l.igst;
                  r.Cess = l.cess;
                  out_[TAnx1Section::IOG].push_back(std::move(r));
                }
              });
  }

  // 3I: the integrated tax of each expense line is worked out from its gross
  // and rate; the round-off adds to the first line's value only.
  void ImportsOfServices() {
    Documents("trn_OI", "BillDate", " AND InvTypeID = 'IOS'", [&](const TRecord& doc) {
      // A cash account's supply is placed by the supplier's state typed on it,
      // not by the cash account's own state, which is no supplier's.
      SetParty(doc, true);
      double roundOff = doc.N("ROff");
      Each("SELECT * FROM trn_OIDtl WHERE ParentID = :id ORDER BY rowid", {{":id", TValue{doc.I("mainID")}}},
           [&](const TRecord& l) {
             TAnx1Row r;
             r.StateID = party_.stateID;
             // The HSN code belongs to the expense account debited on the line, since these lines
             // name no item.
             r.HSN = AccountHSN(l.I("DebitID"));
             r.Rate = l.N("GSTRate");
             r.TValue = l.N("Gross") + roundOff;
             // The round-off is kept out of the tax: a gross of 1000 at 18 with ROff 0.50 gives a
             // value of 1000.50 and a tax of 180.00, not 180.09.
             r.IGST = R2(static_cast<long double>(l.N("Gross")) * l.N("GSTRate") * 0.01L);
             roundOff = 0;
             out_[TAnx1Section::IOS].push_back(std::move(r));
           });
    });
  }

  TConnection& data_;
  TParams params_;
  std::unordered_map<long long, TParty> parties_, operators_;
  std::unordered_map<long long, std::string> itemHSN_;
  TParty party_;
  TAnx1 out_;
};

// A running total kept to the paisa: times 100, rounded with ties to even, over 100.
double ToPaisa(double value) { return std::nearbyint(value * 100) / 100; }

// Writes one section's rows into its sheet, from row 3 down.
class TSheetRowWriter {
 public:
  TSheetRowWriter(TWorkbookEditor& book, int sheet) : book_(book), sheet_(sheet) {}
  // FillSheet calls this after each row, so the functions that write a row must not.
  void Next() { ++row_; }
  void Text(int column, const std::string& text) { book_.SetText(sheet_, row_, column, text); }
  void Number(int column, double value) { book_.SetNumber(sheet_, row_, column, value); }
  // The differential percentage of the tax rate, which is 100 on every row that has the column.
  void Hundred(int column) { book_.SetInteger(sheet_, row_, column, 100); }
  void Date(int column, const QDate& date) { Text(column, Anx1DateText(date)); }
  void PlaceOfSupply(int column, const std::string& stateID) { Text(column, StateLabelOfListIndex(stateID)); }
  void YesNo(int column, bool yes) { Text(column, yes ? "Yes" : "No"); }
  // Fills neighbouring columns from the first one on: six values starting at 4 go into columns 4
  // to 9. The order of the list therefore has to follow the sheet's headings.
  void Numbers(int first, std::initializer_list<double> values) {
    for (double v : values) Number(first++, v);
  }
  // GSTIN, name, document type, number, date and value: the head of 3B, 3E&3F and 3G.
  void Document(const TAnx1Row& r) {
    Text(1, r.GSTIN);
    Text(2, r.Name);
    Text(3, DocTypeText(r.DocType));
    Text(4, r.DocNo);
    Date(5, r.DocDate);
    Number(6, r.DocVal);
    PlaceOfSupply(7, r.StateID);
  }
  // The same followed by the differential rate and whether integrated tax is charged: 3B and 3G.
  void TaxedDocument(const TAnx1Row& r) {
    Document(r);
    Hundred(8);
    // Judged by the tax amount and not by comparing states, so a row at rate 0 gives "No".
    YesNo(9, r.IGST > 0);
  }
  static std::string DocTypeText(const std::string& type) {
    // Any type but "D" and "C", an empty one too, is written as an invoice.
    return type == "D" ? "Debit Note" : type == "C" ? "Credit Note" : "Invoice";
  }

 private:
  TWorkbookEditor& book_;
  int sheet_;
  // The title and the headings take the two rows above.
  int row_ = 3;
};

// Runs the given function once per row and then steps down. An empty section leaves its sheet
// untouched.
void FillSheet(TWorkbookEditor& book, int sheet, const std::vector<TAnx1Row>& rows,
               const std::function<void(TSheetRowWriter&, const TAnx1Row&)>& write) {
  TSheetRowWriter w(book, sheet);
  for (const TAnx1Row& r : rows) {
    write(w, r);
    w.Next();
  }
}

// Only "WO", which Sales sets for the types ZERO and WSEZ, means without payment; anything else
// reads as with payment.
std::string PayText(const std::string& expType) { return expType == "WO" ? "WOPAY" : "WPAY"; }

}  // namespace

const std::array<TAnx1SectionInfo, kAnx1Sections>& Anx1Sections() { return kSections; }

const TAnx1SectionInfo& Anx1SectionOf(TAnx1Section section) { return kSections[static_cast<size_t>(section)]; }

TAnx1Section Anx1SectionOfCode(const std::string& code) {
  for (const TAnx1SectionInfo& s : kSections)
    if (code == s.code) return s.section;
  // An unknown code gets the same answer as "009", so a caller cannot tell the two apart.
  return TAnx1Section::BOE;
}

TAnx1 ImportAnx1(TConnection& data, int firmID, int finYearID, const QDate& from, const QDate& to) {
  return TAnx1Import(data, firmID, finYearID, from, to).Run();
}

TAnx1Total Anx1Total(const TAnx1& anx1, TAnx1Section section) {
  TAnx1Total t;
  const bool stateTaxes = Anx1SectionOf(section).stateTaxes;
  for (const TAnx1Row& r : anx1[section]) {
    // Only credit notes are subtracted: an invoice of 1000 and a credit note of 200 give 800. Rows
    // without a type, as in 3A and table 4, are already net and are added.
    const double sign = r.DocType == "C" ? -1 : 1;
    // Rounded after every row and not once at the end: 10.004 added twice gives 10.00 and then
    // 20.00, where a single rounding of the sum would give 20.01. Table 4 rows keep their value in
    // Net, as the import does not fill their TValue.
    t.TValue = ToPaisa(t.TValue + sign * (section == TAnx1Section::EComm ? r.Net : r.TValue));
    t.IGST = ToPaisa(t.IGST + sign * r.IGST);
    if (stateTaxes) {
      t.CGST = ToPaisa(t.CGST + sign * r.CGST);
      t.SGST = ToPaisa(t.SGST + sign * r.SGST);
    }
  }
  return t;
}

std::string Anx1DateText(const QDate& date) {
  // The English locale is fixed so that month names do not follow the user's system: 5 June 2024
  // is written 05-Jun-24.
  return date.isValid() ? QLocale(QLocale::English).toString(date, "dd-MMM-yy").toStdString() : std::string();
}

std::vector<TTemplateSheet> Anx1TemplateSheets() {
  const std::vector<std::string> taxes = {"Integrated Tax", "Central Tax", "State/UT Tax", "Cess"};
  // Takes the head by value, so the shared document headings can be extended for several sheets
  // without being changed.
  auto with = [](std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const std::vector<std::string> document = {"GSTIN of Recipient", "Trade/Legal Name", "Document Type",
                                             "Document Number", "Document Date", "Document Value", "Place of Supply"};
  // The order of sheets and headings is tied to FillAnx1Workbook, which addresses both by number;
  // moving one here means renumbering there.
  return {
      {"Instructions", "ANX-1 Offline Workbook", {}, 2, {{"Fill the sheets of the tables from row 3 down."}}},
      {"3A", "3A. Supplies made to consumers and un-registered persons",
       with({"Place of Supply", "Differential % of Tax Rate", "Supply Covered Under Sec 7 of IGST Act", "Rate",
             "Taxable Value"},
            taxes),
       2},
      {"3B", "3B. Supplies made to registered persons",
       with(with(document, {"Differential % of Tax Rate", "Supply Covered Under Sec 7 of IGST Act", "HSN Code", "Rate",
                            "Taxable Value"}),
            taxes),
       2},
      {"3C&3D", "3C&3D. Exports with and without payment of tax",
       {"Document Type", "Document Number", "Document Date", "Document Value", "Export Type", "Port Code",
        "Shipping Bill Number", "Shipping Bill Date", "HSN Code", "Rate", "Taxable Value", "Integrated Tax", "Cess"},
       2},
      {"3E&3F", "3E&3F. Supplies to SEZ units/developers",
       with(document, {"Supply Type", "Differential % of Tax Rate", "Would You Claim Refund", "HSN Code", "Rate",
                       "Taxable Value", "Integrated Tax", "Cess"}),
       2},
      {"3G", "3G. Deemed exports",
       with(with(document, {"Differential % of Tax Rate", "Supply Covered Under Sec 7 of IGST Act",
                            "Would You Claim Refund", "HSN Code", "Rate", "Taxable Value"}),
            taxes),
       2},
      {"3H", "3H. Inward supplies attracting reverse charge",
       with({"GSTIN of Supplier", "Trade/Legal Name", "Place of Supply", "Differential % of Tax Rate",
             "Supply Covered Under Sec 7 of IGST Act", "Supply Type", "HSN Code", "Rate", "Taxable Value"},
            taxes),
       2},
      {"3I", "3I. Import of services",
       {"Place of Supply", "HSN Code", "Rate", "Taxable Value", "Integrated Tax", "Cess"}, 2},
      {"3J", "3J. Import of goods",
       {"Document Type", "Port Code", "Bill of Entry Number", "Bill of Entry Date", "Bill of Entry Value",
        "Place of Supply", "HSN Code", "Rate", "Taxable Value", "Integrated Tax", "Cess"},
       2},
      {"3K", "3K. Import of goods from SEZ units on a Bill of Entry",
       {"GSTIN of Supplier", "Trade/Legal Name", "Document Type", "Port Code", "Bill of Entry Number",
        "Bill of Entry Date", "Bill of Entry Value", "Place of Supply", "HSN Code", "Rate", "Taxable Value",
        "Integrated Tax", "Cess"},
       2},
      {"4", "4. Supplies made through e-commerce operators",
       with({"GSTIN of E-commerce Operator", "Trade/Legal Name", "Value of Supplies Made", "Value of Supplies Returned",
             "Net Value of Supplies"},
            taxes),
       2},
  };
}

std::filesystem::path Anx1WorkbookFile(const std::filesystem::path& reportFolder, const std::string& periodText) {
  // The period names both the folder and the file: "Jun-2024" gives Jun-2024/ANX1_Jun-2024.xlsx
  // under the report folder. Only the path is built; no folder is created.
  return reportFolder / periodText / ("ANX1_" + periodText + ".xlsx");
}

void FillAnx1Workbook(TWorkbookEditor& book, const TAnx1& anx1) {
  using S = TAnx1Section;
  // Sheets are counted from 1 and the instructions come first, so 3A is sheet 2.
  FillSheet(book, 2, anx1[S::B2C], [](TSheetRowWriter& w, const TAnx1Row& r) {
    w.PlaceOfSupply(1, r.StateID);
    w.Hundred(2);
    w.YesNo(3, r.IGST > 0);
    w.Numbers(4, {r.Rate, r.TValue, r.IGST, r.CGST, r.SGST, r.Cess});
  });
  FillSheet(book, 3, anx1[S::B2B], [](TSheetRowWriter& w, const TAnx1Row& r) {
    w.TaxedDocument(r);
    // TaxedDocument has filled columns 1 to 9, so the section's own columns start at 10.
    w.Text(10, r.HSN);
    w.Numbers(11, {r.Rate, r.TValue, r.IGST, r.CGST, r.SGST, r.Cess});
  });
  FillSheet(book, 4, anx1[S::Exp], [](TSheetRowWriter& w, const TAnx1Row& r) {
    w.Text(1, TSheetRowWriter::DocTypeText(r.DocType));
    w.Text(2, r.DocNo);
    w.Date(3, r.DocDate);
    w.Number(4, r.DocVal);
    w.Text(5, PayText(r.ExpType));
    w.Text(6, r.PortCode);
    w.Text(7, r.ShipBillNo);
    w.Date(8, r.ShipBillDate);
    w.Text(9, r.HSN);
    w.Numbers(10, {r.Rate, r.TValue, r.IGST, r.Cess});
  });
  FillSheet(book, 5, anx1[S::SEZ], [](TSheetRowWriter& w, const TAnx1Row& r) {
    w.Document(r);
    w.Text(8, PayText(r.ExpType));
    w.Hundred(9);
    // Answers whether a refund would be claimed: "Yes" for supplies with payment of tax, "No" for
    // those without.
    w.YesNo(10, r.ExpType != "WO");
    w.Text(11, r.HSN);
    w.Numbers(12, {r.Rate, r.TValue, r.IGST, r.Cess});
  });
  FillSheet(book, 6, anx1[S::DE], [](TSheetRowWriter& w, const TAnx1Row& r) {
    w.TaxedDocument(r);
    // The refund column again, here "Yes" for invoices and "No" for credit notes.
    w.YesNo(10, r.DocType == "I");
    w.Text(11, r.HSN);
    w.Numbers(12, {r.Rate, r.TValue, r.IGST, r.CGST, r.SGST, r.Cess});
  });
  FillSheet(book, 7, anx1[S::RC], [](TSheetRowWriter& w, const TAnx1Row& r) {
    w.Text(1, r.GSTIN);
    w.Text(2, r.Name);
    w.PlaceOfSupply(3, r.StateID);
    w.Hundred(4);
    w.YesNo(5, r.IGST > 0);
    w.Text(6, r.SupplyType == "Inter" ? "Inter-State" : "Intra-State");
    w.Text(7, r.HSN);
    w.Numbers(8, {r.Rate, r.TValue, r.IGST, r.CGST, r.SGST, r.Cess});
  });
  FillSheet(book, 8, anx1[S::IOS], [](TSheetRowWriter& w, const TAnx1Row& r) {
    w.PlaceOfSupply(1, r.StateID);
    w.Text(2, r.HSN);
    w.Numbers(3, {r.Rate, r.TValue, r.IGST, r.Cess});
  });
  FillSheet(book, 9, anx1[S::IOG], [](TSheetRowWriter& w, const TAnx1Row& r) {
    // A fixed text, since the import sets no document type on 3J rows.
    w.Text(1, "Bill of Entry");
    w.Text(2, r.PortCode);
    w.Text(3, r.DocNo);
    w.Date(4, r.DocDate);
    w.Number(5, r.DocVal);
    w.PlaceOfSupply(6, r.StateID);
    w.Text(7, r.HSN);
    w.Numbers(8, {r.Rate, r.TValue, r.IGST, r.Cess});
  });
  FillSheet(book, 11, anx1[S::EComm], [](TSheetRowWriter& w, const TAnx1Row& r) {
    w.Text(1, r.GSTIN);
    w.Text(2, r.Name);
    // Returns are written as their own amount beside the gross, and only Net and the taxes are
    // after deduction.
    w.Numbers(3, {r.Gross, r.Return, r.Net, r.IGST, r.CGST, r.SGST, r.Cess});
  });
}

}  // namespace tarn
