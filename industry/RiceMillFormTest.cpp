// The rice mill's report screens driven by keys over the hand-made December
// of RiceMillFixture.h: every figure expected is worked out by hand there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "industry/IndustryFormRunners.h"
#include "industry/RM_AMCPurchaseForm.h"
#include "industry/RM_BRegisterForm.h"
#include "industry/RM_CRegisterForm.h"
#include "industry/RiceMillFixture.h"
#include "platform/Workbook.h"
#include "testsupport/ShellRecorder.h"

namespace tarn {
namespace {

// Handed to the screens as today's date, so the month they open on does not depend on the clock.
const QDate kTenthDecember(2024, 12, 10);

// Adds to the mill's rows what the screens need: a folder for exports and helpers that read grids,
// footers and written sheets as text. Figures are therefore compared as the user sees them,
// rounding and blank cells included.
class RiceMillForms : public test::RiceMillFixture {
 protected:
  void SetUp() override {
    RiceMillFixture::SetUp();
    // Exports are written into the fixture's own directory, where the tests look for them by name.
    ReportFolder = dir.path().string();
  }
  void TearDown() override {
    ReportFolder.clear();
    // Undoes the registration made by the menu test, so no runner stays behind for later tests.
    ClearFormRunners();
    RiceMillFixture::TearDown();
  }
  // PressKey names no widget, so a screen must be the active window before keys are sent. A failed
  // assertion here leaves only this helper, and the calling test goes on.
  static void Show(QDialog& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  // The cells of a grid's column, top to bottom.
  static std::vector<std::string> Column(const TRiceGrid& grid, const char* field) {
    std::vector<std::string> out;
    for (int r = 0; r < grid.RowCount(); ++r) out.push_back(grid.Cell(r, field).toStdString());
    return out;
  }
  // The field must have a footer box: Total gives null for a column without one, such as the fee
  // rate.
  static std::string Total(const TRiceGrid& grid, const char* field) {
    return grid.Totals()->Total(field)->text().toStdString();
  }
  // A sheet written by an export, read back: its headings and its rows of cells.
  static TSheetRows Exported(const std::filesystem::path& file) {
    TWorkbookReader book(file);
    return book.Sheet(book.SheetNames().at(0));
  }
  // Past the To date: the register is built for the period.
  static void EnterPeriod(TRiceReportScreen& f) {
    // Return on the From date moves to the To date, and Return there submits the period. The
    // screen must already be shown and active. Nothing is checked about the outcome, because the
    // tests also enter periods that are refused.
    f.cxDateFrom->setFocus();
    test::PressKey(Qt::Key_Return);
    ASSERT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == f.cxDateTo; }));
    test::PressKey(Qt::Key_Return);
    QApplication::processEvents();
  }
};

