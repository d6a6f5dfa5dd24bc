/*
 * Runs RestoreMonths on a real archive and a real data file that share a common start and then
 * differ, and checks what arrives, what is kept and what a failure leaves behind. Several numbers
 * belong to different masters on the two sides, so a reference copied without translation lands on
 * a wrong name. Links() reads the restored references back as names, which keeps the expected
 * texts free of the numbers the target gives out. Restore() opens the archive that the archive
 * member names at that moment, and some tests replace it first. After a successful restore the
 * data connection stands on the target firm's file, so later queries read the result.
 */
#include "data/MonthRestore.h"

#include <gtest/gtest.h>

#include "data/FirmYearData.h"
#include "testsupport/BackupTestFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {
namespace fs = std::filesystem;

// Two copies of one firm's year that went apart after a common start: the
// archive is made from one, the other is the target. Both add masters of their
// own, so that no master has the same number on both sides, and documents in
// July and August.
class MonthRestore : public test::TBackupFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first: the statements below need its open data file and the rows they
    // refer to, such as the customized master 1 that 'Red' is put under.
    TBackupFixture::SetUp();
    // The common start: an agent, a process, a customized master with a value.
    Data().ExecSQL(
        "INSERT INTO mst_Agent (AgentName) VALUES ('Ramesh Agent');"
        "INSERT INTO mst_General (Type, Description) VALUES (4, 'Dyeing');"
        "INSERT INTO trn_FlexMas (ParentID, Description) VALUES (1, 'Red');");
    // Taken before the connection is closed: the common copy is later put back under this very
    // path.
    const fs::path yearFile = Data().FileName();
    // Must be taken before the archive's own rows go in. This copy is what the target starts from,
    // so a row added earlier would stand on both sides under one number.
    Data().CopyTo(dir / "common.mdf");

    // The copy that is backed up.
    Data().ExecSQL(
        "INSERT INTO mst_Agent (AgentName) VALUES ('Suresh Agent');"                               // 2
        "INSERT INTO mst_Party (PartyName, PartyGroupID, FirmID) VALUES ('Hill Mart', 27, 1), "    // 3
        " ('TDS Payable', 20, 1), ('Bank of Baroda', 8, 1);"                                       // 4, 5
        "INSERT INTO mst_EffParty (ParentID, WEF, GSTRate) VALUES (3, '2024-04-01', 5);"
        "INSERT INTO mst_Group (GroupName, ParentID) VALUES ('Retail Debtors', 27);"
        "INSERT INTO mst_Area (AreaName) VALUES ('Ring Road');"
        "UPDATE mst_Party SET PartyGroupID = (SELECT mainID FROM mst_Group WHERE GroupName = 'Retail Debtors'),"
        " AreaID = (SELECT mainID FROM mst_Area WHERE AreaName = 'Ring Road') WHERE PartyName = 'Hill Mart';"
        "INSERT INTO mst_PartyOp (FinYearID, PartyID, Opening, DrCr) VALUES (2024, 3, 900, 'Cr'), (2024, 4, 0, 'Cr');"
        "INSERT INTO mst_Book (Description, FirmID) VALUES ('Sales Book', 1);"
        "INSERT INTO mst_Transport (TransportName, FirmID) VALUES ('Ganesh Transport', 1);"
        "INSERT INTO mst_ItemGroup (Description, FirmID) VALUES ('Threads', 1);"
        "INSERT INTO mst_Item (ItemName, FirmID, ItemGroupID, SALEID) VALUES ('Silk Thread', 1, 1, 3);"  // 2
        "INSERT INTO mst_EffItem (ParentID, WEF, GSTRate) VALUES (2, '2024-04-01', 12);"
        "INSERT INTO mst_ItemOp (FinYearID, ItemID, Opening, OpAmount) VALUES (2024, 2, 10, 500);"
        "INSERT INTO mst_ItemOpDtl (ItemID, SubStock1, SubStock2, Qty, Amt) VALUES (2, 'Lot 4', '', 10, 500);"
        "INSERT INTO mst_FlexMas (Description) VALUES ('Size');"                                   // 2
        "INSERT INTO trn_FlexMas (ParentID, Description) VALUES (2, 'Large');"                     // 2
        "INSERT INTO trn_FM (FormulaName) VALUES ('Twisting');"
        "INSERT INTO trn_FMDtl (ParentID, ItemID, Qty) VALUES (1, 2, 1.5);"
        "INSERT INTO trn_Sale (FirmID, FinYearID, BillNo1, BillDate, PartyID, BookID, TransportID, AgentID, Flag, "
        " ExMasID1, Net) VALUES (1, 2024, 'S-7', '2024-07-10', 3, 1, 1, 2, 'S', 2, 336),"          // 3
        " (1, 2024, 'S-8', '2024-08-02', 3, 1, 1, 2, 'S', NULL, 50);"                              // 4
        "INSERT INTO trn_SaleDetail (ParentID, ItemID, Quantity, Rate, Net, ExMasID1) VALUES (3, 2, 3, 112, 336, 2);"
        "INSERT INTO trn_Purc (FirmID, FinYearID, BillNo1, BillDate, PartyID, Flag, Net) VALUES "
        " (1, 2024, 'P-7', '2024-07-12', 3, 'P', 1000);"                                          // 1
        "INSERT INTO trn_PurcDetail (ParentID, ItemID, Quantity, Net) VALUES (1, 2, 10, 1000);"
        "INSERT INTO trn_Jrnl (FirmID, FinYearID, SrNo, TrDate, ModName, LinkID) VALUES "
        " (1, 2024, 71, '2024-07-12', 'PURC', 1);"                                               // 1
        "INSERT INTO trn_JrnlDtl (ParentID, DrCr, PartyID, Debit, Credit) VALUES (1, 'Dr', 3, 10, 0), (1, 'Cr', 4, 0, 10);"
        "UPDATE trn_Purc SET TDSJVID = 1 WHERE mainID = 1;"
        "INSERT INTO trn_PayRec (FirmID, FinYearID, Tag, SrNo, PayDate, BankCashID, PartyID, Amount) VALUES "
        " (1, 2024, 'R', 7, '2024-07-20', 5, 3, 400);"                                            // 1
        "INSERT INTO trn_PayRecAdj (ParentID, TypeID, ModuleName, ModuleID, ModuleNo, Amount) VALUES "
        " (1, 'Adjustment', 'SALE', 3, 'S-7', 300), (1, 'Adjustment', 'PURC', 1, 'P-7', 50),"
        " (1, 'Adjustment', 'SALE', 1, 'S-1', 50);"
        "INSERT INTO trn_Prod (FirmID, FinYearID, BillNo1, BillDate, ProcessID, FMID) VALUES (1, 2024, 'M-7', '2024-07-15',"
        " (SELECT mainID FROM mst_General WHERE Description = 'Dyeing'), 1);"
        "INSERT INTO trn_Clos (FirmID, FinYearID, CDate, Amount) VALUES (1, 2024, '2024-07-31', 7000);"
        // Self invoices: of a purchase bill, its lines name items; of payments, accounts.
        "INSERT INTO trn_RCM (FirmID, FinYearID, BillNo, BillNo1, BillDate, Type, PartyID, Gross) VALUES "
        " (1, 2024, 1, 'RCM-1', '2024-07-31', 'P', 3, 1000), (1, 2024, 2, 'RCM-2', '2024-07-31', 'G', 3, 200);"
        "INSERT INTO trn_RCMDtl (ParentID, PartyID, Gross, Qty) VALUES (1, 2, 1000, 10), (2, 3, 200, 0);");
    // Packs the data file as it stands now, so this has to come before that file is overwritten.
    // The archive then holds S-7 of July and S-8 of August beside the common bills S-1 and S-2.
    archive = SingleArchive();

    // The other copy: back to the common start, then its own way.
    Data().Close();
    // The connection was closed first so that the file is not replaced under it. The year file
    // still exists, and without overwrite_existing copy_file would report an error.
    fs::copy_file(dir / "common.mdf", yearFile, fs::copy_options::overwrite_existing);
    // Reopened, the file shows the common start again, so the rows added below take numbers that
    // the archive has already given to rows of its own.
    OpenYear(1, 2024);
    // Account 3 is Target Party here and Hill Mart in the archive, agent 2 is Mahesh and not
    // Suresh, item 2 is Target Item and not Silk Thread. 'Large' stands under Shade here and under
    // Size there, so a value has to be matched together with its master. TDS Payable opens with 50
    // here and with 0 in the archive, which must not wipe out the 50. T-7 falls in July and T-8 in
    // August, so the bills show which months were cleared.
    Data().ExecSQL(
        "INSERT INTO mst_Agent (AgentName) VALUES ('Mahesh Agent'), ('Suresh Agent');"             // 2, 3
        "INSERT INTO mst_Party (PartyName, PartyGroupID, FirmID) VALUES ('Target Party', 27, 1), "
        " ('TDS Payable', 20, 1), ('Bank of Baroda', 8, 1);"                                       // 3, 4, 5
        "INSERT INTO mst_PartyOp (FinYearID, PartyID, Opening, DrCr) VALUES (2024, 4, 50, 'Dr');"
        "INSERT INTO mst_Group (GroupName, ParentID) VALUES ('Wholesale Debtors', 27);"
        "INSERT INTO mst_Area (AreaName) VALUES ('Station Road');"
        "INSERT INTO mst_Book (Description, FirmID) VALUES ('Purchase Book', 1);"
        "INSERT INTO mst_Transport (TransportName, FirmID) VALUES ('Other Transport', 1);"
        "INSERT INTO mst_ItemGroup (Description, FirmID) VALUES ('Fabrics', 1);"
        "INSERT INTO mst_Item (ItemName, FirmID) VALUES ('Target Item', 1);"                       // 2
        "INSERT INTO mst_FlexMas (Description) VALUES ('Shade');"                                  // 2
        "INSERT INTO trn_FlexMas (ParentID, Description) VALUES (2, 'Large');"                     // a 'Large' of Shade
        "INSERT INTO mst_General (Type, Description) VALUES (4, 'Bleaching');"
        "INSERT INTO trn_Sale (FirmID, FinYearID, BillNo1, BillDate, PartyID, Flag, Net) VALUES "
        " (1, 2024, 'T-7', '2024-07-05', 3, 'S', 10), (1, 2024, 'T-8', '2024-08-05', 3, 'S', 20);"
        "INSERT INTO trn_SaleDetail (ParentID, ItemID, Quantity, Net) VALUES (3, 2, 1, 10), (4, 2, 2, 20);"
        "INSERT INTO trn_Clos (FirmID, FinYearID, CDate, Amount) VALUES (1, 2024, '2024-07-31', 100), "
        " (1, 2024, '2024-08-31', 200);");
  }

  // Firm 0 asks for a new firm. An error raised by RestoreMonths passes through to the test, which
  // is how the failing cases read its message.
  TMonthRestoreResult Restore(const std::vector<int>& months, int firm = 1, int year = 2024) {
    TSingleFirmRestore opened(dir.path());
    // Open answers with an empty text when the archive is accepted. Checking it here keeps a
    // failure to open apart from a failure of the restore itself.
    EXPECT_EQ(opened.Open(archive), "");
    return RestoreMonths(opened, months, {dir.path(), firm, year, "PC1"}, MainConnections());
  }
  // The archive with its data file changed by the statements, under a name of its own.
  fs::path Rearchived(const std::string& name, const std::string& sql) {
    test::TScratchDir parts;
    // Starts from the set-up's archive, so the new one differs from it only by what the statements
    // change.
    Extract(archive, parts.path());
    {
      // The inner block ends the connection before packing, so the archiver does not read a
      // database that is still in use.
      TConnection data(parts / "TarnBilling.data");
      data.ExecSQL(sql);
    }
    // The name "August" gives TarnBilling_20242025_August.TBF. The set-up's archive stays in place
    // and can still be restored by the same test.
    const fs::path made = dir / ("TarnBilling_20242025_" + name + ".TBF");
    std::string errors;
    // Adds both parts to a new 7z archive with the archiver's normal output and progress silenced.
    // An exit code of 0 means success; otherwise the collected error text is shown with the
    // failure.
    EXPECT_EQ(RunArchiver({"a", "-t7z", "-bso0", "-bsp0", made.string(), (parts / "TarnBilling.ldf").string(),
                           (parts / "TarnBilling.data").string()}, errors), 0) << errors;
    return made;
  }
  // The expected texts follow the form of RowsText: fields are parted by "|" and rows by "; ".
  std::string Rows(const std::string& sql) { return test::RowsText(Data(), sql); }
  long long Number(const std::string& sql) { return ValueToInteger(Data().Scalar(sql)); }

  // Every link of the restored July documents, told by the names of what
  // it points at.
  std::string Links() {
    // Pairs of a label and a query. Where a query uses LEFT JOIN, a row with a lost link is still
    // listed and only the name is missing; with a plain JOIN the whole row drops out. Either way
    // the text changes and the comparison fails. The adjustments test ModuleName inside the join,
    // because a sale and a purchase may carry the same number.
    const std::pair<const char*, const char*> links[] = {
        {"sale",
         "SELECT p.PartyName, b.Description, t.TransportName, a.AgentName, v.Description, "
         "m.Description FROM trn_Sale s LEFT JOIN mst_Party p ON p.mainID = s.PartyID "
         "LEFT JOIN mst_Book b ON b.mainID = s.BookID LEFT JOIN mst_Transport t ON "
         "t.mainID = s.TransportID LEFT JOIN mst_Agent a ON a.mainID = s.AgentID LEFT JOIN "
         "trn_FlexMas v ON v.mainID = s.ExMasID1 LEFT JOIN mst_FlexMas m ON m.mainID = v.ParentID "
         "WHERE s.BillNo1 = 'S-7'"},
        {"sale line",
         "SELECT i.ItemName, g.Description, d.Quantity, v.Description, m.Description "
         "FROM trn_SaleDetail d JOIN trn_Sale s ON s.mainID = d.ParentID LEFT JOIN mst_Item i ON "
         "i.mainID = d.ItemID LEFT JOIN mst_ItemGroup g ON g.mainID = i.ItemGroupID LEFT JOIN "
         "trn_FlexMas v ON v.mainID = d.ExMasID1 LEFT JOIN mst_FlexMas m ON m.mainID = v.ParentID "
         "WHERE s.BillNo1 = 'S-7'"},
        {"account",
         "SELECT g.GroupName, u.GroupName, a.AreaName FROM mst_Party p JOIN mst_Group g ON "
         "g.mainID = p.PartyGroupID LEFT JOIN mst_Group u ON u.mainID = g.ParentID LEFT JOIN "
         "mst_Area a ON a.mainID = p.AreaID WHERE p.PartyName = 'Hill Mart'"},
        {"item's account",
         "SELECT p.PartyName FROM mst_Item i JOIN mst_Party p ON p.mainID = i.SALEID "
         "WHERE i.ItemName = 'Silk Thread'"},
        {"purchase",
         "SELECT p.PartyName, i.ItemName, j.SrNo FROM trn_Purc b JOIN mst_Party p ON "
         "p.mainID = b.PartyID JOIN trn_PurcDetail d ON d.ParentID = b.mainID JOIN mst_Item i ON "
         "i.mainID = d.ItemID LEFT JOIN trn_Jrnl j ON j.mainID = b.TDSJVID "
         "WHERE b.BillNo1 = 'P-7'"},
        {"tds journal",
         "SELECT j.ModName, b.BillNo1 FROM trn_Jrnl j LEFT JOIN trn_Purc b ON "
         "b.mainID = j.LinkID WHERE j.SrNo = 71"},
        {"journal lines",
         "SELECT d.DrCr, p.PartyName FROM trn_JrnlDtl d JOIN trn_Jrnl j ON "
         "j.mainID = d.ParentID JOIN mst_Party p ON p.mainID = d.PartyID WHERE j.SrNo = 71 "
         "ORDER BY d.mainID"},
        {"receipt",
         "SELECT p.PartyName, k.PartyName FROM trn_PayRec r JOIN mst_Party p ON "
         "p.mainID = r.PartyID JOIN mst_Party k ON k.mainID = r.BankCashID WHERE r.SrNo = 7"},
        {"adjustments",
         "SELECT a.ModuleName, a.ModuleNo, COALESCE(s.BillNo1, b.BillNo1, '-') FROM "
         "trn_PayRecAdj a JOIN trn_PayRec r ON r.mainID = a.ParentID LEFT JOIN trn_Sale s ON "
         "a.ModuleName = 'SALE' AND s.mainID = a.ModuleID LEFT JOIN trn_Purc b ON "
         "a.ModuleName = 'PURC' AND b.mainID = a.ModuleID WHERE r.SrNo = 7 ORDER BY a.mainID"},
        {"production",
         "SELECT g.Description, f.FormulaName FROM trn_Prod m JOIN mst_General g ON "
         "g.mainID = m.ProcessID LEFT JOIN trn_FM f ON f.mainID = m.FMID "
         "WHERE m.BillNo1 = 'M-7'"},
        {"self invoices",
         "SELECT r.BillNo1, p.PartyName, COALESCE(i.ItemName, a.PartyName) FROM trn_RCM r JOIN trn_RCMDtl d ON "
         "d.ParentID = r.mainID LEFT JOIN mst_Party p ON p.mainID = r.PartyID LEFT JOIN mst_Item i ON "
         "r.Type = 'P' AND i.mainID = d.PartyID LEFT JOIN mst_Party a ON r.Type <> 'P' AND a.mainID = d.PartyID "
         "ORDER BY r.BillNo"},
        {"formulas",
         "SELECT f.FormulaName, i.ItemName, d.Qty FROM trn_FM f JOIN trn_FMDtl d ON "
         "d.ParentID = f.mainID JOIN mst_Item i ON i.mainID = d.ItemID"},
    };
    std::string out;
    // One line for each query, in the order of the array, so a failed comparison shows by its
    // label which link is wrong.
    for (const auto& [what, sql] : links) out += std::string(what) + ": " + Rows(sql) + "\n";
    return out;
  }

  // The archive Restore() opens. SetUp fills it, and a test may point it at a changed archive
  // before restoring.
  fs::path archive;
};

