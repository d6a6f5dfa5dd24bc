// The printing of sale bills entered in VAT mode: the print data of a bill
// against a golden file worked out by hand, the copies, the pre-printed
// layout, the cash customer, the inter-state bill and a bill without lines,
// and the dialog driven by keys to TarnRep's PDF in both layouts, a long bill
// breaking onto a second page with its totals once.
#include "printing/bills/VATBillPrintingForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "documents/DocumentServices.h"
#include "framework/MainConnections.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "printing/bills/PrintingDialogTestSupport.h"
#include "testsupport/PrintDataChecks.h"
#include "testsupport/SaleBillsFixture.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::Has;
using test::HasKey;
using test::PdfText;
using test::SectionKeys;
using test::TExpectBoxes;

// Bills of Shree Traders from before GST, entered in VAT mode:
//  V/7 to Mehta Traders: a shirt with a memo and its colour, two sarees, five
//      belts at a rate with paise; freight, a discount, VAT, additional VAT,
//      other additions and deductions, a round-off and a remark;
//  V/8 to Kulkarni Stores of Pune with central sales tax;
//  V/9 a cash bill to a walk-in customer, without lines.
class VATBillPrinting : public test::SaleBillsFixture {
 protected:
  void SetUp() override {
    SaleBillsFixture::SetUp();
    fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
    System().Execute("UPDATE mst_Firm SET FirmName = 'Shree Traders', GSTNo = '24111222333', CSTNo = '24111222333C',"
                     " LogoFile = 'shree.bmp' WHERE FirmID = 1");
    Data().Execute("UPDATE mst_Party SET GSTNo = '24570123456' WHERE mainID = :id", {{":id", TValue{mehta}}});
    v7 = Vat({{"BillNo", 7LL}, {"BillNo1", "V/7"}, {"BillDate", "2016-05-10"}, {"PartyID", mehta},
              {"VATType", "Tax"}, {"Amount", 8312.5}, {"Add1", 100.0}, {"Less1", 50.0}, {"CGST", 415.63},
              {"SGST", 83.13}, {"VATAdd", 10.0}, {"VATLess", 5.0}, {"ROff", -0.26}, {"Net", 8866.0},
              {"Remark1", "Goods sent by road"}});
    Line(v7, {{"ItemID", shirt}, {"Quantity", 10.0}, {"Rate", 500.0}, {"Amount", 5000.0},
              {"ItemDesc", "Half sleeve\r\n[MASTER-9]\r\nSrNo=9"}, {"ExOth1", "Blue"}});
    Line(v7, {{"ItemID", saree}, {"Quantity", 2.0}, {"Rate", 1500.0}, {"Amount", 3000.0}});
    Line(v7, {{"ItemID", belt}, {"Quantity", 5.0}, {"Rate", 62.5}, {"Amount", 312.5}});
    v8 = Vat({{"BillNo", 8LL}, {"BillNo1", "V/8"}, {"BillDate", "2016-05-11"}, {"PartyID", kulkarni},
              {"VATType", "Retail"}, {"Amount", 1000.0}, {"IGST", 20.0}, {"Net", 1020.0}});
    Line(v8, {{"ItemID", saree}, {"Quantity", 0.5}, {"Rate", 2000.0}, {"Amount", 1000.0}});
    v9 = Vat({{"BillNo", 9LL}, {"BillNo1", "V/9"}, {"BillDate", "2016-05-12"}, {"PartyID", cash},
              {"VATType", "Retail"}, {"cParty", "Ramesh Patel"}, {"cCity", "Navsari"}, {"cStateID", "11"},
              {"Amount", 0.0}, {"Net", 0.0}});
    RegisterVATBillPrintingRunner();
  }
  void TearDown() override {
    ClearDocumentServices();
    SaleBillsFixture::TearDown();
  }
  long long Vat(TColumns columns) {
    const long long id = Bill(std::move(columns));
    Data().Execute("UPDATE trn_Sale SET EntryMode = 'V' WHERE mainID = :id", {{":id", TValue{id}}});
    return id;
  }
  static TPrintDataWriter Build(long long bill, int format, int copies = 1) {
    TBillRunChoices c;
    c.billIDs = {bill};
    c.format = VATBillFormats().at(format - 1);
    c.output = 1;
    c.copies = copies;
    return BuildVATBillPrintData(c, MainConnections().Conn, MainConnections().Conn_Data);
  }
  // The sections of a copy from DETAIL-m-1 up, their keys in order.
  static std::vector<std::vector<std::string>> Details(const TPrintDataWriter& w, int m) {
    std::vector<std::vector<std::string>> out;
    for (int d = 1; !SectionKeys(w, DetailSection(m, d)).empty(); ++d) out.push_back(SectionKeys(w, DetailSection(m, d)));
    return out;
  }
  fs::path Pdf() const { return fs::path(ReportFolder) / "Invoice.pdf"; }
  long long v7 = 0, v8 = 0, v9 = 0;
};

