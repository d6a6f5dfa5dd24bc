// The process challans' rules on stored rows: the challan numbers of a
// process's series, a receive challan's figures written onto the issued
// lines and takas and taken back, and the carry of the previous year's
// pending challans into the open year.
#include "industry/ProcessRules.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/Errors.h"
#include "testsupport/FirmYearFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

class ProcessRules : public test::TFirmYearFixture {
 protected:
  std::string Rows(const std::string& sql) { return test::RowsText(Data(), sql); }
  static long long Insert(TConnection& db, const std::string& sql, const TParams& params = {}) {
    db.Execute(sql, params);
    return db.LastInsertRowId();
  }
};

TEST_F(ProcessRules, ChallanNumbersFollowTheProcessSeriesPerProcessAndTag) {
  struct TCase {
    const char *preCode, *preSep, *sufCode, *sufSep;
    long long cno;
    const char* printed;
  };
  for (const TCase& c : {TCase{"DY", "/", "", "/", 7, "DY/7"}, TCase{"", "/", "A", "-", 7, "7-A"},
                         TCase{"PR", "-", "X", "_", 12, "PR-12_X"}, TCase{"", "/", "", "/", 3, "3"}}) {
    TProcessOptions p;
    p.preCode = c.preCode;
    p.preSep = c.preSep;
    p.sufCode = c.sufCode;
    p.sufSep = c.sufSep;
    EXPECT_EQ(ComposeProcessChallanNo(p, c.cno), c.printed);
  }
  const long long dyeing = Insert(Data(), "INSERT INTO mst_Prc (FirmID, Description, PreCode, PreSep, IsTaka, IsBroker,"
                                          " IsExCol2, ColName2, Type) VALUES (1, 'Dyeing', 'DY', '/', 'Yes', 'No', 'Yes', 'Shade', 2)");
  const long long printing = Insert(Data(), "INSERT INTO mst_Prc (FirmID, Description) VALUES (1, 'Printing')");
  const TProcessOptions read = ReadProcessOptions(Data(), dyeing);
  EXPECT_EQ(ComposeProcessChallanNo(read, 4), "DY/4");
  EXPECT_TRUE(read.takas);
  EXPECT_FALSE(read.broker);
  EXPECT_TRUE(read.exCol[1]);
  EXPECT_EQ(read.colName[1], "Shade");
  EXPECT_EQ(read.type, 2);
  // Normal challans 1 and 5 of dyeing; an opening challan 9 of its own series; an old challan without a tag.
  for (auto [cno, tag] : {std::pair{1, "''"}, std::pair{5, "NULL"}, std::pair{9, "'O'"}})
    Data().ExecSQL("INSERT INTO trd_I (FirmID, FinYearID, PrcID, CNo, CNo1, Tag) VALUES (1, 2024, " +
                   std::to_string(dyeing) + ", " + std::to_string(cno) + ", 'DY/" + std::to_string(cno) + "', " + tag +
                   ")");
  EXPECT_EQ(NextProcessChallanNo(Data(), 1, 2024, dyeing, ""), 6);
  EXPECT_EQ(NextProcessChallanNo(Data(), 1, 2024, dyeing, "O"), 10);
  EXPECT_EQ(NextProcessChallanNo(Data(), 1, 2024, printing, ""), 1);
  EXPECT_EQ(NextProcessChallanNo(Data(), 2, 2024, dyeing, ""), 1);
  EXPECT_TRUE(ProcessChallanNoTaken(Data(), "DY/5", 1, 2024, dyeing, "", 0));
  EXPECT_FALSE(ProcessChallanNoTaken(Data(), "DY/5", 1, 2024, dyeing, "O", 0));
  EXPECT_FALSE(ProcessChallanNoTaken(Data(), "DY/5", 1, 2024, printing, "", 0));
  const long long own = std::get<long long>(Data().Scalar("SELECT mainID FROM trd_I WHERE CNo = 5"));
  EXPECT_FALSE(ProcessChallanNoTaken(Data(), "DY/5", 1, 2024, dyeing, "", own));
}

