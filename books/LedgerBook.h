#pragma once
// The account ledger's rows. Nothing is posted: a ledger is worked out when it
// is shown, from the postings of the posting chart, which gives both sides of
// every voucher. The line builder keeps the postings of the ledger's own
// accounts, folds those dated before the period into the opening and makes a
// book row of each other one; the closing steps add the opening and closing
// rows, order the rows, settle the outstanding modes' bills first in, first
// out and run the balance. No widget here: the ledger screen shows the rows.
#include <QDate>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "books/PostingChart.h"
#include "platform/Connection.h"

namespace tarn {

// ---- Book rows and voucher type codes ----------------------------------------

// One row of a ledger: the columns of the work table _DayBook the ledger fills.
// An unset integer mark (IsLock, IsAdj) or quantity is an empty column.
struct TBookRow {
  QDate TrDate;
  std::string Type;       // the voucher type code
  std::string BillNo;     // the document's or voucher's number as the user knows it
  std::string PartyName;  // the other account of the line; the opening and closing rows' captions
  long long CounterID = 0;  // that other account
  double Debit = 0, Credit = 0;
  int SrNo = 0;        // the kind's order among one day's rows
  long long PK = 0;    // the voucher header's mainID
  int SrNo1 = 0;       // 1: settled by the outstanding modes' knock-off
  double Balance = 0;  // the absolute running balance after the row
  std::string bDrCr;   // its side
  std::string GSTIN;   // of the other account
  std::string oDrCr;   // the row's own side
  std::optional<int> IsLock;
  std::string LinkMod;
  long long LinkID = 0;
  std::string Remark;
  long long GroupID = 0;  // the account whose ledger the row belongs to
  std::string GroupName;  // several accounts: that account's name
  int IsAudit = 0;
  long long PK1 = 0;  // a journal's line
  std::optional<double> Pcs, Qty;
  std::optional<int> IsAdj;
};

// The ledger's order of a voucher kind among one day's rows: purchases before
// sales, returns, receipts, payments, journals; the opening first, the closing last.
int LedgerOrder(const std::string& typeCode);
// Whether a code is one the ledger makes rows of (whole codes: "RCM", not "RCM ").
bool IsLedgerTypeCode(const std::string& typeCode);
// The type code a posting's row carries: the chart's kind, with GST receipts
// and payments of years from 2019 and the journal kinds told apart.
std::string BookTypeCode(const TPosting& posting);

// What the line builder takes from the voucher of a posting beside its amounts.
struct TVoucherFields {
  QDate TrDate;
  std::string BillNo;
  std::string Remark;
  std::optional<int> IsLock, IsAdj;
  std::optional<int> IsAudit;
  std::string LinkMod;
  long long LinkID = 0;
  long long PK = 0, PK1 = 0;
  std::optional<double> Pcs, Qty;
};
// The fields of the posting's voucher by its type code; a payment's or
// receipt's narration and a rice mill's bags and quantities are read from the
// data file.
TVoucherFields VoucherFieldsOf(TConnection& data, const std::string& typeCode, const TPosting& posting);
// A payment's or receipt's narration: the bills it was adjusted against, then its cheque.
std::string PaymentNarration(const std::vector<std::string>& adjustedBills, const std::string& chequeNo,
                             const QDate& chequeDate);

// Stores the row's audit mark on its voucher (a journal's on its line); a code
// whose voucher has no audit column writes nothing.
void WriteAuditMark(TConnection& data, const TBookRow& row);

// ---- The line builder -----------------------------------------------------------

struct TLedgerAccount {
  std::string PartyName, GSTIN;
};

// One account's figures in a ledger of several accounts.
struct TAccountTotals {
  long long PartyID = 0;
  std::string PartyName;
  double Opening = 0, Debit = 0, Credit = 0;
  // An opening of the year or a voucher up to the period's end moved the
  // account, even where its amounts net to nothing.
  bool Moved = false;
};

class TLedgerLines {
 public:
  std::string Mode = "LEDGER";
  long long PartyID = 0;              // the one-account modes' account
  std::vector<std::string> PartyIDs;  // several accounts: their ids as text
  double OpeningBalance = 0;          // debit positive
  std::vector<TAccountTotals> xAc;
  std::vector<TBookRow> qMain;
  // The firm's accounts by mainID (the ledger's qParty1); nullptr for one it does not know.
  std::function<const TLedgerAccount*(long long)> Account;

  // Whether a posting to the account belongs to this ledger.
  bool Keeps(long long accountID) const;
  // One side of a posting: kind "O" for a voucher dated before the period.
  void AddLedgerLine(const std::string& kind, const std::string& typeCode, long long accountID, long long counterID,
                     double credit, double debit, int srNo, const TVoucherFields& voucher);
  TAccountTotals& TotalsOf(long long accountID);
};

// The rows a journal line gives its account's ledger: one against the last
// account of the other side, or, where the account alone stands against all
// the lines of the other side, one against each of them with its share.
struct TJournalRow {
  long long counter;
  double debit, credit;
};
std::vector<TJournalRow> JournalRows(TConnection& data, long long journal, long long account, double debit,
                                     double credit, long long counter);

// ---- The ledger's computation ----------------------------------------------------

// The footer edits of a one-account ledger, as they show.
struct TLedgerFooter {
  std::string OpDebit, OpCredit, OpBalance, OpDrCr;
  std::string TotalDebit, TotalCredit, ClBalance, ClDrCr;
  std::string TotalPcs, TotalQty;
};

class TLedgerBook {
 public:
  explicit TLedgerBook(TConnection& data);

  TLedgerLines Lines;
  TLedgerFooter Footer;
  // The grid's filter: on, the opening and closing rows stay out of sight.
  bool Filtered = false;
  // Before each row of a counted source: its counter text ("Sale=3/25").
  std::function<void(const std::string&)> Progress;

  // The accounts of the tax modes by the tax type ("CGST", "SGST", "IGST", "Cess").
  static long long TaxAccount(const std::string& mode, const std::string& taxType);
  // The tax modes' four accounts in the order their account list shows them.
  static std::vector<long long> TaxAccounts(const std::string& mode);
  static bool IsTaxMode(const std::string& mode);

  // Builds the ledger of Lines.PartyID (several accounts: Lines.PartyIDs) in
  // Lines.Mode for the period. A period outside the open year, or ending
  // before it starts, gives "Invalid Date Range" and false, the rows as they were.
  bool Refresh(const QDate& from, const QDate& to);

  // The rows the grid shows, in their order.
  std::vector<const TBookRow*> Visible() const;
  // The calculated column: due days of the outstanding modes' bills, a tax
  // register's Debit + Credit; none in the ledgers.
  static std::optional<double> Total(const std::string& mode, const TBookRow& row, const QDate& today);

 private:
  void ReadVouchers(const QDate& from, const QDate& to);
  void CloseSeveral(const QDate& from, const QDate& to);
  void CloseOne(const QDate& from, const QDate& to);
  TConnection& data_;
  std::vector<std::pair<long long, TLedgerAccount>> accounts_;
};

}  // namespace tarn
