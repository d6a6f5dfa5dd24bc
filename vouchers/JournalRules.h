#pragma once
// The rules of a journal voucher without widgets: its totals, its number,
// the save checks in their order with their messages, and the GST input-tax
// lines of a GST journal worked out from its party line and expense line.
#include <QDate>

#include <optional>
#include <string>
#include <vector>

#include "data/RefusalTexts.h"
#include "data/TDSSources.h"

namespace tarn {

class TConnection;

extern const char* const kInvalidJournalDate;
extern const char* const kVoucherTypeMissing;
extern const char* const kJournalDetailMissing;
extern const char* const kCreditDebitMismatch;
extern const char* const kNoteReasonCompulsory;
extern const char* const kOpeningDateAfterGST;
extern const char* const kDuplicateSrNo;
extern const char* const kMultipleDrCr;
extern const char* const kDuplicateAccount;

extern const char* const kGSTJournalEntryElsewhere;
extern const char* const kTDSJournalEditElsewhere;
extern const char* const kAdjustmentFoundNoPartyChange;
extern const char* const kExpenseAccountWithoutRate;

// Whether an account of this group is offered on a line of this side in a
// journal of this voucher type (bank and cash vouchers keep their money
// account on one side, a contra only money accounts, a note no group 28).
bool JournalAccountOffered(const std::string& invTypeID, const std::string& side, int group);

// Why a change to a stored journal is refused, in the order the guards are
// checked; empty when it may change.
struct TJournalGuardInput {
  bool anyLineAudited = false;
  long long tdsJournalID = 0, linkID = 0;
  bool locked = false;
  bool openedForOne = false, editAllowed = true;
};
std::string JournalEditRefusal(const TJournalGuardInput& in);
std::string JournalDeleteRefusal(const TJournalGuardInput& in);

// One line of trn_JrnlDtl: an account line (Type "D") or a tax line ("T").
struct TJournalLine {
  std::string type = "D";
  std::string drCr;  // "Dr" or "Cr"
  long long partyID = 0;
  double rate = 0, debit = 0, credit = 0;
  int isReg = 0;
};

// Debit and credit over the account lines and the tax lines of a registered
// party, rounded half up after every addition.
struct TJournalTotals {
  double debit = 0, credit = 0;
};
TJournalTotals JournalTotals(const std::vector<TJournalLine>& lines);

// The highest number of the firm and year plus one; 1 for the first.
long long NextJournalNumber(TConnection& data, int firmID, int finYearID);
// Other journals of the firm and year with this number (mainID: the voucher itself, 0 when new).
long long JournalNumberUses(TConnection& data, int firmID, int finYearID, long long srNo, long long mainID);

struct TJournalSaveInput {
  QDate date, yearStart, yearEnd;
  std::string invTypeID;  // JRNL, CNTR, DBNT, CRNT, OPEN
  std::string reason;     // of a debit or credit note
  long long srNo = 0;
  long long numberUses = 0;  // JournalNumberUses
  std::vector<TJournalLine> lines;
  // The posting that wrote the journal (the year-end transfers); such a
  // journal carries no number.
  std::string modName;
};
struct TJournalRefusal {
  std::string message;  // empty: the journal may be saved
  bool focusDate = false;
};
TJournalRefusal JournalSaveRefusal(const TJournalSaveInput& in);

// What the tax lines are worked out from: an account line's account.
struct TJournalAccount {
  std::string regType;  // RR, UE, ...
  std::string state;
  double gstRate = 0;
  bool untaxed = false;  // bank, cash, income family, group 41: never an expense line
  bool isGTA = false;
};
// The tax lines of a two-line GST journal (party on the credit side, the
// expense on the debit side), and the expense line's amount once the tax is
// taken out of it (a registered party's first working out only).
struct TJournalTax {
  std::vector<TJournalLine> taxLines;
  std::optional<double> expenseAmount;
  bool registered = false;
};
TJournalTax JournalTaxLines(const std::string& invTypeID, const TJournalLine& first, const TJournalAccount& firstAccount,
                            const TJournalLine& second, const TJournalAccount& secondAccount,
                            const std::string& firmState, bool hadTaxLines, long long cgstInput, long long sgstInput,
                            long long igstInput);

}  // namespace tarn

namespace tarn {

struct TAdjustmentRow;

// A new journal written as one whole: the header with its totals, its lines,
// the adjustment rows of its lines (srNo: the line's serial number) and the
// AdjAmt of every bill they settle. Refused journals are never written: the
// caller runs JournalSaveRefusal first. Returns the journal's mainID.
struct TJournalAdjustment {
  long long lineSrNo = 0;
  std::string typeID, moduleName, moduleNo;
  long long moduleID = 0;
  double amount = 0;
};
long long SaveNewJournal(TConnection& data, int firmID, int finYearID, const TJournalSaveInput& journal,
                         const std::vector<TJournalAdjustment>& adjustments);
// Deletes a journal and gives back to the bills everything its rows adjusted.
void DeleteJournal(TConnection& data, long long journalID);

}  // namespace tarn
