#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "gst/sales/FormGSTR1Section.h"
#include "gst/sales/FormGSTR1Y.h"
#include "gst/sales/Gstr1MonthFixture.h"
#include "gst/sales/Gstr1Spreadsheet.h"
#include "platform/Messages.h"
#include "platform/Workbook.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::I;
using test::N;
using test::T;

// A year of three months: the fixture's June with its further documents, a
// sale in July, and an August with a sale and a job-work bill that reuses a
// June display number.
class Gstr1Year : public test::Gstr1Month {
 protected:
  void BuildYear() {
    BuildMonth();
    ExtendMonth();
    Sale(urdLocal, QDate(2024, 8, 5), "GST", {{600, 9, 9, 0}});
    Bill("trn_Job", regLocal, "J/1", QDate(2024, 8, 10), "GST", {{300, 9, 9, 0}}, 0, 2);
  }
  TGstr1Period Year() { return YearLevelPeriod(1, 2024, 2024, 2025); }
  // A section's rows of the months (iMonth 6 to 8) or of the year, summed by key.
  std::string Rows(const std::string& sql, bool year) {
    std::string text = sql;
    const std::string where = year ? "iMonth = 0 AND iYear = 0" : "iMonth IN (6, 7, 8) AND iYear = 2024";
    text.replace(text.find("%W"), 2, where);
    return test::RowsText(Data(), text);
  }
  // Every row of the year, or of the months, with its lines.
  std::string Snapshot(bool year) {
    const std::string mine = year ? "iMonth = 0 AND iYear = 0" : "iMonth <> 0";
    std::string out;
    for (const char* t : {"G1_B2B", "G1_B2CL", "G1_B2CS", "G1_CnDn", "G1_Exp", "G1_Nil", "G1_HSN", "G1_Adv", "G1_Doc"})
      out += test::RowsText(Data(), std::string("SELECT * FROM ") + t + " WHERE " + mine + " ORDER BY mainID") + "\n";
    for (const auto& [line, header] : std::vector<std::pair<std::string, std::string>>{
             {"G1_B2BDtl", "G1_B2B"}, {"G1_B2CLDtl", "G1_B2CL"}, {"G1_CnDnDtl", "G1_CnDn"}, {"G1_ExpDtl", "G1_Exp"},
             {"G1_AdvDtl", "G1_Adv"}, {"G1_DocDtl", "G1_Doc"}})
      out += test::RowsText(Data(), "SELECT * FROM " + line + " WHERE ParentID IN (SELECT mainID FROM " + header +
                                        " WHERE " + mine + ") ORDER BY mainID") + "\n";
    return out;
  }
};

