#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "framework/FormRegistry.h"
#include "platform/Workbook.h"
#include "reports/IT_TCSReportForm.h"
#include "reports/IT_TDSReportForm.h"
#include "reports/TaxAtSourceFixture.h"
#include "testsupport/ShellRecorder.h"

namespace tarn {
namespace {

using test::V;

class TaxAtSourceForms : public test::TTaxAtSourceFixture {
 protected:
  void SetUp() override {
    TTaxAtSourceFixture::SetUp();
    ReportFolder = (dir / "Report").string();
  }
  void TearDown() override {
    ReportFolder.clear();
    ClearFormRunners();
    TTaxAtSourceFixture::TearDown();
  }
  static std::string Cell(const TGroupGrid& grid, int row, const char* field) {
    const TGroupGridModel& m = grid.Model;
    return m.data(m.index(row, m.ColumnOf(field)), Qt::DisplayRole).toString().toStdString();
  }
  static TSheetRows FirstSheet(const std::string& file) {
    TWorkbookReader book(file);
    return book.Sheet(book.SheetNames().at(0));
  }
  // The grid's row of a document: its group rows and footers passed over.
  static int RowOf(const TGroupGrid& grid, const char* billNo) {
    for (int i = 0; i < grid.Model.rowCount(); ++i)
      if (!grid.Model.IsGroupRow(i) && Cell(grid, i, "BillNo") == billNo) return i;
    return -1;
  }
};

// Every caption the form shows, in the order they were made, joined by "|".
std::string LabelTexts(const QWidget& form) {
  std::string out;
  for (const QLabel* label : form.findChildren<QLabel*>())
    if (!label->text().isEmpty() && label->isVisibleTo(&form))
      out += (out.empty() ? "" : "|") + label->text().toStdString();
  return out;
}

// The accountant's quarter: picked and left with Enter, two purchases marked
// with "*", one's TDS corrected with F3, the journals generated, a purchase
// opened from its row and the list exported.
TEST_F(TaxAtSourceForms, TheTDSReportIsWorkedByKeys) {
  const int ravi = Deductee("Ravi Contractors", "ABCDE1234F"), shah = Deductee("Shah Transport");
  const long long p7 = Purchase(ravi, "P/7", "2024-05-10", 10000.50);
  Purchase(shah, "S/3", "2024-06-15", 4000);
  Purchase(ravi, "P/9", "2024-07-01", 5000);
  std::vector<TLaunchArgs> opened;
  RegisterFormRunner("TFormPurchase", [&](QWidget*, const TLaunchArgs& a) { opened.push_back(a); });
  TFormIT_TDSReport f(nullptr);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(f.windowTitle(), "TDS Report (For Income-Tax)");
  EXPECT_TRUE(f.CmbQtr->hasFocus());
  EXPECT_FALSE(f.ActJV->isEnabled());
  f.CmbQtr->setCurrentText("1");
  test::PressKey(Qt::Key_Return);
  ASSERT_TRUE(test::WaitUntil([&] { return f.cxGridList->Table->hasFocus(); }));
  TGroupGrid& grid = *f.cxGridList;
  // May's group, then June's; each party's sums under it, the quarter's under the grid.
  ASSERT_TRUE(grid.Model.IsGroupRow(0));
  EXPECT_EQ(grid.Model.GroupRowAt(0)->Text, "Month Name : 05-May");
  ASSERT_GE(RowOf(grid, "P/7"), 0);
  EXPECT_EQ(Cell(grid, RowOf(grid, "P/7"), "AssAmt"), "10001");
  EXPECT_EQ(Cell(grid, RowOf(grid, "P/7"), "Rate"), "2.00");
  EXPECT_EQ(Cell(grid, RowOf(grid, "P/7"), "Deductable"), "220");
  EXPECT_EQ(Cell(grid, RowOf(grid, "S/3"), "Deductable"), "88");
  EXPECT_EQ(grid.FooterText("Deductable"), "308");
  EXPECT_EQ(RowOf(grid, "P/9"), -1);

  grid.FocusRow(RowOf(grid, "P/7"));
  QTest::keyClicks(grid.Table, "*");
  EXPECT_EQ(Cell(grid, RowOf(grid, "P/7"), "Mark"), "\u2713");
  EXPECT_TRUE(f.ActJV->isEnabled());
  // The marks show in the grid alone: the form's words are its hint and its captions.
  EXPECT_EQ(LabelTexts(f),
            "> Quarter|&Search|Grouped by: Month Name > Party Name|F2=Change Quarter, F3=Edit Record,  * = Selection ");
  grid.FocusRow(RowOf(grid, "S/3"));
  QTest::keyClicks(grid.Table, "*");
  // F3: the TDS amount typed over, the deductible follows.
  test::WhenDialogShows("FormIT_TDSReportDetail", [&](QWidget* d) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    auto* gross = d->findChild<QLineEdit*>("EditGross");
    ASSERT_NE(gross, nullptr);
    EXPECT_TRUE(gross->hasFocus());
    gross->selectAll();
    QTest::keyClicks(gross, "75");
    test::PressKey(Qt::Key_Return);  // to the surcharge
    test::SaveScreen(d, "TFormIT_TDSReportDetail");
    test::PressKey(Qt::Key_Escape);
  });
  test::PressKey(Qt::Key_F3);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(Cell(grid, RowOf(grid, "S/3"), "Deductable"), "83");
  test::SaveScreen(&f, "TFormIT_TDSReport", true);

