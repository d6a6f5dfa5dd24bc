#include "finalaccounts/InventoryDM.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "data/StockIndexes.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/JetFunctions.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

double NumberOf(const TValue& value) {
  if (const auto* d = std::get_if<double>(&value)) return *d;
  if (const auto* i = std::get_if<long long>(&value)) return static_cast<double>(*i);
  return 0.0;
}

TValue Int(long long value) { return TValue{value}; }

bool TextIs(const TValue& value, const char* text) {
  const auto* s = std::get_if<std::string>(&value);
  return s && *s == text;
}

// yyyymmdd of a stored date ("yyyy-MM-dd", perhaps with a time after it).
int KeyOfText(std::string_view text) {
  if (text.size() < 10) return 0;
  const char* t = text.data();
  auto digits = [t](int from, int count) {
    int n = 0;
    for (int i = from; i < from + count; ++i) n = n * 10 + (t[i] - '0');
    return n;
  };
  return digits(0, 4) * 10000 + digits(5, 2) * 100 + digits(8, 2);
}

int KeyOf(const TValue& value) {
  const auto* text = std::get_if<std::string>(&value);
  return text ? KeyOfText(*text) : 0;
}

// The same readings of a column of a row view: a text is no number, only a
// text is a date.
double NumberAt(const TRowView& v, int column) { return v.IsText(column) ? 0.0 : v.Double(column); }
int KeyAt(const TRowView& v, int column) { return v.IsText(column) ? KeyOfText(v.Text(column)) : 0; }
bool TextAtIs(const TRowView& v, int column, std::string_view text) { return v.IsText(column) && v.Text(column) == text; }

// The day as the stored dates begin, for comparing them as text.
TValue DayText(const QDate& date) { return TValue{date.toString(Qt::ISODate).toStdString()}; }

QDate DateOfKey(int key) { return key ? QDate(key / 10000, key / 100 % 100, key % 100) : QDate(); }

int KeyOfDate(const QDate& date) { return date.year() * 10000 + date.month() * 100 + date.day(); }

// The rows' places by date, those of one date in the order they were read.
std::vector<size_t> ByDate(const std::vector<TStockRow>& rows) {
  std::vector<size_t> order(rows.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return rows[a].dateKey != rows[b].dateKey ? rows[a].dateKey < rows[b].dateKey : a < b;
  });
  return order;
}

// What valuing a movement reads of a row, for a value asked without the
// movement's rows: the goods ledger's rows carry the same and more.
struct TValueRow {
  int dateKey = 0;
  bool purchase = false;  // a purchase proper, which makes the average rate
  double P_Qty = 0, P_Rate = 0, P_Amt = 0, S_Qty = 0, B_Qty = 0;
  int IsOver = 0;
};

constexpr bool IsPurchase(const TValueRow& row) { return row.purchase; }
bool IsPurchase(const TStockRow& row) { return row.Type == "PRCH"; }

template <class Row>
constexpr bool kFullRow = std::is_same_v<Row, TStockRow>;

// An inward row's rate: its amount over its quantity, when both are above 0.
template <class Row>
void SetInwardRate(Row& row) {
  if (row.P_Qty > 0 && row.P_Amt > 0) row.P_Rate = R3(static_cast<long double>(row.P_Amt) / row.P_Qty);
}

template <class Row>
void MakeInward(Row& row, double quantity, double amount) {
  row.P_Qty = quantity;
  row.P_Amt = amount;
  SetInwardRate(row);
  row.B_Qty = quantity;
  row.IsOver = 0;
}

template <class Row>
void MakeOutward(Row& row, double quantity, double amount, double rate) {
  row.S_Qty = quantity;
  if constexpr (kFullRow<Row>) {
    row.S_Amt = amount;
    row.S_Rate = rate;
  }
  row.IsOver = 1;
}

// The OPEN row: the year's opening, which seeds the balance and the value.
template <class Row>
Row OpenRow(double openingQty, double openingAmount) {
  Row open;
  MakeInward(open, R3(openingQty), openingAmount);
  if constexpr (kFullRow<Row>) {
    open.Type = "OPEN";
    open.B_Amt = open.P_Amt;
    open.Opening = open.Balance = open.P_Qty;
  }
  return open;
}

