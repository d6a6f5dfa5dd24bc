/*
 * Checks the twenty-five schema steps that take a system file from version 1.001 to 1.026, by
 * running them on a small file built through the Jet DDL layer. The fixture creates that file with
 * tables and rows at 1.001, runs a chosen list of steps, and turns columns, rows or the whole
 * content into text for comparison. Some tests stop the chain at a key, add rows that a file of
 * that version could hold, and then continue. They therefore depend on the ids handed out by the
 * earlier inserts and on the version stored in mst_Setup. Resuming in the middle, versions outside
 * the range and failing steps are covered as well.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "data/SchemaSteps.h"
#include "data/UpdateStructureUnit.h"
#include "platform/JetDDL.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// Keys whose step has an empty body and so does nothing beyond its plain statements and the
// version change. The test below checks both directions: a key listed here must have no body, and
// a key not listed must have one. Giving a step its first body, or taking the last one away, means
// changing this set too.
const std::set<std::string> kKeysWithoutStatements = {"1.002", "1.003", "1.004", "1.016", "1.021", "1.024", "1.025"};

TEST(StepsV1001To1025, EveryKeyInOrderEachStoringTheNext) {
  auto steps = SystemStepsV1001To1025();
  ASSERT_EQ(steps.size(), 25u);
  for (size_t i = 0; i < steps.size(); ++i) {
    // The expected numbers are computed, so both sides are compared as formatted keys and the
    // small error of adding multiples of 0.001 does not matter. For i = 0 the key is 1.001 and the
    // next 1.002; for i = 24 they are 1.025 and 1.026. A gap or a swapped pair in the list would
    // break the chain, because each step is found by the version the one before it stored.
    EXPECT_EQ(steps[i].key, VersionKey(1.001 + 0.001 * static_cast<double>(i)));
    EXPECT_EQ(VersionKey(steps[i].next), VersionKey(1.002 + 0.001 * static_cast<double>(i))) << steps[i].key;
    EXPECT_EQ(static_cast<bool>(steps[i].body), kKeysWithoutStatements.count(steps[i].key) == 0) << steps[i].key;
    EXPECT_TRUE(steps[i].inTransaction) << steps[i].key;
  }
}

// "cParty T50, ExMasID1-4 I" -> the columns as pragma table_info shows them:
// a trailing range names one column per number; T<n> is Text(n) (declared
// "TEXT(n) COLLATE NOCASE", the collation is no part of the type), I INTEGER,
// N REAL, D DATETEXT.
std::string Expand(const std::string& spec) {
  // The name is matched lazily so that it stops before the digits of a range: "X10-12" gives X
  // with 10 to 12, where a greedy name would take the 1 and leave 0 to 12. A digit with no dash
  // after it stays in the name, so "BillNo1 T13" is the single column BillNo1.
  static const std::regex item(R"(\s*([A-Za-z_0-9]+?)(?:(\d+)-(\d+))?\s+(T\d+|I|N|D)\s*)");
  std::string out;
  std::stringstream in(spec);
  std::string part;
  while (std::getline(in, part, ',')) {
    std::smatch m;
    // A mistyped spec comes back as text that no column list can equal, so the comparison fails
    // and shows the faulty part instead of silently dropping a column.
    if (!std::regex_match(part, m, item)) return "bad column spec: " + part;
    std::string type = m[4];
    if (type[0] == 'T') type = "TEXT(" + type.substr(1) + ")";
    else type = type == "I" ? "INTEGER" : type == "N" ? "REAL" : "DATETEXT";
    std::vector<std::string> names;
    if (m[2].matched)
      for (int n = std::stoi(m[2]); n <= std::stoi(m[3]); ++n) names.push_back(m[1].str() + std::to_string(n));
    else names.push_back(m[1]);
    // The separators match those of ColumnsOf, since the two strings are compared directly. "cCity
    // T30, ExDate1-2 D" becomes "cCity TEXT(30), ExDate1 DATETEXT, ExDate2 DATETEXT".
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n + " " + type;
  }
  return out;
}

// The system file as delivered, with the columns the steps rely on and a few rows.
class StepsV1001To1025Chain : public ::testing::Test {
 protected:
  // Shared by trn_Sale and trn_Purc, which start with the same 37 columns. The long test compares
  // the columns behind these by position, but takes the count from the built table, so a column
  // added here moves that offset by itself.
  static constexpr const char* kBillHeader =
      "mainID COUNTER PRIMARY KEY, FinYearID INTEGER, FirmID INTEGER, BookID INTEGER, DrCr Text(6), InvTypeID Text(5), "
      "BillNo INTEGER, BillDate DateTime, PartyID INTEGER, Amount Number, Add1 Number, Add2 Number, Add3 Number, "
      "Add4 Number, Add5 Number, Add6 Number, Less1 Number, Less2 Number, TotalAdjust Number, Gross Number, "
      "CGST Number, SGST Number, IGST Number, Cess Number, Net Number, IsRevCharge Text(3), ShipBillNo Text(13), "
      "ShipBillDate DateTime, IseComm Text(3), eCommID INTEGER, TransportID INTEGER, LRNo Text(15), LRDate DateTime, "
      "Remark1 Text(100), Remark2 Text(100), Remark3 Text(100), BillNo1 Text(13)";
  // Shared by both detail tables, 25 columns each. There is no xRate yet: the steps add it to the
  // sale lines only, and the tests on moved returns rely on that difference.
  static constexpr const char* kBillLine =
      "mainID COUNTER PRIMARY KEY, ParentID INTEGER, ItemID INTEGER, Quantity Double, Rate Double, Amount Double, "
      "Add1 Double, Add2 Double, Add3 Double, Add4 Double, Add5 Double, Add6 Double, Less1 Double, Less2 Double, "
      "TotalAdjust Double, Gross Double, CGSTRt Double, CGSTAmt Double, SGSTRt Double, SGSTAmt Double, "
      "IGSTRt Double, IGSTAmt Double, CessRt Double, CessAmt Double, Net Double";

  // Every test starts with this file. Tests that need several independent files call Build again
  // with another name, and from then on db works on the newest one.
  void SetUp() override { Build("TarnBilling.mdf"); }

  // Creates the tables and fills them at version 1.001. A name must not be used twice within a
  // test, because the CREATE statements would meet the tables of the first call. Referenced tables
  // are made before the constraints that name them, so mst_Transport precedes trn_Purc and each
  // bill table precedes its lines.
  void Build(const std::string& file) {
    db.Open(dir / file);
    for (const std::string& s : std::vector<std::string>{
             "CREATE TABLE mst_Setup (Version Double)",
             "CREATE TABLE mst_Firm (FirmID COUNTER PRIMARY KEY, FirmName Text(50))",
             "CREATE TABLE mst_Party (mainID COUNTER PRIMARY KEY, PartyName Text(50), PartyGroupID INTEGER, "
             "GSTRate Number)",
             "CREATE TABLE mst_Book (mainID COUNTER PRIMARY KEY, HeadCode Text(4), BookCode Text(3))",
             "CREATE TABLE mst_eComm (mainID COUNTER PRIMARY KEY)",
             "CREATE TABLE mst_ExParty (mainID COUNTER PRIMARY KEY)",
             "CREATE TABLE mst_Item (mainID COUNTER PRIMARY KEY, ItemName Text(50))",
             "CREATE TABLE mst_ItemGroup (mainID COUNTER PRIMARY KEY)",
             "CREATE TABLE mst_Transport (mainID COUNTER PRIMARY KEY)",
             "CREATE TABLE mst_Group (mainID INTEGER PRIMARY KEY, GroupName Text(50), MainGroup Text(50), Head Text(1), "
             "Seq INTEGER)",
             "CREATE TABLE mst_InvType (mainID COUNTER PRIMARY KEY, Type Text(1), Code Text(5), Name Text(50), "
             "Flag Text(1))",
             "CREATE TABLE mst_State (mainID Text(2) PRIMARY KEY, StateName Text(50))",
             std::string("CREATE TABLE trn_Sale (") + kBillHeader + ")",
             std::string("CREATE TABLE trn_SaleDetail (") + kBillLine + ")",
             "ALTER TABLE trn_SaleDetail ADD CONSTRAINT FKtrn_Sale_trn_SaleDetail FOREIGN KEY (ParentID) "
             "REFERENCES trn_Sale (mainID) ON UPDATE CASCADE ON DELETE CASCADE",
             std::string("CREATE TABLE trn_Purc (") + kBillHeader + ")",
             "ALTER TABLE trn_Purc ADD CONSTRAINT mst_Transporttrn_Purc FOREIGN KEY (TransportID) "
             "REFERENCES mst_Transport (mainID)",
             "CREATE INDEX TransportID ON trn_Purc (TransportID)",
             std::string("CREATE TABLE trn_PurcDetail (") + kBillLine + ")",
             "ALTER TABLE trn_PurcDetail ADD CONSTRAINT FKtrn_Purc_trn_PurcDetail FOREIGN KEY (ParentID) "
             "REFERENCES trn_Purc (mainID) ON UPDATE CASCADE ON DELETE CASCADE",
             "CREATE TABLE trn_PayRec (mainID COUNTER PRIMARY KEY, Amount Number, CGSTAmt Number, IGSTAmt Number, "
             "ExPartyID INTEGER)",
         })
      ExecuteJetDDL(db, s);
    // Ids come from the insert order and later expectations quote them: books S1, S2, P1 are 1 to
    // 3, sales are 1 to 4, purchases 1 to 3. The rows are picked for their edge cases: a sale
    // without a book, a purchase without a transporter, a receipt with a NULL tax amount, and
    // receipt 5 pointing at other party 7, which does not exist. Adding a row in the middle shifts
    // the ids behind it.
    db.ExecSQL(R"(
      INSERT INTO mst_Setup VALUES (1.001);
      INSERT INTO mst_Firm (FirmID, FirmName) VALUES (2, 'Beta Mills'), (5, 'Alpha Traders');
      INSERT INTO mst_Party (PartyName, PartyGroupID) VALUES ('Advance Received', 9), ('Transportation Expenses A/c', 9),
        ('Transportation Charges A/c. (Other than GTA)', 9), ('Advocate Fees A/c', 9), ('Ramesh', 9);
      INSERT INTO mst_Book (HeadCode, BookCode) VALUES ('SALE', 'S1'), ('SALE', 'S2'), ('PURC', 'P1');
      INSERT INTO mst_eComm DEFAULT VALUES;
      INSERT INTO mst_ExParty DEFAULT VALUES; INSERT INTO mst_ExParty DEFAULT VALUES;
      INSERT INTO mst_Item (ItemName) VALUES ('Rice'), ('Wheat'), ('Repairs');
      INSERT INTO mst_ItemGroup DEFAULT VALUES;
      INSERT INTO mst_Transport DEFAULT VALUES; INSERT INTO mst_Transport DEFAULT VALUES;
      INSERT INTO mst_Group (mainID, GroupName) VALUES (1, 'Expenses (Direct)'), (7, 'Sales Account'), (12, 'Income'),
        (13, 'Discount'), (5, 'Loans');
      INSERT INTO mst_InvType (Type, Code, Name, Flag) VALUES ('S', 'SEZ', 'SEZ', 'O'), ('P', 'SEZ', 'SEZ', 'O'),
        ('P', 'ZERO', 'Zero', 'O'), ('P', 'EXP', 'Export', 'O'), ('P', 'COM', 'Comp', 'X'), ('P', 'GST', 'Gst', 'O'),
        ('S', 'EXE', 'Exempt', 'O');
      INSERT INTO mst_State VALUES ('99', 'Andhra (new)'), ('27', 'MAHARASHTRA');
      INSERT INTO trn_Sale (FirmID, BookID, InvTypeID, IGST, BillNo) VALUES (5, 2, 'GST', 18, 1), (5, 1, 'IGST', 36, 2),
        (2, 3, 'SEZ', 9, 3), (2, NULL, 'EXP', 4, 4);
      INSERT INTO trn_SaleDetail (ParentID, IGSTRt, IGSTAmt) VALUES (1, 18, 18), (2, 18, 36), (3, 9, 9), (4, 5, 4);
      INSERT INTO trn_Purc (FirmID, TransportID, BillNo1) VALUES (5, 2, 'P-1'), (5, NULL, 'P-2'), (2, 1, 'P-3');
      INSERT INTO trn_PayRec (Amount, CGSTAmt, IGSTAmt, ExPartyID) VALUES (100, 9, 0, 1), (200, 0, 0, 2),
        (300, NULL, 0, 1), (400, 0, 18, 2), (500, 0, 5, 7);
    )");
  }

  // Running this list stops the file exactly at the given key, since the last step kept stores it:
  // "1.009" keeps the steps 1.001 to 1.008. The keys are compared as strings, which orders them
  // rightly because they all have one digit, a point and three decimals.
  std::vector<TSchemaStep> StepsBefore(const std::string& key) {
    std::vector<TSchemaStep> steps;
    for (auto& s : SystemStepsV1001To1025())
      if (s.key < key) steps.push_back(s);
    return steps;
  }
  // Returns the version key the chain ends at. Steps below the file's version are passed over, so
  // a test may hand in the full list to continue from wherever the file stands. The date in the
  // context is fixed, which keeps results independent of the day the test runs.
  std::string Run(const std::vector<TSchemaStep>& steps) {
    TSchemaContext c{db, dir.path(), QDate(2024, 5, 1)};
    return RunSchemaChain(c, steps).after;
  }
  // Joins values with "|" and rows with "; ", and writes an SQL NULL as NULL, so that a NULL, a 0
  // and an empty text can be told apart in the expectations. A query without rows gives an empty
  // string. The caller must order the rows, as the text depends on their sequence.
  std::string Rows(const std::string& sql) {
    std::string out;
    db.ForEachRow(sql, {}, [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
      std::string line;
      for (size_t i = 0; i < row.size(); ++i)
        line += (i ? "|" : "") + (std::holds_alternative<std::monostate>(row[i]) ? "NULL" : ValueToString(row[i]));
      out += (out.empty() ? "" : "; ") + line;
    });
    return out;
  }
  // The columns from position `from` on, as "name TYPE, …".
  std::string ColumnsOf(const std::string& table, size_t from = 0, size_t count = 1000) {
    std::string out;
    size_t i = 0;
    db.ForEachRow("SELECT name, type FROM pragma_table_info(:t) ORDER BY cid", {{":t", table}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                    if (i >= from && i < from + count) out += (out.empty() ? "" : ", ") + ValueToString(row[0]) + " " + ValueToString(row[1]);
                    ++i;
                  });
    return out;
  }
  // Everything the file holds, to tell whether a failed step left a trace.
  std::string Dump() {
    // The sql text of the schema is included, so a column, constraint or index left behind by a
    // failed step shows up even when no row has changed.
    std::string out = Rows("SELECT type, name, sql FROM sqlite_schema ORDER BY name");
    db.ForEachRow("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", {},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
                    out += "\n" + ValueToString(row[0]);
                  });
    // These tables are compared row by row. mst_Setup is among them, so a changed version is
    // noticed too. The existence check is needed because a test drops mst_Party before taking the
    // dump.
    for (const char* t : {"mst_Setup", "mst_Party", "mst_InvType", "trn_Sale", "trn_SaleDetail", "trn_Purc",
                          "trn_PurcDetail", "trn_PayRec", "mst_State", "mst_Firm"})
      if (db.TableExists(t)) out += std::string("\n") + t + ": " + Rows(std::string("SELECT * FROM ") + t);
    return out;
  }

  // The order matters: members are destroyed in reverse, so the connection goes before the
  // directory that holds its file.
  test::TScratchDir dir;
  TConnection db;
};

TEST_F(StepsV1001To1025Chain, TheFirmOfTheOldDataIsTheOnlyOneOrTheFirstThatIsNotFirm2) {
  struct Case {
    const char* firms;
    const char* masterFirm;
  };
  // With firms 9, 2 and 4 the masters go to 4, the lowest id other than 2, although 9 was inserted
  // first. Firm 2 is taken only when it stands alone, and without any firm the masters get 0.
  const Case cases[] = {{"(2)", "2"}, {"(2), (5)", "5"}, {"(9), (2), (4)", "4"}, {"", "0"}};
  const auto firstStep = std::vector<TSchemaStep>{SystemStepsV1001To1025().front()};
  int n = 0;
  for (const auto& c : cases) {
    Build("firms" + std::to_string(++n) + ".mdf");
    db.ExecSQL("DELETE FROM mst_Firm");
    // An empty list means no firm at all; an INSERT with nothing after VALUES would be a syntax
    // error, so it is skipped.
    if (*c.firms) db.ExecSQL(std::string("INSERT INTO mst_Firm (FirmID) VALUES ") + c.firms);
    ASSERT_EQ(Run(firstStep), "1.002") << c.firms;
    // DISTINCT gives one value only if every row of the table received the same firm. A row left
    // out by the step would add a second value or NULL.
    for (const char* t :
         {"mst_Party", "mst_Book", "mst_eComm", "mst_ExParty", "mst_Item", "mst_ItemGroup", "mst_Transport"})
      EXPECT_EQ(Rows(std::string("SELECT DISTINCT FirmID FROM ") + t), c.masterFirm) << t << " with " << c.firms;
  }
}

// From 1.001 to 1.026 in one pass, with return bills made between the steps
// 1.008 and 1.009 as the program of that time kept them.
TEST_F(StepsV1001To1025Chain, ADeliveredFileReaches1026WithEveryColumnAndDataChange) {
  // Column counts before any step has run. The added columns are found by position behind them, so
  // this has to stay ahead of the first Run.
  std::map<std::string, size_t> baseline;
  for (const char* t : {"trn_Sale", "trn_Purc", "trn_SaleDetail", "trn_PurcDetail", "mst_Party", "mst_Book", "mst_eComm",
                        "mst_ExParty", "mst_Item", "mst_ItemGroup", "mst_Transport", "mst_Firm", "mst_State",
                        "trn_PayRec", "mst_Group"})
    baseline[t] = db.ColumnNames(t).size();

  // Step 1.001 has given all three books to firm 5. Moving book 2 to firm 2 leaves firm 5 with the
  // single sale book 1, so step 1.009 can put its sales there: sale 1 goes from book 2 to 1. Firm
  // 2 then has two sale books, 2 and 4, and its sales keep book 3 and NULL. The new return is sale
  // 5 and must stay in book 3.
  ASSERT_EQ(Run(StepsBefore("1.009")), "1.009");
  // Firm 5 keeps one sale book, firm 2 gets two; a sale return of firm 5 in another book.
  db.ExecSQL(R"(
    UPDATE mst_Book SET FirmID = 2 WHERE mainID = 2;
    INSERT INTO mst_Book (HeadCode, BookCode, FirmID) VALUES ('SALE', 'S3', 2);
    INSERT INTO trn_Sale (FirmID, BookID, InvTypeID, BillNo, Flag, Net) VALUES (5, 3, 'GST', 8, 'R', 50);
    UPDATE mst_Item SET ItemTypeID = '' WHERE mainID = 2;
    UPDATE mst_Item SET ItemTypeID = 'Services' WHERE mainID = 3;
  )");
  // Only step 1.009 runs here, as the file already stands there. The rows added next must come
  // before step 1.010, which moves the returns. They hold zeros, empty dates and NULL amounts on
  // purpose, to show how each is carried over: eCommID 0 and LRDate '' arrive as NULL, and a NULL
  // Add3 as 0.
  ASSERT_EQ(Run(StepsBefore("1.010")), "1.010");
  db.ExecSQL(R"(
    UPDATE mst_ExParty SET RegTypeID = 'RR' WHERE mainID = 1;
    UPDATE mst_ExParty SET RegTypeID = 'RC' WHERE mainID = 2;
    INSERT INTO trn_Sale (FirmID, FinYearID, BookID, InvTypeID, BillNo, BillNo1, BillDate, PartyID, Amount, Net, Flag,
                          eCommID, TransportID, ExMasID1, LRDate, oBillDate, DrCr, DAdd1, Add3)
      VALUES (5, 2017, 3, 'GST', 7, 'PR-7', '2017-08-01', 4, 100, 118, 'R', 0, 2, 3, '', '2017-07-01', 'Debit',
              'Godown 2', NULL);
    INSERT INTO trn_SaleDetail (ParentID, ItemID, Quantity, Rate, Amount, xRate, ExMasID2, ExOth1, AddPer1)
      VALUES (6, 1, 2, 50, 100, 59, 0, 'lot 4', NULL), (6, 2, 1, 10, NULL, 11.8, 6, NULL, 2.5);
    INSERT INTO trn_Purc (FirmID, FinYearID, BookID, BillNo1, BillDate, Flag, Net, TransportID, oBillNo)
      VALUES (5, 2017, 1, 'SR-1', '2017-09-02', 'R', 236, 2, 'S-19');
    INSERT INTO trn_PurcDetail (ParentID, ItemID, Quantity, Net, ExDate1) VALUES (4, 3, 4, 236, '2017-09-01');
  )");
  // The return value tells how far the chain got; reading the version again shows that the same
  // value was also stored in the file.
  EXPECT_EQ(Run(SystemStepsV1001To1025()), "1.026");
  EXPECT_EQ(VersionKey(ReadSchemaVersion(db)), "1.026");

  const char* userFields = "ExMasID1-4 I, ExDate1-2 D, ExOth1-4 T25";
  // Written once for mst_Firm1; the row for mst_Firm2 swaps every J_ for S_, so the two tables
  // must keep the same columns in the same order.
  const std::string firmSettings =
      "mainID I, FirmID I, J_IsAdd1-2 T3, J_Add1-2 T20, J_IsLess1-2 T3, J_Less1-2 T20, J_ExMasYN1-2 T3, "
      "J_ExMasID1-2 I, J_ExDateYN1-2 T3, J_ExDateHd1-2 T25, J_ExOthYN1-3 T3, J_ExOthHd1-3 T25, J_SeqM1-2 I, "
      "J_SeqD1-2 I, J_SeqO1-3 I";
  // Header of both trn_Job and trn_Srv. Their line tables share the next list, to which trn_SrvDtl
  // adds three remarks.
  const std::string jobBill =
      "mainID I, Flag T1, FirmID I, FinYearID I, BookID I, DrCr T6, InvTypeID T5, BillNo I, BillNo1 T13, BillDate D, "
      "PartyID I, Amount N, Add1-2 N, Less1-2 N, TotalAdjust N, Gross N, CGST N, SGST N, IGST N, Cess N, ROff N, Net N, "
      "TransportID I, LRNo T15, LRDate D, VehicleNo T20, Remark1-3 T100, cParty T50, cCity T30, cStateID T2, "
      "ExMasID1-4 I, ExDate1-2 D, ExOth1-4 T25";
  const std::string jobLine =
      "mainID I, ParentID I, ItemID I, Quantity N, Rate N, Amount N, Add1-2 N, Less1-2 N, TotalAdjust N, Gross N, "
      "CGSTRt N, CGSTAmt N, SGSTRt N, SGSTAmt N, IGSTRt N, IGSTAmt N, CessRt N, CessAmt N, Net N, ExMasID1-4 I, "
      "ExDate1-2 D, ExOth1-4 T25, AddPer1-2 N, LessPer1-2 N";
  const std::string g1 = "mainID I, FirmID I, FinYearID I, iMonth I, iYear I, ";
  // For a table that was there at 1.001 the list names only the columns that follow the original
  // ones; for a table made by a step it names them all. The order counts, because the comparison
  // is made on one joined string.
  const std::string expectations[][2] = {
      {"trn_Sale", std::string("cParty T50, cCity T30, cStateID T2, Flag T1, oBillNo T13, oBillDate D, VehicleNo T20, "
                               "DAdd1-4 T50, ROff N, IsDAdd T3, ") +
                       userFields + ", PortCode T6"},
      // The transporter column went to the end at 1.005: one fewer before the added ones.
      {"trn_Purc", std::string("cParty T50, cCity T30, cStateID T2, Flag T1, oBillNo T13, oBillDate D, TransportID I, "
                               "VehicleNo T20, ROff N, ") +
                       userFields + ", IsDAdd T3, DAdd1-4 T50, PortCode T6, IsLock N"},
      {"trn_SaleDetail", std::string(userFields) + ", xRate N, AddPer1-6 N, LessPer1-2 N"},
      {"trn_PurcDetail", std::string(userFields) + ", AddPer1-6 N, LessPer1-2 N"},
      {"mst_Party", "FirmID I, RegTypeID T2, IsExempt T3, HSNCode T8, SACCode T8, HSN_SAC_ID I, DepRate N"},
      {"mst_Book", "FirmID I, BookCodeS T5, PreSptr T1, SufSptr T1"},
      {"mst_eComm", "FirmID I"},
      {"mst_ExParty", "FirmID I, RegTypeID T2"},
      {"mst_Item",
       "FirmID I, SACCode T8, ExMasID1-4 I, ExDateYN1-2 T3, ExDateHd1-2 T25, ExOthYN1-4 T3, ExOthHd1-4 T25, "
       "SeqM1-4 I, SeqD1-2 I, SeqO1-4 I, IsSelect I, ExMasYN1-4 T3, ItemTypeID T8, HSN_SAC_ID I, SUnitID T3, "
       "PUnitID T3"},
      {"mst_ItemGroup", "FirmID I, IsSelect I"},
      {"mst_Transport", "FirmID I"},
      {"mst_Firm",
       "IsRound T3, Copy1-4 T30, ExMasYN1-4 T3, ExMasID1-4 I, ExDateYN1-2 T3, ExDateHd1-2 T25, ExOthYN1-4 T3, "
       "ExOthHd1-4 T25, SeqM1-4 I, SeqD1-2 I, SeqO1-4 I, RoundType I, IsHSNEdit T3"},
      {"mst_State", "TIN T2, eCode T2"},
      {"trn_PayRec", "Net N, TaxType T4, IsLock N, R_U T1"},
      {"mst_Group", "IE T1, IsActive I"},
      {"mst_FlexMas", "mainID I, Description T50"},
      {"trn_FlexMas", "mainID I, ParentID I, Description T30"},
      {"mst_PartyOp", "mainID I, FinYearID I, PartyID I, Opening N, DrCr T2"},
      {"mst_ItemOp", "mainID I, FinYearID I, ItemID I, Opening N"},
      {"tmp_Main", "mainID I, SrNo I, GroupName T80, Period T80, Total1-4 N"},
      {"tmp_Detail",
       "mainID I, SrNo I, DocNo T13, DocDate D, Type T4, Description T80, Opening N, Purchase N, Sale N, Closing N"},
      {"mst_RegType", "mainID I, Code T2, Name T25"},
      {"trn_Jrnl",
       "mainID I, InvTypeID T4, TaxType T4, FirmID I, FinYearID I, SrNo I, TrDate D, dTotal N, cTotal N, "
       "Remark1-3 T100, IsLock N"},
      {"trn_JrnlDtl", "mainID I, ParentID I, Type T1, DrCr T2, PartyID I, Rate N, Debit N, Credit N, IsReg I"},
      {"trn_RCM",
       "mainID I, FirmID I, FinYearID I, BillNo I, BillNo1 T13, BillDate D, Gross N, CGST N, SGST N, IGST N, Net N, "
       "Type T1"},
      {"trn_RCMDtl",
       "mainID I, ParentID I, PartyID I, Gross N, CGST N, SGST N, IGST N, Net N, Rate N, Qty N, itmRate N"},
      {"mst_Month", "MainID I, Name T30"},
      {"mst_General", "mainID I, Type I, Description T50, Code T2"},
      {"G1_Main", g1 + "Turnover1-2 N"},
      {"G1_Adv", g1 + "Tag T1, SuppTypeID T5, StateID T2, Rate N, Amount N, IGST N, CGST N, SGST N, Cess N"},
      {"G1_B2B", g1 + "InvTypeID T2, GSTIN T15, InvNo T16, InvDt D, InvAmt N, StateID T2, IsRCharge T3, eGSTIN T15, "
                      "SalesID I"},
      {"G1_B2BDtl", "mainID I, ParentID I, Rate N, TValue N, IGST N, CGST N, SGST N, Cess N"},
      {"G1_B2CL", g1 + "GSTIN T15, InvNo T16, InvDt D, InvAmt N, StateID T2, eGSTIN T15"},
      {"G1_B2CLDtl", "mainID I, ParentID I, Rate N, TValue N, IGST N, Cess N"},
      {"G1_B2CS", g1 + "SuppTypeID T5, InvTypeID T2, TValue N, eGSTIN T15, StateID T2, Rate N, IGST N, CGST N, SGST N, "
                       "Cess N"},
      {"G1_CnDn", g1 + "Tag T1, GSTIN T15, NoteTypeID T2, VouTypeID T6, VouNo T30, VouDt D, InvNo T16, InvDt D, "
                       "InvAmt N"},
      {"G1_CnDnDtl", "mainID I, ParentID I, Rate N, TValue N, IGST N, CGST N, SGST N, Cess N"},
      {"G1_Exp", g1 + "TypeID T2, InvNo T16, InvDt D, InvAmt N, SBillNo T13, SBillDt D"},
      {"G1_ExpDtl", "mainID I, ParentID I, Rate N, TValue N, IGST N"},
      {"G1_HSN", g1 + "ItemID I, Qty N, Amount N, TValue N, IGST N, CGST N, SGST N, Cess N"},
      {"G1_Nil", g1 + "SuppTypeID T2, NilAmt N, ExeAmt N, NGSTAmt N"},
      {"mst_Unit", "mainID T3, UnitName T50"},
      {"mst_Firm1", firmSettings},
      {"mst_Firm2", std::regex_replace(firmSettings, std::regex("J_"), "S_")},
      {"trn_Job", jobBill},
      {"trn_JobDtl", jobLine},
      {"trn_Srv", jobBill},
      {"trn_SrvDtl", jobLine + ", Remark1-3 T50"},
      {"_DayBook",
       "mainID I, TrDate D, Type T4, BillNo T13, PartyName T50, Debit N, Credit N, SrNo I, PK I, PartyID I, SrNo1 I, "
       "Balance N, bDrCr T2, Opening N"},
      {"_LD",
       "mainID I, PartyID I, PartyName T50, CityName T30, Opening N, oDrCr T2, Credit N, Debit N, Balance N, bDrCr T2, "
       "GroupID I, GroupName T50"},
      {"_BS",
       "mainID I, D_RowType T2, D_Descr T50, D_Amount N, D_TPB T1, C_RowType T2, C_Descr T50, C_Amount N, C_TPB T1, "
       "D_ZoomID I, D_Module T4, C_ZoomID I, C_Module T4"},
      {"trn_Clos", "mainID I, FirmID I, FinYearID I, CDate D, Amount N"},
  };
  for (const auto& [table, columns] : expectations) {
    // trn_Purc starts one position earlier because its TransportID left the original block and
    // came back further on. It had 37 columns, so 36 remain in front and the comparison begins at
    // position 36; trn_Sale begins at 37. A table missing from the baseline starts at 0.
    size_t from = baseline.count(table) ? baseline[table] - (table == "trn_Purc" ? 1 : 0) : 0;
    EXPECT_EQ(ColumnsOf(table, from), Expand(columns)) << table;
  }
  // BookCode was Text(3) and has become Text(5) in its old place, which the comparison of added
  // columns cannot see.
  EXPECT_EQ(ColumnsOf("mst_Book", 0, 3), Expand("mainID I, HeadCode T4, BookCode T5"));

  struct Data {
    const char* query;
    const char* expected;
  };
  // Each expected text follows from the rows of Build and those added at 1.009 and 1.010. Sale 3
  // shows that order matters: its IGST of 9 is cleared while its type is still SEZ, and only later
  // does the type become ZERO, which would have kept the tax. Returns get the next free id on
  // their new side: purchase return 4 becomes sale 7, after sales 1 to 6. The unit rows are
  // sampled at both ends of three runs of 18, which together make the 54.
  const Data data[] = {
      // 1.001: both firms are there, so the masters go to the one that is not firm 2.
      {"SELECT DISTINCT FirmID FROM mst_Party UNION ALL SELECT DISTINCT FirmID FROM mst_Transport", "5; 5"},
      // 1.005, 1.009, 1.006, 1.013: flags, the one sale book of firm 5, IGST only on IGST/EXP/ZERO bills, SEZ -> ZERO;
      // the purchase return 4 came over as sale 7, in its own book.
      {"SELECT mainID, Flag, BookID, InvTypeID, IGST FROM trn_Sale ORDER BY mainID",
       "1|S|1|GST|0; 2|S|1|IGST|36; 3|S|3|ZERO|0; 4|S|NULL|EXP|4; 7|R|1|NULL|0"},
      {"SELECT ParentID, IGSTRt, IGSTAmt FROM trn_SaleDetail ORDER BY mainID", "1|0|0; 2|18|36; 3|0|0; 4|5|4; 7|0|0"},
      // 1.005 keeps every transporter; 1.010 moves the sale returns 5 and 6 here.
      {"SELECT mainID, Flag, TransportID FROM trn_Purc ORDER BY mainID", "1|P|2; 2|P|NULL; 3|P|1; 5|R|NULL; 6|R|2"},
      {"SELECT name FROM sqlite_schema WHERE tbl_name = 'trn_Purc' AND type = 'index'", ""},
      {"SELECT COUNT(*) FROM pragma_foreign_key_list('trn_Purc')", "0"},
      // A moved bill: empty ids and dates stay empty, an empty amount is 0, the rest as it was.
      {"SELECT FirmID, FinYearID, BookID, BillNo, BillNo1, BillDate, PartyID, Amount, Net, eCommID, ExMasID1, LRDate, "
       "oBillDate, DrCr, DAdd1, Add3 FROM trn_Purc WHERE mainID = 6",
       "5|2017|3|7|PR-7|2017-08-01|4|100|118|NULL|3|NULL|2017-07-01|Debit|Godown 2|0"},
      {"SELECT BookID, BillNo, Net, FinYearID, Amount FROM trn_Purc WHERE mainID = 5", "3|8|50|0|0"},
      {"SELECT ParentID, ItemID, Quantity, Rate, Amount, ExMasID2, ExOth1, AddPer1 FROM trn_PurcDetail ORDER BY mainID",
       "6|1|2|50|100|NULL|lot 4|0; 6|2|1|10|0|6|NULL|2.5"},
      {"SELECT FirmID, FinYearID, BillNo1, BillDate, Net, TransportID, oBillNo, BillNo FROM trn_Sale WHERE mainID = 7",
       "5|2017|SR-1|2017-09-02|236|2|S-19|0"},
      {"SELECT ParentID, ItemID, Quantity, Net, ExDate1, xRate FROM trn_SaleDetail WHERE ParentID = 7",
       "7|3|4|236|2017-09-01|NULL"},
      {"SELECT mainID, BookCode, PreSptr, SufSptr FROM mst_Book ORDER BY mainID", "1|S1|/|/; 2|S2|/|/; 3|P1|/|/; 4|S3|NULL|NULL"},
      {"SELECT FirmID, Copy1, Copy2, Copy3, Copy4, RoundType FROM mst_Firm ORDER BY FirmID",
       "2|ORIGINAL|DUPLICATE|TRIPLICATE|QUADRUPLICATE|1; 5|ORIGINAL|DUPLICATE|TRIPLICATE|QUADRUPLICATE|1"},
      {"SELECT DISTINCT IsSelect FROM mst_Item UNION ALL SELECT DISTINCT IsSelect FROM mst_ItemGroup", "0; 0"},
      {"SELECT Code, Name FROM mst_RegType ORDER BY mainID",
       "RR|Register-Regular; RC|Register-Composition; UE|Unregister-Enduser"},
      {"SELECT mainID, StateName FROM mst_State ORDER BY mainID", "27|MAHARASHTRA; 36|TELANGANA"},
      {"SELECT Type, Code, Name, Flag FROM mst_InvType ORDER BY mainID",
       "P|COM|Composition|C; P|GST|GST|O; S|EXE|Exempt|O; J|CNTR|Contra|NULL; J|JRNL|Journal|NULL; "
       "S|WEXP|Export (Tax Invoice)|O; S|SEZ|SEZ Tax Invoice With Tax Payment|O; "
       "S|WSEZ|SEZ Tax Invoice Without Tax Payment|O; P|URD|URD Purchase|O"},
      // 1.012 and 1.013: no tax type without amounts; the class from the other party's registration.
      {"SELECT mainID, Net, TaxType, R_U FROM trn_PayRec ORDER BY mainID",
       "1|100|GST|R; 2|200|None|NULL; 3|300|NULL|NULL; 4|400|GST|U; 5|500|GST|NULL"},
      {"SELECT mainID, PartyName, PartyGroupID, GSTRate FROM mst_Party ORDER BY mainID",
       "1|Bank Interest A/c.|9|NULL; 2|Transportation Charges A/c. (GTA)|1|5; "
       "3|Transportation Charges A/c. (Other than GTA)|1|NULL; 4|Advocate Fees A/c|9|18; 5|Ramesh|9|NULL"},
      {"SELECT COUNT(*), MIN(Name), MAX(MainID) FROM mst_Month", "12|April|12"},
      {"SELECT Name FROM mst_Month WHERE MainID = 9", "September"},
      {"SELECT COUNT(*) FROM mst_General", "15"},
      {"SELECT Type, Code, Description FROM mst_General WHERE mainID IN (8, 15) ORDER BY mainID",
       "3|02|Intra- State supplies to registered persons; 5|03|Refund Voucher"},
      {"SELECT COUNT(*) FROM mst_Unit", "54"},
      {"SELECT UnitName FROM mst_Unit WHERE mainID = 'kgs'", "Kilograms"},
      {"SELECT group_concat(mainID) FROM (SELECT mainID FROM mst_Unit WHERE rowid IN (1, 18, 19, 36, 37, 54) "
       "ORDER BY rowid)",
       "BAG,GMS,GRS,PRS,QTL,YDS"},
      {"SELECT mainID, GroupName, MainGroup, Head, IE, Seq, IsActive FROM mst_Group ORDER BY mainID",
       "1|Expenses (Direct)|NULL|NULL|E|3|1; 5|Loans|NULL|NULL|NULL|NULL|NULL; "
       "7|Sales/Service Account|Sales/Service Account|NULL|I|0|1; 12|Income (Non GST)|NULL|NULL|I|2|1; "
       "13|Income (Trade Discount Etc - GST)|Income|NULL|I|1|1; "
       "46|Expense Account (No ITC Available)|Expense Account|P|E|2|1; "
       "47|Expenses (Direct) (No ITC Available)|Expenses (Direct)|T|E|4|1"},
      {"SELECT ItemTypeID FROM mst_Item ORDER BY mainID", "Goods; Goods; Services"},
      {"SELECT COUNT(*) FROM mst_Firm1", "0"},
  };
  for (const auto& d : data) EXPECT_EQ(Rows(d.query), d.expected) << d.query;

  // The key ignores case, as the lookup of 'kgs' above also shows, so a second KGS must be
  // refused.
  EXPECT_NE(test::ErrorOf([&] { db.Execute("INSERT INTO mst_Unit VALUES ('KGS', 'again')"); }), "(no error)");
  // The new line tables follow their headers.
  for (const std::string h : {"trn_Jrnl", "trn_RCM", "trn_Job", "trn_Srv", "G1_B2B", "G1_B2CL", "G1_CnDn", "G1_Exp"}) {
    // Lines with parents 1, 2, 2 must end as 9 and 9: the changed header id is passed on to its
    // two lines, and the deleted header takes its line along. That needs both cascades on the new
    // foreign key. The tables must hold no other rows here, since the check reads all of them.
    const std::string lines = h + "Dtl";
    db.ExecSQL("INSERT INTO " + h + " (mainID) VALUES (1), (2); INSERT INTO " + lines +
               " (ParentID) VALUES (1), (2), (2); UPDATE " + h + " SET mainID = 9 WHERE mainID = 2; DELETE FROM " + h +
               " WHERE mainID = 1;");
    EXPECT_EQ(Rows("SELECT ParentID FROM " + lines), "9; 9") << lines;
  }
}

TEST_F(StepsV1001To1025Chain, AStartInTheMiddleRunsOnlyTheLaterSteps) {
  ASSERT_EQ(Run(StepsBefore("1.013")), "1.013");
  EXPECT_FALSE(db.TableExists("mst_Month"));
  // 1.012 copied Amount into Net; a second run of it would copy again (or fail on the column).
  db.ExecSQL("UPDATE trn_PayRec SET Net = -1");
  EXPECT_EQ(Run(SystemStepsV1001To1025()), "1.026");
  EXPECT_EQ(Rows("SELECT DISTINCT Net FROM trn_PayRec"), "-1");
  // These rows must be there exactly once, whether they came from a step before the stop or after
  // it; a repeated step would show in the counts.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM mst_InvType WHERE Type = 'J'"), "2");
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM mst_Month"), "12");

  // A version below the range or past it runs nothing.
  for (double version : {1.0004, 1.026, 4.052}) {
    db.Execute("UPDATE mst_Setup SET Version = :v", {{":v", version}});
    const std::string before = Dump();
    EXPECT_EQ(Run(SystemStepsV1001To1025()), VersionKey(version));
    EXPECT_EQ(Dump(), before) << version;
  }
}

// A step that fails leaves the file as it was before the step, at the step's key.
// The move of the returns on files that hold them on one side only, a return
// without lines, and a file without any: each as worked out from the rule that
// a return goes to its own side as a new bill, its lines under the new key.
TEST_F(StepsV1001To1025Chain, ReturnsMoveToTheirOwnSideOnlyFromWhereTheyAre) {
  // Brings a new file to the point just before the move and adds the rows of the case. The bills
  // get ids from 10 on, so a new id on the other side cannot be mistaken for the old one.
  auto at1010 = [&](const std::string& file, const char* rows) {
    Build(file);
    ASSERT_EQ(Run(StepsBefore("1.010")), "1.010");
    db.ExecSQL(rows);
  };
  // Only the one step is run, so that later steps cannot alter the bills before they are compared.
  std::vector<TSchemaStep> step;
  for (auto& s : SystemStepsV1001To1025())
    if (s.key == "1.010") step.push_back(s);
  // Puts both headers and both line tables into one string, parted by " / ", so a bill left behind
  // or moved twice shows as clearly as a missing one. An empty table leaves just its separator,
  // which is why one expectation ends in " / ".
  auto bills = [&] {
    return Rows("SELECT 'S', mainID, Flag, BillNo1, Net FROM trn_Sale ORDER BY mainID") + " / " +
           Rows("SELECT 'P', mainID, Flag, BillNo1, Net FROM trn_Purc ORDER BY mainID") + " / " +
           Rows("SELECT 'SD', ParentID, ItemID, Quantity, xRate FROM trn_SaleDetail ORDER BY mainID") + " / " +
           Rows("SELECT 'PD', ParentID, ItemID, Quantity FROM trn_PurcDetail ORDER BY mainID");
  };

  // The fixture's own bills are sales "S" and purchases "P" by now.
  // Sale returns kept with the purchases only, one of them without lines.
  at1010("purchases.mdf",
         "INSERT INTO trn_Purc (mainID, FirmID, Flag, BillNo1, Net) VALUES (10, 5, 'R', 'SR-1', 30), "
         "(11, 5, 'R', 'SR-2', 40);"
         "INSERT INTO trn_PurcDetail (ParentID, ItemID, Quantity) VALUES (10, 1, 2), (10, 2, 3);");
  ASSERT_EQ(Run(step), "1.011");
  // Purchases 10 and 11 become sales 5 and 6, after the four present. Both lines of 10 follow to
  // parent 5, and SR-2 moves although it has no line. Their xRate is NULL, as purchase lines have
  // no such value to bring.
  EXPECT_EQ(bills(),
            "S|1|S|NULL|NULL; S|2|S|NULL|NULL; S|3|S|NULL|NULL; S|4|S|NULL|NULL; S|5|R|SR-1|30; "
            "S|6|R|SR-2|40 / P|1|P|P-1|NULL; P|2|P|P-2|NULL; P|3|P|P-3|NULL / "
            "SD|1|NULL|NULL|NULL; SD|2|NULL|NULL|NULL; SD|3|NULL|NULL|NULL; SD|4|NULL|NULL|NULL; "
            "SD|5|1|2|NULL; SD|5|2|3|NULL / ");

  // A purchase return kept with the sales, its line's xRate left behind.
  at1010("sales.mdf",
         "INSERT INTO trn_Sale (mainID, FirmID, Flag, BillNo1, Net) VALUES (10, 5, 'R', 'PR-1', 25);"
         "INSERT INTO trn_SaleDetail (ParentID, ItemID, Quantity, xRate) VALUES (10, 3, 4, 7.5);");
  ASSERT_EQ(Run(step), "1.011");
  // Sale 10 becomes purchase 4, after the three present, and its line takes 4 as its parent.
  EXPECT_EQ(bills(),
            "S|1|S|NULL|NULL; S|2|S|NULL|NULL; S|3|S|NULL|NULL; S|4|S|NULL|NULL / "
            "P|1|P|P-1|NULL; P|2|P|P-2|NULL; P|3|P|P-3|NULL; P|4|R|PR-1|25 / "
            "SD|1|NULL|NULL|NULL; SD|2|NULL|NULL|NULL; SD|3|NULL|NULL|NULL; SD|4|NULL|NULL|NULL / PD|4|3|4");
  EXPECT_EQ(ColumnsOf("trn_PurcDetail").find("xRate"), std::string::npos);

  // No return on either side: the bills stay as they are.
  at1010("none.mdf", "SELECT 1");
  const std::string before = bills();
  ASSERT_EQ(Run(step), "1.011");
  EXPECT_EQ(bills(), before);
}

TEST_F(StepsV1001To1025Chain, AFailingStepLeavesTheFileAtItsKeyUnchanged) {
  struct Case {
    const char* key;
    const char* change;    // made to the file at that key
    const char* database;  // the database's own text, shown as it is
  };
  // Each change makes its step fail after part of the work is done, since a failure at the very
  // first statement would prove nothing about undoing. In the last case last_insert_rowid() ties
  // the line to the sale just added, and the dropped column is one the move must write, so it
  // fails while copying that line.
  const Case cases[] = {
      // After the units are in, the last statement finds no table.
      {"1.014", "DROP TABLE trn_RCMDtl", "Table 'trn_RCMDtl' does not exist"},
      // After the journal tables are made, the account rename finds no table.
      {"1.012", "DROP TABLE mst_Party", "no such table: mst_Party"},
      // The move of the returns fails after the step's own statements and the
      // version: the returns stay where they were and the step runs again.
      {"1.010",
       "INSERT INTO trn_Sale (FirmID, Flag, BillNo1) VALUES (5, 'R', 'PR-1');"
       "INSERT INTO trn_SaleDetail (ParentID, ItemID) VALUES (last_insert_rowid(), 1);"
       "ALTER TABLE trn_PurcDetail DROP COLUMN ExOth4",
       "table trn_PurcDetail has no column named ExOth4"},
  };
  int n = 0;
  for (const auto& c : cases) {
    Build("fault" + std::to_string(++n) + ".mdf");
    ASSERT_EQ(Run(StepsBefore(c.key)), c.key);
    db.ExecSQL(c.change);
    // Taken after the damage is done to the file, so the comparison shows only what the failing
    // step left behind.
    const std::string before = Dump();
    // The full list is passed, yet the failing step is the first to run, as the file stands at its
    // key. The message must reach the caller exactly as the database layer worded it, with nothing
    // put around it.
    const std::string error = test::ErrorOf([&] { Run(SystemStepsV1001To1025()); });
    EXPECT_EQ(error, c.database) << c.key;
    // The version has to be undone together with the data. If it stayed at the next key, the
    // following start would pass over the step that never finished.
    EXPECT_EQ(VersionKey(ReadSchemaVersion(db)), c.key);
    EXPECT_EQ(Dump(), before) << c.key;
  }
}

}  // namespace
}  // namespace tarn
