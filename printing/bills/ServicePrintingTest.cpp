// The service bill printing: its print data by layout (rows, fillers, the
// extra-column layout's tax rows, copies, heading) and the dialog driven to
// TarnRep's PDF in every layout.
#include <gtest/gtest.h>

#include "framework/FormRegistry.h"

#include <fstream>

#include <QApplication>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTest>

#include "documents/DocumentServices.h"
#include "framework/MainConnections.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "printing/PrintDataKeys.h"
#include "printing/bills/BillPrintingForm.h"
#include "printing/bills/ServicePrintingForm.h"
#include "testsupport/SaleBillsFixture.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::PdfText;
using test::TExpectBoxes;

// Two service bills of Shree Traders: SV/1 to Mehta Traders within the state
// (two services, a travel addition, a remark), SV/2 to Kulkarni Stores of
// Pune with integrated tax and a round-off.
class ServicePrinting : public test::SaleBillsFixture {
 protected:
  // The link puts the report printer in the test's program folder, which the tests that print
  // through the dialog need. The firm settings and the two bills below are the common ground of
  // the tests, and their amounts are chosen to add up.
  void SetUp() override {
    SaleBillsFixture::SetUp();
    fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
    // Turns on the first addition under the title Travel and the first extra field under Work
    // Order. The bill's Add1 and ExOth1 values print under these titles, as "(+) Travel" and "Work
    // Order : WO-12".
    Insert(System(), "mst_Firm2", {{"FirmID", 1LL}, {"S_IsAdd1", "Yes"}, {"S_Add1", "Travel"}, {"S_ExOthYN1", "Yes"},
                                   {"S_ExOthHd1", "Work Order"}, {"S_SeqO1", 1LL}});
    // Gives the service lines' first extra column its heading; SR_Col1 of a line, such as AMC-7,
    // is the value under it.
    System().Execute("UPDATE mst_Firm4 SET SR_IsReq1 = 'Yes', SR_Title1 = 'Contract No.' WHERE FirmID = 1");
    amc = Data("mst_Item", {{"ItemName", "Annual Maintenance"}, {"ItemTypeID", "Services"}, {"SACCode", "998713"},
                            {"SaleUnit1", "YRS"}, {"FirmID", 1LL}});
    visit = Data("mst_Item", {{"ItemName", "Site Visit"}, {"ItemTypeID", "Services"}, {"SACCode", "998714"},
                              {"SaleUnit1", "NOS"}, {"FirmID", 1LL}});
    // The bill is the sum of its two lines: 1500 + 100 travel = 1600, then 144 of each tax makes
    // 1888.
    sv1 = Service({{"BillNo", 1LL}, {"BillNo1", "SV/1"}, {"BillDate", "2024-06-04"}, {"InvTypeID", "GST"},
                   {"DrCr", "Debit"}, {"PartyID", mehta}, {"Amount", 1500.0}, {"Add1", 100.0}, {"Gross", 1600.0},
                   {"CGST", 144.0}, {"SGST", 144.0}, {"Net", 1888.0}, {"Remark1", "Visited on 4 June"},
                   {"ExOth1", "WO-12"}});
    // The travel addition is 10 % of 1000, so tax is reckoned on 1100: 99 + 99, net 1298. The
    // line's own remark takes a printed row of its own under the service.
    ServiceLine(sv1, {{"ItemID", amc}, {"Quantity", 1.0}, {"Rate", 1000.0}, {"Amount", 1000.0}, {"Add1", 100.0},
                      {"AddPer1", 10.0}, {"Gross", 1100.0}, {"CGSTRt", 9.0}, {"CGSTAmt", 99.0}, {"SGSTRt", 9.0},
                      {"SGSTAmt", 99.0}, {"Net", 1298.0}, {"SR_Col1", "AMC-7"}, {"Remark1", "For the year 2024-25"}});
    // 500 with 45 + 45 tax gives 590, which with the first line's 1298 makes the bill's 1888. It
    // has no addition and no remark, so it fills a single row.
    ServiceLine(sv1, {{"ItemID", visit}, {"Quantity", 2.0}, {"Rate", 250.0}, {"Amount", 500.0}, {"Gross", 500.0},
                      {"CGSTRt", 9.0}, {"CGSTAmt", 45.0}, {"SGSTRt", 9.0}, {"SGSTAmt", 45.0}, {"Net", 590.0}});
    // 18 % of 1999.60 is 359.93 to the paisa; the sum 2359.53 needs 0.47 of round-off to reach
    // 2360. That gives the extra-column layout a round-off row to print.
    sv2 = Service({{"BillNo", 2LL}, {"BillNo1", "SV/2"}, {"BillDate", "2024-06-08"}, {"InvTypeID", "IGST"},
                   {"DrCr", "Debit"}, {"PartyID", kulkarni}, {"Amount", 1999.6}, {"Gross", 1999.6},
                   {"IGST", 359.93}, {"ROff", 0.47}, {"Net", 2360.0}});
    ServiceLine(sv2, {{"ItemID", amc}, {"Quantity", 1.0}, {"Rate", 1999.6}, {"Amount", 1999.6}, {"Gross", 1999.6},
                      {"IGSTRt", 18.0}, {"IGSTAmt", 359.93}, {"Net", 2359.53}});
  }
  // Adds the columns the bills have in common and returns the new row's ID, which ServiceLine
  // takes as the parent. The list is taken by value, so the caller's columns stay as they were.
  long long Service(TColumns columns) {
    columns.insert(columns.end(), {{"FirmID", 1LL}, {"FinYearID", static_cast<long long>(CurrentFinYearID)},
                                   {"BookID", 0LL}, {"EntryMode", "G"}, {"IsAudit", 0LL}, {"AdjAmt", 0.0}});
    return Data("trn_Srv", columns);
  }
  void ServiceLine(long long bill, TColumns columns) {
    columns.emplace_back("ParentID", bill);
    Data("trn_SrvDtl", columns);
  }
  // Finds a built-in layout by its ID, which is not its place in the dialog's list: Format-4E is
  // 19 here. An unknown ID gives a default row and not a failure.
  static TFormatRow Format(int id) {
    for (const auto& row : ServiceBuiltInFormats())
      if (row.ID == id) return row;
    return {};
  }
  // Builds the print data straight from the choices, without the dialog or the report printer, so
  // a test can look at single rows. Output 1 is PDF.
  TServiceBillPrintData Build(std::vector<long long> bills, int format, int copies = 1) {
    TServiceBillPrintChoices c;
    c.billIDs = std::move(bills);
    c.format = Format(format);
    c.output = 1;
    c.copies = copies;
    return BuildServiceBillPrintData(c, MainConnections().Conn, MainConnections().Conn_Data);
  }
  // Reads the value back from the written bytes, so the check covers what the report printer would
  // be given.
  static std::string Value(const TServiceBillPrintData& run, const std::string& section, const std::string& key) {
    return TPrintDataReader::FromBytes(run.data.Bytes()).Value(section, key);
  }
  // Collects the raw lines between one section heading and the next, in file order, so a test can
  // check the order of keys as well as their values. The whole heading is compared: DETAIL-1-3
  // does not pick up DETAIL-1-31. A section that is not there gives an empty list.
  static std::vector<std::string> Section(const TServiceBillPrintData& run, const std::string& name) {
    std::vector<std::string> keys;
    bool in = false;
    for (const auto& line : run.data.Lines()) {
      if (!line.empty() && line[0] == '[') in = line == "[" + name + "]";
      else if (in && !line.empty()) keys.push_back(line);
    }
    return keys;
  }
  fs::path Pdf(const std::string& name) const { return fs::path(ReportFolder) / (name + ".pdf"); }

