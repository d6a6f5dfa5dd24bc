// The shipped flexible-report file and the definitions in the system file:
// the catalogue against the source tables, the default reports against the
// catalogue, the default copy at each opening of a group, a user's copy under
// a new name and the delete.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/FlexibleReportFile.h"
#include "data/SystemDatabase.h"
#include "flexreports/FieldFormatting.h"
#include "flexreports/FlexDefinitions.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

// Runs the catalogue, the default reports and the copy and delete functions against real database
// files that the base fixture opens. Flex() is the flexible-report file the defaults are read
// from, System() the file they are copied into. Tests of group 2 first call CopyMissingDefaults to
// fill the system file, then find a report's mainID by its name and work on that. Expected and
// found rows are mostly compared as text, columns joined by "|" and rows by "; ".
class FlexDefinitions : public test::TFirmYearFixture {
 protected:
  TConnection& Flex() { return MainConnections().Conn_Flex; }
  // Reads one integer of whatever query is given, so it also serves for MAX and for a mainID, not
  // just for counts.
  long long Count(TConnection& db, const std::string& sql, const TParams& params = {}) {
    return ValueToInteger(db.Scalar(sql, params));
  }
  // The mainID of the report of that name. A name that is not there reads as 0, which the tests
  // below use to show that a report is gone or was never written.
  long long ReportNamed(const std::string& name) {
    return Count(System(), "SELECT mainID FROM flx_Main WHERE ReportName = :n", {{":n", name}});
  }
};

TEST_F(FlexDefinitions, TheCatalogueHoldsEveryColumnOfEverySourceTableInWords) {
  // The order of this list matters: the catalogue keys a table by its place in it, counted from 1,
  // so the table at index 4 has its rows under ParentID 5.
  const std::vector<std::string> tables = FlexibleReportSourceTables(Flex());
  ASSERT_EQ(tables.size(), 24u);
  for (size_t i = 0; i < tables.size(); ++i) {
    SCOPED_TRACE(tables[i]);
    std::vector<std::pair<std::string, std::string>> columns;  // name, declared type
    Flex().ForEachRow("SELECT name, type FROM pragma_table_info(:t) ORDER BY cid", {{":t", tables[i]}},
                      [&](const auto&, const auto& v) { columns.emplace_back(ValueToString(v[0]), ValueToString(v[1])); });
    std::vector<std::vector<std::string>> rows;
    Flex().ForEachRow("SELECT FldName, FldType, Width, DisplayLabel, DisplayFormat, Caption1 FROM _Detail WHERE "
                      "ParentID = :p ORDER BY mainID",
                      {{":p", static_cast<long long>(i + 1)}}, [&](const auto&, const auto& v) {
                        std::vector<std::string> r;
                        for (const TValue& x : v) r.push_back(ValueToString(x));
                        rows.push_back(r);
                      });
    // Must stop the test when it fails: the loop below walks columns and reads rows at the same
    // index, so a shorter catalogue would be read past its end.
    ASSERT_EQ(rows.size(), columns.size());
    std::set<std::string> labels;
    for (size_t c = 0; c < columns.size(); ++c) {
      const auto& [name, declared] = columns[c];
      const auto& r = rows[c];
      EXPECT_EQ(r[0], name);
      // The declared type decides the field type, and anything but these three declarations counts
      // as text. A column declared REAL must be listed as ftFloat, one declared TEXT as ftString.
      const std::string type = declared == "REAL"       ? "ftFloat"
                               : declared == "DATETEXT" ? "ftDateTime"
                               : declared == "INTEGER"  ? "ftInteger"
                                                        : "ftString";
      EXPECT_EQ(r[1], type) << name;
      EXPECT_GT(std::stoi(r[2]), 0) << name;
      // What flx_Detail takes: labels of 20, formats and captions of 50.
      EXPECT_LE(r[3].size(), 20u) << name;
      // insert gives false in second when the label is already in the set. The set is made anew
      // for each table, so two tables may both have a "Party" but one table may not have it twice.
      EXPECT_TRUE(labels.insert(r[3]).second) << "label " << r[3] << " twice";
      // The format has to be one that PatternRefusal accepts for this field type; an empty answer
      // means no objection.
      EXPECT_EQ(PatternRefusal(type, r[4]), "") << name;
      // The first caption line starts out equal to the label.
      EXPECT_EQ(r[5], r[3]) << name;
    }
  }
  // A few rows as the rules give them.
  struct TCase {
    const char* table;
    const char* field;
    const char* type;
    int width;
    const char* label;
    const char* format;
  };
  const TCase cases[] = {
      {"v_Sale1", "Net", "ftFloat", 12, "Net Amount", "0.00"},
      {"v_Sale1", "BillDate", "ftDateTime", 10, "Bill Date", "dd/mm/yyyy"},
      {"v_Sale1", "PartyName", "ftString", 30, "Party", ""},
      {"v_Sale2", "Qty", "ftFloat", 12, "Quantity", "0.000"},
      {"v_Journal", "SrNo", "ftInteger", 6, "Sr. No.", ""},
      {"v_Mas_Party", "StateName", "ftString", 20, "State", ""},
      {"v_DC_BT2", "bQty", "ftFloat", 12, "Balance Quantity", "0.000"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.field);
    // Counts from 0, while ParentID counts from 1, hence the key + 1 in the query below.
    size_t key = 0;
    while (key < tables.size() && tables[key] != c.table) ++key;
    // A table name missing from the list leaves key at tables.size(), and the test ends here
    // instead of asking for a ParentID that stands for no table.
    ASSERT_LT(key, tables.size());
    // For v_Sale1.Net the expected text is "ftFloat|12|Net Amount|0.00". A field listed twice
    // would fail too, as its second row would be added to the text.
    EXPECT_EQ(test::RowsText(Flex(), "SELECT FldType, Width, DisplayLabel, DisplayFormat FROM _Detail WHERE ParentID = " +
                                         std::to_string(key + 1) + " AND FldName = '" + c.field + "'"),
              std::string(c.type) + "|" + std::to_string(c.width) + "|" + c.label + "|" + c.format);
  }
}

