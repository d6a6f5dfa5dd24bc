/*
 * The arithmetic and checks of a contract note, with no screen or database. A line's value from
 * ShareLineAmount goes through ShareLineNet, AddLine sums the result under its type, and
 * ShareNoteGross turns the sums into one signed due, whose size and wording come from ShareNoteNet
 * and ShareDueText. ShareNoteRefusal looks at the same sums before a save.
 */
#include "shares/ShareNoteRules.h"

#include "framework/GeneralFunction.h"
#include "platform/Rounding.h"

namespace tarn {

const char* const kCommodityDetailMissing = "Commodity Detail Missing";
const char* const kBuyerDetailMissing = "Buyer Detail Missing";
const char* const kSalerDetailMissing = "Saler Detail Missing";
const char* const kDueToBroker = "Due To Broker";
const char* const kDueFromBroker = "Due From Broker";
const char* const kNoDue = "No Due";

// AddLine compares with these same ids, so a new kind needs a branch there and a sign in
// ShareNoteGross.
const TShareLineType kShareLineTypes[6] = {
    {"B", "Buy"},           {"S", "Sale"},           {"DP", "Daily (Profit)"},
    {"DL", "Daily (Loss)"}, {"FP", "F & O (Profit)"}, {"FL", "F & O (Loss)"},
};

bool TradesCommodity(const std::string& type) { return type == "B" || type == "S"; }

double ShareLineAmount(double qty, double rate) { return R2(static_cast<long double>(qty) * rate); }

double ShareLineNet(const std::string& type, double amount, double brokerage, double otherExpenses, double stt) {
  const long double charges = static_cast<long double>(brokerage) + otherExpenses + stt;
  return R2(type == "S" ? amount - charges : amount + charges);
}

// A type that matches none is dropped without a word.
void TShareNoteFigures::AddLine(const std::string& type, double net) {
  if (type == "B") buy += net;
  else if (type == "S") sale += net;
  else if (type == "DP") dailyProfit += net;
  else if (type == "DL") dailyLoss += net;
  else if (type == "FP") foProfit += net;
  else if (type == "FL") foLoss += net;
}

double ShareNoteGross(const TShareNoteFigures& f) {
  const long double buySide = static_cast<long double>(f.buy) + f.buyExpenses;
  const long double saleSide = static_cast<long double>(f.sale) - f.saleExpenses;
  return R2(buySide - saleSide - f.dailyProfit + f.dailyLoss - f.foProfit + f.foLoss);
}

// The last branch also makes a plain 0 of a negative zero.
double ShareNoteNet(double gross) { return gross < 0 ? R2(-static_cast<long double>(gross)) : gross > 0 ? gross : 0; }

const char* ShareDueText(double gross) { return gross > 0 ? kDueToBroker : gross < 0 ? kDueFromBroker : kNoDue; }

std::string ShareNoteRefusal(const TShareNoteSave& note) {
  // Dates are compared as yyyyMMdd text, which sorts as the days do; an invalid date becomes empty
  // text, sorts before the year's start and is refused.
  const std::string day = note.date.isValid() ? note.date.toString("yyyyMMdd").toStdString() : "";
  if (day < note.yearStart.toString("yyyyMMdd").toStdString() || day > note.yearEnd.toString("yyyyMMdd").toStdString())
    return kInvalidDate;
  if (note.lines == 0) return kCommodityDetailMissing;
  if (note.figures.buyExpenses > 0 && note.figures.buy == 0) return kBuyerDetailMissing;
  if (note.figures.saleExpenses > 0 && note.figures.sale == 0) return kSalerDetailMissing;
  return {};
}

}  // namespace tarn
