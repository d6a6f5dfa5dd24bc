#include "platform/JetDDL.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using Texts = std::vector<std::string>;

using test::ErrorOf;

// Type words match in whatever case they are written. A size is kept for the text types alone:
// "VarChar(16)" becomes TEXT(16), while "Decimal(18, 2)" becomes plain REAL. Text declarations
// carry COLLATE NOCASE, which the tests on real tables rely on when they compare without case.
TEST(JetDDLTypes, EveryJetTypeWordHasItsDeclaration) {
  struct TCase {
    const char* jet;
    const char* declared;
  };
  const TCase cases[] = {
      {"COUNTER", "INTEGER PRIMARY KEY AUTOINCREMENT"},
      {"AutoIncrement", "INTEGER PRIMARY KEY AUTOINCREMENT"},
      {"Text(50)", "TEXT(50) COLLATE NOCASE"},
      {"TEXT (255)", "TEXT(255) COLLATE NOCASE"},
      {"VarChar(16)", "TEXT(16) COLLATE NOCASE"},
      {"CHAR(2)", "TEXT(2) COLLATE NOCASE"},
      {"character varying(10)", "TEXT(10) COLLATE NOCASE"},
      {"Text", "TEXT COLLATE NOCASE"},
      {"Memo", "MEMOTEXT COLLATE NOCASE"},
      {"LongText", "MEMOTEXT COLLATE NOCASE"},
      {"INTEGER", "INTEGER"},
      {"Long", "INTEGER"},
      {"Int", "INTEGER"},
      {"Short", "INTEGER"},
      {"Byte", "INTEGER"},
      {"YesNo", "INTEGER"},
      {"Bit", "INTEGER"},
      {"Number", "REAL"},
      {"Double", "REAL"},
      {"Single", "REAL"},
      {"Float", "REAL"},
      {"Currency", "REAL"},
      {"Decimal(18, 2)", "REAL"},
      {"DateTime", "DATETEXT"},
      {"Date", "DATETEXT"},
      {"LongBinary", "BLOB"},
  };
  for (const TCase& c : cases) {
    // An exception is caught per entry, so that one refused word is reported with its name and the
    // loop goes on to the rest of the table instead of ending the test.
    try {
      EXPECT_EQ(TranslateJetType(c.jet), c.declared) << c.jet;
    } catch (const EDatabaseError& e) {
      ADD_FAILURE() << c.jet << " raised: " << e.what();
    }
  }
}

TEST(JetDDLTypes, RefusesWhatJetRefuses) {
  struct TCase {
    const char* jet;
    const char* message;  // part of the error text
  };
  // 0 and 256 sit just outside the permitted range of 1 to 255. The unknown word comes back in
  // upper case in the message, so "Blob2" is looked for as 'BLOB2'.
  const TCase cases[] = {
      {"Text(0)", "from 1 to 255"},          {"Text(256)", "from 1 to 255"},
      {"Text(5", "expected ')'"},            {"Text(x)", "whole number"},
      {"Blob2", "unknown column type 'BLOB2'"}, {"Integer(4)", "takes no size"},
      {"Counter(1, 1)", "takes no size"},    {"Decimal(1, 2, 3)", "too many sizes"},
      {"Text(5) Text(5)", "unexpected text"},
  };
  // The second ErrorOf call stands in the streamed message, which GoogleTest evaluates only when
  // the expectation fails, so a passing entry is translated once.
  for (const TCase& c : cases)
    EXPECT_NE(ErrorOf([&] { TranslateJetType(c.jet); }).find(c.message), std::string::npos)
        << c.jet << ": " << ErrorOf([&] { TranslateJetType(c.jet); });
}

// Gives each test its own database in its own scratch directory, so keys start at 1 and tests
// don't see each other's tables.
class JetDDLTest : public ::testing::Test {
 protected:
  // Statements run in the order given, and an exception from one leaves the later ones unrun.
  // Ordinary INSERT, UPDATE and DELETE statements go the same way as the DDL, so a test can mix
  // them in one list.
  void Run(std::initializer_list<const char*> statements) {
    for (const char* s : statements) ExecuteJetDDL(db, s);
  }
  // Rows as "a|b; c|d", NULL for a null.
  std::string Rows(const std::string& sql) {
    std::string out;
    db.ForEachRow(sql, {}, [&](const auto&, const auto& v) {
      if (!out.empty()) out += "; ";
      // A null prints as the word NULL, so a stored text 'NULL' would look the same. The inner
      // choice yields a std::string, which is what lets the "|" literal in front be joined with +.
      for (size_t i = 0; i < v.size(); ++i)
        out += (i ? "|" : "") + (std::holds_alternative<std::monostate>(v[i]) ? "NULL" : ValueToString(v[i]));
    });
    return out;
  }
  // "name TYPE, …" as the dataset layer reads them.
  std::string Declared(const std::string& table) {
    // The aggregate returns one row even when the table has no columns to list, so a missing table
    // reads as "NULL" rather than as an empty text. The collation isn't part of the type shown
    // here; tests that care about it compare values instead.
    return Rows("SELECT group_concat(name || ' ' || type, ', ') FROM pragma_table_info('" + table + "')");
  }
  // The stored definition of a table and its indexes, to see that nothing changed.
  std::string Schema(const std::string& table) {
    // Matching on tbl_name takes in the table's indexes and triggers along with the table itself,
    // and ordering by name keeps two snapshots comparable even if a rebuild stored the entries in
    // another order.
    return Rows("SELECT sql FROM sqlite_schema WHERE tbl_name = '" + table + "' ORDER BY name");
  }
  // The query must give an integer, as count(*) or max of a key does; std::get throws
  // std::bad_variant_access for a null, real or text value.
  long long Count(const std::string& sql) { return std::get<long long>(db.Scalar(sql)); }

