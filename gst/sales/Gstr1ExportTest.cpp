#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "gst/sales/FormGSTR1.h"
#include "gst/sales/FormGSTR1eFiling.h"
#include "gst/sales/Gstr1Csv.h"
#include "gst/sales/Gstr1Json.h"
#include "gst/sales/Gstr1Spreadsheet.h"
#include "gst/sales/Gstr1MonthFixture.h"
#include "gst/sales/Gstr1PortalLayout.h"
#include "gst/sales/Gstr1Validation.h"
#include "platform/Messages.h"
#include "platform/Shell.h"
#include "platform/Rounding.h"
#include "platform/Workbook.h"
#include "platform/WorkbookEditor.h"
#include <QProcess>
#include "testsupport/TestSupport.h"
#include "testsupport/ShellRecorder.h"

namespace tarn {
namespace {

using test::I;
using test::N;
using test::T;

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
std::filesystem::path Golden(const std::string& name) { return std::filesystem::path(TARN_GOLDEN_DIR) / name; }

// The fixture month with its turnovers, every export with its shipping bill,
// imported: the rows the files are written from.
class Gstr1Export : public test::Gstr1Month {
 protected:
  static TGstr1Period June() { return NamedMonth(6); }
  void ImportJune() {
    BuildMonth();
    ExtendMonth();
    Data().Execute("UPDATE trn_Sale SET ShipBillNo = '7702', ShipBillDate = '2024-06-19', PortCode = 'INNSA1'"
                   " WHERE mainID = :id",
                   {{":id", I(e2.first)}});
    // A return of the large inter-state supply is a note of its own; a
    // receiver's name with a comma.
    Return(urdDelhi, "SR/3", 3, QDate(2024, 6, 24), s3.second, "2024-06-07", {{215000, 0, 0, 18}}, 0);
    Data().Execute("UPDATE mst_Party SET PartyName = 'Amar Textiles, Surat' WHERE mainID = :id", {{":id", I(regLocal)}});
    Go(June());
    const long long to = EnsureTurnoverRow(Data(), June());
    Data().Execute("UPDATE G1_TO SET TO1 = 4512345.5, TO2 = 0 WHERE mainID = :id", {{":id", I(to)}});
  }
};

using test::ShellRecorder;

using test::CsvFields;

// The cells of a sheet from row 5 on, each row its texts from column A as the
// project's reader shows them.
std::vector<std::vector<std::string>> DataRows(const TWorkbookReader& book, int sheet) {
  const TSheetRows rows = book.Sheet(book.SheetNames().at(static_cast<size_t>(sheet - 1)));
  std::vector<std::vector<std::string>> out;
  for (int r = 0; r < rows.RowCount(); ++r) {
    if (rows.SheetRow(r) < 5) continue;
    std::vector<std::string> cells;
    for (int c = 0; c < 13; ++c) cells.push_back(rows.Cell(r, c));
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    out.push_back(cells);
  }
  return out;
}

// The month's files; from January 2024 the operators' supplies in supeco.csv.
const char* const kCsvFiles[] = {"b2b.csv", "b2cl.csv", "b2cs.csv", "cdnr.csv",  "cdnur.csv", "exp.csv",
                                 "hsn.csv", "exemp.csv", "at.csv",  "atadj.csv", "docs.csv", "supeco.csv"};

// The month's JSON is the file written by hand, byte for byte; it parses, and
// every invoice and note is worth the sum of its rate rows, a B2B invoice's
// taxes being its rates' on their taxable values (the first bill's 18 % row,
// 1199.56 with the bill's round-off, 107.96 each of central and state tax
// where the bill charged 108.00 on 1200.00: 8 paise under its value).
TEST_F(Gstr1Export, TheMonthsJsonIsTheOfflineToolsLayout) {
  ImportJune();
  const TGstr1Json json = BuildGstr1Json(Data(), June(), FirmGSTIN);
  EXPECT_EQ(json.Text, ReadFile(Golden("GSTR1_June_2024.json.golden")));

  const nlohmann::json j = nlohmann::json::parse(json.Text);
  auto itemsTotal = [](const nlohmann::json& items) {
    double total = 0;
    for (const auto& item : items) {
      const auto& d = item.contains("itm_det") ? item["itm_det"] : item;
      for (const char* k : {"txval", "iamt", "camt", "samt", "csamt"})
        if (d.contains(k)) total += d[k].get<double>();
    }
    return total;
  };
  int documents = 0;
  for (const char* section : {"b2b", "b2cl", "exp"})
    for (const auto& party : j.at(section))
      for (const auto& inv : party.at("inv")) {
        const double under = inv.at("inum") == Expected("{s1}") ? 0.08 : 0;
        EXPECT_NEAR(inv.at("val").get<double>() - under, itemsTotal(inv.at("itms")), 0.005) << inv.at("inum");
        ++documents;
      }
  for (const auto& party : j.at("cdnr"))
    for (const auto& note : party.at("nt")) {
      EXPECT_NEAR(note.at("val").get<double>(), itemsTotal(note.at("itms")), 0.005) << note.at("nt_num");
      ++documents;
    }
  for (const auto& note : j.at("cdnur")) {
    EXPECT_NEAR(note.at("val").get<double>(), itemsTotal(note.at("itms")), 0.005) << note.at("nt_num");
    ++documents;
  }
  // Seven invoices under four buyers, the debit note of two rates one note.
  EXPECT_EQ(documents, 7 + 1 + 2 + 2 + 1);
  EXPECT_EQ(j.at("b2b").size(), 4u);
  EXPECT_EQ(j.at("cdnr").size(), 2u);
  // Two items, each at three rates.
  EXPECT_EQ(j.at("hsn").at("data").size(), 6u);
  EXPECT_EQ(j.at("doc_issue").at("doc_det").size(), 2u);

  // The summary by section and rate, of the stored figures.
  std::string summary;
  for (const TGstr1SummaryRow& r : json.Summary)
    if (r.GroupName.rfind("0", 0) == 0 && r.GroupName < "04")
      summary += r.GroupName + "|" + FormatFloat("0.##", r.Rate) + "|" + FormatFloat("0.00", r.TValue) + "|" +
                 FormatFloat("0.00", r.IGST) + "; ";
  EXPECT_EQ(summary,
            "01-Business to Business|5|1000.00|0.00; 01-Business to Business|12|500.40|0.00; "
            "01-Business to Business|18|8499.56|1278.00; 02-Business to Customer (Large)|18|250000.00|45000.00; "
            "03-Business to Customer (Small)|18|800.00|18.00; ");

  // A period without rows writes no section at all.
  const TGstr1Json empty = BuildGstr1Json(Data(), Month(8), FirmGSTIN);
  const nlohmann::json e = nlohmann::json::parse(empty.Text);
  EXPECT_EQ(e.size(), 6u);
  EXPECT_EQ(e.at("fp"), "082024");
}

// The same documents in April 2021 and in May 2025 give the layouts of their
// return periods, each the file written by hand: the HSN summary one row per
// item with its value, mixing rates, before May 2021; one per code, rate and
// unit in two lists by the buyers' registration from May 2025. The invoices
// of a buyer stand under one entry in both.
TEST_F(Gstr1Export, APeriodsFileHasTheLayoutOfItsReturnPeriod) {
  Data().Execute("UPDATE mst_Item SET HSNCode = '52051100', SUnitID = 'KGS' WHERE mainID = :id", {{":id", I(item)}});
  const long long fabric = Insert("mst_Item", {{"ItemName", T("Cotton Fabric")}, {"FirmID", I(1)},
                                               {"HSNCode", T("52081190")}, {"SUnitID", T("MTR")}});
  const struct {
    int year, month;
    const char* golden;
  } periods[] = {{2021, 4, "GSTR1_April_2021.json.golden"}, {2025, 5, "GSTR1_May_2025.json.golden"}};
  for (const auto& c : periods) {
    SCOPED_TRACE(c.golden);
    Data().Execute("DELETE FROM trn_Job");
    Data().Execute("DELETE FROM trn_Srv");
    auto day = [&](int d) { return QDate(c.year, c.month, d); };
    // A registered buyer's job-work bill at two rates, the second line of fabric.
    const long long j1 = Bill("trn_Job", regLocal, "J/1", day(5), "GST", {{1000, 9, 9, 0}, {500, 2.5, 2.5, 0}}, 0, 1);
    Data().Execute("UPDATE trn_JobDtl SET ItemID = :f WHERE ParentID = :p AND Gross = 500", {{":f", I(fabric)}, {":p", I(j1)}});
    Bill("trn_Srv", regLocal, "SV/1", day(10), "GST", {{200, 6, 6, 0}}, 0, 1);
    Bill("trn_Job", urdLocal, "J/2", day(12), "GST", {{300, 9, 9, 0}}, 0, 2);
    lineItem = fabric;
    Bill("trn_Job", urdLocal, "J/3", day(15), "GST", {{100, 2.5, 2.5, 0}}, 0, 3);
    lineItem = 0;
    Bill("trn_Srv", regDelhi, "SV/2", day(20), "IGST", {{400, 0, 0, 18}}, 0, 2);
    TGstr1Period p;
    p.FirmID = 1;
    p.FinYearID = 2024;
    p.FromYear = c.month <= 3 ? c.year - 1 : c.year;
    p.ToYear = p.FromYear + 1;
    p.FilingMode = "M";
    p.PeriodNo = c.month;
    p.PeriodYear = c.year;
    p.FromDate = day(1);
    p.ToDate = day(1).addMonths(1).addDays(-1);
    Go(p);
    EXPECT_EQ(BuildGstr1Json(Data(), p, FirmGSTIN).Text, ReadFile(Golden(c.golden)));
    if (c.year != 2025) continue;
    // From May 2025 the CSV files and the spreadsheet keep the two lists apart
    // as the JSON does: hsn(b2b).csv and hsn(b2c).csv in place of hsn.csv,
    // their rows on the sheets of the two, the one list's sheet empty.
    const TGstr1ExportTables tables = FillExportTables(Data(), p, FirmGSTIN);
    const std::filesystem::path folder = dir / "Report" / "May";
    const auto written = WriteGstr1Csv(tables, folder);
    EXPECT_EQ(written.size(), 13u);
    EXPECT_FALSE(std::filesystem::exists(folder / "hsn.csv"));
    for (const char* name : {"hsn(b2b)", "hsn(b2c)"})
      EXPECT_EQ(ReadFile(folder / (std::string(name) + ".csv")),
                ReadFile(Golden(std::string(name) + "_May_2025.csv.golden")))
          << name;
    WriteGstSpreadsheetTemplates(dir / "Template");
    const std::filesystem::path workbook = folder / "GSTR1_eFiling.xlsx";
    std::filesystem::copy_file(dir / "Template" / kGstr1MonthTemplate, workbook);
    FillGstr1Workbook(tables, workbook);
    const TWorkbookReader book(workbook);
    EXPECT_EQ(book.SheetNames().at(19), "hsn(b2b)");
    EXPECT_EQ(book.SheetNames().at(20), "hsn(b2c)");
    EXPECT_TRUE(DataRows(book, 19).empty());
    using R = std::vector<std::string>;
    EXPECT_EQ(DataRows(book, 20),
              (std::vector<R>{{"52051100", "Cotton Yarn", "KGS-KILOGRAMS", "2", "1652", "18", "1400", "72", "90", "90", "0"},
                              {"52081190", "Cotton Fabric", "MTR-METERS", "2", "525", "5", "500", "0", "12.5", "12.5", "0"},
                              {"52051100", "Cotton Yarn", "KGS-KILOGRAMS", "0", "224", "12", "200", "0", "12", "12", "0"}}));
    EXPECT_EQ(DataRows(book, 21),
              (std::vector<R>{{"52051100", "Cotton Yarn", "KGS-KILOGRAMS", "2", "354", "18", "300", "0", "27", "27", "0"},
                              {"52081190", "Cotton Fabric", "MTR-METERS", "2", "105", "5", "100", "0", "2.5", "2.5", "0"}}));
  }
}

// A small-supply or advance row carries the taxes of its supply type only: a
// tax the bill charged under the other head is reported under the row's, its
// total kept, integrated tax as central and state halves.
TEST_F(Gstr1Export, ARowCarriesTheTaxesOfItsSupplyType) {
  const TGstr1Period p = Month(8);
  AddRow("G1_B2CS", p, {{"SuppTypeID", T("INTRA")}, {"InvTypeID", T("02")}, {"StateID", T("11")}, {"Rate", N(18)},
                        {"TValue", N(200.05)}, {"IGST", N(18.01)}, {"CGST", N(9)}, {"SGST", N(9)}});
  AddRow("G1_B2CS", p, {{"SuppTypeID", T("INTER")}, {"InvTypeID", T("02")}, {"StateID", T("09")}, {"Rate", N(12)},
                        {"TValue", N(100)}, {"IGST", N(6)}, {"CGST", N(3)}, {"SGST", N(3)}});
  const long long a = AddRow("G1_Adv", p, {{"Tag", T("A")}, {"SuppTypeID", T("INTRA")}, {"StateID", T("11")}});
  Insert("G1_AdvDtl", {{"ParentID", I(a)}, {"Rate", N(5)}, {"Amount", N(1000)}, {"IGST", N(50)}});
  const nlohmann::json j = nlohmann::json::parse(BuildGstr1Json(Data(), p, FirmGSTIN).Text);
  const auto& intra = j.at("b2cs")[0];
  EXPECT_FALSE(intra.contains("iamt"));
  EXPECT_EQ(intra.at("camt"), 18.01);  // 9 and half of 18.01 rounded up
  EXPECT_EQ(intra.at("samt"), 18);
  const auto& inter = j.at("b2cs")[1];
  EXPECT_FALSE(inter.contains("camt"));
  EXPECT_FALSE(inter.contains("samt"));
  EXPECT_EQ(inter.at("iamt"), 12);
  const auto& adjusted = j.at("txpd")[0].at("itms")[0];
  EXPECT_FALSE(adjusted.contains("iamt"));
  EXPECT_EQ(adjusted.at("camt"), 25);
  EXPECT_EQ(adjusted.at("samt"), 25);
}

// A B2B invoice's taxes in the JSON are its rate's on each rate row's
// taxable value, rounded half up to the paisa, half of it for each of central
// and state tax, whatever the line stored: 1199.56 at 18 % within the state
// is 107.96 each where the bill charged 108.00; across the border 215.92; a
// tie, 2.50 at 18 % (0.225 each), rounds up; a supply to an SEZ unit without
// payment bears none. The summary keeps the stored taxes.
TEST_F(Gstr1Export, AnInvoicesTaxesAreItsRatesOnItsTaxableValue) {
  const TGstr1Period p = Month(8);
  const struct {
    const char* no;
    const char* type;
    const char* state;
    double tvalue, igst, cgst;
    const char* taxes;
  } cases[] = {{"A1", "01", "11", 1199.56, 0, 108, "camt=107.96 samt=107.96"},
               {"A2", "01", "19", 1199.56, 216, 0, "iamt=215.92"},
               {"A3", "01", "11", 2.5, 0, 0.22, "camt=0.23 samt=0.23"},
               {"A4", "04", "11", 500, 0, 0, "iamt=0"},
               {"A5", "03", "11", 500, 90.01, 0, "iamt=90"}};
  for (const auto& c : cases) {
    const long long b = AddRow("G1_B2B", p, {{"GSTIN", T("24AAACA1111A1ZY")}, {"InvNo", T(c.no)},
                                             {"InvDt", T("2024-08-05")}, {"InvAmt", N(c.tvalue + c.igst + 2 * c.cgst)},
                                             {"StateID", T(c.state)}, {"InvTypeID", T(c.type)}, {"IsRCharge", T("No")},
                                             {"IGST", N(c.igst)}, {"ModName", T("SALE")}});
    Insert("G1_B2BDtl", {{"ParentID", I(b)}, {"Rate", N(18)}, {"TValue", N(c.tvalue)}, {"IGST", N(c.igst)},
                         {"CGST", N(c.cgst)}, {"SGST", N(c.cgst)}});
  }
  const TGstr1Json built = BuildGstr1Json(Data(), p, FirmGSTIN);
  const nlohmann::json j = nlohmann::json::parse(built.Text);
  std::map<std::string, std::string> taxes;
  for (const auto& party : j.at("b2b"))
    for (const auto& inv : party.at("inv")) {
      std::string out;
      for (const char* k : {"iamt", "camt", "samt"})
        if (inv.at("itms")[0].at("itm_det").contains(k))
          out += std::string(out.empty() ? "" : " ") + k + "=" +
                 FormatFloat("0.##", inv.at("itms")[0].at("itm_det").at(k).get<double>());
      taxes[inv.at("inum")] = out;
    }
  for (const auto& c : cases) EXPECT_EQ(taxes[c.no], c.taxes) << c.no;
  ASSERT_EQ(built.Summary.size(), 1u);
  EXPECT_NEAR(built.Summary[0].CGST, 108.22, 1e-9);
  EXPECT_NEAR(built.Summary[0].IGST, 306.01, 1e-9);
}

// A return of an export is a note of its own among the unregistered buyers'
// notes, of its export's kind, whoever bought the export and whatever its
// value: on payment of integrated tax with the tax and cess the return
// carries, under bond with none. An export's place of supply lies outside
// India, so neither the file nor the CSV names one, as the offline tool takes
// an export's note.
TEST_F(Gstr1Export, AReturnedExportIsANoteOfItsExportsKind) {
  const long long foreign = Party("Dubai Imports LLC", "97", "UE", "");
  auto shipped = [](const char* bill) {
    return std::vector<std::pair<std::string, TValue>>{
        {"ShipBillNo", T(bill)}, {"ShipBillDate", T("2024-06-18")}, {"PortCode", T("INMUN1")}};
  };
  const auto paid = Sale(foreign, QDate(2024, 6, 14), "WEXP", {{20000, 0, 0, 18}}, shipped("7701"));
  const auto bond = Sale(foreign, QDate(2024, 6, 15), "ZERO", {{15000, 0, 0, 0}}, shipped("7702"));
  // An export billed to a registered buyer in Delhi is reported among the exports all the same.
  const auto billedHere = Sale(regDelhi, QDate(2024, 6, 16), "ZERO", {{5000, 0, 0, 0}}, shipped("7703"));
  // A tenth of each comes back; the first with its cess of 20.00.
  const long long r1 = Return(foreign, "ER/1", 1, QDate(2024, 6, 24), paid.second, "2024-06-14", {{2000, 0, 0, 18}}, 0);
  const long long r2 = Return(foreign, "ER/2", 2, QDate(2024, 6, 25), bond.second, "2024-06-15", {{1500, 0, 0, 0}}, 0);
  const long long r3 =
      Return(regDelhi, "ER/3", 3, QDate(2024, 6, 26), billedHere.second, "2024-06-16", {{500, 0, 0, 0}}, 0);
  for (const auto& [id, type] : {std::pair{r1, "WEXP"}, {r2, "ZERO"}, {r3, "ZERO"}})
    Data().Execute("UPDATE trn_Sale SET InvTypeID = :t WHERE mainID = :id", {{":t", T(type)}, {":id", I(id)}});
  Data().Execute("UPDATE trn_Sale SET Cess = 20, Net = Net + 20 WHERE mainID = :id", {{":id", I(r1)}});
  Data().Execute("UPDATE trn_SaleDetail SET CessAmt = 20 WHERE ParentID = :id", {{":id", I(r1)}});
  Go(June());

  // The bills are exports with and without payment; each return a note of
  // their kind: 2,000 + IGST 360 + cess 20 = 2,380; 1,500 and 500 without tax.
  EXPECT_EQ(test::RowsText(Data(), "SELECT TypeID, InvNo FROM G1_Exp ORDER BY mainID"),
            "01|" + paid.second + "; 02|" + bond.second + "; 02|" + billedHere.second);
  EXPECT_EQ(test::RowsText(Data(), "SELECT c.Tag, c.GSTIN, c.NoteTypeID, c.VouTypeID, c.VouNo, c.VouDt, c.InvNo,"
                                   " c.InvDt, printf('%.2f', c.InvAmt), c.RetReason, c.StateID, printf('%.2f', c.IGST),"
                                   " printf('%g|%.2f|%.2f|%.2f|%.2f|%.2f', d.Rate, d.TValue, d.IGST, d.CGST, d.SGST,"
                                   " d.Cess) FROM G1_CnDn c JOIN G1_CnDnDtl d ON d.ParentID = c.mainID"
                                   " ORDER BY c.mainID, d.mainID"),
            "U||01|EXPWP|ER/1|2024-06-24|" + paid.second +
                "|2024-06-14|2380.00|01-Sales Return||360.00|18|2000.00|360.00|0.00|0.00|20.00; "
                "U||01|EXPWOP|ER/2|2024-06-25|" + bond.second +
                "|2024-06-15|1500.00|01-Sales Return||0.00|0|1500.00|0.00|0.00|0.00|0.00; "
                "U|07AAACD2222D1ZF|01|EXPWOP|ER/3|2024-06-26|" + billedHere.second +
                "|2024-06-16|500.00|01-Sales Return||0.00|0|500.00|0.00|0.00|0.00|0.00");
  // None lowers the consumers' small rows.
  EXPECT_EQ(Count("SELECT count(*) FROM G1_B2CS"), 0);

  const nlohmann::json j = nlohmann::json::parse(BuildGstr1Json(Data(), June(), FirmGSTIN).Text);
  EXPECT_FALSE(j.contains("cdnr"));
  EXPECT_EQ(j.at("cdnur"), nlohmann::json::parse(R"([
      {"typ": "EXPWP", "ntty": "C", "nt_num": "ER/1", "nt_dt": "24-06-2024", "val": 2380,
       "itms": [{"num": 1, "itm_det": {"txval": 2000, "rt": 18, "iamt": 360, "csamt": 20}}]},
      {"typ": "EXPWOP", "ntty": "C", "nt_num": "ER/2", "nt_dt": "25-06-2024", "val": 1500,
       "itms": [{"num": 1, "itm_det": {"txval": 1500, "rt": 0, "iamt": 0, "csamt": 0}}]},
      {"typ": "EXPWOP", "ntty": "C", "nt_num": "ER/3", "nt_dt": "26-06-2024", "val": 500,
       "itms": [{"num": 1, "itm_det": {"txval": 500, "rt": 0, "iamt": 0, "csamt": 0}}]}])"));

  // The CSV names the type in "UR Type" and leaves the place of supply empty.
  const auto folder = dir / "Report" / "June";
  WriteGstr1Csv(FillExportTables(Data(), June(), FirmGSTIN), folder);
  const std::string csv = ReadFile(folder / "cdnur.csv");
  EXPECT_EQ(csv.substr(csv.find("\r\n") + 2),
            "EXPWP,ER/1,24-Jun-24,C,,2380,18,2000,20,\r\n"
            "EXPWOP,ER/2,25-Jun-24,C,,1500,0,1500,0,\r\n"
            "EXPWOP,ER/3,26-Jun-24,C,,500,0,500,0,\r\n");
  // The checks take the notes as they stand.
  EXPECT_EQ(ValidateGstr1(Data(), June(), {"24ABCDE1234F1Z6", ""}).Errors.Text().find("Credit/Debit"),
            std::string::npos);
}

// The return period of a month or quarter, and the layout of the HSN summary
// from the first return period of each: the quarter's is its last month's.
TEST(Gstr1ReturnPeriods, MonthsQuartersTheYear2017AndTheirLayouts) {
  using L = TGstr1HsnLayout;
  const struct {
    const char* mode;
    int fromYear, periodNo, periodYear;
    const char* fp;
    L layout;
  } cases[] = {{"M", 2019, 4, 2019, "042019", L::ByItem},         {"M", 2019, 1, 2020, "012020", L::ByItem},
               {"Q", 2019, 1, 2019, "062019", L::ByItem},         {"Q", 2017, 1, 2017, "072017", L::ByItem},
               {"Q", 2017, 2, 2017, "092017", L::ByItem},         {"Q", 2019, 4, 2020, "032020", L::ByItem},
               {"M", 2021, 4, 2021, "042021", L::ByItem},         {"M", 2021, 5, 2021, "052021", L::ByRate},
               {"Q", 2020, 4, 2021, "032021", L::ByItem},         {"Q", 2021, 1, 2021, "062021", L::ByRate},
               {"M", 2024, 3, 2025, "032025", L::ByRate},         {"M", 2025, 4, 2025, "042025", L::ByRate},
               {"M", 2025, 5, 2025, "052025", L::ByRateAndBuyer}, {"Q", 2025, 1, 2025, "062025", L::ByRateAndBuyer}};
  for (const auto& c : cases) {
    TGstr1Period p;
    p.FilingMode = c.mode;
    p.FromYear = c.fromYear;
    p.PeriodNo = c.periodNo;
    p.PeriodYear = c.periodYear;
    EXPECT_EQ(Gstr1ReturnPeriod(p), c.fp);
    EXPECT_EQ(Gstr1HsnLayout(p), c.layout) << c.fp;
  }
  // The yearly rows keep the first layout.
  EXPECT_EQ(Gstr1HsnLayout(YearLevelPeriod(1, 2025, 2025, 2026)), L::ByItem);
  EXPECT_EQ(PortalInvoiceType("03"), "SEWP");
  EXPECT_EQ(PortalInvoiceType("09"), "R");
}

// Before 2020 a registered note names its invoice and an unregistered one
// carries the earlier members, the invoice number without its blanks.
TEST_F(Gstr1Export, NotesOfTheYearsBefore2020) {
  TGstr1Period p = Month(6);
  p.FromYear = 2019;
  const long long r = AddRow("G1_CnDn", p, {{"Tag", T("R")}, {"GSTIN", T("24aaaca1111a1zy")}, {"NoteTypeID", T("01")},
                                            {"VouNo", T("CN&1")}, {"VouDt", T("2019-06-05")}, {"InvNo", T("INV 7")},
                                            {"InvDt", T("2019-05-01")}, {"InvAmt", N(118)}, {"StateID", T("11")},
                                            {"IGST", N(0)}});
  Insert("G1_CnDnDtl", {{"ParentID", I(r)}, {"Rate", N(18)}, {"TValue", N(100)}, {"CGST", N(9)}, {"SGST", N(9)},
                        {"IGST", N(0)}});
  const long long u = AddRow("G1_CnDn", p, {{"Tag", T("U")}, {"NoteTypeID", T("02")}, {"VouTypeID", T("B2CL")},
                                            {"VouNo", T("DN1")}, {"VouDt", T("2019-06-06")}, {"InvNo", T("INV 8")},
                                            {"InvDt", T("2019-05-02")}, {"InvAmt", N(1180)}, {"StateID", T("09")},
                                            {"IGST", N(180)}});
  Insert("G1_CnDnDtl", {{"ParentID", I(u)}, {"Rate", N(18)}, {"TValue", N(1000)}, {"IGST", N(180)}});
  const nlohmann::json j = nlohmann::json::parse(BuildGstr1Json(Data(), p, FirmGSTIN).Text);
  EXPECT_EQ(j.at("version"), "GST2.2.2");
  const auto& note = j.at("cdnr")[0].at("nt")[0];
  EXPECT_EQ(j.at("cdnr")[0].at("ctin"), "24AAACA1111A1ZY");
  EXPECT_EQ(note.at("nt_num"), "CN1");  // the ampersand dropped
  EXPECT_EQ(note.at("inum"), "INV 7");
  EXPECT_EQ(note.at("idt"), "01-05-2019");
  EXPECT_EQ(note.at("p_gst"), "N");
  EXPECT_FALSE(note.contains("pos"));
  EXPECT_EQ(note.at("itms")[0].at("itm_det").at("camt"), 9);
  const auto& ur = j.at("cdnur")[0];
  EXPECT_EQ(ur.at("inum"), "INV8");
  EXPECT_EQ(ur.at("ntty"), "D");
  EXPECT_EQ(ur.at("itms")[0].at("itm_det").at("iamt"), 180);
  EXPECT_FALSE(ur.contains("pos"));
}

// The eleven CSV files are the files written by hand, byte for byte; each
// opens as CSV under the offline tool's header, every line as wide as it.
TEST_F(Gstr1Export, TheMonthsCsvFilesAreTheOfflineToolsLayout) {
  ImportJune();
  const auto folder = dir / "Report" / "June";
  const auto written = WriteGstr1Csv(FillExportTables(Data(), June(), FirmGSTIN), folder);
  ASSERT_EQ(written.size(), 12u);
  for (const char* name : kCsvFiles) {
    const std::string text = ReadFile(folder / name);
    EXPECT_EQ(text, ReadFile(Golden(std::string(name) + ".golden"))) << name;
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(text.substr(at, end - at));
    ASSERT_FALSE(lines.empty()) << name;
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << name;
    // Every line as wide as its header, a trailing comma counted: the tool
    // imports no line of another width.
    auto width = [](const std::string& line) { return CsvFields(line).size(); };
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(width(lines[i]), width(lines[0])) << name << " line " << i;
  }
  // A name with a comma stays in its column.
  EXPECT_EQ(CsvFields(ReadFile(folder / "b2b.csv").substr(ReadFile(folder / "b2b.csv").find("\r\n") + 2))[1],
            "Amar Textiles, Surat");
  EXPECT_EQ(CsvDate("2017-07-05"), "05-Jul-17");
  EXPECT_EQ(CsvDate(""), "");
  EXPECT_EQ(CsvNumber(1500), "1500");
  EXPECT_EQ(CsvNumber(1234.5), "1234.5");
  EXPECT_EQ(CsvNumber(0.25), "0.25");
  EXPECT_EQ(CsvNumber(0.1 + 0.2), "0.3");
}

// Faulty rows give the error list's messages, in the order of the checks.
TEST_F(Gstr1Export, FaultyRowsGiveTheErrorListsMessages) {
  const TGstr1Period p = Month(8);
  const struct {
    const char* what;
    std::function<void()> rows;
    TGstr1CheckFirm firm;
    const char* errors;
  } cases[] = {
      {"a clean invoice", [&] {
         const long long b = AddRow("G1_B2B", p, {{"GSTIN", T("24AAACA1111A1ZY")}, {"InvNo", T("7")}, {"InvAmt", N(118)},
                                                  {"StateID", T("11")}, {"ModName", T("SALE")}, {"InvTypeID", T("01")}});
         Insert("G1_B2BDtl", {{"ParentID", I(b)}, {"Rate", N(18)}, {"TValue", N(100)}});
       }, {"24ABCDE1234F1Z6", ""}, ""},
      {"the firm's GSTIN short", [] {}, {"24ABCDE1234F1Z", ""}, "B2B: Firm GSTIN Invalid\n"},
      {"a GSTIN of wrong form", [&] {
         AddRow("G1_B2B", p, {{"GSTIN", T("24AAACA1111A1Z")}, {"InvNo", T("8")}, {"InvAmt", N(118)},
                              {"StateID", T("11")}, {"ModName", T("SALE")}});
       }, {"24ABCDE1234F1Z6", ""}, "B2B: GSTIN Invalid SALE/8\n"},
      {"a GSTIN of another state", [&] {
         AddRow("G1_B2B", p, {{"GSTIN", T("27AAACA1111A1ZS")}, {"InvNo", T("8")}, {"InvAmt", N(118)},
                              {"StateID", T("11")}, {"ModName", T("JOBW")}});
       }, {"24ABCDE1234F1Z6", ""}, "B2B: GSTIN Invalid JOBW/8\n"},
      {"the same in a hotel", [&] {
         AddRow("G1_B2B", p, {{"GSTIN", T("27AAACA1111A1ZS")}, {"InvNo", T("8")}, {"InvAmt", N(118)},
                              {"StateID", T("11")}, {"ModName", T("JOBW")}});
       }, {"24ABCDE1234F1Z6", "Hotel"}, ""},
      {"a blank GSTIN and a TAN-based one", [&] {
         AddRow("G1_B2B", p, {{"InvNo", T("9")}, {"InvAmt", N(118)}, {"StateID", T("11")}, {"ModName", T("SALE")}});
         AddRow("G1_B2B", p, {{"GSTIN", T("24AAAC12345A1D1")}, {"InvNo", T("10")}, {"InvAmt", N(118)},
                              {"StateID", T("11")}, {"ModName", T("SALE")}});
       }, {"24ABCDE1234F1Z6", ""},
       "B2B: GSTIN Blank SALE/9\nB2B: GSTIN Invalid SALE/9\n"
       "B2B: TAN Base GSTIN Not Alllow for Uploading | SALE/10\nB2B: GSTIN Invalid SALE/10\n"},
      {"a missing place of supply", [&] {
         const long long b = AddRow("G1_B2B", p, {{"GSTIN", T("24AAACA1111A1ZY")}, {"InvNo", T("11")},
                                                  {"InvAmt", N(0)}, {"ModName", T("SALE")}, {"InvTypeID", T("03")}});
         Insert("G1_B2BDtl", {{"ParentID", I(b)}, {"Rate", N(18)}, {"TValue", N(-100)}, {"CGST", N(9)}});
         AddRow("G1_B2CL", p, {{"InvNo", T("12")}, {"InvAmt", N(300000)}});
         AddRow("G1_B2CS", p, {{"SuppTypeID", T("INTRA")}, {"InvTypeID", T("02")}});
       }, {"24ABCDE1234F1Z6", ""},
       "B2B: Invoice Value Blank SALE/11\nB2B: State Blank SALE/11\nB2B: Taxable Value Blank SALE/11\n"
       "B2B: For SEZ Transaction CGST+SGST not require SALE/11\nB2CL: State Blank | 12\nB2CS: State Blank\n"},
      {"a B2CL below the limit", [&] {
         const long long b = AddRow("G1_B2CL", p, {{"InvNo", T("13")}, {"InvAmt", N(100000)}, {"StateID", T("09")}});
         Insert("G1_B2CLDtl", {{"ParentID", I(b)}, {"Rate", N(18)}, {"TValue", N(-5)}});
       }, {"24ABCDE1234F1Z6", ""},
       "B2CL: Invoice Value Not Above 100000 13\nB2CL: Taxable Value Blank 13\n"},
      // Since the 2020 financial year the file names no note's invoice.
      {"a note without its invoice", [&] {
         AddRow("G1_CnDn", p, {{"Tag", T("R")}, {"GSTIN", T("24AAACA1111A1ZY")}, {"NoteTypeID", T("01")},
                               {"VouNo", T("CN/4")}, {"InvAmt", N(118)}, {"StateID", T("11")}});
         AddRow("G1_CnDn", p, {{"Tag", T("U")}, {"NoteTypeID", T("02")}, {"VouNo", T("DN/5")}, {"InvNo", T("14")},
                               {"InvAmt", N(-1)}});
       }, {"24ABCDE1234F1Z6", ""},
       "Credit/Debit(UR): Voucher Type Blank | 14\nCredit/Debit(UR): Amount Blank 14\n"},
      {"an export without its shipping bill", [&] {
         AddRow("G1_Exp", p, {{"TypeID", T("01")}, {"InvNo", T("15")}, {"InvAmt", N(1000)}});
       }, {"24ABCDE1234F1Z6", ""},
       "Export: Shipping Bill No. Blank 15\nExport: Shipping Bill Date Blank 15\nExport: Port Code Blank\n"},
      {"shipping bill numbers of 3 to 7 digits only", [&] {
         for (const char* bill : {"123", "1234567", "12", "12345678", "SB7701", "77 01"})
           AddRow("G1_Exp", p, {{"TypeID", T("02")}, {"InvNo", T(std::string("E-") + bill)}, {"InvAmt", N(1000)},
                                {"SBillNo", T(bill)}, {"SBillDt", T("2024-08-02")}, {"PortCode", T("INMUN1")}});
       }, {"24ABCDE1234F1Z6", ""},
       "Export: Shipping Bill No. Not 3 to 7 Digits E-12\nExport: Shipping Bill No. Not 3 to 7 Digits E-12345678\n"
       "Export: Shipping Bill No. Not 3 to 7 Digits E-SB7701\n"
       "Export: Invoice No. Not 1 to 16 Letters, Digits, - or / E-77 01\n"
       "Export: Shipping Bill No. Not 3 to 7 Digits E-77 01\n"},
      // The numbers and the receiver's name as the portal's tool takes them:
      // 1 to 16 letters, digits, "-" and "/", no zero; a name without a colon.
      {"numbers and names the portal refuses", [&] {
         for (const auto& [no, name] : {std::pair{"S/1-A", "Amar Textiles (Surat), Unit-2 & Co."},
                                        {"A 10", "Amar: Textiles"}, {"0", ""}, {"ABCDEFGH12345678X", "Amar"}})
           AddRow("G1_B2B", p, {{"GSTIN", T("24AAACA1111A1ZY")}, {"PartyName", T(name)}, {"InvNo", T(no)},
                                {"InvAmt", N(118)}, {"StateID", T("11")}, {"ModName", T("SALE")},
                                {"InvTypeID", T("01")}});
         AddRow("G1_B2CL", p, {{"InvNo", T("L 1")}, {"InvAmt", N(300000)}, {"StateID", T("09")}});
         AddRow("G1_Exp", p, {{"TypeID", T("02")}, {"InvNo", T("E:1")}, {"InvAmt", N(1000)}, {"SBillNo", T("1234")},
                              {"SBillDt", T("2024-08-02")}, {"PortCode", T("INMUN1")}});
         AddRow("G1_CnDn", p, {{"Tag", T("R")}, {"GSTIN", T("24AAACA1111A1ZY")}, {"NoteTypeID", T("01")},
                               {"VouNo", T("CN 4")}, {"InvAmt", N(118)}, {"StateID", T("11")}});
         AddRow("G1_CnDn", p, {{"Tag", T("U")}, {"NoteTypeID", T("02")}, {"VouTypeID", T("B2CL")}, {"VouNo", T("00")},
                               {"InvAmt", N(10)}});
       }, {"24ABCDE1234F1Z6", ""},
       "B2B: Invoice No. Not 1 to 16 Letters, Digits, - or / SALE/A 10\n"
       "B2B: Receiver Name Character Not Allowed | SALE/A 10\n"
       "B2B: Invoice No. 0 Not Allowed SALE/0\n"
       "B2B: Invoice No. Not 1 to 16 Letters, Digits, - or / SALE/ABCDEFGH12345678X\n"
       "B2CL: Invoice No. Not 1 to 16 Letters, Digits, - or / L 1\n"
       "Credit/Debit(R): Note No. Not 1 to 16 Letters, Digits, - or / CN 4\n"
       "Credit/Debit(UR): Note No. 0 Not Allowed 00\n"
       "Export: Invoice No. Not 1 to 16 Letters, Digits, - or / E:1\n"},
      // Stored GSTINs that fail their check character are listed with the
      // character they should end in, a hotel's guests too; the rows stay as stored.
      {"check characters of the firm, a buyer and a registered note", [&] {
         AddRow("G1_B2B", p, {{"GSTIN", T("24AAACA1111A1Z1")}, {"InvNo", T("7")}, {"InvAmt", N(118)},
                              {"StateID", T("11")}, {"ModName", T("SALE")}, {"InvTypeID", T("01")}});
         AddRow("G1_CnDn", p, {{"Tag", T("R")}, {"GSTIN", T("07aaacd2222d1z2")}, {"NoteTypeID", T("01")},
                               {"VouNo", T("CN/4")}, {"InvNo", T("7")}, {"InvDt", T("2024-08-01")}, {"InvAmt", N(118)},
                               {"StateID", T("09")}});
       }, {"24ABCDE1234F1Z5", "Hotel"},
       "B2B: Firm GSTIN Check Character Invalid, Should Be 6\n"
       "B2B: GSTIN Check Character Invalid, Should Be Y | SALE/7\n"
       "Credit/Debit(R): GSTIN Check Character Invalid, Should Be F | CN/4\n"},
      // An operator's GSTIN is its tax-collection registration, "C" 14th.
      {"e-commerce operators' GSTINs", [&] {
         for (const char* etin : {"24AAACS4444S1C8", "24aaacs4444s1c8", "24AAACS4444S1Z4", "24AAACS4444S1C9"})
           AddRow("G1_B2CS", p, {{"SuppTypeID", T("INTRA")}, {"InvTypeID", T("01")}, {"StateID", T("11")},
                                 {"eGSTIN", T(etin)}, {"Rate", N(18)}});
       }, {"24ABCDE1234F1Z6", ""},
       "B2CS: eCommerce GSTIN 14th Character Not C | 24AAACS4444S1Z4\n"
       "B2CS: eCommerce GSTIN Check Character Invalid, Should Be X | 24AAACS4444S1Z4\n"
       "B2CS: eCommerce GSTIN Check Character Invalid, Should Be 8 | 24AAACS4444S1C9\n"},
      {"advances and HSN rows", [&] {
         const long long a = AddRow("G1_Adv", p, {{"Tag", T("A")}, {"SuppTypeID", T("INTRA")}});
         Insert("G1_AdvDtl", {{"ParentID", I(a)}, {"Rate", N(18)}, {"Amount", N(0)}});
         AddRow("G1_HSN", p, {{"HSNCode", T(" 5 ")}, {"ItemName", T("Yarn")}, {"UnitID", T("KGS")}});
         AddRow("G1_HSN", p, {{"HSNCode", T("")}, {"ItemName", T("1234")}, {"UnitID", T("")}});
         AddRow("G1_HSN", p, {{"HSNCode", T("")}, {"ItemName", T("12 34")}, {"UnitID", T("NOS")}});
         AddRow("G1_HSN", p, {{"HSNCode", T("")}, {"ItemName", T("(#)")}, {"UnitID", T("NOS")}});
       }, {"24ABCDE1234F1Z6", ""},
       "Advance (Adjusted): State Blank | \nAdvance (Adjusted): Taxable Value Blank\n"
       "HSN: HSN Code Minimum 4 Digit Require Yarn\n"
       "HSN: HSN Code Blank 1234\nHSN: Item Description Only Numaric Not Allow 1234\nHSN: Unit Blank 1234\n"
       "HSN: HSN Code Blank 12 34\nHSN: HSN Code Blank (#)\nHSN: Item Name or HSN Blank (#)\n"},
      // The portal takes credit and debit notes only.
      {"refund vouchers", [&] {
         AddRow("G1_CnDn", p, {{"Tag", T("R")}, {"GSTIN", T("24AAACA1111A1ZY")}, {"NoteTypeID", T("03")},
                               {"VouNo", T("RV/6")}, {"InvNo", T("7")}, {"InvDt", T("2024-08-01")}, {"InvAmt", N(118)},
                               {"StateID", T("11")}});
         AddRow("G1_CnDn", p, {{"Tag", T("U")}, {"NoteTypeID", T("03")}, {"VouTypeID", T("B2CL")}, {"VouNo", T("RV/7")},
                               {"InvNo", T("8")}, {"InvDt", T("2024-08-01")}, {"InvAmt", N(118)}});
       }, {"24ABCDE1234F1Z6", ""},
       "Credit/Debit(R): Refund Voucher Not Taken by Portal, Report it in Advance (Adjusted) | RV/6\n"
       "Credit/Debit(UR): Refund Voucher Not Taken by Portal, Report it in Advance (Adjusted) | RV/7\n"},
  };
  for (const auto& c : cases) {
    ClearGstr1Period(Data(), p);
    c.rows();
    const TGstr1Validation v = ValidateGstr1(Data(), p, c.firm);
    EXPECT_EQ(v.Errors.Text(), c.errors) << c.what;
  }
  // Before the 2020 financial year the file names a note's invoice: a note without it is listed.
  {
    TGstr1Period before = Month(8);
    before.FromYear = 2019;
    before.ToYear = 2020;
    before.PeriodYear = 2019;
    ClearGstr1Period(Data(), before);
    AddRow("G1_CnDn", before, {{"Tag", T("R")}, {"GSTIN", T("24AAACA1111A1ZY")}, {"NoteTypeID", T("01")},
                               {"VouNo", T("CN/4")}, {"InvAmt", N(118)}, {"StateID", T("11")}});
    AddRow("G1_CnDn", before, {{"Tag", T("U")}, {"NoteTypeID", T("02")}, {"VouTypeID", T("B2CL")},
                               {"VouNo", T("DN/5")}, {"InvNo", T("14")}, {"InvAmt", N(118)}});
    EXPECT_EQ(ValidateGstr1(Data(), before, {"24ABCDE1234F1Z6", ""}).Errors.Text(),
              "Credit/Debit(R): Invoice No. Blank | CN/4\nCredit/Debit(R): Invoice Date Blank | CN/4\n"
              "Credit/Debit(UR): Invoice Date Blank | DN/5\n");
    ClearGstr1Period(Data(), before);
  }
  // A GSTIN listed is left as stored, in its letters' case.
  ClearGstr1Period(Data(), p);
  AddRow("G1_B2B", p, {{"GSTIN", T("24aaaca1111a1z1")}, {"InvNo", T("7")}, {"InvAmt", N(118)}, {"StateID", T("11")},
                       {"ModName", T("SALE")}});
  EXPECT_EQ(ValidateGstr1(Data(), p, {"24ABCDE1234F1Z6", ""}).Errors.Text(),
            "B2B: GSTIN Check Character Invalid, Should Be Y | SALE/7\n");
  EXPECT_EQ(test::RowsText(Data(), "SELECT GSTIN FROM G1_B2B"), "24aaaca1111a1z1");
  // The documents' cancelled numbers are totalled for the question.
  ClearGstr1Period(Data(), p);
  const long long d = AddRow("G1_Doc", p, {{"InvoiceID", I(1)}});
  Insert("G1_DocDtl", {{"ParentID", I(d)}, {"iTotal", I(20)}, {"iCancel", I(6)}});
  Insert("G1_DocDtl", {{"ParentID", I(d)}, {"iTotal", I(-1)}, {"iCancel", I(5)}});
  const TGstr1Validation v = ValidateGstr1(Data(), p, {"24ABCDE1234F1Z6", ""});
  EXPECT_EQ(v.Cancelled, 11);
  EXPECT_EQ(v.Errors.Text(), "Document: Total Invoice Negative \n");
  EXPECT_EQ(CancelledInvoicesQuestion(11), "Total 11 Invoice(s) Cancelled, Are you sure ?");
}

// From the return period of May 2021 an HSN row needs a code of 4 digits, 6
// when the turnover of the year before is above 5 crore, and a rate of GST;
// April 2021 keeps the checks of before (2 digits, any rate).
TEST_F(Gstr1Export, HsnRowsFromMay2021NeedTheirDigitsAndARateOfGst) {
  const struct {
    int year, month;
    double turnover;
    const char *code;
    double rate;
    const char* errors;
  } cases[] = {
      {2021, 4, 0, "5", 18, "HSN: HSN Code Minimum 2 Digit Require Yarn\n"},
      {2021, 4, 0, "", 17, ""},
      {2021, 5, 0, "520", 5, "HSN: HSN Code Minimum 4 Digit Require Yarn\n"},
      {2021, 5, 0, "", 5, "HSN: HSN Code Blank Yarn\n"},
      {2021, 5, 0, "5205", 5, ""},
      {2024, 8, 50000000, "5205", 12, ""},  // 5 crore is not above 5 crore
      {2024, 8, 50000000.01, "5205", 12, "HSN: HSN Code Minimum 6 Digit Require Yarn\n"},
      {2024, 8, 60000000, " 5205.11 ", 7.5, ""},
      {2024, 8, 0, "5205", 17, "HSN: HSN Rate 17 Not Allowed | Yarn\n"},
      {2024, 8, 0, "5205", 2.5, "HSN: HSN Rate 2.5 Not Allowed | Yarn\n"},  // a half, not a rate
      {2025, 9, 0, "5205", 40, ""},
      {2025, 9, 0, "5205", 0.1, ""},
      {2025, 9, 0, "5205", 0.25, ""},
      {2025, 9, 0, "5205", 1.5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year * 100 + c.month) + " " + c.code + " " + std::to_string(c.rate));
    TGstr1Period p = Month(c.month);
    p.PeriodYear = c.year;
    p.FromYear = c.month <= 3 ? c.year - 1 : c.year;
    p.ToYear = p.FromYear + 1;
    p.FromDate = QDate(c.year, c.month, 1);
    p.ToDate = p.FromDate.addMonths(1).addDays(-1);
    ClearGstr1Period(Data(), p);
    Data().Execute("DELETE FROM G1_TO");
    const long long to = EnsureTurnoverRow(Data(), p);
    Data().Execute("UPDATE G1_TO SET TO1 = :t WHERE mainID = :id", {{":t", N(c.turnover)}, {":id", I(to)}});
    AddRow("G1_HSN", p, {{"HSNCode", T(c.code)}, {"ItemName", T("Yarn")}, {"UnitID", T("KGS")}, {"Rate", N(c.rate)}});
    EXPECT_EQ(ValidateGstr1(Data(), p, {"24ABCDE1234F1Z6", ""}).Errors.Text(), c.errors);
  }
}

// The tax heads of an invoice and a note follow the supply, as the offline
// tool takes it: integrated tax when the place of supply is not the firm's
// state or the buyer is an SEZ unit, whatever was charged (an inter-state
// invoice at 0 %, an SEZ supply without payment); central and state tax
// within the state, an integrated tax charged there split in halves. A
// registered buyer's note is of the kind of the invoice it corrects (an SEZ
// supply, one under reverse charge); an unregistered buyer's note, of a large
// inter-state supply or an export, has integrated tax.
TEST_F(Gstr1Export, TaxHeadsFollowThePlaceOfSupplyAndANoteItsInvoice) {
  const TGstr1Period p = Month(8);
  auto invoice = [&](const char* no, const char* type, const char* state, double rate, double tvalue, double igst,
                     double cgst) {
    const long long b = AddRow("G1_B2B", p, {{"GSTIN", T("27AAACA1111A1ZS")}, {"InvNo", T(no)}, {"InvDt", T("2024-08-05")},
                                             {"InvAmt", N(tvalue + igst + 2 * cgst)}, {"StateID", T(state)},
                                             {"InvTypeID", T(type)}, {"IsRCharge", T("No")}, {"IGST", N(igst)},
                                             {"ModName", T("SALE")}});
    Insert("G1_B2BDtl", {{"ParentID", I(b)}, {"Rate", N(rate)}, {"TValue", N(tvalue)}, {"IGST", N(igst)},
                         {"CGST", N(cgst)}, {"SGST", N(cgst)}});
  };
  invoice("A1", "01", "19", 0, 1000, 0, 0);     // Maharashtra at 0 %
  invoice("A2", "04", "11", 18, 500, 0, 0);     // an SEZ unit in Gujarat, without payment
  invoice("A3", "01", "11", 18, 500, 90, 0);    // Gujarat, integrated tax charged
  invoice("A4", "01", "11", 5, 200, 0, 5);      // Gujarat, as charged
  auto sale = [&](const char* no, const char* type, const char* reverseCharge) {
    Insert("trn_Sale", {{"FirmID", I(1)}, {"FinYearID", I(2024)}, {"BillNo1", T(no)}, {"BillDate", T("2024-08-03")},
                        {"Flag", T("S")}, {"InvTypeID", T(type)}, {"IsRevCharge", T(reverseCharge)}});
  };
  sale("S/5", "WSEZ", "No");
  sale("S/6", "GST", "Yes");
  sale("S/8", "EXP", "No");
  auto note = [&](const char* tag, const char* no, const char* invoiceNo, const char* state, double igst, double cgst) {
    const long long n = AddRow("G1_CnDn", p, {{"Tag", T(tag)}, {"GSTIN", T(*tag == 'R' ? "24AAACA1111A1ZY" : "")},
                                              {"NoteTypeID", T("01")}, {"VouTypeID", T("B2CL")}, {"VouNo", T(no)},
                                              {"VouDt", T("2024-08-20")}, {"InvNo", T(invoiceNo)},
                                              {"InvDt", T("2024-08-03")}, {"InvAmt", N(100 + igst + 2 * cgst)},
                                              {"StateID", T(state)}, {"IGST", N(0)}});
    Insert("G1_CnDnDtl", {{"ParentID", I(n)}, {"Rate", N(18)}, {"TValue", N(100)}, {"IGST", N(igst)},
                          {"CGST", N(cgst)}, {"SGST", N(cgst)}});
  };
  note("R", "CN/9", "S/5", "11", 0, 0);     // of the SEZ supply without payment
  note("R", "CN/10", "S/6", "11", 0, 9);    // of a supply under reverse charge
  note("R", "CN/11", "S/8", "11", 0, 9);    // of a deemed export
  note("R", "CN/12", "J/4", "11", 0, 9);    // of a bill that is no sale bill
  note("U", "CN/13", "S/7", "09", 18, 0);   // a large inter-state supply's, its header without IGST
  const nlohmann::json j = nlohmann::json::parse(BuildGstr1Json(Data(), p, FirmGSTIN).Text);
  auto taxes = [](const nlohmann::json& items) {
    std::string out;
    for (const auto& item : items) {
      const auto& d = item.at("itm_det");
      for (const char* k : {"iamt", "camt", "samt"})
        if (d.contains(k)) out += std::string(k) + "=" + FormatFloat("0.##", d.at(k).get<double>()) + " ";
    }
    return out;
  };
  std::map<std::string, std::string> invoices;
  for (const auto& party : j.at("b2b"))
    for (const auto& inv : party.at("inv")) invoices[inv.at("inum")] = taxes(inv.at("itms"));
  EXPECT_EQ(invoices["A1"], "iamt=0 ");
  EXPECT_EQ(invoices["A2"], "iamt=0 ");
  EXPECT_EQ(invoices["A3"], "camt=45 samt=45 ");
  EXPECT_EQ(invoices["A4"], "camt=5 samt=5 ");
  std::map<std::string, std::string> notes;
  for (const auto& party : j.at("cdnr"))
    for (const auto& nt : party.at("nt"))
      notes[nt.at("nt_num")] = nt.at("inv_typ").get<std::string>() + " " + nt.at("rchrg").get<std::string>() + " " +
                               taxes(nt.at("itms"));
  EXPECT_EQ(notes["CN/9"], "SEWOP N iamt=0 ");
  EXPECT_EQ(notes["CN/10"], "R Y camt=9 samt=9 ");
  EXPECT_EQ(notes["CN/11"], "DE N camt=9 samt=9 ");
  EXPECT_EQ(notes["CN/12"], "R N camt=9 samt=9 ");
  EXPECT_EQ(taxes(j.at("cdnur")[0].at("itms")), "iamt=18 ");
}

// A large consumer invoice is checked against its return period's limit:
// above 2,50,000 until 07-2024, above 1,00,000 from 08-2024, the message
// naming the limit; the quarter of July to September is the 09-2024 return;
// the yearly rows take each invoice's month.
TEST_F(Gstr1Export, TheLargeConsumerInvoiceIsCheckedAgainstItsPeriodsLimit) {
  TGstr1Period quarter = Month(7);
  quarter.FilingMode = "Q";
  quarter.PeriodNo = 2;
  quarter.ToDate = QDate(2024, 9, 30);
  const TGstr1Period year = YearLevelPeriod(1, 2024, 2024, 2025);
  const struct {
    TGstr1Period period;
    const char* date;
    const char* errors;
  } cases[] = {
      {Month(7), "2024-07-10",
       "B2CL: Invoice Value Not Above 250000 L/100000\nB2CL: Invoice Value Not Above 250000 L/100001\n"
       "B2CL: Invoice Value Not Above 250000 L/250000\n"},
      {Month(8), "2024-08-10", "B2CL: Invoice Value Not Above 100000 L/100000\n"},
      {quarter, "2024-07-10", "B2CL: Invoice Value Not Above 100000 L/100000\n"},
      {year, "2024-07-10",
       "B2CL: Invoice Value Not Above 250000 L/100000\nB2CL: Invoice Value Not Above 250000 L/100001\n"
       "B2CL: Invoice Value Not Above 250000 L/250000\n"},
      {year, "2024-08-10", "B2CL: Invoice Value Not Above 100000 L/100000\n"},
  };
  for (const auto& c : cases) {
    ClearGstr1Period(Data(), c.period);
    for (const double value : {100000.0, 100001.0, 250000.0, 250001.0}) {
      const long long b = AddRow("G1_B2CL", c.period, {{"InvNo", T("L/" + std::to_string(static_cast<int>(value)))},
                                                       {"InvDt", T(c.date)}, {"InvAmt", N(value)}, {"StateID", T("09")}});
      Insert("G1_B2CLDtl", {{"ParentID", I(b)}, {"Rate", N(18)}, {"TValue", N(value / 1.18)}});
    }
    EXPECT_EQ(ValidateGstr1(Data(), c.period, {"24ABCDE1234F1Z6", ""}).Errors.Text(), c.errors)
        << c.period.PeriodNo << " " << c.period.FilingMode << " " << c.date;
  }
}

// eFiling on the form: while the checks find errors the list shows and no
// JSON is made; once clean, the export dialog shows the summary and writes
// the JSON and the CSV files into the period folder.
TEST_F(Gstr1Export, EFilingRefusesWhileErrorsStandThenWritesTheFiles) {
  ImportJune();
  ShellRecorder shell;
  TFormGSTR1 f(nullptr, "M", QDate(2024, 7, 15));
  Show(f);
  f._CmbMonth->setFocus();
  test::PressKey(Qt::Key_G, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return f.PeriodLocked() && f.TO1->hasFocus(); }));
  ASSERT_TRUE(f.ActJSONExport->isEnabled());

  // An export loses its shipping bill: the list names it.
  Data().Execute("UPDATE G1_Exp SET SBillNo = '' WHERE TypeID = '02'");
  std::vector<std::string> listed;
  test::WhenDialogShows([&](QWidget* d) {
    auto* list = qobject_cast<TFormGSTError*>(d);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "GSTR Errors");
    for (int r = 0; r < list->cxGridList->model()->rowCount(); ++r)
      listed.push_back(list->cxGridList->model()->index(r, 0).data().toString().toStdString() + ": " +
                       list->cxGridList->model()->index(r, 1).data().toString().toStdString());
    test::SaveScreen(list, "TFormGSTError");
    list->ActExport->trigger();
    d->close();
  });
  // A button's access key clicks it a moment later, as the button shows itself pressed.
  bool shown = false;
  test::PressKey(Qt::Key_E, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return !listed.empty(); }));
  EXPECT_EQ(listed, std::vector<std::string>{"Export: Shipping Bill No. Blank " + e2.second});
  EXPECT_TRUE(f.JsonText.empty());
  EXPECT_TRUE(f.ActJSONExport->isEnabled());
  EXPECT_TRUE(std::filesystem::exists(dir / "Report" / "Error_List.xlsx"));
  EXPECT_FALSE(std::filesystem::exists(f.JsonFile()));

  Data().Execute("UPDATE G1_Exp SET SBillNo = '7702' WHERE TypeID = '02'");
  const std::filesystem::path folder = dir / "Report" / "June";
  int summaryRows = 0;
  test::WhenDialogShows([&](QWidget* d) {
    auto* dialog = qobject_cast<TFormGSTR1eFiling*>(d);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "GSTR1-eFiling");
    summaryRows = dialog->cxGridList->model()->rowCount();
    test::SaveScreen(dialog, "TFormGSTR1eFiling");
    // The bar from the left: the JSON, the workbook and the CSV files; at the right Preview and Close.
    const int half = dialog->cxGroupBox2->width() / 2;
    EXPECT_LT(dialog->btnJSON->x(), dialog->btnExcel->x());
    EXPECT_LT(dialog->btnExcel->x(), dialog->btnCSV->x());
    EXPECT_LT(dialog->btnCSV->x(), half);
    EXPECT_GT(dialog->btnPreview->x(), half);
    EXPECT_LT(dialog->btnPreview->x(), dialog->btnClose->x());
    ASSERT_TRUE(test::WaitUntil([&] { return dialog->isActiveWindow() && QApplication::focusWidget(); }));
    {
      test::TExpectBoxes boxes;
      boxes.Expect("Successfully eFiling JSON file created on " + (folder / "GSTR1_June_2024.json").string());
      test::PressKey(Qt::Key_J, Qt::AltModifier);
      EXPECT_TRUE(test::WaitUntil([&] { return std::filesystem::exists(folder / "GSTR1_June_2024.json"); }));
    }
    {
      test::TExpectBoxes boxes;
      boxes.Expect("Successfully eFiling CSV file created on " + folder.string());
      test::PressKey(Qt::Key_V, Qt::AltModifier);
      EXPECT_TRUE(test::WaitUntil([&] { return std::filesystem::exists(folder / "docs.csv"); }));
    }
    shown = true;
    d->close();
  });
  // The keyboard comes back to the form once the list has closed.
  ASSERT_TRUE(test::WaitUntil([&] { return f.isActiveWindow() && QApplication::focusWidget(); }));
  test::PressKey(Qt::Key_E, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return shown; }));
  // Eleven sections with rows, each a heading, its rates and its totals.
  EXPECT_EQ(summaryRows, 11 * 2 + 17 + 1);
  EXPECT_EQ(ReadFile(folder / "GSTR1_June_2024.json"), ReadFile(Golden("GSTR1_June_2024.json.golden")));
  for (const char* name : kCsvFiles)
    EXPECT_EQ(ReadFile(folder / name), ReadFile(Golden(std::string(name) + ".golden"))) << name;
  ASSERT_GE(shell.opened.size(), 3u);
  EXPECT_EQ(shell.opened.back(), folder);

  // A database that fails under eFiling is told, and eFiling waits for the next Go.
  Data().ExecSQL("DROP TABLE G1_DocDtl");
  {
    test::TExpectBoxes boxes;
    boxes.Expect("");  // the database's own words
    f.ActJSONExport->trigger();
  }
  EXPECT_FALSE(f.ActJSONExport->isEnabled());
  EXPECT_TRUE(f.JsonText.empty());
}


