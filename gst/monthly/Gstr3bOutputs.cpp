/*
 * Turns one month's GSTR-3B figures into three outputs: named text values with row bands, the
 * workbook template that receives them, and a JSON document. Names join the template to the
 * values: a cell holding "<#31a1>" receives the value listed as "31a1", compared without regard to
 * case. The template writer and the value builders therefore have to use the same names, since a
 * placeholder without a value ends up blank. The filling code knows nothing of GSTR-3B and takes
 * whatever names and bands it is given. The JSON is built straight from the month's cells and
 * doesn't pass through the named values.
 */
#include "gst/monthly/Gstr3bOutputs.h"

#include <xlsxwriter.h>

#include <QString>

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <tuple>

#include "framework/DisplayFormat.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/ReturnWorkbooks.h"
#include "platform/Rounding.h"
#include "platform/Workbook.h"
#include "platform/WorkbookEditor.h"

namespace tarn {

namespace {

// Amounts leave here as text; Put later turns them back into numbers, which works only while the
// text parses as a plain number from end to end.
std::string Money(double v) { return DisplayFigure(v, kMoney, TShownIn::Export); }

// Placeholder, value and band names all pass through this before they are compared, which is what
// makes the matching ignore case.
std::string Lower(const std::string& s) { return QString::fromStdString(s).toLower().toStdString(); }

// The template's lines: a label, then the names of the values in the columns after it.
struct TTemplateLine {
  const char* label;
  // The first name belongs to the second column, because the label takes the first.
  std::vector<std::string> names;
};

// Both ends are included: Run("31a", 1, 5) gives 31a1 to 31a5. A last below first gives an empty
// list.
std::vector<std::string> Run(const std::string& stem, int first, int last) {
  std::vector<std::string> out;
  for (int d = first; d <= last; ++d) out.push_back(stem + std::to_string(d));
  return out;
}

// A heading and the name at the same index land in the same column, so heads and each line's names
// need the same length and order.
struct TTemplateTable {
  const char* title;
  std::vector<std::string> heads;
  std::vector<TTemplateLine> lines;
};

// A name added here also needs an entry in Gstr3bNamedValues; otherwise its cell is filled with
// empty text and no error is raised.
std::vector<TTemplateTable> Gstr3bTemplateTables() {
  const std::vector<std::string> taxes = {"Integrated Tax", "Central Tax", "State/UT Tax", "Cess"};
  std::vector<std::string> withValue = {"Total Taxable value"};
  withValue.insert(withValue.end(), taxes.begin(), taxes.end());
  return {
      {"3.1 Details of Outward Supplies and inward supplies liable to reverse charge",
       withValue,
       {{"(a) Outward taxable supplies (other than zero rated, nil rated and exempted)", Run("31a", 1, 5)},
        {"(b) Outward taxable supplies (zero rated)", Run("31b", 1, 5)},
        {"(c) Other outward supplies (Nil rated, exempted)", Run("31c", 1, 5)},
        {"(d) Inward supplies (liable to reverse charge)", Run("31d", 1, 5)},
        {"(e) Non-GST outward supplies", Run("31e", 1, 5)}}},
      {"4. Eligible ITC",
       taxes,
       {{"(A)(1) Import of goods", Run("4a1", 1, 4)},
        {"(A)(2) Import of services", Run("4a2", 1, 4)},
        {"(A)(3) Inward supplies liable to reverse charge", Run("4a3", 1, 4)},
        {"(A)(4) Inward supplies from ISD", Run("4a4", 1, 4)},
        {"(A)(5) All other ITC", Run("4a5", 1, 4)},
        {"(B)(1) ITC reversed as per rules 42 & 43", Run("4b1", 1, 4)},
        {"(B)(2) ITC reversed, others", Run("4b2", 1, 4)},
        {"(C) Net ITC Available (A) - (B)", Run("4c", 1, 4)},
        {"(D)(1) Ineligible ITC as per section 17(5)", Run("4d1", 1, 4)},
        {"(D)(2) Ineligible ITC, others", Run("4d2", 1, 4)},
        {"Credit brought forward", {"oITC_IGST", "oITC_CGST", "oITC_SGST", "oITC_Cess"}},
        {"Credit of the month", {"cITC_IGST", "cITC_CGST", "cITC_SGST", "cITC_Cess"}}}},
      {"5. Values of exempt, nil-rated and non-GST inward supplies",
       {"Inter-State supplies", "Intra-State supplies"},
       {{"From a supplier under composition scheme, Exempt and Nil rated supply", {"5a1", "5a2"}},
        {"Non GST supply", {"5b1", "5b2"}}}},
      {"6.1 Payment of tax",
       {"Tax payable", "Paid through ITC: Integrated Tax", "Central Tax", "State/UT Tax", "Cess",
        "Tax paid TDS/TCS", "Tax/Cess paid in cash", "Interest", "Late Fee"},
       {{"Integrated Tax", Run("61a", 1, 9)},
        {"Central Tax", Run("61b", 1, 9)},
        {"State/UT Tax", Run("61c", 1, 9)},
        {"Cess", Run("61d", 1, 9)}}},
      {"6.2 TDS/TCS Credit",
       {"Integrated Tax", "Central Tax", "State/UT Tax"},
       {{"TDS", Run("62a", 1, 3)}, {"TCS", Run("62b", 1, 3)}}},
  };
}

}  // namespace

// Supplies a value for the template's single cells; the state lists travel separately through
// Gstr3bStateBands. The order of the entries doesn't matter to the filling, but if a name occurs
// twice the later entry wins.
TNamedValues Gstr3bNamedValues(const TGstr3bMonth& r, const TTaxHeads& broughtForward, const std::string& monthName,
                               const std::string& yearText) {
  TNamedValues out = {{"Month", monthName},
                      {"Year", yearText},
                      {"GSTIN", FirmGSTIN},
                      {"Name", CurrentFirmName}};
  // With whole set, the amount is rounded to the rupee before it is formatted, so the text shows
  // the rounded figure.
  auto cells = [&](const std::vector<std::string>& names, bool whole = false) {
    for (const std::string& n : names) out.emplace_back(n, Money(whole ? RoundHalfUp(r.Cell(n), 0) : r.Cell(n)));
  };
  for (char row : std::string("abc")) cells(Run(std::string("31") + row, 1, 5));
  // The taxable value of the reverse charge row keeps its paise; only the tax cells 31d2 to 31d5
  // are rounded. Gstr3bJson makes the same split, so the two outputs agree.
  cells({"31d1"});
  cells(Run("31d", 2, 5), true);  // reverse charge in whole rupees
  cells(Run("31e", 1, 5));
  for (int a = 1; a <= 5; ++a) cells(Run("4a" + std::to_string(a), 1, 4));
  for (const char* stem : {"4b1", "4b2"}) cells(Run(stem, 1, 4));
  cells(Run("4c", 1, 4));
  for (const char* stem : {"4d1", "4d2"}) cells(Run(stem, 1, 4));
  cells({"5a1", "5a2", "5b1", "5b2"});
  out.emplace_back("oITC_IGST", Money(broughtForward[kIGST]));
  // Transitional credit is added to the central and state heads alone; integrated tax and cess are
  // the brought forward figures as they stand.
  out.emplace_back("oITC_CGST", Money(broughtForward[kCGST] + r.TranCreditCGST));
  out.emplace_back("oITC_SGST", Money(broughtForward[kSGST] + r.TranCreditSGST));
  out.emplace_back("oITC_Cess", Money(broughtForward[kCess]));
  // The credit of the month repeats the net credit row: head index 0 reads 4c1, index 1 reads 4c2.
  // The names come from kTaxHeadNames and have to match the template's cITC_ names apart from
  // case.
  for (int h = 0; h < kTaxHeadCount; ++h)
    out.emplace_back(std::string("cITC_") + kTaxHeadNames[h], Money(r.Cell("4c" + std::to_string(h + 1))));
  for (char row : std::string("abcd")) cells(Run(std::string("61") + row, 1, 9));
  // These are listed with a zero so that their cells show an amount; left out, they would be
  // blanked.
  for (const char* n : {"62a1", "62a2", "62a3", "62b1", "62b2", "62b3"}) out.emplace_back(n, Money(0));
  return out;
}

void WriteGstr3bTemplate(const std::filesystem::path& file) {
  std::error_code ec;
  // The error code overload doesn't throw, and ec isn't looked at. A folder that couldn't be made
  // shows up when the workbook is closed, as that is when the file is written.
  std::filesystem::create_directories(file.parent_path(), ec);
  lxw_workbook* book = workbook_new(file.string().c_str());
  if (!book) throw std::runtime_error("Cannot write " + file.string());
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  lxw_format* head = workbook_add_format(book);
  format_set_bold(head);
  format_set_text_wrap(head);
  format_set_border(head, LXW_BORDER_THIN);
  lxw_format* amount = workbook_add_format(book);
  format_set_align(amount, LXW_ALIGN_RIGHT);
  format_set_border(amount, LXW_BORDER_THIN);
  // The format does more than style the cell: Put reads it back and stores a number only where the
  // format is neither General nor text.
  format_set_num_format(amount, kAmountFormat);
  lxw_worksheet* sheet = workbook_add_worksheet(book, "GSTR-3B");
  worksheet_set_column(sheet, 0, 0, 60, nullptr);
  worksheet_set_column(sheet, 1, 9, 15, nullptr);
  lxw_row_t row = 0;
  worksheet_write_string(sheet, row++, 0, "Form GSTR-3B", bold);
  // Each pair is the visible label and the placeholder name, in that order.
  for (const auto& [label, name] : std::vector<std::pair<const char*, const char*>>{
           {"GSTIN", "GSTIN"}, {"Legal name of the registered person", "Name"}, {"Month", "Month"}, {"Year", "Year"}}) {
    worksheet_write_string(sheet, row, 0, label, nullptr);
    worksheet_write_string(sheet, row++, 1, (std::string("<#") + name + ">").c_str(), nullptr);
  }
  for (const TTemplateTable& t : Gstr3bTemplateTables()) {
    // Leaves an empty row between one table and the next.
    ++row;
    worksheet_write_string(sheet, row++, 0, t.title, bold);
    // Column 0 of the heading row stays empty, above the line labels.
    for (size_t c = 0; c < t.heads.size(); ++c)
      worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c + 1), t.heads[c].c_str(), head);
    ++row;
    for (const TTemplateLine& line : t.lines) {
      worksheet_write_string(sheet, row, 0, line.label, nullptr);
      for (size_t c = 0; c < line.names.size(); ++c)
        worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c + 1), ("<#" + line.names[c] + ">").c_str(), amount);
      ++row;
    }
  }
  // Table 3.2, a list a sheet: a list's rows are the last of their sheet.
  for (const auto& [name, band, title] : std::vector<std::tuple<const char*, const char*, const char*>>{
           {"3.2 Unregistered", "qUR", "Supplies made to Unregistered Persons"},
           {"3.2 Composition", "qCP", "Supplies made to Composition Taxable Persons"},
           {"3.2 UIN holders", "qUIN", "Supplies made to UIN holders"}}) {
    lxw_worksheet* list = workbook_add_worksheet(book, name);
    worksheet_set_column(list, 0, 0, 40, nullptr);
    worksheet_set_column(list, 1, 2, 18, nullptr);
    worksheet_write_string(list, 0, 0, "3.2 Of the supplies shown in 3.1 (a), details of inter-State supplies", bold);
    worksheet_write_string(list, 1, 0, title, bold);
    const char* heads[] = {"Place of Supply (State/UT)", "Total Taxable value", "Amount of Integrated Tax"};
    // Rows count from 0 here, so the headings are in sheet row 4 and the band in row 5. Nothing
    // may be written below the band, because FillNamedTemplate refuses a sheet with text there.
    for (lxw_col_t c = 0; c < 3; ++c) worksheet_write_string(list, 3, c, heads[c], head);
    const std::string b = band;
    worksheet_write_string(list, 4, 0, ("<#" + b + ".StateName>").c_str(), nullptr);
    worksheet_write_string(list, 4, 1, ("<#" + b + ".Amount>").c_str(), amount);
    worksheet_write_string(list, 4, 2, ("<#" + b + ".Tax>").c_str(), amount);
  }
  // Closing writes the file and frees the workbook with its sheets and formats, so none of those
  // pointers may be used afterwards. A failure to save is reported only here.
  if (workbook_close(book) != LXW_NO_ERROR) throw std::runtime_error("Cannot write " + file.string());
}

