// TQuery over a database file: parameters, field types from the tables, and
// rows written back at once, in one batch, or not at all.
#include "platform/Query.h"

#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using Texts = std::vector<std::string>;

using test::ErrorOf;

// Bills and their lines as the sales screens keep them.
class QueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    c.ExecSQL(R"(
      CREATE TABLE hdr (mainID INTEGER PRIMARY KEY AUTOINCREMENT, FirmID INTEGER,
        BillNo TEXT(20) COLLATE NOCASE NOT NULL, Party TEXT(50) COLLATE NOCASE, BillDate DATETEXT, Amount REAL);
      CREATE TABLE line (mainID INTEGER PRIMARY KEY AUTOINCREMENT,
        ParentID INTEGER REFERENCES hdr(mainID) ON UPDATE CASCADE ON DELETE CASCADE,
        Item TEXT(40) COLLATE NOCASE, Qty INTEGER CHECK (Qty > 0), Rate REAL);
      INSERT INTO hdr (FirmID, BillNo, Party, BillDate, Amount) VALUES
        (1, 'A/1', 'Ashok', '2024-04-01', 100.5), (1, 'A/2', 'Bharat', '2024-04-02', 200),
        (2, 'B/1', 'Chetan', '2024-05-01', 300);
      INSERT INTO line (ParentID, Item, Qty, Rate) VALUES (1, 'Rice', 2, 50.25), (1, 'Dal', 1, 80), (2, 'Salt', 4, 20);
    )");
  }

  // Every row of a statement as "a|b|c".
  Texts Dump(const std::string& sql) {
    Texts out;
    c.ForEachRow(sql, {}, [&](const auto&, const std::vector<TValue>& values) {
      std::string row;
      for (size_t i = 0; i < values.size(); ++i) row += (i ? "|" : "") + ValueToString(values[i]);
      out.push_back(row);
    });
    return out;
  }

  // The whole stored state, the key counters included.
  Texts Database() {
    Texts out;
    for (const char* sql : {"SELECT 'hdr', * FROM hdr ORDER BY mainID", "SELECT 'line', * FROM line ORDER BY mainID",
                            "SELECT * FROM sqlite_sequence ORDER BY name"})
      for (auto& row : Dump(sql)) out.push_back(row);
    return out;
  }

  // The shown text of some fields ("a;b") over the rows of a dataset.
  static Texts Shown(TDataSet& ds, const std::string& fieldNames) {
    Texts out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      std::string row;
      for (const auto& name : SplitFieldNames(fieldNames)) row += (row.empty() ? "" : " ") + ds[name].AsString();
      out.push_back(row);
    }
    return out;
  }

  // The lines of bill 1 (Rice, Dal), opened in batch mode.
  void OpenBatchLines(TQuery& q) {
    q.SetSQL("SELECT * FROM line WHERE ParentID = :ParentID ORDER BY mainID");
    q.SetParam("ParentID", 1LL);
    q.SetUpdateMode(TUpdateMode::umBatch);
    q.Open();
  }

  // A change, an edited-then-deleted row and a new line.
  static void ChangeLines(TQuery& q) {
    ASSERT_TRUE(q.Locate("Item", {std::string("Rice")}));
    q.Edit();
    q["Qty"].SetAsInteger(5);
    q.Post();
    ASSERT_TRUE(q.Locate("Item", {std::string("Dal")}));
    q.Edit();
    q["Qty"].SetAsInteger(9);
    q.Post();
    q.Delete();
    AppendLine(q, 1LL, "Oil", 2LL);
  }

  static void AppendLine(TQuery& q, const TValue& parent, const std::string& item, const TValue& qty) {
    q.Append();
    q["ParentID"].SetValue(parent);
    q["Item"].SetAsString(item);
    q["Qty"].SetValue(qty);
    q.Post();
  }

  // What the lines hold once ChangeLines is saved (Oil takes the next key, 4).
  const Texts kSavedLines{"1|1|Rice|5|50.25", "3|2|Salt|4|20", "4|1|Oil|2|"};

  test::TScratchDir dir;
  TConnection c{dir / "d.mdf"};
};

