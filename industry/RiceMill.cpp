#include "industry/RiceMill.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/DataSet.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

constexpr const char* kGroupNames[kRiceGroups] = {"Paddy", "Rice", "Broken", "Bran", "Param"};
constexpr const char* kGroupSuffixes[kRiceGroups] = {"P", "R", "BR", "B", "PM"};
constexpr const char* kIssue = "I";

// Dates are compared as the stored text: from its first day, before the day after the last.
std::string Stored(const QDate& day) { return day.toString("yyyy-MM-dd").toStdString(); }
TParams Period(const QDate& from, const QDate& to) {
  return {{":from", TValue{Stored(from)}}, {":after", TValue{Stored(to.addDays(1))}}};
}
// The day of a stored "yyyy-MM-dd[ hh:mm:ss]" text, read by hand: the year's lines are many.
QDate DayOf(std::string_view text) {
  if (text.size() < 10) return {};
  auto number = [&](size_t at, size_t digits) {
    int n = 0;
    for (size_t i = at; i < at + digits; ++i) n = n * 10 + (text[i] - '0');
    return n;
  };
  return QDate(number(0, 4), number(5, 2), number(8, 2));
}
QDate DayOf(const TValue& stored) {
  const std::string* text = std::get_if<std::string>(&stored);
  return text ? DayOf(std::string_view(*text)) : QDate();
}
std::string Text(const TValue& v) { return ValueToString(v); }

// A running sum of the statements: rounded after every addition. A sum is
// rounded already, and stays as it is when nothing is added (its zero keeps
// its sign where rounding would give it another).
void Add(double& sum, double value) {
  if (value == 0 && !std::signbit(sum)) return;
  sum = R2(static_cast<long double>(sum) + value);
}

// Cuts a text to the width of its column.
std::string Cut(const std::string& text, size_t width) { return text.size() > width ? text.substr(0, width) : text; }

bool IsProduct(int group) { return group > kPaddy; }

}  // namespace

const char* RiceGroupName(int group) { return kGroupNames[group]; }
const char* RiceGroupSuffix(int group) { return kGroupSuffixes[group]; }

int RiceGroupOf(const std::string& riceGrp) {
  for (int g = 0; g < kRiceGroups; ++g)
    if (riceGrp == kGroupNames[g]) return g;
  return -1;
}

TRiceMillReader::TRiceMillReader(TConnection& data, int openYearID, std::function<bool(int)> isCash)
    : data_(data), yearID_(openYearID), isCash_(std::move(isCash)) {}

