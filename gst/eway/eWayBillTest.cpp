// The e-way bill of a sale bill: the file written by hand for a bill with two
// items and a transporter, the keys that come and go with the details, the
// checks and their messages, and the dialog on the sale form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <QTest>

#include <fstream>
#include <nlohmann/json.hpp>

#include "documents/DC_JobForm.h"
#include "documents/DocumentServices.h"
#include "documents/SaleBillRules.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "gst/eway/eWayBill.h"
#include "gst/eway/eWayBillForm.h"
#include "platform/Shell.h"
#include "testsupport/ChallanFormFixture.h"
#include "testsupport/SaleFormFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

// Binary mode keeps line ends as they are stored, so a comparison is byte for byte. A file that
// cannot be opened gives an empty string and no error of its own.
std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string JsonOf(const TeWayBill& bill, const TeWayBillKind& kind = keWayBillSale) {
  TJsonBuilder json;
  WriteeWayBillJson(bill, kind, json);
  return json.GetText();
}

// A bill that passes every check, built without a data file.
TeWayBill GoodBill() {
  TeWayBill b;
  b.FirmGSTIN = "24AAACS1234F1ZY";
  b.FirmName = "Shree Traders";
  b.FirmStateID = "11";
  // The values follow the order of TeWayAddress: four address lines, city, PIN code, state ID.
  b.Firm = {"12, Ring Road", "Near Station", "", "", "Surat", "395002", "11"};
  b.BillNo1 = "S/12";
  b.BillDate = QDate(2024, 6, 15);
  b.Gross = 1000;
  b.CGST = b.SGST = 25;
  b.Net = 1050;
  b.Distance = 85;
  b.SubTypeID = "1";
  b.DocTypeID = "INV";
  b.TrModeID = "1";
  // Assigning through the base sets the address part alone; Found, the name and the GSTIN are the
  // party's own and follow separately.
  static_cast<TeWayAddress&>(b.Party) = {"Plot 4", "GIDC", "Phase 2", "", "Vapi", "396195", "11"};
  b.Party.Found = true;
  b.Party.PartyName = "Mehta Sons";
  b.Party.GSTIN = "24ABCDE1234F1Z6";
  TeWayLine l;
  l.ItemID = 1;
  l.ItemFound = true;
  l.ItemName = "Cotton Yarn";
  l.HSNCode = "5205";
  l.SUnitID = "KGS";
  l.Quantity = 10;
  l.Gross = 1000;
  l.SGSTRt = l.CGSTRt = 2.5;
  // The one line is also the main line, as MainLine stays 0.
  b.Lines = {l};
  return b;
}

// The firm, the local party, the goods and a transporter with every detail
// an e-way bill asks for; the report folder in the scratch folder.
long long PrepareeWayMasters(TConnection& system, TConnection& data, const std::filesystem::path& reports,
                             long long local, long long yarn, long long bowl) {
  system.Execute(
      "UPDATE mst_Firm SET Address1 = '12, Ring Road', Address2 = 'Near Station', Address3 = '', Address4 = '',"
      " CityName = 'Surat', PinCode = '395002', StateID = '11', GSTIN = '24AAACS1234F1ZY' WHERE FirmID = 1");
  // The firm's GSTIN and name are taken from globals, while its address comes from the row updated
  // above, so both have to be set.
  FirmGSTIN = "24aaacs1234f1zy";  // written in upper case
  FirmFileName = "Shree Traders";
  ReportFolder = reports.string();
  // The name holds an ampersand on purpose: the file drops it and keeps the blanks on both sides,
  // so "Mehta & Sons" becomes "Mehta  Sons" with two blanks.
  data.Execute(
      "UPDATE mst_Party SET PartyName = 'Mehta & Sons', GSTIN = '24ABCDE1234F1Z6', Address1 = 'Plot 4',"
      " Address2 = 'GIDC', Address3 = 'Phase 2', Address4 = '', CityName = 'Vapi', PinCode = '396195',"
      " StateID = '11' WHERE mainID = :id",
      {{":id", local}});
  data.Execute("UPDATE mst_Item SET ItemName = 'Cotton Yarn (40s)', HSNCode = '5205', SUnitID = 'KGS' WHERE mainID = :id",
                 {{":id", yarn}});
  data.Execute("UPDATE mst_Item SET HSNCode = '7323', SUnitID = 'NOS' WHERE mainID = :id", {{":id", bowl}});
  // The name ends in a blank on purpose: the dialog's list shows it as stored, the file without
  // the blank.
  data.Execute(
      "INSERT INTO mst_Transport (TransportName, FirmID, GSTIN, TrID, IsSelect)"
      " VALUES ('Gati Roadways ', 1, '24AAACG1111A1ZS', '24AAACG1111A1ZS', 0)");
  // The highest mainID is that of the row just inserted; AddBill puts it on the bill as
  // TransportID.
  return std::get<long long>(data.Scalar("SELECT max(mainID) FROM mst_Transport"));
}