  // A bill header and its lines, as the schema steps make them.
  void MakeBill() {
    // The order matters: the header table and the ParentID column must exist before the relation
    // that names them is added. Columns arrive one ALTER at a time, so even this setup exercises
    // the adding of columns.
    Run({"CREATE TABLE trn_OI ( mainID COUNTER PRIMARY KEY )", "ALTER TABLE trn_OI ADD BillNo1 Text(13)",
         "ALTER TABLE trn_OI ADD BillDate DateTime", "ALTER TABLE trn_OI ADD Net Number",
         "CREATE TABLE trn_OIDtl ( mainID COUNTER PRIMARY KEY )", "ALTER TABLE trn_OIDtl ADD ParentID INTEGER",
         "ALTER TABLE trn_OIDtl ADD Amount Number",
         "ALTER TABLE trn_OIDtl ADD CONSTRAINT FKtrn_OI_trn_OIDtl FOREIGN KEY (ParentID) REFERENCES trn_OI (mainID) "
         "ON UPDATE CASCADE ON DELETE CASCADE"});
  }
  // Bills 1 to 3 with two lines each; bill 3 is then deleted, so key 3 is used up.
  void AddBills() {
    Run({"INSERT INTO trn_OI VALUES (NULL, 'OI/1', '2024-04-01', 100)",
         "INSERT INTO trn_OI VALUES (NULL, 'oi/2', '2024-04-02', 200)",
         "INSERT INTO trn_OI VALUES (NULL, 'OI/3', '2024-04-03', 300)",
         "INSERT INTO trn_OIDtl (ParentID, Amount) VALUES (1, 60), (1, 40), (2, 150), (2, 50), (3, 300)",
         "DELETE FROM trn_OI WHERE mainID = 3"});
  }

  // Must stay above db: members are built in order and destroyed in reverse, so the directory
  // exists before the connection opens its file and the connection is closed before the directory
  // object goes.
  test::TScratchDir dir;
  TConnection db{dir / "x.mdf"};
};

TEST_F(JetDDLTest, TablesKeepJetTypesLengthsAndCaseFreeText) {
  MakeBill();
  Run({"CREATE TABLE mst_Unit (mainID Text(3) PRIMARY KEY, UnitName Text(50), Remark Memo)",
       "CREATE TABLE mst_Month ( MainID INTEGER, [Month Name] Text(30) )"});
  EXPECT_EQ(Declared("trn_OI"), "mainID INTEGER, BillNo1 TEXT(13), BillDate DATETEXT, Net REAL");
  EXPECT_EQ(Declared("mst_Unit"), "mainID TEXT(3), UnitName TEXT(50), Remark MEMOTEXT");
  EXPECT_EQ(Declared("mst_Month"), "MainID INTEGER, Month Name TEXT(30)");
  AddBills();
  // The stored number is 'oi/2', so a match on 'OI/2' shows that the NOCASE collation reached a
  // column added by ALTER TABLE, which the declared type alone can't show.
  EXPECT_EQ(Rows("SELECT mainID FROM trn_OI WHERE BillNo1 = 'OI/2' ORDER BY mainID"), "2");
  // A text key holds a value and compares without case, as in Jet.
  Run({"INSERT INTO mst_Unit VALUES ('KG', 'Kilogram', NULL)"});
  EXPECT_NE(ErrorOf([&] { Run({"INSERT INTO mst_Unit VALUES ('kg', 'kilo', NULL)"}); }), "(no error)");
  // SQLite by itself accepts NULL in a primary key that isn't an integer key, so this refusal
  // proves that the created table has its own rule against it.
  EXPECT_NE(ErrorOf([&] { Run({"INSERT INTO mst_Unit VALUES (NULL, 'none', NULL)"}); }), "(no error)");
}

TEST_F(JetDDLTest, LinesFollowTheirHeaderAndKeysAreNeverReused) {
  MakeBill();
  AddBills();
  // A relation brings an index on the lines' side, stored under the table name, a dot and the
  // constraint name.
  EXPECT_EQ(Rows("SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'trn_OIDtl'"),
            "trn_OIDtl.FKtrn_OI_trn_OIDtl");
  Run({"INSERT INTO trn_OI (BillNo1) VALUES ('OI/4')"});  // bill 3 was deleted: its key stays used
  EXPECT_EQ(Rows("SELECT mainID FROM trn_OI ORDER BY mainID"), "1; 2; 4");
  Run({"DELETE FROM trn_OI WHERE mainID = 1"});
  EXPECT_EQ(Rows("SELECT ParentID, Amount FROM trn_OIDtl ORDER BY mainID"), "2|150; 2|50");
  // Changing the header's key exercises the other half of the relation: ON UPDATE CASCADE carries
  // 20 into both remaining lines.
  Run({"UPDATE trn_OI SET mainID = 20 WHERE mainID = 2"});
  EXPECT_EQ(Rows("SELECT ParentID FROM trn_OIDtl ORDER BY mainID"), "20; 20");
  EXPECT_NE(ErrorOf([&] { Run({"INSERT INTO trn_OIDtl (ParentID, Amount) VALUES (99, 1)"}); }), "(no error)");
  Run({"INSERT INTO trn_OIDtl (ParentID, Amount) VALUES (NULL, 1)"});  // a line not yet tied to its bill
  // Two lines of the renumbered bill plus the one without a bill make 3; the refused line for bill
  // 99 left nothing behind. A null ParentID passes because SQLite doesn't check a foreign key that
  // is null.
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OIDtl"), 3);
}

// Rebuilds run alone and inside the caller's transaction, as a schema step runs them.
class JetDDLRebuildTest : public JetDDLTest, public ::testing::WithParamInterface<bool> {
 protected:
  void Step(std::initializer_list<const char*> statements) {
    auto run = [&] { Run(statements); };
    if (GetParam()) db.InTransaction(run);
    else run();
  }
};