TEST_F(Gstr1Year, TheYearIsTheSumOfItsMonthsSaveWhereTheYearlyRulesDiffer) {
  BuildYear();
  const TGstr1ImportResult year = Go(Year());
  // The tally covers the year: J/1 of June and of August.
  EXPECT_EQ(year.DuplicateBillNos, std::vector<std::string>{"J/1"});
  const std::string yearRows = Snapshot(true);
  for (int m : {6, 7, 8}) EXPECT_TRUE(Go(Month(m)).DuplicateBillNos.empty()) << m;
  // The months' imports leave the year's rows, and the year's leaves the months'.
  EXPECT_EQ(Snapshot(true), yearRows);
  const std::string monthRows = Snapshot(false);
  Go(Year());
  EXPECT_EQ(Snapshot(false), monthRows);

  // Sections the year takes over as the months have them.
  const char* same[] = {
      "SELECT InvNo, GSTIN, PartyName, printf('%.2f', InvAmt), StateID, InvTypeID, IsRCharge, eGSTIN, ModName"
      " FROM G1_B2B WHERE %W ORDER BY InvNo, ModName",
      "SELECT b.InvNo, printf('%g|%.2f|%.2f|%.2f|%.2f', d.Rate, d.TValue, d.IGST, d.CGST, d.SGST) FROM G1_B2B b"
      " JOIN G1_B2BDtl d ON d.ParentID = b.mainID WHERE %W ORDER BY b.InvNo, b.ModName, d.Rate",
      "SELECT b.InvNo, printf('%.2f', b.InvAmt), b.StateID, printf('%g|%.2f', d.Rate, d.TValue) FROM G1_B2CL b"
      " JOIN G1_B2CLDtl d ON d.ParentID = b.mainID WHERE %W ORDER BY b.InvNo, d.Rate",
      "SELECT StateID, InvTypeID, printf('%g', Rate), printf('%.2f|%.2f|%.2f|%.2f', SUM(TValue), SUM(IGST),"
      " SUM(CGST), SUM(SGST)) FROM G1_B2CS WHERE %W GROUP BY StateID, InvTypeID, Rate ORDER BY 1, 2, 3",
      "SELECT Tag, VouNo, InvNo, NoteTypeID, RetReason, printf('%.2f', InvAmt), StateID FROM G1_CnDn WHERE %W"
      " ORDER BY Tag, VouNo",
      "SELECT c.VouNo, printf('%g|%.2f|%.2f', d.Rate, d.TValue, d.IGST) FROM G1_CnDn c JOIN G1_CnDnDtl d"
      " ON d.ParentID = c.mainID WHERE %W ORDER BY c.VouNo, d.Rate",
      "SELECT e.InvNo, e.TypeID, e.SBillNo, printf('%g|%.2f', d.Rate, d.TValue) FROM G1_Exp e JOIN G1_ExpDtl d"
      " ON d.ParentID = e.mainID WHERE %W ORDER BY e.InvNo, d.Rate",
      "SELECT SuppTypeID, printf('%.2f|%.2f|%.2f', SUM(NilAmt), SUM(ExeAmt), SUM(NGSTAmt)) FROM G1_Nil WHERE %W"
      " GROUP BY SuppTypeID ORDER BY 1",
      "SELECT a.Tag, a.StateID, printf('%g', d.Rate), printf('%.2f', SUM(d.Amount)) FROM G1_Adv a JOIN G1_AdvDtl d"
      " ON d.ParentID = a.mainID WHERE %W GROUP BY a.Tag, a.StateID, d.Rate ORDER BY 1, 2, 3",
  };
  for (const char* sql : same) {
    EXPECT_FALSE(Rows(sql, false).empty()) << sql;
    EXPECT_EQ(Rows(sql, true), Rows(sql, false)) << sql;
  }
  // The year's invoice and note rows carry no IGST total; the months' do.
  for (const char* t : {"G1_B2B", "G1_CnDn"}) {
    const std::string missing = std::string("SELECT COUNT(*) FROM ") + t + " WHERE %W AND IGST IS NULL";
    EXPECT_EQ(Rows(missing, false), "0") << t;
    EXPECT_EQ(Rows(missing, true), Rows(std::string("SELECT COUNT(*) FROM ") + t + " WHERE %W", true)) << t;
  }
  // HSN: the months take the returns out and (QtyAddInHSN "Yes") count the
  // job-work quantities; the year does neither.
  const std::string hsn =
      "SELECT ItemID, printf('%.2f|%.2f|%.2f', SUM(IFNULL(Qty, 0)), SUM(Amount), SUM(TValue)) FROM G1_HSN WHERE %W"
      " GROUP BY ItemID ORDER BY ItemID";
  const std::string returns = test::RowsText(
      Data(), "SELECT d.ItemID, printf('%.2f|%.2f|%.2f', SUM(d.Quantity), SUM(d.Net), SUM(d.Gross)) FROM trn_Sale s"
              " JOIN trn_SaleDetail d ON d.ParentID = s.mainID WHERE s.Flag = 'R' GROUP BY d.ItemID");
  EXPECT_EQ(returns, std::to_string(item) + "|2.00|236.00|200.00");
  EXPECT_EQ(test::RowsText(Data(), "SELECT printf('%.2f', SUM(d.Quantity)) FROM trn_Job j JOIN trn_JobDtl d ON"
                                   " d.ParentID = j.mainID WHERE j.InvTypeID <> '' AND d.ItemID = " +
                                       std::to_string(item)),
            "6.00");
  const std::string months = Rows(hsn, false), yearHsn = Rows(hsn, true);
  auto figures = [&](const std::string& rows, long long id) {
    const std::string key = std::to_string(id) + "|";
    const size_t at = rows.find(key);
    EXPECT_NE(at, std::string::npos) << rows;
    std::vector<double> f;
    const size_t end = rows.find("; ", at);
    std::string rest = rows.substr(at + key.size(), end == std::string::npos ? std::string::npos : end - at - key.size());
    for (size_t p = 0, bar; p != std::string::npos; p = bar == std::string::npos ? bar : bar + 1) {
      bar = rest.find('|', p);
      f.push_back(std::stod(rest.substr(p, bar - p)));
    }
    return f;
  };
  const auto m = figures(months, item), y = figures(yearHsn, item);
  ASSERT_EQ(m.size(), 3u);
  ASSERT_EQ(y.size(), 3u);
  // Returns: 2 units, 236.00 with tax, 200.00 taxable (the round-off 0.30 of SR/2 on top of the taxable value).
  EXPECT_NEAR(y[0], m[0] + 2 - 6, 0.001);
  EXPECT_NEAR(y[1], m[1] + 236.00, 0.011);
  EXPECT_NEAR(y[2], m[2] + 200.30, 0.011);
  const auto mRod = figures(months, rod), yRod = figures(yearHsn, rod);
  EXPECT_EQ(mRod, yRod);

  // Documents issued: one range per book over the whole year.
  EXPECT_EQ(Rows("SELECT d.InvFrom, d.InvTo, d.iTotal, d.iCancel FROM G1_Doc h JOIN G1_DocDtl d ON"
                 " d.ParentID = h.mainID WHERE %W AND h.InvoiceID = 1 AND d.InvFrom = '1'",
                 true),
            test::RowsText(Data(), "SELECT '1', MAX(BillNo1 + 0), MAX(BillNo), MAX(BillNo) - COUNT(*) FROM trn_Sale"
                                   " WHERE BookID = " + std::to_string(book) + " AND Flag = 'S'"));
}