// A receive challan's figures go onto the issued side and come off it whole,
// empty figures counting as nothing; a taka row without an issued taka is
// passed over, and the takas of a process that keeps none are only kept.
TEST_F(ProcessRules, AReceiptIsAddedToTheIssuedSideAndTakenBackWhole) {
  const long long takaProcess = Insert(Data(), "INSERT INTO mst_Prc (FirmID, Description, IsTaka) VALUES (1, 'Dyeing', 'Yes')");
  const long long lineProcess = Insert(Data(), "INSERT INTO mst_Prc (FirmID, Description, IsTaka) VALUES (1, 'Washing', 'No')");
  const long long issue = Insert(Data(), "INSERT INTO trd_I (FirmID, FinYearID, CNo1, Tag) VALUES (1, 2024, 'DY/1', '')");
  const long long line = Insert(Data(), "INSERT INTO trd_IDtl (ParentID, SrNo, Taka, Meter, oTaka, oMeter, oWaste)"
                                        " VALUES (:p, 1, 2, 100, NULL, NULL, 2.5)",
                                {{":p", TValue{issue}}});
  const long long taka1 = Insert(Data(), "INSERT INTO trd_ITkd (ParentID, SrNo, TakaNo, Meter) VALUES (:p, 1, 1, 60.125)",
                                 {{":p", TValue{issue}}});
  const long long taka2 = Insert(Data(), "INSERT INTO trd_ITkd (ParentID, SrNo, TakaNo, Meter, oMeter, oWaste)"
                                         " VALUES (:p, 1, 2, 39.875, 0, 0)",
                                 {{":p", TValue{issue}}});
  const long long receive = Insert(Data(), "INSERT INTO trd_R (FirmID, FinYearID, PrcID) VALUES (1, 2024, :prc)",
                                   {{":prc", TValue{takaProcess}}});
  Data().Execute("INSERT INTO trd_RDtl (ParentID, SrNo, LinkID, Taka, Meter, Waste) VALUES (:p, 1, :l, 2, 97.3, 0.2)",
                 {{":p", TValue{receive}}, {":l", TValue{line}}});
  for (auto [link, meter, waste] : {std::tuple{taka1, 58.1, 0.2}, std::tuple{taka2, 39.2, 0.0}, std::tuple{0LL, 5.0, 0.0}})
    Data().Execute("INSERT INTO trd_RTkd (ParentID, SrNo, LinkID, Meter, Waste) VALUES (:p, 1, :l, :m, :w)",
                   {{":p", TValue{receive}}, {":l", TValue{link}}, {":m", TValue{meter}}, {":w", TValue{waste}}});
  const std::string issued = "SELECT oTaka, oMeter, oWaste FROM trd_IDtl";
  const std::string takas = "SELECT TakaNo, oMeter, oWaste FROM trd_ITkd ORDER BY TakaNo";
  ApplyReceipt(Data(), receive, +1);
  EXPECT_EQ(Rows(issued), "2|97.3|2.7");
  EXPECT_EQ(Rows(takas), "1|58.1|0.2; 2|39.2|0");
  ApplyReceipt(Data(), receive, +1);
  EXPECT_EQ(Rows(issued), "4|194.6|2.9");
  ApplyReceipt(Data(), receive, -1);
  ApplyReceipt(Data(), receive, -1);
  EXPECT_EQ(Rows(issued), "0|0|2.5");
  EXPECT_EQ(Rows(takas), "1|0|0; 2|0|0");
  EXPECT_TRUE(ProcessChallanReceived(Data(), issue));  // its own waste still booked
  Data().Execute("UPDATE trd_R SET PrcID = :prc", {{":prc", TValue{lineProcess}}});
  ApplyReceipt(Data(), receive, +1);
  EXPECT_EQ(Rows(issued), "2|97.3|2.7");
  EXPECT_EQ(Rows(takas), "1|0|0; 2|0|0");
}

