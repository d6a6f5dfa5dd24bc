#pragma once
// The capital gains of the year's share and commodity trades: every sale is
// matched against the purchase batches of its commodity, oldest first (the
// lots held when the year began, then the buys of the contract notes), each
// sold part's gain is long term or short term by the days it was held, and
// the batches still held are valued at their cost. Read from whatever data
// file the connection is open on; nothing is written.
#include <QDate>

#include <optional>
#include <string>
#include <vector>

namespace tarn {

class TConnection;

// A sold part held this many days or more is a long-term gain.
inline constexpr int LongTermDays = 365;

// A purchase batch; one made by an oversale has no quantity or cost.
struct TShareBatch {
  long long mainID = 0;  // 1, 2, 3 ... in the order made
  long long ItemID = 0;
  QDate P_Date;
  std::optional<double> P_Qty, P_Amt;
  double S_Qty = 0;  // sold from it so far
};

// A part of a sale taken from one batch.
struct TShareSoldPart {
  long long ParentID = 0;  // the batch
  QDate S_Date;
  double S_Qty = 0, S_Amt = 0;
  int Days = 0;
  double S_PAmt = 0;       // its cost
  double LTCG = 0, STCG = 0;
};

// A line of the detail statement: a batch's purchase, a sold part, or what
// is left of a batch.
struct TShareStockRow {
  enum class TKind { Purchase, Sale, Balance } Kind = TKind::Purchase;
  long long ItemID = 0;
  std::string ItemName;
  QDate P_Date;
  double P_Qty = 0, P_Amt = 0;
  QDate S_Date;
  double S_Qty = 0, S_Amt = 0;
  int Days = 0;
  double LTCG = 0, STCG = 0, P_AmtL = 0, S_AmtL = 0, P_AmtS = 0, S_AmtS = 0;
  double B_Qty = 0, B_Amt = 0;
};

// What a commodity still holds.
struct TShareSummaryRow {
  long long ItemID = 0;
  std::string ItemName;
  double Qty = 0, Amt = 0;
};

// A batch still held: what the next year opens with (a negative quantity
// after an oversale, then no value).
struct TShareHolding {
  long long ItemID = 0;
  std::string ItemName;
  QDate PDate;
  double Qty = 0, Amt = 0;
};

// The long-term or short-term gains of one part of the year.
struct TShareQuarterRow {
  std::string Type;  // "LTCG", "STCG"
  int Qtr = 0;
  std::string Period;  // "01/04/2024 To 15/09/2024"
  QDate From, To;
  double Purc = 0, Sale = 0, Profit = 0, Loss = 0;
};

struct TShareStock {
  std::vector<TShareBatch> sStock1;        // in the sorted order
  std::vector<TShareSoldPart> sStock2;   // in the order made
  std::vector<TShareStockRow> sStock;      // the detail statement
  std::vector<TShareSummaryRow> sShareSummary;
  std::vector<TShareHolding> sShareSummary1;
  std::vector<TShareQuarterRow> sShareQtr;  // LTCG quarters 1-4, then STCG
  double ShareOpeningValue = 0, ShareClosingValue = 0, TotalLTCG = 0, TotalSTCG = 0;
};

// The gains of the year that begins on 1 April fromYear.
TShareStock ComputeShareGains(TConnection& data, int fromYear);

// The share module's gains for the final accounts.
void InstallShareGains();

}  // namespace tarn
