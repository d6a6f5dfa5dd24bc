/*
 * Turns numbers and dates into display text and checks texts against the same rules. DisplayFigure
 * picks the path: balances get their side, plain figures the general number form, and the others
 * go through a picture from PictureOf, then the digits' rule, then the suffix. IsShapedAs runs
 * this backwards to a number and formats it again, so a change to DisplayFigure's order of steps
 * has to be matched there.
 */
#include "framework/DisplayFormat.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/GeneralFunction.h"
#include "platform/Rounding.h"

namespace tarn {

namespace {

const char* QuantityPicture(int decimals) {
  static const char* const pictures[] = {"0", "0.0", "0.00", "0.000"};
  // Both ends fall to three decimals: -1 and 7 give "0.000", 2 gives "0.00".
  return pictures[decimals < 0 ? 3 : std::min(decimals, 3)];
}

// The text after the number that a shape adds.
std::string SuffixOf(const TFormat& format, TShownIn where) {
  // A suffix of the format's own comes first, even an empty one, which then suppresses the "%" of
  // printed tax rates.
  if (format.suffix) return format.suffix;
  if (format.figure == TFigure::TaxRate && where == TShownIn::Print && !format.picture) return "%";
  return {};
}

std::string PlainNumber(double value) {
  if (value == 0) return "0";  // no "-0"
  return QString::number(value, 'g', 15).toStdString();
}

// The picture's text after its digits' rule.
std::string Digits(const std::string& picture, double value, TDigits digits) {
  const std::string text = FormatFloat(picture, value);
  switch (digits) {
    case TDigits::WholeWhenRound: {
      // Judged on the rounded text, not the value: 1234.999 gives "1234.999" rounded to "1235.00",
      // so it is written again without decimals as "1235"; 1500.5 gives "1500.50" and keeps them.
      const size_t point = text.find('.');
      if (point == std::string::npos || text.find_first_not_of('0', point + 1) != std::string::npos) return text;
      return FormatFloat(picture.substr(0, picture.find('.')), value);
    }
    case TDigits::Indian:
      // Compared as text, so an amount that rounds to zero, such as 0.004, is "Nil" as well.
      return text == FormatFloat(picture, 0) ? "Nil" : IndianGrouping(text);
    case TDigits::Picture:
    case TDigits::Plain:
      break;
  }
  return text;
}

}  // namespace

std::string PictureOf(const TFormat& format, TShownIn where) {
  // The layout's picture is tested before Plain, so it wins over both the digits' rule and the
  // figure's shape.
  if (format.picture) return format.picture;
  if (format.digits == TDigits::Plain) return {};
  switch (format.figure) {
    case TFigure::Money:
    case TFigure::Rate:
    case TFigure::Percent:
      return "0.00";
    case TFigure::Quantity:
      return QuantityPicture(format.decimals);
    case TFigure::TaxRate:
      return where == TShownIn::Screen ? "0.000" : "0.00";
    case TFigure::Whole:
      return "0";
    case TFigure::Text:
    case TFigure::Date:
    case TFigure::Balance:
      break;
  }
  return {};
}

std::string DisplayFigure(double value, const TFormat& format, TShownIn where) {
  // Balances have no picture and must leave here, or they would fall through to the plain number
  // and lose their side.
  if (format.figure == TFigure::Balance && !format.picture) return DisplayBalance(value);
  if (format.digits == TDigits::Plain && !format.picture) return PlainNumber(value) + SuffixOf(format, where);
  const std::string picture = PictureOf(format, where);
  if (picture.empty()) return PlainNumber(value);
  return Digits(picture, value, format.digits) + SuffixOf(format, where);
}

std::string DisplayMoney(double amount) { return FormatFloat("0.00", amount); }

std::string DisplayQuantity(double quantity, int decimals) { return FormatFloat(QuantityPicture(decimals), quantity); }

int ItemQuantityDecimals(const std::string& itemDesi) {
  // "2" gives 2; "", "7" and "10" give 3.
  return itemDesi.size() == 1 && itemDesi[0] >= '0' && itemDesi[0] <= '3' ? itemDesi[0] - '0' : 3;
}

std::string DisplayTaxRate(double rate, TShownIn where) { return DisplayFigure(rate, kTaxRate, where); }

std::string DisplayDate(const QDate& date) {
  return date.isValid() ? date.toString("dd/MM/yyyy").toStdString() : std::string();
}

std::string DisplayBalance(double balance) {
  const std::string size = DisplayMoney(std::fabs(balance));
  // Tested after rounding, so 0.001 is "0.00" with no side.
  if (size == "0.00") return size;
  return size + (balance > 0 ? " Dr" : " Cr");
}

bool IsShapedAs(const std::string& text, const TFormat& format, TShownIn where) {
  // Text and dates have no number to check, so whatever they hold passes.
  if (!format.IsNumber()) return true;
  std::string number = text;
  double sign = 1;
  auto strip = [&number](const std::string& tail) {
    if (number.size() < tail.size() || number.compare(number.size() - tail.size(), tail.size(), tail) != 0)
      return false;
    number.erase(number.size() - tail.size());
    return true;
  };
  if (format.figure == TFigure::Balance && !format.picture) {
    // A missing side is not refused here: "250.00" is formatted again as "250.00 Dr" and fails the
    // last comparison.
    if (strip(" Cr")) sign = -1;
    else strip(" Dr");
  }
  if (!SuffixOf(format, where).empty() && !strip(SuffixOf(format, where))) return false;
  if (format.digits == TDigits::Indian && number == "Nil") return DisplayFigure(0, format, where) == text;
  // Commas are dropped wherever they stand; wrong grouping shows up in the comparison, as
  // "1,180.00" for kMoney comes back as "1180.00".
  number.erase(std::remove(number.begin(), number.end(), ','), number.end());
  if (number.empty()) {
    // A picture whose zero section is blank shows a zero as nothing.
    return DisplayFigure(0, format, where) == text;
  }
  try {
    size_t used = 0;
    const double value = std::stod(number, &used);
    // stod stops at the first character it cannot read: "12.5x" uses 4 of 5 characters and is
    // refused.
    if (used != number.size()) return false;
    return DisplayFigure(sign * value, format, where) == text;
  } catch (const std::exception&) {
    // stod throws for a text with no number at its start, such as "Amount", and for one out of
    // range.
    return false;
  }
}

}  // namespace tarn
