#pragma once
// The final accounts of a period of the open year: the trading account, the
// profit and loss account, the balance sheet and the share trading account,
// each as its two one-sided lists of lines, from one ledger build of the
// period (and one of the year's earlier months), the stock value and the share
// gains. Every statement is computed on every refresh; the result of the
// period and its closing stock are kept in the data file for the year-end
// carry.
#include <QDate>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/GeneralFunction.h"  // kInvalidDateRange

namespace tarn {

class TConnection;
class TDMLedger;
struct TBooksYear;

// One account's figures of a ledger build of a period, in statement order.
struct TAccountBalance {
  long long partyID = 0;
  std::string partyName, groupName, head;
  long long seq = 0;
  double opening = 0, debit = 0, credit = 0, balance = 0;
  std::optional<double> movement;  // Balance1: none when nothing moved in the period
};
// The ledger engine's balances of every account for the period, sorted by
// head, group order, group and account name; more reads what else the build
// gives before it goes.
// books: whose books (nullptr: the open firm and year's).
std::vector<TAccountBalance> StatementLedger(TConnection* connection, const QDate& from, const QDate& to,
                                            const std::function<void(TDMLedger&)>& more = {},
                                            const TBooksYear* books = nullptr);

extern const char* const kProfitLossGroup;       // "Profit & Loss A/c"
extern const char* const kSharePnLGroup;         // "Profit & Loss A/c (Share)"

// One line of one side of a statement.
struct TStatementLine {
  std::string RowType;  // "GH" heading, "D" line, "T" group total, "XX" statement line or the blank before it
  std::string Descr;
  double Amount = 0;    // 0: no amount shown
  std::string TPB;      // "T", "P", "B", "S"
  long long ZoomID = 0; // the account of an account line
  bool operator==(const TStatementLine&) const = default;
};

// What the share module gives the statements for a period.
struct TShareGains {
  double ShareOpeningValue = 0, ShareClosingValue = 0, TotalLTCG = 0, TotalSTCG = 0;
};
// The gains of the year beginning on 1 April fromYear, from the data file
// the statements read; they do not depend on the period.
using TShareGainsSource = std::function<TShareGains(TConnection& data, int fromYear)>;
// The share module installs its capital gains; without it they are 0.
void SetShareGainsSource(TShareGainsSource source);

class TFinalAccounts {
 public:
  // The open firm-year's data file, firm, year and options unless given otherwise.
  explicit TFinalAccounts(TConnection* connection = nullptr);
  // Another data file's firm and year, read by that year's own books; its
  // options are the caller's to set.
  TFinalAccounts(TConnection* connection, const TBooksYear& books);
  ~TFinalAccounts();

  // Firm options (the open firm's by default).
  std::string StockMethod;
  bool ShareModule = false, RiceMill = false;
  QDate YearStart, YearEnd;
  int FromYear = 0, ToYear = 0;
  // Off: a refresh leaves the file's stored result and closing stock alone
  // (the year-end carry only reads the closed year's file).
  bool StoreCarry = true;
  // Told as each item's stock is valued for the closing stock.
  std::function<void(int n, int count)> StockProgress;

  // Computes every statement for the period. False, with nothing changed,
  // when the period leaves the year or ends before it begins.
  bool Refresh(const QDate& from, const QDate& to);

  // The year's openings: debit and credit totals, and the message when they differ.
  struct TOpeningTally {
    double debit = 0, credit = 0;
    bool Tallies() const;
    std::string Message() const;  // "Opening Balance Not Tally" with the figures
    std::string Label() const;    // "Opening Balance Not Tally (Diff.…)"
  };
  TOpeningTally OpeningTally() const;
  // The same, with the message shown when they differ: every computation of
  // the statements tells it, also one made for another subsystem unseen.
  TOpeningTally TellOpeningTally() const;
  // The whole year's statements as another subsystem reads them, the openings told.
  bool RefreshYear();

  // The lines of one statement letter on either side, in their order.
  std::vector<TStatementLine> Lines(bool credit, const std::string& letter) const;

  std::vector<TStatementLine> CreditRows, DebitRows;
  double TradingDebit = 0, TradingCredit = 0, PNLDebit = 0, PNLCredit = 0, BSDebit = 0, BSCredit = 0,
         ShareDebit = 0, ShareCredit = 0;
  TShareGains Shares;
  double ClosingStockValue = 0;
  // The period's result as the next year brings it forward: "P" and the
  // profit, "L" and the loss as a negative amount; empty and 0 when there is
  // none (or the firm keeps it in a profit and loss group).
  std::string CarryType;
  double CarryAmount = 0;
  // The stock on the day before the period (0 for a period from the year's start).
  double PrevStock = 0;
  bool FromYearStart = true, HasPNLGroup = false, HasSharePNLGroup = false;
  // The balance sheet's balancing amount as plain text; empty when it balanced.
  std::string DifferenceText;

 private:
  using TAccount = TAccountBalance;
  using TGroupAccounts = std::vector<std::pair<const TAccount*, double>>;
  std::vector<TAccount> Ledger(const QDate& from, const QDate& to, bool quantities);
  // Each group of the accounts listed (with their amounts), in order; the
  // profit and loss groups are only flagged.
  void ForEachGroup(const std::vector<TAccount>& ledger,
                    const std::function<std::optional<double>(const TAccount&)>& listed,
                    const std::function<void(const std::string& group, const TGroupAccounts&)>& group);
  void AddGroupRows(const std::vector<TAccount>& ledger, const std::string& letter);
  void AddHeadTotals(const std::vector<TAccount>& ledger, const std::string& letter);
  double& SideTotal(const std::string& letter, bool credit);
  void Line(bool credit, const std::string& rowType, const std::string& descr, double amount,
            const std::string& letter, long long zoom = 0);
  // A blank line and a statement line with its amount, added to the side's total when asked.
  void Transfer(bool credit, const std::string& descr, double amount, const std::string& letter, bool toTotal);
  double OpeningStock() const;
  double ItemOpening() const;
  void WriteCarry(double closingStock, const std::string& cfType, double cf);
  double BroughtForward() const;
  TConnection& Connection() const;

  TConnection* connection_;
  int firmID_, finYearID_;
  std::unique_ptr<TBooksYear> books_;  // none: the open firm and year's
  double purcBags_ = 0, purcQty_ = 0, salePcs_ = 0, saleQty_ = 0;
};

}  // namespace tarn
