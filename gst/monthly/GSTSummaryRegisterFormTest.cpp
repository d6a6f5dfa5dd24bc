#include "gst/monthly/GSTSummaryRegisterForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <fstream>
#include <system_error>

#include "gst/sales/ChallanSummary.h"
#include "gst/sales/Gstr1Fixture.h"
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

class ChallanSummary : public test::Gstr1Fixture {
 protected:
  void Challan(const std::string& date, const std::string& tag, const std::string& taxType, double net,
               std::vector<std::pair<std::string, TValue>> amounts = {}) {
    std::vector<std::pair<std::string, TValue>> columns = {
        {"FirmID", I(1)},        {"FinYearID", I(2024)}, {"Tag", T(tag)}, {"PayDate", T(date)},
        {"TaxType", T(taxType)}, {"Category", T("GST")}, {"Net", N(net)}};
    for (auto& a : amounts) columns.push_back(a);
    Insert("trn_PayRec", columns);
  }
  // The first sheet's rows as "row:A|B|..." up to the last filled cell.
  std::vector<std::string> Sheet(const std::filesystem::path& file) {
    TWorkbookReader book(file);
    const TSheetRows s = book.Sheet(book.SheetNames().at(0));
    std::vector<std::string> out;
    for (int r = 0; r < s.RowCount(); ++r) {
      std::string line = std::to_string(s.SheetRow(r)) + ":";
      for (int c = 0; c < 22; ++c) line += (c ? "|" : "") + s.Cell(r, c);
      while (line.back() == '|') line.pop_back();
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(ChallanSummary, EveryTaxChallanInDateOrderWithItsTwentyAmounts) {
  Challan("2024-05-20", "P", "Tax", 1500, {{"T_CGST", N(500)}, {"T_SGST", N(500)}, {"I_CGST", N(500)}});
  Challan("2024-04-20", "P", "Tax", 1000, {{"T_IGST", N(1000)}});
  Challan("2024-06-20", "P", "Tax", 30.5, {{"O_Cess", N(30.5)}});
  Challan("2024-05-01", "P", "None", 99);  // a GST payment that is no tax challan
  Challan("2024-05-02", "R", "Tax", 77);   // a receipt
  WriteGstSpreadsheetTemplates(dir / "Template");
  test::ShellRecorder shell;
  CurrentFromYear = 2024;
  CurrentToYear = 2025;
  TFormGSTSummaryRegister f(nullptr, "CHALLAN");
  EXPECT_EQ(f.windowTitle(), "Challan Summary Register");
  Show(f);
  test::SaveScreen(&f, "TFormGSTSummaryRegister");
  ASSERT_TRUE(test::WaitUntil([&] { return f.isActiveWindow() && QApplication::focusWidget(); }));
  test::PressKey(Qt::Key_P, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return !shell.opened.empty(); }));
  EXPECT_EQ(f.ChallanFileName, dir / "Report" / "GSTR3B_Challan_Summary.xlsx");
  EXPECT_EQ(shell.opened.back(), f.ChallanFileName);
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.ActPreview->isEnabled());
  const std::string zeros4 = "0.00|0.00|0.00|0.00";
  const std::vector<std::string> rows = Sheet(f.ChallanFileName);
  ASSERT_EQ(rows.size(), 8u);  // row 1, the title, names the reader's columns
  EXPECT_EQ(rows[0], "2:Firm Name|Shree Traders");
  EXPECT_EQ(rows[1], "3:GSTIN|24ABCDE1234F1Z6");
  EXPECT_EQ(rows[2], "4:Year|2024-25");
  EXPECT_EQ(rows[5], "8:20/04/2024|1000.00|1000.00|0.00|0.00|0.00|" + zeros4 + "|" + zeros4 + "|" + zeros4 + "|" + zeros4);
  EXPECT_EQ(rows[6], "9:20/05/2024|1500.00|0.00|500.00|500.00|0.00|0.00|500.00|0.00|0.00|" + zeros4 + "|" + zeros4 +
                         "|" + zeros4);
  EXPECT_EQ(rows[7], "10:20/06/2024|30.50|" + zeros4 + "|" + zeros4 + "|" + zeros4 + "|" + zeros4 +
                         "|0.00|0.00|0.00|30.50");

  // Run again for a firm without GSTIN and without challans: B3 blank, no
  // row from 8 on, nothing of the first run left.
  Data().ExecSQL("DELETE FROM trn_PayRec");
  FirmGSTIN.clear();
  CurrentFromYear = 2019;
  CurrentToYear = 2020;
  f.ActPreview->trigger();
  const std::vector<std::string> empty = Sheet(f.ChallanFileName);
  ASSERT_EQ(empty.size(), 5u);
  EXPECT_EQ(empty[1], "3:GSTIN");
  EXPECT_EQ(empty[2], "4:Year|2019-20");

  // Without the template the failure is told and the dialog closes; the
  // earlier run's file is neither refilled nor opened as this run's.
  const std::filesystem::path templ = dir / "Template" / kChallanTemplate;
  const std::string missing = "Cannot copy " + templ.string() + " to " + f.ChallanFileName.string() + ": " +
                              std::make_error_code(std::errc::no_such_file_or_directory).message();
  const std::string earlier = test::ReadFile(f.ChallanFileName);
  std::filesystem::remove(templ);
  shell.opened.clear();
  {
    test::TExpectBoxes boxes;
    boxes.Expect(missing);
    f.ActPreview->trigger();
  }
  EXPECT_TRUE(shell.opened.empty());
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(test::ReadFile(f.ChallanFileName), earlier);
}

// A workbook that cannot be filled is told, the dialog closes and the shell
// opens the template's copy as it stands; without the template and without
// an earlier file there is nothing to open.
TEST_F(ChallanSummary, AFailedFillIsToldAndTheDialogCloses) {
  test::ShellRecorder shell;
  const std::filesystem::path templ = dir / "Template" / kChallanTemplate;
  std::filesystem::create_directories(templ.parent_path());
  std::ofstream(templ) << "not a workbook";
  TFormGSTSummaryRegister f(nullptr, "CHALLAN");
  Show(f);
  {
    test::TExpectBoxes boxes;
    boxes.Expect("");  // the workbook reader's own words
    f.ActPreview->trigger();
  }
  EXPECT_FALSE(f.isVisible());
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened.back(), f.ChallanFileName);
  EXPECT_EQ(test::ReadFile(f.ChallanFileName), "not a workbook");

  std::filesystem::remove(templ);
  std::filesystem::remove(f.ChallanFileName);
  shell.opened.clear();
  TFormGSTSummaryRegister again(nullptr, "CHALLAN");
  Show(again);
  {
    test::TExpectBoxes boxes;
    boxes.Expect("Cannot copy " + templ.string() + " to " + (dir / "Report" / "GSTR3B_Challan_Summary.xlsx").string() + ": " +
                 std::make_error_code(std::errc::no_such_file_or_directory).message());
    again.ActPreview->trigger();
  }
  EXPECT_FALSE(again.isVisible());
  EXPECT_TRUE(shell.opened.empty());
  EXPECT_FALSE(std::filesystem::exists(again.ChallanFileName));
}

}  // namespace
}  // namespace tarn
