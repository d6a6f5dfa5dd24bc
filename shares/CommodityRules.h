#pragma once
// The commodity master's rules: a commodity's opening lots (bought before the
// open year and still held), their checks, and what keeps a commodity's name
// unique and a used commodity in place.
#include <QDate>

#include <string>

#include "documents/ProductionRules.h"  // kQuantityMissing
#include "framework/DisplayFormat.h"

namespace tarn {

class TConnection;

extern const char* const kAmountMissing;     // "Amount Missing"
extern const char* const kCommodityExists;   // "This Commodity Already Exists"
extern const char* const kCommodityUsed;     // a commodity contract notes trade

// The purchase rate of a lot or a contract note's line: typed to three
// decimals and shown with all three, so a column of rates reads alike and a
// cost can be checked against its rate (10 at 123.456 is 1234.56).
inline constexpr int kShareRateDecimals = 3;
inline constexpr TFormat kShareRate{TFigure::Rate, "0.000"};

// A lot's cost: its quantity times its rate, to the paisa (halves to even).
double LotAmount(double qty, double rate);
// Why a lot may not be kept, empty when it may: a quantity and a cost above 0,
// bought before the year's first day.
std::string LotRefusal(double qty, double amount, const QDate& purchaseDate, const QDate& yearStart);
// Another commodity (not ownID) has the name, whatever its case.
bool CommodityNameTaken(TConnection& data, const std::string& name, long long ownID);
// Contract note lines trade the commodity.
bool CommodityUsed(TConnection& data, long long commodityID);

}  // namespace tarn