  long long amc = 0, visit = 0, sv1 = 0, sv2 = 0;
};

TEST_F(ServicePrinting, TheFullPageBillsRowsFillersAndDocumentKeys) {
  const auto run = Build({sv1}, 1);
  EXPECT_EQ(run.identifier, "SERVICEBILL");
  EXPECT_EQ(run.documentName, "SV_1_Mehta_Traders");
  // The rate column joins both halves of the tax, 9 + 9 = 18.00%. The extra columns without a
  // heading still write their keys, with empty values.
  EXPECT_EQ(Section(run, "DETAIL-1-1"),
            (std::vector<std::string>{"SrNo=1", "SrNo1=1", "ItemName=Annual Maintenance", "HSN=998713", "Unit=YRS",
                                      "Qty=1", "Rate=1000", "Amt=1000.00", "GSTRate=18.00%", "ExCol1=AMC-7",
                                      "ExCol2=", "ExCol3=", "AddAmt1=100", "AddPer1=10"}));
  EXPECT_EQ(Value(run, "DETAIL-1-2", "ItemName"), "For the year 2024-25");
  EXPECT_EQ(Value(run, "DETAIL-1-3", "ItemName"), "Site Visit");
  // 33 rows less the travel row and the remark under them.
  EXPECT_EQ(Section(run, "DETAIL-1-31"), std::vector<std::string>{"SrNo=31"});
  // The rows under the services sit at the foot of the page: travel on 32 and the bill's remark on
  // 33, with numbered empty rows from 4 to 31 holding them down.
  EXPECT_EQ(Section(run, "DETAIL-1-32"),
            (std::vector<std::string>{"SrNo=32", "ItemName=(+) Travel", "Amt=100.00"}));
  EXPECT_EQ(Value(run, "DETAIL-1-33", "ItemName"), "Visited on 4 June");
  EXPECT_FALSE(TPrintDataReader::FromBytes(run.data.Bytes()).HasSection("DETAIL-1-34"));
  const auto master = Section(run, "MASTER-1");
  // TotQty adds the lines, 1 + 2 = 3. TotAmt is the 1600 after the travel addition and before tax.
  for (const char* line : {"SrNo=33", "Format=1", "IsRevCharge=No", "Party=Mehta Traders", "InvNo=SV/1",
                           "InvDate=04/06/2024", "ExCol1=Contract No.", "Ex1=Work Order : <b>WO-12</b>",
                           "TotQty=3", "TotAmt=1600.00", "CGSTRt=9 %", "SGSTRt=9 %", "IGSTRt=0 %",
                           "CGSTAmt=144.00", "NetAmt=1888.00", "Remark1=Remarks :-", "Invoice=Tax Invoice - Debit Memo",
                           "Heading=True", "Original=ORIGINAL", "fAdd4=Phone: 0261-2345678"})
    EXPECT_NE(std::find(master.begin(), master.end(), line), master.end()) << line;
}

