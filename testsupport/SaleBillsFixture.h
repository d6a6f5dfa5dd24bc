/*
 * Fills a firm-year with one firm, its parties and items, and three bills whose stored figures
 * agree with each other, so that printed output can be checked against known amounts. SetUp first
 * sets the globals and folders, then seeds the firm, then the masters, and the bills last, since
 * bills refer to masters by id and lines to bills. Every row goes through Insert; Bill and Line
 * add the columns that their callers leave out. The ids stay in members for the tests to use.
 */
#pragma once
// Three saved sale bills of "Shree Traders" (Surat, Gujarat; a cess firm whose
// lines carry a "Lot No." column) for the printing tests:
//  S/101 to Mehta Traders of Vadodara: three lines at 5 % and 18 % with
//        item-wise additions and a discount, a memo, a custom field, transport,
//        agent, two remarks;
//  S/102 to Kulkarni Stores of Pune (inter-state): a drink at 28 % with 12 %
//        cess and a belt at 18 %, shipped to a delivery party, sold through an
//        e-commerce operator;
//  S/103 a cash bill to a walk-in customer: eight lines, four of a long
//        name, a discount and a round-off, the delivery address typed.
// Header only: include it from tests whose library links tarn_data.
#include <QPdfDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/DefaultAccounts.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn::test {

// The text of a PDF, blanks and line ends made single blanks; its pages in *pages.
inline QString PdfText(const std::filesystem::path& file, int* pages = nullptr) {
  // A failed load is recorded as a test failure but does not stop the function, so the caller
  // still gets a text back.
  QPdfDocument pdf;
  EXPECT_EQ(pdf.load(QString::fromStdString(file.string())), QPdfDocument::Error::None) << file;
  QString text;
  // The blank after each page keeps its last word apart from the first word of the next page. The
  // result therefore ends in a blank.
  for (int i = 0; i < pdf.pageCount(); ++i) text += pdf.getAllText(i).text() + " ";
  if (pages) *pages = pdf.pageCount();
  return text.replace(QRegularExpression("\\s+"), " ");
}

// Tests derive from this fixture and find the bills already saved when their body starts.
class SaleBillsFixture : public TFirmYearFixture {
 protected:
  using TColumns = std::vector<std::pair<std::string, TValue>>;

  void SetUp() override {
    TFirmYearFixture::SetUp();
    TaxMode = "GST";
    CurrentFirmName = "Shree Traders";
    FirmStateID = "11";
    IsUTState = false;
    IsCessFirm = true;
    IsPlywood = false;
    FirmHasSign = false;
    FirmSignPath.clear();
    // These paths lie under the base fixture's dir, so its SetUp has to run before them. The INI
    // and DAT folders are created here; the report folder is only named.
    LastIniPath = (dir / "INI" / "PC1_Last.Ini").string();
    std::filesystem::create_directories(dir / "INI");
    std::filesystem::create_directories(dir / "DAT");
    ReportFolder = (dir / "Report" / "FY2425" / "Shree_Traders").string();
    // A balance of 0 for every party keeps the bills' output independent of any ledger postings.
    SetPartyBalanceEngine([](int) { return 0.0; });
    SeedFirmDefaults(Data(), 1);
    BuildGroupFamilies();
    SeedFirm();
    SeedBills();
  }
  void TearDown() override {
    LastIniPath.clear();
    ReportFolder.clear();
    IsCessFirm = false;
    CurrentFirmName.clear();
    TFirmYearFixture::TearDown();
  }

