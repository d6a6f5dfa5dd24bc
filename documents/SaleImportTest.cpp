// The import of sale bills from the CRM workbook: the bills, lines and accounts
// it writes from both workbook formats, what it passes over, and that a row it
// cannot take leaves nothing of the import behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "testsupport/SaleFormFixture.h"
#include "documents/SaleImport.h"
#include "framework/GlobalVarUnit.h"
#include "platform/IniFile.h"
#include "testsupport/TestWorkbooks.h"

namespace tarn {
namespace {

using test::TExpectBoxes;
using test::TTestCell;

// One row of the CRM's sheet; the defaults make an intra-state line of Alder.
struct TCrmRow {
  // The figures agree with each other: Gross 1000 with CGST 90 and SGST 90 makes Net 1180. A test
  // that compares totals has to change the related figures together.
  TTestCell Book = "N", BillNo = "CRMSB00001", BillDate = QDate(2025, 1, 15), Product = "3";
  TTestCell Qty = 2, Gross = 1000, CGST = 90, SGST = 90, IGST = 0, Net = 1180;
  TTestCell PartyID = 501, CustomerID = "9876543210", PartyName = "Ramesh Traders";
  TTestCell Address1 = "12 Ring Road", Address2 = "Udhna", Address3 = "", Address4 = "";
  TTestCell CityName = "Surat", PinCode = "395003", Phone = "0261-240000", Email = "ramesh@example.in";
  TTestCell GSTIN = "24ABCDE1234F1Z5", StateName = "Gujarat", Remark1 = "Order 77", Remark2 = "Web";
};

// The order must match Cells, which fills the columns by position. PartyID stands at index 10, and
// the test of unreadable workbooks erases it by that index.
const std::vector<TTestCell> kHeaders = {
    "Book",    "BillNo",   "BillDate", "Product",  "Qty",      "Gross",     "CGST",    "SGST",    "IGST",
    "Net",     "PartyID",  "CustomerID", "PartyName", "Address1", "Address2", "Address3", "Address4", "CityName",
    "PinCode", "Phone",    "Email",    "GSTIN",    "StateName", "Remark1",  "Remark2", "GST",     "Mobile"};

// The last two columns, GST and Mobile, hold fixed texts and have no member in TCrmRow. The
// accounts test expects the mobile number 9876543210, which is CustomerID, so an import that read
// Mobile instead would fail there.
std::vector<TTestCell> Cells(const TCrmRow& r) {
  return {r.Book,     r.BillNo,   r.BillDate, r.Product,  r.Qty,      r.Gross,     r.CGST,     r.SGST,
          r.IGST,     r.Net,      r.PartyID,  r.CustomerID, r.PartyName, r.Address1, r.Address2, r.Address3,
          r.Address4, r.CityName, r.PinCode,  r.Phone,    r.Email,    r.GSTIN,     r.StateName, r.Remark1,
          r.Remark2,  "18",       "9999999999"};
}

enum class TFormat { Xlsx, Xls };

// A test starts with three sale books, three items and a CRM band in Setup.ini that names them by
// ID. The import is given the application folder but no file names, so a test steers it through
// the files it puts in dir.
class SaleImport : public test::SaleFormFixture {
 protected:
  // The base set-up comes first because the steps after it already query the database. The band is
  // written last, as it needs the IDs of the books and items made before it.
  void SetUp() override {
    SaleFormFixture::SetUp();
    saleBook = Count("SELECT min(mainID) FROM mst_Book WHERE FirmID = 1 AND HeadCode = 'SALE'");
    bookU = AddBook("CRM Retail");
    bookD = AddBook("CRM Dealer");
    // The three items carry the rate 18 from 1 July 2017, so it is in force on the bill dates used
    // here.
    alder = AddItem("Alder", "Goods", 0, {{"2017-07-01", 18}});
    cedar = AddItem("Cedar", "Goods", 0, {{"2017-07-01", 18}});
    birch = AddItem("Birch", "Goods", 0, {{"2017-07-01", 18}});
    WriteCrmBand();
  }
  // The new ID is read back as the highest mainID, which holds as long as nothing else adds a book
  // between the insert and the query.
  long long AddBook(const std::string& name) {
    Data().Execute("INSERT INTO mst_Book (Description, HeadCode, FirmID) VALUES (:d, 'SALE', 1)", {{":d", name}});
    return Count("SELECT max(mainID) FROM mst_Book");
  }
  // Rewrites the six keys together, so a test that has deleted or zeroed one of them calls this to
  // get a complete band back.
  void WriteCrmBand() {
    TIniFile ini(dir / "Setup.ini");
    ini.WriteInteger("CRM", "BookID_N", saleBook);
    ini.WriteInteger("CRM", "BookID_U", bookU);
    ini.WriteInteger("CRM", "BookID_D", bookD);
    ini.WriteInteger("CRM", "ItemID_Alder", alder);
    ini.WriteInteger("CRM", "ItemID_Cedar", cedar);
    ini.WriteInteger("CRM", "ItemID_Birch", birch);
  }
  // The name ends in .xls for either format. An xlsx workbook is written under it too, so the
  // import has to tell the formats apart by content.
  std::filesystem::path Workbook() const { return dir / "Sales_bill.xls"; }
  // The headings take sheet row 1, so rows[0] stands in row 2 and a message about row 4 means
  // rows[2]. A second call replaces the workbook of an earlier step.
  void WriteWorkbook(const std::vector<TCrmRow>& rows, TFormat format = TFormat::Xls) {
    test::TTestSheet sheet{"Sheet1", {kHeaders}};
    for (const TCrmRow& r : rows) sheet.rows.push_back(Cells(r));
    if (format == TFormat::Xls) test::WriteXlsWorkbook(Workbook(), {sheet});
    else test::WriteXlsxWorkbook(Workbook(), {sheet});
  }
  // The import as the button starts it, "Sure to Import ?" answered OK, then the boxes that follow.
  bool RunImport(const std::vector<std::string>& then, const std::string& flag = "S") {
    // The boxes are queued before Run starts, in the order they are due, because Run does not
    // return until they have been answered.
    TExpectBoxes boxes;
    boxes.Expect(kSureToImport, mrOk);
    for (const std::string& text : then) boxes.Expect(text, mrOk);
    return TSaleImport(Data(), flag, CurrentFirmID, CurrentFinYearID).Run(AppFolder);
  }
  // BillNo1 is the CRM's own text and BillNo the number taken from its end, CRMSB00002 giving 2.
  // Ordering by mainID shows the bills in the order they were written.
  std::string Bills() {
    return test::RowsText(Data(),
                          "SELECT BillNo1, BillNo, BookID, InvTypeID, BillDate, PartyID, Flag, EntryMode, DrCr, "
                          "IsRevCharge, Amount, Gross, CGST, SGST, IGST, Net, Remark1, Remark2 FROM trn_Sale ORDER BY mainID");
  }
  // The inner join puts a line under its bill's number; a line whose ParentID matches no bill
  // would be missing from this text.
  std::string Lines() {
    return test::RowsText(Data(),
                          "SELECT s.BillNo1, d.ItemID, d.Quantity, d.Rate, d.Amount, d.Gross, d.CGSTRt, d.CGSTAmt, "
                          "d.SGSTRt, d.SGSTAmt, d.IGSTRt, d.IGSTAmt, d.CessRt, d.ACessAmt, d.Net FROM trn_SaleDetail d "
                          "JOIN trn_Sale s ON s.mainID = d.ParentID ORDER BY d.mainID");
  }
  // Accounts without a LinkID are left out, so parties that carry no CRM number do not disturb the
  // comparison.
  std::string Accounts() {
    return test::RowsText(Data(),
                          "SELECT LinkID, PartyName, PartyGroupID, FirmID, Country, Address1, Address2, CityName, "
                          "PinCode, StateID, PhoneNo, MobileNo, EmailID, GSTIN, RegTypeID, IsSelect, IsFix "
                          "FROM mst_Party WHERE LinkID IS NOT NULL ORDER BY LinkID");
  }
  // std::get throws when the value is not a long long, so a query that gives no such ID ends the
  // test here and not in a later comparison.
  long long PartyOf(long long linkID) {
    return std::get<long long>(Data().Scalar("SELECT mainID FROM mst_Party WHERE LinkID = :l", {{":l", linkID}}));
  }
  std::string Id(long long id) { return std::to_string(id); }
  // The import of a workbook it cannot take: consent given, then a warning
  // with the text, and nothing written.
  void ExpectRefused(const std::string& message) {
    // The dump is taken before Run and compared as text afterwards, so a stray account or line
    // shows up as well as a stray bill.
    const std::string before = test::DatabaseDump(Data());
    TExpectBoxes boxes;
    boxes.Expect(kSureToImport, mrOk);
    boxes.Expect(message);
    EXPECT_FALSE(TSaleImport(Data(), "S", CurrentFirmID, CurrentFinYearID).Run(AppFolder));
    // This has to be an ASSERT: with fewer than two boxes shown, reading Shown()[1] below would go
    // past the end.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].type, TMsgDlgType::mtWarning);
    EXPECT_EQ(test::DatabaseDump(Data()), before);
  }

