#include "masters/PartyImport.h"

#include <gtest/gtest.h>

#include <QTest>

#include "masters/MasterImport.h"
#include "masters/MastersTestFixture.h"
#include "masters/PartyMasterForm.h"
#include "masters/PartyMasterRules.h"

namespace tarn {
namespace {

using test::TExpectBoxes;
using test::TTestCell;
using test::TTestSheet;

using TRow = std::vector<TTestCell>;

TRow Heading(const char* alias = "account_alias") {
  return {"PartyName", alias, "Group", "RegType", "HSN", "SAC", "GSTIN", "GSTRate", "Address1", "Address2",
          "Address3", "Address4", "Area", "City", "PinCode", "State", "Phone", "Mobile", "EMail", "PAN"};
}

// A sheet row with the name, group, GST rate, area and state the test needs; the rest as a user fills it.
TRow Account(const char* name, const char* group, TTestCell rate = {}, const char* area = "", const char* state = "") {
  return {name, "", group, "RR", "", "", "", rate, "Shop 4", "MG Road", "", "", area, "Pune", "411001", state,
          "020-2612", "98220123456789", "accounts@example.in", "AAAPL1234C"};
}

class PartyImportSheet : public test::TMastersFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    TMastersFixture::SetUp();
    AddParty("Existing Account", 43);
  }
  std::filesystem::path Book(const std::vector<TRow>& rows) {
    return TMastersFixture::Book(std::string("accounts") + GetParam(), "Sheet1", rows);
  }
  void Run(const std::filesystem::path& file, const std::string& told) {
    RunListImport<TFormPartyMaster>(file, kImportFromTemplateQuestion, told);
  }
};

// Every row with a name and a group lands, the first of two equal names
// only: with its group and state when the lists have them, without them
// otherwise, a name with an apostrophe as typed, a rate of digits as typed;
// the closing tells the count alone.
TEST_P(PartyImportSheet, EveryRowWithANameAndAGroupLandsAndTheCountIsTold) {
  TRow first = Account("Anand Stores", "Sundry Debtors", 18, "Camp", "Maharashtra");
  first[1] = "AS";
  first[6] = "27aaapl1234c1ze";
  const auto file = Book({Heading(),
                          first,
                          Account("Bharat Suppliers", "sundry creditors", "18%", "CAMP", "GUJARAT"),
                          Account("anand stores", "Sundry Debtors"),
                          Account("D'Souza & Co", "Sundry Debtors"),
                          Account("Chetan Traders", "Sundry Debtors", 5, "", "Maharastra"),
                          Account("Existing Account", "Sundry Debtors"),
                          Account("No Group Ltd", ""),
                          Account("Stock Ledger", "Stock-in-hand"),
                          Account("Dinesh & Sons", "Sundry Creditors", 17, "Peth", ""),
                          Account("Elite Agencies", "Sundry Debtors", "1.2.3")});
  Run(file, "Total 7 Record(s) Import....");
  EXPECT_EQ(Rows("SELECT p.PartyName, p.PartyAlias, p.PartyGroupID, p.RegTypeID, p.GSTIN, p.GSTRate, a.AreaName, "
                 "p.StateID, p.MobileNo, p.PAN, p.IsSelect, p.IsFix, p.FirmID FROM mst_Party p "
                 "LEFT JOIN mst_Area a ON a.mainID = p.AreaID WHERE p.PartyName <> 'Existing Account' ORDER BY p.mainID"),
            "Anand Stores|AS|43|RR|27aaapl1234c1ze|18|Camp|19|9822012345|AAAPL1234C|0|0|1; "
            "Bharat Suppliers||42|RR|||Camp|11|9822012345|AAAPL1234C|0|0|1; "
            "D'Souza & Co||43|RR|||||9822012345|AAAPL1234C|0|0|1; "
            "Chetan Traders||43|RR||5|||9822012345|AAAPL1234C|0|0|1; "
            "Stock Ledger|||RR|||||9822012345|AAAPL1234C|0|0|1; "
            "Dinesh & Sons||42|RR||17|Peth||9822012345|AAAPL1234C|0|0|1; "
            "Elite Agencies||43|RR|||||9822012345|AAAPL1234C|0|0|1");
  // A rate stored is a dated rate as well, so that the master keeps it.
  EXPECT_EQ(Rows("SELECT p.PartyName, e.WEF, e.GSTRate FROM mst_EffParty e JOIN mst_Party p ON p.mainID = e.ParentID "
                 "ORDER BY e.mainID"),
            "Anand Stores|2017-07-01|18; Chetan Traders|2017-07-01|5; Dinesh & Sons|2017-07-01|17");
  EXPECT_EQ(Number("SELECT COUNT(*) FROM mst_Area"), 2);  // "Camp" made once, then used again
  // The same sheet again adds nothing.
  Run(file, kNoMoreRecords);
  EXPECT_EQ(Number("SELECT COUNT(*) FROM mst_Party"), 8);
}

// One transaction: a row the database refuses stops the import at that row,
// and not even the accounts and areas of the rows before it stay.
TEST_P(PartyImportSheet, AnImportThatFailsLeavesNothingBehind) {
  Data().ExecSQL(
      "CREATE TRIGGER refuse BEFORE INSERT ON mst_Party WHEN NEW.PartyName = 'Refused Ltd' "
      "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
  const std::string before = test::DatabaseDump(Data());
  Run(Book({Heading(), Account("Anand Stores", "Sundry Debtors", 18, "Camp"), Account("Refused Ltd", "Sundry Debtors")}),
      "Row 3: disk I/O error");
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  // A name longer than an account's name holds is refused, not cut to a name the firm may have.
  const std::string longer = std::string(75, 'A') + " Ltd";
  Run(Book({Heading(), Account("Anand Stores", "Sundry Debtors", 18, "Camp"), Account(longer.c_str(), "Sundry Debtors")}),
      "Row 3: PartyName '" + longer + "' is longer than 75 characters");
  EXPECT_EQ(test::DatabaseDump(Data()), before);
}

// A GSTIN whose last character is not its check character would reach the
// bills and the returns: its row is refused, named, and nothing is imported.
TEST_P(PartyImportSheet, AGSTINWithAWrongCheckCharacterRefusesItsRow) {
  TRow wrong = Account("Bharat Suppliers", "Sundry Creditors");
  wrong[6] = "27AAAPL1234C1Z5";
  const std::string before = test::DatabaseDump(Data());
  Run(Book({Heading(), Account("Anand Stores", "Sundry Debtors"), wrong}),
      "Row 3: Invalid GSTIN: the last character should be E");
  EXPECT_EQ(test::DatabaseDump(Data()), before);
}

TEST_P(PartyImportSheet, ASheetNotLaidOutAsTheTemplateIsRefused) {
  const std::string before = test::DatabaseDump(Data());
  Run(Book({Heading("Alias"), Account("Anand Stores", "Sundry Debtors")}), kOldTemplateFile);
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  TFormPartyMaster form;
  test::ShowActive(form);
  TExpectBoxes boxes;
  boxes.Expect(kImportFromTemplateQuestion, mrOk).Expect(kNoMoreRecords);
  CancelFileChoice();
  form.btnImport->click();
}

INSTANTIATE_TEST_SUITE_P(Formats, PartyImportSheet, ::testing::Values(".xlsx", ".xls"));

}  // namespace
}  // namespace tarn
