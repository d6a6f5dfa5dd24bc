#include "framework/GeneralFunction.h"

#include <QLocale>
#include <QString>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

// R2/R3 reproduce the documents' figures only with the x87 80-bit format.
static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended format");

namespace tarn {
namespace {

// ---- Exact decimal rounding ------------------------------------------------
// A decimal number as text: (-)digits x 10^exponent, digits without leading or
// trailing zeros; no digits means zero. Rounding works on these digits only, so
// 2.675 is a tie even though its binary value is a little below it.
struct TDecimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
  bool IsZero() const { return digits.empty(); }
};

enum class TTie { AwayFromZero, TowardPlusInfinity };

void Normalize(TDecimal& d) {
  size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    d.digits.clear();
    d.exponent = 0;
    return;
  }
  d.digits.erase(0, lead);
  size_t last = d.digits.find_last_not_of('0');
  d.exponent += static_cast<int>(d.digits.size() - 1 - last);
  d.digits.erase(last + 1);
}

// The value's shortest general text with at most 15 significant digits (what
// "%.15g" shows), read without the locale. value must be finite.
TDecimal ShortestDecimal(double value) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  std::string_view s(buf, static_cast<size_t>(res.ptr - buf));  // "-d.dddddddddddddde+xx"
  TDecimal d;
  if (!s.empty() && s.front() == '-') {
    d.negative = true;
    s.remove_prefix(1);
  }
  size_t e = s.find('e');
  for (char c : s.substr(0, e))
    if (c != '.') d.digits.push_back(c);
  int exp10 = 0;
  std::string_view es = s.substr(e + 1);
  if (!es.empty() && es.front() == '+') es.remove_prefix(1);
  std::from_chars(es.data(), es.data() + es.size(), exp10);
  d.exponent = exp10 - static_cast<int>(d.digits.size() - 1);
  Normalize(d);
  return d;
}

// Rounds d to a multiple of 10^digit.
void RoundAt(TDecimal& d, int digit, TTie tie) {
  if (d.IsZero()) return;
  const long long cut = static_cast<long long>(digit) - d.exponent;  // digits to drop
  if (cut <= 0) return;
  const long long len = static_cast<long long>(d.digits.size());
  if (cut > len) {  // below a tenth of 10^digit: nothing to round up
    d.digits.clear();
    Normalize(d);
    return;
  }
  const size_t keep = static_cast<size_t>(len - cut);
  const char first = d.digits[keep];
  const bool restNonZero = d.digits.find_first_not_of('0', keep + 1) != std::string::npos;
  const bool tieUp = tie == TTie::AwayFromZero || !d.negative;
  const bool up = first > '5' || (first == '5' && (restNonZero || tieUp));
  std::string kept = d.digits.substr(0, keep);
  if (up) {
    size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0)
      kept.insert(kept.begin(), '1');
    else
      ++kept[i - 1];
  }
  d.digits = kept;
  d.exponent = digit;
  Normalize(d);
}

// The double nearest the decimal. The 15-digit text of a value near the
// largest double can lie beyond it; a finite value stays finite.
double ToDouble(const TDecimal& d) {
  if (d.IsZero()) return 0.0;
  std::string text = (d.negative ? "-" : "") + d.digits + "e" + std::to_string(d.exponent);
  double v = 0.0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  if (res.ec == std::errc::result_out_of_range) {
    v = d.exponent < 0 ? 0.0 : d.negative ? -DBL_MAX : DBL_MAX;
  }
  return v;
}