TEST_F(RiceMillForms, AMCStatementOfDecemberWithItsFootersAndExport) {
  TFormRM_AMCPurchase f(nullptr, kTenthDecember);
  EXPECT_EQ(f.windowTitle(), "AMC Purchase Statement");
  Show(f);
  EXPECT_EQ(f.CmbMonth->currentText(), "December");
  EXPECT_EQ(f.List.RowCount(), 0);  // nothing until refreshed
  test::PressKey(Qt::Key_F2);
  EXPECT_EQ(QApplication::focusWidget(), f.CmbMonth);
  // The access key presses its button a little later, so the rows are waited for and not read at
  // once.
  test::PressKey(Qt::Key_R, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return f.List.RowCount() == 3; }));
  EXPECT_EQ(Column(f.List, "BillDate"), (std::vector<std::string>{"05/12/2024", "10/12/2024", "12/12/2024"}));
  // The 5th has 100 from the dealer and 30 from the cash bill with a GSTIN. The other two days
  // show 0.00 here, where the registers leave an empty cell.
  EXPECT_EQ(Column(f.List, "MQty"), (std::vector<std::string>{"130.00", "0.00", "0.00"}));
  EXPECT_EQ(Column(f.List, "DAmt"), (std::vector<std::string>{"1000.00", "410.25", "0.00"}));
  EXPECT_EQ(Column(f.List, "FeeRate"), (std::vector<std::string>{"1.00", "1.50", "1.50"}));
  EXPECT_EQ(Column(f.List, "MFee"), (std::vector<std::string>{"26.01", "0.00", "0.00"}));
  // The 10th is 410.25 at 1.5 % = 6.15375, shown as 6.15.
  EXPECT_EQ(Column(f.List, "DFee"), (std::vector<std::string>{"10.00", "6.15", "0.00"}));
  // The 12th has a row for its payment alone, as a day needs no purchase to appear.
  EXPECT_EQ(Column(f.List, "TPay"), (std::vector<std::string>{"1500.00", "0.00", "5000.00"}));
  // The footers: every column but the date and the rate.
  const std::pair<const char*, const char*> footers[] = {
      {"MQty", "130.00"}, {"DQty", "70.50"},  {"TQty", "200.50"}, {"MAmt", "2600.80"}, {"DAmt", "1410.25"},
      {"TAmt", "4011.05"}, {"MFee", "26.01"}, {"DFee", "16.15"},  {"TFee", "42.16"},   {"MPay", "5000.00"},
      {"DPay", "1500.00"}, {"TPay", "6500.00"}};
  // The fee footers add up the days' rounded fees: 10.00 + 6.15 = 16.15 direct, and with the
  // market's 26.01 that makes 42.16.
  for (const auto& [field, text] : footers) EXPECT_EQ(Total(f.List, field), text) << field;
  EXPECT_EQ(f.List.Totals()->Total("FeeRate"), nullptr);
  test::SaveScreen(&f, "TFormRM_AMCPurchase", true);
  {
    test::TExpectBoxes boxes;
    boxes.Expect("We are working...", mrOk);
    test::PressKey(Qt::Key_P, Qt::AltModifier);  // an access key presses its button a moment later
    EXPECT_TRUE(test::WaitUntil([&] { return !boxes.Shown().empty(); }));
  }
  test::ShellRecorder shell;
  test::PressKey(Qt::Key_E, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return !f.LastExport.empty(); }));
  ASSERT_EQ(f.LastExport, dir.path() / "AMC Purchase Statement.xlsx");
  // Comparing the whole list also proves that the file was opened just once.
  EXPECT_EQ(shell.opened, std::vector<std::filesystem::path>{f.LastExport});
  const TSheetRows sheet = Exported(f.LastExport);
  // Three rows are the three days alone: neither the headings nor the footers count among them.
  ASSERT_EQ(sheet.RowCount(), 3);
  // Headings are matched with their line break, so the caption must keep its two lines exactly.
  const int fee = sheet.RequireColumn("Fee\nDirect");
  EXPECT_EQ(std::stod(sheet.Cell(1, fee)), 6.15);
  // Row 0 is the 5th: 130 market + 50 direct = 180.
  EXPECT_EQ(std::stod(sheet.Cell(0, sheet.RequireColumn("Quintals\nTotal"))), 180);
  // November: the dealer's paddy (its return left out) and a payment, at the rate from the 1st of November.
  f.CmbMonth->setFocus();
  // The box is searched by the month number kept as each entry's data, not by its position, which
  // depends on where the year starts.
  f.CmbMonth->setCurrentIndex(f.CmbMonth->findData(11));
  test::PressKey(Qt::Key_R, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return f.List.RowCount() == 2; }));
  EXPECT_EQ(Column(f.List, "BillDate"), (std::vector<std::string>{"15/11/2024", "30/11/2024"}));
  EXPECT_EQ(Column(f.List, "MAmt"), (std::vector<std::string>{"6000.00", "0.00"}));
  EXPECT_EQ(Column(f.List, "FeeRate"), (std::vector<std::string>{"0.50", "0.50"}));
  // 6000 at 0.5 % = 30.00; the return of 1000 on the 16th neither lowers it nor makes a row.
  EXPECT_EQ(Column(f.List, "MFee"), (std::vector<std::string>{"30.00", "0.00"}));
  EXPECT_EQ(Total(f.List, "MPay"), "444.00");
  // October: nothing bought or paid, no rows and nothing in the footers.
  f.CmbMonth->setCurrentIndex(f.CmbMonth->findData(10));
  test::PressKey(Qt::Key_R, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return f.List.RowCount() == 0; }));
  // The footers must fall back to zero with the rows, not keep November's sums.
  EXPECT_EQ(Total(f.List, "TAmt"), "0.00");
}