// The rate "Average" values by: the opening and every purchase, amount over
// quantity, summed in the order the lines were read.
template <class Row>
double AverageRateOf(const Row& open, const std::vector<Row>& rows) {
  double quantity = open.P_Qty, amount = open.P_Amt;
  for (const Row& row : rows)
    if (IsPurchase(row)) {
      quantity += row.P_Qty;
      amount += row.P_Amt;
    }
  return amount > 0 && quantity != 0 ? R3(static_cast<long double>(amount) / quantity) : 0;
}

// The FIFO cost of an outward row's quantity, taken from the open batches.
template <class Row>
double CostFromBatches(std::vector<Row>& stock, size_t outward, size_t& remembered, bool& found, bool rememberBatch) {
  double need = stock[outward].S_Qty;
  double cost = 0;
  size_t first = stock.size();
  if (rememberBatch) {
    for (size_t i = found ? remembered : 0; i < stock.size(); ++i)
      if (stock[i].IsOver == 0 && stock[i].B_Qty > 0) {
        first = i;
        remembered = i;
        found = true;
        break;
      }
  } else {
    for (size_t i = 0; i < stock.size(); ++i)
      if (stock[i].IsOver == 0) {
        first = i;
        break;
      }
  }
  // Batches up to the outward row itself; one found only after it (sold
  // before it came in) gives what the later batches hold.
  for (size_t i = first; i < stock.size() && i != outward && need > 0; ++i) {
    Row& batch = stock[i];
    if (batch.IsOver != 0) continue;
    if (batch.B_Qty >= need) {
      cost += R2(static_cast<long double>(batch.P_Rate) * need);
      batch.B_Qty -= need;
      if (batch.B_Qty == 0) batch.IsOver = 1;
      need = 0;
    } else {
      cost += R2(static_cast<long double>(batch.B_Qty) * batch.P_Rate);
      need -= batch.B_Qty;
      batch.B_Qty = 0;
      batch.IsOver = 1;
    }
  }
  return cost;
}

// Values a movement whose OPEN row stands first and the rest by date: each
// row's balance and, by the method, its value (the goods ledger's rows keep
// them). Returns the last row's value, 0 where the method values nothing.
template <class Row>
double ValueRows(std::vector<Row>& stock, const std::string& method, double averageRate, bool rememberBatch) {
  const bool fifo = method == "FIFO", average = method == "Average";
  double closing = stock.size() == 1 ? stock.front().P_Amt : 0;
  if (!fifo && !average && method != "None" && method != "Stock Rate") return closing;
  double balance = stock.front().P_Qty, value = stock.front().P_Amt;
  size_t remembered = 0;
  bool found = false;
  for (size_t i = 1; i < stock.size(); ++i) {
    const double cost = fifo && stock[i].S_Qty > 0 ? CostFromBatches(stock, i, remembered, found, rememberBatch) : 0;
    Row& row = stock[i];
    const double opening = balance;
    balance = R3(static_cast<long double>(opening) + row.P_Qty - row.S_Qty);
    closing = 0;
    if (average) {
      closing = balance > 0 ? R2(static_cast<long double>(balance) * averageRate) : 0;
    } else if (fifo) {
      // A balance that shows as 0.00 (or below) is worth nothing.
      closing = balance < 0.005 ? 0 : R2(static_cast<long double>(value) + row.P_Amt - cost);
    }
    if constexpr (kFullRow<Row>) {
      row.Opening = opening;
      row.Inward = row.P_Qty;
      row.Outward = row.S_Qty;
      row.Balance = balance;
      if (average) row.B_Amt = closing;
      if (fifo) {
        row.S_Amt1 = cost;
        row.O_Amt = value;
        row.B_Amt = closing;
      }
    }
    if (fifo) value = R2(closing);
  }
  return closing;
}

// Each item's purchase factor (stock units per purchase unit), 1 for none.
std::unordered_map<long long, double> StockFactors(TConnection& conn) {
  std::unordered_map<long long, double> factors;
  conn.ForEachRowView("SELECT mainID, Stk_Fac FROM mst_Item", {}, [&](const TRowView& v) {
    const double factor = NumberAt(v, 1);
    factors[v.Whole(0)] = factor == 0 ? 1 : factor;
  });
  return factors;
}

double FactorOf(const std::unordered_map<long long, double>& factors, long long item) {
  const auto found = factors.find(item);
  return found == factors.end() ? 1 : found->second;
}

