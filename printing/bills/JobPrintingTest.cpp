// The job-work bill printing: the print data of both layout families (rows,
// budgets, the tax summary, the document keys, golden files of one layout of
// each), the report identifiers, and the dialog driven by keys to TarnRep's
// PDF in every layout, read back.
#include "printing/bills/JobPrintingForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "documents/DocumentServices.h"
#include "framework/DocumentOutlets.h"
#include "framework/FormRegistry.h"
#include "framework/MainConnections.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "printing/BillPrintKit.h"
#include "printing/PrintValues.h"
#include "printing/ReportIdentifiers.h"
#include "printing/bills/BillPrintingForm.h"
#include "printing/bills/PrintingDialogTestSupport.h"
#include "testsupport/PrintDataChecks.h"
#include "testsupport/SaleBillsFixture.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::Golden;
using test::Has;
using test::HasKey;
using test::Lines;
using test::PdfText;
using test::SectionKeys;
using test::TExpectBoxes;

// Three job-work bills of Shree Traders, whose job-work additions are
// "Freight" and deductions "Discount", with a "Job Card" column and an
// order number on the bill:
//  J/1 to Mehta Traders within the state: dyeing with an addition, a memo and
//      a lot, printing of a long name, stitching at 18 % with a discount;
//      transport, LR, vehicle and a remark;
//  J/2 to Kulkarni Stores of Pune with integrated tax and a round-off;
//  J/3 a cash bill to a walk-in customer.
class JobPrinting : public test::SaleBillsFixture {
 protected:
  void SetUp() override {
    SaleBillsFixture::SetUp();
    fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
    Insert(System(), "mst_Firm1", {{"FirmID", 1LL}, {"J_IsAdd1", "Yes"}, {"J_Add1", "Freight"}, {"J_IsLess1", "Yes"},
                                   {"J_Less1", "Discount"}, {"J_ExOthYN1", "Yes"}, {"J_ExOthHd1", "Order No."},
                                   {"J_SeqO1", 1LL}});
    System().Execute("UPDATE mst_Firm4 SET IW_JIsReq1 = 'Yes', IW_JTitle1 = 'Job Card' WHERE FirmID = 1");
    const long long transport =
        std::get<long long>(Data().Scalar("SELECT mainID FROM mst_Transport WHERE TransportName = 'Patel Roadways'"));
    dyeing = Data("mst_Item", {{"ItemName", "Dyeing Charges"}, {"SACCode", "998821"}, {"SaleUnit1", "MTR"},
                               {"ItemDesi", "2"}, {"ExOthYN1", "Yes"}, {"ExOthHd1", "Lot"}, {"SeqO1", 1LL},
                               {"FirmID", 1LL}});
    printing = Data("mst_Item", {{"ItemName", kPrinting}, {"SACCode", "998822"}, {"SaleUnit1", "MTR"},
                                 {"ItemDesi", "2"}, {"FirmID", 1LL}});
    stitching = Data("mst_Item", {{"ItemName", "Stitching Charges"}, {"HSNCode", "9988"}, {"SaleUnit1", "PCS"},
                                  {"ItemDesi", "0"}, {"FirmID", 1LL}});

    j1 = Job({{"BillNo", 1LL}, {"BillNo1", "J/1"}, {"BillDate", "2024-07-02"}, {"InvTypeID", "GST"},
              {"DrCr", "Debit"}, {"PartyID", mehta}, {"Amount", 9400.0}, {"Add1", 120.0}, {"Less1", 50.0},
              {"TotalAdjust", 70.0}, {"Gross", 9470.0}, {"CGST", 298.5}, {"SGST", 298.5}, {"Net", 10067.0},
              {"TransportID", transport}, {"LRNo", "LR-901"}, {"LRDate", "2024-07-02"}, {"VehicleNo", "GJ05CD4321"},
              {"Remark1", "Delivered at Sachin GIDC"}, {"ExOth1", "PO-77"}});
    JobLine(j1, {{"ItemID", dyeing}, {"Quantity", 500.0}, {"Rate", 12.0}, {"Amount", 6000.0}, {"Add1", 120.0},
                 {"AddPer1", 2.0}, {"TotalAdjust", 120.0}, {"Gross", 6120.0}, {"CGSTRt", 2.5}, {"CGSTAmt", 153.0},
                 {"SGSTRt", 2.5}, {"SGSTAmt", 153.0}, {"Net", 6426.0}, {"IW_Col1", "JC-11"},
                 {"ItemDesc", "Reactive dyes\r\nNavy blue"}, {"ExOth1", "L-44"}});
    JobLine(j1, {{"ItemID", printing}, {"Quantity", 300.0}, {"Rate", 8.0}, {"Amount", 2400.0}, {"Gross", 2400.0},
                 {"CGSTRt", 2.5}, {"CGSTAmt", 60.0}, {"SGSTRt", 2.5}, {"SGSTAmt", 60.0}, {"Net", 2520.0},
                 {"IW_Col1", "JC-12"}});
    JobLine(j1, {{"ItemID", stitching}, {"Quantity", 40.0}, {"Rate", 25.0}, {"Amount", 1000.0}, {"Less1", 50.0},
                 {"LessPer1", 5.0}, {"TotalAdjust", -50.0}, {"Gross", 950.0}, {"CGSTRt", 9.0}, {"CGSTAmt", 85.5},
                 {"SGSTRt", 9.0}, {"SGSTAmt", 85.5}, {"Net", 1121.0}});

    j2 = Job({{"BillNo", 2LL}, {"BillNo1", "J/2"}, {"BillDate", "2024-07-05"}, {"InvTypeID", "IGST"},
              {"DrCr", "Debit"}, {"PartyID", kulkarni}, {"Amount", 3256.0}, {"Gross", 3256.0}, {"IGST", 195.3},
              {"ROff", -0.3}, {"Net", 3451.0}});
    JobLine(j2, {{"ItemID", dyeing}, {"Quantity", 250.5}, {"Rate", 12.0}, {"Amount", 3006.0}, {"Gross", 3006.0},
                 {"IGSTRt", 5.0}, {"IGSTAmt", 150.3}, {"Net", 3156.3}});
    JobLine(j2, {{"ItemID", stitching}, {"Quantity", 10.0}, {"Rate", 25.0}, {"Amount", 250.0}, {"Gross", 250.0},
                 {"IGSTRt", 18.0}, {"IGSTAmt", 45.0}, {"Net", 295.0}});

    j3 = Job({{"BillNo", 3LL}, {"BillNo1", "J/3"}, {"BillDate", "2024-07-06"}, {"InvTypeID", "GST"}, {"DrCr", "Cash"},
              {"PartyID", cash}, {"Amount", 100.0}, {"Gross", 100.0}, {"CGST", 9.0}, {"SGST", 9.0}, {"Net", 118.0},
              {"cParty", "Ramesh Patel"}, {"cCity", "Navsari"}, {"cStateID", "11"}});
    JobLine(j3, {{"ItemID", stitching}, {"Quantity", 4.0}, {"Rate", 25.0}, {"Amount", 100.0}, {"Gross", 100.0},
                 {"CGSTRt", 9.0}, {"CGSTAmt", 9.0}, {"SGSTRt", 9.0}, {"SGSTAmt", 9.0}, {"Net", 118.0}});
  }
  void TearDown() override {
    ClearDocumentServices();
    SaleBillsFixture::TearDown();
  }
  long long Job(TColumns columns) {
    columns.insert(columns.end(), {{"FirmID", 1LL}, {"FinYearID", static_cast<long long>(CurrentFinYearID)},
                                   {"Flag", "I"}, {"BookID", 0LL}, {"EntryMode", "G"}, {"IsAudit", 0LL},
                                   {"AdjAmt", 0.0}});
    return Data("trn_Job", columns);
  }
  void JobLine(long long bill, TColumns columns) {
    columns.emplace_back("ParentID", bill);
    Data("trn_JobDtl", columns);
  }
  static TFormatRow Format(int id) {
    for (const auto& row : JobBuiltInFormats())
      if (row.ID == id) return row;
    ADD_FAILURE() << "no layout " << id;
    return {};
  }
  static TJobBillPrintChoices Choices(std::vector<long long> bills, int format, bool itemwise = false,
                                      int copies = 1, double margin = 13.23) {
    TJobBillPrintChoices c;
    c.billIDs = std::move(bills);
    c.format = Format(format);
    c.output = 1;
    c.copies = copies;
    c.topMargin = margin;
    c.topMarginText = PrintPlain(margin);
    c.itemwiseDiscount = itemwise;
    return c;
  }
  static TJobBillPrintData Build(const TJobBillPrintChoices& c) {
    return BuildJobBillPrintData(c, MainConnections().Conn, MainConnections().Conn_Data);
  }
  static std::string Value(const TJobBillPrintData& run, const std::string& section, const std::string& key) {
    return TPrintDataReader::FromBytes(run.data.Bytes()).Value(section, key);
  }
  static int Sections(const TJobBillPrintData& run, int m) {
    int d = 0;
    while (TPrintDataReader::FromBytes(run.data.Bytes()).HasSection(DetailSection(m, d + 1))) ++d;
    return d;
  }
  fs::path Pdf(const std::string& name) const { return fs::path(ReportFolder) / (name + ".pdf"); }

