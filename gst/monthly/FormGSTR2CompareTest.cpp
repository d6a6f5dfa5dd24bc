#include "gst/monthly/FormGSTR2Compare.h"

#include <gtest/gtest.h>

#include <QTest>

#include "framework/FormRegistry.h"
#include "gst/monthly/FormGSTR2.h"
#include "gst/monthly/Gstr2CompareFixture.h"
#include "gst/monthly/Gstr2Workbooks.h"
#include "platform/Workbook.h"
#include "testsupport/ShellRecorder.h"

namespace tarn {
namespace {

using test::GridText;
using test::kKarnataka;
using test::kMills;
using test::kPune;
using test::PressKey;
using test::TExpectBoxes;

// A sheet as read back, from its first filled row: cells joined by "|", rows by "\n".
std::string SheetText(const std::filesystem::path& file, const std::string& sheet) {
  const TSheetRows rows = TWorkbookReader(file).Sheet(sheet);
  std::string out;
  auto line = [](const std::vector<std::string>& cells) {
    std::string l;
    for (size_t c = 0; c < cells.size(); ++c) l += (c ? "|" : "") + cells[c];
    return l;
  };
  out = line(rows.Headers());
  for (int r = 0; r < rows.RowCount(); ++r) {
    std::vector<std::string> cells;
    for (int c = 0; c < rows.CellCount(r); ++c) cells.push_back(rows.Cell(r, c));
    out += "\n" + std::to_string(rows.SheetRow(r)) + ":" + line(cells);
  }
  return out;
}

class FormGSTR2CompareTest : public test::TGstr2CompareFixture {
 protected:
  void SetUp() override {
    TGstr2CompareFixture::SetUp();
    FirmGSTIN = "24ABCDE1234F1Z5";
    CurrentFirmName = "Shree Traders";
  }
  void TearDown() override {
    ClearFormRunners();
    FirmGSTIN.clear();
    CurrentFirmName.clear();
    TGstr2CompareFixture::TearDown();
  }
  static void Show(QWidget& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
};

// From the return's Matching: every supplier with its cross, our totals
// beside the portal's; Auto Compare asks the tolerance, then links the
// month's invoices (OI/1's 590.00 with the portal's 592.00 within 5) and
// ticks the suppliers whose invoices all found partners; the summary counts
// the accepted ones and those still waiting; the portal file waits for
// every supplier; the links are stored on both sides.
TEST_F(FormGSTR2CompareTest, TheSupplierCompareFromTheReturnsMatching) {
  MayOfEveryKind();
  Lock("trn_Purc", urd);
  RegisterGstr2FormRunner();
  const int b1 = Portal(kMills, "B/1", D(5), 3710.40, {{5, 3000.40, 0, 75, 75, 0}, {12, 500, 0, 30, 30, 0}});
  const int oi1 = Portal(kMills, "OI/1", D(19), 592, {{18, 500, 0, 45, 45, 0}});
  const int b2 = Portal(kPune, "B/2", D(6), 1769.70, {{18, 1499.70, 270, 0, 0, 0}}, "", 0, 0, 1, "19");
  Portal(kKarnataka, "K-1", D(7), 472, {{18, 400, 72, 0, 0, 0}}, "", 0, 0, 1, "15");
  TFormGSTR2 f(nullptr, "M", QDate(2019, 6, 15));
  Show(f);
  f._CmbMonth->setFocus();
  PressKey(Qt::Key_G, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return f.PeriodLocked() && f._TreeList->hasFocus(); }));

