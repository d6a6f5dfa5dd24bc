/*
 * Tests the division of the gains and its journals at two levels. The first two tests give
 * hand-made rows to the plain functions and compare the results as one line of text. The fixture
 * then builds lots, notes, partners and ratios that come to the same 10000.00 and -3000.00 at 60
 * and 40 percent, so the form must show the same parts. The last test drives the form through to
 * the written journals and a partner's ledger balance.
 */
#include "shares/ShareHavalaForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "finalaccounts/FinalAccounts.h"
#include "platform/Rounding.h"
#include "shares/ShareGains.h"
#include "shares/SharesFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

// Ids run from 1 in the order given, which is why the expected journal lines name partners 1 and
// 2. The parts start at 0 for ShareOutGains to fill.
std::vector<TShareHavalaRow> Partners(std::initializer_list<std::pair<const char*, double>> shares) {
  std::vector<TShareHavalaRow> rows;
  long long id = 1;
  for (const auto& [name, share] : shares) rows.push_back({id++, name, share, 0, 0});
  return rows;
}
std::string Parts(const std::vector<TShareHavalaRow>& rows) {
  std::string out;
  for (const TShareHavalaRow& r : rows)
    out += (out.empty() ? "" : "; ") + r.PartyName + " " + FormatFloat("0.00", r.LTCG) + " " + FormatFloat("0.00", r.STCG);
  return out;
}
// Shows the amount of the side that drCr names, so an amount put on the other side is missing from
// the text and fails the comparison.
std::string Lines(const std::vector<TJournalLine>& lines) {
  std::string out;
  for (const TJournalLine& l : lines)
    out += (out.empty() ? "" : "; ") + std::to_string(l.partyID) + " " + l.drCr + " " +
           FormatFloat("0.00", l.drCr == "Dr" ? l.debit : l.credit);
  return out;
}

TEST(ShareHavalaRules, TheGainsAreDividedByTheRatiosAndTheFirstPartnerTakesTheRest) {
  // In the second case 33.33 % of 100 is 33.33, three times that is 99.99, and A takes the missing
  // 0.01 before the sign comes back: -33.34. In the third B gets 150 of the 500 and A the other
  // 350 in place of its own 250. The last has no partners: nothing is divided, yet the text still
  // names the gain.
  struct TCase {
    double longTerm, shortTerm;
    std::vector<TShareHavalaRow> rows;
    std::string parts, text;
  } cases[] = {
      {10000, -3000, Partners({{"A", 60}, {"B", 40}}), "A 6000.00 -1800.00; B 4000.00 -1200.00",
       "Long Term (Profit) : 10000.00 , Short Term (Loss) : -3000.00"},
      {-100, 0, Partners({{"A", 33.33}, {"B", 33.33}, {"C", 33.33}}),
       "A -33.34 0.00; B -33.33 0.00; C -33.33 0.00", "Long Term (Loss) : -100.00"},
      {0, 500, Partners({{"A", 50}, {"B", 30}}),  // 80 %: the first takes the rest
       "A 0.00 350.00; B 0.00 150.00", "Short Term (Profit) : 500.00"},
      {0, 0, Partners({{"A", 100}}), "A 0.00 0.00", ""},
      {1000, 0, {}, "", "Long Term (Profit) : 1000.00"},
  };
  for (TCase& c : cases) {
    ShareOutGains(c.longTerm, c.shortTerm, c.rows);
    EXPECT_EQ(Parts(c.rows), c.parts) << c.text;
    EXPECT_EQ(ShareGainsText(c.longTerm, c.shortTerm), c.text);
  }
}

TEST(ShareHavalaRules, AGainLeavesItsAccountOnTheDebitSideAndALossOnTheCredit) {
  std::vector<TShareHavalaRow> rows = Partners({{"A", 60}, {"B", 40}});
  ShareOutGains(10000, -3000, rows);
  EXPECT_EQ(Lines(ShareGainLines(true, 90, rows)), "90 Dr 10000.00; 1 Cr 6000.00; 2 Cr 4000.00");
  // The rows hold the loss as -1800.00 and -1200.00; the lines carry them as positive amounts with
  // the sides turned.
  EXPECT_EQ(Lines(ShareGainLines(false, 91, rows)), "91 Cr 3000.00; 1 Dr 1800.00; 2 Dr 1200.00");
  // The parts are assigned and not added to, so the same rows can be divided again; now they sum
  // to 0.
  ShareOutGains(0, 0, rows);
  EXPECT_TRUE(ShareGainLines(true, 90, rows).empty());
}