// The lines' filter: the firm-year's documents (or, for a sub-stock pair,
// every document of the pair) of one item or of all, on or before the date.
struct TLineFilter {
  bool firmYear = true;
  bool oneItem = true;
  bool subStock = false;
  std::string Where() const {
    std::string where = " WHERE substr(h.BillDate, 1, 10) <= :day";
    if (firmYear) where += " AND h.FirmID = :firm AND h.FinYearID = :year";
    if (oneItem) where += " AND d.ItemID = :item";
    if (subStock) where += " AND Nz(d.SubStock1, '') = :sub1 AND Nz(d.SubStock2, '') = :sub2";
    return where;
  }
};

}  // namespace

// The rows of each item as built from the documents, before sorting, and the
// item's opening of the year.
template <class Row>
struct TDMInventory::TLines {
  struct TOpening {
    double quantity = 0, amount = 0;
  };
  std::unordered_map<int, std::vector<Row>> rows;
  std::unordered_map<int, TOpening> openings;
};

TDMInventory::TDMInventory(TConnection* connection)
    : TDMInventory(connection, CurrentFirmID, CurrentFinYearID) {}

TDMInventory::TDMInventory(TConnection* connection, int firmID, int finYearID)
    : StockMethod(tarn::StockMethod.empty() ? "None" : tarn::StockMethod),
      RememberBatch(CurrentFromYear > 2018 || std::filesystem::exists(AppFolder + "stock.mem")),
      connection_(connection),
      firmID_(firmID),
      finYearID_(finYearID) {}

std::string_view TDMInventory::PartyName(long long partyID) {
  if (partyNames_.empty()) {
    partyNames_[0];  // read once, also when the file has no accounts
    Connection().ForEachRow("SELECT mainID, PartyName FROM mst_Party", {},
                            [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                              partyNames_[ValueToInteger(v[0])] = ValueToString(v[1]);
                            });
  }
  const auto found = partyNames_.find(partyID);
  return found == partyNames_.end() ? std::string_view() : std::string_view(found->second);
}

std::string_view TDMInventory::Kept(std::string text) { return *texts_.insert(std::move(text)).first; }

TConnection& TDMInventory::Connection() const {
  return connection_ ? *connection_ : MainConnections().Conn_Data;
}

double TDMInventory::ItemStockOn(int itemID, const QDate& date) {
  // Its few statements under one read lock of the file.
  double stock = 0;
  Connection().Reading([&] { stock = ItemStockOnRead(itemID, date); });
  return stock;
}

double TDMInventory::ItemStockOnRead(int itemID, const QDate& date) {
  TConnection& conn = Connection();
  const long long item = itemID;

  // qItem; purchases count in stock units (Stk_Fac units per purchase unit).
  bool kept = false;
  double factor = 1;
  conn.ForEachRow("SELECT IsAccount, Nz(Stk_Fac, 0) FROM mst_Item WHERE mainID = :item", {{":item", TValue{item}}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    kept = ValueToString(v[0]) == "Yes";
                    if (const double f = NumberOf(v[1]); f != 0) factor = f;
                  });
  if (!kept) return 0;

  // qOpening
  double stock = NumberOf(conn.Scalar(
      "SELECT Opening FROM mst_ItemOp WHERE FinYearID = :year AND ItemID = :item AND Opening > 0 "
      "ORDER BY mainID LIMIT 1",
      {{":year", Int(finYearID_)}, {":item", TValue{item}}}));

  // qPurchase, qSale, qProd in one statement: the item's lines of the open
  // firm and year on or before the date, read through the indexes that hold
  // every column asked, so that no bill or line row is read. A bill date is
  // ISO text: before the next day's text is on or before the date, a time of
  // day included, and the index compares it without a call per line. Issues
  // to production leave the stock, receipts from it enter.
  static const std::string statement = [] {
    // The lines of the kind apart (returns, issues to production) from the
    // rest, summed in one pass without sorting them by kind.
    const auto part = [](const char* source, const char* kind, const char* apart, const char* quantity,
                         const std::string& bills, const std::string& lines) {
      const std::string isApart = std::string(kind) + " = '" + apart + "' COLLATE BINARY";
      return std::string("SELECT '") + source + "', Sum(CASE WHEN " + isApart + " THEN d." + quantity +
             " END), Sum(CASE WHEN " + isApart + " THEN NULL ELSE d." + quantity + " END) FROM " + lines +
             " d INDEXED BY \"" + lines + "." + kItemStockIndex + "\" JOIN " + bills + " h INDEXED BY \"" + bills +
             "." + kStockBillIndex +
             "\" ON h.mainID = d.ParentID WHERE d.ItemID = :item AND h.FirmID = :firm AND h.FinYearID = :year "
             "AND h.BillDate < :after";
    };
    return part("P", "h.Flag", "R", "Quantity", "trn_Purc", "trn_PurcDetail") + " UNION ALL " +
           part("S", "h.Flag", "R", "Quantity", "trn_Sale", "trn_SaleDetail") + " UNION ALL " +
           part("M", "d.IR", "I", "Qty", "trn_Prod", "trn_ProdDtl");
  }();
  conn.ForEachRow(statement,
                  {{":firm", Int(firmID_)},
                   {":year", Int(finYearID_)},
                   {":item", TValue{item}},
                   {":after", TValue{date.addDays(1).toString(Qt::ISODate).toStdString()}}},
                  [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                    const std::string source = ValueToString(v[0]);
                    const double apart = NumberOf(v[1]), rest = NumberOf(v[2]);
                    if (source == "P") {
                      stock += rest * factor;
                      stock -= apart * factor;
                    } else if (source == "S") {
                      stock += apart;
                      stock -= rest;
                    } else {
                      stock += rest;
                      stock -= apart;
                    }
                  });
  return stock;
}

