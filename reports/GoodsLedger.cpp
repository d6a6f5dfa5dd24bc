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

// A quantity to decimals as the display formatter writes it: halves away from zero.
double Shown(double quantity, int decimals) {
  return quantity < 0 ? -RoundHalfUp(-quantity, -decimals) : RoundHalfUp(quantity, -decimals);
}

int KeyOf(const QDate& date) { return date.year() * 10000 + date.month() * 100 + date.day(); }

bool Valued(const std::string& method) { return method == "Average" || method == "Stock Rate"; }

}  // namespace

int ItemStockDecimals(const std::string& itemDesi) {
  return itemDesi == "0" ? 2 : ItemQuantityDecimals(itemDesi);
}

TShownStock ShownStock(const std::vector<TStockRow>& rows, const QDate& from, int decimals) {
  TShownStock s;
  const int fromKey = KeyOf(from);
  double balance = 0;
  for (const TStockRow& r : rows) {
    const double inward = Shown(r.Inward, decimals), outward = Shown(r.Outward, decimals);
    // The engine's opening row carries the year's opening as its balance.
    const double opening = balance;
    balance = r.Type == "OPEN" ? Shown(r.Balance, decimals) : Shown(balance + inward - outward, decimals);
    if (r.dateKey < fromKey) {
      s.Opening = balance;
      s.LastBefore = &r;
      continue;
    }
    s.Inward = Shown(s.Inward + inward, decimals);
    s.Outward = Shown(s.Outward + outward, decimals);
    s.Movements.push_back({&r, opening, inward, outward, balance});
  }
  s.Closing = balance;
  return s;
}

bool StockPeriodValid(const QDate& from, const QDate& to) {
  if (!from.isValid() || !to.isValid() || from < FinYearStart || to > FinYearEnd || to < from) {
    ShowMessage(kInvalidDateRange);
    return false;
  }
  return true;
}

TGoodsLedgerSummary::TGoodsLedgerSummary()
    : StockMethod(tarn::StockMethod.empty() ? "None" : tarn::StockMethod),
      data_(MainConnections().Conn_Data),
      firmID_(CurrentFirmID),
      finYearID_(CurrentFinYearID) {}

