#pragma once
// The one place where a figure becomes text: grids, total boxes, labels,
// print-data writers and exports all ask here, so an amount, a quantity or a
// GST rate looks the same wherever it shows in one context.
//
// Shapes by what the figure is and where it shows:
//   amounts       "0.00" everywhere, no grouping
//   quantities    "0.000", or with the item's decimals (0 to 3)
//   price rates   "0.00"
//   GST rates     screen "0.000", print "0.00%", export "0.00"
//   percentages   "0.00"
//   whole numbers "0"
//   dates         "dd/MM/yyyy"
//   balances      "1180.00 Dr", "250.00 Cr", "0.00"
// A screen, print or file layout that fixes its own picture (the footer's
// "0", "00.00 %" on the GST slabs) gives it as the format's picture (and
// suffix), used as it stands. The shapes print and the files use beyond
// these are named below (statements, the tax summary, the portals' files,
// the plain numbers of print lines and CSV files).
#include <QDate>

#include <string>

namespace tarn {

enum class TFigure { Text, Money, Quantity, Rate, TaxRate, Percent, Whole, Date, Balance };

enum class TShownIn { Screen, Print, Export };

// How the digits are written once the picture has been applied.
enum class TDigits {
  Picture,         // as the picture gives them
  Plain,           // the general form instead of a picture: up to 15 significant digits,
                   // no trailing zeros, no grouping (5, 12.5, 0.125)
  WholeWhenRound,  // the picture, but without its decimals when they are all zeros (1500, 1500.50)
  Indian,          // the picture grouped the Indian way (12,34,567.50), and a zero as "Nil"
};

struct TFormat {
  TFigure figure = TFigure::Text;
  // A picture of the layout's own, as FormatFloat takes it; null: the shape above.
  const char* picture = nullptr;
  // Quantities: the item's decimals; below 0 the usual three.
  int decimals = -1;
  // A text after the number (" %" of the GST slabs); null: the shape's own.
  const char* suffix = nullptr;
  TDigits digits = TDigits::Picture;

  bool IsNumber() const { return figure != TFigure::Text && figure != TFigure::Date; }
};

inline constexpr TFormat kText{};
inline constexpr TFormat kMoney{TFigure::Money};
inline constexpr TFormat kQuantity{TFigure::Quantity};
inline constexpr TFormat kRate{TFigure::Rate};
inline constexpr TFormat kTaxRate{TFigure::TaxRate};
inline constexpr TFormat kPercent{TFigure::Percent};
inline constexpr TFormat kWhole{TFigure::Whole};
inline constexpr TFormat kDate{TFigure::Date};
inline constexpr TFormat kBalance{TFigure::Balance};
// A money figure with the layout's own picture ("0", "#,##0.00").
constexpr TFormat MoneyAs(const char* picture) { return TFormat{TFigure::Money, picture}; }
constexpr TFormat QuantityOf(int decimals) { return TFormat{TFigure::Quantity, nullptr, decimals}; }
// A figure in the general form (the print lines' quantities and rates, CSV files).
constexpr TFormat PlainOf(TFigure figure, const char* suffix = nullptr) {
  return TFormat{figure, nullptr, -1, suffix, TDigits::Plain};
}
// A number in the general form, whatever it counts.
inline constexpr TFormat kPlain = PlainOf(TFigure::Text);

// Statement amounts in print: Indian grouping, a zero as "Nil" (12,34,567.50).
inline constexpr TFormat kStatementAmount{TFigure::Money, nullptr, -1, nullptr, TDigits::Indian};
// The tax summary of a printed bill: three decimals and "%" (2.500%, 18.000%).
inline constexpr TFormat kTaxSummaryRate{TFigure::TaxRate, "0.000", -1, "%"};
// The cess, additional cess and TCS rows of a printed bill: plain, then " %" (5 %, 0.25 %).
inline constexpr TFormat kPlainTaxRate = PlainOf(TFigure::TaxRate, " %");
// The portals' JSON files: two decimals, none when both are zeros; amounts
// 1500, 1500.50, rates 18, 2.50, 0.25, quantities 12, 12.500.
inline constexpr TFormat kPortalAmount{TFigure::Money, nullptr, -1, nullptr, TDigits::WholeWhenRound};
inline constexpr TFormat kPortalRate{TFigure::TaxRate, nullptr, -1, nullptr, TDigits::WholeWhenRound};
inline constexpr TFormat kPortalQuantity{TFigure::Quantity, nullptr, 3, nullptr, TDigits::WholeWhenRound};
// The GSTR-1 HSN summary's quantities, which the portal takes to two
// decimals: 12, 12.50.
inline constexpr TFormat kPortalHsnQuantity{TFigure::Quantity, nullptr, 2, nullptr, TDigits::WholeWhenRound};

// The FormatFloat picture of a number format ("" for text, dates, balances
// and plain numbers, which are not pictures); a suffix such as the print's
// "%" is not part of it, nor are the digits' extra rules.
std::string PictureOf(const TFormat& format, TShownIn where = TShownIn::Screen);

// The figure as text in its shape; Text gives the plain number.
std::string DisplayFigure(double value, const TFormat& format, TShownIn where = TShownIn::Screen);

std::string DisplayMoney(double amount);                        // 1180 -> "1180.00"
std::string DisplayQuantity(double quantity, int decimals = 3);  // 12.5 -> "12.500"
// The decimals an item's quantities keep on its bills: its ItemDesi "0" to
// "3", three for any other value (empty, the item master's default).
int ItemQuantityDecimals(const std::string& itemDesi);
std::string DisplayTaxRate(double rate, TShownIn where);        // 2.5 -> "2.500", "2.50%", "2.50"
std::string DisplayDate(const QDate& date);                     // "dd/MM/yyyy"; empty for no date
// A balance with its side: positive Dr, negative Cr, zero "0.00".
std::string DisplayBalance(double balance);

// Whether text is what DisplayFigure gives for some value in format (used by
// the checks that every figure on a screen shows its shape).
bool IsShapedAs(const std::string& text, const TFormat& format, TShownIn where = TShownIn::Screen);

}  // namespace tarn
