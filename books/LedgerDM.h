#pragma once
// The ledger engine's data module. PartyBalance answers the balance a voucher
// form shows beside a chosen account: the account's opening of the open year
// plus every voucher of the year, whatever its date, debit positive. It reads
// the firm-year data file on its own whole-year queries and never the built
// ledger rows.
#include "books/LedgerPostings.h"
#include "platform/Query.h"

namespace tarn {

class TDMLedger {
 public:
  TDMLedger();
  TDMLedger(const TDMLedger&) = delete;
  TDMLedger& operator=(const TDMLedger&) = delete;

  // The account's balance over the open year, rounded half-up to 2 decimals
  // after every posting that touches it; an untouched account returns its
  // opening as stored. Database errors pass to the caller.
  double PartyBalance(int partyID);

  // The whole-year datasets; each call sets their parameters and reads them again.
  TQuery xOpening, xSale, xJob, xService, xOOS, xPurchase, xOIS, xOIS1, xnOIS, xnOIS1, xPay, xPay1, xTaxPay, xRec,
      xRec1, xJrnl, xRCM, xUtil, qAdv;

 private:
  // The account whose balance is being computed, and that balance.
  int partyID_ = 0;
  double balance_ = 0;
  void Post(int accountID, double credit, double debit);
  // What every pass hands its postings to.
  TPostingSink sink_;
  // Opens the dataset for the open firm and year (and the account, where the query asks for it).
  void Read(TQuery& query);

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
