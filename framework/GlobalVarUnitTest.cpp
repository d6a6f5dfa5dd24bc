/*
 * Checks the group-family lists built from the group and account tables, the membership tests on
 * identifier lists, the bounds of a financial year, the firm's header texts and the reset of the
 * default account identifiers. The fixture opens a database in a scratch directory on the shared
 * connection; its tests insert rows, call BuildGroupFamilies and then read the global lists it
 * fills. Those lists and the default identifiers outlive a test, so the two tests that write them
 * by hand put them back before they end.
 */
#include "framework/GlobalVarUnit.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/MainConnections.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

// A data file with the groups and accounts the families are built from.
class GroupFamilies : public ::testing::Test {
 protected:
  void SetUp() override {
    MainConnections().Conn_Data.Open(dir / "1.mdf");
    MainConnections().Conn_Data.ExecSQL(
        "CREATE TABLE mst_Group (mainID INTEGER PRIMARY KEY AUTOINCREMENT, GroupName TEXT COLLATE NOCASE,"
        " ParentID INTEGER);"
        "CREATE TABLE mst_Party (mainID INTEGER PRIMARY KEY AUTOINCREMENT, PartyName TEXT COLLATE NOCASE,"
        " PartyGroupID INTEGER);");
  }
  // The connection is shared, so it is closed here for the next test to open its own file; dir is
  // a member and is destroyed after this has run.
  void TearDown() override { MainConnections().Conn_Data.Close(); }
  // The identifier is given, not left to AUTOINCREMENT, because the families are recognised by
  // fixed group numbers.
  void Group(int id, int parent) {
    MainConnections().Conn_Data.Execute("INSERT INTO mst_Group (mainID, GroupName, ParentID) VALUES (:id, :n, :p)",
                                        {{":id", id}, {":n", "G" + std::to_string(id)}, {":p", parent}});
  }
  // The accounts all have the name 'P', so a test can tell them apart by identifier alone. The
  // group need not exist: the table declares no foreign key.
  void Party(int id, int group) {
    MainConnections().Conn_Data.Execute("INSERT INTO mst_Party (mainID, PartyName, PartyGroupID) VALUES (:id, 'P', :g)",
                                        {{":id", id}, {":g", group}});
  }
  test::TScratchDir dir;
};

TEST_F(GroupFamilies, ReservedGroupsAndTheirDirectSubGroupsJoin) {
  // Parent -1 matches no row, so these groups stand at the top.
  for (int id : {1, 2, 18, 19, 22, 25, 26, 42, 43}) Group(id, -1);
  Group(122, 22);   // sub-group of cash
  Group(200, 122);  // its sub-group: not found through the grandparent
  Group(130, 42);
  Party(12, 22);
  Party(15, 122);
  // Its group 200 is outside the cash family, so the account must stay out too, although 22 is two
  // levels up.
  Party(16, 200);
  Party(17, 1);
  BuildGroupFamilies();
  EXPECT_EQ(CashGroupIDs, "22,122");
  // The reserved groups come first and the sub-group last: 130 follows 43 although its parent is
  // 42.
  EXPECT_EQ(OutstandingGroupIDs, "25,26,42,43,130");
  EXPECT_EQ(GroupIDs_42, "42,130");
  EXPECT_EQ(GroupIDs_25_26_43, "25,26,43");
  EXPECT_EQ(BankGroupIDs, "18,19");
  // Groups 4 and 11 have no row here, and a reserved number without a row is left out.
  EXPECT_EQ(GroupIDs_1_4_11, "1");
  EXPECT_EQ(GroupIDs_29, "");
  EXPECT_EQ(CashAccountList, "*12*15*");
  EXPECT_TRUE(IsCashGroup(122));
  EXPECT_FALSE(IsCashGroup(200));
  EXPECT_FALSE(IsCashGroup(2));
  EXPECT_TRUE(IsOutstandingGroup(42));
  EXPECT_TRUE(IsGroupFamily_42(42));
  EXPECT_TRUE(IsGroupFamily_25_26_43(25));
  EXPECT_FALSE(IsGroupFamily_25_26_43(42));
  EXPECT_TRUE(IsCashAccount(15));
  EXPECT_FALSE(IsCashAccount(16));
  // Both entries of "*12*15*" begin with the digit 1, but a star closes each number, so account 1
  // is not found in it.
  EXPECT_FALSE(IsCashAccount(1));

  // Built again, the lists are the same (they are cleared first).
  BuildGroupFamilies();
  EXPECT_EQ(CashGroupIDs, "22,122");
  EXPECT_EQ(CashAccountList, "*12*15*");
}

