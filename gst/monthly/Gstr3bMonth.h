#pragma once
// The GSTR-3B of one month, without widgets: every cell of tables 3.1, 4, 5
// and 6.1 from the month's documents and vouchers and its utilization row,
// the inter-state supplies of table 3.2 per state, and whether it computed
// or why it refused. A computation writes the month's transitional and total
// credit into its utilization row.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "gst/monthly/MonthTax.h"
#include "platform/Connection.h"
#include "platform/DataSet.h"

namespace tarn {

class TConnection;
// What a bill's placement asks of its party, and of the parties by their keys;
// the bills as the return reads them, and the sums of their lines.
struct TGstr3bParty;
struct TGstr3bParties;
struct TGstr3bBills;
struct TReturnLines;

extern const char* const kUtilizationBeforeForm3B;  // "Before Fill Form-3B, you must adjust Utilization ..."
extern const char* const kUtilizationBeforeYearForm3B;  // "Before View Form-3B, ..."
extern const char* const kReverseChargeCompulsory;  // "Compulsory To Calculate Reverse Charge ..."
extern const char* const kReverseChargeRegenerate;  // "you generated reverse charge bill but than also ..."

// One state's row of table 3.2: taxable value and IGST + CGST + SGST.
struct TGstr3bStateRow {
  std::string StateID, StateName;
  double Amount = 0, Tax = 0;
};

// A reader carried by the year's own passes over the sale bills and their
// lines, for a computation that reads them beside the return (the annual
// return's pick-up) and so reads them once: the bills the year reads, in the
// order of their keys, and every line of the table in its order, each row
// with the reader's own columns after the return's (from column first).
// Taken only by the year of the open firm-year; taken is set once both
// passes carried it. The lines are read on a thread of their own, beside the
// bills, where the file allows it: line touches nothing bill does, and starts
// afresh after linesAfresh (the pass over the lines may start again on the
// connection itself); a line's row begins with its d.ParentID and d.Gross.
// meanwhile, where given, reads on the connection while the lines are read,
// after the bills; it has run once taken is set. The reader's caller may hold
// a transaction that has written, but none of the tables the year reads.
struct TGstr3bSaleRider {
  std::string billColumns, lineColumns;  // of trn_Sale as "b", of trn_SaleDetail as "d"
  std::function<void(const TRowView& row, int first)> bill, line;
  std::function<void()> linesAfresh, meanwhile;
  bool taken = false;
};

// The cells of the return in their fixed order: 31a1..31e5, 4a11..4a54,
// 4b11..4b24, 4c1..4c4, 4d11..4d24, 5a1, 5a2, 5b1, 5b2, 61a1..61d9.
const std::vector<std::string>& Gstr3bCellNames();

// The placement of a bill by its invoice type in table 3.1: 'a', 'b' (zero
// rated), 'c' (nil and exempt), 'e' (non-GST), or 0 for a bill of the VAT
// period. Sale bills of the exports "WEXP" and "ZERO" and of the SEZ supplies
// "SEZ" and "WSEZ" are zero rated; a deemed export ("EXP") is not. Job-work
// and service bills are zero rated only as "ZERO".
char Gstr3bRowOfBill(std::string_view invType, bool saleBill);
// Whether an untaxed line of such a bill is a zero-rated value of its row
// (else nil rated or, for "NGST", non-GST).
bool Gstr3bUntaxedLineZeroRated(std::string_view invType, bool saleBill);

class TGstr3bMonth {
 public:
  enum class TOutcome { Computed, NoUtilization, ReverseChargePending };

  explicit TGstr3bMonth(TConnection* data = nullptr);
  // The year's computation carries sales through its passes; a month's leaves it.
  void CarrySales(TGstr3bSaleRider* sales) { sales_ = sales; }

  // month 1-12 of the open financial year, or 0 for the whole year (from the
  // start of GST, its credit brought forward from its first GST month, no
  // utilization row written). Refused, every cell stays as it was.
  TOutcome Compute(int month);
  bool Computed() const { return outcome_ == TOutcome::Computed; }
  TOutcome Outcome() const { return outcome_; }
  // The refusal's message; empty after a computation.
  const std::string& Refusal() const { return refusal_; }

  // A cell by its name ("31a1"); throws std::out_of_range for another name.
  double Cell(const std::string& name) const { return cells_.at(name); }
  const std::map<std::string, double>& Cells() const { return cells_; }

  int PeriodNo = 0, PeriodYear = 0;
  double TranCreditCGST = 0, TranCreditSGST = 0;
  // Table 3.2: supplies to unregistered persons, composition dealers and UIN holders.
  std::vector<TGstr3bStateRow> qUR, qCP, qUIN;

 private:
  double& C(const std::string& name) { return cells_.at(name); }
  // The steps of a computation, in their order.
  TGstr3bBills ReadBills(const TGstr3bParties& parties, TGstr3bSaleRider* sales);
  void OutwardSupplies(const TGstr3bBills& bills, const TReturnLines& lines);
  void InwardSupplies(const TGstr3bParties& parties, const TGstr3bBills& bills, const TReturnLines& lines);
  void TaxJournals();
  void PaymentOfTax(const TTaxHeads& broughtForward);
  // A bill into table 3.2 when it is inter-state to an unregistered person or a composition dealer.
  void ListInterState(std::string_view cashState, std::string_view cashGSTIN, const TGstr3bParty& party, double value,
                      double tax, bool saleBill);
  void AddToStateList(std::vector<TGstr3bStateRow>& list, const std::string& state, double value, double tax);
  std::string ReverseChargeRefusal();

  TConnection& data_;
  std::map<std::string, double> cells_;
  std::map<std::string, std::string> stateNames_;
  TOutcome outcome_ = TOutcome::NoUtilization;
  std::string refusal_;
  TGstr3bSaleRider* sales_ = nullptr;
};

// The year's GSTR-3B: the month's computation over the whole year.
class TGstr3bYear : public TGstr3bMonth {
 public:
  using TGstr3bMonth::TGstr3bMonth;
  TOutcome Compute() { return TGstr3bMonth::Compute(0); }
};

}  // namespace tarn