std::string SheetHeading(const TWorkbookReader& book, int sheet, int column) {
  const TSheetRows rows = book.Sheet(book.SheetNames().at(static_cast<size_t>(sheet - 1)));
  for (int r = 0; r < rows.RowCount(); ++r)
    if (rows.SheetRow(r) == 4) return rows.Cell(r, column - 1);
  return {};
}

// A second reader, Python's zip and XML parsers: every part reads, each
// sheet's rows and cells are in order and named by their places, and every
// sheet is declared; prints "ok" then, for each sheet, the kinds of its cells
// from row 5 on ("n" a number, "inlineStr" a text).
std::string SecondReader(const std::filesystem::path& file) {
  static const char* script = R"PY(
import sys, zipfile, re, xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
for n in z.namelist():
    if n.endswith('.xml') or n.endswith('.rels'):
        ET.fromstring(z.read(n))
types = z.read('[Content_Types].xml').decode()
def col(ref):
    c = 0
    for ch in re.match('[A-Z]+', ref).group(0): c = c * 26 + ord(ch) - 64
    return c
out = []
sheets = sorted((n for n in z.namelist() if re.match(r'xl/worksheets/sheet\d+\.xml$', n)), key=lambda n: int(re.findall(r'\d+', n)[0]))
for n in sheets:
    assert '/' + n in types, n
    root = ET.fromstring(z.read(n))
    last = 0
    kinds = []
    for row in root.find('m:sheetData', ns).findall('m:row', ns):
        r = int(row.get('r')); assert r > last, (n, r); last = r
        lastc = 0
        for c in row.findall('m:c', ns):
            ref = c.get('r'); assert int(re.findall(r'\d+', ref)[0]) == r, ref
            assert col(ref) > lastc, ref; lastc = col(ref)
            if r >= 5 and (c.find('m:v', ns) is not None or c.find('m:is', ns) is not None):
                kinds.append(ref + '=' + (c.get('t') or 'n'))
    out.append(' '.join(kinds))
print('ok'); print('\n'.join(out))
)PY";
  QProcess p;
  p.start("python3", {"-c", script, QString::fromStdString(file.string())});
  p.waitForFinished(60000);
  return (p.readAllStandardOutput() + p.readAllStandardError()).toStdString();
}