TEST_F(QueryTest, ParametersByEitherSpellingAndRequeryReadsAgain) {
  for (auto [set, get] : {std::pair{":FirmID", "FirmID"}, std::pair{"FirmID", ":FirmID"}}) {
    SCOPED_TRACE(std::string(set) + " read as " + get);
    TQuery q(&c, "SELECT BillNo FROM hdr WHERE FirmID = :FirmID ORDER BY mainID");
    q.SetParam(set, 1LL);
    EXPECT_EQ(q.Param(get), TValue(1LL));
    q.Open();
    EXPECT_EQ(Shown(q, "BillNo"), (Texts{"A/1", "A/2"}));
  }

  TQuery q(&c, "SELECT BillNo FROM hdr WHERE FirmID = :FirmID ORDER BY mainID");
  q.SetParam("FirmID", 2LL);
  q.Open();
  q["BillNo"].SetDisplayLabel("Bill No.");
  EXPECT_EQ(Shown(q, "BillNo"), (Texts{"B/1"}));

  c.Execute("INSERT INTO hdr (FirmID, BillNo) VALUES (2, 'B/2')");
  EXPECT_EQ(Shown(q, "BillNo"), (Texts{"B/1"}));  // an open query keeps what it read
  q.Requery();
  EXPECT_EQ(Shown(q, "BillNo"), (Texts{"B/1", "B/2"}));
  EXPECT_EQ(q["BillNo"].DisplayLabel(), "Bill No.");  // the fields survive the requery

  q.SetParam(":FirmID", 1LL);
  q.Requery();
  EXPECT_EQ(Shown(q, "BillNo"), (Texts{"A/1", "A/2"}));
}

struct TFieldCase {
  const char* name;
  TFieldType type;
  int size;
  bool required;
};

