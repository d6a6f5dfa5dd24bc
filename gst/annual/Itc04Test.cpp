#include "gst/annual/Itc04.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QApplication>
#include <QTest>

#include "framework/GlobalVarUnit.h"
#include "gst/annual/FormITC04.h"
#include "platform/Workbook.h"
#include "testsupport/LedgerTestFixture.h"
#include "testsupport/ScreenChecks.h"
#include "testsupport/ShellRecorder.h"

namespace tarn {
namespace {

using test::V;

std::string Golden(const std::string& name) {
  return test::ReadFile(std::filesystem::path(TARN_GOLDEN_DIR) / name);
}
std::string WithoutCR(std::string text) {
  std::erase(text, '\r');
  return text;
}
// The cells B to N of a sheet's row, each followed by "|".
std::string Cells(const std::filesystem::path& workbook, int sheet, int sheetRow) {
  TWorkbookReader book(workbook);
  const TSheetRows rows = book.Sheet(book.SheetNames().at(static_cast<size_t>(sheet - 1)));
  for (int r = 0; r < rows.RowCount(); ++r)
    if (rows.SheetRow(r) == sheetRow) {
      std::string out;
      for (int c = 1; c <= 13; ++c) out += rows.Cell(r, c) + "|";
      return out;
    }
  return "(no row)";
}

// Quarter 2 of 2019-20 in the firm's file: two issue challans and one of the
// quarter's last day, two receipts against the first, and challans the
// quarter must not take.
class Itc04Quarter : public test::TLedgerFixture {
 protected:
  void SetUp() override {
    TLedgerFixture::SetUp();
    OpenFirmYear(2019);
    const long long jw1 = Challan("JOBW", "I", 1, "JW/1", "2019-07-05", shah, "Non-SEZ");
    Line(jw1, cloth, 10, 5000, 0, 2.5, 2.5, 0);
    Line(jw1, thread, 10.25, 1200.50, 5, 0, 0, 12);
    Line(Challan("JOBW", "I", 2, "JW/2", "2019-08-10", patel, "SEZ"), cloth, 4, 2000, 12, 0, 0, 0);
    Line(Challan("JOBW", "I", 3, "JW/3", "2019-09-30", shah, "Non-SEZ"), cloth, 1, 100, 0, 6, 6, 0);
    Line(Challan("JOBW", "R", 7, "JR/7", "2019-08-20", shah, "", "JW/1", "2019-07-05", "Dyeing"), cloth, 9, 0, 0, 0,
         0, 0, 1.5);
    Line(Challan("JOBW", "R", 8, "JR/8", "2019-09-02", shah, "", "JW/1", "2019-07-05", "Dyeing"), thread, 10.25, 0, 0,
         0, 0, 0, 0);
    // Not the quarter's: a branch transfer, and August of the year before in the same file.
    Line(Challan("BTRA", "I", 4, "BT/4", "2019-08-15", shah, ""), cloth, 3, 300, 0, 0, 0, 0);
    Line(Challan("JOBW", "I", 9, "JW/9", "2018-08-01", shah, "Non-SEZ", "", "", "", 2018), cloth, 5, 500, 0, 0, 0, 0);
  }
  // The firm in Gujarat in the year from fromYear, its two job workers (Shah
  // in Gujarat with a GSTIN, Patel in Maharashtra without) and two items.
  void OpenFirmYear(int fromYear) {
    CurrentFinYearID = CurrentFromYear = fromYear;
    CurrentToYear = fromYear + 1;
    FinYearStart = QDate(fromYear, 4, 1);
    FinYearEnd = QDate(fromYear + 1, 3, 31);
    FirmGSTIN = "24AAAFT1234C1ZX";
    ReportFolder = (dir / "Report").string();
    std::filesystem::create_directories(ReportFolder);
    shah = Account("Shah Job Works"), patel = Account("Patel Dyeing");
    Data().Execute("UPDATE mst_Party SET GSTIN = '24AAACS1234A1Z8', StateID = '11' WHERE mainID = :id", {{":id", V(shah)}});
    Data().Execute("UPDATE mst_Party SET StateID = '19' WHERE mainID = :id", {{":id", V(patel)}});
    cloth = Item("Grey Cloth", "KGS");
    thread = Item("Cotton Thread", "MTR");
  }
  void TearDown() override {
    FirmGSTIN.clear();
    ReportFolder.clear();
    TLedgerFixture::TearDown();
  }
  int Item(const char* name, const char* unit) {
    Data().Execute("INSERT INTO mst_Item (ItemName, FirmID, SUnitID) VALUES (:n, 1, :u)", {{":n", V(name)}, {":u", V(unit)}});
    return static_cast<int>(Data().LastInsertRowId());
  }
  long long Challan(const char* type, const char* tag, int no, const char* no1, const char* date, int party,
                    const char* jobType, const char* issueNo = "", const char* issueDate = "", const char* remark = "",
                    int year = 2019) {
    test::TColumnValues v = {{"FinYearID", V(year)}, {"Type", V(type)}, {"Tag", V(tag)}, {"BillNo", V(no)},
                             {"BillNo1", V(no1)}, {"BillDate", V(date)}, {"PartyID", V(party)},
                             {"JobType", V(jobType)}, {"Remark", V(remark)}};
    if (*issueNo) {
      v.push_back({"oBillNo", V(issueNo)});
      v.push_back({"oBillDt", V(issueDate)});
    }
    return Voucher("trn_DC", v);
  }
  void Line(long long challan, int item, double qty, double taxable, double igst, double cgst, double sgst, double cess,
            double waste = 0) {
    Row("trn_DCDtl", {{"ParentID", V(challan)}, {"ItemID", V(item)}, {"Quantity", V(qty)}, {"Gross", V(taxable)},
                      {"IGSTRt", V(igst)}, {"CGSTRt", V(cgst)}, {"SGSTRt", V(sgst)}, {"CessAmt", V(cess)},
                      {"wQty", V(waste)}});
  }
  TItc04 Load() { return LoadItc04Challans(Data(), 1, 2019, QDate(2019, 7, 1), QDate(2019, 9, 30), "24"); }
  std::filesystem::path Template() {
    const std::filesystem::path folder = dir / "Template";
    std::filesystem::create_directories(folder);
    WriteTemplate(folder / kItc04Template, Itc04TemplateSheets());
    return folder / kItc04Template;
  }
  // Enter on a row of the section tree, the form active again.
  static void PressEnterOnSection(TFormITC04& f, int row) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f._TreeList->setFocus();
    f._TreeList->setCurrentIndex(f.treeModel.index(row, 0));
    test::PressKey(Qt::Key_Return);
  }
  int shah = 0, patel = 0, cloth = 0, thread = 0;
};

TEST_F(Itc04Quarter, TheQuartersChallansBecomeTheTwoTablesAndThePortalFile) {
  const TItc04 rows = Load();
  ASSERT_EQ(rows.t4.size(), 4u);
  ASSERT_EQ(rows.t5a.size(), 2u);
  EXPECT_EQ(rows.t4[3].CNo, "JW/3");  // the quarter's last day is in it
  EXPECT_EQ(rows.t5a[0].CNo, "7");    // the receipt's own serial
  EXPECT_EQ(rows.t5a[0].oCNo, "JW/1");
  EXPECT_EQ(rows.t5a[1].ItemDesc, "Dyeing");
  // JW/1's thread was kept at 5 % integrated tax, but Shah works in the
  // firm's state: the statement carries 2.5 % central and 2.5 % state tax.
  EXPECT_EQ(rows.t4[1].IRate, 0);
  EXPECT_EQ(rows.t4[1].CRate, 2.5);
  EXPECT_EQ(rows.t4[1].SRate, 2.5);
  const TJsonBuilder json = Itc04Json(rows, FirmGSTIN, 2, 2019);
  const std::string text = json.GetText();
  EXPECT_EQ(WithoutCR(text), Golden("ITC04_Q2_2019.json.golden"));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), std::count(text.begin(), text.end(), '\n'));
  const nlohmann::json parsed = nlohmann::json::parse(text);
  EXPECT_EQ(parsed["table5A"][0]["items"].size(), 2u);
  // January to March: the year's first year in the period, its second in the file's name.
  EXPECT_EQ(Itc04Json({}, FirmGSTIN, 4, 2019).GetLines()[2], "    \"fp\" : \"162019\",");
  EXPECT_EQ(Itc04JsonFile("/r", "Q4", 2020), std::filesystem::path("/r/Q4/ITC04_Q4_2020.json"));
  EXPECT_EQ(WithoutCR(Itc04Json({}, FirmGSTIN, 2, 2019).GetText()),
            "{\n    \"gstin\" : \"24AAAFT1234C1ZX\",\n    \"fp\" : \"142019\",\n    \"m2jw\" :\n    [\n    ],\n"
            "    \"table5A\" :\n    [\n    ]\n}\n");
}