// A line added to a bill after later bills were typed stands after theirs
// in its table; the year's walk counts it with its own bill all the same, in
// the order its bill's lines were entered: a job-work bill's, and a sale
// bill's, whose lines the walk takes as they are read.
TEST_F(Gstr1Year, ALineAddedToAnEarlierBillCountsWithItsBill) {
  for (const std::string table : {"trn_Job", "trn_Sale"}) {
    SCOPED_TRACE(table);
    const bool sale = table == "trn_Sale";
    auto bill = [&](const char* number, int day, double gross) {
      return sale ? Sale(regLocal, QDate(2024, 6, day), "GST", {{gross, 9, 9, 0}})
                  : std::pair(Bill(table, regLocal, number, QDate(2024, 6, day), "GST", {{gross, 9, 9, 0}}),
                              std::string(number));
    };
    const auto first = bill("J/7", 2, 100);
    const auto second = bill("J/8", 3, 300);
    Insert(sale ? "trn_SaleDetail" : "trn_JobDtl",
           {{"ParentID", I(first.first)}, {"ItemID", I(item)}, {"Quantity", N(2)}, {"Gross", N(50)},
            {"CGSTRt", N(6)}, {"SGSTRt", N(6)}, {"IGSTRt", N(0)}, {"CGSTAmt", N(3)}, {"SGSTAmt", N(3)},
            {"IGSTAmt", N(0)}, {"CessAmt", N(0)}, {"Net", N(56)}});
    Go(Year());
    EXPECT_EQ(test::RowsText(Data(), "SELECT b.InvNo, d.Rate, printf('%.2f', d.TValue), printf('%.2f', d.CGST) FROM "
                                     "G1_B2BDtl d JOIN G1_B2B b ON b.mainID = d.ParentID WHERE b.InvNo IN ('" +
                                         first.second + "', '" + second.second + "') ORDER BY d.mainID"),
              first.second + "|18|100.00|9.00; " + first.second + "|12|50.00|3.00; " + second.second +
                  "|18|300.00|27.00");
  }
}

