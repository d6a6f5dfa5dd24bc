#pragma once
// Sub-stock balances: per item and pair of sub-stock names (level 2 and
// level 3), the opening, the quantity in, the quantity out and the balance,
// computed from the firm-year file item by item as items are asked for and
// then moved by the sale bill's own line changes. The rows live in memory
// only; nothing is ever written back to the work table.
#include <QObject>

#include <string>
#include <vector>

#include "platform/Query.h"

namespace tarn {

// One row of the balances, as the year-end carry-forward and the tests read them.
struct TSubStockRow {
  long long itemID = 0;
  std::string subStock1, subStock2;
  double oQty = 0, pQty = 0, sQty = 0, bQty = 0;
};

class TDMSubStock : public QObject {
  Q_OBJECT
 public:
  // data: the firm-year file (the open one when not given).
  explicit TDMSubStock(QObject* owner = nullptr, TConnection* data = nullptr);
  ~TDMSubStock() override;

  // The work table: mainID, ItemID, SubStock1, SubStock2, oQty, pQty, sQty, bQty.
  TQuery _SubStock;

  // Fills the rows of one item from its opening, purchases, sales and
  // production lines; an item that already has rows keeps them as they are.
  void CalcSubStock(long long itemID);
  // Moves the sold quantity of an existing row: Op "-" takes qty back, any
  // other Op adds it. A pair without a row is left alone.
  void FillSubStock(const std::string& op, long long itemID, const std::string& subStock1,
                    const std::string& subStock2, double qty);

  // A bill's lines loaded: the rows of each of their items counted from the file.
  void BillLoaded(TDataSet& lines);
  // A sale line moved: what its stored values sold is taken back, and what
  // the line now holds (posted, null when it was deleted) is sold; an item
  // first met here is counted from the file before.
  struct TSoldLine {
    long long itemID = 0;
    std::string subStock1, subStock2;
    double quantity = 0;
  };
  void LineMoved(const TSoldLine& before, TDataSet* lines);

  // Shows only the rows of one item ("ItemID=" the item), and all again.
  void FilterItem(long long itemID);
  void RemoveFilter();
  // Forgets every row: each item is computed afresh when next asked for.
  void Forget();

  bool HasItem(long long itemID);
  std::vector<TSubStockRow> RowsOf(long long itemID);

 private:
  void DataModuleCreate();
  // The row of the triple, appended with zero quantities when missing; the
  // table is left on it.
  void LocateOrAppend(long long itemID, const std::string& subStock1, const std::string& subStock2);
  void AddTo(const char* column, double qty);
  // Runs fn with the item filter off, then puts the filter back.
  template <class F>
  void Unfiltered(F fn);

  TConnection* data_;
  long long filterItem_ = 0;
  long long nextID_ = 1;
};

// The module of the open sale bill form (null while none is open).
extern TDMSubStock* DMSubStock;

}  // namespace tarn