// A rice mill's year of November to October: August is the August of the
// year's second calendar year, as the file's dates have it.
TEST_F(RiceMillForms, AMCStatementTakesTheMonthAmongTheYearsOwnDays) {
  // The year's bounds are globals, so they are kept here and put back at the end of the test.
  const QDate start = FinYearStart, end = FinYearEnd;
  const int fromYear = CurrentFromYear, toYear = CurrentToYear;
  FinYearStart = QDate(2024, 11, 1);
  FinYearEnd = QDate(2025, 10, 31);
  CurrentFromYear = 2024;
  CurrentToYear = 2025;
  // Both August bills carry the same year id, as Bill writes 2024 for each; only their dates tell
  // them apart. The screen must pick August 2025, so 800.00 appears and 999.00 does not.
  Bill("trn_Purc", "P", "2025-08-11", dealer, "P-8", {{paddy, 40, 800}});
  Bill("trn_Purc", "P", "2024-08-11", dealer, "P-9", {{paddy, 99, 999}});  // before the year: no bill of it
  {
    TFormRM_AMCPurchase f(nullptr, QDate(2025, 8, 20));
    Show(f);
    EXPECT_EQ(f.CmbMonth->currentText(), "August");
    test::PressKey(Qt::Key_R, Qt::AltModifier);
    // EXPECT is used here and not ASSERT, which would leave the test at once and skip the lines
    // that restore the year.
    EXPECT_TRUE(test::WaitUntil([&] { return f.List.RowCount() == 1; }));
    EXPECT_EQ(Column(f.List, "BillDate"), std::vector<std::string>{"11/08/2025"});
    EXPECT_EQ(Column(f.List, "MAmt"), std::vector<std::string>{"800.00"});
    // November is the year's first month.
    f.CmbMonth->setCurrentIndex(f.CmbMonth->findData(11));
    test::PressKey(Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return f.List.RowCount() == 2; }));
    EXPECT_EQ(Column(f.List, "BillDate"), (std::vector<std::string>{"15/11/2024", "30/11/2024"}));
  }
  // Reached after the block above has closed, so the form is gone before the year changes under
  // it.
  FinYearStart = start;
  FinYearEnd = end;
  CurrentFromYear = fromYear;
  CurrentToYear = toYear;
}

