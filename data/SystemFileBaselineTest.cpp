#include <gtest/gtest.h>

#include <QDate>
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/SystemFileBaseline.h"
#include "platform/Errors.h"
#include "platform/JetDDL.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// Whatever is not text, integer or real comes out as "<null>", so a null can be told from an empty
// string, which prints as nothing. Reals are written with 17 significant digits, enough to tell
// any two doubles apart, but 0.1 then reads 0.10000000000000001. A real column therefore can't be
// matched against its short decimal text.
std::string Text(const TValue& v) {
  if (std::holds_alternative<std::string>(v)) return std::get<std::string>(v);
  if (std::holds_alternative<long long>(v)) return std::to_string(std::get<long long>(v));
  if (std::holds_alternative<double>(v)) {
    std::ostringstream out;
    // The classic locale keeps the decimal point a '.' and leaves out digit grouping, whatever the
    // global C++ locale is set to.
    out.imbue(std::locale::classic());
    out.precision(17);
    out << std::get<double>(v);
    return out.str();
  }
  return "<null>";
}

// Column names of a table in stored order, with their declared types.
std::vector<std::pair<std::string, std::string>> Columns(TConnection& c, const std::string& table) {
  std::vector<std::pair<std::string, std::string>> cols;
  c.ForEachRow("SELECT name, type FROM pragma_table_info(:t) ORDER BY cid", {{":t", TValue{table}}},
               [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                 cols.emplace_back(Text(row[0]), Text(row[1]));
               });
  return cols;
}

// Gives one line per row, as in "1|My Firm|11". Lines come in the order the query yields them, so
// a caller that compares a list of several rows needs an ORDER BY in its SQL.
std::vector<std::string> Rows(TConnection& c, const std::string& sql) {
  std::vector<std::string> rows;
  c.ForEachRow(sql, {}, [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
    std::string line;
    for (const TValue& v : row) line += (line.empty() ? "" : "|") + Text(v);
    rows.push_back(line);
  });
  return rows;
}

// The query must yield an integer: std::get throws when the value holds another type, which fails
// the test instead of passing as 0. Comparisons in SQL qualify too, since SQLite gives them as 0
// or 1.
long long Count(TConnection& c, const std::string& sql) { return std::get<long long>(c.Scalar(sql)); }

