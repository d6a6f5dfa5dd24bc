/*
 * Checks the lookup of a walk-in customer by mobile number against bills saved in a real data
 * file. Each test stores bills with AddBill where it needs them, opens an unsaved header filled
 * with placeholders, runs FillKnownMobile and compares the header's particulars as one string.
 */
#include "documents/KnownMobile.h"

#include <gtest/gtest.h>

#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

class KnownMobile : public test::TFirmYearFixture {
 protected:
  // Derives e-mail, city and GSTIN from the party's name, so a value copied from the wrong bill or
  // into the wrong field shows up in the comparison.
  long long AddBill(const std::string& mobile, const std::string& party, const std::string& state,
                    const std::string& regType) {
    Data().Execute(
        "INSERT INTO trn_Sale (FirmID, FinYearID, Flag, cMobile, cParty, cEmail, cCity, cGSTIN, cStateID, cRegTypeID)"
        " VALUES (1, 1, 'S', :m, :p, :e, :c, :g, :s, :r)",
        {{":m", mobile},
         {":p", party},
         {":e", party + "@mail.in"},
         {":c", party + " City"},
         {":g", "24" + party},
         {":s", state},
         {":r", regType}});
    return Data().LastInsertRowId();
  }
  // A bill being typed, with particulars of its own already in it.
  void OpenHeader(long long mainID, const std::string& mobile) {
    // Adds the field definitions anew on each call, so a test that opens the header twice must
    // close it and clear them first.
    header.AddFieldDef("mainID", TFieldType::ftInteger);
    header.AddFieldDef("cMobile", TFieldType::ftString, 10);
    for (const char* f : kCashPartyFields) header.AddFieldDef(f, TFieldType::ftString, 50);
    header.Open();
    header.Append();
    if (mainID > 0) header.FieldByName("mainID").SetAsInteger(mainID);
    // The same word in all six fields tells an untouched header from one that was filled, even in
    // part.
    for (const char* f : kCashPartyFields) header.FieldByName(f).SetAsString("typed");
    header.FieldByName("cMobile").SetAsString(mobile);
  }
  // Joins the fields in copying order, each closed by a bar, so an empty or misplaced one is seen.
  std::string Particulars() {
    std::string text;
    for (const char* f : kCashPartyFields) text += header.FieldByName(f).AsString() + "|";
    return text;
  }
  TDataSet header;
};

TEST_F(KnownMobile, TheFirstSavedBillWithTheNumberGivesAllItsParticulars) {
  AddBill("9000000000", "Other", "07", "RR");
  AddBill("9825012345", "Ramesh", "11", "UE");
  AddBill("9825012345", "Suresh", "07", "RR");  // a later bill of the same number
  OpenHeader(0, "9825012345");
  EXPECT_TRUE(FillKnownMobile(Data(), "trn_Sale", header));
  EXPECT_EQ(Particulars(), "Ramesh|Ramesh@mail.in|Ramesh City|24Ramesh|11|UE|");
  EXPECT_EQ(header.FieldByName("cMobile").AsString(), "9825012345");
}

// The near misses are another last digit, shortened numbers, another separator, other letter case
// and a leading space. The empty entry must find nothing although a bill with an empty number is
// stored.
TEST_F(KnownMobile, ANumberNoBillCarriesExactlyChangesNothing) {
  AddBill("98250 1234", "Spaced", "11", "RR");
  AddBill("9825012345", "Ramesh", "11", "UE");
  AddBill("", "Blank", "11", "RR");
  AddBill("AB12", "Lettered", "11", "RR");
  for (const char* typed : {"9825012340", "982501234", "9825012", "98250-1234", "ab12", "", " 9825012345"}) {
    SCOPED_TRACE(typed);
    header.Close();
    header.FieldDefs().clear();
    OpenHeader(0, typed);
    EXPECT_FALSE(FillKnownMobile(Data(), "trn_Sale", header));
    EXPECT_EQ(Particulars(), "typed|typed|typed|typed|typed|typed|");
  }
}

TEST_F(KnownMobile, EverySavedBillIsReadTheBillBeingChangedToo) {
  // A stored bill changed: its own saved row is the first with its number, and gives its particulars back.
  const long long own = AddBill("9825012345", "Own", "11", "RR");
  // Has the same number but is saved after the bill being changed, so it must not be the one
  // found.
  AddBill("9825012345", "Later", "07", "UE");
  OpenHeader(own, "9825012345");
  EXPECT_TRUE(FillKnownMobile(Data(), "trn_Sale", header));
  EXPECT_EQ(Particulars(), "Own|Own@mail.in|Own City|24Own|11|RR|");
}

TEST_F(KnownMobile, OnlyTheWalkInDocumentsTablesAreSearched) {
  OpenHeader(0, "9825012345");
  EXPECT_THROW(FillKnownMobile(Data(), "trn_Sale; DROP TABLE trn_Sale", header), EDatabaseError);
  EXPECT_THROW(FillKnownMobile(Data(), "trn_OI", header), EDatabaseError);
  // These two names are accepted: the search runs and returns false for want of a matching bill,
  // instead of throwing.
  for (const char* table : {"trn_Job", "trn_Srv"}) EXPECT_FALSE(FillKnownMobile(Data(), table, header)) << table;
}

}  // namespace
}  // namespace tarn