// Gives a test a data file with complete masters, a report folder that is its own scratch folder,
// and an opener that notes folders in opened where the shell would show them. Tests of the bill
// alone use AddBill and Read; the dialog's tests build on the same set-up.
class eWayBill : public test::SaleFormFixture {
 protected:
  void SetUp() override {
    SaleFormFixture::SetUp();
    // The base set-up has to come first: it provides the connections and the IDs of the party and
    // the two items that are updated here.
    gati = PrepareeWayMasters(System(), Data(), scratch.path(), local, yarn, bowl);
    // The opener holds this, so TearDown must put the previous one back before the fixture is
    // gone. Returning true reports the folder as opened.
    previousOpener = SetShellOpener([this](const std::filesystem::path& p) {
      opened.push_back(p);
      return true;
    });
  }
  void TearDown() override {
    SetShellOpener(previousOpener);
    // The registered dialogs and the report folder are global to the program; left in place, they
    // would carry over into the next test.
    ClearDocumentServices();
    ReportFolder.clear();
    SaleFormFixture::TearDown();
  }
  // The amounts belong together: the lines give 1000 + 500.50 = 1500.50, and the tax is 25 +
  // 45.045 = 70.045, stored as 70.05 for CGST and for SGST. That makes 1640.60, and a Net of 1641
  // leaves 0.40 as the bill's other value.
  long long AddBill() {
    Data().Execute(
        "INSERT INTO trn_Sale (FirmID, FinYearID, Flag, BookID, BillNo, BillNo1, BillDate, PartyID, DrCr, InvTypeID,"
        " EntryMode, Amount, Gross, CGST, SGST, IGST, Cess, Net, IsAudit, AdjAmt, TransportID, LRNo, LRDate, VehicleNo,"
        " Distance, SubTypeID, DocTypeID, TrModeID)"
        " VALUES (1, :y, 'S', 1, 12, 'S/12', '2024-06-15', :p, 'Debit', 'GST', 'G', 1500.5, 1500.5, 70.05, 70.05, 0,"
        " 0, 1641, 0, 0, :t, 'LR-778', '2024-06-16', 'GJ-05 AB 1234', 85, '1', 'INV', '1')",
        {{":y", static_cast<long long>(CurrentFinYearID)}, {":p", local}, {":t", gati}});
    const long long id = std::get<long long>(Data().Scalar("SELECT max(mainID) FROM trn_Sale"));
    // Each entry is item, quantity, gross and rate. The rate goes in twice, as SGST and as CGST,
    // so 2.5 stands for a tax of 5 percent in all.
    const std::tuple<long long, double, double, double> lines[] = {{yarn, 10, 1000, 2.5}, {bowl, 2.5, 500.5, 9}};
    for (const auto& [item, quantity, gross, rate] : lines)
      Data().Execute(
          "INSERT INTO trn_SaleDetail (ParentID, ItemID, Quantity, Gross, SGSTRt, CGSTRt, IGSTRt, CessRt)"
          " VALUES (:id, :i, :q, :g, :r, :r, 0, 0)",
          {{":id", id}, {":i", item}, {":q", quantity}, {":g", gross}, {":r", rate}});
    return id;
  }
  // Uses the sale form's own SQL, so a field that ReadeWayBill needs and those queries lack shows
  // up here. Both queries must be open before the call; the bill is returned by value and outlives
  // them.
  TeWayBill Read(long long id) {
    TQuery header(&Data()), lines(&Data());
    SetSaleMainSQL(header);
    SetSaleDetailSQL(lines);
    header.SetParam("mainID", TValue{id});
    lines.SetParam("ParentID", TValue{id});
    header.Open();
    lines.Open();
    return ReadeWayBill(header, lines, Data(), System());
  }

  test::TScratchDir scratch;
  long long gati = 0;
  std::vector<std::filesystem::path> opened;
  TShellOpener previousOpener;
};

TEST_F(eWayBill, ASaleBillWithTwoItemsAndATransporterGivesTheFileWrittenByHand) {
  // The comparison with the golden file pins the order of keys, the spacing and the number forms
  // as well as the values; a change to any of these in the writer means a new golden file. Parsing
  // afterwards shows that the text is valid JSON.
  const std::string text = JsonOf(Read(AddBill()));
  EXPECT_EQ(text, Bytes(std::filesystem::path(TARN_GOLDEN_DIR) / "eWay_Bill_S_12.golden"));
  const auto parsed = nlohmann::json::parse(text);
  EXPECT_EQ(parsed["billLists"].size(), 1u);
  EXPECT_EQ(parsed["billLists"][0]["itemList"].size(), 2u);
  EXPECT_EQ(eWayBillFile("/r", QDate(2024, 6, 15), "S/12"),
            std::filesystem::path("/r") / LongMonthName(6) / "eWay_Bill_S_12.json");
  // A character that is neither letter nor digit becomes an underscore, so S/12 and S-12 of one
  // month share a file name.
  EXPECT_EQ(eWayBillFile("/r", QDate(2024, 6, 15), "S-12"), eWayBillFile("/r", QDate(2024, 6, 15), "S/12"));
}

