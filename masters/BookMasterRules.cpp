/*
 * Holds the book rules that need no form: how numbers are put together, what a module allows, what
 * a save refuses and how a book's bills are renumbered. The form asks CheckBookSave before it
 * posts and calls RenumberBookBills after the post. A head code leads to its bill table through
 * BillTableOfHead, and a code without one is left alone.
 */
#include "masters/BookMasterRules.h"

#include <QString>

#include <cmath>
#include <vector>

#include "platform/Errors.h"

namespace tarn {

// CheckBookSave returns some of these texts and uses an empty string for "accepted", so none of
// them may be empty.
const char* const kBookAlreadyExists = "This Book Already Exists";
const char* const kSpaceInPrefix = "Space Not Allow In Book Series (Prefix)";
const char* const kSpaceInSuffix = "Space Not Allow In Book Series (Suffix)";
const char* const kBookCanNotDelete = "Book Can Not Delete";
const char* const kSuccessfullyUpdate = "Successfully Update";
// ABCDE/9999/FGHIJ just fits: 5+1+4+1+5 = 16. The error text in RenumberBookBills spells out 16
// and must change along with this.
const int kPrintedBillNoLength = 16;

// Uses the book's own separators and drops one when its side is empty: DC without separators gives
// DC012578.
std::string BookSample(const std::string& prefix, const std::string& preSptr, const std::string& suffix,
                       const std::string& sufSptr) {
  std::string s;
  if (!prefix.empty()) s += prefix + preSptr;
  s += "012578";
  if (!suffix.empty()) s += sufSptr + suffix;
  return s;
}

// The separator is a fixed slash; the book's stored separators are not read here.
std::string PrintedBillNo(const std::string& prefix, long long billNo, const std::string& suffix) {
  std::string s;
  if (!prefix.empty()) s += prefix + "/";
  s += std::to_string(billNo);
  if (!suffix.empty()) s += "/" + suffix;
  return s;
}

bool ManualNumberAllowed(const std::string& h) { return h == "SALE" || h == "SERV"; }
bool SeriesAllowed(const std::string& h) { return h == "SALE" || h == "JOBW" || h == "SERV" || h == "CHLN"; }
bool RenumberAllowed(const std::string& h) { return h == "SALE" || h == "JOBW" || h == "SERV"; }

// Must name a table for each head that RenumberAllowed accepts; for other heads the result is
// empty.
std::string BillTableOfHead(const std::string& h) {
  if (h == "SALE") return "trn_Sale";
  if (h == "SERV") return "trn_Srv";
  if (h == "JOBW") return "trn_Job";
  return {};
}

std::string CheckBookSave(TConnection& data, long long firmID, long long bookID, const std::string& description,
                          const std::string& prefix, const std::string& suffix) {
  // Trimmed and case-folded on both sides, so " sales book" equals "Sales Book". Rows whose name
  // is null are passed over below.
  const QString wanted = QString::fromStdString(description).trimmed().toCaseFolded();
  bool taken = false;
  data.ForEachRow("SELECT Description FROM mst_Book WHERE FirmID=:FirmID AND mainID<>:mainID",
                  {{":FirmID", TValue{firmID}}, {":mainID", TValue{bookID}}},
                  [&](const auto&, const std::vector<TValue>& row) {
                    if (std::holds_alternative<std::string>(row[0]) &&
                        QString::fromStdString(std::get<std::string>(row[0])).trimmed().toCaseFolded() == wanted)
                      taken = true;
                  });
  if (taken) return kBookAlreadyExists;
  if (prefix.find(' ') != std::string::npos) return kSpaceInPrefix;
  if (suffix.find(' ') != std::string::npos) return kSpaceInSuffix;
  return {};
}

// Returns how many bills were rewritten. An exception in the middle leaves the transaction undone,
// so either the whole set changes or none of it.
int RenumberBookBills(TConnection& data, const TBookRenumber& book) {
  const std::string table = BillTableOfHead(book.HeadCode);
  if (table.empty()) return 0;
  int count = 0;
  data.InTransaction([&] {
    struct Bill { long long id; TValue billNo; };
    std::vector<Bill> bills;
    // The bills are gathered first, so that no update runs while the table is still being read.
    // The order decides which faulty bill is reported first.
    data.ForEachRow("SELECT mainID, BillNo FROM " + table +
                        " WHERE FirmID=:FirmID AND FinYearID=:FinYearID AND BookID=:BookID"
                        " ORDER BY BillDate, BillNo, mainID",
                    {{":FirmID", TValue{book.FirmID}}, {":FinYearID", TValue{book.FinYearID}},
                     {":BookID", TValue{book.BookID}}},
                    [&](const auto&, const std::vector<TValue>& row) { bills.push_back({std::get<long long>(row[0]), row[1]}); });
    for (const Bill& bill : bills) {
      long long number = 0;
      // The number may arrive as an integer or as a double; 7.0 is rounded to 7 and prints without
      // decimals.
      if (std::holds_alternative<long long>(bill.billNo)) number = std::get<long long>(bill.billNo);
      else if (std::holds_alternative<double>(bill.billNo)) number = std::llround(std::get<double>(bill.billNo));
      // A bill without its number would be given the number 0: the whole rewrite is refused instead.
      else throw EDatabaseError("Bill Number Missing In Bill, Series Not Changed");
      const std::string printed = PrintedBillNo(book.Prefix, number, book.Suffix);
      // A printed number takes 16 characters, no more, as the portal takes an invoice number.
      if (static_cast<int>(printed.size()) > kPrintedBillNoLength)
        throw EDatabaseError("Bill Number " + printed + " Is Longer Than 16 Characters, Series Not Changed");
      data.Execute("UPDATE " + table + " SET BillNo1=:BillNo1 WHERE mainID=:mainID",
                   {{":BillNo1", TValue{printed}}, {":mainID", TValue{bill.id}}});
      ++count;
    }
  });
  return count;
}

}  // namespace tarn