double ParseDouble(const std::string& text) {
  double v = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// The double nearest 10^digit, read from its decimal text so that 10^-2 is
// exactly the double a literal 0.01 gives.
double NearestPow10(int digit) {
  constexpr int kSpan = 30;
  static const std::array<double, 2 * kSpan + 1> table = [] {
    std::array<double, 2 * kSpan + 1> t{};
    for (int k = -kSpan; k <= kSpan; ++k) t[k + kSpan] = ParseDouble("1e" + std::to_string(k));
    return t;
  }();
  if (digit >= -kSpan && digit <= kSpan) return table[digit + kSpan];
  if (digit > 400) return HUGE_VAL;
  if (digit < -400) return 0.0;
  return ParseDouble("1e" + std::to_string(digit));
}

// ---- Words -----------------------------------------------------------------

// The program's word table.
std::string_view WordOf(std::string_view pair) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 27> kWords{{
      {"01", "One"},      {"02", "Two"},       {"03", "Three"},     {"04", "Four"},
      {"05", "Five"},     {"06", "Six"},       {"07", "Seven"},     {"08", "Eight"},
      {"09", "Nine"},     {"10", "Ten"},       {"11", "Eleven"},    {"12", "Twelve"},
      {"13", "Thirteen"}, {"14", "Fourteen"},  {"15", "Fifteen"},   {"16", "Sixteen"},
      {"17", "Seventeen"}, {"18", "Eighteen"}, {"19", "Nineteen"},  {"20", "Twenty"},
      {"30", "Thirty"},   {"40", "Forty"},     {"50", "Fifty"},     {"60", "Sixty"},
      {"70", "Seventy"},  {"80", "Eighty"},    {"90", "Ninety"},
  }};
  for (const auto& [key, word] : kWords)
    if (key == pair) return word;
  return {};
}

// Words of a two-digit pair, each followed by a blank, then the unit and a blank.
std::string TwoDigitWords(std::string_view pair, std::string_view unit) {
  if (pair == "00") return {};
  std::string out;
  std::string_view word = WordOf(pair);
  if (!word.empty()) {
    out = word;
  } else {
    const char tens[] = {pair[0], '0', '\0'};
    const char units[] = {'0', pair[1], '\0'};
    out = std::string(WordOf(tens)) + " " + std::string(WordOf(units));
  }
  out += ' ';
  if (!unit.empty()) {
    out += unit;
    out += ' ';
  }
  return out;
}

// Words of a whole number given as its digits. The crore part is read from
// fixed positions while it has two digits; beyond that (100 crore and more) it
// is the number of crores, itself spelled the same way.
std::string WholeWords(std::string digits) {
  size_t lead = digits.find_first_not_of('0');
  digits.erase(0, lead == std::string::npos ? digits.size() : lead);
  if (digits.size() < 9) digits.insert(0, 9 - digits.size(), '0');
  const std::string_view d(digits);
  const std::string_view crore = d.substr(0, d.size() - 7);
  const std::string_view rest = d.substr(d.size() - 7);
  std::string out = crore.size() == 2 ? TwoDigitWords(crore, "Crore")
                                      : WholeWords(std::string(crore)) + "Crore ";
  out += TwoDigitWords(rest.substr(0, 2), "Lacs");
  out += TwoDigitWords(rest.substr(2, 2), "Thousand");
  const char hundreds[] = {'0', rest[4], '\0'};
  out += TwoDigitWords(hundreds, "Hundred");
  out += TwoDigitWords(rest.substr(5, 2), "");
  return out;
}

// ---- UTF-8 -----------------------------------------------------------------

// Byte length of the code point starting at s[i]; a malformed byte counts as
// one character on its own.
size_t CodePointLength(const std::string& s, size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
  if (i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

size_t CodePointCount(const std::string& s) {
  size_t count = 0;
  for (size_t i = 0; i < s.size(); i += CodePointLength(s, i)) ++count;
  return count;
}

// Byte offset of the first n code points.
size_t PrefixBytes(const std::string& s, size_t n) {
  size_t i = 0;
  while (n > 0 && i < s.size()) {
    i += CodePointLength(s, i);
    --n;
  }
  return i;
}

bool IsAsciiLetter(const std::string& s, size_t i, size_t len) {
  const char c = s[i];
  return len == 1 && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
}

bool IsAsciiDigit(const std::string& s, size_t i, size_t len) {
  return len == 1 && s[i] >= '0' && s[i] <= '9';
}

// Keeps the code points accept takes; the others become replacement (dropped
// when it is empty).
template <typename Accept>
std::string FilterText(const std::string& text, Accept accept, std::string_view replacement) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const size_t len = CodePointLength(text, i);
    if (accept(text, i, len))
      out.append(text, i, len);
    else
      out.append(replacement);
    i += len;
  }
  return out;
}

// Trim as the program's texts know it: every control character and blank.
std::string_view Trimmed(std::string_view s) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

enum class TPadSide { Left, Right, Center };

