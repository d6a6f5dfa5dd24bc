#include "gst/sales/Gstr1Csv.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string_view>

#include "framework/DisplayFormat.h"
#include "framework/GeneralFunctionTax.h"
#include "gst/sales/Gstr1Json.h"
#include "gst/sales/Gstr1PortalLayout.h"
#include "gst/sales/Gstr1Sections.h"

namespace tarn {

namespace {

using K = TExportFieldKind;

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}
// Blanks and control characters off both ends.
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}
TValue Txt(const std::string& s) { return TValue{s}; }
TValue Num(double d) { return TValue{d}; }
TValue Int(long long i) { return TValue{i}; }
TValue Day(const TGstr1Row& r, const std::string& column) {
  const std::string s = r.S(column);
  return s.size() >= 10 ? TValue{s.substr(0, 10)} : TValue{};
}
TValue StateName(const TGstr1Row& r) { return Txt(StateLabelOfListIndex(r.S("StateID"))); }

// The offline tool's text of a B2B invoice type code, which its import takes
// (the texts "Regular", "Deemed Exports", "SEZ Exports with payment" of the
// first layout are refused row by row); a code outside the four leaves it empty.
std::string InvoiceTypeName(const std::string& code) {
  for (const char* known : {"01", "02", "03", "04"})
    if (code == known) return Gstr1ToolSupplyType(PortalInvoiceType(code));
  return {};
}
std::string DocType(const std::string& code) {
  if (code == "01") return "C";
  if (code == "02") return "D";
  if (code == "03") return "R";
  return {};
}
// The descriptions and kinds of documents as the offline tool's import takes
// them (ProperoIQ/gst-offline-tool, public/uiassets/js/returns/returns.fct.js,
// validateExcelMandatoryFields, cases 'nil' and 'doc_issue'): the first
// layout's "Intra- State supplies to registered persons", "Receipt voucher",
// "Refund voucher" and "Delivery Challan in cases other than by way of supply"
// are refused row by row.
std::string NilDescription(const std::string& code) {
  if (code == "01") return "Inter-State supplies to registered persons";
  if (code == "02") return "Intra-State supplies to registered persons";
  if (code == "03") return "Inter-State supplies to unregistered persons";
  if (code == "04") return "Intra-State supplies to unregistered persons";
  return {};
}
std::string DocumentKind(long long id) {
  static const char* const kinds[] = {"Invoices for outward supply",
                                      "Invoices for inward supply from unregistered person",
                                      "Revised Invoice",
                                      "Debit Note",
                                      "Credit Note",
                                      "Receipt Voucher",
                                      "Payment Voucher",
                                      "Refund Voucher",
                                      "Delivery Challan for job work",
                                      "Delivery Challan for supply on approval",
                                      "Delivery Challan in case of liquid gas",
                                      "Delivery Challan in case other than by way of supply (excluding at S no. 9 to 11)"};
  return id >= 1 && id <= static_cast<long long>(std::size(kinds)) ? kinds[id - 1] : "";
}

TExportTable Table(const std::string& name, std::vector<TExportField> fields) { return {name, std::move(fields), {}}; }