std::vector<TRiceLine> TRiceMillReader::Lines(const char* bills, const char* lines, const char* flag,
                                              const QDate& from, const QDate& to) const {
  TParams params = Period(from, to);
  params[":flag"] = TValue{std::string(flag)};
  const std::string inPeriod = " WHERE p.Flag = :flag AND p.BillDate >= :from AND p.BillDate < :after";
  // Over more than half a year the bills are read straight from their table:
  // the index of their keys, which holds their dates, would be walked whole
  // all the same and each bill of the period then looked up in the table.
  const bool wholeTable = from.daysTo(to) > 183;
  // The period's bills with their parties, in the order of their keys.
  struct TBill {
    long long id = 0;
    QDate date;
    std::string billNo;
    const TRiceParty* account = nullptr;  // the account's party; none: typed[typed]
    size_t typed = 0;
  };
  std::vector<TBill> found;
  // The parties typed on cash bills, and those of a short period's accounts.
  std::vector<TRiceParty> typed;
  // Whether an account is a cash one, asked once per account.
  std::unordered_map<int, bool> cash;
  struct TLine {
    long long bill, id;
    int group;
    double quantity, net;
  };
  std::vector<TLine> taken;
  // Over a long period each account's party is read once: found for each
  // bill, the account's row was looked up again for every bill. A short
  // period's few bills find theirs beside them.
  std::unordered_map<long long, TRiceParty> accounts;
  const TRiceParty none;
  // The bills and their lines as one state of the file.
  data_.Reading([&] {
    if (wholeTable)
      data_.ForEachRowView("SELECT mainID, GSTIN, StateID, PartyName, CityName FROM mst_Party", {},
                           [&](const TRowView& r) {
                             accounts.emplace(r.Integer(0), TRiceParty{std::string(r.Text(1)), std::string(r.Text(2)),
                                                                       std::string(r.Text(3)), std::string(r.Text(4))});
                           });
    data_.ForEachRowView(std::string("SELECT p.mainID, p.BillDate, p.BillNo1, p.PartyID, p.cGSTIN, p.cStateID, "
                                     "p.cParty, p.cCity") +
                             (wholeTable ? std::string(" FROM ") + bills + " p NOT INDEXED"
                                         : std::string(", a.GSTIN, a.StateID, a.PartyName, a.CityName FROM ") + bills +
                                               " p LEFT JOIN mst_Party a ON a.mainID = p.PartyID") +
                             inPeriod + " ORDER BY p.mainID",
                         params, [&](const TRowView& r) {
                           TBill& bill = found.emplace_back();
                           bill.id = r.Integer(0);
                           if (r.IsText(1)) bill.date = DayOf(r.Text(1));
                           bill.billNo = std::string(r.Text(2));
                           const int id = static_cast<int>(r.Whole(3));
                           auto known = cash.find(id);
                           if (known == cash.end()) known = cash.emplace(id, isCash_(id)).first;
                           const int party = known->second ? 4 : 8;
                           if (party == 4 || !wholeTable) {
                             bill.typed = typed.size();
                             typed.push_back({std::string(r.Text(party)), std::string(r.Text(party + 1)),
                                              std::string(r.Text(party + 2)), std::string(r.Text(party + 3))});
                             return;
                           }
                           // The account whose key is the bill's account as stored: a whole number.
                           bill.account = &none;
                           if (r.IsNull(3) || r.IsText(3)) return;
                           const long long account = r.Integer(3);
                           if (r.Double(3) != static_cast<double>(account)) return;
                           if (const auto it = accounts.find(account); it != accounts.end()) bill.account = &it->second;
                         });
    if (found.empty()) return;
    // The items' groups, once.
    std::unordered_map<long long, int> groups;
    data_.ForEachRowView("SELECT mainID, RiceGrp FROM mst_Item", {}, [&](const TRowView& r) {
      groups.emplace(r.Integer(0), RiceGroupOf(std::string(r.Text(1))));
  });
  size_t billAt = 0;
  auto take = [&](const TRowView& r) {
    if (r.IsNull(0)) return;
    const long long bill = r.Integer(0);
    // A line is kept when its bill is among the period's; a bill's lines mostly follow each other.
    if (billAt >= found.size() || found[billAt].id != bill) {
      const auto it = std::lower_bound(found.begin(), found.end(), bill,
                                       [](const TBill& b, long long key) { return b.id < key; });
      if (it == found.end() || it->id != bill) return;
      billAt = static_cast<size_t>(it - found.begin());
    }
    int group = -1;
    if (!r.IsNull(2))
      if (const auto at = groups.find(r.Whole(2)); at != groups.end()) group = at->second;
    taken.push_back({bill, r.Integer(1), group, r.Number(3), r.Number(4)});
  };
  const char* const columns = "SELECT d.ParentID, d.mainID, d.ItemID, d.Quantity, d.Net FROM ";
  // Where the period holds most of the table's bills, every line is read in
  // one pass and kept when its bill is among them: a search of each bill's
  // lines through the index of their bill costs a year's register most of
  // its time. A shorter period reads its bills' lines through that index.
  const long long lastBill = ValueToInteger(data_.Scalar(std::string("SELECT max(mainID) FROM ") + bills));
  if (static_cast<long long>(found.size()) * 2 >= lastBill) {
    data_.ForEachRowView(std::string(columns) + lines + " d ORDER BY d.rowid", {}, take);
    // In the order of their bills, a bill's lines in theirs.
    auto byBill = [](const TLine& a, const TLine& b) { return a.bill != b.bill ? a.bill < b.bill : a.id < b.id; };
    if (!std::is_sorted(taken.begin(), taken.end(), byBill)) std::sort(taken.begin(), taken.end(), byBill);
  } else {
    data_.ForEachRowView(std::string(columns) + bills + " p JOIN " + lines + " d ON d.ParentID = p.mainID" +
                             inPeriod + " ORDER BY p.mainID, d.mainID",
                         params, take);
  }
  });
  std::vector<TRiceLine> out;
  out.reserve(taken.size());
  size_t at = 0;
  for (size_t i = 0; i < taken.size(); ++i) {
    const TLine& line = taken[i];
    while (found[at].id != line.bill) ++at;  // both in the order of the bills, every line's among them
    TBill& bill = found[at];
    if (i + 1 < taken.size() && taken[i + 1].bill == line.bill) {
      out.push_back({bill.date, line.group, line.quantity, line.net, bill.billNo,
                     bill.account ? *bill.account : typed[bill.typed]});
    } else {
      // The bill's last line takes what the bill itself no longer needs.
      out.push_back({bill.date, line.group, line.quantity, line.net, std::move(bill.billNo),
                     bill.account ? *bill.account : std::move(typed[bill.typed])});
    }
  }
  return out;
}