TEST_F(ServicePrinting, TheHalfPageTheExtraColumnLayoutCopiesAndPrePrintedPaper) {
  // The half page: 5 rows less the two under the lines.
  const auto half = Build({sv1}, 3);
  // With 5 rows, the first service, its remark and the second service take 1 to 3, so travel lands
  // on 4 and no filler is needed.
  EXPECT_EQ(half.identifier, "SERVICEBILL_Half");
  EXPECT_EQ(Value(half, "MASTER-1", "SrNo"), "5");
  EXPECT_EQ(Value(half, "DETAIL-1-4", "ItemName"), "(+) Travel");
  // The extra-column layout of the inter-state bill with a round-off: 33 - 3 - 1 rows, then its four tax rows.
  const auto extra = Build({sv2}, 19);
  EXPECT_EQ(extra.identifier, "SERVICEBILL_4E");
  EXPECT_EQ(Section(extra, "DETAIL-1-29"), std::vector<std::string>{"SrNo=29"});
  // Row 30 is the rule that parts the services from the four tax rows: taxable amount, the
  // integrated tax and the round-off follow on 31 to 33, the last row of the page.
  EXPECT_EQ(Section(extra, "DETAIL-1-30"), (std::vector<std::string>{"SrNo=30", "Amt=-------------------"}));
  EXPECT_EQ(Value(extra, "DETAIL-1-31", "ItemName1"), "Taxable Amount");
  EXPECT_EQ(Value(extra, "DETAIL-1-32", "ItemName1"), "IGST 18 %");
  EXPECT_EQ(Value(extra, "DETAIL-1-32", "Amt"), "359.93");
  EXPECT_EQ(Value(extra, "DETAIL-1-33", "ItemName1"), "Round Off");
  EXPECT_EQ(Value(extra, "MASTER-1", "SrNo"), "33");
  // The Format key is not the layout's ID: layout 19 writes 2.
  EXPECT_EQ(Value(extra, "MASTER-1", "Format"), "2");
  // Copies: whole documents, the copy's caption each; two bills in date order.
  const auto copies = Build({sv2, sv1}, 1, 2);
  EXPECT_EQ(copies.documents, 4);
  EXPECT_EQ(Value(copies, "MASTER-2", "Original"), "DUPLICATE");
  EXPECT_EQ(Value(copies, "MASTER-3", "InvNo"), "SV/2");
  EXPECT_EQ(copies.documentName, "SV_2_Kulkarni_Stores");
  // Pre-printed paper: no letter-head, no logo.
  const auto preprinted = Section(Build({sv1}, 2), "MASTER-1");
  EXPECT_NE(std::find(preprinted.begin(), preprinted.end(), "Heading=False"), preprinted.end());
  // A search from position 0 that finds at 0 is a test of the line's beginning, so a logo line is
  // caught whatever path it carries.
  EXPECT_TRUE(std::none_of(preprinted.begin(), preprinted.end(),
                           [](const std::string& l) { return l.rfind("LogoFile=", 0) == 0; }));
}