TEST_P(JetDDLRebuildTest, RetypeKeepsRowsOrderKeysIndexesTriggersAndLines) {
  MakeBill();
  AddBills();
  Run({"CREATE INDEX BillNo ON trn_OI (BillNo1)"});
  // The trigger goes straight to the connection, as it is SQLite's own SQL. Dropping a table in
  // SQLite drops its triggers as well, so a rebuild has to put this one back.
  db.ExecSQL("CREATE TABLE log (what TEXT); CREATE TRIGGER trn_OI_log AFTER INSERT ON trn_OI "
             "BEGIN INSERT INTO log VALUES (NEW.BillNo1); END;");
  // The header table is the parent of the lines: its rebuild must not take them away.
  Step({"ALTER TABLE trn_OI ALTER BillNo1 Text(16)"});
  EXPECT_EQ(Declared("trn_OI"), "mainID INTEGER, BillNo1 TEXT(16), BillDate DATETEXT, Net REAL");
  EXPECT_EQ(Rows("SELECT * FROM trn_OI ORDER BY mainID"), "1|OI/1|2024-04-01|100; 2|oi/2|2024-04-02|200");
  // With foreign keys enforced, SQLite's DROP TABLE first deletes the rows of the table, which
  // would set off the cascade and empty the lines. All four still being here shows that the
  // rebuild of the header avoided that.
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OIDtl"), 4);
  EXPECT_EQ(Rows("SELECT mainID FROM trn_OI WHERE BillNo1 = 'OI/2'"), "2");
  EXPECT_EQ(Rows("SELECT name FROM sqlite_schema WHERE type IN ('index', 'trigger') AND tbl_name = 'trn_OI' "
                 "ORDER BY name"),
            "trn_OI.BillNo; trn_OI_log");
  Run({"INSERT INTO trn_OI VALUES (NULL, '1234567890123456', '2024-04-05', 5)"});  // by position, 16 characters
  // The next key is 4 although the highest bill present is 2, so the autonumber's memory of key 3
  // was carried over to the rebuilt table.
  EXPECT_EQ(Rows("SELECT mainID FROM trn_OI WHERE BillNo1 = '1234567890123456'"), "4");  // key 3 stays used
  // A single entry means two things: the trigger works after the rebuild, and copying the two old
  // bills during the rebuild didn't fire it.
  EXPECT_EQ(Rows("SELECT what FROM log"), "1234567890123456");
  Run({"DELETE FROM trn_OI WHERE mainID = 1"});
  // The lines' foreign key still leads to the rebuilt header under its old name, so deleting bill
  // 1 removes its two lines and leaves those of bill 2.
  EXPECT_EQ(Rows("SELECT ParentID FROM trn_OIDtl ORDER BY mainID"), "2; 2");

  // Values take the new column's affinity; nothing is cut.
  Step({"ALTER TABLE trn_OIDtl ALTER COLUMN Amount Text(2)"});
  // The amounts were stored as reals, so they turn into the texts '150.0' and '50.0'. Both are
  // longer than the declared 2 characters and stay whole, as SQLite doesn't enforce the length in
  // a type.
  EXPECT_EQ(Rows("SELECT typeof(Amount), Amount FROM trn_OIDtl ORDER BY mainID"), "text|150.0; text|50.0");
  Step({"ALTER TABLE trn_OIDtl ALTER COLUMN Amount Number"});
  // Going back to a number turns the texts into reals again, so a change of type in both
  // directions keeps the values.
  EXPECT_EQ(Rows("SELECT typeof(Amount), Amount FROM trn_OIDtl ORDER BY mainID"), "real|150; real|50");
  Run({"DELETE FROM trn_OI WHERE mainID = 2"});  // the rebuilt line table still cascades
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OIDtl"), 0);

  // A table without a key keeps its row order (the first match of a look-up).
  Run({"CREATE TABLE mst_InvType (Type Text(1))", "ALTER TABLE mst_InvType ADD Code Text(5)",
       "INSERT INTO mst_InvType VALUES ('S', 'EXE')", "INSERT INTO mst_InvType VALUES ('P', 'COM')",
       "INSERT INTO mst_InvType VALUES ('S', 'ABC')"});
  Step({"ALTER TABLE mst_InvType ALTER Code Text(10)"});
  // There is deliberately no ORDER BY: the rows must come back in the order they were inserted, so
  // a look-up of type 'S' still meets 'EXE' before 'ABC'.
  EXPECT_EQ(Rows("SELECT Code FROM mst_InvType"), "EXE; COM; ABC");
}

TEST_P(JetDDLRebuildTest, DroppedRelationNoLongerCascades) {
  MakeBill();
  AddBills();
  Step({"ALTER TABLE trn_OIDtl DROP CONSTRAINT FKtrn_OI_trn_OIDtl"});
  EXPECT_EQ(Count("SELECT count(*) FROM pragma_foreign_key_list('trn_OIDtl')"), 0);
  // The index that came with the relation has to go with it; otherwise its name would still be
  // taken when the relation is added again.
  EXPECT_EQ(Count("SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'trn_OIDtl'"), 0);
  EXPECT_EQ(Declared("trn_OIDtl"), "mainID INTEGER, ParentID INTEGER, Amount REAL");
  Run({"DELETE FROM trn_OI WHERE mainID = 1"});
  EXPECT_EQ(Rows("SELECT ParentID, Amount FROM trn_OIDtl ORDER BY mainID"), "1|60; 1|40; 2|150; 2|50");
  Run({"INSERT INTO trn_OIDtl (ParentID, Amount) VALUES (NULL, 1)"});  // line 5 went with bill 3
  // The highest line left is 4, so getting 6 proves that the lines table, too, kept its autonumber
  // through the rebuild.
  EXPECT_EQ(Rows("SELECT max(mainID) FROM trn_OIDtl"), "6");

  std::string before = Schema("trn_OIDtl");
  // The exception leaves Step itself, so in the transaction run it also passes through
  // InTransaction; in both runs the definition must equal the snapshot taken before.
  EXPECT_EQ(ErrorOf([&] { Step({"ALTER TABLE trn_OIDtl DROP CONSTRAINT FKtrn_OI_trn_OIDtl"}); }),
            "Constraint 'FKtrn_OI_trn_OIDtl' does not exist on table 'trn_OIDtl'");
  EXPECT_EQ(Schema("trn_OIDtl"), before);
}