TEST_F(QueryTest, FieldTypesComeFromTheDeclaredTypesOrTheValues) {
  TQuery q(&c,
           "SELECT h.*, Amount * 2 AS Doubled, BillNo || '-' || FirmID AS Ref, FirmID + 1 AS NextFirm,"
           " CASE WHEN mainID = 1 THEN NULL ELSE 7 END AS Late FROM hdr h ORDER BY mainID");
  q.Open();
  const TFieldCase cases[] = {
      {"mainID", TFieldType::ftInteger, 0, false},  // the key: the database gives it
      {"FirmID", TFieldType::ftInteger, 0, false},
      {"BillNo", TFieldType::ftString, 20, true},
      {"Party", TFieldType::ftString, 50, false},
      {"BillDate", TFieldType::ftDate, 0, false},
      {"Amount", TFieldType::ftFloat, 0, false},
      {"Doubled", TFieldType::ftFloat, 0, false},
      {"Ref", TFieldType::ftString, 0, false},
      {"NextFirm", TFieldType::ftInteger, 0, false},
      {"Late", TFieldType::ftInteger, 0, false},  // null in the first row: typed by the next
  };
  ASSERT_EQ(q.FieldCount(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    TField& f = q.Fields(i);
    EXPECT_EQ(f.FieldName(), cases[i].name);
    EXPECT_EQ(f.DataType(), cases[i].type);
    EXPECT_EQ(f.Size(), cases[i].size);
    EXPECT_EQ(f.Required(), cases[i].required);
  }

  EXPECT_EQ(q["BillDate"].AsString(), "01/04/2024");
  EXPECT_EQ(q["BillDate"].AsDate(), QDate(2024, 4, 1));
  EXPECT_EQ(q["Amount"].AsFloat(), 100.5);
  q.Edit();
  q["BillDate"].SetAsString("15/08/2024");  // typed as shown, stored as ISO text
  q.Post();
  EXPECT_EQ(q["BillDate"].AsString(), "15/08/2024");
  EXPECT_EQ(c.Scalar("SELECT BillDate FROM hdr WHERE mainID = 1"), TValue(std::string("2024-08-15")));
}

// A master read ahead shows for each row what a left join of it shows: its
// values for a key that finds it however the key is stored, null for one that
// finds none, declared as its table declares them.
TEST_F(QueryTest, AMasterReadAheadShowsWhatItsLeftJoinShows) {
  c.ExecSQL(R"(
    CREATE TABLE pty (mainID INTEGER PRIMARY KEY, Name TEXT(30) NOT NULL, City TEXT(20), FirmID INTEGER);
    INSERT INTO pty VALUES (1, 'Ashok', 'Surat', 1), (2, 'Bharat', NULL, 1), (3, 'Chetan', 'Pune', 2);
    CREATE TABLE keys (k);
    INSERT INTO keys VALUES (1), (2.0), ('1'), (9), (NULL), ('x'), (2.5), (3), (1);
  )");
  const char* master = "SELECT mainID, Name, City FROM pty WHERE FirmID = :FirmID";
  TQuery q(&c, "SELECT k AS Name, rowid AS Seq, k AS City, k FROM keys ORDER BY rowid");
  q.SetParam("FirmID", 1LL);
  q.SetLookups({master});
  q.Open();
  EXPECT_EQ(Shown(q, "Seq;Name;City"),
            (Texts{"1 Ashok Surat", "2 Bharat ", "3 Ashok Surat", "4  ", "5  ", "6  ", "7  ", "8  ", "9 Ashok Surat"}));
  std::vector<bool> nullCity;
  for (q.First(); !q.Eof(); q.Next()) nullCity.push_back(q["City"].IsNull());
  EXPECT_EQ(nullCity, (std::vector<bool>{false, true, false, true, true, true, true, true, false}));
  q.First();
  q.Next();
  EXPECT_EQ(q["k"].AsFloat(), 2.0);  // a column named as none of the master's keeps its value
  // The join, as the rows would show it joined.
  TQuery joined(&c, "SELECT p.Name, k.rowid AS Seq, p.City, k.k FROM keys k LEFT JOIN "
                    "(SELECT * FROM pty WHERE FirmID = :FirmID) p ON p.mainID = k.k ORDER BY k.rowid");
  joined.SetParam("FirmID", 1LL);
  joined.Open();
  EXPECT_EQ(Shown(q, "Seq;Name;City"), Shown(joined, "Seq;Name;City"));
  for (const char* field : {"Name", "City"}) {
    SCOPED_TRACE(field);
    EXPECT_EQ(q[field].DataType(), TFieldType::ftString);
    EXPECT_EQ(q[field].Size(), std::string(field) == "Name" ? 30 : 20);
    EXPECT_EQ(q[field].Required(), std::string(field) == "Name");
    EXPECT_EQ(q[field].Required(), joined[field].Required());
  }
  // Read again on each open: a master changed since shows as it is now.
  c.ExecSQL("UPDATE pty SET Name = 'Ashok Kumar' WHERE mainID = 1");
  q.Requery();
  EXPECT_EQ(q["Name"].AsString(), "Ashok Kumar");
}

// A master found through another's column (a line's bill, the bill's party)
// shows what the two left joins show: the second master's values by the key
// in the first's row, null where either key finds nothing, declared as the
// last table declares them; the first master's own columns show beside them,
// a bill's lines one after another or apart.
TEST_F(QueryTest, AMasterFoundThroughAnothersColumnShowsWhatTheirJoinsShow) {
  c.ExecSQL(R"(
    CREATE TABLE pty (mainID INTEGER PRIMARY KEY, Name TEXT(30) NOT NULL, City TEXT(20));
    INSERT INTO pty VALUES (1, 'Ashok', 'Surat'), (2, 'Bharat', NULL);
    CREATE TABLE doc (mainID INTEGER PRIMARY KEY, No TEXT(10), PartyID INTEGER, Amt INTEGER);
    INSERT INTO doc VALUES (1, 'B/1', 1, 100), (2, 'B/2', 2, 50), (3, 'B/3', 99, 10), (4, 'B/4', NULL, NULL);
    CREATE TABLE ln (ParentID INTEGER, Qty INTEGER);
    INSERT INTO ln VALUES (9, 8), (1, 5), (1, 6), (2, 7), (3, 9), (4, 1), (1, 2), (NULL, 3);
  )");
  const std::vector<std::string> lookups = {
      "SELECT mainID, No, PartyID AS Name, Amt * 2 AS Twice, PartyID AS City FROM doc",
      "SELECT mainID, Name, City FROM pty"};
  TQuery joined(&c, "SELECT d.No, ln.rowid AS Seq, p.Name, d.Amt * 2 AS Twice, ln.Qty, p.City FROM ln "
                    "LEFT JOIN doc d ON d.mainID = ln.ParentID LEFT JOIN pty p ON p.mainID = d.PartyID ORDER BY ln.rowid");
  joined.Open();
  const char* fields = "Seq;No;Name;City;Twice;Qty";
  std::vector<bool> joinedNullName;
  for (joined.First(); !joined.Eof(); joined.Next()) joinedNullName.push_back(joined["Name"].IsNull());
  // Each column holding the bill's key, or one column holding it for all of them (the rest left empty).
  const struct {
    const char* sql;
    std::vector<std::string> keys;
  } ways[] = {
      {"SELECT ParentID AS No, rowid AS Seq, ParentID AS Name, ParentID AS Twice, Qty, ParentID AS City FROM ln "
       "ORDER BY rowid", {}},
      {"SELECT NULL AS No, rowid AS Seq, NULL AS Name, NULL AS Twice, Qty, NULL AS City, ParentID FROM ln "
       "ORDER BY rowid", {"ParentID"}},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.sql);
    TQuery q(&c, way.sql);
    q.SetLookups(lookups, way.keys);
    q.Open();
    EXPECT_EQ(Shown(q, fields), (Texts{"1     8", "2 B/1 Ashok Surat 200 5", "3 B/1 Ashok Surat 200 6",
                                       "4 B/2 Bharat  100 7", "5 B/3   20 9", "6 B/4    1", "7 B/1 Ashok Surat 200 2",
                                       "8     3"}));
    EXPECT_EQ(Shown(q, fields), Shown(joined, fields));
    std::vector<bool> nullName;
    for (q.First(); !q.Eof(); q.Next()) nullName.push_back(q["Name"].IsNull());
    EXPECT_EQ(nullName, joinedNullName);
    for (const char* field : {"No", "Name", "City", "Twice"}) {
      SCOPED_TRACE(field);
      EXPECT_EQ(q[field].DataType(), joined[field].DataType());
      EXPECT_EQ(q[field].Size(), joined[field].Size());
      EXPECT_EQ(q[field].Required(), joined[field].Required());
    }
    EXPECT_EQ(q["Name"].Size(), 30);
    EXPECT_TRUE(q["Name"].Required());
    EXPECT_EQ(q["Twice"].DataType(), TFieldType::ftInteger);
  }
  // A key the query lacks is a fault of the program, not of the data.
  TQuery wrong(&c, "SELECT NULL AS No, Qty FROM ln");
  wrong.SetLookups(lookups, {"ParentID"});
  EXPECT_THROW(wrong.Open(), std::logic_error);
}

