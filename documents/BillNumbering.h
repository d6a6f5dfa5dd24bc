#pragma once
// The numbers of a sale bill: the proposal of the next number of a book, the
// printed number composed from the book's codes, and the refusal of a printed
// number another sale of the same book already carries. Without widgets: the
// sale form calls these on its header row. Works on the firm and year open in
// CurrentFirmID / CurrentFinYearID and on MainConnections().Conn_Data.
#include <string>

#include "platform/Connection.h"

namespace tarn {

extern const char* const kDuplicateBillNo;  // "Duplicate Bill No."

// The bills a book numbers: sale bills (trn_Sale), service bills (trn_Srv) or
// job-work bills (trn_Job, Flag "I"), which are numbered by the same rules,
// each in its own table.
enum class TNumberedBills { Sale, Service, Job };

// The numbering fields of a book (mst_Book).
struct TSaleBook {
  long long mainID = 0;
  std::string BookCode, BookCodeS;
  bool IsManually = false;  // the user numbers the bills by hand, with a proposal
};
// The book of the open firm; false when there is none with that id.
bool FindSaleBook(TConnection& data, long long bookID, TSaleBook& book);

// The hand number after the last one of a book: the trailing digits counted
// up by one, keeping their width ("INV/0007" -> "INV/0008", "A-099" -> "A-100",
// "99" -> "100"); a number without trailing digits stays as it is, an empty one
// stays empty. Digits too many to count up (beyond a 32-bit number) leave only
// the prefix, for the user to type the rest.
std::string NextHandBillNo(const std::string& last);

// The highest BillNo of the book's bills in the firm and year (0 for none).
long long LastBookBillNo(TConnection& data, long long firmID, long long finYearID, long long bookID,
                         TNumberedBills bills = TNumberedBills::Sale);
// The highest printed number of the book's bills in text order ("" for none).
std::string LastBookBillNo1(TConnection& data, long long firmID, long long finYearID, long long bookID,
                            TNumberedBills bills = TNumberedBills::Sale);

// The printed number: on the sale ("S") the book's prefix and suffix codes
// around the number, on the sale return the number alone.
std::string ComposeBillNo1(const std::string& flag, const TSaleBook* book, long long billNo);

struct TBillNumberProposal {
  bool Proposed = false;     // false on a sale return: its number is typed
  bool BillNoSet = false;    // automatic book: BillNo is proposed, BillNo1 composed from it
  long long BillNo = 0;
  std::string BillNo1;
};
// The proposal for a new header row of the book, in the open firm and year.
// Service bills are numbered as sales ("S").
TBillNumberProposal NextBillNo(const std::string& flag, long long bookID, TNumberedBills bills = TNumberedBills::Sale);

// The number of other sales (Flag "S") of the open firm, year and book carrying
// the printed number; mainID is the bill being edited (0 for a new bill).
long long DuplicateBillCount(const std::string& billNo1, long long bookID, long long mainID,
                             TNumberedBills bills = TNumberedBills::Sale);
// The save check: kDuplicateBillNo when another sale has the number, "" when
// it may be saved. Sale returns are not checked.
std::string CheckDuplicateBillNo(const std::string& flag, const std::string& billNo1, long long bookID,
                                 long long mainID, TNumberedBills bills = TNumberedBills::Sale);

}  // namespace tarn