  long long saleBook = 0, bookU = 0, bookD = 0, alder = 0, cedar = 0, birch = 0;
};

class SaleImportFormats : public SaleImport, public ::testing::WithParamInterface<TFormat> {};

TEST_P(SaleImportFormats, WorkbookBecomesBillsWithLinesAndAccounts) {
  // An account the CRM sent before: its details are overwritten, its state kept
  // when the sheet names no known state.
  Data().Execute(
      "INSERT INTO mst_Party (PartyName, PartyGroupID, FirmID, StateID, RegTypeID, LinkID, Country)"
      " VALUES ('Old Name', 43, 1, '07', 'RR', 502, 'India')");
  // The account is matched through its LinkID 502, which bill b sends as PartyID. Its mainID is
  // kept to check that the bill points at this account and not at a new one.
  const long long known = Count("SELECT max(mainID) FROM mst_Party");
  TCrmRow a1, a2, b, c;
  // Having the same bill number as a1 and following it directly, a2 becomes a second line of that
  // bill. The header then holds the sums: 1000 + 500.5 = 1500.5 gross, 90 + 45.05 = 135.05 for
  // each tax and 1180 + 590.6 = 1770.6 net.
  a2.Product = "4";
  a2.Qty = 1;
  a2.Gross = 500.5;
  a2.CGST = a2.SGST = 45.05;
  a2.Net = 590.6;
  // This bill carries IGST and no CGST or SGST, so its type is expected to be IGST. Its tax of
  // 360.36 is deliberately not an exact 18 percent of 2000, so that the amount has to come from
  // the sheet.
  b.Book = "U";
  b.BillNo = "CRMSB00002";
  b.BillDate = QDate(2025, 1, 16);
  b.Product = "6";
  b.Qty = 3;
  b.Gross = 2000;
  b.CGST = b.SGST = 0;
  b.IGST = 360.36;
  b.Net = 2360.36;
  b.PartyID = 502;
  b.PartyName = "Mehta Stores";
  // With no GSTIN the account's registration type is expected to change from RR to UE.
  b.GSTIN = "";
  b.StateName = "Nowhere";
  b.CustomerID = "9000000002";
  c.Book = "D";
  c.BillNo = "CRMSB00003";
  c.BillDate = "17/01/2025";  // typed as text
  c.PartyName = "Ramesh Traders Pvt";  // the same customer, renamed since
  c.StateName = "rajasthan";
  WriteWorkbook({a1, a2, b, c}, GetParam());

  EXPECT_TRUE(RunImport({kSuccessfullyImport}));

  // The first customer's ID can be looked up only after the import, which creates that account.
  const std::string ramesh = Id(PartyOf(501)), mehta = Id(known);
  // The books follow the sheet's letters: N, U and D go to the IDs stored under BookID_N, BookID_U
  // and BookID_D. The text date 17/01/2025 is read day first and comes out as 2025-01-17.
  EXPECT_EQ(Bills(),
            "CRMSB00001|1|" + Id(saleBook) + "|GST|2025-01-15|" + ramesh +
                "|S|G|Debit|No|1500.5|1500.5|135.05|135.05|0|1770.6|Order 77|Web; "
                "CRMSB00002|2|" + Id(bookU) + "|IGST|2025-01-16|" + mehta +
                "|S|G|Debit|No|2000|2000|0|0|360.36|2360.36|Order 77|Web; "
                "CRMSB00003|3|" + Id(bookD) + "|GST|2025-01-17|" + ramesh +
                "|S|G|Debit|No|1000|1000|90|90|0|1180|Order 77|Web");
  // Products 3, 4 and 6 become Alder, Cedar and Birch. The rates are the round 9 and 18, although
  // 360.36 on 2000 works out at 18.018 percent, while the amounts stay as the sheet has them.
  // Rate, Amount and Gross each show the sheet's Gross.
  EXPECT_EQ(Lines(),
            "CRMSB00001|" + Id(alder) + "|2|1000|1000|1000|9|90|9|90|0|0|0|0|1180; "
            "CRMSB00001|" + Id(cedar) + "|1|500.5|500.5|500.5|9|45.05|9|45.05|0|0|0|0|590.6; "
            "CRMSB00002|" + Id(birch) + "|3|2000|2000|2000|0|0|0|0|18|360.36|0|0|2360.36; "
            "CRMSB00003|" + Id(alder) + "|2|1000|1000|1000|9|90|9|90|0|0|0|0|1180");
  // Account 501 shows the name from the later bill, so an account is updated again when a later
  // bill names it. The last two columns are 0 on the account the import created and blank on 502,
  // whose insert above did not set them.
  EXPECT_EQ(Accounts(),
            "501|Ramesh Traders Pvt|43|1|India|12 Ring Road|Udhna|Surat|395003|27|0261-240000|9876543210|"
            "ramesh@example.in|24ABCDE1234F1Z5|RR|0|0; "
            "502|Mehta Stores|43|1|India|12 Ring Road|Udhna|Surat|395003|07|0261-240000|9000000002|"
            "ramesh@example.in||UE||");
  // The header's totals are the sums of its lines.
  EXPECT_EQ(test::RowsText(Data(),
                           "SELECT count(*) FROM trn_Sale s WHERE Net <> (SELECT sum(Net) FROM trn_SaleDetail d"
                           " WHERE d.ParentID = s.mainID)"),
            "0");
}

// The generator gives the test instances the readable endings Xlsx and Xls in place of index
// numbers.
INSTANTIATE_TEST_SUITE_P(Formats, SaleImportFormats, ::testing::Values(TFormat::Xlsx, TFormat::Xls),
                         [](const auto& info) { return std::string(info.param == TFormat::Xls ? "Xls" : "Xlsx"); });

// The second run still reports success, because bills already present are passed over without an
// error. Comparing dumps also shows that the accounts were not changed or doubled.
TEST_F(SaleImport, SecondImportOfTheSameWorkbookAddsNothing) {
  TCrmRow a, b;
  b.BillNo = "CRMSB00002";
  WriteWorkbook({a, b});
  ASSERT_TRUE(RunImport({kSuccessfullyImport}));
  ASSERT_EQ(Count("SELECT count(*) FROM trn_Sale"), 2);
  const std::string before = test::DatabaseDump(Data());
  EXPECT_TRUE(RunImport({kSuccessfullyImport}));
  EXPECT_EQ(test::DatabaseDump(Data()), before);
}

TEST_F(SaleImport, RowsOfABillAfterAnotherBillAreTakenForAnExistingBill) {
  // The rows of CRMSB00001 are split by another bill. When a2 is reached its bill is no longer the
  // current one, so the number is looked up, found and passed over.
  TCrmRow a1, b, a2;
  b.BillNo = "CRMSB00002";
  b.PartyID = 777;
  a2.Qty = 9;
  a2.PartyName = "Not Taken";
  WriteWorkbook({a1, b, a2});
  EXPECT_TRUE(RunImport({kSuccessfullyImport}));
  // One line of quantity 2 on either bill shows that the 9 of a2 was not added. The customer's
  // name below shows that a passed-over row does not touch the account either.
  EXPECT_EQ(test::RowsText(Data(),
                           "SELECT s.BillNo1, count(d.mainID), sum(d.Quantity) FROM trn_Sale s"
                           " JOIN trn_SaleDetail d ON d.ParentID = s.mainID GROUP BY s.mainID ORDER BY s.mainID"),
            "CRMSB00001|1|2; CRMSB00002|1|2");
  EXPECT_EQ(test::RowsText(Data(), "SELECT PartyName FROM mst_Party WHERE LinkID = 501"), "Ramesh Traders");
}

TEST_F(SaleImport, UnknownBookAndProductLeaveTheBillWithoutBookAndTheLineWithoutItem) {
  TCrmRow r;
  // The band has IDs for the letters N, U and D only, and there is no item for product 5. Neither
  // is an error: the reference stays NULL and the rest of the row is taken.
  r.Book = "X";
  r.Product = "5";
  WriteWorkbook({r});
  EXPECT_TRUE(RunImport({kSuccessfullyImport}));
  EXPECT_EQ(test::RowsText(Data(), "SELECT BookID IS NULL, BillNo1 FROM trn_Sale"), "1|CRMSB00001");
  EXPECT_EQ(test::RowsText(Data(), "SELECT ItemID IS NULL, Quantity FROM trn_SaleDetail"), "1|2");
}

TEST_F(SaleImport, ASaleReturnFormImportsReturnsAndLooksOnlyAmongReturns) {
  TCrmRow r;
  WriteWorkbook({r});
  // The same number is imported first as a sale and then as a return. The second run must not find
  // the sale's CRMSB00001, or the return would be passed over as already present.
  ASSERT_TRUE(RunImport({kSuccessfullyImport}, "S"));
  EXPECT_TRUE(RunImport({kSuccessfullyImport}, "R"));
  EXPECT_EQ(test::RowsText(Data(), "SELECT Flag, BillNo1 FROM trn_Sale ORDER BY mainID"), "S|CRMSB00001; R|CRMSB00001");
  // One account for both: it is found by the CRM's number.
  EXPECT_EQ(Count("SELECT count(*) FROM mst_Party WHERE LinkID = 501"), 1);
}

TEST_F(SaleImport, ARowThatCannotBeTakenStopsTheImportAndNothingOfItStays) {
  struct TCase {
    const char* column;
    TTestCell value;
    bool firstOfBill;  // the bad cell is on the second bill's first row, else on its second row
    std::string message;
  };
  // The good bill fills rows 2 and 3, so the second bill's first row is row 4, the number in the
  // length messages. The bill number is read as an integer after its first five characters, so
  // CRMSBX0002 leaves X0002 and CRM leaves an empty text. The lengths 76 and 51 are one past what
  // is allowed.
  const std::vector<TCase> cases = {
      {"PartyID", "P502", true, "'P502' is not a valid integer value"},
      {"BillNo", "CRMSBX0002", true, "'X0002' is not a valid integer value"},
      {"BillNo", "CRM", true, "'' is not a valid integer value"},
      {"BillNo", "CRMSB000000000002", true, "Row 4: Bill No. 'CRMSB000000000002' is longer than 16 characters"},
      // A text the account or the bill cannot hold whole is not cut short.
      {"PartyName", std::string(76, 'R'), true, "Row 4: PartyName '" + std::string(76, 'R') + "' is longer than 75 characters"},
      {"Address1", std::string(51, 'A'), true, "Row 4: Address1 '" + std::string(51, 'A') + "' is longer than 50 characters"},
      {"BillDate", "2025-01-16", true, "'2025-01-16' is not a valid date"},
      {"BillDate", "31/02/2025", true, "'31/02/2025' is not a valid date"},
      {"IGST", "18 %", true, "'18 %' is not a valid floating point value"},
      {"Qty", 2.5, false, "'2.5' is not a valid integer value"},
      {"Qty", "12a", false, "'12a' is not a valid integer value"},
      {"Gross", "abc", false, "'abc' is not a valid floating point value"},
      {"CGST", "9 %", false, "'9 %' is not a valid floating point value"},
      {"Net", TTestCell(), false, "'' is not a valid floating point value"},
  };
  // One dump serves the whole loop, since a case that left something behind would fail its own
  // comparison.
  const std::string before = test::DatabaseDump(Data());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.message);
    // A good bill of two rows first: it and its account must go too.
    TCrmRow a, b1, b2;
    b1.BillNo = b2.BillNo = "CRMSB00002";
    b1.PartyID = b2.PartyID = 502;
    // A reference, so the assignments below change the row that is written to the workbook.
    TCrmRow& bad = c.firstOfBill ? b1 : b2;
    const std::string column = c.column;
    if (column == "PartyID") bad.PartyID = c.value;
    if (column == "PartyName") bad.PartyName = c.value;
    if (column == "Address1") bad.Address1 = c.value;
    // Both rows get the bad number so that they remain one bill.
    if (column == "BillNo") b1.BillNo = b2.BillNo = c.value;
    if (column == "BillDate") bad.BillDate = c.value;
    if (column == "IGST") bad.IGST = c.value;
    if (column == "Qty") bad.Qty = c.value;
    if (column == "Gross") bad.Gross = c.value;
    if (column == "CGST") bad.CGST = c.value;
    if (column == "Net") bad.Net = c.value;
    // The row a is written twice, which makes the first bill one of two lines. It has been read
    // without error by the time the bad cell is met.
    WriteWorkbook({a, a, b1, b2});
    EXPECT_FALSE(RunImport({c.message}));
    // An equal dump means that the first bill and account 501 were withdrawn too, and not merely
    // that the bad bill was left out.
    EXPECT_EQ(test::DatabaseDump(Data()), before);
  }
}

