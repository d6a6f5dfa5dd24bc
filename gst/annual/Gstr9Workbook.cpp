/*
 * Lays out the GSTR-9 offline workbook and copies a year's figures into it. Constant maps tie each
 * table row and column digit to a sheet cell, and both the template's labels and the figures are
 * placed from those same maps, so a label and its figures share a row. The template builder makes
 * the sheets with their headings and row labels. The filler then writes the firm, the year, the
 * mapped cells and the two HSN lists into an open book. Sheets are addressed by their 1-based
 * position, so the order of the template's list and the sheet numbers in the maps have to change
 * together.
 */
#include "gst/annual/Gstr9Workbook.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace tarn {

namespace {

// A table's sheet: which sheet row each table row goes to, and which sheet
// column takes each column digit.
struct TSheetRow {
  // The cell's name without its digit: "Ba" with digit '2' gives the cell "Ba2".
  const char* row;
  int sheetRow;
  // Null lets every column of the sheet through, while an empty string lets none through and
  // leaves the row its label alone.
  const char* only = nullptr;  // these digits alone, when the sheet has no place for the others
};
struct TColumn {
  int column;
  char digit;
};
// The spans only point at the arrays, which therefore have to live as long as the entry does.
struct TTableSheet {
  int sheet, table;
  std::span<const TSheetRow> rows;
  std::span<const TColumn> columns;
};

// The workbook orders the taxes central, state, integrated, cess.
constexpr TColumn kValueColumns4[] = {{6, '1'}, {7, '3'}, {8, '4'}, {9, '2'}, {10, '5'}};
// Tables 5 and 9 both use this: of their cells only digit 1 goes to the workbook.
constexpr TColumn kValueColumnD[] = {{4, '1'}};
// Without a taxable value the digits shift: 1 is integrated tax here, where it is the value in the
// tables that have one.
constexpr TColumn kTaxColumns6[] = {{5, '2'}, {6, '3'}, {7, '1'}, {8, '4'}};
// The same digits as for table 6 but one column further left, since these sheets carry their
// labels in column 3 and not 4.
constexpr TColumn kTaxColumns[] = {{4, '2'}, {5, '3'}, {6, '1'}, {7, '4'}};
constexpr TColumn kValueColumns[] = {{4, '1'}, {5, '3'}, {6, '4'}, {7, '2'}, {8, '5'}};
constexpr TColumn kPaidColumns[] = {{4, '1'}, {5, '2'}};
constexpr TColumn kDemandColumns[] = {{4, '2'}, {5, '3'}, {6, '1'}, {7, '4'}, {8, '5'}, {9, '6'}, {10, '7'}};

// Every row of a table's sheet; the rows whose figures the workbook works
// out itself (sub-totals, differences) or leaves to the user are not
// written ("") and hold only their label.
constexpr TSheetRow kSheet3[] = {{"A", 7},  {"B", 8},  {"C", 9},  {"D", 10},     {"E", 11},     {"F", 12},     {"G", 13},
                                 {"H", 14, ""}, {"I", 15}, {"J", 16}, {"K", 17}, {"L", 18}, {"M", 19, ""}, {"N", 20, ""}};
constexpr TSheetRow kSheet4[] = {{"A", 7},  {"B", 8},  {"C", 9},  {"D", 10},     {"E", 11},     {"F", 12},     {"G", 13, ""},
                                 {"H", 14}, {"I", 15}, {"J", 16}, {"K", 17}, {"L", 18, ""}, {"M", 19, ""}, {"N", 20, ""}};
constexpr TSheetRow kSheet5[] = {{"A", 7, ""},  {"Ba", 8},      {"Bb", 9},      {"Bc", 10},     {"Ca", 11},     {"Cb", 12},
                                 {"Cc", 13},    {"Da", 14},     {"Db", 15},     {"Dc", 16},     {"Ea", 17},     {"Eb", 18},
                                 {"F", 19},     {"G", 20},      {"H", 21},      {"I", 22, ""},  {"J", 23, ""},  {"K", 24, ""},
                                 {"L", 25, ""}, {"M", 26, ""},  {"N", 27, ""},  {"O", 28, ""}};
// The transitional credit's reversals have only central and state tax there.
constexpr TSheetRow kSheet6[] = {{"A", 7},       {"B", 8},       {"C", 9},  {"D", 10},     {"E", 11},
                                 {"F", 12, "23"}, {"G", 13, "23"}, {"H", 14}, {"I", 15, ""}, {"J", 16, ""}};
constexpr TSheetRow kSheet7[] = {{"A", 7, ""},  {"B", 8, ""},  {"C", 9},      {"D", 10, ""}, {"E", 11},    {"F", 12},
                                 {"G", 13},     {"H", 14, ""}, {"I", 15, ""}, {"J", 16, ""}, {"K", 17, ""}};
constexpr TSheetRow kSheet8[] = {{"A", 7}, {"B", 8}, {"C", 9}, {"D", 10}, {"E", 11}, {"F", 12}, {"G", 13}, {"H", 14}};
// Tables 12 and 13 are credit: no taxable value.
constexpr TSheetRow kSheet9[] = {{"_10", 6}, {"_11", 7}, {"_12", 8, "2345"}, {"_13", 9, "2345"}};
// These rows belong to table 10 as well, under names of their own, and go to a separate sheet.
constexpr TSheetRow kSheet10[] = {{"_14A", 6}, {"_14B", 7}, {"_14C", 8}, {"_14D", 9}, {"_14E", 10}};
constexpr TSheetRow kSheet11[] = {{"A", 8}, {"B", 9}, {"C", 10}, {"D", 11}, {"E", 12}, {"F", 13}, {"G", 14}};
constexpr TSheetRow kSheet12[] = {{"A", 8}, {"B", 9}, {"C", 10}};

// Table 10 has two entries because its rows are split over sheets 9 and 10. Sheets 1, 2, 13 and 14
// have none and so get no row labels.
const TTableSheet kSheets[] = {
    {3, 4, kSheet3, kValueColumns4},  {4, 5, kSheet4, kValueColumnD},    {5, 6, kSheet5, kTaxColumns6},
    {6, 7, kSheet6, kTaxColumns},     {7, 8, kSheet7, kTaxColumns},      {8, 9, kSheet8, kValueColumnD},
    {9, 10, kSheet9, kValueColumns},  {10, 10, kSheet10, kPaidColumns},  {11, 15, kSheet11, kDemandColumns},
    {12, 16, kSheet12, kValueColumns},
};

// A row's label as the department's workbook has it: a sub-row ("(Inputs)")
// under the caption of the row it belongs to, each on one line.
std::string LabelOf(const TGstr9Table& table, const std::string& row) {
  std::string heading;
  for (const TGstr9Line& line : table.lines) {
    // A line without a row name is a caption over the lines after it; the latest one is kept for
    // the sub-rows.
    if (!*line.row) heading = line.caption;
    if (row != line.row) continue;
    // A lower-case second character marks a sub-row, as in "Ba". In a one-letter row that
    // character is the string's terminating zero, and in "_10" it is a digit, so both keep their
    // own caption.
    std::string label = line.row[1] >= 'a' && line.row[1] <= 'z' ? heading + " " + line.caption : line.caption;
    std::replace(label.begin(), label.end(), '\n', ' ');
    return label;
  }
  // Reached when a map names a row its table lacks, so such a mismatch already stops the building
  // of the template.
  throw std::out_of_range("no row " + row + " in GSTR-9 table " + std::to_string(table.number));
}

// A figure that is absent is written as empty text, not as 0, so the two stay distinct in the
// book.
void Figure(TWorkbookEditor& book, int sheet, int row, int column, const std::optional<double>& value) {
  if (value) book.SetNumber(sheet, row, column, *value);
  else book.SetText(sheet, row, column, "");
}

// The labels of a table's rows in the template's cells under its headings
// (from headingRow + 1), each in the column before the first figure.
std::vector<std::vector<std::string>> RowLabels(int sheet, int headingRow) {
  // Index 0 is the sheet row right under the headings; a sheet row that no map names stays an
  // empty entry.
  std::vector<std::vector<std::string>> below;
  for (const TTableSheet& s : kSheets) {
    if (s.sheet != sheet) continue;
    int labelColumn = s.columns.front().column;
    for (const TColumn& c : s.columns) labelColumn = std::min(labelColumn, c.column);
    for (const TSheetRow& r : s.rows) {
      // Every mapped row has to lie below headingRow, as the difference becomes unsigned. With
      // headings in row 6, sheet row 8 gives index 1.
      const size_t at = static_cast<size_t>(r.sheetRow - headingRow - 1);
      if (below.size() <= at) below.resize(at + 1);
      // Sized so that the last entry is the label's column: figures from column 5 on give four
      // entries, the label being in column 4.
      below[at].resize(static_cast<size_t>(labelColumn - 1));
      below[at].back() = LabelOf(Gstr9TableOf(s.table), r.row);
    }
  }
  return below;
}

void HsnSheet(TWorkbookEditor& book, int sheet, const std::vector<TGstr9HsnLine>& lines,
              const std::map<std::string, std::string>& units) {
  // The first row under the headings, which the template puts in row 5 of both HSN sheets.
  int row = 6;
  for (const TGstr9HsnLine& l : lines) {
    book.SetText(sheet, row, 2, l.HSN);
    book.SetText(sheet, row, 3, l.ItemName);
    // The unit is written as code and name, so PCS named Pieces becomes "PCS-Pieces". A code that
    // units does not hold leaves the cell unwritten.
    if (const auto unit = units.find(l.UQC); unit != units.end())
      book.SetText(sheet, row, 4, unit->first + "-" + unit->second);
    book.SetNumber(sheet, row, 5, l.Qty);
    book.SetNumber(sheet, row, 6, l.Amt);
    book.SetText(sheet, row, 7, "No");
    book.SetNumber(sheet, row, 8, l.Rate);
    // Integrated tax comes first on the HSN sheets, unlike the table sheets, where central tax
    // leads.
    book.SetNumber(sheet, row, 9, l.IGST);
    book.SetNumber(sheet, row, 10, l.CGST);
    book.SetNumber(sheet, row, 11, l.SGST);
    book.SetNumber(sheet, row, 12, l.Cess);
    book.SetText(sheet, row, 13, "Add");
    ++row;
  }
}

}  // namespace