TEST_F(MonthRestore, ChosenMonthsComeWithEveryLinkPointingAtTheTargetsRows) {
  const TMonthRestoreResult r = Restore({7});
  EXPECT_FALSE(r.newFirm);
  EXPECT_EQ(r.firmID, 1);
  // The restore went into firm 1's own file, and the data connection is on it; the queries below
  // rely on that.
  EXPECT_EQ(Data().FileName(), FirmYearDataPath(dir.path(), 2024, 1));

  // July is the archive's, every other month the target's own.
  EXPECT_EQ(Rows("SELECT BillNo1 FROM trn_Sale ORDER BY BillDate"), "S-1; S-2; S-7; T-8");
  // The target had 100 for the end of July and the archive 7000, so July shows the archive's
  // amount while August keeps the target's 200.
  EXPECT_EQ(Rows("SELECT CDate, Amount FROM trn_Clos ORDER BY CDate"), "2024-07-31|7000; 2024-08-31|200");
  // The line of the deleted T-7 has to go with its bill; one left behind without a bill would be
  // counted here.
  EXPECT_EQ(Number("SELECT count(*) FROM trn_SaleDetail WHERE ParentID NOT IN (SELECT mainID FROM trn_Sale)"), 0);

  // Each name proves a translation: the sale's agent is 2 in the archive, which would read Mahesh
  // Agent here if it were copied as it is. What a self-invoice line's PartyID means depends on the
  // type: the 2 under RCM-1 (type P) is the item Silk Thread, the 3 under RCM-2 (type G) is the
  // account Hill Mart. The last adjustment ends in "-" because S-1 lies outside July, although a
  // bill S-1 stands in the target too.
  EXPECT_EQ(Links(),
            "sale: Hill Mart|Sales Book|Ganesh Transport|Suresh Agent|Large|Size\n"
            "sale line: Silk Thread|Threads|3|Large|Size\n"
            "account: Retail Debtors|Loans & Advances (Asset)|Ring Road\n"
            "item's account: Hill Mart\n"
            "purchase: Hill Mart|Silk Thread|71\n"
            "tds journal: PURC|P-7\n"
            "journal lines: Dr|Hill Mart; Cr|TDS Payable\n"
            "receipt: Hill Mart|Bank of Baroda\n"
            "adjustments: SALE|S-7|S-7; PURC|P-7|P-7; SALE|S-1|-\n"
            "production: Dyeing|Twisting\n"
            "self invoices: RCM-1|Hill Mart|Silk Thread; RCM-2|Hill Mart|Hill Mart\n"
            "formulas: Twisting|Silk Thread|1.5\n");
  // The bill of May that the receipt adjusts was not restored: no link.
  EXPECT_EQ(Rows("SELECT ModuleID IS NULL FROM trn_PayRecAdj WHERE ModuleNo = 'S-1'"), "1");

  // Masters found by name are the target's; the missing ones were added once,
  // with their rate history; the August-only references were not needed.
  EXPECT_EQ(Rows("SELECT PartyName FROM mst_Party ORDER BY mainID"),
            "Local Traders; City Stores; Target Party; TDS Payable; Bank of Baroda; Hill Mart");
  // The target's own items keep their numbers, and Silk Thread, item 2 in the archive, comes after
  // them.
  EXPECT_EQ(Rows("SELECT ItemName FROM mst_Item ORDER BY mainID"), "Cotton Yarn; Target Item; Silk Thread");
  // Suresh Agent was already there as agent 3, so he is found by name and not added a second time.
  EXPECT_EQ(Rows("SELECT AgentName FROM mst_Agent ORDER BY mainID"), "Ramesh Agent; Mahesh Agent; Suresh Agent");
  // Shade already had a 'Large', yet Size gets its own: the match is on the value and its master
  // together.
  EXPECT_EQ(Rows("SELECT m.Description, v.Description FROM trn_FlexMas v JOIN mst_FlexMas m ON m.mainID = v.ParentID "
                 "ORDER BY v.mainID"),
            "Colour|Red; Shade|Large; Size|Large");
  EXPECT_EQ(Rows("SELECT e.GSTRate FROM mst_EffParty e JOIN mst_Party p ON p.mainID = e.ParentID "
                 "WHERE p.PartyName = 'Hill Mart'"), "5");
  // In the archive this rate row hangs on item 2, which is Target Item here, so its parent must be
  // translated as well.
  EXPECT_EQ(Rows("SELECT e.GSTRate FROM mst_EffItem e JOIN mst_Item i ON i.mainID = e.ParentID "
                 "WHERE i.ItemName = 'Silk Thread'"), "12");

  // Openings: the archive's replace the target's when they are not nil.
  EXPECT_EQ(Rows("SELECT p.PartyName, o.Opening, o.DrCr FROM mst_PartyOp o JOIN mst_Party p ON p.mainID = o.PartyID "
                 "WHERE o.FinYearID = 2024 ORDER BY p.PartyName"),
            "Hill Mart|900|Cr; Local Traders|1500.5|Dr; TDS Payable|50|Dr");
  // The target had no item opening of its own. The archive's row names item 2 and must arrive
  // under the new number of Silk Thread.
  EXPECT_EQ(Rows("SELECT i.ItemName, o.Opening, o.OpAmount FROM mst_ItemOp o JOIN mst_Item i ON i.mainID = o.ItemID"),
            "Silk Thread|10|500");
  EXPECT_EQ(Rows("SELECT i.ItemName, o.SubStock1, o.Qty, o.Amt FROM mst_ItemOpDtl o JOIN mst_Item i ON "
                 "i.mainID = o.ItemID"),
            "Silk Thread|Lot 4|10|500");
}