TByRiceGroup TRiceMillReader::Openings(const QDate& from) const {
  TByRiceGroup stock{};
  const TParams before{{":from", TValue{Stored(from)}}};
  auto each = [&](const std::string& sql, const TParams& params, const std::function<void(int, const std::string&, double)>& take) {
    data_.ForEachRow(sql, params, [&](const std::vector<std::string>&, const std::vector<TValue>& r) {
      const int group = RiceGroupOf(Text(r[0]));
      if (group >= 0) take(group, Text(r[1]), ValueToDouble(r[2]));
    });
  };
  // The open year's opening stock only: a row of another year in the file is no stock of this one.
  each("SELECT i.RiceGrp, '', o.Opening FROM mst_ItemOp o LEFT JOIN mst_Item i ON i.mainID = o.ItemID "
       "WHERE o.Opening > 0 AND o.FinYearID = :year ORDER BY o.mainID",
       {{":year", TValue{static_cast<long long>(yearID_)}}}, [&](int g, const std::string&, double q) { Add(stock[g], q); });
  // The bills before the period are found first, each then with its lines: read
  // from the lines, every line of the year was looked at to find none.
  const std::string linesBefore =
      " d ON d.ParentID = p.mainID LEFT JOIN mst_Item i ON i.mainID = d.ItemID "
      "WHERE p.Flag = :flag AND p.BillDate < :from GROUP BY d.ItemID, i.RiceGrp";
  auto bought = before;
  bought[":flag"] = TValue{std::string("P")};
  each("SELECT i.RiceGrp, '', Sum(d.Quantity) FROM trn_Purc p CROSS JOIN trn_PurcDetail" + linesBefore, bought,
       [&](int g, const std::string&, double q) { Add(stock[g], q); });
  each("SELECT i.RiceGrp, d.IR, Sum(d.Qty) FROM trn_Prod p CROSS JOIN trn_ProdDtl d ON d.ParentID = p.mainID "
       "LEFT JOIN mst_Item i ON i.mainID = d.ItemID WHERE p.BillDate < :from "
       "GROUP BY d.ItemID, d.IR, i.RiceGrp",
       before, [&](int g, const std::string& ir, double q) {
         if (ir == kIssue && g == kPaddy) Add(stock[g], -q);
         else if (ir != kIssue && IsProduct(g)) Add(stock[g], q);
       });
  auto sold = before;
  sold[":flag"] = TValue{std::string("S")};
  each("SELECT i.RiceGrp, '', Sum(d.Quantity) FROM trn_Sale p CROSS JOIN trn_SaleDetail" + linesBefore, sold,
       [&](int g, const std::string&, double q) { Add(stock[g], -q); });
  return stock;
}