// The previous year's file beside the open year's, written as that year's forms wrote it.
class ProcessCarry : public ProcessRules {
 protected:
  void SetUp() override {
    ProcessRules::SetUp();
    previousFile = PreviousYearDataFile(dir.path(), CurrentFinYearID, CurrentFirmID);
    std::filesystem::create_directories(previousFile.parent_path());
    Data().CopyTo(previousFile);
    previous.Open(previousFile, true);
    dyeing = Insert(Data(), "INSERT INTO mst_Prc (FirmID, Description, PreCode, PreSep) VALUES (1, 'Dyeing', 'DY', '/')");
    printing = Insert(Data(), "INSERT INTO mst_Prc (FirmID, Description, PreCode, PreSep) VALUES (1, 'Printing', 'DY', '/')");
  }
  void TearDown() override {
    previous.Close();
    ProcessRules::TearDown();
  }
  long long Challan(TConnection& db, long long prc, long long cno, const std::string& date, const std::string& tag,
                    long long broker = 0) {
    return Insert(db,
                  "INSERT INTO trd_I (FirmID, FinYearID, PartyID, PrcID, CNo, CNo1, CDate, BrokerID, Taka, Meter,"
                  " Remark1, Tag) VALUES (1, 2023, 40, :prc, :cno, :cno1, :d, :b, 99, 999, 'by lorry', :t)",
                  {{":prc", TValue{prc}}, {":cno", TValue{cno}}, {":cno1", TValue{"DY/" + std::to_string(cno)}},
                   {":d", TValue{date}}, {":b", TValue{broker}}, {":t", TValue{tag}}});
  }
  // A line; received figures as text so that an empty one stays empty.
  static void Line(TConnection& db, long long challan, long long srNo, long long takas, double meters,
                   const std::string& received) {
    db.ExecSQL("INSERT INTO trd_IDtl (ParentID, SrNo, ItemID, ExCol1, Taka, Meter, oTaka, oMeter, oWaste, IsSelect)"
               " VALUES (" + std::to_string(challan) + ", " + std::to_string(srNo) + ", 7, 'navy', " +
               std::to_string(takas) + ", " + std::to_string(meters) + ", " + received + ", 1)");
  }
  static void Taka(TConnection& db, long long challan, long long srNo, long long takaNo, double meters,
                   double received) {
    db.ExecSQL("INSERT INTO trd_ITkd (ParentID, SrNo, TakaNo, LotNo, Meter, oMeter, oWaste) VALUES (" +
               std::to_string(challan) + ", " + std::to_string(srNo) + ", " + std::to_string(takaNo) + ", 'L1', " +
               std::to_string(meters) + ", " + std::to_string(received) + ", 0)");
  }
  // Last year: DY/1 of dyeing, 10 takas of 500 m with 8 takas, 390 m and 10 m
  // waste back (its takas 9 and 10 still out) and a line of 0.4 m pending;
  // DY/2 of dyeing, a line nothing was written back to; DY/3 settled; DY/1 of
  // printing, a line of 40 m with its broker.
  void StoreLastYear() {
    const long long one = Challan(previous, dyeing, 1, "2024-02-10", "");
    Line(previous, one, 1, 10, 500, "8, 390, 10");
    for (int t = 1; t <= 10; ++t) Taka(previous, one, 1, t, 50, t <= 8 ? 50 : 0);
    Line(previous, one, 2, 1, 10, "0, 9.6, 0");
    const long long two = Challan(previous, dyeing, 2, "2024-03-01", "O");
    Line(previous, two, 1, 3, 30, "NULL, NULL, NULL");
    const long long three = Challan(previous, dyeing, 3, "2024-03-05", "");
    Line(previous, three, 1, 2, 50, "2, 45, 5");
    const long long other = Challan(previous, printing, 1, "2024-03-10", "", 12);
    Line(previous, other, 1, 4, 40, "0, 0, 0");
  }
  std::string Openings() {
    return Rows("SELECT PrcID = " + std::to_string(dyeing) +
                ", CNo, CNo1, CDate, PartyID, ifnull(BrokerID, '-'), Taka, Meter, Remark1, FinYearID FROM trd_I"
                " WHERE Tag = 'O' ORDER BY 1, CNo");
  }
  std::string OpeningLines() {
    return Rows("SELECT c.CNo1, c.PrcID = " + std::to_string(dyeing) +
                ", d.SrNo, d.ItemID, d.ExCol1, d.Taka, d.Meter, d.oTaka, d.oMeter, d.oWaste, d.IsSelect"
                " FROM trd_IDtl d JOIN trd_I c ON c.mainID = d.ParentID WHERE c.Tag = 'O' ORDER BY 2, c.CNo, d.SrNo");
  }
  std::string OpeningTakas() {
    return Rows("SELECT c.CNo1, t.SrNo, t.TakaNo, t.Meter, t.oMeter, t.oWaste, ifnull(t.LotNo, '-')"
                " FROM trd_ITkd t JOIN trd_I c ON c.mainID = t.ParentID WHERE c.Tag = 'O' ORDER BY c.PrcID, t.TakaNo");
  }
  std::filesystem::path previousFile;
  TConnection previous;
  long long dyeing = 0, printing = 0;
};

// Worked out from last year's rows: DY/1 keeps 10 - 8 = 2 takas and
// 500 - 390 - 10 = 100 m on its first line and drops the second (0.4 m);
// DY/2 carries all of its 30 m and 3 takas; DY/3 is settled; printing's DY/1
// carries its 40 m with its broker. Only takas 9 and 10 are still out.
const char* const kCarriedChallans =
    "0|1|DY/1|2024-03-10|40|12|4|40|by lorry|2024; "
    "1|1|DY/1|2024-02-10|40|-|2|100|by lorry|2024; "
    "1|2|DY/2|2024-03-01|40|-|3|30|by lorry|2024";