// A value as the files write it; a text holding the separator, a quote or a
// line break is quoted, so that it cannot shift the columns.
std::string CsvValue(const TExportField& f, const TValue& v) {
  switch (f.kind) {
    case K::Date:
      return CsvDate(std::holds_alternative<std::monostate>(v) ? std::string() : ValueToString(v));
    case K::Float:
      return CsvNumber(ValueToDouble(v));
    case K::Whole:
      return std::to_string(ValueToInteger(v));
    case K::Text:
      break;
  }
  const std::string s = std::holds_alternative<std::monostate>(v) ? std::string() : ValueToString(v);
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string quoted = "\"";
  for (char c : s) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

void TExportTable::Append(const std::vector<std::pair<std::string, TValue>>& values) {
  std::vector<TValue> row;
  for (const TExportField& f : fields) {
    TValue v = f.kind == K::Float ? TValue{0.0} : f.kind == K::Whole ? TValue{0LL} : TValue{};
    for (const auto& [name, value] : values)
      if (name == f.name) {
        v = value;
        if (f.kind == K::Float) v = TValue{ValueToDouble(value)};
        if (f.kind == K::Whole) v = TValue{ValueToInteger(value)};
      }
    if (f.kind == K::Text && std::holds_alternative<std::string>(v))
      v = TValue{QString::fromStdString(std::get<std::string>(v)).left(f.length).toStdString()};
    row.push_back(v);
  }
  rows.push_back(std::move(row));
}

std::string CsvDate(const std::string& stored) {
  if (stored.size() < 10) return {};
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const int m = std::atoi(stored.substr(5, 2).c_str());
  if (m < 1 || m > 12) return {};
  return stored.substr(8, 2) + "-" + months[m - 1] + "-" + stored.substr(2, 2);
}

std::string CsvNumber(double value) { return DisplayFigure(value, kPlain, TShownIn::Export); }

TGstr1ExportTables FillExportTables(TConnection& data, const TGstr1Period& period, const std::string& firmGSTIN) {
  TGstr1ExportTables t;
  t.B2B = Table("tbl_B2B", {{"GSTIN", K::Text, 15}, {"InvNo", K::Text, 16}, {"InvDate", K::Date}, {"InvAmt", K::Float},
                            {"StateName", K::Text, 50}, {"IsRC", K::Text, 1}, {"InvType", K::Text, 30},
                            {"eGSTIN", K::Text, 15}, {"GSTRate", K::Float}, {"TValue", K::Float}, {"Cess", K::Float},
                            {"PartyName", K::Text, 75}});
  t.B2CL = Table("tbl_B2CL", {{"InvNo", K::Text, 16}, {"InvDate", K::Date}, {"InvAmt", K::Float},
                              {"StateName", K::Text, 50}, {"GSTRate", K::Float}, {"TValue", K::Float},
                              {"Cess", K::Float}, {"eGSTIN", K::Text, 15}});
  t.B2CS = Table("tbl_B2CS", {{"Type", K::Text, 16}, {"StateName", K::Text, 50}, {"GSTRate", K::Float},
                              {"TValue", K::Float}, {"Cess", K::Float}, {"eGSTIN", K::Text, 15}});
  t.Exp = Table("tbl_Exp", {{"Type", K::Text, 15}, {"InvNo", K::Text, 16}, {"InvDate", K::Date}, {"InvAmt", K::Float},
                            {"PortCode", K::Text, 6}, {"SBillNo", K::Text, 16}, {"SBillDate", K::Date},
                            {"GSTRate", K::Float}, {"TValue", K::Float}, {"Cess", K::Float}});
  t.CnDnR = Table("tbl_CnDnR", {{"GSTIN", K::Text, 15}, {"InvNo", K::Text, 16}, {"InvDate", K::Date},
                                {"VouNo", K::Text, 16}, {"VouDate", K::Date}, {"DocType", K::Text, 1},
                                {"Reason", K::Text, 50}, {"StateName", K::Text, 50}, {"VValue", K::Float},
                                {"GSTRate", K::Float}, {"TValue", K::Float}, {"Cess", K::Float},
                                {"IsPre", K::Text, 1}, {"PartyName", K::Text, 75}, {"IsRC", K::Text, 1},
                                {"SupplyType", K::Text, 30}});
  t.CnDnUR = Table("tbl_CnDnUR", {{"Type", K::Text, 15}, {"VouNo", K::Text, 16}, {"VouDate", K::Date},
                                  {"DocType", K::Text, 1}, {"InvNo", K::Text, 16}, {"InvDate", K::Date},
                                  {"Reason", K::Text, 50}, {"StateName", K::Text, 50}, {"VValue", K::Float},
                                  {"GSTRate", K::Float}, {"TValue", K::Float}, {"Cess", K::Float},
                                  {"IsPre", K::Text, 1}});
  const std::vector<TExportField> advance = {
      {"StateName", K::Text, 50}, {"GSTRate", K::Float}, {"Advance", K::Float}, {"Cess", K::Float}};
  t.Adv = Table("tbl_Adv", advance);
  t.AdvAdj = Table("tbl_AdvAdj", advance);
  const std::vector<TExportField> hsn = {{"HSN", K::Text, 8}, {"Description", K::Text, 50}, {"Unit", K::Text, 50},
                                          {"Qty", K::Float},     {"Amount", K::Float},          {"GSTRate", K::Float},
                                          {"TValue", K::Float},  {"IGST", K::Float},            {"CGST", K::Float},
                                          {"SGST", K::Float},    {"Cess", K::Float}};
  t.HSN = Table("tbl_HSN", hsn);
  t.HSNRegistered = Table("tbl_HSN_B2B", hsn);
  t.HSNUnregistered = Table("tbl_HSN_B2C", hsn);
  t.Nil = Table("tbl_Nil", {{"Description", K::Text, 60}, {"Amt_Nil", K::Float}, {"Amt_Exe", K::Float},
                            {"Amt_Non", K::Float}});
  // The tool's longest kind of document is 81 characters: 60 would cut it.
  t.Doc = Table("tbl_Doc", {{"Description", K::Text, 90}, {"InvFrom", K::Text, 16}, {"InvTo", K::Text, 16},
                            {"iTotal", K::Whole}, {"iCancel", K::Whole}});
  t.Operators = Table("tbl_SupECO", {{"Nature", K::Text, 40}, {"GSTIN", K::Text, 15}, {"Name", K::Text, 75},
                                     {"NetValue", K::Float}, {"IGST", K::Float}, {"CGST", K::Float},
                                     {"SGST", K::Float}, {"Cess", K::Float}});

  t.hsnByRate = Gstr1HsnLayout(period) != TGstr1HsnLayout::ByItem;
  t.hsnByBuyer = Gstr1HsnLayout(period) == TGstr1HsnLayout::ByRateAndBuyer;
  t.notesOfTheirOwn = Gstr1NotesOfTheirOwn(period);
  t.operatorTable = Gstr1OperatorTable(period);
  // The offline tool takes the invoice and small-supply rows only without an
  // operator's GSTIN, in the return periods before the operators' table too
  // (its b2b, b2cl and b2cs rules refuse the row), so a late return of such a
  // period still imports; from January 2024 the operators' supplies stand in
  // their own table.
  TGstr1PeriodReader r(data, period);
  for (const TGstr1Row& b : r.Headers("G1_B2B"))
    for (const TGstr1Row& l : r.Lines("G1_B2BDtl", b))
      t.B2B.Append({{"GSTIN", Txt(Upper(b.S("GSTIN")))}, {"PartyName", Txt(b.S("PartyName"))},
                    {"InvNo", Txt(b.S("InvNo"))}, {"InvDate", Day(b, "InvDt")}, {"InvAmt", Num(b.N("InvAmt"))},
                    {"StateName", StateName(b)}, {"IsRC", Txt(b.S("IsRCharge").substr(0, 1))},
                    {"InvType", Txt(InvoiceTypeName(b.S("InvTypeID")))}, {"GSTRate", Num(l.N("Rate"))},
                    {"TValue", Num(l.N("TValue"))}, {"Cess", Num(l.N("Cess"))}});
  for (const TGstr1Row& b : r.Headers("G1_B2CL"))
    for (const TGstr1Row& l : r.Lines("G1_B2CLDtl", b))
      t.B2CL.Append({{"InvNo", Txt(b.S("InvNo"))}, {"InvDate", Day(b, "InvDt")}, {"InvAmt", Num(b.N("InvAmt"))},
                     {"StateName", StateName(b)}, {"GSTRate", Num(l.N("Rate"))}, {"TValue", Num(l.N("TValue"))},
                     {"Cess", Num(l.N("Cess"))}});
  for (const TGstr1SmallSupply& b : Gstr1SmallSupplies(r.Headers("G1_B2CS"), false))
    t.B2CS.Append({{"Type", Txt(b.type)}, {"StateName", Txt(StateLabelOfListIndex(b.stateID))},
                   {"GSTRate", Num(b.rate)}, {"TValue", Num(b.tvalue)}, {"Cess", Num(b.cess)}});
  for (const TGstr1OperatorSupply& o : Gstr1OperatorSupplies(data, period, firmGSTIN))
    t.Operators.Append({{"Nature", Txt(Gstr1Portal().operatorCollectsTax)}, {"GSTIN", Txt(o.gstin)},
                        {"Name", Txt(o.name)}, {"NetValue", Num(o.value)}, {"IGST", Num(o.igst)},
                        {"CGST", Num(o.cgst)}, {"SGST", Num(o.sgst)}, {"Cess", Num(o.cess)}});
  // A registered note is of the kind of the invoice it corrects, as in the JSON.
  const TGstr1NoteKinds noteKinds(data, period);
  for (const TGstr1Row& n : r.Headers("G1_CnDn", "R")) {
    const TGstr1NoteKind kind = noteKinds.Of(n);
    for (const TGstr1Row& l : r.Lines("G1_CnDnDtl", n))
      t.CnDnR.Append({{"GSTIN", Txt(Upper(n.S("GSTIN")))}, {"InvNo", Txt(n.S("InvNo"))}, {"InvDate", Day(n, "InvDt")},
                      {"VouNo", Txt(n.S("VouNo"))}, {"VouDate", Day(n, "VouDt")},
                      {"DocType", Txt(DocType(n.S("NoteTypeID")))}, {"Reason", Txt(n.S("RetReason"))},
                      {"StateName", StateName(n)}, {"VValue", Num(n.N("InvAmt"))}, {"GSTRate", Num(l.N("Rate"))},
                      {"TValue", Num(l.N("TValue"))}, {"Cess", Num(l.N("Cess"))}, {"IsRC", Txt(kind.rchrg)},
                      {"SupplyType", Txt(Gstr1ToolSupplyType(kind.invTyp))}});
  }
  for (const TGstr1Row& n : r.Headers("G1_CnDn", "U"))
    for (const TGstr1Row& l : r.Lines("G1_CnDnDtl", n))
      t.CnDnUR.Append({{"Type", Txt(n.S("VouTypeID"))}, {"VouNo", Txt(n.S("VouNo"))}, {"VouDate", Day(n, "VouDt")},
                       {"DocType", Txt(DocType(n.S("NoteTypeID")))}, {"InvNo", Txt(n.S("InvNo"))},
                       {"InvDate", Day(n, "InvDt")}, {"Reason", Txt(n.S("RetReason"))}, {"StateName", StateName(n)},
                       {"VValue", Num(n.N("InvAmt"))}, {"GSTRate", Num(l.N("Rate"))}, {"TValue", Num(l.N("TValue"))},
                       {"Cess", Num(l.N("Cess"))}});
  for (const TGstr1Row& e : r.Headers("G1_Exp"))
    for (const TGstr1Row& l : r.Lines("G1_ExpDtl", e))
      t.Exp.Append({{"Type", Txt(e.S("TypeID") == "01" ? "WPAY" : "WOPAY")}, {"InvNo", Txt(e.S("InvNo"))},
                    {"InvDate", Day(e, "InvDt")}, {"InvAmt", Num(e.N("InvAmt"))}, {"PortCode", Txt(e.S("PortCode"))},
                    {"SBillNo", Txt(e.S("SBillNo"))}, {"SBillDate", Day(e, "SBillDt")}, {"GSTRate", Num(l.N("Rate"))},
                    {"TValue", Num(l.N("TValue"))}, {"Cess", Num(l.N("Cess"))}});
  for (const TGstr1Row& h : r.Headers("G1_HSN")) {
    // The unit and quantity as every file of the period writes them: a code
    // of services "NA" and 0, another's quantity to the portal's decimals.
    const std::string unit = Gstr1ServiceCode(period, h.S("HSNCode"))
                                 ? Gstr1HsnUnit(period, h.S("HSNCode"), h.S("UnitID"))
                                 : h.S("UnitID") + "-" + h.S("UnitName");
    (!t.hsnByBuyer ? t.HSN : h.S("Tag") == "R" ? t.HSNRegistered : t.HSNUnregistered).Append({{"HSN", Txt(Trim(h.S("HSNCode")))},
                  {"Description", Txt(LettersDigitsOrSpace(QString::fromStdString(h.S("ItemName")).left(30).toStdString()))},
                  {"Unit", Txt(unit)},
                  {"Qty", Num(Gstr1HsnQuantity(period, h.S("HSNCode"), h.N("Qty")))},
                  {"Amount", Num(h.N("Amount"))}, {"GSTRate", Num(h.N("Rate"))}, {"TValue", Num(h.N("TValue"))},
                  {"IGST", Num(h.N("IGST"))},
                  {"CGST", Num(h.N("CGST"))}, {"SGST", Num(h.N("SGST"))}, {"Cess", Num(h.N("Cess"))}});
  }
  for (const TGstr1Row& n : r.Headers("G1_Nil"))
    t.Nil.Append({{"Description", Txt(NilDescription(n.S("SuppTypeID")))}, {"Amt_Nil", Num(n.N("NilAmt"))},
                  {"Amt_Exe", Num(n.N("ExeAmt"))}, {"Amt_Non", Num(n.N("NGSTAmt"))}});
  for (auto [tag, table] : {std::pair<const char*, TExportTable*>{"R", &t.Adv}, {"A", &t.AdvAdj}})
    for (const TGstr1Row& a : r.Headers("G1_Adv", tag))
      for (const TGstr1Row& l : r.Lines("G1_AdvDtl", a))
        table->Append({{"StateName", StateName(a)}, {"GSTRate", Num(l.N("Rate"))}, {"Advance", Num(l.N("Amount"))},
                       {"Cess", Num(l.N("Cess"))}});
  for (const TGstr1Row& d : r.Headers("G1_Doc")) {
    const std::string name = DocumentKind(d.I("InvoiceID"));
    for (const TGstr1Row& l : r.Lines("G1_DocDtl", d))
      t.Doc.Append({{"Description", Txt(name)}, {"InvFrom", Txt(l.S("InvFrom"))}, {"InvTo", Txt(l.S("InvTo"))},
                    {"iTotal", Int(l.I("iTotal"))}, {"iCancel", Int(l.I("iCancel"))}});
  }
  return t;
}

std::vector<std::filesystem::path> WriteGstr1Csv(const TGstr1ExportTables& t, const std::filesystem::path& folder) {
  struct TFile {
    const char* name;
    const char* header;
    const TExportTable& table;
    std::vector<std::string> fields;
    const char* fixed;  // a fixed last value, when the file has one
  };
  const char* const hsnHeader =
      "HSN,Description,UQC,Total Quantity,Total Value,Rate,Taxable Value,Integrated Tax Amount,"
      "Central Tax Amount,State/UT Tax Amount,Cess Amount,";
  const std::vector<std::string> hsnFields = {"HSN",    "Description", "Unit", "Qty",  "Amount", "GSTRate",
                                                     "TValue", "IGST",        "CGST", "SGST", "Cess"};
  const TFile files[] = {
      {"b2b.csv",
       "GSTIN/UIN of Recipient,Receiver Name,Invoice Number,Invoice date,Invoice Value,Place Of Supply,Reverse Charge,"
       "Invoice Type,E-Commerce GSTIN,Rate,Taxable Value,Cess Amount,",
       t.B2B,
       {"GSTIN", "PartyName", "InvNo", "InvDate", "InvAmt", "StateName", "IsRC", "InvType", "eGSTIN", "GSTRate",
        "TValue", "Cess"},
       nullptr},
      {"b2cl.csv",
       "Invoice Number,Invoice date,Invoice Value,Place Of Supply,Rate,Taxable Value,Cess Amount,E-Commerce GSTIN,",
       t.B2CL,
       {"InvNo", "InvDate", "InvAmt", "StateName", "GSTRate", "TValue", "Cess", "eGSTIN"},
       nullptr},
      {"b2cs.csv", "Type,Place Of Supply,Rate,Taxable Value,Cess Amount,E-Commerce GSTIN,", t.B2CS,
       {"Type", "StateName", "GSTRate", "TValue", "Cess", "eGSTIN"}, nullptr},
      // From 2020-21 the notes' files carry the note's own place, reverse
      // charge and supply type in today's headers, in the order of the tool's
      // note summaries (ProperoIQ/gst-offline-tool, public/pages/returns/gstr1/cdnr/summary.html and
      // cdnur/summary.html; the headers public/lang/returns/translation-en.json's LBL_DEBIT_CREDIT_NOTE_NO,
      // LBL_DEBIT_CREDIT_NOTE_DATE, LBL_NOTE_TYP, LBL_POS_Excel, LBL_RECHRG, LBL_NT_SPLY_TY,
      // LBL_NOTE_VAL_Excel, LBL_UR_TYPE, by which returns.fct.js reads them); the tool takes an absent
      // "Applicable % of Tax Rate" as 100. The years before keep the first headers.
      t.notesOfTheirOwn
          ? TFile{"cdnr.csv",
                  "GSTIN/UIN of Recipient,Receiver Name,Note Number,Note Date,Note Type,Place Of Supply,Reverse Charge,"
                  "Note Supply Type,Note Value,Rate,Taxable Value,Cess Amount,",
                  t.CnDnR,
                  {"GSTIN", "PartyName", "VouNo", "VouDate", "DocType", "StateName", "IsRC", "SupplyType", "VValue",
                   "GSTRate", "TValue", "Cess"},
                  nullptr}
          : TFile{"cdnr.csv",
                  "GSTIN/UIN of Recipient,Invoice/Advance Receipt Number,Invoice/Advance Receipt date,"
                  "Note/Refund Voucher Number,Note/Refund Voucher date,Document Type,Reason For Issuing document,"
                  "Place Of Supply,Note/Refund Voucher Value,Rate,Taxable Value,Cess Amount,Pre GST,",
                  t.CnDnR,
                  {"GSTIN", "InvNo", "InvDate", "VouNo", "VouDate", "DocType", "Reason", "StateName", "VValue",
                   "GSTRate", "TValue", "Cess"},
                  "N"},
      t.notesOfTheirOwn
          ? TFile{"cdnur.csv",
                  "UR Type,Note Number,Note Date,Note Type,Place Of Supply,Note Value,Rate,Taxable Value,Cess Amount,",
                  t.CnDnUR,
                  {"Type", "VouNo", "VouDate", "DocType", "StateName", "VValue", "GSTRate", "TValue", "Cess"},
                  nullptr}
          : TFile{"cdnur.csv",
                  "UR Type,Note/Refund Voucher Number,Note/Refund Voucher date,Document Type,"
                  "Invoice/Advance Receipt Number,Invoice/Advance Receipt date,Reason For Issuing document,"
                  "Place Of Supply,Note/Refund Voucher Value,Rate,Taxable Value,Cess Amount,Pre GST,",
                  t.CnDnUR,
                  {"Type", "VouNo", "VouDate", "DocType", "InvNo", "InvDate", "Reason", "StateName", "VValue",
                   "GSTRate", "TValue", "Cess"},
                  "N"},
      // An export's cess beside its taxable value (the tool's 'exp' reads "Cess Amount").
      {"exp.csv",
       "Export Type,Invoice Number,Invoice date,Invoice Value,Port Code,Shipping Bill Number,Shipping Bill Date,Rate,"
       "Taxable Value,Cess Amount,",
       t.Exp,
       {"Type", "InvNo", "InvDate", "InvAmt", "PortCode", "SBillNo", "SBillDate", "GSTRate", "TValue", "Cess"},
       nullptr},
      // From the layout by rate the tool reads each row's "Rate" (ProperoIQ/gst-offline-tool,
      // utility/returnStructure.js, case 'hsn'); from May 2025 the two lists stand in the files
      // of its tabs 'hsn(b2b)' and 'hsn(b2c)', which read the same columns by name.
      t.hsnByRate ? TFile{"hsn.csv", hsnHeader, t.HSN, hsnFields, nullptr}
                  : TFile{"hsn.csv",
                          "HSN,Description,UQC,Total Quantity,Total Value,Taxable Value,Integrated Tax Amount,"
                          "Central Tax Amount,State/UT Tax Amount,Cess Amount,",
                          t.HSN,
                          {"HSN", "Description", "Unit", "Qty", "Amount", "TValue", "IGST", "CGST", "SGST", "Cess"},
                          nullptr},
      {"hsn(b2b).csv", hsnHeader, t.HSNRegistered, hsnFields, nullptr},
      {"hsn(b2c).csv", hsnHeader, t.HSNUnregistered, hsnFields, nullptr},
      // The headers by which the tool reads the values (returns.fct.js, case 'nil' and getInv
      // 'nil'; 'doc_issue'): under the first layout's "Exempted (other than nil rated/non GST
      // supply )" and "Non-GST supplies" it read 0, under "Nature  of Document" no kind.
      {"exemp.csv",
       "Description,Nil Rated Supplies,Exempted(other than nil rated/non GST supply),Non-GST Supplies,", t.Nil,
       {"Description", "Amt_Nil", "Amt_Exe", "Amt_Non"}, nullptr},
      {"at.csv", "Place Of Supply,Rate,Gross Advance Received,Cess Amount,", t.Adv,
       {"StateName", "GSTRate", "Advance", "Cess"}, nullptr},
      {"atadj.csv", "Place Of Supply,Rate,Gross Advance Adjusted,Cess Amount,", t.AdvAdj,
       {"StateName", "GSTRate", "Advance", "Cess"}, nullptr},
      {"docs.csv", "Nature of Document,Sr. No. From,Sr. No. To,Total Number,Cancelled", t.Doc,
       {"Description", "InvFrom", "InvTo", "iTotal", "iCancel"}, nullptr},
      // The headers by which the tool's 'supeco' reads a row (ProperoIQ/gst-offline-tool,
      // utility/returnStructure.js, getInv case 'supeco').
      {"supeco.csv",
       "Nature of Supply,GSTIN of E-Commerce Operator,E-Commerce Operator Name,Net value of supplies,Integrated tax,"
       "Central tax,State/UT tax,Cess,",
       t.Operators,
       {"Nature", "GSTIN", "Name", "NetValue", "IGST", "CGST", "SGST", "Cess"},
       nullptr},
  };
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::vector<std::filesystem::path> written;
  for (const TFile& f : files) {
    // The period writes either the one HSN file or the two.
    const bool split = std::string_view(f.name).starts_with("hsn(");
    if (std::string_view(f.name).starts_with("hsn") && split != t.hsnByBuyer) continue;
    if (std::string_view(f.name) == "supeco.csv" && !t.operatorTable) continue;
    std::string text = std::string(f.header) + "\r\n";
    for (const auto& row : f.table.rows) {
      std::string line;
      for (size_t i = 0; i < f.fields.size(); ++i) {
        auto at = std::find_if(f.table.fields.begin(), f.table.fields.end(),
                               [&](const TExportField& x) { return x.name == f.fields[i]; });
        const size_t column = static_cast<size_t>(at - f.table.fields.begin());
        line += (i ? "," : "") + CsvValue(*at, row[column]);
      }
      if (f.fixed) line += std::string(",") + f.fixed;
      // Every line ends as its header does: the offline tool's reader keeps a
      // line only of the header's count of fields, so a documents-issued row
      // ending in a comma under a header without one, or a note's "N" without
      // the comma its header ends in, would not be imported at all.
      if (std::string_view(f.header).ends_with(',')) line += ",";
      text += line + "\r\n";
    }
    const std::filesystem::path file = folder / f.name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error("Cannot write " + file.string());
    written.push_back(file);
  }
  return written;
}

}  // namespace tarn