void TDMInventory::ReadLines(std::optional<int> itemID, const QDate& toDate, TLines<TStockRow>& lines) {
  TConnection& conn = Connection();
  TParams params = {{":firm", Int(firmID_)}, {":year", Int(finYearID_)}, {":day", DayText(toDate)}};
  if (itemID) params[":item"] = Int(*itemID);

  // The documents' headers of the firm and year up to the day, then their
  // lines in header order: a line carries numbers only, its bill's texts are
  // read once per bill.
  struct THeader {
    int dateKey = 0;
    bool flag = false;  // a return ("R"), or for productions a production proper ("P")
    std::string billNo;
    std::string_view acName;
  };
  auto documents = [&](const std::string& headers, const std::string& detail, const std::string& headerColumns,
                       const std::string& lineColumns, const std::function<THeader(const std::vector<TValue>&)>& header,
                       const std::function<void(const THeader&, const std::vector<TValue>&)>& line) {
    std::unordered_map<long long, THeader> bills;
    conn.ForEachRow("SELECT h.mainID, " + headerColumns + " FROM " + headers +
                        " WHERE substr(h.BillDate, 1, 10) <= :day AND h.FirmID = :firm AND h.FinYearID = :year" +
                        (itemID ? " AND h.mainID IN (SELECT ParentID FROM " + detail + " WHERE ItemID = :item)" : ""),
                    params, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                      bills.emplace(ValueToInteger(v[0]), header(v));
                    });
    conn.ForEachRow("SELECT d.ParentID, d.ItemID, " + lineColumns + " FROM " + detail + " d" +
                        (itemID ? " WHERE d.ItemID = :item" : "") + " ORDER BY d.ParentID, d.mainID",
                    params, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
                      const auto bill = bills.find(ValueToInteger(v[0]));
                      if (bill != bills.end()) line(bill->second, v);
                    });
  };
  auto billHeader = [&](const std::vector<TValue>& v) {
    return THeader{KeyOf(v[2]), TextIs(v[1], "R"), ValueToString(v[3]), PartyName(ValueToInteger(v[4]))};
  };
  auto start = [](const THeader& h, const std::vector<TValue>& v, std::string_view type) {
    TStockRow row;
    row.Type = type;
    row.PK = ValueToInteger(v[0]);
    row.dateKey = h.dateKey;
    row.BillNo = h.billNo;
    row.AcName = h.acName;
    return row;
  };

  // Purchases count in stock units, a return going out at its own rate.
  const std::unordered_map<long long, double> factors = StockFactors(conn);
  documents("trn_Purc h", "trn_PurcDetail", "h.Flag, h.BillDate, h.BillNo1, h.PartyID", "d.Quantity, d.Gross, d.Rate",
            billHeader, [&](const THeader& h, const std::vector<TValue>& v) {
              const long long item = ValueToInteger(v[1]);
              const double quantity = R3(static_cast<long double>(NumberOf(v[2])) * FactorOf(factors, item));
              TStockRow row = start(h, v, h.flag ? "PRET" : "PRCH");
              if (h.flag)
                MakeOutward(row, quantity, NumberOf(v[3]), NumberOf(v[4]));
              else
                MakeInward(row, quantity, NumberOf(v[3]));
              lines.rows[static_cast<int>(item)].push_back(std::move(row));
            });
  // Sale returns come back at the sale's own amount.
  documents("trn_Sale h", "trn_SaleDetail", "h.Flag, h.BillDate, h.BillNo1, h.PartyID", "d.Quantity, d.Gross, d.Rate",
            billHeader, [&](const THeader& h, const std::vector<TValue>& v) {
              TStockRow row = start(h, v, h.flag ? "SRET" : "SALE");
              if (h.flag)
                MakeInward(row, NumberOf(v[2]), NumberOf(v[3]));
              else
                MakeOutward(row, NumberOf(v[2]), NumberOf(v[3]), NumberOf(v[4]));
              lines.rows[static_cast<int>(ValueToInteger(v[1]))].push_back(std::move(row));
            });
  // Productions: issues leave, receipts enter, both at the line's amount.
  documents(
      "trn_Prod h LEFT JOIN mst_General g ON g.mainID = h.ProcessID", "trn_ProdDtl", "h.Tag, h.BillDate, h.BillNo1, g.Description",
      "d.IR, d.Qty, d.Amt",
      [&](const std::vector<TValue>& v) {
        const bool production = TextIs(v[1], "P");
        return THeader{KeyOf(v[2]), production, ValueToString(v[3]),
                       Kept((production ? "Production | " : "Stock Journal | ") + ValueToString(v[4]))};
      },
      [&](const THeader& h, const std::vector<TValue>& v) {
        TStockRow row = start(h, v, h.flag ? "PROD" : "JRNL");
        if (TextIs(v[2], "I"))
          MakeOutward(row, NumberOf(v[3]), NumberOf(v[4]), 0);
        else
          MakeInward(row, NumberOf(v[3]), NumberOf(v[4]));
        lines.rows[static_cast<int>(ValueToInteger(v[1]))].push_back(std::move(row));
      });

  ReadOpenings(itemID, lines);
}