// The delivered tables and their columns in the order the file must hold them.
const std::vector<std::pair<std::string, std::string>> kExpectedTables = {
    {"mst_Setup", "SetupID,Version,BackupDays,BackupPath,BackupDate,CustomerID"},
    {"mst_Firm",
     "FirmID,FirmName,Address1,Address2,Address3,Address4,CityName,PinCode,StateID,PAN,PhoneNo,MobileNo,EmailID,GSTIN,"
     "SignBy_Name,SignBy_Desig,IsSelect,BillTitle,Terms1,Terms2,Terms3,Terms4,Terms5,Bank1,Bank2,Bank3,Bank4,IsLogo,"
     "LogoFile,IsCompo,IseComm,IsRevCharge,IsTransport,IsAdd1,IsAdd2,IsAdd3,IsAdd4,IsAdd5,IsAdd6,Add1,Add2,Add3,Add4,"
     "Add5,Add6,IsLess1,IsLess2,Less1,Less2,IsIncludeTax"},
    {"mst_FinYear", "FinYearID,FromYear,ToYear,Description"},
    {"mst_User", "UserID,UserName,LoginID,LoginPass,MobileNo,EmailID,IsActive"},
    {"mst_Group", "mainID,GroupName,MainGroup,Head,Seq,IsSelect"},
    {"mst_State", "mainID,StateName,IsSelect"},
    {"mst_InvType", "Type,Flag,Code,Name"},
    {"mst_Bank", "mainID"},
    {"mst_Book", "mainID,Description,HeadCode,BookCode"},
    {"mst_eComm", "mainID,PartyName,GSTIN"},
    {"mst_ExParty", "mainID,PartyName,Address1,Address2,Address3,Address4,CityName,PinCode,StateID,GSTIN,IsSelect"},
    {"mst_ItemGroup", "mainID,Description"},
    {"mst_Item", "mainID,ItemName,ItemGroupID,HSNCode,GSTRate,SaleRate,PurcRate,SaleUnit,PurcUnit"},
    {"mst_Party",
     "mainID,PartyName,PartyGroupID,GSTIN,PAN,Address1,Address2,Address3,Address4,CityName,PinCode,StateID,PhoneNo,"
     "MobileNo,EmailID,GSTRate,IsFix,IsSelect"},
    {"mst_Transport",
     "mainID,TransportName,Address1,Address2,Address3,Address4,Person,Mobile1,Mobile2,Phone,EmailID,IsSelect"},
    {"trn_Sale",
     "mainID,FinYearID,FirmID,BookID,DrCr,InvTypeID,BillNo,BillNo1,BillDate,PartyID,Amount,Add1,Add2,Add3,Add4,Add5,"
     "Add6,Less1,Less2,TotalAdjust,Gross,CGST,SGST,IGST,Cess,Net,IsRevCharge,ShipBillNo,ShipBillDate,IseComm,eCommID,"
     "TransportID,LRNo,LRDate,Remark1,Remark2,Remark3"},
    {"trn_SaleDetail",
     "mainID,ParentID,ItemID,Quantity,Rate,Amount,Add1,Add2,Add3,Add4,Add5,Add6,Less1,Less2,TotalAdjust,Gross,CGSTRt,"
     "CGSTAmt,SGSTRt,SGSTAmt,IGSTRt,IGSTAmt,CessRt,CessAmt,Net"},
    {"trn_Purc",
     "mainID,FinYearID,FirmID,BookID,DrCr,InvTypeID,BillNo,BillDate,PartyID,Amount,Add1,Add2,Add3,Add4,Add5,Add6,Less1,"
     "Less2,TotalAdjust,Gross,CGST,SGST,IGST,Cess,Net,IsRevCharge,ShipBillNo,ShipBillDate,IseComm,eCommID,TransportID,"
     "LRNo,LRDate,Remark1,Remark2,Remark3,BillNo1"},
    {"trn_PurcDetail",
     "mainID,ParentID,ItemID,Quantity,Rate,Amount,Add1,Add2,Add3,Add4,Add5,Add6,Less1,Less2,TotalAdjust,Gross,CGSTRt,"
     "CGSTAmt,SGSTRt,SGSTAmt,IGSTRt,IGSTAmt,CessRt,CessAmt,Net"},
    {"trn_PayRec",
     "mainID,FirmID,FinYearID,Tag,SrNo,SrNo1,PayDate,BankCashID,PartyID,Amount,ChqNo,ChqDate,Remark1,Remark2,Remark3,"
     "ExPartyID,CGSTRt,SGSTRt,IGSTRt,CGSTAmt,SGSTAmt,IGSTAmt"},
    {"trn_GI", "mainID,FirmID,FinYearID,PartyID,CNo,CDate,BrokerID,Taka,Meter,Remark1,Remark2,Remark3"},
    {"trn_GIDtl", "mainID,ParentID,SrNo,ItemID,LotNo,Marka,Taka,Meter,IsDetail,IsOver"},
    {"trn_GITkd", "mainID,ParentID,SrNo,Meter"},
    {"trn_GR", "mainID,FirmID,FinYearID,PartyID,CNo1,CNo,CDate,Taka,Meter,Remark1,Remark2,Remark3"},
    {"trn_GRDtl", "mainID,ParentID,SrNo,LinkID,ItemID,LotNo,Marka,IsDetail,GTaka,GMeter,Taka,Meter"},
    {"trn_GRTkd", "mainID,ParentID,SrNo,GMeter,Meter"},
};

// GoogleTest constructs a new fixture object for each test, so rows inserted or deleted by one
// test are not seen by the next.
class SystemFileBaseline : public ::testing::Test {
 protected:
  // 15 July 2024 lies in the year from April 2024 to March 2025; the test of the first year row
  // relies on this date.
  void SetUp() override { CreateDeliveredSystemFile(c, QDate(2024, 7, 15)); }
  // Must stay declared before the connection: members are destroyed in reverse order, so the
  // connection goes first and the directory that holds its file afterwards.
  test::TScratchDir dir;
  TConnection c{dir / "TarnBilling.mdf"};
};