TEST_F(FlexDefinitions, EveryGroupHasDefaultsWhoseFieldsFollowTheirCatalogue) {
  std::set<long long> groups;
  // Report names by group: a name must be unique within its group, while two groups may share one.
  std::map<long long, std::set<std::string>> names;
  Flex().ForEachRow("SELECT mainID, ReportGroupID, ReportName, ViewName, LinkID, IsLock FROM flx_Main", {},
                    [&](const auto&, const std::vector<TValue>& v) {
                      const long long id = ValueToInteger(v[0]);
                      const std::string view = ValueToString(v[3]);
                      SCOPED_TRACE(ValueToString(v[2]));
                      groups.insert(ValueToInteger(v[1]));
                      EXPECT_TRUE(names[ValueToInteger(v[1])].insert(ValueToString(v[2])).second) << "name twice";
                      EXPECT_EQ(ValueToString(v[5]), "Yes");
                      const auto tables = FlexibleReportSourceTables(Flex());
                      // A failed ASSERT inside the lambda returns from the lambda alone: the rest
                      // of this report's checks are skipped and the walk goes on with the next
                      // report.
                      ASSERT_LE(ValueToInteger(v[4]), static_cast<long long>(tables.size()));
                      // LinkID is the catalogue key of the report's source table, counted from 1,
                      // so the table it points to must be the one ViewName names.
                      EXPECT_EQ(tables[static_cast<size_t>(ValueToInteger(v[4]) - 1)], view) << "LinkID";
                      // One field row per catalogue row, in its order and with its values.
                      EXPECT_EQ(test::RowsText(Flex(), "SELECT FldName, FldType, Width, DisplayLabel, DisplayFormat, "
                                                       "Caption1, Caption2 FROM flx_Detail WHERE ParentID = " +
                                                           std::to_string(id) + " ORDER BY mainID"),
                                test::RowsText(Flex(), "SELECT FldName, FldType, Width, DisplayLabel, DisplayFormat, "
                                                       "Caption1, Caption2 FROM _Detail WHERE ParentID = " +
                                                           ValueToString(v[4]) + " ORDER BY mainID"));
                      // Groups and columns placed 1, 2, 3 ..., both pairs together; a total
                      // line at every group, totals only on numbers.
                      EXPECT_GE(Count(Flex(), "SELECT COUNT(*) FROM flx_Detail WHERE ParentID = :p AND SeqGroup > 0",
                                      {{":p", id}}),
                                1);
                      // Runs the same checks on SeqGroup with InGroup and on SeqColumn with
                      // InColumn. The names are put into the SQL as text because a column name
                      // cannot be bound.
                      for (const char* list : {"Group", "Column"}) {
                        const std::string seq = std::string("Seq") + list, in = std::string("In") + list;
                        const long long n = Count(
                            Flex(), "SELECT COUNT(*) FROM flx_Detail WHERE ParentID = :p AND " + seq + " > 0", {{":p", id}});
                        // With n fields placed, the highest place must be n. Places 1, 2, 3 give 3
                        // and 3; a gap as in 1, 2, 4 gives a highest place of 4 for 3 fields and
                        // fails.
                        EXPECT_EQ(Count(Flex(), "SELECT MAX(" + seq + ") FROM flx_Detail WHERE ParentID = :p", {{":p", id}}), n);
                        // Each comparison yields 0 or 1 in SQLite, so <> between them picks the
                        // rows where the place and the flag disagree, such as place 2 with the
                        // flag at 0.
                        EXPECT_EQ(Count(Flex(), "SELECT COUNT(*) FROM flx_Detail WHERE ParentID = :p AND (" + seq +
                                                    " > 0) <> (" + in + " = 1)",
                                        {{":p", id}}),
                                  0);
                      }
                      // Counts the offenders: a total on a field that is not ftFloat, or on one
                      // that is not shown as a column.
                      EXPECT_EQ(Count(Flex(), "SELECT COUNT(*) FROM flx_Detail WHERE ParentID = :p AND IsTotal = 'Yes' "
                                              "AND (FldType <> 'ftFloat' OR SeqColumn = 0)",
                                      {{":p", id}}),
                                0);
                      EXPECT_EQ(Count(Flex(), "SELECT COUNT(*) FROM flx_Detail WHERE ParentID = :p AND (SeqGroup > 0) "
                                              "<> (IsGroupTotal = 'Yes')",
                                      {{":p", id}}),
                                0);
                    });
  // As many groups as ReportGroups() lists, so no group opens without a default to show.
  EXPECT_EQ(groups.size(), 14u);
  // The sales group: one report per bill and one per item line.
  EXPECT_EQ(test::RowsText(Flex(), "SELECT ReportName, ViewName FROM flx_Main WHERE ReportGroupID = 2 ORDER BY mainID"),
            "Sales Register (Bill-wise)|v_Sale1; Sales Register (Item-wise)|v_Sale2");
  EXPECT_EQ(test::RowsText(Flex(), "SELECT d.FldName, d.IsTotal FROM flx_Detail d JOIN flx_Main m ON m.mainID = "
                                   "d.ParentID WHERE m.ViewName = 'v_Sale1' AND d.SeqColumn > 0 ORDER BY d.SeqColumn"),
            "BillNo1|No; BillDate|No; PartyName|No; GSTIN|No; Gross|Yes; CGST|Yes; SGST|Yes; IGST|Yes; Net|Yes");
}