// A year's lines read in parts, each a run of the bills on a thread of its
// own, are the lines read in one go: the same rows in the same order, each
// value of the same kind, the fields declared alike. The runs of rowids fall
// where there are no bills (the gap after 12), and on bills without lines.
TEST_F(QueryTest, LinesReadInPartsAreTheLinesReadInOneGo) {
  c.ExecSQL(R"(
    CREATE TABLE pty (mainID INTEGER PRIMARY KEY, Name TEXT(30));
    INSERT INTO pty VALUES (1, 'Ashok'), (2, 'Bharat');
    CREATE TABLE doc (mainID INTEGER PRIMARY KEY, FirmID INTEGER, No TEXT(10), PartyID INTEGER);
    CREATE TABLE ln (mainID INTEGER PRIMARY KEY, ParentID INTEGER, Item TEXT(20), Qty INTEGER, Rate REAL);
    CREATE INDEX ln_parent ON ln (ParentID);
    INSERT INTO doc VALUES (1, 1, 'A/1', 1), (2, 1, 'A/2', 2), (3, 2, 'B/1', 1), (4, 1, 'A/3', 9), (5, 1, 'A/4', 1),
      (12, 1, 'A/5', 2), (40, 1, 'A/6', 1), (41, 2, 'B/2', 2), (45, 1, 'A/7', NULL);
    INSERT INTO ln (ParentID, Item, Qty, Rate) VALUES (2, 'Salt', 4, 20), (1, 'Rice', 2, 50.25), (1, 'Dal', NULL, 80),
      (40, 'Oil', 3, 0.5), (2, 'Tea', 1, NULL), (45, 'Rice', 7, 50.25), (12, 7, 'x', 'y'), (1, 'Ghee', 1, 410),
      (45, 'Salt', 0, 0);
  )");
  const std::string sql = "SELECT d.mainID, NULL AS No, NULL AS Name, l.Item, l.Qty, l.Rate FROM doc d "
                          "LEFT JOIN ln l ON l.ParentID = d.mainID WHERE d.FirmID = :FirmID";
  const std::string run = " AND d.rowid >= :tarn_from AND d.rowid <= :tarn_last";
  const std::string bills = "SELECT mainID, No, PartyID AS Name FROM doc d WHERE d.FirmID = :FirmID";
  const std::vector<std::string> lookups = {bills, "SELECT mainID, Name FROM pty"};
  // Every value with its kind, and each field's declaration; the bills read
  // in the lines' runs too, or once.
  auto read = [&](long long firm, int parts, bool billsInRuns = false) {
    TQuery q(&c, sql);
    q.SetLookups(lookups, {"mainID"});
    if (parts >= 0)
      q.SetParts(sql + run, "doc", "d", parts,
                 billsInRuns ? std::vector<std::string>{bills + run} : std::vector<std::string>{});
    q.SetParam("FirmID", firm);
    q.Open();
    Texts rows;
    for (size_t f = 0; f < q.FieldCount(); ++f)
      rows.push_back(q.Fields(f).FieldName() + " " + std::to_string(static_cast<int>(q.Fields(f).DataType())) + " " +
                     std::to_string(q.Fields(f).Size()));
    for (q.First(); !q.Eof(); q.Next()) {
      std::string row;
      for (size_t f = 0; f < q.FieldCount(); ++f)
        row += (f ? "|" : "") + std::to_string(q.Fields(f).Value().index()) + ":" + ValueToString(q.Fields(f).Value());
      rows.push_back(row);
    }
    return rows;
  };
  const Texts fields{"mainID 1 0", "No 0 10", "Name 0 30", "Item 0 20", "Qty 1 0", "Rate 2 0"};
  auto with = [&](Texts rows) {
    rows.insert(rows.begin(), fields.begin(), fields.end());
    return rows;
  };
  const struct {
    long long firm;
    Texts rows;
  } years[] = {
      {1, with({"1:1|3:A/1|3:Ashok|3:Rice|1:2|2:50.25", "1:1|3:A/1|3:Ashok|3:Dal|0:|2:80",
                "1:1|3:A/1|3:Ashok|3:Ghee|1:1|2:410", "1:2|3:A/2|3:Bharat|3:Salt|1:4|2:20",
                "1:2|3:A/2|3:Bharat|3:Tea|1:1|0:", "1:4|3:A/3|0:|0:|0:|0:", "1:5|3:A/4|3:Ashok|0:|0:|0:",
                "1:12|3:A/5|3:Bharat|3:7|3:x|3:y", "1:40|3:A/6|3:Ashok|3:Oil|1:3|2:0.5",
                "1:45|3:A/7|0:|3:Rice|1:7|2:50.25", "1:45|3:A/7|0:|3:Salt|1:0|2:0"})},
      // Bills without lines, and a year of no bills.
      {2, with({"1:3|3:B/1|3:Ashok|0:|0:|0:", "1:41|3:B/2|3:Bharat|0:|0:|0:"})},
      {9, fields},
  };
  for (const auto& year : years)
    for (int parts : {-1, 0, 2, 3, 5, 8, 20})
      for (bool billsInRuns : {false, true}) {
        SCOPED_TRACE("firm " + std::to_string(year.firm) + ", parts " + std::to_string(parts) +
                     (billsInRuns ? ", bills in the runs" : ""));
        EXPECT_EQ(read(year.firm, parts, billsInRuns), year.rows);
      }
  // A line the connection's open transaction has written is read with the
  // rest, though no other connection sees it yet.
  c.InTransaction([&] {
    c.Execute("INSERT INTO ln (ParentID, Item, Qty, Rate) VALUES (41, 'Jam', 2, 9.5)");
    EXPECT_EQ(read(2, 4), with({"1:3|3:B/1|3:Ashok|0:|0:|0:", "1:41|3:B/2|3:Bharat|3:Jam|1:2|2:9.5"}));
  });
}

