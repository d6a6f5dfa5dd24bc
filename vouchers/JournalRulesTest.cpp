/*
 * Checks the journal rules in two ways. The save checks and the tax working run as plain function
 * calls on journals built in memory, while the last test takes one GST journal through a database.
 * That test chains the calls as a caller would: next number, tax lines, taking the tax out of the
 * expense, the save checks, the save with its bill adjustment, and the deletion. It reads ledger
 * balances and the bill's AdjAmt after the save and again after the deletion, so both directions
 * are covered.
 */
#include "vouchers/JournalRules.h"

#include <gtest/gtest.h>

#include "vouchers/BillWiseAdjustment.h"
#include "data/PayRecVocabulary.h"
#include "vouchers/VoucherFixture.h"

namespace tarn {
namespace {

// Any side other than "Dr" puts the amount in credit. The line keeps the struct's defaults, Type
// "D" and isReg 0, so it counts as an account line until a test changes it.
TJournalLine Line(const char* side, long long account, double amount) {
  TJournalLine l;
  l.drCr = side;
  l.partyID = account;
  (std::string(side) == "Dr" ? l.debit : l.credit) = amount;
  return l;
}

// The defaults pass the date, type and number checks, so a case needs to spoil just the one thing
// it is about. An empty type or no lines can be passed for the cases that want them.
TJournalSaveInput Journal(std::vector<TJournalLine> lines, const char* type = "JRNL") {
  TJournalSaveInput in;
  in.date = QDate(2024, 9, 1);
  in.yearStart = QDate(2024, 4, 1);
  in.yearEnd = QDate(2025, 3, 31);
  in.invTypeID = type;
  in.srNo = 1;
  in.lines = std::move(lines);
  return in;
}

TEST(JournalSave, TheChecksRefuseInTheirOrderWithTheirMessages) {
  struct TCase {
    const char* name;
    TJournalSaveInput in;
    const char* message;
  };
  TJournalSaveInput late = Journal({Line("Dr", 1, 10), Line("Cr", 2, 10)});
  late.date = QDate(2025, 4, 1);
  TJournalSaveInput noType = Journal({Line("Dr", 1, 10), Line("Cr", 2, 10)}, "");
  TJournalSaveInput note = Journal({Line("Dr", 1, 10), Line("Cr", 2, 10)}, "DBNT");
  TJournalSaveInput opening = Journal({Line("Dr", 1, 10), Line("Cr", 2, 10)}, "OPEN");
  // The year moves together with the date. With the default 2024-25 year, 30 June 2017 would
  // already be refused as outside the year, and the opening check would not be reached.
  opening.yearStart = QDate(2017, 4, 1);
  opening.yearEnd = QDate(2018, 3, 31);
  opening.date = QDate(2017, 6, 30);
  TJournalSaveInput duplicate = Journal({Line("Dr", 1, 10), Line("Cr", 2, 10)});
  duplicate.numberUses = 1;
  // Keeps numberUses at 1 and drops the number to 0, which shows that the duplicate check depends
  // on a number being there.
  TJournalSaveInput unnumbered = duplicate;
  unnumbered.srNo = 0;
  TJournalSaveInput taxOfUnregistered = Journal({Line("Dr", 1, 1180), Line("Cr", 2, 1180)});
  // Counted in, this line would make the debits 1360 against credits of 1180, so an accepted
  // journal proves it was left out.
  TJournalLine unregisteredTax = Line("Dr", 3, 180);
  unregisteredTax.type = "T";
  taxOfUnregistered.lines.push_back(unregisteredTax);  // IsReg 0: recorded, not counted
  const TCase cases[] = {
      {"a balanced journal", Journal({Line("Dr", 1, 1000), Line("Cr", 2, 600), Line("Cr", 3, 400)}), ""},
      {"after the year", late, kInvalidJournalDate},
      {"no voucher type", noType, kVoucherTypeMissing},
      {"no lines", Journal({}), kJournalDetailMissing},
      {"one paisa off", Journal({Line("Dr", 1, 1000), Line("Cr", 2, 999.99)}), kCreditDebitMismatch},
      {"a note without its reason", note, kNoteReasonCompulsory},
      {"an opening before GST", opening, kOpeningDateAfterGST},
      {"a number in use", duplicate, kDuplicateSrNo},
      {"no number is not checked", unnumbered, ""},
      {"two debits against two credits",
       Journal({Line("Dr", 1, 10), Line("Dr", 2, 10), Line("Cr", 3, 10), Line("Cr", 4, 10)}), kMultipleDrCr},
      {"an account twice", Journal({Line("Dr", 1, 10), Line("Cr", 1, 10)}), kDuplicateAccount},
      {"an unregistered party's tax is left out of the totals", taxOfUnregistered, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TJournalRefusal r = JournalSaveRefusal(c.in);
    EXPECT_EQ(r.message, c.message);
    // The focus goes to the date box for the year check alone; the opening dated before GST is
    // refused without it.
    EXPECT_EQ(r.focusDate, std::string(c.message) == kInvalidJournalDate);
  }
}

TEST(JournalTax, APartyAndAnExpenseLineGiveTheInputTaxLines) {
  const TJournalAccount ownState{"RR", "24", 0, false, false};
  const TJournalAccount expense18{"", "24", 18, false, false};
  // The worked example: a registered party of the firm's state at 18%.
  TJournalTax t = JournalTaxLines("JRNL", Line("Cr", 1, 1180), ownState, Line("Dr", 2, 1180), expense18, "24", false,
                                  11, 12, 13);
  // The 1180 includes the tax: 1180 x 100 / 118 = 1000 for the expense, then 9% of 1000 = 90 for
  // each of the two lines.
  ASSERT_EQ(t.taxLines.size(), 2u);
  EXPECT_EQ(t.taxLines[0].partyID, 11);
  EXPECT_DOUBLE_EQ(t.taxLines[0].rate, 9);
  EXPECT_DOUBLE_EQ(t.taxLines[0].debit, 90);
  EXPECT_EQ(t.taxLines[1].partyID, 12);
  EXPECT_EQ(t.taxLines[1].isReg, 1);
  EXPECT_EQ(t.expenseAmount, std::optional<double>(1000));
  // Recomputed later: the expense line is left as the user keeps it.
  EXPECT_FALSE(JournalTaxLines("JRNL", Line("Cr", 1, 1180), ownState, Line("Dr", 2, 1000), expense18, "24", true, 11,
                               12, 13).expenseAmount);
  // Another state at 12%: one IGST line.
  t = JournalTaxLines("JRNL", Line("Cr", 1, 1120), {"RR", "27"}, Line("Dr", 2, 1120), {"", "", 12}, "24", false, 11, 12,
                      13);
  // 1120 at 12% holds 1000 of expense and 120 of tax, undivided because the states 27 and 24
  // differ.
  ASSERT_EQ(t.taxLines.size(), 1u);
  EXPECT_EQ(t.taxLines[0].partyID, 13);
  EXPECT_DOUBLE_EQ(t.taxLines[0].debit, 120);
  // An unregistered party: the tax is recorded only, on the whole amount.
  t = JournalTaxLines("JRNL", Line("Cr", 1, 1180), {"UE", "24"}, Line("Dr", 2, 1180), expense18, "24", false, 11, 12, 13);
  ASSERT_EQ(t.taxLines.size(), 2u);
  EXPECT_EQ(t.taxLines[0].isReg, 0);
  // Nothing is taken out of the amount here: 9% of the full 1180 is 106.2, not 90.
  EXPECT_NEAR(t.taxLines[0].debit, 106.2, 1e-9);
  EXPECT_FALSE(t.expenseAmount);
  // The transport agency up to 750, an untaxed expense, a credit note: no lines. Half rates to 3 decimals.
  const TJournalAccount gta{"", "", 5, false, true};
  EXPECT_TRUE(JournalTaxLines("JRNL", Line("Cr", 1, 750), ownState, Line("Dr", 2, 750), gta, "24", false, 11, 12, 13)
                  .taxLines.empty());
  // The limit itself is still free of tax lines, and one paisa more brings both of them.
  EXPECT_EQ(JournalTaxLines("JRNL", Line("Cr", 1, 750.01), ownState, Line("Dr", 2, 750.01), gta, "24", false, 11, 12, 13)
                .taxLines.size(), 2u);
  EXPECT_TRUE(JournalTaxLines("JRNL", Line("Cr", 1, 100), ownState, Line("Dr", 2, 100), {"", "", 18, true}, "24", false,
                              11, 12, 13).taxLines.empty());
  EXPECT_TRUE(JournalTaxLines("CRNT", Line("Dr", 1, 100), ownState, Line("Cr", 2, 100), expense18, "24", false, 11, 12,
                              13).taxLines.empty());
  t = JournalTaxLines("JRNL", Line("Cr", 1, 100.25), ownState, Line("Dr", 2, 100.25), {"", "", 0.25}, "24", false, 11,
                      12, 13);
  ASSERT_EQ(t.taxLines.size(), 2u);
  EXPECT_DOUBLE_EQ(t.taxLines[0].rate, 0.125);
}

class JournalBooks : public test::TVoucherFixture {};

TEST_F(JournalBooks, AGSTJournalWithItsTaxLinesIsInTheLedgerAndItsAdjustmentsMoveTheBills) {
  Data().Execute("UPDATE mst_Party SET RegTypeID = 'RR', StateID = '24' WHERE mainID = :id", {{":id", TValue{creditor}}});
  const long long rent = Account("Rent A/c", 11, 18);
  Data().Execute("INSERT INTO trn_Purc (FirmID, FinYearID, Flag, PartyID, BillNo1, BillDate, DrCr, Net) "
                 "VALUES (1, 2024, 'P', :p, 'P/7', '2024-06-01', 'Debit', 1500)",
                 {{":p", TValue{creditor}}});
  // Read straight after the insert, before another insert can replace the id; the adjustment below
  // points to the bill by it.
  const long long bill = Data().LastInsertRowId();
  // The creditor comes second, and the adjustment further down names that line by its serial
  // number 2.
  TJournalSaveInput j = Journal({Line("Dr", rent, 1180), Line("Cr", creditor, 1180)});
  j.srNo = NextJournalNumber(Data(), 1, 2024);
  EXPECT_EQ(j.srNo, 1);
  // The expense is passed first and the party second, the reverse of the calls above, so the
  // working has to tell them apart by side and not by position.
  const TJournalTax tax = JournalTaxLines("JRNL", j.lines[0], {"", "24", 18}, j.lines[1], {"RR", "24"}, "24", false,
                                          CGSTInputAccountID, SGSTInputAccountID, IGSTInputAccountID);
  ASSERT_TRUE(tax.expenseAmount);
  // The debit falls from 1180 to 1000 before the two tax lines of 90 are added. Without this the
  // debits would be 1360 against 1180 and the save check would refuse the journal.
  j.lines[0].debit = *tax.expenseAmount;
  j.lines.insert(j.lines.end(), tax.taxLines.begin(), tax.taxLines.end());
  ASSERT_EQ(JournalSaveRefusal(j).message, "");
  // The creditor's line settles part of the purchase bill.
  const long long id = SaveNewJournal(Data(), 1, 2024, j, {{2, payrec::kAdjustment, "PURC", "P/7", bill, 1180}});
  EXPECT_EQ(Rows("SELECT SrNo, dTotal, cTotal FROM trn_Jrnl"), "1|1180|1180");
  EXPECT_EQ(NextJournalNumber(Data(), 1, 2024), 2);
  EXPECT_EQ(JournalNumberUses(Data(), 1, 2024, 1, 0), 1);
  // Passing the journal's own id leaves it out of the count, so saving it again under its number
  // is no duplicate.
  EXPECT_EQ(JournalNumberUses(Data(), 1, 2024, 1, id), 0);
  EXPECT_DOUBLE_EQ(Balance(rent), 1000);
  EXPECT_DOUBLE_EQ(Balance(CGSTInputAccountID), 90);
  EXPECT_DOUBLE_EQ(Balance(SGSTInputAccountID), 90);
  EXPECT_DOUBLE_EQ(Balance(creditor), -4680);  // its opening, the purchase bill and the journal
  EXPECT_EQ(Rows("SELECT AdjAmt FROM trn_Purc"), "1180");
  DeleteJournal(Data(), id);
  EXPECT_EQ(Rows("SELECT AdjAmt FROM trn_Purc"), "0");
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM trn_JrnlDtl"), "0");
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM trn_JrnlAdj"), "0");
  // Only the journal's 1180 comes back: -4680 + 1180 = -3500, the opening and the purchase bill
  // staying as they were.
  EXPECT_DOUBLE_EQ(Balance(creditor), -3500);
}

}  // namespace
}  // namespace tarn
