/*
 * Pins down the GST voucher rules with tables of inputs and expected results, with no database or
 * window involved. The order of the refusals is tested by giving an input several faults at once
 * and expecting the message of the earliest check. The journal's default line is tested through
 * GSTJournalTotals and GSTJournalLineDefault together, so rounding is covered along with the
 * choice of side.
 */
#include "vouchers/GSTVoucherRules.h"

#include <gtest/gtest.h>

#include "vouchers/JournalRules.h"

namespace tarn {
namespace {

// Folds the tax lines into one string, so a table row can state all of them, and their order, in a
// single literal.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "" : "; ") + l;
  return out;
}

// Every row of a note's account effect: the first account's side, the
// second's, and the tax accounts on the second's side.
TEST(GSTVoucherRules, TheNoteEffectTable) {
  // The "D" rows come in pairs that differ only in isRev and expect the same result, while the "C"
  // pairs expect opposite sides. The last row shows that case counts: "outward" is taken as
  // inward.
  const struct {
    const char* type;
    const char* isReturn;
    const char* isRev;
    bool partyDebit;
    const char* taxes;
  } rows[] = {
      {"D", "Outward", "No", true, "Credit : CGST Output A/c.; Credit : SGST Output A/c.; Credit : IGST Output A/c."},
      {"D", "Outward", "Yes", true, "Credit : CGST Output A/c.; Credit : SGST Output A/c.; Credit : IGST Output A/c."},
      {"D", "Inward", "No", false, "Debit : CGST Input A/c.; Debit : SGST Input A/c.; Debit : IGST Input A/c."},
      {"D", "Inward", "Yes", false, "Debit : CGST Input A/c.; Debit : SGST Input A/c.; Debit : IGST Input A/c."},
      {"C", "Outward", "Yes", true, "Credit : CGST Output A/c.; Credit : SGST Output A/c.; Credit : IGST Output A/c."},
      {"C", "Outward", "No", false, "Debit : CGST Output A/c.; Debit : SGST Output A/c.; Debit : IGST Output A/c."},
      {"C", "Inward", "Yes", false, "Debit : CGST Input A/c.; Debit : SGST Input A/c.; Debit : IGST Input A/c."},
      {"C", "Inward", "No", true, "Credit : CGST Input A/c.; Credit : SGST Input A/c.; Credit : IGST Input A/c."},
      // Anything but "Outward" is inward, anything but "Yes" is no.
      {"C", "", "", true, "Credit : CGST Input A/c.; Credit : SGST Input A/c.; Credit : IGST Input A/c."},
      {"D", "outward", "No", false, "Debit : CGST Input A/c.; Debit : SGST Input A/c.; Debit : IGST Input A/c."},
  };
  for (const auto& r : rows) {
    // Names the row in a failure message, for example "C/Inward/No", since the expectations in the
    // loop are shared by all rows.
    SCOPED_TRACE(std::string(r.type) + "/" + r.isReturn + "/" + r.isRev);
    const TNoteEffect e = NoteEffect(r.type, r.isReturn, r.isRev);
    EXPECT_EQ(e.partyDebit, r.partyDebit);
    EXPECT_EQ(Joined(NoteTaxLines(e)), r.taxes);
  }
}

TEST(GSTVoucherRules, RefusalsOfAdvancesAndNotesInTheirOrder) {
  // Rows with several faults fix the order. An adjusted note opened for one entry without edit
  // rights is refused an edit for the way it was opened, but refused deletion for its adjustment.
  // The last row shows that being opened for one entry blocks nothing while editing is allowed.
  const struct {
    bool note;
    long long audit;
    double adjusted;
    bool forOne, allowed;
    const char* edit;
    const char* remove;
  } cases[] = {
      {false, 0, 0, false, true, "", ""},
      {false, 1, 0, true, false, kAuditedNoModify, kAuditedNoDelete},
      {false, 0, 0, true, false, kCanNotEditFromHere, ""},
      {false, 0, 500, false, true, "", ""},  // an advance is never adjusted bill by bill
      {true, 0, 500, false, true, kNoteAdjustedNoModify, kNoteAdjustedNoDelete},
      {true, 0, 500, true, false, kCanNotEditFromHere, kNoteAdjustedNoDelete},
      {true, 2, 500, false, true, kAuditedNoModify, kAuditedNoDelete},
      {true, 0, 0, true, true, "", ""},
  };
  for (const auto& c : cases) {
    TAdvGuardInput in;
    in.note = c.note;
    in.isAudit = c.audit;
    in.adjAmt = c.adjusted;
    in.openedForOne = c.forOne;
    in.editAllowed = c.allowed;
    // The functions return std::string, so this compares text and not the addresses of the
    // literals.
    EXPECT_EQ(AdvEditRefusal(in), c.edit);
    EXPECT_EQ(AdvDeleteRefusal(in), c.remove);
  }
}

TEST(GSTVoucherRules, TheReasonsOfAnITCJournal) {
  EXPECT_EQ(ReasonTypeOf("ITCI"), "I");
  EXPECT_EQ(ReasonTypeOf("ITCD"), "D");
  EXPECT_EQ(ReasonTypeOf("JRNL"), "");
  // A reason that doesn't suit the type becomes empty and is not replaced by another. The row with
  // an empty type shows that other types leave the reason alone.
  const struct {
    const char* type;
    const char* reason;
    const char* kept;
  } cases[] = {
      {"ITCI", "A", "A"}, {"ITCI", "B", "B"}, {"ITCI", "E", ""}, {"ITCD", "A", ""},
      {"ITCD", "B", ""},  {"ITCD", "E", "E"}, {"ITCD", "C", "C"}, {"", "E", "E"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReasonKept(c.type, c.reason), c.kept) << c.type << " " << c.reason;
}

TEST(GSTVoucherRules, AGSTJournalLineStartsWithWhatBalancesIt) {
  // std::to_string writes six decimals and the cut keeps six characters, so 100 reads "100.00",
  // 99.9 reads "99.900" and 0 reads "0.0000".
  auto start = [](std::vector<TGSTJournalLine> lines) {
    const TGSTJournalDefault d = GSTJournalLineDefault(GSTJournalTotals(lines));
    return d.drCr + " " + std::to_string(d.amount).substr(0, 6);
  };
  EXPECT_EQ(start({}), "Cr 0.0000");
  EXPECT_EQ(start({{"Dr", 100, 0}}), "Cr 100.00");
  EXPECT_EQ(start({{"Cr", 0, 100}}), "Dr 100.00");
  // Debits of 100 and 0.1 make 100.1; less the credit of 0.2, that leaves 99.9 for the credit
  // side.
  EXPECT_EQ(start({{"Dr", 100, 0}, {"Dr", 0.1, 0}, {"Cr", 0, 0.2}}), "Cr 99.900");  // to the paisa
}

TEST(GSTVoucherRules, TheSaveChecksOfAGSTJournalInTheirOrder) {
  // A journal that passes every check; the cases below each spoil a copy of it.
  TGSTJournalSaveInput ok;
  ok.date = QDate(2024, 9, 1);
  ok.yearStart = QDate(2024, 4, 1);
  ok.yearEnd = QDate(2025, 3, 31);
  ok.lines = 2;
  ok.totals = {100, 100};
  EXPECT_EQ(GSTJournalSaveRefusal(ok).message, "");
  // Works on a copy, so one case's changes can't leak into the next.
  auto refusal = [&](auto change) {
    TGSTJournalSaveInput in = ok;
    change(in);
    return GSTJournalSaveRefusal(in);
  };
  // One day past the year's end and without lines: the date must win, and it alone asks for the
  // focus.
  const TGSTJournalRefusal date = refusal([](auto& in) {
    in.date = QDate(2025, 4, 1);
    in.lines = 0;
  });
  EXPECT_EQ(date.message, kInvalidGSTJournalDate);
  EXPECT_TRUE(date.focusDate);
  EXPECT_EQ(refusal([](auto& in) { in.date = QDate(); }).message, kInvalidGSTJournalDate);
  // No lines and a number already used: the missing detail is reported first.
  EXPECT_EQ(refusal([](auto& in) {
              in.lines = 0;
              in.numberUses = 1;
            }).message,
            kGSTJournalDetailMissing);
  // One paisa of difference is enough to refuse, and it is reported before the duplicate number.
  EXPECT_EQ(refusal([](auto& in) {
              in.totals = {100, 99.99};
              in.numberUses = 1;
            }).message,
            kCreditDebitMismatch);
  EXPECT_EQ(refusal([](auto& in) { in.numberUses = 1; }).message, kDuplicateSrNo);
}

}  // namespace
}  // namespace tarn
