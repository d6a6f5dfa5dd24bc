#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "data/DataStepTestSupport.h"
#include "data/SchemaSteps.h"
#include "data/UpdateStructureUnit.h"
#include "platform/JetDDL.h"
#include "testsupport/TestSupport.h"

namespace tarn {


namespace {

TEST(DataV71To80Steps, KeysSeventyOneToEightyEachStoringTheNext) {
  const auto steps = DataStepsV71To80();
  ASSERT_EQ(steps.size(), 10u);
  for (size_t i = 0; i < steps.size(); ++i) {
    const int key = 71 + static_cast<int>(i);
    EXPECT_EQ(steps[i].key, std::to_string(key));
    EXPECT_EQ(steps[i].next, key + 1.0) << steps[i].key;
    // Step 77 only moves the version on.
    EXPECT_EQ(static_cast<bool>(steps[i].body), key != 77) << steps[i].key;
    EXPECT_TRUE(steps[i].inTransaction) << steps[i].key;
  }
}

// A GSTR-9 table as pragma table_info shows it: the key, the year, the named
// figures (all REAL) and, when given, a last column of another type.
std::string Figures(const std::string& names, const std::string& tail = "") {
  std::string out = "mainID INTEGER, FinYearID INTEGER";
  std::stringstream in(names);
  std::string name;
  while (in >> name) out += ", " + name + " REAL";
  return tail.empty() ? out : out + ", " + tail;
}

// A data file at version 71 with the tables these steps alter and a few rows.
class DataV71To80Chain : public test::TDataStepsTest {
 protected:
  DataV71To80Chain() : TDataStepsTest(DataStepsV71To80) {}
  void SetUp() override { Build("71.mdf", 71); }

