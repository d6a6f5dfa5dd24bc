// The refill of the flexible reports' source tables from the registers' firm,
// with the rows each table must hold worked out by hand from the documents.
#include <gtest/gtest.h>

#include <algorithm>

#include "books/RegisterFixture.h"
#include "flexreports/SourceViews.h"
#include "framework/GlobalVarUnit.h"

namespace tarn {
namespace {

using test::V;

class SourceViews : public test::TRegisterFixture {
 protected:
  void SetUp() override {
    TRegisterFixture::SetUp();
    Data().ExecSQL("DELETE FROM mst_State WHERE mainID IN ('24', '27')");
    Data().ExecSQL("INSERT INTO mst_State (mainID, StateName) VALUES ('24', 'Gujarat'), ('27', 'Maharashtra')");
    cash = Account("Cash", 1, 24);
    CashAccountList = "*" + std::to_string(cash) + "*";
    lot = static_cast<int>(Row("trn_FlexMas", {{"ParentID", V(1)}, {"Description", V("Lot A")}}));
  }
  void TearDown() override {
    CashAccountList.clear();
    TRegisterFixture::TearDown();
  }
  TConnection& Flex() { return MainConnections().Conn_Flex; }
  int Fill(const std::string& view) { return FillSourceView(Data(), Flex(), view, 2024); }
  std::string Rows(const std::string& sql) { return test::RowsText(Flex(), sql); }
  int cash = 0, lot = 0;
};

TEST(MonthKey, TheFinancialYearsMonthsInOrderAndInEnglish) {
  struct TCase {
    const char* date;
    const char* key;
  };
  const TCase cases[] = {{"2024-04-15", "01-Apr"}, {"2024-04-01 10:00:00", "01-Apr"}, {"2024-12-31", "09-Dec"},
                         {"2025-01-05", "10-Jan"}, {"2025-03-31", "12-Mar"},          {"2024-09-30", "06-Sep"},
                         {"", ""},                 {"not a date", ""}};
  for (const TCase& c : cases) EXPECT_EQ(MonthKey(c.date), c.key) << c.date;
}

TEST_F(SourceViews, TheSaleViewsTakeBillsNotReturnsWithTheCashCustomersDetails) {
  // A cash sale with the customer's typed details, a customized master, cess
  // and additional cess on its line, and a transport receipt of day zero.
  const long long c1 = Voucher("trn_Sale", {{"Flag", V("S")}, {"BillDate", V("2025-01-05")}, {"BillNo1", V("C/1")},
                                            {"PartyID", V(cash)}, {"BookID", V(book)}, {"cParty", V("Walk-in Buyer")},
                                            {"cGSTIN", V("27AAAPL1234C1Z5")}, {"cStateID", V("27")},
                                            {"ExMasID1", V(lot)}, {"ExMasID2", V(0)}, {"LRDate", V("1899-12-30")},
                                            {"Amount", V(100.0)}, {"Net", V(133.0)}});
  Row("trn_SaleDetail", {{"ParentID", V(c1)}, {"ItemID", V(cotton)}, {"Quantity", V(1.0)}, {"Amount", V(100.0)},
                         {"CGSTRt", V(9.0)}, {"SGSTRt", V(9.0)}, {"IGSTRt", V(0.0)}, {"CessAmt", V(10.0)},
                         {"ACessAmt", V(5.0)}, {"Net", V(133.0)}});
  Row("trn_SaleDetail", {{"ParentID", V(c1)}, {"ItemID", V(yarn)}, {"Quantity", V(2.0)}, {"Amount", V(0.0)}});
  Data().Execute("UPDATE trn_Sale SET LRDate = '2024-04-12', LRNo = 'LR9' WHERE BillNo1 = 'S/1'");

  EXPECT_EQ(Fill("v_Sale1"), 4);
  EXPECT_EQ(Rows("SELECT BillNo1, BillDate, BillMonth, PartyName, GSTIN, StateName, BookName, AgentName, "
                 "IFNULL(LRDate, '-'), ExMas1, ExMas2, Net FROM v_Sale1 ORDER BY BillNo1"),
            "C/1|2025-01-05|10-Jan|Walk-in Buyer|27AAAPL1234C1Z5|Maharashtra|Main Book||-|Lot A||133; "
            "S/1|2024-04-10|01-Apr|Ravi Traders|24AAACR1234A1Z5|Gujarat|Main Book|Mohan|2024-04-12|||1239; "
            "S/2|2025-03-20|12-Mar|Ravi Traders|24AAACR1234A1Z5|Gujarat|Main Book|Mohan|-|||2360; "
            "S/3|2024-06-05|03-Jun|Ravi Traders|24AAACR1234A1Z5|Gujarat|Main Book|Mohan|-|||300");

  // One row per line; the bill without lines gives one row of nothing; every
  // row of the cash sale carries the customer's details.
  EXPECT_EQ(Fill("v_Sale2"), 6);
  EXPECT_EQ(Rows("SELECT BillNo1, PartyName, StateName, ItemName, Qty, GRate, CGST, Cess, Net, ExCol1 FROM v_Sale2 "
                 "ORDER BY BillNo1, ItemName"),
            "C/1|Walk-in Buyer|Maharashtra|Cotton|1|18|0|15|133|; "
            "C/1|Walk-in Buyer|Maharashtra|Yarn|2|0|0|0|0|; "
            "S/1|Ravi Traders|Gujarat|Cotton|10|18|94.5|0|1239|LOT-7; "
            "S/2|Ravi Traders|Gujarat|Cotton|15|18|0|0|1770|LOT-7; "
            "S/2|Ravi Traders|Gujarat|Yarn|5|18|0|0|590|LOT-7; "
            "S/3|Ravi Traders|Gujarat||0|0|0|0|0|");
}

// An account kept other than as a whole number is the cash account when its
// whole part is: a fraction of it is, text that is no number is not.
TEST_F(SourceViews, AnAccountKeptAsAFractionOrTextIsTheCashAccountByItsWholePart) {
  struct TCase {
    const char* no;
    TValue party;
  };
  const TCase cases[] = {{"K/1", V(cash + 0.75)}, {"K/2", V(-(cash + 0.75))}, {"K/3", V("cash")}, {"K/4", TValue{}}};
  for (const TCase& c : cases)
    Voucher("trn_Sale", {{"Flag", V("S")}, {"BillDate", V("2024-05-02")}, {"BillNo1", V(c.no)},
                         {"PartyID", c.party}, {"BookID", V(book)}, {"cParty", V("Walk-in Buyer")}});
  Fill("v_Sale1");
  EXPECT_EQ(Rows("SELECT BillNo1, PartyName FROM v_Sale1 WHERE BillNo1 LIKE 'K/%' ORDER BY BillNo1"),
            "K/1|Walk-in Buyer; K/2|; K/3|; K/4|");
}

// Values a line can hold beside the usual ones, each as the table takes its kind:
// a rate written as text that is no number is 0 (not the number it begins with),
// an amount left empty is 0, a code stored as a number is its text, an id of a
// customized master that is no number names none, and the total GST rate rounds
// its half ten-thousandth up on the decimal value.
TEST_F(SourceViews, ALinesOddValuesAreStoredAsTheirColumnsKinds) {
  const long long bill = Voucher("trn_Sale", {{"Flag", V("S")}, {"BillDate", V("2024-05-02")}, {"BillNo1", V("O/1")},
                                              {"PartyID", V(ravi)}, {"BookID", V(book)}});
  Row("trn_SaleDetail", {{"ParentID", V(bill)}, {"ItemID", V(cotton)}, {"Quantity", V(2.0)}, {"Rate", V("12abc")},
                         {"Amount", TValue{}}, {"IW_Col1", V(7.5)}, {"ExMasID1", V("x")}, {"ExMasID2", V(lot)},
                         {"CGSTRt", V(2.50005)}, {"SGSTRt", V(2.5)}, {"IGSTRt", TValue{}}, {"CessAmt", V(" 4 ")},
                         {"ACessAmt", V(1.5)}});
  Fill("v_Sale2");
  EXPECT_EQ(Rows("SELECT Qty, Rate, typeof(Rate), Amount, typeof(Amount), ExCol1, ExMas1, ExMas2, GRate, Cess, "
                 "BillMonth FROM v_Sale2 WHERE BillNo1 = 'O/1'"),
            "2|0|real|0|real|7.5||Lot A|5.0001|5.5|02-May");
}

// Lines one after another that share some of a rule's values but not all,
// or values that differ only by letter case, each get the value of their own.
TEST_F(SourceViews, NeighbouringLinesOfNearlyTheSameValuesEachGetTheirOwn) {
  const long long bill = Voucher("trn_Sale", {{"Flag", V("S")}, {"BillDate", V("2024-07-09")}, {"BillNo1", V("N/1")},
                                              {"PartyID", V(ravi)}, {"BookID", V(book)}});
  struct TLine {
    double cgst, sgst, igst;
    TValue exMas;
  };
  const TLine lines[] = {{2.5, 2.5, 0, V(lot)}, {2.5, 2.5, 0, V(lot)}, {2.5, 9, 0, TValue{}},
                         {2.5, 2.5, 0.25, V(lot)}, {2.5, 2.5, 0, V(0)}, {0, 0, 0, V(lot)}};
  for (const TLine& l : lines)
    Row("trn_SaleDetail", {{"ParentID", V(bill)}, {"ItemID", V(cotton)}, {"Quantity", V(1.0)},
                           {"CGSTRt", V(l.cgst)}, {"SGSTRt", V(l.sgst)}, {"IGSTRt", V(l.igst)}, {"ExMasID1", l.exMas}});
  Fill("v_Sale2");
  EXPECT_EQ(Rows("SELECT GRate, ExMas1 FROM v_Sale2 WHERE BillNo1 = 'N/1' ORDER BY rowid"),
            "5|Lot A; 5|Lot A; 11.5|; 5.25|Lot A; 5|; 0|Lot A");

  Data().ExecSQL("UPDATE mst_Item SET HSNCode = '', SACCode = '9988', IsAccount = 'Yes'");
  Data().Execute("UPDATE mst_Item SET SACCode = '9989', IsAccount = 'yes' WHERE mainID = :id", {{":id", V(yarn)}});
  EXPECT_EQ(Fill("v_Mas_Item"), 2);
  EXPECT_EQ(Rows("SELECT ItemName, HSNCode, IsStock FROM v_Mas_Item ORDER BY rowid"), "Cotton|9988|Yes; Yarn|9989|No");
}

// The report file may hold tables of the firm-year file's names (a copy made
// by hand, an old version's working table): the refill reads the firm-year file's own.
TEST_F(SourceViews, TheRefillReadsTheFirmYearFileNotTablesOfTheSameNamesInTheReportFile) {
  Flex().ExecSQL("CREATE TABLE mst_Party (mainID INTEGER PRIMARY KEY, PartyName TEXT, StateID TEXT, GSTIN TEXT)");
  Flex().Execute("INSERT INTO mst_Party (mainID, PartyName) VALUES (:id, 'Stale Copy')", {{":id", V(ravi)}});
  EXPECT_EQ(Fill("v_Sale1"), 3);
  EXPECT_EQ(Rows("SELECT DISTINCT PartyName FROM v_Sale1"), "Ravi Traders");
  // And the firm-year file is let go again: the report file names only its own.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM pragma_database_list WHERE name NOT IN ('main', 'temp')"), "0");
  Flex().ExecSQL("DROP TABLE mst_Party");
}

TEST_F(SourceViews, PurchasesServicesJobWorkAndChallansEachInTheirOwnViews) {
  EXPECT_EQ(Fill("v_Purchase1"), 2);  // not the return PR/1
  EXPECT_EQ(Rows("SELECT BillNo1, BillMonth, Net FROM v_Purchase1 ORDER BY BillNo1"), "P/1|02-May|5900; P/2|06-Sep|944");
  EXPECT_EQ(Fill("v_Purchase2"), 2);
  EXPECT_EQ(Fill("v_Service1"), 1);
  EXPECT_EQ(Fill("v_Service2"), 1);
  EXPECT_EQ(Rows("SELECT BillNo1, BillMonth, ItemName, GRate, IGST, ExCol1, SACCode FROM v_Service2"),
            "V/1|10-Jan|Yarn|18|162|JC-3|");
  EXPECT_EQ(Fill("v_Job1"), 2);  // every job-work bill
  EXPECT_EQ(Fill("v_Job2"), 2);
  EXPECT_EQ(Rows("SELECT BillNo1, ItemName, Qty FROM v_Job2 ORDER BY BillNo1"), "J/1|Cotton|6; J/2||0");

  // A job-work issue of 100 with 60 received and 2.5 wasted, a branch transfer
  // and a general challan; the challans of the fixture have no type.
  const long long issue = Voucher("trn_DC", {{"Tag", V("I")}, {"Type", V("JOBW")}, {"BillNo1", V("JW/1")},
                                             {"BillDate", V("2024-08-08")}, {"PartyID", V(cash)}, {"oBillDt", V("2024-08-01")}});
  Row("trn_DCDtl", {{"ParentID", V(issue)}, {"ItemID", V(cotton)}, {"Quantity", V(100.0)}, {"rQty", V(60.0)},
                    {"wQty", V(2.5)}, {"ExMasID1", V(lot)}});
  Voucher("trn_DC", {{"Tag", V("I")}, {"Type", V("BTRA")}, {"BillNo1", V("BT/1")}, {"BillDate", V("2024-08-09")}});
  const long long general = Voucher("trn_DC", {{"Tag", V("G")}, {"BillNo1", V("G/1")}, {"BillDate", V("2024-10-02")},
                                               {"PartyID", V(ravi)}, {"Amount", V(50.0)}, {"Net", V(50.0)}});
  Row("trn_DCDtl", {{"ParentID", V(general)}, {"ItemID", V(yarn)}, {"Quantity", V(5.0)}, {"Rate", V(10.0)},
                    {"CGSTRt", V(2.5)}, {"SGSTRt", V(2.5)}});
  EXPECT_EQ(Fill("v_DC_Iss1"), 1);
  // A cash account's challan keeps the account's own name.
  EXPECT_EQ(Rows("SELECT BillNo1, BillMonth, PartyName, oBillDate FROM v_DC_Iss1"), "JW/1|05-Aug|Cash|2024-08-01");
  EXPECT_EQ(Fill("v_DC_Iss2"), 1);
  EXPECT_EQ(Rows("SELECT BillNo1, Qty, rQty, wQty, bQty, ExMas1 FROM v_DC_Iss2"), "JW/1|100|60|2.5|37.5|Lot A");
  EXPECT_EQ(Fill("v_DC_Rec1"), 0);
  EXPECT_EQ(Fill("v_DC_BT1"), 1);
  EXPECT_EQ(Fill("v_DC_BT2"), 1);
  EXPECT_EQ(Rows("SELECT BillNo1, IFNULL(ItemName, ''), bQty FROM v_DC_BT2"), "BT/1||0");
  EXPECT_EQ(Fill("v_DC_Gen1"), 1);
  EXPECT_EQ(Rows("SELECT CNo, CDate, CMonth, PartyName, Net FROM v_DC_Gen1"), "G/1|2024-10-02|07-Oct|Ravi Traders|50");
  EXPECT_EQ(Fill("v_DC_Gen2"), 1);
  EXPECT_EQ(Rows("SELECT CNo, ItemName, Qty, Rate, GRate FROM v_DC_Gen2"), "G/1|Yarn|5|10|5");
}

TEST_F(SourceViews, VouchersJournalsAndMastersAsTheirRulesSay) {
  EXPECT_EQ(Fill("v_Pay"), 1);
  EXPECT_EQ(Rows("SELECT Bank, VouNo, VouDate, VouMonth, OppAcc, Amt FROM v_Pay"), "HDFC Bank|P1|2024-04-20|01-Apr|Rent A/c.|7000");
  EXPECT_EQ(Fill("v_Rec"), 2);  // both categories
  EXPECT_EQ(Rows("SELECT VouNo, VouMonth, AgentName, Amt FROM v_Rec ORDER BY VouNo"), "R1|01-Apr|Mohan|1000; R2|05-Aug||500");

  // Journals 7, 9 and 12 with 2, 3 and 2 account lines (and a tax line), and one of tax lines only.
  Data().ExecSQL("DELETE FROM trn_JrnlDtl; DELETE FROM trn_Jrnl");
  for (const auto& [id, no, lines] : std::vector<std::tuple<int, int, int>>{{12, 40, 2}, {7, 50, 2}, {9, 30, 3}, {15, 60, 0}}) {
    Row("trn_Jrnl", {{"mainID", V(id)}, {"FirmID", V(1)}, {"FinYearID", V(2024)}, {"InvTypeID", V("JV")},
                     {"SrNo", V(no)}, {"TrDate", V("2024-06-01")}});
    for (int l = 0; l < lines; ++l)
      Row("trn_JrnlDtl", {{"ParentID", V(id)}, {"Type", V("D")}, {"DrCr", V(l == 0 ? "D" : "C")},
                          {"PartyID", V(l == 0 ? rent : ravi)}, {"Debit", V(l == 0 ? 100.0 : 0.0)},
                          {"Credit", V(l == 0 ? 0.0 : 50.0)}});
    Row("trn_JrnlDtl", {{"ParentID", V(id)}, {"Type", V("T")}, {"DrCr", V("D")}, {"PartyID", V(rent)}});
  }
  EXPECT_EQ(Fill("v_Journal"), 7);
  EXPECT_EQ(Rows("SELECT SrNo, JNo FROM v_Journal ORDER BY rowid"), "1|50; 1|50; 2|30; 2|30; 2|30; 3|40; 3|40");
  EXPECT_EQ(Rows("SELECT DISTINCT VouType, JDate, DrCr, Account, Debit, Credit FROM v_Journal ORDER BY DrCr"),
            "JV|2024-06-01|C|Ravi Traders|0|50; JV|2024-06-01|D|Rent A/c.|100|0");

  // The opening of the open year only; none of it stays empty.
  Row("mst_ItemOp", {{"ItemID", V(cotton)}, {"FinYearID", V(2024)}, {"Opening", V(12.5)}});
  Row("mst_ItemOp", {{"ItemID", V(yarn)}, {"FinYearID", V(2023)}, {"Opening", V(40.0)}});
  Data().Execute("UPDATE mst_Item SET SACCode = '9988', HSNCode = '', IsAccount = 'Yes' WHERE mainID = :id", {{":id", V(yarn)}});
  EXPECT_EQ(Fill("v_Mas_Item"), 2);
  EXPECT_EQ(Rows("SELECT ItemName, HSNCode, IsStock, IFNULL(Opening, '(none)') FROM v_Mas_Item ORDER BY ItemName"),
            "Cotton|5201|No|12.5; Yarn|9988|Yes|(none)");
  EXPECT_GE(Fill("v_Mas_Party"), 4);
  EXPECT_EQ(Rows("SELECT PartyName, CityName, StateName, GSTIN FROM v_Mas_Party WHERE PartyName = 'Ravi Traders'"),
            "Ravi Traders|Surat|Gujarat|24AAACR1234A1Z5");
}

TEST_F(SourceViews, AHostileNameIsCopiedAsTextAndAFailedRefillLeavesTheLastOne) {
  const std::string hostile = "O'Neil \"Best\"'); DELETE FROM v_Sale1; --";
  Data().Execute("UPDATE mst_Party SET PartyName = :n WHERE mainID = :id", {{":n", hostile}, {":id", V(ravi)}});
  EXPECT_EQ(Fill("v_Sale1"), 3);
  EXPECT_EQ(Rows("SELECT COUNT(*), MIN(PartyName) FROM v_Sale1"), "3|" + hostile);

  // The third row fails: the table keeps the three rows of the refill before.
  Data().Execute("UPDATE mst_Party SET PartyName = 'Ravi Traders' WHERE mainID = :id", {{":id", V(ravi)}});
  Flex().ExecSQL("CREATE TEMP TRIGGER refuse BEFORE INSERT ON v_Sale1 WHEN (SELECT COUNT(*) FROM v_Sale1) = 2 "
                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  const std::string error = test::ErrorOf([&] { Fill("v_Sale1"); });
  EXPECT_NE(error.find("disk full"), std::string::npos) << error;
  EXPECT_EQ(Rows("SELECT COUNT(*), MIN(PartyName) FROM v_Sale1"), "3|" + hostile);
  Flex().ExecSQL("DROP TRIGGER refuse");

  // A name that is not exactly one of the tables empties nothing.
  for (const char* name : {"v_sale1", "V_SALE1", "v_Sale3", "_Detail", ""}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(Fill(name), std::invalid_argument);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM v_Sale1"), "3");
  }
  EXPECT_EQ(SourceViewNames().size(), 24u);
}

TEST_F(SourceViews, ProgressCountsTheRowsAsTheyAreStored) {
  std::vector<std::string> told;
  FillSourceView(Data(), Flex(), "v_Sale2", 2024, [&](int rows, int row) {
    told.push_back(std::to_string(rows) + "/" + std::to_string(row));
  });
  EXPECT_EQ(told, (std::vector<std::string>{"4/1", "4/2", "4/3", "4/4"}));
}

// A table made in parts at once holds the rows of one go: the same rows, each
// value of the same kind, in the same order, whatever the number of parts
// (a run of bills deleted leaves a part with none; more parts than the
// connection can attach are made in as many as it can), and the caller is
// told every row made.
TEST_F(SourceViews, ATableMadeInPartsIsTheTableMadeInOneGo) {
  const TValue parties[] = {V(cash), V(ravi), V(cash + 0.75), V("cash"), TValue{}};
  for (int b = 0; b < 10; ++b) {
    const long long bill =
        Voucher("trn_Sale", {{"Flag", V(b % 4 == 3 ? "R" : "S")}, {"BillDate", V(b % 2 ? "2025-02-11" : "2024-08-30")},
                             {"BillNo1", TValue{"P/" + std::to_string(b)}}, {"PartyID", parties[b % 5]}, {"BookID", V(book)},
                             {"cParty", V("Walk-in Buyer")}, {"cStateID", V("27")}, {"ExMasID1", V(b % 3 ? lot : 0)}});
    for (int l = 0; l < b % 3; ++l)
      Row("trn_SaleDetail", {{"ParentID", V(bill)}, {"ItemID", V(l ? yarn : cotton)}, {"Quantity", V(1.0 + l)},
                             {"Rate", l ? V("12abc") : V(4.5)}, {"Amount", l ? TValue{} : V(4.5)},
                             {"CGSTRt", V(2.5)}, {"SGSTRt", V(2.50005)}, {"IW_Col1", V(7.5 * b)},
                             {"CessAmt", V(" 4 ")}, {"ACessAmt", V(1.0 * l)}});
  }
  Data().ExecSQL("DELETE FROM trn_SaleDetail WHERE ParentID IN (SELECT mainID FROM trn_Sale WHERE BillNo1 IN "
                 "('P/4', 'P/5', 'P/6', 'P/7'))");
  Data().ExecSQL("DELETE FROM trn_Sale WHERE BillNo1 IN ('P/4', 'P/5', 'P/6', 'P/7')");
  std::string every;
  Flex().ForEachRow("SELECT name FROM pragma_table_info('v_Sale2') ORDER BY cid", {},
                    [&](const auto&, const std::vector<TValue>& v) {
                      const std::string name = "\"" + ValueToString(v[0]) + "\"";
                      every += (every.empty() ? "" : " || '|' || ") + ("typeof(" + name + ") || quote(" + name + ")");
                    });
  const std::string table = "SELECT rowid || '|' || " + every + " FROM v_Sale2 ORDER BY rowid";
  const int rows = FillSourceView(Data(), Flex(), "v_Sale2", 2024, {}, 1);
  const std::string inOneGo = Rows(table);
  ASSERT_GE(rows, 10);
  for (int parts : {2, 3, 4, 8, 12}) {
    SCOPED_TRACE(parts);
    Flex().ExecSQL("DELETE FROM v_Sale2");
    std::vector<int> told;
    EXPECT_EQ(FillSourceView(Data(), Flex(), "v_Sale2", 2024, [&](int of, int row) {
      EXPECT_EQ(of, rows);
      told.push_back(row);
    }, parts), rows);
    EXPECT_EQ(Rows(table), inOneGo);
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), rows);
  }

  // A refill in parts that fails as the rows go in leaves the table as it was.
  Flex().ExecSQL("CREATE TEMP TRIGGER refuse BEFORE INSERT ON v_Sale2 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  const std::string error = test::ErrorOf([&] { FillSourceView(Data(), Flex(), "v_Sale2", 2024, {}, 3); });
  EXPECT_NE(error.find("disk full"), std::string::npos) << error;
  Flex().ExecSQL("DROP TRIGGER refuse");
  EXPECT_EQ(Rows(table), inOneGo);
}

}  // namespace
}  // namespace tarn
