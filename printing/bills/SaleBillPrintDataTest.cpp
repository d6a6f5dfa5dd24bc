// The sale bills' print data in the tax-summary layouts, against files made
// by hand line by line from the rules of the layouts, and the rules that the
// golden files do not show: copies, titles, logo and signature, outstanding,
// the typed party of a cash bill, returns and export notes.
#include "printing/bills/SaleBillPrintData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "framework/MainConnections.h"
#include "platform/Paths.h"
#include "printing/PrintDataKeys.h"
#include "printing/ReportPrinterRun.h"
#include "printing/bills/PrintingDialogTestSupport.h"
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


TFormatRow Format(int id) {
  for (const auto& row : SaleBuiltInFormats())
    if (row.ID == id) return row;
  return {};
}

class SaleBillPrintData : public test::SaleBillsFixture {
 protected:
  TSaleBillPrintChoices Choices(long long bill, int format) {
    TSaleBillPrintChoices c;
    c.billIDs = {bill};
    c.format = Format(format);
    c.output = 1;
    c.topMarginText = "13.23";
    c.today = QDate(2024, 6, 10);
    return c;
  }
  TSaleBillPrintData Build(const TSaleBillPrintChoices& c) {
    return BuildSaleBillPrintData(c, MainConnections().Conn, MainConnections().Conn_Data);
  }
  TSaleBillPrintData Build(long long bill, int format) { return Build(Choices(bill, format)); }
  void SetBill(long long bill, const std::string& assignments) {
    Data().Execute("UPDATE trn_Sale SET " + assignments + " WHERE mainID = :id", {{":id", bill}});
  }
  void SetFirm(const std::string& table, const std::string& assignments) {
    System().Execute("UPDATE " + table + " SET " + assignments + " WHERE FirmID = 1");
  }
};

// The keys of a section as written, "key=value", in their order.
std::vector<std::string> Section(const TSaleBillPrintData& run, const std::string& name) {
  return test::SectionKeys(run.data, name);
}
std::string Value(const TSaleBillPrintData& run, const std::string& section, const std::string& key) {
  return TPrintDataReader::FromBytes(run.data.Bytes()).Value(section, key);
}

TEST_F(SaleBillPrintData, ThreeBillsInTwoTaxSummaryLayoutsAsTheFilesMadeByHand) {
  struct Case {
    long long* bill;
    int format;
    const char* golden;
    bool fits;
    const char* identifier;
    const char* documentName;
  };
  for (const Case& c : {
           Case{&s101, 2, "S101_Format-2.golden", true, "GSTBILL2", "S_101_Mehta_Traders"},
           Case{&s101, 9, "S101_Format-6A.golden", true, "GSTBILL_SHIPPED_A", "S_101_Mehta_Traders"},
           Case{&s102, 2, "S102_Format-2.golden", true, "GSTBILL2", "S_102_Kulkarni_Stores"},
           Case{&s102, 9, "S102_Format-6A.golden", true, "GSTBILL_SHIPPED_A", "S_102_Kulkarni_Stores"},
           Case{&s103, 2, "S103_Format-2.golden", false, "GSTBILL2", "S_103_Ramesh_Patel"},
           Case{&s103, 9, "S103_Format-6A.golden", true, "GSTBILL_SHIPPED_A", "S_103_Ramesh_Patel"},
       }) {
    const TSaleBillPrintData run = Build(Choices(*c.bill, c.format));
    const std::string expected = Golden(c.golden);
    ASSERT_FALSE(expected.empty()) << c.golden;
    EXPECT_EQ(Lines(run.data), expected) << c.golden << ": " << FirstDifference(Lines(run.data), expected);
    EXPECT_EQ(run.notFitting, !c.fits) << c.golden;
    EXPECT_EQ(run.identifier, c.identifier) << c.golden;
    EXPECT_EQ(run.documentName, c.documentName) << c.golden;
    EXPECT_EQ(run.documents, 1);
    EXPECT_TRUE(NumberingFaults(TPrintDataReader::FromBytes(run.data.Bytes())).empty()) << c.golden;
  }
}