// A screen opens on no rows (a new entry) and then requeries for a stored one.
TEST_F(QueryTest, ExpressionColumnFirstOpenedOnNoRowsTakesItsTypeFromLaterRows) {
  TQuery q(&c, "SELECT mainID, Amount * 2 AS Doubled FROM hdr WHERE mainID = :mainID");
  q.SetParam("mainID", 0LL);
  q.Open();
  ASSERT_TRUE(q.IsEmpty());
  q.SetParam("mainID", 1LL);
  q.Requery();
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q["Doubled"].DataType(), TFieldType::ftFloat);
  EXPECT_EQ(q["Doubled"].AsFloat(), 201.0);
}

TEST_F(QueryTest, NotNullColumnMustHaveAValueBeforeAnythingIsWritten) {
  const Texts before = Database();
  TQuery q(&c, "SELECT * FROM hdr WHERE mainID = :mainID");
  q.SetParam("mainID", 0LL);
  q.Open();
  q.Append();
  q["Party"].SetAsString("Dinesh");
  EXPECT_EQ(ErrorOf([&] { q.Post(); }), "Field 'BillNo' must have a value");
  EXPECT_EQ(q.State(), TDataSetState::dsInsert);
  EXPECT_EQ(Database(), before);

  q["BillNo"].SetAsString("A/3");
  q.Post();
  EXPECT_EQ(Dump("SELECT BillNo, Party FROM hdr WHERE mainID = 4"), (Texts{"A/3|Dinesh"}));
}

