/*
 * Drives the ANX-1 form as a user would, against a fixture database, with report and template
 * folders made afresh for each test. The tests run Go, compare the tree with totals worked out by
 * hand, open a section's drill-down and export the workbook, then cover a broken template, a
 * failed import and the quarterly periods. Go has to succeed before the drill-down or the export
 * has anything to show, so each test waits for the export action to be enabled or triggers Go
 * directly.
 */
#include "gst/annual/FormANX1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <fstream>

#include "gst/annual/Anx1Fixture.h"
#include "platform/Workbook.h"
#include "shell/ExecuteUnit.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/WaitWindows.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

class FormANX1April : public test::TAnx1Fixture {
 protected:
  void SetUp() override {
    // The base fixture goes first because the folders below are built under its dir. ReportFolder
    // is a global the form reads, so it must be set before a form is made.
    TAnx1Fixture::SetUp();
    ReportFolder = (dir / "Report").string();
    std::filesystem::create_directories(ReportFolder);
    std::filesystem::create_directories(dir / "Template");
    WriteTemplate(dir / "Template" / kAnx1Template, Anx1TemplateSheets());
  }
  void TearDown() override {
    // The global is emptied so that a later test does not write into this test's folder.
    ReportFolder.clear();
    TAnx1Fixture::TearDown();
  }
  // A tree row's taxable value, CGST, SGST and IGST as shown.
  static std::string Shown(const TFormANX1& f, int row) {
    // Joins columns 3 to 6 with single blanks, so a whole row compares as one string such as
    // "550.40 33.25 33.25 0.00". Moving a column in the tree breaks every expectation built on
    // this.
    std::string out;
    for (int column = 3; column <= 6; ++column)
      out += (column > 3 ? " " : "") + f.treeModel.index(row, column).data().toString().toStdString();
    return out;
  }
  static std::vector<std::string> Tree(const TFormANX1& f) {
    std::vector<std::string> rows;
    for (int r = 0; r < f.treeModel.rowCount(); ++r) rows.push_back(Shown(f, r));
    return rows;
  }
  // The month's totals, worked out by hand from the fixture's documents.
  const std::vector<std::string> kApril = {
      "550.40 33.25 33.25 0.00",  "2800.00 193.50 193.50 0.00", "2500.00 0.00 0.00 360.00",
      "1800.00 0.00 0.00 180.00", "0.00 0.00 0.00 0.00",        "5000.00 125.00 125.00 0.00",
      "1000.50 0.00 0.00 180.00", "10000.00 0.00 0.00 1800.00", "0.00 0.00 0.00 0.00",
      "1000.00 90.00 90.00 0.00"};
};

