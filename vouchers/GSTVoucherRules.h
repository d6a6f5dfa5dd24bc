#pragma once
// The rules of the GST vouchers without widgets: the accounts a GST note
// debits and credits, the refusals of advances and notes and their order, and
// the GST journal's reasons and save checks.
#include <QDate>

#include <string>
#include <vector>

#include "documents/SaleBillChecks.h"  // the audit refusals
#include "framework/GeneralFunction.h"  // kInvalidDate, DateInYear

namespace tarn {

extern const char* const kNoteAdjustedNoModify;
extern const char* const kNoteAdjustedNoDelete;
extern const char* const kInvalidGSTJournalDate;
extern const char* const kGSTJournalDetailMissing;


// ---- GST debit and credit notes ---------------------------------------------

// What a note does to its accounts: the first account takes the note's Net,
// the second its taxable value, the tax goes to the output or input accounts
// on the second account's side. Type "D" or "C"; a supply other than
// "Outward" is inward, IsRev other than "Yes" is no.
struct TNoteEffect {
  bool partyDebit = false;  // the first account is debited
  bool output = false;      // the output tax accounts, else the input ones
};
TNoteEffect NoteEffect(const std::string& type, const std::string& isReturn, const std::string& isRev);
// "Debit : " or "Credit : ", as the effect box begins its lines.
const char* EffectPrefix(bool debit);
// The three tax lines of the effect box: "Credit : CGST Output A/c." ...
std::vector<std::string> NoteTaxLines(const TNoteEffect& e);

// Why a stored advance or note may not change (edit) or go (delete), in the
// order the checks run; empty when it may.
struct TAdvGuardInput {
  bool note = false;  // a debit or credit note, else an advance
  long long isAudit = 0;
  double adjAmt = 0;
  bool openedForOne = false, editAllowed = true;
};
std::string AdvEditRefusal(const TAdvGuardInput& in);
std::string AdvDeleteRefusal(const TAdvGuardInput& in);

// ---- GST journal -------------------------------------------------------------

// The reasons of a voucher type: "I" for ITC increase, "D" for ITC decrease,
// empty for any other type (the reasons stay as they were).
std::string ReasonTypeOf(const std::string& invTypeID);
// The reason kept when the type changes: increases take only A and B,
// decreases anything but A and B.
std::string ReasonKept(const std::string& invTypeID, const std::string& reason);

struct TGSTJournalLine {
  std::string drCr;
  double debit = 0, credit = 0;
};
struct TGSTJournalTotals {
  double debit = 0, credit = 0;  // each rounded to the paisa, halves to even
};
TGSTJournalTotals GSTJournalTotals(const std::vector<TGSTJournalLine>& lines);
// The side and amount a line starts with while the journal has at most one
// line: whatever balances it, or credit with nothing when it balances.
struct TGSTJournalDefault {
  std::string drCr;
  double amount = 0;  // 0: none
};
TGSTJournalDefault GSTJournalLineDefault(const TGSTJournalTotals& totals);

struct TGSTJournalSaveInput {
  QDate date, yearStart, yearEnd;
  int lines = 0;
  TGSTJournalTotals totals;
  long long numberUses = 0;  // other journals of the firm and year with its number
};
struct TGSTJournalRefusal {
  std::string message;  // empty: may be saved
  bool focusDate = false;
};
TGSTJournalRefusal GSTJournalSaveRefusal(const TGSTJournalSaveInput& in);

}  // namespace tarn