class ShareHavala : public test::TSharesFixture {
 protected:
  void SetUp() override {
    TSharesFixture::SetUp();
    // These two settings outlast the test object, so TearDown has to take both back or they would
    // reach the tests that run after.
    IsShareModule = true;
    InstallShareGains();
    // Held since before the last year and sold for 10000.00 more; bought
    // this year and sold for 3000.00 less.
    const long long a = Commodity("ABB"), b = Commodity("BEL");
    Lot(a, "2023-01-01", 100, 10000);
    Note("2024-05-01", {{"B", b, 100, 10000}});
    Note("2024-06-01", {{"S", a, 100, 20000}, {"S", b, 100, 7000}});
    anil = Account("Anil Capital", 20);
    bina = Account("Bina Capital", 20);
    // Both ratios start on the year's first day, so they are in force on its last, the day the
    // form asks for.
    Ratio(anil, "2024-04-01", 60);
    Ratio(bina, "2024-04-01", 40);
    // A creditor of 6,000.00 keeps the year's openings tallied.
    Data().Execute("INSERT INTO mst_PartyOp (FinYearID, PartyID, Opening, DrCr) VALUES (2024, :p, 6000, 'Cr')",
                   {{":p", TValue{Account("Shah Suppliers", 42)}}});
  }
  void TearDown() override {
    IsShareModule = false;
    SetShareGainsSource({});
    TSharesFixture::TearDown();
  }
  void Ratio(long long partner, const char* wef, double ratio) {
    Data().Execute("INSERT INTO mst_EffCap (ParentID, WEF, Ratio) VALUES (:p, :w, :r)",
                   {{":p", TValue{partner}}, {":w", TValue{std::string(wef)}}, {":r", TValue{ratio}}});
  }
  // Ordered by journal and then by line, so the text also checks the order of writing. The ids are
  // left out, which lets the same text match after the journals are written afresh.
  std::string Journals() {
    return Rows("SELECT j.TrDate, j.dTotal, j.cTotal, p.PartyName, d.DrCr, d.Debit, d.Credit FROM trn_Jrnl j "
                "JOIN trn_JrnlDtl d ON d.ParentID = j.mainID JOIN mst_Party p ON p.mainID = d.PartyID "
                "WHERE j.ModName = 'CG' AND j.InvTypeID = 'JRNL' AND j.TaxType = 'None' ORDER BY j.mainID, d.mainID");
  }
  long long anil = 0, bina = 0;
};

// The main road: the year's gains shown and divided, "JV" writing the two
// journals, and pressed again, writing them afresh in place of the first.
TEST_F(ShareHavala, TheGainsGoToThePartnersInTwoJournalsWrittenAgainInPlaceOfTheFirst) {
  auto form = Shown<TFormShareHavala>();
  EXPECT_EQ(form->lblHelp->text(), "Long Term (Profit) : 10000.00 , Short Term (Loss) : -3000.00");
  EXPECT_EQ(Parts(form->Rows), "Anil Capital 6000.00 -1800.00; Bina Capital 4000.00 -1200.00");
  EXPECT_EQ(test::TotalsShown(*form->Totals, {"Share", "LTCG", "STCG"}), "Share 100.00; LTCG 10000.00; STCG -3000.00");
  test::SaveScreen(form.get(), "TFormShareHavala");
  {
    // The answer to the box is set before the key is pressed, because the box comes up while the
    // key is still being handled.
    TExpectBoxes boxes;
    boxes.Expect("Successfully JV Posted", mrOk);
    test::PressButtonKey(QApplication::focusWidget(), Qt::Key_J);
  }
  // Both journals are dated the year's last day, and each has its own total on both sides: 10000
  // for the gain, 3000 for the loss.
  const std::string written =
      "2025-03-31|10000|10000|Long Term Capital Gain|Dr|10000|0; 2025-03-31|10000|10000|Anil Capital|Cr|0|6000; "
      "2025-03-31|10000|10000|Bina Capital|Cr|0|4000; 2025-03-31|3000|3000|Short Term Capital Gain|Cr|0|3000; "
      "2025-03-31|3000|3000|Anil Capital|Dr|1800|0; 2025-03-31|3000|3000|Bina Capital|Dr|1200|0";
  EXPECT_EQ(Journals(), written);
  {
    TExpectBoxes boxes;  // Cancel keeps what is there
    boxes.Expect("Journal already exists, overwrite ?", mrCancel);
    form->ActGenerate->trigger();
  }
  EXPECT_EQ(Journals(), written);
  // The text alone can't tell journals written again from journals left alone, so the ids are kept
  // to compare.
  const std::string firstIDs = Rows("SELECT group_concat(mainID) FROM trn_Jrnl WHERE ModName = 'CG'");
  {
    TExpectBoxes boxes;
    boxes.Expect("Journal already exists, overwrite ?", mrOk).Expect("Successfully JV Posted", mrOk);
    form->ActGenerate->trigger();
  }
  EXPECT_EQ(Journals(), written);
  EXPECT_NE(Rows("SELECT group_concat(mainID) FROM trn_Jrnl WHERE ModName = 'CG'"), firstIDs);
  // The partners' capital accounts have their gains.
  double anilBalance = 0;
  for (const TAccountBalance& a : StatementLedger(&Data(), FinYearStart, FinYearEnd))
    if (a.partyID == anil) anilBalance = a.balance;
  // A credit balance is below 0 here: 6000 credited less 1800 debited gives -4200. Had the first
  // journals stayed beside the second, it would be -8400.
  EXPECT_DOUBLE_EQ(anilBalance, -(6000 - 1800));
}

}  // namespace
}  // namespace tarn
