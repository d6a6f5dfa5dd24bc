/*
 * Works out a year's share gains from the data file: opening lots and contract note buys become
 * purchase batches, which are sorted by commodity and date before the notes' sales are taken from
 * them. Each sale adds sold parts that point back to their batch by mainID, and the detail
 * statement, summaries, quarters and totals are then built from those two lists. The steps of a
 * run share one TShareStock and depend on their order. The final accounts get four of the figures
 * through a source function set here.
 */
#include "shares/ShareGains.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <variant>

#include "finalaccounts/FinalAccounts.h"
#include "platform/Connection.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

// The two roundings of the gains: half up where a figure is cut, halves to
// even where running sums are kept.
double Up2(double v) { return RoundHalfUp(v, -2); }
double Even2(long double v) { return R2(v); }

// Takes the date from the first ten characters, so a time after it is ignored. Text that is no ISO
// date gives an invalid QDate.
QDate DateOf(const TValue& v) {
  const std::string text = ValueToString(v);
  return QDate::fromString(QString::fromStdString(text.substr(0, 10)), Qt::ISODate);
}
// Dates are compared as yyyyMMdd text. An invalid date gives an empty key, which sorts before
// every real one and falls in no quarter.
std::string Key(const QDate& d) { return d.isValid() ? d.toString("yyyyMMdd").toStdString() : std::string(); }

struct TNoteLine {
  long long item = 0;
  double qty = 0, net = 0;
};
struct TNote {
  long long id = 0;
  QDate date;
  double add = 0, less = 0;
  std::vector<TNoteLine> buys, sales;
};

// The notes in date order (of one date, as they were entered) with their buy and sale lines.
std::vector<TNote> Notes(TConnection& data) {
  std::vector<TNote> notes;
  // Where each note sits in the vector, by its mainID, so that the lines read next find their
  // note. An index stays right while the vector grows; a pointer would not.
  std::map<long long, size_t> at;
  data.ForEachRow(
      "SELECT mainID, BillDate, IFNULL(Add1, 0) + IFNULL(Add2, 0) + IFNULL(Add3, 0), "
      "IFNULL(Less1, 0) + IFNULL(Less2, 0) + IFNULL(Less3, 0) FROM trn_Share ORDER BY DateKey(BillDate), mainID",
      {}, [&](const auto&, const std::vector<TValue>& v) {
        at[ValueToInteger(v[0])] = notes.size();
        notes.push_back({ValueToInteger(v[0]), DateOf(v[1]), ValueToDouble(v[2]), ValueToDouble(v[3]), {}, {}});
      });
  // Read in mainID order, so the first entry of buys or sales, the one that takes the note's
  // charges or deductions, is the line with the lowest mainID.
  data.ForEachRow("SELECT ParentID, TypeID, oItemID, Qty, Net FROM trn_ShareDtl WHERE TypeID IN ('B', 'S') "
                  "ORDER BY mainID",
                  {}, [&](const auto&, const std::vector<TValue>& v) {
                    auto it = at.find(ValueToInteger(v[0]));
                    if (it == at.end()) return;
                    TNote& note = notes[it->second];
                    const TNoteLine line{ValueToInteger(v[2]), ValueToDouble(v[3]), ValueToDouble(v[4])};
                    (ValueToString(v[1]) == "B" ? note.buys : note.sales).push_back(line);
                  });
  return notes;
}

// One calculation, good for a single Run, which moves the result out of the object.
class TGainsRun {
 public:
  TGainsRun(TConnection& data, int fromYear) : data_(data), fromYear_(fromYear) {}

  TShareStock Run() {
    ReadNames();
    OpeningBatches();
    const std::vector<TNote> notes = Notes(data_);
    // The buys of all notes become batches before the first sale is matched, so a sale can also
    // take from a purchase dated after it.
    BoughtBatches(notes);
    SortBatches();
    for (const TNote& note : notes) {
      // The note's sale deductions come off its first sale, as the
      // broker's ledger takes them off the note's sales.
      double less = note.less;
      for (const TNoteLine& line : note.sales) {
        // With deductions of 20, two sales of 3600 on one note are sold for 3580 and 3600.
        Sell(line.item, note.date, line.qty, Even2(static_cast<long double>(line.net) - less));
        less = 0;
      }
    }
    DetailStatement();
    Quarters();
    Totals();
    return std::move(out_);
  }

