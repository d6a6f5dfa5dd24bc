#pragma once
// The rice mill's statements over the open firm-year file: the paddy bought
// and the general payments of a month with the market fee due on them, and
// the stock registers of the five rice groups (the B register by line or by
// day, its yield statement, and the C register by day, per group). One reader
// gathers a period's lines of the five groups; the statements are worked out
// from what it read, every sum rounded to two decimals (ties to even) after
// each addition.
#include <QDate>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Connection.h"

namespace tarn {

// The groups an item's RiceGrp names, in the order their columns stand:
// paddy is the raw material, the other four are what milling makes.
enum TRiceGroup : int { kPaddy = 0, kRice, kBroken, kBran, kParam };
inline constexpr int kRiceGroups = 5;
using TByRiceGroup = std::array<double, kRiceGroups>;

// "Paddy", "Rice", "Broken", "Bran", "Param".
const char* RiceGroupName(int group);
// The suffix of a group's columns: "P", "R", "BR", "B", "PM".
const char* RiceGroupSuffix(int group);
// The group an item's RiceGrp names, compared exactly; -1 for "Other", none or anything else.
int RiceGroupOf(const std::string& riceGrp);

// Milling counts the products at 76 parts in 100 of the paddy: paddy issued
// beyond that is unaccounted milling (U/M).
inline constexpr double kMillingYieldPercent = 76;

// The seller or buyer of a document as the statements judge it: for a cash
// account the party typed on the bill, else the account. A document whose
// account is missing has neither GSTIN nor state.
struct TRiceParty {
  std::string gstin, stateID, name, city;
  bool Dealer() const { return !gstin.empty(); }  // a farmer has no GSTIN
};

// A purchase or sale line of a bill (returns are never read).
struct TRiceLine {
  QDate date;
  int group = -1;  // -1: an item outside the five groups
  double quantity = 0, net = 0;
  std::string billNo;
  TRiceParty party;
};

// A production line that counts: paddy issued into milling, or one of the
// four products received from it. Every other direction is left out.
struct TMillingLine {
  QDate date;
  int group = kPaddy;
  double quantity = 0;
};

// A general payment voucher with the paid account's own GSTIN.
struct TRicePayment {
  QDate date;
  double net = 0;
  std::string gstin;
};

struct TRiceMovements {
  TByRiceGroup openings{};  // the stock of each group before the period
  std::vector<TRiceLine> purchases, sales;
  std::vector<TMillingLine> milling;
};

class TRiceMillReader {
 public:
  // data: the open firm-year file; openYearID: the year whose opening stock
  // counts; isCash: whether an account is a cash account.
  TRiceMillReader(TConnection& data, int openYearID, std::function<bool(int accountID)> isCash);

  // The lines dated from..to (both included) in the order stored, and the
  // openings: the year's opening stock above 0, with the purchases and the
  // products received before from, less the paddy milled and the sales before it.
  TRiceMovements Read(const QDate& from, const QDate& to) const;
  // The purchase lines alone (no returns) dated from..to.
  std::vector<TRiceLine> Purchases(const QDate& from, const QDate& to) const;
  // The general payments (not the tax payments, not receipts) dated from..to.
  std::vector<TRicePayment> GeneralPayments(const QDate& from, const QDate& to) const;

 private:
  std::vector<TRiceLine> Lines(const char* bills, const char* lines, const char* flag, const QDate& from,
                               const QDate& to) const;
  TByRiceGroup Openings(const QDate& from) const;
  TConnection& data_;
  int yearID_;
  std::function<bool(int)> isCash_;
};

// The market fee rates of the installation, oldest first.
class TMarketFeeRates {
 public:
  explicit TMarketFeeRates(TConnection& system);
  // The rate of the latest date not after day (of two on that date the one
  // entered last); 0 before the first date.
  double RateOn(const QDate& day) const;

 private:
  std::vector<std::pair<QDate, double>> rates_;
};

// ---- The AMC purchase statement: a row per day with a paddy purchase or a
// general payment. Market: the GSTIN is not empty; direct: it is.
struct TAMCDay {
  QDate date;
  double MQty = 0, DQty = 0, TQty = 0, MAmt = 0, DAmt = 0, TAmt = 0;
  double FeeRate = 0, MFee = 0, DFee = 0, TFee = 0, MPay = 0, DPay = 0, TPay = 0;
};
// The fee is worked out once per day on the day's amount of each kind.
std::vector<TAMCDay> AMCStatement(const std::vector<TRiceLine>& purchases, const std::vector<TRicePayment>& payments,
                                  const std::function<double(const QDate&)>& rateOn);

// ---- The B register: the opening row, then a row per line (detail) or per
// day (summary), each opening at the previous row's closing.
struct TBRegisterRow {
  QDate date;
  bool openingRow = false;  // the row of the openings (detail mode: keyed before every date)
  bool hasOpening = false;  // the first row that is no opening row shows no opening
  TByRiceGroup opening{}, purchase{}, production{}, sale{}, closing{};
  double farmer = 0, dealer = 0;
  std::string name, city, billNo, saleBillNo;
};
std::vector<TBRegisterRow> BRegister(const TRiceMovements& period, const QDate& from, bool detail);

// The yield statement of a register: the paddy milled, and what came of it.
struct TProductYield {
  double sales = 0, opening = 0, purchase = 0, closing = 0, production = 0, yield = 0;
};
struct TYieldStatement {
  double opening = 0, purchase = 0, sales = 0, closing = 0, unaccounted = 0, milling = 0;
  // Rice, broken, param and bran, in the statement's order.
  std::array<TProductYield, 4> products;
};
// The products in the statement's order.
inline constexpr std::array<int, 4> kYieldProducts = {kRice, kBroken, kParam, kBran};
// Nothing without rows; withUnaccounted: Yield-1 (U/M at 76 %), else Yield-2.
std::optional<TYieldStatement> Yield(const std::vector<TBRegisterRow>& rows, bool withUnaccounted);

// ---- The C register: per group a row per day; purchases and the products'
// sales split by the party's state (in the firm's state or another; a blank
// state is another), paddy purchases also by farmer or dealer.
struct TCRegisterRow {
  QDate date;
  bool hasOpening = false;
  double opening = 0;
  double farmerIn = 0, dealerIn = 0, farmerOut = 0, dealerOut = 0, purchaseTotal = 0;  // paddy
  double milling = 0, sales = 0;                                                       // paddy
  double purchaseIn = 0, purchaseOut = 0, production = 0, saleIn = 0, saleOut = 0;     // products
  double closing = 0;
};
std::array<std::vector<TCRegisterRow>, kRiceGroups> CRegister(const TRiceMovements& period, const QDate& from,
                                                               const std::string& firmStateID);

// From not before the year, To not after it, From not after To, neither empty.
bool ValidRicePeriod(const QDate& from, const QDate& to, const QDate& yearStart, const QDate& yearEnd);
// The first and last day of calendar month (1-12) among the days of the year
// that starts on yearStart: a year of April to March, or a rice mill's of
// November to October.
std::pair<QDate, QDate> MonthOfYear(int month, const QDate& yearStart);

}  // namespace tarn
