/*
 * Checks the annexure from the database to the finished workbook. Most tests import the fixture's
 * April, sometimes after adding documents, and compare sections as readable text: Described turns
 * rows into "name=value" strings and Totals turns a section's sums into four figures. Totals and
 * dates are also tried on hand-made values without a database. The workbook tests write a
 * template, fill a copy of it through FillTemplateCopy and read the cells back, with a recorder
 * standing in for the opening of the file. Expected figures follow from the fixture's documents,
 * so a change to a document there changes the texts here.
 */
#include "gst/annual/Anx1.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QProcess>

#include <cmath>
#include <cstdio>

#include "gst/annual/Anx1Fixture.h"
#include "platform/Rounding.h"
#include "platform/Workbook.h"
#include "testsupport/ShellRecorder.h"

namespace tarn {
namespace {

using S = TAnx1Section;

// A figure to four places without trailing zeros: 250.4, 1000.5, 90.
std::string Num(double v) {
  char buf[64];
  // The fixed four decimals guarantee a point in the text, and the trimming below relies on it:
  // "1000.0000" loses its zeros only as far as "1000.", then the point. Without a point, 1000
  // would shrink to 1.
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  // A tiny negative left over from a subtraction prints as "-0.0000" and is trimmed to "-0"; it
  // should compare equal to a plain zero.
  return s == "-0" ? "0" : s;
}

// The fields a row has, in their order, "name=value" (empty texts, no dates
// and zero figures left out).
std::string Described(const TAnx1Row& r) {
  std::string out;
  // The shared writer of the three helpers: it drops empty values and puts a space before a field
  // only when another came first. An invalid date and a zero figure are handed to it as empty
  // text, which is how they vanish from the result.
  auto text = [&](const char* name, const std::string& v) {
    if (!v.empty()) out += (out.empty() ? "" : " ") + std::string(name) + "=" + v;
  };
  auto date = [&](const char* name, const QDate& d) { text(name, d.isValid() ? d.toString(Qt::ISODate).toStdString() : ""); };
  // The test is for exact zero, before rounding: a leftover of 0.00001 would still show, as
  // "TValue=0", and fail the comparison instead of hiding.
  auto number = [&](const char* name, double v) { text(name, v == 0 ? "" : Num(v)); };
  // The comma operator runs these calls from left to right, so their order here is the order of
  // fields in the expected strings. Moving one breaks the expectations of the import tests.
  text("GSTIN", r.GSTIN), text("Name", r.Name), text("DocType", r.DocType), text("DocNo", r.DocNo);
  date("DocDate", r.DocDate), number("DocVal", r.DocVal), text("StateID", r.StateID), text("ExpType", r.ExpType);
  text("PortCode", r.PortCode), text("ShipBillNo", r.ShipBillNo), date("ShipBillDate", r.ShipBillDate);
  text("SupplyType", r.SupplyType), text("HSN", r.HSN), number("Rate", r.Rate), number("TValue", r.TValue);
  number("IGST", r.IGST), number("CGST", r.CGST), number("SGST", r.SGST), number("Cess", r.Cess);
  number("Gross", r.Gross), number("Return", r.Return), number("Net", r.Net);
  return out;
}
// Comparing whole vectors of texts makes a missing, extra or misplaced row fail as well as a wrong
// field, and a failure prints the rows readably.
std::vector<std::string> Described(const std::vector<TAnx1Row>& rows) {
  std::vector<std::string> out;
  for (const TAnx1Row& r : rows) out.push_back(Described(r));
  return out;
}
// The order is taxable value, CGST, SGST, IGST, unlike Described, which puts IGST before the other
// two.
std::string Totals(const TAnx1& anx1, S section) {
  const TAnx1Total t = Anx1Total(anx1, section);
  return Num(t.TValue) + " " + Num(t.CGST) + " " + Num(t.SGST) + " " + Num(t.IGST);
}

// GoogleTest builds a new fixture object and runs SetUp for each test, so documents a test adds
// are written on top of a freshly prepared April.
class Anx1April : public test::TAnx1Fixture {};

// For 3A at 5 %, the value is 100 + 0.40 + 200 - 50 = 250.40 and CGST is 2.50 + 5 - 1.25 = 6.25.
// The rate of a row is the sum of the line's central and state rates, 2.5 + 2.5.
TEST_F(Anx1April, EachDocumentGoesWhereItsTypeAndItsBuyerSay) {
  const TAnx1 a = April();
  // Lines at 5, 5 and 18 % to state 11: two buckets, the round-off of 0.40 on
  // the first line, the return of 50 subtracted.
  EXPECT_EQ(Described(a[S::B2C]), (std::vector<std::string>{"StateID=11 Rate=5 TValue=250.4 CGST=6.25 SGST=6.25",
                                                             "StateID=11 Rate=18 TValue=300 CGST=27 SGST=27"}));
  const std::string patel = "GSTIN=24AAACP1234A1Z5 Name=Patel Traders ";
  // S/1 is booked to the cash account, so its GSTIN and name come from the buyer's fields on the
  // bill, not from the party. The notes have no item: their HSN 5208 is that of the opposite
  // account, "Sales Returns". CN/2 repeats its document value of 341 on both rate rows, so DocVal
  // must not be summed over rows.
  EXPECT_EQ(Described(a[S::B2B]),
            (std::vector<std::string>{
                "GSTIN=24AAACR4321D1Z7 Name=Rathod Stores DocType=I DocNo=S/1 DocDate=2019-04-01 DocVal=1180 StateID=11 "
                "HSN=6205 Rate=18 TValue=1000 CGST=90 SGST=90",
                patel + "DocType=I DocNo=S/4 DocDate=2019-04-10 DocVal=1180 StateID=11 HSN=5208 Rate=18 TValue=1000 "
                        "CGST=90 SGST=90",
                "GSTIN=24AAACS5678B1Z2 Name=Shah Works DocType=I DocNo=J/1 DocDate=2019-04-18 DocVal=1050 StateID=11 "
                "HSN=6205 Rate=5 TValue=1000 CGST=25 SGST=25",
                patel + "DocType=D DocNo=CN/1 DocDate=2019-04-20 DocVal=118 StateID=11 HSN=5208 Rate=18 TValue=100 "
                        "CGST=9 SGST=9",
                patel + "DocType=C DocNo=CN/2 DocDate=2019-04-21 DocVal=341 StateID=11 HSN=5208 Rate=5 TValue=100 "
                        "CGST=2.5 SGST=2.5",
                patel + "DocType=C DocNo=CN/2 DocDate=2019-04-21 DocVal=341 StateID=11 HSN=5208 Rate=18 TValue=200 "
                        "CGST=18 SGST=18"}));
  // Type WEXP gives "WP" and ZERO gives "WO". E/2 has a rate of zero, which Described leaves out.
  EXPECT_EQ(Described(a[S::Exp]),
            (std::vector<std::string>{"DocType=I DocNo=E/1 DocDate=2019-04-12 DocVal=2360 ExpType=WP PortCode=INMUN1 "
                                      "ShipBillNo=SB123 ShipBillDate=2019-04-14 HSN=5208 Rate=18 TValue=2000 IGST=360",
                                      "DocType=I DocNo=E/2 DocDate=2019-04-13 DocVal=500 ExpType=WO HSN=6205 "
                                      "TValue=500"}));
  const std::string zed = "GSTIN=36AAACZ1111C1Z9 Name=Zed SEZ Unit DocType=I ";
  // The leading W means the reverse of what it does for exports: WSEZ gives "WO" and plain SEZ
  // gives "WP", whereas WEXP gives "WP".
  EXPECT_EQ(Described(a[S::SEZ]),
            (std::vector<std::string>{
                zed + "DocNo=Z/1 DocDate=2019-04-16 DocVal=800 StateID=36 ExpType=WO HSN=5208 TValue=800",
                zed + "DocNo=Z/2 DocDate=2019-04-16 DocVal=1180 StateID=36 ExpType=WP HSN=5208 Rate=18 TValue=1000 "
                      "IGST=180"}));
  EXPECT_TRUE(a[S::DE].empty());
  EXPECT_EQ(Described(a[S::RC]), (std::vector<std::string>{"GSTIN=24AAAFT1234C1Z2 Name=Shree Traders StateID=11 "
                                                            "SupplyType=Intra Rate=5 TValue=5000 CGST=125 SGST=125"}));
  // 18 % of 1000 whatever the integrated tax typed on the line; the round-off
  // adds to the value only.
  EXPECT_EQ(Described(a[S::IOS]), (std::vector<std::string>{"StateID=97 HSN=998315 Rate=18 TValue=1000.5 IGST=180"}));
  // The shirt line has no gross value and still gets a row, while the zero line of sale S/2 gets
  // none. The round-off of 0.30 stays inside DocVal and is not added to the first line's 10000,
  // unlike in 3A and 3I.
  EXPECT_EQ(Described(a[S::IOG]),
            (std::vector<std::string>{"DocNo=BE/77 DocDate=2019-04-22 DocVal=11800.3 StateID=97 PortCode=INNSA1 "
                                      "HSN=5208 Rate=18 TValue=10000 IGST=1800",
                                      "DocNo=BE/77 DocDate=2019-04-22 DocVal=11800.3 StateID=97 PortCode=INNSA1 "
                                      "HSN=6205 Rate=18"}));
  EXPECT_TRUE(a[S::BOE].empty());
  // The e-commerce sale is in 3B and under its operator in table 4.
  EXPECT_EQ(Described(a[S::EComm]),
            (std::vector<std::string>{"GSTIN=24AAECS9999E1C1 Name=ShopKart CGST=90 SGST=90 Gross=1000 Net=1000"}));
}

TEST_F(Anx1April, TheTreeTotalsOfTheMonthAndTheSameOnASecondRun) {
  // Worked examples: 3A is 250.40 + 300 = 550.40 with CGST 6.25 + 27 = 33.25; the CGST of 3B is 90
  // + 90 + 25 + 9 - 2.50 - 18 = 193.50.
  const TAnx1 a = April();
  // Taxable value, CGST, SGST, IGST. 3B: 1000 + 1000 + 1000 + 100 (the debit
  // note) - 100 - 200 (the credit note's two rates).
  const std::pair<S, const char*> expected[] = {
      {S::B2C, "550.4 33.25 33.25 0"}, {S::B2B, "2800 193.5 193.5 0"}, {S::Exp, "2500 0 0 360"},
      {S::SEZ, "1800 0 0 180"},        {S::DE, "0 0 0 0"},             {S::RC, "5000 125 125 0"},
      {S::IOS, "1000.5 0 0 180"},      {S::IOG, "10000 0 0 1800"},      {S::BOE, "0 0 0 0"},
      {S::EComm, "1000 90 90 0"}};
  // The second import must not pile up on the first. Its rows are compared in full, since equal
  // totals could hide differing rows.
  const TAnx1 again = April();
  for (const auto& [section, totals] : expected) {
    EXPECT_EQ(Totals(a, section), totals) << Anx1SectionOf(section).code;
    EXPECT_EQ(Described(again[section]), Described(a[section])) << Anx1SectionOf(section).code;
  }
}

TEST_F(Anx1April, AnEcommerceReturnLowersTheOperatorsNetAndAnotherOperatorHasItsOwnRow) {
  const long long bigBasket = Row("mst_eComm", {{"PartyName", test::V("BigBasket")},
                                               {"GSTIN", test::V("29AAECB1111F1Z1")}, {"FirmID", test::V(1)}});
  // SetUp keeps the operator's id in a local variable, so it is looked up again by name.
  const long long shopKart = ValueToInteger(Data().Scalar("SELECT mainID FROM mst_eComm WHERE PartyName = 'ShopKart'"));
  const int patel = AccountNamed("Patel Traders");
  Line("trn_SaleDetail",
       Sale("2019-04-26", "R", "GST", patel, "SR/2", 236, 0,
            {{"IseComm", test::V("Yes")}, {"eCommID", test::V(shopKart)}}),
       cloth, 200, 0, 9, 9, 0, 18, 18);
  Line("trn_SaleDetail",
       Sale("2019-04-27", "S", "IGST", patel, "S/10", 112, 0,
            {{"IseComm", test::V("Yes")}, {"eCommID", test::V(bigBasket)}}),
       shirt, 100, 12, 0, 0, 12, 0, 0);
  // Marked as through an operator but naming none: no row of table 4.
  Line("trn_SaleDetail", Sale("2019-04-28", "S", "GST", patel, "S/11", 118, 0, {{"IseComm", test::V("Yes")}}), shirt,
       100, 0, 9, 9, 0, 9, 9);
  const TAnx1 a = April();
  // The return leaves Gross at 1000 and goes into Return, giving Net 800, but it is taken off the
  // taxes directly: 90 - 18 = 72. S/11 names no operator and adds nothing here.
  EXPECT_EQ(Described(a[S::EComm]),
            (std::vector<std::string>{
                "GSTIN=24AAECS9999E1C1 Name=ShopKart CGST=72 SGST=72 Gross=1000 Return=200 Net=800",
                "GSTIN=29AAECB1111F1Z1 Name=BigBasket IGST=12 Gross=100 Net=100"}));
  // The value is the two nets, 800 + 100, not the gross 1100.
  EXPECT_EQ(Totals(a, S::EComm), "900 72 72 12");
  // The return is a credit note of 3B: 2800 + 100 + 100 - 200, CGST 193.5 + 9 - 18.
  EXPECT_EQ(Totals(a, S::B2B), "2800 184.5 184.5 12");
}

// Rows are made by hand, so amounts can be chosen that no fixture document has. The row helper
// gives CGST and SGST the same amount.
TEST(Anx1Totals, CreditNotesLowerTheirSectionAndEveryAdditionIsKeptToThePaisa) {
  auto row = [](const char* type, double value, double cgst, double igst) {
    TAnx1Row r;
    r.DocType = type;
    r.TValue = value;
    r.CGST = r.SGST = cgst;
    r.IGST = igst;
    return r;
  };
  struct TCase {
    const char* what;
    S section;
    std::vector<TAnx1Row> rows;
    const char* totals;
  };
  // The returned export's rows carry CGST of 45 and 9, yet its total shows 0: central and state
  // tax are not reported for exports, whatever the rows hold. In the last case 0.004 is rounded
  // away at each step; rounding only the final sum of 0.012 would give 0.01.
  const TCase cases[] = {
      {"an invoice and a credit note", S::B2B, {row("I", 1000, 90, 0), row("C", 200, 18, 0)}, "800 72 72 0"},
      {"a debit note adds", S::DE, {row("I", 1000, 0, 180), row("D", 50, 0, 9)}, "1050 0 0 189"},
      {"a returned export", S::Exp, {row("I", 500, 45, 90), row("C", 100, 9, 18)}, "400 0 0 72"},
      // 0.125 is the binary fraction itself: half a paisa goes to the even 0.12.
      {"half a paisa to even", S::B2C, {row("", 0.125, 0, 0.375)}, "0.12 0 0 0.38"},
      // 0.015 is stored a hair under it, and a hundred times it is the double 1.5
      // itself: 0.02, where the documents' rounding (over 0.01) gives 0.01.
      {"the hundredfold value", S::RC, {row("", 0.015, 0, 0)}, "0.02 0 0 0"},
      {"each addition rounded", S::IOS, {row("", 0.004, 0, 0), row("", 0.004, 0, 0), row("", 0.004, 0, 0)},
       "0 0 0 0"},
  };
  // Pins the documents' own rounding beside the totals' 0.02 for the same figure. Using R2 for the
  // totals would change that case.
  EXPECT_EQ(R2(0.015), 0.01);
  for (const TCase& c : cases) {
    // A new annexure per case keeps one case's rows out of the next one's sum.
    TAnx1 a;
    a[c.section] = c.rows;
    EXPECT_EQ(Totals(a, c.section), c.totals) << c.what;
  }
  TAnx1 a;
  TAnx1Row op;
  // Table 4 rows leave TValue at zero, so the 750 can only come from Net.
  op.Gross = 1000, op.Return = 250, op.Net = 750, op.CGST = 67.5, op.SGST = 67.5;
  a[S::EComm] = {op};
  EXPECT_EQ(Totals(a, S::EComm), "750 67.5 67.5 0");
}

TEST_F(Anx1April, DocumentsOnTheFirstAndLastDayAreInTheDayAfterIsOut) {
  const TAnx1 may = ImportAnx1(Data(), 1, 2019, QDate(2019, 5, 1), QDate(2019, 5, 31));
  EXPECT_EQ(Described(may[S::B2B]),
            (std::vector<std::string>{"GSTIN=24AAACP1234A1Z5 Name=Patel Traders DocType=I DocNo=S/9 "
                                      "DocDate=2019-05-01 DocVal=826 StateID=11 HSN=6205 Rate=18 TValue=700 CGST=63 "
                                      "SGST=63"}));
  // Counting over all sections shows that S/9 lands in 3B alone and that no April document slips
  // into May.
  size_t rows = 0;
  for (const auto& section : may.sections) rows += section.size();
  EXPECT_EQ(rows, 1u);
  // Only the month's first day, only its last.
  const TAnx1 first = ImportAnx1(Data(), 1, 2019, QDate(2019, 4, 1), QDate(2019, 4, 1));
  ASSERT_EQ(first[S::B2B].size(), 1u);
  EXPECT_EQ(first[S::B2B][0].DocNo, "S/1");
  // The last day alone holds sale S/2 but not the return of the 15th, so the 5 % bucket is 300.40
  // instead of April's 250.40.
  const TAnx1 last = ImportAnx1(Data(), 1, 2019, QDate(2019, 4, 30), QDate(2019, 4, 30));
  EXPECT_EQ(Described(last[S::B2C]), (std::vector<std::string>{"StateID=11 Rate=5 TValue=300.4 CGST=7.5 SGST=7.5",
                                                                "StateID=11 Rate=18 TValue=300 CGST=27 SGST=27"}));
  // Another year's documents in the same file are not the month's.
  EXPECT_TRUE(ImportAnx1(Data(), 1, 2018, QDate(2019, 4, 1), QDate(2019, 4, 30))[S::B2B].empty());
}

TEST_F(Anx1April, AFailedReadThrowsAndTheNextReadsTheWholeMonth) {
  // Renaming one table makes a single part of the import fail while the others could still be
  // read. The whole call must throw rather than return an annexure lacking 3H. The name is put
  // back before the next read.
  Data().ExecSQL("ALTER TABLE trn_RCMDtl RENAME TO trn_RCMDtl_away");
  EXPECT_ANY_THROW(April());
  Data().ExecSQL("ALTER TABLE trn_RCMDtl_away RENAME TO trn_RCMDtl");
  EXPECT_EQ(Totals(April(), S::RC), "5000 125 125 0");
}

TEST(Anx1Dates, TheMonthIsEnglishWhateverTheLocale) {
  // The default locale belongs to the whole process, so it is saved here and restored at the end.
  // The checks are EXPECT, not ASSERT, so that a failure does not skip the restore.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(Anx1DateText(QDate(2019, 4, 5)), "05-Apr-19");
  EXPECT_EQ(Anx1DateText(QDate(2020, 3, 1)), "01-Mar-20");
  // May tells the languages apart: the German short name would be "Mai".
  EXPECT_EQ(Anx1DateText(QDate(2019, 5, 12)), "12-May-19");
  // An invalid date gives empty text; that is what leaves the shipping bill date's cell blank for
  // export E/2.
  EXPECT_EQ(Anx1DateText(QDate()), "");
  QLocale::setDefault(before);
}

// ---- the workbook ---------------------------------------------------------------

class Anx1Book : public test::TAnx1Fixture {
 protected:
  // The template is built from Anx1TemplateSheets and written again on each call, so the copy and
  // the later comparison start from the same content.
  std::filesystem::path Template() {
    const std::filesystem::path file = dir / kAnx1Template;
    WriteTemplate(file, Anx1TemplateSheets());
    return file;
  }
  // True only when the copy was made and filled. The tests create the target's folder first and
  // hold a ShellRecorder, because a filled copy is then opened.
  bool Export(const TAnx1& a) {
    return FillTemplateCopy(Template(), target, [&](TWorkbookEditor& book) { FillAnx1Workbook(book, a); }) ==
           TTemplateCopyFill::Filled;
  }
  // The cells of a sheet's row joined by "|", up to its last filled cell; "(no row)" when it has none.
  static std::string Cells(const TWorkbookReader& book, int sheet, int sheetRow) {
    // Sheets are counted from 1 here, as in the expectations, but the names from 0: sheet 3 is
    // name 2. A sheet number out of range throws through at().
    const TSheetRows rows = book.Sheet(book.SheetNames().at(static_cast<size_t>(sheet - 1)));
    // The reader's index r is not the row's number on the sheet, so the wanted row is searched for
    // by SheetRow; a row the reader does not list yields "(no row)".
    for (int r = 0; r < rows.RowCount(); ++r)
      if (rows.SheetRow(r) == sheetRow) {
        std::string out;
        for (int c = 0; c < rows.CellCount(r); ++c) out += (c ? "|" : "") + rows.Cell(r, c);
        return out;
      }
    return "(no row)";
  }
  // Gives the sheet's own number of the last listed row, or 0 for a sheet without rows. With two
  // heading rows, n rows of data end at n + 2.
  static int LastRow(const TWorkbookReader& book, int sheet) {
    const TSheetRows rows = book.Sheet(book.SheetNames().at(static_cast<size_t>(sheet - 1)));
    return rows.RowCount() ? rows.SheetRow(rows.RowCount() - 1) : 0;
  }
  // Initialised while the fixture is being constructed, before SetUp runs, so dir must already
  // have its value by then.
  const std::filesystem::path target = Anx1WorkbookFile(dir / "Report", "April");
};

TEST_F(Anx1Book, EachSectionFillsItsSheetFromRowThree) {
  EXPECT_EQ(target, dir / "Report" / "April" / "ANX1_April.xlsx");
  std::filesystem::create_directories(target.parent_path());
  test::ShellRecorder shell;
  ASSERT_TRUE(Export(April()));
  EXPECT_EQ(shell.opened, std::vector<std::filesystem::path>{target});
  const TWorkbookReader book(target);
  // The instructions are sheet 1 and the ten sections follow in the enum's order, so a section's
  // sheet is its enum value plus 2: B2C is 2, BOE 10 and EComm 11.
  ASSERT_EQ(book.SheetNames().size(), 11u);
  const std::string patel = "24AAACP1234A1Z5|Patel Traders|";
  // Each entry is sheet, row and the joined cells. Amounts of zero are written as 0 while missing
  // texts stay blank, as in E/2's three empty shipping cells. Credit notes keep positive amounts;
  // only the words "Credit Note" mark them.
  const std::pair<std::pair<int, int>, std::string> expected[] = {
      {{2, 3}, "24-Gujarat|100|No|5|250.4|0|6.25|6.25|0"},
      {{2, 4}, "24-Gujarat|100|No|18|300|0|27|27|0"},
      {{2, 5}, "(no row)"},
      {{3, 3}, "24AAACR4321D1Z7|Rathod Stores|Invoice|S/1|01-Apr-19|1180|24-Gujarat|100|No|6205|18|1000|0|90|90|0"},
      {{3, 6}, patel + "Debit Note|CN/1|20-Apr-19|118|24-Gujarat|100|No|5208|18|100|0|9|9|0"},
      {{3, 7}, patel + "Credit Note|CN/2|21-Apr-19|341|24-Gujarat|100|No|5208|5|100|0|2.5|2.5|0"},
      {{3, 9}, "(no row)"},
      {{4, 3}, "Invoice|E/1|12-Apr-19|2360|WPAY|INMUN1|SB123|14-Apr-19|5208|18|2000|360|0"},
      {{4, 4}, "Invoice|E/2|13-Apr-19|500|WOPAY||||6205|0|500|0|0"},
      {{5, 3}, "36AAACZ1111C1Z9|Zed SEZ Unit|Invoice|Z/1|16-Apr-19|800|36-Telangana|WOPAY|100|No|5208|0|800|0|0"},
      {{5, 4}, "36AAACZ1111C1Z9|Zed SEZ Unit|Invoice|Z/2|16-Apr-19|1180|36-Telangana|WPAY|100|Yes|5208|18|1000|180|0"},
      {{6, 3}, "(no row)"},
      {{7, 3}, "24AAAFT1234C1Z2|Shree Traders|24-Gujarat|100|No|Intra-State||5|5000|0|125|125|0"},
      {{8, 3}, "97-Other Territory|998315|18|1000.5|180|0"},
      {{9, 3}, "Bill of Entry|INNSA1|BE/77|22-Apr-19|11800.3|97-Other Territory|5208|18|10000|1800|0"},
      {{9, 4}, "Bill of Entry|INNSA1|BE/77|22-Apr-19|11800.3|97-Other Territory|6205|18|0|0|0"},
      {{11, 3}, "24AAECS9999E1C1|ShopKart|1000|0|1000|0|90|90|0"},
  };
  for (const auto& [at, cells] : expected)
    EXPECT_EQ(Cells(book, at.first, at.second), cells) << "sheet " << at.first << " row " << at.second;
  EXPECT_EQ(LastRow(book, 3), 8);
  // The instructions and 3K's sheet are as shipped.
  const TWorkbookReader shipped(Template());
  // Row 3 is included because that is where filling would begin.
  for (int sheet : {1, 10})
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(Cells(book, sheet, r), Cells(shipped, sheet, r)) << sheet << "/" << r;
  // Guards the comparison above, which would also pass if both sheets were blank.
  EXPECT_EQ(Cells(book, 10, 2).substr(0, 17), "GSTIN of Supplier");
}

TEST_F(Anx1Book, TheFixedWordsOfEachKindOfRowAndTheirCellKinds) {
  TAnx1 a;
  TAnx1Row b2c;
  b2c.StateID = "36", b2c.Rate = 18, b2c.TValue = 100, b2c.IGST = 0.01;
  TAnx1Row negative = b2c;
  // Only the state and the integrated tax differ from the first row. Together they show that "Yes"
  // needs an IGST above zero: 0.01 is enough, while -18 gives "No".
  negative.StateID = "", negative.IGST = -18;
  a[S::B2C] = {b2c, negative};
  TAnx1Row de;
  de.GSTIN = "24AAACP1234A1Z5", de.Name = "Patel Traders", de.DocType = "C", de.DocNo = "D/1";
  de.DocDate = QDate(2019, 4, 5), de.StateID = "11", de.Rate = 12, de.TValue = 10, de.IGST = 1.2;
  TAnx1Row deInvoice = de;
  deInvoice.DocType = "I", deInvoice.IGST = 0;
  a[S::DE] = {de, deInvoice};
  TAnx1Row inter;
  inter.Name = "Far Away Carrier", inter.StateID = "99", inter.SupplyType = "Inter", inter.IGST = 5;
  a[S::RC] = {inter};
  std::filesystem::create_directories(target.parent_path());
  test::ShellRecorder shell;
  ASSERT_TRUE(Export(a));
  const TWorkbookReader book(target);
  EXPECT_EQ(Cells(book, 2, 3), "36-Telangana|100|Yes|18|100|0.01|0|0|0");
  // A state id the list does not know, or none, is written as it stands.
  EXPECT_EQ(Cells(book, 2, 4), "|100|No|18|100|-18|0|0|0");
  // The two deemed export rows differ in document type and in IGST, and both Yes/No columns flip
  // between them. HSN was not set, so its cell is blank.
  EXPECT_EQ(Cells(book, 6, 3), "24AAACP1234A1Z5|Patel Traders|Credit Note|D/1|05-Apr-19|0|24-Gujarat|100|Yes|No||12|10|1.2|0|0|0");
  EXPECT_EQ(Cells(book, 6, 4), "24AAACP1234A1Z5|Patel Traders|Invoice|D/1|05-Apr-19|0|24-Gujarat|100|No|Yes||12|10|0|0|0|0");
  EXPECT_EQ(Cells(book, 7, 3), "|Far Away Carrier|99|100|Yes|Inter-State||0|0|5|0|0|0");

  // The kinds of the cells as the file holds them: the differential 100 a
  // number, the place of supply and the dates texts, the amounts numbers.
  QProcess p;
  // The reader hands back text for any cell, so the kind has to be read from the file's XML. The
  // script sorts the sheet files by number, since by name sheet10 would come before sheet2. A cell
  // without a type attribute counts as a number, which is the format's default.
  p.start("python3", {"-c", R"PY(
import sys, zipfile, re
z = zipfile.ZipFile(sys.argv[1])
names = sorted((n for n in z.namelist() if re.match(r'xl/worksheets/sheet\d+\.xml$', n)), key=lambda n: int(re.findall(r'\d+', n)[0]))
for sheet, refs in ((2, ['A3', 'B3', 'C3', 'E3']), (6, ['E3', 'H3', 'M3'])):
    xml = z.read(names[sheet - 1]).decode()
    for ref in refs:
        m = re.search(r'<c r="' + ref + r'"([^>]*)>', xml)
        t = re.search(r't="(\w+)"', m.group(1)) if m else None
        kind = 'none' if not m else 'number' if not t or t.group(1) == 'n' else 'text'
        print(ref + '=' + kind, end=' ')
)PY",
                      QString::fromStdString(target.string())});
  // Also fails when python3 cannot be started; the wait is at most a minute.
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.readAllStandardOutput().toStdString(),
            "A3=text B3=number C3=text E3=number E3=text H3=number M3=number ");
}