 private:
  void ReadNames() {
    data_.ForEachRow("SELECT mainID, ItemName FROM mst_oItem ORDER BY ItemName", {},
                     [&](const auto&, const std::vector<TValue>& v) { names_[ValueToInteger(v[0])] = ValueToString(v[1]); });
  }
  std::string NameOf(long long item) const {
    auto it = names_.find(item);
    return it == names_.end() ? std::string() : it->second;
  }

  // mainID is the count of batches so far plus one, and stays unique because no batch is removed.
  // The returned reference holds only until the next batch is added or the list is sorted.
  TShareBatch& NewBatch(long long item, const QDate& date, std::optional<double> qty, std::optional<double> amount) {
    TShareBatch b;
    b.mainID = static_cast<long long>(out_.sStock1.size()) + 1;
    b.ItemID = item;
    b.P_Date = date;
    b.P_Qty = qty;
    b.P_Amt = amount;
    out_.sStock1.push_back(b);
    return out_.sStock1.back();
  }

  void OpeningBatches() {
    // The join leaves out a lot whose commodity is not in the master.
    data_.ForEachRow(
        "SELECT i.mainID, o.PDate, o.Qty, o.Amt FROM mst_oItemOp o INNER JOIN mst_oItem i ON i.mainID = o.ParentID "
        "ORDER BY DateKey(o.PDate), o.mainID",
        {}, [&](const auto&, const std::vector<TValue>& v) {
          NewBatch(ValueToInteger(v[0]), DateOf(v[1]), ValueToDouble(v[2]), ValueToDouble(v[3]));
          out_.ShareOpeningValue = Even2(static_cast<long double>(out_.ShareOpeningValue) + ValueToDouble(v[3]));
        });
  }

  // A note's buy expenses go to its first buy line.
  void BoughtBatches(const std::vector<TNote>& notes) {
    for (const TNote& note : notes) {
      double charges = note.add;
      for (const TNoteLine& line : note.buys) {
        // A first line of 10000 on a note with charges of 50 makes a batch that cost 10050.
        NewBatch(line.item, note.date, line.qty, line.net + charges);
        charges = 0;
      }
    }
  }

  // By commodity and purchase date; batches of one date keep the order they were made in.
  void SortBatches() {
    // The sort must be stable: opening lots are made first, so they stay ahead of a note's buy of
    // the same date and are sold before it.
    std::stable_sort(out_.sStock1.begin(), out_.sStock1.end(), [](const TShareBatch& a, const TShareBatch& b) {
      if (a.ItemID != b.ItemID) return a.ItemID < b.ItemID;
      return Key(a.P_Date) < Key(b.P_Date);
    });
  }

  // Books one sold part and raises the batch's S_Qty, which Sell reads to see what is still free.
  // The part keeps the batch's mainID and not its position, because an oversale sorts the list
  // again. A gain of zero leaves both LTCG and STCG at 0.
  void AddPart(TShareBatch& batch, const QDate& date, double qty, double amount, int days, double cost) {
    TShareSoldPart part;
    part.ParentID = batch.mainID;
    part.S_Date = date;
    part.S_Qty = qty;
    part.S_Amt = amount;
    part.Days = days;
    part.S_PAmt = cost;
    const double gain = Even2(static_cast<long double>(amount) - cost);
    (days >= LongTermDays ? part.LTCG : part.STCG) = gain;
    out_.sStock2.push_back(part);
    batch.S_Qty += qty;
  }

  // What no batch holds is sold from a batch of its own, made on the sale's
  // day without a quantity or cost: the whole sale is a short-term gain.
  void Oversell(long long item, const QDate& date, double qty, double amount) {
    // Only the id is kept, since sorting moves the batches about; the new one is then found again
    // by it.
    const long long id = NewBatch(item, date, std::nullopt, std::nullopt).mainID;
    SortBatches();
    auto it = std::find_if(out_.sStock1.begin(), out_.sStock1.end(), [id](const auto& b) { return b.mainID == id; });
    // The batch holds no quantity, so this takes its balance below zero and later sales pass it
    // by.
    AddPart(*it, date, qty, amount, 1, 0);
  }

