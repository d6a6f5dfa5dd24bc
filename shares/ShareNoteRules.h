#pragma once
// A broker's contract note: its lines (buys and sales of a commodity, daily
// and futures-and-options profits and losses), each line's total, and what
// the note leaves due to or from the broker, as the broker's ledger has it.
#include <QDate>

#include <string>
#include <vector>

#include "documents/SaleBillRules.h"  // kSelectPartyFirst

namespace tarn {

extern const char* const kCommodityDetailMissing;  // "Commodity Detail Missing"
extern const char* const kBuyerDetailMissing;      // "Buyer Detail Missing"
extern const char* const kSalerDetailMissing;      // "Saler Detail Missing"
extern const char* const kDueToBroker;             // "Due To Broker"
extern const char* const kDueFromBroker;           // "Due From Broker"
extern const char* const kNoDue;                   // "No Due"

struct TShareLineType {
  const char* id;
  const char* description;
};
// The six kinds of line, in the order the type list offers them.
extern const TShareLineType kShareLineTypes[6];
// Buys and sales trade a commodity with charges; profit and loss lines carry only their amount.
bool TradesCommodity(const std::string& type);

// A line's value: quantity times rate, to the paisa (halves to even).
double ShareLineAmount(double qty, double rate);
// A line's total: a sale less its charges, every other line with them.
double ShareLineNet(const std::string& type, double amount, double brokerage, double otherExpenses, double stt);

// The totals of a note's lines by type, and its expenses.
struct TShareNoteFigures {
  double buy = 0, sale = 0, dailyProfit = 0, dailyLoss = 0, foProfit = 0, foLoss = 0;
  double buyExpenses = 0, saleExpenses = 0;  // Add1..Add3, Less1..Less3
  void AddLine(const std::string& type, double net);
};
// Signed due of the note, positive when the firm owes the broker: the buys
// with their expenses less the sales net of theirs, a profit (the broker
// owes it) less and a loss more.
double ShareNoteGross(const TShareNoteFigures& f);
// The due without its sign.
double ShareNoteNet(double gross);
// What the due box says of a due.
const char* ShareDueText(double gross);

struct TShareNoteSave {
  QDate date, yearStart, yearEnd;
  int lines = 0;
  TShareNoteFigures figures;
};
// Why the note may not be saved, empty when it may.
std::string ShareNoteRefusal(const TShareNoteSave& note);

}  // namespace tarn
