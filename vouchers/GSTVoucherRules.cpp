/*
 * Works out which accounts a GST note debits and credits, whether an advance or note may be edited
 * or deleted, and whether a GST journal may be saved. The functions keep no state and depend on
 * their arguments alone, so the caller gathers dates, totals and counts first. The result of
 * NoteEffect feeds NoteTaxLines, and that of GSTJournalTotals feeds both the default for a new
 * line and the save check. Each refusal function returns at its first failing check, so the order
 * of the checks decides which message the user sees.
 */
#include "vouchers/GSTVoucherRules.h"

#include "platform/JetFunctions.h"
#include "platform/Rounding.h"
#include "vouchers/JournalRules.h"

namespace tarn {

const char* const kInvalidDate = "Invalid Date";
const char* const kNoteAdjustedNoModify = "Adjustment found against this note, you can not modify entry";
const char* const kNoteAdjustedNoDelete = "Adjustment found against this note, you can not delete entry";
const char* const kInvalidGSTJournalDate = "Invalid GSTJournal Date";
const char* const kGSTJournalDetailMissing = "GSTJournal Detail Missing";

// Both ends count: in a year from 1 April 2024 to 31 March 2025 either day passes. The text
// comparison needs keys that sort in date order.
bool DateInYear(const QDate& date, const QDate& yearStart, const QDate& yearEnd) {
  if (!date.isValid()) return false;
  const std::string key = DateKey(date);
  return key >= DateKey(yearStart) && key <= DateKey(yearEnd);
}

TNoteEffect NoteEffect(const std::string& type, const std::string& isReturn, const std::string& isRev) {
  const bool outward = isReturn == "Outward";
  const bool reverse = isRev == "Yes";
  TNoteEffect e;
  e.output = outward;
  // IsRev matters only off this branch: an outward "C" note credits the first account on "No" and
  // debits it on "Yes", and an inward one does the reverse.
  if (type == "D") e.partyDebit = outward;
  else e.partyDebit = outward ? reverse : !reverse;
  return e;
}

const char* EffectPrefix(bool debit) { return debit ? "Debit : " : "Credit : "; }

std::vector<std::string> NoteTaxLines(const TNoteEffect& e) {
  // The tax stands opposite the first account, hence the negation: a debited party gives "Credit :
  // " lines.
  const std::string prefix = EffectPrefix(!e.partyDebit);
  const std::string kind = e.output ? " Output A/c." : " Input A/c.";
  return {prefix + "CGST" + kind, prefix + "SGST" + kind, prefix + "IGST" + kind};
}

std::string AdvEditRefusal(const TAdvGuardInput& in) {
  // An audited row stays as it was audited, a note as its adjustments took it.
  if (in.isAudit > 0) return kAuditedNoModify;
  // Only editing looks at this; AdvDeleteRefusal has no such check.
  if (in.openedForOne && !in.editAllowed) return kCanNotEditFromHere;
  if (in.note && in.adjAmt > 0) return kNoteAdjustedNoModify;
  return {};
}

std::string AdvDeleteRefusal(const TAdvGuardInput& in) {
  if (in.isAudit > 0) return kAuditedNoDelete;
  if (in.note && in.adjAmt > 0) return kNoteAdjustedNoDelete;
  return {};
}

std::string ReasonTypeOf(const std::string& invTypeID) {
  if (invTypeID == "ITCI") return "I";
  if (invTypeID == "ITCD") return "D";
  return {};
}

std::string ReasonKept(const std::string& invTypeID, const std::string& reason) {
  const bool increase = reason == "A" || reason == "B";
  if (invTypeID == "ITCI") return increase ? reason : std::string();
  if (invTypeID == "ITCD") return increase ? std::string() : reason;
  return reason;
}

TGSTJournalTotals GSTJournalTotals(const std::vector<TGSTJournalLine>& lines) {
  // Rounding once, after the whole sum, lets totals be compared exactly later: 0.1 + 0.2 and 0.3
  // both end as 0.3.
  long double debit = 0, credit = 0;
  for (const TGSTJournalLine& l : lines) {
    debit += l.debit;
    credit += l.credit;
  }
  return {R2(debit), R2(credit)};
}

TGSTJournalDefault GSTJournalLineDefault(const TGSTJournalTotals& t) {
  // The difference is rounded again because subtracting doubles can leave a tail: 100.1 against
  // 0.2 must give "Cr" 99.9.
  if (t.debit < t.credit) return {"Dr", R2(static_cast<long double>(t.credit) - t.debit)};
  if (t.debit > t.credit) return {"Cr", R2(static_cast<long double>(t.debit) - t.credit)};
  return {"Cr", 0};
}

TGSTJournalRefusal GSTJournalSaveRefusal(const TGSTJournalSaveInput& in) {
  if (!DateInYear(in.date, in.yearStart, in.yearEnd)) return {kInvalidGSTJournalDate, true};
  if (in.lines == 0) return {kGSTJournalDetailMissing, false};
  // Exact comparison, so the totals must arrive already rounded, as GSTJournalTotals returns them.
  if (in.totals.debit != in.totals.credit) return {kCreditDebitMismatch, false};
  if (in.numberUses > 0) return {kDuplicateSrNo, false};
  return {};
}

}  // namespace tarn
