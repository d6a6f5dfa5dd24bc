// The purchase bills' print data against files checked line by line with the
// rules of the layouts, the rules those files do not show (copies, the return's
// title, terms and original bill, the cash supplier, the layouts offered), the
// half-page layout that refuses a long bill, and one bill from the purchase
// form through the dialog to TarnRep's PDF, read back.
#include "printing/bills/PurchaseBillPrintData.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPdfDocument>
#include <QTest>

#include <fstream>
#include <sstream>

#include "documents/DocumentServices.h"
#include "documents/PurchaseForm.h"
#include "framework/FormRegistry.h"
#include "framework/MainConnections.h"
#include "platform/IniFile.h"
#include "printing/bills/PurchaseBillPrintingForm.h"
#include "testsupport/PrintDataChecks.h"
#include "testsupport/SaleBillsFixture.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::FirstDifference;
using test::Golden;
using test::Has;
using test::HasKey;
using test::Lines;
using test::TExpectBoxes;


TFormatRow Format(int id) {
  for (const auto& row : PurchaseBuiltInFormats())
    if (row.ID == id) return row;
  return {};
}

// The keys of a section as written, "key=value", in their order.
std::vector<std::string> Section(const TPurchaseBillPrintData& run, const std::string& name) {
  return test::SectionKeys(run.data, name);
}

// Two purchase bills of "Shree Traders": PB/11 from Mehta Traders of its own
// state, three lines at 5 % and 18 % (two of one HSN code and rate), carriage
// and a discount, a colour under the shirts, a round-off and a remark; DN/3, a
// return to Kulkarni Stores of Pune against their bill K-77.
class PurchaseBillPrint : public test::SaleBillsFixture {
 protected:
  void SetUp() override {
    SaleBillsFixture::SetUp();
    System().Execute("INSERT INTO mst_Firm3 (FirmID) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM mst_Firm3 WHERE FirmID = 1)");
    System().Execute("UPDATE mst_Firm3 SET IsAdd1 = 'Yes', Add1 = 'Carriage', IsLess1 = 'Yes', Less1 = 'Rebate'"
                     " WHERE FirmID = 1");
    System().Execute("UPDATE mst_Firm4 SET IW_PIsReq2 = 'Yes', IW_PTitle2 = 'Bale No.' WHERE FirmID = 1");
    pb11 = Data("trn_Purc", {{"FirmID", 1LL}, {"FinYearID", static_cast<long long>(CurrentFinYearID)}, {"Flag", "P"}, {"BillNo1", "PB/11"},
                             {"BillDate", "2024-06-04"}, {"InvTypeID", "GST"}, {"DrCr", "Debit"}, {"PartyID", mehta},
                             {"Amount", 9000.0}, {"Add1", 200.0}, {"Less1", 100.0}, {"TotalAdjust", 100.0},
                             {"Gross", 9100.0}, {"CGST", 487.5}, {"SGST", 487.5}, {"ROff", 0.0}, {"Net", 10075.0},
                             {"IsRevCharge", "No"}, {"Remark1", "Received in 3 bales"}, {"EntryMode", "G"}});
    Line(pb11, {{"ItemID", shirt}, {"Quantity", 10.0}, {"Rate", 500.0}, {"Amount", 5000.0}, {"Add1", 200.0},
                {"Gross", 5200.0}, {"CGSTRt", 2.5}, {"CGSTAmt", 130.0}, {"SGSTRt", 2.5}, {"SGSTAmt", 130.0},
                {"Net", 5460.0}, {"IW_Col2", "B-1"}, {"ExOth1", "Sky Blue with white checks and a pocket, slim"}});
    Line(pb11, {{"ItemID", belt}, {"Quantity", 4.0}, {"Rate", 750.0}, {"Amount", 3000.0}, {"Less1", 100.0},
                {"Gross", 2900.0}, {"CGSTRt", 9.0}, {"CGSTAmt", 261.0}, {"SGSTRt", 9.0}, {"SGSTAmt", 261.0},
                {"Net", 3422.0}, {"IW_Col2", "B-2"}});
    Line(pb11, {{"ItemID", shirt}, {"Quantity", 2.0}, {"Rate", 500.0}, {"Amount", 1000.0}, {"Gross", 1000.0},
                {"CGSTRt", 2.5}, {"CGSTAmt", 96.5}, {"SGSTRt", 2.5}, {"SGSTAmt", 96.5}, {"Net", 1193.0},
                {"IW_Col2", "B-3"}});
    dn3 = Data("trn_Purc", {{"FirmID", 1LL}, {"FinYearID", static_cast<long long>(CurrentFinYearID)}, {"Flag", "R"}, {"BillNo1", "DN/3"},
                            {"BillDate", "2024-06-20"}, {"InvTypeID", "IGST"}, {"DrCr", "Debit"},
                            {"PartyID", kulkarni}, {"Amount", 1500.0}, {"Gross", 1500.0}, {"IGST", 270.0},
                            {"ROff", -0.4}, {"Net", 1769.6}, {"oBillNo", "K-77"}, {"oBillDate", "2024-05-30"},
                            {"EntryMode", "G"}});
    Line(dn3, {{"ItemID", belt}, {"Quantity", 2.0}, {"Rate", 750.0}, {"Amount", 1500.0}, {"Gross", 1500.0},
               {"IGSTRt", 18.0}, {"IGSTAmt", 270.0}, {"Net", 1770.0}});
  }
  void Line(long long bill, TColumns columns) {
    columns.emplace_back("ParentID", bill);
    Data("trn_PurcDetail", columns);
  }
  TPurchaseBillPrintData Build(long long bill, const std::string& flag, int format, int copies = 1) {
    TPurchaseBillPrintChoices c;
    c.flag = flag;
    c.billID = bill;
    c.format = Format(format);
    c.output = 1;
    c.copies = copies;
    return BuildPurchaseBillPrintData(c, MainConnections().Conn, MainConnections().Conn_Data);
  }
  long long pb11 = 0, dn3 = 0;
};

