/*
 * Computes the share trading, trading, profit and loss and balance sheet accounts of a period as
 * debit and credit lists of tagged lines, with running side totals. Refresh drives it: it works
 * out the result of any earlier months of the year, then lists the accounts in the order S, T, P,
 * B, because the trading result feeds P, and the results of S and P feed B. Both passes share the
 * side total fields, which are zeroed in between. StatementLedger has to deliver sorted accounts,
 * because ForEachGroup recognises a group by its neighbours.
 */
#include "finalaccounts/FinalAccounts.h"

#include <algorithm>
#include <optional>

#include "books/LedgerDM.h"
#include "finalaccounts/StockValue.h"
#include "framework/DisplayFormat.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"
#include "platform/Rounding.h"

namespace tarn {

const char* const kProfitLossGroup = "Profit & Loss A/c";
const char* const kSharePnLGroup = "Profit & Loss A/c (Share)";

namespace {

constexpr long long kOpeningStockGroup = 41;

// Built on first use, so a source can be installed while other globals are still being set up. It
// starts empty, which Refresh checks before calling it.
TShareGainsSource& ShareGains() {
  static TShareGainsSource source;
  return source;
}

// Running sums go through this after each addition, so that tiny binary remainders do not build
// up.
double Up2(double value) { return RoundHalfUp(value, -2); }
std::string Text2(double value) { return FormatFloat("0.00", value); }
TValue Int(long long v) { return TValue{v}; }

}  // namespace

void SetShareGainsSource(TShareGainsSource source) { ShareGains() = std::move(source); }


// Options and ids are taken from the globals once, here, so a later change of the open firm does
// not reach this object. The member StockMethod hides the global of that name, hence the tarn::
// prefix.
TFinalAccounts::TFinalAccounts(TConnection* connection)
    : StockMethod(tarn::StockMethod.empty() ? "None" : tarn::StockMethod),
      ShareModule(IsShareModule),
      RiceMill(IsRiceMill),
      YearStart(FinYearStart),
      YearEnd(FinYearEnd),
      FromYear(CurrentFromYear),
      ToYear(CurrentToYear),
      connection_(connection),
      firmID_(CurrentFirmID),
      finYearID_(CurrentFinYearID) {}

// Keeps its own copy of books for the ledger builds. The delegated constructor has filled the
// options and year dates from the open firm, and they stay so until the caller sets them.
TFinalAccounts::TFinalAccounts(TConnection* connection, const TBooksYear& books) : TFinalAccounts(connection) {
  firmID_ = books.firmID;
  finYearID_ = books.finYearID;
  books_ = std::make_unique<TBooksYear>(books);
}

// Defined here because the header only forward-declares TBooksYear, and unique_ptr needs the full
// type to delete it.
TFinalAccounts::~TFinalAccounts() = default;

TConnection& TFinalAccounts::Connection() const {
  // A null connection is resolved at each call, not at construction.
  return connection_ ? *connection_ : MainConnections().Conn_Data;
}

bool TFinalAccounts::TOpeningTally::Tallies() const { return Text2(debit) == Text2(credit); }

// Its three lines as they stand, in one box.
std::string TFinalAccounts::TOpeningTally::Message() const {
  return "Opening Balance Not Tally\n\rDebit=" + Text2(debit) + "\n\rCredit=" + Text2(credit) +
         "\n\rDiff.=" + Text2(debit - credit);
}

std::string TFinalAccounts::TOpeningTally::Label() const {
  return "Opening Balance Not Tally (Diff." + Text2(debit - credit) + ")";
}

TFinalAccounts::TOpeningTally TFinalAccounts::OpeningTally() const {
  TOpeningTally tally;
  Connection().ForEachRow(
      "SELECT DrCr, Opening FROM mst_PartyOp WHERE FinYearID = :year AND Opening > 0", {{":year", Int(finYearID_)}},
      [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        // An opening not marked "Dr" counts as credit, as the ledger counts it, so the check agrees with the books.
        (ValueToString(v[0]) == "Dr" ? tally.debit : tally.credit) += ValueToDouble(v[1]);
      });
  return tally;
}

TFinalAccounts::TOpeningTally TFinalAccounts::TellOpeningTally() const {
  const TOpeningTally tally = OpeningTally();
  if (!tally.Tallies()) ShowMessage(tally.Message());
  return tally;
}

bool TFinalAccounts::RefreshYear() {
  // The openings are told even when Refresh refuses the dates, and a difference in them does not
  // change the value returned.
  const bool done = Refresh(YearStart, YearEnd);
  TellOpeningTally();
  return done;
}

double TFinalAccounts::OpeningStock() const {
  double stock = 0;
  Connection().ForEachRow(
      "SELECT o.DrCr, o.Opening FROM mst_PartyOp o JOIN mst_Party p ON p.mainID = o.PartyID "
      "WHERE o.FinYearID = :year AND p.FirmID = :firm AND p.PartyGroupID = :group ORDER BY o.mainID",
      {{":year", Int(finYearID_)}, {":firm", Int(firmID_)}, {":group", Int(kOpeningStockGroup)}},
      [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        const double amount = ValueToDouble(v[1]);
        // Debit openings add and all others subtract: Dr 5000 and Cr 300 give 4700. The result can
        // be negative.
        stock = R2(static_cast<long double>(stock) + (ValueToString(v[0]) == "Dr" ? amount : -amount));
      });
  return stock;
}

double TFinalAccounts::ItemOpening() const {
  double value = 0;
  Connection().ForEachRow("SELECT OpAmount FROM mst_ItemOp WHERE FinYearID = :year ORDER BY mainID",
                          {{":year", Int(finYearID_)}},
                          [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                            value = R2(static_cast<long double>(value) + ValueToDouble(v[0]));
                          });
  return value;
}

double TFinalAccounts::BroughtForward() const {
  // Reads the row with the lowest mainID, the one WriteCarry updates. WriteCarry leaves an
  // existing BF alone, so storing this year's result does not alter what was brought forward.
  return ValueToDouble(Connection().Scalar("SELECT BF FROM trn_Profit ORDER BY mainID LIMIT 1"));
}

void TFinalAccounts::WriteCarry(double closingStock, const std::string& cfType, double cf) {
  TConnection& conn = Connection();
  // One transaction, so the stock and the profit change together or not at all. An update would
  // change nothing in an empty table, so a zero row is put in first.
  conn.InTransaction([&] {
    for (const char* table : {"trn_Profit", "trn_Stock"})
      if (conn.Scalar(std::string("SELECT count(*) FROM ") + table) == TValue{0LL})
        conn.Execute(std::string("INSERT INTO ") + table + " (BF, CF) VALUES (0, 0)");
    conn.Execute("UPDATE trn_Stock SET CF = :cf WHERE mainID = (SELECT min(mainID) FROM trn_Stock)",
                 {{":cf", TValue{closingStock}}});
    // Having no result is stored as a null type, not as an empty string.
    conn.Execute("UPDATE trn_Profit SET CFType = :type, CF = :cf WHERE mainID = (SELECT min(mainID) FROM trn_Profit)",
                 {{":type", cfType.empty() ? TValue{} : TValue{cfType}}, {":cf", TValue{cf}}});
  });
}

std::vector<TAccountBalance> StatementLedger(TConnection* connection, const QDate& from, const QDate& to,
                                            const std::function<void(TDMLedger&)>& more, const TBooksYear* books) {
  TDMLedger ledger = books ? TDMLedger(connection, *books) : TDMLedger(connection);
  ledger.ShowProgress = false;
  ledger.BuildLedger(from, to);
  // Runs while the ledger object is still alive; Ledger uses it to copy the trading quantities out
  // before the object is destroyed on return.
  if (more) more(ledger);
  std::vector<TAccountBalance> accounts;
  TQuery& ld = ledger.tmp_LD;
  const size_t id = ld["PartyID"].Index(), name = ld["PartyName"].Index(), group = ld["GroupName"].Index(),
               head = ld["Head"].Index(), seq = ld["Seq"].Index(), opening = ld["Opening"].Index(),
               debit = ld["Debit"].Index(), credit = ld["Credit"].Index(), balance = ld["Balance"].Index(),
               movement = ld["Balance1"].Index();
  for (int i = 0; i < ld.RecordCount(); ++i) {
    const TRowValues row = ld.RowValues(ld.BookmarkAt(i));
    TAccountBalance a;
    a.partyID = ValueToInteger(row[id]);
    a.partyName = ValueToString(row[name]);
    a.groupName = ValueToString(row[group]);
    a.head = ValueToString(row[head]);
    a.seq = ValueToInteger(row[seq]);
    a.opening = ValueToDouble(row[opening]);
    a.debit = ValueToDouble(row[debit]);
    a.credit = ValueToDouble(row[credit]);
    a.balance = ValueToDouble(row[balance]);
    // A null stays an empty optional and does not turn into 0.
    if (!std::holds_alternative<std::monostate>(row[movement])) a.movement = ValueToDouble(row[movement]);
    accounts.push_back(std::move(a));
  }
  // Head, Seq, GroupName, PartyName: the accounts of a group together, groups in their order.
  std::stable_sort(accounts.begin(), accounts.end(), [](const TAccountBalance& a, const TAccountBalance& b) {
    // The first key that differs decides. If the accounts of a group were scattered, ForEachGroup
    // would report that group several times.
    if (const int c = CompareTextNoCase(a.head, b.head)) return c < 0;
    if (a.seq != b.seq) return a.seq < b.seq;
    if (const int c = CompareTextNoCase(a.groupName, b.groupName)) return c < 0;
    return CompareTextNoCase(a.partyName, b.partyName) < 0;
  });
  return accounts;
}

std::vector<TFinalAccounts::TAccount> TFinalAccounts::Ledger(const QDate& from, const QDate& to, bool quantities) {
  return StatementLedger(connection_, from, to, [&](TDMLedger& ledger) {
    // Only the period's own build may ask for quantities. The build of the earlier months passes
    // false and leaves these fields alone.
    if (!quantities) return;
    ledger.TradingQuantities(from, to);
    purcBags_ = ledger.PurcBags;
    purcQty_ = ledger.PurcQty;
    salePcs_ = ledger.SalePcs;
    saleQty_ = ledger.SaleQty;
  }, books_.get());
}

// Returns a reference, so callers add straight into the field. Any letter other than T, P or S
// lands in the balance sheet totals.
double& TFinalAccounts::SideTotal(const std::string& letter, bool credit) {
  if (letter == "T") return credit ? TradingCredit : TradingDebit;
  if (letter == "P") return credit ? PNLCredit : PNLDebit;
  if (letter == "S") return credit ? ShareCredit : ShareDebit;
  return credit ? BSCredit : BSDebit;
}

void TFinalAccounts::Line(bool credit, const std::string& rowType, const std::string& descr, double amount,
                          const std::string& letter, long long zoom) {
  (credit ? CreditRows : DebitRows).push_back({rowType, descr, amount, letter, zoom});
}

void TFinalAccounts::Transfer(bool credit, const std::string& descr, double amount, const std::string& letter,
                              bool toTotal) {
  // The first line is the blank spacer. Balancing lines pass toTotal as false, so they do not
  // raise the side total; amounts brought in from another account pass true.
  Line(credit, "XX", "", 0, letter);
  Line(credit, "XX", descr, amount, letter);
  if (toTotal) SideTotal(letter, credit) = Up2(SideTotal(letter, credit) + amount);
}

void TFinalAccounts::ForEachGroup(const std::vector<TAccount>& ledger,
                                 const std::function<std::optional<double>(const TAccount&)>& listed,
                                 const std::function<void(const std::string& group, const TGroupAccounts&)>& group) {
  // The listed callback gives an account's amount on the side being built, or nothing to leave it
  // out. Both callers leave out a zero figure, so a profit and loss group sets its flag only
  // through an account with a nonzero figure.
  for (size_t i = 0; i < ledger.size();) {
    if (!listed(ledger[i])) {
      ++i;
      continue;
    }
    const std::string& name = ledger[i].groupName;
    // The profit and loss groups are never listed: only seen.
    if (name == kProfitLossGroup || name == kSharePnLGroup) {
      (name == kProfitLossGroup ? HasPNLGroup : HasSharePNLGroup) = true;
      ++i;
      continue;
    }
    TGroupAccounts accounts;
    // Accounts not listed are stepped over without ending the group. With a1 at 100, a2 at 0 and
    // a3 at 50 in one group, the callback gets a1 and a3 together.
    for (; i < ledger.size() && (!listed(ledger[i]) || ledger[i].groupName == name); ++i)
      if (const std::optional<double> amount = listed(ledger[i])) accounts.push_back({&ledger[i], *amount});
    group(name, accounts);
  }
}

void TFinalAccounts::AddGroupRows(const std::vector<TAccount>& ledger, const std::string& letter) {
  // A period later in the year lists the movement of its income and expense
  // groups; the balance sheet always lists what is held at the period's end.
  const bool byBalance = FromYearStart || letter == "B";
  bool sharesShown = false;
  for (const bool credit : {false, true}) {
    auto listed = [&](const TAccount& a) -> std::optional<double> {
      if (a.head != letter) return std::nullopt;
      const std::optional<double> figure = byBalance ? std::optional<double>(a.balance) : a.movement;
      // A positive figure belongs to debit and a negative one to credit, where its sign is turned:
      // -250 is listed as 250. A zero or missing figure appears on neither side.
      if (!figure || (credit ? *figure >= 0 : *figure <= 0)) return std::nullopt;
      return credit ? -*figure : *figure;
    };
    ForEachGroup(ledger, listed, [&](const std::string& group, const TGroupAccounts& accounts) {
      Line(credit, "GH", group, 0, letter);
      double total = 0;
      for (const auto& [a, amount] : accounts) {
        const std::string descr =
            !credit && a->partyName == "Share Investment A/c." ? "Opening Value" : a->partyName;
        Line(credit, "D", descr, amount, letter, a->partyID);
        // The quantities stand in the text of a line with amount 0, so they do not touch the
        // total.
        if (RiceMill && letter == "T" && descr == (credit ? "Sales A/c." : "Purchase A/c."))
          Line(credit, "D",
               "Bags: " + DisplayFigure(credit ? salePcs_ : purcBags_, kPlain) +
                   ", Qtls: " + DisplayFigure(credit ? saleQty_ : purcQty_, kPlain),
               0, letter, a->partyID);
        total = Up2(total + amount);
      }
      // Both notes carry amount 0 and leave the total as the ledger has it. A total of 1000
      // against an opening value of 900 gives "900.00 Commodity Value" and "100.00 Differance".
      if (!credit && ShareModule && letter == "S" && FromYearStart && group == "Share (Investment)" &&
          Shares.ShareOpeningValue != 0 && Text2(total) != Text2(Shares.ShareOpeningValue)) {
        Line(false, "D", Text2(Shares.ShareOpeningValue) + " Commodity Value", 0, letter);
        Line(false, "D", Text2(total - Shares.ShareOpeningValue) + " Differance", 0, letter);
      }
      // The share value joins the ledger's Investments group when that is listed, and sharesShown
      // keeps the block after the debit groups from adding it a second time.
      if (!credit && ShareModule && letter == "B" && group == "Investments" && Shares.ShareClosingValue > 0) {
        Line(false, "D", "Share Investments", Shares.ShareClosingValue, letter);
        total = Up2(total + Shares.ShareClosingValue);
        sharesShown = true;
      }
      Line(credit, "T", "", total, letter);
      SideTotal(letter, credit) = Up2(SideTotal(letter, credit) + total);
    });
    // Without a listed Investments group the share value gets a group of its own. BSDebit is
    // raised here because no group callback does it.
    if (!credit && !sharesShown && ShareModule && letter == "B" && Shares.ShareClosingValue > 0) {
      Line(false, "GH", "Investments", 0, letter);
      Line(false, "D", "Share Investments", Shares.ShareClosingValue, letter);
      Line(false, "T", "", Shares.ShareClosingValue, letter);
      BSDebit = Up2(BSDebit + Shares.ShareClosingValue);
    }
  }
}

void TFinalAccounts::AddHeadTotals(const std::vector<TAccount>& ledger, const std::string& letter) {
  // Sums like AddGroupRows but writes no lines, for the earlier months. It can use the balance and
  // not the movement because that ledger starts on the year's first day.
  for (const bool credit : {false, true}) {
    auto listed = [&](const TAccount& a) -> std::optional<double> {
      if (a.head != letter || (credit ? a.balance >= 0 : a.balance <= 0)) return std::nullopt;
      return credit ? -a.balance : a.balance;
    };
    ForEachGroup(ledger, listed, [&](const std::string&, const TGroupAccounts& accounts) {
      double total = 0;
      for (const auto& account : accounts) total = Up2(total + account.second);
      SideTotal(letter, credit) = Up2(SideTotal(letter, credit) + total);
    });
  }
}

std::vector<TStatementLine> TFinalAccounts::Lines(bool credit, const std::string& letter) const {
  std::vector<TStatementLine> lines;
  for (const TStatementLine& line : credit ? CreditRows : DebitRows)
    if (line.TPB == letter) lines.push_back(line);
  return lines;
}

bool TFinalAccounts::Refresh(const QDate& from, const QDate& to) {
  // Tested before anything is assigned, so a refused period leaves the previous statements in
  // place. A single day is accepted, as the two dates may be equal.
  if (!from.isValid() || !to.isValid() || from < YearStart || to > YearEnd || to < from) return false;
  // The firm-year's own first day: 1 April, or 1 October or 1 November for a
  // rice mill that keeps its year so.
  FromYearStart = from == YearStart;
  const double openingStock = OpeningStock();
  const double itemOpening = ItemOpening();
  TStockValuation valuation(connection_, firmID_, finYearID_);
  valuation.StockMethod = StockMethod;

  // The year's months before the period: their result, and the stock they leave.
  double earlierProfit = 0, earlierLoss = 0, earlierShareProfit = 0, earlierShareLoss = 0;
  PrevStock = 0;
  if (!FromYearStart) {
    // The earlier months take the same path, trading into profit and loss, but only their results
    // are kept. They borrow the side total fields, which must be zeroed again before the period's
    // own lines.
    const QDate dayBefore = from.addDays(-1);
    PrevStock = valuation.StockValueOn(dayBefore, YearStart);
    const std::vector<TAccount> earlier = Ledger(YearStart, dayBefore, false);
    TradingDebit = TradingCredit = PNLDebit = PNLCredit = 0;
    HasPNLGroup = HasSharePNLGroup = false;
    if (openingStock != 0) TradingDebit = Up2(TradingDebit + openingStock);
    AddHeadTotals(earlier, "T");
    if (PrevStock > 0) TradingCredit = Up2(TradingCredit + PrevStock);
    if (TradingCredit > 0 || TradingDebit > 0) {
      if (TradingCredit > TradingDebit) PNLCredit = Up2(PNLCredit + TradingCredit - TradingDebit);
      if (TradingCredit < TradingDebit) PNLDebit = Up2(PNLDebit + TradingDebit - TradingCredit);
    }
    AddHeadTotals(earlier, "P");
    PNLCredit = Up2(PNLCredit);
    PNLDebit = Up2(PNLDebit);
    if (PNLCredit > 0 || PNLDebit > 0) {
      // At most one of the two is above 0: credit 500 and debit 300 give a profit of 200 and a
      // loss of 0.
      earlierProfit = std::max(PNLCredit - PNLDebit, 0.0);
      earlierLoss = std::max(PNLDebit - PNLCredit, 0.0);
    }
    ShareDebit = ShareCredit = 0;
    if (ShareModule) {
      AddHeadTotals(earlier, "S");
      ShareCredit = Up2(ShareCredit);
      ShareDebit = Up2(ShareDebit);
      if (ShareCredit > 0 || ShareDebit > 0) {
        earlierShareProfit = std::max(ShareCredit - ShareDebit, 0.0);
        earlierShareLoss = std::max(ShareDebit - ShareCredit, 0.0);
      }
    }
  }

  CreditRows.clear();
  DebitRows.clear();
  // Set only after the earlier valuation, so progress is told just for the closing stock.
  valuation.Progress = StockProgress;
  ClosingStockValue = valuation.StockValueOn(to, from);
  const std::vector<TAccount> ledger = Ledger(from, to, RiceMill);
  TradingDebit = TradingCredit = PNLDebit = PNLCredit = BSDebit = BSCredit = ShareDebit = ShareCredit = 0;

  // Share trading account.
  Shares = {};
  if (ShareModule) {
    // Fetched before the groups are listed, because AddGroupRows reads the share opening and
    // closing values. With no source installed the figures stay 0 and the lines that depend on
    // them drop out.
    if (ShareGains()) Shares = ShareGains()(Connection(), FromYear);
    AddGroupRows(ledger, "S");
    if (Shares.ShareClosingValue > 0) {
      Line(true, "GH", "Share (Investment)", 0, "S");
      Line(true, "D", "Closing Value", Shares.ShareClosingValue, "S");
      Line(true, "T", "", Shares.ShareClosingValue, "S");
      ShareCredit = Up2(ShareCredit + Shares.ShareClosingValue);
    }
    if (earlierShareProfit > 0) Transfer(true, "Net Profit From Previous Period", earlierShareProfit, "S", true);
    if (earlierShareLoss > 0) Transfer(false, "Net Loss From Previous Period", earlierShareLoss, "S", true);
    // A gain leaves this account on debit and enters the balance sheet on credit; a loss goes the
    // other way. A long term gain of 300 and a short term loss of 50 put 300 on debit and 50 on
    // credit here.
    const double ltcg = Shares.TotalLTCG, stcg = Shares.TotalSTCG;
    // The gains stand together behind one blank line, and so do the losses.
    auto gain = [&](bool credit, const char* descr, double amount) {
      Line(credit, "XX", descr, amount, "S");
      SideTotal("S", credit) = Up2(SideTotal("S", credit) + amount);
    };
    if (ltcg > 0 || stcg > 0) {
      Line(false, "XX", "", 0, "S");
      if (ltcg > 0) gain(false, "Long Term Capital Gain Transfer to Balance Sheet", ltcg);
      if (stcg > 0) gain(false, "Short Term Capital Gain Transfer to Balance Sheet", stcg);
    }
    if (ltcg < 0 || stcg < 0) {
      Line(true, "XX", "", 0, "S");
      if (ltcg < 0) gain(true, "Long Term Capital Loss Transfer to Balance Sheet", -ltcg);
      if (stcg < 0) gain(true, "Short Term Capital Loss Transfer to Balance Sheet", -stcg);
    }
    if (ShareCredit > 0 || ShareDebit > 0) {
      // A line only: with 900 on credit and 700 on debit, debit shows a difference of 200 while
      // ShareDebit stays 700.
      if (ShareCredit > ShareDebit) Transfer(false, "Difference", ShareCredit - ShareDebit, "S", false);
      if (ShareCredit < ShareDebit) Transfer(true, "Difference", ShareDebit - ShareCredit, "S", false);
    }
    ShareCredit = Up2(ShareCredit);
    ShareDebit = Up2(ShareDebit);
  }

  // Trading account: a later period opens with the stock the earlier months left.
  HasPNLGroup = HasSharePNLGroup = false;
  const double tradingOpening = FromYearStart ? openingStock : PrevStock;
  // At the year's start either opening figure is enough to show the block, so a ledger opening of
  // 0 beside an item value still appears.
  if (FromYearStart ? (openingStock != 0 || itemOpening != 0) : PrevStock != 0) {
    Line(false, "GH", "Opening Stock", 0, "T");
    Line(false, "D", "Opening Stock", tradingOpening, "T");
    // Notes with amount 0: an opening stock of 5000 and an item value of 4800 read "4800.00 Item
    // Value" and "200.00 Differance", while 5000 goes into the total.
    if (FromYearStart && itemOpening != 0 && Text2(itemOpening) != Text2(openingStock)) {
      Line(false, "D", Text2(itemOpening) + " Item Value", 0, "T");
      Line(false, "D", Text2(openingStock - itemOpening) + " Differance", 0, "T");
    }
    Line(false, "T", "", tradingOpening, "T");
    TradingDebit = Up2(TradingDebit + tradingOpening);
  }
  AddGroupRows(ledger, "T");
  if (ClosingStockValue > 0) {
    Line(true, "GH", "Closing Stock", 0, "T");
    Line(true, "D", "Closing Stock", ClosingStockValue, "T");
    Line(true, "T", "", ClosingStockValue, "T");
    TradingCredit = Up2(TradingCredit + ClosingStockValue);
  }
  if (TradingCredit > 0 || TradingDebit > 0) {
    // The gross result is written twice: as a balancing line in T that leaves its total alone, and
    // as an amount in P that counts. This comes before the P groups are listed, so it heads that
    // account. Equal sides write nothing.
    if (TradingCredit > TradingDebit) {
      const double gross = TradingCredit - TradingDebit;
      Transfer(false, "Gross Profit Transfer to P&L A/c.", gross, "T", false);
      Transfer(true, "Gross Profit From Trading A/c.", gross, "P", true);
    } else if (TradingCredit < TradingDebit) {
      const double gross = TradingDebit - TradingCredit;
      Transfer(true, "Gross Loss Transfer to P&L A/c.", gross, "T", false);
      Transfer(false, "Gross Loss From Trading A/c.", gross, "P", true);
    }
  }

  // Profit and loss account.
  AddGroupRows(ledger, "P");
  if (PNLCredit > 0 || PNLDebit > 0) {
    if (PNLCredit > PNLDebit) Transfer(false, "Net Profit Transfer to Capital A/c.", PNLCredit - PNLDebit, "P", false);
    if (PNLCredit < PNLDebit) Transfer(true, "Net Loss Transfer to Capital A/c.", PNLDebit - PNLCredit, "P", false);
  }

  // Balance sheet.
  AddGroupRows(ledger, "B");
  if (ClosingStockValue > 0) {
    Line(false, "GH", "Stock-in-hand", 0, "B");
    Line(false, "D", "Stock-in-hand", ClosingStockValue, "B");
    Line(false, "T", "", ClosingStockValue, "B");
    BSDebit = Up2(BSDebit + ClosingStockValue);
  }
  std::string cfType;
  double cfAmount = 0;
  // Listing the groups sets HasPNLGroup, so this test must follow them. When it is set, no result
  // is added here and the carry stays empty, as the ledger group already holds one.
  if (!HasPNLGroup && (PNLCredit > 0 || PNLDebit > 0)) {
    if (PNLCredit > PNLDebit) {
      cfType = "P";
      cfAmount = PNLCredit - PNLDebit;
      Transfer(true, "Net Profit From P&L A/c.", cfAmount, "B", true);
    } else if (PNLCredit < PNLDebit) {
      cfType = "L";
      cfAmount = PNLDebit - PNLCredit;
      Transfer(false, "Net Loss From P&L A/c.", cfAmount, "B", true);
    }
  }
  CarryType = cfType;
  // A loss is kept negative: 400 is carried as "L" and -400.
  CarryAmount = cfType == "P" ? cfAmount : -cfAmount;
  // Each refresh with StoreCarry on overwrites the stored figures with those of its own period, so
  // the last one run decides what is kept.
  if (StoreCarry) WriteCarry(ClosingStockValue, CarryType, CarryAmount);
  if (earlierProfit > 0) Transfer(true, "Net Profit From Previous Period", earlierProfit, "B", true);
  if (earlierLoss > 0) Transfer(false, "Net Loss From Previous Period", earlierLoss, "B", true);
  const double bf = BroughtForward();
  // The label names the year before: FromYear 2024 and ToYear 2025 give 2023-2024. The sign of bf
  // picks the side, a profit on credit and a loss on debit, where it is turned positive.
  const std::string years = " " + std::to_string(FromYear - 1) + "-" + std::to_string(ToYear - 1);
  if (bf > 0) Transfer(true, "Net Profit From Previous Period" + years, bf, "B", true);
  if (bf < 0) Transfer(false, "Net Loss From Previous Period" + years, -bf, "B", true);
  // The capital gains are added only when no share profit and loss group was seen in the ledger,
  // and each figure goes to the side opposite the one it took in the share account.
  if (!HasSharePNLGroup) {
    const double ltcg = Shares.TotalLTCG, stcg = Shares.TotalSTCG;
    if (ltcg > 0) Transfer(true, "Net Long Term Capital Gain From Share Trading A/c.", ltcg, "B", true);
    if (stcg > 0) Transfer(true, "Net Short Term Capital Gain From Share Trading A/c.", stcg, "B", true);
    if (ltcg < 0) Transfer(false, "Net Long Term Capital Loss From Share Trading A/c.", -ltcg, "B", true);
    if (stcg < 0) Transfer(false, "Net Short Term Capital Loss From Share Trading A/c.", -stcg, "B", true);
  }
  DifferenceText.clear();
  if (BSCredit > 0 || BSDebit > 0) {
    // Both totals were rounded after every addition, so they can be compared exactly.
    if (BSCredit != BSDebit) {
      const bool moreCredit = BSCredit > BSDebit;
      const double difference = moreCredit ? BSCredit - BSDebit : BSDebit - BSCredit;
      // The balancing line goes on the smaller side: credit 1000 and debit 900 put 100 on debit.
      // It is not added to the total, because both totals are then set to the larger one, 1000.
      Transfer(!moreCredit, HasPNLGroup ? (moreCredit ? "Net Profit" : "Net Loss") : "Difference", difference, "B",
               false);
      BSDebit = BSCredit = std::max(BSDebit, BSCredit);
      DifferenceText = DisplayFigure(difference, kPlain);
    }
  }
  // The share totals are not in this list, since they were rounded at the end of their own
  // account.
  for (double* total : {&TradingDebit, &TradingCredit, &PNLDebit, &PNLCredit, &BSDebit, &BSCredit})
    *total = Up2(*total);
  return true;
}

}  // namespace tarn