TRiceMovements TRiceMillReader::Read(const QDate& from, const QDate& to) const {
  TRiceMovements m;
  m.openings = Openings(from);
  m.purchases = Purchases(from, to);
  m.sales = Lines("trn_Sale", "trn_SaleDetail", "S", from, to);
  data_.ForEachRow(
      "SELECT p.BillDate, d.IR, i.RiceGrp, d.Qty FROM trn_Prod p "
      "JOIN trn_ProdDtl d ON d.ParentID = p.mainID LEFT JOIN mst_Item i ON i.mainID = d.ItemID "
      "WHERE p.BillDate >= :from AND p.BillDate < :after ORDER BY p.mainID, d.mainID",
      Period(from, to),
      [&](const std::vector<std::string>&, const std::vector<TValue>& r) {
        const int group = RiceGroupOf(Text(r[2]));
        const bool issue = Text(r[1]) == kIssue;
        // Paddy milled and products made; paddy received and products issued change no stock here.
        if ((issue && group == kPaddy) || (!issue && IsProduct(group)))
          m.milling.push_back({DayOf(r[0]), group, ValueToDouble(r[3])});
      });
  return m;
}

std::vector<TRiceLine> TRiceMillReader::Purchases(const QDate& from, const QDate& to) const {
  return Lines("trn_Purc", "trn_PurcDetail", "P", from, to);
}

std::vector<TRicePayment> TRiceMillReader::GeneralPayments(const QDate& from, const QDate& to) const {
  std::vector<TRicePayment> out;
  data_.ForEachRow(
      "SELECT p.PayDate, p.Net, a.GSTIN FROM trn_PayRec p "
      "LEFT JOIN mst_Party a ON a.mainID = p.PartyID "
      "WHERE p.Tag = 'P' AND p.Category = 'GEN' AND p.PayDate >= :from AND p.PayDate < :after "
      "ORDER BY p.mainID",
      Period(from, to),
      [&](const std::vector<std::string>&, const std::vector<TValue>& r) {
        out.push_back({DayOf(r[0]), ValueToDouble(r[1]), Text(r[2])});
      });
  return out;
}

TMarketFeeRates::TMarketFeeRates(TConnection& system) {
  system.ForEachRow("SELECT AsOn, Rate FROM mst_MarketFee WHERE AsOn IS NOT NULL ORDER BY substr(AsOn, 1, 10), mainID",
                    {}, [&](const std::vector<std::string>&, const std::vector<TValue>& r) {
                      rates_.emplace_back(DayOf(r[0]), ValueToDouble(r[1]));
                    });
}

double TMarketFeeRates::RateOn(const QDate& day) const {
  // The last row dated on or before day: of rows sharing a date, the one entered last.
  auto after = std::upper_bound(rates_.begin(), rates_.end(), day,
                                [](const QDate& d, const std::pair<QDate, double>& r) { return d < r.first; });
  return after == rates_.begin() ? 0 : std::prev(after)->second;
}