TEST_F(RiceMillForms, BRegisterDetailAndSummaryWithTheYieldStatements) {
  // Both modes run through the same checks, since they show the same movements and differ only in
  // how these are split into rows and in the seller's columns.
  for (const char* mode : {"S", "D"}) {
    SCOPED_TRACE(mode);
    TFormRM_BRegister f(nullptr, mode, kTenthDecember);
    Show(f);
    EXPECT_EQ(f.windowTitle(), mode == std::string("D") ? "B Register (Detail)" : "B Register (Summary)");
    EXPECT_EQ(f.cxDateFrom->date(), QDate(2024, 12, 1));
    EXPECT_EQ(f.cxDateTo->date(), QDate(2024, 12, 31));
    // Until a period has been accepted there is nothing to compute a yield from or to export.
    EXPECT_FALSE(f.btnYield1->isEnabled() || f.btnYield2->isEnabled() || f.btnExport->isEnabled());
    EXPECT_EQ(GridColumnShown(f.List.Grid(), "PU_Name"), f.Detail());
    EXPECT_EQ(GridColumnShown(f.List.Grid(), "PU_Farmer"), f.Detail());
    EnterPeriod(f);
    // By line there is the opening row, 7 purchase lines, 5 milling lines and 5 sale lines, 18 in
    // all; by day the opening row and the 5th, 10th and 20th.
    ASSERT_EQ(f.List.RowCount(), f.Detail() ? 18 : 4);
    EXPECT_TRUE(f.btnYield1->isEnabled() && f.btnYield2->isEnabled() && f.btnExport->isEnabled());
    const int last = f.List.RowCount() - 1;
    EXPECT_EQ(f.List.Cell(0, "Op_P").toStdString(), "900.00");
    EXPECT_EQ(f.List.Cell(0, "Op_PM").toStdString(), "4.00");
    EXPECT_EQ(f.List.Cell(last, "B_P").toStdString(), "940.50");
    // Rice: 350 at the start + 10 bought + 95 milled - 52 sold = 403. The 1 returned on the 21st
    // is left out and gives that day no row.
    EXPECT_EQ(f.List.Cell(last, "B_R").toStdString(), "403.00");
    const std::pair<const char*, const char*> footers[] = {
        {"PU_Farmer", "70.50"}, {"PU_Dealer", "130.00"}, {"PU_P", "200.50"}, {"PU_R", "10.00"},
        {"PRD_P", "150.00"},    {"PRD_R", "95.00"},      {"PRD_PM", "1.00"}, {"S_P", "10.00"},
        {"S_R", "52.00"},       {"S_BR", "5.00"},        {"S_B", "3.00"},    {"S_PM", "0.00"}};
    for (const auto& [field, text] : footers) EXPECT_EQ(Total(f.List, field), text) << field;
    if (f.Detail()) {
      // A line of an item of no group: its seller and bill, no quantity.
      EXPECT_EQ(f.List.Cell(5, "PU_Name").toStdString(), "Kanu Patel");
      // Row 5 is the sacks line of P-5, after the opening row, two lines of P-2, P-3 and P-4.
      EXPECT_EQ(f.List.Cell(5, "PU_BillNo").toStdString(), "P-5");
      EXPECT_EQ(f.List.Cell(5, "PU_P").toStdString(), "");
      EXPECT_EQ(f.List.Cell(3, "PU_Name").toStdString(), "Ramesh");  // the cash bill's own party
      test::SaveScreen(&f, "TFormRM_BRegister", true);
    }
    // Unchecking Bran hides its five columns only.
    f.ChkGroup[kBran]->setFocus();
    test::PressKey(Qt::Key_Space);
    for (const char* field : {"Op_B", "PU_B", "PRD_B", "S_B", "B_B"}) EXPECT_FALSE(GridColumnShown(f.List.Grid(), field));
    // B_BR is broken rice, whose name is close to bran's B_B, so it must stay when bran goes.
    EXPECT_TRUE(GridColumnShown(f.List.Grid(), "B_BR"));
    // Hiding a column leaves its sum in place: the 3 of bran sold are still counted.
    EXPECT_EQ(Total(f.List, "S_B"), "3.00");

    // Yield-1, then Yield-2: the same stock, no U/M, the milling of Yield-1 plus its U/M.
    struct TYieldCase {
      Qt::Key key;
      bool unaccounted;
      const char *milling, *riceYield, *bran;
    } const yields[] = {{Qt::Key_1, true, "142.11", "66.85", "3.52"}, {Qt::Key_2, false, "150.00", "63.33", "3.33"}};
    // Each yield is the product over that statement's milling: rice 95 / 142.11 = 66.85 % in
    // Yield-1 and 95 / 150 = 63.33 % in Yield-2.
    for (const TYieldCase& y : yields) {
      bool seen = false;
      // Set up before the click that opens the dialog. It reads the boxes and then closes the
      // dialog with Escape, and the flag shows afterwards that it really ran.
      test::WhenDialogShows([&](QWidget* d) {
        auto* form = qobject_cast<TFormRM_Yield*>(d);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), "Yield Statement");
        EXPECT_EQ(form->Box("Opening Stock")->text(), "900.00");
        EXPECT_EQ(form->Box("(+) Purchase")->text(), "200.50");
        EXPECT_EQ(form->Box("(-) Closing Stock")->text(), "940.50");
        // Box gives null for a caption the form does not have, which is how Yield-2 proves to have
        // no U/M line.
        EXPECT_EQ(form->Box("(-) U/M") != nullptr, y.unaccounted);
        if (y.unaccounted) {
          EXPECT_EQ(form->Box("(-) U/M")->text(), "7.89");
        }
        EXPECT_EQ(form->Box("Milling of Paddy")->text(), y.milling);
        EXPECT_EQ(form->Box("Rice Production")->text(), "95.00");
        EXPECT_EQ(form->Box("Rice Yield (%)")->text(), y.riceYield);
        EXPECT_EQ(form->Box("Bran Yield (%)")->text(), y.bran);
        EXPECT_EQ(form->Box("Param (-) Opening Stock")->text(), "4.00");
        if (f.Detail() && y.unaccounted) test::SaveScreen(d, "TFormRM_Yield");
        seen = true;
        QTest::keyClick(d, Qt::Key_Escape);
      });
      f.btnYield1->setFocus();
      (y.key == Qt::Key_1 ? f.btnYield1 : f.btnYield2)->click();
      EXPECT_TRUE(seen);
      // The dialog took the activation with it, and the next keys must reach this screen again.
      f.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }

    // The export, read back: the shown columns under their headings.
    test::ShellRecorder shell;
    // Emptied first, so that the wait below can only end on the export started here.
    f.LastExport.clear();
    test::PressKey(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return !f.LastExport.empty(); }));
    const TSheetRows sheet = Exported(f.LastExport);
    EXPECT_EQ(sheet.RowCount(), f.List.RowCount());
    // The cell is compared as a number, because the sheet need not hold the grid's "940.50" text.
    EXPECT_EQ(std::stod(sheet.Cell(sheet.RowCount() - 1, sheet.RequireColumn("Closing\nPaddy"))), 940.5);
    EXPECT_EQ(sheet.ColumnOf("Closing\nBran"), -1);  // hidden, left out
    EXPECT_EQ(sheet.ColumnOf("Purchase Details\nFarmer/Dealer Name") >= 0, f.Detail());
  }
}

