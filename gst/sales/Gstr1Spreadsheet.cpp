/*
 * Builds the blank GSTR-1 and challan workbooks and fills the GSTR-1 ones, either from ready
 * export tables for a month or quarter, or straight from the work tables for a year. The templates
 * and the fillers are tied only by position: a sheet's number is its place in the list that
 * MonthSheets or YearSheets returns, counted from 1, and a column's number is its place among that
 * sheet's headings. A filler must therefore be given a workbook with the sheet order of its own
 * template. Headings stand in row 4 and data starts in row 5. Each filler opens the workbook once,
 * writes its sheets one after another and saves at the end, so an exception on the way skips the
 * save.
 */
#include "gst/sales/Gstr1Spreadsheet.h"

#include <xlsxwriter.h>

#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/ReturnWorkbooks.h"
#include "gst/sales/Gstr1Sections.h"
#include "platform/Messages.h"
#include "platform/WorkbookEditor.h"

namespace tarn {

namespace {

// The help sheet has a title and no headings, but it takes number 1, which is why the data sheets
// start at 2.
TTemplateSheet Help(const std::string& what) {
  return {"Help Instruction", what,
          {}};
}

// The order here is what MonthLayout's sheet numbers refer to. Adding, dropping or moving an entry
// shifts every sheet after it, so both must change together.
std::vector<TTemplateSheet> MonthSheets() {
  const std::vector<std::string> b2b = {"GSTIN/UIN of Recipient", "Receiver Name", "Invoice Number", "Invoice date",
                                        "Invoice Value", "Place Of Supply", "Reverse Charge",
                                        "Applicable % of Tax Rate", "Invoice Type", "E-Commerce GSTIN", "Rate",
                                        "Taxable Value", "Cess Amount"};
  const std::vector<std::string> advance = {"Place Of Supply", "Applicable % of Tax Rate", "Rate",
                                            "Gross Advance Received", "Cess Amount"};
  // Received and adjusted advances share their headings except the amount's, at index 3 here. The
  // yearly list has no percentage column, so there the same heading is at index 2.
  std::vector<std::string> adjusted = advance;
  adjusted[3] = "Gross Advance Adjusted";
  const std::vector<std::string> hsn = {"HSN", "Description", "UQC", "Total Quantity", "Total Value", "Rate",
                                        "Taxable Value", "Integrated Tax Amount", "Central Tax Amount",
                                        "State/UT Tax Amount", "Cess Amount"};
  // Each notes sheet takes a number of its own, so b2b is 2, its notes 3 and b2cl 4. The sheets
  // from exemp onwards have none, and their numbers run on without gaps: 18, 19, 20.
  auto notes = [](const std::string& name) {
    return TTemplateSheet{name + " notes", "Notes on " + name, {"Field", "Help"}};
  };
  return {Help("GSTR-1 Excel Workbook Template"),
          {"b2b", "Summary For B2B(4)", b2b},
          notes("b2b"),
          {"b2cl", "Summary For B2CL(5)",
           {"Invoice Number", "Invoice date", "Invoice Value", "Place Of Supply", "Applicable % of Tax Rate", "Rate",
            "Taxable Value", "Cess Amount", "E-Commerce GSTIN"}},
          notes("b2cl"),
          {"b2cs", "Summary For B2CS(7)",
           {"Type", "Place Of Supply", "Applicable % of Tax Rate", "Rate", "Taxable Value", "Cess Amount",
            "E-Commerce GSTIN"}},
          notes("b2cs"),
          {"cdnr", "Summary For CDNR(9B)",
           {"GSTIN/UIN of Recipient", "Receiver Name", "Note Number", "Note Date", "Note Type", "Place Of Supply",
            "Reverse Charge", "Note Supply Type", "Note Value", "Applicable % of Tax Rate", "Rate", "Taxable Value",
            "Cess Amount"}},
          notes("cdnr"),
          {"cdnur", "Summary For CDNUR(9B)",
           {"UR Type", "Note Number", "Note Date", "Note Type", "Place Of Supply", "Note Value",
            "Applicable % of Tax Rate", "Rate", "Taxable Value", "Cess Amount"}},
          notes("cdnur"),
          {"exp", "Summary For EXP(6)",
           {"Export Type", "Invoice Number", "Invoice date", "Invoice Value", "Port Code", "Shipping Bill Number",
            "Shipping Bill Date", "Rate", "Taxable Value", "Cess Amount"}},
          notes("exp"),
          {"at", "Summary For Advance Received (11B)", advance},
          notes("at"),
          {"atadj", "Summary For Advance Adjusted (11B)", adjusted},
          notes("atadj"),
          {"exemp", "Summary For Nil rated, exempted and non GST outward supplies (8)",
           {"Description", "Nil Rated Supplies", "Exempted(other than nil rated/non GST supply)",
            "Non-GST Supplies"}},
          // The summary by rate names each row's rate; from May 2025 it stands in two
          // sheets by the buyers' registration, as the offline tool's tabs take it.
          {"hsn", "Summary For HSN(12)", hsn},
          {"hsn(b2b)", "Summary For HSN(12) - B2B", hsn},
          {"hsn(b2c)", "Summary For HSN(12) - B2C", hsn},
          {"docs", "Summary of documents issued during the tax period (13)",
           {"Nature of Document", "Sr. No. From", "Sr. No. To", "Total Number", "Cancelled"}},
          // From January 2024 the supplies made through each e-commerce operator.
          {"supeco", "Summary For Supplies made through E-Commerce Operators (14)",
           {"Nature of Supply", "GSTIN of E-Commerce Operator", "E-Commerce Operator Name", "Net value of supplies",
            "Integrated tax", "Central tax", "State/UT tax", "Cess"}}};
}

// The HSN sheet's headings of a period before the summary by rate, which
// names no rate and gives each row's value.
const std::vector<std::string>& HsnByItemHeadings() {
  // The ten headings leave out Rate, so Taxable Value and those after it move one column left. The
  // empty eleventh text blanks the last heading of the template's hsn sheet, which has eleven;
  // without it "Cess Amount" would stand twice.
  static const std::vector<std::string> headings = {
      "HSN",          "Description", "UQC", "Total Quantity", "Total Value", "Taxable Value", "Integrated Tax Amount",
      "Central Tax Amount", "State/UT Tax Amount", "Cess Amount", ""};
  return headings;
}

// Without notes sheets the numbers differ from the monthly workbook: cdnr is sheet 5 here and 8
// there. FillGstr1YearWorkbook uses these numbers and this order of columns.
std::vector<TTemplateSheet> YearSheets() {
  const std::vector<std::string> advance = {"Place Of Supply", "Rate", "Gross Advance Received", "Cess Amount"};
  std::vector<std::string> adjusted = advance;
  adjusted[2] = "Gross Advance Adjusted";
  return {Help("GSTR-1 Excel Workbook Template (Yearly)"),
          {"b2b", "Summary For B2B(4)",
           {"GSTIN/UIN of Recipient", "Receiver Name", "Invoice Number", "Invoice date", "Invoice Value",
            "Place Of Supply", "Reverse Charge", "Invoice Type", "E-Commerce GSTIN", "Rate", "Taxable Value",
            "Cess Amount"}},
          {"b2cl", "Summary For B2CL(5)",
           {"Invoice Number", "Invoice date", "Invoice Value", "Place Of Supply", "Rate", "Taxable Value",
            "Cess Amount", "E-Commerce GSTIN"}},
          {"b2cs", "Summary For B2CS(7)",
           {"Type", "Place Of Supply", "Rate", "Taxable Value", "Cess Amount", "E-Commerce GSTIN"}},
          {"cdnr", "Summary For CDNR(9B)",
           {"GSTIN/UIN of Recipient", "Invoice/Advance Receipt Number", "Invoice/Advance Receipt date",
            "Refund Voucher Number", "Refund Voucher date", "Document Type", "Reason For Issuing document",
            "Place Of Supply", "Refund Voucher Value", "Rate", "Taxable Value", "Cess Amount"}},
          {"cdnur", "Summary For CDNUR(9B)",
           {"UR Type", "Note/Refund Voucher Number", "Note/Refund Voucher date", "Document Type",
            "Invoice/Advance Receipt Number", "Invoice/Advance Receipt date", "Reason For Issuing document",
            "Place Of Supply", "Note/Refund Voucher Value", "Rate", "Taxable Value", "Cess Amount"}},
          {"exp", "Summary For EXP(6)",
           {"Export Type", "Invoice Number", "Invoice date", "Invoice Value", "Port Code", "Shipping Bill Number",
            "Shipping Bill Date", "Rate", "Taxable Value", "Cess Amount"}},
          {"at", "Summary For Advance Received (11B)", advance},
          {"atadj", "Summary For Advance Adjusted (11B)", adjusted},
          {"exemp", "Summary For Nil rated, exempted and non GST outward supplies (8)",
           {"Description", "Nil Rated Supplies", "Exempted(other than nil rated/non GST supply)",
            "Non-GST Supplies"}},
          {"hsn", "Summary For HSN(12)",
           {"HSN", "Description", "UQC", "Total Quantity", "Total Value", "Taxable Value", "Integrated Tax Amount",
            "Central Tax Amount", "State/UT Tax Amount", "Cess Amount"}},
          {"docs", "Summary of documents issued during the tax period (13)",
           {"Nature of Document", "Sr. No. From", "Sr. No. To", "Total Number", "Cancelled", "Net Issued"}}};
}

// Rows and columns are counted from 0 here, as libxlsxwriter does, while the calls on
// TWorkbookEditor further down count columns from 1.
void WriteChallanTemplate(const std::filesystem::path& file) {
  lxw_workbook* book = workbook_new(file.string().c_str());
  if (!book) throw std::runtime_error("Cannot write " + file.string());
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Challan Summary");
  worksheet_write_string(sheet, 0, 0, "GSTR-3B Challan Summary", bold);
  worksheet_write_string(sheet, 1, 0, "Firm Name", bold);
  worksheet_write_string(sheet, 2, 0, "GSTIN", bold);
  worksheet_write_string(sheet, 3, 0, "Year", bold);
  const char* groups[] = {"Tax", "Interest", "Penalty", "Fees", "Other"};
  const char* heads[] = {"IGST", "CGST", "SGST", "Cess"};
  worksheet_write_string(sheet, 6, 0, "Date", bold);
  worksheet_write_string(sheet, 6, 1, "Total", bold);
  // Five groups of four tax heads follow Date and Total. Group g starts at column 2 + 4g, so
  // Interest (g = 1) starts at 6 and its Cess is at 9; the last head, Cess of Other, is at 21, the
  // last column given a width below.
  for (int g = 0; g < 5; ++g) {
    worksheet_write_string(sheet, 5, static_cast<lxw_col_t>(2 + g * 4), groups[g], bold);
    for (int h = 0; h < 4; ++h) worksheet_write_string(sheet, 6, static_cast<lxw_col_t>(2 + g * 4 + h), heads[h], bold);
  }
  worksheet_set_column(sheet, 0, 21, 13, nullptr);
  // Keeps the seven rows down to the tax heads and the date column in view while the sheet
  // scrolls.
  worksheet_freeze_panes(sheet, 7, 1);
  // libxlsxwriter writes the file only on closing, so a full disk or an unwritable path may show
  // up here and not at workbook_new. The call also frees the workbook with its sheet and format,
  // so none of them may be used afterwards.
  if (workbook_close(book) != LXW_NO_ERROR) throw std::runtime_error("Cannot write " + file.string());
}

// One written column: the cell's column and the export table's field, or a
// fixed text when the field is empty.
struct TColumn {
  // Counted from 1, matching the place of the heading in the template's list.
  int column;
  // Must be the name of a field of the section's export table, spelt exactly; FieldIndex throws
  // otherwise.
  std::string field;
  std::string fixed = {};
};

// Ties one sheet of the monthly template to one export table and says which field goes into which
// column.
struct TSheetLayout {
  int sheet;
  // A pointer to a member, not to a table: the layout names the section, and FillGstr1Workbook
  // applies it to the tables it was given.
  const TExportTable TGstr1ExportTables::*table;
  std::vector<TColumn> columns;
};

// The sheets of the period's tables: the HSN sheet without a rate before the
// summary by rate, as the period's CSV file and JSON are.
std::vector<TSheetLayout> MonthLayout(const TGstr1ExportTables& tables) {
  using T = TGstr1ExportTables;
  // Matches the eleven headings of the template's hsn sheets, with the rate sixth.
  const std::vector<TColumn> hsn = {{1, "HSN"},    {2, "Description"}, {3, "Unit"}, {4, "Qty"},  {5, "Amount"},
                                    {6, "GSTRate"}, {7, "TValue"},     {8, "IGST"}, {9, "CGST"}, {10, "SGST"},
                                    {11, "Cess"}};
  // Matches HsnByItemHeadings: with no rate, TValue moves from column 7 to 6 and Cess from 11 to
  // 10. Change the two together, or values stand under the wrong headings.
  const std::vector<TColumn> hsnByItem = {{1, "HSN"},    {2, "Description"}, {3, "Unit"}, {4, "Qty"},
                                          {5, "Amount"}, {6, "TValue"},      {7, "IGST"}, {8, "CGST"},
                                          {9, "SGST"},   {10, "Cess"}};
  // The sheet numbers skip the notes sheets. The column numbers skip "Applicable % of Tax Rate",
  // which is left unwritten: column 8 of b2b, 5 of b2cl, 3 of b2cs, 10 of cdnr, 7 of cdnur and 2
  // of both advance sheets.
  return {
      {2, &T::B2B, {{1, "GSTIN"}, {2, "PartyName"}, {3, "InvNo"}, {4, "InvDate"}, {5, "InvAmt"}, {6, "StateName"},
                    {7, "IsRC"}, {9, "InvType"}, {10, "eGSTIN"}, {11, "GSTRate"}, {12, "TValue"}, {13, "Cess"}}},
      {4, &T::B2CL, {{1, "InvNo"}, {2, "InvDate"}, {3, "InvAmt"}, {4, "StateName"}, {6, "GSTRate"}, {7, "TValue"},
                     {8, "Cess"}, {9, "eGSTIN"}}},
      {6, &T::B2CS, {{1, "Type"}, {2, "StateName"}, {4, "GSTRate"}, {5, "TValue"}, {6, "Cess"}, {7, "eGSTIN"}}},
      // The reverse charge and note supply type of the note's invoice, in the
      // tool's texts (a fixed "N" and "Regular" were refused or wrong).
      {8, &T::CnDnR, {{1, "GSTIN"}, {2, "PartyName"}, {3, "VouNo"}, {4, "VouDate"}, {5, "DocType"}, {6, "StateName"},
                      {7, "IsRC"}, {8, "SupplyType"}, {9, "VValue"}, {11, "GSTRate"}, {12, "TValue"}, {13, "Cess"}}},
      {10, &T::CnDnUR, {{1, "Type"}, {2, "VouNo"}, {3, "VouDate"}, {4, "DocType"}, {5, "StateName"}, {6, "VValue"},
                        {8, "GSTRate"}, {9, "TValue"}, {10, "Cess"}}},
      {12, &T::Exp, {{1, "Type"}, {2, "InvNo"}, {3, "InvDate"}, {4, "InvAmt"}, {5, "PortCode"}, {6, "SBillNo"},
                     {7, "SBillDate"}, {8, "GSTRate"}, {9, "TValue"}, {10, "Cess"}}},
      {14, &T::Adv, {{1, "StateName"}, {3, "GSTRate"}, {4, "Advance"}, {5, "Cess"}}},
      {16, &T::AdvAdj, {{1, "StateName"}, {3, "GSTRate"}, {4, "Advance"}, {5, "Cess"}}},
      {18, &T::Nil, {{1, "Description"}, {2, "Amt_Nil"}, {3, "Amt_Exe"}, {4, "Amt_Non"}}},
      {19, &T::HSN, tables.hsnByRate ? hsn : hsnByItem},
      {20, &T::HSNRegistered, hsn},
      {21, &T::HSNUnregistered, hsn},
      {22, &T::Doc, {{1, "Description"}, {2, "InvFrom"}, {3, "InvTo"}, {4, "iTotal"}, {5, "iCancel"}}},
      {23, &T::Operators, {{1, "Nature"}, {2, "GSTIN"}, {3, "Name"}, {4, "NetValue"}, {5, "IGST"}, {6, "CGST"},
                           {7, "SGST"}, {8, "Cess"}}}};
}

// Gives the position of a field, which is also the position of its value in each row of the table.
// A missing name is a mistake in the layout, not in the data, hence the logic_error.
size_t FieldIndex(const TExportTable& table, const std::string& name) {
  for (size_t i = 0; i < table.fields.size(); ++i)
    if (table.fields[i].name == name) return i;
  throw std::logic_error(table.name + " has no field " + name);
}

// The field's kind, not the type the value happens to hold, decides the sort of cell, so a number
// kept as text still goes out as a number in a Float or Whole column.
void WriteValue(TWorkbookEditor& book, int sheet, int row, int column, const TExportField& f, const TValue& v) {
  // Only the Date and Text branches look at this: a null there becomes an empty text before any
  // conversion to string.
  const bool none = std::holds_alternative<std::monostate>(v);
  switch (f.kind) {
    case TExportFieldKind::Float:
      book.SetNumber(sheet, row, column, ValueToDouble(v));
      return;
    case TExportFieldKind::Whole:
      book.SetInteger(sheet, row, column, ValueToInteger(v));
      return;
    case TExportFieldKind::Date:
      book.SetText(sheet, row, column, CsvDate(none ? std::string() : ValueToString(v)));
      return;
    case TExportFieldKind::Text:
      book.SetText(sheet, row, column, none ? std::string() : ValueToString(v));
      return;
  }
}

}  // namespace

void WriteGstSpreadsheetTemplates(const std::filesystem::path& folder) {
  std::error_code ec;
  // An existing folder is no error. With the error code passed in, a failure to create the folder
  // does not throw here, and the writers below go on to try their files.
  std::filesystem::create_directories(folder, ec);
  WriteTemplate(folder / kGstr1MonthTemplate, MonthSheets());
  WriteTemplate(folder / kGstr1YearTemplate, YearSheets());
  WriteChallanTemplate(folder / kChallanTemplate);
}

// Writes the period's export tables into a workbook laid out as the monthly template. Rows are
// written from 5 downwards and nothing below the last one is cleared, so rows of an earlier,
// longer filling are not removed here.
void FillGstr1Workbook(const TGstr1ExportTables& tables, const std::filesystem::path& file) {
  TWorkbookEditor book(file);
  // The template carries the headings with a rate. For a period without the summary by rate, sheet
  // 19 gets its other headings here, under the same flag by which MonthLayout picks the columns.
  if (!tables.hsnByRate) {
    const std::vector<std::string>& headings = HsnByItemHeadings();
    for (size_t c = 0; c < headings.size(); ++c) book.SetText(19, 4, static_cast<int>(c + 1), headings[c]);
  }
  for (const TSheetLayout& s : MonthLayout(tables)) {
    const TExportTable& table = tables.*(s.table);
    // Starts again for each sheet, just below the headings in row 4.
    int row = 5;
    for (const std::vector<TValue>& values : table.rows) {
      for (const TColumn& c : s.columns) {
        if (c.field.empty()) {
          book.SetText(s.sheet, row, c.column, c.fixed);
          continue;
        }
        // Looked up for each cell, so a wrong field name in the layout shows only when its table
        // has at least one row. The index serves both the field's kind and the value, which relies
        // on every row holding its values in the order of the fields.
        const size_t i = FieldIndex(table, c.field);
        WriteValue(book, s.sheet, row, c.column, table.fields[i], values[i]);
      }
      ++row;
    }
  }
  book.Save();
}


namespace {

// Changes only the letters a to z, whatever the locale; the bytes of other UTF-8 characters pass
// through as they are.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}
// Takes off spaces only, not tabs or line ends. For "  1001 " the first other character is at 2
// and the last at 5, so four characters are kept. A text that is empty or all spaces returns
// early, since there is no position to cut from.
std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}
// Compares the whole text, so "1" does not match "01". An unknown or empty code gives an empty
// text, and the cell is left blank instead of stopping the workbook.
std::string Coded(const std::string& code, const std::vector<std::pair<const char*, const char*>>& texts) {
  for (const auto& [c, text] : texts)
    if (code == c) return text;
  return {};
}
std::string InvoiceType(const std::string& code) {
  return Coded(code, {{"01", "Regular"},
                      {"02", "Deemed Exports"},
                      {"03", "SEZ Exports with payment"},
                      {"04", "SEZ exports without payment"}});
}
std::string NoteType(const std::string& code) { return Coded(code, {{"01", "C"}, {"02", "D"}, {"03", "R"}}); }
std::string NilType(const std::string& code) {
  return Coded(code, {{"01", "Inter-State supplies to registered persons"},
                      {"02", "Intra- State supplies to registered persons"},
                      {"03", "Inter-State supplies to unregistered persons"},
                      {"04", "Intra-State supplies to unregistered persons"}});
}
// Ids count from 1: id 1 is the first name in the list. Zero, a negative id or one past the end
// gives an empty text, and the range is checked before the cast to an unsigned index.
std::string DocumentKind(long long id) {
  const auto& names = DocumentKindNames();
  return id >= 1 && id <= static_cast<long long>(names.size()) ? names[static_cast<size_t>(id - 1)] : std::string();
}

// One spreadsheet row of the yearly workbook: the header and, for a section with lines, one line.
class TYearRow {
 public:
  // Keeps a reference to the editor, so the object must not outlive it; FillYearSheet makes a new
  // one for each spreadsheet row.
  TYearRow(TWorkbookEditor& book, int sheet, int row) : book_(book), sheet_(sheet), row_(row) {}
  void Text(int column, const std::string& text) { book_.SetText(sheet_, row_, column, text); }
  // Passes only the first ten characters on, so a time stored after the date is dropped. A shorter
  // text, such as an empty one, counts as no date, and no partial date reaches CsvDate.
  void Date(int column, const TGstr1Row& r, const char* field) {
    const std::string stored = r.S(field);
    Text(column, CsvDate(stored.size() >= 10 ? stored.substr(0, 10) : std::string()));
  }
  // An empty value (a job-work item's quantity the year never counts) is written as the number 0.
  void Number(int column, const TGstr1Row& r, const char* field) { book_.SetNumber(sheet_, row_, column, r.N(field)); }
  void Whole(int column, const TGstr1Row& r, const char* field) { book_.SetInteger(sheet_, row_, column, r.I(field)); }
  // Needs a StateID column in the row it is given, which is why the callers pass the header and
  // not the line.
  void Place(int column, const TGstr1Row& r) { Text(column, StateLabelOfListIndex(r.S("StateID"))); }