TEST_F(SaleBillPrintData, TheRunHeaderAsksForTheOutputTheMarginAndTheUserLayout) {
  struct Case {
    bool signature;
    int output;
    const char* line;  // the Output line, or none
  };
  for (const Case& c : {Case{true, 0, "Output=PDF1"}, Case{false, 4, "Output=PDF1"}, Case{false, 0, nullptr},
                        Case{false, 1, "Output=PDF"}, Case{false, 2, "Output=Word"}, Case{false, 3, "Output=Excel"},
                        Case{true, 2, "Output=PDF1"}}) {
    auto choices = Choices(s101, 2);
    choices.digitalSign = c.signature;
    choices.output = c.output;
    const auto header = Section(Build(choices), "Header");
    const std::vector<std::string> expected =
        c.line ? std::vector<std::string>{c.line, "Top="} : std::vector<std::string>{"Top="};
    EXPECT_EQ(header, expected) << c.signature << " " << c.output;
  }
  auto preprinted = Choices(s101, 8);  // Format-2B (With Tax Sum-up, Pre-Printed)
  preprinted.topMarginText = "20";
  preprinted.topMargin = 20;
  EXPECT_TRUE(Has(Section(Build(preprinted), "Header"), "Top=20"));

  // A user layout gets its file; it is filled only when its name carries a layout's marker.
  const fs::path own = dir.Write("CustomReport/Format-2 Own.TQR", "{}"), plain = dir.Write("CustomReport/Own.tqr", "{}");
  for (const auto& [file, documents] : {std::pair{own, 1}, std::pair{plain, 0}}) {
    auto choices = Choices(s101, 2);
    choices.format = {101, fs::path(file).stem().string(), file};
    const auto run = Build(choices);
    EXPECT_TRUE(Has(Section(run, "Header"), "CustomFile=" + file.string())) << file;
    EXPECT_EQ(run.documents, documents) << file;
    EXPECT_EQ(run.identifier, "CUSTOM");
  }
}

TEST_F(SaleBillPrintData, EachCopyIsAWholeDocumentWithItsCaption) {
  auto choices = Choices(s102, 2);
  choices.billIDs = {s102, s101};  // printed in the order of their dates
  choices.copies = 3;
  const auto run = Build(choices);
  ASSERT_EQ(run.documents, 6);
  const char* captions[] = {"ORIGINAL", "DUPLICATE", "TRIPLICATE"};
  for (int m = 1; m <= 6; ++m) {
    const std::string master = "MASTER-" + std::to_string(m);
    EXPECT_EQ(Value(run, master, "InvNo"), m <= 3 ? "S/101" : "S/102") << m;
    EXPECT_EQ(Value(run, master, "Original"), captions[(m - 1) % 3]) << m;
    EXPECT_EQ(Value(run, master, "Copies"), "3");
    EXPECT_EQ(Value(run, master, "Copy3"), "TRIPLICATE");
    // Lines and summary rows are numbered again in every document.
    EXPECT_EQ(Value(run, "DETAIL-" + std::to_string(m) + "-1", "ItemName"), m <= 3 ? "Cotton Shirt" : "Cola Drink");
    EXPECT_EQ(Value(run, "SUMMARY-" + std::to_string(m) + "-1", "HSN"), m <= 3 ? "6205" : "2202");
  }
  EXPECT_TRUE(NumberingFaults(TPrintDataReader::FromBytes(run.data.Bytes())).empty());
  EXPECT_EQ(run.lastTaxLayout, 2);
  EXPECT_EQ(run.documentName, "S_102_Kulkarni_Stores");  // the last bill written

  // A fourth copy has the firm's empty fourth caption; the dialog offers no fifth.
  choices.billIDs = {s101};
  choices.copies = 5;
  const auto five = Build(choices);
  EXPECT_TRUE(Has(Section(five, "MASTER-4"), "Original="));
  EXPECT_FALSE(HasKey(Section(five, "MASTER-5"), "Original"));
}

