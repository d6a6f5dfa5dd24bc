#pragma once
// The ledger engine's data module. Nothing is posted when a voucher is saved:
// BuildLedger works out every account's opening, debits, credits and balance
// for a period into tmp_LD, and PartyBalance the balance of one account over
// the open year, both from the postings of the posting chart, so a balance a
// form shows is the one the account's ledger row shows. The module also splits
// a bill over its items' accounts and totals the trading quantities.
#include <QDate>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "books/PostingChart.h"
#include "platform/Query.h"

namespace tarn {

// RoundHalfUp(a + b - c, -2), the rounding every ledger figure takes after
// every posting; worked in whole paise when the figures are in paise.
double LedgerRound(double a, double b, double c = 0);

// One account's figures. A posting to the opening moves Opening; any other
// moves Debit, Credit and the period movement; Balance follows both. Every
// figure is rounded after every posting.
struct TLedgerRow {
  long long partyID = 0;
  double opening = 0, debit = 0, credit = 0, balance = 0;
  std::optional<double> movement;  // Debit - Credit: none until the period's first posting
  void Add(bool toOpening, double creditAmount, double debitAmount);

 private:
  // The same figures in whole paise, while every amount posted has been in
  // paise: a build posts hundreds of thousands of amounts.
  bool inPaise_ = true;
  long long openingPaise_ = 0, debitPaise_ = 0, creditPaise_ = 0;
};

// What a build shows while its ShowProgress is set: one window for the build,
// given each counter text ("Sale=3/25") before each row of the counted sources.
class ILedgerProgress {
 public:
  virtual ~ILedgerProgress() = default;
  virtual void SetCounter(const std::string& text) = 0;
};
using TLedgerProgressWindow = std::function<std::unique_ptr<ILedgerProgress>()>;
// The program installs the wait window; without one a build shows nothing.
void SetLedgerProgressWindow(TLedgerProgressWindow window);

class TDMLedger {
 public:
  // Reads the open firm-year data file, or the data file of another
  // connection (the year-end carry reads the previous year's).
  explicit TDMLedger(TConnection* connection = nullptr);
  // The books of a firm and year of that file by their own rules (a closed year's).
  TDMLedger(TConnection* connection, const TBooksYear& books);
  TDMLedger(const TDMLedger&) = delete;
  TDMLedger& operator=(const TDMLedger&) = delete;

  bool ShowProgress = true;
  // Set by TradingQuantities.
  double SalePcs = 0, SaleQty = 0, PurcBags = 0, PurcQty = 0;

  // One row per account of the open firm, in name order (ids outside the
  // account list follow, in the order of their first posting): the year's
  // opening and every voucher dated before fromDate make Opening, vouchers of
  // fromDate to toDate Debit and Credit, nothing later counts. Only the day
  // of either date counts. Once per module: a second build adds again.
  void BuildLedger(const QDate& fromDate, const QDate& toDate);
  // The one posting primitive: kind "O" adds to the opening, any other to the period.
  void AddToLedger(const std::string& kind, long long partyID, double credit, double debit);
  // Opens tmp_LD and the account list without a row for any account: the
  // postings of AddToLedger then make and fill the rows of the accounts they
  // reach (a build of chosen postings). Returns the firm's accounts in name order.
  std::vector<std::pair<long long, TBookmark>> OpenAccounts();

  // The account's balance at the end of the open year, debit positive: the
  // Balance its row of a build of the whole year holds. Reads only the rows
  // that can post to it; writes nothing and leaves tmp_LD as it is.
  double PartyBalance(int partyID);

  // Fills _qDetail (PartyID, Amount) with the split of one bill of the kind
  // ("SALE", "SRET", "JOBW", "SERV", "PRCH", "PRET") over its items' accounts;
  // any other kind leaves it empty.
  void PostItemAccounts(const std::string& modCode, long long billID);
  // The pieces and quantity sold and the bags and quantity bought by bills
  // dated in the range, both days included; returns are not sales or purchases.
  void TradingQuantities(const QDate& fromDate, const QDate& toDate);

  // The rows of the build, shaped like the work table _LD, never written back;
  // callers may sort and filter them.
  TQuery tmp_LD;
  // The firm's accounts (id, name and group) with their groups, by name;
  // open after a build.
  TQuery qParty;
  TDataSet _qDetail;

  // The build's rows without the dataset, in the same order.
  const std::vector<TLedgerRow>& Rows() const { return rows_; }
  const TLedgerRow* Row(long long partyID) const;

 private:
  TConnection& conn_;
  std::optional<TBooksYear> books_;  // none: the open firm and year
  TBooksYear Books() const { return books_ ? *books_ : OpenBooksYear(); }
  std::vector<TLedgerRow> rows_;
  std::unordered_map<long long, size_t> index_;
  // The row of each id below four million, plus one (0: none yet): a build
  // finds an account's row for every posting.
  std::vector<size_t> near_;
  std::vector<TBookmark> written_;  // each row's place in tmp_LD once it is there
  std::unordered_map<long long, TBookmark> accounts_;  // qParty's row of each account
  TLedgerRow& RowOf(long long partyID);
  // tmp_LD's fields a row fills, and the qParty column each copied one comes from.
  struct TRowFields {
    TField *partyID, *partyName, *opening, *debit, *credit, *balance, *movement;
    std::vector<std::pair<TField*, size_t>> copied;
  };
  TRowFields RowFields();
  void WriteRow(size_t row, const TRowFields& fields);
};

// Makes the program's account-balance questions use a fresh TDMLedger per
// question, and the builds show the wait window.
void InstallLedgerEngine();

}  // namespace tarn
