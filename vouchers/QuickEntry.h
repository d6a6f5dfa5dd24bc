#pragma once
// Quick entry without a window: many simple vouchers of one account from
// lines of date, account and amount: receipts into a bank or cash account
// ("R"), payments out of it ("P"), or two-line journals between it and each
// line's account ("J"). The lines are checked whole before anything is
// written, and all of them are written in one transaction.
#include <QDate>

#include <string>
#include <vector>

#include "platform/Connection.h"

namespace tarn {

extern const char* const kDetailEntryBlank;     // "Detail Entry Blank"
extern const char* const kSureToPosting;        // "Sure To Posting"
extern const char* const kPostedSuccessfully;   // "Successfully Data Posting"

struct TQuickLine {
  QDate date;
  long long partyID = 0;
  double amount = 0;
};

struct TQuickEntry {
  std::string mode;       // "R", "P" or "J"
  long long account = 0;  // the bank or cash account, or the journal's own account
  std::string side;       // the account's side in a journal: "DEBIT", anything else credit
  std::vector<TQuickLine> lines;
};

// Why the entry cannot be posted, empty when it can: no account (the side's
// text and " A/c. Blank"), no line, or the first line without a date, an
// account or an amount, or dated outside the year or the tax mode's dates
// (its number in the message).
std::string QuickEntryRefusal(const TQuickEntry& entry, const QDate& yearStart, const QDate& yearEnd,
                              const std::string& taxMode);
// Writes every line's voucher in one transaction: all of them or none.
void PostQuickEntry(TConnection& data, const TQuickEntry& entry, long long firmID, long long finYearID);

}  // namespace tarn