TEST_F(PurchaseBillPrint, TheGoldenFilesOfTwoLayouts) {
  for (auto [bill, flag, format, copies, golden] :
       {std::tuple{pb11, "P", 2, 1, "P11_Format-2.golden"}, std::tuple{dn3, "R", 9, 1, "DN3_Format-6A.golden"}}) {
    const TPurchaseBillPrintData run = Build(bill, flag, format, copies);
    const std::string expected = Golden(golden);
    EXPECT_FALSE(expected.empty()) << golden;
    const std::string written = Lines(run.data, dir.path());
    EXPECT_EQ(written, expected) << golden << ": " << FirstDifference(written, expected);
  }
}

TEST_F(PurchaseBillPrint, LayoutsDecideCopiesSummaryAndReport) {
  // Format-2 is one document with its copies as a number; Format-6A one document a copy.
  EXPECT_EQ(Build(pb11, "P", 2, 2).documents, 1);
  const TPurchaseBillPrintData shipped = Build(pb11, "P", 9, 3);
  EXPECT_EQ(shipped.documents, 3);
  EXPECT_EQ(shipped.identifier, "GSTBILL_SHIPPED_A");
  EXPECT_TRUE(Has(Section(shipped, "MASTER-2"), "Original=DUPLICATE"));
  EXPECT_TRUE(Has(Section(shipped, "MASTER-3"), "Copies=3"));
  EXPECT_FALSE(HasKey(Section(shipped, "SUMMARY-1-1"), "HSN")) << "the shipped layouts group by HSN but print none";
  // Format-2A groups by rate alone: the 5 % lines of both items are one row.
  const TPurchaseBillPrintData byRate = Build(pb11, "P", 5);
  EXPECT_EQ(byRate.identifier, "GSTBILL2A");
  EXPECT_TRUE(Has(Section(byRate, "SUMMARY-1-1"), "Gross=6200.00"));
  EXPECT_TRUE(Has(Section(byRate, "SUMMARY-1-2"), "Gross=2900.00"));
  EXPECT_TRUE(Has(Section(byRate, "SUMMARY-1-3"), "HSN=** Total **"));
  // The minimized layouts print no summary; their taxes stand in the rows under the items.
  const TPurchaseBillPrintData full = Build(pb11, "P", 14);
  EXPECT_EQ(full.identifier, "FULLBILL_A");
  EXPECT_FALSE(HasKey(Section(full, "SUMMARY-1-1"), "SrNo"));
  // A purchase says what it is and prints no terms; a return is the firm's debit note with its terms.
  const auto purchase = Section(Build(pb11, "P", 2), "MASTER-1");
  EXPECT_TRUE(Has(purchase, "Invoice=Purchase Invoice"));
  EXPECT_FALSE(HasKey(purchase, "Terms1"));
  const auto ret = Section(Build(dn3, "R", 2), "MASTER-1");
  EXPECT_TRUE(Has(ret, "Invoice=Purchase Return (Debit Note)"));
  EXPECT_TRUE(Has(ret, "Terms1=Goods once sold will not be taken back."));
  EXPECT_TRUE(Has(ret, "Ex1=Original Bill No. : <b>K-77</b> Dated : <b>30/05/2024</b>"));
  EXPECT_TRUE(Has(ret, "SumHead2=Inter State Tax"));
  EXPECT_FALSE(HasKey(ret, "SumHead1"));
}