TEST_F(SaleBillPrintData, PrintedTitlesAndSummaryHeadingsFollowTheInvoiceType) {
  struct Case {
    std::string assignments;
    std::string title;
    std::vector<std::string> headings;
  };
  for (const Case& c : {
           Case{"InvTypeID = 'GST', DrCr = 'Debit'", "Tax Invoice - Debit Memo", {"SumHead1=Central Tax", "SumHead2=State Tax"}},
           Case{"InvTypeID = 'GSTE', DrCr = 'Cash'", "Tax Invoice - Cash Memo", {"SumHead1=Central Tax", "SumHead2=State Tax"}},
           Case{"InvTypeID = 'WEXP', DrCr = 'Debit'", "Tax Invoice - Debit Memo", {"SumHead2=Inter State Tax"}},
           // A deemed export prints the layout of the tax its buyer's state gives it.
           Case{"InvTypeID = 'EXP', DrCr = 'Debit', IGST = 0", "Tax Invoice - Debit Memo",
                {"SumHead1=Central Tax", "SumHead2=State Tax"}},
           Case{"InvTypeID = 'EXP', DrCr = 'Debit', IGST = 180", "Tax Invoice - Debit Memo", {"SumHead2=Inter State Tax"}},
           Case{"InvTypeID = NULL, DrCr = 'Debit'", "Bill of Supply - Debit Memo", {}},
           Case{"InvTypeID = 'BOS', DrCr = 'Cash'", "Bill of Supply - Cash Memo", {}},
           Case{"InvTypeID = 'GST', Flag = 'R'", "Sales Return (Credit Note)", {"SumHead1=Central Tax", "SumHead2=State Tax"}},
       }) {
    SetBill(s101, "Flag = 'S', " + c.assignments);
    const auto master = Section(Build(s101, 2), "MASTER-1");
    EXPECT_TRUE(Has(master, "Invoice=" + c.title)) << c.assignments;
    std::vector<std::string> headings;
    for (const auto& l : master)
      if (l.rfind("SumHead", 0) == 0) headings.push_back(l);
    EXPECT_EQ(headings, c.headings) << c.assignments;
  }
  // The firm's own title wins.
  SetBill(s101, "Flag = 'S', InvTypeID = 'GST', DrCr = 'Debit'");
  SetFirm("mst_Firm4", "BillTitle_Tax = 'TAX INVOICE'");
  EXPECT_EQ(Value(Build(s101, 2), "MASTER-1", "Invoice"), "TAX INVOICE");
  // A union-territory firm calls its state tax so.
  IsUTState = true;
  const auto ut = Build(s101, 2);
  EXPECT_EQ(Value(ut, "MASTER-1", "SumHead2"), "UT Tax");
  EXPECT_EQ(Value(ut, "MASTER-1", "IsUT"), "True");
  EXPECT_EQ(Value(ut, "DETAIL-1-19", "ItemName1"), "UTGST");
  IsUTState = false;
}

