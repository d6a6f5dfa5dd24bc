#include "reports/FundFlow.h"

#include <array>
#include <unordered_map>

#include "books/LedgerDM.h"
#include "books/PostingChart.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Connection.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

constexpr int kStockGroup = 41, kDutiesGroup = 28;

// The breakdown's lines that total accounts, by the first test an account's group passes.
enum TLineOf { kNone = 0, kBank = 2, kCash = 3, kDebtors = 4, kStock = 5, kDuties = 8, kCreditors = 9 };

TLineOf LineOfGroup(int group) {
  if (IsBankGroup(group)) return kBank;
  if (IsCashGroup(group)) return kCash;
  if (IsGroupFamily_25_26_43(group)) return kDebtors;
  if (group == kDutiesGroup) return kDuties;
  if (IsGroupFamily_42(group)) return kCreditors;
  if (group == kStockGroup) return kStock;
  return kNone;
}

// The month of the year a stored date falls in, 0 for April to 11 for March.
int MonthIndex(const TValue& date) {
  const std::string text = ValueToString(date);
  const int month = text.size() >= 7 ? (text[5] - '0') * 10 + (text[6] - '0') : 4;
  return (month + 8) % 12;
}

struct TSums {
  long double opening = 0, debit = 0, credit = 0, closing = 0;
  void Add(const TSums& o) {
    opening += o.opening;
    debit += o.debit;
    credit += o.credit;
    closing += o.closing;
  }
};

TFundFlowLine LineOf(int number, const char* caption, const TSums& s) {
  return {number, caption, R2(s.opening), R2(s.debit), R2(s.credit), R2(s.closing), true};
}

}  // namespace

std::string FundFlowLineGroups(int line) {
  // A line totals its whole family of groups; its accounts are listed by the
  // family's own group.
  switch (line) {
    case kBank: return "18";
    case kCash: return CashGroupIDs;
    case kDebtors: return "43";
    case kDuties: return std::to_string(kDutiesGroup);
    case kCreditors: return "42";
    default: return {};
  }
}

TFundFlow::TFundFlow(TConnection& data) : data_(data) {}