TEST_F(SaleImport, NoWorkbookNoCrmBandOrNoConsentImportsNothing) {
  const std::string before = test::DatabaseDump(Data());
  auto run = [&] { return TSaleImport(Data(), "S", CurrentFirmID, CurrentFinYearID).Run(AppFolder); };
  {
    TExpectBoxes boxes;
    // This is the only box expected: a missing workbook is told before consent is asked.
    boxes.Expect("Missing " + Workbook().string() + " file");
    EXPECT_FALSE(run());
  }
  WriteWorkbook({TCrmRow{}});
  // The keys are spoiled one at a time, once by deletion and once with 0, since either has to
  // count as missing.
  for (const char* key : {"BookID_N", "BookID_U", "BookID_D", "ItemID_Alder", "ItemID_Cedar", "ItemID_Birch"}) {
    SCOPED_TRACE(key);
    for (const bool zero : {false, true}) {
      // Restores the key spoiled in the pass before, so that a refusal is due to the present key
      // alone.
      WriteCrmBand();
      TIniFile ini(dir / "Setup.ini");
      if (zero) ini.WriteInteger("CRM", key, 0);
      else ini.DeleteKey("CRM", key);
      TExpectBoxes boxes;
      boxes.Expect(kMissingCRMBand);
      EXPECT_FALSE(run());
    }
  }
  // The last pass left ItemID_Birch at 0; without this the run would stop at the band and not
  // reach the question.
  WriteCrmBand();
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToImport, mrCancel);
    EXPECT_FALSE(run());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].buttons, mbOKCancel);
  }
  EXPECT_EQ(test::DatabaseDump(Data()), before);
}