TEST_F(Gstr1Export, TheMonthsSpreadsheetFillsTheTemplatesSheets) {
  ImportJune();
  ShellRecorder shell;
  const std::filesystem::path templ = dir / "Template" / kGstr1MonthTemplate;
  const std::filesystem::path target = dir / "Report" / "June" / "GSTR1_eFiling.xlsx";
  std::filesystem::create_directories(target.parent_path());
  TFormGSTR1eFiling dialog(nullptr, June(), {}, {});
  Show(dialog);
  ASSERT_TRUE(test::WaitUntil([&] { return dialog.isActiveWindow() && QApplication::focusWidget(); }));
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Missing File: " + ProgramPath(AppFolder, "Template/Template_GSTR1_v2.xlsx").string());
    test::PressKey(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));
  }
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_TRUE(shell.opened.empty());

  WriteGstSpreadsheetTemplates(dir / "Template");
  // An earlier export's file is replaced by a fresh copy: none of its rows survive.
  std::filesystem::copy_file(templ, target);
  {
    TWorkbookEditor earlier(target);
    for (int r = 5; r < 40; ++r) earlier.SetText(2, r, 1, "stale");
    earlier.Save();
  }
  test::PressKey(Qt::Key_E, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return !shell.opened.empty(); }));
  EXPECT_EQ(shell.opened.back(), target);
  EXPECT_TRUE(dialog.isVisible());

  TWorkbookReader book(target);
  ASSERT_EQ(book.SheetNames().size(), 23u);
  const auto b2b = DataRows(book, 2);
  ASSERT_EQ(b2b.size(), 8u);
  using R = std::vector<std::string>;
  // Column 8 is the template's: never written.
  EXPECT_EQ(b2b[0], (R{"24AAACA1111A1ZY", "Amar Textiles, Surat", "1", "01-Jun-24", "1976", "24-Gujarat", "N", "",
                       "Regular B2B", "", "18", "1199.56", "0"}));
  EXPECT_EQ(b2b[1], (R{"24AAACA1111A1ZY", "Amar Textiles, Surat", "1", "01-Jun-24", "1976", "24-Gujarat", "N", "",
                       "Regular B2B", "", "12", "500.4", "0"}));
  EXPECT_EQ(b2b[6], (R{"07AAACD2222D1ZF", "Delhi Mart", "SV/1", "20-Jun-24", "5900", "07-Delhi", "N", "",
                       "Regular B2B", "", "18", "5000", "0"}));
  // Registered notes: the note's own number, date, type and value, the name
  // blank, the reverse charge and supply type of the note's invoice (regular ones here).
  const auto cdnr = DataRows(book, 8);
  ASSERT_EQ(cdnr.size(), 3u);
  EXPECT_EQ(cdnr[0], (R{"24AAACA1111A1ZY", "", "SR/1", "25-Jun-24", "C", "24-Gujarat", "N", "Regular B2B", "118", "",
                        "18", "100", "0"}));
  EXPECT_EQ(cdnr[2], (R{"07AAACD2222D1ZF", "", "DN/1", "27-Jun-24", "D", "07-Delhi", "N", "Regular B2B", "2230", "",
                        "18", "1000", "0"}));
  const auto advances = DataRows(book, 14);
  ASSERT_EQ(advances.size(), 3u);
  EXPECT_EQ(advances[2], (R{"07-Delhi", "", "12", "2000", "0"}));
  EXPECT_EQ(DataRows(book, 16), (std::vector<R>{{"24-Gujarat", "", "18", "5000", "0"}}));
  // The summary by rate names each row's rate: 7578 + 198 + 198 on 44299.56 is
  // 18 %, the Gujarat buyer's IGST of 18 as central and state tax.
  const auto hsn = DataRows(book, 19);
  ASSERT_EQ(hsn.size(), 6u);
  EXPECT_EQ(hsn[0], (R{"52051100", "Cotton Yarn", "KGS-KILOGRAMS", "9", "52274", "18", "44299.56", "7578", "198",
                       "198", "0"}));
  EXPECT_EQ(SheetHeading(book, 19, 6), "Rate");
  // June 2024 keeps the one list: the sheets of the two stay empty.
  EXPECT_TRUE(DataRows(book, 20).empty());
  EXPECT_TRUE(DataRows(book, 21).empty());
  const auto docs = DataRows(book, 22);
  ASSERT_EQ(docs.size(), 6u);
  EXPECT_EQ(docs[0], (R{"Invoices for outward supply", "1", "14", "14", "2"}));
  // Every table on its sheet, one row each, the headings above left as the template has them.
  const TGstr1ExportTables tables = FillExportTables(Data(), June(), FirmGSTIN);
  const std::vector<std::pair<int, const TExportTable*>> placed = {
      {2, &tables.B2B}, {4, &tables.B2CL},    {6, &tables.B2CS},  {8, &tables.CnDnR},
      {10, &tables.CnDnUR}, {12, &tables.Exp}, {14, &tables.Adv}, {16, &tables.AdvAdj},
      {18, &tables.Nil}, {19, &tables.HSN},   {22, &tables.Doc},     {23, &tables.Operators}};
  for (const auto& [sheet, table] : placed) {
    EXPECT_EQ(DataRows(book, sheet).size(), table->rows.size()) << sheet;
    EXPECT_FALSE(table->rows.empty()) << sheet;
    EXPECT_FALSE(SheetHeading(book, sheet, 1).empty()) << sheet;
  }
  for (int sheet : {1, 3, 5, 7, 9, 11, 13, 15, 17}) EXPECT_TRUE(DataRows(book, sheet).empty()) << sheet;
  EXPECT_EQ(SheetHeading(book, 2, 8), "Applicable % of Tax Rate");

  const std::string second = SecondReader(target);
  ASSERT_EQ(second.substr(0, 3), "ok\n") << second;
  std::vector<std::string> kinds;
  for (size_t at = 3, end; (end = second.find('\n', at)) != std::string::npos; at = end + 1)
    kinds.push_back(second.substr(at, end - at));
  ASSERT_EQ(kinds.size(), 23u) << second;
  EXPECT_NE(kinds[1].find("A5=inlineStr"), std::string::npos) << kinds[1];
  EXPECT_NE(kinds[1].find("E5=n"), std::string::npos) << kinds[1];
  EXPECT_EQ(kinds[1].find("H5="), std::string::npos) << kinds[1];
  // The documents' counts are whole numbers, not texts.
  EXPECT_NE(kinds[21].find("D5=n E5=n"), std::string::npos) << kinds[21];
  EXPECT_TRUE(kinds[2].empty());

  // A workbook that cannot be opened is told and closes the dialog; the shell still opens the target.
  std::filesystem::remove(templ);
  std::ofstream(templ) << "no workbook";
  shell.opened.clear();
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Cannot open the workbook " + target.string());
    dialog.ActExport_Excel->trigger();
  }
  EXPECT_FALSE(dialog.isVisible());
  ASSERT_EQ(shell.opened.size(), 1u);
}

}  // namespace
}  // namespace tarn