// A bill whose lines are taxed at different rates prints no one rate beside
// a tax's total, in the extra-column layout's rows and in the document's boxes;
// a bill of one rate prints it.
TEST_F(ServicePrinting, LinesAtDifferentRatesPrintNoOneRateBesideTheTaxTotal) {
  // Half taxes of 90 on 1000 and 12.50 on 500 add up to 102.50 each, and 1500 + 205 = 1705.
  // Neither 9 nor 2.5 per cent is right for the total.
  const long long sv3 = Service({{"BillNo", 3LL}, {"BillNo1", "SV/3"}, {"BillDate", "2024-06-10"}, {"InvTypeID", "GST"},
                                 {"DrCr", "Debit"}, {"PartyID", mehta}, {"Amount", 1500.0}, {"Gross", 1500.0},
                                 {"CGST", 102.5}, {"SGST", 102.5}, {"Net", 1705.0}});
  ServiceLine(sv3, {{"ItemID", amc}, {"Quantity", 1.0}, {"Rate", 1000.0}, {"Amount", 1000.0}, {"Gross", 1000.0},
                    {"CGSTRt", 9.0}, {"CGSTAmt", 90.0}, {"SGSTRt", 9.0}, {"SGSTAmt", 90.0}, {"Net", 1180.0}});
  ServiceLine(sv3, {{"ItemID", visit}, {"Quantity", 1.0}, {"Rate", 500.0}, {"Amount", 500.0}, {"Gross", 500.0},
                    {"CGSTRt", 2.5}, {"CGSTAmt", 12.5}, {"SGSTRt", 2.5}, {"SGSTAmt", 12.5}, {"Net", 525.0}});
  const auto mixed = Build({sv3}, 19);
  EXPECT_EQ(Value(mixed, "DETAIL-1-32", "ItemName1"), "CGST");
  EXPECT_EQ(Value(mixed, "DETAIL-1-32", "Amt"), "102.50");
  EXPECT_EQ(Value(mixed, "DETAIL-1-33", "ItemName1"), "SGST");
  // The mixed tax leaves its rate empty, while a tax that no line carries agrees at 0 on both
  // lines and so prints "0 %".
  EXPECT_EQ(Value(mixed, "MASTER-1", "CGSTRt"), "");
  EXPECT_EQ(Value(mixed, "MASTER-1", "IGSTRt"), "0 %");  // no line has integrated tax: all at 0
  // Both lines of SV/1 are taxed at 9 %, so the same layout puts the rate beside the name.
  const auto single = Build({sv1}, 19);
  EXPECT_EQ(Value(single, "DETAIL-1-32", "ItemName1"), "CGST 9 %");
  EXPECT_EQ(Value(single, "MASTER-1", "CGSTRt"), "9 %");
  // Printed through TarnRep.
  TFormServicePrinting d(nullptr, std::to_string(sv3), false);
  d.CmbOutput->setCurrentIndex(1);
  for (const char* layout : {"Format-1 (Full Page)", "Format-4E (With Extra Column)"}) {
    SCOPED_TRACE(layout);
    d.CmbFormat->setCurrentIndex(d.CmbFormat->findText(layout));
    // Both layouts print to the same file name. Without the removal, the first layout's PDF could
    // satisfy the checks of the second.
    fs::remove(Pdf("SV_3_Mehta_Traders"));
    {
      TExpectBoxes boxes;
      d.ActPreview->trigger();
    }
    const QString text = PdfText(Pdf("SV_3_Mehta_Traders"));
    EXPECT_TRUE(text.contains("102.50")) << text.toStdString();
    for (const char* rate : {"CGST 9 %", "CGST 2.5 %", "SGST 2.5 %"})
      EXPECT_FALSE(text.contains(rate)) << rate << " in " << text.toStdString();
  }
}

