#pragma once
// The ledger engine's data module. PartyBalance answers the balance a voucher
// form shows beside a chosen account: the account's opening of the open year
// plus every voucher of the year, whatever its date, debit positive. It reads
// the firm-year data file on its own whole-year queries and never the built
// ledger rows.
#include "books/LedgerPostings.h"
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/Connection.h"
#include "platform/Query.h"

namespace tarn {

class TDMLedger {
 public:
  TDMLedger();
  TDMLedger(const TDMLedger&) = delete;
  TDMLedger& operator=(const TDMLedger&) = delete;

  // The account's balance over the open year, rounded half-up to 2 decimals
  // after every posting that touches it; an untouched account returns its
  // opening as stored. Database errors pass to the caller. A voucher form asks
  // this on every change of account, so each pass reads only the rows that can
  // post to the account, straight from the statement.
  double PartyBalance(int partyID);

  // The same balance from every row of every source of the year, read into the
  // datasets below: the plain reading of the posting rules, which the narrowed
  // reads of PartyBalance must always agree with.
  double PartyBalanceByFullRead(int partyID);

  // The whole-year datasets of PartyBalanceByFullRead; each call sets their
  // parameters and reads them again.
  TQuery xOpening, xSale, xJob, xService, xOOS, xPurchase, xOIS, xnOIS, xPay, xTaxPay, xRec, xJrnl, xRCM, xUtil, qAdv;

 private:
  // The account whose balance is being computed, and that balance.
  int partyID_ = 0;
  double balance_ = 0;
  void Post(int accountID, double credit, double debit);
  // What every pass hands its postings to.
  TPostingSink sink_;
  // Whether this call reads every row into the datasets.
  bool fullRead_ = false;
  using TRule = std::function<void(const TPostingRow&)>;
  // The firm, year, account and year-end parameters every read binds.
  TParams Params() const;
  // One read of a source: the dataset's every row on a full read; else the
  // statement select + own + order, whose rows go straight to the rule. An
  // empty own reads every row of the year.
  void Pass(TQuery& dataset, const std::string& select, const std::string& own, const std::string& order,
            const TRule& rule);
  // The condition that keeps the rows in which one of the account columns can
  // name the account; "" (every row) when the account is one of the fixed
  // accounts the rule posts to, or is 0 (the id of an empty account column).
  std::string OwnRows(std::initializer_list<int> fixedAccounts, std::initializer_list<const char*> columns) const;
  bool IsAnyOf(std::initializer_list<int> accounts) const;
  double Balance(int partyID, bool fullRead);

  // One pass per source, in the order the balance is built.
  double Opening();
  void PostSales();
  void PostJobWork();
  void PostServices();
  void PostOutwardSupplies();
  void PostPurchases();
  void PostInwardSupplies();
  void PostInwardSupplyLines();
  void PostPayments();
  void PostTaxPayments();
  void PostReceipts();
  void PostJournals();
  void PostReverseCharge();
  void PostUtilization();
  void PostAdvances();
};

// Makes the program's account-balance questions use a fresh TDMLedger per question.
void InstallLedgerEngine();

}  // namespace tarn