template <class Row>
void TDMInventory::ReadOpenings(std::optional<int> itemID, TLines<Row>& lines) {
  TParams params = {{":year", Int(finYearID_)}};
  if (itemID) params[":item"] = Int(*itemID);
  // qOpening: the first positive opening of the year counts (the first of any sign when asked).
  Connection().ForEachRowView(
      std::string("SELECT ItemID, Opening, OpAmount FROM mst_ItemOp WHERE FinYearID = :year AND ") +
          (SignedOpening ? "1 = 1" : "Opening > 0") + (itemID ? " AND ItemID = :item" : "") + " ORDER BY mainID",
      params, [&](const TRowView& v) {
        lines.openings.try_emplace(static_cast<int>(v.Whole(0)),
                                   typename TLines<Row>::TOpening{NumberAt(v, 1), NumberAt(v, 2)});
      });
}

void TDMInventory::ForEachClosingValue(const std::vector<int>& itemIDs, const QDate& toDate,
                                       const std::function<void(int itemID, double value)>& each) {
  TConnection& conn = Connection();
  const TParams params = {{":firm", Int(firmID_)}, {":year", Int(finYearID_)}, {":day", DayText(toDate)}};
  TLines<TValueRow> lines;
  // The movement's lines as the goods ledger reads them, in the same order,
  // each kept as its quantities and amount alone.
  struct TBill {
    int dateKey = 0;
    bool ret = false;
  };
  auto documents = [&](const char* headers, const char* flag, const char* detail, const char* lineColumns,
                       const std::function<void(const TBill&, const TRowView&, TValueRow&)>& line) {
    std::unordered_map<long long, TBill> bills;
    conn.ForEachRowView(std::string("SELECT h.mainID, ") + flag + ", h.BillDate FROM " + headers +
                            " h WHERE substr(h.BillDate, 1, 10) <= :day AND h.FirmID = :firm AND h.FinYearID = :year",
                        params, [&](const TRowView& v) {
                          bills.emplace(v.Whole(0), TBill{KeyAt(v, 2), TextAtIs(v, 1, "R")});
                        });
    conn.ForEachRowView(std::string("SELECT d.ParentID, d.ItemID, ") + lineColumns + " FROM " + detail +
                            " d ORDER BY d.ParentID, d.mainID",
                        {}, [&](const TRowView& v) {
                          const auto bill = bills.find(v.Whole(0));
                          if (bill == bills.end()) return;
                          TValueRow row;
                          row.dateKey = bill->second.dateKey;
                          line(bill->second, v, row);
                          lines.rows[static_cast<int>(v.Whole(1))].push_back(row);
                        });
  };
  const std::unordered_map<long long, double> factors = StockFactors(conn);
  documents("trn_Purc", "h.Flag", "trn_PurcDetail", "d.Quantity, d.Gross",
            [&](const TBill& h, const TRowView& v, TValueRow& row) {
              const double quantity = R3(static_cast<long double>(NumberAt(v, 2)) * FactorOf(factors, v.Whole(1)));
              if (h.ret) {
                MakeOutward(row, quantity, 0, 0);
              } else {
                MakeInward(row, quantity, NumberAt(v, 3));
                row.purchase = true;
              }
            });
  documents("trn_Sale", "h.Flag", "trn_SaleDetail", "d.Quantity, d.Gross",
            [&](const TBill& h, const TRowView& v, TValueRow& row) {
              if (h.ret)
                MakeInward(row, NumberAt(v, 2), NumberAt(v, 3));
              else
                MakeOutward(row, NumberAt(v, 2), 0, 0);
            });
  documents("trn_Prod", "NULL", "trn_ProdDtl", "d.IR, d.Qty, d.Amt", [&](const TBill&, const TRowView& v, TValueRow& row) {
    if (TextAtIs(v, 2, "I"))
      MakeOutward(row, NumberAt(v, 3), 0, 0);
    else
      MakeInward(row, NumberAt(v, 3), NumberAt(v, 4));
  });
  ReadOpenings(std::nullopt, lines);

  std::vector<TValueRow> stock;
  for (int itemID : itemIDs) {
    const auto opening = lines.openings.find(itemID);
    const TValueRow open = opening == lines.openings.end()
                               ? OpenRow<TValueRow>(0, 0)
                               : OpenRow<TValueRow>(opening->second.quantity, opening->second.amount);
    stock.assign(1, open);
    double averageRate = AverageRateOf(open, {});
    if (const auto rows = lines.rows.find(itemID); rows != lines.rows.end()) {
      averageRate = AverageRateOf(open, rows->second);
      std::stable_sort(rows->second.begin(), rows->second.end(),
                       [](const TValueRow& a, const TValueRow& b) { return a.dateKey < b.dateKey; });
      stock.insert(stock.end(), rows->second.begin(), rows->second.end());
    }
    each(itemID, ValueRows(stock, StockMethod, averageRate, RememberBatch));
  }
}