TEST_F(SaleBillPrintData, AReturnNamesItsBillAndExportBillsCarryTheirNote) {
  SetBill(s101, "Flag = 'R', oBillNo = '12', oBillDate = '2024-05-02', AgentID = NULL");
  // Custom texts by their sequence numbers, the original bill after them.
  SetFirm("mst_Firm", "ExOthYN2 = 'Yes', ExOthHd2 = 'Challan No.', SeqO2 = 1, SeqD1 = 3, SeqO1 = 2");
  SetBill(s101, "ExOth2 = 'CH-4'");
  const auto ret = Section(Build(s101, 2), "MASTER-1");
  std::vector<std::string> extra;
  for (const auto& l : ret)
    if (l.rfind("Ex", 0) == 0 && l.rfind("ExCol", 0) != 0) extra.push_back(l);
  EXPECT_EQ(extra, (std::vector<std::string>{"Ex1=Challan No. : <b>CH-4</b>", "Ex2=Order No. : <b>PO-88</b>",
                                             "Ex3=Order Date : <b>01/06/2024</b>",
                                             "Ex4=Original Bill No. : <b>12</b> Dated : <b>02/05/2024</b>"}));
  EXPECT_FALSE(HasKey(ret, "Agent"));

  struct Case {
    const char* type;
    double igst;
    const char* footer;  // none for nullptr
  };
  const std::string paid = "NOTE : Supply meant for export on payment of integrated tax";
  const std::string bond =
      "NOTE : Supply meant for export under bond or letter of undertaking without payment of integrated tax";
  // The export its type says, whatever tax the bill carries; an SEZ supply by
  // its tax; a deemed export is no export.
  for (const Case& c : {Case{"WEXP", 1390, paid.c_str()}, Case{"WEXP", 0, paid.c_str()}, Case{"ZERO", 0, bond.c_str()},
                        Case{"ZERO", 10, bond.c_str()}, Case{"SEZ", 0, bond.c_str()}, Case{"WSEZ", 10, paid.c_str()},
                        Case{"EXP", 1390, nullptr}, Case{"IGST", 1390, nullptr}}) {
    SetBill(s102, std::string("InvTypeID = '") + c.type + "', IGST = " + std::to_string(c.igst));
    const auto master = Section(Build(s102, 2), "MASTER-1");
    if (c.footer) {
      EXPECT_TRUE(Has(master, std::string("Footer=") + c.footer)) << c.type << " " << c.igst;
    } else {
      EXPECT_FALSE(HasKey(master, "Footer")) << c.type;
    }
  }
  // The firm's own text replaces the note of an export, and gives a deemed export none.
  dir.Write("Setup.ini", "[Setup]\r\nFooter=Supply under LUT ARN AD2406240012345\r\n");
  SetBill(s102, "InvTypeID = 'ZERO'");
  EXPECT_EQ(Value(Build(s102, 2), "MASTER-1", "Footer"), "Supply under LUT ARN AD2406240012345");
  SetBill(s102, "InvTypeID = 'EXP'");
  EXPECT_FALSE(HasKey(Section(Build(s102, 2), "MASTER-1"), "Footer"));
}

// The note as TarnRep prints it under the bill: the export with payment
// says so, the deemed export to a unit in India carries none.
TEST_F(SaleBillPrintData, TheExportNoteIsPrintedOnAnExportAndNotOnADeemedExport) {
  fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
  const std::string paid = "Supply meant for export on payment of integrated tax";
  for (const char* type : {"WEXP", "EXP"}) {
    SCOPED_TRACE(type);
    SetBill(s102, std::string("InvTypeID = '") + type + "'");
    const TSaleBillPrintData run = Build(s102, 2);
    const auto pdf = RunReportPrinter(run.data, run.identifier, printdata::GSTBill);
    ASSERT_TRUE(pdf.has_value());
    const QString text = test::PdfText(*pdf);
    EXPECT_TRUE(text.contains("S/102")) << text.toStdString();
    EXPECT_EQ(text.contains(QString::fromStdString(paid)), std::string(type) == "WEXP") << text.toStdString();
    EXPECT_FALSE(text.contains("letter of undertaking")) << text.toStdString();
  }
}

// A party and an item named in Hindi or in Gujarati print in faces that have
// their letters, embedded in the PDF, and read back from it as typed: the
// joined letters and the vowel signs drawn before their letter included.
TEST_F(SaleBillPrintData, NamesInHindiAndGujaratiPrintAndReadBackFromThePdf) {
  fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
  struct Case {
    const char* party;
    const char* item;
    const char* script;  // in the PostScript names of its faces
  };
  for (const Case& c : {Case{"किशोर बिक्री केंद्र", "सूती कमीज़", "Devanagari"},
                        Case{"શ્રી કિશોર ટ્રેડિંગ", "સુતરાઉ શર્ટ", "Gujarati"}}) {
    SCOPED_TRACE(c.script);
    Data().Execute("UPDATE mst_Party SET PartyName = :n WHERE mainID = :id", {{":n", std::string(c.party)}, {":id", mehta}});
    Data().Execute("UPDATE mst_Item SET ItemName = :n WHERE mainID = :id", {{":n", std::string(c.item)}, {":id", shirt}});
    const TSaleBillPrintData run = Build(s101, 2);
    const auto pdf = RunReportPrinter(run.data, run.identifier, printdata::GSTBill);
    ASSERT_TRUE(pdf.has_value());
    const QString text = test::PdfText(*pdf);
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.party))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.item))) << text.toStdString();
    EXPECT_TRUE(text.contains("S/101")) << text.toStdString();
    // Every face the file names is embedded in it, the script's face among them.
    std::ifstream in(*pdf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto count = [&](const std::string& what) {
      size_t n = 0;
      for (size_t at = bytes.find(what); at != std::string::npos; at = bytes.find(what, at + 1)) ++n;
      return n;
    };
    EXPECT_GT(count("/FontName"), 0u);
    EXPECT_EQ(count("/FontName"), count("/FontFile2"));
    // The bill's serif face is followed by the script's serif face.
    EXPECT_GT(count(std::string("+NotoSerif") + c.script + "-Regular"), 0u) << c.script;
    test::KeepForLooking(*pdf, std::string("GSTBILL_") + c.script);
  }
}