TEST_F(FormANX1April, GoFillsTheSectionsTheDrillDownShowsThemAndTheWorkbookIsExported) {
  TFormANX1 f(nullptr, "M", QDate(2019, 5, 10));  // May: the month before is April
  FormANX1 = &f;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(f.windowTitle(), "ANX-1 (Monthly)");
  EXPECT_EQ(f.PeriodText(), "April");
  EXPECT_EQ(f.FromDate, QDate(2019, 4, 1));
  EXPECT_EQ(f.ToDate, QDate(2019, 4, 30));
  EXPECT_FALSE(f.ActExpExcel->isEnabled());
  EXPECT_FALSE(f.ActJSONExport->isEnabled());
  EXPECT_EQ(f.btnExcel->text(), "E&xport to Dept. Template");
  EXPECT_EQ(f.ActExpExcel->text(), "E&xcel Export");
  EXPECT_EQ(f.treeModel.rowCount(), 10);
  // Only the first 48 characters are compared, up to and including the opening bracket; the rest
  // of the caption is left free.
  EXPECT_EQ(f.treeModel.index(5, 0).data().toString().toStdString().substr(0, 48),
            "3H. Inward supplies attracting reverse charge  (");

  test::PressKey(Qt::Key_G, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return f.ActExpExcel->isEnabled(); }));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Report" / "April"));
  EXPECT_EQ(Tree(f), kApril);
  EXPECT_FALSE(f.ActJSONExport->isEnabled());  // no portal file for this return
  test::SaveScreen(&f, "TFormANX1");

  // Enter on 3A: one row per state and rate, the state by its name.
  const std::string gujarat = ValueToString(Data().Scalar("SELECT StateName FROM mst_State WHERE mainID = '11'"));
  // Without this check an empty name would match empty cells below, and the state column would
  // pass while showing nothing.
  ASSERT_FALSE(gujarat.empty());
  bool seen = false;
  // The callback is set up before Enter is pressed, because the drill-down is modal and the key
  // press does not return until it closes. The Escape at the end of the callback closes it, and
  // seen proves that the callback ran at all.
  test::WhenDialogShows("FormANX1Detail", [&](QWidget* d) {
    auto* detail = qobject_cast<TFormANX1Detail*>(d);
    ASSERT_NE(detail, nullptr);
    seen = true;
    EXPECT_EQ(FormANX1Detail, detail);
    EXPECT_EQ(detail->Code, "001");
    EXPECT_EQ(detail->windowTitle().toStdString(),
              "3A. Supplies made to consumers and un-registered persons (Net of debit notes, credit notes)");
    EXPECT_EQ(detail->cxPageControl1->tabText(0), "Table-3A");
    const QAbstractItemModel* m = detail->cxGridList->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "State Name");
    for (int r = 0; r < 2; ++r) EXPECT_EQ(m->index(r, 0).data().toString().toStdString(), gujarat);
    EXPECT_EQ(m->index(0, 1).data().toString(), "250.40");
    EXPECT_EQ(m->index(1, 2).data().toString(), "18.000");
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    test::SaveScreen(detail, "TFormANX1Detail", true);
    test::PressKey(Qt::Key_Escape);
  });
  f._TreeList->setFocus();
  test::PressKey(Qt::Key_Return);
  EXPECT_TRUE(seen);
  // The global pointer must be null again once the dialog is gone, or it would point at a
  // destroyed object.
  EXPECT_EQ(FormANX1Detail, nullptr);

  // 3K has nothing to show: Enter on it opens nothing.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f._TreeList->setFocus();
  // The current row is still 3A, row 0, so eight presses of Down land on row 8, which is 3K.
  for (int i = 0; i < 8; ++i) test::PressKey(Qt::Key_Down);
  ASSERT_EQ(f._TreeList->currentIndex().row(), 8);
  bool opened = false;
  QTimer guard;  // closes a drill-down that should not have opened
  QObject::connect(&guard, &QTimer::timeout, [&] {
    // The form is itself a dialog, so it is left out of the test; any other active modal dialog
    // counts as a drill-down.
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d != &f) {
      opened = true;
      d->reject();
    }
  });
  // A dialog opened by the next key press would hold the test in its own event loop. The timer
  // still fires there every 20 ms and rejects it, so the test fails instead of hanging.
  guard.start(20);
  test::PressKey(Qt::Key_Return);
  guard.stop();
  EXPECT_FALSE(opened);

  // The workbook in the period's folder, opened for the user.
  test::ShellRecorder shell;
  test::PressKey(Qt::Key_X, Qt::AltModifier);  // the access letter clicks a moment later
  const std::filesystem::path book = dir / "Report" / "April" / "ANX1_April.xlsx";
  ASSERT_TRUE(test::WaitUntil([&] { return !f.LastWorkbook.empty(); }));
  EXPECT_EQ(f.LastWorkbook, book);
  EXPECT_EQ(shell.opened, std::vector<std::filesystem::path>{book});
  const TSheetRows b2b = TWorkbookReader(book).Sheet("3B");
  EXPECT_EQ(b2b.SheetRow(b2b.RowCount() - 1), 8);  // 3B's six rows from row 3
  EXPECT_TRUE(f.ActExpExcel->isEnabled());

  // Esc back to the period, Go again: the same totals, the exports off between.
  f._TreeList->setFocus();
  test::PressKey(Qt::Key_Escape);
  EXPECT_FALSE(f.ActExpExcel->isEnabled());
  EXPECT_TRUE(f.ActGo->isEnabled());
  test::PressKey(Qt::Key_G, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return f.ActExpExcel->isEnabled(); }));
  EXPECT_EQ(Tree(f), kApril);
  // The form lives on this test's stack, so the global must not outlive it.
  FormANX1 = nullptr;
}