  test::TExpectBoxes boxes;
  boxes.Expect(kTDSGenerateQuestion, mrOk);
  boxes.Expect(kTDSGenerated, mrOk);
  test::PressKey(Qt::Key_G, Qt::AltModifier);  // the button is clicked a moment later
  ASSERT_TRUE(test::WaitUntil([&] { return !f.ActJV->isEnabled(); }));
  EXPECT_EQ(test::RowsText(Data(), "SELECT SrNo, dTotal, ModName FROM trn_Jrnl WHERE TaxType = 'TDS' ORDER BY SrNo"),
            "1|220|PURC; 2|83|PURC");
  EXPECT_EQ(Cell(grid, RowOf(grid, "S/3"), "Deducted"), "83");
  EXPECT_FALSE(f.ActJV->isEnabled());
  // A generated row refuses its mark.
  boxes.Expect(kTDSAlreadyGenerated, mrOk);
  grid.FocusRow(RowOf(grid, "P/7"));
  grid.Table->setFocus();
  QTest::keyClicks(grid.Table, "*");
  EXPECT_EQ(Cell(grid, RowOf(grid, "P/7"), "Mark"), "");

  // Enter opens the purchase on its bill.
  test::PressKey(Qt::Key_Return);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].Mode, "P");
  EXPECT_EQ(opened[0].RecordID, p7);
  EXPECT_TRUE(opened[0].OpenOnRecord);

  // A letter typed in the grid searches with it.
  QTest::keyClicks(grid.Table, "s");
  EXPECT_TRUE(f._EditSearch->hasFocus());
  QTest::keyClicks(f._EditSearch, "hah");
  EXPECT_EQ(RowOf(grid, "P/7"), -1);
  ASSERT_GE(RowOf(grid, "S/3"), 0);

  test::ShellRecorder shell;
  f.ActExport->trigger();
  ASSERT_FALSE(f.LastExport.empty());
  const TSheetRows sheet = FirstSheet(f.LastExport);
  bool found = false;
  for (int r = 0; r < sheet.RowCount(); ++r)
    if (sheet.ColumnOf("Bill No.") >= 0 && sheet.Cell(r, sheet.ColumnOf("Bill No.")) == "S/3") {
      found = true;
      EXPECT_EQ(sheet.Cell(r, sheet.RequireColumn("TDS Deductable")), "83");
    }
  EXPECT_TRUE(found);
}