 private:
  TWorkbookEditor& book_;
  int sheet_, row_;
};

// Columns 7 to 12 of both notes sheets: reason, place, value, and the line's rate, taxable value and cess.
void NoteTail(TYearRow& r, const TGstr1Row& h, const TGstr1Row& l) {
  // Both yearly notes sheets order their first six columns differently but agree from the seventh
  // on. The first three values here come from the header h, the last three from the line l.
  r.Text(7, h.S("RetReason"));
  r.Place(8, h);
  r.Number(9, h, "InvAmt");
  r.Number(10, l, "Rate");
  r.Number(11, l, "TValue");
  r.Number(12, l, "Cess");
}

using TFillRow = std::function<void(TYearRow&, const TGstr1Row& header, const TGstr1Row& line)>;

// The rows of one section from row 5: with a line table one row per line (a
// header without lines makes none), else one per header.
void FillYearSheet(TConnection& data, const TGstr1Period& year, TWorkbookEditor& book, int sheet,
                   const std::string& table, const std::string& lineTable, const std::string& tag,
                   const TFillRow& fill) {
  // Runs on across headers: one with two lines followed by one with a single line fills rows 5, 6
  // and 7, with the header's values repeated in 5 and 6.
  int row = 5;
  for (const TGstr1Row& header : Gstr1PeriodRows(data, year, table, tag)) {
    if (lineTable.empty()) {
      TYearRow r(book, sheet, row++);
      // Without a line table the header stands in for the line too, so the callback always gets
      // two valid rows; the callbacks of such sections leave the second one unnamed.
      fill(r, header, header);
      continue;
    }
    for (const TGstr1Row& line : Gstr1LineRows(data, lineTable, header)) {
      TYearRow r(book, sheet, row++);
      fill(r, header, line);
    }
  }
}

}  // namespace