TEST_F(SaleImport, AWorkbookThatCannotBeReadIsToldInAWarning) {
  const std::string before = test::DatabaseDump(Data());
  const std::string path = Workbook().string();
  std::vector<TTestCell> noPartyID = kHeaders;
  // Index 10 is PartyID in kHeaders.
  noPartyID.erase(noPartyID.begin() + 10);
  // The three cases fail at successive stages: the file is plain text under an Excel name, the
  // workbook has no Sheet1, and Sheet1 lacks a needed heading. The last one has no data rows, so
  // the heading row alone must be enough to refuse it.
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { dir.Write("Sales_bill.xls", "Book,BillNo\nN,CRMSB00001\n"); }, path + " is not an Excel workbook"},
      {[&] { test::WriteXlsWorkbook(Workbook(), {{"Bills", {kHeaders, Cells(TCrmRow{})}}}); },
       "Sheet Sheet1 not found in " + path},
      {[&] { test::WriteXlsxWorkbook(Workbook(), {{"Sheet1", {noPartyID}}}); },
       "Column 'PartyID' not found in sheet Sheet1 of " + path},
  };
  for (const auto& [write, message] : cases) {
    SCOPED_TRACE(message);
    write();
    ExpectRefused(message);
  }
  EXPECT_EQ(test::DatabaseDump(Data()), before);
}