// The year's sale bills walked on a thread of their own, their rows written
// on the import's connection as they come, give the rows, keys, messages and
// progress of the walk that writes its rows itself: however many rows go at
// once, and for a year without a bill of sale. So do the bills read in parts
// beside the walk, however many: a part's first bill after a bill whose
// lines stand apart, more parts than bills.
TEST_F(Gstr1Year, TheSalesWalkedBesideGiveTheRowsOfTheWalkThatWritesThem) {
  // Each run in a transaction rolled back, so that each gives the same keys.
  std::string gap;
  bool bills = false;
  auto run = [&](size_t atOnce, size_t parts) {
    SCOPED_TRACE(std::to_string(atOnce) + " at once, in " + std::to_string(parts) + " parts");
    TGstr1Import import(Data(), Year(), OpenGstr1Firm());
    import.RowsHandedAtOnce = atOnce;
    import.BillParts = parts;
    std::string out;
    import.Progress = [&](const std::string& text) { out += text + ","; };
    Data().ExecSQL("BEGIN");
    const TGstr1ImportResult r = import.Run();
    out += "\n" + Snapshot(true) + test::RowsText(Data(), "SELECT name, seq FROM sqlite_sequence ORDER BY name");
    // How far the year's first row stands past the months' last.
    gap = test::RowsText(Data(), "SELECT (SELECT min(mainID) FROM G1_B2B WHERE iMonth = 0) -"
                                 " (SELECT max(mainID) FROM G1_B2B WHERE iMonth <> 0)");
    Data().ExecSQL("ROLLBACK");
    for (const std::string& d : r.DuplicateBillNos) out += "\nrepeated " + d;
    for (const std::string& d : r.Unmatched) out += "\nunmatched " + d;
    EXPECT_EQ(import.SalesWalkedBeside(), atOnce > 0);
    EXPECT_EQ(import.BillPartsReadBeside() > 0, bills && parts > 1);
    return out;
  };
  // No bill; then the bills over the rows of a run before, whose keys the
  // counters keep; then with a counter behind the keys the tables hold.
  for (const int stage : {0, 1, 2}) {
    SCOPED_TRACE(stage);
    bills = stage > 0;
    if (stage == 1) {
      BuildYear();
      // A sale whose party is gone is named, and its number still issued.
      Sale(regDelhi, QDate(2024, 8, 20), "GST", {{70, 9, 9, 0}});
      Data().Execute("DELETE FROM mst_Party WHERE mainID = :id", {{":id", I(regDelhi)}});
      // Two items the summary meets last, each a row of its own in the order met.
      for (const char* name : {"Cotton Waste", "Polyester Yarn"}) {
        lineItem = Insert("mst_Item", {{"ItemName", T(name)}, {"FirmID", I(1)}});
        Sale(regLocal, QDate(2024, 8, 21), "GST", {{100, 6, 6, 0}});
      }
      lineItem = 0;
      // A line of every third bill added after the others, its lines' run apart from the bill's place.
      Data().ExecSQL("INSERT INTO trn_SaleDetail (ParentID, ItemID, Quantity, Gross, CGSTRt, SGSTRt, IGSTRt, CGSTAmt,"
                     " SGSTAmt, IGSTAmt, CessAmt, Net) SELECT mainID, " + std::to_string(item) +
                     ", 1, 40, 2.5, 2.5, 0, 1, 1, 0, 0, 42 FROM trn_Sale WHERE mainID % 3 = 0 AND Flag = 'S'");
      Go(Month(6));
      Go(Year());
    }
    if (stage == 2) Data().ExecSQL("UPDATE sqlite_sequence SET seq = 1 WHERE name IN ('G1_B2B', 'G1_HSN')");
    const std::string itself = run(0, 0);
    // Behind its counter, a table's keys go on from the last it holds once the year's rows are gone.
    if (stage == 2) {
      EXPECT_EQ(gap, "1");
    }
    EXPECT_EQ(itself.find("Sale=") == std::string::npos, !bills);
    EXPECT_EQ(itself.find("unmatched Sale ") == std::string::npos, !bills);
    for (size_t atOnce : {1, 2, 3, 1024}) EXPECT_EQ(run(atOnce, 0), itself);
    // In parts from two to more than the bills' keys, each part's first bill after each of the bills.
    const long long keys =
        ValueToInteger(Data().Scalar("SELECT IFNULL(max(mainID) - min(mainID) + 1, 0) FROM trn_Sale"));
    for (size_t parts = 2; parts <= static_cast<size_t>(keys) + 2; ++parts) EXPECT_EQ(run(1024, parts), itself);
    for (size_t parts : {1, 3, 64}) EXPECT_EQ(run(0, parts), itself);
  }
}