// Reads the year-level work tables directly, without export tables, and writes them under the
// headings of YearSheets. Each block below covers one sheet, and its column numbers follow that
// sheet's headings.
void FillGstr1YearWorkbook(TConnection& data, const TGstr1Period& year, const std::filesystem::path& file) {
  TWorkbookEditor book(file);
  using H = const TGstr1Row&;
  FillYearSheet(data, year, book, 2, "G1_B2B", "G1_B2BDtl", "", [](TYearRow& r, H h, H l) {
    r.Text(1, Upper(h.S("GSTIN")));
    r.Text(2, h.S("PartyName"));
    r.Text(3, h.S("InvNo"));
    r.Date(4, h, "InvDt");
    r.Number(5, h, "InvAmt");
    r.Place(6, h);
    // Cuts the stored word to its first letter, "Yes" to "Y"; an empty value stays empty, as
    // substr at position 0 is valid on an empty string.
    r.Text(7, h.S("IsRCharge").substr(0, 1));
    r.Text(8, InvoiceType(h.S("InvTypeID")));
    r.Text(9, Upper(h.S("eGSTIN")));
    r.Number(10, l, "Rate");
    r.Number(11, l, "TValue");
    r.Number(12, l, "Cess");
  });
  FillYearSheet(data, year, book, 3, "G1_B2CL", "G1_B2CLDtl", "", [](TYearRow& r, H h, H l) {
    r.Text(1, h.S("InvNo"));
    r.Date(2, h, "InvDt");
    r.Number(3, h, "InvAmt");
    r.Place(4, h);
    r.Number(5, l, "Rate");
    r.Number(6, l, "TValue");
    r.Number(7, l, "Cess");
    r.Text(8, h.S("eGSTIN"));
  });
  // This section has no line table, so rate, taxable value and cess come from the header row
  // itself.
  FillYearSheet(data, year, book, 4, "G1_B2CS", "", "", [](TYearRow& r, H h, H) {
    r.Text(1, "OE");
    r.Place(2, h);
    r.Number(3, h, "Rate");
    r.Number(4, h, "TValue");
    r.Number(5, h, "Cess");
    r.Text(6, h.S("eGSTIN"));
  });
  // Both notes sheets read the same two tables, and the tag, R here and U in the next block,
  // selects the rows. This sheet puts the invoice before the note and the next one the note before
  // the invoice, so their column numbers can't be swapped.
  FillYearSheet(data, year, book, 5, "G1_CnDn", "G1_CnDnDtl", "R", [](TYearRow& r, H h, H l) {
    r.Text(1, Upper(h.S("GSTIN")));
    r.Text(2, h.S("InvNo"));
    r.Date(3, h, "InvDt");
    r.Text(4, h.S("VouNo"));
    r.Date(5, h, "VouDt");
    r.Text(6, NoteType(h.S("NoteTypeID")));
    NoteTail(r, h, l);
  });
  FillYearSheet(data, year, book, 6, "G1_CnDn", "G1_CnDnDtl", "U", [](TYearRow& r, H h, H l) {
    r.Text(1, h.S("VouTypeID"));
    r.Text(2, h.S("VouNo"));
    r.Date(3, h, "VouDt");
    r.Text(4, NoteType(h.S("NoteTypeID")));
    r.Text(5, h.S("InvNo"));
    r.Date(6, h, "InvDt");
    NoteTail(r, h, l);
  });
  FillYearSheet(data, year, book, 7, "G1_Exp", "G1_ExpDtl", "", [](TYearRow& r, H h, H l) {
    // Only "01" gives WPAY; any other code, an empty one included, gives WOPAY.
    r.Text(1, h.S("TypeID") == "01" ? "WPAY" : "WOPAY");
    r.Text(2, h.S("InvNo"));
    r.Date(3, h, "InvDt");
    r.Number(4, h, "InvAmt");
    r.Text(5, h.S("PortCode"));
    r.Text(6, h.S("SBillNo"));
    r.Date(7, h, "SBillDt");
    r.Number(8, l, "Rate");
    r.Number(9, l, "TValue");
    // The cess an export with payment of integrated tax paid, which the sheet would lose.
    r.Number(10, l, "Cess");
  });
  // Serves both advance sheets, whose columns are the same; only the sheet number and the tag
  // differ, R for received and A for adjusted.
  const TFillRow advance = [](TYearRow& r, H h, H l) {
    r.Place(1, h);
    r.Number(2, l, "Rate");
    r.Number(3, l, "Amount");
    r.Number(4, l, "Cess");
  };
  FillYearSheet(data, year, book, 8, "G1_Adv", "G1_AdvDtl", "R", advance);
  FillYearSheet(data, year, book, 9, "G1_Adv", "G1_AdvDtl", "A", advance);
  FillYearSheet(data, year, book, 10, "G1_Nil", "", "", [](TYearRow& r, H h, H) {
    r.Text(1, NilType(h.S("SuppTypeID")));
    r.Number(2, h, "NilAmt");
    r.Number(3, h, "ExeAmt");
    r.Number(4, h, "NGSTAmt");
  });
  FillYearSheet(data, year, book, 11, "G1_HSN", "", "", [](TYearRow& r, H h, H) {
    r.Text(1, Trimmed(h.S("HSNCode")));
    // The cut to 30 is made on a QString, which counts UTF-16 units and not bytes: 30 letters of
    // three UTF-8 bytes each would all stay, where a cut at 30 bytes would keep ten. It comes
    // after KeepLettersDigits, so it applies to the text as that function returns it.
    r.Text(2, QString::fromStdString(KeepLettersDigits(h.S("ItemName"))).left(30).toStdString());
    // Joins id and name with a dash, as "KGS" and "KILOGRAMS" to "KGS-KILOGRAMS". The monthly
    // layout takes its unit from a single field instead.
    r.Text(3, h.S("UnitID") + "-" + h.S("UnitName"));
    r.Number(4, h, "Qty");
    r.Number(5, h, "Amount");
    r.Number(6, h, "TValue");
    r.Number(7, h, "IGST");
    r.Number(8, h, "CGST");
    r.Number(9, h, "SGST");
    r.Number(10, h, "Cess");
  });
  FillYearSheet(data, year, book, 12, "G1_Doc", "G1_DocDtl", "", [](TYearRow& r, H h, H l) {
    // The kind comes from the header and is repeated on each of its number ranges, which are the
    // lines.
    r.Text(1, DocumentKind(h.I("InvoiceID")));
    r.Text(2, l.S("InvFrom"));
    r.Text(3, l.S("InvTo"));
    r.Whole(4, l, "iTotal");
    r.Whole(5, l, "iCancel");
  });
  // Reached only when every section has been read and written; an exception from a query or a cell
  // leaves the function before this call.
  book.Save();
}

}  // namespace tarn