  // Takes the connection as a parameter because the firm's rows go to System() and the masters and
  // bills to Data(). Columns "BillNo" and "Net" become "(BillNo, Net) VALUES (:p0, :p1)", and the
  // new row's id is returned for later rows to refer to.
  static long long Insert(TConnection& db, const std::string& table, const TColumns& columns) {
    std::string names, marks;
    TParams params;
    for (size_t i = 0; i < columns.size(); ++i) {
      names += (i ? ", " : "") + columns[i].first;
      const std::string mark = ":p" + std::to_string(i);
      marks += (i ? ", " : "") + mark;
      params[mark] = columns[i].second;
    }
    db.Execute("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", params);
    return db.LastInsertRowId();
  }
  // Declaring this name hides the base's Data() accessor, so the using declaration after it brings
  // that back; the arguments then decide which one is called.
  long long Data(const std::string& table, const TColumns& columns) { return Insert(Data(), table, columns); }
  using TFirmYearFixture::Data;

  void SeedFirm() {
    // An UPDATE changes nothing when the row is missing, so firm 1 must exist by now. The NULLs
    // are deliberate gaps among filled neighbours: two of five terms and three of four copy titles
    // are set. The two extra headings are filled by ExDate1 and ExOth1 of S/101.
    System().Execute(
        "UPDATE mst_Firm SET Address1 = '12 Ring Road', Address2 = 'Near Station', Address3 = 'Textile Market',"
        " Address4 = 'Salabatpura', CityName = 'Surat', PinCode = '395002', PhoneNo = '0261-2345678',"
        " MobileNo = NULL, PAN = NULL, EmailID = 'accounts@shreetraders.in', GSTIN = '24AAAPS1234A1Z5',"
        " BillTitle = 'Subject to Surat Jurisdiction', Terms1 = 'Goods once sold will not be taken back.',"
        " Terms2 = 'Interest at 18% after due date.', Terms3 = NULL, Terms4 = NULL, Terms5 = NULL,"
        " Bank1 = 'State Bank of India', Bank2 = 'Ring Road', Bank3 = '1234567890', Bank4 = 'SBIN0001234',"
        " IsLogo = 'No', LogoFile = NULL, IsCompo = 'No', Add1 = 'Freight', Add2 = 'Packing', Less1 = 'Discount',"
        " Copy1 = 'ORIGINAL', Copy2 = 'DUPLICATE', Copy3 = 'TRIPLICATE', Copy4 = NULL,"
        " ExDateYN1 = 'Yes', ExDateHd1 = 'Order Date', SeqD1 = 1, ExOthYN1 = 'Yes', ExOthHd1 = 'Order No.',"
        " SeqO1 = 2 WHERE FirmID = 1");
    // This title heads the value that lines carry in IW_Col1, "L-7" and "L-9" here; the other
    // lines leave it unset.
    Insert(System(), "mst_Firm4", {{"FirmID", 1LL}, {"IW_IsReq1", "Yes"}, {"IW_Title1", "Lot No."}});
  }

