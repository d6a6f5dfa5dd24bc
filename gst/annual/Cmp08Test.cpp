#include "gst/annual/Cmp08.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "framework/GlobalVarUnit.h"
#include "gst/annual/CompositionFixture.h"
#include "gst/annual/FormCMP08.h"
#include "platform/Rounding.h"
#include "gst/annual/WorkbookCellsTestSupport.h"
#include "testsupport/ScreenChecks.h"
#include "testsupport/ShellRecorder.h"

namespace tarn {
namespace {

using test::CellOf;
using test::V;

// 2018-19 of a composition firm: sale bills and returns of the GST mode at
// composition rates 1 and 5 in quarters 1, 2 and 4, the self invoices of two
// quarters, and bills no quarter takes (the VAT mode, another year).
class Cmp08Year : public test::TCompositionFixture {
 protected:
  void SetUp() override {
    TCompositionFixture::SetUp();
    OpenYear(2018);
    CurrentFirmName = "Tarn Kirana Stores";
    const int rice = Item("Rice", 1), wheat = Item("Wheat", 1), oil = Item("Oil", 5);
    // Quarter 1 (April to June 2018): two lines of 333.33, their halves rounded one by one.
    SaleBill("2018-06-30", "G", "S", {{wheat, 333.33}, {wheat, 333.33}});
    // Quarter 2: an item no longer in the masters has no composition rate.
    SaleBill("2018-07-01", "G", "S", {{oil, 100}, {99999, 50}});
    SelfInvoice("2018-08-20", 100, 0, 9, 9);
    // Quarter 4 (January to March 2019).
    SaleBill("2019-01-10", "G", "S", {{rice, 1000}});
    SaleBill("2019-02-05", "G", "S", {{wheat, 333.33}});
    SaleBill("2019-03-01", "G", "R", {{rice, 200}});
    SaleBill("2019-03-15", "V", "S", {{rice, 5000}});
    SelfInvoice("2019-02-28", 4000, 0, 360, 360);
    // January 2018 belongs to the year before, though in the same file.
    Doc("trn_Sale", {{"BillDate", V("2018-01-10")}, {"EntryMode", V("G")}, {"Flag", V("S")}});
    Data().Execute("UPDATE trn_Sale SET FinYearID = 2017 WHERE BillDate = '2018-01-10'");
  }
  void TearDown() override {
    CurrentFirmName.clear();
    TCompositionFixture::TearDown();
  }
  void SelfInvoice(const char* date, double gross, double igst, double cgst, double sgst) {
    Doc("trn_RCM", {{"BillDate", V(date)}, {"Type", V("G")}, {"Gross", V(gross)}, {"IGST", V(igst)},
                    {"CGST", V(cgst)}, {"SGST", V(sgst)}});
  }
  TCmp08Figures Quarter(int q) {
    const int year = q == 4 ? 2019 : 2018;
    const int first = q == 4 ? 1 : 3 * q + 1;
    return ComputeCmp08(Data(), 1, 2018, QDate(year, first, 1), QDate(year, first + 2, 1).addMonths(1).addDays(-1));
  }
  static std::string Shown(const TCmp08Amounts& a) {
    std::string text;
    for (double v : a) text += (text.empty() ? "" : " ") + FormatFloat("0.00", v);
    return text;
  }
};

TEST_F(Cmp08Year, EachQuarterTakesItsOwnBillsAndSelfInvoices) {
  struct TCase {
    int quarter;
    const char* outward;
    const char* inward;
  };
  const TCase cases[] = {
      {1, "666.66 0.00 3.34 3.34 0.00", "0.00 0.00 0.00 0.00 0.00"},
      {2, "150.00 0.00 2.50 2.50 0.00", "100.00 0.00 9.00 9.00 0.00"},
      {3, "0.00 0.00 0.00 0.00 0.00", "0.00 0.00 0.00 0.00 0.00"},
      // 1000 + 333.33 - 200; 5.00 + 1.67 - 1.00 on each side.
      {4, "1133.33 0.00 5.67 5.67 0.00", "4000.00 0.00 360.00 360.00 0.00"},
  };
  for (const TCase& c : cases) {
    const TCmp08Figures f = Quarter(c.quarter);
    EXPECT_EQ(Shown(f.outward), c.outward) << "quarter " << c.quarter;
    EXPECT_EQ(Shown(f.inward), c.inward) << "quarter " << c.quarter;
  }
}

TEST(Cmp08Totals, TaxPayableAddsTheTwoRowsAndPaidAddsTheInterest) {
  TCmp08Statement s;
  s.rows[3] = {0, 1.25, 50, 0, 0.5};  // interest typed
  s.Take({{1133.33, 0, 5.67, 5.67, 0}, {4000, 2.345, 360, 360, 0}});
  EXPECT_EQ(FormatFloat("0.00", s.Row(3)[kCmp08CGST]), "365.67");
  EXPECT_EQ(FormatFloat("0.000", s.Row(3)[kCmp08IGST]), "2.350");  // each sum rounded to two decimals
  EXPECT_EQ(FormatFloat("0.00", s.Row(5)[kCmp08CGST]), "415.67");
  EXPECT_EQ(FormatFloat("0.00", s.Row(5)[kCmp08IGST]), "3.60");
  EXPECT_EQ(FormatFloat("0.00", s.Row(5)[kCmp08Cess]), "0.50");
  EXPECT_EQ(s.Row(3)[kCmp08Value] + s.Row(5)[kCmp08Value], 0);  // taxable values are not totalled
}


TEST_F(Cmp08Year, TheScreenShowsTheQuarterTakesCorrectionsAndFillsTheWorkbook) {
  WriteTemplateFile(kCmp08Template, Cmp08TemplateSheets());
  TFormCMP08 f(nullptr, QDate(2019, 4, 10));  // April: the quarter before is January-March
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(f.QuarterNo, 4);
  EXPECT_EQ(f._EditYear->text(), "2019");
  // The firm's GSTIN kept in small letters shows as the return files it.
  EXPECT_EQ(f.statusPanels[2]->text(), "24AAAFT1234C1Z2");
  EXPECT_FALSE(f.ActExport_Excel->isEnabled());
  EXPECT_FALSE(f.Statement_Area->isVisible());
  test::PressKey(Qt::Key_G, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return f.ActExport_Excel->isEnabled(); }));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Report" / "Q4"));
  auto row = [&](int r) {
    std::string text;
    for (int c = r <= 2 ? kCmp08Value : kCmp08IGST; c < kCmp08Columns; ++c)
      text += (text.empty() ? "" : " ") + f.Box(r, c)->text().toStdString();
    return text;
  };
  EXPECT_EQ(row(1), "1133.33 0.00 5.67 5.67 0.00");
  EXPECT_EQ(row(2), "4000.00 0.00 360.00 360.00 0.00");
  EXPECT_EQ(row(3), "0.00 365.67 365.67 0.00");
  EXPECT_EQ(row(5), "0.00 365.67 365.67 0.00");
  EXPECT_FALSE(f.Box(3, kCmp08CGST)->isEnabled());