// Restoring the same months again replaces them: nothing is there twice.
TEST_F(MonthRestore, ASecondRestoreOfTheSameMonthsReplacesThem) {
  // The first run adds the missing masters, so the counts are taken after it; from then on a
  // master should be found by its name and not added again.
  Restore({7});
  const std::string links = Links();
  std::string counts;
  auto Counts = [&] {
    std::string out;
    for (const char* table : {"mst_Party", "mst_EffParty", "mst_PartyOp", "mst_Item", "mst_EffItem", "mst_ItemOp",
                              "mst_ItemOpDtl", "mst_Book", "mst_Transport", "mst_Group", "mst_Area", "mst_ItemGroup", "mst_Agent", "mst_FlexMas", "trn_FlexMas",
                              "trn_FM", "trn_FMDtl", "trn_Sale", "trn_SaleDetail", "trn_Purc", "trn_PurcDetail",
                              "trn_Jrnl", "trn_JrnlDtl", "trn_PayRec", "trn_PayRecAdj", "trn_Prod", "trn_Clos"})
      out += std::string(table) + " " + std::to_string(Number(std::string("SELECT count(*) FROM ") + table)) + "\n";
    return out;
  };
  counts = Counts();
  Restore({7});
  // Equal counts show that documents, detail lines, masters, rate rows and openings were neither
  // doubled nor lost.
  EXPECT_EQ(Counts(), counts);
  // Self invoices are not among the counted tables, but their query in Links() has no filter on
  // the bill, so a second copy of them would show here.
  EXPECT_EQ(Links(), links);

  // Then August as well: the target's August goes, the archive's comes.
  Restore({7, 8});
  // T-8 has gone now that August is among the chosen months, and S-8 has come in its place.
  EXPECT_EQ(Rows("SELECT BillNo1 FROM trn_Sale ORDER BY BillDate"), "S-1; S-2; S-7; S-8");
  // The archive has no closing stock for August. The target's 200 is deleted all the same, since a
  // chosen month is replaced even where the archive has nothing for it.
  EXPECT_EQ(Rows("SELECT CDate FROM trn_Clos ORDER BY CDate"), "2024-07-31");
  EXPECT_EQ(Links(), links);
}