TEST_F(eWayBill, KeysComeAndGoWithTheDetails) {
  // The present texts are searched as written, with the blanks around the colon and the closing
  // comma, so they pin the layout too. The absent ones are bare key names that the loop puts in
  // quotes. A case that names no kind is a sale.
  const struct {
    const char* what;
    std::function<void(TeWayBill&)> change;
    std::vector<std::string> present, absent;
    const TeWayBillKind* kind = &keWayBillSale;
  } cases[] = {
      {"no transporter, LR or vehicle", [](TeWayBill&) {},
       {"\"transporterName\" : \"\",", "\"transporterId\" : \"\","},
       {"transDocNo", "transDocDate", "vehicleNo", "vehicleType"}},
      {"a transporter alone",
       [](TeWayBill& b) {
         // The transporter by itself brings in the four transport keys. Without an LR number the
         // document number is empty and its date falls back to the bill's, 15/06/2024. Its name is
         // written without the outer blanks, and its ID stays empty as TransporterTrID is not set.
         b.TransportID = 4;
         b.TransporterFound = true;
         b.TransporterName = " Gati ";
       },
       {"\"transporterName\" : \"Gati\",", "\"transporterId\" : \"\",", "\"transDocNo\" : \"\",",
        "\"transDocDate\" : \"15/06/2024\",", "\"vehicleNo\" : \"\",", "\"vehicleType\" : \"R\","},
       {}},
      {"a transporter not among the firm's", [](TeWayBill& b) { b.TransportID = 99; },
       {"\"transporterName\" : \"\",", "\"transDocNo\" : \"\","}, {}},
      {"an LR number with its date, no vehicle",
       [](TeWayBill& b) {
         // The number loses its outer blanks, and the LR's own date takes the place of the bill's.
         b.LRNo = " 55 ";
         b.LRDate = QDate(2024, 6, 20);
       },
       {"\"transDocNo\" : \"55\",", "\"transDocDate\" : \"20/06/2024\","}, {"vehicleNo"}},
      {"a vehicle alone, typed with blanks, hyphens and small letters",
       [](TeWayBill& b) { b.VehicleNo = " gj-05 AB_1234/ "; }, {"\"vehicleNo\" : \"GJ05AB1234\","}, {"transDocNo"}},
      {"an unregistered party with & in its name",
       [](TeWayBill& b) {
         // An empty GSTIN is written as URP. The ampersand goes but its two blanks stay, which is
         // why the expected name has a double blank.
         b.Party.GSTIN.clear();
         b.Party.PartyName = "Shah & Co";
       },
       {"\"toGstin\" : \"URP\",", "\"toTrdName\" : \"Shah  Co\","}, {}},
      {"quantities and amounts in their forms",
       [](TeWayBill& b) {
         // A quantity of 0.0004 and an amount of 0.004 are too small for the decimals kept and are
         // written as a plain 0. An amount with paise gets two decimals, 1234.50, and a whole one
         // none, 1234.
         b.Lines[0].Quantity = 0.0004;
         b.Lines[0].Gross = 0.004;
         b.Gross = 1234.5;
         b.Net = 1234;
         b.Lines[0].ItemName = "Bowl-(Steel) & Lid";
       },
       {"\"quantity\" : 0,", "\"taxableAmount\" : 0,", "\"totalValue\" : 1234.50,", "\"totInvValue\" : 1234,",
        "\"productName\" : \"BowlSteel  Lid\","},
       {}},
      {"an item without HSN code on another line",
       [](TeWayBill& b) {
         TeWayLine second = b.Lines[0];
         second.HSNCode.clear();
         b.Lines.push_back(second);
       },
       {"\"itemNo\" : 2,", "\"mainHsnCode\" : 5205,"}, {}},
      {"the firm's lines 3 and 4 empty on a challan: joined in pairs", [](TeWayBill&) {},
       {"\"fromAddr1\" : \"12, Ring Road Near Station\",", "\"fromAddr2\" : \"\","}, {}, &keWayBillDC},
      {"a job-work bill", [](TeWayBill&) {}, {"\"fromAddr2\" : \"\","}, {}, &keWayBillJob},
      {"the firm's line 3 filled on a sale: joined in pairs", [](TeWayBill& b) { b.Firm.Address3 = "Block B"; },
       {"\"fromAddr1\" : \"12, Ring Road Near Station\",", "\"fromAddr2\" : \"Block B\","}, {}},
  };
  for (const auto& c : cases) {
    // A new bill for each case, so that no change is carried into the next.
    TeWayBill b = GoodBill();
    c.change(b);
    const std::string text = JsonOf(b, *c.kind);
    EXPECT_TRUE(nlohmann::json::accept(text)) << c.what;
    for (const std::string& p : c.present) EXPECT_NE(text.find(p), std::string::npos) << c.what << ": " << p;
    for (const std::string& a : c.absent) EXPECT_EQ(text.find("\"" + a + "\""), std::string::npos) << c.what << ": " << a;
    // Every kind spells the keys as the portal does, never as the first layout did.
    for (const char* key : {"\"subSupplyDesc\" : \"\",", "\"TotNonAdvolVal\" : 0,", "\"cessNonAdvol\" : 0"})
      EXPECT_NE(text.find(key), std::string::npos) << c.what << ": " << key;
    // The search minds capitals, so these lower-case spellings do not match the keys expected just
    // above.
    for (const char* key : {"subSupplydesc", "totnonadvolval", "cessnonadvol"})
      EXPECT_EQ(text.find(key), std::string::npos) << c.what << ": " << key;
  }
  // A movement of type Others carries its description; another type none,
  // though the bill keeps one from before.
  TeWayBill others = GoodBill();
  // The type is written as a number without quotes, and the description loses its outer blanks.
  others.SubTypeID = "8";
  others.SubTypeDesc = " Samples to buyer ";
  const std::string othersText = JsonOf(others);
  EXPECT_NE(othersText.find("\"subSupplyType\" : 8,"), std::string::npos);
  EXPECT_NE(othersText.find("\"subSupplyDesc\" : \"Samples to buyer\","), std::string::npos);
  TeWayBill supply = GoodBill();
  supply.SubTypeDesc = "Samples to buyer";
  EXPECT_NE(JsonOf(supply).find("\"subSupplyDesc\" : \"\","), std::string::npos);
  // A line without HSN code has no hsnCode key at all.
  TeWayBill b = GoodBill();
  b.Lines.push_back(b.Lines[0]);
  b.Lines[1].HSNCode.clear();
  const std::string text = JsonOf(b);
  EXPECT_EQ(nlohmann::json::parse(text)["billLists"][0]["itemList"][1].count("hsnCode"), 0u);
}