// A firm in a union territory levies UTGST: the extra-column layout's tax
// row names it so, through TarnRep too.
TEST_F(ServicePrinting, AUnionTerritoryFirmNamesItsStateTaxUTGST) {
  // The flag is global. TBack puts it back however the test is left, also when a failed assertion
  // returns early or an exception passes; otherwise later tests would name the state tax UTGST
  // too.
  IsUTState = true;
  struct TBack {
    ~TBack() { IsUTState = false; }
  } back;
  const auto extra = Build({sv1}, 19);
  EXPECT_EQ(Value(extra, "DETAIL-1-32", "ItemName1"), "CGST 9 %");
  EXPECT_EQ(Value(extra, "DETAIL-1-33", "ItemName1"), "UTGST 9 %");
  EXPECT_EQ(Value(extra, "DETAIL-1-33", "Amt"), "144.00");
  TFormServicePrinting d(nullptr, std::to_string(sv1), false);
  d.CmbFormat->setCurrentIndex(d.CmbFormat->findText("Format-4E (With Extra Column)"));
  d.CmbOutput->setCurrentIndex(1);
  {
    TExpectBoxes boxes;
    d.ActPreview->trigger();
  }
  const QString text = PdfText(Pdf("SV_1_Mehta_Traders"));
  EXPECT_TRUE(text.contains("UTGST 9 % 144.00")) << text.toStdString();
  // The letters SGST do not occur inside UTGST, so this search finds only the name that should not
  // be printed.
  EXPECT_FALSE(text.contains("SGST")) << text.toStdString();
}