TEST_F(RiceMillForms, PeriodsDefaultToTodaysMonthAndStayInTheYear) {
  // Today's month placed in the open year.
  const struct {
    QDate today, from, to;
  } defaults[] = {{kTenthDecember, QDate(2024, 12, 1), QDate(2024, 12, 31)},
                  {QDate(2026, 2, 10), QDate(2025, 2, 1), QDate(2025, 2, 28)}};
  // The second case has a today beyond the open year: February 2026 becomes February 2025, with
  // its 28 days.
  for (const auto& d : defaults) {
    TFormRM_CRegister c(nullptr, d.today);
    EXPECT_EQ(c.cxDateFrom->date(), d.from);
    EXPECT_EQ(c.cxDateTo->date(), d.to);
    TFormRM_BRegister b(nullptr, "S", d.today);
    EXPECT_EQ(b.cxDateFrom->date(), d.from);
    EXPECT_EQ(b.cxDateTo->date(), d.to);
  }
  TFormRM_BRegister f(nullptr, "S", kTenthDecember);
  Show(f);
  const struct {
    QDate from, to;
    bool valid;
  } periods[] = {{QDate(2024, 3, 31), QDate(2024, 4, 30), false},
                 {QDate(2025, 3, 1), QDate(2025, 4, 1), false},
                 {QDate(2024, 12, 6), QDate(2024, 12, 5), false},
                 {QDate(2024, 12, 5), QDate(2024, 12, 5), true}};
  // The refused periods are one starting a day before the year, one ending a day after it and one
  // reversed. The valid one must come last: a refusal keeps what was built, so after a good period
  // the yield button would stay enabled and the check would fail.
  for (const auto& p : periods) {
    SCOPED_TRACE(p.from.toString().toStdString());
    f.cxDateFrom->setDate(p.from);
    f.cxDateTo->setDate(p.to);
    test::TExpectBoxes boxes;
    if (!p.valid) boxes.Expect("Invalid Date Range", mrOk);
    EnterPeriod(f);
    // The refused period leaves the register as it was: nothing built yet.
    EXPECT_EQ(f.btnYield1->isEnabled(), p.valid);
  }
  // One day, 5 December: its five purchase lines in one row after the opening row of the day.
  EXPECT_EQ(f.List.RowCount(), 1);
  // The single row is the day's own: 100 of P-2, 50 of P-3 and 30 of P-4.
  EXPECT_EQ(f.List.Cell(0, "PU_P").toStdString(), "180.00");

  // An empty register: no openings, nothing in April.
  Data().ExecSQL("DELETE FROM mst_ItemOp");
  // With the openings deleted, April holds nothing at all, since the first bill is of November.
  f.cxDateFrom->setDate(QDate(2024, 4, 1));
  f.cxDateTo->setDate(QDate(2024, 4, 30));
  EnterPeriod(f);
  EXPECT_EQ(f.List.RowCount(), 0);
  test::TExpectBoxes boxes;
  boxes.Expect("No Records", mrOk);
  // click() does nothing on a disabled button, so the expected box also shows that an accepted but
  // empty period leaves the button enabled.
  f.btnYield2->click();
}