// Where no connection beside can read the file (it is held under the
// import's own exclusive lock), each part of the bills is read by the walk
// itself, and the rows are those of the walk in one go.
TEST_F(Gstr1Year, BillsNoThreadCouldReadAreReadByTheWalkItself) {
  BuildYear();
  Go(Month(6));
  auto run = [&](size_t atOnce, size_t parts, const char* begin) {
    SCOPED_TRACE(std::to_string(atOnce) + " at once, in " + std::to_string(parts) + " parts, " + begin);
    TGstr1Import import(Data(), Year(), OpenGstr1Firm());
    import.RowsHandedAtOnce = atOnce;
    import.BillParts = parts;
    Data().ExecSQL(begin);
    const TGstr1ImportResult r = import.Run();
    std::string out = Snapshot(true) + test::RowsText(Data(), "SELECT name, seq FROM sqlite_sequence ORDER BY name");
    Data().ExecSQL("ROLLBACK");
    for (const std::string& d : r.DuplicateBillNos) out += "\nrepeated " + d;
    for (const std::string& d : r.Unmatched) out += "\nunmatched " + d;
    return std::make_pair(out, import.BillPartsReadBeside());
  };
  const std::string itself = run(0, 0, "BEGIN").first;
  ASSERT_NE(itself.find("|2000|"), std::string::npos);
  // Beside, as a check that the parts are read there where they can be.
  EXPECT_GT(run(1024, 3, "BEGIN").second, 0u);
  for (size_t atOnce : {size_t{0}, size_t{1024}})
    for (size_t parts : {2, 3, 64}) {
      const auto [rows, beside] = run(atOnce, parts, "BEGIN EXCLUSIVE");
      EXPECT_EQ(beside, 0u);
      EXPECT_EQ(rows, itself);
    }
}

// A row refused while the walk goes on fails the run: the walk stops and the
// year's rows stay as the run before left them.
TEST_F(Gstr1Year, ARowRefusedMidWayLeavesTheYearsRowsAsTheyWere) {
  BuildYear();
  Go(Year());
  const std::string before = Snapshot(true);
  const std::string keys = test::RowsText(Data(), "SELECT name, seq FROM sqlite_sequence ORDER BY name");
  ASSERT_NE(before.find("|2000|"), std::string::npos);
  // The second sale's line of 2,000 at 18 %.
  Data().ExecSQL("CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.G1_B2BDtl WHEN NEW.TValue = 2000"
                 " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  for (size_t atOnce : {1, 1024}) {
    TGstr1Import import(Data(), Year(), OpenGstr1Firm());
    import.RowsHandedAtOnce = atOnce;
    EXPECT_THROW(import.Run(), std::exception) << atOnce;
    EXPECT_EQ(Snapshot(true), before) << atOnce;
    EXPECT_EQ(test::RowsText(Data(), "SELECT name, seq FROM sqlite_sequence ORDER BY name"), keys);
    // The engine's key checks, resting while the import writes, are back.
    EXPECT_EQ(test::RowsText(Data(), "PRAGMA foreign_keys"), "1") << atOnce;
  }
  Data().ExecSQL("DROP TRIGGER temp.refuse");
  Go(Year());
  EXPECT_EQ(test::RowsText(Data(), "PRAGMA foreign_keys"), "1");
}

