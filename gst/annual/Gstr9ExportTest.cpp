/*
 * Checks the annual return's two exports, the portal's JSON and the department's macro workbook,
 * first through the functions that write them and then through the form. The function tests hand a
 * year built cell by cell, with HSN lines, straight to the writers and read the result back as
 * parsed JSON or as cells of the saved workbook. The form tests start from the fixture's vouchers
 * instead: the form takes up the year, a figure is set on top, and the action runs with message
 * boxes expected and shell openings recorded. The hand-built year is shared, so a figure changed
 * there has to be changed in the golden file and in the expected workbook rows too.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QTest>

#include "framework/GlobalVarUnit.h"
#include "gst/annual/FormGSTR9.h"
#include "gst/annual/Gstr9Fixture.h"
#include "gst/annual/Gstr9Json.h"
#include "gst/annual/Gstr9Workbook.h"
#include "gst/annual/WorkbookCellsTestSupport.h"
#include "platform/Paths.h"
#include "platform/Workbook.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// Lets the golden comparison ignore the line-ending style; the endings themselves are checked
// apart from it.
std::string WithoutCR(std::string text) {
  std::erase(text, '\r');
  return text;
}

// The year 2018-19 the portal's file was written for by hand: a figure or
// two in most tables, a negative one, credit that the portal takes only when
// its integrated or central tax is above zero, and HSN lines with a
// description the portal's characters are taken out of.
TGstr9Year HandYear() {
  TGstr9Year y;
  // The last digit picks the figure, and its meaning depends on the table. In table 4, 1 is the
  // taxable value, 2 integrated, 3 central and 4 state tax, 5 cess; in table 6 there is no taxable
  // value, so 1 is integrated, 2 central and 3 state tax, 4 cess. A cell not listed stays unset,
  // which is not the same as one set to 0, such as 9E1.
  const std::pair<const char*, double> cells[] = {
      {"4A1", 1500.5}, {"4A2", 270.09}, {"4B1", 10000}, {"4B3", 900},  {"4B4", 900},  {"4C1", 2000}, {"4C2", 360},
      {"4C5", 1.25},   {"4G1", -50},    {"5A1", 300},   {"5H1", 50},   {"5H3", 4.5},  {"6Ba2", 100}, {"6Bb3", 50},
      {"6Bb4", 5},     {"6Bc1", 18},    {"6Da1", -5},   {"6Da2", 2},   {"6Ea4", 7},   {"6Eb1", 40},  {"6F1", 9},
      {"6K3", 11},     {"6M4", 0.5},    {"7A1", 1},     {"7F1", 8},    {"7F2", 6},    {"7H1", 3},    {"8C1", 2},    {"9A1", 1000}, {"9A2", 700},
      {"9A3", 300},    {"9D6", 10},     {"9E1", 0},     {"10_101", 100}, {"10_102", 18}, {"10_103", 1}, {"10_104", 2},
      {"10_105", 3},   {"10_14A1", 5},  {"10_14A2", 5}, {"15A1", 4},   {"15E5", 7},   {"16A1", 50},  {"16B2", 9},
  };
  for (const auto& [name, value] : cells) {
    const std::string n = name;
    // The table number ends at the first character that is not a digit: "6Ba2" gives table 6 and
    // cell "Ba2". Rows of table 10 start with digits themselves, so an underscore stops the number
    // early: "10_101" gives table 10 and cell "_101", not table 10101.
    const size_t letters = n.find_first_not_of("0123456789");
    y.Set(std::stoi(n.substr(0, letters)), n.substr(letters), value);
  }
  return y;
}
TGstr9HsnLine HsnLine(const char* hsn, const char* name, const char* uqc, double qty, double rate, double amt, double igst,
                   double cgst, double sgst, double cess) {
  TGstr9HsnLine l;
  l.HSN = hsn, l.ItemName = name, l.UQC = uqc;
  l.Qty = qty, l.Rate = rate, l.Amt = amt, l.IGST = igst, l.CGST = cgst, l.SGST = sgst, l.Cess = cess;
  return l;
}
// The rate is the whole rate, whichever way the tax is split: 18% of 1200 is 216 integrated tax,
// and 2.5% of 100 is 1.25 central plus 1.25 state tax.
const std::vector<TGstr9HsnLine> kOutward = {HsnLine("84", "Bolts (M8) & nuts", "NOS", 12, 18, 1200, 216, 0, 0, 0),
                                             HsnLine("5208", "CLOTH", "MTR", 2.5, 2.5, 100, 0, 1.25, 1.25, 0)};
// The quantity has three decimals, so rounding it to two on the way to the workbook would show.
const std::vector<TGstr9HsnLine> kInward = {HsnLine("5208", "Cloth", "MTR", 12.345, 5, 1000, 0, 25, 25, 0)};

TEST(Gstr9Json, TheYearIsWrittenInThePortalsLayout) {
  const TJsonBuilder json = Gstr9Json(HandYear(), kOutward, kInward, "24aaaft1234c1zx", 2019);
  const std::string text = json.GetText();
  // The carriage returns are taken out of the written text here, not out of what is read from the
  // golden file.
  EXPECT_EQ(WithoutCR(text), test::ReadFile(std::filesystem::path(TARN_GOLDEN_DIR) / "GSTR9_2018_2019.json.golden"));
  // The comparison above cannot notice a lost carriage return, so the count asks for as many of
  // them as there are line feeds.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), std::count(text.begin(), text.end(), '\n'));
  // The parsed value is const, so operator[] cannot add a missing key and may be used only for
  // keys that are there; a key that should be absent is asked for with contains().
  const nlohmann::json parsed = nlohmann::json::parse(text);
  // Three rows of 6B hold figures but two are written: Ba has central tax of 100 and Bc integrated
  // tax of 18, while Bb has just state tax of 50 and cess of 5 and is left out.
  EXPECT_EQ(parsed["table6"]["supp_non_rchrg"].size(), 2u);
  // The transition rows carry the portal's two keys only.
  for (const char* row : {"tran1", "tran2"}) {
    // The parser keeps an object's keys sorted by name, so this list is in alphabetical order
    // whatever the order in the file.
    std::vector<std::string> keys;
    for (const auto& [key, value] : parsed["table6"][row].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"camt", "samt"})) << row;
  }
  EXPECT_EQ(Gstr9JsonFile("/r", 2018, 2019), std::filesystem::path("/r/GSTR9_2018_2019.json"));
}

// Integrated tax typed on a transition row stops the file, naming the row.
TEST(Gstr9Json, IntegratedTaxOnATransitionRowIsRefused) {
  for (const auto& [cell, message] :
       {std::pair{"K1", "Table 6 (K) Transition Credit through TRAN-I holds integrated tax of 12.50: the portal "
                        "takes only central and state tax there"},
        std::pair{"L1", "Table 6 (L) Transition Credit through TRAN-II holds integrated tax of -3.00: the portal "
                        "takes only central and state tax there"}}) {
    TGstr9Year y = HandYear();
    // One amount is positive and one negative, because a figure below zero has to be refused as
    // well.
    y.Set(6, cell, cell[0] == 'K' ? 12.5 : -3);
    try {
      Gstr9Json(y, kOutward, kInward, "24AAAFT1234C1ZX", 2019);
      // Reached when nothing was thrown. The failure is recorded without leaving the loop, so the
      // second row is still tried.
      ADD_FAILURE() << cell << ": written";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), message) << cell;
    }
  }
}

TEST(Gstr9Json, AnEmptyYearHasNoCreditArraysNoOtherReversalsAndNoHsnTables) {
  const nlohmann::json parsed = nlohmann::json::parse(Gstr9Json(TGstr9Year(), {}, {}, "24AAAFT1234C1ZX", 2018).GetText());
  // The last argument is the calendar year the return's year ends in, and the period is its March:
  // 2018 gives "032018".
  EXPECT_EQ(parsed["fp"], "032018");
  for (const char* array : {"supp_non_rchrg", "supp_rchrg_unreg", "supp_rchrg_reg", "iog"})
    EXPECT_FALSE(parsed["table6"].contains(array)) << array;
  EXPECT_TRUE(parsed["table6"].contains("other"));  // row M is always there
  EXPECT_FALSE(parsed["table7"].contains("other"));
  EXPECT_FALSE(parsed.contains("table17"));
  EXPECT_FALSE(parsed.contains("table18"));
  // Table 4 is written even when nothing is set in it, with unset cells as 0 and not as null.
  EXPECT_EQ(parsed["table4"]["b2b"]["txval"], 0);
  std::vector<std::string> tables;
  for (const auto& [name, value] : parsed.items()) tables.push_back(name);
  // Counts all top-level keys, fp among them and not just the tables, so any key added to or
  // dropped from an empty year's file changes it.
  EXPECT_EQ(tables.size(), 12u);
}

// The workbook read back: a row of a sheet, columns 1 to last, "|" after each.
class Gstr9Book : public test::TGstr9Fixture {
 protected:
  // Writes the template into a folder of the test's own directory and returns its path. A test may
  // pass changed sheets to see what filling leaves alone.
  std::filesystem::path Template(std::vector<TTemplateSheet> sheets = Gstr9TemplateSheets()) {
    const std::filesystem::path folder = dir / "Template";
    std::filesystem::create_directories(folder);
    WriteTemplate(folder / kGstr9Template, sheets);
    return folder / kGstr9Template;
  }
  // Takes the sheet and the row as a person counts them, from 1. A sheet that is not there throws
  // out of at(), while a missing row gives "(no row)", which no expected text can equal.
  static std::string Cells(const std::filesystem::path& file, int sheet, int sheetRow, int last) {
    TWorkbookReader book(file);
    const TSheetRows rows = book.Sheet(book.SheetNames().at(static_cast<size_t>(sheet - 1)));
    // The reader's row index is not the row number on the sheet, so the row is looked up by its
    // number.
    for (int r = 0; r < rows.RowCount(); ++r)
      if (rows.SheetRow(r) == sheetRow) {
        std::string out;
        for (int c = 0; c < last; ++c) out += rows.Cell(r, c) + "|";  // the reader counts from column A = 0
        return out;
      }
    return "(no row)";
  }
  // The last row's number on the sheet, not the number of rows read. The sheet needs at least one
  // row, as the index is RowCount() - 1.
  static int LastRow(const std::filesystem::path& file, int sheet) {
    TWorkbookReader book(file);
    const TSheetRows rows = book.Sheet(book.SheetNames().at(static_cast<size_t>(sheet - 1)));
    return rows.SheetRow(rows.RowCount() - 1);
  }
  // Unit codes with their names, which the workbook joins with a dash: NOS becomes "NOS-NUMBERS".
  // XYZ is left out on purpose for the test of an unknown unit.
  const std::map<std::string, std::string> units = {{"KGS", "KILOGRAMS"}, {"NOS", "NUMBERS"}, {"MTR", "METERS"}};
};

TEST_F(Gstr9Book, EachTablesCellsGoToTheirSheetInTheWorkbooksColumnOrder) {
  // Sheet 14's first line has a unit the firm does not know: its column D
  // stays as the template has it.
  std::vector<TTemplateSheet> sheets = Gstr9TemplateSheets();
  // Index 13 is sheet 14, and the fourth heading falls in column D. Put on row 6, where the first
  // HSN line goes, it stands in for content that filling must not overwrite.
  sheets[13].headings = {"", "", "", "as shipped"};
  sheets[13].headingRow = 6;
  const std::filesystem::path target = dir / "GSTR9_eFiling.xlsm";
  // Has to exist before the workbook is filled, because opening the result is part of that call.
  test::ShellRecorder shell;
  std::vector<TGstr9HsnLine> inward = kInward;
  inward[0].UQC = "XYZ";
  ASSERT_TRUE(FillReturnWorkbook(Template(sheets), target, [&](TWorkbookEditor& book) {
    FillGstr9Workbook(book, HandYear(), kOutward, inward, units, "24AAAFT1234C1Z2", 2018, 2019);
  }));
  struct TCase {
    int sheet, row, last;
    std::string cells;
  };
  // Each row's label stands before its figures.
  const std::string b6 = "(B) Inward supplies (other than imports and inward supplies liable to reverse charge but "
                         "includes services received from SEZs)";
  const std::string c6 = "(C) Inward supplies received from unregistered persons liable to reverse charge (other than B "
                         "above) on which tax is paid & ITC availed";
  // The label belongs to the template and names 2017-18 even though the workbook is filled for
  // 2018-19.
  const std::string c8 = "(C) ITC on inward supplies (other than imports and inward supplies liable to reverse charge but "
                         "includes services received from SEZs) received during 2017-18 but availed during April to "
                         "September, 2018";
  // The figures are reordered on the way from the year to the sheet: table 10's first row holds
  // 100, 18, 1, 2, 3 as taxable value, integrated, central, state tax and cess, and is read back
  // as 100, 1, 2, 18, 3. Nothing between two bars is an empty cell, which differs from a written
  // 0.
  const TCase cases[] = {
      {2, 7, 4, "|24AAAFT1234C1Z2||2018-19|"},
      // 4A: taxable value, then central, state, integrated tax, cess; 4C without central and state tax.
      {3, 7, 10, "||||(A) Supplies made to un-registered persons (B2C)|1500.5|||270.09||"},
      {3, 8, 10, "||||(B) Supplies made to registered persons (B2B)|10000|900|900|||"},
      {3, 9, 10, "||||(C) Zero rated supply (Export) on payment of tax (except supplies to SEZs)|2000|||360|1.25|"},
      {3, 13, 10, "||||(G) Inward supplies on which tax is to be paid on reverse charge basis|-50|||||"},
      {3, 14, 10, "||||(H) Sub-total (A to G above)||||||"},  // 4H is the workbook's own: its label alone
      {4, 7, 4, "||(A) Zero rated supply (Export) without payment of tax|300|"},
      {4, 14, 4, "||(H) Credit Notes issued in respect of transactions specified in A to F above (-)|50|"},  // 5H's taxable value alone
      {5, 8, 8, "|||" + b6 + " (Inputs)|100||||"},  // 6Ba: central tax first
      {5, 9, 8, "|||" + b6 + " (Capital Goods)||50||5|"},
      {5, 13, 8, "|||" + c6 + " (Input Services)|0|0|0|0|"},  // 6Cc as the totals set it
      {5, 18, 8, "|||(E) Import of goods (including supplies from SEZs) (Capital Goods)|||40||"},
      {5, 19, 8, "|||(F) Import of services (excluding inward supplies from SEZs|||9||"},
      {6, 7, 7, "||(A) As per Rule 37|||1||"},
      {6, 12, 7, "||(F) Reversal of TRAN-I credit|6||||"},  // 7F: only central and state tax, not its integrated tax
      {7, 9, 7, "||" + c8 + "|||2||"},
      {8, 7, 4, "||(A) IGST|1000|"},   // table 9: tax payable only
      {9, 6, 8, "||(10) Supplies / tax declared through Amendments (+) (net of debit notes) |100|1|2|18|3|"},
      {10, 6, 5, "||(A) IGST|5|5|"},
      {11, 8, 10, "||(A) Total refund claimed|||4|||||"},
      {11, 12, 10, "||(E) Total demand of taxes|||||7|||"},
      {12, 8, 8, "||(A) Supplies received from Composition taxpayers|50|||||"},
      {12, 9, 8, "||(B) Deemed supply  under Section 143||||9||"},
      {13, 6, 13, "|84|Bolts (M8) & nuts|NOS-NUMBERS|12|1200|No|18|216|0|0|0|Add|"},
      {13, 7, 13, "|5208|CLOTH|MTR-METERS|2.5|100|No|2.5|0|1.25|1.25|0|Add|"},
      {14, 6, 13, "|5208|Cloth|as shipped|12.345|1000|No|5|0|25|25|0|Add|"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Cells(target, c.sheet, c.row, c.last), c.cells) << c.sheet << ":" << c.row;
  // One opening, of the filled copy and not of the template.
  EXPECT_EQ(shell.opened, std::vector<std::filesystem::path>{target});
}

// The shipped template as the department's workbook: every row of tables 4
// to 16 labelled under its sheet's headings, the sub-totals the workbook
// works out itself among them, and the macro workbook's type, which the
// filled copy keeps.
TEST_F(Gstr9Book, EveryRowIsLabelledAndTheWorkbookIsAMacroWorkbook) {
  const std::filesystem::path templ = Template();
  // The column counts from 1 here, so column E is 5, unlike the reader's own index, where A is 0.
  struct TLabel {
    int sheet, row, column;
    const char* label;
  };
  const TLabel labels[] = {
      {3, 6, 5, "Nature of Supplies"},
      {3, 7, 5, "(A) Supplies made to un-registered persons (B2C)"},
      {3, 12, 5, "(F) Advances on which tax has been paid but invoice has not been issued (not covered under (A) to "
                 "(E) above)"},
      {3, 20, 5, "(N) Supplies and advances on which tax is to be paid (H + M) above"},
      {4, 13, 3, "(G) Sub-total (A to F above)"},
      {4, 20, 3, "(N) Total Turnover (including advances) (4N + 5M - 4G above)"},
      {5, 6, 4, "Description"},
      {5, 7, 4, "(A) Total amount of input tax credit availed through FORM-GSTR3B (sum total of Table 4A of FORM "
                "GSTR-3B)"},
      {5, 16, 4, "(D) Inward supplies received from registered persons liable to reverse charge (other than B above) "
                 "on which tax is paid and ITC availed (Input Services)"},
      {5, 28, 4, "(O) Total ITC availed (I +  N above)"},
      {6, 16, 3, "(J) Net ITC Available for Utilization (6O - 7I)"},
      {7, 7, 3, "(A) ITC as per GSTR-2A (Table 3 & 5 thereof)"},
      {7, 17, 3, "(K) Total ITC to be lapsed in current financial year (E+F+J)"},
      {8, 6, 3, "Description"},
      {8, 7, 3, "(A) IGST"},
      {8, 14, 3, "(H) Other"},
      {9, 9, 3, "(13) ITC availed for the previous financial year"},
      {10, 10, 3, "(E) Interest"},
      {11, 14, 3, "(G) Total demands pending out of E above"},
      {12, 10, 3, "(C) Goods sent on approval basis but not returned"},
  };
  const std::filesystem::path target = dir / "GSTR9_eFiling.xlsm";
  test::ShellRecorder shell;
  ASSERT_TRUE(FillReturnWorkbook(templ, target, [&](TWorkbookEditor& book) {
    FillGstr9Workbook(book, HandYear(), kOutward, kInward, units, "24AAAFT1234C1Z2", 2018, 2019);
  }));
  // The same labels are looked for before and after filling, so a figure written over a label
  // shows up in the copy alone.
  for (const auto& file : {templ, target}) {
    TWorkbookReader book(file);
    for (const TLabel& l : labels) {
      EXPECT_EQ(test::CellOf(book, l.sheet, l.row, l.column), l.label) << file << " " << l.sheet << ":" << l.row;
    }
    EXPECT_TRUE(TWorkbookEditor(file).IsMacroEnabled()) << file;
  }
}

// Lines start on row 6, so line n stands on row n + 5 and the 250th on row 255.
TEST_F(Gstr9Book, TwoHundredAndFiftyHsnLinesTakeRowsSixTo255) {
  std::vector<TGstr9HsnLine> many;
  for (int i = 1; i <= 250; ++i)
    many.push_back(HsnLine("1001", ("ITEM " + std::to_string(i)).c_str(), "KGS", i, 5, 100, 0, 2.5, 2.5, 0));
  const std::filesystem::path target = dir / "GSTR9_eFiling.xlsm";
  test::ShellRecorder shell;
  ASSERT_TRUE(FillReturnWorkbook(Template(), target, [&](TWorkbookEditor& book) {
    FillGstr9Workbook(book, TGstr9Year(), many, {}, units, "24AAAFT1234C1Z2", 2018, 2019);
  }));
  EXPECT_EQ(Cells(target, 13, 6, 5), "|1001|ITEM 1|KGS-KILOGRAMS|1|");
  EXPECT_EQ(Cells(target, 13, 255, 5), "|1001|ITEM 250|KGS-KILOGRAMS|250|");
  // Nothing may follow the last line, neither a blank row nor a total.
  EXPECT_EQ(LastRow(target, 13), 255);
  EXPECT_EQ(LastRow(target, 14), 5);  // no inward lines: the headings alone
}

// Runs the exports through the form. The tests pass it no folders, so it finds them through the
// shared ReportFolder and AppFolder.
class Gstr9Exports : public test::TGstr9Fixture {
 protected:
  // The base fixture goes first, as it prepares the data the form reads. The template is looked
  // for in the Template folder under AppFolder.
  void SetUp() override {
    TGstr9Fixture::SetUp();
    ReportFolder = (dir / "Report").string();
    std::filesystem::create_directories(ReportFolder);
    AppFolder = WithTrailingSeparator(dir.path());
  }
  // Undoes SetUp in reverse, so that no folder of this test is left set for the next one.
  void TearDown() override {
    ReportFolder.clear();
    AppFolder.clear();
    TGstr9Fixture::TearDown();
  }
  // Shows the form and presses Alt+G, after which the exports can be used. The window must be
  // active first, or the key would not reach it. A failed ASSERT here leaves this method alone,
  // not the test that called it.
  void ShowAndGo(TFormGSTR9& f) {
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    test::PressKey(Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return f.ActeFiling->isEnabled(); }));
  }
};

TEST_F(Gstr9Exports, EFilingSavesTheRowsAndWritesTheFileAFailureKeepsTheLastOne) {
  // The form is given a function for the year's GSTR-3B, so the tax paid comes from the fixture's
  // fixed figures.
  TFormGSTR9 f(nullptr, HandWrittenGstr3b);
  ShowAndGo(f);
  // Set after Alt+G, straight in the form's year, so the database can hold 75 only if eFiling
  // saves it.
  f.Year.Set(4, "E1", 75);  // typed on a page, not yet saved
  const std::filesystem::path file = dir / "Report" / "GSTR9_2017_2018.json";
  test::ShellRecorder shell;
  {
    test::TExpectBoxes boxes;
    // The box is announced before the key is pressed, since it comes up while the export is still
    // running.
    boxes.Expect("Successfully eFiling JSON file created on " + file.string(), mrOk);
    test::PressKey(Qt::Key_E, Qt::AltModifier);  // the access letter clicks a moment later
    ASSERT_TRUE(test::WaitUntil([&] { return !boxes.Shown().empty(); }));
  }
  // Read from the database and not from the form: the typed 75 was saved together with a figure
  // taken from the vouchers.
  EXPECT_EQ(test::RowsText(Data(), "SELECT E1, B1 FROM G9_Tbl4"), "75|3000");
  const nlohmann::json parsed = nlohmann::json::parse(test::ReadFile(file));
  EXPECT_EQ(parsed["fp"], "032018");
  EXPECT_EQ(parsed["table4"]["deemed"]["txval"], 75);
  EXPECT_EQ(parsed["table17"]["items"].size(), 3u);
  // The cloth bought under GST: 40 imported and 100 bought, less 10 returned, make 130. The 7
  // bought in June 2017 are before GST and not counted.
  EXPECT_EQ(parsed["table18"]["items"][0]["qty"], 130);
  EXPECT_EQ(shell.opened.size(), 1u);  // the file's folder

  // The report folder is a file now: the error is told, the last file stays
  // and eFiling stays off until the form is opened again.
  const std::string before = test::ReadFile(file);
  ReportFolder = (dir / "Report" / "GSTR9_2017_2018.json").string();
  {
    test::TExpectBoxes boxes;
    boxes.Expect("", mrOk);
    // trigger() runs the action before it returns, so no wait is needed here as it is after a key
    // press.
    f.ActeFiling->trigger();
  }
  EXPECT_EQ(test::ReadFile(file), before);
  EXPECT_FALSE(f.ActeFiling->isEnabled());
  // Still the one opening from the first export: a failed one opens nothing.
  EXPECT_EQ(shell.opened.size(), 1u);
}

TEST_F(Gstr9Exports, ExportFillsTheTemplatesCopyAndATemplateWithoutSheet14OpensNothing) {
  TFormGSTR9 f(nullptr, HandWrittenGstr3b);
  ShowAndGo(f);
  // The template is put in place after the form is open, so it has to be found when the export
  // runs.
  const std::filesystem::path folder = dir / "Template";
  std::filesystem::create_directories(folder);
  std::vector<TTemplateSheet> sheets = Gstr9TemplateSheets();
  WriteTemplate(folder / kGstr9Template, sheets);
  f.Year.Set(4, "E1", 75);  // typed, not saved: exported all the same
  test::ShellRecorder shell;
  const std::filesystem::path target = dir / "Report" / kGstr9Workbook;
  f.ActPreview->trigger();
  EXPECT_EQ(shell.opened, std::vector<std::filesystem::path>{target});
  EXPECT_EQ(f.LastWorkbook, target);
  TWorkbookReader book(target);
  EXPECT_EQ(book.SheetNames().size(), 14u);

  // Drops the last sheet, number 14, which takes the inward HSN lines.
  sheets.pop_back();
  WriteTemplate(folder / kGstr9Template, sheets);
  // Without this the workbook of the first export would still be there, and the check that the
  // failed one leaves no file would mean nothing.
  std::filesystem::remove(target);
  {
    test::TExpectBoxes boxes;
    boxes.Expect("", mrOk);  // why sheet 14 cannot be written
    f.ActPreview->trigger();
  }
  EXPECT_EQ(shell.opened.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_TRUE(f.isVisible());
  // Unlike eFiling, this action stays on after a failure, which lets the same form try once more
  // below.
  EXPECT_TRUE(f.ActPreview->isEnabled());
  // No template at all.
  std::filesystem::remove(folder / kGstr9Template);
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Missing File: " + (folder / kGstr9Template).string(), mrOk);
    f.ActPreview->trigger();
  }
  EXPECT_EQ(shell.opened.size(), 1u);
}

}  // namespace
}  // namespace tarn