TEST(Itc04Checks, AWorkerNeedsAGSTINOrAStateAndEveryLineAUnit) {
  struct TCase {
    const char* gstin;
    const char* state;
    const char* unit;
    const char* code;
    const char* errors;
    const char* uqc;  // written in the file
  };
  const char* const noUnit = "Issue: Item Unit Require | Grey Cloth\nReceive: Item Unit Require | Grey Cloth\n";
  const TCase cases[] = {
      {"24AAACS1234A1Z8", "", "KILOGRAMS", "KGS", "", "KGS"},
      {"", "19", "NUMBERS", "nos", "", "NOS"},
      {"", "", "METERS", "MTR", "Issue: GSTIN or State Require | JW/5\nReceive: GSTIN or State Require | 12\n", "MTR"},
      {"", "", "", "", "Issue: GSTIN or State Require | JW/5\nIssue: Item Unit Require | Grey Cloth\n"
                       "Receive: GSTIN or State Require | 12\nReceive: Item Unit Require | Grey Cloth\n", ""},
      // A unit of the firm's own making, and one of the older list the unit list no longer has.
      {"24AAACS1234A1Z8", "", "BUNDLE", "BND", noUnit, ""},
      {"24AAACS1234A1Z8", "", "", "BGS", noUnit, ""},
  };
  for (const TCase& c : cases) {
    TItc04 rows;
    TItc04Issue issue;
    issue.GSTIN = c.gstin, issue.StateID = c.state, issue.CNo = "JW/5", issue.ItemName = "Grey Cloth", issue.UnitName = c.unit;
    issue.UnitCode = c.code;
    rows.t4.push_back(issue);
    TItc04Receipt receipt;
    receipt.GSTIN = c.gstin, receipt.StateID = c.state, receipt.CNo = "12", receipt.ItemName = "Grey Cloth",
    receipt.UnitName = c.unit, receipt.UnitCode = c.code, receipt.wQty = 1;
    rows.t5a.push_back(receipt);
    EXPECT_EQ(ValidateItc04(rows).Text(), c.errors) << c.gstin << "/" << c.state << "/" << c.unit;
    const nlohmann::json file = nlohmann::json::parse(Itc04Json(rows, FirmGSTIN, 2, 2019).GetText());
    EXPECT_EQ(file["m2jw"][0]["itms"][0]["uqc"], c.uqc) << c.code;
    EXPECT_EQ(file["table5A"][0]["items"][0]["uqc"], c.uqc) << c.code;
    EXPECT_EQ(file["table5A"][0]["items"][0]["lwuqc"], c.uqc) << c.code;
  }
}

