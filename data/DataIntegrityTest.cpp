/*
 * Runs CheckDataIntegrity and RepairIntegrityFinding on a firm-year data file filled with rows
 * that are right or wrong in a known way. Findings() turns the result into one line of text for
 * each finding, so a test compares codes, words and order in a single string. The check also
 * writes repairs of its own, so tests read tables back with Rows(), and one compares the bytes of
 * the whole file.
 */
#include "data/DataIntegrity.h"

#include <gtest/gtest.h>

#include "testsupport/FirmYearFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

class DataIntegrity : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    // Later rows point to party 1 and journal 5. The tests rely on parties 40 to 42 and journal 9
    // not being there.
    Data().ExecSQL("INSERT INTO mst_Party (mainID, PartyName, PartyGroupID, FirmID) VALUES (1, 'Local Traders', 27, 1);"
                   "INSERT INTO trn_Jrnl (mainID, FirmID, FinYearID) VALUES (5, 1, 2024);");
  }
  // A finding without a code gives a line that starts with the bar; no findings give an empty
  // string.
  std::string Findings() {
    std::string out;
    for (const auto& f : CheckDataIntegrity(Data(), 2024)) out += f.code + "|" + f.name + "\n";
    return out;
  }
  std::string Rows(const std::string& sql) { return test::RowsText(Data(), sql); }
  // A purchase bill with one line whose parts add up to parts.
  void PurchaseLine(const std::string& bill, const std::string& type, double net, double gross, double cgst,
                    double sgst, double igst, double cess = 0, double acess = 0, double tcs = 0) {
    Data().Execute("INSERT INTO trn_Purc (FirmID, FinYearID, BillNo1, InvTypeID) VALUES (1, 2024, :b, :t)",
                   {{":b", TValue{bill}}, {":t", TValue{type}}});
    // The line takes its parent from the last insert, so this must directly follow the insert of
    // the bill.
    Data().Execute("INSERT INTO trn_PurcDetail (ParentID, Net, Gross, CGSTAmt, SGSTAmt, IGSTAmt, CessAmt, ACessAmt, TCSAmt)"
                   " VALUES (:p, :n, :g, :c, :s, :i, :ce, :a, :tc)",
                   {{":p", TValue{Data().LastInsertRowId()}}, {":n", TValue{net}}, {":g", TValue{gross}},
                    {":c", TValue{cgst}}, {":s", TValue{sgst}}, {":i", TValue{igst}}, {":ce", TValue{cess}},
                    {":a", TValue{acess}}, {":tc", TValue{tcs}}});
  }
};

TEST_F(DataIntegrity, ACleanFileHasNoFindingsAndStillGetsTheSilentRepairs) {
  // NULL and '' both become GEN, while GST stays. Of the TDSJVID values, 5 has its journal and
  // stays, 9 has none and becomes 0, and NULL is left alone.
  Data().ExecSQL("INSERT INTO trn_PayRec (FirmID, FinYearID, Category) VALUES (1, 2024, NULL), (1, 2024, ''),"
                 " (1, 2024, 'GST');"
                 "INSERT INTO trn_OI (FirmID, FinYearID, TDSJVID) VALUES (1, 2024, 5), (1, 2024, 9), (1, 2024, NULL);"
                 "INSERT INTO mst_PartyOp (FinYearID, PartyID, Opening, DrCr) VALUES (2024, 1, 500, 'Dr');");
  PurchaseLine("P-1", "B2B", 118.00, 100, 9, 9, 0, 0, 0, -0.001);  // parts 117.999: 118.00 both
  EXPECT_EQ(Findings(), "");
  EXPECT_EQ(Rows("SELECT Category FROM trn_PayRec ORDER BY mainID"), "GEN; GEN; GST");
  EXPECT_EQ(Rows("SELECT ifnull(TDSJVID, 'null') FROM trn_OI ORDER BY mainID"), "5; 0; null");
}