bool TGoodsLedgerSummary::Refresh(const QDate& from, const QDate& to) {
  if (!StockPeriodValid(from, to)) return false;
  std::vector<TGoodsRow> rows;
  std::vector<int> ids;
  data_.ForEachRow(
      "SELECT i.mainID, i.ItemName, Nz(i.HSNCode, ''), Nz(i.SACCode, ''), Nz(g.Description, ''), "
      "Nz(i.StockRate, 0), Nz(i.ItemDesi, ''), Nz(i.SUnitID, '') FROM mst_Item i LEFT JOIN mst_ItemGroup g ON g.mainID = i.ItemGroupID "
      "WHERE i.FirmID = :firm AND i.ItemTypeID = 'Goods' AND i.IsAccount = 'Yes' ORDER BY i.ItemName, i.mainID",
      {{":firm", Id(firmID_)}}, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        TGoodsRow r;
        r.ItemID = ValueToInteger(v[0]);
        r.ItemName = ValueToString(v[1]);
        r.Code = ValueToString(v[2]).empty() ? ValueToString(v[3]) : ValueToString(v[2]);
        r.GroupName = ValueToString(v[4]);
        r.Rate = ValueToDouble(v[5]);
        r.Decimals = ItemStockDecimals(ValueToString(v[6]));
        r.Unit = ValueToString(v[7]);
        rows.push_back(std::move(r));
        ids.push_back(static_cast<int>(rows.back().ItemID));
      });
  // Every method's quantities are the engine's, in one pass over the year's lines.
  TDMInventory engine(&data_, firmID_, finYearID_);
  engine.StockMethod = StockMethod;
  size_t at = 0;
  engine.ForEachStockMovement(ids, from, to, [&](int) {
    TGoodsRow& r = rows[at++];
    const TShownStock stock = ShownStock(engine.qStock, from, r.Decimals);
    r.Opening = stock.Opening;
    r.Inward = stock.Inward;
    r.Outward = stock.Outward;
    r.Balance = stock.Closing;
    // The values are the detail's: FIFO's the engine's, the others the balance's at the rate.
    if (StockMethod == "FIFO") {
      r.Rate = 0;
      r.Amount = engine.ClosingAmount;
    } else if (StockMethod == "Average") {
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

TGoodsTotals GoodsTotals(const std::vector<TGoodsRow*>& rows) {
  TGoodsTotals t;
  for (const TGoodsRow* r : rows) {
    t.Opening += r->Opening;
    t.Inward += r->Inward;
    t.Outward += r->Outward;
    t.Balance += r->Balance;
    t.Amount += r->Amount;
    t.OneUnit = t.OneUnit && r->Unit == rows.front()->Unit;
  }
  return t;
}

std::vector<TGoodsRow*> TGoodsLedgerSummary::Matching(const std::string& search) {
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
                                 r.Unit,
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

void TGoodsLedgerSummary::SetRate(TGoodsRow& row, double rate) {
  if (!EditsRate() || rate == row.Rate) return;
  row.Rate = rate;
  row.Amount = R2(static_cast<long double>(row.Balance) * rate);
  row.RateChanged = true;
}

int TGoodsLedgerSummary::StoreRates() {
  int written = 0;
  for (TGoodsRow& r : Rows) {
    if (!r.RateChanged) continue;
    data_.Execute("UPDATE mst_Item SET StockRate = :rate WHERE mainID = :id AND FirmID = :firm",
                  {{":rate", TValue{r.Rate}}, {":id", Id(r.ItemID)}, {":firm", Id(firmID_)}});
    r.RateChanged = false;
    ++written;
  }
  return written;
}

double TGoodsLedgerSummary::DetailRate(const TGoodsRow& row) const { return Valued(StockMethod) ? row.Rate : 0; }

TGoodsLedgerDetail::TGoodsLedgerDetail(long long itemID, double rate)
    : StockMethod(tarn::StockMethod.empty() ? "None" : tarn::StockMethod), CallerItemID(itemID), CallerRate(rate) {}

double TGoodsLedgerDetail::RateOf(long long itemID, double averageRate) const {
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
  const int decimals = ItemStockDecimals(ValueToString(MainConnections().Conn_Data.Scalar(
      "SELECT Nz(ItemDesi, '') FROM mst_Item WHERE mainID = :id", {{":id", Id(itemID)}})));
  const TShownStock stock = ShownStock(engine.qStock, from, decimals);
  auto value = [&](double balance, const TStockRow* row) {
    return valued ? R2(static_cast<long double>(balance) * rate) : row ? row->B_Amt.value_or(0) : 0;
  };
  std::vector<TGoodsLine> lines;
  // The opening leads the period's first day; the movements come by date from the engine.
  lines.push_back(TGoodsLine{from, "OPEN", "", "** OPENING BALANCE **", stock.Opening, 0, 0, stock.Opening,
                             value(stock.Opening, stock.LastBefore), 0, 0});
  for (const TShownMovement& m : stock.Movements) {
    const TStockRow& r = *m.row;
    lines.push_back(TGoodsLine{r.BillDate, std::string(r.Type), r.BillNo, std::string(r.AcName), m.Opening,
                               m.Inward, m.Outward, m.Balance, value(m.Balance, &r), r.PK, 1});
  }
  ClosingAmount = lines.back().BalAmt;
  lines.push_back(TGoodsLine{to, "CLOS", "", "** CLOSING BALANCE **", stock.Opening, stock.Inward, stock.Outward,
                             stock.Closing, 0, 0, 99});
  Lines = std::move(lines);
  return true;
}

std::vector<const TGoodsLine*> TGoodsLedgerDetail::Movements() const {
  std::vector<const TGoodsLine*> out;
  for (const TGoodsLine& l : Lines)
    if (l.Type != "OPEN" && l.Type != "CLOS") out.push_back(&l);
  return out;
}

}  // namespace tarn