// A damaged workbook, or one past the limits Setup.ini sets, is told in a
// warning and nothing of the import is written; within the limits it imports.
TEST_F(SaleImport, ADamagedWorkbookOrOnePastTheLimitsWritesNothing) {
  const std::string path = Workbook().string();
  // A kilobyte and a half of xlsx with a cell far beyond the last column.
  test::WriteXlsxFromXml(Workbook(), "Sheet1",
                         test::SheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Book</t></is></c></row>"
                                        "<row r=\"2\"><c r=\"ZZZZZZ2\" t=\"inlineStr\"><is><t>N</t></is></c></row>"));
  // The message names both the last column allowed and the address of the cell that lies beyond
  // it.
  ExpectRefused(path + " is not a readable workbook: its sheet Sheet1 has a cell beyond the last column XFD (ZZZZZZ2)");

  // Two bills of 27 columns and a heading: 81 cells.
  TCrmRow second;
  second.BillNo = "CRMSB00002";
  // Xls comes last on purpose or not, it is the workbook left on disk for the import after the
  // loop.
  for (const auto format : {TFormat::Xlsx, TFormat::Xls}) {
    WriteWorkbook({TCrmRow{}, second}, format);
    // The limit of 80 is one below the 81 cells written, the smallest excess there can be.
    TIniFile(dir / "Setup.ini").WriteInteger("Workbook", "MaxCells", 80);
    ExpectRefused(path + (format == TFormat::Xls ? " is too large to read: its sheets declare more than 80 cells"
                                                 : " is too large to read: its sheet Sheet1 holds more than 80 cells"));
    // Exactly as many cells as the workbook has, so the import below shows that reaching the limit
    // is still allowed.
    TIniFile(dir / "Setup.ini").WriteInteger("Workbook", "MaxCells", 81);
  }
  EXPECT_TRUE(RunImport({kSuccessfullyImport}));
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo1 FROM trn_Sale ORDER BY mainID"), "CRMSB00001; CRMSB00002");
}

