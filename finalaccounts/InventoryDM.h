#pragma once
// The stock engine: every stock quantity and stock value is computed when it
// is asked, from the item's opening stock of the year and the stock-bearing
// documents of the firm and year; nothing is posted or stored.
#include <QDate>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tarn {

class TConnection;

// One movement of an item: its opening, a purchase or purchase return, a sale
// or sale return, a production or stock-journal line. Its texts live as long
// as the engine that made it.
struct TStockRow {
  std::string_view Type;    // OPEN, PRCH, PRET, SALE, SRET, PROD, JRNL
  std::string BillNo;       // empty for OPEN
  QDate BillDate;           // null for OPEN
  std::string_view AcName;  // party, or "Production | " / "Stock Journal | " and the process
  double Opening = 0;   // balance quantity before the row
  double Inward = 0;
  double Outward = 0;
  double Balance = 0;   // balance quantity after the row
  double O_Amt = 0;     // stock value before the row (FIFO)
  double P_Qty = 0, P_Rate = 0, P_Amt = 0;
  double S_Qty = 0, S_Rate = 0, S_Amt = 0;
  double S_Amt1 = 0;    // cost of the outward quantity (FIFO)
  std::optional<double> B_Amt;  // stock value after the row; none where the method values nothing
  double A_Qty = 0;
  double B_Qty = 0;     // what is left of an inward row's batch
  int IsOver = 0;       // 0: an open batch; 1: outward rows and consumed batches
  long long PK = 0;     // the document header's mainID
  int dateKey = 0;      // yyyymmdd of BillDate, 0 for OPEN
};

class TDMInventory {
 public:
  // Reads the open firm-year data file unless another data file's connection
  // is given (the year-end carry reads the previous year's file); the firm and
  // year are the open ones unless given.
  explicit TDMInventory(TConnection* connection = nullptr);
  TDMInventory(TConnection* connection, int firmID, int finYearID);

  // What the movement is valued by; the open firm and year's by default.
  std::string StockMethod;  // "None", "Average", "FIFO", "Stock Rate"
  // The year's opening of an item counts only when above 0 for the valuations;
  // the item ledger and the stock register take it of either sign.
  bool SignedOpening = false;
  // Years after 2018 (or a stock.mem file in the program folder) search the
  // FIFO batches from where the last outward row found one.
  bool RememberBatch = true;

  // The item's quantity at the end of the date; 0 for an item that is not
  // found or not kept in stock (IsAccount other than "Yes"). Database errors
  // pass to the caller.
  double ItemStockOn(int itemID, const QDate& date);

  // The item's movements up to toDate into qStock, valued by StockMethod, and
  // the five results for fromDate to toDate.
  void FillStockMovement(int itemID, const QDate& fromDate, const QDate& toDate);
  // The same for each of the items in turn, reading the year's lines once:
  // each() sees qStock and the results of one item.
  void ForEachStockMovement(const std::vector<int>& itemIDs, const QDate& fromDate, const QDate& toDate,
                            const std::function<void(int itemID)>& each);
  // Each item's closing value by StockMethod up to toDate (what ClosingAmount
  // gives after its movement), reading only what values the movement and
  // keeping no row of it: each() is told the item and its value, in turn.
  void ForEachClosingValue(const std::vector<int>& itemIDs, const QDate& toDate,
                           const std::function<void(int itemID, double value)>& each);
  // The quantities of one sub-stock pair of an item up to toDate into qStock;
  // the results are not touched.
  void FillSubStockMovement(int itemID, const std::string& subStock1, const std::string& subStock2,
                            const QDate& fromDate, const QDate& toDate);

  std::vector<TStockRow> qStock;
  double OpeningQty = 0, InwardQty = 0, OutwardQty = 0, ClosingQty = 0, ClosingAmount = 0;
  // The rate "Average" values by: the opening and every purchase up to toDate,
  // amount over quantity (3 decimals); 0 without a purchase amount.
  double AverageRate = 0;

 private:
  double ItemStockOnRead(int itemID, const QDate& date);
  template <class Row>
  struct TLines;
  TConnection& Connection() const;
  // Reads the lines (of one item, or of all) and the openings up to toDate.
  void ReadLines(std::optional<int> itemID, const QDate& toDate, TLines<TStockRow>& lines);
  template <class Row>
  void ReadOpenings(std::optional<int> itemID, TLines<Row>& lines);
  void Value(double openingQty, double openingAmount, std::vector<TStockRow> rows, const QDate& fromDate);
  // The party's name, or the text kept once for the engine's life.
  std::string_view PartyName(long long partyID);
  std::string_view Kept(std::string text);
  TConnection* connection_;
  std::unordered_map<long long, std::string> partyNames_;
  std::unordered_set<std::string> texts_;
  int firmID_;
  int finYearID_;
};

// Lets the common stock questions (ItemStock, ItemStockOnDate) use this engine:
// each question creates one engine, asks it once and frees it.
void InstallStockEngine();

}  // namespace tarn