// The bill's values add up to its invoice value: what the total holds beyond
// the taxable value and the taxes (its round-off, charges after tax) is its
// other value, negative when it was rounded down.
TEST_F(eWayBill, TheValuesAddUpToTheInvoiceValue) {
  // The other value is net less gross and the four taxes. For the freight case that is 1290 -
  // (1000 + 180 + 10) = 100; for the bill rounded down it is 1050 - 1050.42 = -0.42.
  const struct {
    const char* what;
    double gross, cgst, sgst, igst, cess, net;
    const char* other;
  } cases[] = {
      {"no round-off", 1000, 25, 25, 0, 0, 1050, "\"OthValue\" : 0,"},
      {"rounded up: 1050.60 to 1051", 1000.50, 25.05, 25.05, 0, 0, 1051, "\"OthValue\" : 0.40,"},
      {"rounded down: 1050.42 to 1050", 1000.40, 25.01, 25.01, 0, 0, 1050, "\"OthValue\" : -0.42,"},
      {"freight of 100 after tax, with cess", 1000, 0, 0, 180, 10, 1290, "\"OthValue\" : 100,"},
  };
  for (const auto& c : cases) {
    TeWayBill b = GoodBill();
    b.Gross = c.gross;
    b.CGST = c.cgst;
    b.SGST = c.sgst;
    b.IGST = c.igst;
    b.Cess = c.cess;
    b.Net = c.net;
    const std::string text = JsonOf(b);
    // Looks in the text, since the parsed number no longer tells 0.40 from 0.4 or 100 from 100.00.
    EXPECT_NE(text.find(c.other), std::string::npos) << c.what;
    const nlohmann::json parsed = nlohmann::json::parse(text);
    const nlohmann::json& bill = parsed.at("billLists").at(0);
    // Adds the values as the file states them, after rounding, so an error in the written figures
    // shows even when the bill's own are right. The tolerance is a tenth of a paisa, for the
    // doubles' inexact sums.
    double sum = 0;
    for (const char* k : {"totalValue", "cgstValue", "sgstValue", "igstValue", "cessValue", "TotNonAdvolVal", "OthValue"})
      sum += bill.at(k).get<double>();
    EXPECT_NEAR(sum, bill.at("totInvValue").get<double>(), 0.001) << c.what;
  }
}