TEST_F(FlexDefinitions, AFlexibleReportFileOfAnEarlierBuildIsMadeAgainAtStartUp) {
  const auto file = dir / "TarnFlex.mdf";
  // Plays a new program start: every open connection is closed first, then OpenSystemFiles goes
  // through its start-up steps on the same directory.
  auto reopen = [&] {
    auto& c = MainConnections();
    for (TConnection* conn : {&c.Conn_Data, &c.Conn_Flex, &c.Conn_Temp, &c.Conn_Lib, &c.Conn})
      if (conn->Connected()) conn->Close();
    OpenSystemFiles(dir.path(), MainConnections());
  };
  {
    // An earlier build: no defaults, a catalogue of its own.
    TConnection old(file);
    // flx_Detail is dropped before flx_Main, since its rows refer to the reports through ParentID.
    // A user_version of 0 is what SQLite gives a file that was never stamped.
    old.ExecSQL("DROP TABLE flx_Detail; DROP TABLE flx_Main; DELETE FROM _Detail; PRAGMA user_version = 0");
  }
  reopen();
  {
    TConnection made(file);
    EXPECT_TRUE(IsCurrentFlexibleReportFile(made));
    EXPECT_EQ(Count(made, "SELECT COUNT(*) FROM flx_Main WHERE ReportGroupID = 2"), 2);
    EXPECT_GT(Count(made, "SELECT COUNT(*) FROM _Detail"), 0);
    // A file of this build is kept as it is.
    made.ExecSQL("INSERT INTO _Detail (ParentID, FldName) VALUES (99, 'Kept')");
  }
  reopen();
  TConnection kept(file);
  EXPECT_EQ(Count(kept, "SELECT COUNT(*) FROM _Detail WHERE FldName = 'Kept'"), 1);
}