TEST_F(Itc04Quarter, TheWorkbookTakesTheHeaderAndBothTables) {
  test::ShellRecorder shell;
  const std::filesystem::path target = dir / "Report" / "ITC04_Q2_eFiling.xlsm";
  ASSERT_TRUE(FillReturnWorkbook(Template(), target, [&](TWorkbookEditor& book) {
    FillItc04Workbook(book, Load(), FirmGSTIN, 2, 2019, 2020);
  }));
  EXPECT_EQ(shell.opened, std::vector<std::filesystem::path>{target});
  auto cells = [&](int sheet, int sheetRow) { return Cells(target, sheet, sheetRow); };
  EXPECT_EQ(cells(2, 5), "24AAAFT1234C1ZX||No||2019-2020||July-Sep|||||||");
  EXPECT_EQ(cells(3, 7), "24AAACS1234A1Z8|24-Gujarat|Non-SEZ|JW/1|05-07-2019|Inputs|Grey Cloth|KILOGRAMS|10|5000|0|2.5|2.5|");
  EXPECT_EQ(cells(3, 8), "24AAACS1234A1Z8|24-Gujarat|Non-SEZ|JW/1|05-07-2019|Inputs|Cotton Thread|METERS|10.25|1200.5|0|2.5|2.5|");
  EXPECT_EQ(cells(3, 9), "|27-Maharashtra|SEZ|JW/2|10-08-2019|Inputs|Grey Cloth|KILOGRAMS|4|2000|12|0|0|");
  EXPECT_EQ(cells(3, 11), "(no row)");
  EXPECT_EQ(cells(4, 7), "24AAACS1234A1Z8|24-Gujarat|JW/1|05-07-2019|7|20-08-2019|Dyeing|Grey Cloth|KILOGRAMS|9|KILOGRAMS|1.5||");
  EXPECT_EQ(cells(4, 8), "24AAACS1234A1Z8|24-Gujarat|JW/1|05-07-2019|8|02-09-2019|Dyeing|Cotton Thread|METERS|10.25||||");
  // A macro workbook by its name, and by its content type as a spreadsheet checks it.
  EXPECT_TRUE(TWorkbookEditor(Template()).IsMacroEnabled());
  EXPECT_TRUE(TWorkbookEditor(target).IsMacroEnabled());
}

