/*
 * Checks the making and upgrading of the program's database files by running the real functions on
 * files in a scratch directory and reading the result back through SQL. A test opens a connection,
 * calls a create or upgrade function and compares rows, counts or declared types with literals.
 * The upgrade tests first bring the file into an older state by hand, then upgrade twice and
 * compare full dumps around the second run. The section counts hang together across tests: 65
 * named sections are 47 of type D plus 18 of type C, and also 61 with rates plus 4 without, so a
 * new section changes several expectations at once.
 */
#include <gtest/gtest.h>

#include "data/ReferenceFiles.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// GoogleTest builds a new fixture for each test, so no test sees another's tables. The connection
// starts closed, and a test must open it before using the helpers, which all read through db.
class ReferenceFiles : public ::testing::Test {
 protected:
  std::string Text(const std::string& sql, const TParams& params = {}) { return ValueToString(db.Scalar(sql, params)); }
  // std::get throws unless the value is an integer, so this suits COUNT and whole-number sums. MIN
  // or MAX over an empty table gives NULL and fails the test here instead of passing as 0.
  long long Count(const std::string& sql, const TParams& params = {}) {
    return std::get<long long>(db.Scalar(sql, params));
  }
  // Reads the stored CREATE TABLE text, because a list of column names shows neither types nor
  // keywords such as AUTOINCREMENT.
  std::string Declaration(const std::string& table) {
    return Text("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = :t", {{":t", table}});
  }
  // Declared before db on purpose: members are destroyed in reverse order, so the connection goes
  // before the directory that holds its file.
  test::TScratchDir dir;
  TConnection db;
};

struct TableShape {
  const char* name;
  std::vector<std::string> columns;
};