std::vector<TAMCDay> AMCStatement(const std::vector<TRiceLine>& purchases, const std::vector<TRicePayment>& payments,
                                  const std::function<double(const QDate&)>& rateOn) {
  std::map<QDate, TAMCDay> days;
  auto dayOf = [&](const QDate& d) -> TAMCDay& {
    TAMCDay& day = days[d];
    day.date = d;
    return day;
  };
  for (const TRiceLine& line : purchases) {
    if (line.group != kPaddy) continue;
    TAMCDay& day = dayOf(line.date);
    Add(line.party.Dealer() ? day.MQty : day.DQty, line.quantity);
    Add(line.party.Dealer() ? day.MAmt : day.DAmt, line.net);
  }
  for (const TRicePayment& pay : payments) {
    TAMCDay& day = dayOf(pay.date);
    Add(pay.gstin.empty() ? day.DPay : day.MPay, pay.net);
    day.TPay = R2(static_cast<long double>(day.MPay) + day.DPay);
  }
  std::vector<TAMCDay> out;
  out.reserve(days.size());
  for (auto& [d, day] : days) {
    day.FeeRate = rateOn(d);
    day.TQty = R2(static_cast<long double>(day.MQty) + day.DQty);
    day.TAmt = R2(static_cast<long double>(day.MAmt) + day.DAmt);
    day.MFee = day.MAmt > 0 ? R2(static_cast<long double>(day.MAmt) * day.FeeRate * 0.01L) : 0;
    day.DFee = day.DAmt > 0 ? R2(static_cast<long double>(day.DAmt) * day.FeeRate * 0.01L) : 0;
    day.TFee = R2(static_cast<long double>(day.MFee) + day.DFee);
    out.push_back(day);
  }
  return out;
}