TEST_F(Itc04Quarter, AWorkbookThatCannotBeFilledKeepsTheEarlierOneAndOpensNothing) {
  // A template of one sheet: the header's sheet is not there.
  const std::filesystem::path templ = dir / "short.xlsm";
  WriteTemplate(templ, {{"Instructions", "ITC-04", {}}});
  const std::filesystem::path target = dir / "Report" / "ITC04_Q2_eFiling.xlsm";
  test::TScratchDir other;
  test::ReadFile(other.Write("earlier", "earlier export"));
  std::filesystem::copy_file(other / "earlier", target);
  test::ShellRecorder shell;
  test::TExpectBoxes boxes;
  boxes.Expect("", mrOk);  // the reason the sheet cannot be written
  EXPECT_FALSE(FillReturnWorkbook(templ, target, [&](TWorkbookEditor& book) {
    FillItc04Workbook(book, Load(), FirmGSTIN, 2, 2019, 2020);
  }));
  EXPECT_EQ(test::ReadFile(target), "earlier export");
  EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));
  EXPECT_TRUE(shell.opened.empty());
}

// A line's rates as the worker's state gives them: by its GSTIN's state, else
// its own; the total rate stays what the line keeps.
TEST(Itc04WorkerRates, UnderTheTaxOfTheWorkersState) {
  struct TCase {
    const char *gstin, *state;
    double igst, cgst, sgst;
    TItc04Rates filed;
  };
  const TCase cases[] = {
      {"24AAACS1234A1Z5", "11", 5, 0, 0, {0, 2.5, 2.5}},       // Gujarat, kept as integrated
      {"24AAACS1234A1Z5", "11", 5, 2.5, 2.5, {0, 2.5, 2.5}},   // all three kept: its own halves
      {"", "11", 0, 9, 9, {0, 9, 9}},                          // no GSTIN: the state decides
      {"27AAACP2222B1Z2", "11", 0, 6, 6, {12, 0, 0}},          // the GSTIN's state, Maharashtra
      {"", "19", 12, 0, 0, {12, 0, 0}},
      {"", "", 18, 0, 0, {18, 0, 0}},                          // nowhere known: not the firm's state
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.gstin) + "/" + c.state);
    TItc04Issue line;
    line.GSTIN = c.gstin, line.StateID = c.state, line.IRate = c.igst, line.CRate = c.cgst, line.SRate = c.sgst;
    const TItc04Rates r = Itc04WorkerRates(line, "24");
    EXPECT_EQ(r.IGST, c.filed.IGST);
    EXPECT_EQ(r.CGST, c.filed.CGST);
    EXPECT_EQ(r.SGST, c.filed.SGST);
  }
}