const char* const kCarriedLines =
    "DY/1|0|1|7|navy|4|40|0|0|0|0; "
    "DY/1|1|1|7|navy|2|100|0|0|0|0; "
    "DY/2|1|1|7|navy|3|30|0|0|0|0";
const char* const kCarriedTakas = "DY/1|1|9|50|0|0|-; DY/1|1|10|50|0|0|-";

TEST_F(ProcessCarry, PendingChallansComeWithTheirPendingLinesAndTakasAndTwiceGivesTheSame) {
  StoreLastYear();
  // An opening challan nothing was received against goes; a normal challan of the year stays.
  const long long stale = Challan(Data(), dyeing, 7, "2024-03-30", "O");
  Data().ExecSQL("UPDATE trd_I SET FinYearID = 2024");
  Line(Data(), stale, 1, 1, 10, "0, 0, 0");
  const long long normal = Challan(Data(), dyeing, 1, "2024-05-01", "");
  Data().ExecSQL("UPDATE trd_I SET FinYearID = 2024");
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    const TProcessCarry c = CarryPendingProcessChallans(Data(), previousFile, 1, 2024);
    EXPECT_EQ(c.carried, 3);
    EXPECT_EQ(c.kept, 0);
    EXPECT_EQ(c.removed, run == 1 ? 1 : 3);
    EXPECT_EQ(Openings(), kCarriedChallans);
    EXPECT_EQ(OpeningLines(), kCarriedLines);
    EXPECT_EQ(OpeningTakas(), kCarriedTakas);
  }
  EXPECT_EQ(Rows("SELECT Tag, CNo1 FROM trd_I WHERE mainID = " + std::to_string(normal)), "|DY/1");
  EXPECT_EQ(Rows("SELECT count(*) FROM trd_IDtl WHERE ParentID = " + std::to_string(stale)), "0");
  // Last year's file is read, never written.
  EXPECT_EQ(test::RowsText(previous, "SELECT count(*), sum(Taka) FROM trd_I"), "4|396");
}

TEST_F(ProcessCarry, AnOpeningWithReceiptsStaysAndShadowsOnlyItsOwnProcessAndNumber) {
  StoreLastYear();
  CarryPendingProcessChallans(Data(), previousFile, 1, 2024);
  // 0.01 m came back against the carried DY/1 of dyeing: it stays as it is.
  Data().ExecSQL("UPDATE trd_IDtl SET oMeter = 0.01 WHERE ParentID = (SELECT mainID FROM trd_I WHERE Tag = 'O' AND"
                 " CNo1 = 'DY/1' AND PrcID = " + std::to_string(dyeing) + ")");
  const std::string kept = Rows("SELECT mainID, Taka, Meter FROM trd_I WHERE Tag = 'O' AND PrcID = " +
                                std::to_string(dyeing) + " AND CNo1 = 'DY/1'");
  const TProcessCarry c = CarryPendingProcessChallans(Data(), previousFile, 1, 2024);
  EXPECT_EQ(c.kept, 1);
  EXPECT_EQ(c.removed, 2);
  EXPECT_EQ(c.carried, 2);
  EXPECT_EQ(Rows("SELECT mainID, Taka, Meter FROM trd_I WHERE Tag = 'O' AND PrcID = " + std::to_string(dyeing) +
                 " AND CNo1 = 'DY/1'"),
            kept);
  // Printing's DY/1 is another challan: it is carried again beside the kept one.
  EXPECT_EQ(Openings(), kCarriedChallans);
  EXPECT_EQ(Rows("SELECT count(*) FROM trd_IDtl WHERE oMeter > 0"), "1");
}

TEST_F(ProcessCarry, ALastYearFileThatCannotBeReadChangesNothing) {
  const long long stale = Challan(Data(), dyeing, 7, "2024-03-30", "O");
  Line(Data(), stale, 1, 1, 10, "0, 0, 0");
  const std::string before = test::DatabaseDump(Data());
  previous.Close();
  std::ofstream(previousFile, std::ios::binary | std::ios::trunc) << std::string(8192, 'x');
  EXPECT_THROW(CarryPendingProcessChallans(Data(), previousFile, 1, 2024), EDatabaseError);
  EXPECT_EQ(test::DatabaseDump(Data()), before);
}

}  // namespace
}  // namespace tarn