TEST_F(VATBillPrinting, TheBillIsWrittenAsWorkedOut) {
  const std::string got = test::Lines(Build(v7, 1), dir.path()), expected = test::Golden("V7_Format-1.golden");
  EXPECT_EQ(got, expected) << test::FirstDifference(got, expected);
}

TEST_F(VATBillPrinting, CopiesThePrePrintedLayoutTheCashCustomerAndTheOtherTaxes) {
  // Two copies: the same sections twice, each copy named by the firm.
  const TPrintDataWriter two = Build(v7, 1, 2);
  EXPECT_EQ(Details(two, 1), Details(two, 2));
  ASSERT_EQ(Details(two, 2).size(), 15u);
  std::vector<std::string> first = SectionKeys(two, MasterSection(1)), second = SectionKeys(two, MasterSection(2));
  EXPECT_TRUE(Has(first, "Original=ORIGINAL"));
  EXPECT_TRUE(Has(second, "Original=DUPLICATE"));
  first.pop_back();
  second.pop_back();
  EXPECT_EQ(first, second);  // the rest alike
  EXPECT_FALSE(SectionKeys(two, DetailSection(3, 1)).size());

  // Pre-printed stationery: no heading, no logo, no logo file.
  const auto plain = SectionKeys(Build(v7, 2), MasterSection(1));
  EXPECT_TRUE(Has(plain, "LogoPrint=False"));
  EXPECT_TRUE(Has(plain, "Heading=False"));
  EXPECT_FALSE(HasKey(plain, "LogoFile"));

  // Central sales tax, no round-off row for none, the retail title.
  const TPrintDataWriter cst = Build(v8, 1);
  const auto lines = Details(cst, 1);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], (std::vector<std::string>{"SrNo=1", "SrNo1=1", "ItemName=Silk Saree", "HSN=5007", "Unit=NOS",
                                                "Qty=0.50", "Rate=2000", "Amt=1000.00"}));
  EXPECT_EQ(lines[3], (std::vector<std::string>{"SrNo=4", "ItemName1=CST", "Amt=20.00"}));
  const auto master = SectionKeys(cst, MasterSection(1));
  EXPECT_TRUE(Has(master, "Invoice=RETAIL INVOICE"));
  EXPECT_TRUE(Has(master, "TotQty=0.50"));
  EXPECT_TRUE(Has(master, "Add4=Phone: 020-2445566"));
  EXPECT_TRUE(Has(master, "Add5=EmailID : kulkarni@example.in"));

  // The walk-in customer of a cash bill; a bill without lines starts its summing rows at the first section.
  const TPrintDataWriter walkIn = Build(v9, 1);
  EXPECT_EQ(Details(walkIn, 1), (std::vector<std::vector<std::string>>{{"SrNo=1", "Amt=___________________"},
                                                                         {"SrNo=2", "Amt=0.00"}}));
  const auto customer = SectionKeys(walkIn, MasterSection(1));
  for (const char* key : {"SrNo=2", "Party=Ramesh Patel", "Add1=Navsari", "Add2=", "Add3=", "Add4=", "Add5=",
                          "State=GUJARAT", "TIN=", "TotQty=0", "InWords=Rupees Zero Only."})
    EXPECT_TRUE(Has(customer, key)) << key;
}

