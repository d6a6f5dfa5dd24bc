#pragma once
// The rules of the books (bill series), without widgets: the sample and the
// printed bill number, which boxes a module's book offers, the save checks,
// the confirmation word, and rewriting the printed numbers of a book's bills.
#include <filesystem>
#include <string>

#include "platform/Connection.h"

namespace tarn {

extern const char* const kBookAlreadyExists;    // "This Book Already Exists"
extern const char* const kSpaceInPrefix;        // "Space Not Allow In Book Series (Prefix)"
extern const char* const kSpaceInSuffix;        // "Space Not Allow In Book Series (Suffix)"
extern const char* const kBookCanNotDelete;     // "Book Can Not Delete"
extern const char* const kSuccessfullyUpdate;   // "Successfully Update"
extern const int kPrintedBillNoLength;          // 16, the width of BillNo1

// The sample of the book's numbers: prefix and its separator, 012578, separator and suffix.
std::string BookSample(const std::string& prefix, const std::string& preSptr, const std::string& suffix,
                       const std::string& sufSptr);
// The printed bill number: "INV/7/24", "INV/7", "7/24" or "7".
std::string PrintedBillNo(const std::string& prefix, long long billNo, const std::string& suffix);

// Which parts of the form a book of the module offers.
bool ManualNumberAllowed(const std::string& headCode);  // SALE, SERV
bool SeriesAllowed(const std::string& headCode);        // SALE, JOBW, SERV, CHLN
bool RenumberAllowed(const std::string& headCode);      // SALE, JOBW, SERV
// The bill table of the module whose printed numbers are rewritten; "" for none.
std::string BillTableOfHead(const std::string& headCode);

// The save checks in their order; "" when the book may be saved.
std::string CheckBookSave(TConnection& data, long long firmID, long long bookID, const std::string& description,
                          const std::string& prefix, const std::string& suffix);

struct TBookRenumber {
  long long BookID = 0;
  std::string HeadCode, Prefix, Suffix;
  long long FirmID = 0, FinYearID = 0;
};
// Rewrites the printed number of every bill of the book of the firm and year,
// in date order (then bill number, then entry order), as one transaction: a
// failure, or a number longer than the column takes, leaves every bill as it
// was (EDatabaseError with the reason). Returns the number of bills rewritten.
int RenumberBookBills(TConnection& data, const TBookRenumber& book);

}  // namespace tarn
