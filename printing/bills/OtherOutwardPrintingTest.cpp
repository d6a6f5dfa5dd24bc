// The other outward supply printing: the print data of its three layouts
// (the half page against a golden file worked out by hand, the fillers and
// the heading of the full pages, the cash buyer, the rates of either tax) and
// the dialog driven to TarnRep's PDF in each layout.
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>

#include "framework/MainConnections.h"
#include "platform/IniFile.h"
#include "printing/bills/OtherOutwardFixture.h"
#include "printing/bills/OtherOutwardPrintingForm.h"
#include "printing/bills/PrintingDialogTestSupport.h"
#include "testsupport/PrintDataChecks.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::TExpectBoxes;

class OtherOutwardPrinting : public test::OtherOutwardFixture {
 protected:
  TOtherOutwardPrintData Build(long long bill, int format, int copies = 1, int output = 1) {
    TBillRunChoices c;
    c.billIDs = {bill};
    for (const TFormatRow& row : OtherOutwardFormats())
      if (row.ID == format) c.format = row;
    c.output = output;
    c.copies = copies;
    return BuildOtherOutwardPrintData(c, MainConnections().Conn, MainConnections().Conn_Data);
  }
  static bool Has(const std::vector<std::string>& keys, const std::string& line) {
    return std::find(keys.begin(), keys.end(), line) != keys.end();
  }
};

TEST_F(OtherOutwardPrinting, TheHalfPageInTwoCopiesIsWrittenAsWorkedOut) {
  const TOtherOutwardPrintData run = Build(bill1, 3, 2);
  EXPECT_EQ(run.identifier, "OTHEROUTWARD_Half");
  const std::string got = test::Lines(run.data, dir.path()), expected = test::Golden("OOS1_Format-3_2Copies.golden");
  EXPECT_EQ(got, expected) << test::FirstDifference(got, expected);
}