  // The user corrects row 1's value and types interest in central tax.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  ASSERT_EQ(QApplication::focusWidget(), f.cxSpinEdit[0]);
  test::TypeText(f.cxSpinEdit[0], "1200");
  for (int i = 0; i < 11; ++i) test::PressKey(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), f.Box(4, kCmp08CGST));
  test::TypeText(f.Box(4, kCmp08CGST), "50");
  EXPECT_EQ(row(5), "0.00 415.67 365.67 0.00");
  EXPECT_EQ(row(3), "0.00 365.67 365.67 0.00");
  test::PressKey(Qt::Key_Return);
  EXPECT_EQ(f.Box(4, kCmp08CGST)->text(), "50.00");
  EXPECT_EQ(f.Box(1, kCmp08Value)->text(), "1200.00");
  for (const std::string& fault : test::ScreenFaults(&f)) ADD_FAILURE() << fault;
  test::SaveScreen(&f, "TFormCMP08");

  test::ShellRecorder shell;
  test::PressKey(Qt::Key_E, Qt::AltModifier);
  const std::filesystem::path target = dir / "Report" / "CMP08_Q4.xlsx";
  ASSERT_TRUE(test::WaitUntil([&] { return !f.LastWorkbook.empty(); }));
  ASSERT_EQ(f.LastWorkbook, target);
  EXPECT_EQ(shell.opened, std::vector<std::filesystem::path>{target});
  TWorkbookReader book(target);
  EXPECT_EQ(CellOf(book, 1, 4, 2), "Financial Year : 2018-19");
  EXPECT_EQ(CellOf(book, 1, 5, 2), "Quarter : 4");
  EXPECT_EQ(CellOf(book, 1, 6, 15), "24AAAFT1234C1Z2");
  EXPECT_EQ(CellOf(book, 1, 7, 15), "TARN KIRANA STORES");
  EXPECT_EQ(CellOf(book, 1, 8, 15), "TARN KIRANA STORES");
  auto sheetRow = [&](int r) {
    std::string text;
    for (int column : {21, 26, 31, 36, 41}) text += CellOf(book, 1, r, column) + "|";
    return text;
  };
  // U, Z, AE, AJ, AO; the corrected value reaches U14. The amounts are
  // number cells in the "0.00" format, so they add up and show as the screen.
  EXPECT_EQ(sheetRow(14), "1200|0|5.67|5.67|0|");
  EXPECT_EQ(sheetRow(15), "4000|0|360|360|0|");
  EXPECT_EQ(sheetRow(16), "|0|365.67|365.67|0|");
  EXPECT_EQ(sheetRow(17), "|0|50|0|0|");
  EXPECT_EQ(sheetRow(18), "|0|415.67|365.67|0|");
  TWorkbookEditor cells(target);
  for (int r = 14; r <= 18; ++r)
    for (int column : {21, 26, 31, 36, 41}) {
      if (column == 21 && r > 15) continue;  // the totals have no taxable value
      const auto content = cells.Content(1, r, column);
      EXPECT_TRUE(content.number) << r << ":" << column << " " << content.text;
      EXPECT_EQ(content.format, "0.00") << r << ":" << column;
    }
  EXPECT_EQ(CellOf(book, 1, 14, 3), "Outward supplies (including exempt supplies)");  // the template's caption stays

  // Cancel: the quarter is picked again, the amounts wait for Go.
  QTest::mouseClick(f.btnCancel, Qt::LeftButton);
  EXPECT_FALSE(f.PeriodLocked());
  EXPECT_FALSE(f.ActExport_Excel->isEnabled());
  EXPECT_EQ(Shown(f.Figures.outward), "0.00 0.00 0.00 0.00 0.00");
  // Quarter 2 after it: the typed interest stays.
  f._EditQtr->setValue(2);
  f.ActGo->trigger();
  EXPECT_EQ(row(1), "150.00 0.00 2.50 2.50 0.00");
  EXPECT_EQ(row(5), "0.00 61.50 11.50 0.00");
  // Esc in a box of the statement closes the screen, as everywhere outside a
  // return's tree; the statement is kept nowhere.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.Box(4, kCmp08CGST)->setFocus();
  test::PressKey(Qt::Key_Escape);
  EXPECT_TRUE(test::WaitUntil([&] { return !f.isVisible(); }));
}

TEST_F(Cmp08Year, AMissingTemplateIsToldAndNothingIsWritten) {
  TFormCMP08 f(nullptr, QDate(2019, 4, 10));
  f.ActGo->trigger();
  test::ShellRecorder shell;
  test::TExpectBoxes boxes;
  boxes.Expect("Missing File: " + (dir / "Template" / kCmp08Template).string(), mrOk);
  f.ActExport_Excel->trigger();
  EXPECT_FALSE(std::filesystem::exists(dir / "Report" / "CMP08_Q4.xlsx"));
  EXPECT_TRUE(shell.opened.empty());
  EXPECT_TRUE(f.ActExport_Excel->isEnabled());
}

}  // namespace
}  // namespace tarn