TEST_F(FlexDefinitions, EachOpeningCopiesTheDefaultsTheSystemFileLacksWithTheirFields) {
  ASSERT_EQ(CopyMissingDefaults(System(), Flex(), 2), 2);
  EXPECT_EQ(test::RowsText(System(), "SELECT ReportName, IsLock, ViewName FROM flx_Main WHERE ReportGroupID = 2 ORDER BY mainID"),
            "Sales Register (Bill-wise)|Yes|v_Sale1; Sales Register (Item-wise)|Yes|v_Sale2");
  // FixID is the default's mainID in the flexible-report file; the fields come along.
  EXPECT_EQ(test::RowsText(System(), "SELECT FixID, LinkID FROM flx_Main WHERE ReportGroupID = 2 ORDER BY mainID"),
            test::RowsText(Flex(), "SELECT mainID, LinkID FROM flx_Main WHERE ReportGroupID = 2 ORDER BY mainID"));
  // Joins through ParentID and leaves the mainIDs out of the result, because a copied report and
  // its fields get new mainIDs in the system file. The row order still agrees, as reports and
  // fields are copied in mainID order.
  const std::string fields = "SELECT d.FldName, d.SeqGroup, d.SeqColumn, d.IsTotal, d.Width FROM flx_Detail d JOIN "
                             "flx_Main m ON m.mainID = d.ParentID WHERE m.ReportGroupID = 2 ORDER BY m.mainID, d.mainID";
  EXPECT_EQ(test::RowsText(System(), fields), test::RowsText(Flex(), fields));
  EXPECT_EQ(Count(System(), "SELECT COUNT(*) FROM flx_Main WHERE ReportGroupID <> 2"), 0);
  // A second opening copies nothing.
  EXPECT_EQ(CopyMissingDefaults(System(), Flex(), 2), 0);
  EXPECT_EQ(Count(System(), "SELECT COUNT(*) FROM flx_Main"), 2);

  // A default copy deleted by other means returns ...
  const long long itemWise = ReportNamed("Sales Register (Item-wise)");
  // Done in plain SQL because DeleteRefusal turns down a report whose IsLock is "Yes". With the
  // row gone, no report of the group carries that FixID and the next opening copies the default
  // again.
  System().Execute("DELETE FROM flx_Main WHERE mainID = :id", {{":id", itemWise}});
  EXPECT_EQ(CopyMissingDefaults(System(), Flex(), 2), 1);
  // ... unless a user's copy still carries its FixID.
  const long long billWise = ReportNamed("Sales Register (Bill-wise)");
  // CopyReport changes the name and leaves out IsLock but keeps FixID, so "My sales" counts as a
  // descendant of the bill-wise default.
  CopyReport(System(), billWise, "My sales");
  System().Execute("DELETE FROM flx_Main WHERE mainID = :id", {{":id", billWise}});
  EXPECT_EQ(CopyMissingDefaults(System(), Flex(), 2), 0);
  EXPECT_EQ(ReportNamed("Sales Register (Bill-wise)"), 0);
}

