/*
 * Takes a small SQLite file at schema version 1.026 through the steps up to 1.090 and checks the
 * structure and rows that come out. The first test looks only at the step list; the others share a
 * fixture that builds the file in a scratch directory, runs steps on it and reads columns, foreign
 * keys and rows back as text for comparison. The version stored in mst_Setup decides where a run
 * begins, so a test can stop partway with Through, alter the file by hand and then run the whole
 * list again to finish. A change to a step usually means changing the fixture's starting tables,
 * the expected lists or both.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <set>

#include "data/SchemaSteps.h"
#include "data/UpdateStructureUnit.h"
#include "platform/JetDDL.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// The keys of the range that only move the version on.
const std::set<std::string> kKeysWithoutStatements = {"1.027", "1.034", "1.042", "1.044", "1.045", "1.047", "1.048",
                                                      "1.056", "1.057", "1.060", "1.061", "1.065", "1.066", "1.074",
                                                      "1.080", "1.082", "1.083", "1.085", "1.086", "1.087", "1.088"};

// Checks the list without running it. Keys 1.026 to 1.089 make 89 - 26 + 1 = 64 steps, and the
// last one stores 1.090, which no step in this list has as its key, so the chain ends there.
TEST(StepsV1026To1089, EveryKeyInOrderEachStoringTheNext) {
  auto steps = SystemStepsV1026To1089();
  // ASSERT ends the test on a wrong size, so front() and back() below are not called on an empty
  // list.
  ASSERT_EQ(steps.size(), 64u);
  EXPECT_EQ(steps.front().key, "1.026");
  EXPECT_EQ(steps.back().key, "1.089");
  EXPECT_EQ(VersionKey(steps.back().next), "1.090");
  // The `next` of a step is a version that VersionKey turns into text with three decimals before
  // it is compared with the following key. A gap, a repeat or a swapped pair breaks this equality.
  // Writing the bound as i + 1 keeps the unsigned arithmetic right for short lists too.
  for (size_t i = 0; i + 1 < steps.size(); ++i) EXPECT_EQ(VersionKey(steps[i].next), steps[i + 1].key);
  for (const auto& step : steps) {
    // The check works both ways: a key in the set must have an empty body, and a key outside it
    // must have one. Giving a version-only step its first statement therefore means taking its key
    // out of the set.
    EXPECT_EQ(static_cast<bool>(step.body), kKeysWithoutStatements.count(step.key) == 0) << step.key;
    // The failure test at the end relies on this: a step that breaks halfway can only be undone as
    // a whole if it runs in a transaction.
    EXPECT_TRUE(step.inTransaction) << step.key;
  }
}

// The purchase-bill user fields as a firm table holds them, with their types.
const std::vector<std::string> kUserFields = {
    "IsAdd1 TEXT(3) COLLATE NOCASE",    "IsAdd2 TEXT(3) COLLATE NOCASE",    "IsAdd3 TEXT(3) COLLATE NOCASE",
    "IsAdd4 TEXT(3) COLLATE NOCASE",    "IsAdd5 TEXT(3) COLLATE NOCASE",    "IsAdd6 TEXT(3) COLLATE NOCASE",
    "Add1 TEXT(20) COLLATE NOCASE",     "Add2 TEXT(20) COLLATE NOCASE",     "Add3 TEXT(20) COLLATE NOCASE",
    "Add4 TEXT(20) COLLATE NOCASE",     "Add5 TEXT(20) COLLATE NOCASE",     "Add6 TEXT(20) COLLATE NOCASE",
    "IsLess1 TEXT(3) COLLATE NOCASE",   "IsLess2 TEXT(3) COLLATE NOCASE",   "Less1 TEXT(20) COLLATE NOCASE",
    "Less2 TEXT(20) COLLATE NOCASE",    "ExMasYN1 TEXT(3) COLLATE NOCASE",  "ExMasYN2 TEXT(3) COLLATE NOCASE",
    "ExMasYN3 TEXT(3) COLLATE NOCASE",  "ExMasYN4 TEXT(3) COLLATE NOCASE",  "ExMasID1 INTEGER",
    "ExMasID2 INTEGER",                 "ExMasID3 INTEGER",                 "ExMasID4 INTEGER",
    "SeqM1 INTEGER",                    "SeqM2 INTEGER",                    "SeqM3 INTEGER",
    "SeqM4 INTEGER",                    "ExDateYN1 TEXT(3) COLLATE NOCASE", "ExDateYN2 TEXT(3) COLLATE NOCASE",
    "ExDateHd1 TEXT(25) COLLATE NOCASE", "ExDateHd2 TEXT(25) COLLATE NOCASE", "SeqD1 INTEGER",
    "SeqD2 INTEGER",                    "ExOthYN1 TEXT(3) COLLATE NOCASE",  "ExOthYN2 TEXT(3) COLLATE NOCASE",
    "ExOthYN3 TEXT(3) COLLATE NOCASE",  "ExOthYN4 TEXT(3) COLLATE NOCASE",  "ExOthHd1 TEXT(25) COLLATE NOCASE",
    "ExOthHd2 TEXT(25) COLLATE NOCASE", "ExOthHd3 TEXT(25) COLLATE NOCASE", "ExOthHd4 TEXT(25) COLLATE NOCASE",
    "SeqO1 INTEGER",                    "SeqO2 INTEGER",                    "SeqO3 INTEGER",
    "SeqO4 INTEGER"};

// The head is taken by value, so the copy is extended and the caller's list stays as it was. The
// result is the head first, then the rest in its own order, which matters because column lists are
// compared in order.
std::vector<std::string> Prefixed(std::vector<std::string> head, const std::vector<std::string>& rest) {
  head.insert(head.end(), rest.begin(), rest.end());
  return head;
}

// The system file at 1.026 with only what these steps touch, and a few rows.
class StepsV1026To1089Chain : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, and is also called by hand in the import repair test. It
  // expects that no file of this name is there yet, since its CREATE TABLE statements fail on
  // tables that already exist.
  void SetUp() override {
    db.Open(dir / "TarnBilling.mdf");
    std::string firm = "CREATE TABLE mst_Firm (FirmID INTEGER PRIMARY KEY AUTOINCREMENT, FirmName TEXT";
    // The firm table is built from the same list that the expectations for mst_Firm3 and mst_Firm5
    // use, so a field added to the list changes the starting table and the expected result
    // together.
    for (const auto& f : kUserFields) firm += ", " + f;
    db.ExecSQL(firm + ")");
    // The rows are picked to reach different branches: rates that are zero, positive and NULL, a
    // payment amount held as text, and a purchase line with IGST 18 % but amount 0, CGST 9 % with
    // amount 45 and SGST 9 % with amount 0. mst_Setup stays empty until the version is inserted at
    // the end.
    db.ExecSQL(R"(
      CREATE TABLE mst_Setup (Version REAL);
      INSERT INTO mst_Firm (FirmID, FirmName, IsAdd1, Add1, SeqO4) VALUES (3, 'Alpha', 'Yes', 'Freight', 4);
      INSERT INTO mst_Firm (FirmID, FirmName, IsAdd1, Add1, SeqO4) VALUES (7, 'Beta', 'No', 'Packing', 2);
      CREATE TABLE mst_Party (mainID INTEGER PRIMARY KEY AUTOINCREMENT, PartyName TEXT(50) COLLATE NOCASE,
                              GSTRate REAL);
      INSERT INTO mst_Party (PartyName, GSTRate) VALUES ('Petrol & Diesel Expenses A/c', 0), ('Freight A/c', 5),
                                                         ('Ramesh', NULL);
      CREATE TABLE mst_Item (mainID INTEGER PRIMARY KEY AUTOINCREMENT, ItemName TEXT, GSTRate REAL,
                             ItemTypeID TEXT(10) COLLATE NOCASE);
      INSERT INTO mst_Item (ItemName, GSTRate, ItemTypeID) VALUES ('Rice', 0, 'Goods'), ('Soap', 18, 'Goods'),
                                                                   ('Repair', NULL, 'Services');
      CREATE TABLE mst_InvType (mainID INTEGER PRIMARY KEY AUTOINCREMENT, Type TEXT, Code TEXT, Name TEXT, Flag TEXT);
      INSERT INTO mst_InvType (Type, Code, Name, Flag) VALUES ('P', 'COM', 'Composition', 'C'),
                                                             ('S', 'COM', 'Composition', 'C');
      CREATE TABLE mst_RegType (mainID INTEGER PRIMARY KEY AUTOINCREMENT, Code TEXT, Name TEXT);
      CREATE TABLE mst_General (mainID INTEGER PRIMARY KEY AUTOINCREMENT, Type INTEGER, Description TEXT, Code TEXT);
      CREATE TABLE mst_ItemOp (mainID INTEGER PRIMARY KEY AUTOINCREMENT, ItemID INTEGER);
      CREATE TABLE trn_Srv (mainID INTEGER PRIMARY KEY AUTOINCREMENT, cParty TEXT);
      CREATE TABLE trn_Job (mainID INTEGER PRIMARY KEY AUTOINCREMENT, cParty TEXT);
      CREATE TABLE trn_JobDtl (mainID INTEGER PRIMARY KEY AUTOINCREMENT, ParentID INTEGER);
      CREATE TABLE trn_Jrnl (mainID INTEGER PRIMARY KEY AUTOINCREMENT);
      CREATE TABLE trn_PayRec (mainID INTEGER PRIMARY KEY AUTOINCREMENT, Amount TEXT, ExPartyID INTEGER);
      INSERT INTO trn_PayRec (Amount) VALUES ('1250.5');
      CREATE TABLE trn_SaleDetail (mainID INTEGER PRIMARY KEY AUTOINCREMENT, ParentID INTEGER);
      CREATE TABLE trn_PurcDetail (mainID INTEGER PRIMARY KEY AUTOINCREMENT, ParentID INTEGER,
                                   IGSTRt REAL, IGSTAmt REAL, CGSTRt REAL, CGSTAmt REAL, SGSTRt REAL, SGSTAmt REAL);
      INSERT INTO trn_PurcDetail (IGSTRt, IGSTAmt, CGSTRt, CGSTAmt, SGSTRt, SGSTAmt) VALUES (18, 0, 9, 45, 9, 0);
      CREATE TABLE G1_B2B (mainID INTEGER PRIMARY KEY AUTOINCREMENT);
      CREATE TABLE G1_CnDn (mainID INTEGER PRIMARY KEY AUTOINCREMENT);
      CREATE TABLE G1_Exp (mainID INTEGER PRIMARY KEY AUTOINCREMENT);
      CREATE TABLE G1_HSN (mainID INTEGER PRIMARY KEY AUTOINCREMENT);
      CREATE TABLE G1_Adv (mainID INTEGER PRIMARY KEY AUTOINCREMENT);
      CREATE TABLE _DayBook (mainID INTEGER PRIMARY KEY AUTOINCREMENT);
      CREATE TABLE _LD (mainID INTEGER PRIMARY KEY AUTOINCREMENT);
    )");
    // The bill tables still refer to the firm table.
    ExecuteJetDDL(db, "CREATE TABLE trn_Sale (mainID COUNTER PRIMARY KEY, FirmID INTEGER CONSTRAINT mst_Firmtrn_Sale "
                      "REFERENCES mst_Firm (FirmID), cParty Text(50))");
    ExecuteJetDDL(db, "CREATE TABLE trn_Purc (mainID COUNTER PRIMARY KEY, FirmID INTEGER CONSTRAINT mst_Firmtrn_Purc "
                      "REFERENCES mst_Firm (FirmID), cParty Text(50))");
    // The bills point at firms 3 and 7, which were inserted above, so the references hold. The
    // NULL parties are there to show what the steps make of a missing name. The version 1.026 is
    // the key of the first step, so an unaltered file runs the whole list.
    db.ExecSQL(R"(
      INSERT INTO trn_Sale (FirmID, cParty) VALUES (3, 'Walk-in Ravi'), (3, NULL), (7, 'Walk-in Sita');
      INSERT INTO trn_Purc (FirmID, cParty) VALUES (7, NULL);
      INSERT INTO mst_Setup VALUES (1.026);
    )");
  }

  // Can be called several times on one file: the chain starts at the step whose key matches the
  // stored version and passes over the earlier ones. `after` is the version reached, as a key such
  // as "1.090". The fixed date keeps the result independent of the day the test runs.
  TChainResult Run(const std::vector<TSchemaStep>& steps) {
    TSchemaContext c{db, dir.path(), QDate(2024, 5, 1)};
    return RunSchemaChain(c, steps);
  }
  // The steps up to and with `last`.
  static std::vector<TSchemaStep> Through(const std::string& last) {
    auto steps = SystemStepsV1026To1089();
    // Keys are compared as text, which gives the numeric order because they all have one digit, a
    // point and three decimals. Through("1.035") keeps 1.026 to 1.035 and so leaves a file at
    // 1.036, the version its last step stores.
    std::erase_if(steps, [&](const TSchemaStep& s) { return s.key > last; });
    return steps;
  }
  // Changes only the stored number and not the structure, so a file can claim a version whose
  // tables it does not have. The update has no WHERE because mst_Setup holds a single row.
  void SetVersion(double version) { db.Execute("UPDATE mst_Setup SET Version = :v", {{":v", version}}); }

  // Every column in order as it was declared: its type, then its collation and
  // key when it has them ("Code TEXT(1) COLLATE NOCASE").
  std::vector<std::string> Columns(const std::string& table) {
    // Gives for example "mainID INTEGER PRIMARY KEY AUTOINCREMENT" or "Code TEXT(1) COLLATE
    // NOCASE". The order is that of the table, so a column that moved shows up as a difference.
    std::vector<std::string> out;
    for (const auto& name : db.ColumnNames(table)) {
      // SQLite owns the two strings and may reuse them at its next call, so they are copied into
      // `column` within the same round of the loop.
      const char* type = nullptr;
      const char* collation = nullptr;
      int notNull = 0, primaryKey = 0, autoIncrement = 0;
      int rc = sqlite3_table_column_metadata(db.Handle(), nullptr, table.c_str(), name.c_str(), &type, &collation,
                                             &notNull, &primaryKey, &autoIncrement);
      // This has to be EXPECT: the ASSERT macros return without a value and do not compile in a
      // function that returns a vector. After a failed lookup the loop goes on with an empty type.
      EXPECT_EQ(rc, SQLITE_OK) << table << "." << name;
      std::string column = name + " " + (type ? type : "");
      // BINARY is what SQLite reports for a column declared without a collation, so it is left out
      // and numeric columns read simply "TO1 REAL". NOT NULL is fetched but not written, so these
      // lists say nothing about it.
      if (collation && std::string(collation) != "BINARY") column += std::string(" COLLATE ") + collation;
      if (primaryKey) column += " PRIMARY KEY";
      if (autoIncrement) column += " AUTOINCREMENT";
      out.push_back(column);
    }
    return out;
  }
  // Writes one line per foreign key: parent table, child column, parent column, update action,
  // delete action, as in "G1_Doc ParentID mainID CASCADE CASCADE". The constraint's name is not
  // part of it. A table that does not exist also gives an empty list, so an empty result proves
  // something only together with a check that the table is there.
  std::vector<std::string> Relations(const std::string& table) {
    std::vector<std::string> out;
    // The first three column names are SQL keywords and need the quotes.
    db.ForEachRow("SELECT \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list(:t)",
                  {{":t", table}}, [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                    std::string r;
                    for (const auto& v : row) r += (r.empty() ? "" : " ") + ValueToString(v);
                    out.push_back(r);
                  });
    return out;
  }
  // Returns the first value of the query as text, so a REAL reads "9.0" and a count reads "25".
  std::string Text(const std::string& sql) { return ValueToString(db.Scalar(sql)); }
  // The whole file as text: every object's definition and every row.
  std::string Dump() {
    // Two equal dumps mean equal definitions and equal rows. The row of mst_Setup is included, so
    // a changed version shows as well.
    std::string out;
    std::vector<std::string> tables;
    db.ForEachRow("SELECT name, sql FROM sqlite_schema ORDER BY name", {},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                    out += ValueToString(row[1]) + "\n";
                    // Matches the text only at its very start, which leaves out indexes. SQLite's
                    // own sqlite_sequence table passes the test too, so the AUTOINCREMENT counters
                    // are compared along with the data.
                    if (ValueToString(row[1]).rfind("CREATE TABLE", 0) == 0) tables.push_back(ValueToString(row[0]));
                  });
    for (const auto& t : tables)
      db.ForEachRow("SELECT * FROM \"" + t + "\"", {}, [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
        out += t + ":";
        for (const auto& v : row) out += " " + ValueToString(v);
        out += "\n";
      });
    return out;
  }

  // Declared before `db` because members are destroyed in reverse order: the connection goes
  // first, while the directory it has its file in still exists.
  test::TScratchDir dir;
  TConnection db;
};

const std::string kN = "REAL";
// How Columns writes the key column. Tables made with plain SQL and those made from Jet's COUNTER
// PRIMARY KEY are both expected to read like this.
const std::string kKey = "mainID INTEGER PRIMARY KEY AUTOINCREMENT";

// One uninterrupted run from 1.026 to 1.090, checked for structure only; the rows are left to the
// next test.
TEST_F(StepsV1026To1089Chain, AFileAt1026ReachesTheSplitWithEveryTableAndColumn) {
  EXPECT_EQ(Run(SystemStepsV1026To1089()).after, "1.090");

  struct Table {
    std::string name;
    std::vector<std::string> columns;
  };
  // Complete column lists, equal only if names, types, collations and order all match. For tables
  // of the fixture, the columns SetUp declared come first and those added by the steps follow.
  const Table tables[] = {
      {"mst_Reason", {kKey, "Code TEXT(1) COLLATE NOCASE", "Name TEXT(105) COLLATE NOCASE",
                      "Type TEXT(1) COLLATE NOCASE"}},
      {"G1_TO", {kKey, "FirmID INTEGER", "FinYearID INTEGER", "iYear INTEGER", "TO1 REAL", "TO2 REAL"}},
      {"G1_DocDtl", {kKey, "ParentID INTEGER", "InvFrom TEXT(16) COLLATE NOCASE", "InvTo TEXT(16) COLLATE NOCASE",
                     "iTotal INTEGER", "iCancel INTEGER", "iNet INTEGER"}},
      {"mst_Status", {"StatusID TEXT(3) COLLATE NOCASE PRIMARY KEY", "StatusName TEXT(50) COLLATE NOCASE"}},
      {"mst_Firm3", Prefixed({kKey, "FirmID INTEGER"}, kUserFields)},
      {"mst_Firm5", Prefixed({kKey, "FirmID INTEGER"}, kUserFields)},
      {"mst_Firm4",
       {kKey, "FirmID INTEGER", "I_IsRound TEXT(3) COLLATE NOCASE", "O_IsRound TEXT(3) COLLATE NOCASE",
        "O_IsDeliv TEXT(3) COLLATE NOCASE", "IsHideBal TEXT(3) COLLATE NOCASE", "IsTDS TEXT(3) COLLATE NOCASE",
        "IsTCS TEXT(3) COLLATE NOCASE", "IW_IsReq1 TEXT(3) COLLATE NOCASE", "IW_Title1 TEXT(15) COLLATE NOCASE",
        "IW_JIsReq1 TEXT(3) COLLATE NOCASE", "IW_JTitle1 TEXT(15) COLLATE NOCASE",
        "BillTitle_Tax TEXT(80) COLLATE NOCASE", "BillTitle_BOS TEXT(80) COLLATE NOCASE",
        "BillTitle_DN TEXT(80) COLLATE NOCASE", "BillTitle_CN TEXT(80) COLLATE NOCASE",
        "BillTitle_TaxC TEXT(80) COLLATE NOCASE", "BillTitle_BOSC TEXT(80) COLLATE NOCASE",
        "MQ TEXT(1) COLLATE NOCASE", "StkMethod TEXT(10) COLLATE NOCASE", "IsItemWiseAc TEXT(3) COLLATE NOCASE"}},
      {"mst_EffItem", {kKey, "ParentID INTEGER", "WEF DATETEXT", "GSTRate REAL"}},
      {"mst_EffCap", {kKey, "ParentID INTEGER", "WEF DATETEXT", "Ratio REAL", "IRatio REAL", "RRatio REAL"}},
      {"G4_TO", {kKey, "FinYearID INTEGER", "TO1 REAL", "TO2 REAL", "FirmID INTEGER"}},
      {"_CmpSDtl2", {kKey, "SrNo INTEGER", "TValue REAL", "Rate REAL", "IGST REAL", "CGST REAL", "SGST REAL",
                     "Cess REAL", "ElgTypeID TEXT(2) COLLATE NOCASE", "ITC_IGST REAL", "ITC_CGST REAL",
                     "ITC_SGST REAL", "ITC_Cess REAL"}},
      // Columns appended to tables that were there before.
      {"trn_Sale",
       {kKey, "FirmID INTEGER", "cParty TEXT(50) COLLATE NOCASE", "EntryMode TEXT(1) COLLATE NOCASE", "VATAdd REAL",
        "VATLess REAL", "cGSTIN TEXT(15) COLLATE NOCASE", "cRegTypeID TEXT(2) COLLATE NOCASE", "DeliveryID INTEGER",
        "TCS REAL"}},
      {"trn_Purc",
       {kKey, "FirmID INTEGER", "cParty TEXT(50) COLLATE NOCASE", "EntryMode TEXT(1) COLLATE NOCASE", "VATAdd REAL",
        "VATLess REAL", "cGSTIN TEXT(15) COLLATE NOCASE", "cRegTypeID TEXT(2) COLLATE NOCASE", "TDSJVID INTEGER",
        "TCS REAL", "CDuty REAL", "ShippingID INTEGER", "Net1 REAL", "IsExempt INTEGER"}},
      {"trn_PurcDetail",
       {kKey, "ParentID INTEGER", "IGSTRt REAL", "IGSTAmt REAL", "CGSTRt REAL", "CGSTAmt REAL", "SGSTRt REAL",
        "SGSTAmt REAL", "TCSRt REAL", "TCSAmt REAL", "CDuty REAL", "Net1 REAL"}},
      {"trn_Jrnl",
       {kKey, "RetReason TEXT(50) COLLATE NOCASE", "RefNo TEXT(13) COLLATE NOCASE", "RefDate DATETEXT",
        "ModName TEXT(4) COLLATE NOCASE", "LinkID INTEGER", "TDSJVID INTEGER", "IsExempt INTEGER"}},
      {"_DayBook",
       {kKey, "GSTIN TEXT(15) COLLATE NOCASE", "oDrCr TEXT(2) COLLATE NOCASE", "IsLock INTEGER",
        "LinkMod TEXT(4) COLLATE NOCASE", "LinkID INTEGER", "BalAmt REAL"}},
      {"_LD", {kKey, "BalAmt REAL", "BalRate REAL"}},
  };
  for (const auto& t : tables) EXPECT_EQ(Columns(t.name), t.columns) << t.name;

  // Column counts of the wide tables, and the last column of each.
  struct Wide {
    const char* table;
    size_t count;
    const char* last;
  };
  // The counts are written as sums so that a group of columns can be found again. For tables of
  // the fixture the first number is what SetUp created: mst_Party starts with 3 and gains 2 + 1 +
  // 1 + 8 + 1 = 13, giving 16.
  const Wide wide[] = {
      {"trn_Util", 1 + 25 + 25, "T_OTPRCM REAL"},   {"trn_PayRec", 3 + 20 + 2, "IsExempt INTEGER"},
      {"trn_OIS", 1 + 19 + 3, "IsExempt INTEGER"},  {"trn_OOS", 1 + 18, "Net REAL"},
      {"trn_Adv", 1 + 6 + 35 + 5 + 6, "RefDate DATETEXT"}, {"trn_DC", 1 + 44, "ExOth4 TEXT(25) COLLATE NOCASE"},
      {"trn_DCDtl", 1 + 44, "ItemDesc MEMOTEXT COLLATE NOCASE"}, {"_TDS", 1 + 17, "MonthName TEXT(20) COLLATE NOCASE"},
      {"D2_B2B", 1 + 14 + 1, "FirmID INTEGER"},     {"D2_CDNDtl", 1 + 12, "ITC_Cess REAL"},
      {"_CmpDtl", 1 + 2 + 26 + 3, "IsSelect INTEGER"}, {"_CmpDtl2", 1 + 18, "Status TEXT(1) COLLATE NOCASE"},
      {"_Stock", 1 + 22, "SrNo INTEGER"},           {"_IO", 1 + 10, "pPer REAL"},
      {"mst_Item", 4 + 2 + 2 + 2 + 1 + 1 + 3 + 2 + 7 + 1, "StockRate REAL"},
      {"mst_Party", 3 + 2 + 1 + 1 + 8 + 1, "T_SC REAL"},
  };
  for (const auto& w : wide) {
    auto got = Columns(w.table);
    EXPECT_EQ(got.size(), w.count) << w.table;
    // back() on an empty vector is undefined, so a table without columns is compared as an empty
    // string and reported as an ordinary mismatch.
    EXPECT_EQ(got.empty() ? "" : got.back(), w.last) << w.table;
  }
  // SetUp declared this column as TEXT(10). It must come out wider but still in fourth place, not
  // moved behind the appended columns.
  EXPECT_EQ(Columns("mst_Item")[3], "ItemTypeID TEXT(20) COLLATE NOCASE");
  // The payment amount is a number now, in its place; the tax heads follow the shipped columns.
  auto payRec = Columns("trn_PayRec");
  EXPECT_EQ(std::vector<std::string>(payRec.begin(), payRec.begin() + 5),
            (std::vector<std::string>{kKey, "Amount REAL", "ExPartyID INTEGER", "T_CGST REAL", "T_SGST REAL"}));
  // Index 22 is the last of the 3 + 20 columns counted above; the final two of the 25 come after
  // it.
  EXPECT_EQ(payRec[22], "O_Cess REAL");

  // Line tables cascade from their headers; the bills no longer refer to the firms.
  struct Relation {
    const char* table;
    std::vector<std::string> relations;
  };
  // The empty lists for the two bill tables carry weight because their columns were checked above,
  // so the tables are known to exist.
  const Relation relations[] = {
      {"G1_DocDtl", {"G1_Doc ParentID mainID CASCADE CASCADE"}},
      {"G1_AdvDtl", {"G1_Adv ParentID mainID CASCADE CASCADE"}},
      {"trn_ProdDtl", {"trn_Prod ParentID mainID CASCADE CASCADE"}},
      {"trn_DCDtl", {"trn_DC ParentID mainID CASCADE CASCADE"}},
      {"D2_B2BDtl", {"D2_B2B ParentID mainID CASCADE CASCADE"}},
      {"D2_CDNDtl", {"D2_CDN ParentID mainID CASCADE CASCADE"}},
      {"mst_EffItem", {"mst_Item ParentID mainID CASCADE CASCADE"}},
      {"mst_EffParty", {"mst_Party ParentID mainID CASCADE CASCADE"}},
      {"mst_EffCap", {"mst_Party ParentID mainID CASCADE CASCADE"}},
      {"trn_Sale", {}},
      {"trn_Purc", {}},
  };
  for (const auto& r : relations) EXPECT_EQ(Relations(r.table), r.relations) << r.table;
}

// Compares the data after the chain, with a stop at 1.036 to put in a value that a later step
// reads. The last check inserts the status 'cr': 'CR' is already there and the key column ignores
// case, so the insert must fail.
TEST_F(StepsV1026To1089Chain, SeedRowsAndChangedRows) {
  // The cash-party GSTIN of one bill is known before its registration type is set.
  EXPECT_EQ(Run(Through("1.035")).after, "1.036");
  // Bill 3 is the one for Walk-in Sita. With a GSTIN it ends as RR, bill 1 with a party name but
  // an empty GSTIN ends as UE, and bill 2 without a party gets no type and shows as "-".
  db.Execute("UPDATE trn_Sale SET cGSTIN = :g WHERE mainID = 3", {{":g", std::string("27ABCDE1234F1Z5")}});
  EXPECT_EQ(Run(SystemStepsV1026To1089()).after, "1.090");

  struct Expect {
    const char* sql;
    const char* value;
  };
  // Joining with NULL gives NULL, and group_concat skips it, so ifnull turns a missing value into
  // a visible "-". The ordered subqueries fix the order in which rows are joined. Traced for the
  // purchase line: IGST 18 and SGST 9 have amount 0 and become 0.0, while CGST 9 with amount 45
  // stays, hence "0.0/9.0/0.0". Of the rates 0, 18 and NULL only item 2 gets a history row,
  // "2/2017-07-01/18.0".
  const Expect expectations[] = {
      {"SELECT Flag FROM mst_InvType WHERE Type = 'P' AND Code = 'COM'", "O"},
      {"SELECT Flag FROM mst_InvType WHERE Type = 'S' AND Code = 'COM'", "C"},
      {"SELECT COUNT(*) FROM mst_InvType", "25"},  // 2 + 10 + 2 + 5 + 2 + 2 + 1 + 1
      {"SELECT group_concat(Name, '|') FROM mst_InvType WHERE Code = 'EXE' AND Flag = 'N'",
       "Nil Rated (Bill of Supply)|Nil Rated"},
      {"SELECT Name FROM mst_InvType WHERE Type = 'S' AND Code = 'OGSC' AND Flag = 'V'", "OGS Against C Form"},
      {"SELECT quote(Flag) FROM mst_InvType WHERE Code = 'CRNT'", "NULL"},
      {"SELECT Name FROM mst_InvType WHERE Type = 'O' AND Flag = 'P' AND Code = 'IOS'", "Import of Services"},
      {"SELECT COUNT(*) FROM mst_InvType WHERE Type = 'P' AND Code = 'IMP' AND Flag = 'O'", "1"},
      {"SELECT group_concat(EntryMode || '/' || cGSTIN || '/' || cParty || '/' || ifnull(cRegTypeID, '-'), ' ') "
       "FROM (SELECT * FROM trn_Sale ORDER BY mainID)",
       "G//Walk-in Ravi/UE G///- G/27ABCDE1234F1Z5/Walk-in Sita/RR"},
      {"SELECT EntryMode || '/' || cGSTIN || '/' || cParty || '/' || ifnull(cRegTypeID, '-') FROM trn_Purc",
       "G///-"},
      {"SELECT group_concat(IsAccount || '/' || ifnull(RateType, '-') || '/' || "
       "(Stk_Fac = 1 AND SRate_Fac = 1 AND PRate_Fac = 1), ' ') FROM (SELECT * FROM mst_Item ORDER BY mainID)",
       "Yes/Nil/1 Yes/-/1 Yes/-/1"},
      {"SELECT group_concat(Country || '/' || ifnull(RateType, '-'), ' ') FROM (SELECT * FROM mst_Party ORDER BY mainID)",
       "India/Non-GST India/- India/-"},
      {"SELECT IGSTRt || '/' || CGSTRt || '/' || SGSTRt FROM trn_PurcDetail", "0.0/9.0/0.0"},
      {"SELECT typeof(Amount) || ' ' || Amount FROM trn_PayRec", "real 1250.5"},
      {"SELECT group_concat(FirmID || '/' || IsAdd1 || '/' || Add1 || '/' || SeqO4, ' ') "
       "FROM (SELECT * FROM mst_Firm3 ORDER BY mainID)",
       "3/Yes/Freight/4 7/No/Packing/2"},
      {"SELECT COUNT(*) FROM mst_Firm4", "0"},
      {"SELECT COUNT(*) FROM mst_Firm5", "0"},
      {"SELECT group_concat(ParentID || '/' || WEF || '/' || GSTRate, ' ') FROM mst_EffItem ORDER BY mainID", "2/2017-07-01/18.0"},
      {"SELECT group_concat(ParentID || '/' || WEF || '/' || GSTRate, ' ') FROM mst_EffParty", "2/2017-07-01/5.0"},
      {"SELECT group_concat(Code || ':' || Type, ' ') FROM (SELECT * FROM mst_Reason ORDER BY mainID)", "A:I B:I C:D D:D E:D F:D"},
      {"SELECT group_concat(StatusID, ' ') FROM (SELECT * FROM mst_Status ORDER BY rowid)", "AJP AOP BOI COS CNR CR IHN IHR LA PF"},
      {"SELECT group_concat(Type || Code, ' ') FROM (SELECT * FROM mst_General ORDER BY mainID)",
       "6GE 6EX 6ST 7RM 7PD 7SF 7WT 7BP 7LS 8IP 8CP 8IS 8NO"},
      {"SELECT Description FROM mst_General WHERE Type = 8 AND Code = 'CP'", "Capital goods"},
      {"SELECT Code || ' ' || Name FROM mst_RegType", "TR Transporter"},
      {"SELECT ItemTypeID FROM mst_Item WHERE mainID = 3", "Services"},
  };
  for (const auto& e : expectations) EXPECT_EQ(Text(e.sql), e.value) << e.sql;

  // The status code is the key.
  EXPECT_NE(test::ErrorOf([&] { db.Execute("INSERT INTO mst_Status (StatusID) VALUES ('cr')"); }), "(no error)");
}

// The chain creates mst_Firm4 empty, so on a plain run the options have no row to land on. Here
// two firms are inserted before the remaining steps run.
TEST_F(StepsV1026To1089Chain, FirmOptionsSetOnEveryFirmRowThatExists) {
  EXPECT_EQ(Run(Through("1.077")).after, "1.078");
  db.Execute("INSERT INTO mst_Firm4 (FirmID) VALUES (3), (7)");
  EXPECT_EQ(Run(SystemStepsV1026To1089()).after, "1.090");
  // Each group is the four values run together: firm 3, MQ "M", StkMethod "None" and IsItemWiseAc
  // "No" make "3MNoneNo".
  EXPECT_EQ(Text("SELECT group_concat(FirmID || MQ || StkMethod || IsItemWiseAc, ' ') FROM mst_Firm4"),
            "3MNoneNo 7MNoneNo");
}

// The parties and the items lose their zero rates in different steps, so the file is looked at
// between the two.
TEST_F(StepsV1026To1089Chain, ZeroRatesLeaveTheRateHistories) {
  EXPECT_EQ(Run(Through("1.074")).after, "1.075");
  // Adds a zero row to each history, and a 12 % row for item 2 that has to survive the cleaning.
  db.ExecSQL(
      "INSERT INTO mst_EffItem (ParentID, WEF, GSTRate) VALUES (1, '2018-01-01', 0), (2, '2018-01-01', 12);"
      "INSERT INTO mst_EffParty (ParentID, WEF, GSTRate) VALUES (3, '2018-01-01', 0);");
  // The file is at 1.075, so this runs that single step even though the list starts at 1.026.
  EXPECT_EQ(Run(Through("1.075")).after, "1.076");
  EXPECT_EQ(Text("SELECT COUNT(*) FROM mst_EffParty WHERE GSTRate = 0"), "0");
  EXPECT_EQ(Text("SELECT COUNT(*) FROM mst_EffItem WHERE GSTRate = 0"), "1");  // 1.075 leaves the items
  EXPECT_EQ(Run(SystemStepsV1026To1089()).after, "1.090");
  // The zero row of item 1 is gone by now. Item 2 keeps both its first rate of 18 and the 12 added
  // by hand, in the order they were inserted.
  EXPECT_EQ(Text("SELECT group_concat(ParentID || '/' || GSTRate, ' ') FROM (SELECT * FROM mst_EffItem ORDER BY mainID)"), "2/18.0 2/12.0");
}

// A file that reached 1.073 with or without the import columns of 1.058.
TEST_F(StepsV1026To1089Chain, TheImportRepairAddsOnlyWhatIsMissing) {
  struct Case {
    const char* name;
    // Executed as Jet DDL, which is why a column type can be written as Number.
    std::vector<std::string> prepare;  // run on the file at 1.073 after 1.058 was undone
    const char* purcColumns;
    const char* detailColumns;
    const char* imports;
  };
  // In the first case CDuty is dropped and added again as cduty, which puts it last in trn_Purc:
  // "ShippingID Net1 cduty". The repair must accept that spelling and not add a second column, and
  // the detail table stays without Net1. In the other two trn_Purc has lost all three columns, and
  // the missing ones come back in both tables. The import type must be there exactly once, whether
  // it was kept or deleted.
  const Case cases[] = {
      {"complete, name in lower case",
       {"ALTER TABLE trn_Purc DROP COLUMN CDuty", "ALTER TABLE trn_Purc ADD COLUMN cduty Number",
        "ALTER TABLE trn_PurcDetail DROP COLUMN Net1"},
       "ShippingID Net1 cduty", "CDuty", "1"},
      {"nothing of 1.058",
       {"ALTER TABLE trn_Purc DROP COLUMN CDuty", "ALTER TABLE trn_Purc DROP COLUMN ShippingID",
        "ALTER TABLE trn_Purc DROP COLUMN Net1", "ALTER TABLE trn_PurcDetail DROP COLUMN CDuty",
        "ALTER TABLE trn_PurcDetail DROP COLUMN Net1", "DELETE FROM mst_InvType WHERE Code = 'IMP'"},
       "CDuty ShippingID Net1", "CDuty Net1", "1"},
      {"only the invoice type and the detail duty",
       {"ALTER TABLE trn_Purc DROP COLUMN CDuty", "ALTER TABLE trn_Purc DROP COLUMN ShippingID",
        "ALTER TABLE trn_Purc DROP COLUMN Net1", "ALTER TABLE trn_PurcDetail DROP COLUMN Net1"},
       "CDuty ShippingID Net1", "CDuty Net1", "1"},
  };
  for (const auto& c : cases) {
    // A fresh file for each case.
    db.Close();
    // The file has to be closed before it is removed, and removed before SetUp creates the same
    // tables again. The first round also throws away the file that the framework's own SetUp call
    // made.
    std::filesystem::remove(dir / "TarnBilling.mdf");
    SetUp();
    // Stops just before the repair, so that the columns can be taken away and 1.073 then runs
    // alone on the damaged file.
    EXPECT_EQ(Run(Through("1.072")).after, "1.073") << c.name;
    for (const auto& s : c.prepare) ExecuteJetDDL(db, s);
    EXPECT_EQ(Run(Through("1.073")).after, "1.074") << c.name;
    // Lists the wanted columns in table order, so the text shows where a column was added as well
    // as that it exists. The set compares with case, so the lower-case spelling needs its own
    // test.
    auto tail = [&](const std::string& table, const std::set<std::string>& wanted) {
      std::string out;
      for (const auto& col : db.ColumnNames(table))
        if (wanted.count(col) || col == "cduty") out += (out.empty() ? "" : " ") + col;
      return out;
    };
    EXPECT_EQ(tail("trn_Purc", {"CDuty", "ShippingID", "Net1"}), c.purcColumns) << c.name;
    EXPECT_EQ(tail("trn_PurcDetail", {"CDuty", "Net1"}), c.detailColumns) << c.name;
    EXPECT_EQ(Text("SELECT COUNT(*) FROM mst_InvType WHERE Code = 'IMP'"), c.imports) << c.name;
  }
}

TEST_F(StepsV1026To1089Chain, AStartInTheRangeRunsOnlyTheLaterStepsAndOtherVersionsNone) {
  struct Case {
    double version;
    const char* after;
    bool relationsGone;
  };
  // The cases share one file, so their order matters: the first three must leave it untouched, and
  // the one that drops the relations has to stay last.
  const Case cases[] = {
      {1.025, "1.025", false},  // a key of the steps before this range
      {1.090, "1.090", false},
      {0.5, "0.500", false},
      {1.085, "1.090", true},  // 1.085 to 1.088 only move on; 1.089 drops the relations
  };
  for (const auto& c : cases) {
    SetVersion(c.version);
    // Taken after the version is set, so the new number is part of what must stay the same.
    auto before = Dump();
    EXPECT_EQ(Run(SystemStepsV1026To1089()).after, c.after) << c.version;
    EXPECT_EQ(Relations("trn_Sale").empty(), c.relationsGone) << c.version;
    EXPECT_EQ(Relations("trn_Purc").empty(), c.relationsGone) << c.version;
    // Three is the number of columns SetUp gives this table, while a full run ends with 16. The
    // file keeps its 1.026 structure here, and starting at 1.085 works because 1.089 is the only
    // step left with statements.
    EXPECT_EQ(Columns("mst_Party").size(), 3u) << c.version;  // no earlier step ran
    if (!c.relationsGone) {
      EXPECT_EQ(Dump(), before) << c.version;
    }
  }
  // The rows of the bills stay with their firms.
  EXPECT_EQ(Text("SELECT group_concat(FirmID, ' ') FROM (SELECT * FROM trn_Sale ORDER BY mainID)"), "3 3 7");
}

// A step that fails must leave nothing behind: its own changes are undone, the version stays at
// its key, and a later run would begin with the same step again.
TEST_F(StepsV1026To1089Chain, AFailingStepLeavesItsKeyAndTheFileAsItWas) {
  EXPECT_EQ(Run(Through("1.083")).after, "1.084");
  db.ExecSQL("DROP TABLE _LD");  // the second statement of 1.084 needs it
  // Taken after the DROP, so the missing table belongs to the state the file has to return to.
  auto before = Dump();
  auto error = test::ErrorOf([&] { Run(SystemStepsV1026To1089()); });
  // The message must name the table that caused the failure and must not contain the words
  // "Database update".
  EXPECT_EQ(error.find("Database update"), std::string::npos) << error;
  EXPECT_NE(error.find("_LD"), std::string::npos) << error;
  EXPECT_EQ(VersionKey(ReadSchemaVersion(db)), "1.084");
  // A complete run ends with _Stock in place. Its absence here, and the equal dump below, show
  // that no part of 1.084 stayed in the file.
  EXPECT_FALSE(db.TableExists("_Stock"));
  EXPECT_EQ(Dump(), before);
}

}  // namespace
}  // namespace tarn