void TFundFlow::Refresh() {
  const TParams firmYear = {{":firm", TValue{static_cast<long long>(CurrentFirmID)}},
                            {":year", TValue{static_cast<long long>(CurrentFinYearID)}}};
  // The line each account of the firm counts on.
  std::unordered_map<long long, TLineOf> lineOf;
  data_.ForEachRow("SELECT mainID, PartyGroupID FROM mst_Party WHERE FirmID = :firm", firmYear,
                   [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                     const TLineOf line = LineOfGroup(static_cast<int>(IdOrZero(v[1])));
                     if (line != kNone) lineOf[IdOrZero(v[0])] = line;
                   });

  // One read of the year: a posting counts in its month's movement and in
  // the opening of every later month, each month's row rounded as a ledger
  // build of that month rounds it.
  std::unordered_map<long long, std::array<TLedgerRow, 12>> rows;
  TChartScope scope;
  scope.from = FinYearStart;
  scope.to = FinYearEnd;
  TChartReader(data_).ReadAll(scope, [&](const TPosting& p) {
    const auto line = lineOf.find(p.account);
    if (line == lineOf.end()) return;
    // The stock accounts' openings are the year's opening stock, read below.
    if (line->second == kStock && p.opening) return;
    std::array<TLedgerRow, 12>& months = rows[p.account];
    const int at = p.opening || !p.date ? -1 : MonthIndex(*p.date);
    if (at >= 0) months[static_cast<size_t>(at)].Add(false, p.credit, p.debit);
    for (int m = at + 1; m < 12; ++m) months[static_cast<size_t>(m)].Add(true, p.credit, p.debit);
  });

  // The stock: the year's opening stock, then the closing values entered by hand.
  long double yearStock = 0;
  data_.ForEachRow("SELECT o.DrCr, o.Opening FROM mst_PartyOp o JOIN mst_Party p ON p.mainID = o.PartyID "
                   "WHERE o.FinYearID = :year AND p.FirmID = :firm AND p.PartyGroupID = 41 AND o.Opening > 0",
                   firmYear, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                     yearStock += (TextOrEmpty(v[0]) == "Dr" ? 1 : -1) * static_cast<long double>(ValueToDouble(v[1]));
                   });
  std::vector<std::pair<std::string, double>> recorded;  // by day, then as entered
  data_.ForEachRow("SELECT substr(CDate, 1, 10), IFNULL(Amount, 0) FROM trn_Clos WHERE FirmID = :firm AND "
                   "FinYearID = :year AND CDate IS NOT NULL ORDER BY substr(CDate, 1, 10), mainID",
                   firmYear, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                     recorded.emplace_back(TextOrEmpty(v[0]), ValueToDouble(v[1]));
                   });
  // The latest value recorded on or before the day, 0 without one.
  auto recordedOn = [&](const QDate& day) {
    const std::string text = day.toString(Qt::ISODate).toStdString();
    for (auto it = recorded.rbegin(); it != recorded.rend(); ++it)
      if (it->first <= text) return it->second;
    return 0.0;
  };

  Months.clear();
  for (int m = 0; m < 12; ++m) {
    TFundFlowMonth month;
    // The months run from the year's own first day, not always April: a rice
    // mill's year begins in October or November.
    month.FromDate = FinYearStart.addMonths(m);
    month.ToDate = month.FromDate.addMonths(1).addDays(-1);
    month.Code = month.FromDate.month();
    month.Name = GlobalText(month.Code) + " - " + std::to_string(month.FromDate.year());

    std::array<TSums, 12> line{};
    // The stock value: the year's opening stock and what is posted to the
    // stock accounts.
    line[kStock].opening = yearStock;
    for (const auto& [account, months] : rows) {
      const TLedgerRow& r = months[static_cast<size_t>(m)];
      TSums& s = line[lineOf[account]];
      s.opening += r.opening;
      s.debit += r.debit;
      s.credit += r.credit;
    }
    for (int l : {kBank, kCash, kDebtors, kStock, kDuties, kCreditors}) {
      TSums& s = line[static_cast<size_t>(l)];
      s.opening = R2(s.opening);
      s.closing = R2(s.opening + s.debit - s.credit);
    }
    // Stock opens at its value on the month's first day: taken at its end, a posting in it lifts the opening too.
    // The working capital takes the stock value; the stock line closes with
    // the value recorded by the month's end (the stock value without one).
    TSums stock = line[kStock];
    const double closingStock = recordedOn(month.ToDate);
    if (closingStock != 0) stock.closing = closingStock;
    TSums assets, liabilities;
    for (int l : {kBank, kCash, kDebtors, kStock}) assets.Add(line[static_cast<size_t>(l)]);
    for (int l : {kDuties, kCreditors}) liabilities.Add(line[static_cast<size_t>(l)]);
    TSums net = assets;
    net.Add(liabilities);

    month.Lines = {{1, "Current Assets :", 0, 0, 0, 0, false},
                   LineOf(2, "    Bank Accounts", line[kBank]),
                   LineOf(3, "    Cash-in-hand", line[kCash]),
                   LineOf(4, "    Sundry Debtors", line[kDebtors]),
                   LineOf(5, "    Stock-in-hand", stock),
                   LineOf(6, "", assets),
                   {7, "Current Liabilities :", 0, 0, 0, 0, false},
                   LineOf(8, "    Duties & Taxes", line[kDuties]),
                   LineOf(9, "    Sundry Creditors", line[kCreditors]),
                   LineOf(10, "", liabilities),
                   LineOf(11, "", net)};
    month.Opening = R2(net.opening);
    month.Closing = R2(net.closing);
    // A rise in the working capital is money put into it: a negative flow.
    const double rise = R2(static_cast<long double>(month.Closing) - month.Opening);
    month.Flow = rise == 0 ? 0 : -rise;
    Months.push_back(std::move(month));
  }
}

}  // namespace tarn
