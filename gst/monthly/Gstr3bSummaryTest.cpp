#include "gst/monthly/Gstr3bSummary.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <filesystem>

#include "gst/monthly/GSTSummaryRegisterForm.h"
#include "gst/monthly/Gstr3bFixture.h"
#include "gst/monthly/UtilizationRules.h"
#include "platform/Paths.h"
#include "testsupport/SaleBillsFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::V;

// A year of four utilization rows (April, May, July, January): a sale in
// April, a self invoice with an IGST of 1234.50 in July, a purchase in
// January, nothing in May; no row for June.
class Gstr3bSummary : public test::TGstr3bFixture {
 protected:
  void SetUp() override {
    TGstr3bFixture::SetUp();
    FirmGSTIN = "24ABCDE1234F1Z5";
    CurrentFirmName = "Shree Traders";
    // Streets, no third or fourth address line, the city with its pin code.
    FirmAddressLine1 = "Ring Road Udhna";
    FirmAddressLine2 = " ";
    FirmCityLine = "Surat : 395002";
    ReportFolder = (dir / "Report").string();
    fs::create_directories(ReportFolder);
    fs::create_directories(dir / "DAT");
    fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
    for (auto [month, date] : {std::pair{4, "2019-04-30"}, {5, "2019-05-31"}, {7, "2019-07-31"}, {1, "2020-01-31"}})
      Doc("trn_Util", {{"iMonth", V(month)}, {"TrDate", V(date)}, {"oITC_IGST", V(0.0)}, {"oITC_CGST", V(0.0)},
                       {"oITC_SGST", V(0.0)}});
    const long long sale = Sale(Party("Patel Traders", "11", "RR"), "GST", {{10000, 0, 900, 900}});
    Data().Execute("UPDATE trn_Sale SET BillDate = '2019-04-10' WHERE mainID = :id", {{":id", V(sale)}});
    Doc("trn_RCM", With(Taxes("BillDate", "2019-07-15", 1234.5, 0, 0), {{"Gross", V(5000.0)}}));
    Purchase("2020-01-12", "P", "GST", 0, 450, 450, 0, 0);
  }
  void TearDown() override {
    FirmGSTIN.clear();
    CurrentFirmName.clear();
    FirmAddressLine1.clear();
    FirmAddressLine2.clear();
    FirmCityLine.clear();
    TGstr3bFixture::TearDown();
  }
};

// The sections the printer gets, against the file worked out by hand: the
// months in the year's order, the total last, the reverse charge in whole
// rupees in its month and exact in the total.
TEST_F(Gstr3bSummary, TheMonthsWithAUtilizationRowAndTheTotalInThePrintData) {
  std::vector<std::pair<int, int>> steps;
  const TGstr3bSummary summary =
      BuildGstr3bSummary(Data(), [&](int done, int count) { steps.emplace_back(done, count); });
  ASSERT_TRUE(summary.Built) << summary.Refusal;
  EXPECT_EQ(summary.Months, (std::vector<int>{4, 5, 7, 1}));
  EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
  std::vector<std::string> lines = summary.Data.Lines();
  ASSERT_EQ(lines.back(), kPrintDataEndMarker);
  lines.pop_back();
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  EXPECT_EQ(text, test::ReadFile(fs::path(TARN_GOLDEN_DIR) / "3B.TPQ.golden"));

  // Without a GSTIN no such line; without any utilization row only the total, of zeros.
  FirmGSTIN.clear();
  Data().ExecSQL("DELETE FROM trn_Util");
  const TGstr3bSummary none = BuildGstr3bSummary(Data());
  ASSERT_TRUE(none.Built);
  const std::vector<std::string> empty = none.Data.Lines();
  EXPECT_EQ(std::vector<std::string>(empty.begin(), empty.begin() + 9),
            (std::vector<std::string>{"[Master]", "FirmName=Shree Traders", "FirmName2=Ring Road Udhna, Surat : 395002",
                                      "FY=2019-2020", "", "", "[Summary-1]", "SrNo=1", "Month=TOTAL"}));
  EXPECT_EQ(empty.size(), 9u + 35u + 1u);
  EXPECT_EQ(empty[9 + 6], "31d_2=0.00");
}

// The register by its keys: Alt+P prints through the report printer, whose
// PDF holds the four tables with a row per month; a month the return refuses
// stops the register with its reason, and nothing is printed.
TEST_F(Gstr3bSummary, TheRegisterPrintsFourTablesAndStopsAtARefusedMonth) {
  TFormGSTSummaryRegister f(nullptr, "3B");
  EXPECT_EQ(f.windowTitle(), "GST-3B Annual Summary Register");
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  ASSERT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() != nullptr; }));
  test::SaveScreen(&f, "TFormGSTSummaryRegister_3B");
  EXPECT_FALSE(f.cxProgressBar1->isVisible());
  test::PressKey(Qt::Key_P, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return !f.PrintedFile.empty(); }));
  EXPECT_EQ(f.PrintedFile.parent_path(), fs::path(ReportFolder));
  EXPECT_FALSE(f.cxProgressBar1->isVisible());
  EXPECT_TRUE(f.ActPreview->isEnabled());
  for (const auto& left : fs::directory_iterator(dir / "DAT"))  // the print data lives only while the printer runs
    EXPECT_FALSE(left.path().filename().string().ends_with("3B.TPQ")) << left.path();
  const QString text = test::PdfText(f.PrintedFile);
  for (const char* heading : {"(3.1.a) Outward taxable supplies", "(3.1.b) Outward taxable supplies (zero rated)",
                              "(4.A.3) Inward supplies liable to reverse charge", "(4.A.5) All other ITC",
                              "GSTR-3B Summary For The Financial Year 2019-2020", "GST No.: 24ABCDE1234F1Z5",
                              "Shree Traders Ring Road Udhna, Surat : 395002", "Page: 1 of 1"})
    EXPECT_EQ(text.count(heading), 1) << heading << "\n" << text.toStdString();
  for (const char* month : {"Apr", "May", "Jul", "Jan", "TOTAL"}) EXPECT_EQ(text.count(month), 4) << month;
  EXPECT_EQ(text.count("Jun"), 0);
  EXPECT_EQ(text.count("1234.50"), 1);  // the total's 3.1(d)
  EXPECT_EQ(text.count("1235.00"), 3);  // July's 3.1(d), July's and the total's 4(A)(3)
  EXPECT_TRUE(text.indexOf("(3.1.a)") < text.indexOf("(3.1.b)") && text.indexOf("(3.1.b)") < text.indexOf("(4.A.3)") &&
              text.indexOf("(4.A.3)") < text.indexOf("(4.A.5)"));

  // July's unregistered purchase not yet settled by its self invoice.
  Row("mst_Item", {{"ItemName", V("Cotton")}, {"FirmID", V(1)}, {"GSTRate", V(18.0)}});
  const long long urd = Purchase("2019-07-20", "P", "URD", 0, 0, 0, 0, 0);
  Data().Execute("UPDATE trn_PurcDetail SET ItemID = (SELECT MAX(mainID) FROM mst_Item) WHERE ParentID = :id",
                 {{":id", V(urd)}});
  const fs::path before = f.PrintedFile;
  fs::remove(before);
  {
    test::TExpectBoxes boxes;
    boxes.Expect(MonthText(7, 2019) + ": " + kReverseChargeRegenerate, mrOk);
    f.ActPreview->trigger();
  }
  EXPECT_TRUE(f.PrintedFile.empty());
  EXPECT_FALSE(fs::exists(before));
  EXPECT_TRUE(f.ActPreview->isEnabled());
}

}  // namespace
}  // namespace tarn