// A file that may not be written, or one damaged below its rows, is told by
// name before the silent repairs would write to it; nothing in it changes.
TEST_F(DataIntegrity, AReadOnlyOrDamagedFileIsNamedAndNotChanged) {
  namespace fs = std::filesystem;
  Data().ExecSQL("INSERT INTO trn_PayRec (FirmID, FinYearID, Category) VALUES (1, 2024, NULL)");  // a repair due
  const fs::path file = Data().FileName();
  const std::string named = "The firm-year data file " + file.string();
  Data().Close();
  const std::string before = test::ReadFile(file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  {
    test::TPermissionsHold permissions;
    Data().Open(file, true);
    EXPECT_EQ(test::ErrorOf([&] { CheckDataIntegrity(Data(), 2024); }),
              named + " cannot be written: the file is read-only. Nothing has been changed in it. "
                      "Allow writing to the file and try again.");
    Data().Close();
  }
  // Write permission has to come back before DamageTable can change the file.
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(test::ReadFile(file), before);

  // The row due for repair is in trn_PayRec, not in the damaged table, so the unchanged bytes
  // below show that damage elsewhere is enough to hold back the repair.
  test::DamageTable(file, "mst_Item");
  const std::string damaged = test::ReadFile(file);
  Data().Open(file, true);
  EXPECT_EQ(test::ErrorOf([&] { CheckDataIntegrity(Data(), 2024); }),
            named + " is damaged: parts of it cannot be read (database disk image is malformed). "
                    "Nothing has been changed in it.");
  Data().Close();
  EXPECT_EQ(test::ReadFile(file), damaged);
}

// Every kind of finding the check knows, in its order and words.
TEST_F(DataIntegrity, AFileWithTheKnownFaultsListsEachOfThem) {
  // Parties 40 and 41 have no account, yet one OPEN line is expected, with the amount of the
  // first. Party 1 has two openings without Dr/Cr, one empty and one NULL, and is also named once.
  Data().ExecSQL(
      "INSERT INTO mst_PartyOp (FinYearID, PartyID, Opening, DrCr) VALUES (2024, 40, 1500.5, 'Dr'), (2024, 41, 0, 'Cr'),"
      " (2024, 1, 250, ''), (2024, 1, 100, NULL);"
      "INSERT INTO trn_Sale (mainID, FirmID, FinYearID, BillNo1) VALUES (1, 1, 2024, 'S-1'), (2, 1, 2023, 'S-OLD'),"
      " (3, 1, 2023, 'S-OLD2');"
      "INSERT INTO trn_SaleDetail (ParentID, IGSTAmt, CGSTAmt, SGSTAmt, Net) VALUES (1, 18, 9, 9, 136), (1, 18, 0, 0, 118);");
  PurchaseLine("P-1", "B2B", 118, 100, 9, 9, 0, 0, 0, -0.02);   // parts 117.98
  // The parts come to 100 + 9 + 9 + 18 = 136, equal to Net, so this bill is listed for its taxes
  // alone.
  PurchaseLine("P-2", "B2B", 136, 100, 9, 9, 18);                 // all three taxes
  PurchaseLine("P-IMP", "IMP", 500, 100, 9, 9, 0);                // imports are not compared
  // Findings are grouped by kind and not by bill, so P-2 comes before P-1. The two sales of 2023
  // give a line each.
  EXPECT_EQ(Findings(),
            "OPEN|Opening of Rs.1500.5 Found without linking\n"
            "|Opening: Dr/Cr Missing of Local Traders\n"
            "|Purchase: Bill No.: P-2 Delete and Re-Entry\n"
            "|Purchase: Bill No.: P-1 Item wise Net Amount Differ\n"
            "|Sale: Bill No.: S-1 Delete and Re-Entry\n"
            "|Sale: Mix Financial Year Found // Call To HO\n"
            "|Sale: Mix Financial Year Found // Call To HO\n");

  // The repair deletes every opening without its account; the others stay.
  EXPECT_TRUE(RepairIntegrityFinding(Data(), kOpeningRepairCode));
  // Party 41's opening of 0 goes as well, although no finding showed it.
  EXPECT_EQ(Rows("SELECT PartyID FROM mst_PartyOp ORDER BY mainID"), "1; 1");
  EXPECT_FALSE(RepairIntegrityFinding(Data(), ""));
  EXPECT_EQ(Findings().find("OPEN|"), std::string::npos);
}

TEST_F(DataIntegrity, AnOpeningOfNothingWithoutItsAccountIsABlankRecord) {
  // The first opening without an account sets the wording: 0 here gives the blank-record text, and
  // the 700 and 800 after it are not listed.
  Data().ExecSQL("INSERT INTO mst_PartyOp (FinYearID, PartyID, Opening, DrCr) VALUES (2024, 40, 0, 'Dr'),"
                 " (2024, 41, 700, 'Dr'), (2024, 42, 800, 'Cr');");
  EXPECT_EQ(Findings(), "OPEN|Record Blank found in Opening\n");
}

}  // namespace
}  // namespace tarn
