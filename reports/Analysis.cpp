/*
 * Turns a period's bills and production lines into signed lines, each tied to an item or a party,
 * and totals them. Refresh and RefreshDetail both take their lines from the virtual Read, so a
 * summary row and its detail rest on the same signs, units and dates. Refresh folds the lines into
 * Rows and Total, while RefreshDetail keeps those of one id in Lines. Matching filters the Rows of
 * the last Refresh, and the pointers it returns hold only until the next one replaces them.
 */
#include "reports/Analysis.h"

#include <QString>

#include <algorithm>
#include <map>
#include <unordered_map>

#include "books/RegisterBook.h"
#include "framework/DisplayFormat.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Rounding.h"
#include "reports/GoodsLedger.h"

namespace tarn {

namespace {

// The lines (item-wise) or bills (bill-wise) of a register kind in the period,
// each as the registers read them; job-work bills of every flag.
template <class F>
void ForEachDocument(const char* kind, bool itemWise, const QDate& from, const QDate& to, F&& each) {
  // The book lives for this call only and q is one of its own queries, so a callback must copy
  // what it needs from the row and keep no reference to it.
  TRegisterBook book(MainConnections().Conn_Data, MainConnections().Conn, kind, true);
  book.Load(itemWise, from, to);
  TQuery& q = itemWise ? book.ItemWise : book.BillWise;
  for (q.First(); !q.Eof(); q.Next()) each(q);
}

TAnalysisLine LineOf(TQuery& q, const std::string& tag, double sign, double factor, bool itemWise) {
  TAnalysisLine l;
  l.BillNo = q["BillNo1"].AsString();
  l.BillDate = q["BillDate"].AsDate();
  l.PartyName = q["PartyName"].AsString();
  if (itemWise) l.Qty = sign * q["Quantity"].AsFloat() * factor;
  l.Amount = sign * q["Net"].AsFloat();
  l.LinkID = q["mainID"].AsInteger();
  l.LinkTag = tag;
  return l;
}

// The register's kind and the line's tag are separate because they can differ: purchases are read
// as PURC but tagged PRCH.
struct TSource {
  const char* kind;  // the register's
  const char* tag;   // the line's code
  double sign;
};

}  // namespace

// Works on local rows and assigns Rows and Total only at the end, so an invalid period leaves the
// last result whole.
bool TAnalysis::Refresh(const std::string& format, const QDate& from, const QDate& to) {
  if (!StockPeriodValid(from, to)) return false;
  std::vector<TAnalysisRow> rows;
  // Holds positions in rows, not pointers, since the vector moves its elements as it grows.
  std::unordered_map<long long, size_t> at;
  double total = 0;
  for (const TCounted& c : Read(format, from, to)) {
    // Unlisted lines are left out of the total as well, so the ratios are shares of what the
    // summary shows.
    if (!c.listed) continue;
    auto found = at.find(c.id);
    if (found == at.end()) {
      found = at.emplace(c.id, rows.size()).first;
      rows.push_back({c.id, c.name, c.group, 0, 0, 0});
    }
    rows[found->second].Qty += c.line.Qty;
    rows[found->second].Amount += c.line.Amount;
    total += c.line.Amount;
  }
  // With 708.00 for one item and 100.00 for another the total is 808.00 and the ratios are 87.624
  // and 12.376. Returns can bring the total to 0, hence the test before dividing.
  for (TAnalysisRow& r : rows) r.Ratio = total == 0 ? 0 : R3(static_cast<long double>(r.Amount) * 100 / total);
  const bool byGroup = SortsByGroup();
  // Sorting by group first puts the rows of a group next to each other, as the grouped grid needs.
  // The comparison is by bytes, so capitals come before small letters.
  std::stable_sort(rows.begin(), rows.end(), [byGroup](const TAnalysisRow& a, const TAnalysisRow& b) {
    if (byGroup && a.GroupName != b.GroupName) return a.GroupName < b.GroupName;
    return a.Name < b.Name;
  });
  Rows = std::move(rows);
  Total = total;
  return true;
}

// Reads the whole period again and keeps one id. It doesn't look at listed, so an item missing
// from the summary still shows its lines. An id without lines gives an empty list and true.
bool TAnalysis::RefreshDetail(long long id, const std::string& format, const QDate& from, const QDate& to) {
  if (!StockPeriodValid(from, to)) return false;
  std::vector<TAnalysisLine> lines;
  for (TCounted& c : Read(format, from, to))
    if (c.id == id) lines.push_back(std::move(c.line));
  // Being stable, the sort leaves lines of the same date in the order Read gave them.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const TAnalysisLine& a, const TAnalysisLine& b) { return a.BillDate < b.BillDate; });
  Lines = std::move(lines);
  return true;
}

std::vector<const TAnalysisRow*> TAnalysis::Matching(const std::string& search) const {
  const QString wanted = QString::fromStdString(search).trimmed().toUpper();
  std::vector<const TAnalysisRow*> out;
  for (const TAnalysisRow& r : Rows) {
    // Figures are searched as they are displayed, so a search for 708.00 finds the amount; the id
    // counts as text too.
    const std::string texts[] = {std::to_string(r.ID), r.Name, r.GroupName, DisplayFigure(r.Qty, kQuantity),
                                 DisplayMoney(r.Amount), DisplayFigure(r.Ratio, QuantityOf(3))};
    if (wanted.isEmpty() || std::any_of(std::begin(texts), std::end(texts), [&](const std::string& t) {
          return QString::fromStdString(t).toUpper().contains(wanted);
        }))
      out.push_back(&r);
  }
  return out;
}

std::vector<TAnalysis::TCounted> TInwardOutward::Read(const std::string& format, const QDate& from, const QDate& to) {
  TConnection& data = MainConnections().Conn_Data;
  struct TItem {
    std::string name, group;
    bool kept;
  };
  // Every item of the firm, loaded once so that each line finds its name and group without a query
  // of its own.
  std::unordered_map<long long, TItem> items;
  data.ForEachRow("SELECT i.mainID, i.ItemName, Nz(g.Description, ''), Nz(i.IsAccount, '') FROM mst_Item i "
                  "LEFT JOIN mst_ItemGroup g ON g.mainID = i.ItemGroupID WHERE i.FirmID = :firm",
                  {{":firm", TValue{static_cast<long long>(CurrentFirmID)}}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    items[ValueToInteger(v[0])] = {ValueToString(v[1]), ValueToString(v[2]), ValueToString(v[3]) == "Yes"};
                  });
  std::vector<TCounted> out;
  auto add = [&](long long item, TAnalysisLine line) {
    const auto found = items.find(item);
    TCounted c;
    c.id = item;
    // A line whose item is not among the firm's, or is not marked Yes, is still returned, but only
    // the detail will show it.
    c.listed = found != items.end() && found->second.kept;
    if (found != items.end()) {
      c.name = found->second.name;
      c.group = found->second.group;
    }
    c.line = std::move(line);
    out.push_back(std::move(c));
  };
  // Any format other than Inward is read as outward. The flag picks the registers and also the
  // side of the production lines.
  const bool inward = format == "Inward";
  const std::vector<TSource> sources =
      inward ? std::vector<TSource>{{"PURC", "PRCH", 1}, {"PRET", "PRET", -1}}
             : std::vector<TSource>{{"SALE", "SALE", 1}, {"SRET", "SRET", -1}, {"SERV", "SERV", 1}, {"JOBW", "JOBW", 1}};
  for (const TSource& s : sources)
    ForEachDocument(s.kind, true, from, to, [&](TQuery& q) {
      // Purchases count in stock units.
      double factor = 1;
      // Ten bought with a factor of 12 count as 120, while the amount stays as billed. A factor of
      // 0 counts as 1.
      if (inward && q["Stk_Fac"].AsFloat() != 0) factor = q["Stk_Fac"].AsFloat();
      add(q["ItemID"].AsInteger(), LineOf(q, s.tag, s.sign, factor, true));
    });
  // Production lines issued come in to be worked, those received go out.
  data.ForEachRow(
      "SELECT h.mainID, h.BillNo1, substr(h.BillDate, 1, 10), h.Tag, Nz(g.Description, ''), d.ItemID, d.Qty, d.Amt "
      "FROM trn_Prod h JOIN trn_ProdDtl d ON d.ParentID = h.mainID LEFT JOIN mst_General g ON g.mainID = h.ProcessID "
      "WHERE h.FirmID = :firm AND h.FinYearID = :year AND substr(h.BillDate, 1, 10) BETWEEN :from AND :to "
      "AND d.IR = :ir ORDER BY h.mainID, d.mainID",
      {{":firm", TValue{static_cast<long long>(CurrentFirmID)}},
       {":year", TValue{static_cast<long long>(CurrentFinYearID)}},
       {":from", TValue{from.toString(Qt::ISODate).toStdString()}},
       {":to", TValue{to.toString(Qt::ISODate).toStdString()}},
       {":ir", TValue{std::string(inward ? "I" : "R")}}},
      [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        // Any tag but P is shown as a stock journal.
        const bool production = ValueToString(v[3]) == "P";
        TAnalysisLine l;
        l.BillNo = ValueToString(v[1]);
        l.BillDate = QDate::fromString(QString::fromStdString(ValueToString(v[2])), Qt::ISODate);
        l.PartyName = (production ? "Production | " : "Stock Journal | ") + ValueToString(v[4]);
        // Production lines carry no minus on either side: 2 issued add 2 to inward, 5 received add
        // 5 to outward.
        l.Qty = ValueToDouble(v[6]);
        l.Amount = ValueToDouble(v[7]);
        l.LinkID = ValueToInteger(v[0]);
        l.LinkTag = production ? "PROD" : "JRNL";
        add(ValueToInteger(v[5]), std::move(l));
      });
  return out;
}

// Reads whole bills instead of lines, so a bill without lines still counts with its Net.
// Production has no party and takes no part. Any format other than Purchase is read as sales.
std::vector<TAnalysis::TCounted> TPartyAnalysis::Read(const std::string& format, const QDate& from, const QDate& to) {
  const std::vector<TSource> sources =
      format == "Purchase"
          ? std::vector<TSource>{{"PURC", "PRCH", 1}, {"PRET", "PRET", -1}}
          : std::vector<TSource>{{"SALE", "SALE", 1}, {"SRET", "SRET", -1}, {"SERV", "SERV", 1}, {"JOBW", "JOBW", 1}};
  std::vector<TCounted> out;
  for (const TSource& s : sources)
    ForEachDocument(s.kind, false, from, to, [&](TQuery& q) {
      TCounted c;
      // Bills are gathered by party id; Refresh takes the name and city from the first bill it
      // meets for that id.
      c.id = q["PartyID"].AsInteger();
      c.name = q["PartyName"].AsString();
      c.group = q["CityName"].AsString();
      c.line = LineOf(q, s.tag, s.sign, 1, false);
      out.push_back(std::move(c));
    });
  return out;
}

}  // namespace tarn