TEST_F(eWayBill, AWholeNumberThatIsNotStopsTheExport) {
  // Each text is not empty, so it is the writer that has to stop at it. The message quotes the
  // text as it stands, with its blank, letter or dot, so that the user can find it in the master.
  const struct {
    const char* what;
    std::function<void(TeWayBill&)> change;
    const char* message;
  } cases[] = {
      {"firm PIN with a blank", [](TeWayBill& b) { b.Firm.PinCode = "395 002"; }, "'395 002' is not a valid integer value"},
      {"party PIN with letters", [](TeWayBill& b) { b.Party.PinCode = "39A195"; }, "'39A195' is not a valid integer value"},
      {"HSN with a dot", [](TeWayBill& b) { b.Lines[0].HSNCode = "52.05"; }, "'52.05' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    TeWayBill b = GoodBill();
    c.change(b);
    // Reaching the line after JsonOf means that nothing was thrown. Another type of exception is
    // not caught here and fails the test by itself.
    try {
      JsonOf(b);
      ADD_FAILURE() << c.what << ": written";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.what;
    }
  }
}

TEST_F(eWayBill, EachFaultyBillGivesItsMessage) {
  // The rows are compared as a whole list, so their order and the absence of further rows are
  // tested too. One fault can give two rows: without a firm GSTIN, the match with the state fails
  // as well.
  const struct {
    const char* what;
    std::function<void(TeWayBill&)> change;
    std::vector<std::string> rows;
    const TeWayBillKind* kind = &keWayBillSale;
  } cases[] = {
      {"nothing wrong", [](TeWayBill&) {}, {}},
      {"no firm GSTIN", [](TeWayBill& b) { b.FirmGSTIN.clear(); },
       {"Firm Master: Firm GSTN Invalid or Missing", "Firm Master: GSTIN Not Match with State"}},
      {"firm GSTIN of another state", [](TeWayBill& b) { b.FirmGSTIN = "27AAACS1234F1ZS"; },
       {"Firm Master: GSTIN Not Match with State"}},
      {"Daman & Diu takes a 25 or 26 GSTIN",
       [](TeWayBill& b) {
         // The match goes by FirmStateID. Firm.StateID stays 11 here and raises no row, as it is
         // tested just for being filled.
         b.FirmStateID = "08";
         b.FirmGSTIN = "26AAACS1234F1ZU";
       },
       {}},
      {"no sub-supply type", [](TeWayBill& b) { b.SubTypeID.clear(); }, {"Sales: Sub-supply Type Require"}},
      {"a movement of type Others without its description",
       [](TeWayBill& b) {
         // Blanks count as no description. The firm's address differs: a further case has two
         // blanks in Address1 and passes.
         b.SubTypeID = "8";
         b.SubTypeDesc = "  ";
       },
       {"Sales: Sub-supply Description Require for Others"}},
      {"a movement of type Others described",
       [](TeWayBill& b) {
         b.SubTypeID = "8";
         b.SubTypeDesc = "Samples";
       },
       {}},
      {"no document type", [](TeWayBill& b) { b.DocTypeID.clear(); }, {"Sales: Document Type Require"}},
      {"no firm address", [](TeWayBill& b) { b.Firm.Address1 = b.Firm.Address2 = ""; },
       {"Firm Master: Address1 or Address2 Require"}},
      {"a firm address of blanks", [](TeWayBill& b) { b.Firm.Address1 = "  "; b.Firm.Address2 = ""; }, {}},
      {"no firm lines 3-4 on a challan", [](TeWayBill&) {}, {"Firm Master: Address3 or Address4 Require"},
       &keWayBillDC},
      {"no firm city, PIN or state",
       [](TeWayBill& b) { b.Firm.CityName = b.Firm.PinCode = b.Firm.StateID = ""; },
       {"Firm Master: City Name Require", "Firm Master: PinCode Require", "Firm Master: State Require"}},
      {"a party GSTIN of 14 characters", [](TeWayBill& b) { b.Party.GSTIN = "24ABCDE1234F1Z"; },
       {"Party Master: Party GSTN Invalid or Missing", "Party Master: GSTIN Not Match with State"}},
      {"an unregistered party", [](TeWayBill& b) { b.Party.GSTIN.clear(); }, {}},
      {"no party address",
       [](TeWayBill& b) {
         // The GSTIN is cleared as well because an unregistered party is not matched with its
         // state; the list is then the five address rows alone.
         b.Party.Address1 = b.Party.Address2 = b.Party.Address3 = "";
         b.Party.CityName = b.Party.PinCode = b.Party.StateID = "";
         b.Party.GSTIN.clear();
       },
       {"Party Master: Address1 or Address2 Require", "Party Master: Address3 or Address4 Require",
        "Party Master: City Name Require", "Party Master: PinCode Require", "Party Master: State Require"}},
      {"no transport mode", [](TeWayBill& b) { b.TrModeID.clear(); }, {"Sales: Mode of Transport Require"}},
      {"missing vehicle distance", [](TeWayBill& b) { b.Distance = 0; }, {"Sales: Distance (In KMs) Require"}},
      {"an LR number without its date", [](TeWayBill& b) { b.LRNo = "55"; }, {"Sales: LR/RR Date Require"}},
      {"an LR date without its number", [](TeWayBill& b) { b.LRDate = QDate(2024, 6, 20); }, {}},
      {"no HSN code on the first line", [](TeWayBill& b) { b.Lines[0].HSNCode.clear(); },
       {"Sales: HSN Code Require in Item Master"}},
      {"no HSN code on another line",
       [](TeWayBill& b) {
         // Just the main line is checked for its HSN code, so the second line may go without one.
         b.Lines.push_back(b.Lines[0]);
         b.Lines[1].HSNCode.clear();
       },
       {}},
      {"a party that is gone", [](TeWayBill& b) { b.Party = TeWayParty{}; },
       {"Party Master: Party Not Found", "Party Master: Address1 or Address2 Require",
        "Party Master: Address3 or Address4 Require", "Party Master: City Name Require",
        "Party Master: PinCode Require", "Party Master: State Require"}},
      {"an item that is gone", [](TeWayBill& b) { b.Lines[0] = TeWayLine{}; },
       {"Sales: HSN Code Require in Item Master", "Sales: Item Not Found in Item Master"}},
  };
  for (const auto& c : cases) {
    TeWayBill b = GoodBill();
    c.change(b);
    TGstErrorList errors;
    // The result and the list must agree: true exactly when the case expects no rows.
    EXPECT_EQ(CheckeWayBill(b, *c.kind, errors), c.rows.empty()) << c.what;
    std::vector<std::string> rows;
    for (const TGstError& e : errors.Rows()) rows.push_back(e.GroupName + ": " + e.Description);
    EXPECT_EQ(rows, c.rows) << c.what;
  }
  // Nothing at all, in the table's order: 16 rows on a sale, 17 on a challan,
  // and with a malformed party GSTIN and an LR number without date, 19 and 20.
  TeWayBill empty;
  empty.Party.Found = true;
  empty.Lines = {TeWayLine{}};
  empty.Lines[0].ItemFound = true;
  for (const auto& [kind, count] : {std::pair{&keWayBillSale, 16u}, std::pair{&keWayBillDC, 17u}}) {
    TGstErrorList errors;
    EXPECT_FALSE(CheckeWayBill(empty, *kind, errors));
    EXPECT_EQ(errors.Rows().size(), count);
    TeWayBill worst = empty;
    // These two give three more rows: the GSTIN is malformed, it does not match the state, and the
    // LR number has no date.
    worst.Party.GSTIN = "X";
    worst.LRNo = "1";
    TGstErrorList more;
    CheckeWayBill(worst, *kind, more);
    ASSERT_EQ(more.Rows().size(), count + 3);
    EXPECT_EQ(more.Rows().front().Description, "Firm GSTN Invalid or Missing");
    // Eight rows come before the party's on a sale: two for the firm's GSTIN, two for the missing
    // types, and four for its address, city, PIN code and state. The challan's extra address row
    // moves the index to 9.
    EXPECT_EQ(more.Rows()[count == 16 ? 8 : 9].Description, "Party GSTN Invalid or Missing");
    EXPECT_EQ(more.Rows().back().Description, "HSN Code Require in Item Master");
  }
}

// Registers the dialogs after the base set-up, so that the document form's button finds them. The
// TearDown of eWayBill takes them away again.
class eWayBillDialog : public eWayBill {
 protected:
  void SetUp() override {
    eWayBill::SetUp();
    RegistereWayBillDialogs();
    Data().Execute("UPDATE mst_Book SET IsManually = 'Yes' WHERE FirmID = 1");
  }
  // The place where AddBill's bill must land: its date is in June and its number is S/12.
  std::filesystem::path File() const { return scratch / LongMonthName(6) / "eWay_Bill_S_12.json"; }
  // The error list's rows, "group: description", when it shows; then closed.
  static void ReadErrorListWhenShown(QStringList& rows) {
    // Must be called before the click that brings up the list: the list is modal, and the click
    // does not return until it is closed. The rows are held by reference and have to live until
    // then.
    test::WhenDialogShows([&rows](QWidget* list) {
      auto* errors = qobject_cast<TFormGSTError*>(list);
      ASSERT_NE(errors, nullptr);
      QAbstractItemModel* m = errors->cxGridList->model();
      for (int r = 0; r < m->rowCount(); ++r)
        rows << m->index(r, 0).data().toString() + ": " + m->index(r, 1).data().toString();
      errors->reject();
    });
  }
};

TEST_F(eWayBillDialog, AFaultyBillShowsItsErrorsAndWritesNothingAndClosingKeepsTheDistance) {
  const long long id = AddBill();
  // The distance is the one fault, so exactly one row is expected.
  Data().Execute("UPDATE trn_Sale SET Distance = 0 WHERE mainID = :id", {{":id", id}});
  TFormSale f(nullptr, "S");
  Show(f);
  ASSERT_TRUE(f.qMainList.Locate("mainID", {TValue{id}}));
  QStringList errorRows;
  // This runs while the click further down is still waiting in the modal dialog, so everything
  // done to the dialog belongs in here, and what is checked after the click sees the state once it
  // is closed.
  test::WhenDialogShows([&](QWidget* d) {
    auto* dialog = qobject_cast<TFormeWayBill*>(d);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "eWay Bill (Sales)");
    EXPECT_EQ(dialog->cmbTransport->currentText(), "Gati Roadways ");
    EXPECT_EQ(dialog->cmbSubType->currentText(), "Supply");
    EXPECT_EQ(dialog->cmbTrMode->currentText(), "Road");
    ReadErrorListWhenShown(errorRows);
    QTest::mouseClick(dialog->btnJSON, Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(File()));
    // The failed check returns before the export switches the action off, so it can be tried again
    // at once.
    EXPECT_TRUE(dialog->ActJSON->isEnabled());
    // The distance typed, then the dialog closed without an export.
    dialog->EditDistance->setFocus();
    // Selects the 0 in the box, so that the typing replaces it and the result is 120.
    QTest::keyClick(dialog->EditDistance, Qt::Key_A, Qt::ControlModifier);
    test::TypeText(dialog->EditDistance, "120");
    QTest::keyClick(dialog->EditDistance, Qt::Key_Tab);
    test::SaveScreen(dialog, "TFormeWayBill");
    // Escape goes through reject to done, which posts the header; that is how the 120 reaches the
    // table without an export.
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  QTest::mouseClick(f.btneWayBill, Qt::LeftButton);
  EXPECT_EQ(errorRows, QStringList{"Sales: Distance (In KMs) Require"});
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(std::get<long long>(Data().Scalar("SELECT Distance FROM trn_Sale WHERE mainID = :id", {{":id", id}})),
            120);
}

TEST_F(eWayBillDialog, TheExportWritesTheFileWrittenByHandAgainOnEachExportAndPlusOffersANewTransporter) {
  const long long id = AddBill();
  TFormSale f(nullptr, "S");
  Show(f);
  ASSERT_TRUE(f.qMainList.Locate("mainID", {TValue{id}}));
  // Stands in for the transporter master that the "+" button runs by this name: it adds a row and
  // returns, as if the user had typed one and closed the form.
  RegisterFormRunner("TFormTransportMaster", [this](QWidget*, const TLaunchArgs&) {
    Data().Execute("INSERT INTO mst_Transport (TransportName, FirmID, IsSelect) VALUES ('Blue Dart', 1, 0)");
  });
  QStringList transporters;
  test::WhenDialogShows([&](QWidget* d) {
    auto* dialog = qobject_cast<TFormeWayBill*>(d);
    ASSERT_NE(dialog, nullptr);
    // The first pass ends by overwriting the file with other text, so the comparison after the
    // dialog holds only if the second export replaced the whole content.
    for (int pass = 0; pass < 2; ++pass) {
      // The message box is modal too, so its answer is set up before the click. A new object in
      // each pass makes each export show its own message.
      TExpectBoxes boxes;
      boxes.Expect(keWayBillCreated + File().string(), mrOk);
      QTest::mouseClick(dialog->btnJSON, Qt::LeftButton);
      ASSERT_TRUE(std::filesystem::exists(File()));
      if (pass == 0) std::ofstream(File(), std::ios::trunc) << "an older export";
    }
    QTest::mouseClick(dialog->btnTrMaster, Qt::LeftButton);
    for (int i = 0; i < dialog->cmbTransport->count(); ++i) transporters << dialog->cmbTransport->itemText(i);
    dialog->reject();
  });
  QTest::mouseClick(f.btneWayBill, Qt::LeftButton);
  EXPECT_EQ(Bytes(File()), Bytes(std::filesystem::path(TARN_GOLDEN_DIR) / "eWay_Bill_S_12.golden"));
  // Two exports open the folder twice, and it is the folder that is opened, not the file.
  EXPECT_EQ(opened, (std::vector<std::filesystem::path>{File().parent_path(), File().parent_path()}));
  // The empty entry for none comes first, then the names in order, so the new one stands before
  // the old although it was added later.
  EXPECT_EQ(transporters, (QStringList{"", "Blue Dart", "Gati Roadways "}));
}

// A movement of type "Others": the description box opens for it, the export
// refuses the bill until it is typed, then writes it; the bill keeps it.
TEST_F(eWayBillDialog, AMovementOfTypeOthersIsDescribedOnTheBill) {
  const long long id = AddBill();
  TFormSale f(nullptr, "S");
  Show(f);
  ASSERT_TRUE(f.qMainList.Locate("mainID", {TValue{id}}));
  QStringList errorRows;
  test::WhenDialogShows([&](QWidget* d) {
    auto* dialog = qobject_cast<TFormeWayBill*>(d);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->EditSubTypeDesc->isEnabled());  // a supply needs none
    dialog->cmbSubType->setFocus();
    // The codes stand in the order of mainID, and seven steps down from "Supply" reach "Others".
    // The next line asserts it, so a change in the list stops the test here.
    for (int i = 0; i < 7; ++i) QTest::keyClick(dialog->cmbSubType, Qt::Key_Down);
    ASSERT_EQ(dialog->cmbSubType->currentText(), "Others");
    EXPECT_TRUE(dialog->EditSubTypeDesc->isEnabled());
    ReadErrorListWhenShown(errorRows);
    QTest::mouseClick(dialog->btnJSON, Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(File()));
    // Closing the error list may leave the dialog inactive, and Qt reports a focus widget for the
    // active window alone, so the check on the focus needs the dialog active first.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    dialog->cmbSubType->setFocus();
    // Tab lands on the description because it is enabled now and follows the type in the order set
    // by the dialog's constructor.
    QTest::keyClick(dialog->cmbSubType, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog->EditSubTypeDesc);
    test::TypeText(dialog->EditSubTypeDesc, "Samples to buyer");
    QTest::keyClick(dialog->EditSubTypeDesc, Qt::Key_Tab);
    TExpectBoxes boxes;
    boxes.Expect(keWayBillCreated + File().string(), mrOk);
    QTest::mouseClick(dialog->btnJSON, Qt::LeftButton);
    test::SaveScreen(dialog, "TFormeWayBillOthers");
    dialog->reject();
  });
  QTest::mouseClick(f.btneWayBill, Qt::LeftButton);
  // One row in all: the second export, made with the description filled, added none.
  EXPECT_EQ(errorRows, QStringList{"Sales: Sub-supply Description Require for Others"});
  const nlohmann::json bill = nlohmann::json::parse(Bytes(File()))["billLists"][0];
  EXPECT_EQ(bill["subSupplyType"], 8);
  EXPECT_EQ(bill["subSupplyDesc"], "Samples to buyer");
  EXPECT_EQ(std::get<std::string>(Data().Scalar("SELECT SubTypeDesc FROM trn_Sale WHERE mainID = :id", {{":id", id}})),
            "Samples to buyer");
}

TEST_F(eWayBillDialog, SaveAndeWayJsonWritesTheFileOfTheBillJustSaved) {
  TFormSale f(nullptr, "S");
  Show(f);
  QTest::keyClick(f._EditSearch, Qt::Key_Insert);
  Pick(f.cmbInvType, "GST");
  Pick(f.cmbParty, "Mehta");
  f.EditBillNo1->setFocus();
  // Selects whatever number the form has put in, so that T/7 replaces it.
  QTest::keyClick(f.EditBillNo1, Qt::Key_A, Qt::ControlModifier);
  test::TypeText(f.EditBillNo1, "T/7");
  f.cxGrid1->setFocus();
  TypeLine(f, "Cotton", "10", "105");
  TypeLine(f, "Steel", "2.5", "");
  std::filesystem::path written;
  std::string expectedMessage;
  TExpectBoxes boxes;
  // Two boxes come in turn: the question before saving, expected here, and the message after the
  // export, whose file name is not known until the dialog is open. That is why boxes is declared
  // outside the handler and filled further inside it.
  boxes.Expect(kSureToSave, mrOk);
  test::WhenDialogShows([&](QWidget* d) {
    auto* dialog = qobject_cast<TFormeWayBill*>(d);
    ASSERT_NE(dialog, nullptr);
    TDataSet& header = f.qMain;
    EXPECT_EQ(header.FieldByName("BillNo1").AsString(), "T/7");
    // The transport details, as the user types and picks them.
    Pick(dialog->cmbTransport, "Gati");
    dialog->EditVehicleNo->setFocus();
    test::TypeText(dialog->EditVehicleNo, "GJ-05 AB 1234");
    dialog->EditDistance->setFocus();
    test::TypeText(dialog->EditDistance, "85");
    Pick(dialog->cmbSubType, "Supply");
    Pick(dialog->cmbDocType, "Invoice");
    Pick(dialog->cmbTrMode, "Road");
    // Taken while the dialog is open, when the form still stands on the saved bill; afterwards its
    // header is a new one with another number.
    written = eWayBillFile(ReportFolder, header.FieldByName("BillDate").AsDate(), "T/7");
    boxes.Expect(keWayBillCreated + written.string(), mrOk);
    QTest::mouseClick(dialog->btnJSON, Qt::LeftButton);
    dialog->reject();
  });
  // One click saves the bill, opens the dialog on it and goes on to a new bill, so it returns when
  // all of that is done.
  QTest::mouseClick(f.btneWayBill1, Qt::LeftButton);
  ASSERT_FALSE(written.empty());
  ASSERT_TRUE(std::filesystem::exists(written)) << written;
  EXPECT_EQ(opened, std::vector<std::filesystem::path>{written.parent_path()});
  const auto json = nlohmann::json::parse(Bytes(written));
  const auto& bill = json["billLists"][0];
  EXPECT_EQ(bill["docNo"], "T/7");
  EXPECT_EQ(bill["toTrdName"], "Mehta  Sons");
  EXPECT_EQ(bill["transporterName"], "Gati Roadways");
  EXPECT_EQ(bill["vehicleNo"], "GJ05AB1234");
  EXPECT_EQ(bill["transDistance"], 85);
  EXPECT_EQ(bill["itemList"].size(), 2u);
  EXPECT_EQ(bill["itemList"][1]["quantity"], 2.5);
  // The details went onto the saved bill, and the form went on to a new one.
  const TValue saved = Data().Scalar("SELECT Distance FROM trn_Sale WHERE BillNo1 = 'T/7'");
  EXPECT_EQ(ValueToInteger(saved), 85);
  // The cast makes SQLite give a real even for a whole amount; std::get<double> would throw on an
  // integer.
  EXPECT_EQ(bill["totInvValue"].get<double>(),
            std::get<double>(Data().Scalar("SELECT CAST(Net AS REAL) FROM trn_Sale WHERE BillNo1 = 'T/7'")));
  EXPECT_EQ(f.qMain.State(), TDataSetState::dsInsert);
}

// A job-work challan has the same dialog: its transport details are typed on
// the challan, and the file carries the challan's number and goods.
class eWayBillChallan : public test::ChallanFormFixture {
 protected:
  void SetUp() override {
    ChallanFormFixture::SetUp();
    // The transporter's ID is not kept, as the test picks the transporter by name in the dialog.
    PrepareeWayMasters(System(), Data(), scratch.path(), local, yarn, bowl);
    // A challan's dispatch address needs its third or fourth line.
    System().Execute("UPDATE mst_Firm SET Address3 = 'Udhna' WHERE FirmID = 1");
    // Puts the form's file of last selections into the scratch folder, so the test neither reads
    // nor changes one outside it.
    LastIniPath = (scratch / "LastSelection.ini").string();
    RegistereWayBillDialogs();
    previousOpener = SetShellOpener([](const std::filesystem::path&) { return true; });
  }
  void TearDown() override {
    SetShellOpener(previousOpener);
    ClearDocumentServices();
    ReportFolder.clear();
    LastIniPath.clear();
    ChallanFormFixture::TearDown();
  }
  test::TScratchDir scratch;
  TShellOpener previousOpener;
};

TEST_F(eWayBillChallan, AnIssueChallanWritesItsOwnFile) {
  TFormDC_Job f(nullptr, "I", "JOBW");
  StartChallan(f, "GST", "Mehta");
  TypeLine(f, "Cotton", "100", "");
  SaveChallan(f);
  // An assertion, since the steps below look the challan up by this number and expect it in the
  // file name.
  ASSERT_EQ(Rows("SELECT BillNo1 FROM trn_DC"), "DC/1");
  ASSERT_TRUE(f.qMainList.Locate("BillNo1", {TValue{std::string("DC/1")}}));
  std::filesystem::path written;
  // Set up before the click, as on the sale form. The title shows that the form of a job-work
  // issue opens the dialog with the delivery challan's kind.
  test::WhenDialogShows([&](QWidget* d) {
    auto* dialog = qobject_cast<TFormeWayBill*>(d);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "eWay Bill (Delivery Challan)");
    Pick(dialog->cmbTransport, "Gati");
    dialog->EditVehicleNo->setFocus();
    test::TypeText(dialog->EditVehicleNo, "GJ-05 AB 1234");
    dialog->EditDistance->setFocus();
    test::TypeText(dialog->EditDistance, "85");
    Pick(dialog->cmbSubType, "Job Work");
    Pick(dialog->cmbDocType, "Challan");
    Pick(dialog->cmbTrMode, "Road");
    written = eWayBillFile(ReportFolder, f.qMain.FieldByName("BillDate").AsDate(), "DC/1");
    TExpectBoxes boxes;
    boxes.Expect(keWayBillCreated + written.string(), mrOk);
    QTest::mouseClick(dialog->btnJSON, Qt::LeftButton);
    dialog->reject();
  });
  QTest::mouseClick(f.btneWayBill, Qt::LeftButton);
  ASSERT_FALSE(written.empty());
  ASSERT_TRUE(std::filesystem::exists(written)) << written;
  const auto json = nlohmann::json::parse(Bytes(written));
  const auto& bill = json["billLists"][0];
  EXPECT_EQ(bill["docNo"], "DC/1");
  // The box was set by its description, "Challan", while the file carries the code behind it, CHL.
  EXPECT_EQ(bill["docType"], "CHL");
  EXPECT_EQ(bill["transDistance"], 85);
  ASSERT_EQ(bill["itemList"].size(), 1u);
  EXPECT_TRUE(bill["itemList"][0].contains("cessNonAdvol"));
  // The file has the number without blanks and hyphens, while the challan keeps it as typed: the
  // writer cleans its own text and leaves the stored one alone.
  EXPECT_EQ(bill["vehicleNo"], "GJ05AB1234");
  // The details typed in the dialog stay on the challan.
  EXPECT_EQ(Rows("SELECT VehicleNo, Distance FROM trn_DC"), "GJ-05 AB 1234|85");
}

}  // namespace
}  // namespace tarn