std::string Pad(const std::string& text, int width, char fill, TPadSide side) {
  const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
  if (Trimmed(text).empty()) return std::string(w, ' ');
  const size_t length = CodePointCount(text);
  if (length >= w) return text.substr(0, PrefixBytes(text, w));
  const size_t missing = w - length;
  const size_t before = side == TPadSide::Left ? missing : side == TPadSide::Right ? 0 : missing / 2;
  return std::string(before, fill) + text + std::string(missing - before, fill);
}

}  // namespace

// ---- Numbers -------------------------------------------------------------

std::string FormatFloat(const std::string& pattern, double value) {
  std::string intPlaces, fracPlaces;
  bool point = false, grouping = false;
  for (char c : pattern) {
    if (c == '0' || c == '#') {
      (point ? fracPlaces : intPlaces).push_back(c);
    } else if (c == '.' && !point) {
      point = true;
    } else if (c == ',' && !point) {
      grouping = true;
    } else {
      throw std::invalid_argument("FormatFloat: unsupported picture \"" + pattern + "\"");
    }
  }
  if (intPlaces.empty() && fracPlaces.empty())
    throw std::invalid_argument("FormatFloat: picture without digits \"" + pattern + "\"");

  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

  // Integer digits shown at least: from the leftmost '0' to the point.
  const size_t firstZero = intPlaces.find('0');
  const size_t minInt = firstZero == std::string::npos ? 0 : intPlaces.size() - firstZero;
  // Decimals: all placeholders are rounded to, up to the last '0' always shown.
  const size_t fracMax = fracPlaces.size();
  const size_t lastZero = fracPlaces.rfind('0');
  const size_t fracMin = lastZero == std::string::npos ? 0 : lastZero + 1;

  TDecimal d = ShortestDecimal(value);
  RoundAt(d, -static_cast<int>(fracMax), TTie::AwayFromZero);

  // Digit of d at decimal position p (0 units, -1 tenths, ...).
  auto digitAt = [&d](long long p) {
    const long long i = static_cast<long long>(d.digits.size()) - 1 - (p - d.exponent);
    return i >= 0 && i < static_cast<long long>(d.digits.size()) ? d.digits[i] : '0';
  };
  std::string intDigits;
  if (!d.IsZero())
    for (long long p = static_cast<long long>(d.digits.size()) - 1 + d.exponent; p >= 0; --p)
      intDigits.push_back(digitAt(p));
  if (intDigits.size() < minInt) intDigits.insert(0, minInt - intDigits.size(), '0');
  std::string frac;
  for (long long p = -1; p >= -static_cast<long long>(fracMax); --p) frac.push_back(digitAt(p));
  while (frac.size() > fracMin && frac.back() == '0') frac.pop_back();

  if (grouping)
    for (size_t i = intDigits.size(); i > 3; i -= 3) intDigits.insert(i - 3, 1, ',');

  std::string out = d.negative && !d.IsZero() ? "-" : "";
  out += intDigits;
  if (!frac.empty()) out += "." + frac;
  return out;
}

double RoundHalfUp(double value, int digit) {
  if (!std::isfinite(value)) return value;
  TDecimal d = ShortestDecimal(value);
  RoundAt(d, digit, TTie::TowardPlusInfinity);
  return ToDouble(d);
}

long double RoundTo(long double value, int digit) {
  const long double factor = NearestPow10(digit);
  if (factor == 0.0L) return value;  // finer than any double: nothing to round
  if (std::isinf(factor)) return 0.0L;
  return std::nearbyintl(value / factor) * factor;
}

double R2(long double x) { return static_cast<double>(RoundTo(x, -2)); }

double R3(long double x) { return static_cast<double>(RoundTo(x, -3)); }

double RoundUpWhole(const std::string& option, double amount) {
  if (option != "Yes") return amount;
  const double whole = std::trunc(amount);
  if (R2(amount - whole) >= 0.01) return whole + 1;
  return amount;
}

// ---- Amounts as text -----------------------------------------------------

std::string AmountInWords(double amount) {
  if (amount == 0) return "Zero";
  if (!std::isfinite(amount)) return {};
  const std::string figures = FormatFloat("000000000.00", std::fabs(amount));
  const size_t point = figures.find('.');
  std::string words = WholeWords(figures.substr(0, point));
  const std::string paisa = figures.substr(point + 1);
  if (paisa != "00") {
    if (!words.empty()) words += "And ";
    words += TwoDigitWords(paisa, "Paisa");
  }
  return words;
}