TEST_F(GroupFamilies, NoCashGroupLeavesNoCashAccounts) {
  Group(1, -1);
  // The account names group 22, which has no row, so the cash family stays empty and must not take
  // the account in.
  Party(5, 22);
  BuildGroupFamilies();
  EXPECT_EQ(CashGroupIDs, "");
  EXPECT_EQ(CashAccountList, "");
  EXPECT_FALSE(IsCashAccount(5));
}

TEST(IdLists, MembershipIsByWholeIdentifier) {
  struct Case { const char* list; int id; bool member; };
  // A part of a number is no match: 2 is not in "22", nor 0 in "10,20". In "122,22" the search
  // must go on past the 22 that ends 122.
  const Case cases[] = {{"", 22, false},     {"22", 2, false},   {"122,22", 22, true},
                        {"122", 22, false},  {"1,2,3", 3, true}, {"10,20", 0, false}};
  for (const auto& c : cases) EXPECT_EQ(InIdList(c.list, c.id), c.member) << c.list << " / " << c.id;
  CashAccountList = "*12*15*";
  EXPECT_FALSE(IsCashAccount(2));
  CashAccountList = "*12*2*";
  EXPECT_TRUE(IsCashAccount(2));
  CashAccountList.clear();
}

TEST(FinancialYear, BoundsFollowTheRiceMillsStartingMonth) {
  struct Case { bool riceMill; const char* from; QDate start, end; };
  const Case cases[] = {
      {true, "NOV", QDate(2020, 11, 1), QDate(2021, 10, 31)},
      {true, "OCT", QDate(2020, 10, 1), QDate(2021, 9, 30)},
      {true, "", QDate(2020, 4, 1), QDate(2021, 3, 31)},
      {false, "NOV", QDate(2020, 4, 1), QDate(2021, 3, 31)},
      {true, "nov", QDate(2020, 4, 1), QDate(2021, 3, 31)},  // the stored word, exactly
  };
  for (const auto& c : cases) {
    QDate start, end;
    FinancialYearBounds(2020, 2021, c.riceMill, c.from, start, end);
    EXPECT_EQ(start, c.start) << c.from;
    EXPECT_EQ(end, c.end) << c.from;
  }
}

TEST(FirmHeader, FoldersNamesAndLines) {
  EXPECT_EQ(ReportFolderFor("/tarn/", 2021, 2022, "Ravi Traders", "AAAPA1234A"),
            "/tarn/Report/FY2122/Ravi Traders_AAAPA1234A");
  // The two-digit years are not padded: 2009 gives 9 and 2010 gives 10, hence FY910.
  EXPECT_EQ(ReportFolderFor("/tarn/", 2009, 2010, "X", "P"), "/tarn/Report/FY910/X_P");
  EXPECT_EQ(FirmFileNameOf("A/B\\C Traders"), "ABC Traders");
  EXPECT_EQ(JoinedLine("Phone No.: ", "0261-2345", "Mobile No.: ", "98250"),
            "Phone No.: 0261-2345, Mobile No.: 98250");
  // An empty value takes its label and the comma with it.
  EXPECT_EQ(JoinedLine("Phone No.: ", "", "Mobile No.: ", "98250"), "Mobile No.: 98250");
  EXPECT_EQ(JoinedLine("PAN : ", "AAAPA1234A", "EmailID : ", ""), "PAN : AAAPA1234A");
  // UTGST where a union territory has no legislature; Pondicherry (25) and Delhi (09) levy SGST.
  for (const char* ut : {"01", "06", "07", "08", "17", "38"}) EXPECT_TRUE(IsUnionTerritoryStateID(ut)) << ut;
  // The code is compared as text of two characters, so "1" does not pass for "01".
  for (const char* st : {"24", "25", "09", "1", "27", ""}) EXPECT_FALSE(IsUnionTerritoryStateID(st)) << st;
}

TEST(DefaultAccounts, FortySevenDistinctAccountsResetToZero) {
  std::set<std::string> names;
  std::set<int*> ids;
  // A set drops repeats, so 47 in both means 47 different names tied to 47 different variables.
  // The 7 written to each makes the reset visible afterwards.
  for (const auto& a : DefaultAccountIDs()) {
    names.insert(a.name);
    ids.insert(a.id);
    *a.id = 7;
  }
  EXPECT_EQ(names.size(), 47u);
  EXPECT_EQ(ids.size(), 47u);
  EXPECT_TRUE(names.count("GST Interset A/c."));
  EXPECT_TRUE(names.count("Remunaration Expenses A/c."));
  ResetDefaultAccountIDs();
  EXPECT_EQ(SuspenseAccountID, 0);
  EXPECT_EQ(CGSTInputAccountID, 0);
}

}  // namespace
}  // namespace tarn