// The periods of the statement: quarters until 2020-21, from 2021-22 the two
// halves and the year, each with its code in "fp" and its days.
TEST(Itc04Periods, QuartersUntil2020AndHalvesAndTheYearFrom2021) {
  struct TCase {
    int fromYear, no;
    const char *name, *fp, *tag, *from, *to;
    int periodYear;
  };
  const TCase cases[] = {
      {2020, 1, "Apr-Jun", "132020", "Q1", "2020-04-01", "2020-06-30", 2020},
      {2020, 4, "Jan-Mar", "162020", "Q4", "2021-01-01", "2021-03-31", 2021},
      {2021, 1, "Apr-Sep", "172021", "H1", "2021-04-01", "2021-09-30", 2021},
      {2022, 2, "Oct-Mar", "182022", "H2", "2022-10-01", "2023-03-31", 2023},
      {2022, 3, "Apr-Mar", "192022", "FY", "2022-04-01", "2023-03-31", 2023},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.fromYear) + "/" + std::to_string(c.no));
    EXPECT_EQ(Itc04PeriodNames(c.fromYear).at(static_cast<size_t>(c.no - 1)), c.name);
    EXPECT_EQ(Itc04ReturnPeriod(c.no, c.fromYear), c.fp);
    EXPECT_EQ(Itc04PeriodTag(c.no, c.fromYear), c.tag);
    const TReturnPeriod p = Itc04PeriodDays(c.no, c.fromYear, c.fromYear + 1);
    EXPECT_EQ(p.FromDate.toString("yyyy-MM-dd").toStdString(), c.from);
    EXPECT_EQ(p.ToDate.toString("yyyy-MM-dd").toStdString(), c.to);
    EXPECT_EQ(p.PeriodYear, c.periodYear);
  }
  EXPECT_EQ(Itc04PeriodNames(2020).size(), 4u);
  EXPECT_EQ(Itc04PeriodNames(2022).size(), 3u);
  // The period before today's: October to March gives the first half, April
  // to September the second.
  EXPECT_EQ(Itc04DefaultPeriod(QDate(2022, 11, 5), 2022), 1);
  EXPECT_EQ(Itc04DefaultPeriod(QDate(2023, 4, 20), 2022), 2);
  EXPECT_EQ(Itc04DefaultPeriod(QDate(2020, 10, 10), 2020), 2);
}

TEST_F(Itc04Quarter, TheScreenLoadsTheQuarterOpensATableAndExports) {
  Template();
  AppFolder = WithTrailingSeparator(dir.path());
  TFormITC04 f(nullptr, QDate(2019, 10, 10));  // October: the quarter before is July-September
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(f.QuarterNo, 2);
  EXPECT_FALSE(f.ActJSONExport->isEnabled());
  test::PressKey(Qt::Key_G, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return f.ActJSONExport->isEnabled(); }));
  auto tree = [&](int row, int column) { return f.treeModel.index(row, column).data().toString().toStdString(); };
  EXPECT_EQ(tree(0, 2) + " " + tree(0, 3) + " " + tree(0, 4), "4 8300.50 25.25");
  EXPECT_EQ(tree(1, 2) + " " + tree(1, 3) + " " + tree(1, 4), "2 0.00 19.25");
  test::SaveScreen(&f, "TFormITC04");
  // Enter on Table-4: its lines under the tree row's title.
  bool seen = false;
  test::WhenDialogShows("FormITC04Detail", [&](QWidget* d) {
    auto* detail = qobject_cast<TFormITC04Detail*>(d);
    ASSERT_NE(detail, nullptr);
    seen = true;
    EXPECT_EQ(detail->windowTitle(), "Table-4 (Details of Input/Capital goods sent for job-work)");
    EXPECT_EQ(detail->cxPageControl1->count(), 1);
    EXPECT_EQ(detail->cxPageControl1->tabText(0), "Table-4");
    ASSERT_EQ(detail->cxGridList->model()->rowCount(), 4);
    // The worker's state by its name, each rate under the tax the line bears:
    // JW/1's thread keeps 5 % as integrated tax though Shah works in Gujarat.
    auto cell = [&](int row, const char* field) {
      QTableView* grid = detail->cxGridList;
      return grid->model()->index(row, GridColumnOf(grid, field)).data().toString().toStdString();
    };
    const char* const shown[] = {"Gujarat|0.000|2.500|2.500", "Gujarat|0.000|2.500|2.500",
                                 "Maharashtra|12.000|0.000|0.000", "Gujarat|0.000|6.000|6.000"};
    for (int row = 0; row < 4; ++row)
      EXPECT_EQ(cell(row, "StateID") + "|" + cell(row, "IRate") + "|" + cell(row, "CRate") + "|" + cell(row, "SRate"),
                shown[row])
          << row;
    for (const std::string& fault : test::ScreenFaults(detail)) ADD_FAILURE() << fault;
    test::SaveScreen(detail, "TFormITC04Detail", true);
    detail->reject();
  });
  PressEnterOnSection(f, 0);
  EXPECT_TRUE(seen);
  // Table-5A's page under its name too.
  seen = false;
  test::WhenDialogShows("FormITC04Detail", [&](QWidget* d) {
    auto* detail = qobject_cast<TFormITC04Detail*>(d);
    ASSERT_NE(detail, nullptr);
    seen = true;
    EXPECT_EQ(detail->cxPageControl1->tabText(0), "Table-5A");
    QTableView* grid = detail->cxGridList;
    EXPECT_EQ(grid->model()->index(0, GridColumnOf(grid, "StateID")).data().toString(), "Gujarat");
    detail->reject();
  });
  PressEnterOnSection(f, 1);
  EXPECT_TRUE(seen);

  test::ShellRecorder shell;
  test::TExpectBoxes boxes;
  const std::filesystem::path json = dir / "Report" / "Q2" / "ITC04_Q2_2019.json";
  boxes.Expect("Successfully eFiling JSON file created on " + json.string(), mrOk);
  f.ActJSONExport->trigger();
  EXPECT_EQ(WithoutCR(test::ReadFile(json)), Golden("ITC04_Q2_2019.json.golden"));
  EXPECT_TRUE(f.ActJSONExport->isEnabled());
  f.ActExport_Excel->trigger();
  EXPECT_EQ(f.LastWorkbook, dir / "Report" / "ITC04_Q2_eFiling.xlsm");
  EXPECT_EQ(shell.opened.size(), 2u);  // the JSON's folder, the workbook

  // Cancel: the exports wait for the next Go, which reads the challans again.
  f.ActCancel->trigger();
  EXPECT_FALSE(f.ActJSONExport->isEnabled());
  EXPECT_FALSE(f.ActExport_Excel->isEnabled());
  Data().ExecSQL("DELETE FROM trn_DC WHERE Tag = 'R'");
  f.ActGo->trigger();
  EXPECT_EQ(tree(1, 2), "0");
  AppFolder.clear();
}