TEST_F(ReferenceFiles, TheReferenceFileHoldsTheCodeAndSectionTables) {
  db.Open(dir / "TarnLib.mdf");
  CreateReferenceFile(db);
  const TableShape tables[] = {
      {"lib_HSN", {"ID", "HSNCode", "CommodityName", "Rate"}},
      {"lib_SAC", {"ID", "SACCode", "ServiceName", "Rate"}},
      {"lib_Section", {"SectionID", "SectionName", "SectionCode", "eFilingCode", "Type"}},
      {"lib_TDSRate", {"mainID", "SectionID", "StatusID", "WEFDate", "Rate"}},
  };
  // Vectors compare element by element, so the order of the columns counts as well as their names.
  for (const auto& t : tables) EXPECT_EQ(db.ColumnNames(t.name), t.columns) << t.name;
  EXPECT_NE(Declaration("lib_HSN").find("MEMOTEXT"), std::string::npos);
  // With AUTOINCREMENT SQLite does not give the number of a deleted row to a new one.
  EXPECT_NE(Declaration("lib_TDSRate").find("AUTOINCREMENT"), std::string::npos);

  // The pick lists: a few dozen goods headings and the common service headings, numbered from 1.
  EXPECT_GE(Count("SELECT COUNT(*) FROM lib_HSN"), 30);
  EXPECT_GE(Count("SELECT COUNT(*) FROM lib_SAC"), 12);
  for (const char* table : {"lib_HSN", "lib_SAC"}) {
    EXPECT_EQ(Count(std::string("SELECT MIN(ID) FROM ") + table), 1) << table;
    // With distinct IDs starting at 1, a count equal to the highest ID means no gaps: IDs 1, 2, 4
    // would give 3 - 4 = -1.
    EXPECT_EQ(Count(std::string("SELECT COUNT(*) - MAX(ID) FROM ") + table), 0) << table;
  }
  // COUNT(DISTINCT) skips NULLs, so a missing code shows up here just like a repeated one: 30 rows
  // with one code used twice give 30 - 29 = 1.
  EXPECT_EQ(Count("SELECT COUNT(*) - COUNT(DISTINCT HSNCode) FROM lib_HSN"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) - COUNT(DISTINCT SACCode) FROM lib_SAC"), 0);
  // The NULL test is needed because NULL NOT IN (...) is itself NULL, and such a row would not be
  // counted.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM lib_HSN WHERE Rate NOT IN (0, 0.25, 3, 5, 12, 18, 28, 40) OR Rate IS NULL"), 0);

  struct Code {
    const char* sql;
    const char* code;
    const char* description;
    const char* rate;
  };
  const Code codes[] = {
      {"SELECT ServiceName, Rate FROM lib_SAC WHERE SACCode = :c", "9983",
       "Other professional, technical and business services", "18"},
      {"SELECT ServiceName, Rate FROM lib_SAC WHERE SACCode = :c", "9965", "Goods transport services", "5"},
      {"SELECT ServiceName, Rate FROM lib_SAC WHERE SACCode = :c", "9954", "Construction services", "18"},
      {"SELECT CommodityName, Rate FROM lib_HSN WHERE HSNCode = :c", "7113",
       "Articles of jewellery and parts thereof, of precious metal or of metal clad with precious metal", "3"},
      {"SELECT CommodityName, Rate FROM lib_HSN WHERE HSNCode = :c", "0902", "Tea, whether or not flavoured", "5"},
      {"SELECT CommodityName, Rate FROM lib_HSN WHERE HSNCode = :c", "8471",
       "Automatic data processing machines and units thereof", "18"},
  };
  for (const auto& c : codes) {
    std::vector<TValue> row;
    // The callback runs per row and keeps the last one. If no row matches, the vector stays empty.
    db.ForEachRow(c.sql, {{":c", std::string(c.code)}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& values) { row = values; });
    // ASSERT rather than EXPECT: it ends the test before row[0] and row[1] are read from an empty
    // vector.
    ASSERT_EQ(row.size(), 2u) << c.code;
    EXPECT_EQ(ValueToString(row[0]), c.description) << c.code;
    EXPECT_EQ(ValueToString(row[1]), c.rate) << c.code;
  }
  for (const char* service :
       {"9954", "9963", "9964", "9965", "9971", "9972", "9973", "9983", "9985", "9987", "9988", "9997"})
    EXPECT_EQ(Count("SELECT COUNT(*) FROM lib_SAC WHERE SACCode = :c", {{":c", std::string(service)}}), 1) << service;
}

TEST_F(ReferenceFiles, TheTdsRatesFollowTheSectionAndTheDeducteeStatus) {
  db.Open(dir / "TarnLib.mdf");
  CreateReferenceFile(db);
  struct Rate {
    const char* section;
    const char* status;
    double rate;
  };
  const Rate rates[] = {
      {"041", "IHR", 25}, {"041", "CR", 10},  {"041", "IHN", 30}, {"041", "CNR", 40}, {"008", "CR", 40},
      {"008", "PF", 30},  {"013", "IHN", 5},  {"013", "AOP", 10}, {"024", "IHR", 1},  {"024", "CR", 2},
      {"040", "LA", 10},  {"011", "COS", 15}, {"001", "IHR", 10}, {"065", "BOI", 5},  {"064", "AJP", 2},
      {"043", "IHR", 2.5}, {"045", "CR", 2.5}, {"059", "PF", 0.075},
  };
  // The lookup names no date, which works because a new file holds a single dated row per section
  // and status. The exact comparison of doubles holds for 0.075 too, as long as the stored value
  // comes from the same decimal.
  for (const auto& r : rates)
    EXPECT_EQ(ValueToDouble(db.Scalar("SELECT Rate FROM lib_TDSRate WHERE SectionID = :s AND StatusID = :st",
                                      {{":s", std::string(r.section)}, {":st", std::string(r.status)}})),
              r.rate)
        << r.section << " " << r.status;

  // One dated row per status of each section with a rate; none for a rate of 0.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM lib_TDSRate WHERE SectionID = '041'"), 10);
  // The 61 sections here and the four without rates below make up the 65 rows of lib_Section.
  EXPECT_EQ(Count("SELECT COUNT(DISTINCT SectionID) FROM lib_TDSRate"), 61);
  for (const char* none : {"027", "056", "057", "058"})
    EXPECT_EQ(Count("SELECT COUNT(*) FROM lib_TDSRate WHERE SectionID = :s", {{":s", std::string(none)}}), 0) << none;
  EXPECT_EQ(Count("SELECT COUNT(*) FROM lib_TDSRate WHERE WEFDate <> '2017-07-01'"), 0);
}

// Every code the rates are kept by is named: its section of the Act, the
// section's title (the kind of payment where one section covers several) and
// whether tax is deducted or collected under it.
TEST_F(ReferenceFiles, EverySectionCodeIsNamedWithItsSectionAndKind) {
  db.Open(dir / "TarnLib.mdf");
  CreateReferenceFile(db);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM lib_Section"), 65);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM lib_Section WHERE Type = 'D'"), 47);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM lib_Section WHERE Type = 'C'"), 18);
  // Looks for rates whose section has no name; one such row would be a rate that no title can be
  // shown for.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM lib_TDSRate WHERE SectionID NOT IN (SELECT SectionID FROM lib_Section)"), 0);
  // Titles must differ even where the code is shared: 017 and 018 are both 194I and can be told
  // apart only by their names.
  EXPECT_EQ(Count("SELECT COUNT(DISTINCT SectionName) FROM lib_Section"), 65);
  // SQLite does not enforce a declared text length, so the limits are checked on the data; 206C1H
  // just fits with its 6 characters. The NULL tests stand apart because length(NULL) is NULL and
  // would match neither limit.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM lib_Section WHERE length(SectionName) > 80 OR length(SectionCode) > 6 OR "
                  "SectionName IS NULL OR SectionCode IS NULL"),
            0);
  struct Named {
    const char* id;
    const char* row;  // code | name | kind
  };
  const Named named[] = {
      {"024", "194C|Payment to contractors|D"},
      {"005", "194J|Fees for professional or technical services|D"},
      {"059", "206C1H|Sale of goods|C"},
      {"021", "194H|Commission or brokerage|D"},
      {"017", "194I|Rent of plant, machinery or equipment|D"},
      {"018", "194I|Rent of land, building or furniture|D"},
      {"014", "194B|Winnings from lottery or crossword puzzle|D"},
      {"027", "192|Salary|D"},
      {"046", "206C|Scrap|C"},
      {"048", "206C1C|Toll plaza|C"},
  };
  // The helper joins columns with | and rows with a semicolon, so a second row under the same ID
  // would also break the match.
  for (const Named& n : named)
    EXPECT_EQ(test::RowsText(db, "SELECT SectionCode, SectionName, Type FROM lib_Section WHERE SectionID = '" +
                                     std::string(n.id) + "'"),
              n.row)
        << n.id;
  // A section's rate is the one its title is known by: contractors 1 % from an
  // individual, 2 % from others; brokerage 5 %; rent of machinery 2 %, of a
  // building 10 %; lottery winnings 30 %; tax on the sale of goods collected at 0.075 %.
  EXPECT_EQ(test::RowsText(db,
                           "SELECT s.SectionCode, r.StatusID, r.Rate FROM lib_Section s JOIN lib_TDSRate r ON "
                           "r.SectionID = s.SectionID WHERE s.SectionID IN ('024', '021', '017', '018', '014', '059') "
                           "AND r.StatusID IN ('IHR', 'CR') ORDER BY s.SectionID, r.StatusID"),
            "194B|CR|30; 194B|IHR|30; 194I|CR|2; 194I|IHR|2; 194I|CR|10; 194I|IHR|10; 194H|CR|5; 194H|IHR|5; "
            "194C|CR|2; 194C|IHR|1; 206C1H|CR|0.075; 206C1H|IHR|0.075");
}

