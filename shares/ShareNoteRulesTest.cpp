/*
 * Tests the contract note's figures from a single line up to the reasons for refusing a save, and
 * the rules of an opening lot. Each test runs a table of cases through plain functions, so no
 * fixture is needed. Where one function feeds the next, the tests chain them too: the amount goes
 * into the line's total, and the gross due into the net and its text.
 */
#include "shares/ShareNoteRules.h"

#include <gtest/gtest.h>

#include "framework/GeneralFunction.h"
#include "shares/CommodityRules.h"

namespace tarn {
namespace {

TEST(ShareNoteRules, ALineIsItsValueWithItsChargesAddedOrForASaleTakenOff) {
  // The third case shows the order of rounding: 3 at 33.333 is 99.999, rounded to 100.00 before
  // the charges of 0.75 are added.
  struct TCase {
    const char* type;
    double qty, rate, brokerage, other, stt;
    double amount, net;
  } cases[] = {
      {"B", 100, 25.50, 10, 0, 2.55, 2550.00, 2562.55},
      {"S", 100, 25.50, 10, 0, 2.55, 2550.00, 2537.45},
      {"B", 3, 33.333, 0.5, 0.25, 0, 100.00, 100.75},  // 99.999 to the paisa
      {"DP", 0, 0, 0, 0, 0, 0, 0},
  };
  for (const TCase& c : cases) {
    const double amount = ShareLineAmount(c.qty, c.rate);
    EXPECT_DOUBLE_EQ(amount, c.amount) << c.type << " " << c.qty << " at " << c.rate;
    EXPECT_DOUBLE_EQ(ShareLineNet(c.type, amount, c.brokerage, c.other, c.stt), c.net) << c.type;
  }
  // A profit or loss line is its amount with whatever charges it still has.
  EXPECT_DOUBLE_EQ(ShareLineNet("FL", 1000, 5, 0, 0), 1005);
}

// The box agrees with the broker's ledger: he is owed the buys and their
// expenses and owes the sales net of theirs; a profit he owes lowers the due,
// a loss he is owed raises it.
TEST(ShareNoteRules, TheDueIsWhatTheBrokersLedgerSays) {
  // In the first case the buy side is 2562.55 + 5 = 2567.55 and the sale side 2537.45 - 5 =
  // 2532.45, which leaves 35.10 due to the broker. In the fourth a buy of 500 less a profit of 800
  // gives -300, so the sign turns and the broker owes.
  struct TCase {
    const char* what;
    TShareNoteFigures figures;
    double gross, net;
    const char* text;
  } cases[] = {
      {"buy and sale with their expenses", {.buy = 2562.55, .sale = 2537.45, .buyExpenses = 5, .saleExpenses = 5},
       35.10, 35.10, kDueToBroker},
      {"a daily profit alone", {.dailyProfit = 1000}, -1000, 1000, kDueFromBroker},
      {"a daily loss alone", {.dailyLoss = 1000}, 1000, 1000, kDueToBroker},
      {"futures profit over a buy", {.buy = 500, .foProfit = 800}, -300, 300, kDueFromBroker},
      {"futures loss and a sale", {.sale = 400, .foLoss = 150}, -250, 250, kDueFromBroker},
      {"nothing due", {.buy = 100, .sale = 100}, 0, 0, kNoDue},
  };
  for (const TCase& c : cases) {
    const double gross = ShareNoteGross(c.figures);
    EXPECT_DOUBLE_EQ(gross, c.gross) << c.what;
    EXPECT_DOUBLE_EQ(ShareNoteNet(gross), c.net) << c.what;
    EXPECT_STREQ(ShareDueText(gross), c.text) << c.what;
  }
  // The nets all differ, so a sum kept under the wrong type would change the result of 53.
  TShareNoteFigures lines;
  for (auto [type, net] : {std::pair{"B", 100.0}, {"S", 40.0}, {"DP", 7.0}, {"DL", 2.0}, {"FP", 3.0}, {"FL", 1.0},
                           {"X", 999.0}})
    lines.AddLine(type, net);
  EXPECT_DOUBLE_EQ(ShareNoteGross(lines), 100 - 40 - 7 + 2 - 3 + 1);  // an unknown type counts nowhere
}

TEST(ShareNoteRules, ANoteIsRefusedOutsideTheYearWithoutLinesOrWithExpensesOfASideItHasNot) {
  const QDate start(2024, 4, 1), end(2025, 3, 31);
  // Both ends of the year belong to it: the note of 31 March 2025 gets past the date check and is
  // refused for its lines, and that of 1 April 2024 can be saved. The last case shows that a note
  // with neither buy nor sale passes when it has no expenses.
  struct TCase {
    QDate date;
    int lines;
    TShareNoteFigures figures;
    std::string refusal;
  } cases[] = {
      {QDate(2025, 4, 1), 1, {.buy = 10}, kInvalidDate},
      {QDate(2024, 3, 31), 1, {.buy = 10}, kInvalidDate},
      {QDate(), 1, {.buy = 10}, kInvalidDate},
      {QDate(2025, 3, 31), 0, {}, kCommodityDetailMissing},
      {QDate(2024, 4, 1), 1, {.sale = 10, .buyExpenses = 5}, kBuyerDetailMissing},
      {QDate(2024, 4, 1), 1, {.buy = 10, .saleExpenses = 5}, kSalerDetailMissing},
      {QDate(2024, 4, 1), 2, {.buy = 10, .sale = 5, .buyExpenses = 5, .saleExpenses = 5}, ""},
      {QDate(2024, 6, 1), 1, {.dailyProfit = 10}, ""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ShareNoteRefusal({c.date, start, end, c.lines, c.figures}), c.refusal) << c.date.toString().toStdString();
}

TEST(CommodityRules, ALotIsBoughtBeforeTheYearWithAQuantityAndACost) {
  EXPECT_DOUBLE_EQ(LotAmount(10, 123.456), 1234.56);
  EXPECT_DOUBLE_EQ(LotAmount(3, 33.333), 100.00);
  const QDate start(2024, 4, 1);
  // A lot's date rule is the reverse of a note's: the day before the year starts is accepted and
  // the first day itself refused. Quantities of 0 and -1 get the same answer.
  struct TCase {
    double qty, amount;
    QDate date;
    std::string refusal;
  } cases[] = {
      {10, 1234.56, QDate(2024, 3, 31), ""},
      {10, 1234.56, QDate(2024, 4, 1), kInvalidDate},
      {10, 1234.56, QDate(), kInvalidDate},
      {0, 1234.56, QDate(2024, 3, 31), kQuantityMissing},
      {-1, 1234.56, QDate(2024, 3, 31), kQuantityMissing},
      {10, 0, QDate(2024, 3, 31), kAmountMissing},
  };
  for (const TCase& c : cases) EXPECT_EQ(LotRefusal(c.qty, c.amount, c.date, start), c.refusal) << c.qty;
}

}  // namespace
}  // namespace tarn