// The bill's own fields print with the captions, switches and order the
// purchase form entered them under (the firm's purchase settings), not with
// the sale bill's.
TEST_F(PurchaseBillPrint, TheBillsOwnFieldsPrintUnderThePurchaseSettings) {
  System().Execute("UPDATE mst_Firm SET ExOthYN1 = 'Yes', ExOthHd1 = 'Sale Remark', ExDateYN1 = 'No' WHERE FirmID = 1");
  System().Execute("UPDATE mst_Firm3 SET ExOthYN1 = 'Yes', ExOthHd1 = 'Lorry No.', SeqO1 = 2,"
                   " ExDateYN1 = 'Yes', ExDateHd1 = 'Arrived On', SeqD1 = 1 WHERE FirmID = 1");
  Data().Execute("UPDATE trn_Purc SET ExOth1 = 'MH-12 AB 1234', ExDate1 = '2024-06-05' WHERE mainID = :id",
                 {{":id", pb11}});
  const auto master = Section(Build(pb11, "P", 2), "MASTER-1");
  EXPECT_TRUE(Has(master, "Ex1=Arrived On : <b>05/06/2024</b>"));
  EXPECT_TRUE(Has(master, "Ex2=Lorry No. : <b>MH-12 AB 1234</b>"));
  EXPECT_FALSE(HasKey(master, "Ex3"));
}

TEST_F(PurchaseBillPrint, ACashSupplierPrintsTheNameTypedOnTheBill) {
  Data().Execute("UPDATE trn_Purc SET PartyID = :c, cParty = 'Ramesh Patel', cCity = 'Navsari', cStateID = '11'"
                 " WHERE mainID = :id",
                 {{":c", cash}, {":id", pb11}});
  const auto master = Section(Build(pb11, "P", 2), "MASTER-1");
  EXPECT_TRUE(Has(master, "Party=Ramesh Patel"));
  EXPECT_TRUE(Has(master, "Add1=Navsari"));
  EXPECT_TRUE(Has(master, "Add2="));
  EXPECT_TRUE(Has(master, "Add5="));
}

TEST_F(PurchaseBillPrint, TheHalfPageRefusesALongBillAndTheFullPagePrintsIt) {
  for (int i = 0; i < 12; ++i)
    Line(dn3, {{"ItemID", belt}, {"Quantity", 1.0}, {"Rate", 750.0}, {"Amount", 750.0}, {"Gross", 750.0},
               {"IGSTRt", 18.0}, {"IGSTAmt", 135.0}, {"Net", 885.0}});
  EXPECT_TRUE(Build(dn3, "R", 13).notFitting) << "13 lines and the rows under them pass 15";
  EXPECT_FALSE(Build(dn3, "R", 14).notFitting);
  EXPECT_FALSE(Build(pb11, "P", 13).notFitting);
  // Through the dialog: told, and nothing is started.
  TFormBillPrintingPurchase d(nullptr, "R", static_cast<int>(dn3));
  ASSERT_TRUE(d.qFormat.Choose(13));
  TExpectBoxes boxes;
  boxes.Expect(kPurchaseReportCanNotFit, mrOk);
  EXPECT_FALSE(d.BuildPrintData());
}