// The year imported again over the months' rows: in a transaction of its
// own, the months' rows are read beside while the tables are emptied and go
// back once the year's are written, as a clear that sets them aside itself
// leaves them, with every counter.
TEST_F(Gstr1Year, TheRowsKeptBesideTheYearsGoBackAsTheyStood) {
  BuildYear();
  Go(Year());
  Go(Month(6));
  // A line of no row is kept too.
  Data().ExecSQL("PRAGMA foreign_keys=OFF");
  Insert("G1_B2BDtl", {{"ParentID", I(99999)}, {"Rate", N(3)}});
  Data().ExecSQL("PRAGMA foreign_keys=ON");
  auto all = [&] {
    return Snapshot(true) + Snapshot(false) + test::RowsText(Data(), "SELECT * FROM G1_B2BDtl WHERE ParentID = 99999") +
           "\n" + test::RowsText(Data(), "SELECT name, seq FROM sqlite_sequence ORDER BY name");
  };
  ASSERT_NE(Snapshot(false).find("|6|2024|"), std::string::npos);
  // In the caller's transaction the import's clear sets the rows aside itself.
  Data().ExecSQL("BEGIN");
  TGstr1Import(Data(), Year(), OpenGstr1Firm()).Run();
  const std::string itself = all();
  Data().ExecSQL("ROLLBACK");
  Go(Year());
  EXPECT_EQ(all(), itself);
}