// The second half of 2022-23 in the firm's file: Shah (Gujarat, the firm's
// state) gets cloth kept at 5 % integrated tax, Patel (Maharashtra, no GSTIN)
// thread kept at 6 % + 6 %, and Shah returns the cloth on the half's last
// day; a challan of September belongs to the first half. The screen offers
// the halves and the year, opens on the half before today's, and its
// drill-down shows the rates the JSON and the workbook carry.
class Itc04HalfYear : public Itc04Quarter {
 protected:
  void SetUp() override {
    TLedgerFixture::SetUp();
    OpenFirmYear(2022);
    Line(Challan("JOBW", "I", 20, "JW/20", "2022-09-30", shah, "Non-SEZ", "", "", "", 2022), cloth, 2, 800, 5, 0, 0, 0);
    Line(Challan("JOBW", "I", 21, "JW/21", "2022-10-14", shah, "Non-SEZ", "", "", "", 2022), cloth, 20, 8000, 5, 0, 0, 0);
    Line(Challan("JOBW", "I", 22, "JW/22", "2023-02-02", patel, "Non-SEZ", "", "", "", 2022), thread, 15.5, 3100.75, 0,
         6, 6, 0);
    Line(Challan("JOBW", "R", 30, "JR/30", "2023-03-31", shah, "", "JW/21", "2022-10-14", "Dyeing", 2022), cloth, 19, 0,
         0, 0, 0, 0, 1);
  }
};