TEST_F(QueryTest, ImmediatePostInsertsAndPutsTheNewKeyInEveryColumnShowingIt) {
  TQuery q(&c, "SELECT t.*, mainID AS MainID FROM hdr t WHERE mainID = :mainID");
  q.SetParam("mainID", 0LL);
  q.Open();
  ASSERT_TRUE(q.IsEmpty());
  TField& ownKey = q.Fields(0);
  TField& shownKey = q.Fields(q.FieldCount() - 1);
  ASSERT_EQ(shownKey.FieldName(), "MainID");

  q.Append();
  q["FirmID"].SetAsInteger(1);
  q["BillNo"].SetAsString("A/3");
  q.Post();
  EXPECT_EQ(ownKey.Value(), TValue(4LL));
  EXPECT_EQ(shownKey.Value(), TValue(4LL));
  EXPECT_EQ(Dump("SELECT mainID, FirmID, BillNo, Party FROM hdr WHERE BillNo = 'A/3'"), (Texts{"4|1|A/3|"}));

  q.SetParam("mainID", shownKey.Value());
  q.Requery();
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q["BillNo"].AsString(), "A/3");
}

TEST_F(QueryTest, ImmediateEditWritesOnlyTheChangedColumns) {
  TQuery q(&c, "SELECT * FROM hdr ORDER BY mainID");
  q.Open();
  c.Execute("UPDATE hdr SET Party = 'Anil' WHERE mainID = 1");  // another computer, meanwhile
  q.Edit();
  q["Amount"].SetAsFloat(150);
  q.Post();
  EXPECT_EQ(Dump("SELECT Party, Amount FROM hdr WHERE mainID = 1"), (Texts{"Anil|150"}));

  // A row removed meanwhile cannot be saved; the entry stays to be cancelled.
  c.Execute("DELETE FROM hdr WHERE mainID = 2");
  q.Next();
  q.Edit();
  q["Amount"].SetAsFloat(1);
  EXPECT_EQ(ErrorOf([&] { q.Post(); }),
            "Row cannot be located for updating. Some values may have been changed since it was last read.");
  EXPECT_EQ(q.State(), TDataSetState::dsEdit);
}