// Bool() supplies false and true, so each TEST_P above runs twice, with a suffix in its name that
// tells which way failed.
INSTANTIATE_TEST_SUITE_P(AloneOrInATransaction, JetDDLRebuildTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InTransaction" : "Alone"; });

TEST_F(JetDDLTest, LinesWithoutTheirBillRefuseTheRelationAndStayAsTheyWere) {
  // Bill 1 is the one bill present, so the lines with 7 and 8 have no match, while the line with 1
  // has one and the null needs none. That is where the "2 rows" of the expected message comes
  // from.
  Run({"CREATE TABLE trn_OI ( mainID COUNTER PRIMARY KEY )", "CREATE TABLE trn_OIDtl ( mainID COUNTER PRIMARY KEY )",
       "ALTER TABLE trn_OIDtl ADD ParentID INTEGER", "INSERT INTO trn_OI VALUES (NULL)",
       "INSERT INTO trn_OIDtl (ParentID) VALUES (1), (7), (NULL), (8)"});
  // The referenced column is left out here, unlike in MakeBill; the relation then means the
  // primary key of trn_OI.
  const char* addRelation =
      "ALTER TABLE trn_OIDtl ADD CONSTRAINT FKtrn_OI_trn_OIDtl FOREIGN KEY (ParentID) REFERENCES trn_OI "
      "ON UPDATE CASCADE ON DELETE CASCADE";
  std::string before = Schema("trn_OIDtl");
  const std::string refusal =
      "Cannot add the relation 'FKtrn_OI_trn_OIDtl' to table 'trn_OIDtl': 2 rows of 'trn_OIDtl' have no matching "
      "row in 'trn_OI'. The table is left as it was.";
  EXPECT_EQ(ErrorOf([&] { Run({addRelation}); }), refusal);
  // Inside a transaction only the refused statement is undone.
  db.InTransaction([&] {
    Run({"INSERT INTO trn_OI VALUES (NULL)"});
    EXPECT_EQ(ErrorOf([&] { Run({addRelation}); }), refusal);
  });
  EXPECT_EQ(Schema("trn_OIDtl"), before);
  EXPECT_EQ(Rows("SELECT ParentID FROM trn_OIDtl ORDER BY mainID"), "1; 7; NULL; 8");
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OI"), 2);

  // The condition picks the lines with 7 and 8 and passes over the null. They now point to bill 2,
  // which the transaction above kept, so the same relation is accepted.
  Run({"UPDATE trn_OIDtl SET ParentID = 2 WHERE ParentID > 1", addRelation});
  EXPECT_EQ(Count("SELECT count(*) FROM pragma_foreign_key_list('trn_OIDtl')"), 1);
  EXPECT_EQ(ErrorOf([&] { Run({addRelation}); }),
            "Cannot add the relation 'FKtrn_OI_trn_OIDtl' to table 'trn_OIDtl': the table already has a constraint "
            "or index of that name");
  EXPECT_EQ(ErrorOf([&] { Run({"ALTER TABLE trn_OIDtl ADD CONSTRAINT FKx FOREIGN KEY (ParentID) REFERENCES nope"}); }),
            "Cannot add the relation 'FKx' to table 'trn_OIDtl': table 'nope' does not exist");
}

TEST_F(JetDDLTest, IndexNamesBelongToTheirTable) {
  // SQLite keeps index names unique across the whole database, yet both tables get an index called
  // Code. Storing them with the table name in front makes this possible.
  Run({"CREATE TABLE mst_Item ( mainID COUNTER PRIMARY KEY )", "ALTER TABLE mst_Item ADD Code Text(16)",
       "CREATE TABLE mst_Party ( mainID COUNTER PRIMARY KEY )", "ALTER TABLE mst_Party ADD Code Text(16)",
       "CREATE UNIQUE INDEX Code ON mst_Item (Code)", "CREATE INDEX [Code] ON [mst_Party] ([Code] DESC)"});
  EXPECT_EQ(Rows("SELECT name FROM sqlite_schema WHERE type = 'index' ORDER BY name"), "mst_Item.Code; mst_Party.Code");
  Run({"INSERT INTO mst_Item (Code) VALUES ('A1')"});
  // The unique index follows the column's NOCASE collation, so 'a1' counts as a duplicate of 'A1'.
  EXPECT_NE(ErrorOf([&] { Run({"INSERT INTO mst_Item (Code) VALUES ('a1')"}); }), "(no error)");
  // The name decides, not the columns: this index would be on mainID, but the table already has
  // one called Code.
  EXPECT_EQ(ErrorOf([&] { Run({"CREATE INDEX Code ON mst_Item (mainID)"}); }),
            "Table 'mst_Item' already has an index or constraint named 'Code'");

  // The table is written in capitals to show that it is found without regard to case. Its namesake
  // on mst_Party must survive, and the insert of 'a1' that follows passes because the unique rule
  // went with the index.
  Run({"DROP INDEX Code ON MST_ITEM"});
  EXPECT_EQ(Rows("SELECT name FROM sqlite_schema WHERE type = 'index' ORDER BY name"), "mst_Party.Code");
  Run({"INSERT INTO mst_Item (Code) VALUES ('a1')"});
  EXPECT_EQ(ErrorOf([&] { Run({"DROP INDEX Code ON mst_Item"}); }), "Index 'Code' does not exist on table 'mst_Item'");

  // An index made by other means under its plain name is found too.
  db.ExecSQL("CREATE INDEX ItemCode ON mst_Item (Code)");
  Run({"DROP INDEX ItemCode ON mst_Item"});
  EXPECT_EQ(Count("SELECT count(*) FROM sqlite_schema WHERE name = 'ItemCode'"), 0);

  // Jet's IGNORE NULL leaves empty values out; WITH PRIMARY makes the key.
  Run({"CREATE UNIQUE INDEX Alias ON mst_Party (Code) WITH IGNORE NULL"});
  // The nulls are left out by a partial index, so the stored text is checked word for word,
  // including the quoted names and the WHERE clause.
  EXPECT_EQ(Rows("SELECT sql FROM sqlite_schema WHERE name = 'mst_Party.Alias'"),
            "CREATE UNIQUE INDEX \"mst_Party.Alias\" ON \"mst_Party\" (\"Code\") WHERE \"Code\" IS NOT NULL");
  Run({"CREATE TABLE mst_State (StateID Text(2))", "INSERT INTO mst_State VALUES ('36')",
       "CREATE INDEX PrimaryKey ON mst_State (StateID) WITH PRIMARY"});
  // The pk column holds a column's place in the primary key, counted from 1, and 0 outside it. A 1
  // here means StateID became the real key of a table that already had a row, not just an indexed
  // column.
  EXPECT_EQ(Count("SELECT pk FROM pragma_table_info('mst_State')"), 1);
  EXPECT_NE(ErrorOf([&] { Run({"INSERT INTO mst_State VALUES ('36')"}); }), "(no error)");
  // Dropping the index named PrimaryKey takes the key away again, so a second '36' is accepted and
  // the table ends with two rows.
  Run({"DROP INDEX PrimaryKey ON mst_State", "INSERT INTO mst_State VALUES ('36')"});
  EXPECT_EQ(Count("SELECT count(*) FROM mst_State"), 2);
}

// Step "1.005": the transporter column of purchases loses its relation and
// index and moves to the end, its values unchanged, inside one transaction.
TEST_F(JetDDLTest, DroppedColumnsKeepTheOrderAndDataOfTheRest) {
  Run({"CREATE TABLE mst_Transport (mainID COUNTER PRIMARY KEY, TransportName Text(50))",
       "CREATE TABLE trn_Purc (mainID COUNTER PRIMARY KEY, BillNo Text(16), TransportID INTEGER, Net Number)",
       "ALTER TABLE trn_Purc ADD CONSTRAINT mst_Transporttrn_Purc FOREIGN KEY (TransportID) REFERENCES "
       "mst_Transport (mainID)",
       "CREATE INDEX TransportID ON trn_Purc (TransportID)",
       "CREATE TABLE trn_PurcDetail (mainID COUNTER PRIMARY KEY, ParentID INTEGER CONSTRAINT FKtrn_Purc_trn_PurcDetail "
       "REFERENCES trn_Purc (mainID) ON UPDATE CASCADE ON DELETE CASCADE, Qty Number)",
       "INSERT INTO mst_Transport VALUES (NULL, 'Road Lines'), (NULL, 'Fast Cargo')",
       "INSERT INTO trn_Purc VALUES (NULL, 'P1', 2, 10), (NULL, 'P2', NULL, 20), (NULL, 'P3', 1, 30)",
       "INSERT INTO trn_PurcDetail (ParentID, Qty) VALUES (1, 5), (2, 6), (3, 7)"});
  // Three refusals before anything is changed: a column in a relation added later, one in a
  // relation written inside CREATE TABLE, and the primary key. The message names what holds the
  // column, so the caller knows what to drop first.
  EXPECT_EQ(ErrorOf([&] { Run({"ALTER TABLE trn_Purc DROP COLUMN TransportID"}); }),
            "Cannot drop column 'TransportID' of table 'trn_Purc': it is part of the relation "
            "'mst_Transporttrn_Purc'");
  EXPECT_EQ(ErrorOf([&] { Run({"ALTER TABLE trn_PurcDetail DROP ParentID"}); }),
            "Cannot drop column 'ParentID' of table 'trn_PurcDetail': it is part of the relation "
            "'FKtrn_Purc_trn_PurcDetail'");
  EXPECT_EQ(ErrorOf([&] { Run({"ALTER TABLE trn_Purc DROP COLUMN mainID"}); }),
            "Cannot drop column 'mainID' of table 'trn_Purc': it is part of the primary key");
  db.InTransaction([&] {
    // The values are parked in Transport, because TransportID has to be dropped and added again to
    // become the last column.
    Run({"ALTER TABLE trn_Purc DROP CONSTRAINT mst_Transporttrn_Purc", "ALTER TABLE trn_Purc ADD Transport INTEGER",
         "UPDATE trn_Purc SET Transport = TransportID"});
    // With the relation gone, the separate index on the column is the next thing that holds it.
    // The refusal is caught inside the transaction, which then carries on with the remaining
    // steps.
    EXPECT_EQ(ErrorOf([&] { Run({"ALTER TABLE trn_Purc DROP COLUMN TransportID"}); }),
              "Cannot drop column 'TransportID' of table 'trn_Purc': it is part of the index 'TransportID'");
    Run({"DROP INDEX TransportID ON trn_Purc", "ALTER TABLE trn_Purc DROP COLUMN TransportID",
         "ALTER TABLE trn_Purc ADD TransportID INTEGER", "UPDATE trn_Purc SET TransportID = Transport",
         "ALTER TABLE trn_Purc DROP COLUMN Transport"});
  });
  EXPECT_EQ(db.ColumnNames("trn_Purc"), (Texts{"mainID", "BillNo", "Net", "TransportID"}));
  // Each purchase keeps its transporter through both copies: 2 for P1, null for P2 and 1 for P3,
  // now in the last place.
  EXPECT_EQ(Rows("SELECT * FROM trn_Purc ORDER BY mainID"), "1|P1|10|2; 2|P2|20|NULL; 3|P3|30|1");
  EXPECT_EQ(Rows("SELECT ParentID, Qty FROM trn_PurcDetail ORDER BY mainID"), "1|5; 2|6; 3|7");
  EXPECT_EQ(Rows("SELECT name FROM sqlite_schema WHERE type = 'index' ORDER BY name"),
            "trn_PurcDetail.FKtrn_Purc_trn_PurcDetail");
  EXPECT_EQ(Count("SELECT count(*) FROM pragma_foreign_key_list('trn_Purc')"), 0);
  Run({"DELETE FROM trn_Purc WHERE mainID = 2"});  // the lines still go with their bill
  EXPECT_EQ(Rows("SELECT ParentID FROM trn_PurcDetail ORDER BY mainID"), "1; 3");

  // Several columns in one statement: all or none, the rest in order with
  // their rows, keys going on, and the lines still following their bill.
  Run({"ALTER TABLE trn_Purc ADD A Text(5)", "ALTER TABLE trn_Purc ADD B INTEGER", "UPDATE trn_Purc SET A = 'x', B = 7",
       "CREATE INDEX BillNo ON trn_Purc (BillNo)"});
  // A could be dropped but BillNo is indexed, so neither goes; the column list checked below still
  // has A.
  EXPECT_EQ(ErrorOf([&] { Run({"ALTER TABLE trn_Purc DROP COLUMN A, BillNo"}); }),
            "Cannot drop column 'BillNo' of table 'trn_Purc': it is part of the index 'BillNo'");
  // Naming a column twice is refused as if the second mention no longer found it, and again
  // nothing is dropped.
  EXPECT_EQ(ErrorOf([&] { Run({"ALTER TABLE trn_Purc DROP COLUMN A, A"}); }),
            "Column 'A' does not exist in table 'trn_Purc'");
  EXPECT_EQ(db.ColumnNames("trn_Purc"), (Texts{"mainID", "BillNo", "Net", "TransportID", "A", "B"}));
  Run({"ALTER TABLE trn_Purc DROP COLUMN A, Net"});
  EXPECT_EQ(db.ColumnNames("trn_Purc"), (Texts{"mainID", "BillNo", "TransportID", "B"}));
  EXPECT_EQ(Rows("SELECT * FROM trn_Purc ORDER BY mainID"), "1|P1|2|7; 3|P3|1|7");
  EXPECT_EQ(Count("SELECT count(*) FROM pragma_index_list('trn_Purc')"), 1);
  Run({"INSERT INTO trn_Purc (BillNo) VALUES ('P4')"});
  EXPECT_EQ(Rows("SELECT mainID FROM trn_Purc WHERE BillNo = 'P4'"), "4");
  Run({"DELETE FROM trn_Purc WHERE mainID = 1"});
  EXPECT_EQ(Rows("SELECT ParentID FROM trn_PurcDetail ORDER BY mainID"), "3");
}

// Tables of the shipped files may be written in SQLite's own DDL; a rebuild keeps
// every constraint they declare.
TEST_F(JetDDLTest, TablesWrittenInSQLiteKeepTheirConstraintsThroughARebuild) {
  // The text mixes what a reader of stored definitions has to cope with: quoted, bracketed and
  // bare names, an SQL comment after a comma, an expression as a default, and constraints both on
  // columns and on the table.
  db.ExecSQL(R"(CREATE TABLE mst_Group (mainID INTEGER PRIMARY KEY, GroupName TEXT(50));
    CREATE TABLE "mst_Party" (
      "mainID" INTEGER PRIMARY KEY AUTOINCREMENT,
      "PartyName" TEXT(75) COLLATE NOCASE NOT NULL DEFAULT '',
      [GroupID] INTEGER REFERENCES "mst_Group" ("mainID") ON DELETE SET NULL NOT DEFERRABLE, -- the group may go
      "CrLimit" REAL DEFAULT (0) CHECK (CrLimit >= 0),
      CONSTRAINT "NameUnique" UNIQUE ("PartyName")
    );
    INSERT INTO mst_Group VALUES (1, 'Debtors'), (2, 'Creditors');
    INSERT INTO mst_Party (PartyName, GroupID) VALUES ('Ram Traders', 1), ('Shyam & Co', 2);)");
  Run({"ALTER TABLE mst_Party ALTER COLUMN PartyName Text(100)"});
  // The length alone changes, from 75 to 100. The third value of PartyName is its NOT NULL flag
  // and the last its default, an empty text in quotes; the default of CrLimit is still there too.
  EXPECT_EQ(Rows("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info('mst_Party')"),
            "mainID|INTEGER|0|NULL; PartyName|TEXT(100)|1|''; GroupID|INTEGER|0|NULL; CrLimit|REAL|0|0");
  // The next checks use the constraints instead of reading them: CHECK refuses -1, and the unique
  // name refuses 'RAM TRADERS' beside 'Ram Traders' because the collation ignores case.
  EXPECT_NE(ErrorOf([&] { Run({"INSERT INTO mst_Party (PartyName, CrLimit) VALUES ('Gopal', -1)"}); }), "(no error)");
  EXPECT_NE(ErrorOf([&] { Run({"INSERT INTO mst_Party (PartyName) VALUES ('RAM TRADERS')"}); }), "(no error)");
  Run({"DELETE FROM mst_Group WHERE mainID = 1"});
  // Deleting the group sets the party's GroupID to null, so ON DELETE SET NULL came through the
  // rebuild and the party itself stays.
  EXPECT_EQ(Rows("SELECT PartyName, GroupID FROM mst_Party ORDER BY mainID"), "Ram Traders|NULL; Shyam & Co|2");
  Run({"ALTER TABLE mst_Party DROP CONSTRAINT NameUnique", "INSERT INTO mst_Party (PartyName) VALUES ('RAM TRADERS')"});
  // Two parties from the start and the one accepted after NameUnique was dropped; the same name
  // had been refused while the constraint stood.
  EXPECT_EQ(Count("SELECT count(*) FROM mst_Party"), 3);
}

TEST_F(JetDDLTest, ATableWithLinesPointingToItIsNotDropped) {
  MakeBill();
  AddBills();
  EXPECT_EQ(ErrorOf([&] { Run({"DROP TABLE trn_OI"}); }),
            "Cannot drop table 'trn_OI': the relation 'FKtrn_OI_trn_OIDtl' of table 'trn_OIDtl' refers to it");
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OIDtl"), 4);
  // The lines go first: once no relation refers to the header, it can be dropped as well.
  Run({"DROP TABLE trn_OIDtl", "DROP TABLE trn_OI"});
  EXPECT_FALSE(db.TableExists("trn_OI"));
  EXPECT_EQ(ErrorOf([&] { Run({"DROP TABLE trn_OI"}); }), "Table 'trn_OI' does not exist");
}

TEST_F(JetDDLTest, ColumnsSQLiteCannotAddInPlace) {
  MakeBill();
  AddBills();
  // Without a default, the two existing bills would hold null in a NOT NULL column. The statement
  // after this one adds the same column with a default and passes.
  EXPECT_EQ(ErrorOf([&] { Run({"ALTER TABLE trn_OI ADD Flag Text(1) NOT NULL"}); }),
            "Cannot add the required column 'Flag' to table 'trn_OI': the table has rows and the column would be "
            "empty");
  Run({"ALTER TABLE trn_OI ADD COLUMN Flag Text(1) NOT NULL DEFAULT 'O', IsLock INTEGER DEFAULT -1",
       "ALTER TABLE trn_OI ADD Code Text(5) UNIQUE"});
  // Both old bills have null in the new unique column; SQLite treats nulls as different from each
  // other in a unique index, so this is no conflict.
  EXPECT_EQ(Rows("SELECT mainID, Flag, IsLock, Code FROM trn_OI ORDER BY mainID"), "1|O|-1|NULL; 2|O|-1|NULL");
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OIDtl"), 4);  // the unique column came by a rebuild of the header

  // One ADD with several columns is all or nothing.
  EXPECT_EQ(ErrorOf([&] { Run({"ALTER TABLE trn_OI ADD Remark Text(50), Flag Text(1)"}); }),
            "Column 'Flag' already exists in table 'trn_OI'");
  // Remark was new and valid but isn't in the list, because the Flag named after it already
  // existed and the whole ADD was refused.
  EXPECT_EQ(db.ColumnNames("trn_OI"), (Texts{"mainID", "BillNo1", "BillDate", "Net", "Flag", "IsLock", "Code"}));

  // An autonumber is numbered in row order; a required column goes only to an empty table.
  Run({"CREATE TABLE _Share1 ( mainID INTEGER )", "INSERT INTO _Share1 VALUES (7)", "INSERT INTO _Share1 VALUES (5)",
       "ALTER TABLE _Share1 ADD RowNo COUNTER", "CREATE TABLE _Lot ( mainID COUNTER PRIMARY KEY )",
       "ALTER TABLE _Lot ADD Lot Text(5) NOT NULL"});
  // The row with 7 was inserted first and gets number 1, the row with 5 gets 2: numbering follows
  // the order of the rows, not their values.
  EXPECT_EQ(Rows("SELECT mainID, RowNo FROM _Share1 ORDER BY RowNo"), "7|1; 5|2");
  EXPECT_NE(ErrorOf([&] { Run({"INSERT INTO _Lot (mainID) VALUES (1)"}); }), "(no error)");
}

// Several columns added in one statement are written into the table's
// definition at once: they stand after the others in the order written, the
// rows read them as their defaults, the keys, indexes and lines stay, a second
// connection on the file sees them, and a transaction rolled back takes them away.
TEST_F(JetDDLTest, SeveralColumnsAddedAtOnce) {
  MakeBill();
  AddBills();
  Run({"CREATE INDEX BillNo ON trn_OI (BillNo1)", "CREATE TABLE mst_Party (mainID COUNTER PRIMARY KEY)"});
  TConnection other(dir / "x.mdf");
  // Reading the columns makes the second connection load the old definitions. Without this, the
  // later check on it wouldn't show that it notices a change.
  EXPECT_EQ(other.ColumnNames("trn_OI"), (Texts{"mainID", "BillNo1", "BillDate", "Net"}));
  Run({"ALTER TABLE trn_OI ADD COLUMN Flag Text(1) NOT NULL DEFAULT 'O', Remark Memo, Party Long "
       "CONSTRAINT mst_Partytrn_OI REFERENCES mst_Party (mainID), Rate Double DEFAULT 2.5"});
  EXPECT_EQ(Declared("trn_OI"),
            "mainID INTEGER, BillNo1 TEXT(13), BillDate DATETEXT, Net REAL, Flag TEXT(1), Remark MEMOTEXT, Party "
            "INTEGER, Rate REAL");
  EXPECT_EQ(Rows("SELECT mainID, BillNo1, Flag, Remark, Party, Rate FROM trn_OI ORDER BY mainID"),
            "1|OI/1|O|NULL|NULL|2.5; 2|oi/2|O|NULL|NULL|2.5");
  EXPECT_EQ(other.ColumnNames("trn_OI"), (Texts{"mainID", "BillNo1", "BillDate", "Net", "Flag", "Remark", "Party", "Rate"}));
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OI WHERE BillNo1 = 'OI/2'"), 1);  // text still compares without case
  // The relation written inside the ADD gets its index just as one added by its own statement
  // does, next to the index that was there before.
  EXPECT_EQ(Rows("SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'trn_OI' ORDER BY name"),
            "trn_OI.BillNo; trn_OI.mst_Partytrn_OI");
  Run({"INSERT INTO trn_OI (BillNo1) VALUES ('OI/4')"});
  EXPECT_EQ(Count("SELECT max(mainID) FROM trn_OI"), 4);  // key 3 stays used up
  Run({"DELETE FROM trn_OI WHERE mainID = 1"});
  EXPECT_EQ(Count("SELECT count(*) FROM trn_OIDtl"), 2);  // the lines still follow their bill
  EXPECT_EQ(Rows("PRAGMA integrity_check"), "ok");

  // The same kind of statement inside a transaction that commits; the one after it runs in a
  // transaction that ends with an exception, and both connections must then show the five columns
  // from here without Batch and Expiry.
  db.InTransaction([&] { Run({"ALTER TABLE trn_OIDtl ADD Qty Number, Unit Text(5)"}); });
  EXPECT_EQ(db.ColumnNames("trn_OIDtl"), (Texts{"mainID", "ParentID", "Amount", "Qty", "Unit"}));
  EXPECT_THROW(db.InTransaction([&] {
    Run({"ALTER TABLE trn_OIDtl ADD Batch Text(10), Expiry DateTime"});
    throw EDatabaseError("cancelled");
  }),
               EDatabaseError);
  EXPECT_EQ(db.ColumnNames("trn_OIDtl"), (Texts{"mainID", "ParentID", "Amount", "Qty", "Unit"}));
  EXPECT_EQ(other.ColumnNames("trn_OIDtl"), (Texts{"mainID", "ParentID", "Amount", "Qty", "Unit"}));
}

// A run of columns added and empty tables retyped in one transaction has the
// schema's version moved once, before the first statement that needs the new
// definitions; what is still owed is moved before the commit, so a second
// connection that has read the old definitions reads the new ones. A rollback
// leaves the version and the definitions as they were.
TEST_F(JetDDLTest, ARunOfRewrittenDefinitionsMovesTheSchemaVersionOnce) {
  MakeBill();
  AddBills();
  // This table stays empty until after its column is retyped, so the retype can be done by
  // rewriting the definition, with no rows to convert.
  Run({"CREATE TABLE _Lot ( mainID COUNTER PRIMARY KEY, Lot Text(5) )"});
  TConnection other(dir / "x.mdf");
  // The second connection must read the definitions now; the later checks depend on it holding old
  // ones that it has to replace.
  EXPECT_EQ(other.ColumnNames("trn_OI"), (Texts{"mainID", "BillNo1", "BillDate", "Net"}));
  auto version = [&] { return Count("PRAGMA schema_version"); };
  const long long before = version();

  db.InTransaction([&] {
    Run({"ALTER TABLE trn_OI ADD Remark Text(50)", "ALTER TABLE trn_OIDtl ADD Qty Number",
         "ALTER TABLE _Lot ALTER COLUMN Lot Text(10)", "ALTER TABLE trn_OI ADD Flag Text(1)"});
    EXPECT_TRUE(db.TableExists("_Lot"));
    // Four definitions were rewritten above, yet the version stands one higher than before, not
    // four.
    EXPECT_EQ(version(), before + 1);
    // These statements use the new columns, so they work only if the connection has taken in the
    // rewritten definitions. The ADD at the end leaves one more move owed at the commit, which
    // gives before + 2 after the transaction.
    Run({"UPDATE trn_OI SET Remark = 'first', Flag = 'O' WHERE mainID = 1",
         "INSERT INTO trn_OIDtl (ParentID, Amount, Qty) VALUES (2, 10, 4)",
         "INSERT INTO _Lot (Lot) VALUES ('LOT-00001')", "ALTER TABLE trn_OI ADD Note Text(20)"});
  });
  EXPECT_EQ(version(), before + 2);
  EXPECT_EQ(Declared("_Lot"), "mainID INTEGER, Lot TEXT(10)");
  EXPECT_EQ(other.ColumnNames("trn_OI"), (Texts{"mainID", "BillNo1", "BillDate", "Net", "Remark", "Flag", "Note"}));
  EXPECT_EQ(ValueToString(other.Scalar("SELECT Remark || Flag FROM trn_OI WHERE mainID = 1")), "firstO");
  // The older lines have null in Qty, which sum skips, so the result is the 4 of the line inserted
  // in the transaction.
  EXPECT_EQ(ValueToInteger(other.Scalar("SELECT sum(Qty) FROM trn_OIDtl")), 4);

  EXPECT_THROW(db.InTransaction([&] {
    Run({"ALTER TABLE trn_OIDtl ADD Batch Text(10)", "ALTER TABLE trn_OI ADD Agent Long"});
    throw EDatabaseError("cancelled");
  }),
               EDatabaseError);
  // The version is read again after the rollback: the two cancelled statements leave it at before
  // + 2, and neither connection sees their columns.
  EXPECT_EQ(version(), before + 2);
  EXPECT_EQ(db.ColumnNames("trn_OIDtl"), (Texts{"mainID", "ParentID", "Amount", "Qty"}));
  EXPECT_EQ(other.ColumnNames("trn_OIDtl"), (Texts{"mainID", "ParentID", "Amount", "Qty"}));

  // A statement that fails after its rewrite is undone alone: what ran before
  // it in the transaction still reaches the file and the other connection,
  // also when the failed statement is the transaction's last.
  Run({"CREATE TABLE mst_Party (mainID COUNTER PRIMARY KEY)", "CREATE INDEX PartyLink ON trn_OIDtl (Qty)"});
  EXPECT_EQ(other.ColumnNames("trn_OI").size(), 7u);  // the other connection holds the definitions as they are now
  db.InTransaction([&] {
    Run({"ALTER TABLE trn_OI ADD Agent Long"});
    // The failing statement comes last on purpose. Its relation needs an index called PartyLink on
    // trn_OIDtl, a name taken just before, so it fails and Party must vanish, while Agent, added
    // by the statement ahead of it, still has to be committed and seen by the other connection.
    const std::string error = ErrorOf(
        [&] { Run({"ALTER TABLE trn_OIDtl ADD Party Long CONSTRAINT PartyLink REFERENCES mst_Party (mainID)"}); });
    EXPECT_NE(error.find("already exists"), std::string::npos) << error;  // the relation's index name is taken
    EXPECT_EQ(db.ColumnNames("trn_OIDtl"), (Texts{"mainID", "ParentID", "Amount", "Qty"}));
  });
  EXPECT_EQ(other.ColumnNames("trn_OI"),
            (Texts{"mainID", "BillNo1", "BillDate", "Net", "Remark", "Flag", "Note", "Agent"}));
  EXPECT_EQ(other.ColumnNames("trn_OIDtl"), (Texts{"mainID", "ParentID", "Amount", "Qty"}));
  EXPECT_EQ(Rows("PRAGMA integrity_check"), "ok");
}

TEST_F(JetDDLTest, StatementsItCannotCarryOutAreRefusedClearly) {
  Run({"CREATE TABLE t ( mainID COUNTER PRIMARY KEY )", "ALTER TABLE t ADD a Text(5)"});
  struct TCase {
    const char* statement;
    const char* message;  // part of the error text
  };
  // The entries cover statements cut short, words that don't belong, features that aren't
  // supported, and names that are missing or already taken. Table u is used just for faulty CREATE
  // statements, so it must not exist at the end.
  const TCase cases[] = {
      {"CREATE TABLE u", "expected '(', found the end of the statement"},
      {"CREATE TABLE u (a Text(10)", "expected ')'"},
      {"CREATE TABLE u (a Text(10) PRIMARY)", "expected KEY"},
      {"CREATE TABLE u (a Text(10) SPARSE)", "in the definition of column 'a'"},
      {"ALTER TABLE t FROB x", "expected ADD, ALTER or DROP, found 'FROB'"},
      {"ALTER TABLE t ADD b Blah", "unknown column type 'BLAH'"},
      {"ALTER TABLE t ADD [b Text(5)", "Unterminated name"},
      {"ALTER TABLE t ADD b DateTime DEFAULT Now()", "a default value must be"},
      {"ALTER TABLE t ADD CONSTRAINT fk FOREIGN KEY (a) t", "expected REFERENCES"},
      {"ALTER TABLE t ADD CONSTRAINT fk FOREIGN KEY (a) REFERENCES t ON DELETE SPLIT", "expected CASCADE"},
      {"CREATE INDEX i ON t (a) WITH DISALLOW NULL", "not supported"},
      {"DROP INDEX i", "expected ON"},
      {"ALTER TABLE t ADD a Text(5)", "Column 'a' already exists in table 't'"},
      {"ALTER TABLE nope ADD a INTEGER", "Table 'nope' does not exist"},
      {"ALTER TABLE t ALTER COLUMN zz Text(5)", "Column 'zz' does not exist in table 't'"},
      {"ALTER TABLE t DROP COLUMN zz", "Column 'zz' does not exist in table 't'"},
      {"ALTER TABLE t DROP CONSTRAINT nope", "Constraint 'nope' does not exist on table 't'"},
      {"ALTER TABLE t ADD CONSTRAINT k UNIQUE (zz)", "column 'zz' does not exist"},
  };
  std::string before = Schema("t");
  for (const TCase& c : cases) {
    // The full error text is kept so that a failed entry prints both its statement and the message
    // it really gave.
    std::string error = ErrorOf([&] { Run({c.statement}); });
    EXPECT_NE(error.find(c.message), std::string::npos) << c.statement << ": " << error;
  }
  // One comparison after the loop is enough: a change to t left by a refused statement would still
  // show in its stored definition or its indexes.
  EXPECT_EQ(Schema("t"), before);
  EXPECT_FALSE(db.TableExists("u"));
}

}  // namespace
}  // namespace tarn
