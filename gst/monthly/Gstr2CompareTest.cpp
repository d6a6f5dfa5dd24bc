#include "gst/monthly/Gstr2Compare.h"

#include <gtest/gtest.h>

#include "gst/monthly/Gstr2CompareFixture.h"
#include "platform/Rounding.h"

namespace tarn {
namespace {

using test::kDelhi;
using test::kKarnataka;
using test::kMills;
using test::kPune;

std::string Money(double v) { return FormatFloat("0.00", v); }
std::string Amount(const std::optional<double>& v) { return v ? Money(*v) : "-"; }

std::string Suppliers(const TGstr2CompareSet& set) {
  std::string out;
  for (const TCmpSupplier& s : set.qMain)
    out += (out.empty() ? "" : "\n") + s.A_GSTIN + "|" + Amount(s.A_Amount) + "|" + s.D_GSTIN + "|" +
           Amount(s.D_Amount) + "|" + std::to_string(s.IsMatch);
  return out;
}

std::string Invoices(const std::vector<TCmpInvoice>& side) {
  std::string out;
  for (const TCmpInvoice& i : side)
    out += (out.empty() ? "" : "\n") + std::to_string(i.SrNo) + "|" + i.GSTIN + "|" + i.InvNo + "|" +
           i.InvDt.toString("dd/MM").toStdString() + "|" + Money(i.InvAmt) + "|" + i.StateName + "|" + i.InvTypeID +
           "|" + i.IsRCharge + "|" + Money(i.TValue) + "|" + Money(i.IGST) + "|" + Money(i.CGST) + "|" +
           Money(i.SGST) + "|" + Money(i.Cess) + "|" + i.Status + "|" + std::to_string(i.LinkID);
  return out;
}

std::string Rates(const std::vector<TCmpRate>& rates) {
  std::string out;
  for (const TCmpRate& r : rates)
    out += (out.empty() ? "" : "\n") + std::to_string(r.SrNo) + "|" + FormatFloat("0.##", r.Rate) + "|" +
           Money(r.TValue) + "|" + Money(r.IGST) + "|" + Money(r.CGST) + "|" + Money(r.SGST) + "|" + Money(r.Cess) +
           "|" + r.ElgTypeID + "|" + Money(r.ITC_IGST) + "|" + Money(r.ITC_CGST) + "|" + Money(r.ITC_SGST) + "|" +
           Money(r.ITC_Cess);
  return out;
}

std::string Summary(const TGstr2CompareSet& set) {
  std::string out;
  for (const TCmpSumRow& r : set.qSum)
    out += (out.empty() ? "" : "\n") + r.GroupName + "|" + std::to_string(r.Nos) + "|" + Money(r.TValue) + "|" +
           Money(r.IGST) + "|" + Money(r.CGST) + "|" + Money(r.SGST) + "|" + Money(r.Cess) + "|" + Money(r.InvAmt);
  return out + "\npending " + std::to_string(set.PendingCount);
}

class Gstr2Compare : public test::TGstr2CompareFixture {};

// A month with one supplier on both sides, one only ours and two only the
// portal's: the supplier rows in their order (ours as our invoices came,
// then the portal's by GSTIN), every invoice with its lines' sums and its
// state text, our credit equal to our tax with the eligibility of our credit
// type, the portal's lines as stored; another month's and another firm's
// portal invoices stay out.
TEST_F(Gstr2Compare, TheWorkSetOfTheMonth) {
  const char* types[] = {"Inputs", "Capital goods", "Input Services", "Ineligible", "Other"};
  const int g1 = Own(kMills, "G-1", D(5), 1180, {{5, 600, 0, 15, 15, 0}, {12, 400, 0, 24, 24, 2}}, types[0]);
  const int p1 = Own(kPune, "P-1", D(6), 118, {{18, 100, 18, 0, 0, 0}}, types[1], "19");
  const int g2 = Own(kMills, "G-2", QDate(), 500, {}, types[2]);
  const int g3 = Own(kMills, "G-3", D(8), 50, {{0, 50, 0, 0, 0, 0}}, types[3]);
  const int g4 = Own(kMills, "G-4", D(9), 70, {{0, 70, 0, 0, 0, 0}}, types[4]);
  const int k1 = Portal(kKarnataka, "K-1", D(3), 236, {{18, 200, 36, 0, 0, 0}}, "", 0, 5, 1, "15");
  const int m1 = Portal(kMills, "G-1", D(5), 1180, {{5, 600, 0, 15, 15, 0}, {12, 400, 0, 24, 24, 2}}, "A");
  const int d1 = Portal(kDelhi, "D-1", D(2), 100);
  Portal(kMills, "G-6", D(5, 6), 999, {}, "", 0, 6);  // June
  Portal(kMills, "G-7", D(5), 999, {}, "", 0, 5, 2);  // another firm
  TGstr2CompareSet set(gstr2);
  set.LoadCompareData(Data());

  EXPECT_EQ(Suppliers(set), std::string(kMills) + "|1800.00|" + kMills + "|1180.00|0\n" + kPune + "|118.00||-|0\n" +
                                "|-|" + kDelhi + "|100.00|0\n|-|" + kKarnataka + "|236.00|0");
  const std::string gujarat = "24-Gujarat", r = "|R|No|";
  EXPECT_EQ(Invoices(set.qDetail1),
            std::to_string(g1) + "|" + kMills + "|G-1|05/05|1180.00|" + gujarat + r + "1000.00|0.00|39.00|39.00|2.00||0\n" +
                std::to_string(p1) + "|" + kPune + "|P-1|06/05|118.00|27-Maharashtra" + r + "100.00|18.00|0.00|0.00|0.00||0\n" +
                std::to_string(g2) + "|" + kMills + "|G-2||500.00|" + gujarat + r + "0.00|0.00|0.00|0.00|0.00||0\n" +
                std::to_string(g3) + "|" + kMills + "|G-3|08/05|50.00|" + gujarat + r + "50.00|0.00|0.00|0.00|0.00||0\n" +
                std::to_string(g4) + "|" + kMills + "|G-4|09/05|70.00|" + gujarat + r + "70.00|0.00|0.00|0.00|0.00||0");
  EXPECT_EQ(Rates(set.qSubDetail1), std::to_string(g1) + "|5|600.00|0.00|15.00|15.00|0.00|ip|0.00|15.00|15.00|0.00\n" +
                                        std::to_string(g1) + "|12|400.00|0.00|24.00|24.00|2.00|ip|0.00|24.00|24.00|2.00\n" +
                                        std::to_string(p1) + "|18|100.00|18.00|0.00|0.00|0.00|cp|18.00|0.00|0.00|0.00\n" +
                                        std::to_string(g3) + "|0|50.00|0.00|0.00|0.00|0.00|no|0.00|0.00|0.00|0.00\n" +
                                        std::to_string(g4) + "|0|70.00|0.00|0.00|0.00|0.00||0.00|0.00|0.00|0.00");
  EXPECT_EQ(Invoices(set.qDetail2),
            std::to_string(k1) + "|" + kKarnataka + "|K-1|03/05|236.00|29-Karnataka|01|No|200.00|36.00|0.00|0.00|0.00||0\n" +
                std::to_string(m1) + "|" + kMills + "|G-1|05/05|1180.00|" + gujarat + "|01|No|1000.00|0.00|39.00|39.00|2.00|A|0\n" +
                std::to_string(d1) + "|" + kDelhi + "|D-1|02/05|100.00|" + gujarat + "|01|No|0.00|0.00|0.00|0.00|0.00||0");
  EXPECT_EQ(Rates(set.qSubDetail2), std::to_string(k1) + "|18|200.00|36.00|0.00|0.00|0.00|IP|36.00|0.00|0.00|0.00\n" +
                                        std::to_string(m1) + "|5|600.00|0.00|15.00|15.00|0.00|IP|0.00|15.00|15.00|0.00\n" +
                                        std::to_string(m1) + "|12|400.00|0.00|24.00|24.00|2.00|IP|0.00|24.00|24.00|2.00");
  EXPECT_EQ(set.qDetail2[1].ChkSum, "sum");
  EXPECT_EQ(set.qDetail2[1].CFS, "Y");
  // The supplier's invoices by date, then value; an invoice without a date first.
  std::vector<std::string> order;
  for (const TCmpInvoice* i : set.OurInvoices(kMills, true)) order.push_back(i->InvNo);
  EXPECT_EQ(order, (std::vector<std::string>{"G-2", "G-1", "G-3", "G-4"}));
}

// The automatic matching as a table of one supplier's invoices (and another
// supplier's), each case matched once: which invoices it links, with the
// tolerance it is given. Ours are "O…", the portal's "P…" (or the number
// both share); the result names each invoice's partner in the order given.
struct TMatchCase {
  const char* name;
  std::optional<double> tolerance;
  struct TInv {
    const char* number;
    int day;
    double amount;
    long long link = 0;  // decided alone beforehand: -1
    const char* status = "";
    const char* gstin = kMills;
  };
  std::vector<TInv> ours, portal;
  const char* links;  // ours then the portal's: "O1=P1 | P1=O1:A"
};

class Gstr2Matching : public test::TGstr2CompareFixture, public ::testing::WithParamInterface<TMatchCase> {};

TEST_P(Gstr2Matching, LinksWhatTheRulesAllow) {
  const TMatchCase& c = GetParam();
  gstr2.CompAmt = c.tolerance;
  std::map<int, std::string> ourNames, portalNames;
  for (const auto& o : c.ours) {
    const int pk = Own(o.gstin, o.number, D(o.day), o.amount);
    gstr2.Sections.B2BR.rows.back().PortalLinkID = o.link;
    gstr2.Sections.B2BR.rows.back().Status = o.status;
    ourNames[pk] = o.number;
  }
  for (const auto& p : c.portal)
    portalNames[Portal(p.gstin, p.number, D(p.day), p.amount, {}, p.status, p.link)] = p.number;
  TGstr2CompareSet set(gstr2);
  set.LoadCompareData(Data());
  set.RefreshMatching(Data(), true);

  auto partner = [](long long link, const std::map<int, std::string>& names) {
    return link > 0 ? names.at(static_cast<int>(link)) : std::to_string(link);
  };
  std::string links;
  for (const TGstr2Invoice& m : gstr2.Sections.B2BR.rows)
    links += (links.empty() ? "" : " ") + m.InvNo + "=" + partner(m.PortalLinkID, portalNames) +
             (m.Status.empty() ? "" : ":" + m.Status);
  links += " |";
  // As stored: the portal's links and statuses in D2_B2B.
  Data().ForEachRow("SELECT mainID, LinkID, IFNULL(IsStatus, '') FROM D2_B2B ORDER BY mainID", {},
                    [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                      const std::string status = ValueToString(v[2]);
                      links += " " + portalNames.at(static_cast<int>(ValueToInteger(v[0]))) + "=" +
                               partner(ValueToInteger(v[1]), ourNames) + (status.empty() ? "" : ":" + status);
                    });
  EXPECT_EQ(links, c.links);
  // The work set holds what was stored.
  for (const TCmpInvoice& p : set.qDetail2) {
    const TValue stored = Data().Scalar("SELECT LinkID FROM D2_B2B WHERE mainID = :id", {{":id", test::V(p.SrNo)}});
    EXPECT_EQ(ValueToInteger(stored), p.LinkID) << p.InvNo;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Gstr2Matching,
    ::testing::Values(
        TMatchCase{"LowEndIncluded", 5, {{"O1", 5, 10000}}, {{"P1", 5, 9995}}, "O1=P1 | P1=O1:A"},
        TMatchCase{"HighEndIncluded", 5, {{"O1", 5, 10000}}, {{"P1", 5, 10005}}, "O1=P1 | P1=O1:A"},
        TMatchCase{"APaisaAboveIsOut", 5, {{"O1", 5, 10000}}, {{"P1", 5, 10005.01}}, "O1=0 | P1=0"},
        TMatchCase{"APaisaBelowIsOut", 5, {{"O1", 5, 10000}}, {{"P1", 5, 9994.99}}, "O1=0 | P1=0"},
        TMatchCase{"ExactBeforeAnEarlierNearOne", 1, {{"O1", 9, 1234.50}},
                   {{"P1", 1, 1234.00}, {"P2", 5, 1234.50}}, "O1=P2 | P1=0 P2=O1:A"},
        TMatchCase{"TheEarlierOfTwoEqualInvoicesWins", {}, {{"O2", 7, 700}, {"O1", 5, 700}}, {{"P1", 6, 700}},
                   "O2=0 O1=P1 | P1=O1:A"},
        TMatchCase{"RowsDecidedAloneAreLeftAsTheyAre", 5,
                   {{"O1", 1, 500, -1, "I"}, {"O2", 2, 500}},
                   {{"P1", 1, 500, -1, "R"}, {"P2", 2, 500}},
                   "O1=-1:I O2=P2 | P1=-1:R P2=O2:A"},
        TMatchCase{"NoLinkAcrossSuppliers", 5, {{"O1", 1, 800}}, {{"P1", 1, 800, 0, "", kKarnataka}},
                   "O1=0 | P1=0"},
        TMatchCase{"NoToleranceExactOnly", {}, {{"O1", 1, 100}, {"O2", 2, 200}}, {{"P1", 1, 100}, {"P2", 2, 201}},
                   "O1=P1 O2=0 | P1=O1:A P2=0"},
        TMatchCase{"ZeroToleranceExactOnly", 0, {{"O1", 1, 200}}, {{"P1", 2, 200.5}}, "O1=0 | P1=0"},
        TMatchCase{"NegativeToleranceExactOnly", -3, {{"O1", 1, 200}, {"O2", 2, 300}},
                   {{"P1", 2, 200}, {"P2", 2, 299}}, "O1=P1 O2=0 | P1=O1:A P2=0"},
        TMatchCase{"AClearedDecisionIsACandidateAgain", {}, {{"O1", 1, 400}}, {{"P1", 1, 400, 0, "R"}},
                   "O1=P1 | P1=O1:A"},
        // Two invoices of equal value go to the portal invoices of their own numbers.
        TMatchCase{"TheSameNumberPairsFirst", {}, {{"X1", 1, 500}, {"X2", 2, 500}}, {{"x2 ", 1, 500}, {"X1", 2, 500}},
                   "X1=X1 X2=x2  | x2 =X2:A X1=X1:A"},
        TMatchCase{"TheSameNumberWithinTheToleranceFirst", 5, {{"X3", 1, 1000}}, {{"Y9", 1, 1000}, {"X3", 2, 1003}},
                   "X3=X3 | Y9=0 X3=X3:A"}),
    [](const ::testing::TestParamInfo<TMatchCase>& info) { return std::string(info.param.name); });

// The write-back runs as one transaction: a portal invoice that cannot be
// written leaves every stored state and the work set as they were.
TEST_F(Gstr2Compare, AFailedWriteBackKeepsEverything) {
  Own(kMills, "O1", D(1), 100);
  Own(kPune, "O2", D(1), 200, {}, "Inputs", "19");
  Portal(kMills, "P1", D(1), 100);
  const int p2 = Portal(kPune, "P2", D(1), 200, {}, "R");
  TGstr2CompareSet set(gstr2);
  set.LoadCompareData(Data());
  const std::string before = PortalStates();
  Data().ExecSQL("CREATE TRIGGER stop BEFORE UPDATE ON D2_B2B WHEN NEW.mainID = " + std::to_string(p2) +
                 " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  EXPECT_ANY_THROW(set.RefreshMatching(Data(), true));
  EXPECT_EQ(PortalStates(), before);
  EXPECT_EQ(OwnStates(), "O1|0|; O2|0|");
  for (const TCmpInvoice& i : set.qDetail1) EXPECT_EQ(i.LinkID, 0) << i.InvNo;
  for (const TCmpInvoice& i : set.qDetail2) EXPECT_EQ(i.LinkID, 0) << i.InvNo;
  EXPECT_EQ(set.qDetail2[1].Status, "R");
}

// The summary's cases, each from the states stored before the set is built.
TEST_F(Gstr2Compare, TheSummaryByState) {
  {
    SCOPED_TRACE("an empty month");
    TGstr2CompareSet set(gstr2);
    set.LoadCompareData(Data());
    EXPECT_EQ(Summary(set), "* TOTAL *|0|0.00|0.00|0.00|0.00|0.00|0.00\npending 0");
    EXPECT_TRUE(set.AllMatched());
  }
  {
    SCOPED_TRACE("nothing decided");
    // Mills: 2 portal and 3 own invoices undecided: the portal's 2 count.
    // Pune (ours only): its own invoice counts. Karnataka (the portal's only): its invoice.
    for (int day : {1, 2, 3}) Own(kMills, ("O" + std::to_string(day)).c_str(), D(day), 1000 * day, {{18, 10, 1, 2, 3, 4}});
    Own(kPune, "Q1", D(4), 50, {{5, 40, 2, 0, 0, 0}}, "Inputs", "19");
    Portal(kMills, "P1", D(1), 11, {{18, 10, 0, 0.5, 0.5, 0}});
    Portal(kMills, "P2", D(2), 22, {{18, 20, 0, 1, 1, 0}});
    Portal(kKarnataka, "K1", D(3), 33, {{18, 30, 3, 0, 0, 0}});
    TGstr2CompareSet set(gstr2);
    set.LoadCompareData(Data());
    EXPECT_EQ(Summary(set), "Pending|4|100.00|5.00|1.50|1.50|0.00|116.00\n* TOTAL *|0|0.00|0.00|0.00|0.00|0.00|0.00\n"
                            "pending 4");
    EXPECT_FALSE(set.AllMatched());
  }
  Data().ExecSQL("DELETE FROM D2_B2BDtl");
  Data().ExecSQL("DELETE FROM D2_B2B");
  gstr2.Sections.B2BR.Clear();
  {
    SCOPED_TRACE("the supplier's portal invoices all decided: its own undecided ones count");
    for (int day : {1, 2, 3}) Own(kMills, ("O" + std::to_string(day)).c_str(), D(day), 100, {{18, 10, 1, 2, 3, 4}});
    Portal(kMills, "P1", D(1), 11, {{18, 10, 0, 0.5, 0.5, 0}}, "A", -1);
    TGstr2CompareSet set(gstr2);
    set.LoadCompareData(Data());
    EXPECT_EQ(Summary(set), "Accepted|1|10.00|0.00|0.50|0.50|0.00|11.00\n"
                            "Pending|3|30.00|3.00|6.00|9.00|12.00|300.00\n"
                            "* TOTAL *|1|10.00|0.00|0.50|0.50|0.00|11.00\npending 3");
  }
  Data().ExecSQL("DELETE FROM D2_B2BDtl");
  Data().ExecSQL("DELETE FROM D2_B2B");
  gstr2.Sections.B2BR.Clear();
  {
    SCOPED_TRACE("rejections outnumber the rest");
    const int own = Own(kMills, "O1", D(1), 300, {{18, 250, 0, 25, 25, 0}});
    gstr2.Sections.B2BR.rows.back().PortalLinkID = -1;
    gstr2.Sections.B2BR.rows.back().Status = "I";
    Portal(kMills, "P1", D(1), 100, {{18, 80, 0, 10, 10, 0}}, "A", own);
    Portal(kMills, "P2", D(2), 200, {{18, 160, 0, 20, 20, 0}}, "M", -1);
    for (int day : {3, 4, 5, 6}) Portal(kMills, ("R" + std::to_string(day)).c_str(), D(day), 500, {{18, 400, 0, 50, 50, 1}}, "R", -1);
    TGstr2CompareSet set(gstr2);
    set.LoadCompareData(Data());
    EXPECT_EQ(Summary(set), "Accepted|1|80.00|0.00|10.00|10.00|0.00|100.00\n"
                            "Modified|1|160.00|0.00|20.00|20.00|0.00|200.00\n"
                            "Inserted|1|250.00|0.00|25.00|25.00|0.00|300.00\n"
                            "Rejected|4|1600.00|0.00|200.00|200.00|4.00|2000.00\n"
                            "* TOTAL *|-1|-1110.00|0.00|-145.00|-145.00|-4.00|-1400.00\npending 0");
  }
}

// A portal invoice whose decision outlived its link (the return loaded the
// period again) is pending in the summary, yet its status keeps it from
// holding its supplier's tick back: the gate of the portal file opens. An
// undecided invoice of ours still holds it.
TEST_F(Gstr2Compare, AClearedLinkIsPendingButLeavesTheTick) {
  Portal(kMills, "P1", D(1), 100, {{18, 80, 0, 10, 10, 0}}, "A", 0);
  TGstr2CompareSet set(gstr2);
  set.LoadCompareData(Data());
  EXPECT_EQ(set.qMain.at(0).IsMatch, 1);
  EXPECT_EQ(Summary(set), "Pending|1|80.00|0.00|10.00|10.00|0.00|100.00\n* TOTAL *|0|0.00|0.00|0.00|0.00|0.00|0.00\n"
                          "pending 1");
  EXPECT_TRUE(set.AllMatched());
  Own(kMills, "O9", D(2), 999);
  set.LoadCompareData(Data());
  EXPECT_EQ(set.qMain.at(0).IsMatch, 0);
  EXPECT_FALSE(set.AllMatched());
}

// One supplier's refresh goes by our GSTIN: a supplier only the portal knows
// is not among them, and keeps its tick as the last full refresh left it.
TEST_F(Gstr2Compare, OneSuppliersRefreshGoesByOurGstin) {
  Own(kMills, "O1", D(1), 100);
  Portal(kMills, "P1", D(1), 500);
  Portal(kDelhi, "D1", D(1), 100);
  TGstr2CompareSet set(gstr2);
  set.LoadCompareData(Data());
  ASSERT_EQ(Suppliers(set), std::string(kMills) + "|100.00|" + kMills + "|500.00|0\n|-|" + kDelhi + "|100.00|0");
  for (TCmpInvoice& i : set.qDetail2) i.LinkID = -1, i.Status = "R";
  set.qDetail1[0].LinkID = -1, set.qDetail1[0].Status = "I";
  set.RefreshMatching(Data(), false, kDelhi);
  EXPECT_EQ(set.qMain.at(0).IsMatch, 0);
  EXPECT_EQ(set.qMain.at(1).IsMatch, 0);
  set.RefreshMatching(Data(), false, kMills);
  EXPECT_EQ(set.qMain.at(0).IsMatch, 1);
  EXPECT_EQ(set.qMain.at(1).IsMatch, 0);
}

// A supplier's store is whole or nothing: a portal invoice that cannot be
// written leaves the stored states of both sides as they were.
TEST_F(Gstr2Compare, AFailedSupplierStoreKeepsBothSides) {
  const int o1 = Own(kMills, "O1", D(1), 100);
  Own(kMills, "O2", D(2), 200);
  const int p1 = Portal(kMills, "P1", D(1), 100);
  const int p2 = Portal(kMills, "P2", D(2), 250);
  TGstr2CompareSet set(gstr2);
  set.LoadCompareData(Data());
  set.OurInvoice(o1)->LinkID = p1;
  set.PortalInvoice(p1)->LinkID = o1, set.PortalInvoice(p1)->Status = "A";
  set.PortalInvoice(p2)->LinkID = -1, set.PortalInvoice(p2)->Status = "R";
  Data().ExecSQL("CREATE TRIGGER stop BEFORE UPDATE ON D2_B2B WHEN NEW.mainID = " + std::to_string(p2) +
                 " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  EXPECT_ANY_THROW(set.SaveSupplier(Data(), kMills));
  EXPECT_EQ(PortalStates(), "P1|0|; P2|0|");
  EXPECT_EQ(OwnStates(), "O1|0|; O2|0|");
  Data().ExecSQL("DROP TRIGGER stop");
  set.SaveSupplier(Data(), kMills);
  EXPECT_EQ(PortalStates(), "P1|" + std::to_string(o1) + "|A; P2|-1|R");
  EXPECT_EQ(OwnStates(), "O1|" + std::to_string(p1) + "|; O2|0|");
}

// The pairs of a supplier: our linked and inserted invoices in date order,
// each with its partner and the portal's status, then the portal invoices
// decided alone; the status report adds the undecided invoices of both sides.
TEST_F(Gstr2Compare, ThePairsAndTheStatusReportRows) {
  const int accepted = Own(kMills, "G-1", D(5), 1180, {{18, 1000, 0, 90, 90, 0}});
  const int inserted = Own(kMills, "G-0", D(4), 590, {{18, 500, 0, 45, 45, 0}});
  Own(kMills, "G-9", D(9), 50);
  const int portal = Portal(kMills, "G-1", D(5), 1180, {{18, 1000, 0, 90, 90, 0}}, "A", accepted);
  Portal(kMills, "G-5", D(6), 236, {{18, 200, 0, 18, 18, 0}}, "R", -1);
  Portal(kMills, "G-7", D(7), 118, {{18, 100, 0, 9, 9, 0}}, "M", 0);
  gstr2.Sections.B2BR.rows[0].PortalLinkID = portal;
  gstr2.Sections.B2BR.rows[1].PortalLinkID = -1;
  gstr2.Sections.B2BR.rows[1].Status = "I";
  TGstr2CompareSet set(gstr2);
  set.LoadCompareData(Data());
  set.LoadSupplierPairs(kMills);
  ASSERT_EQ(set.qDetail.size(), 3u);
  EXPECT_EQ(set.qDetail[0].A.SrNo, inserted);
  EXPECT_FALSE(set.qDetail[0].D.Filled);
  EXPECT_EQ(set.qDetail[0].IsStatus, "I");
  EXPECT_EQ(set.qDetail[1].A.SrNo, accepted);
  EXPECT_EQ(set.qDetail[1].D.SrNo, portal);
  EXPECT_EQ(set.qDetail[1].D.LinkID, accepted);
  EXPECT_EQ(set.qDetail[1].IsStatus, "A");
  EXPECT_FALSE(set.qDetail[2].A.Filled);
  EXPECT_EQ(set.qDetail[2].D.InvNo, "G-5");
  EXPECT_EQ(set.qDetail[2].IsStatus, "R");

  const TGstr2CompareSet::TReport report = set.StatusReport();
  ASSERT_TRUE(report.complete);
  std::vector<std::string> rows;
  for (const TNamedValues& record : report.records) {
    std::string row;
    for (const auto& [name, value] : record) row += (row.empty() ? "" : "|") + value;
    rows.push_back(row);
  }
  const std::string g = std::string("|") + kMills + "|";
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "Inserted" + g + "G-0|04-May-19|590.00|500.00|0.00|45.00|45.00|0.00|24-Gujarat",
                      "Accepted" + g + "G-1|05-May-19|1180.00|1000.00|0.00|90.00|90.00|0.00|24-Gujarat|"
                                       "G-1|05-May-19|1180.00|1000.00|0.00|90.00|90.00|0.00|24-Gujarat",
                      "Rejected" + g + "G-5|06-May-19|236.00|200.00|0.00|18.00|18.00|0.00|24-Gujarat",
                      "Pending" + g + "G-9|09-May-19|50.00|0.00|0.00|0.00|0.00|0.00|24-Gujarat",
                      "Pending" + g + "G-7|07-May-19|118.00|100.00|0.00|9.00|9.00|0.00|24-Gujarat"}));
  EXPECT_EQ(report.records[2][2].first, "D_InvNo");  // the portal's side only
}

// Which keys of the pair list apply to a pair of each status; the rest say "Not Apply".
TEST(Gstr2SupplierCompare, ThePairKeysByStatus) {
  const std::vector<std::pair<char, const char*>> applies = {
      {'A', "-R"}, {'R', "-A"}, {'M', "-ARM"}, {' ', "ARMI"}};
  for (const auto& [key, statuses] : applies)
    for (const char* status : {"", "A", "R", "M", "I"}) {
      const char shown = *status ? *status : '-';
      EXPECT_EQ(TGstr2SupplierCompare::PairKeyApplies(key, status), std::string(statuses).find(shown) != std::string::npos)
          << "'" << key << "' on '" << status << "'";
    }
}

}  // namespace
}  // namespace tarn