  void SeedBills() {
    // These ids are needed only while seeding, so they stay local; the parties and items that
    // follow are kept in members.
    const long long transport = Data("mst_Transport", {{"TransportName", "Patel Roadways"}, {"FirmID", 1LL}});
    const long long agent = Data("mst_Agent", {{"AgentName", "Mehul Shah"}});
    const long long flipkart = Data("mst_eComm", {{"PartyName", "Flipkart"}, {"GSTIN", "29AACCF0683K1ZD"}, {"FirmID", 1LL}});
    // A delivery party in its own table, with a GSTIN and address other than those of the buyer,
    // so a mix-up of the two shows in the output.
    const long long godown =
        Data("mst_ExParty", {{"PartyName", "Kulkarni Godown"}, {"Address1", "Plot 4 MIDC"}, {"Address2", "Bhosari"},
                             {"Address3", "Sector 7"}, {"Address4", "Pimpri"}, {"CityName", "Pune"},
                             {"PinCode", "411026"}, {"StateID", "19"}, {"GSTIN", "27CCCPK9012C2Z7"}, {"FirmID", 1LL}});
    // StateID "11" equals FirmStateID, which is why the bill to this party carries CGST and SGST.
    mehta = Data("mst_Party", {{"PartyName", "Mehta Traders"}, {"PartyGroupID", 25LL}, {"FirmID", 1LL},
                               {"Address1", "5 MG Road"}, {"Address2", "Near Bus Stand"}, {"Address3", "Alkapuri"},
                               {"Address4", "Race Course"}, {"CityName", "Vadodara"}, {"PinCode", "390001"},
                               {"StateID", "11"}, {"MobileNo", "9825012345"}, {"PAN", "BBBPM5678B"},
                               {"GSTIN", "24BBBPM5678B1Z2"}, {"DueDays", 30LL}, {"RegTypeID", "RR"}});
    // StateID "19" differs from the firm's "11", so this party's bill carries IGST. It has a phone
    // and an e-mail but no mobile number, the reverse of the party before.
    kulkarni = Data("mst_Party", {{"PartyName", "Kulkarni Stores"}, {"PartyGroupID", 25LL}, {"FirmID", 1LL},
                                  {"Address1", "8 Tilak Road"}, {"Address2", "Sadashiv Peth"},
                                  {"Address3", "Near Mandai"}, {"Address4", "Shukrawar Peth"}, {"CityName", "Pune"},
                                  {"PinCode", "411002"}, {"StateID", "19"}, {"PhoneNo", "020-2445566"},
                                  {"EmailID", "kulkarni@example.in"}, {"GSTIN", "27CCCPK9012C1Z8"},
                                  {"RegTypeID", "RR"}});
    // The account must already be there: with no such row the value holds no long long and
    // std::get throws, which ends SetUp.
    cash = std::get<long long>(Data().Scalar("SELECT mainID FROM mst_Party WHERE PartyName = 'Cash Account'"));

    // The item's own extra heading, "Colour", is filled with "Blue" on S/101 and left empty on the
    // S/103 lines.
    shirt = Data("mst_Item", {{"ItemName", "Cotton Shirt"}, {"HSNCode", "6205"}, {"SaleUnit", "PCS"},
                              {"ItemDesi", "0"}, {"MRP", 599.0}, {"RatePer", 1.0}, {"Brand", "Ravi"}, {"IsMemo", "No"},
                              {"ExOthYN1", "Yes"}, {"ExOthHd1", "Colour"}, {"SeqO1", 1LL}, {"FirmID", 1LL}});
    // The item with IsMemo "Yes"; its line on S/101 brings the several-line description. SaleUnit
    // and SaleUnit1 differ here.
    saree = Data("mst_Item", {{"ItemName", "Silk Saree"}, {"HSNCode", "5007"}, {"SaleUnit", "PCS"},
                              {"SaleUnit1", "NOS"}, {"ItemDesi", "2"}, {"IsMemo", "Yes"}, {"FirmID", 1LL}});
    belt = Data("mst_Item", {{"ItemName", "Leather Belt"}, {"HSNCode", "4203"}, {"SaleUnit", "NOS"},
                             {"SUnitID", "PCS"}, {"MRP", 350.0}, {"FirmID", 1LL}});
    // Only SaleUnit1 is set, unlike the other items, which all have SaleUnit.
    cola = Data("mst_Item", {{"ItemName", "Cola Drink"}, {"HSNCode", "2202"}, {"SaleUnit1", "BTL"},
                             {"ItemDesi", "0"}, {"MRP", 45.0}, {"RatePer", 1.0}, {"FirmID", 1LL}});
    dupatta = Data("mst_Item", {{"ItemName", kDupatta}, {"HSNCode", "6214"}, {"SaleUnit", "PCS"},
                                {"ItemDesi", "0"}, {"FirmID", 1LL}});

    // Totals are the sums of the three lines: Amount 5000 + 3000 + 3000 = 11000, Gross 11000 + 200
    // + 50 - 150 = 11100, each tax 130 + 76.25 + 256.5 = 462.75, and Net 11100 + 925.5 = 12025.5.
    // Change a line and these must change with it.
    s101 = Bill({{"BillNo", 101LL}, {"BillNo1", "S/101"}, {"BillDate", "2024-06-05"}, {"InvTypeID", "GST"},
                 {"DrCr", "Debit"}, {"PartyID", mehta}, {"Amount", 11000.0}, {"Add1", 200.0}, {"Add2", 50.0},
                 {"Less1", 150.0}, {"Gross", 11100.0}, {"CGST", 462.75}, {"SGST", 462.75}, {"Net", 12025.5},
                 {"TransportID", transport}, {"LRNo", "LR-5567"}, {"LRDate", "2024-06-05"},
                 {"VehicleNo", "GJ05AB1234"}, {"AgentID", agent}, {"Remark1", "Packed in 2 bales"},
                 {"Remark2", "Handle with care"}, {"ExDate1", "2024-06-01"}, {"ExOth1", "PO-88"}});
    // 10 x 500 = 5000, plus 4 % (200) makes 5200; 2.5 % of that is 130 for each tax, so Net is
    // 5460.
    Line(s101, {{"ItemID", shirt}, {"Quantity", 10.0}, {"Pcs", 10.0}, {"Pkg", 1.0}, {"Rate", 500.0},
                {"Amount", 5000.0}, {"Add1", 200.0}, {"AddPer1", 4.0}, {"Gross", 5200.0}, {"CGSTRt", 2.5},
                {"CGSTAmt", 130.0}, {"SGSTRt", 2.5}, {"SGSTAmt", 130.0}, {"Net", 5460.0}, {"IW_Col1", "L-7"},
                {"ExOth1", "Blue"}});
    // xRate differs from Rate, and Amount follows Rate: 2 x 1500 = 3000. The description has an
    // empty line in its middle, a case for the code that splits it.
    Line(s101, {{"ItemID", saree}, {"Quantity", 2.0}, {"Pcs", 2.0}, {"Rate", 1500.0}, {"xRate", 1450.0},
                {"Amount", 3000.0}, {"Add2", 50.0}, {"Gross", 3050.0}, {"CGSTRt", 2.5}, {"CGSTAmt", 76.25},
                {"SGSTRt", 2.5}, {"SGSTAmt", 76.25}, {"Net", 3202.5},
                {"ItemDesc", "Banarasi weave\r\n\r\nWith blouse piece"}});
    // The discount comes off before tax: 3000 less 5 % is 2850, and 9 % of that is 256.5 twice,
    // giving 3363.
    Line(s101, {{"ItemID", belt}, {"Quantity", 4.0}, {"Rate", 750.0}, {"Amount", 3000.0}, {"Less1", 150.0},
                {"LessPer1", 5.0}, {"Gross", 2850.0}, {"CGSTRt", 9.0}, {"CGSTAmt", 256.5}, {"SGSTRt", 9.0},
                {"SGSTAmt", 256.5}, {"Net", 3363.0}});

    // Gross 5500 + IGST 1390 (1120 + 270) + Cess 480 = 7370, with no round-off.
    s102 = Bill({{"BillNo", 102LL}, {"BillNo1", "S/102"}, {"BillDate", "2024-06-07"}, {"InvTypeID", "IGST"},
                 {"DrCr", "Debit"}, {"PartyID", kulkarni}, {"Amount", 5500.0}, {"Gross", 5500.0}, {"IGST", 1390.0},
                 {"Cess", 480.0}, {"Net", 7370.0}, {"IseComm", "Yes"}, {"eCommID", flipkart},
                 {"DeliveryID", godown}});
    // Tax and cess are both taken on Gross: 28 % of 4000 is 1120 and 12 % is 480, so Net is 5600.
    Line(s102, {{"ItemID", cola}, {"Quantity", 100.0}, {"Pkg", 4.0}, {"Rate", 40.0}, {"Amount", 4000.0},
                {"Gross", 4000.0}, {"IGSTRt", 28.0}, {"IGSTAmt", 1120.0}, {"CessRt", 12.0}, {"CessAmt", 480.0},
                {"Net", 5600.0}});
    // No cess columns at all on this line, so the bill mixes lines with and without cess.
    Line(s102, {{"ItemID", belt}, {"Quantity", 2.0}, {"Rate", 750.0}, {"Amount", 1500.0}, {"Gross", 1500.0},
                {"IGSTRt", 18.0}, {"IGSTAmt", 270.0}, {"Net", 1770.0}, {"IW_Col1", "L-9"}});

    // The lines come to 6899.5 + 172.49 + 172.49 = 7244.48, and ROff of -0.48 brings Net to 7244.
    // The customer's details sit in the bill's own columns because PartyID is just the cash
    // account.
    s103 = Bill({{"BillNo", 103LL}, {"BillNo1", "S/103"}, {"BillDate", "2024-06-10"}, {"InvTypeID", "GST"},
                 {"DrCr", "Cash"}, {"PartyID", cash}, {"Amount", 7000.0}, {"Less1", 100.5}, {"Gross", 6899.5},
                 {"CGST", 172.49}, {"SGST", 172.49}, {"ROff", -0.48}, {"Net", 7244.0}, {"cParty", "Ramesh Patel"},
                 {"cCity", "Navsari"}, {"cStateID", "11"}, {"cMobile", "9898012345"}, {"DAdd1", "Ramesh Patel"},
                 {"DAdd2", "14 Station Road"}, {"DAdd3", "Navsari"}});
    // Each round adds a dupatta and then a shirt, so long and short names alternate: 4 x 850 + 4 x
    // 900 = 7000.
    for (int i = 0; i < 4; ++i) {
      Line(s103, {{"ItemID", dupatta}, {"Quantity", 1.0}, {"Pcs", 1.0}, {"Rate", 850.0}, {"Amount", 850.0},
                  {"Gross", 850.0}, {"CGSTRt", 2.5}, {"CGSTAmt", 21.25}, {"SGSTRt", 2.5}, {"SGSTAmt", 21.25},
                  {"Net", 892.5}});
      // The last shirt line bears the whole discount: 900 - 100.5 = 799.5, 2.5 % of it is 19.9875,
      // stored as 19.99, and Net is 839.48. The eight taxes then sum to 4 x 21.25 + 3 x 22.5 +
      // 19.99 = 172.49, as on the bill.
      const bool last = i == 3;
      Line(s103, {{"ItemID", shirt}, {"Quantity", 2.0}, {"Pcs", 2.0}, {"Rate", 450.0}, {"Amount", 900.0},
                  {"Less1", last ? 100.5 : 0.0}, {"Gross", last ? 799.5 : 900.0}, {"CGSTRt", 2.5},
                  {"CGSTAmt", last ? 19.99 : 22.5}, {"SGSTRt", 2.5}, {"SGSTAmt", last ? 19.99 : 22.5},
                  {"Net", last ? 839.48 : 945.0}});
    }
  }

  // Callers must not pass any of the columns added here, since the INSERT would then name a column
  // twice. The year is the one open in the globals.
  long long Bill(TColumns columns) {
    columns.insert(columns.end(), {{"FirmID", 1LL}, {"FinYearID", static_cast<long long>(CurrentFinYearID)},
                                   {"Flag", "S"}, {"BookID", 0LL}, {"EntryMode", "G"}, {"IsRevCharge", "No"},
                                   {"IsAudit", 0LL}, {"AdjAmt", 0.0}});
    return Data("trn_Sale", columns);
  }
  // Needs the id that Bill returned, so the bill is saved before its lines.
  void Line(long long bill, TColumns columns) {
    columns.emplace_back("ParentID", bill);
    Data("trn_SaleDetail", columns);
  }

  // 47 characters with a comma and a hyphen, to test how a long name is fitted or broken.
  static constexpr const char* kDupatta = "Embroidered Georgette Dupatta, Zari-Border Work";
  // These ids are 0 until SeedBills has run.
  long long mehta = 0, kulkarni = 0, cash = 0;
  long long shirt = 0, saree = 0, belt = 0, cola = 0, dupatta = 0;
  long long s101 = 0, s102 = 0, s103 = 0;
};

}  // namespace tarn::test