  static constexpr const char* kPrinting = "Printing Charges on Cotton Fabric with Pigment Colours";
  long long dyeing = 0, printing = 0, stitching = 0;
  long long j1 = 0, j2 = 0, j3 = 0;
};

TEST_F(JobPrinting, TheGoldenPrintDataOfAGeneralAndATaxSummaryLayout) {
  struct Case {
    int format;
    bool itemwise;
    const char* golden;
  };
  for (const Case& c : {Case{1, true, "J1_Format-1.golden"}, Case{17, false, "J1_Format-5.golden"}}) {
    const TJobBillPrintData run = Build(Choices({j1}, c.format, c.itemwise));
    // The logo's path lies in the program folder, which is the test's scratch folder.
    const std::string got = Lines(run.data, dir.path()), expected = Golden(c.golden);
    EXPECT_EQ(got, expected) << c.golden << ": " << test::FirstDifference(got, expected);
    EXPECT_FALSE(run.notFitting) << c.golden;
    EXPECT_EQ(run.documentName, "J_1_Mehta_Traders");
    EXPECT_TRUE(NumberingFaults(TPrintDataReader::FromBytes(run.data.Bytes())).empty()) << c.golden;
  }
}

// What the general layouts write for the bills: the rows of item-wise or
// bill-level adjustments, narrow columns cut by the tax layout, the budgets
// with the margin, remarks and round-off, and the tax boxes.
TEST_F(JobPrinting, TheGeneralLayoutsRowsBudgetsAndBoxes) {
  struct Row {
    int d;
    std::vector<std::string> keys;  // beside SrNo
  };
  struct Case {
    const char* what;
    long long* bill;
    int format;
    bool itemwise;
    double margin;
    int sections;  // of document 1
    bool fits;
    std::vector<Row> rows;
    std::vector<std::string> master;
  };
  const std::vector<Case> cases = {
      {"full page, item-wise", &j1, 1, true, 13.23, 33, true,
       {{4, {"ItemName=<i>Lot: L-44</i>"}},
        {5, {"ItemName=(+) Freight (2%)", "Amt=120.00"}},
        {6, {"SrNo1=2", "ItemName=" + std::string(kPrinting)}},
        {8, {"ItemName=(-) Discount (5%)", "Amt=-50.00"}},
        {9, {}},
        {33, {"ItemName=Delivered at Sachin GIDC"}}},
       // Lines at 5 % and 18 %: no one rate beside the bill's taxes.
       {"SrNo=33", "Format=1", "ReportID=1", "TotAmt=9470.00", "CGSTTitle=CGST", "CGSTRt=", "CGSTAmt=298.50",
        "IGSTTitle=IGST", "IGSTRt=0 %", "Ex1=Transporter : <b>Patel Roadways</b>",
        "Ex2=LR/RR No.: <b>LR-901</b>, Date: <b>02/07/2024</b>, Vehicle No.: <b>GJ05CD4321</b>",
        "Ex3=Order No. : <b>PO-77</b>", "TotQty=840", "Remark1=Remarks :-", "ExCol1=Job Card",
        "fAdd4=Phone No.: 0261-2345678", "Invoice=Tax Invoice - Debit Memo", "Original=ORIGINAL"}},
      {"full page, bill-level", &j1, 1, false, 13.23, 33, true,
       {{6, {"SrNo1=3"}}, {7, {"ItemName1=(+) Freight", "Amt=120.00"}}, {8, {"ItemName1=(-) Discount", "Amt=-50.00"}},
        {9, {}}},
       {"SrNo=33"}},
      {"narrow columns of central tax: 14 characters", &j1, 11, true, 13.23, 31, true,
       {{1, {"SrNo1=1", "ItemName=Dyeing Charges"}},
        {5, {"ItemName=(+) Freight (2%)", "Adj=120.00"}},
        {6, {"SrNo1=2", "ItemName=Printing Charg"}},
        {7, {"ItemName=es on Cotton F"}},
        {9, {"ItemName=ment Colours"}},
        {11, {"ItemName=ges"}},
        {12, {"ItemName=(-) Discount (5%)", "Adj=50.00"}},
        {31, {"ItemName=Delivered at Sachin GIDC"}}},
       {"SrNo=31", "TotAmt1=9400.00", "TotAdj=70.00", "TotAmt2=9470.00", "TotCGST=298.50"}},
      {"narrow columns of integrated tax: 23 characters, a round-off", &j2, 11, false, 13.23, 31, true,
       {{2, {"SrNo1=2", "ItemName=Stitching Charges"}}, {30, {}}, {31, {"ItemName=Round off", "Net=-0.30"}}},
       {"SrNo=31", "Format=2", "TotIGST=195.30"}},
      {"a round-off and integrated tax in the boxes", &j2, 1, false, 13.23, 33, true, {{33, {}}},
       {"CGSTTitle=IGST", "CGSTRt=", "CGSTAmt=195.30", "SGSTTitle=Round Off", "SGSTRt=", "SGSTAmt=-0.30",
        "IGSTTitle=", "IGSTAmt="}},
      {"one rate on every line prints beside the tax", &j3, 1, false, 13.23, 33, true, {},
       {"CGSTRt=9 %", "SGSTRt=9 %", "IGSTTitle=IGST"}},
      {"a wide margin takes rows off", &j1, 2, true, 30, 27, true, {{26, {}}}, {"SrNo=27", "Heading=False"}},
      {"a narrow margin adds them", &j1, 1, true, 5, 35, true, {{34, {}}}, {"SrNo=35"}},
      {"the half page overflows", &j1, 3, true, 13.23, 9, false,
       {{8, {"ItemName=(-) Discount (5%)"}}, {9, {"ItemName=Delivered at Sachin GIDC"}}}, {"SrNo=9"}},
      {"the short half page keeps no remarks and no margin", &j1, 7, false, 30, 12, false,
       {{12, {"ItemName1=(-) Discount", "Amt=-50.00"}}}, {"SrNo=12", "TotAdj=70.00"}},
      {"a cash bill", &j3, 1, false, 13.23, 33, true, {},
       {"Party=Ramesh Patel", "Add1=Navsari", "Add2=", "Add5=", "State=24-GUJARAT", "GSTIN=",
        "Invoice=Tax Invoice - Cash Memo", "TotQty=4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TJobBillPrintData run = Build(Choices({*c.bill}, c.format, c.itemwise, 1, c.margin));
    EXPECT_EQ(Sections(run, 1), c.sections);
    EXPECT_EQ(run.notFitting, !c.fits);
    for (const Row& r : c.rows) {
      // A row without keys is a filler: SrNo alone.
      const auto got = SectionKeys(run.data, DetailSection(1, r.d));
      if (r.keys.empty()) {
        EXPECT_EQ(got, std::vector<std::string>{"SrNo=" + std::to_string(r.d)});
      }
      for (const auto& k : r.keys) EXPECT_TRUE(Has(got, k)) << r.d << ": " << k;
    }
    const auto master = SectionKeys(run.data, "MASTER-1");
    for (const auto& k : c.master) EXPECT_TRUE(Has(master, k)) << k;
  }
}

// The tax-summary layouts: the totals rows, the budget less the summary, the
// summary rows by HSN code and rate or by rate, and the document keys.
TEST_F(JobPrinting, TheTaxSummaryLayoutsTotalsSummaryAndDocument) {
  // Format-5A of the bill within the state: two rate rows, 5 % first, then the bill's own totals.
  const TJobBillPrintData byRate = Build(Choices({j1}, 18));
  EXPECT_EQ(byRate.identifier, "GSTBILL2A");
  EXPECT_EQ(SectionKeys(byRate.data, "SUMMARY-1-1"),
            (std::vector<std::string>{"SrNo=1", "Gross=8520.00", "Rate1=2.500%", "Amt1=213.00", "Rate2=2.500%",
                                      "Amt2=213.00"}));
  EXPECT_EQ(Value(byRate, "SUMMARY-1-2", "Rate1"), "9.000%");
  EXPECT_EQ(SectionKeys(byRate.data, "SUMMARY-1-3"),
            (std::vector<std::string>{"SrNo=3", "HSN=** Total **", "Gross=9470.00", "Amt1=298.50", "Amt2=298.50"}));
  // 25 rows less 9 kept for the totals and 2 + 4 for the summary: 7 line sections and 3 fillers.
  EXPECT_EQ(Sections(byRate, 1), 19);
  EXPECT_EQ(SectionKeys(byRate.data, "DETAIL-1-10"), std::vector<std::string>{"SrNo=10"});
  EXPECT_EQ(Value(byRate, "DETAIL-1-11", "ItemName"), "Delivered at Sachin GIDC");
  EXPECT_EQ(SectionKeys(byRate.data, "DETAIL-1-12"), (std::vector<std::string>{"SrNo=12", "Amt=-------------------"}));
  EXPECT_EQ(Value(byRate, "DETAIL-1-13", "Amt"), "9400.00");
  EXPECT_EQ(Value(byRate, "DETAIL-1-15", "ItemName1"), "(-) Discount");
  EXPECT_EQ(Value(byRate, "DETAIL-1-15", "Amt"), "50.00");
  EXPECT_EQ(Value(byRate, "DETAIL-1-17", "ItemName1"), "Taxable Amount");
  EXPECT_EQ(Value(byRate, "DETAIL-1-17", "Amt"), "9470.00");
  EXPECT_EQ(Value(byRate, "DETAIL-1-19", "ItemName1"), "SGST");

  // Integrated tax in 5B: whole rates, the inter-state head, a round-off row, the margin text.
  const TJobBillPrintData igst = Build(Choices({j2}, 19, false, 2, 20));
  EXPECT_EQ(SectionKeys(igst.data, "SUMMARY-1-2"),
            (std::vector<std::string>{"SrNo=2", "Gross=250.00", "Rate2=18.000%", "Amt2=45.00"}));
  EXPECT_EQ(Value(igst, "Header", "Top"), "20");
  const auto master = SectionKeys(igst.data, "MASTER-2");
  for (const char* k : {"SrNo=2", "Format=2", "SumHead2=Inter State Tax", "Heading=False", "LogoPrint=False",
                        "Original=DUPLICATE", "Copies=2", "InWordsTax=Rupees One Hundred Ninety Five And Thirty Paisa Only.",
                        "InWords=Rupees Three Thousand Four Hundred Fifty One Only.", "fAdd4=Ph.: 0261-2345678"})
    EXPECT_TRUE(Has(master, k)) << k;
  EXPECT_FALSE(HasKey(master, "SumHead1"));
  EXPECT_FALSE(HasKey(master, "LogoFile"));
  EXPECT_EQ(Value(igst, "DETAIL-2-1", "SrNo1"), "1");  // the second copy counts from 1 again
  // 25 rows less 4 kept (rule, amount, IGST, round-off), 2 + 4 for the summary and one for a 20 mm margin.
  EXPECT_EQ(SectionKeys(igst.data, "DETAIL-1-14"), std::vector<std::string>{"SrNo=14"});
  EXPECT_EQ(Value(igst, "DETAIL-1-15", "Amt"), "-------------------");
  EXPECT_EQ(Value(igst, "DETAIL-1-18", "ItemName1"), "Round off");

  // Format-5 sums by the items' HSN code and rate: the two services without
  // one share a row, which shows its first item's SAC code; 5C keeps no
  // summary and no room for one.
  const TJobBillPrintData byHSN = Build(Choices({j1}, 17));
  EXPECT_EQ(Value(byHSN, "SUMMARY-1-1", "HSN"), "998821");
  EXPECT_EQ(Value(byHSN, "SUMMARY-1-1", "Gross"), "8520.00");
  EXPECT_EQ(Value(byHSN, "SUMMARY-1-2", "HSN"), "9988");
  const TJobBillPrintData plain = Build(Choices({j1}, 20));
  EXPECT_FALSE(TPrintDataReader::FromBytes(plain.data.Bytes()).HasSection("SUMMARY-1-1"));
  EXPECT_EQ(Sections(plain, 1), 30);
  // Format-8D holds 15 rows: the 7 line sections and 9 closing rows pass it, nothing is padded.
  const TJobBillPrintData small = Build(Choices({j1}, 23));
  EXPECT_TRUE(small.notFitting);
  EXPECT_EQ(Sections(small, 1), 16);
}

TEST_F(JobPrinting, TheReportOfEveryLayoutAndTheDocumentName) {
  const std::map<int, std::string> expected = {
      {1, "JOBBILL"},           {2, "JOBBILL"},           {3, "JOBBILL_Half"},     {4, "JOBBILL_A"},
      {5, "JOBBILL_A"},         {6, "JOBBILL_Half_A"},    {7, "HALFBILL"},         {8, "HALFBILL1"},
      {9, "GSTBILL_SHIPPED"},   {10, "GSTBILL_SHIPPED"},  {11, "GSTBILL_G"},       {12, "GSTBILL_G"},
      {13, "GSTBILL_SHIPPED_A"}, {14, "GSTBILL_SHIPPED_B"}, {15, "GSTBILL_SHIPPED_A"}, {16, "GSTBILL_SHIPPED_B"},
      {17, "GSTBILL2"},         {18, "GSTBILL2A"},        {19, "GSTBILL2A"},       {20, "GSTBILL_2C"},
      {21, "HALFBILL_A"},       {22, "FULLBILL_A"},       {23, "HALFBILL1_A"},     {24, "GSTBILL_4E"},
      {25, "GSTBILL_4E"}};
  ASSERT_EQ(JobBuiltInFormats().size(), 25u);
  for (const auto& row : JobBuiltInFormats()) {
    EXPECT_EQ(JobReportIdentifier(row, 1), expected.at(row.ID)) << row.Description;
    EXPECT_NE(FindReportIdentifier(JobReportIdentifier(row, 1)), nullptr) << row.Description;
    EXPECT_EQ(JobFamilyOf(FormatName(row)) == TJobLayoutFamily::TaxSummary, row.ID >= 13) << row.Description;
  }
  // A user layout is the user's whatever its name says.
  EXPECT_EQ(JobReportIdentifier({101, "Format-5 Job Own", {}}, 1), "CUSTOM_JOB");
  // The general invoice follows the last bill: GST then IGST prints as integrated.
  const TJobBillPrintData both = Build(Choices({j2, j1}, 12));
  EXPECT_EQ(both.identifier, "GSTBILL_I");
  EXPECT_EQ(both.documents, 2);
  EXPECT_EQ(Value(both, "MASTER-1", "InvNo"), "J/1");  // by date
  EXPECT_EQ(both.documentName, "J_2_Kulkarni_Stores");
  // A cash bill names the walk-in customer; a bill that is gone is left out.
  const TJobBillPrintData cashBill = Build(Choices({j3, 999}, 1));
  EXPECT_EQ(cashBill.documentName, "J_3_Ramesh_Patel");
  EXPECT_EQ(cashBill.documents, 1);
}

// Two bills of a general layout without any addition or deduction, in two
// copies: the question comes before each bill, once, whatever it has; both
// print through TarnRep.
TEST_F(JobPrinting, TheItemwiseQuestionComesBeforeEachBillAlsoWithoutAdditionsOrDeductions) {
  TFormJobPrinting d(nullptr, std::to_string(j2) + "," + std::to_string(j3), false);
  d.CmbFormat->setCurrentIndex(d.CmbFormat->findText("Format-1 (Full Page)"));
  d.CmbOutput->setCurrentIndex(1);
  d.EditCopy->setValue(2);
  {
    TExpectBoxes boxes;
    boxes.Expect(kPrintItemwiseDiscount, mrOk).Expect(kPrintItemwiseDiscount, mrCancel);
    d.ActPreview->trigger();
  }
  int pages = 0;
  const QString text = PdfText(Pdf("J_2_"), &pages);
  EXPECT_EQ(pages, 4);  // two bills, two copies each
  for (const char* part : {"J/2", "J/3", "Kulkarni Stores", "Ramesh Patel", "3451.00", "118.00"})
    EXPECT_TRUE(text.contains(part)) << part << " in " << text.toStdString();
}

// The tax-summary layouts write a heading line only for a custom field with
// a value: a list field whose chosen value has no text gives none, and the
// next field takes its number.
TEST_F(JobPrinting, TheTaxSummaryHeadingLinesLeaveOutAFieldWithoutValue) {
  const long long colour = Data("mst_FlexMas", {{"Description", "Colour"}});
  const long long none = Data("trn_FlexMas", {{"ParentID", colour}, {"Description", ""}});
  System().Execute("UPDATE mst_Firm1 SET J_ExMasYN1 = 'Yes', J_ExMasID1 = :id, J_SeqM1 = 0 WHERE FirmID = 1",
                   {{":id", TValue{colour}}});
  Data().Execute("UPDATE trn_Job SET ExMasID1 = :v WHERE mainID = :id", {{":v", TValue{none}}, {":id", TValue{j1}}});
  const TJobBillPrintData run = Build(Choices({j1}, 17));
  EXPECT_EQ(Value(run, "MASTER-1", "Ex1"), "Order No. : <b>PO-77</b>");
  EXPECT_EQ(Value(run, "MASTER-1", "Ex2"), "");
  // Printed: the order number, no empty colour.
  TFormJobPrinting d(nullptr, std::to_string(j1), false);
  d.CmbFormat->setCurrentIndex(d.CmbFormat->findText("Format-5 (With Tax Summary)"));
  d.CmbOutput->setCurrentIndex(1);
  {
    TExpectBoxes boxes;
    d.ActPreview->trigger();
  }
  const QString text = PdfText(Pdf("J_1_Mehta_Traders"));
  EXPECT_TRUE(text.contains("Order No. : PO-77")) << text.toStdString();
  EXPECT_FALSE(text.contains("Colour :")) << text.toStdString();
}

// A firm in a union territory levies UTGST: its job-work bills name it so in
// the totals rows and the tax boxes, and the summary's heading is "UT Tax".
TEST_F(JobPrinting, AUnionTerritoryFirmNamesItsStateTaxUTGST) {
  IsUTState = true;
  struct TBack {
    ~TBack() { IsUTState = false; }
  } back;
  const TJobBillPrintData summed = Build(Choices({j1}, 18));
  EXPECT_EQ(Value(summed, "MASTER-1", "SumHead2"), "UT Tax");
  EXPECT_EQ(Value(summed, "DETAIL-1-19", "ItemName1"), "UTGST");
  EXPECT_EQ(Value(summed, "DETAIL-1-19", "Amt"), "298.50");
  EXPECT_EQ(Value(summed, "MASTER-1", "IsUT"), "True");
  const TJobBillPrintData general = Build(Choices({j1}, 1));
  EXPECT_EQ(Value(general, "MASTER-1", "SGSTTitle"), "UTGST");
  EXPECT_EQ(Value(general, "MASTER-1", "CGSTTitle"), "CGST");
  // Printed through TarnRep: the tax's name beside its amount.
  struct Case {
    const char* layout;
    bool asks;
    const char* part;
  };
  for (const Case& c : {Case{"Format-5A (With Tax Sum-up)", false, "UTGST 298.50"},
                        Case{"Format-1 (Full Page)", true, "UTGST"}}) {
    SCOPED_TRACE(c.layout);
    TFormJobPrinting d(nullptr, std::to_string(j1), false);
    d.CmbFormat->setCurrentIndex(d.CmbFormat->findText(c.layout));
    d.CmbOutput->setCurrentIndex(1);
    fs::remove(Pdf("J_1_Mehta_Traders"));
    {
      TExpectBoxes boxes;
      if (c.asks) boxes.Expect(kPrintItemwiseDiscount, mrCancel);
      d.ActPreview->trigger();
    }
    const QString text = PdfText(Pdf("J_1_Mehta_Traders"));
    EXPECT_TRUE(text.contains(c.part)) << text.toStdString();
    EXPECT_FALSE(text.contains("SGST")) << text.toStdString();
  }
}

// The user's layouts share CustomReport with the sale bills': each dialog
// lists every one of them, numbered from 101 in the folder's order; an empty
// file takes no number.
TEST_F(JobPrinting, EachDialogListsEveryUserLayout) {
  dir.Write("CustomReport/A.tqr", "{}");
  dir.Write("CustomReport/B.TQR", "{}");
  dir.Write("CustomReport/C empty.tqr", "");
  auto users = [](const std::vector<TFormatRow>& rows) {
    std::vector<std::pair<int, std::string>> found;
    for (const TFormatRow& r : rows)
      if (r.ID > 100) found.emplace_back(r.ID, r.Description);
    return found;
  };
  const std::vector<std::pair<int, std::string>> both = {{101, "A"}, {102, "B"}};
  TFormJobPrinting d(nullptr, std::to_string(j1), false);
  ASSERT_EQ(d.qFormat.Rows().size(), 27u);
  EXPECT_EQ(users(d.qFormat.Rows()), both);
  EXPECT_EQ(d.qFormat.Current().ID, 102);  // the user's, added last
  const TSaleFormatList sale(false, dir / "CustomReport");
  EXPECT_EQ(users(sale.Rows()), both);
}

// Every layout of the dialog prints the bill within the state through
// TarnRep; the PDF read back shows its title, lines, totals and pages.
TEST_F(JobPrinting, EveryLayoutPrintsTheBillThroughTarnRep) {
  dir.Write("CustomReport/Job Plain.tqr", R"json({"format": "TarnLayout", "version": 1,
    "bands": [{"type": "document", "height": 6, "items": [{"x": 0, "y": 0, "w": 190, "h": 6,
      "text": "Job bill [InvNo] for [Party] [NetAmt] [Invoice]"}]},
      {"type": "rows", "dataset": "dtl_Bill", "height": 5, "items": [{"x": 0, "y": 0, "w": 190, "h": 5,
      "text": "[ItemName]"}]}]})json");
  TFormJobPrinting d(nullptr, std::to_string(j1), false);
  ASSERT_EQ(d.CmbFormat->count(), 26);
  struct Case {
    const char* layout;
    const char* line;   // the first line as the layout prints it
    const char* total;  // the figures under the lines
    int pages;
    bool fits = true;   // the lines fit the layout's page
    bool captions = true;  // the rows under the items print their captions
  };
  // The lines as each kind of layout prints them: the job-work bills', the
  // general invoices' with their tax columns, the tax-summary ones'.
  const char* job = "1 Dyeing Charges 998821 MTR 500.00 12 6000.00";
  const char* jobExtra = "1 Dyeing Charges JC-11 998821 MTR 500.00 12 6000.00";
  const char* jobTotals = "(+) Freight 120.00 (-) Discount -50.00";
  const char* halfJobTotals = "120.00 -50.00";  // the half page prints no captions under the items
  const char* narrow = "1 Dyeing Charges 998821 MTR 500.00 12 6000.00 6120.00 2.5 153.00 2.5 153.00 6426.00";
  const char* narrowTotals = "Total 840 9400.00 70.00 9470.00 298.50 298.50 10067.00";
  const char* shipped = "1 Dyeing Charges 998821 5.00% 500.00 MTR 12 6000.00";
  const char* shippedExtra = "1 Dyeing Charges JC-11 998821 5.00% 500.00 MTR 12 6000.00";
  const char* summed = "1 Dyeing Charges 998821 5.00% 500.00 12 MTR 6000.00";
  const char* rows = "Taxable Amount 9470.00 CGST 298.50 SGST 298.50 ** Net Bill Amount ** 840 10067.00";
  const char* summary = "998821 8520.00 2.500% 213.00 2.500% 213.00 9988 950.00 9.000% 85.50 9.000% 85.50 ** Total ** 9470.00";
  const char* sumUp = "8520.00 2.500% 213.00 2.500% 213.00 950.00 9.000% 85.50 9.000% 85.50 ** Total ** 9470.00";
  const std::vector<Case> cases = {
      {"Format-1 (Full Page)", job, jobTotals, 1},
      {"Format-2 (Full Page, Pre-Printed)", job, jobTotals, 1},
      {"Format-3 (Half-Page)", job, halfJobTotals, 1, false, false},
      {"Format-1A (Full Page, With Extra Column)", jobExtra, jobTotals, 1},
      {"Format-2A (Full Page, Pre-Printed, With Extra Column)", jobExtra, jobTotals, 1},
      {"Format-3A (Half-Page, With Extra Column)", jobExtra, halfJobTotals, 1, false, false},
      {"Format-4C (General, Half-Page)", narrow, narrowTotals, 2, false},
      {"Format-4D (General, Half-Page) (One Page)", narrow, narrowTotals, 1, false},
      {"Format-6 (Shipped)", narrow, narrowTotals, 1},
      {"Format-7 (Shipped, Pre-Printed)", narrow, narrowTotals, 1},
      {"Format-4A (General)", narrow, narrowTotals, 1},
      {"Format-4B (General, Pre-Printed)", narrow, narrowTotals, 1},
      {"Format-6A (Shipped)", shipped, rows, 1},
      {"Format-6B (Shipped, With Extra Column)", shippedExtra, rows, 1},
      {"Format-7A (Shipped, Pre-Printed)", shipped, rows, 1},
      {"Format-7B (Shipped, Pre-Printed, With Extra Column", shippedExtra, rows, 1},
      {"Format-5 (With Tax Summary)", summed, summary, 1},
      {"Format-5A (With Tax Sum-up)", summed, sumUp, 1},
      {"Format-5B (With Tax Sum-up, Pre-Printed)", summed, sumUp, 1},
      {"Format-5C (With Extra Column)", "1 998821 Dyeing Charges JC-11 5.00% 500.00 MTR 12 6000.00", rows, 1},
      {"Format-8A (Minimized, Half-Page)", shipped, rows, 1},
      {"Format-8B (Minimized, Full-Page)", shipped, rows, 1},
      {"Format-8D (Minimized, Half-Page) (One Page)", shipped, rows, 1, false},
      {"Format-8E (With Extra Column)", shippedExtra, rows, 1},
      {"Format-8E (With Extra Column, Pre-Printed)", shippedExtra, rows, 1},
      {"Job Plain", "Reactive dyes", "Job bill J/1 for Mehta Traders 10067.00 Tax Invoice - Debit Memo", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const int at = d.CmbFormat->findText(c.layout);
    ASSERT_GE(at, 0);
    d.CmbFormat->setCurrentIndex(at);
    d.CmbOutput->setCurrentIndex(1);
    const TJobLayoutFamily family = JobFamilyOf(FormatName(d.qFormat.Current()));
    fs::remove(Pdf("J_1_Mehta_Traders"));
    {
      TExpectBoxes boxes;
      if (family == TJobLayoutFamily::General) boxes.Expect(kPrintItemwiseDiscount, mrCancel);
      if (FormatHas(c.layout, "HALF-PAGE") && !c.fits) boxes.Expect(kReportCanNotFit, mrOk);
      d.ActPreview->trigger();
    }
    int pages = 0;
    const QString text = PdfText(Pdf("J_1_Mehta_Traders"), &pages);
    EXPECT_EQ(pages, c.pages);
    for (const char* part : {c.line, c.total}) EXPECT_TRUE(text.contains(part)) << part << " in " << text.toStdString();
    if (std::string(c.layout) == "Job Plain") continue;
    for (const char* part : {"Tax Invoice - Debit Memo", "Mehta Traders", "J/1", "Stitching Char", "10067.00",
                             "Rupees Ten Thousand Sixty Seven Only."})
      EXPECT_TRUE(text.contains(part)) << part << " in " << text.toStdString();
    EXPECT_EQ(text.contains("(+) Freight"), c.captions) << text.toStdString();
    // Pre-printed stationery carries the firm's heading itself.
    EXPECT_EQ(text.contains("12 Ring Road"), !FormatHas(c.layout, "PRE-PRINTED"));
  }
  EXPECT_TRUE(fs::is_empty(dir / "DAT"));
}

// The job-work form's printing reaches the dialog; a user chooses by keys,
// is asked about item-wise discounts before each of the two bills, and the
// choices are remembered for the next time.
TEST_F(JobPrinting, TheDialogDrivenByKeysPrintsTwoBillsAndRemembersItsChoices) {
  RegisterJobPrintingRunner();
  // J/2's stitching carries a discount of its own, which prints only item-wise.
  Data().Execute("UPDATE trn_JobDtl SET Less1 = 12.5, LessPer1 = 5 WHERE ParentID = :j AND ItemID = :i",
                 {{":j", j2}, {":i", stitching}});
  bool shown = false;
  test::WhenDialogShows([&](QWidget* w) {
    auto* d = qobject_cast<TFormJobPrinting*>(w);
    ASSERT_NE(d, nullptr);
    shown = true;
    EXPECT_EQ(d->windowTitle(), "Job Printing");
    EXPECT_EQ(d->CmbFormat->currentText(), "Format-1 (Full Page)");
    EXPECT_EQ(d->CmbOutput->currentText(), "Screen");
    EXPECT_EQ(d->EditCopy->value(), 1);
    EXPECT_EQ(d->EditTopMargin->value(), 13.23);
    EXPECT_FALSE(d->EditTopMargin->isEnabled());
    EXPECT_EQ(d->TopMarginAllowance(), 0);
    test::ChooseByKeys(d->CmbFormat, "Format-2 (F");
    EXPECT_TRUE(d->EditTopMargin->isEnabled());
    d->EditTopMargin->setFocus();
    d->EditTopMargin->selectAll();
    QTest::keyClicks(d->EditTopMargin, "13");
    EXPECT_EQ(d->TopMarginAllowance(), 0);
    test::ChooseByKeys(d->CmbFormat, "Format-1 (F");
    EXPECT_FALSE(d->EditTopMargin->isEnabled());
    EXPECT_EQ(d->EditTopMargin->value(), 13);  // kept while it does not count
    test::ChooseByKeys(d->CmbOutput, "PDF");
    d->EditCopy->setFocus();
    QTest::keyClick(d->EditCopy, Qt::Key_Up);  // two copies
    test::SaveScreen(d, "TFormJobPrinting");
    {
      TExpectBoxes boxes;
      boxes.Expect(kPrintItemwiseDiscount, mrOk);      // J/1: item-wise
      boxes.Expect(kPrintItemwiseDiscount, mrCancel);  // J/2: under all, where it has none
      test::PressProcess();
    }
    EXPECT_TRUE(d->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  EXPECT_TRUE(RunBillPrinting(nullptr, TBillPrinting{"JOB", std::to_string(j1) + "," + std::to_string(j2), false, false}));
  ASSERT_TRUE(shown);
  int pages = 0;
  const QString text = PdfText(Pdf("J_2_Kulkarni_Stores"), &pages);
  EXPECT_EQ(pages, 4);  // two bills, two copies each
  for (const char* part : {"ORIGINAL", "DUPLICATE", "J/1", "J/2", "(+) Freight (2%) 120.00", "(-) Discount (5%) -50.00",
                           "Kulkarni Stores", "IGST 195.30 Round Off -0.30", "3451.00"})
    EXPECT_TRUE(text.contains(part)) << part << " in " << text.toStdString();
  EXPECT_FALSE(text.contains("12.50")) << text.toStdString();
  EXPECT_TRUE(fs::is_empty(dir / "DAT"));
  const TIniFile last(LastIniPath);
  EXPECT_EQ(last.ReadString("Job", "Format", ""), "1");
  EXPECT_EQ(last.ReadString("Job", "Output", ""), "1");
  EXPECT_EQ(last.ReadString("Job", "Copies", ""), "2");
  EXPECT_EQ(last.ReadString("Job", "TopMargin", ""), "13.23");

  // Opened again on the remembered choices; e-mail of two bills is refused
  // once their print data is built, each bill asked about its discounts
  // first, and nothing prints.
  TFormJobPrinting again(nullptr, std::to_string(j1) + "," + std::to_string(j2), false);
  EXPECT_EQ(again.CmbFormat->currentText(), "Format-1 (Full Page)");
  EXPECT_EQ(again.CmbOutput->currentText(), "PDF");
  EXPECT_EQ(again.EditCopy->value(), 2);
  again.CmbOutput->setCurrentIndex(4);
  fs::remove_all(ReportFolder);
  {
    TExpectBoxes boxes;
    boxes.Expect(kPrintItemwiseDiscount, mrOk).Expect(kPrintItemwiseDiscount, mrCancel);
    boxes.Expect(kSelectSingleBillForEmail, mrOk);
    again.ActPreview->trigger();
  }
  // A half page that cannot hold J/1's rows says so before the refusal.
  again.CmbFormat->setCurrentIndex(again.CmbFormat->findText("Format-3 (Half-Page)"));
  {
    TExpectBoxes boxes;
    boxes.Expect(kPrintItemwiseDiscount, mrOk).Expect(kPrintItemwiseDiscount, mrCancel);
    boxes.Expect(kReportCanNotFit, mrOk).Expect(kSelectSingleBillForEmail, mrOk);
    again.ActPreview->trigger();
  }
  TIniFile(LastIniPath).WriteInteger("Job", "Format", 1);
  EXPECT_FALSE(fs::exists(ReportFolder));
  // One bill by e-mail: its PDF is made, not shown, and the mail form opens on it; a
  // bill without additions or deductions is asked about them as every bill is.
  TFormJobPrinting mail(nullptr, std::to_string(j3), false);
  mail.CmbOutput->setCurrentIndex(4);
  std::vector<TLaunchArgs> mails;
  RegisterFormRunner("TFormClientMail", [&](QWidget*, const TLaunchArgs& a) { mails.push_back(a); });
  {
    TExpectBoxes boxes;
    boxes.Expect(kPrintItemwiseDiscount, mrOk);
    mail.ActPreview->trigger();
  }
  RegisterFormRunner("TFormClientMail", {});
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].Attachments, std::vector<std::string>{Pdf("J_3_Ramesh_Patel").string()});
  // The letter names the job bill; a cash bill's goes to the account, by its name.
  EXPECT_EQ(mails[0].MailSubject, "Job Bill from Shree Traders");
  EXPECT_EQ(mails[0].MailLines, (std::vector<std::string>{"Dear,", "Cash Account", "",
                                                          "Please Find attached Job Bill No.: J/3  Dated: 06/07/2024",
                                                          "For Your References", ""}));
  EXPECT_TRUE(PdfText(Pdf("J_3_Ramesh_Patel")).contains("Tax Invoice - Cash Memo"));
  fs::remove_all(ReportFolder);
  // The signed PDF opens the dialog locked on its output; without the signer the run is refused.
  TFormJobPrinting signing(nullptr, std::to_string(j3), true);
  EXPECT_EQ(signing.CmbSignature->currentText(), "Yes");
  EXPECT_FALSE(signing.CmbOutput->isEnabled());
  {
    TExpectBoxes boxes;
    boxes.Expect(kSignerMissingQuestion, mrCancel);
    signing.ActPreview->trigger();
  }
  EXPECT_FALSE(fs::exists(ReportFolder));
  // Sale bills still reach the sale printing.
  ClearDocumentServices();
  TExpectBoxes boxes;
  boxes.Expect(kBillPrintingNotAvailable, mrOk);
  RegisterJobPrintingRunner();
  EXPECT_FALSE(RunBillPrinting(nullptr, TBillPrinting{"S", std::to_string(s101), false, false}));
}

}  // namespace
}  // namespace tarn