// The export stands a wait window; a template that is no workbook is told
// with the error's text, its copy is opened as copied, and the form closes.
TEST_F(FormANX1April, AWorkbookThatCannotBeFilledClosesTheForm) {
  TFormANX1 f(nullptr, "M", QDate(2019, 5, 10));
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  test::PressKey(Qt::Key_G, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return f.ActExpExcel->isEnabled(); }));
  // The template is spoilt only after Go has succeeded, so the failure can come from the export
  // alone.
  std::ofstream(dir / "Template" / kAnx1Template) << "not a workbook";
  const std::filesystem::path book = dir / "Report" / "April" / "ANX1_April.xlsx";
  test::ShellRecorder shell;
  // Counting starts here, after Go, so the one window expected below belongs to the export.
  test::TWaitWindows waits;
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Cannot open the workbook " + book.string(), mrOk);
    test::PressKey(Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return !f.isVisible(); }));
  }
  EXPECT_EQ(waits.shown, 1);
  EXPECT_TRUE(f.LastWorkbook.empty());
  EXPECT_EQ(test::ReadFile(book), "not a workbook");
  EXPECT_EQ(shell.opened, std::vector<std::filesystem::path>{book});
}

// A failed import is told in the database's own words, as every error is.
TEST_F(FormANX1April, AFailedImportSaysWhyShowsNoSectionsAndGoRunsAgain) {
  TFormANX1 f(nullptr, "M", QDate(2019, 5, 10));
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // Renaming a table the import reads makes its query fail while the data stays intact, so the
  // name can be put back and Go tried again.
  Data().ExecSQL("ALTER TABLE trn_OIDtl RENAME TO trn_OIDtl_away");
  {
    test::TExpectBoxes boxes;
    boxes.Expect("", mrOk);
    // trigger() runs the action at once, unlike the access key, so the box can be checked on the
    // next line without waiting.
    f.ActGo->trigger();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "no such table: trn_OIDtl");
    EXPECT_EQ(boxes.Shown()[0].type, TMsgDlgType::mtError);
  }
  EXPECT_TRUE(f.ActGo->isEnabled());
  EXPECT_FALSE(f.ActExpExcel->isEnabled());
  EXPECT_FALSE(f._GrpBoxMiddle->isVisible());
  for (const auto& section : f.Rows.sections) EXPECT_TRUE(section.empty());
  EXPECT_EQ(Shown(f, 0), "0.00 0.00 0.00 0.00");
  Data().ExecSQL("ALTER TABLE trn_OIDtl_away RENAME TO trn_OIDtl");
  f.ActGo->trigger();
  EXPECT_TRUE(f.ActExpExcel->isEnabled());
  // The full April totals show that the failed run left nothing behind that the second run would
  // add to or miss.
  EXPECT_EQ(Tree(f), kApril);
}

TEST_F(FormANX1April, TheQuarterlyFormOfTheFirstYearHasJulyAloneAndAMonthlyFirmIsRefusedIt) {
  UseYear(2017);
  const int patel = AccountNamed("Patel Traders");
  Line("trn_SaleDetail", Sale("2017-07-31", "S", "GST", patel, "Q/1", 118, 0), shirt, 100, 0, 9, 9, 0, 9, 9);
  // One day past the period. If August were counted, row 3B would read 300.00 27.00 27.00 instead
  // of 100.00 9.00 9.00.
  Line("trn_SaleDetail", Sale("2017-08-01", "S", "GST", patel, "Q/2", 236, 0), shirt, 200, 0, 9, 9, 0, 18, 18);
  // "X" stands for a mode that is not "M": it must behave just as "Q" does.
  for (const char* mode : {"Q", "X"}) {
    TFormANX1 f(nullptr, mode, QDate(2017, 10, 10));
    EXPECT_EQ(f.windowTitle(), "ANX-1 (Quarterly)") << mode;
    f.SelectPeriod(1);
    EXPECT_EQ(f.PeriodText(), "Jul");
    EXPECT_EQ(f.FromDate, QDate(2017, 7, 1));
    EXPECT_EQ(f.ToDate, QDate(2017, 7, 31));
    f.ActGo->trigger();
    EXPECT_EQ(Shown(f, 1), "100.00 9.00 9.00 0.00") << mode;
  }
  ReturnCategory = "M";
  test::TExpectBoxes boxes;
  boxes.Expect("In Firm Master Category Monthly Found", mrOk);
  // The refusal comes from the launching function, not from the form, so no form is built here.
  // ReturnCategory is global and is cleared afterwards for the tests that follow.
  ExecuteANX1("Q");
  ReturnCategory.clear();
}

}  // namespace
}  // namespace tarn
