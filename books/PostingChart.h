#pragma once
// The chart of double entries. Nothing is posted when a voucher is saved: every
// balance is worked out from the voucher rows, and this table says, once for
// every kind of voucher, which accounts its row debits and credits with which
// amounts. The ledger build, the balance of one account and the item split all
// read it, so the balance a voucher form shows is the one its ledger shows.
//
// A source is one read of the data file (a voucher table, joined to its lines
// where the lines carry the accounts); each of its rows is of the first voucher
// kind whose tests it passes, and posts that kind's legs in their order.
#include <QDate>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Connection.h"

namespace tarn {

// An amount: columns of the row added up, each with its sign.
struct TTerm {
  const char* column;
  int sign;
};
struct TAmount {
  std::vector<TTerm> terms;
  bool Empty() const { return terms.empty(); }
};
TAmount Col(const char* column);
TAmount operator+(TAmount a, const TAmount& b);
TAmount operator-(TAmount a, const TAmount& b);
TAmount operator-(const TAmount& a);

// Where a leg's account comes from.
struct TLegAccount {
  enum class TKind {
    Column,        // the account id in a column of the row
    Standard,      // one of the firm's standard accounts, as it is at the time of the read
    BillParty,     // the bill's party column, or the standard cash account for a cash bill
    ItemAccounts,  // the bill's lines by the accounts of their items (see ItemAccountSplit)
  };
  TKind kind = TKind::Column;
  const char* column = nullptr;    // Column, BillParty
  int* standard = nullptr;         // Standard; ItemAccounts: the account of lines without one
  const char* lineTable = nullptr;  // ItemAccounts: the bill's line table
  const char* itemColumn = nullptr;  // ItemAccounts: the mst_Item column of the item's account
};
TLegAccount AccountIn(const char* column);
TLegAccount Standard(int& accountID);
TLegAccount BillParty();
TLegAccount ItemAccounts(int& defaultAccountID, const char* lineTable, const char* itemColumn);

// A test of the row or of the firm's options.
struct TTest {
  enum class TKind { TextIs, TextIsNot, NumberIs, Differ, ItemWise, NotItemWise, ReturnsReduceInput, ReturnsKeepInput };
  TKind kind;
  const char* column = nullptr;
  const char* text = nullptr;  // TextIs, TextIsNot; Differ: the other column
  long long number = 0;        // NumberIs
};
TTest Is(const char* column, const char* text);      // the text exactly
TTest IsNot(const char* column, const char* text);
TTest IsNumber(const char* column, long long number);  // the column read as a whole number
TTest Differ(const char* column, const char* other);   // two amounts that are not equal
TTest ItemWise();            // the firm splits bills over its items' accounts
TTest NotItemWise();
TTest ReturnsReduceInput();  // purchase returns take their tax off the input accounts
TTest ReturnsKeepInput();    // ... or owe it as output tax

// Which books count a leg. A ledger shows a line per leg with the account on
// its other side; where a balance and the ledger's lines split an amount
// differently (a tax payment's bank credit is one amount, its lines one per
// tax), each gets its own leg.
enum class TLegBooks { Both, BalanceOnly, LinesOnly };

// One leg: its account, what that account is debited and credited with, and when.
struct TLeg {
  TLegAccount account;
  TAmount debit, credit;
  bool positiveOnly = false;  // posted only when its amount is above 0
  std::vector<TTest> when;
  // The account a ledger names beside the line; none when hasCounter is off.
  TLegAccount counter;
  bool hasCounter = false;
  // The bill's party: where the firm splits bills over its items' accounts,
  // its ledger shows the other legs of the bill, one line each, in place of
  // this leg's one line.
  bool hub = false;
  int bookOrder = 0;  // the line's order among one day's lines, when not the kind's own
  TLegBooks books = TLegBooks::Both;
  // The leg a day book prints the voucher's remarks under.
  bool remarks = false;
  // The leg in a day book: its place among one date's legs of the kind (the
  // first decimal of its order, the section its kind's or the one given), whether
  // it names the account on its other side, and whether only an amount above 0 shows.
  struct TDayBookLeg {
    int leg = 0;
    int section = 0;
    bool counter = true;
    bool positiveOnly = false;
  } dayBook;
  TLeg& Positive() {
    positiveOnly = true;
    return *this;
  }
  TLeg& If(TTest test) {
    when.push_back(test);
    return *this;
  }
  TLeg& Against(TLegAccount other) {
    counter = other;
    hasCounter = true;
    return *this;
  }
  TLeg& Hub() {
    hub = true;
    return *this;
  }
  TLeg& Order(int order) {
    bookOrder = order;
    return *this;
  }
  TLeg& Books(TLegBooks which) {
    books = which;
    return *this;
  }
  TLeg& Remarks() {
    remarks = true;
    return *this;
  }
  TLeg& Day(int leg, int section = 0) {
    dayBook.leg = leg;
    dayBook.section = section;
    return *this;
  }
  TLeg& DayAlone() {  // names no other account in a day book
    dayBook.counter = false;
    return *this;
  }
  TLeg& DayPositive() {
    dayBook.positiveOnly = true;
    return *this;
  }
};
TLeg Dr(TLegAccount account, TAmount amount);
TLeg Cr(TLegAccount account, TAmount amount);
TLeg DrCr(TLegAccount account, TAmount debit, TAmount credit);

struct TVoucherKind {
  const char* type;  // the books' type code: "SALE", "SRET", "PRCH", "RCPT", "GSTD", ...
  std::vector<TTest> when;
  std::vector<TLeg> legs;
};

struct TSourceColumn {
  const char* sql;   // expression in the source's tables
  const char* name;  // the name the rules use
};

struct TSource {
  const char* name;      // "Sale"
  const char* progress;  // the wait window's counter prefix ("Sale="), or nullptr
  std::vector<TSourceColumn> columns;  // "mainID" names the voucher
  const char* from;
  const char* firm;  // the firm column, or nullptr for a table without one
  const char* year;
  const char* date;  // nullptr: the rows are openings of the year, undated
  const char* rows;  // a further fixed condition, or nullptr
  const char* order;
  std::vector<TVoucherKind> kinds;
  // What a ledger line reads of the voucher beside the postings (its number,
  // remarks, marks), read only when a read asks for lines.
  std::vector<TSourceColumn> details = {};

