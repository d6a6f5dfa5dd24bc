#pragma once
// The ledger tests' firm: the ledger engine's firm-year with a party, a bank
// and a few accounts of its own, and the ledger's rows as text.
#include <QWidget>
#include <string>

#include "books/LedgerBook.h"
#include "framework/GlobalVarUnit.h"
#include "testsupport/LedgerTestFixture.h"

namespace tarn::test {

// A dialog a test drives while it shows: closed when the check ends, also
// after a failed assertion returns early.
struct TClosesAtEnd {
  QWidget* dialog;
  ~TClosesAtEnd() { dialog->close(); }
};

class TLedgerBookFixture : public TLedgerFixture {
 protected:
  void SetUp() override {
    TLedgerFixture::SetUp();
    ClearVouchers();
    ravi = Account("Ravi Traders", 1, 27);
    bank = Account("HDFC Bank", 1, 18);
    rent = Account("Rent A/c.", 1, 30);
  }
  void TearDown() override {
    IsRiceMill = false;
    TLedgerFixture::TearDown();
  }

  // A payment ("P") or receipt ("R") through the bank.
  long long PayRec(const char* tag, const char* category, const char* date, const char* no, int party, double amount,
                   double net, const TColumnValues& more = {}) {
    TColumnValues values = {{"Tag", V(tag)},         {"Category", V(category)}, {"PayDate", V(date)},  {"SrNo1", V(no)},
                            {"BankCashID", V(bank)}, {"PartyID", V(party)},     {"Amount", V(amount)}, {"Net", V(net)}};
    values.insert(values.end(), more.begin(), more.end());
    return Voucher("trn_PayRec", values);
  }

  // One row as the tests read it: "05/04 SALE S1 Sales A/c. Dr 1180".
  static std::string Line(const TBookRow& r) {
    std::string out = r.TrDate.toString("dd/MM").toStdString() + " " + r.Type;
    if (!r.BillNo.empty()) out += " " + r.BillNo;
    if (!r.PartyName.empty()) out += " " + r.PartyName;
    if (r.Debit != 0) out += " Dr " + Figure(r.Debit);
    if (r.Credit != 0) out += " Cr " + Figure(r.Credit);
    return out;
  }
  // The same with the running balance: "... = 1500 Dr".
  static std::string Balanced(const TBookRow& r) {
    std::string out = Line(r) + " = " + Figure(r.Balance);
    if (!r.bDrCr.empty()) out += " " + r.bDrCr;
    return out;
  }

  // Builds a ledger of the account in the mode; the book stays for the test to read.
  TLedgerBook& Build(int account, const std::string& mode = "LEDGER", QDate from = {}, QDate to = {}) {
    book_ = std::make_unique<TLedgerBook>(Data());
    book_->Lines.Mode = mode;
    book_->Lines.PartyID = account;
    book_->Lines.PartyIDs = {std::to_string(account)};
    book_->Refresh(from.isValid() ? from : FinYearStart, to.isValid() ? to : FinYearEnd);
    return *book_;
  }
  // The rows the grid of a ledger of the named account shows, "; " between them.
  std::string Shown(const std::string& account, QDate from = {}, QDate to = {}, bool balances = false) {
    std::string out;
    for (const TBookRow* r : Build(AccountNamed(account), "LEDGER", from, to).Visible())
      out += (out.empty() ? "" : "; ") + (balances ? Balanced(*r) : Line(*r));
    return out;
  }

  int ravi = 0, bank = 0, rent = 0;
  std::unique_ptr<TLedgerBook> book_;
};

}  // namespace tarn::test
