/*
 * Checks the GSTR-2 workbooks by writing real files and reading them back as text. Sections,
 * classified from the fixture's documents or built by hand, go through FillGstr2Workbook into a
 * template's copy or a small workbook, while the portal's list goes from database rows through
 * Gstr2AList and its band into a named template. SheetText turns a sheet into lines, which are
 * mostly compared whole, so a moved column or an extra row shows. The fixture writes the templates
 * before a test's body runs, and an edited workbook must be saved before it is read.
 */
#include "gst/monthly/Gstr2Workbooks.h"

#include <gtest/gtest.h>

#include <charconv>

#include "gst/monthly/Gstr2Fixture.h"
#include "platform/Rounding.h"
#include "platform/Workbook.h"
#include "testsupport/ShellRecorder.h"

namespace tarn {
namespace {

using test::V;

// A cell as read back: a number in its shortest form to the cent, text as it stands.
std::string Norm(const std::string& cell) {
  double v = 0;
  // The parse must use up the whole cell for it to count as a number: "3710.40" would become
  // 3710.4, while "05-May-19" stops at its first dash and stays text, as a GSTIN does at its first
  // letter.
  const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
  if (cell.empty() || ec != std::errc() || end != cell.data() + cell.size()) return cell;
  return FormatFloat("0.##", v);
}

// The rows of a sheet from `from` on, cells joined by "|".
std::string SheetText(const std::filesystem::path& file, const std::string& sheet, int from = 5, bool norm = true) {
  const TSheetRows rows = TWorkbookReader(file).Sheet(sheet);
  std::string out;
  // The first filled row is the reader's heading row; it is the title, row 1.
  std::vector<std::pair<int, std::vector<std::string>>> all;
  // The reader hands out its heading row apart from the others; put back in front with its own
  // sheet row number, it is filtered like them.
  all.push_back({rows.HeaderSheetRow(), rows.Headers()});
  for (int r = 0; r < rows.RowCount(); ++r) {
    std::vector<std::string> cells;
    for (int c = 0; c < rows.CellCount(r); ++c) cells.push_back(rows.Cell(r, c));
    all.push_back({rows.SheetRow(r), cells});
  }
  for (const auto& [at, cells] : all) {
    // The limit is a row number of the sheet, not an index into the list, so gaps between filled
    // rows do not shift it.
    if (at < from) continue;
    std::string line;
    for (size_t c = 0; c < cells.size(); ++c) line += (c ? "|" : "") + (norm ? Norm(cells[c]) : cells[c]);
    out += (out.empty() ? "" : "\n") + line;
  }
  return out;
}

class Gstr2Workbooks : public test::TGstr2Fixture {
 protected:
  void SetUp() override {
    TGstr2Fixture::SetUp();
    FirmGSTIN = "24ABCDE1234F1Z5";
    CurrentFirmName = "Shree Traders";
    WriteGstr2Templates(dir.path());
  }
  void TearDown() override {
    // Emptied again so that the GSTIN set here does not reach a later test.
    FirmGSTIN.clear();
    TGstr2Fixture::TearDown();
  }
  std::filesystem::path Template() const { return dir / kGstr2Template; }
};

// The fixture month's sections on their sheets, read back by the column
// maps; a section without rows leaves its sheet as the template has it.
TEST_F(Gstr2Workbooks, TheMonthsSectionsOnTheirSheets) {
  MayOfEveryKind();
  Lock("trn_Purc", urd);
  TGstr2Return r;
  r.Period = May();
  r.ClassifyDocuments(Data(), FirmStateID);
  const std::filesystem::path file = dir / "GSTR2.xlsx";
  // Only the copy is edited; the template must stay as written, because the empty sections are
  // compared with it below.
  std::filesystem::copy_file(Template(), file);
  {
    // The inner block ends the editor's life before SheetText opens the same file.
    TWorkbookEditor book(file);
    FillGstr2Workbook(book, r.Sections, FirmGSTIN);
    book.Save();
  }
  // An invoice has one line per rate row and repeats its full value on each: B/1 is 3000.4 + 150
  // tax at 5 % and 500 + 60 at 12 %, together 3710.4. Rows of the same rate are not merged, as
  // OI/1 shows with 200 and 300 at 18 %.
  EXPECT_EQ(SheetText(file, "B2B"),
            "24AAACG1111A1Z1|B/1|05-May-19|3710.4|24-Gujarat|N|Regular|5|3000.4|0|75|75|0|Inputs|0|75|75|0\n"
            "24AAACG1111A1Z1|B/1|05-May-19|3710.4|24-Gujarat|N|Regular|12|500|0|30|30|0|Inputs|0|30|30|0\n"
            "27AAACP2222B1Z2|B/2|06-May-19|1769.7|27-Maharashtra|N|Regular|18|1499.7|270|0|0|0|Inputs|270|0|0|0\n"
            "27AAACK4444D1Z4|K/1|13-May-19|112|27-Maharashtra|N|Regular|12|100|12|0|0|0|Inputs|12|0|0|0\n"
            "24AAACF5555E1Z5|T/1|18-May-19|1120|24-Gujarat|N|Regular|12|1000|0|60|60|0|Input Services|0|60|60|0\n"
            "24AAACG1111A1Z1|OI/1|19-May-19|590|24-Gujarat|N|Regular|18|200|0|18|18|0|Inputs|0|18|18|0\n"
            "24AAACG1111A1Z1|OI/1|19-May-19|590|24-Gujarat|N|Regular|18|300|0|27|27|0|Inputs|0|27|27|0\n"
            "24AAACH6666F1Z6|PY/1|20-May-19|1180|24-Gujarat|N|Regular|18|1000|0|90|90|0|Inputs|0|90|90|0");
  EXPECT_EQ(SheetText(file, "IMPG"), "INNSA1|BE/77|09-May-19|10000|Imports||18|10000|1800|0|Inputs|1800|0");
  EXPECT_EQ(SheetText(file, "IMPS"), "IS/1|18-May-19|2000|27-Maharashtra|18|2000|360|0|Input Services|360|0");
  // The note's own number and date first, then the invoice it refers to.
  EXPECT_EQ(SheetText(file, "CDNR"),
            "24AAACS3333C1Z3|R/1|11-May-19|C/0||N|D|Others|Intra State|100|0|100|0|0|0|0|Inputs|0|0|0|0\n"
            "24AAACG1111A1Z1|DN/1|21-May-19|B/1|05-May-19|N|D|Rate difference|Intra State|341|5|100|0|2.5|2.5|0|"
            "Inputs|0|2.5|2.5|0\n"
            "24AAACG1111A1Z1|DN/1|21-May-19|B/1|05-May-19|N|D|Rate difference|Intra State|341|18|200|0|18|18|0|"
            "Inputs|0|18|18|0\n"
            "24AAACG1111A1Z1|SR/1|23-May-19|S/9|30-Apr-19|N|C|Sales Return|Intra State|1180|18|1000|0|90|90|0|"
            "Inputs|0|90|90|0");
  EXPECT_EQ(SheetText(file, "EXEMP"), "Inter-State supplies\nIntra-State supplies|310.13|0|0|0");
  // The total is the taxable value plus the taxes, as in 1600 + 192 + 30 + 30 = 1852. Code 5205
  // keeps two lines for its two items, and an item without a code is still listed.
  EXPECT_EQ(SheetText(file, "HSNSUM"),
            "5201|Cotton|KILOGRAMS|80|8200|8000|0|100|100|0\n"
            "5205|Yarn|KILOGRAMS|7|1852|1600|192|30|30|0\n"
            "5205|Yarn in bags|BAGS|102|12390|10500|1890|0|0|0\n"
            "|Salt|KILOGRAMS|3|10.13|10.13|0|0|0|0");
  EXPECT_EQ(SheetText(file, "B2BUR"),
            "Village Seller|U/1|07-May-19|4000|24-Gujarat|Intra-State supplies|0|4000|0|0|0|0|Inputs|0|0|0|0\n"
            "Village Seller|P/1|08-May-19|1050|24-Gujarat|Intra-State supplies|5|1000|0|25|25|0|Inputs|0|25|25|0\n"
            "Local Carrier|T/2|18-May-19|500|24-Gujarat|Intra-State supplies|0|500|0|0|0|0|Inputs|0|0|0|0");
  EXPECT_EQ(SheetText(file, "CDNUR"),
            "R/2|12-May-19|P/0|20-Apr-19|N|D|Others|Intra State|200|0|200|0|0|0|0|Inputs|0|0|0|0");
  // Read from row 1, so the title and headings are compared too.
  for (const char* empty : {"AT", "ATADJ"})
    EXPECT_EQ(SheetText(file, empty, 1), SheetText(Template(), empty, 1)) << empty;
  EXPECT_EQ(Gstr2WorkbookFile("/r/May", false), std::filesystem::path("/r/May/GSTR2.xlsx"));
  EXPECT_EQ(Gstr2WorkbookFile("/r/May", true), std::filesystem::path("/r/May/GSTR2_Yearly.xlsx"));
}

// A sheet found by its name whatever its letter case; one the workbook lacks is skipped.
TEST_F(Gstr2Workbooks, SheetsAreFoundByNameWithoutCase) {
  const std::filesystem::path file = dir / "small.xlsx";
  WriteTemplate(file, {{"Notes", "read me", {}}, {"b2b", "B2B", {"GSTIN"}}});
  TGstr2Sections s;
  TGstr2Invoice m;
  // Lower case on purpose: the sheet is expected to show it in capitals.
  m.GSTIN = "24aaacg1111a1z1";
  m.InvNo = "X/1";
  m.InvType = "K";  // another type: the cell stays empty
  const int pk = s.B2BR.Add(m).PK;
  s.B2BR.AddRate(pk, 5).Value = 100;
  // This workbook has no sheet for the exempt supplies, so the row must be passed over without
  // stopping the fill.
  s.Exempt.push_back({"INTRA", 1, 2, 3, 4});
  {
    TWorkbookEditor book(file);
    FillGstr2Workbook(book, s, FirmGSTIN);
    book.Save();
  }
  // The taxes stay 0 although the rate is 5 on 100: amounts are written as the section holds them,
  // not worked out from the rate.
  EXPECT_EQ(SheetText(file, "b2b"), "24AAACG1111A1Z1|X/1||0||N||5|100|0|0|0|0||0|0|0|0");
  EXPECT_EQ(SheetText(file, "Notes", 1), "read me");
}

// The portal's invoices of the whole year, by date or by GSTIN, with their
// rate rows summed and their states named; the named values in their cells.
TEST_F(Gstr2Workbooks, TheListOfThePortalsInvoicesOfTheYear) {
  auto invoice = [&](const char* gstin, const char* no, const char* date, double amount, const char* state, int month,
                     const std::vector<std::array<double, 5>>& rates, int firm = 1) {
    const long long id = Row("D2_B2B", {{"FirmID", V(firm)}, {"FinYearID", V(2019)}, {"iMonth", V(month)},
                                        {"iYear", V(2019)}, {"GSTIN", V(gstin)}, {"InvNo", V(no)},
                                        {"InvDt", V(date)}, {"InvAmt", V(amount)}, {"StateID", V(state)}});
    for (const auto& r : rates)
      Row("D2_B2BDtl", {{"ParentID", V(id)}, {"TValue", V(r[0])}, {"IGST", V(r[1])}, {"CGST", V(r[2])},
                        {"SGST", V(r[3])}, {"Cess", V(r[4])}});
  };
  invoice("27AAACP2222B1Z2", "P-9", "2019-05-20", 1180, "19", 5, {{{1000, 180, 0, 0, 0}}});
  // The rate rows add up to 1500 with taxes 55, 55 and 5. The invoice amount stays the stored
  // 1625, not the 1615 these would give.
  invoice("24AAACG1111A1Z1", "G-4", "2019-06-02", 1625, "11", 6, {{{1000, 0, 25, 25, 0}}, {{500, 0, 30, 30, 5}}});
  // No rate rows and a state without a name: the invoice must still be listed, with zero sums and
  // an empty state.
  invoice("24AAACG1111A1Z1", "G-1", "2019-05-03", 100, "99", 5, {});
  // The earliest date of all, so it would head the list by date if the firm were not filtered.
  invoice("24AAACZ0000Z1Z0", "Z-1", "2019-05-01", 50, "11", 5, {}, 2);  // another firm's
  // The state and status cells last, the status always empty.
  const std::string g1 = "24AAACG1111A1Z1|G-1|03-May-19|100.00|0.00|0.00|0.00|0.00|0.00||";
  const std::string p9 = "27AAACP2222B1Z2|P-9|20-May-19|1180.00|1000.00|180.00|0.00|0.00|0.00|MAHARASHTRA|";
  const std::string g4 = "24AAACG1111A1Z1|G-4|02-Jun-19|1625.00|1500.00|0.00|55.00|55.00|5.00|GUJARAT|";
  const std::filesystem::path templ = dir / kGstr2AListTemplate;
  test::ShellRecorder opened;
  // By GSTIN, G-4 stands before G-1 although its date is later: here the supplier's invoices come
  // in the order they were entered.
  for (const auto& [byDate, rows] : {std::pair<bool, std::string>{true, g1 + "\n" + p9 + "\n" + g4},
                                     {false, g4 + "\n" + g1 + "\n" + p9}}) {
    const std::filesystem::path out = dir / "May" / "GSTR_2A.xlsx";
    std::filesystem::create_directories(out.parent_path());
    ASSERT_TRUE(FillNamedTemplate(templ, out, Gstr2AListValues(FirmGSTIN, CurrentFirmName, 2019, 2020),
                                  {Gstr2AListBand(Gstr2AList(Data(), 1, 2019, byDate))}));
    EXPECT_EQ(SheetText(out, "GSTR-2A", 5, false), rows) << byDate;
    // Only the start is compared, since the heading row goes on with further columns.
    const std::string head = "Shree Traders\nGSTIN|24ABCDE1234F1Z5\nPeriod|2019-2020\nGSTIN of Supplier|Invoice Number";
    EXPECT_EQ(SheetText(out, "GSTR-2A", 1, false).substr(0, head.size()), head);
  }
  EXPECT_EQ(Gstr2AListFile("/r/May"), std::filesystem::path("/r/May/GSTR_2A.xlsx"));
}

}  // namespace
}  // namespace tarn
