#pragma once
// What the books do to the voucher behind one of their rows without opening
// its form: delete it, after the refusals, in one transaction; mark it
// audited or take the mark away. The ledger and the day book name payments,
// receipts and journals by codes of their own; both come here.
#include <optional>
#include <string>

#include "data/RefusalTexts.h"
#include "platform/Connection.h"

namespace tarn {

extern const char* const kAuditedEntryCanNotDelete;    // "Audited Entry Can Not Delete"
extern const char* const kAdjustedFoundCanNotDelete;   // "Can Not Delete, Adjusted Found Against This Entry"
extern const char* const kReverseChargeCanNotDelete;   // "Reverse Charge Journal, You cannot Delete from here, ..."
extern const char* const kReverseChargeCanNotEdit;     // "Reverse Charge Journal, You cannot edit from here, ..."
extern const char* const kSureToDeleteFromBook;        // "Sure to Delete ?"
extern const char* const kSuccessfullyDelete;          // "Successfully Delete"
extern const char* const kSureToRefresh;               // "Sure To Refresh ?"

// The voucher a book row stands for.
struct TBookVoucher {
  std::string Type;  // the row's type code, the ledger's or the day book's
  long long PK = 0, PK1 = 0;
  int IsAudit = 0;
  std::optional<int> IsAdj{}, IsLock{};
  std::string LinkMod{};
  long long LinkID = 0;
};

// The voucher of a ledger's or the day book's row.
template <class TRow>
TBookVoucher BookVoucherOf(const TRow& r) {
  return {r.Type, r.PK, r.PK1, r.IsAudit, r.IsAdj, r.IsLock, r.LinkMod, r.LinkID};
}

// The ledger's code of a day book code: a payment, receipt or tax payment by
// the family of its cash or bank account is "PYMT" or "RCPT"; others as they are.
std::string LedgerCodeOf(const std::string& typeCode);

// The message that refuses the delete, or empty. The opening and closing rows,
// and rows of codes with no voucher table, are refused with nothing to say.
std::string DeleteRefusal(const TBookVoucher& voucher);
bool IsDeletable(const std::string& typeCode);

// Deletes the voucher with its lines, the journal of its TDS, the challans'
// and bills' links to it, in one transaction: a failure leaves everything as it was.
void DeleteBookVoucher(TConnection& data, const TBookVoucher& voucher);

// The delete as the books run it: a refusal is told, "Sure to Delete ?" is
// asked, then the voucher goes. True when it went.
bool AskAndDeleteBookVoucher(TConnection& data, const TBookVoucher& voucher);

// Stores the mark on the voucher (a journal's on its line); false when the
// code's voucher keeps no mark (a one-line other inward supply).
bool StoreAuditMark(TConnection& data, const TBookVoucher& voucher);

}  // namespace tarn