std::vector<TTemplateSheet> Gstr9TemplateSheets() {
  // An entry's position is its column, so the leading empty strings move the headings to the
  // columns the maps write to: "Taxable Value" is sixth, as in table 4's map.
  const std::vector<std::string> values = {"", "", "", "", "Nature of Supplies", "Taxable Value", "Central Tax",
                                           "State Tax / UT Tax", "Integrated Tax", "Cess"};
  const std::vector<std::string> taxes = {"", "", "Description", "Central Tax", "State Tax / UT Tax",
                                          "Integrated Tax", "Cess"};
  const std::vector<std::string> hsn = {"", "HSN Code", "Description", "UQC", "Total Quantity", "Taxable Value",
                                        "Is supply applicable for concessional rate of tax?", "Rate of Tax",
                                        "Integrated Tax", "Central Tax", "State Tax / UT Tax", "Cess", "Action"};
  // A sheet inserted or moved here renumbers those after it, which the maps and the fixed sheet
  // numbers 2, 13 and 14 in the filling have to follow.
  std::vector<TTemplateSheet> sheets = {
      {"Home", "GSTR-9 Offline Utility", {}},
      {"Basic Info", "Basic Information", {"", "GSTIN", "", "Financial Year"}, 6},
      {"4 Outward", "4. Details of advances, inward and outward supplies on which tax is payable", values, 6},
      {"5 Outward", "5. Details of outward supplies on which tax is not payable",
       {"", "", "Nature of Supplies", "Taxable Value"}, 6},
      {"6 ITC", "6. Details of ITC availed", {"", "", "", "Description", "Central Tax", "State Tax / UT Tax",
                                              "Integrated Tax", "Cess"}, 6},
      {"7 ITC", "7. Details of ITC reversed and ineligible ITC", taxes, 6},
      {"8 ITC", "8. Other ITC related information", taxes, 6},
      {"9 Tax Paid", "9. Details of tax paid", {"", "", "Description", "Tax Payable"}, 6},
      {"10 11 12 13", "10 to 13. Transactions of the previous financial year",
       {"", "", "Details", "Taxable Value", "Central Tax", "State Tax / UT Tax", "Integrated Tax", "Cess"}, 5},
      {"14", "14. Differential tax paid on account of declaration in 10 & 11", {"", "", "Description", "Payable",
                                                                                "Paid"}, 5},
      {"15", "15. Particulars of demands and refunds",
       {"", "", "Details", "Central Tax", "State Tax / UT Tax", "Integrated Tax", "Cess", "Interest", "Penalty",
        "Late Fee / Others"}, 7},
      {"16", "16. Supplies received from composition taxpayers, deemed supply and goods sent on approval",
       {"", "", "Details", "Taxable Value", "Central Tax", "State Tax / UT Tax", "Integrated Tax", "Cess"}, 7},
      {"17 HSN Outward", "17. HSN wise summary of outward supplies", hsn, 5},
      {"18 HSN Inward", "18. HSN wise summary of inward supplies", hsn, 5},
  };
  // The maps count sheets from 1, hence the added one. Heading rows are taken from the list, so
  // moving one shifts where its labels are placed relative to it.
  for (size_t i = 0; i < sheets.size(); ++i)
    sheets[i].below = RowLabels(static_cast<int>(i) + 1, sheets[i].headingRow);
  return sheets;
}