TEST_F(QueryTest, ImmediateDeleteRemovesTheRowAndItsLinesAndKeysAreNeverReused) {
  TQuery q(&c, "SELECT * FROM hdr ORDER BY mainID");
  q.Open();
  q.Delete();  // bill 1: its lines go with it
  EXPECT_EQ(Dump("SELECT mainID FROM hdr"), (Texts{"2", "3"}));
  EXPECT_EQ(Dump("SELECT Item FROM line"), (Texts{"Salt"}));

  q.Last();
  q.Delete();  // the highest key
  q.Append();
  q["BillNo"].SetAsString("A/3");
  q.Post();
  EXPECT_EQ(q["mainID"].Value(), TValue(4LL));
  EXPECT_EQ(Dump("SELECT mainID, BillNo FROM hdr ORDER BY mainID"), (Texts{"2|A/2", "4|A/3"}));
}

TEST_F(QueryTest, JoinedColumnIsShownButNotWritten) {
  TQuery q(&c, "SELECT l.*, h.Party FROM line l JOIN hdr h ON h.mainID = l.ParentID ORDER BY l.mainID");
  q.Open();
  EXPECT_EQ(Shown(q, "Item;Party"), (Texts{"Rice Ashok", "Dal Ashok", "Salt Bharat"}));
  const Texts headers = Dump("SELECT * FROM hdr");

  q.First();
  q.Edit();
  q["Qty"].SetAsInteger(3);
  q["Party"].SetAsString("Zubin");
  q.Post();
  AppendLine(q, 2LL, "Oil", 1LL);
  EXPECT_EQ(Dump("SELECT * FROM line ORDER BY mainID"),
            (Texts{"1|1|Rice|3|50.25", "2|1|Dal|1|80", "3|2|Salt|4|20", "4|2|Oil|1|"}));
  EXPECT_EQ(Dump("SELECT * FROM hdr"), headers);
}

TEST_F(QueryTest, BatchWritesNothingUntilUpdateBatch) {
  const Texts before = Database();
  TQuery q(&c);
  OpenBatchLines(q);
  ChangeLines(q);
  EXPECT_EQ(Database(), before);
  EXPECT_TRUE(q.UpdatesPending());

  q.UpdateBatch();
  EXPECT_FALSE(q.UpdatesPending());
  EXPECT_EQ(Dump("SELECT * FROM line ORDER BY mainID"), kSavedLines);
  EXPECT_EQ(Shown(q, "mainID;Item;Qty"), (Texts{"1 Rice 5", "4 Oil 2"}));  // the new key read back

  q.UpdateBatch();  // nothing left to write
  EXPECT_EQ(Dump("SELECT * FROM line ORDER BY mainID"), kSavedLines);
}

struct TBadLine {
  const char* name;
  TValue parent, qty;    // the line as entered
  const char* error;     // part of the database's refusal
  const char* field;     // what the user corrects
  TValue corrected;
};

void PrintTo(const TBadLine& b, std::ostream* os) { *os << b.name; }

class QueryBatchRefusedTest : public QueryTest, public ::testing::WithParamInterface<TBadLine> {};