// Compares in both directions: each expected table must have exactly its listed columns, and the
// file may hold no table outside the list.
TEST_F(SystemFileBaseline, HoldsEveryDeliveredTableWithItsColumnsInOrder) {
  // The grey-cloth tables come only with the empty data file.
  for (const char* grey : {"trn_GI", "trn_GIDtl", "trn_GITkd", "trn_GR", "trn_GRDtl", "trn_GRTkd"})
    EXPECT_FALSE(c.TableExists(grey)) << grey;
  // The expected list covers the grey-cloth tables as well, so they are added once their absence
  // has been checked.
  CreateGreyClothTables(c);
  std::set<std::string> expectedNames;
  for (const auto& [table, list] : kExpectedTables) {
    SCOPED_TRACE(table);
    expectedNames.insert(table);
    std::vector<std::string> want;
    std::stringstream in(list);
    for (std::string col; std::getline(in, col, ',');) want.push_back(col);
    std::vector<std::string> have;
    for (const auto& col : Columns(c, table)) have.push_back(col.first);
    // Comparing vectors makes position count: a missing, extra or swapped column fails, not just a
    // misspelt one.
    EXPECT_EQ(have, want);
  }
  std::set<std::string> stored;
  // The filter drops SQLite's internal tables, such as sqlite_sequence, which appears as soon as a
  // table uses AUTOINCREMENT. Comparing the remaining names as a set catches a surplus table,
  // which the loop above can't notice.
  for (const std::string& name :
       Rows(c, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"))
    stored.insert(name);
  EXPECT_EQ(stored, expectedNames);
}

TEST_F(SystemFileBaseline, ColumnsCarryTheirJetTypesAndKeys) {
  struct Case {
    const char* table;
    const char* column;
    const char* type;
  };
  const Case cases[] = {
      {"mst_Firm", "FirmName", "TEXT(75)"},    {"mst_Group", "Seq", "INTEGER"},
      {"mst_Setup", "Version", "REAL"},        {"trn_Sale", "BillDate", "DATETEXT"},
      {"trn_Sale", "BillNo1", "TEXT(13)"},     {"trn_PayRec", "Amount", "REAL"},
      {"trn_SaleDetail", "IGSTAmt", "REAL"},   {"mst_State", "mainID", "TEXT(2)"},
      {"mst_FinYear", "FinYearID", "INTEGER"}, {"mst_Party", "PartyGroupID", "INTEGER"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.table) + "." + k.column);
    // Stays in place when no column matches, so the failure message tells an absent column from
    // one with the wrong type.
    std::string type = "<missing>";
    for (const auto& col : Columns(c, k.table))
      if (col.first == k.column) type = col.second;
    EXPECT_EQ(type, k.type);
  }
  // Fixed keys are unique; autonumbers count on.
  EXPECT_THROW(c.Execute("INSERT INTO mst_Group (mainID, GroupName) VALUES (22, 'Twice')"), EDatabaseError);
  // '11' is already GUJARAT, so this insert can only be refused by the key on mainID.
  EXPECT_THROW(c.Execute("INSERT INTO mst_State (mainID, StateName) VALUES ('11', 'Twice')"), EDatabaseError);
  // The key is left out for SQLite to assign. Getting 1 also shows that no party is delivered,
  // since an earlier row would have moved the counter on.
  c.Execute("INSERT INTO mst_Party (PartyName, PartyGroupID) VALUES ('Cash', 22)");
  EXPECT_EQ(c.LastInsertRowId(), 1);
  // A plain INTEGER PRIMARY KEY would also have given 1, but it may hand out the highest key again
  // after that row is deleted. Only the stored SQL shows that the table has the counter that
  // prevents this.
  EXPECT_NE(Text(c.Scalar("SELECT sql FROM sqlite_master WHERE name = 'mst_Party'")).find("AUTOINCREMENT"),
            std::string::npos);
}

// The file is stored as version 1.001 so that every step runs, hence what a step adds must not be
// there beforehand. When a step gains a new column or table, this is the place to list it.
TEST_F(SystemFileBaseline, HoldsNothingThatALaterStepMakes) {
  const std::pair<const char*, const char*> laterColumns[] = {
      {"mst_Book", "FirmID"}, {"mst_Firm", "Copy1"}, {"mst_Group", "IE"},
      {"mst_State", "TIN"},   {"trn_Sale", "Flag"},  {"trn_PurcDetail", "SrNo"},
  };
  for (const auto& [table, column] : laterColumns) {
    SCOPED_TRACE(std::string(table) + "." + column);
    // A missing table would pass here, as it yields no columns; the test of the full table list is
    // what catches that.
    for (const auto& col : Columns(c, table)) EXPECT_NE(col.first, column);
  }
  for (const char* table : {"mst_RegType", "mst_Month", "mst_Unit", "mst_General", "mst_Status", "mst_Reason",
                            "trn_Jrnl", "trn_Adv", "mst_Firm1", "_LD"})
    EXPECT_FALSE(c.TableExists(table)) << table;
}

TEST_F(SystemFileBaseline, HoldsTheFixedAccountGroups) {
  // With a unique mainID, 45 rows between 1 and 45 leave no room for a gap, so these three counts
  // together fix the whole set of keys.
  EXPECT_EQ(Count(c, "SELECT COUNT(*) FROM mst_Group"), 45);
  EXPECT_EQ(Count(c, "SELECT MIN(mainID) FROM mst_Group"), 1);
  EXPECT_EQ(Count(c, "SELECT MAX(mainID) FROM mst_Group"), 45);
  // 46 and 47 come from a system step and 48 from a data step, which would fail on a second row.
  EXPECT_EQ(Count(c, "SELECT COUNT(*) FROM mst_Group WHERE mainID IN (46, 47, 48)"), 0);
  // A sample of keys tied to their names. Inserting a group in the middle of the delivered list
  // would shift the later ones and fail here.
  const std::map<long long, std::string> roles = {
      {18, "Bank Accounts"},
      {19, "Bank OCC A/c"},
      {20, "Capital Account"},
      {22, "Cash-in-hand"},
      {25, "Debtors (Wholesale)"},
      {26, "Debtors (Retail)"},
      {27, "Loans & Advances (Asset)"},
      {42, "Sundry Creditors"},
      {43, "Sundry Debtors"},
      {35, "Profit & Loss A/c"},
      {30, "Investments"},
      {40, "Share (Investment)"},
  };
  for (const auto& [id, name] : roles)
    EXPECT_EQ(Text(c.Scalar("SELECT GroupName FROM mst_Group WHERE mainID = :id", {{":id", TValue{id}}})), name) << id;
  // The final accounts compare these names exactly, so they must not differ in case.
  EXPECT_EQ(Count(c, "SELECT COUNT(*) FROM mst_Group WHERE GroupName = 'Profit & Loss A/c' COLLATE BINARY"), 1);
  // The null test is needed because NULL NOT IN (...) is itself NULL, which WHERE treats as not
  // matching; a group without a Head would otherwise go uncounted.
  EXPECT_EQ(Count(c, "SELECT COUNT(*) FROM mst_Group WHERE Head NOT IN ('T', 'S', 'P', 'B') OR Head IS NULL"), 0);
  EXPECT_EQ(Count(c, "SELECT COUNT(*) FROM mst_Group WHERE IsSelect <> 0 OR Seq <> 0"), 0);
  // COUNT(DISTINCT) skips nulls and repeats, so reaching the row count of 45 means that every
  // group has a name and no two share one.
  EXPECT_EQ(Count(c, "SELECT COUNT(DISTINCT GroupName) FROM mst_Group"), 45);
}

TEST_F(SystemFileBaseline, HoldsTheStatesByListPosition) {
  EXPECT_EQ(Count(c, "SELECT COUNT(*) FROM mst_State"), 36);
  // mainID is text, so it sorts by character. That equals numeric order only while each key has
  // two digits: '9' would sort after '36', whereas '09' comes before '10'.
  EXPECT_EQ(Rows(c, "SELECT mainID FROM mst_State ORDER BY mainID LIMIT 1"), std::vector<std::string>{"01"});
  EXPECT_EQ(Rows(c, "SELECT mainID FROM mst_State ORDER BY mainID DESC LIMIT 1"), std::vector<std::string>{"36"});
  const std::pair<const char*, const char*> states[] = {
      {"01", "ANDAMAN & NICOBAR ISLANDS"},
      {"09", "DELHI"},
      {"11", "GUJARAT"},
      {"19", "MAHARASHTRA"},
      {"35", "JHARKHAND"},
      {"36", "TELANGANA"},
  };
  for (const auto& [id, name] : states)
    EXPECT_EQ(Text(c.Scalar("SELECT StateName FROM mst_State WHERE mainID = :id", {{":id", TValue{std::string(id)}}})),
              name);
  // '97' is a data step's row, and the old '99' placeholder is already Telangana.
  EXPECT_EQ(Count(c, "SELECT COUNT(*) FROM mst_State WHERE mainID IN ('97', '99')"), 0);
  EXPECT_EQ(Count(c, "SELECT COUNT(*) FROM mst_State WHERE IsSelect <> 0 OR length(mainID) <> 2"), 0);
}

TEST_F(SystemFileBaseline, HoldsTheDeliveredInvoiceTypes) {
  // Sorting by rowid gives the order of insertion, so the list fixes the sequence as well as the
  // content. Code alone does not identify a row: GST, IGST and NGST each appear under both S and
  // P.
  EXPECT_EQ(Rows(c, "SELECT Type, Flag, Code FROM mst_InvType ORDER BY rowid"),
            (std::vector<std::string>{"S|O|GST", "S|O|IGST", "S|O|EXP", "S|O|ZERO", "S|O|NGST", "S|C|BOS", "P|O|GST",
                                      "P|O|IGST", "P|O|EXE", "P|O|NGST", "P|O|COM"}));
  EXPECT_EQ(Count(c, "SELECT COUNT(*) FROM mst_InvType WHERE Name IS NULL OR Name = ''"), 0);
  // Rows that a step inserts would be there twice in a table without a key.
  EXPECT_EQ(Count(c, "SELECT COUNT(*) FROM mst_InvType WHERE Code IN ('CNTR', 'JRNL', 'WEXP', 'SEZ', 'URD', 'OPEN')"),
            0);
}

// Each expected list has a single element and the queries have no WHERE, so a second firm, year,
// user or setup row would fail as well. StateID 11 is GUJARAT in the delivered states.
TEST_F(SystemFileBaseline, HoldsTheFirstFirmYearUserAndSetup) {
  EXPECT_EQ(Rows(c, "SELECT FirmID, FirmName, StateID, IsSelect, IsAdd1, IsAdd6, IsLess2 FROM mst_Firm"),
            std::vector<std::string>{"1|My Firm|11|0|No|No|No"});
  EXPECT_EQ(Rows(c, "SELECT FinYearID, FromYear, ToYear, Description FROM mst_FinYear"),
            std::vector<std::string>{"2024|2024|2025|2024-2025"});
  // The two bars in a row stand for an empty LoginPass; a null there would read "<null>".
  EXPECT_EQ(Rows(c, "SELECT UserID, LoginID, LoginPass, IsActive FROM mst_User"),
            std::vector<std::string>{"1|ADMIN||1"});
  EXPECT_EQ(Rows(c, "SELECT SetupID, typeof(Version) FROM mst_Setup"), std::vector<std::string>{"1|real"});
  // Exact comparison of doubles works here because nothing is calculated: the stored value and the
  // literal are both 1.001 rounded to the nearest double.
  EXPECT_EQ(std::get<double>(c.Scalar("SELECT Version FROM mst_Setup")), 1.001);
}

// The cases sit on both sides of the two turning points. 31 March 2026 still belongs to 2025-2026
// and 1 April opens 2026-2027; the change of calendar year from 31 December 2026 to 1 January 2027
// alters nothing. The year's key is the calendar year it starts in.
TEST(SystemFileBaselineYear, TheFirstStartChoosesTheYearFromAprilToMarch) {
  struct Case {
    QDate day;
    const char* row;
  };
  const Case cases[] = {
      {QDate(2026, 3, 31), "2025|2025|2026|2025-2026"},
      {QDate(2026, 4, 1), "2026|2026|2027|2026-2027"},
      {QDate(2027, 1, 1), "2026|2026|2027|2026-2027"},
      {QDate(2026, 12, 31), "2026|2026|2027|2026-2027"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.day.toString(Qt::ISODate).toStdString());
    // Each case needs an empty file, because creation makes its tables anew and fails on one that
    // already exists.
    test::TScratchDir dir;
    TConnection c(dir / "TarnBilling.mdf");
    CreateDeliveredSystemFile(c, k.day);
    EXPECT_EQ(Rows(c, "SELECT FinYearID, FromYear, ToYear, Description FROM mst_FinYear"),
              std::vector<std::string>{k.row});
  }
}

TEST_F(SystemFileBaseline, LinesGoWithTheirHeaderAndTheOldRelationsExist) {
  CreateGreyClothTables(c);
  c.Execute("INSERT INTO trn_Sale (mainID, FirmID) VALUES (5, 1)");
  c.Execute("INSERT INTO trn_SaleDetail (ParentID, ItemID) VALUES (5, 1)");
  // No sale has key 6, so the line is refused. SQLite checks foreign keys only on connections that
  // have this switched on, so the throw also shows that the connection does so; the cascades below
  // depend on it too.
  EXPECT_THROW(c.Execute("INSERT INTO trn_SaleDetail (ParentID) VALUES (6)"), EDatabaseError);
  c.Execute("INSERT INTO trn_GR (mainID) VALUES (3)");
  c.Execute("INSERT INTO trn_GRDtl (ParentID) VALUES (3)");
  c.Execute("INSERT INTO trn_GRTkd (ParentID) VALUES (3)");
  // Only the headers are deleted; the lines must disappear through ON DELETE CASCADE.
  c.Execute("DELETE FROM trn_Sale");
  c.Execute("DELETE FROM trn_GR");
  EXPECT_EQ(Count(c, "SELECT COUNT(*) FROM trn_SaleDetail"), 0);
  // Counts can't be negative, so a sum of 0 means both tables are empty.
  EXPECT_EQ(Count(c, "SELECT COUNT(*) FROM trn_GRDtl") + Count(c, "SELECT COUNT(*) FROM trn_GRTkd"), 0);
  // A sale of a firm that does not exist is refused while the firm relation lasts.
  EXPECT_THROW(c.Execute("INSERT INTO trn_Sale (FirmID) VALUES (9)"), EDatabaseError);

  const std::pair<const char*, const char*> relations[] = {
      {"trn_PurcDetail", "trn_Purc"}, {"trn_GIDtl", "trn_GI"},  {"trn_GITkd", "trn_GI"},
      {"trn_Purc", "mst_Transport"},  {"trn_Purc", "mst_Firm"}, {"trn_Sale", "mst_Firm"},
  };
  for (const auto& [child, parent] : relations)
    EXPECT_EQ(Count(c, "SELECT COUNT(*) FROM pragma_foreign_key_list('" + std::string(child) +
                           "') WHERE \"table\" = '" + parent + "'"),
              1)
        << child << " -> " << parent;
  // The name is asked of JetIndexName instead of being spelt out, so the check follows the naming
  // rule if that changes.
  EXPECT_EQ(Count(c, "SELECT COUNT(*) FROM pragma_index_list('trn_Purc') WHERE name = '" +
                         JetIndexName("trn_Purc", "TransportID") + "'"),
            1);
}

TEST(SystemFileBaselineRuns, TwoFilesAreMadeAlike) {
  test::TScratchDir dir;
  TConnection a(dir / "a.mdf");
  TConnection b(dir / "b.mdf");
  CreateDeliveredSystemFile(a, QDate(2025, 5, 2));
  CreateDeliveredSystemFile(b, QDate(2025, 5, 2));
  // Flattens a whole file into lines: first the catalogue with the SQL text of each object, then
  // each table's rows in rowid order. Nothing that varies between runs, such as the time of
  // creation, may be stored in these rows, or the two files would differ.
  auto dump = [](TConnection& c) {
    std::vector<std::string> all = Rows(c, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name");
    for (const std::string& table :
         Rows(c, "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY name"))
      for (const std::string& row : Rows(c, "SELECT * FROM \"" + table + "\" ORDER BY rowid"))
        all.push_back(table + ":" + row);
    return all;
  };
  // Two empty files would be alike too, so the size and one known row are checked before the
  // comparison.
  std::vector<std::string> first = dump(a);
  // 26 tables, 45 groups, 36 states, 11 invoice types and the four installation rows at least.
  EXPECT_GE(first.size(), 26u + 45u + 36u + 11u + 4u);
  EXPECT_NE(std::find(first.begin(), first.end(), "mst_Group:22|Cash-in-hand|Current Assets|B|0|0"), first.end());
  EXPECT_EQ(first, dump(b));
}

// What a table is to the programs: its columns with type, requirement, default
// and key; its relations with their rules; its indexes with their columns.
std::vector<std::string> Shape(TConnection& c) {
  std::vector<std::string> shape;
  for (const std::string& table :
       Rows(c, "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY name")) {
    const std::string t = "'" + table + "'";
    // Sorted by cid, so the column order is part of the shape.
    for (const std::string& row : Rows(c, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(" + t +
                                              ") ORDER BY cid"))
      shape.push_back(table + " column " + row);
    // Sorted by parent and column because SQLite numbers relations by how they were declared, and
    // that order may differ between the two ways of making a table.
    for (const std::string& row :
         Rows(c, "SELECT \"table\", \"from\", \"to\", on_update, on_delete FROM pragma_foreign_key_list(" + t +
                     ") ORDER BY \"table\", \"from\""))
      shape.push_back(table + " relation " + row);
    for (const std::string& index :
         Rows(c, "SELECT name || '|' || \"unique\" || '|' || origin FROM pragma_index_list(" + t + ") ORDER BY name")) {
      std::string columns;
      // The index line reads name|unique|origin, so the part before the first bar is the name. Its
      // columns are taken by seqno, as an index on (a, b) is not the same as one on (b, a).
      for (const std::string& col : Rows(c, "SELECT name FROM pragma_index_info('" + index.substr(0, index.find('|')) +
                                                "') ORDER BY seqno"))
        columns += col + ",";
      shape.push_back(table + " index " + index + " " + columns);
    }
    shape.push_back(table + " counter " + std::to_string(Count(c, "SELECT instr(upper(sql), 'AUTOINCREMENT') > 0 FROM "
                                                                  "sqlite_master WHERE name = " + t)));
  }
  return shape;
}

// The files are made with their statements joined (a table's columns and
// relations into its CREATE TABLE); each statement run alone gives the same.
TEST(SystemFileBaselineRuns, TheJoinedStatementsMakeTheSameTablesAsEachAlone) {
  test::TScratchDir dir;
  TConnection alone(dir / "alone.mdf"), joined(dir / "joined.mdf"), partly(dir / "partly.mdf");
  // This file is the reference: it gets each statement by itself, the delivered ones before the
  // grey-cloth ones, and no fixed rows.
  alone.InTransaction([&] {
    for (const auto& list : {DeliveredSchemaStatements(), GreyClothSchemaStatements()})
      for (const char* statement : list) ExecuteJetDDL(alone, statement);
  });
  CreateDeliveredSystemFile(joined, QDate(2025, 5, 2));
  CreateGreyClothTables(joined);
  const std::vector<std::string> shape = Shape(alone);
  // Guards the equality checks below, which would also hold for shapes that are empty or nearly
  // so.
  EXPECT_GT(shape.size(), 300u);
  // One full sample: parent, child column, parent column, then the update and delete rules. It
  // shows that relations really reach the shape.
  EXPECT_NE(std::find(shape.begin(), shape.end(), "trn_GIDtl relation trn_GI|ParentID|mainID|CASCADE|CASCADE"),
            shape.end());
  EXPECT_EQ(Shape(joined), shape);
  // A file that has some of the grey tables gets the others as they are made anew.
  partly.InTransaction([&] {
    for (const char* statement : DeliveredSchemaStatements()) ExecuteJetDDL(partly, statement);
    // Keeps the statements whose text contains "trn_GR", which takes in trn_GRDtl and trn_GRTkd,
    // while those that name only the trn_GI tables are held back. The call below then has the
    // received side to make and must leave the issued side unchanged.
    for (const char* statement : GreyClothSchemaStatements())
      if (std::string(statement).find("trn_GR") != std::string::npos) ExecuteJetDDL(partly, statement);
  });
  CreateMissingGreyClothTables(partly);
  EXPECT_EQ(Shape(partly), shape);
}

TEST(SystemFileBaselineRuns, AFailureLeavesTheFileAsItWas) {
  test::TScratchDir dir;
  TConnection c(dir / "TarnBilling.mdf");
  c.ExecSQL("CREATE TABLE trn_PayRec (mainID INTEGER)");  // the last table made: a clash
  EXPECT_THROW(CreateDeliveredSystemFile(c, QDate(2025, 5, 2)), EDatabaseError);
  // Both tables come before trn_PayRec in the order of creation, so their absence shows that the
  // work done ahead of the clash was rolled back.
  EXPECT_FALSE(c.TableExists("mst_Setup"));
  EXPECT_FALSE(c.TableExists("mst_Group"));
  EXPECT_THROW(CreateDeliveredSystemFile(c, QDate()), EDatabaseError);
}

}  // namespace
}  // namespace tarn