TEST_F(SaleBillPrintData, LogoSignatureAndHeadingFollowTheFilesAndThePaper) {
  const fs::path logo = dir.Write("Image/Logo.bmp", "BM");
  SetFirm("mst_Firm", "IsLogo = 'Yes', LogoFile = 'Logo.bmp'");
  FirmSignPath = dir.Write("Image/Sign.bmp", "BM").string();
  FirmHasSign = true;
  auto master = Section(Build(s101, 2), "MASTER-1");
  EXPECT_TRUE(Has(master, "LogoPrint=True"));
  EXPECT_TRUE(Has(master, "LogoFile=" + logo.string()));
  EXPECT_TRUE(Has(master, "Heading=True"));
  EXPECT_TRUE(Has(master, "SignPrint=True"));
  EXPECT_TRUE(Has(master, "SignFile=" + FirmSignPath));
  // Pre-printed stationery has its own heading: no logo, whatever the setting.
  master = Section(Build(s101, 10), "MASTER-1");  // Format-7A (Shipped, Pre-Printed)
  EXPECT_TRUE(Has(master, "LogoPrint=False"));
  EXPECT_TRUE(Has(master, "Heading=False"));
  EXPECT_FALSE(HasKey(master, "LogoFile"));
  // The option off keeps the file named; a missing file turns both off.
  SetFirm("mst_Firm", "IsLogo = 'No'");
  FirmHasSign = false;
  master = Section(Build(s101, 2), "MASTER-1");
  EXPECT_TRUE(Has(master, "LogoPrint=False"));
  EXPECT_TRUE(Has(master, "LogoFile=" + logo.string()));
  EXPECT_TRUE(Has(master, "SignPrint=False"));
  fs::remove(logo);
  fs::remove(FirmSignPath);
  FirmHasSign = true;
  master = Section(Build(s101, 2), "MASTER-1");
  EXPECT_TRUE(Has(master, "LogoPrint=False"));
  EXPECT_FALSE(HasKey(master, "LogoFile"));
  EXPECT_TRUE(Has(master, "SignPrint=False"));
  EXPECT_TRUE(Has(master, "SignFile=" + FirmSignPath));
  FirmHasSign = false;
  FirmSignPath.clear();
  // A composition firm says it cannot collect tax.
  SetFirm("mst_Firm", "IsCompo = 'Yes'");
  EXPECT_EQ(Value(Build(s101, 2), "MASTER-1", "Header"),
            "Composition taxable person, not eligible to collect tax on supplies");
}

TEST_F(SaleBillPrintData, TheOutstandingBalanceTakesARowUnderTheLines) {
  for (const auto& [balance, text] : {std::pair{-1500.5, "1500.50 Cr."}, std::pair{0.0, "0.00 Dr."},
                                      std::pair{2400.0, "2400.00 Dr."}}) {
    SetPartyBalanceEngine([&, b = balance](int account) { return account == mehta ? b : 99.0; });
    auto choices = Choices(s101, 2);
    choices.outstanding = true;
    const auto run = Build(choices);
    EXPECT_EQ(Value(run, "MASTER-1", "OS"), text);
    // One row more kept free: the last of the padded lines goes.
    EXPECT_EQ(Value(run, "DETAIL-1-8", "ItemName"), "Leather Belt");
    EXPECT_EQ(Value(run, "DETAIL-1-11", "ItemName"), std::string("Outstanding as on 10/06/2024 is ") + text);
    EXPECT_TRUE(run.notFitting);  // Format-2 held exactly the eight lines of this bill
  }
}