std::vector<TBRegisterRow> BRegister(const TRiceMovements& period, const QDate& from, bool detail) {
  std::vector<TBRegisterRow> rows;
  // By line, the opening row and a row per line, each wide row written once where it stays.
  if (detail) rows.reserve(1 + period.purchases.size() + period.milling.size() + period.sales.size());
  std::map<QDate, size_t> dayRows;  // summary mode: the row of each day
  auto newRow = [&](const QDate& d) -> TBRegisterRow& {
    TBRegisterRow& row = rows.emplace_back();
    row.date = d;
    return row;
  };
  // A row opens at the closing of the row before it.
  auto close = [&rows](size_t r) {
    TBRegisterRow& row = rows[r];
    if (r > 0) {
      row.opening = rows[r - 1].closing;
      row.hasOpening = true;
    }
    for (int g = 0; g < kRiceGroups; ++g) {
      // Past the first row the opening is a closing rounded already: where the
      // row moves nothing of the group, it closes as it opens (a zero's sign
      // following the same additions).
      if (r > 0 && row.purchase[g] == 0 && row.production[g] == 0 && row.sale[g] == 0) {
        const double flow = g == kPaddy ? -row.production[g] : row.production[g];
        row.closing[g] = row.opening[g] + row.purchase[g] + flow - row.sale[g];
        continue;
      }
      const long double flow = g == kPaddy ? -static_cast<long double>(row.production[g]) : row.production[g];
      row.closing[g] = R2(static_cast<long double>(row.opening[g]) + row.purchase[g] + flow - row.sale[g]);
    }
  };
  auto rowOf = [&](const QDate& d) -> TBRegisterRow& {
    if (detail) return newRow(d);
    auto at = dayRows.find(d);
    if (at != dayRows.end()) return rows[at->second];
    dayRows[d] = rows.size();
    return newRow(d);
  };
  double openingSum = 0;
  for (double o : period.openings) openingSum += o;
  if (openingSum > 0) {
    TBRegisterRow& op = detail ? newRow(from) : rowOf(from);
    op.openingRow = op.hasOpening = true;
    op.opening = period.openings;
  }
  // A detail row holds its line's quantity as it stands; a day's row sums them.
  auto put = [detail](double& cell, double quantity) {
    if (detail) cell = quantity;
    else Add(cell, quantity);
  };
  auto purchase = [&](TBRegisterRow& row, const TRiceLine& line) {
    if (detail) {
      row.name = Cut(line.party.name, 40);
      row.city = Cut(line.party.city, 25);
      row.billNo = Cut(line.billNo, 15);
    }
    if (line.group == kPaddy) {
      put(line.party.Dealer() ? row.dealer : row.farmer, line.quantity);
      row.purchase[kPaddy] = detail ? line.quantity : R2(static_cast<long double>(row.dealer) + row.farmer);
    } else if (line.group >= 0) {
      put(row.purchase[line.group], line.quantity);
    }
  };
  auto milling = [&](TBRegisterRow& row, const TMillingLine& line) { put(row.production[line.group], line.quantity); };
  auto sale = [&](TBRegisterRow& row, const TRiceLine& line) {
    if (detail) row.saleBillNo = Cut(line.billNo, 15);
    if (line.group < 0) return;
    if (detail) row.sale[line.group] = line.quantity;
    else row.sale[line.group] += line.quantity;  // the day's sales add up as they stand
  };
  const size_t bought = period.purchases.size(), milled = period.milling.size();
  if (detail) {
    // A row per line, made at once in date order: rows of one date keep the
    // order of the lines, purchases first, then milling, then sales; each
    // wide row is written once, where it stays.
    std::vector<std::pair<qint64, size_t>> order;
    order.reserve(bought + milled + period.sales.size());
    for (size_t i = 0; i < bought; ++i) order.emplace_back(period.purchases[i].date.toJulianDay(), i);
    for (size_t i = 0; i < milled; ++i) order.emplace_back(period.milling[i].date.toJulianDay(), bought + i);
    for (size_t i = 0; i < period.sales.size(); ++i)
      order.emplace_back(period.sales[i].date.toJulianDay(), bought + milled + i);
    // Each kind's lines mostly stand in date order already: each is put in
    // order alone where it is not, and the three merged.
    const auto milledFrom = order.begin() + static_cast<std::ptrdiff_t>(bought);
    const auto soldFrom = milledFrom + static_cast<std::ptrdiff_t>(milled);
    for (const auto& [first, last] :
         {std::pair{order.begin(), milledFrom}, {milledFrom, soldFrom}, {soldFrom, order.end()}})
      if (!std::is_sorted(first, last)) std::sort(first, last);
    std::inplace_merge(order.begin(), milledFrom, soldFrom);
    std::inplace_merge(order.begin(), soldFrom, order.end());
    // Each row closes as soon as it is made, while it is at hand.
    if (!rows.empty()) close(0);
    for (const auto& [day, k] : order) {
      if (k < bought) purchase(newRow(period.purchases[k].date), period.purchases[k]);
      else if (k < bought + milled) milling(newRow(period.milling[k - bought].date), period.milling[k - bought]);
      else sale(newRow(period.sales[k - bought - milled].date), period.sales[k - bought - milled]);
      close(rows.size() - 1);
    }
  } else {
    for (const TRiceLine& line : period.purchases) purchase(rowOf(line.date), line);
    for (const TMillingLine& line : period.milling) milling(rowOf(line.date), line);
    for (const TRiceLine& line : period.sales) sale(rowOf(line.date), line);
    // In date order, the opening row first; rows of one date keep the order
    // they were made in. The keys are sorted and each wide row moved once.
    std::vector<std::tuple<bool, qint64, size_t>> order;
    order.reserve(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) order.emplace_back(!rows[r].openingRow, rows[r].date.toJulianDay(), r);
    std::sort(order.begin(), order.end());
    std::vector<TBRegisterRow> sorted;
    sorted.reserve(rows.size());
    for (const auto& key : order) sorted.push_back(std::move(rows[std::get<2>(key)]));
    rows = std::move(sorted);
  }
  if (!detail)
    for (size_t r = 0; r < rows.size(); ++r) close(r);
  return rows;
}