// A generation the database refuses is told in the database's own words, as
// every error is; no journal is written and the marks stay to try again.
TEST_F(TaxAtSourceForms, AFailedTDSJournalIsToldInTheDatabasesWords) {
  const int ravi = Deductee("Ravi Contractors", "ABCDE1234F");
  Purchase(ravi, "P/7", "2024-05-10", 10000.50);
  TFormIT_TDSReport f(nullptr);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.CmbQtr->setCurrentText("1");
  test::PressKey(Qt::Key_Return);
  ASSERT_TRUE(test::WaitUntil([&] { return f.cxGridList->Table->hasFocus(); }));
  TGroupGrid& grid = *f.cxGridList;
  grid.FocusRow(RowOf(grid, "P/7"));
  QTest::keyClicks(grid.Table, "*");
  Data().Execute("CREATE TRIGGER refused BEFORE INSERT ON trn_Jrnl BEGIN SELECT RAISE(ABORT, 'the file refuses it'); END");
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kTDSGenerateQuestion, mrOk);
    boxes.Expect("");
    f.ActJV->trigger();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, "the file refuses it");
    EXPECT_EQ(boxes.Shown()[1].type, TMsgDlgType::mtError);
  }
  EXPECT_EQ(test::RowsText(Data(), "SELECT COUNT(*) FROM trn_Jrnl"), "0");
  EXPECT_EQ(Cell(grid, RowOf(grid, "P/7"), "Mark"), "\u2713");
  EXPECT_TRUE(f.ActJV->isEnabled());
  Data().Execute("DROP TRIGGER refused");
}

TEST_F(TaxAtSourceForms, TheTCSReportListsTheQuarterAndExports) {
  const int gupta = Buyer("Gupta Steels", "Yes", "AAAPG1234K");
  const int steel = Item("Steel", "070");
  const long long bill = Voucher("trn_Sale", {{"PartyID", V(gupta)}, {"BillNo1", V("S/1")},
                                              {"BillDate", V("2024-05-03")}, {"Flag", V("S")}});
  Row("trn_SaleDetail", {{"ParentID", V(bill)}, {"ItemID", V(steel)}, {"Gross", V(1000.0)}, {"CGSTAmt", V(90.0)},
                         {"SGSTAmt", V(90.0)}, {"TCSAmt", V(1.18)}, {"TCSRt", V(0.1)}});
  std::vector<TLaunchArgs> opened;
  RegisterFormRunner("TFormSale", [&](QWidget*, const TLaunchArgs& a) { opened.push_back(a); });
  TFormIT_TCSReport f(nullptr);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(f.windowTitle(), "TCS Report (For Income-Tax)");
  f.CmbQtr->setCurrentText("1");
  test::PressKey(Qt::Key_Return);
  ASSERT_TRUE(test::WaitUntil([&] { return f.cxGridList->Table->hasFocus(); }));
  TGroupGrid& grid = *f.cxGridList;
  const int row = RowOf(grid, "S/1");
  ASSERT_GE(row, 0);
  EXPECT_EQ(Cell(grid, row, "AssAmt"), "1180");
  EXPECT_EQ(Cell(grid, row, "Gross"), "1");
  EXPECT_EQ(Cell(grid, row, "SectionCode"), "206CE");
  EXPECT_EQ(grid.Model.ColumnOf("SC"), -1);
  EXPECT_EQ(grid.Model.ColumnOf("Deductable"), -1);
  // "*" is only a search here.
  grid.FocusRow(row);
  QTest::keyClicks(grid.Table, "*");
  EXPECT_EQ(f._EditSearch->text(), "*");
  f._EditSearch->clear();
  // In the search box the keys that move sideways or by the page give the grid the focus.
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown}) {
    f._EditSearch->setFocus();
    QTest::keyClick(f._EditSearch, key);
    EXPECT_TRUE(grid.Table->hasFocus()) << QKeySequence(key).toString().toStdString();
  }
  grid.FocusRow(RowOf(grid, "S/1"));
  grid.Table->setFocus();
  test::PressKey(Qt::Key_Return);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].Mode, "S");
  EXPECT_EQ(opened[0].RecordID, bill);
  test::SaveScreen(&f, "TFormIT_TCSReport", true);
  test::ShellRecorder shell;
  f.ActExport->trigger();
  EXPECT_EQ(std::filesystem::path(f.LastExport).filename(), "TCS Report (For Income-Tax).xlsx");
  const TSheetRows sheet = FirstSheet(f.LastExport);
  EXPECT_GE(sheet.RequireColumn("TCS Amount"), 0);
}

}  // namespace
}  // namespace tarn