  void Build(const std::string& file, double version) override {
    db.Open(dir / file);
    for (const std::string& s : std::vector<std::string>{
             "CREATE TABLE mst_Setup (SetupID INTEGER, Version REAL)",
             "CREATE TABLE mst_Item (mainID COUNTER PRIMARY KEY, ItemName Text(50))",
             "CREATE TABLE _LD (mainID COUNTER PRIMARY KEY, PartyID INTEGER)",
             "CREATE TABLE mst_Group (mainID COUNTER PRIMARY KEY, GroupName Text(50))",
             "CREATE TABLE trn_PayRec (mainID COUNTER PRIMARY KEY, Category Text(5))",
             "CREATE TABLE trn_SrvDtl (mainID COUNTER PRIMARY KEY, ParentID INTEGER)",
             "CREATE TABLE _TDS (mainID COUNTER PRIMARY KEY, PartyID INTEGER)",
             "CREATE TABLE trn_OI (mainID COUNTER PRIMARY KEY, BillNo1 Text(10))",
             "CREATE TABLE trn_DC (mainID COUNTER PRIMARY KEY, BillNo1 Text(16))",
         })
      ExecuteJetDDL(db, s);
    db.Execute("INSERT INTO mst_Setup VALUES (1, :v)", {{":v", version}});
    db.ExecSQL(
        "INSERT INTO mst_Item (ItemName) VALUES ('Cotton');"
        "INSERT INTO _LD (PartyID) VALUES (7);"
        "INSERT INTO mst_Group (mainID, GroupName) VALUES (3, 'Sundry Debtors');"
        "INSERT INTO mst_Group (mainID, GroupName) VALUES (9, 'Cash');"
        "INSERT INTO trn_PayRec (mainID, Category) VALUES (1, NULL);"
        "INSERT INTO trn_PayRec (mainID, Category) VALUES (2, '');"
        "INSERT INTO trn_PayRec (mainID, Category) VALUES (3, 'GST');"
        "INSERT INTO trn_PayRec (mainID, Category) VALUES (4, ' ');"
        "INSERT INTO trn_SrvDtl (ParentID) VALUES (4);"
        "INSERT INTO _TDS (PartyID) VALUES (8);"
        "INSERT INTO trn_OI (BillNo1) VALUES ('OI/0001');"
        "INSERT INTO trn_DC (BillNo1) VALUES ('DC/1')");
  }
};

TEST_F(DataV71To80Chain, AFileAt71Reaches81WithEveryColumn) {
  ASSERT_EQ(Run(DataStepsV71To80()), "81.000");
  struct Case {
    const char* table;
    const char* columns;
  };
  const Case cases[] = {
      {"mst_Item", "mainID I, ItemName T50, Brand T30"},
      {"_LD", "mainID I, PartyID I, mSeq I, mGroupName T50"},
      {"mst_Group", "mainID I, GroupName T50, mSeq I"},
      {"trn_SrvDtl", "mainID I, ParentID I, SR_Col1 T15, SR_Col2 T15, SR_Col3 T15"},
      {"_TDS", "mainID I, PartyID I, PAN T10"},
      {"trn_OI", "mainID I, BillNo1 T16"},
      {"trn_DC", "mainID I, BillNo1 T16, LinkCode1 T1, LinkCode2 I"},
      {"mst_OSOp", "mainID I, PartyID I"},
      {"mst_OSOpDtl", "mainID I, ParentID I, ModuleName T4, BillNo T16, BillDate D, Amount N, AdjAmt N"},
  };
  for (const auto& c : cases) EXPECT_EQ(ColumnsOf(c.table), test::Expand(c.columns)) << c.table;

  // The rows already there keep their values; the new columns start empty.
  EXPECT_EQ(Rows("SELECT ItemName, Brand FROM mst_Item"), "Cotton|");
  EXPECT_EQ(Rows("SELECT PartyID, mSeq, mGroupName FROM _LD"), "7||");
  EXPECT_EQ(Rows("SELECT ParentID, SR_Col1, SR_Col2, SR_Col3 FROM trn_SrvDtl"), "4|||");
  EXPECT_EQ(Rows("SELECT PartyID, PAN FROM _TDS"), "8|");
  EXPECT_EQ(Rows("SELECT BillNo1, LinkCode1, LinkCode2 FROM trn_DC"), "DC/1||");
  // Retyping the bill number rebuilds the table: its row and key come through.
  EXPECT_EQ(Rows("SELECT mainID, BillNo1 FROM trn_OI"), "1|OI/0001");
}

TEST_F(DataV71To80Chain, GroupsGetOrderZeroAndOldVouchersTheGeneralCategory) {
  ASSERT_EQ(Run(DataStepsV71To80()), "81.000");
  EXPECT_EQ(Rows("SELECT mainID, GroupName, mSeq FROM mst_Group ORDER BY mainID"), "3|Sundry Debtors|0; 9|Cash|0");
  // A missing or empty category becomes GEN; one already set, even a blank, stays.
  EXPECT_EQ(Rows("SELECT mainID, quote(Category) FROM trn_PayRec ORDER BY mainID"),
            "1|'GEN'; 2|'GEN'; 3|'GST'; 4|' '");
}

TEST_F(DataV71To80Chain, TheGstr9TablesAreMadeEmptyWithTheirColumnsInOrder) {
  ASSERT_EQ(Run(DataStepsV71To80()), "81.000");
  const std::string hsn =
      "mainID INTEGER, FinYearID INTEGER, HSN TEXT(8), ItemName TEXT(50), UQC TEXT(3), Qty REAL, Rate REAL, "
      "Amt REAL, IGST REAL, CGST REAL, SGST REAL, Cess REAL";
  struct Case {
    const char* table;
    std::string columns;
    int statements;  // CREATE plus one ADD per column
  };
  const Case cases[] = {
      {"G9_Tbl4",
       Figures("A1 A2 A3 A4 A5 B1 B2 B3 B4 B5 C1 C2 C5 D1 D2 D5 E1 E2 E3 E4 E5 F1 F2 F3 F4 F5 G1 G2 G3 G4 G5 H1 H2 H3 "
               "H4 H5 I1 I2 I3 I4 I5 J1 J2 J3 J4 J5 K1 K2 K3 K4 K5 L1 L2 L3 L4 L5 M1 M2 M3 M4 M5 N1 N2 N3 N4 N5",
               "LastDate DATETEXT"),
       69},
      {"G9_Tbl5",
       Figures("A1 B1 C1 C2 C3 C4 C5 D1 E1 F1 G1 G2 G3 G4 G5 H1 H2 H3 H4 H5 I1 I2 I3 I4 I5 J1 J2 J3 J4 J5 K1 K2 K3 K4 "
               "K5 L1 L2 L3 L4 L5 M1 M2 M3 M4 M5 N1 N2 N3 N4 N5"),
       52},
      {"G9_Tbl6",
       Figures("A1 A2 A3 A4 Ba1 Ba2 Ba3 Ba4 Bb1 Bb2 Bb3 Bb4 Bc1 Bc2 Bc3 Bc4 Ca1 Ca2 Ca3 Ca4 Cb1 Cb2 Cb3 Cb4 Cc1 Cc2 "
               "Cc3 Cc4 Da1 Da2 Da3 Da4 Db1 Db2 Db3 Db4 Dc1 Dc2 Dc3 Dc4 Ea1 Ea4 Eb1 Eb4 F1 F4 G1 G2 G3 G4 H1 H2 H3 H4 "
               "I1 I2 I3 I4 J1 J2 J3 J4 K1 K2 K3 L1 L2 L3 M1 M2 M3 M4 N1 N2 N3 N4 O1 O2 O3 O4"),
       82},
      {"G9_Tbl7",
       Figures("A1 A2 A3 A4 B1 B2 B3 B4 C1 C2 C3 C4 D1 D2 D3 D4 E1 E2 E3 E4 F1 F2 F3 F4 G1 G2 G3 G4 H1 H2 H3 H4 I1 I2 "
               "I3 I4 J1 J2 J3 J4"),
       42},
      {"G9_Tbl8",
       Figures("A1 A2 A3 A4 B1 B2 B3 B4 C1 C2 C3 C4 D1 D2 D3 D4 E1 E2 E3 E4 F1 F2 F3 F4 G1 G2 G3 G4 H1 H2 H3 H4 I1 I2 "
               "I3 I4 J1 J2 J3 J4 K1 K2 K3 K4"),
       46},
      {"G9_Tbl9", Figures("A1 A2 A3 A4 A5 B1 B2 B3 B4 C1 C2 C3 C5 D1 D2 D6 E1 E2 F1 F2 G1 G2 H1 H2"), 26},
      {"G9_Tbl10",
       Figures("_101 _102 _103 _104 _105 _111 _112 _113 _114 _115 _121 _122 _123 _124 _125 _131 _132 _133 _134 _135 "
               "_14A1 _14A2 _14B1 _14B2 _14C1 _14C2 _14D1 _14D2 _14E1 _14E2"),
       32},
      {"G9_Tbl15",
       Figures("A1 A2 A3 A4 B1 B2 B3 B4 C1 C2 C3 C4 D1 D2 D3 D4 E1 E2 E3 E4 E5 E6 E7 F1 F2 F3 F4 F5 F6 F7 G1 G2 G3 G4 "
               "G5 G6 G7"),
       39},
      {"G9_Tbl16", Figures("A1 B1 B2 B3 B4 B5 C1 C2 C3 C4 C5"), 13},
      {"G9_Tbl17", hsn, 12},
      {"G9_Tbl18", hsn, 12},
  };
  int statements = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(ColumnsOf(c.table), c.columns) << c.table;
    EXPECT_EQ(Rows(std::string("SELECT count(*) FROM pragma_table_info('") + c.table + "')"),
              std::to_string(c.statements))
        << c.table;
    EXPECT_EQ(Rows(std::string("SELECT name FROM pragma_table_info('") + c.table + "') WHERE pk = 1"), "mainID")
        << c.table;
    EXPECT_EQ(Rows(std::string("SELECT count(*) FROM ") + c.table), "0") << c.table;
    statements += c.statements;
  }
  EXPECT_EQ(statements, 425);
}

TEST_F(DataV71To80Chain, OpeningBillsFollowTheirAccountHeader) {
  ASSERT_EQ(Run(DataStepsV71To80()), "81.000");
  EXPECT_EQ(Rows("SELECT \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list('mst_OSOpDtl')"),
            "mst_OSOp|ParentID|mainID|CASCADE|CASCADE");
  db.ExecSQL(
      "INSERT INTO mst_OSOp (mainID, PartyID) VALUES (1, 7);"
      "INSERT INTO mst_OSOp (mainID, PartyID) VALUES (2, 8);"
      "INSERT INTO mst_OSOpDtl (ParentID, ModuleName, BillNo, Amount, AdjAmt) VALUES (1, 'O_SL', 'S/1', 500, 100);"
      "INSERT INTO mst_OSOpDtl (ParentID, ModuleName, BillNo, Amount, AdjAmt) VALUES (1, 'O_PU', 'P/9', 75.25, 0);"
      "INSERT INTO mst_OSOpDtl (ParentID, ModuleName, BillNo, Amount, AdjAmt) VALUES (2, 'O_OI', 'OI/3', 40, 0)");
  EXPECT_NE(test::ErrorOf([&] { db.ExecSQL("INSERT INTO mst_OSOpDtl (ParentID) VALUES (99)"); }), "(no error)");

  db.ExecSQL("UPDATE mst_OSOp SET mainID = 5 WHERE mainID = 2");
  EXPECT_EQ(Rows("SELECT ParentID, BillNo FROM mst_OSOpDtl WHERE ModuleName = 'O_OI'"), "5|OI/3");
  db.ExecSQL("DELETE FROM mst_OSOp WHERE mainID = 1");
  EXPECT_EQ(Rows("SELECT ParentID, BillNo, Amount FROM mst_OSOpDtl"), "5|OI/3|40");
}

// A file at a later key runs only the steps from there; a file at 81 or above,
// or with no version, runs none.
TEST_F(DataV71To80Chain, AFileRunsOnlyTheStepsFromItsVersion) {
  // At 77 the earlier steps' columns and tables are there (reduced to what
  // could clash); running those steps again would fail.
  Build("77.mdf", 77);
  ExecuteJetDDL(db, "ALTER TABLE mst_Item ADD COLUMN Brand Text(30)");
  ExecuteJetDDL(db, "CREATE TABLE G9_Tbl4 (mainID COUNTER PRIMARY KEY)");
  ASSERT_EQ(Run(DataStepsV71To80()), "81.000");
  EXPECT_TRUE(db.TableExists("mst_OSOpDtl"));
  EXPECT_EQ(ColumnsOf("trn_OI"), test::Expand("mainID I, BillNo1 T16"));
  EXPECT_EQ(ColumnsOf("trn_DC"), test::Expand("mainID I, BillNo1 T16, LinkCode1 T1, LinkCode2 I"));
  EXPECT_EQ(ColumnsOf("mst_Group"), test::Expand("mainID I, GroupName T50"));
  EXPECT_EQ(ColumnsOf("_TDS"), test::Expand("mainID I, PartyID I"));
  EXPECT_FALSE(db.TableExists("G9_Tbl5"));
  EXPECT_EQ(Rows("SELECT quote(Category) FROM trn_PayRec ORDER BY mainID"), "NULL; ''; 'GST'; ' '");

  // Step 77 only moves the version on.
  Build("77only.mdf", 77);
  const std::string at77 = Dump();
  std::vector<TSchemaStep> only77;
  for (auto& s : DataStepsV71To80())
    if (s.key == "77") only77.push_back(std::move(s));
  EXPECT_EQ(Run(only77), "78.000");
  db.Execute("UPDATE mst_Setup SET Version = :v", {{":v", 77.0}});
  EXPECT_EQ(Dump(), at77);

  ExpectPassedOver({81, 140, 0, 70});
}

// A step that fails part-way leaves the file at its key with nothing of the
// step applied, so the next opening runs it again from its first statement.
TEST_F(DataV71To80Chain, AFailingStepKeepsItsKeyAndTheFileUnchanged) {
  ExpectFaultsKeepTheirKey(71, {
      // The ledger columns go in before the groups table is missing.
      {"72", "DROP TABLE mst_Group"},
      // The first update fills in the missing categories, the second cannot run.
      {"73", "CREATE TRIGGER no_empty BEFORE UPDATE ON trn_PayRec WHEN old.Category = '' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END"},
      // Ten of the eleven GSTR-9 tables go in before the last clashes.
      {"75", "CREATE TABLE G9_Tbl18 (x INTEGER)"},
      // The header goes in, then the bills table is there already.
      {"78", "CREATE TABLE mst_OSOpDtl (x INTEGER)"},
      // The bill kind goes in before the bill id clashes.
      {"80", "ALTER TABLE trn_DC ADD COLUMN LinkCode2 INTEGER"},
  });
}

}  // namespace
}  // namespace tarn