std::optional<TYieldStatement> Yield(const std::vector<TBRegisterRow>& rows, bool withUnaccounted) {
  if (rows.empty()) return std::nullopt;
  TByRiceGroup bought{}, sold{}, made{};
  for (const TBRegisterRow& row : rows)
    for (int g = 0; g < kRiceGroups; ++g) {
      Add(bought[g], row.purchase[g]);
      Add(sold[g], row.sale[g]);
      Add(made[g], row.production[g]);
    }
  const TByRiceGroup& opening = rows.front().opening;
  const TByRiceGroup& closing = rows.back().closing;
  TYieldStatement y;
  y.opening = opening[kPaddy];
  y.purchase = bought[kPaddy];
  y.sales = sold[kPaddy];
  y.closing = closing[kPaddy];
  if (withUnaccounted) {
    const long double products = static_cast<long double>(made[kRice]) + made[kBroken] + made[kBran] + made[kParam];
    y.unaccounted = made[kPaddy] - R2(products / kMillingYieldPercent * 100);
  }
  y.milling = R2(static_cast<long double>(y.opening) + y.purchase - y.sales - y.unaccounted - y.closing);
  for (size_t p = 0; p < kYieldProducts.size(); ++p) {
    const int g = kYieldProducts[p];
    TProductYield& out = y.products[p];
    out.sales = sold[g];
    out.opening = opening[g];
    out.purchase = bought[g];
    out.closing = closing[g];
    out.production = out.sales - out.opening - out.purchase + out.closing;
    out.yield = y.milling > 0 ? R2(static_cast<long double>(out.production) / y.milling * 100) : 0;
  }
  return y;
}

std::array<std::vector<TCRegisterRow>, kRiceGroups> CRegister(const TRiceMovements& period, const QDate& from,
                                                               const std::string& firmStateID) {
  std::array<std::map<QDate, TCRegisterRow>, kRiceGroups> days;
  auto rowOf = [&](int group, const QDate& d) -> TCRegisterRow& {
    TCRegisterRow& row = days[group][d];
    row.date = d;
    return row;
  };
  for (int g = 0; g < kRiceGroups; ++g)
    if (period.openings[g] > 0) {
      TCRegisterRow& row = rowOf(g, from);
      row.opening = period.openings[g];
      row.hasOpening = true;
    }
  for (const TRiceLine& line : period.purchases) {
    if (line.group < 0) continue;
    TCRegisterRow& row = rowOf(line.group, line.date);
    const bool inState = line.party.stateID == firmStateID;
    if (line.group == kPaddy)
      Add(line.party.Dealer() ? (inState ? row.dealerIn : row.dealerOut) : (inState ? row.farmerIn : row.farmerOut),
          line.quantity);
    else
      Add(inState ? row.purchaseIn : row.purchaseOut, line.quantity);
  }
  for (const TMillingLine& line : period.milling) {
    TCRegisterRow& row = rowOf(line.group, line.date);
    Add(line.group == kPaddy ? row.milling : row.production, line.quantity);
  }
  for (const TRiceLine& line : period.sales) {
    if (line.group < 0) continue;
    TCRegisterRow& row = rowOf(line.group, line.date);
    if (line.group == kPaddy) Add(row.sales, line.quantity);
    else Add(line.party.stateID == firmStateID ? row.saleIn : row.saleOut, line.quantity);
  }
  std::array<std::vector<TCRegisterRow>, kRiceGroups> out;
  for (int g = 0; g < kRiceGroups; ++g) {
    for (auto& [d, row] : days[g]) {
      if (!out[g].empty()) {
        row.opening = out[g].back().closing;
        row.hasOpening = true;
      }
      if (g == kPaddy) {
        row.purchaseTotal =
            R2(static_cast<long double>(row.farmerIn) + row.farmerOut + row.dealerIn + row.dealerOut);
        row.closing = R2(static_cast<long double>(row.opening) + row.purchaseTotal - row.milling - row.sales);
      } else {
        row.closing = R2(static_cast<long double>(row.opening) + row.purchaseIn + row.purchaseOut + row.production -
                         row.saleIn - row.saleOut);
      }
      out[g].push_back(row);
    }
  }
  return out;
}

std::pair<QDate, QDate> MonthOfYear(int month, const QDate& yearStart) {
  QDate first(yearStart.year(), month, 1);
  if (month < yearStart.month()) first = first.addYears(1);
  return {first, first.addMonths(1).addDays(-1)};
}

bool ValidRicePeriod(const QDate& from, const QDate& to, const QDate& yearStart, const QDate& yearEnd) {
  return from.isValid() && to.isValid() && from >= yearStart && to <= yearEnd && from <= to;
}

}  // namespace tarn