TEST_F(ServicePrinting, EveryLayoutOfTheDialogPrintsTheBillThroughTarnRep) {
  // The user's layout must be in the folder before the dialog is made, because the constructor
  // builds its list of formats from there. Its single text also proves which layout was drawn.
  dir.Write("CustomReport/Service/Own Service.tqr", R"json({"format": "TarnLayout", "version": 1,
    "bands": [{"type": "document", "height": 6, "items": [{"x": 0, "y": 0, "w": 150, "h": 6,
      "text": "Own service bill [InvNo] for [Party] [NetAmt]"}]}]})json");
  TFormServicePrinting d(nullptr, std::to_string(sv1), false);
  EXPECT_EQ(d.windowTitle(), "Service Printing");
  // Four built-in layouts and the one written above.
  ASSERT_EQ(d.CmbFormat->count(), 5);
  EXPECT_EQ(d.CmbFormat->currentText(), "Own Service");  // the user's layout, added last
  struct Case {
    const char* layout;
    const char* expected;
  };
  for (const Case& c : {Case{"Format-1 (Full Page)", "CGST 9 % 144.00"}, Case{"Format-2 (Full Page, Pre-Printed)", "CGST 9 % 144.00"},
                        Case{"Format-3 (Half-Page)", "CGST 9 % 144.00"},
                        Case{"Format-4E (With Extra Column)", "Contract No."},
                        Case{"Own Service", "Own service bill SV/1 for Mehta Traders 1888.00"}}) {
    SCOPED_TRACE(c.layout);
    d.CmbFormat->setCurrentIndex(d.CmbFormat->findText(c.layout));
    d.CmbOutput->setCurrentIndex(1);
    // The five layouts share one file name, so the PDF of the last pass is taken away first.
    fs::remove(Pdf("SV_1_Mehta_Traders"));
    {
      TExpectBoxes boxes;
      d.ActPreview->trigger();
    }
    int pages = 0;
    const QString text = PdfText(Pdf("SV_1_Mehta_Traders"), &pages);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(text.contains(c.expected)) << text.toStdString();
    // The user's layout draws its one sentence and nothing else, so the parts common to the
    // built-in layouts are not looked for.
    if (std::string(c.layout) == "Own Service") continue;
    for (const char* part : {"Tax Invoice - Debit Memo", "Mehta Traders", "SV/1", "Annual Maintenance", "998713",
                             "Site Visit", "(+) Travel", "1888.00", "Rupees One Thousand Eight Hundred Eighty Eight Only."})
      EXPECT_TRUE(text.contains(part)) << part << " in " << text.toStdString();
    // The firm's name and address print in the built-in layouts except on pre-printed paper, where
    // the stationery carries them.
    EXPECT_EQ(text.contains("Shree Traders 12 Ring Road"), std::string(c.layout) != "Format-2 (Full Page, Pre-Printed)");
  }
  // The print data written for the runs has been cleared from the folder.
  EXPECT_TRUE(fs::is_empty(dir / "DAT"));
  // The layout is remembered by its ID, 101 for the user's file, and not by its place in the list.
  // It is the last layout the loop printed.
  EXPECT_EQ(TIniFile(LastIniPath).ReadString("Service", "Format", ""), "101");
  EXPECT_EQ(TIniFile(LastIniPath).ReadString("Service", "Output", ""), "1");

  // The next opening takes the remembered choices; e-mail of two bills
  // prints them both (as the mail's PDF), then is refused: nothing is mailed.
  TFormServicePrinting two(nullptr, std::to_string(sv1) + "," + std::to_string(sv2), false);
  EXPECT_EQ(two.CmbFormat->currentText(), "Own Service");
  EXPECT_EQ(two.CmbOutput->currentText(), "PDF");
  two.CmbOutput->setCurrentIndex(4);
  fs::remove_all(ReportFolder);
  std::vector<TLaunchArgs> mails;
  RegisterFormRunner("TFormClientMail", [&](QWidget*, const TLaunchArgs& a) { mails.push_back(a); });
  {
    TExpectBoxes boxes;
    boxes.Expect(kSelectSingleBillForEmail, mrOk);
    two.ActPreview->trigger();
  }
  EXPECT_TRUE(mails.empty());
  // The joint PDF is named after the second bill, and holding both numbers shows that the refusal
  // came after the print.
  const QString both = PdfText(Pdf("SV_2_Kulkarni_Stores"));
  EXPECT_TRUE(both.contains("SV/1") && both.contains("SV/2")) << both.toStdString();
  EXPECT_TRUE(fs::is_empty(dir / "DAT"));
  // Whatever the run leaves, here nothing (the report folder is a file), the refusal follows it.
  fs::remove_all(ReportFolder);
  // A plain file under the folder's name makes the report printer fail. The two boxes must then
  // come in order: the printer's failure first, the refusal of the mail second.
  std::ofstream(ReportFolder) << "not a folder";
  {
    TExpectBoxes boxes;
    boxes.Expect("", mrOk).Expect(kSelectSingleBillForEmail, mrOk);
    two.ActPreview->trigger();
    // The list must hold a box before its first one is read; the text is then compared by its
    // beginning, as the rest may vary.
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown().front().text.rfind("The report printer", 0), 0u) << boxes.Shown().front().text;
  }
  EXPECT_TRUE(mails.empty());
  EXPECT_TRUE(fs::is_empty(dir / "DAT"));
  // The file has to go, or the single bill below could not be written to the report folder.
  fs::remove(ReportFolder);
  // One bill goes to its party with the service bill's letter.
  TFormServicePrinting one(nullptr, std::to_string(sv2), false);
  one.CmbOutput->setCurrentIndex(4);
  {
    TExpectBoxes boxes;
    one.ActPreview->trigger();
  }
  // Drops the runner that refers to the local list; the mails gathered so far stay in it for the
  // checks.
  RegisterFormRunner("TFormClientMail", {});
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].MailSubject, "Service Bill from Shree Traders");
  EXPECT_EQ(mails[0].MailLines,
            (std::vector<std::string>{"Dear,", "Kulkarni Stores", "",
                                      "Please Find attached Service Bill No.: SV/2  Dated: 08/06/2024",
                                      "For Your References", ""}));
  EXPECT_EQ(mails[0].Attachments, std::vector<std::string>{Pdf("SV_2_Kulkarni_Stores").string()});
  test::SaveScreen(&two, "TFormServicePrinting");
}