// The refused line is saved last, after writes that succeeded: all of them go.
TEST_P(QueryBatchRefusedTest, LeavesTheDatabaseAsItWasAndTheChangesPending) {
  const TBadLine& bad = GetParam();
  const Texts before = Database();
  TQuery q(&c);
  OpenBatchLines(q);
  ChangeLines(q);
  AppendLine(q, bad.parent, "Ghee", bad.qty);

  try {
    q.UpdateBatch();
    ADD_FAILURE() << "the batch was accepted";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find(bad.error), std::string::npos) << e.what();
  }
  EXPECT_EQ(Database(), before);
  EXPECT_TRUE(q.UpdatesPending());
  EXPECT_EQ(Shown(q, "Item;Qty"), (Texts{"Rice 5", "Oil 2", "Ghee " + ValueToString(bad.qty)}));

  ASSERT_TRUE(q.Locate("Item", {std::string("Ghee")}));
  q.Edit();
  q[bad.field].SetValue(bad.corrected);
  q.Post();
  q.UpdateBatch();
  EXPECT_FALSE(q.UpdatesPending());
  Texts expected = kSavedLines;
  expected.push_back("5|1|Ghee|" + ValueToString(bad.field == std::string("Qty") ? bad.corrected : bad.qty) + "|");
  EXPECT_EQ(Dump("SELECT * FROM line ORDER BY mainID"), expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, QueryBatchRefusedTest,
                         ::testing::Values(TBadLine{"CheckConstraint", 1LL, 0LL, "CHECK constraint failed", "Qty", 3LL},
                                           TBadLine{"UnknownBill", 99LL, 1LL, "FOREIGN KEY constraint failed",
                                                    "ParentID", 1LL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, BatchRowInsertedThenDeletedWritesNothing) {
  const Texts before = Database();  // the key counter too: no insert undone by a delete
  TQuery q(&c);
  OpenBatchLines(q);
  AppendLine(q, 1LL, "Oil", 2LL);
  q.Delete();
  EXPECT_FALSE(q.UpdatesPending());
  q.UpdateBatch();
  EXPECT_EQ(Database(), before);
}

TEST_F(QueryTest, CancelBatchBringsBackTheStoredRows) {
  const Texts before = Database();
  TQuery q(&c);
  OpenBatchLines(q);
  ChangeLines(q);
  q.CancelBatch();
  EXPECT_FALSE(q.UpdatesPending());
  EXPECT_EQ(Shown(q, "Item;Qty"), (Texts{"Rice 2", "Dal 1"}));
  q.UpdateBatch();
  EXPECT_EQ(Database(), before);
}

// A bill saved as one whole: the lines' batch runs in the header's transaction
// and goes with it when the header fails; the dataset is put back as it was.
TEST_F(QueryTest, BatchInsideAnOuterTransactionThatFailsIsUndoneWithIt) {
  const Texts before = Database();
  TQuery q(&c);
  OpenBatchLines(q);
  ChangeLines(q);
  auto snapshot = q.SaveSnapshot();
  EXPECT_THROW(c.InTransaction([&] {
    q.UpdateBatch();
    EXPECT_EQ(Dump("SELECT * FROM line ORDER BY mainID"), kSavedLines);  // written inside it
    throw std::runtime_error("the header was refused");
  }),
               std::runtime_error);
  EXPECT_FALSE(c.InTransaction());
  EXPECT_EQ(Database(), before);

  q.RestoreSnapshot(snapshot);
  EXPECT_TRUE(q.UpdatesPending());
  q.UpdateBatch();
  EXPECT_EQ(Dump("SELECT * FROM line ORDER BY mainID"), kSavedLines);
}

TEST_F(QueryTest, MemoryOnlyEditsStayInMemory) {
  const Texts before = Database();
  TQuery q(&c);
  OpenBatchLines(q);
  q.SetUpdateMode(TUpdateMode::umMemoryOnly);
  ChangeLines(q);
  EXPECT_EQ(Shown(q, "Item;Qty"), (Texts{"Rice 5", "Oil 2"}));
  EXPECT_FALSE(q.UpdatesPending());
  q.UpdateBatch();
  EXPECT_EQ(Database(), before);
}

TEST_F(QueryTest, SnapshotPutsBackRowsPositionStateAndPendingChanges) {
  TQuery q(&c);
  OpenBatchLines(q);
  q.Edit();
  q["Qty"].SetAsInteger(5);
  q.Post();  // Rice, pending
  q.Next();
  q.Edit();
  q["Qty"].SetAsInteger(7);  // Dal, still being edited
  auto snapshot = q.SaveSnapshot();

  q.Cancel();
  q.First();
  q.Delete();
  AppendLine(q, 1LL, "Oil", 2LL);
  q.RestoreSnapshot(snapshot);

  EXPECT_EQ(q.State(), TDataSetState::dsEdit);
  EXPECT_EQ(q.RecNo(), 2);
  EXPECT_EQ(q["Item"].AsString(), "Dal");
  EXPECT_EQ(q["Qty"].AsString(), "7");
  EXPECT_EQ(q.RecordCount(), 2);
  EXPECT_TRUE(q.UpdatesPending());
  q.Post();
  q.UpdateBatch();
  EXPECT_EQ(Dump("SELECT Item, Qty FROM line ORDER BY mainID"), (Texts{"Rice|5", "Dal|7", "Salt|4"}));
}

}  // namespace
}  // namespace tarn