// The band names must match the part before the dot in the template's placeholders. A list without
// rows still yields its band, with no records, and the fill then clears the placeholder row.
std::vector<TRowBand> Gstr3bStateBands(const TGstr3bMonth& month) {
  std::vector<TRowBand> bands;
  for (const auto& [name, rows] : std::vector<std::pair<const char*, const std::vector<TGstr3bStateRow>*>>{
           {"qUR", &month.qUR}, {"qCP", &month.qCP}, {"qUIN", &month.qUIN}}) {
    // The reference stays valid through the inner loop because that loop grows only the band's own
    // records, not bands.
    TRowBand& band = bands.emplace_back(TRowBand{name, {}});
    for (const TGstr3bStateRow& r : *rows)
      band.records.push_back({{"StateID", r.StateID},
                              {"StateName", r.StateName},
                              {"Amount", Money(r.Amount)},
                              {"Tax", Money(r.Tax)}});
  }
  return bands;
}

namespace {

// The name inside a "<#name>" cell; empty for any other text.
std::string PlaceholderOf(const std::string& text) {
  // The whole cell has to be the placeholder; one with text around it is left as plain text. Four
  // characters is the shortest that holds a name: "<#x>" gives "x", while "<#>" is rejected.
  if (text.size() < 4 || text.rfind("<#", 0) != 0 || text.back() != '>') return {};
  return Lower(text.substr(2, text.size() - 3));
}

// Every filled row of a sheet, its first (the reader's headings) included.
std::vector<TSheetRows::TRow> FilledRows(const TSheetRows& sheet) {
  std::vector<TSheetRows::TRow> rows;
  // The reader keeps the first row apart as headings. Without adding it back, placeholders in that
  // row would never be filled. Each row carries its real sheet row number, so gaps between filled
  // rows don't shift the writing.
  if (sheet.HeaderSheetRow() > 0) rows.push_back({sheet.HeaderSheetRow(), sheet.Headers()});
  for (int r = 0; r < sheet.RowCount(); ++r) {
    TSheetRows::TRow& row = rows.emplace_back(TSheetRows::TRow{sheet.SheetRow(r), {}});
    for (int c = 0; c < sheet.CellCount(r); ++c) row.cells.push_back(sheet.Cell(r, c));
  }
  return rows;
}

// The band a row belongs to: the name before the dot of its first
// "<#band.field>" placeholder; empty for a row of plain values.
std::string BandOfRow(const TSheetRows::TRow& row) {
  for (const std::string& text : row.cells) {
    const std::string name = PlaceholderOf(text);
    // "<#qUR.StateName>" gives "qur", while "<#Month>" has no dot and doesn't count. The first
    // dotted name decides for the whole row.
    if (const size_t dot = name.find('.'); dot != std::string::npos) return name.substr(0, dot);
  }
  return {};
}

std::map<std::string, std::string> ByName(const TNamedValues& values) {
  std::map<std::string, std::string> byName;
  // Assignment rather than insertion, so the last of several equal names is kept.
  for (const auto& [name, value] : values) byName[Lower(name)] = value;
  return byName;
}

// Expects a name already in lower case. An unknown name gives empty text, which removes the
// placeholder from the output.
std::string ValueOf(const std::map<std::string, std::string>& byName, const std::string& name) {
  auto at = byName.find(name);
  return at == byName.end() ? std::string() : at->second;
}

// A value into its cell: a number where the template's cell shows numbers in
// a format of its own, otherwise the text.
void Put(TWorkbookEditor& book, int sheet, int row, int column, const std::string& format, const std::string& value) {
  double number = 0;
  // from_chars ignores the locale and stops at the first character that doesn't fit, so the end
  // check matters: "1234.50" becomes a number, while "1,234.50" stops at the comma and stays text.
  // It also accepts "inf" and "nan", which the finite check keeps out of the cells.
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (format != "General" && format != "@" && !value.empty() && ec == std::errc() &&
      end == value.data() + value.size() && std::isfinite(number))
    book.SetNumber(sheet, row, column, number, format);
  else
    book.SetText(sheet, row, column, value);
}

}  // namespace

