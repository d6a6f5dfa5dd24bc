/*
 * Reads a book's last number out of the bill table, turns it into the next proposal, and counts
 * the bills that already carry a printed number. NextBillNo looks the book up first and then goes
 * one of two ways: a hand-numbered book counts up the text of its last BillNo1, another book takes
 * its highest BillNo plus one and prints it with the book's codes. The queries only read, so a
 * proposal reserves nothing, and CheckDuplicateBillNo has to look again when the bill is saved.
 */
#include "documents/BillNumbering.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <variant>

#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "masters/BookMasterRules.h"

namespace tarn {

const char* const kDuplicateBillNo = "Duplicate Bill No.";

namespace {

TValue Id(long long v) { return TValue{v}; }

// A null or a double gives "", so a query that finds no bill reads as an empty number.
std::string Text(const TValue& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* i = std::get_if<long long>(&v)) return std::to_string(*i);
  return {};
}

// A double loses its fraction, and text counts by its leading digits: "12/A" gives 12, "A12" gives
// 0. Null gives 0, which is what MAX returns over no rows.
long long Integer(const TValue& v) {
  if (const auto* i = std::get_if<long long>(&v)) return *i;
  if (const auto* d = std::get_if<double>(&v)) return static_cast<long long>(*d);
  if (const auto* s = std::get_if<std::string>(&v)) {
    long long n = 0;
    // from_chars leaves n untouched when it finds no number or one too large, so the 0 set above
    // is the answer then.
    std::from_chars(s->data(), s->data() + s->size(), n);
    return n;
  }
  return 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// book is filled only when a row is found; otherwise it keeps what the caller had in it, so the
// result must be looked at first.
bool FindSaleBook(TConnection& data, long long bookID, TSaleBook& book) {
  bool found = false;
  data.ForEachRow(
      "SELECT mainID, IFNULL(BookCode,''), IFNULL(BookCodeS,''), IFNULL(IsManually,'') FROM mst_Book"
      " WHERE mainID = :BookID AND FirmID = :FirmID",
      {{":BookID", Id(bookID)}, {":FirmID", Id(CurrentFirmID)}},
      [&](const std::vector<std::string>&, const std::vector<TValue>& row) {
        // The row indexes follow the order of the SELECT list; a column added there must go at the
        // end or shift these.
        found = true;
        book.mainID = Integer(row[0]);
        book.BookCode = Text(row[1]);
        book.BookCodeS = Text(row[2]);
        // Only the exact text "Yes" makes a book hand-numbered; an empty or otherwise written
        // value means automatic.
        book.IsManually = Text(row[3]) == "Yes";
      });
  return found;
}

std::string NextHandBillNo(const std::string& last) {
  // p walks back to the first of the trailing digits: for "INV/0007" it stops at 4, leaving the
  // prefix "INV/" and the part "0007". A blank at the end stops it at once, so "INV/7 " has no
  // trailing digits.
  std::size_t p = last.size();
  while (p > 0 && IsDigit(last[p - 1])) --p;
  const std::string prefix = last.substr(0, p);
  const std::string part = p > 0 ? TrimSpaces(last.substr(p)) : last;
  // Without trailing digits the prefix is the whole of last, so it comes back unchanged.
  if (part.empty()) return prefix;
  long long value = 0;
  // Digits beyond 64 bits are reported through ec; those that fit there but reach the 32-bit limit
  // are caught by the comparison below. 2147483646 is the last value counted up.
  const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  // Past a 32-bit number the count cannot go on: the user types the digits.
  if (ec != std::errc() || end != part.data() + part.size() || value >= std::numeric_limits<std::int32_t>::max())
    return prefix;
  std::string t = std::to_string(value + 1);
  // "0007" gives "8", which gets three zeros back. "99" gives "100", longer than before; without
  // the size test the unsigned subtraction would wrap round.
  if (t.size() < part.size()) t.insert(0, part.size() - t.size(), '0');
  return prefix + t;
}

namespace {

// The bill table of the numbered documents (a fixed name, never input).
const char* TableOf(TNumberedBills bills) {
  // A table name cannot be a bound parameter, so it is joined into the SQL text and has to come
  // from this list.
  switch (bills) {
    case TNumberedBills::Service: return "trn_Srv";
    case TNumberedBills::Job: return "trn_Job";
    default: return "trn_Sale";
  }
}

}  // namespace

// Flag is not looked at, so a sale return numbered 6 pushes the next sale to 7.
long long LastBookBillNo(TConnection& data, long long firmID, long long finYearID, long long bookID,
                         TNumberedBills bills) {
  return Integer(data.Scalar(std::string("SELECT MAX(BillNo) AS iBillNo FROM ") + TableOf(bills) +
                                 " WHERE FinYearID = :FinYearID AND FirmID = :FirmID AND BookID = :BookID",
                             {{":FinYearID", Id(finYearID)}, {":FirmID", Id(firmID)}, {":BookID", Id(bookID)}}));
}

// Text order compares character by character: "9" stands above "10", and "SV/95" above "SV/0099".
// It agrees with the count only while the numbers keep one prefix and one width.
std::string LastBookBillNo1(TConnection& data, long long firmID, long long finYearID, long long bookID,
                            TNumberedBills bills) {
  return Text(data.Scalar(std::string("SELECT BillNo1 FROM ") + TableOf(bills) +
                              " WHERE FinYearID = :FinYearID AND FirmID = :FirmID AND BookID = :BookID"
                              " ORDER BY BillNo1 DESC LIMIT 1",
                          {{":FinYearID", Id(finYearID)}, {":FirmID", Id(firmID)}, {":BookID", Id(bookID)}}));
}

// A null book is allowed and gives the bare number, as NextBillNo needs when the book is not
// found.
std::string ComposeBillNo1(const std::string& flag, const TSaleBook* book, long long billNo) {
  if (flag == "S" && book) return PrintedBillNo(book->BookCode, billNo, book->BookCodeS);
  return std::to_string(billNo);
}

TBillNumberProposal NextBillNo(const std::string& flag, long long bookID, TNumberedBills bills) {
  TBillNumberProposal result;
  if (flag != "S") return result;
  TConnection& data = MainConnections().Conn_Data;
  TSaleBook book;
  const bool found = FindSaleBook(data, bookID, book);
  // Set before the kind of book matters: a book that is not found still gets a proposal, numbered
  // automatically and without codes.
  result.Proposed = true;
  if (found && book.IsManually) {
    // BillNo stays 0 and BillNoSet false here; a hand-numbered book lives by its printed number
    // alone.
    result.BillNo1 = NextHandBillNo(LastBookBillNo1(data, CurrentFirmID, CurrentFinYearID, bookID, bills));
    return result;
  }
  result.BillNoSet = true;
  result.BillNo = LastBookBillNo(data, CurrentFirmID, CurrentFinYearID, bookID, bills) + 1;
  result.BillNo1 = ComposeBillNo1(flag, found ? &book : nullptr, result.BillNo);
  return result;
}

// The bill being edited is left out by its mainID, so it can be saved again under its own number.
// For a new bill the id 0 leaves out no stored bill with a positive id.
long long DuplicateBillCount(const std::string& billNo1, long long bookID, long long mainID, TNumberedBills bills) {
  // Printed numbers are kept upper case, but compare without case so a number
  // written another way cannot slip past. Service bills have no returns among them.
  const std::string sales = bills == TNumberedBills::Sale  ? " AND Flag = 'S'"
                            : bills == TNumberedBills::Job ? " AND Flag = 'I'"
                                                           : "";
  return Integer(MainConnections().Conn_Data.Scalar(
      std::string("SELECT COUNT(*) AS iCount FROM ") + TableOf(bills) +
          " WHERE UPPER(BillNo1) = UPPER(:BillNo1) AND FirmID = :FirmID"
          " AND FinYearID = :FinYearID AND BookID = :BookID" + sales + " AND mainID <> :mainID",
      {{":BillNo1", TValue{billNo1}},
       {":FirmID", Id(CurrentFirmID)},
       {":FinYearID", Id(CurrentFinYearID)},
       {":BookID", Id(bookID)},
       {":mainID", Id(mainID)}}));
}

std::string CheckDuplicateBillNo(const std::string& flag, const std::string& billNo1, long long bookID,
                                 long long mainID, TNumberedBills bills) {
  // This flag is the kind of document the caller names, not the Flag column: job-work bills are
  // checked by passing "S", though their rows carry "I".
  if (flag != "S") return {};
  return DuplicateBillCount(billNo1, bookID, mainID, bills) > 0 ? kDuplicateBillNo : std::string{};
}

}  // namespace tarn