  bool shown = false;
  test::WhenDialogShows([&](QWidget* d) {
    auto* c = qobject_cast<TFormGSTR2_Compare1*>(d);
    ASSERT_NE(c, nullptr);
    shown = true;
    EXPECT_EQ(c->windowTitle(), "Business to Business GSTIN Compare");
    EXPECT_EQ(Gstr2CompareOf(c), &c->Compare);
    EXPECT_TRUE(c->cxGridList->hasFocus());
    EXPECT_FALSE(c->EditCompAmt->isEnabled());
    EXPECT_EQ(c->EditCompAmt->text(), "");
    EXPECT_EQ(GridText(c->cxGridList),
              "x|24AAACG1111A1Z1|4300.40|24AAACG1111A1Z1|4302.40\n"
              "x|27AAACP2222B1Z2|1769.70|27AAACP2222B1Z2|1769.70\n"
              "x|27AAACK4444D1Z4|112.00||\n"
              "x|24AAACF5555E1Z5|1120.00||\n"
              "x|24AAACH6666F1Z6|1180.00||\n"
              "x|||29AAACZ9999Z1Z9|472.00");
    EXPECT_EQ(c->ListTotals->Total("A_Amount")->text(), "8482.10");
    EXPECT_EQ(c->ListTotals->Total("D_Amount")->text(), "6544.10");

    bool asked = false;
    test::WhenDialogShows([&](QWidget* a) {
      asked = true;
      auto* tolerance = qobject_cast<TFormGSTR2_AutoCompare*>(a);
      ASSERT_NE(tolerance, nullptr);
      EXPECT_EQ(tolerance->windowTitle(), "Auto Compare");
      ASSERT_TRUE(tolerance->EditCompAmt->hasFocus());
      test::TypeText(tolerance->EditCompAmt, "5");
      test::SaveScreen(tolerance, "TFormGSTR2_AutoCompare");
      PressKey(Qt::Key_Escape);
    });
    PressKey(Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return asked && c->isActiveWindow() && c->cxGridList->hasFocus(); }));
    EXPECT_EQ(c->EditCompAmt->text(), "5.00");
    EXPECT_EQ(GridText(c->cxGridList),
              "v|24AAACG1111A1Z1|4300.40|24AAACG1111A1Z1|4302.40\n"
              "v|27AAACP2222B1Z2|1769.70|27AAACP2222B1Z2|1769.70\n"
              "x|27AAACK4444D1Z4|112.00||\n"
              "x|24AAACF5555E1Z5|1120.00||\n"
              "x|24AAACH6666F1Z6|1180.00||\n"
              "x|||29AAACZ9999Z1Z9|472.00");
    EXPECT_EQ(GridText(c->cxGridSum),
              "Accepted|3|5500.10|270.00|150.00|150.00|0.00|6072.10\n"
              "Pending|4|2500.00|84.00|150.00|150.00|0.00|2884.00\n"
              "* TOTAL *|3|5500.10|270.00|150.00|150.00|0.00|6072.10");
    EXPECT_EQ(c->Compare.PendingCount, 4);
    test::SaveScreen(c, "TFormGSTR2_Compare1");
    {
      TExpectBoxes boxes;
      boxes.Expect(kAllGstinNotMatched, mrOk);
      PressKey(Qt::Key_J, Qt::AltModifier);
      EXPECT_TRUE(test::WaitUntil([&] { return boxes.Shown().size() == 1; }));
    }
    ASSERT_TRUE(QTest::qWaitForWindowActive(c));
    PressKey(Qt::Key_Escape);
  });
  PressKey(Qt::Key_B, Qt::AltModifier);
  EXPECT_TRUE(test::WaitUntil([&] { return shown && f.isActiveWindow(); }));

  // Our invoices hold their partners' mainIDs, the portal's our PKs; the tolerance stays with the return.
  std::map<std::string, long long> ours;
  for (const TGstr2Invoice& m : f.Return.Sections.B2BR.rows) ours[m.InvNo] = m.PortalLinkID;
  EXPECT_EQ(ours, (std::map<std::string, long long>{
                      {"B/1", b1}, {"B/2", b2}, {"K/1", 0}, {"T/1", 0}, {"OI/1", oi1}, {"PY/1", 0}}));
  auto pk = [&](const char* number) {
    for (const TGstr2Invoice& m : f.Return.Sections.B2BR.rows)
      if (m.InvNo == number) return std::to_string(m.PK);
    return std::string("?");
  };
  EXPECT_EQ(PortalStates(), "B/1|" + pk("B/1") + "|A; OI/1|" + pk("OI/1") + "|A; B/2|" + pk("B/2") + "|A; K-1|0|");
  EXPECT_EQ(f.Return.CompAmt, 5.0);
}