// Only one side of a TDS link restored: the restored side's link stays empty.
TEST_F(MonthRestore, ATdsLinkToAMonthNotRestoredStaysEmpty) {
  // Moves the TDS journal to August while its purchase bill P-7 stays in July, so the two ends of
  // the link fall into different months.
  archive = Rearchived("August", "UPDATE trn_Jrnl SET TrDate = '2024-08-12' WHERE SrNo = 71");
  Restore({7});
  // The journal was not restored, so the bill must not keep the archive's number 1, which could
  // later belong to some other journal.
  EXPECT_EQ(Rows("SELECT TDSJVID IS NULL FROM trn_Purc WHERE BillNo1 = 'P-7'"), "1");
  Restore({8});
  // P-7 is in the target by now, from the restore of July, but it was not part of this restore, so
  // the journal is not linked to it. ModName still comes over as it was.
  EXPECT_EQ(Rows("SELECT ModName, LinkID IS NULL FROM trn_Jrnl WHERE SrNo = 71"), "PURC|1");
}

// A restore that cannot be done changes nothing: refused before any work, or
// failing half-way (after the chosen months were deleted and the first
// documents copied).
TEST_F(MonthRestore, ARefusedOrFailedRestoreLeavesTheTargetAsItWas) {
  // Kept aside because the loop below overwrites the archive member.
  const fs::path good = archive;
  // The added column holds no values; that it exists is enough for the restore to refuse the
  // table.
  const fs::path unknownField = Rearchived("Field", "ALTER TABLE trn_PayRec ADD COLUMN CounterFoil TEXT");

  // One refused or failing call, with the whole text of the error it must raise.
  struct TCase {
    const char* name;
    fs::path archive;
    std::vector<int> months;
    int firm, year;
    std::string message;
  };
  const std::vector<TCase> cases = {
      {"no month", good, {}, 1, 2024, kPleaseSelectMonth},
      {"another year open", good, {7}, 1, 2025, OtherYearRefusal(2024, 2025)},
      {"a field this program does not know", unknownField, {7}, 1, 2024,
       "The backup's table trn_PayRec has the field CounterFoil, which this program does not know"},
      // After the firm's rows, its file and the accounts were written.
      {"a new firm failing", unknownField, {7}, 0, 2024,
       "The backup's table trn_PayRec has the field CounterFoil, which this program does not know"},
  };
  EXPECT_EQ(OtherYearRefusal(2024, 2025),
            "This backup holds the year 2024-2025, not the open year 2025-2026. Open the year 2024-2025 to restore "
            "its months.");
  EXPECT_EQ(OtherYearRefusal(2024, 2024), "");
  // Taken once before the loop, so each case is compared with the state before the first one, and
  // a change made by an earlier case cannot pass unseen.
  const std::string system = test::DatabaseDump(System()), data = test::DatabaseDump(Data());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    archive = c.archive;
    try {
      Restore(c.months, c.firm, c.year);
      ADD_FAILURE() << "restored";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(test::DatabaseDump(System()), system);
    // An assertion that ends the test: the checks after it use this connection and mean nothing
    // without it.
    ASSERT_TRUE(Data().Connected());
    EXPECT_EQ(Data().FileName(), FirmYearDataPath(dir.path(), 2024, 1));
    EXPECT_EQ(test::DatabaseDump(Data()), data);
    // Firm 2 is the number a new firm would get, so its file must not remain after the failed
    // attempt to make one.
    EXPECT_FALSE(fs::exists(FirmYearDataPath(dir.path(), 2024, 2)));
  }
}