TEST_F(Itc04HalfYear, TheSecondHalfIsFiledWithItsCodeAndTheRatesTheScreenShows) {
  Template();
  AppFolder = WithTrailingSeparator(dir.path());
  TFormITC04 f(nullptr, QDate(2023, 4, 20));  // April: the half before is October-March
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(f.cxLabel19->text(), "Period :");
  EXPECT_EQ(f.QuarterNo, 2);
  EXPECT_EQ(f._EditPeriod->text(), "Oct-Mar");
  EXPECT_EQ(f._EditYear->text(), "2023");
  // The year is the third choice; there is no fourth.
  f._EditQtr->setFocus();
  QTest::keyClick(f._EditQtr, Qt::Key_Up);
  EXPECT_EQ(f._EditPeriod->text(), "Apr-Mar");
  EXPECT_EQ(f.FromDate, QDate(2022, 4, 1));
  QTest::keyClick(f._EditQtr, Qt::Key_Up);
  EXPECT_EQ(f.QuarterNo, 3);
  QTest::keyClick(f._EditQtr, Qt::Key_Down);
  EXPECT_EQ(f.FromDate, QDate(2022, 10, 1));
  EXPECT_EQ(f.ToDate, QDate(2023, 3, 31));
  test::PressKey(Qt::Key_G, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return f.ActJSONExport->isEnabled(); }));
  auto tree = [&](int row, int column) { return f.treeModel.index(row, column).data().toString().toStdString(); };
  // 8000 + 3100.75; 20 + 15.5. September's challan is the first half's.
  EXPECT_EQ(tree(0, 2) + " " + tree(0, 3) + " " + tree(0, 4), "2 11100.75 35.50");
  EXPECT_EQ(tree(1, 2) + " " + tree(1, 3) + " " + tree(1, 4), "1 0.00 19.00");

  test::ShellRecorder shell;
  test::TExpectBoxes boxes;
  const std::filesystem::path json = dir / "Report" / "H2" / "ITC04_H2_2023.json";
  boxes.Expect("Successfully eFiling JSON file created on " + json.string(), mrOk);
  f.ActJSONExport->trigger();
  const std::string text = WithoutCR(test::ReadFile(json));
  EXPECT_EQ(text, Golden("ITC04_H2_2023.json.golden"));
  f.ActExport_Excel->trigger();
  const std::filesystem::path workbook = dir / "Report" / "ITC04_H2_eFiling.xlsm";
  ASSERT_EQ(f.LastWorkbook, workbook);
  EXPECT_EQ(Cells(workbook, 2, 5), "24AAAFT1234C1ZX||No||2022-2023||Oct-Mar|||||||");
  EXPECT_EQ(Cells(workbook, 3, 7), "24AAACS1234A1Z8|24-Gujarat|Non-SEZ|JW/21|14-10-2022|Inputs|Grey Cloth|KILOGRAMS|20|8000|0|2.5|2.5|");
  EXPECT_EQ(Cells(workbook, 3, 8), "|27-Maharashtra|Non-SEZ|JW/22|02-02-2023|Inputs|Cotton Thread|METERS|15.5|3100.75|12|0|0|");
  EXPECT_EQ(Cells(workbook, 4, 7), "24AAACS1234A1Z8|24-Gujarat|JW/21|14-10-2022|30|31-03-2023|Dyeing|Grey Cloth|KILOGRAMS|19|KILOGRAMS|1||");

  // The drill-down's rates are the file's, line by line.
  const nlohmann::json file = nlohmann::json::parse(text);
  bool seen = false;
  test::WhenDialogShows("FormITC04Detail", [&](QWidget* d) {
    auto* detail = qobject_cast<TFormITC04Detail*>(d);
    ASSERT_NE(detail, nullptr);
    seen = true;
    QTableView* grid = detail->cxGridList;
    ASSERT_EQ(grid->model()->rowCount(), 2);
    auto cell = [&](int row, const char* field) {
      return grid->model()->index(row, GridColumnOf(grid, field)).data().toString().toStdString();
    };
    for (int row = 0; row < 2; ++row) {
      const nlohmann::json& item = file["m2jw"][static_cast<size_t>(row)]["itms"][0];
      auto filed = [&](const char* key) { return DisplayFigure(item[key].get<double>(), kTaxRate); };
      EXPECT_EQ(cell(row, "IRate") + "|" + cell(row, "CRate") + "|" + cell(row, "SRate"),
                filed("tx_i") + "|" + filed("tx_c") + "|" + filed("tx_s"))
          << row;
    }
    EXPECT_EQ(cell(0, "CRate"), "2.500");
    EXPECT_EQ(cell(1, "IRate"), "12.000");
    detail->reject();
  });
  PressEnterOnSection(f, 0);
  EXPECT_TRUE(seen);
  test::SaveScreen(&f, "TFormITC04HalfYear");
  AppFolder.clear();
}

}  // namespace
}  // namespace tarn
