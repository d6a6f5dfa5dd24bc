// The analyses of the fixture's documents, worked out by hand.
#include <gtest/gtest.h>

#include "reports/Analysis.h"
#include "reports/AnalysisFixture.h"

namespace tarn {
namespace {

struct TExpectedRow {
  const char *name, *group;
  double qty, amount, ratio;
};

void ExpectRows(const TAnalysis& a, const std::vector<TExpectedRow>& expected) {
  ASSERT_EQ(a.Rows.size(), expected.size());
  double ratios = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(a.Rows[i].Name, expected[i].name);
    EXPECT_EQ(a.Rows[i].GroupName, expected[i].group);
    EXPECT_DOUBLE_EQ(a.Rows[i].Qty, expected[i].qty);
    EXPECT_DOUBLE_EQ(a.Rows[i].Amount, expected[i].amount);
    EXPECT_DOUBLE_EQ(a.Rows[i].Ratio, expected[i].ratio);
    ratios += a.Rows[i].Ratio;
  }
  EXPECT_NEAR(ratios, 100, 0.0015);
}

using Analyses = test::TAnalysisFixture;

TEST_F(Analyses, InwardAndOutwardByItem) {
  TInwardOutward io;
  ASSERT_TRUE(io.Refresh("Inward", FinYearStart, FinYearEnd));
  // 10 bought less 4 returned, 1180 - 472; the Dye issued to production. Loose
  // Thread is not kept in stock: its 300 is in no row and not in the total.
  ExpectRows(io, {{"Dye", "Chemicals", 2, 100, 12.376}, {"Cotton Yarn", "Yarn", 6, 708, 87.624}});
  EXPECT_DOUBLE_EQ(io.Total, 808);
  ASSERT_TRUE(io.Refresh("Outward", FinYearStart, FinYearEnd));
  // 3 sold, 1 back, 2 job-worked, 5 received from production: 1180 - 118 + 590 + 900.
  ExpectRows(io, {{"Dye", "Chemicals", 1, 236, 8.465}, {"Cotton Yarn", "Yarn", 9, 2552, 91.535}});
  // A period that leaves the May documents out.
  ASSERT_TRUE(io.Refresh("Inward", QDate(2024, 5, 21), FinYearEnd));
  ExpectRows(io, {{"Dye", "Chemicals", 2, 100, 100}});
}

TEST_F(Analyses, InwardAndOutwardLinesOfAnItem) {
  TInwardOutward io;
  ASSERT_TRUE(io.RefreshDetail(1, "Inward", FinYearStart, FinYearEnd));
  ASSERT_EQ(io.Lines.size(), 2u);
  EXPECT_EQ(io.Lines[1].BillNo, "PR/1");
  EXPECT_EQ(io.Lines[1].LinkTag, "PRET");
  EXPECT_EQ(io.Lines[1].PartyName, "Mehta Traders");
  EXPECT_DOUBLE_EQ(io.Lines[1].Qty, -4);
  EXPECT_DOUBLE_EQ(io.Lines[1].Amount, -472);
  ASSERT_TRUE(io.RefreshDetail(1, "Outward", FinYearStart, FinYearEnd));
  std::vector<std::string> tags;
  for (const TAnalysisLine& l : io.Lines) tags.push_back(l.LinkTag + " " + l.BillNo);
  EXPECT_EQ(tags, (std::vector<std::string>{"PROD PD/1", "SALE S/1", "SRET SR/1", "JOBW JB/1"}));
  EXPECT_EQ(io.Lines[0].PartyName, "Production | Weaving");
  // An item not kept in stock still shows its lines here.
  ASSERT_TRUE(io.RefreshDetail(2, "Inward", FinYearStart, FinYearEnd));
  ASSERT_EQ(io.Lines.size(), 1u);
  EXPECT_DOUBLE_EQ(io.Lines[0].Amount, 300);
}

TEST_F(Analyses, SalesAndPurchasesByParty) {
  TPartyAnalysis party;
  ASSERT_TRUE(party.Refresh("Sales", FinYearStart, FinYearEnd));
  // 1180 less the return of 118; the service and job-work bills count as sales.
  ExpectRows(party, {{"Kulkarni Stores", "Pune", 0, 1062, 53.421},
                     {"Mehta Traders", "Vadodara", 0, 826, 41.549},
                     {"Sundry Income", "", 0, 100, 5.030}});
  ASSERT_TRUE(party.Refresh("Purchase", FinYearStart, FinYearEnd));
  ExpectRows(party, {{"Mehta Traders", "Vadodara", 0, 1008, 100}});
  ASSERT_TRUE(party.RefreshDetail(502, "Sales", FinYearStart, FinYearEnd));
  ASSERT_EQ(party.Lines.size(), 2u);
  EXPECT_DOUBLE_EQ(party.Lines[1].Amount, -118);
  EXPECT_EQ(party.Lines[1].LinkTag, "SRET");
  // An account outside the party and cash groups shows its own bills.
  ASSERT_TRUE(party.RefreshDetail(503, "Sales", FinYearStart, FinYearEnd));
  ASSERT_EQ(party.Lines.size(), 1u);
  EXPECT_EQ(party.Lines[0].BillNo, "S/2");
}

// A job-work bill counts whatever its flag: JB/2 of 1 Cotton Yarn for 118.00
// without the flag of the job-work register.
TEST_F(Analyses, JobWorkBillsCountWhateverTheirFlag) {
  Bill("trn_Job", "trn_JobDtl", "", "2024-08-06", "JB/2", 501, {{1, 1, 118}});
  TInwardOutward io;
  ASSERT_TRUE(io.Refresh("Outward", FinYearStart, FinYearEnd));
  ASSERT_EQ(io.Rows.size(), 2u);
  EXPECT_EQ(io.Rows[1].Name, "Cotton Yarn");
  EXPECT_DOUBLE_EQ(io.Rows[1].Qty, 10);
  EXPECT_DOUBLE_EQ(io.Rows[1].Amount, 2670);
  ASSERT_TRUE(io.RefreshDetail(1, "Outward", FinYearStart, FinYearEnd));
  ASSERT_EQ(io.Lines.size(), 5u);
  EXPECT_EQ(io.Lines[4].LinkTag + " " + io.Lines[4].BillNo, "JOBW JB/2");
  TPartyAnalysis party;
  ASSERT_TRUE(party.Refresh("Sales", FinYearStart, FinYearEnd));
  ASSERT_EQ(party.Rows.size(), 3u);
  EXPECT_EQ(party.Rows[1].Name, "Mehta Traders");
  EXPECT_DOUBLE_EQ(party.Rows[1].Amount, 944);  // 236 + 590 + 118
}

TEST_F(Analyses, ASaleAndItsFullReturnGiveRatiosOfNothing) {
  Bill("trn_Purc", "trn_PurcDetail", "R", "2024-05-26", "PR/2", 501, {{1, 6, 708}});
  Data().ExecSQL("DELETE FROM trn_ProdDtl");
  TInwardOutward io;
  ASSERT_TRUE(io.Refresh("Inward", FinYearStart, FinYearEnd));
  ASSERT_EQ(io.Rows.size(), 1u);
  EXPECT_EQ(io.Total, 0);
  EXPECT_EQ(io.Rows[0].Ratio, 0);
}

}  // namespace
}  // namespace tarn