TEST_F(SaleBillPrintData, BudgetsSummariesAndTheFirmsOptionsShapeTheLines) {
  // Format-2A sums up by rate, without HSN: the two 5 % lines share a row.
  auto byRate = Build(s101, 5);
  EXPECT_EQ(Section(byRate, "SUMMARY-1-1"),
            (std::vector<std::string>{"SrNo=1", "Gross=8250.00", "Rate1=2.500%", "Amt1=206.25", "Rate2=2.500%",
                                      "Amt2=206.25"}));
  EXPECT_EQ(Value(byRate, "SUMMARY-1-3", "HSN"), "** Total **");
  // Budget 25 - 11 rows kept - 2 summary rows - 4: the eight lines, no padding.
  EXPECT_EQ(Value(byRate, "DETAIL-1-9", "ItemName"), "Packed in 2 bales");
  // Format-2C prints no summary and keeps no room for one: 30 - 4 kept = 26.
  auto noSummary = Build(s102, 18);
  EXPECT_FALSE(TPrintDataReader::FromBytes(noSummary.data.Bytes()).HasSection("SUMMARY-1-1"));
  EXPECT_EQ(Value(noSummary, "DETAIL-1-27", "Amt"), "-------------------");
  // The margin of pre-printed paper: 2B at 20 mm loses a row, at 13.23 none.
  for (const auto& [margin, rule] : {std::pair{20.0, "DETAIL-1-15"}, std::pair{13.23, "DETAIL-1-16"}}) {
    auto choices = Choices(s102, 8);
    choices.topMargin = margin;
    EXPECT_EQ(Value(Build(choices), rule, "Amt"), "-------------------") << margin;
  }
  // The thermal receipt: no budget, so never padded and always told; no
  // second firm line and no extra heading lines, but the agent and columns.
  const auto thermal = Build(s101, 15);
  EXPECT_TRUE(thermal.notFitting);
  EXPECT_EQ(Value(thermal, "DETAIL-1-9", "ItemName"), "Packed in 2 bales");
  const auto master = Section(thermal, "MASTER-1");
  EXPECT_FALSE(HasKey(master, "fAdd5"));
  EXPECT_FALSE(HasKey(master, "Ex1"));
  EXPECT_TRUE(Has(master, "Agent=Mehul Shah"));
  EXPECT_TRUE(Has(master, "ExCol1=Lot No."));
  EXPECT_EQ(thermal.identifier, "GSTBILL_TML");

  // Without the cess option: no cess rows (and one more padded line), no brand lines.
  IsCessFirm = false;
  const auto plain = Build(s102, 2);
  EXPECT_EQ(Value(plain, "DETAIL-1-20", "ItemName1"), "IGST");
  EXPECT_FALSE(TPrintDataReader::FromBytes(plain.data.Bytes()).HasSection("DETAIL-1-21"));
  EXPECT_EQ(Value(Build(s101, 2), "DETAIL-1-2", "ItemName"), "<i>Colour: Blue</i>");
  IsCessFirm = true;

  // Names stay whole without ItemBreak; the memo is cut at 50.
  SetBill(s101, "Remark2 = NULL");
  Data().Execute("UPDATE trn_SaleDetail SET ItemDesc = :d WHERE ParentID = :b AND ItemID = :i",
                 {{":d", std::string(45, 'w')}, {":b", s101}, {":i", saree}});
  auto choices = Choices(s103, 9);
  choices.itemBreak = false;
  EXPECT_EQ(Value(Build(choices), "DETAIL-1-2", "ItemName"), "Cotton Shirt");
  EXPECT_EQ(Value(Build(choices), "DETAIL-1-1", "ItemName"), kDupatta);
  choices.billIDs = {s101};
  EXPECT_EQ(Value(Build(choices), "DETAIL-1-5", "ItemName"), std::string(45, 'w'));
  choices.itemBreak = true;
  EXPECT_EQ(Value(Build(choices), "DETAIL-1-6", "ItemName"), "wwwww");

  // Plywood lines carry their sheets; the sub-stock columns follow the firm's.
  IsPlywood = true;
  Insert(System(), "mst_Firm5", {{"FirmID", 1LL}, {"IsSubStock", "Yes"}, {"SubStockName", "Godown"},
                                 {"SubStockName2", ""}});
  Data().Execute("UPDATE trn_SaleDetail SET PSFoot = 32, TFoot = 64, SubStock1 = 'G-2' WHERE ParentID = :b",
                 {{":b", s102}});
  const auto plywood = Build(s102, 2);
  IsPlywood = false;
  const auto line = Section(plywood, "DETAIL-1-1");
  ASSERT_GE(line.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(line.begin() + 4, line.begin() + 7),
            (std::vector<std::string>{"Unit=BTL", "PSFoot=32", "TFoot=64"}));
  EXPECT_TRUE(Has(line, "ExCol2=G-2"));
  EXPECT_TRUE(Has(Section(plywood, "MASTER-1"), "ExCol2=Godown"));
  EXPECT_FALSE(HasKey(Section(plywood, "MASTER-1"), "ExCol3"));
}

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