// The wait window's texts, the documents before GST left out, the self
// invoices all counted; the form's tree opens the viewers over the year's
// rows, and Export writes the yearly spreadsheet.
TEST_F(Gstr1Year, TheYearlyFormProcessesShowsTheSectionsAndExports) {
  BuildYear();
  Bill("trn_Job", regLocal, "J/17", QDate(2017, 6, 30), "GST", {{100, 9, 9, 0}}, 0, 17);
  Bill("trn_Job", regLocal, "J/18", QDate(2017, 7, 1), "GST", {{100, 9, 9, 0}}, 0, 18);
  Insert("trn_RCM", {{"FirmID", I(1)}, {"FinYearID", I(2024)}, {"BillNo", I(4)}, {"BillNo1", T("RCM-4")},
                     {"BillDate", T("2017-06-20")}, {"Type", T("G")}});
  WriteGstSpreadsheetTemplates(dir / "Template");
  test::ShellRecorder shell;
  TFormGSTR1Y f(nullptr);
  Show(f);
  EXPECT_EQ(f.windowTitle(), "GSTR-1 (Yearly)");
  EXPECT_EQ(f.EditYear->text(), "2024-2025");
  EXPECT_FALSE(f.EditYear->isEnabled());
  EXPECT_FALSE(f._GrpBoxTree->isVisible());
  EXPECT_FALSE(f.ActExport->isEnabled());
  ASSERT_EQ(f.qMain.rowCount(), 11);
  EXPECT_EQ(f.qMain.item(5, 0)->text(), "07. Advance Tax");
  {
    test::TExpectBoxes boxes;
    boxes.Expect(DuplicateBillMessage({"J/1"}));
    test::PressKey(Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return f._GrpBoxTree->isVisible(); }));
  }
  EXPECT_TRUE(f.ActExport->isEnabled());
  EXPECT_TRUE(test::WaitUntil([&] { return f.isActiveWindow() && f._TreeList->hasFocus(); }));
  test::SaveScreen(&f, "TFormGSTR1Y");
  // Every row passed shows its count, the skipped one too.
  const long long sales = ValueToInteger(Data().Scalar("SELECT COUNT(*) FROM trn_Sale WHERE EntryMode = 'G'"));
  ASSERT_FALSE(f.ProgressShown.empty());
  EXPECT_EQ(f.ProgressShown.front(), "Sale=0/" + std::to_string(sales));
  EXPECT_NE(std::find(f.ProgressShown.begin(), f.ProgressShown.end(), "Jobw=4/5"), f.ProgressShown.end());
  EXPECT_EQ(f.ProgressShown.back().substr(0, 5), "Note=");
  EXPECT_EQ(test::RowsText(Data(), "SELECT InvNo FROM G1_B2B WHERE iMonth = 0 AND ModName = 'JOBW' ORDER BY InvNo"),
            "J/1; J/18");
  EXPECT_EQ(test::RowsText(Data(), "SELECT d.InvFrom, d.InvTo, d.iTotal FROM G1_Doc h JOIN G1_DocDtl d ON"
                                   " d.ParentID = h.mainID WHERE h.iMonth = 0 AND h.InvoiceID = 2"),
            "RCM-1|RCM-4|4");

  // Enter on "07. Advance Tax" opens the advances viewer over the year's received advances.
  f._TreeList->setCurrentIndex(f.qMain.index(5, 0));
  int listed = -1;
  test::WhenDialogShows([&](QWidget* d) {
    auto* viewer = qobject_cast<TFormGSTR1Section*>(d);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->ViewMode);
    listed = viewer->qMainList.RecordCount();
    d->close();
  });
  test::PressKey(Qt::Key_Return);
  ASSERT_TRUE(test::WaitUntil([&] { return listed >= 0; }));
  EXPECT_EQ(listed, 2);  // Gujarat and Delhi

  // Export. The export with payment's 18 % line paid a cess of 100.
  Data().Execute("UPDATE G1_ExpDtl SET Cess = 100 WHERE Rate = 18 AND ParentID IN"
                 " (SELECT mainID FROM G1_Exp WHERE iMonth = 0 AND TypeID = '01')");
  // The steel rod's row as a job-work item's is: no quantity counted in the year.
  Data().Execute("UPDATE G1_HSN SET Qty = NULL WHERE iMonth = 0 AND HSNCode = '72142090'");
  ASSERT_TRUE(test::WaitUntil([&] { return f.isActiveWindow(); }));
  test::PressKey(Qt::Key_E, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return !shell.opened.empty(); }));
  EXPECT_EQ(shell.opened.back(), f.ExportFile());
  EXPECT_EQ(f.ExportFile().filename(), "GSTR1_Yearly.xlsx");
  TWorkbookReader book(f.ExportFile());
  ASSERT_EQ(book.SheetNames().size(), 12u);
  auto rows = [&](int sheet) {
    const TSheetRows s = book.Sheet(book.SheetNames()[static_cast<size_t>(sheet - 1)]);
    std::vector<std::string> out;
    for (int r = 0; r < s.RowCount(); ++r) {
      if (s.SheetRow(r) < 5) continue;
      std::string line = std::to_string(s.SheetRow(r));
      for (int c = 0; c < 12; ++c) line += "|" + s.Cell(r, c);
      while (line.size() > 1 && line.back() == '|') line.pop_back();
      out.push_back(line);
    }
    return out;
  };
  const auto b2b = rows(2);
  // One row per rate line, the header repeated: S/1 at two rates fills rows 5 and 6.
  ASSERT_GE(b2b.size(), 3u);
  EXPECT_EQ(b2b[0], "5|24AAACA1111A1ZY|Amar Textiles|1|01-Jun-24|1976|24-Gujarat|N|Regular||18|1199.56|0");
  EXPECT_EQ(b2b[1], "6|24AAACA1111A1ZY|Amar Textiles|1|01-Jun-24|1976|24-Gujarat|N|Regular||12|500.4|0");
  EXPECT_EQ(static_cast<long long>(b2b.size()),
            ValueToInteger(Data().Scalar("SELECT COUNT(*) FROM G1_B2B b JOIN G1_B2BDtl d ON d.ParentID = b.mainID"
                                         " WHERE b.iMonth = 0")));
  const auto exports = rows(7);
  ASSERT_EQ(exports.size(), 3u);
  EXPECT_EQ(exports[0].substr(0, 7), "5|WPAY|");
  EXPECT_EQ(exports[0].substr(exports[0].rfind("|18|")), "|18|9999.93|100");  // rate, taxable value, cess
  EXPECT_EQ(exports[2].substr(0, 8), "7|WOPAY|");
  const auto hsn = rows(11);
  ASSERT_EQ(hsn.size(), 2u);
  EXPECT_EQ(hsn[1].substr(0, hsn[1].find('|', 12)), "6|72142090|Steel_Rod_10_mm_Thermo_Mechani");
  const QStringList steel = QString::fromStdString(hsn[1]).split('|');
  ASSERT_GT(steel.size(), 4);
  EXPECT_EQ(steel[4].toStdString(), "0");  // a quantity the year never counted is the number 0, not a blank
  EXPECT_NE(hsn[0].find("|Cotton_Yarn|KGS-"), std::string::npos) << hsn[0];
  const auto docs = rows(12);
  ASSERT_FALSE(docs.empty());
  EXPECT_EQ(docs.back(), "" + std::to_string(4 + docs.size()) +
                             "|Invoices for inward supply from unregistered person|RCM-1|RCM-4|4|0");
  EXPECT_EQ(rows(8), (std::vector<std::string>{"5|24-Gujarat|18|10500|0", "6|24-Gujarat|5|1000|0", "7|07-Delhi|12|2000|0"}));
  EXPECT_EQ(rows(9).size(), 1u);
  EXPECT_EQ(rows(10).size(),
            static_cast<size_t>(ValueToInteger(Data().Scalar("SELECT COUNT(*) FROM G1_Nil WHERE iMonth = 0"))));
  const auto notes = rows(5);
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes[0].substr(0, notes[0].find('|', 46)), "5|24AAACA1111A1ZY|1|01-Jun-24|SR/1|25-Jun-24|C");

  // A second reader: the zip and every part of it read.
  QProcess p;
  p.start("python3", {"-c",
                      "import sys, zipfile, xml.etree.ElementTree as ET\n"
                      "z = zipfile.ZipFile(sys.argv[1]); assert z.testzip() is None\n"
                      "[ET.fromstring(z.read(n)) for n in z.namelist() if n.endswith(('.xml', '.rels'))]\n"
                      "print(len([n for n in z.namelist() if n.startswith('xl/worksheets/sheet')]))",
                      QString::fromStdString(f.ExportFile().string())});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.readAllStandardOutput().trimmed().toStdString(), "12") << p.readAllStandardError().toStdString();
}

