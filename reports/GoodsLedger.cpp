/*
 * Builds the summary and detail goods ledgers from the stock engine's movement rows. The summary
 * reads the firm's goods items, has the engine walk the year's movements for them and reduces each
 * item's rows to one TGoodsRow; the detail asks for a single item and turns its rows into lines
 * framed by an opening and a closing. Both check the period first and work in a local vector that
 * is moved into place at the end. Searching, editing and storing rates then work on the finished
 * summary rows.
 */
#include "reports/GoodsLedger.h"

#include <QString>

#include <algorithm>
#include <unordered_map>

#include "finalaccounts/InventoryDM.h"
#include "framework/DisplayFormat.h"
#include "framework/GeneralFunction.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

TValue Id(long long id) { return TValue{id}; }

// Packs a date as year, month, day digits, so comparing the numbers compares the dates: 5 April
// 2024 becomes 20240405.
int KeyOf(const QDate& date) { return date.year() * 10000 + date.month() * 100 + date.day(); }

// True for the methods that value a balance as quantity times one rate; the others take the
// engine's amount or show none.
bool Valued(const std::string& method) { return method == "Average" || method == "Stock Rate"; }

// A quantity to the item's decimals, halves to the even neighbour.
double To(long double quantity, int decimals) { return static_cast<double>(RoundTo(quantity, -decimals)); }

}  // namespace

int ItemStockDecimals(const std::string& itemDesi) {
  // The size test comes first, so the empty string is never indexed and "12" counts as any other
  // value: "3" gives 3, "12" gives 2.
  return itemDesi.size() == 1 && itemDesi[0] >= '1' && itemDesi[0] <= '4' ? itemDesi[0] - '0' : 2;
}

bool StockPeriodValid(const QDate& from, const QDate& to) {
  // Both ends of the year are inside, and a period of one day (from equal to to) passes.
  if (!from.isValid() || !to.isValid() || from < FinYearStart || to > FinYearEnd || to < from) {
    ShowMessage(kInvalidDateRange);
    return false;
  }
  return true;
}

// The method, firm and year are copied here, so a later change of the globals does not reach an
// existing summary. An empty method becomes "None", the spelling the comparisons use.
TGoodsLedgerSummary::TGoodsLedgerSummary()
    : StockMethod(tarn::StockMethod.empty() ? "None" : tarn::StockMethod),
      data_(MainConnections().Conn_Data),
      firmID_(CurrentFirmID),
      finYearID_(CurrentFinYearID) {}