// The status report of April 2018: a supplier's accepted pair, its invoice
// inserted alone and the portal's invoice still waiting, in this order, under
// the firm's GSTIN, name and period, in the month's folder; then, with every
// supplier decided, the portal file's gate opens (its dialog is not yet there).
TEST_F(FormGSTR2CompareTest, TheStatusReportAndTheGate) {
  UseYear(2018);
  gstr2.Period.FinYearID = 2018;
  gstr2.Period.PeriodNo = 4;
  gstr2.Period.PeriodYear = 2018;
  WriteGstr2Templates(dir.path());
  const int accepted = Own(kMills, "G-1", QDate(2018, 4, 5), 1180, {{18, 1000, 0, 90, 90, 0}});
  Own(kMills, "G-2", QDate(2018, 4, 6), 590, {{18, 500, 0, 45, 45, 0}});
  const int portal = Portal(kMills, "G-1", QDate(2018, 4, 5), 1180, {{18, 1000, 0, 90, 90, 0}}, "A", accepted);
  const int waiting = Portal(kMills, "G-3", QDate(2018, 4, 9), 236, {{18, 200, 0, 18, 18, 0}});
  gstr2.Sections.B2BR.rows[0].PortalLinkID = portal;
  gstr2.Sections.B2BR.rows[1].PortalLinkID = -1;
  gstr2.Sections.B2BR.rows[1].Status = "I";
  const std::filesystem::path folder = dir / "Report" / "April";
  test::ShellRecorder shell;
  TFormGSTR2_Compare1 c(nullptr, gstr2, folder);
  Show(c);
  PressKey(Qt::Key_E, Qt::AltModifier);
  const std::filesystem::path file = folder / "Compare_Status_Report.xlsx";
  ASSERT_TRUE(test::WaitUntil([&] { return c.LastReport == file; }));
  EXPECT_EQ(shell.opened, std::vector<std::filesystem::path>{file});
  const std::string g = std::string(kMills) + "|";
  EXPECT_EQ(SheetText(file, "Compare"),
            "Compare Status Report\n"
            "2:GSTIN|24ABCDE1234F1Z5\n"
            "3:Name|Shree Traders\n"
            "4:Period|April-2018\n"
            "5:Status|GSTIN|Our Inv.No.|Our Inv.Date|Our Inv.Amount|Our Taxable Value|Our IGST|Our CGST|Our SGST|"
            "Our Cess|Our State|GSTN Inv.No.|GSTN Inv.Date|GSTN Inv.Amount|GSTN Taxable Value|GSTN IGST|GSTN CGST|"
            "GSTN SGST|GSTN Cess|GSTN State\n"
            "6:Accepted|" + g + "G-1|05-Apr-18|1180.00|1000.00|0.00|90.00|90.00|0.00|24-Gujarat|"
            "G-1|05-Apr-18|1180.00|1000.00|0.00|90.00|90.00|0.00|24-Gujarat\n"
            "7:Inserted|" + g + "G-2|06-Apr-18|590.00|500.00|0.00|45.00|45.00|0.00|24-Gujarat" + std::string(9, '|') + "\n"
            "8:Pending|" + g + std::string(9, '|') + "G-3|09-Apr-18|236.00|200.00|0.00|18.00|18.00|0.00|24-Gujarat");
  EXPECT_TRUE(c.btnExport->isEnabled());
  {
    TExpectBoxes boxes;
    boxes.Expect(kAllGstinNotMatched, mrOk);
    PressKey(Qt::Key_J, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return boxes.Shown().size() == 1; }));
  }
  // Rejected alone, the waiting invoice decides the supplier.
  c.Compare.PortalInvoice(waiting)->LinkID = -1;
  c.Compare.PortalInvoice(waiting)->Status = "R";
  c.Compare.RefreshMatching(Data(), false);
  c.ShowCompare();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
  EXPECT_EQ(GridText(c.cxGridList), "v|24AAACG1111A1Z1|1770.00|24AAACG1111A1Z1|1416.00");
  {
    TExpectBoxes boxes;
    boxes.Expect("Coming Soon", mrOk);
    PressKey(Qt::Key_J, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return boxes.Shown().size() == 1; }));
  }
}

// An empty month: a summary of its total alone, a report without rows, and
// the gate open.
TEST_F(FormGSTR2CompareTest, AnEmptyMonth) {
  WriteGstr2Templates(dir.path());
  test::ShellRecorder shell;
  TFormGSTR2_Compare1 c(nullptr, gstr2, dir / "Report" / "May");
  Show(c);
  EXPECT_EQ(GridText(c.cxGridList), "");
  EXPECT_EQ(GridText(c.cxGridSum), "* TOTAL *|0|0.00|0.00|0.00|0.00|0.00|0.00");
  PressKey(Qt::Key_Return);  // no supplier to open
  PressKey(Qt::Key_E, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return !c.LastReport.empty(); }));
  EXPECT_EQ(SheetText(c.LastReport, "Compare").substr(0, 28), "Compare Status Report\n2:GSTI");
  EXPECT_EQ(TWorkbookReader(c.LastReport).Sheet("Compare").RowCount(), 4);  // the heading rows alone
  TExpectBoxes boxes;
  boxes.Expect("Coming Soon", mrOk);
  PressKey(Qt::Key_J, Qt::AltModifier);
  EXPECT_TRUE(test::WaitUntil([&] { return boxes.Shown().size() == 1; }));
}

}  // namespace
}  // namespace tarn
