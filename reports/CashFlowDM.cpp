#include "reports/CashFlowDM.h"

#include <memory>

#include "books/LedgerDM.h"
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

}  // namespace

TDMCashFlow::TDMCashFlow(TConnection* connection)
    : conn_(connection ? *connection : MainConnections().Conn_Data) {
  for (TQuery* q : {&tmp_LD, &qParty}) {
    q->SetConnection(&conn_);
    q->SetUpdateMode(TUpdateMode::umMemoryOnly);
  }
  tmp_LD.SetSQL("SELECT * FROM _LD ORDER BY PartyID");
  qParty.SetSQL(
      "SELECT p.mainID, p.PartyName, p.PartyGroupID, g.GroupName, g.Head, g.Seq FROM mst_Party p "
      "LEFT JOIN mst_Group g ON g.mainID = p.PartyGroupID WHERE p.FirmID = :FirmID ORDER BY p.PartyName");
}

void TDMCashFlow::BuildCashFlow(const QDate& fromDate, const QDate& toDate) {
  std::unique_ptr<TFormWaitMessage> wait;
  if (ShowProgress) {
    wait = std::make_unique<TFormWaitMessage>();
    wait->ShowNow();
  }
  if (!tmp_LD.Active()) tmp_LD.Open();
  qParty.SetParam(":FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  if (qParty.Active())
    qParty.Requery();
  else
    qParty.Open();
  accounts_.clear();
  const size_t id = qParty["mainID"].Index();
  for (int i = 0; i < qParty.RecordCount(); ++i) {
    const TBookmark bookmark = qParty.BookmarkAt(i);
    accounts_.try_emplace(AccountOf(qParty.RowValues(bookmark)[id]), bookmark);
  }
  TChartScope scope;
  scope.from = fromDate;
  scope.to = toDate;
  scope.legs = true;  // each leg once, with its voucher's row to tell a cash one
  TChartReader reader(conn_);
  for (const TCashSource& s : kCashSources)
    reader.Read(ChartSource(s.source), scope, [&](const TPosting& p) {
      if (!p.opening && IsCash(s, p)) AddToLedger(p.account, p.credit, p.debit);
    });
  tmp_LD.First();
}

void TDMCashFlow::AddToLedger(long long partyID, double credit, double debit) {
  if (credit == 0 && debit == 0) return;
  auto row = rows_.find(partyID);
  if (row == rows_.end()) {
    tmp_LD.Append();
    tmp_LD["PartyID"].SetAsInteger(partyID);
    auto account = accounts_.find(partyID);
    if (account == accounts_.end()) {
      // An id outside the account list still gets a row that can be grouped: its own, under no group.
      tmp_LD["PartyName"].SetAsString("#" + std::to_string(partyID));
      tmp_LD["GroupID"].SetAsInteger(0);
    } else {
      const TRowValues party = qParty.RowValues(account->second);
      auto copy = [&](const char* to, const char* from) { tmp_LD[to].SetValue(party[qParty[from].Index()]); };
      copy("PartyName", "PartyName");
      copy("GroupID", "PartyGroupID");
      copy("GroupName", "GroupName");
      copy("Head", "Head");
      copy("Seq", "Seq");
    }
    tmp_LD["Debit"].SetAsFloat(0);
    tmp_LD["Credit"].SetAsFloat(0);
  } else {
    tmp_LD.GotoBookmark(row->second);
    tmp_LD.Edit();
  }
  // Rounded after every addition as the ledger engine rounds.
  tmp_LD["Debit"].SetAsFloat(LedgerRound(tmp_LD["Debit"].AsFloat(), debit));
  tmp_LD["Credit"].SetAsFloat(LedgerRound(tmp_LD["Credit"].AsFloat(), credit));
  tmp_LD.Post();
  rows_[partyID] = tmp_LD.GetBookmark();
}

}  // namespace tarn