// Reads the placeholders from the template and writes the values through the editor that
// FillReturnWorkbook hands over, returning that function's result. A row of plain placeholders is
// filled in place; a band row is repeated downwards, once for each record.
bool FillNamedTemplate(const std::filesystem::path& templ, const std::filesystem::path& output,
                       const TNamedValues& values, const std::vector<TRowBand>& bands) {
  const std::map<std::string, std::string> byName = ByName(values);
  std::map<std::string, std::vector<std::map<std::string, std::string>>> recordsOf;
  for (const TRowBand& band : bands) {
    // Bands with the same name apart from case share one list, their records following in the
    // order given.
    auto& records = recordsOf[Lower(band.name)];
    for (const TNamedValues& record : band.records) records.push_back(ByName(record));
  }
  return FillReturnWorkbook(templ, output, [&](TWorkbookEditor& book) {
    // The reader opens the template itself, so the placeholder texts don't depend on what the
    // editor has already replaced.
    TWorkbookReader reader(templ);
    const std::vector<std::string>& sheets = reader.SheetNames();
    for (size_t s = 0; s < sheets.size(); ++s) {
      // The editor counts sheets and columns from 1, whereas the loops count from 0.
      const int sheet = static_cast<int>(s) + 1;
      const std::vector<TSheetRows::TRow> rows = FilledRows(reader.Sheet(sheets[s]));
      for (size_t r = 0; r < rows.size(); ++r) {
        const std::vector<std::string>& cells = rows[r].cells;
        const int at = rows[r].sheetRow;
        const std::string band = BandOfRow(rows[r]);
        auto formatOf = [&](size_t c) { return book.Content(sheet, at, static_cast<int>(c) + 1).format; };
        if (band.empty()) {
          // Only placeholders are written; labels and other fixed text in the row keep their cells
          // untouched.
          for (size_t c = 0; c < cells.size(); ++c)
            if (const std::string name = PlaceholderOf(cells[c]); !name.empty())
              Put(book, sheet, at, static_cast<int>(c) + 1, formatOf(c), ValueOf(byName, name));
          continue;
        }
        // The check runs before the band is written, so the exception comes before any of its
        // records can replace the text below.
        for (size_t below = r + 1; below < rows.size(); ++below)
          for (const std::string& text : rows[below].cells)
            // The template is this system's own: a band's rows would be written over the cells under it.
            if (!text.empty())
              throw EWorkbookError(templ.string() + ": the sheet " + sheets[s] + " has cells under its band " + band);
        // Lasts beyond the call, so records can refer to it when the template names a band the
        // caller didn't supply.
        static const std::vector<std::map<std::string, std::string>> none;
        auto found = recordsOf.find(band);
        const auto& records = found == recordsOf.end() ? none : found->second;
        // Clears the entire row, fixed text included, so that no placeholder stays visible in an
        // empty list.
        if (records.empty())
          for (size_t c = 0; c < cells.size(); ++c) book.SetText(sheet, at, static_cast<int>(c) + 1, {});
        // Taken before the first record is written over the template row, then used for the same
        // column in every record's row.
        std::vector<std::string> formats;
        for (size_t c = 0; c < cells.size(); ++c) formats.push_back(formatOf(c));
        for (size_t i = 0; i < records.size(); ++i)
          for (size_t c = 0; c < cells.size(); ++c) {
            const std::string name = PlaceholderOf(cells[c]);
            const size_t dot = name.find('.');
            // The whole part before the dot is compared, so "qurx.tax" isn't taken for band "qur".
            // For "qur.tax" the dot is at 3 and the field looked up is "tax".
            const bool ofBand = dot != std::string::npos && name.compare(0, dot, band) == 0;
            // A band in row 5 with two records fills rows 5 and 6. A cell of the band takes the
            // record's field, fixed text is copied into each row, and another placeholder takes
            // the general value. Fixed text is passed as General so that Put keeps it as text even
            // if it looks like a number.
            Put(book, sheet, at + static_cast<int>(i), static_cast<int>(c) + 1, name.empty() ? "General" : formats[c],
                ofBand          ? ValueOf(records[i], name.substr(dot + 1))
                : name.empty() ? cells[c]
                               : ValueOf(byName, name));
          }
        // The rows below were found empty, so the sheet has nothing more to fill.
        break;
      }
    }
  });
}

