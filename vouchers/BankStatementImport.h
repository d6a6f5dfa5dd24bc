#pragma once
// A bank's statement, saved as a workbook, turned into payments and receipts
// of that bank without a window: each bank keeps the columns its statements
// use (mst_ImpBank), the sheet's rows are read into statement lines by them,
// and the lines are checked whole and then written in one transaction.
#include <QDate>

#include <functional>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/Errors.h"

namespace tarn {

extern const char* const kNoStatementRecords;  // "No Records..."

// The columns of one bank's statements, as letters ("A" ...).
struct TBankLayout {
  long long bankID = 0;
  std::string posDate, posAc;
  std::string drCrType;        // "S": one amount column and a Dr/Cr column; "M": a debit and a credit column
  std::string posAmt, posDrCr;  // "S"
  std::string posDr, posCr;     // "M"
  int posTop = 0;               // the first data row, 1-based
  bool operator==(const TBankLayout&) const = default;
};

// Every bank account without a layout gets an empty one.
void AddMissingLayouts(TConnection& data, const std::vector<long long>& banks);
TBankLayout LoadBankLayout(TConnection& data, long long bankID);
void SaveBankLayout(TConnection& data, const TBankLayout& layout);

// The settings a layout lacks, each message followed by a line break; empty
// when the statement can be read by it.
std::string LayoutRefusal(const TBankLayout& layout);

// A sheet column's number (1 for "A"); 0 for an empty letter.
int ColumnOfLetter(const std::string& letter);

struct TBankStatementLine {
  int sheetRow = 0;  // where the line came from, for the messages
  QDate date;
  std::string remark;
  long long partyID = 0;  // the opposite account
  double debit = 0, credit = 0;
  double gst = 0;  // the GST rate of the line; 0 for none
};

// A cell that cannot be read; the text names its row.
class EStatementError : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

// The text a sheet cell shows, by 1-based row and column.
using TCellText = std::function<std::string(int row, int column)>;
// The statement lines of the sheet from the layout's first row on, each on
// the given account: reading ends at the first row without an amount (one
// amount column) or without amounts and date (two columns), or at a date of
// zero; however long the sheet, no row before that end is left out. A row
// that cannot be read is an EStatementError naming it and its value, and
// nothing of the sheet is taken then: a date that is no date, an amount
// that is no number, or not a finite amount of up to thirteen digits ("inf",
// "nan", "1e300"). With one amount column a Dr/Cr cell that is neither the
// debit's words (Dr, Dr., Debit) nor the credit's gives a line without
// amounts; a negative amount is read as it stands.
std::vector<TBankStatementLine> ReadStatement(const TBankLayout& layout, const TCellText& cell, long long account);

// The date a statement shows as text: dd/mm/yy, dd-mm-yyyy (fixed positions)
// or a date serial number (digits, of a day up to 31 December 9999); an
// invalid date when the text is no such date.
QDate StatementDate(const std::string& shown);

// A line with a GST rate: the bank amount holds the tax, which is taken out of it.
struct TStatementTax {
  double taxable = 0, cgstRate = 0, cgstAmount = 0, sgstAmount = 0;
};
TStatementTax TaxInBankAmount(double bankAmount, double gstRate);

struct TStatementPosting {
  long long bank = 0, firmID = 0, finYearID = 0;
  long long suspense = 0;  // the account of a line left without one
  QDate yearStart, yearEnd;
  std::string taxMode;
};
// Why the lines cannot be posted, one line of the message for each line that
// is refused (its sheet row named): a date outside the year or the tax mode's
// dates, or a line the bank already has (same date, amount and narration).
// Empty when they may be posted.
std::string StatementPostingRefusal(TConnection& data, const TStatementPosting& posting,
                                    const std::vector<TBankStatementLine>& lines);
// Writes one voucher per line with an amount above 0 (only such amounts are
// posted), all in one transaction; the number written.
int PostStatement(TConnection& data, const TStatementPosting& posting, const std::vector<TBankStatementLine>& lines);

}  // namespace tarn