bool TGoodsLedgerSummary::Refresh(const QDate& from, const QDate& to) {
  if (!StockPeriodValid(from, to)) return false;
  std::vector<TGoodsRow> rows;
  std::vector<int> ids;
  // The columns are read by position below, so their order here must match v[0] to v[6]. The left
  // join keeps items without a group, and mainID settles the order of equal names.
  data_.ForEachRow(
      "SELECT i.mainID, i.ItemName, Nz(i.HSNCode, ''), Nz(i.SACCode, ''), Nz(g.Description, ''), "
      "Nz(i.StockRate, 0), Nz(i.ItemDesi, '') FROM mst_Item i LEFT JOIN mst_ItemGroup g ON g.mainID = i.ItemGroupID "
      "WHERE i.FirmID = :firm AND i.ItemTypeID = 'Goods' AND i.IsAccount = 'Yes' ORDER BY i.ItemName, i.mainID",
      {{":firm", Id(firmID_)}}, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        TGoodsRow r;
        r.ItemID = ValueToInteger(v[0]);
        r.ItemName = ValueToString(v[1]);
        r.Code = ValueToString(v[2]).empty() ? ValueToString(v[3]) : ValueToString(v[2]);
        r.GroupName = ValueToString(v[4]);
        r.Rate = ValueToDouble(v[5]);
        r.Decimals = ItemStockDecimals(ValueToString(v[6]));
        rows.push_back(std::move(r));
        // ids runs parallel to rows: ids[k] is the item of rows[k].
        ids.push_back(static_cast<int>(rows.back().ItemID));
      });
  // One pass over the year's lines for every item.
  TDMInventory engine(&data_, firmID_, finYearID_);
  engine.StockMethod = StockMethod;
  const bool fifo = StockMethod == "FIFO";
  const int fromKey = KeyOf(from);
  size_t at = 0;
  engine.ForEachStockMovement(ids, from, to, [&](int) {
    // The id handed in is ignored and the next row taken, so this counts on one call per entry of
    // ids, in the same order, including items without movements.
    TGoodsRow& r = rows[at++];
    if (fifo) {
      // FIFO's figures are the engine's as they stand.
      r.Opening = engine.OpeningQty;
      r.Inward = engine.InwardQty;
      r.Outward = engine.OutwardQty;
      r.Balance = engine.ClosingQty;
      // Clears the stored stock rate read with the item, since this amount is not a quantity times
      // one rate.
      r.Rate = 0;
      r.Amount = engine.ClosingAmount;
      return;
    }
    // The other methods add each movement to the opening (before the
    // period) or to the inward and outward, to the item's decimals at every
    // step, the balance following.
    const int d = r.Decimals;
    double opening = 0, inward = 0, outward = 0;
    for (const TStockRow& m : engine.qStock) {
      // An "OPEN" row carries its quantity in Balance and goes to the opening whatever its date.
      // From 1 May, an OPEN of 10 with 5 in and 3 out during April makes an opening of 12; 4 in
      // and 6 out in May then leave a balance of 10.
      if (m.Type == "OPEN")
        opening = To(static_cast<long double>(opening) + m.Balance, d);
      else if (m.dateKey < fromKey)
        opening = To(static_cast<long double>(opening) + m.Inward - m.Outward, d);
      else {
        // Rounding at each step differs from rounding the sum: at two decimals, three movements of
        // 0.004 leave 0.00, while their sum would give 0.01.
        inward = To(static_cast<long double>(inward) + m.Inward, d);
        outward = To(static_cast<long double>(outward) + m.Outward, d);
      }
    }
    r.Opening = opening;
    r.Inward = inward;
    r.Outward = outward;
    r.Balance = To(static_cast<long double>(opening) + inward - outward, d);
    // "Average" replaces the item's stored rate by the engine's average, "Stock Rate" keeps the
    // rate read from the item, and any other method clears both rate and amount.
    if (StockMethod == "Average") {
      r.Rate = engine.AverageRate;
      r.Amount = R2(static_cast<long double>(r.Balance) * r.Rate);
    } else if (StockMethod == "Stock Rate") {
      r.Amount = R2(static_cast<long double>(r.Balance) * r.Rate);
    } else {
      r.Rate = r.Amount = 0;
    }
  });
  Rows = std::move(rows);
  return true;
}

// Adds the figures as they stand, without rounding the sums; an empty list gives zeros.
TGoodsTotals GoodsTotals(const std::vector<TGoodsRow*>& rows) {
  TGoodsTotals t;
  for (const TGoodsRow* r : rows) {
    t.Opening += r->Opening;
    t.Inward += r->Inward;
    t.Outward += r->Outward;
    t.Balance += r->Balance;
    t.Amount += r->Amount;
  }
  return t;
}

// The search runs over the figures as displayed, so digits are matched against the formatted text,
// not the stored value. The pointers returned lead into Rows and stop being valid when Refresh
// succeeds again.
std::vector<TGoodsRow*> TGoodsLedgerSummary::Matching(const std::string& search) {
  // Trimming makes a search of blanks alone count as empty, which returns every row.
  const QString wanted = QString::fromStdString(search).trimmed().toUpper();
  std::vector<TGoodsRow*> out;
  for (TGoodsRow& r : Rows) {
    if (wanted.isEmpty()) {
      out.push_back(&r);
      continue;
    }
    const TFormat quantity = QuantityOf(r.Decimals);
    const std::string texts[] = {std::to_string(r.ItemID),          r.ItemName,
                                 r.Code,                            r.GroupName,
                                 DisplayFigure(r.Opening, quantity), DisplayFigure(r.Inward, quantity),
                                 DisplayFigure(r.Outward, quantity), DisplayFigure(r.Balance, quantity),
                                 DisplayFigure(r.Rate, kRate),       DisplayMoney(r.Amount)};
    for (const std::string& t : texts)
      if (QString::fromStdString(t).toUpper().contains(wanted)) {
        out.push_back(&r);
        break;
      }
  }
  return out;
}

// Changes the row in memory only; StoreRates writes it. A balance of 12 at a rate of 2.5 gives an
// amount of 30.
void TGoodsLedgerSummary::SetRate(TGoodsRow& row, double rate) {
  if (!EditsRate()) return;
  row.Rate = rate;
  row.Amount = R2(static_cast<long double>(row.Balance) * rate);
}