TEST_F(Anx1Book, ASecondExportHoldsOnlyItsOwnRows) {
  std::filesystem::create_directories(target.parent_path());
  test::ShellRecorder shell;
  ASSERT_TRUE(Export(April()));
  // Removing the notes and one sale shrinks two sections, 3B from row 8 to row 5 and 3A from row 4
  // to row 3. Rows left over from the first export would show up below those.
  Data().ExecSQL("DELETE FROM trn_Adv");
  Data().ExecSQL("DELETE FROM trn_Sale WHERE BillNo1 = 'S/2'");
  ASSERT_TRUE(Export(April()));
  EXPECT_EQ(shell.opened.size(), 2u);
  const TWorkbookReader book(target);
  EXPECT_EQ(LastRow(book, 3), 5);  // the three bills of 3B, no notes
  EXPECT_EQ(LastRow(book, 2), 3);  // the return's bucket alone
  // With S/2 gone, the return of 50 stands alone, and the bucket is written with its negative
  // amounts.
  EXPECT_EQ(Cells(book, 2, 3), "24-Gujarat|100|No|5|-50|0|-1.25|-1.25|0");
}

// A copy that cannot be filled is told with the error's own text and opened
// unfilled, as the template was copied; with no template to copy, an earlier
// export is not filled again nor opened as this one: the open of the missing
// copy is what fails.
TEST_F(Anx1Book, AWorkbookThatCannotBeFilledIsToldAndItsCopyOpened) {
  std::filesystem::create_directories(target.parent_path());
  const std::filesystem::path shortOne = dir / "short.xlsx";
  // The copying itself works with this template; it is the filling that fails, at a section's
  // sheet that does not exist.
  WriteTemplate(shortOne, {{"Instructions", "ANX-1", {}}});  // the sections' sheets are not there
  {
    test::ShellRecorder shell;
    test::TExpectBoxes boxes;
    boxes.Expect("", mrOk);
    EXPECT_EQ(FillTemplateCopy(shortOne, target, [&](TWorkbookEditor& book) { FillAnx1Workbook(book, April()); }),
              TTemplateCopyFill::NotFilled);
    // Byte equality shows that the failed filling left nothing half-written in the copy.
    EXPECT_EQ(test::ReadFile(target), test::ReadFile(shortOne));
    EXPECT_EQ(shell.opened, std::vector<std::filesystem::path>{target});
  }
  // Without a template the earlier export stays as it was, neither filled
  // again nor opened as this one.
  ASSERT_TRUE(Export(April()));
  // The bytes are kept so that even a rewrite of the file with the same rows could be noticed
  // below.
  const std::string earlier = test::ReadFile(target);
  test::ShellRecorder shell;
  test::TExpectBoxes boxes;
  // The system's wording is taken from the error code rather than typed out, since it differs
  // between platforms.
  boxes.Expect("Cannot copy " + (dir / "none.xlsx").string() + " to " + target.string() + ": " +
                   std::make_error_code(std::errc::no_such_file_or_directory).message(),
               mrOk);
  EXPECT_EQ(FillTemplateCopy(dir / "none.xlsx", target, [&](TWorkbookEditor& book) { FillAnx1Workbook(book, April()); }),
            TTemplateCopyFill::NotFilled);
  EXPECT_EQ(test::ReadFile(target), earlier);
  EXPECT_TRUE(shell.opened.empty());
}

}  // namespace
}  // namespace tarn