// Expects a book with the sheets in the template's order. Row labels are not written here; they
// come from the template.
void FillGstr9Workbook(TWorkbookEditor& book, const TGstr9Year& year, const std::vector<TGstr9HsnLine>& outward,
                       const std::vector<TGstr9HsnLine>& inward, const std::map<std::string, std::string>& units,
                       const std::string& firmGSTIN, int fromYear, int toYear) {
  book.SetText(2, 7, 2, firmGSTIN);
  // The years 2017 and 2018 give "2017-18"; the second part has two digits for a toYear from 2010
  // to 2099.
  book.SetText(2, 7, 4, std::to_string(fromYear) + "-" + std::to_string(toYear - 2000));
  for (const TTableSheet& s : kSheets)
    for (const TSheetRow& r : s.rows)
      for (const TColumn& c : s.columns) {
        const std::string cell = std::string(r.row) + c.digit;
        if (!year.Has(s.table, cell)) continue;  // the row has no such column
        // For "_12", limited to "2345", digit 1 is skipped and column 4 stays unwritten, while
        // digit 3 still goes to column 5.
        if (r.only && std::string(r.only).find(c.digit) == std::string::npos) continue;
        Figure(book, s.sheet, r.sheetRow, c.column, year.Get(s.table, cell));
      }
  HsnSheet(book, 13, outward, units);
  HsnSheet(book, 14, inward, units);
}

}  // namespace tarn