TEST_F(PurchaseBillPrint, CessOrTCSLeavesTheLayoutsThatCarryThem) {
  const auto offered = [](const TFormBillPrintingPurchase& d) {
    std::vector<std::string> names;
    for (int i = 0; i < d.CmbFormat->count(); ++i) names.push_back(d.CmbFormat->itemText(i).toStdString());
    return names;
  };
  TFormBillPrintingPurchase all(nullptr, "P", static_cast<int>(pb11));
  EXPECT_EQ(offered(all).size(), 7u);
  EXPECT_EQ(all.CmbFormat->currentText(), "Format-2 (With Tax Summary)");
  EXPECT_FALSE(all.EditCopy->isEnabled()) << "Format-2 prints one copy";
  Data().Execute("UPDATE trn_Purc SET TCSAmt = 10 WHERE mainID = :id", {{":id", pb11}});
  TFormBillPrintingPurchase tcs(nullptr, "P", static_cast<int>(pb11));
  EXPECT_EQ(offered(tcs), (std::vector<std::string>{"Format-2 (With Tax Summary)", "Format-2A (With Tax Sum-up)",
                                                    "Format-2B (With Tax Sum-up, Pre-Printed)", "Format-6A (Shipped)",
                                                    "Format-7A (Shipped, Pre-Printed)"}));
  EXPECT_FALSE(tcs.CmbSignature->isEnabled());
  EXPECT_EQ(tcs.CmbSignature->currentText(), "No");
}

class PurchaseBillPdf : public PurchaseBillPrint {
 protected:
  void SetUp() override {
    PurchaseBillPrint::SetUp();
    fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
    RegisterPurchaseBillPrintingRunner();
  }
  void TearDown() override {
    ClearDocumentServices();
    PurchaseBillPrint::TearDown();
  }
};

TEST_F(PurchaseBillPdf, AReturnGoesFromThePurchaseFormThroughTheDialogToAPdf) {
  TFormPurchase f(nullptr, "R");
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  ASSERT_TRUE(f.btnPreview->isEnabled());
  ASSERT_EQ(f.qMainList.FieldByName("BillNo1").AsString(), "DN/3");
  bool shown = false;
  test::WhenDialogShows([&](QWidget* w) {
    auto* d = qobject_cast<TFormBillPrintingPurchase*>(w);
    ASSERT_NE(d, nullptr);
    shown = true;
    EXPECT_EQ(d->windowTitle(), "Bill Printing");
    EXPECT_EQ(d->Flag, "R");
    d->qFormat.Choose(9);  // Format-6A (Shipped)
    d->CmbOutput->setCurrentIndex(1);  // PDF
    test::SaveScreen(d, "TFormBillPrintingPurchase");
    {
      TExpectBoxes boxes;
      d->ActPreview->trigger();
    }
    EXPECT_TRUE(d->isVisible());
    d->reject();
  });
  f.btnPreview->click();
  ASSERT_TRUE(shown);
  EXPECT_EQ(TIniFile(LastIniPath).ReadString("Bill_P", "Format", ""), "9");
  EXPECT_EQ(TIniFile(LastIniPath).ReadString("Bill_P", "Output", ""), "1");
  std::vector<fs::path> pdfs;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(ReportFolder, ec))
    if (e.path().extension() == ".pdf") pdfs.push_back(e.path());
  ASSERT_EQ(pdfs.size(), 1u);
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(QString::fromStdString(pdfs[0].string())), QPdfDocument::Error::None);
  QString text;
  for (int i = 0; i < pdf.pageCount(); ++i) text += pdf.getAllText(i).text() + " ";
  EXPECT_TRUE(text.contains("Purchase Return (Debit Note)")) << text.toStdString();
  EXPECT_TRUE(text.contains("Kulkarni Stores"));
  EXPECT_TRUE(text.contains("DN/3"));
  EXPECT_TRUE(text.contains("1769.60"));
}

}  // namespace
}  // namespace tarn