void TDMInventory::FillStockMovement(int itemID, const QDate& fromDate, const QDate& toDate) {
  ForEachStockMovement({itemID}, fromDate, toDate, [](int) {});
}

void TDMInventory::ForEachStockMovement(const std::vector<int>& itemIDs, const QDate& fromDate, const QDate& toDate,
                                        const std::function<void(int itemID)>& each) {
  TLines<TStockRow> lines;
  ReadLines(itemIDs.size() == 1 ? std::optional<int>(itemIDs.front()) : std::nullopt, toDate, lines);
  for (int itemID : itemIDs) {
    const auto opening = lines.openings.find(itemID);
    auto rows = lines.rows.find(itemID);
    Value(opening == lines.openings.end() ? 0 : opening->second.quantity,
          opening == lines.openings.end() ? 0 : opening->second.amount,
          rows == lines.rows.end() ? std::vector<TStockRow>{} : std::move(rows->second), fromDate);
    each(itemID);
  }
}

void TDMInventory::Value(double openingQty, double openingAmount, std::vector<TStockRow> rows,
                         const QDate& fromDate) {
  TStockRow open = OpenRow<TStockRow>(openingQty, openingAmount);
  AverageRate = AverageRateOf(open, rows);
  qStock.clear();
  qStock.reserve(rows.size() + 1);
  qStock.push_back(std::move(open));
  for (size_t i : ByDate(rows)) {
    rows[i].BillDate = DateOfKey(rows[i].dateKey);
    qStock.push_back(std::move(rows[i]));
  }
  ClosingAmount = ValueRows(qStock, StockMethod, AverageRate, RememberBatch);

  OpeningQty = InwardQty = OutwardQty = 0;
  const int fromKey = KeyOfDate(fromDate);
  for (const TStockRow& row : qStock) {
    if (row.dateKey < fromKey) {
      OpeningQty = row.Balance;
    } else {
      InwardQty += row.Inward;
      OutwardQty += row.Outward;
    }
  }
  ClosingQty = OpeningQty + InwardQty - OutwardQty;
}