// The reference file of the build before, whose sections had no names: the
// next start names them, keeps a section the user had named, and a start
// after that writes nothing.
TEST_F(ReferenceFiles, AFileWithoutTheSectionsNamesGetsThemAndKeepsTheUsersOwn) {
  db.Open(dir / "TarnLib.mdf");
  CreateReferenceFile(db);
  // Only the section rows go; the table and the rates stay, so naming is the one thing left to
  // upgrade. The inserted title differs from the supplied one, Commission or brokerage, so an
  // overwrite would show.
  db.ExecSQL("DELETE FROM lib_Section;"
             "INSERT INTO lib_Section (SectionID, SectionName, SectionCode, Type) VALUES ('021', 'Brokerage to agents', "
             "'194H', 'D')");
  UpgradeReferenceFile(db);
  // One row kept plus 64 added. Replacing the user's row would also give 65, which is why the
  // title of 021 is checked separately.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM lib_Section"), 65);
  EXPECT_EQ(Text("SELECT SectionName FROM lib_Section WHERE SectionID = '021'"), "Brokerage to agents");
  EXPECT_EQ(Text("SELECT SectionName FROM lib_Section WHERE SectionID = '024'"), "Payment to contractors");
  // Taken after the first upgrade, so the comparison covers the second run alone, and over the
  // whole content rather than a few counts.
  const std::string before = test::DatabaseDump(db);
  UpgradeReferenceFile(db);
  EXPECT_EQ(test::DatabaseDump(db), before);
}