// No firm of the archive's name wanted: a new firm gets the firm's rows and a
// file of its own with the chosen months and every account of the archive.
TEST_F(MonthRestore, ANewFirmGetsItsRowsAndTheChosenMonths) {
  // Dumped before the restore, because afterwards Data() stands on the new firm's file.
  const std::string target = test::DatabaseDump(Data());
  // Firm 0 makes a new firm even though a firm of the same name exists; the list of firms below
  // shows Shree Traders twice.
  const TMonthRestoreResult r = Restore({7}, 0);
  EXPECT_TRUE(r.newFirm);
  EXPECT_EQ(r.firmID, 2);
  EXPECT_EQ(Data().FileName(), FirmYearDataPath(dir.path(), 2024, 2));
  EXPECT_EQ(test::RowsText(System(), "SELECT FirmID, FirmName FROM mst_Firm ORDER BY FirmID"),
            "1|Shree Traders; 2|Shree Traders");
  EXPECT_EQ(test::RowsText(System(), "SELECT FirmID, FinYearID, StkMethod FROM mst_FirmYear ORDER BY FirmID"),
            "1|2024|Average; 2|2024|Average");
  EXPECT_EQ(test::RowsText(System(), "SELECT StkMethod FROM mst_Firm4 WHERE FirmID = 2"), "Average");
  // S-1 and S-2 are missing here: the new file starts without documents and gets the chosen month
  // alone.
  EXPECT_EQ(Rows("SELECT BillNo1 FROM trn_Sale ORDER BY BillDate"), "S-7");
  EXPECT_EQ(Number("SELECT count(*) FROM trn_Sale WHERE FirmID <> 2"), 0);
  // Each account is there exactly once and carries the new firm's number, including those that no
  // July document uses, such as City Stores.
  for (const char* name : {"Local Traders", "City Stores", "Hill Mart", "TDS Payable", "Bank of Baroda"})
    EXPECT_EQ(Number(std::string("SELECT count(*) FROM mst_Party WHERE FirmID = 2 AND PartyName = '") + name + "'"), 1)
        << name;
  EXPECT_EQ(Rows("SELECT p.PartyName FROM trn_Sale s JOIN mst_Party p ON p.mainID = s.PartyID"), "Hill Mart");
  // The links between documents hold in the new file as well, and the adjustment of S-1, which was
  // not restored, again points at nothing.
  EXPECT_EQ(Rows("SELECT a.ModuleName, COALESCE(s.BillNo1, b.BillNo1, '-') FROM trn_PayRecAdj a LEFT JOIN trn_Sale s "
                 "ON a.ModuleName = 'SALE' AND s.mainID = a.ModuleID LEFT JOIN trn_Purc b ON a.ModuleName = 'PURC' "
                 "AND b.mainID = a.ModuleID ORDER BY a.mainID"),
            "SALE|S-7; PURC|P-7; SALE|-");
  // The firm that was open is untouched.
  TConnection first(FirmYearDataPath(dir.path(), 2024, 1));
  // Read through a connection of its own, since the program's data connection has moved to firm 2.
  EXPECT_EQ(test::DatabaseDump(first), target);
}

}  // namespace
}  // namespace tarn