// Without its template the yearly export tells why the workbook cannot be
// filled and the form closes, Export on again; an earlier export at the
// target is neither refilled nor opened as this one, and without one there
// is nothing to open.
TEST_F(Gstr1Year, WithoutItsTemplateTheExportIsToldAndTheFormCloses) {
  test::ShellRecorder shell;
  const std::filesystem::path templ = dir / "Template" / kGstr1YearTemplate;
  for (bool earlier : {false, true}) {
    SCOPED_TRACE(earlier);
    TFormGSTR1Y f(nullptr);
    Show(f);
    f.ActProcess->trigger();
    ASSERT_TRUE(f.ActExport->isEnabled());
    std::filesystem::remove(f.ExportFile());
    if (earlier) std::ofstream(f.ExportFile()) << "last year's export";
    shell.opened.clear();
    {
      test::TExpectBoxes boxes;
      boxes.Expect("Cannot copy " + templ.string() + " to " + f.ExportFile().string() + ": " +
                   std::make_error_code(std::errc::no_such_file_or_directory).message());
      test::PressKey(Qt::Key_E, Qt::AltModifier);
      ASSERT_TRUE(test::WaitUntil([&] { return !f.isVisible(); }));
    }
    EXPECT_TRUE(f.ActExport->isEnabled());
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_EQ(std::filesystem::exists(f.ExportFile()), earlier);
    if (earlier) {
      EXPECT_EQ(test::ReadFile(f.ExportFile()), "last year's export");
    }
  }
}

}  // namespace
}  // namespace tarn