// The dialog by keys: each layout to a PDF read back; the choices come back
// the next time.
TEST_F(VATBillPrinting, BothLayoutsPrintThroughTarnRep) {
  struct Case {
    const char* format;
    bool heading;
  };
  for (const Case& c : {Case{"Format-1", true}, Case{"Format-2", false}}) {
    SCOPED_TRACE(c.format);
    for (long long bill : {v7, v8}) {
      fs::remove(Pdf());
      bool shown = false;
      test::WhenDialogShows([&](QWidget* w) {
        auto* d = qobject_cast<TFormVATBillPrinting*>(w);
        ASSERT_NE(d, nullptr);
        shown = true;
        EXPECT_EQ(d->windowTitle(), "Bill Printing (VAT)");
        EXPECT_EQ(d->CmbOutput->count(), 4);  // no e-mail
        test::ChooseByKeys(d->CmbFormat, c.format);
        test::ChooseByKeys(d->CmbOutput, "PDF");
        if (bill == v7 && c.heading) test::SaveScreen(d, "TFormVATBillPrinting");
        {
          TExpectBoxes none;
          test::PressProcess();
        }
        EXPECT_TRUE(d->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      });
      ASSERT_TRUE(RunVATBillPrinting(nullptr, TVATBillPrinting{"S", static_cast<int>(bill), false}));
      ASSERT_TRUE(shown);
      int pages = 0;
      const QString text = PdfText(Pdf(), &pages);
      EXPECT_EQ(pages, 1);
      const std::vector<const char*> parts =
          bill == v7 ? std::vector<const char*>{"TAX INVOICE", "TIN : 24111222333, CST : 24111222333C", "V/7",
                                                "10/05/2016", "Mehta Traders", "24570123456",
                                                "1 Cotton Shirt 6205 PCS 10 500 5000.00", "Half sleeve", "Colour: Blue",
                                                "2 Silk Saree 5007 NOS 2.00 1500 3000.00",
                                                "3 Leather Belt 4203 PCS 5 62.5 312.50",
                                                "(+) Freight 100.00", "(-) Discount 50.00", "VAT 415.63",
                                                "Addl.VAT 83.13", "Other Add 10.00", "Other Less 5.00",
                                                "Round off -0.26", "Goods sent by road", "8866.00",
                                                "Rupees Eight Thousand Eight Hundred Sixty Six Only.", "Page: 1 of 1"}
                     : std::vector<const char*>{"RETAIL INVOICE", "V/8", "Kulkarni Stores", "CST 20.00", "1020.00"};
      for (const char* part : parts) EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n in: " << text.toStdString();
      EXPECT_EQ(text.contains("12 Ring Road Near Station"), c.heading);
      EXPECT_TRUE(text.contains("Subject to Surat Jurisdiction"));  // the title stays without the heading
    }
  }
  const TIniFile last(LastIniPath);
  EXPECT_EQ(last.ReadString("VBill", "Format", ""), "2");
  EXPECT_EQ(last.ReadString("VBill", "Output", ""), "1");
  EXPECT_EQ(last.ReadString("VBill", "Copies", ""), "1");
  TFormVATBillPrinting again(nullptr, "S", v7, false);
  EXPECT_EQ(again.CmbFormat->currentText(), "Format-2 (General, Pre-Printed)");
  EXPECT_EQ(again.CmbOutput->currentText(), "PDF");
}

// Forty lines do not fit above the totals: the bill goes on on a second
// page, the totals printed once, at its end.
TEST_F(VATBillPrinting, ALongBillBreaksOntoTheNextPageWithItsTotalsOnce) {
  const long long v10 = Vat({{"BillNo", 10LL}, {"BillNo1", "V/10"}, {"BillDate", "2016-05-13"}, {"PartyID", mehta},
                              {"VATType", "Tax"}, {"Amount", 4000.0}, {"CGST", 200.0}, {"Net", 4200.0}});
  for (int i = 1; i <= 40; ++i)
    Line(v10, {{"ItemID", shirt}, {"Quantity", 1.0}, {"Rate", 100.0 + i}, {"Amount", 100.0 + i}});
  TFormVATBillPrinting d(nullptr, "S", v10, false);
  d.CmbOutput->setCurrentIndex(1);
  {
    TExpectBoxes none;
    d.ActPreview->trigger();
  }
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(QString::fromStdString(Pdf().string())), QPdfDocument::Error::None);
  ASSERT_EQ(pdf.pageCount(), 2);
  const QString one = pdf.getAllText(0).text(), two = pdf.getAllText(1).text();
  EXPECT_TRUE(one.contains("Cotton Shirt 6205 PCS 1 101 101.00"));
  EXPECT_TRUE(two.contains("Cotton Shirt 6205 PCS 1 140 140.00") || (one + two).contains("140 140.00"));
  EXPECT_TRUE(one.contains("Page: 1 of 2"));
  EXPECT_TRUE(two.contains("Page: 2 of 2"));
  EXPECT_EQ((one + two).count("** Net Bill Amount **"), 1);
  EXPECT_TRUE(two.contains("** Net Bill Amount **"));
  EXPECT_TRUE(two.contains("4200.00"));
  EXPECT_EQ((one + two).count("VAT 200.00"), 1);
}

}  // namespace
}  // namespace tarn