TEST_F(RiceMillForms, CRegisterTabsByStateAndKindOfSeller) {
  TFormRM_CRegister f(nullptr, kTenthDecember);
  EXPECT_EQ(f.windowTitle(), "C Register");
  Show(f);
  ASSERT_EQ(f.cxPageControl->count(), 5);
  EXPECT_EQ(f.cxPageControl->tabText(3), "Bran");
  // Moved off paddy on purpose, so that the return to the first tab after the period is entered
  // can be seen.
  f.cxPageControl->setCurrentIndex(kRice);
  EnterPeriod(f);
  EXPECT_EQ(f.cxPageControl->currentIndex(), kPaddy);  // back on paddy, in its grid
  EXPECT_EQ(QApplication::focusWidget(), f.Tabs[kPaddy]->Grid());
  const TRiceGrid& paddy = *f.Tabs[kPaddy];
  EXPECT_EQ(Column(paddy, "BillDate"),
            (std::vector<std::string>{"01/12/2024", "05/12/2024", "10/12/2024", "20/12/2024"}));
  EXPECT_EQ(Column(paddy, "Opening"), (std::vector<std::string>{"900.00", "900.00", "1080.00", "950.50"}));
  // The four purchase columns split by farmer or dealer and by this state or another. Each
  // December seller falls into a different one: P-3 here, then P-2, P-6 and P-4, together 200.50.
  EXPECT_EQ(Column(paddy, "PU_FIn"), (std::vector<std::string>{"", "50.00", "", ""}));
  EXPECT_EQ(Column(paddy, "PU_DIn"), (std::vector<std::string>{"", "100.00", "", ""}));
  EXPECT_EQ(Column(paddy, "PU_FOut"), (std::vector<std::string>{"", "", "20.50", ""}));
  EXPECT_EQ(Column(paddy, "PU_DOut"), (std::vector<std::string>{"", "30.00", "", ""}));
  // On the 10th: 1080 + 20.50 bought - 150 milled = 950.50, which is the opening of the 20th.
  EXPECT_EQ(Column(paddy, "Closing"), (std::vector<std::string>{"900.00", "1080.00", "950.50", "940.50"}));
  EXPECT_EQ(Total(paddy, "PU_Total"), "200.50");
  EXPECT_EQ(Total(paddy, "Milling"), "150.00");
  EXPECT_EQ(Total(paddy, "Sales"), "10.00");
  const TRiceGrid& rice = *f.Tabs[kRice];
  // 50 sold to the dealer of state 27 and 2 to the account that is gone, which has no state and so
  // counts as outside.
  EXPECT_EQ(Column(rice, "S_Out"), (std::vector<std::string>{"", "", "", "52.00"}));
  EXPECT_EQ(Column(rice, "Closing"), (std::vector<std::string>{"350.00", "360.00", "455.00", "403.00"}));
  // The cash sale counts inside the state by the 24 on its bill, although the account itself has
  // 27.
  EXPECT_EQ(Total(*f.Tabs[kBran], "S_In"), "3.00");
  EXPECT_EQ(Total(*f.Tabs[kParam], "Prod"), "1.00");
  test::SaveScreen(&f, "TFormRM_CRegister", true);
}