// A reference file made while the rates were whole percents: its column takes
// decimals from the next start, the sections it lacked get their rates and
// names, and the rates the user kept stay as they are.
TEST_F(ReferenceFiles, AnOlderFileWithWholeRatesTakesDecimalsAndTheMissingSections) {
  db.Open(dir / "TarnLib.mdf");
  // Only the rates table is made, with an INTEGER rate and a single section. The later row's 7
  // differs from the supplied 10 for 001 and IHR, so it stands for a rate entered by the user.
  db.ExecSQL(
      "CREATE TABLE lib_TDSRate (mainID INTEGER PRIMARY KEY AUTOINCREMENT, SectionID TEXT(3) COLLATE NOCASE, "
      "StatusID TEXT(3) COLLATE NOCASE, WEFDate DATETEXT, Rate INTEGER);"
      "INSERT INTO lib_TDSRate (SectionID, StatusID, WEFDate, Rate) VALUES ('001', 'IHR', '2017-07-01', 10);"
      "INSERT INTO lib_TDSRate (SectionID, StatusID, WEFDate, Rate) VALUES ('001', 'IHR', '2023-04-01', 7);");
  UpgradeReferenceFile(db);
  EXPECT_EQ(Text("SELECT type FROM pragma_table_info('lib_TDSRate') WHERE name = 'Rate'"), "REAL");
  // The query does not filter by status, so it also proves that a section which already has rows
  // gets no further ones.
  EXPECT_EQ(test::RowsText(db, "SELECT WEFDate, Rate FROM lib_TDSRate WHERE SectionID = '001' ORDER BY WEFDate"),
            "2017-07-01|10; 2023-04-01|7");
  // Section 059 was absent from the old table, so its rate can only come from the upgrade.
  EXPECT_EQ(ValueToDouble(db.Scalar("SELECT Rate FROM lib_TDSRate WHERE SectionID = '059' AND StatusID = 'CR'")),
            0.075);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM lib_TDSRate WHERE SectionID = '044'"), 10);
  // The sections it had no table for are named too.
  EXPECT_EQ(db.ColumnNames("lib_Section"),
            (std::vector<std::string>{"SectionID", "SectionName", "SectionCode", "eFilingCode", "Type"}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM lib_Section"), 65);
  // The user's rate can now be typed with its decimals, and a second start changes nothing.
  db.Execute("UPDATE lib_TDSRate SET Rate = 0.1 WHERE WEFDate = '2023-04-01'");
  // The dump is taken after the edit, so the 0.1 is part of what the second upgrade must leave
  // alone.
  const std::string before = test::DatabaseDump(db);
  UpgradeReferenceFile(db);
  EXPECT_EQ(test::DatabaseDump(db), before);
  EXPECT_EQ(ValueToDouble(db.Scalar("SELECT Rate FROM lib_TDSRate WHERE WEFDate = '2023-04-01'")), 0.1);
}

TEST_F(ReferenceFiles, TheScratchAndFlexibleReportFilesHoldTheirTablesEmpty) {
  // A second connection, since the two files are separate databases open at the same time. The
  // fixture's helpers read only db, the scratch file, so the report file is queried through flex
  // directly.
  TConnection flex;
  db.Open(dir / "TarnTemp.mdf");
  flex.Open(dir / "TarnFlex.mdf");
  CreateScratchFile(db);
  CreateFlexibleReportFile(flex);

  EXPECT_EQ(db.ColumnNames("Anx1_B2C"),
            (std::vector<std::string>{"mainID", "StateID", "Rate", "TValue", "IGST", "CGST", "SGST", "Cess"}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Anx1_B2C"), 0);
  EXPECT_EQ(flex.ColumnNames("_Detail"),
            (std::vector<std::string>{"mainID", "ParentID", "FldName", "FldType", "Width", "DisplayLabel",
                                      "DisplayFormat", "Caption1", "Caption2"}));

  // The 24 source tables, every one named by a report's ViewName, with a few columns each reports depend on.
  const char* sources[] = {"v_DC_BT1",    "v_DC_BT2",  "v_DC_Gen1", "v_DC_Gen2", "v_DC_Iss1",  "v_DC_Iss2",
                           "v_DC_Rec1",   "v_DC_Rec2", "v_Job1",    "v_Job2",    "v_Journal",  "v_Mas_Item",
                           "v_Mas_Party", "v_OIS1",    "v_OIS2",    "v_OOS",     "v_Pay",      "v_Purchase1",
                           "v_Purchase2", "v_Rec",     "v_Sale1",   "v_Sale2",   "v_Service1", "v_Service2"};
  // In LIKE a bare underscore matches any character, so it is escaped to find names that really
  // begin with v_. The count of 24 together with the loop below pins the exact set: each listed
  // table exists and there is no other.
  EXPECT_EQ(std::get<long long>(flex.Scalar("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'table' AND name "
                                            "LIKE 'v\\_%' ESCAPE '\\'")),
            24);
  // A table in SQLite has at least one column, so a non-empty list shows that the table is there.
  for (const char* s : sources) EXPECT_FALSE(flex.ColumnNames(s).empty()) << s;
  auto columns = flex.ColumnNames("v_DC_Gen1");
  EXPECT_EQ(columns, (std::vector<std::string>{"PartyName", "GSTIN", "StateName", "CNo", "CDate", "CMonth", "Amount",
                                               "CGST", "SGST", "IGST", "ROff", "Net"}));
  // These two wide tables are checked by number of columns only; adding or removing a column means
  // changing the number here.
  EXPECT_EQ(flex.ColumnNames("v_DC_BT1").size(), 39u);
  EXPECT_EQ(flex.ColumnNames("v_Purchase2").size(), 47u);

  // Dates are date fields, amounts numbers, names text.
  struct Declared {
    const char* table;
    const char* column;
    const char* type;
  };
  const Declared declared[] = {{"v_DC_Gen1", "CDate", "DATETEXT"},
                               {"v_DC_Gen1", "Net", "REAL"},
                               {"v_DC_Gen1", "PartyName", "TEXT"},
                               {"_Detail", "FldName", "TEXT(20)"},
                               {"_Detail", "Width", "INTEGER"}};
  for (const auto& d : declared) {
    std::string type;
    flex.ForEachRow(std::string("PRAGMA table_info(") + d.table + ")", {},
                    [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                      if (ValueToString(row[1]) == d.column) type = ValueToString(row[2]);
                    });
    // Compares only the beginning, so TEXT also accepts a type with a length such as TEXT(50),
    // while TEXT(20) demands that length. For a column that does not exist the type stays empty
    // and the check fails.
    EXPECT_EQ(type.substr(0, std::string(d.type).size()), d.type) << d.table << "." << d.column;
  }

  // A file that holds the tables already is refused and left as it was.
  db.Execute("INSERT INTO Anx1_B2C (StateID, Rate) VALUES ('19', 18)");
  // The row inserted just before makes the refusal meaningful: a call that dropped and remade the
  // table would lose it, and the count below would be 0.
  EXPECT_NE(test::ErrorOf([&] { CreateScratchFile(db); }), "(no error)");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Anx1_B2C"), 1);
}

TEST_F(ReferenceFiles, AFailedCreationLeavesNothingBehind) {
  db.Open(dir / "TarnLib.mdf");
  // The clash has to come at the last table: by then the other three have been created inside the
  // transaction, so there is something to roll back.
  db.ExecSQL("CREATE TABLE lib_TDSRate (x INTEGER)");  // the last of the four tables
  EXPECT_NE(test::ErrorOf([&] { CreateReferenceFile(db); }), "(no error)");
  // Asked on the same connection, which would still see its own uncommitted tables, so a false
  // answer means they were really rolled back.
  for (const char* table : {"lib_HSN", "lib_SAC", "lib_Section"}) EXPECT_FALSE(db.TableExists(table)) << table;
}

}  // namespace
}  // namespace tarn