TEST_F(SaleImport, TheSaleListOffersTheImportWhereLinkTxtIsAndShowsTheImportedBills) {
  {
    // This form lives in its own block and is gone before Link.txt is written; the file is then
    // looked for by a new form.
    TFormSale f(nullptr, "S");
    Show(f);
    EXPECT_FALSE(f.btnImport->isVisible());
  }
  // An empty file is enough, as its presence alone brings out the button.
  dir.Write("Link.txt", "");
  TCrmRow a, b;
  b.BillNo = "CRMSB00002";
  // CGST and SGST keep their default 90 in this row, yet the list is expected to show IGST 180 and
  // CGST 0, as the bill is of type IGST.
  b.IGST = 180;
  b.Net = 1180;
  WriteWorkbook({a, b});
  TFormSale f(nullptr, "S");
  Show(f);
  ASSERT_TRUE(f.btnImport->isVisible());
  EXPECT_EQ(f.btnImport->text(), "Import from CRM Excel");
  EXPECT_EQ(f.qMainList.RecordCount(), 0);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToImport, mrOk);
    boxes.Expect(kSuccessfullyImport);
    // The button takes the focus first, then the space bar presses it, so the import starts by the
    // keyboard as a user would start it. The expected boxes must still be in scope while it runs.
    f.btnImport->setFocus();
    QTest::keyClick(f.btnImport, Qt::Key_Space);
  }
  QApplication::processEvents();
  ASSERT_EQ(f.qMainList.RecordCount(), 2);
  f.qMainList.First();
  EXPECT_EQ(f.qMainList.FieldByName("BillNo1").AsString(), "CRMSB00001");
  EXPECT_EQ(f.qMainList.FieldByName("PartyName").AsString(), "Ramesh Traders");
  f.qMainList.Next();
  EXPECT_EQ(f.qMainList.FieldByName("Type").AsString(), "IGST");
  EXPECT_EQ(f.qMainList.FieldByName("iIGST").AsFloat(), 180);
  EXPECT_EQ(f.qMainList.FieldByName("iCGST").AsFloat(), 0);
  // The list's footer totals every figure column, Net among them, each under its column.
  QApplication::processEvents();
  // Two bills of 1000 gross and 1180 net give 2000.00 and 2360.00.
  for (const auto& [box, total] : {std::pair{"EditListGross", "2000.00"}, std::pair{"EditListNet", "2360.00"}}) {
    auto* sum = f.findChild<QLineEdit*>(box);
    // An ASSERT, because the checks after it use the pointer.
    ASSERT_NE(sum, nullptr) << box;
    EXPECT_TRUE(sum->isVisible()) << box;
    EXPECT_EQ(sum->text().toStdString(), total) << box;
    EXPECT_TRUE(sum->parentWidget()->rect().contains(sum->geometry())) << box << " stands outside the footer";
  }
  // The search box holds a party's name.
  EXPECT_GE(f._EditSearch->width(), f._EditSearch->fontMetrics().horizontalAdvance("Kabra Textile Mills"));
  test::SaveScreen(&f, "TFormSale_Import");
}

}  // namespace
}  // namespace tarn