// Builds the document strictly in order: each object or array has to be closed before its sibling
// begins, so the Begin and End calls must stay paired when a section is added or moved.
TJsonBuilder Gstr3bJson(const TGstr3bMonth& r, const std::string& gstin) {
  TJsonBuilder j;
  auto amounts = [&](std::initializer_list<std::pair<const char*, double>> members) {
    for (const auto& [name, v] : members) AddJsonAmount(j, name, v);
  };
  auto c = [&](const std::string& n) { return r.Cell(n); };
  // The same rounding to the rupee that the workbook values use for the reverse charge taxes.
  auto whole = [&](const std::string& n) { return RoundHalfUp(r.Cell(n), 0); };
  j.BeginObject();
  j.AddString("gstin", QString::fromStdString(gstin).toUpper().toStdString());
  // The month is padded to two digits and followed by the year: period 4 of 2024 gives "042024",
  // period 12 gives "122024".
  j.AddString("ret_period", (r.PeriodNo < 10 ? "0" : "") + std::to_string(r.PeriodNo) + std::to_string(r.PeriodYear));
  j.BeginNamedObject("sup_details");
  j.BeginNamedObject("osup_det");
  amounts({{"txval", c("31a1")}, {"iamt", c("31a2")}, {"camt", c("31a3")}, {"samt", c("31a4")}, {"csamt", c("31a5")}});
  j.EndObject();
  j.BeginNamedObject("osup_zero");
  amounts({{"txval", c("31b1")}, {"iamt", c("31b2")}, {"csamt", c("31b5")}});
  j.EndObject();
  j.BeginNamedObject("osup_nil_exmp");
  amounts({{"txval", c("31c1")}});
  j.EndObject();
  j.BeginNamedObject("isup_rev");
  amounts({{"txval", c("31d1")}, {"iamt", whole("31d2")}, {"camt", whole("31d3")}, {"samt", whole("31d4")},
           {"csamt", whole("31d5")}});
  j.EndObject();
  j.BeginNamedObject("osup_nongst");
  amounts({{"txval", c("31e1")}});
  j.EndObject();
  j.EndObject();
  // inter_sup is opened only if at least one of the two lists has rows, and an empty list gets no
  // array inside it.
  if (!r.qUR.empty() || !r.qCP.empty()) {
    j.BeginNamedObject("inter_sup");
    for (const auto& [name, list] : {std::pair<const char*, const std::vector<TGstr3bStateRow>*>{"unreg_details", &r.qUR},
                                     {"comp_details", &r.qCP}}) {
      if (list->empty()) continue;
      j.BeginNamedArray(name);
      for (const TGstr3bStateRow& s : *list) {
        j.BeginObject();
        // The row's StateID is a list index and has to be converted to the state code first.
        j.AddString("pos", StateCodeOfListIndex(s.StateID));
        amounts({{"txval", s.Amount}, {"iamt", s.Tax}});
        j.EndObject();
      }
      j.EndArray();
    }
    j.EndObject();
  }
  // Writes one entry of an array, so it may be called only while an array is open. The digits 1 to
  // 4 after the stem are integrated, central, state tax and cess: stem "4a1" reads 4a11 to 4a14.
  auto typed = [&](const char* ty, const std::string& stem) {
    j.BeginObject();
    j.AddString("ty", ty);
    amounts({{"iamt", c(stem + "1")}, {"camt", c(stem + "2")}, {"samt", c(stem + "3")}, {"csamt", c(stem + "4")}});
    j.EndObject();
  };
  j.BeginNamedObject("itc_elg");
  j.BeginNamedArray("itc_avl");
  for (const auto& [ty, stem] : {std::pair<const char*, const char*>{"IMPG", "4a1"}, {"IMPS", "4a2"}, {"ISRC", "4a3"},
                                 {"ISD", "4a4"}, {"OTH", "4a5"}})
    typed(ty, stem);
  j.EndArray();
  j.BeginNamedArray("itc_rev");
  typed("RUL", "4b1");
  typed("OTH", "4b2");
  j.EndArray();
  j.BeginNamedObject("itc_net");
  amounts({{"iamt", c("4c1")}, {"camt", c("4c2")}, {"samt", c("4c3")}, {"csamt", c("4c4")}});
  j.EndObject();
  j.BeginNamedArray("itc_inelg");
  typed("RUL", "4d1");
  typed("OTH", "4d2");
  j.EndArray();
  j.EndObject();
  j.BeginNamedObject("inward_sup");
  j.BeginNamedArray("isup_details");
  // Digit 1 is the inter-State value and digit 2 the intra-State one, in the order of the
  // template's headings.
  for (const auto& [ty, stem] : {std::pair<const char*, const char*>{"GST", "5a"}, {"NONGST", "5b"}}) {
    j.BeginObject();
    j.AddString("ty", ty);
    amounts({{"inter", c(std::string(stem) + "1")}, {"intra", c(std::string(stem) + "2")}});
    j.EndObject();
  }
  j.EndArray();
  j.EndObject();
  j.BeginNamedObject("intr_ltfee");
  j.BeginNamedObject("intr_details");
  amounts({{"iamt", 0}, {"camt", 0}, {"samt", 0}, {"csamt", 0}});
  j.EndObject();
  j.EndObject();
  j.EndObject();
  return j;
}

std::filesystem::path Gstr3bJsonFile(const std::string& reportFolder, const std::string& monthName, int year) {
  return std::filesystem::path(reportFolder) / monthName / ("GSTR3B_" + monthName + "_" + std::to_string(year) + ".json");
}

}  // namespace tarn