std::vector<std::string> ItemNames(const TSaleBillPrintData& run, int m, int from, int to) {
  std::vector<std::string> names;
  for (int d = from; d <= to; ++d)
    names.push_back(Value(run, "DETAIL-" + std::to_string(m) + "-" + std::to_string(d), "ItemName"));
  return names;
}

TEST_F(SaleBillPrintData, GeneralLayoutsCutNamesAndMemosAddAdjustmentRowsAndPadToTheirBudget) {
  // Format-1, central and state tax: names and memo lines in pieces of 14.
  const auto run = Build(s101, 1);
  EXPECT_EQ(run.identifier, "GSTBILL_G");
  EXPECT_FALSE(run.notFitting);
  EXPECT_EQ(ItemNames(run, 1, 1, 11),
            (std::vector<std::string>{"Cotton Shirt", "<i>Colour: Blue</i>", "(+) Freight (4%)", "Silk Saree",
                                      "Banarasi weave", "", "With blouse pi", "ece", "(+) Packing", "Leather Belt",
                                      "(-) Discount (5%)"}));
  EXPECT_EQ(Value(run, "DETAIL-1-3", "Adj"), "200.00");
  EXPECT_EQ(Value(run, "DETAIL-1-11", "Adj"), "150.00");
  const auto shirt = Section(run, "DETAIL-1-1");
  EXPECT_EQ(shirt, (std::vector<std::string>{
                       "SrNo=1", "SrNo1=1", "ItemName=Cotton Shirt", "HSN=6205", "Unit=PCS", "Qty=10", "Pcs=10",
                       "Pkg=1", "Rate=500", "xRate=0", "Amt=5000.00", "Gross=5200.00", "CGSTRt=2.5",
                       "CGSTAmt=130.00", "SGSTRt=2.5", "SGSTAmt=130.00", "IGSTRt=0", "IGSTAmt=0.00",
                       "GSTRate=5.00%", "Net=5460.00", "MRP=599.00", "RatePer=1", "AddAmt1=200", "AddPer1=4",
                       "ExCol1=L-7"}));
  // 31 rows less the two remarks, padded with bare rows; the remarks close the lines.
  EXPECT_EQ(Section(run, "DETAIL-1-29"), std::vector<std::string>{"SrNo=29"});
  EXPECT_EQ(ItemNames(run, 1, 30, 31), (std::vector<std::string>{"Packed in 2 bales", "Handle with care"}));
  EXPECT_FALSE(TPrintDataReader::FromBytes(run.data.Bytes()).HasSection("DETAIL-1-32"));
  const auto master = Section(run, "MASTER-1");
  for (const char* line :
       {"SrNo=31", "Format=1", "ReportID=1", "fAdd4=Phone No.: 0261-2345678", "Ex1=Transporter : <b>Patel Roadways</b>",
        "Ex2=LR/RR No.: <b>LR-5567</b>, Date: <b>05/06/2024</b>, Vehicle No.: <b>GJ05AB1234</b>",
        "ExCol1=Lot No.", "Ex3=Agent : <b>Mehul Shah</b>", "Ex4=Order Date : <b>01/06/2024</b>",
        "Ex5=Order No. : <b>PO-88</b>", "TotQty=16", "TotPcs=12", "TotAmt1=11000.00", "TotAdj=0.00",
        "TotAmt2=11100.00", "TotCGST=462.75", "TotSGST=462.75", "TotIGST=0.00", "NetAmt=12025.50",
        "Invoice=Tax Invoice - Debit Memo", "Original=ORIGINAL", "LogoPrint=False", "Heading=True"})
    EXPECT_TRUE(Has(master, line)) << line;
  EXPECT_TRUE(HasKey(master, "LogoFile"));  // written whether or not the picture is there
  EXPECT_FALSE(HasKey(master, "Copies"));

  // Hidden adjustments: one Adj per line and no rows for them.
  auto choices = Choices(s101, 1);
  choices.adjustmentHidden = true;
  const auto hidden = Build(choices);
  EXPECT_EQ(Value(hidden, "DETAIL-1-1", "Adj"), "200.00");
  EXPECT_EQ(Value(hidden, "DETAIL-1-3", "ItemName"), "Silk Saree");
  EXPECT_EQ(Value(hidden, "DETAIL-1-8", "Adj"), "-150.00");

  // Format-1A never cuts: one row per memo line.
  EXPECT_EQ(ItemNames(Build(s101, 21), 1, 4, 7),
            (std::vector<std::string>{"Silk Saree", "Banarasi weave", "", "With blouse piece"}));

  // A long name goes on in pieces, the first of them trimmed; the round-off keeps its row.
  const auto cash = Build(s103, 1);
  EXPECT_EQ(ItemNames(cash, 1, 1, 3), (std::vector<std::string>{"Embroidered Ge", "orgette Dupatt", "a, Zari-Border"}));
  EXPECT_EQ(Section(cash, "DETAIL-1-4"), (std::vector<std::string>{"SrNo=4", "ItemName= Work"}));
  EXPECT_EQ(Section(cash, "DETAIL-1-31"), (std::vector<std::string>{"SrNo=31", "ItemName=Round off", "Net=-0.48"}));
  EXPECT_EQ(Value(cash, "MASTER-1", "Party"), "Ramesh Patel");
  EXPECT_EQ(Value(cash, "MASTER-1", "Invoice"), "Tax Invoice - Cash Memo");
  // Inter-state: 23 characters a piece, and the identifier follows the last bill.
  choices = Choices(s101, 1);
  choices.billIDs = {s101, s102};
  const auto two = Build(choices);
  EXPECT_EQ(two.identifier, "GSTBILL_I");
  EXPECT_EQ(two.documents, 2);
  EXPECT_EQ(Value(two, "MASTER-2", "dAdd1"), "Kulkarni Godown");
  EXPECT_EQ(Value(two, "MASTER-2", "Ex1"), "eCommerce Party : <b>Flipkart</b>, GSTIN : <b>29AACCF0683K1ZD</b>");

  // The half page: five rows, no room or row for remarks, no margin allowance.
  choices = Choices(s101, 4);
  choices.topMargin = 30;
  const auto half = Build(choices);
  EXPECT_TRUE(half.notFitting);
  EXPECT_EQ(half.identifier, "HALFBILL");
  EXPECT_EQ(Value(half, "MASTER-1", "SrNo"), "11");
  EXPECT_EQ(Value(Build(s101, 16), "MASTER-1", "SrNo"), "11");
  // Pre-printed stationery: the margin moves the budget; no heading or logo.
  choices = Choices(s102, 3);
  choices.topMargin = 30;
  const auto preprinted = Build(choices);
  EXPECT_EQ(Value(preprinted, "MASTER-1", "SrNo"), "25");  // 29 less 4 for 30 mm
  EXPECT_FALSE(HasKey(Section(preprinted, "MASTER-1"), "LogoFile"));
  EXPECT_EQ(Value(preprinted, "MASTER-1", "Heading"), "False");
}

}  // namespace
}  // namespace tarn