TEST_F(FlexDefinitions, ACopyThatFailsHalfWayLeavesNothingAndIsMadeWholeNextTime) {
  // A field row the database refuses, half-way through the second default.
  System().ExecSQL(
      "CREATE TRIGGER refuse BEFORE INSERT ON flx_Detail WHEN NEW.FldName = 'Qty' "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  // RAISE(ABORT) undoes the failing INSERT alone; the report row and the fields before Qty stay in
  // the open transaction. That they vanish as well is the work of the rollback in CopyReportRows.
  EXPECT_NE(test::ErrorOf([&] { CopyMissingDefaults(System(), Flex(), 2); }), "(no error)");
  // The bill-wise one has no Qty and was written whole; of the item-wise one nothing stays.
  EXPECT_EQ(test::RowsText(System(), "SELECT ReportName FROM flx_Main"), "Sales Register (Bill-wise)");
  // Field rows whose report does not exist, which a copy without a transaction could leave behind.
  const std::string orphans = "SELECT COUNT(*) FROM flx_Detail WHERE ParentID NOT IN (SELECT mainID FROM flx_Main)";
  EXPECT_EQ(Count(System(), orphans), 0);
  // A user's copy fails the same way: nothing of it stays.
  const long long fields = Count(System(), "SELECT COUNT(*) FROM flx_Detail");
  // The trigger's name must be free again before it can be created for another field.
  System().ExecSQL("DROP TRIGGER refuse");
  // This time the trigger waits for Net, a field of the bill-wise report, since that report has no
  // Qty and would pass the first trigger.
  System().ExecSQL(
      "CREATE TRIGGER refuse BEFORE INSERT ON flx_Detail WHEN NEW.FldName = 'Net' "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  EXPECT_NE(test::ErrorOf([&] { CopyReport(System(), ReportNamed("Sales Register (Bill-wise)"), "Copy"); }),
            "(no error)");
  EXPECT_EQ(ReportNamed("Copy"), 0);
  EXPECT_EQ(Count(System(), "SELECT COUNT(*) FROM flx_Detail"), fields);
  System().ExecSQL("DROP TRIGGER refuse");
  // One, not two: the bill-wise default is found by its FixID and skipped, so the next opening
  // makes up for what failed and no more.
  EXPECT_EQ(CopyMissingDefaults(System(), Flex(), 2), 1);
  EXPECT_EQ(Count(System(), "SELECT COUNT(*) FROM flx_Detail d JOIN flx_Main m ON m.mainID = d.ParentID WHERE "
                            "m.ReportName = 'Sales Register (Item-wise)'"),
            Count(Flex(), "SELECT COUNT(*) FROM flx_Detail d JOIN flx_Main m ON m.mainID = d.ParentID WHERE "
                          "m.ReportName = 'Sales Register (Item-wise)'"));
}

TEST_F(FlexDefinitions, ANewReportNeedsANameFreeInItsGroupAndAReportToCopy) {
  CopyMissingDefaults(System(), Flex(), 2);
  // The purchase group is filled as well, so that one of the cases below can use a name already
  // taken in another group.
  CopyMissingDefaults(System(), Flex(), 6);
  const long long sales = ReportNamed("Sales Register (Bill-wise)");
  struct TCase {
    int group;
    std::string name;
    long long source;
    const char* refusal;
  };
  // The checks run in this order: blank name, name taken, source. Case does not matter for a taken
  // name, and 0 (none chosen) and 9999 (no such report) get the same answer.
  const TCase cases[] = {
      {2, "", sales, "Report Name Require"},
      {2, "    ", sales, "Report Name Require"},
      {2, "Sales Register (Bill-wise)", sales, "Duplicate Report Name"},
      {2, "sales register (BILL-WISE)", sales, "Duplicate Report Name"},
      {2, "Purchase Register (Bill-wise)", sales, ""},  // another group's name
      {2, "Monthly sales", sales, ""},
      {2, "Monthly sales", 0, "Select Report To Copy From"},
      {2, "Monthly sales", 9999, "Select Report To Copy From"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("'" + c.name + "' from " + std::to_string(c.source));
    EXPECT_EQ(NewReportRefusal(System(), c.group, c.name, c.source), c.refusal);
  }
  // 85 characters keep their first 80; letters beyond ASCII count as one each.
  const std::string typed(85, 'x');
  EXPECT_EQ(NewReportName(typed), std::string(80, 'x'));
  std::string hindi;
  // This letter takes three bytes in UTF-8, so 85 of them are 255 bytes. A cut at 80 bytes would
  // keep 26 letters and break the 27th; a cut by characters keeps 80 whole ones.
  for (int i = 0; i < 85; ++i) hindi += "\u0915";
  EXPECT_EQ(QString::fromStdString(NewReportName(hindi)).size(), 80);
  // Spaces at the ends are kept: NewReportRefusal trims a name just to see whether anything is
  // left of it.
  EXPECT_EQ(NewReportName(" padded "), " padded ");
}

TEST_F(FlexDefinitions, AUserCopyKeepsTheDefaultsKeysAndCanBeDeletedWithItsFields) {
  CopyMissingDefaults(System(), Flex(), 2);
  const long long source = ReportNamed("Sales Register (Item-wise)");
  // Gives the system file's report values of its own, so the comparison below shows that the copy
  // was taken from this row as the user left it and not from the default.
  System().Execute("UPDATE flx_Main SET Header2 = 'Apr-Mar', LeftMargin = 4 WHERE mainID = :id", {{":id", source}});
  const long long copy = CopyReport(System(), source, "  Items sold  ");
  const std::string keys = "SELECT ReportGroupID, ViewName, LinkID, FixID, Header2, LeftMargin, PageEject FROM flx_Main "
                           "WHERE mainID = ";
  EXPECT_EQ(test::RowsText(System(), keys + std::to_string(copy)), test::RowsText(System(), keys + std::to_string(source)));
  // IFNULL makes a null IsLock visible as "(none)" and tells it apart from an empty text. The
  // column is null because CopyReport leaves it out of the INSERT.
  EXPECT_EQ(test::RowsText(System(), "SELECT ReportName, IFNULL(IsLock, '(none)') FROM flx_Main WHERE mainID = " +
                                         std::to_string(copy)),
            "  Items sold  |(none)");
  const std::string fields = "SELECT FldName, InGroup, InColumn, SeqGroup, SeqColumn, IsTotal, IsFilter, FixIndex FROM "
                             "flx_Detail WHERE ParentID = ";
  // Both sides are ordered by mainID, as the copy's field rows are inserted in the order of the
  // source's.
  EXPECT_EQ(test::RowsText(System(), fields + std::to_string(copy) + " ORDER BY mainID"),
            test::RowsText(System(), fields + std::to_string(source) + " ORDER BY mainID"));

  EXPECT_EQ(DeleteRefusal(System(), source), "This is default report, you can not delete");
  EXPECT_EQ(DeleteRefusal(System(), copy), "");
  // DeleteReport names flx_Main alone, so the field rows counted below must be removed by the
  // database itself along with their report.
  DeleteReport(System(), copy);
  EXPECT_EQ(Count(System(), "SELECT COUNT(*) FROM flx_Main WHERE mainID = :id", {{":id", copy}}), 0);
  EXPECT_EQ(Count(System(), "SELECT COUNT(*) FROM flx_Detail WHERE ParentID = :id", {{":id", copy}}), 0);
  // The source shares its FixID with the copy but has field rows of its own, and these must
  // outlive the delete.
  EXPECT_GT(Count(System(), "SELECT COUNT(*) FROM flx_Detail WHERE ParentID = :id", {{":id", source}}), 0);
}

}  // namespace
}  // namespace tarn