// The bill form reaches the dialog through its printing service: printing
// never opens on a remembered e-mail, the e-mail action always mails.
TEST_F(ServicePrinting, TheServiceOpensTheDialogOnTheOutputTheActionAsksFor) {
  RegisterServicePrintingRunner();
  // Remembers e-mail, index 4, as the last output, so that a dialog opened on the remembered
  // choice would be seen at once.
  TIniFile(LastIniPath).WriteInteger("Service", "Output", 4);
  std::vector<std::string> opened;
  // Notes the output and signature the dialog opened with, then rejects it so that the waiting
  // call returns. It is set up again before each call, since the call does not come back while the
  // dialog is open.
  auto note = [&](QWidget* w) {
    auto* d = qobject_cast<TFormServicePrinting*>(w);
    ASSERT_NE(d, nullptr);
    opened.push_back(d->CmbOutput->currentText().toStdString() + " / " + d->CmbSignature->currentText().toStdString());
    d->reject();
  };
  test::WhenDialogShows(note);
  EXPECT_TRUE(RunServicePrinting(nullptr, TBillPrinting{"", std::to_string(sv1), false, false}));
  test::WhenDialogShows(note);
  // The third value asks for the digital signature and the fourth, in the next call, for e-mail.
  // Plain printing turns the remembered e-mail into Screen.
  EXPECT_TRUE(RunServicePrinting(nullptr, TBillPrinting{"", std::to_string(sv1), true, false}));
  test::WhenDialogShows(note);
  EXPECT_TRUE(RunServicePrinting(nullptr, TBillPrinting{"", std::to_string(sv1), false, true}));
  EXPECT_EQ(opened, (std::vector<std::string>{"Screen / No", "Screen / Yes", "Email / No"}));
  // Takes the registration back so that it does not reach into later tests.
  ClearDocumentServices();
}

}  // namespace
}  // namespace tarn
