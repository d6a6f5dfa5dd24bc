#include "reports/CashFlowDM.h"

#include <memory>
#include <string_view>

#include "books/PostingChart.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/WaitMessageForm.h"

namespace tarn {

namespace {

// Whether a row of a source is a cash transaction; the sources not named here
// are not read.
struct TCashSource {
  const char* source;
  const char* column;  // the bill's DrCr, or the account that must be a cash account; none: every row
  bool bill;
};
constexpr TCashSource kCashSources[] = {
    {"Sale", "DrCr", true},
    {"Job", "DrCr", true},
    {"Service", "DrCr", true},
    {"OutwardSupply", "DebitID", false},
    {"Purchase", "DrCr", true},
    {"InwardSupply", "CreditID", false},
    {"InwardSupplyLines", "PartyID", false},
    {"Payment", nullptr, false},
    {"TaxPayment", nullptr, false},
    {"Receipt", nullptr, false},
};

bool IsCash(const TCashSource& s, const TPosting& p) {
  if (!s.column) return true;
  const TValue value = p.Column(s.column);
  if (s.bill) return TextOrEmpty(value) == "Cash";
  return IsCashAccount(static_cast<int>(IdOrZero(value)));
}

// The internal journal of a bill-wise adjustment moves an amount between the
// party and another account: no money goes in or out with it.
bool OfInternalJournal(const TPosting& p) {
  if (!p.leg) return false;
  for (const TAmount* amount : {&p.leg->debit, &p.leg->credit})
    for (const TTerm& term : amount->terms)
      if (std::string_view(term.column) == "INJV_Amt") return true;
  return false;
}

}  // namespace

TDMCashFlow::TDMCashFlow(TConnection* connection)
    : conn_(connection ? *connection : MainConnections().Conn_Data), ledger_(&conn_) {}

void TDMCashFlow::BuildCashFlow(const QDate& fromDate, const QDate& toDate) {
  std::unique_ptr<TFormWaitMessage> wait;
  if (ShowProgress) {
    wait = std::make_unique<TFormWaitMessage>();
    wait->ShowNow();
  }
  ledger_.OpenAccounts();
  TChartScope scope;
  scope.from = fromDate;
  scope.to = toDate;
  scope.legs = true;  // each leg once, with its voucher's row to tell a cash one
  TChartReader reader(conn_);
  for (const TCashSource& s : kCashSources)
    reader.Read(ChartSource(s.source), scope, [&](const TPosting& p) {
      if (!p.opening && !OfInternalJournal(p) && IsCash(s, p)) AddToLedger(p.account, p.credit, p.debit);
    });
  tmp_LD.First();
}

void TDMCashFlow::AddToLedger(long long partyID, double credit, double debit) {
  if (credit != 0 || debit != 0) ledger_.AddToLedger("", partyID, credit, debit);
}

}  // namespace tarn