  // q and a are the quantity and amount still to be matched. Each batch that is used up gets its
  // share of the amount by quantity, and the last part gets all that remains, so the parts add up
  // to the sale. 150 sold for 9300 against batches of 100 and 80 gives 100 for 9300 * 100 / 150 =
  // 6200, then 50 for the remaining 3100.
  void Sell(long long item, const QDate& date, double q, double a) {
    bool any = false;
    for (TShareBatch& batch : out_.sStock1) {
      if (batch.ItemID != item) continue;
      any = true;
      while (q > 0) {
        const double held = batch.P_Qty.value_or(0);
        const double free = Up2(held - batch.S_Qty);
        // The batch is sold out or was made by an oversale, so the next one is tried. Rounding
        // free to two places keeps a floating-point residue from counting as stock.
        if (free <= 0) break;
        double qty, amount;
        if (q >= free) {
          qty = free;
          amount = Up2(a * free / q);
          q = Even2(static_cast<long double>(q) - free);
          a = Even2(static_cast<long double>(a) - amount);
        } else {
          qty = q;
          amount = Up2(a);
          q = 0;
          a = 0;
        }
        // Both end days count: bought on 1 May and sold on 1 June is 31 + 1 = 32 days. The
        // absolute value serves a sale matched to a later purchase.
        const int days = static_cast<int>(std::llabs(batch.P_Date.daysTo(date))) + 1;
        // The part's share of the batch's cost: 60 out of 100 that cost 10050 is 10050 * 60 / 100
        // = 6030.
        const double cost = held != 0 ? Up2(batch.P_Amt.value_or(0) * qty / held) : 0;
        AddPart(batch, date, qty, amount, days, cost);
      }
      if (q <= 0) break;
    }
    // This waits until the loop has ended, because adding a batch would invalidate the loop's
    // references into sStock1.
    if (!any || q > 0) Oversell(item, date, q, a);
  }

  // Runs once all sales are matched. A batch sold out exactly gets no balance row and appears in
  // neither summary.
  void DetailStatement() {
    for (const TShareBatch& batch : out_.sStock1) {
      const std::string name = NameOf(batch.ItemID);
      TShareStockRow purchase;
      purchase.Kind = TShareStockRow::TKind::Purchase;
      purchase.ItemID = batch.ItemID;
      purchase.ItemName = name;
      purchase.P_Date = batch.P_Date;
      purchase.P_Qty = batch.P_Qty.value_or(0);
      purchase.P_Amt = batch.P_Amt.value_or(0);
      out_.sStock.push_back(purchase);
      double sold = 0;
      for (const TShareSoldPart& part : out_.sStock2) {
        if (part.ParentID != batch.mainID) continue;
        TShareStockRow sale;
        sale.Kind = TShareStockRow::TKind::Sale;
        sale.ItemID = batch.ItemID;
        sale.ItemName = name;
        sale.S_Date = part.S_Date;
        sale.S_Qty = part.S_Qty;
        sale.S_Amt = part.S_Amt;
        sale.Days = part.Days;
        sale.LTCG = part.LTCG;
        sale.STCG = part.STCG;
        // The gain decides which pair of columns is filled, so a part sold exactly at its cost
        // shows its S_Amt but leaves all four at 0.
        if (part.LTCG != 0) {
          sale.P_AmtL = part.S_PAmt;
          sale.S_AmtL = part.S_Amt;
        } else if (part.STCG != 0) {
          sale.P_AmtS = part.S_PAmt;
          sale.S_AmtS = part.S_Amt;
        }
        out_.sStock.push_back(sale);
        sold += part.S_Qty;
      }
      const double held = batch.P_Qty.value_or(0);
      const double b = Up2(held - sold);
      if (b == 0) continue;
      TShareStockRow balance;
      balance.Kind = TShareStockRow::TKind::Balance;
      balance.ItemID = batch.ItemID;
      balance.ItemName = name;
      balance.B_Qty = b;
      // What is left is valued at cost: 30 of 80 that cost 4800 is 4800 * 30 / 80 = 1800. After an
      // oversale b is negative and the value stays 0.
      if (held > 0 && b > 0) balance.B_Amt = Up2(batch.P_Amt.value_or(0) * b / held);
      out_.sStock.push_back(balance);
      auto s = std::find_if(out_.sShareSummary.begin(), out_.sShareSummary.end(),
                            [&](const TShareSummaryRow& r) { return r.ItemID == batch.ItemID; });
      if (s == out_.sShareSummary.end()) {
        out_.sShareSummary.push_back({batch.ItemID, name, 0, 0});
        // Adding a row may move the others, so the iterator is taken afresh.
        s = out_.sShareSummary.end() - 1;
      }
      s->Qty += balance.B_Qty;
      s->Amt += balance.B_Amt;
      out_.sShareSummary1.push_back({batch.ItemID, name, batch.P_Date, balance.B_Qty, balance.B_Amt});
    }
  }