int TGoodsLedgerSummary::StoreRates(const std::string& search) {
  if (!EditsRate()) return 0;
  // Matching looks at the rate and amount too, so an edited rate can bring a row into the search
  // or take it out.
  const std::vector<TGoodsRow*> shown = Matching(search);
  data_.InTransaction([&] {
    for (const TGoodsRow* r : shown)
      data_.Execute("UPDATE mst_Item SET StockRate = :rate WHERE mainID = :id AND FirmID = :firm",
                    {{":rate", TValue{r->Rate}}, {":id", Id(r->ItemID)}, {":firm", Id(firmID_)}});
  });
  // Counts the rows sent to the database, not the records the updates found.
  return static_cast<int>(shown.size());
}

double TGoodsLedgerSummary::DetailRate(const TGoodsRow& row) const { return Valued(StockMethod) ? row.Rate : 0; }

TGoodsLedgerDetail::TGoodsLedgerDetail(long long itemID, double rate)
    : StockMethod(tarn::StockMethod.empty() ? "None" : tarn::StockMethod), CallerItemID(itemID), CallerRate(rate) {}

double TGoodsLedgerDetail::RateOf(long long itemID, double averageRate) const {
  // Tested before the method, so the caller's item keeps the rate handed over even where the item
  // master holds another one.
  if (itemID == CallerItemID) return CallerRate;
  if (StockMethod == "Average") return averageRate;
  if (StockMethod == "Stock Rate")
    return ValueToDouble(MainConnections().Conn_Data.Scalar("SELECT StockRate FROM mst_Item WHERE mainID = :id",
                                                            {{":id", Id(itemID)}}));
  return 0;
}

bool TGoodsLedgerDetail::Refresh(long long itemID, const QDate& from, const QDate& to) {
  if (!StockPeriodValid(from, to)) return false;
  TDMInventory engine;
  engine.StockMethod = StockMethod;
  engine.FillStockMovement(static_cast<int>(itemID), from, to);
  const bool valued = Valued(StockMethod);
  const double rate = valued ? RateOf(itemID, engine.AverageRate) : 0;
  const int fromKey = KeyOf(from);
  // The engine's lines as they stand; the rows before the period leave the
  // opening, the last of them winning.
  double openQty = 0, openAmt = 0, totalIn = 0, totalOut = 0;
  // Slot 0 is kept for the opening line, whose figures are known only after the loop.
  std::vector<TGoodsLine> lines(1);
  for (const TStockRow& r : engine.qStock) {
    if (r.dateKey < fromKey) {
      openQty = r.Balance;
      openAmt = r.B_Amt.value_or(0);
      continue;
    }
    // Under a valued method each line's amount is its running balance times the one rate: balances
    // of 10 and 7 at 2.5 show 25 and 17.5.
    lines.push_back(TGoodsLine{r.BillDate, std::string(r.Type), r.BillNo, std::string(r.AcName), r.Opening, r.Inward,
                               r.Outward, r.Balance,
                               valued ? R2(static_cast<long double>(r.Balance) * rate) : r.B_Amt.value_or(0), r.PK,
                               1});
    // These totals keep three decimals whatever the item's own setting, unlike the summary's.
    totalIn = R3(static_cast<long double>(totalIn) + r.Inward);
    totalOut = R3(static_cast<long double>(totalOut) + r.Outward);
  }
  if (valued) openAmt = R2(static_cast<long double>(openQty) * rate);
  // The opening leads the period's first day; the movements come by date from the engine.
  lines.front() = TGoodsLine{from, "OPEN", "", "** OPENING BALANCE **", openQty, 0, 0, openQty, openAmt, 0, 0};
  // Must be read before the closing line is added: the last line is still the final movement, or
  // the opening when there were none. The closing line itself carries 0 as its amount.
  ClosingAmount = lines.back().BalAmt;
  lines.push_back(TGoodsLine{to, "CLOS", "", "** CLOSING BALANCE **", openQty, totalIn, totalOut,
                             openQty + totalIn - totalOut, 0, 0, 99});
  Lines = std::move(lines);
  return true;
}

// The pointers lead into Lines, so a successful Refresh invalidates them.
std::vector<const TGoodsLine*> TGoodsLedgerDetail::Movements() const {
  std::vector<const TGoodsLine*> out;
  for (const TGoodsLine& l : Lines)
    if (l.Type != "OPEN" && l.Type != "CLOS") out.push_back(&l);
  return out;
}

}  // namespace tarn
