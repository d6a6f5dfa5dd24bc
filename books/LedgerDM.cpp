/*
 * Builds a firm's ledger in memory, one row per account with opening, debit, credit, movement and
 * balance, and offers single-account balances, a bill's split over item accounts and traded
 * quantities. Postings read by TChartReader go through RowOf into a TLedgerRow, whose Add keeps
 * the sums as whole paise while it can and falls back to LedgerRound otherwise. BuildLedger first
 * gives every account of the firm a row, then posts, then writes the rows to tmp_LD. From then on
 * AddToLedger changes the row and its tmp_LD record together, with written_ holding each row's
 * bookmark at the same index as rows_.
 */
#include "books/LedgerDM.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"

namespace tarn {

namespace {

TLedgerProgressWindow& ProgressWindow() {
  static TLedgerProgressWindow window;
  return window;
}

// Below a lakh crore of rupees a sum of paise amounts is exact in a double to
// far better than half a paisa, so RoundHalfUp of it is the paise sum itself.
constexpr double kPaiseLimit = 1e14;

constexpr long long kStockInHandGroup = 41;

// True only when the value is the very double that its whole paise divided by 100 gives, so
// turning it into an integer loses nothing. The negated comparison also turns NaN away, which a
// plain >= test would let through to llround.
bool InPaise(double value, long long& paise) {
  const double scaled = value * 100;
  if (!(std::fabs(scaled) < kPaiseLimit)) return false;
  paise = std::llround(scaled);
  return static_cast<double>(paise) / 100 == value;
}

// A sum of paise amounts worked in doubles (1234.56 + 0.1) is a hair off its
// paise. Below ten thousand crore of rupees, a figure in paise plus such an
// amount has its fifteen significant digits within a tenth of a paisa of the
// paise sum, so RoundHalfUp of it is that sum: the amount counts as its paise.
constexpr double kNearPaiseLimit = 1e13;

// How far an amount can be taken as whole paise. None sends the posting to the rounding path, and
// Near is accepted only under the tighter kNearPaiseLimit.
enum class TPaise { None, Exact, Near };

// 1234.56 + 0.1 scales to a hair under 123466, rounds to 123466 and is Near, as 1234.66 is a
// different double. 10.005 scales to about 1000.5, half a paisa from any whole number, and is
// None.
TPaise PaiseOf(double value, long long& paise) {
  if (value == 0) {  // most legs' other side
    paise = 0;
    return TPaise::Exact;
  }
  const double scaled = value * 100;
  if (!(std::fabs(scaled) < kPaiseLimit)) return TPaise::None;
  paise = std::llround(scaled);
  if (static_cast<double>(paise) / 100 == value) return TPaise::Exact;
  return std::fabs(scaled) < kNearPaiseLimit && std::fabs(scaled - static_cast<double>(paise)) < 1e-3 ? TPaise::Near
                                                                                                    : TPaise::None;
}

}  // namespace

double LedgerRound(double a, double b, double c) {
  long long pa = 0, pb = 0, pc = 0;
  if (InPaise(a, pa) && InPaise(b, pb) && InPaise(c, pc)) {
    const long long sum = pa + pb - pc;
    if (std::fabs(static_cast<double>(sum)) < kPaiseLimit) return static_cast<double>(sum) / 100;
  }
  return RoundHalfUp(a + b - c, -2);
}

// Posts one amount pair, either to the opening, as debit less credit, or to the period's debit and
// credit. With an opening debit of 500 and then a credit of 200.50, the paise are 50000 and 20050,
// movement is -200.5 and balance 299.5. Movement is set only by period postings, so a row with
// nothing but an opening leaves it unset.
void TLedgerRow::Add(bool toOpening, double creditAmount, double debitAmount) {
  long long pc = 0, pd = 0;
  const TPaise c1 = inPaise_ ? PaiseOf(creditAmount, pc) : TPaise::None;
  const TPaise d1 = c1 != TPaise::None ? PaiseOf(debitAmount, pd) : TPaise::None;
  if (d1 != TPaise::None) {
    const double limit = c1 == TPaise::Near || d1 == TPaise::Near ? kNearPaiseLimit : kPaiseLimit;
    // The new sums are worked in locals and stored only once all four are within the limit. If one
    // is not, the row is still untouched and the code below posts the same amounts once.
    const long long o = openingPaise_ + (toOpening ? pd - pc : 0), d = debitPaise_ + (toOpening ? 0 : pd),
                    c = creditPaise_ + (toOpening ? 0 : pc), b = o + d - c;
    if (std::fabs(static_cast<double>(o)) < limit && std::fabs(static_cast<double>(d)) < limit &&
        std::fabs(static_cast<double>(c)) < limit && std::fabs(static_cast<double>(b)) < limit) {
      openingPaise_ = o;
      debitPaise_ = d;
      creditPaise_ = c;
      opening = static_cast<double>(o) / 100;
      debit = static_cast<double>(d) / 100;
      credit = static_cast<double>(c) / 100;
      if (!toOpening) movement = static_cast<double>(d - c) / 100;
      balance = static_cast<double>(b) / 100;
      return;
    }
  }
  if (toOpening) {
    opening = LedgerRound(opening, debitAmount, creditAmount);
  } else {
    debit = LedgerRound(debit, debitAmount);
    credit = LedgerRound(credit, creditAmount);
    movement = LedgerRound(debit, 0, credit);
  }
  balance = LedgerRound(opening, debit, credit);
  // The paise counters are taken afresh from the rounded figures, so later postings can return to
  // the integer path. If a figure isn't exact paise, inPaise_ turns false and the counters,
  // perhaps only partly refreshed, are not used.
  inPaise_ = InPaise(opening, openingPaise_) && InPaise(debit, debitPaise_) && InPaise(credit, creditPaise_);
}

// The factory is kept once for the whole process, and BuildLedger calls it for each build that
// shows progress. An empty one means no window.
void SetLedgerProgressWindow(TLedgerProgressWindow window) { ProgressWindow() = std::move(window); }

TDMLedger::TDMLedger(TConnection* connection)
    : conn_(connection ? *connection : MainConnections().Conn_Data) {
  for (TQuery* q : {&tmp_LD, &qParty}) {
    q->SetConnection(&conn_);
    q->SetUpdateMode(TUpdateMode::umMemoryOnly);
  }
  tmp_LD.SetSQL("SELECT * FROM _LD ORDER BY PartyID");
  // The columns a ledger row copies: the accounts' other columns are many,
  // and would be read and kept for every account of the firm on each build.
  qParty.SetSQL(
      "SELECT p.mainID, p.PartyName, p.PartyGroupID, g.GroupName, g.Head, g.Seq, g.MainGroup, g.mSeq FROM mst_Party p "
      "LEFT JOIN mst_Group g ON g.mainID = p.PartyGroupID WHERE p.FirmID = :FirmID ORDER BY p.PartyName");
  _qDetail.AddFieldDef("PartyID", TFieldType::ftInteger);
  _qDetail.AddFieldDef("Amount", TFieldType::ftFloat);
}

TDMLedger::TDMLedger(TConnection* connection, const TBooksYear& books) : TDMLedger(connection) { books_ = books; }

const TLedgerRow* TDMLedger::Row(long long partyID) const {
  auto it = index_.find(partyID);
  return it == index_.end() ? nullptr : &rows_[it->second];
}

// Finds the account's row or adds one at the end. index_ knows every account; near_ is a shortcut
// for ids from 0 up to kNear that spares the hash lookup. It stores position + 1, so 0 means not
// met yet.
TLedgerRow& TDMLedger::RowOf(long long partyID) {
  constexpr long long kNear = 1 << 22;
  if (partyID >= 0 && partyID < static_cast<long long>(near_.size()) && near_[static_cast<size_t>(partyID)])
    return rows_[near_[static_cast<size_t>(partyID)] - 1];
  auto [it, added] = index_.try_emplace(partyID, rows_.size());
  if (added) rows_.emplace_back().partyID = partyID;
  if (partyID >= 0 && partyID < kNear) {
    // Grows past the id asked for, so rising ids don't resize each time: id 100 gives 216 entries.
    // Since the id is below kNear, the capped size still covers it.
    if (static_cast<size_t>(partyID) >= near_.size()) near_.resize(static_cast<size_t>(std::min(partyID * 2 + 16, kNear)), 0);
    near_[static_cast<size_t>(partyID)] = it->second + 1;
  }
  return rows_[it->second];
}

// Kind "O" posts to the opening, and any other kind to the period's debit and credit.
void TDMLedger::AddToLedger(const std::string& kind, long long partyID, double credit, double debit) {
  const size_t before = rows_.size();
  RowOf(partyID).Add(kind == "O", credit, debit);
  // After the build the rows stand in tmp_LD too.
  if (!written_.empty() || tmp_LD.Active()) {
    // A row just added needs its own entry in written_ before WriteRow looks there; -1 makes it
    // append a record.
    if (rows_.size() > before) written_.push_back(-1);
    WriteRow(index_[partyID], RowFields());
  }
}

// Looks up fields and column positions by name once, so that writing many rows doesn't repeat it
// for each.
TDMLedger::TRowFields TDMLedger::RowFields() {
  TRowFields f;
  f.partyID = &tmp_LD["PartyID"];
  f.partyName = &tmp_LD["PartyName"];
  f.opening = &tmp_LD["Opening"];
  f.debit = &tmp_LD["Debit"];
  f.credit = &tmp_LD["Credit"];
  f.balance = &tmp_LD["Balance"];
  f.movement = &tmp_LD["Balance1"];
  // Each account's name and group, from qParty's columns.
  const std::pair<const char*, const char*> copied[] = {{"PartyName", "PartyName"}, {"GroupID", "PartyGroupID"},
                                                        {"GroupName", "GroupName"}, {"Head", "Head"},
                                                        {"Seq", "Seq"},             {"mSeq", "mSeq"},
                                                        {"mGroupName", "MainGroup"}};
  if (qParty.Active())
    for (const auto& [to, from] : copied) f.copied.emplace_back(&tmp_LD[to], qParty[from].Index());
  return f;
}

// Appends a record on the row's first write and edits the same one afterwards. Name and group
// columns are filled only on the append, and an account not found in accounts_ shows its id as its
// name.
void TDMLedger::WriteRow(size_t index, const TRowFields& f) {
  const TLedgerRow& row = rows_[index];
  if (written_[index] < 0) {
    tmp_LD.Append();
    f.partyID->SetAsInteger(row.partyID);
    auto account = accounts_.find(row.partyID);
    if (account == accounts_.end()) {
      f.partyName->SetAsString(std::to_string(row.partyID));
    } else {
      const TRowValues party = qParty.RowValues(account->second);
      for (const auto& [to, from] : f.copied) to->SetValue(party[from]);
    }
  } else {
    tmp_LD.GotoBookmark(written_[index]);
    tmp_LD.Edit();
  }
  f.opening->SetAsFloat(row.opening);
  f.debit->SetAsFloat(row.debit);
  f.credit->SetAsFloat(row.credit);
  f.balance->SetAsFloat(row.balance);
  // Balance1 is left alone for an account with no period postings, which keeps it distinct from
  // one whose debits and credits cancel to 0.
  if (row.movement) f.movement->SetAsFloat(*row.movement);
  tmp_LD.Post();
  written_[index] = tmp_LD.GetBookmark();
}

void TDMLedger::BuildLedger(const QDate& fromDate, const QDate& toDate) {
  std::unique_ptr<ILedgerProgress> window;
  if (ShowProgress && ProgressWindow()) window = ProgressWindow()();
  // Every account of the firm has its row, with nothing posted to it yet.
  const TBooksYear books = Books();
  // Stock in hand takes its value from the stock valuation, not from its opening.
  std::unordered_set<long long> stockInHand;
  // Has to come before the column lookup below, since it opens qParty.
  const auto accounts = OpenAccounts();
  const size_t group = qParty["PartyGroupID"].Index();
  for (const auto& [account, bookmark] : accounts) {
    RowOf(account).Add(true, 0, 0);
    if (IdOrZero(qParty.RowValues(bookmark)[group]) == kStockInHandGroup) stockInHand.insert(account);
  }

  TChartScope scope;
  scope.books = &books;
  scope.from = fromDate;
  scope.to = toDate;
  if (window)
    scope.progress = [&window](const TSource& source, long long handled, long long total) {
      window->SetCounter(std::string(source.progress) + std::to_string(handled) + "/" + std::to_string(total));
    };
  TChartReader(conn_).ReadAll(scope, [&](const TPosting& p) {
    // Only the undated posting is dropped; dated postings to a stock in hand account still count.
    if (!p.date && stockInHand.count(p.account)) return;  // an opening of the year
    RowOf(p.account).Add(p.opening, p.credit, p.debit);
  });

  tmp_LD.DisableControls();
  // Sized only after the reading, because a posting to an account outside the firm's list adds a
  // row of its own.
  written_.assign(rows_.size(), -1);
  const TRowFields fields = RowFields();
  for (size_t i = 0; i < rows_.size(); ++i) WriteRow(i, fields);
  tmp_LD.EnableControls();
  tmp_LD.First();
}

std::vector<std::pair<long long, TBookmark>> TDMLedger::OpenAccounts() {
  if (!tmp_LD.Active()) tmp_LD.Open();
  qParty.SetParam(":FirmID", TValue{static_cast<long long>(Books().firmID)});
  if (qParty.Active())
    qParty.Requery();
  else
    qParty.Open();
  std::vector<std::pair<long long, TBookmark>> accounts;
  const size_t id = qParty["mainID"].Index();
  for (int i = 0; i < qParty.RecordCount(); ++i) {
    const TBookmark bookmark = qParty.BookmarkAt(i);
    const long long account = AccountOf(qParty.RowValues(bookmark)[id]);
    accounts_.try_emplace(account, bookmark);
    accounts.emplace_back(account, bookmark);
  }
  return accounts;
}

// Works in a local row over the whole financial year, so neither the built ledger nor its date
// range has a part in it.
double TDMLedger::PartyBalance(int partyID) {
  TLedgerRow row;
  row.partyID = partyID;
  const TBooksYear books = Books();
  TChartScope scope;
  scope.books = &books;
  scope.from = FinYearStart;
  scope.to = FinYearEnd;
  scope.oneAccount = true;
  scope.account = partyID;
  conn_.Reading([&] {
    TChartReader(conn_).ReadAll(scope, [&row, partyID](const TPosting& p) {
      if (p.account == partyID) row.Add(p.opening, p.credit, p.debit);
    });
  });
  return row.balance;
}

// Refills _qDetail with one record for each account share that BillItemAccounts returns for the
// bill.
void TDMLedger::PostItemAccounts(const std::string& modCode, long long billID) {
  if (_qDetail.Active()) _qDetail.Close();
  _qDetail.Open();
  const TBooksYear books = Books();
  for (const TItemAccountShare& share : BillItemAccounts(conn_, modCode, billID, &books)) {
    _qDetail.Append();
    _qDetail["PartyID"].SetAsInteger(share.account);
    _qDetail["Amount"].SetAsFloat(share.amount);
    _qDetail.Post();
  }
}

void TDMLedger::TradingQuantities(const QDate& fromDate, const QDate& toDate) {
  const TBooksYear books = Books();
  const TParams params = {{":FirmID", TValue{static_cast<long long>(books.firmID)}},
                          {":FinYearID", TValue{static_cast<long long>(books.finYearID)}},
                          {":FromDay", TValue{fromDate.toString("yyyy-MM-dd").toStdString()}},
                          {":ToDay", TValue{toDate.toString("yyyy-MM-dd").toStdString()}}};
  // The quantities stand beside the sales and purchase accounts, which hold no returns.
  auto total = [&](const char* columns, const char* lines, const char* bills, double& first, double& second) {
    first = second = 0;
    // A bare Flag <> 'R' would lose bills whose Flag is NULL, as that comparison yields NULL.
    // Cutting BillDate to its first ten characters drops any time of day, so a bill at 18:20 on
    // the last day still counts. Text in yyyy-MM-dd form sorts as dates do.
    conn_.ForEachRow(std::string("SELECT ") + columns + " FROM " + lines + " d JOIN " + bills +
                         " s ON s.mainID = d.ParentID WHERE s.FirmID = :FirmID AND s.FinYearID = :FinYearID "
                         "AND (s.Flag IS NULL OR s.Flag <> 'R' COLLATE BINARY) "
                         "AND substr(s.BillDate, 1, 10) >= :FromDay AND substr(s.BillDate, 1, 10) <= :ToDay",
                     params, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                       first += AmountOf(v[0]);
                       second += AmountOf(v[1]);
                     });
    // Rounded once after the last line, so rounding doesn't build up from line to line.
    first = R2(first);
    second = R2(second);
  };
  // The order of the two columns decides which member receives which total.
  total("d.Pcs, d.Quantity", "trn_SaleDetail", "trn_Sale", SalePcs, SaleQty);
  total("d.Bags, d.Quantity", "trn_PurcDetail", "trn_Purc", PurcBags, PurcQty);
}

}  // namespace tarn