std::string IndianGrouping(const std::string& number) {
  std::string whole = number, decimals;
  const size_t point = number.find('.');
  if (point != std::string::npos) {
    whole = number.substr(0, point);
    decimals = std::string(Trimmed(std::string_view(number).substr(point)));
    if (decimals.size() == 2) decimals += '0';
  }
  std::string sign;
  if (!whole.empty() && whole.front() == '-') {
    sign = "-";
    whole.erase(0, 1);
  }
  if (whole.size() > 3) {
    std::string grouped = whole.substr(whole.size() - 3);
    std::string rest = whole.substr(0, whole.size() - 3);
    while (rest.size() > 2) {
      grouped = rest.substr(rest.size() - 2) + "," + grouped;
      rest.erase(rest.size() - 2);
    }
    whole = rest + "," + grouped;
  }
  std::string out = sign + whole + decimals;
  return out == "0" ? "Nil" : out;
}

std::string DrCrText(double balance) {
  if (balance > 0) return FormatFloat("0.00", balance) + " Dr";
  if (balance < 0) return FormatFloat("0.00", -balance) + " Cr";
  return "0.00";
}

// ---- Fixed-width columns -------------------------------------------------

std::string TrimText(const std::string& text) {
  auto strip = [](unsigned char c) { return c <= ' ' || c == 0x7F; };
  size_t from = 0, to = text.size();
  while (from < to && strip(static_cast<unsigned char>(text[from]))) ++from;
  while (to > from && strip(static_cast<unsigned char>(text[to - 1]))) --to;
  return text.substr(from, to - from);
}

std::string TrimSpaces(const std::string& text) {
  const auto b = text.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

std::string PadLeft(const std::string& text, int width, char fill) {
  return Pad(text, width, fill, TPadSide::Left);
}

std::string PadRight(const std::string& text, int width, char fill) {
  return Pad(text, width, fill, TPadSide::Right);
}

std::string PadCenter(const std::string& text, int width, char fill) {
  return Pad(text, width, fill, TPadSide::Center);
}

std::string PadAligned(const std::string& alignment, const std::string& text, int width,
                       char fill) {
  if (alignment == "Left") return PadRight(text, width, fill);
  if (alignment == "Right") return PadLeft(text, width, fill);
  if (alignment == "Center") return PadCenter(text, width, fill);
  return {};
}

// ---- Character filters ---------------------------------------------------

std::string ReplaceNonAlnum(const std::string& text) {
  return FilterText(
      text,
      [](const std::string& s, size_t i, size_t len) {
        return IsAsciiLetter(s, i, len) || IsAsciiDigit(s, i, len);
      },
      "_");
}

std::string RemoveSpaces(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

std::string KeepLettersDigitsSpace(const std::string& text) {
  return FilterText(
      text,
      [](const std::string& s, size_t i, size_t len) {
        return IsAsciiLetter(s, i, len) || IsAsciiDigit(s, i, len) || (len == 1 && s[i] == ' ');
      },
      "");
}

std::string KeepLettersSpace(const std::string& text) {
  return FilterText(
      text,
      [](const std::string& s, size_t i, size_t len) {
        return IsAsciiLetter(s, i, len) || (len == 1 && s[i] == ' ');
      },
      "");
}

std::string KeepDigits(const std::string& text) {
  return FilterText(text, IsAsciiDigit, "");
}

bool IsNumericText(const std::string& text) {
  const std::string_view t = Trimmed(text);
  return !t.empty() && t.find_first_not_of("1234567890.") == std::string_view::npos;
}

// ---- Calendar names ------------------------------------------------------

std::string MonthName(int month) {
  static constexpr std::array<const char*, 12> kMonths = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  return month >= 1 && month <= 12 ? kMonths[month - 1] : "";
}

std::string LongMonthName(int month) {
  if (month < 1 || month > 12) return {};
  return QLocale::system().monthName(month, QLocale::LongFormat).toStdString();
}

std::string DayName(const QDate& date) {
  static constexpr std::array<const char*, 7> kDays = {"Mon", "Tue", "Wed", "Thu",
                                                       "Fri", "Sat", "Sun"};
  const int day = date.dayOfWeek();  // 1 = Monday; 0 for an invalid date
  return day >= 1 && day <= 7 ? kDays[day - 1] : "";
}

}  // namespace tarn