  // The SQL of a named column; nullptr when the source has none of that name.
  const char* SqlOf(const std::string& name) const;
};

// Every source in the order the postings are made: openings, sales and returns,
// job work, service, other outward supplies, purchases and returns, other inward
// supplies (one-line, then multi-line), receipts, payments, GST tax payments,
// journals, reverse-charge self invoices, GST utilization, advances and notes,
// share and commodity contract notes.
const std::vector<TSource>& PostingChart();
const TSource& ChartSource(const std::string& name);

// One posting of a leg. opening: dated before the period, so it belongs to the opening balance.
struct TPosting {
  long long account;
  double debit, credit;
  bool opening;
  const char* type;
  long long voucher;    // the mainID of the voucher's header
  const TValue* date;   // the voucher's date as stored, during the call only; null for an opening of the year
  // Read with lines only: the account on the other side (0: none), the leg's
  // own order among one day's lines (0: the kind's), and the source's row.
  long long counter = 0;
  int order = 0;
  bool balanceOnly = false;  // counts in balances; a ledger shows its lines instead
  bool remarks = false;      // the leg that carries the voucher's remarks
  const TLeg* leg = nullptr;  // the chart's leg the posting is of
  const std::vector<std::string>* names = nullptr;
  const std::vector<TValue>* row = nullptr;
  // A column of the source's row by name; empty when the read has none of that name.
  TValue Column(const std::string& name) const;
};
using TPostingSink = std::function<void(const TPosting&)>;

// Whose books a read covers: a firm and year of a data file, the ids its file
// gives the standard accounts, and the options its year was kept under. The
// open firm and year's unless a read says otherwise (the year-end carry reads
// the closed year's file by that year's own rules).
struct TBooksYear {
  int firmID = 0, finYearID = 0;
  bool itemWise = false;            // bills split over their items' accounts
  bool returnsReduceInput = false;  // purchase returns take their tax off the input accounts
  // The file's id of each standard account, by the global that holds the open
  // file's; with ownAccounts, one the list lacks is 0 (the file has no such account).
  bool ownAccounts = false;
  std::vector<std::pair<const int*, int>> standard;
  int Standard(const int* global) const;
};
// The open firm and year, as the globals hold them.
TBooksYear OpenBooksYear();
// A firm and year of another data file: its standard accounts found by their exact names.
TBooksYear BooksYearOf(TConnection& data, int firmID, int finYearID, bool itemWise, bool returnsReduceInput);

// A stored value as an amount or an account id the way a dataset field reads
// it: empty as 0, text as a number or an EDatabaseError, a real id rounded.
double AmountOf(const TValue& value);
long long AccountOf(const TValue& value);
// The same for the books' details, where a value that is no number reads 0,
// and a value's text, empty for an empty one.
double AmountOrZero(const TValue& value);
long long IdOrZero(const TValue& value);
std::string TextOrEmpty(const TValue& value);

// One line of a bill for the item split: the account its item names (0 when
// the item has no account of its own) and the line's Gross.
struct TItemLine {
  long long account;
  double gross;
};
struct TItemAccountShare {
  long long account;
  double amount;
};
// The bill's value by account, in the order the accounts first occur among
// the lines: each line whose item has its own account goes to that account,
// and the default account takes the rest of the header's Gross. A bill
// without a line of such an item is its header Gross on the default account.
std::vector<TItemAccountShare> ItemAccountSplit(const std::vector<TItemLine>& lines, long long defaultAccount,
                                                double headerGross);

// The item split of one bill of the kind ("SALE", "SRET", "JOBW", "SERV",
// "PRCH", "PRET"), read from the data file; empty for any other kind.
std::vector<TItemAccountShare> BillItemAccounts(TConnection& connection, const std::string& type, long long billID,
                                                const TBooksYear* books = nullptr);

// What one read covers.
struct TChartScope {
  const TBooksYear* books = nullptr;  // nullptr: the open firm and year
  QDate from, to;  // rows dated after to are left out, rows before from are openings; only the day counts
  bool oneAccount = false;     // only the rows that can post to account
  int account = 0;
  // Called before each row of a source that has a progress prefix: rows handled so far, rows of the source.
  std::function<void(const TSource&, long long handled, long long total)> progress;
  // A ledger's read: every posting names its other account, the bill's party
  // gets a line per item account and tax where the firm splits bills by item,
  // and each source's details come with its row.
  bool lines = false;
  // A day book's read: each leg once, as the balances count it, but named
  // with its other account and the source's details, as a ledger's read.
  bool legs = false;
};

// Reads the sources of the chart from the open firm and year of a data file
// and hands every posting of every row to the sink. Values are always bound:
// the SQL holds only the chart's own text.
class TChartReader {
 public:
  explicit TChartReader(TConnection& connection) : conn_(connection) {}
  void Read(const TSource& source, const TChartScope& scope, const TPostingSink& sink);
  void ReadAll(const TChartScope& scope, const TPostingSink& sink);

 private:
  void ReadSource(const TSource& source, const TChartScope& scope, const TBooksYear& books, const TParams& params,
                  const TPostingSink& sink);
  TConnection& conn_;
};

}  // namespace tarn