TEST_F(OtherOutwardPrinting, TheFullPagesTheCashBuyerAndTheRatesOfEitherTax) {
  struct Case {
    long long* bill;
    int format;
    std::vector<std::string> master;  // lines the MASTER holds
    bool logoFile;
  };
  const std::vector<Case> cases = {
      {&bill1, 1, {"SrNo=33", "Heading=True", "LogoPrint=False", "CGSTRt=9.00 %", "IGSTRt=0.00 %",
                   "Invoice=Tax Invoice - Debit Memo"}, true},
      // Pre-printed stationery: no heading, no logo.
      {&bill1, 2, {"SrNo=33", "Heading=False", "LogoPrint=False", "Party=Mehta Traders"}, false},
      // The cash bill prints its cash party: the address lines one each, the city in Add5, no phone.
      {&bill2, 1, {"Party=Ramesh Patel", "Add1=14 Laxmi Road", "Add2=Budhwar Peth", "Add4=Opp. Post Office",
                   "Add5=Pune : 411002", "State=27-MAHARASHTRA", "GSTIN=", "CGSTRt=0.00 %", "SGSTRt=0.00 %",
                   "IGSTRt=18.00 %", "IGSTAmt=90.00", "NetAmt=590.00", "InvNo=2",
                   "InWords=Rupees Five Hundred Ninety Only.", "Invoice=Tax Invoice - Cash Memo"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("format " + std::to_string(c.format) + " bill " + std::to_string(*c.bill));
    const TOtherOutwardPrintData run = Build(*c.bill, c.format);
    EXPECT_EQ(run.identifier, "OTHEROUTWARD");
    const auto master = test::SectionKeys(run.data, "MASTER-1");
    for (const std::string& line : c.master) EXPECT_TRUE(Has(master, line)) << line;
    EXPECT_EQ(std::any_of(master.begin(), master.end(), [](const std::string& l) { return l.rfind("LogoFile=", 0) == 0; }),
              c.logoFile);
    EXPECT_EQ(test::SectionKeys(run.data, "DETAIL-1-33"), std::vector<std::string>{"SrNo=33"});
    EXPECT_TRUE(test::SectionKeys(run.data, "DETAIL-1-34").empty());
  }
  // An income account without an HSN code prints its SAC code; one with neither prints none.
  EXPECT_TRUE(Has(test::SectionKeys(Build(bill2, 1).data, "DETAIL-1-1"), "HSN=997212"));
  Data().Execute("UPDATE mst_Party SET SACCode = NULL WHERE mainID = :id", {{":id", TValue{rent}}});
  EXPECT_TRUE(Has(test::SectionKeys(Build(bill2, 1).data, "DETAIL-1-1"), "HSN="));
  // A firm without bank details writes no bank lines; the screen writes no output line.
  System().Execute("UPDATE mst_Firm SET Bank1 = NULL WHERE FirmID = 1");
  const TOtherOutwardPrintData screen = Build(bill1, 1, 1, 0);
  EXPECT_TRUE(test::SectionKeys(screen.data, "Header").empty());
  const auto master = test::SectionKeys(screen.data, "MASTER-1");
  EXPECT_FALSE(std::any_of(master.begin(), master.end(), [](const std::string& l) { return l.rfind("Bank", 0) == 0; }));
}

TEST_F(OtherOutwardPrinting, EachLayoutOfTheDialogPrintsTheBillThroughTarnRep) {
  TFormOtherOutwardPrinting d(nullptr, bill1, false);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_EQ(d.windowTitle(), "OtherOutward Printing");
  ASSERT_EQ(d.CmbFormat->count(), 3);
  EXPECT_EQ(d.CmbFormat->currentText(), "Format-1 (Full Page)");
  ASSERT_EQ(d.CmbOutput->count(), 4);  // no e-mail
  EXPECT_EQ(d.CmbSignature->currentText(), "No");
  struct Case {
    const char* layout;
    bool heading;
  };
  for (const Case& c : {Case{"Format-1", true}, Case{"Format-2", false}, Case{"Format-3", true}}) {
    SCOPED_TRACE(c.layout);
    test::ChooseByKeys(d.CmbFormat, c.layout);
    test::ChooseByKeys(d.CmbOutput, "PDF");
    fs::remove(Pdf());
    {
      TExpectBoxes boxes;
      test::PressProcess();
    }
    int pages = 0;
    const QString text = test::PdfText(Pdf(), &pages);
    EXPECT_EQ(pages, 1);
    for (const char* part : {"Mehta Traders", "24BBBPM5678B1Z2", "Consultancy for June", "998311", "CGST 9.00 % 90.00",
                             "SGST 9.00 % 90.00", "1000.00", "1180.00", "Rupees One Thousand One Hundred Eighty Only.",
                             "Tax Invoice - Debit Memo"})
      EXPECT_TRUE(text.contains(part)) << part << " in " << text.toStdString();
    EXPECT_EQ(text.contains("12 Ring Road Near Station"), c.heading) << text.toStdString();
  }
  EXPECT_TRUE(fs::is_empty(dir / "DAT"));
  const TIniFile last(LastIniPath);
  EXPECT_EQ(last.ReadString("OtherOutward", "Format", ""), "3");
  EXPECT_EQ(last.ReadString("OtherOutward", "Output", ""), "1");
  EXPECT_EQ(last.ReadString("OtherOutward", "Copies", ""), "1");

  // The next dialog takes the remembered choices; the cash bill prints its cash party with IGST.
  TFormOtherOutwardPrinting two(nullptr, bill2, false);
  EXPECT_EQ(two.CmbFormat->currentText(), "Format-3 (Half-Page)");
  EXPECT_EQ(two.CmbOutput->currentText(), "PDF");
  fs::remove(Pdf());
  {
    TExpectBoxes boxes;
    two.ActPreview->trigger();
  }
  const QString text = test::PdfText(Pdf());
  for (const char* part : {"Ramesh Patel", "14 Laxmi Road", "27-MAHARASHTRA", "997212", "IGST 18.00 % 90.00", "590.00",
                           "Tax Invoice - Cash Memo"})
    EXPECT_TRUE(text.contains(part)) << part << " in " << text.toStdString();
  test::SaveScreen(&d, "TFormOtherOutwardPrinting");
}

}  // namespace
}  // namespace tarn
