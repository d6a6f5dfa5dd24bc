/*
 * Runs steps 11 to 20 of the data-file update against a small file and checks the version, column
 * layout and rows they leave behind. One test reads the step list itself; the others go through a
 * fixture that builds the earlier tables at version 11, lets a test move the version or plant a
 * fault, and then runs the chain. Results are compared as text, made by helpers that flatten rows,
 * column declarations or the whole file. The stored version decides where a run starts, so it has
 * to be set before the chain is run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SchemaSteps.h"
#include "data/UpdateStructureUnit.h"
#include "platform/JetDDL.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::ErrorOf;

TEST(DataV11To20Steps, KeysElevenToTwentyEachStoringTheNext) {
  auto steps = DataStepsV11To20();
  ASSERT_EQ(steps.size(), 10u);
  // With i = 0 the step has key "11" and stores 12; with i = 9 it has key "20" and stores 21. Each
  // step's stored number is thus the key of the step after it, and a gap would leave a file stuck
  // between two steps.
  for (size_t i = 0; i < steps.size(); ++i) {
    const int key = 11 + static_cast<int>(i);
    EXPECT_EQ(steps[i].key, std::to_string(key));
    EXPECT_EQ(steps[i].next, key + 1.0) << steps[i].key;
    // Steps 19 and 20 are listed with {} for a body, which converts to false here; they exist to
    // carry the version forward.
    EXPECT_EQ(static_cast<bool>(steps[i].body), key < 19) << steps[i].key;
    // The step list does not set this member, so the check holds its default: a step that ran
    // outside a transaction could leave half its columns behind.
    EXPECT_TRUE(steps[i].inTransaction) << steps[i].key;
  }
}

// A data file with the tables steps 11 to 20 touch and a few rows.
class DataV11To20Chain : public ::testing::Test {
 protected:
  void SetUp() override { Build("data.mdf"); }

  // Takes the file name because the failing-step test needs a new file for each of its cases,
  // besides the one SetUp makes.
  void Build(const std::string& file) {
    db.Open(dir / file);
    db.ExecSQL("CREATE TABLE mst_Setup (SetupID INTEGER, Version REAL); INSERT INTO mst_Setup VALUES (1, 11)");
    // These go through ExecuteJetDDL because they use Jet type names such as COUNTER and Text(5);
    // the plain inserts below go straight to the database.
    for (const std::string& s : std::vector<std::string>{
             "CREATE TABLE mst_InvType (mainID COUNTER PRIMARY KEY, Type Text(1), Code Text(5), Name Text(50), "
             "Flag Text(1))",
             "CREATE TABLE trn_Util (mainID COUNTER PRIMARY KEY, MonthID INTEGER, CGST Number)",
             "CREATE TABLE trn_PayRec (mainID COUNTER PRIMARY KEY, Amount Number)",
             "CREATE TABLE trn_Sale (mainID COUNTER PRIMARY KEY, BillNo1 Text(16), Net Number)",
             "CREATE TABLE trn_Purc (mainID COUNTER PRIMARY KEY, BillNo1 Text(16), Net Number)",
             "CREATE TABLE trn_Job (mainID COUNTER PRIMARY KEY, BillNo1 Text(16), Net Number)",
             "CREATE TABLE trn_Srv (mainID COUNTER PRIMARY KEY, BillNo1 Text(16), Net Number)",
             "CREATE TABLE _DayBook (mainID COUNTER PRIMARY KEY, BillNo Text(13), PartyName Text(50), Amount Number)",
             "CREATE TABLE trn_Adv (mainID COUNTER PRIMARY KEY, IsReturn Text(7), Amount Number)",
         })
      ExecuteJetDDL(db, s);
    // The rows hold the edge cases the later checks rely on: a journal type whose Flag is null, a
    // note without IsReturn, and a 16-character BillNo in a column declared Text(13), which step
    // 14 widens to 16.
    db.ExecSQL(R"(
      INSERT INTO mst_InvType (Type, Code, Name, Flag) VALUES ('J', 'JRNL', 'Journal', NULL), ('S', 'GST', 'Gst', 'O');
      INSERT INTO trn_Util (MonthID, CGST) VALUES (4, 120.5);
      INSERT INTO trn_PayRec (Amount) VALUES (500), (700);
      INSERT INTO trn_Sale (BillNo1, Net) VALUES ('S/1', 1180);
      INSERT INTO trn_Purc (BillNo1, Net) VALUES ('P-77', 590);
      INSERT INTO _DayBook (BillNo, PartyName, Amount) VALUES ('ABCDEFGHIJKLMNOP', 'Ramesh Traders', 10), ('7', 'X', 2);
      INSERT INTO trn_Adv (IsReturn, Amount) VALUES ('Inward', 50), ('Outward', 60), (NULL, 70);
    )");
  }

  void SetVersion(double v) { SetSchemaVersion(db, v); }
  // Starts from whatever version the file holds, so a test picks its first step with SetVersion
  // and may call this repeatedly on one file.
  TChainResult Run() {
    TSchemaContext ctx(db, dir.path(), QDate(2026, 4, 1));
    ctx.firmID = 3;
    return RunSchemaChain(ctx, DataStepsV11To20());
  }

  // One line of text for a whole result: columns joined by "|", rows by "; ". Two rows of two
  // columns read "1|7; 2|8".
  std::string Rows(const std::string& sql) {
    std::string out;
    db.ForEachRow(sql, {}, [&](const auto&, const auto& v) {
      if (!out.empty()) out += "; ";
      // Null is spelled out so that it differs from an empty text, which adds nothing after its
      // "|"; the check on the Flag of the opening journal type depends on this.
      for (size_t i = 0; i < v.size(); ++i)
        out += (i ? "|" : "") + (std::holds_alternative<std::monostate>(v[i]) ? "NULL" : ValueToString(v[i]));
    });
    return out;
  }
  // Lists names and types in column order, so a column added in the wrong place fails the
  // comparison as surely as a missing one.
  std::string Declared(const std::string& table) {
    return Rows("SELECT group_concat(name || ' ' || type, ', ') FROM pragma_table_info('" + table + "')");
  }
  // Every definition and every row of the file, to see that nothing changed.
  std::string Snapshot() {
    // sqlite_sequence is SQLite's own table, so its definition is left out; the loop below does
    // not filter it, so its rows, if it exists, are compared with the rest.
    std::string out = Rows("SELECT type, name, sql FROM sqlite_schema WHERE name <> 'sqlite_sequence' ORDER BY name");
    std::vector<std::string> tables;
    db.ForEachRow("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", {},
                  [&](const auto&, const auto& v) { tables.push_back(ValueToString(v[0])); });
    // Ordering by rowid keeps the text the same between two calls on unchanged data. mst_Setup is
    // among the tables, so the stored version is part of the snapshot.
    for (const auto& t : tables) out += "\n" + t + ": " + Rows("SELECT * FROM \"" + t + "\" ORDER BY rowid");
    return out;
  }

  // Members are destroyed in reverse order, so the connection goes before the directory that holds
  // its file.
  test::TScratchDir dir;
  TConnection db;
};

TEST_F(DataV11To20Chain, FromElevenReachesTwentyOneWithEveryTableAsStepTwentyLeavesIt) {
  auto result = Run();
  EXPECT_EQ(result.before, "11.000");
  EXPECT_EQ(result.after, "21.000");
  EXPECT_FALSE(result.restartAsked);

  struct Expected {
    const char* table;
    const char* columns;
  };
  // The types are as SQLite stores them: Number is declared REAL, COUNTER INTEGER and DateTime
  // DATETEXT. IsLock and DebitID stand last because steps 18 and 17 add them after step 16 has
  // made the tables, while the columns dropped by those steps must be absent.
  const Expected expected[] = {
      {"trn_Util", "mainID INTEGER, MonthID INTEGER, CGST REAL, v_CGST REAL, v_SGST REAL"},
      {"trn_PayRecAdj",
       "mainID INTEGER, ParentID INTEGER, TypeID TEXT(10), ModuleName TEXT(10), ModuleID INTEGER, ModuleNo TEXT(16), "
       "Amount REAL"},
      {"trn_Sale", "mainID INTEGER, BillNo1 TEXT(16), Net REAL, AdjAmt REAL"},
      {"trn_Purc", "mainID INTEGER, BillNo1 TEXT(16), Net REAL, AdjAmt REAL"},
      {"trn_Job", "mainID INTEGER, BillNo1 TEXT(16), Net REAL, AdjAmt REAL"},
      {"trn_Srv", "mainID INTEGER, BillNo1 TEXT(16), Net REAL, AdjAmt REAL"},
      {"_DayBook", "mainID INTEGER, BillNo TEXT(16), PartyName TEXT(75), Amount REAL, Remark TEXT(200)"},
      {"trn_Adv", "mainID INTEGER, IsReturn TEXT(7), Amount REAL, NoteType TEXT(7)"},
      {"trn_OI",
       "mainID INTEGER, FirmID INTEGER, FinYearID INTEGER, BookID INTEGER, DrCr TEXT(6), InvTypeID TEXT(5), "
       "BillNo INTEGER, BillNo1 TEXT(13), BillDate DATETEXT, PartyID INTEGER, Amount REAL, Add1 REAL, Add2 REAL, "
       "Less1 REAL, Less2 REAL, TotalAdjust REAL, Gross REAL, CGST REAL, SGST REAL, IGST REAL, Cess REAL, ROff REAL, "
       "Net REAL, Remark1 TEXT(100), Remark2 TEXT(100), Remark3 TEXT(100), cParty TEXT(50), cCity TEXT(30), "
       "cStateID TEXT(2), cGSTIN TEXT(15), cRegTypeID TEXT(2), IsLock INTEGER"},
      {"trn_OIDtl",
       "mainID INTEGER, ParentID INTEGER, Amount REAL, Add1 REAL, Add2 REAL, Less1 REAL, Less2 REAL, "
       "TotalAdjust REAL, Gross REAL, GSTRate REAL, CGSTAmt REAL, SGSTAmt REAL, IGSTAmt REAL, CessRt REAL, "
       "CessAmt REAL, Net REAL, AddPer1 REAL, AddPer2 REAL, LessPer1 REAL, LessPer2 REAL, IsCltd TEXT(3), "
       "IsReg TEXT(3), DebitID INTEGER"},
  };
  for (const auto& e : expected) EXPECT_EQ(Declared(e.table), e.columns) << e.table;

  // The line tables follow their headers on update and delete.
  EXPECT_EQ(Rows("SELECT \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list('trn_PayRecAdj')"),
            "trn_PayRec|ParentID|mainID|CASCADE|CASCADE");
  EXPECT_EQ(Rows("SELECT \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list('trn_OIDtl')"),
            "trn_OI|ParentID|mainID|CASCADE|CASCADE");
}

TEST_F(DataV11To20Chain, RowsAddedAndChangedAndKept) {
  Run();
  struct Case {
    const char* what;
    const char* sql;
    const char* rows;
  };
  // typeof tells the two journal rows apart: null for the one that was there, text for the one
  // step 11 inserts. New number columns stay null in old rows, since adding a column fills nothing
  // in; NoteType has a value because step 15 also updates the rows.
  const Case cases[] = {
      // The opening journal type, with an empty Flag text that the journal form's filter finds.
      {"journal types", "SELECT Code, Name, typeof(Flag), Flag FROM mst_InvType WHERE Type = 'J' ORDER BY mainID",
       "JRNL|Journal|null|NULL; OPEN|Opening|text|"},
      {"journal form's list", "SELECT Name FROM mst_InvType WHERE Type = 'J' AND (Flag = '' OR Flag IS NULL) ORDER BY Name",
       "Journal; Opening"},
      {"other types untouched", "SELECT count(*) FROM mst_InvType WHERE Type <> 'J'", "1"},
      {"every GST note regular", "SELECT IsReturn, Amount, NoteType FROM trn_Adv ORDER BY mainID",
       "Inward|50|Regular; Outward|60|Regular; NULL|70|Regular"},
      {"utilization kept, no credit yet", "SELECT MonthID, CGST, v_CGST, v_SGST FROM trn_Util", "4|120.5|NULL|NULL"},
      // Widened columns keep every value, the longer ones too.
      {"day book kept", "SELECT BillNo, PartyName, Amount, Remark FROM _DayBook ORDER BY mainID",
       "ABCDEFGHIJKLMNOP|Ramesh Traders|10|NULL; 7|X|2|NULL"},
      {"bills kept, nothing adjusted", "SELECT BillNo1, Net, AdjAmt FROM trn_Sale UNION ALL "
                                        "SELECT BillNo1, Net, AdjAmt FROM trn_Purc",
       "S/1|1180|NULL; P-77|590|NULL"},
      {"new tables empty", "SELECT (SELECT count(*) FROM trn_PayRecAdj) + (SELECT count(*) FROM trn_OI) + "
                           "(SELECT count(*) FROM trn_OIDtl)",
       "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Rows(c.sql), c.rows) << c.what;
}

TEST_F(DataV11To20Chain, DeletingAHeaderDeletesItsLines) {
  Run();
  // Both new tables start empty, so the two trn_OI headers get mainID 1 and 2. Deleting payment 1
  // takes its lines of 300 and 200 and leaves the 700 of payment 2; deleting trn_OI 2 takes two
  // lines and leaves the one with DebitID 7. ModuleID 9 matches no bill here, which is accepted
  // because ParentID is the table's one foreign key.
  db.ExecSQL(R"(
    INSERT INTO trn_PayRecAdj (ParentID, TypeID, ModuleName, ModuleID, ModuleNo, Amount)
      VALUES (1, 'Adjustment', 'SALE', 1, 'S/1', 300), (1, 'Adjustment', 'PURC', 1, 'P-77', 200),
             (2, 'Adjustment', 'O_SL', 9, '12', 700);
    INSERT INTO trn_OI (BillNo1, Net) VALUES ('OI/1', 118), ('OI/2', 236);
    INSERT INTO trn_OIDtl (ParentID, Amount, DebitID) VALUES (1, 100, 7), (2, 100, 7), (2, 100, 8);
    DELETE FROM trn_PayRec WHERE mainID = 1;
    DELETE FROM trn_OI WHERE mainID = 2;
  )");
  EXPECT_EQ(Rows("SELECT ParentID, ModuleNo FROM trn_PayRecAdj"), "2|12");
  EXPECT_EQ(Rows("SELECT ParentID, DebitID FROM trn_OIDtl"), "1|7");
  // A line needs its header.
  EXPECT_NE(ErrorOf([&] { db.ExecSQL("INSERT INTO trn_PayRecAdj (ParentID, Amount) VALUES (99, 1)"); }), "(no error)");
}

TEST_F(DataV11To20Chain, AFileAtFifteenRunsOnlyTheLaterSteps) {
  SetVersion(15);
  auto result = Run();
  EXPECT_EQ(result.after, "21.000");
  // Steps 15 to 18 ran.
  EXPECT_EQ(Rows("SELECT NoteType FROM trn_Adv"), "Regular; Regular; Regular");
  EXPECT_TRUE(db.TableExists("trn_OI"));
  // Step 16 creates ItemID and step 17 drops it, so its absence shows that the chain went on past
  // 16.
  EXPECT_EQ(Declared("trn_OIDtl").find("ItemID"), std::string::npos);
  // Steps 11 to 14 did not.
  EXPECT_EQ(Rows("SELECT count(*) FROM mst_InvType WHERE Code = 'OPEN'"), "0");
  EXPECT_EQ(Declared("trn_Util"), "mainID INTEGER, MonthID INTEGER, CGST REAL");
  EXPECT_FALSE(db.TableExists("trn_PayRecAdj"));
  EXPECT_EQ(Declared("trn_Sale"), "mainID INTEGER, BillNo1 TEXT(16), Net REAL");
  EXPECT_EQ(Declared("_DayBook"), "mainID INTEGER, BillNo TEXT(13), PartyName TEXT(50), Amount REAL");
}

// Versions that no step here changes anything for: 19 and 20 only move on.
TEST_F(DataV11To20Chain, VersionsWithoutStatementsOrOutsideTheRange) {
  struct Case {
    double start;
    const char* after;
  };
  // A fractional 20.4 ends at 21 just as 20 does. Numbers below the first key (10 and 0) or past
  // the last (21 and 131) match no step and stay as they are.
  const Case cases[] = {{19, "21.000"}, {20, "21.000"}, {20.4, "21.000"}, {21, "21.000"},
                        {10, "10.000"}, {0, "0.000"},   {131, "131.000"}};
  for (const auto& c : cases) {
    SetVersion(c.start);
    const std::string before = Snapshot();
    EXPECT_EQ(Run().after, c.after) << c.start;
    // The run may have moved the version, which the snapshot includes; putting it back leaves any
    // other change as the sole cause of a difference.
    SetVersion(c.start);
    EXPECT_EQ(Snapshot(), before) << c.start;
  }
}

// A step that fails leaves its key and the file as it was, also the
// statements of that step that had already run.
TEST_F(DataV11To20Chain, AFailingStepKeepsItsKeyAndTheData) {
  struct Case {
    double start;
    const char* fault;  // what makes a statement of the step fail
    const char* key;
  };
  // Each fault strikes after the step has already done some work, so an unchanged file proves a
  // rollback and not merely an early stop.
  const Case cases[] = {
      // The row goes in before the missing table is reached.
      {11, "DROP TABLE trn_Util", "11"},
      // The adjustment table and three AdjAmt columns go in before trn_Srv.
      {12, "DROP TABLE trn_Srv", "12"},
      // The column goes in before the update is refused.
      {15, "CREATE TRIGGER no_edit BEFORE UPDATE ON trn_Adv BEGIN SELECT RAISE(ABORT, 'locked'); END", "15"},
      // trn_OI is made before trn_OIDtl clashes with a table of that name.
      {16, "CREATE TABLE trn_OIDtl (Other TEXT)", "16"},
  };
  for (const auto& c : cases) {
    Build(std::string("failing") + c.key + ".mdf");
    SetVersion(c.start);
    db.ExecSQL(c.fault);
    // Taken after the fault is planted, so the dropped table, trigger or clashing table counts as
    // part of the expected state. The version is not reset before the later comparison, as it must
    // not have moved either.
    const std::string before = Snapshot();
    const std::string error = ErrorOf([&] { Run(); });
    // The database's own text, nothing put before it; the version names the step.
    EXPECT_FALSE(error.empty()) << c.key;
    EXPECT_EQ(error.find("Database update"), std::string::npos) << c.key << ": " << error;
    EXPECT_EQ(VersionKey(ReadSchemaVersion(db)), std::string(c.key) + ".000");
    EXPECT_EQ(Snapshot(), before) << c.key;
  }
}

}  // namespace
}  // namespace tarn