  // The four periods include both their end days and follow on without a gap, so a sale within the
  // year falls in exactly one of them.
  void Quarters() {
    const int fy = fromYear_;
    const QDate bounds[4][2] = {{{fy, 4, 1}, {fy, 9, 15}},
                                {{fy, 9, 16}, {fy, 12, 15}},
                                {{fy, 12, 16}, {fy + 1, 3, 15}},
                                {{fy + 1, 3, 16}, {fy + 1, 3, 31}}};
    for (const char* type : {"LTCG", "STCG"})
      for (int q = 0; q < 4; ++q) {
        TShareQuarterRow row;
        row.Type = type;
        row.Qtr = q + 1;
        row.From = bounds[q][0];
        row.To = bounds[q][1];
        row.Period = (row.From.toString("dd/MM/yyyy") + " To " + row.To.toString("dd/MM/yyyy")).toStdString();
        out_.sShareQtr.push_back(row);
      }
  }

  static void AddTo(double& sum, double value) { sum = Even2(static_cast<long double>(sum) + value); }

  // Needs the rows of DetailStatement and the empty periods of Quarters. The totals take in every
  // row whatever its date, so a sale outside the year counts in them but in no quarter.
  void Totals() {
    for (const TShareStockRow& row : out_.sStock) {
      out_.ShareClosingValue += row.B_Amt;
      AddTo(out_.TotalLTCG, row.LTCG);
      AddTo(out_.TotalSTCG, row.STCG);
      if (!(row.S_Qty > 0)) continue;
      const std::string day = Key(row.S_Date);
      for (TShareQuarterRow& q : out_.sShareQtr) {
        if (day < Key(q.From) || day > Key(q.To)) continue;
        const bool longTerm = q.Type == "LTCG";
        const double gain = longTerm ? row.LTCG : row.STCG;
        // A sale meets its period twice, once for each type; the type it has no gain under is
        // passed over here, as is a sale at cost.
        if (gain == 0) continue;
        AddTo(q.Purc, longTerm ? row.P_AmtL : row.P_AmtS);
        AddTo(q.Sale, longTerm ? row.S_AmtL : row.S_AmtS);
        // Loss is kept as a positive figure: a gain of -5 adds 5 to it.
        if (gain > 0) AddTo(q.Profit, gain);
        else AddTo(q.Loss, -gain);
      }
    }
  }

  TConnection& data_;
  const int fromYear_;
  std::map<long long, std::string> names_;
  TShareStock out_;
};

}  // namespace

TShareStock ComputeShareGains(TConnection& data, int fromYear) { return TGainsRun(data, fromYear).Run(); }

// The figures are computed afresh from the given connection each time the source is called.
void InstallShareGains() {
  SetShareGainsSource([](TConnection& data, int fromYear) {
    const TShareStock stock = ComputeShareGains(data, fromYear);
    return TShareGains{stock.ShareOpeningValue, stock.ShareClosingValue, stock.TotalLTCG, stock.TotalSTCG};
  });
}

}  // namespace tarn
