#include "platform/Rounding.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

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

// One section of a picture, for a finite value; pattern is the whole picture
// the section came from, for the message.
std::string FormatPicture(const std::string& picture, double value, const std::string& pattern) {
  std::string intPlaces, fracPlaces;
  bool point = false, grouping = false;
  for (char c : picture) {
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

// The sections of a picture, split at the semicolons outside quotes.
std::vector<std::string> PictureSections(const std::string& pattern) {
  std::vector<std::string> sections(1);
  char quote = 0;
  for (char c : pattern) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      sections.emplace_back();
      continue;
    }
    sections.back().push_back(c);
  }
  if (quote || sections.size() > 3)
    throw std::invalid_argument("FormatFloat: unsupported picture \"" + pattern + "\"");
  return sections;
}

// A section that is one quoted text gives that text.
bool QuotedText(const std::string& section, std::string& text) {
  if (section.size() < 2 || (section.front() != '\'' && section.front() != '"') || section.back() != section.front())
    return false;
  text = section.substr(1, section.size() - 2);
  return text.find(section.front()) == std::string::npos;
}

std::string FormatSection(const std::string& section, double value, const std::string& pattern) {
  std::string text;
  if (QuotedText(section, text)) return text;
  return FormatPicture(section, value, pattern);
}

}  // namespace

std::string FormatFloat(const std::string& pattern, double value) {
  const std::vector<std::string> sections = PictureSections(pattern);
  if (sections.size() == 1) {
    if (!std::isfinite(value)) FormatSection(pattern, 0.0, pattern);  // a bad picture fails for every value
  } else {
    for (size_t i = 0; i < sections.size(); ++i)
      if (i == 0 || !sections[i].empty()) FormatSection(sections[i], 0.0, pattern);
  }
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

  const std::string& first = sections.front();
  const std::string shown = FormatSection(first, value, pattern);
  if (sections.size() == 1) return shown;
  std::string quoted;
  const bool zero = QuotedText(first, quoted) ? value == 0 : shown.find_first_of("123456789") == std::string::npos;
  if (zero) return sections.size() == 3 && !sections[2].empty() ? FormatSection(sections[2], 0.0, pattern) : shown;
  if (value < 0 && !sections[1].empty()) return FormatSection(sections[1], -value, pattern);
  return shown;
}

// Rounds the exact decimal rather than adding 0.0001 to a value whose text
// ends in 5: that nudge rounds 1.00495 to 1.01, a wrong figure.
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
  // rintl rounds as nearbyintl does, in the same mode; it only leaves the
  // inexact flag raised, which nothing reads, and costs a twentieth of it.
  return std::rintl(value / factor) * factor;
}

double R2(long double x) { return static_cast<double>(RoundTo(x, -2)); }

double R3(long double x) { return static_cast<double>(RoundTo(x, -3)); }

}  // namespace tarn