void TDMInventory::FillSubStockMovement(int itemID, const std::string& subStock1, const std::string& subStock2,
                                        const QDate&, const QDate& toDate) {
  TConnection& conn = Connection();
  const TParams pair = {{":item", Int(itemID)}, {":sub1", TValue{subStock1}}, {":sub2", TValue{subStock2}}};
  // sOpen: the pair's first opening row, as stored.
  const double opening = NumberOf(conn.Scalar(
      "SELECT Qty FROM mst_ItemOpDtl WHERE ItemID = :item AND Nz(SubStock1, '') = :sub1 AND "
      "Nz(SubStock2, '') = :sub2 ORDER BY mainID LIMIT 1",
      pair));

  // The pair's lines are the item's lines of every firm and year in the file:
  // read them as the movement does and keep their quantities only.
  TParams params = pair;
  params[":day"] = DayText(toDate);
  const TLineFilter filter{.firmYear = false, .oneItem = true, .subStock = true};
  std::vector<TStockRow> rows;
  auto take = [&](std::string_view type, const std::vector<TValue>& v, double quantity, bool inward) {
    TStockRow row;
    row.Type = type;
    row.PK = ValueToInteger(v[0]);
    row.dateKey = KeyOf(v[2]);
    row.BillDate = DateOfKey(row.dateKey);
    row.BillNo = ValueToString(v[3]);
    row.AcName = std::holds_alternative<std::string>(v[4]) ? Kept(ValueToString(v[4])) : PartyName(ValueToInteger(v[4]));
    (inward ? row.Inward : row.Outward) = quantity;
    rows.push_back(std::move(row));
  };
  conn.ForEachRow(
      "SELECT h.mainID, h.Flag, h.BillDate, h.BillNo1, h.PartyID, d.Quantity, Nz(i.Stk_Fac, 0) "
      "FROM trn_Purc h JOIN trn_PurcDetail d ON d.ParentID = h.mainID LEFT JOIN mst_Item i ON i.mainID = d.ItemID" +
          filter.Where() + " ORDER BY h.mainID, d.mainID",
      params, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        double factor = NumberOf(v[6]);
        if (factor == 0) factor = 1;
        const bool ret = TextIs(v[1], "R");
        take(ret ? "PRET" : "PRCH", v, R3(static_cast<long double>(NumberOf(v[5])) * factor), !ret);
      });
  conn.ForEachRow(
      "SELECT h.mainID, h.Flag, h.BillDate, h.BillNo1, h.PartyID, d.Quantity FROM trn_Sale h "
      "JOIN trn_SaleDetail d ON d.ParentID = h.mainID" +
          filter.Where() + " ORDER BY h.mainID, d.mainID",
      params, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        const bool ret = TextIs(v[1], "R");
        take(ret ? "SRET" : "SALE", v, NumberOf(v[5]), ret);
      });
  conn.ForEachRow(
      "SELECT h.mainID, d.IR, h.BillDate, h.BillNo1, "
      "CASE WHEN h.Tag = 'P' THEN 'Production | ' ELSE 'Stock Journal | ' END || Nz(g.Description, ''), d.Qty, h.Tag "
      "FROM trn_Prod h JOIN trn_ProdDtl d ON d.ParentID = h.mainID LEFT JOIN mst_General g ON g.mainID = h.ProcessID" +
          filter.Where() + " ORDER BY h.mainID, d.mainID",
      params, [&](const std::vector<std::string>&, const std::vector<TValue>& v) {
        take(TextIs(v[6], "P") ? "PROD" : "JRNL", v, NumberOf(v[5]), !TextIs(v[1], "I"));
      });

  TStockRow open;
  open.Type = "OPEN";
  open.Opening = opening;
  open.Balance = R3(opening);
  qStock.clear();
  qStock.push_back(std::move(open));
  for (size_t i : ByDate(rows)) {
    rows[i].Opening = qStock.back().Balance;
    rows[i].Balance = R3(static_cast<long double>(rows[i].Opening) + rows[i].Inward - rows[i].Outward);
    qStock.push_back(std::move(rows[i]));
  }
}

void InstallStockEngine() {
  SetItemStockEngine([](int itemID, const QDate& date) {
    TDMInventory engine;
    return engine.ItemStockOn(itemID, date);
  });
}

}  // namespace tarn