// Every quantity of the registers, in every column and on every tab, in the
// one shape of their footers: no plain "4" or "30" beside "900.00".
TEST_F(RiceMillForms, EveryQuantityOfTheRegistersInOneShape) {
  TFormRM_BRegister detail(nullptr, "D", kTenthDecember), summary(nullptr, "S", kTenthDecember);
  TFormRM_CRegister days(nullptr, kTenthDecember);
  // The list holds plain pointers into the three forms, which must outlive it.
  std::vector<std::pair<std::string, const TRiceGrid*>> grids = {{"B detail", &detail.List},
                                                                 {"B summary", &summary.List}};
  for (int g = 0; g < kRiceGroups; ++g) grids.emplace_back(std::string("C ") + RiceGroupName(g), days.Tabs[g].get());
  for (TRiceReportScreen* f : std::initializer_list<TRiceReportScreen*>{&detail, &summary, &days}) {
    Show(*f);
    EnterPeriod(*f);
  }
  for (const auto& [name, grid] : grids) {
    SCOPED_TRACE(name);
    ASSERT_GT(grid->RowCount(), 0);
    int figures = 0;
    for (const TShownColumn& c : ShownColumns(grid->Grid())) {
      // Text and date columns have no quantity to check.
      if (!c.format.IsNumber() || c.format.figure == TFigure::Date) continue;
      for (int r = 0; r < grid->RowCount(); ++r) {
        const std::string text = grid->Cell(r, c.field.c_str()).toStdString();
        // A quantity of nothing is left blank in these grids, and a blank has no shape to compare.
        if (text.empty()) continue;
        ++figures;
        EXPECT_TRUE(IsShapedAs(text, kRiceFigure)) << c.field << " row " << r << ": " << text;
      }
    }
    // Without this count a grid of blanks alone would pass unnoticed.
    EXPECT_GT(figures, 0);
  }
}

TEST_F(RiceMillForms, TheMenusOpenTheRegisters) {
  // RunForm finds a screen by its name among the runners registered here.
  RegisterIndustryFormRunners();
  struct {
    const char* form;
    std::string mode, title;
  } const launches[] = {{"TFormRM_AMCPurchase", "", "AMC Purchase Statement"},
                        {"TFormRM_BRegister", "D", "B Register (Detail)"},
                        {"TFormRM_BRegister", "S", "B Register (Summary)"},
                        {"TFormRM_CRegister", "", "C Register"}};
  for (const auto& l : launches) {
    std::string shown;
    // Must be in place before RunForm, as it notes the title and closes the screen with Escape.
    test::WhenDialogShows([&](QWidget* d) {
      shown = d->windowTitle().toStdString();
      QTest::keyClick(d, Qt::Key_Escape);
    });
    TLaunchArgs args;
    // The mode alone separates the two B Registers, which share one form name; the other screens
    // get an empty one.
    args.Mode = l.mode;
    EXPECT_TRUE(RunForm(l.form, nullptr, args));
    EXPECT_EQ(shown, l.title);
  }
}

}  // namespace
}  // namespace tarn
