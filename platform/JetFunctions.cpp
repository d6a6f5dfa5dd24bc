/*
 * Gives a SQLite connection the scalar functions that Jet queries use, for text, numbers, dates
 * and formatting. RegisterJetFunctions hands SQLite one row of kFunctions per name and argument
 * count, with the row itself as user data. SQLite then enters through Call, which settles NULL
 * arguments, wraps the rest in TArgs, runs the row's body and passes the TValue to SetResult.
 * Bodies signal a refusal by throwing EJetCall, and Call turns it into an SQL error carrying the
 * function's name. Dates travel as ISO text and are parsed into a TStamp and written back by each
 * date function, so no state is kept between calls.
 */
#include "platform/JetFunctions.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QList>
#include <QString>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/DataSet.h"
#include "platform/Errors.h"

// IIF, Trim, LTrim and RTrim are SQLite's own, which already behave as Jet's; its
// iif also evaluates only the branch it returns, as a Jet query does (so that
// IIF(Qty=0,0,Amt/Qty) and the like never evaluate the other side).
static_assert(SQLITE_VERSION_NUMBER >= 3032000, "IIF needs SQLite 3.32 or later");

namespace tarn {
namespace {

// A call that Jet refuses; the statement fails with "<function>: <this text>".
class EJetCall : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------------
// Numbers

std::string Digits(long long v, int width) {
  // The width counts digits and not the sign, so -5 at width 2 gives "-05". A number longer than
  // the width is written in full.
  char buf[24];
  // Negating in unsigned arithmetic also works for the smallest long long, whose magnitude does
  // not fit the signed type.
  unsigned long long magnitude = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  auto end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
  std::string s(buf, end);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), '0');
  return v < 0 ? "-" + s : s;
}

// A number as Jet's CStr writes it: up to 15 significant digits, "1E+20".
std::string NumberText(double v) {
  // Negative zero compares equal to 0 and leaves here too, otherwise it would be written as "-0".
  if (v == 0) return "0";
  char buf[64];
  // Fifteen digits hide binary noise: 0.1 + 0.2 is written "0.3". The general form turns to an
  // exponent once the value needs more than 15 integer digits, so 1e15 becomes "1E+15".
  auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15).ptr;
  std::string s(buf, end);
  std::replace(s.begin(), s.end(), 'e', 'E');
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string LowerAscii(std::string s) {
  for (char& c : s) c = LowerAscii(c);
  return s;
}

// Overflow is kept apart from notNumber because callers treat them differently: ValOf reads text
// without a number as 0 but refuses one that is too large, and TArgs::Number words the two errors
// differently.
enum class TParse { ok, notNumber, overflow };

// Reads a cleaned number ("-12.5e3"). A value too small for a double reads as 0.
TParse ToDouble(const std::string& clean, double& out) {
  // from_chars accepts no leading "+" and no blanks, ignores the locale and leaves out untouched
  // when the value is out of range. The callers therefore drop a plus sign and write the exponent
  // mark as a lower-case "e", which the search below relies on.
  auto [p, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), out);
  if (ec == std::errc::result_out_of_range) {
    if (clean.find("e-") != std::string::npos) {
      out = 0;
      return TParse::ok;
    }
    return TParse::overflow;
  }
  // Stopping before the end of the text counts as a failure, so a half-read number is never
  // returned as a whole one.
  if (ec != std::errc() || p != clean.data() + clean.size()) return TParse::notNumber;
  if (out == 0) out = 0;  // no negative zero
  return TParse::ok;
}

// Text as Jet's conversions (CDbl, and numeric text given to any number
// argument) read it: blanks around, a sign, digits with thousands commas, a
// decimal point, an exponent; nothing else.
TParse ParseNumber(std::string_view text, double& out) {
  // The trimmed text has at least one character, which makes reading text[i] for the sign valid
  // without a bounds test.
  size_t b = text.find_first_not_of(" \t");
  if (b == std::string_view::npos) return TParse::notNumber;
  text = text.substr(b, text.find_last_not_of(" \t") - b + 1);
  const size_t n = text.size();
  std::string clean;
  size_t i = 0, digits = 0;
  if (text[i] == '+' || text[i] == '-') {
    if (text[i] == '-') clean += '-';
    ++i;
  }
  // Counting digits separately from the cleaned text lets ".5" and "5." pass while a lone "-" or
  // "." is refused.
  auto digit = [&](char c) {
    clean += c;
    ++digits;
  };
  // Commas are dropped wherever they stand after the first integer digit, without a check on
  // groups of three: "1,234" and "12,34" both read as 1234, while ",5" fails. After the decimal
  // point a comma ends the number, and the end check then refuses the text.
  for (; i < n && (IsDigit(text[i]) || (text[i] == ',' && digits > 0)); ++i)
    if (text[i] != ',') digit(text[i]);
  if (i < n && text[i] == '.') {
    clean += text[i++];
    for (; i < n && IsDigit(text[i]); ++i) digit(text[i]);
  }
  if (digits == 0) return TParse::notNumber;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    clean += 'e';
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) clean += text[i++];
    size_t expStart = clean.size();
    for (; i < n && IsDigit(text[i]); ++i) clean += text[i];
    // Unlike ValOf, an exponent mark without digits makes the whole text invalid: "12e" is no
    // number here, but ValOf reads it as 12.
    if (clean.size() == expStart) return TParse::notNumber;
  }
  if (i != n) return TParse::notNumber;
  return ToDouble(clean, out);
}

// Jet's Val: blanks, tabs and line breaks anywhere are dropped, then the longest
// numeric prefix is read (sign, digits, point, exponent with E or D); 0 when
// there is none.
double ValOf(std::string_view text) {
  std::string s;
  // Blanks go before any scanning, so digits on both sides of one join up: "1 2 3 km" becomes
  // "123km" and gives 123. Commas are not dropped, hence "1,234" gives 1.
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
  const size_t n = s.size();
  std::string clean;
  size_t i = 0, digits = 0;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') clean += '-';
    ++i;
  }
  auto digit = [&](char c) {
    clean += c;
    ++digits;
  };
  for (; i < n && IsDigit(s[i]); ++i) digit(s[i]);
  if (i < n && s[i] == '.') {
    clean += s[i++];
    for (; i < n && IsDigit(s[i]); ++i) digit(s[i]);
  }
  if (digits == 0) return 0;
  if (i < n && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    // The exponent is collected apart and joined only once it has a digit, so "12e+" still gives
    // 12. A "D" mark is rewritten as "e" because from_chars knows no other: "1D3" gives 1000.
    std::string exponent = "e";
    size_t j = i + 1;
    if (j < n && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    size_t expStart = exponent.size();
    for (; j < n && IsDigit(s[j]); ++j) exponent += s[j];
    if (exponent.size() > expStart) clean += exponent;
  }
  double out = 0;
  // notNumber needs no test, since the cleaned text holds at least one digit and nothing outside
  // the numeric form.
  if (ToDouble(clean, out) == TParse::overflow) throw EJetCall("overflow (" + std::string(text) + ")");
  return out;
}

// Ties to even, on the binary value.
double BankersRound(double x) {
  // Working from the floor makes negatives follow the same path: -2.5 has floor -3 and a
  // difference of 0.5, -3 is odd, so the result is -2. Likewise 2.5 gives 2 and 3.5 gives 4. NaN
  // fails each comparison and comes out as NaN, which the callers' range tests must catch.
  double f = std::floor(x);
  double diff = x - f;
  if (diff > 0.5) return f + 1;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// Jet's Round(x, n): the exact binary value rounded to n decimals, ties to even.
// to_chars rounds the exact value that way.
double RoundEven(double x, long long places) {
  // Values this large are already whole, and infinities and NaN have no decimals. Leaving early
  // also bounds the integer part to 16 digits, on which the buffer size below depends.
  if (!std::isfinite(x) || std::fabs(x) >= 4503599627370496.0) return x;  // 2^52: no fraction left
  int n = static_cast<int>(std::min<long long>(places, 1100));  // every double is exact by then
  // The 32 extra characters hold the sign, the integer part and the point beside the n decimals.
  std::string buf(static_cast<size_t>(n) + 32, '\0');
  // Only an exact binary tie goes to even: 0.125 at 2 places gives 0.12. 2.675 is stored slightly
  // below its decimal form, so it gives 2.67 without being a tie.
  auto end = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, n).ptr;
  double out = 0;
  std::from_chars(buf.data(), end, out);
  // A small negative such as -0.001 at 2 places reads back as negative zero, which is replaced by
  // plain zero.
  return out == 0 ? 0.0 : out;
}

// Rounds the quotient down where C++ cuts toward zero: -1 / 12 gives -1 and not 0. The date
// arithmetic needs this so that the remainder, taken as a minus b times the quotient, is never
// negative for a positive b.
long long FloorDiv(long long a, long long b) {
  long long q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// ---------------------------------------------------------------------------
// Number patterns of Format: "0.00", "#,##0.00", "0%", with literal text before
// and after.

bool IsNumberPattern(std::string_view p) {
  // Format uses the answer to choose between FormatNumber and FormatStamp. Quoted and backslashed
  // characters are skipped, so a 0 inside literal text does not turn a date pattern into a number
  // pattern.
  for (size_t i = 0; i < p.size(); ++i) {
    if (p[i] == '"') {
      i = p.find('"', i + 1);
      if (i == std::string_view::npos) return false;
    } else if (p[i] == '\\') {
      ++i;
    } else if (p[i] == '0' || p[i] == '#') {
      return true;
    }
  }
  return false;
}

// Works in two stages: the pattern is read into a prefix, a suffix and digit counts, then the
// value is rounded as decimal text and fitted to them. With "#,##0.00" the counts are intMin 1,
// decMin 2 and decMax 2, with grouping on, so 1234.5 gives "1,234.50".
std::string FormatNumber(double x, std::string_view pattern) {
  std::string prefix, suffix;
  int intMin = 0, decMin = 0, decMax = 0;
  bool group = false, percent = false, point = false, zeroSeen = false;
  // The state only moves forward. Literal text after the digits ends the number, and a further
  // digit, point or comma is then refused.
  enum { before, integer, fraction, after } where = before;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '0' || c == '#' || c == '.' || c == ',') {
      if (where == after) throw EJetCall("unsupported pattern '" + std::string(pattern) + "'");
      if (c == '.') {
        if (point) throw EJetCall("unsupported pattern '" + std::string(pattern) + "'");
        point = true;
        where = fraction;
      } else if (where == fraction) {
        if (c == ',') throw EJetCall("unsupported pattern '" + std::string(pattern) + "'");
        ++decMax;
        // A 0 makes every decimal up to its place compulsory: "0.0#" shows one to two decimals,
        // while "0.#0" always shows two.
        if (c == '0') decMin = decMax;
      } else {
        where = integer;
        if (c == ',') {
          group = true;
        } else if (c == '0' || zeroSeen) {  // digits are shown from the first 0 on
          zeroSeen = true;
          ++intMin;
        }
      }
      continue;
    }
    std::string literal;
    if (c == '"') {
      size_t e = pattern.find('"', i + 1);
      if (e == std::string_view::npos) e = pattern.size();
      literal = pattern.substr(i + 1, e - i - 1);
      i = e;
    } else if (c == '\\') {
      if (i + 1 < pattern.size()) literal = pattern[++i];
    } else {
      literal = c;
      // Only a bare percent sign scales the value by 100; one in quotes or after a backslash is
      // plain text.
      if (c == '%') percent = true;
    }
    if (where == before) {
      prefix += literal;
    } else {
      where = after;
      suffix += literal;
    }
  }
  if (!std::isfinite(x)) return NumberText(x);

  // The value's 15-digit decimal form: 0.ddddddddddddddd x 10^pointAt.
  double v = std::fabs(x) * (percent ? 100 : 1);
  char buf[40];
  // Rounding first to 15 significant digits recovers the decimal a user typed. 1.005 is stored a
  // little below itself, yet becomes 1.00500000000000 here and so shows as "1.01" under "0.00".
  auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14).ptr;
  std::string text(buf, end);
  size_t e = text.find('e');
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  // Splits the digits at the decimal point. 1234.5 is 1.2345e+03, so pointAt is 4 and the parts
  // are "1234" and "5" with zeros; 0.05 has pointAt -1, which puts one zero before its digits in
  // the fraction.
  int pointAt = exponent + 1;
  std::string intPart, frac;
  if (pointAt >= static_cast<int>(digits.size())) {
    intPart = digits + std::string(static_cast<size_t>(pointAt) - digits.size(), '0');
  } else if (pointAt > 0) {
    intPart = digits.substr(0, static_cast<size_t>(pointAt));
    frac = digits.substr(static_cast<size_t>(pointAt));
  } else {
    intPart = "0";
    frac = std::string(static_cast<size_t>(-pointAt), '0') + digits;
  }

  // Half away from zero at the last decimal shown.
  if (static_cast<int>(frac.size()) > decMax) {
    bool up = frac[static_cast<size_t>(decMax)] >= '5';
    frac.resize(static_cast<size_t>(decMax));
    if (up) {
      // Adds one to the last kept decimal and carries through nines, on into the integer part.
      // 9.995 under "0.00" keeps "99", turns it to "00", turns "9" to "0" and gains a leading 1,
      // giving "10.00". With no decimals the loop is skipped and the carry starts in the integer
      // part.
      int i = decMax - 1;
      for (; i >= 0; --i) {
        if (frac[static_cast<size_t>(i)] != '9') {
          ++frac[static_cast<size_t>(i)];
          break;
        }
        frac[static_cast<size_t>(i)] = '0';
      }
      if (i < 0) {
        int j = static_cast<int>(intPart.size()) - 1;
        for (; j >= 0; --j) {
          if (intPart[static_cast<size_t>(j)] != '9') {
            ++intPart[static_cast<size_t>(j)];
            break;
          }
          intPart[static_cast<size_t>(j)] = '0';
        }
        if (j < 0) intPart.insert(0, "1");
      }
    }
  }
  while (static_cast<int>(frac.size()) > decMin && frac.back() == '0') frac.pop_back();
  if (static_cast<int>(frac.size()) < decMin) frac.append(static_cast<size_t>(decMin) - frac.size(), '0');

  // Leading zeros are removed and only the compulsory ones put back, so 0.5 gives ".50" under
  // "#.00" but "0.50" under "0.00".
  size_t lead = intPart.find_first_not_of('0');
  intPart = lead == std::string::npos ? std::string() : intPart.substr(lead);
  // Judged after rounding, so that -0.001 under "0.00" shows "0.00" without a minus sign.
  bool zero = intPart.empty() && frac.find_first_not_of('0') == std::string::npos;
  if (static_cast<int>(intPart.size()) < intMin) intPart.insert(0, static_cast<size_t>(intMin) - intPart.size(), '0');
  // Grouping comes after the zero padding, so padded zeros are grouped as well: 12 under "0,000"
  // gives "0,012". Going from right to left keeps the remaining positions valid after each
  // insertion.
  if (group)
    for (int at = static_cast<int>(intPart.size()) - 3; at > 0; at -= 3) intPart.insert(static_cast<size_t>(at), ",");

  // The minus sign stands before the literal prefix: -5 under "$0" gives "-$5".
  std::string out = (x < 0 && !zero) ? "-" : "";
  out += prefix + intPart;
  if (point) out += "." + frac;  // Jet keeps the point even when no decimal follows ("5.")
  return out + suffix;
}

// ---------------------------------------------------------------------------
// Dates: stored as ISO text.

struct TStamp {
  QDate date;
  int secs = 0;  // since midnight
  // Tells a plain date from one with a time of midnight, since secs is 0 for both. DateAdd uses it
  // to give back a result in the form it received.
  bool hasTime = false;
};

// Tests the length itself, so callers may ask for digits past the end of the text. On failure out
// may hold a partial number.
bool ReadDigits(std::string_view s, size_t at, size_t count, int& out) {
  if (at + count > s.size()) return false;
  out = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (!IsDigit(s[i])) return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

// "YYYY-MM-DD", optionally followed by " HH:MM[:SS[.fff]]" (or "T" for the blank).
bool ParseStamp(std::string_view text, TStamp& out) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return false;
  std::string_view t = text.substr(b, text.find_last_not_of(' ') - b + 1);
  int y = 0, m = 0, d = 0;
  // The order matters: the length test stands before the direct reads of t[4] and t[7].
  if (!ReadDigits(t, 0, 4, y) || t.size() < 10 || t[4] != '-' || !ReadDigits(t, 5, 2, m) || t[7] != '-' ||
      !ReadDigits(t, 8, 2, d))
    return false;
  out = TStamp{QDate(y, m, d), 0, false};
  // QDate refuses days that do not exist, such as 2023-02-30, so matching the layout is not
  // enough.
  if (!out.date.isValid()) return false;
  if (t.size() == 10) return true;
  int hh = 0, mm = 0, ss = 0;
  if ((t[10] != ' ' && t[10] != 'T') || !ReadDigits(t, 11, 2, hh) || t.size() < 16 || t[13] != ':' ||
      !ReadDigits(t, 14, 2, mm))
    return false;
  if (t.size() > 16) {
    if (t[16] != ':' || !ReadDigits(t, 17, 2, ss)) return false;
    if (t.size() > 19) {
      if (t[19] != '.' || t.size() == 20) return false;
      // The fraction of a second is checked for digits and then dropped; a TStamp holds whole
      // seconds.
      for (size_t i = 20; i < t.size(); ++i)
        if (!IsDigit(t[i])) return false;
    }
  }
  if (hh > 23 || mm > 59 || ss > 59) return false;
  out.secs = hh * 3600 + mm * 60 + ss;
  out.hasTime = true;
  return true;
}

std::string StampText(const TStamp& t, bool withTime) {
  std::string s = Digits(t.date.year(), 4) + "-" + Digits(t.date.month(), 2) + "-" + Digits(t.date.day(), 2);
  if (withTime)
    s += " " + Digits(t.secs / 3600, 2) + ":" + Digits(t.secs / 60 % 60, 2) + ":" + Digits(t.secs % 60, 2);
  return s;
}

// Jet's dates run from the year 100 to 9999.
void CheckRange(const QDate& d) {
  if (!d.isValid() || d.year() < 100 || d.year() > 9999) throw EJetCall("date out of range");
}

long long FullYear(long long y) {
  // Two-digit years are split at 30: 29 means 2029 and 30 means 1930. Years from 100 on and
  // negative ones pass unchanged.
  if (y >= 0 && y <= 29) return y + 2000;
  if (y >= 30 && y <= 99) return y + 1900;
  return y;
}

// Qt numbers the days from Monday 1 to Sunday 7, so the remainder moves Sunday to 0 and leaves the
// others alone. The result also indexes kDayNames.
int SundayBased(const QDate& d) { return d.dayOfWeek() % 7; }  // Sunday 0 .. Saturday 6

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Needs a valid date, because the month and weekday index the name tables. A stamp without a time
// formats as midnight.
std::string FormatStamp(const TStamp& t, std::string_view pattern) {
  auto unsupported = [&] { return EJetCall("unsupported pattern '" + std::string(pattern) + "'"); };
  std::string out;
  bool afterHour = false;  // "m" right after an hour means minutes, as in "hh:mm"
  for (size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    if (c == '"') {
      size_t e = pattern.find('"', i + 1);
      if (e == std::string_view::npos) e = pattern.size();
      out.append(pattern.substr(i + 1, e - i - 1));
      i = e + 1;
      continue;
    }
    if (c == '\\') {
      if (i + 1 < pattern.size()) out += pattern[i + 1];
      i += 2;
      continue;
    }
    char l = LowerAscii(c);
    if (l != 'd' && l != 'm' && l != 'y' && l != 'h' && l != 'n' && l != 's') {
      // Letters with no meaning here are refused rather than copied, so literal words must be
      // quoted or escaped. Punctuation, digits and non-ASCII bytes are copied as they stand.
      if ((l >= 'a' && l <= 'z')) throw unsupported();
      out += c;
      ++i;
      continue;
    }
    size_t run = 1;
    while (i + run < pattern.size() && LowerAscii(pattern[i + run]) == l) ++run;
    i += run;
    const QDate& d = t.date;
    switch (l) {
      case 'd':
        if (run <= 2) out += Digits(d.day(), static_cast<int>(run));
        else if (run == 3) out += std::string(kDayNames[SundayBased(d)], 3);
        else if (run == 4) out += kDayNames[SundayBased(d)];
        else throw unsupported();
        break;
      case 'm':
        if (run <= 2 && afterHour) out += Digits(t.secs / 60 % 60, static_cast<int>(run));
        else if (run <= 2) out += Digits(d.month(), static_cast<int>(run));
        else if (run == 3) out += std::string(kMonthNames[d.month() - 1], 3);
        else if (run == 4) out += kMonthNames[d.month() - 1];
        else throw unsupported();
        break;
      case 'y':
        if (run == 1) out += Digits(d.dayOfYear(), 1);
        else if (run == 2) out += Digits(d.year() % 100, 2);
        else if (run == 4) out += Digits(d.year(), 4);
        else throw unsupported();
        break;
      default: {
        if (run > 2) throw unsupported();
        int value = l == 'h' ? t.secs / 3600 : l == 'n' ? t.secs / 60 % 60 : t.secs % 60;
        out += Digits(value, static_cast<int>(run));
      }
    }
    // Literals skip this line through continue, so the colon in "hh:mm" does not end the hour
    // context. Another letter does: in "hh:ss mm" the last part is the month.
    afterHour = l == 'h';
  }
  return out;
}

// ---------------------------------------------------------------------------
// Text, by characters.

std::u32string Chars(const std::string& s) {
  // UCS-4 gives one element per code point, so a character outside the 16-bit range counts as one
  // in Len, Mid, Left, Right and InStr.
  QList<uint> u = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toUcs4();
  return std::u32string(u.begin(), u.end());
}

std::string Utf8(const std::u32string& u) {
  return QString::fromUcs4(u.data(), static_cast<qsizetype>(u.size())).toStdString();
}

std::u32string Folded(std::u32string u) {
  // Folding replaces one character by one character, which keeps the length. InStr depends on
  // that, because a position found in folded text must also hold in the text as given.
  for (char32_t& c : u) c = QChar::toCaseFolded(c);
  return u;
}

// ---------------------------------------------------------------------------
// Arguments and results

struct TNumber {
  bool whole = false;
  long long i = 0;
  double d = 0;
  double Real() const { return whole ? static_cast<double>(i) : d; }
};

// A view over SQLite's argument array that lasts only for the one call. Indexes are not checked:
// bodies rely on the argument count registered in kFunctions and ask Count() before reading an
// optional argument.
class TArgs {
 public:
  TArgs(int argc, sqlite3_value** argv) : argc_(argc), argv_(argv) {}
  int Count() const { return argc_; }
  int Type(int i) const { return sqlite3_value_type(argv_[i]); }
  bool IsNumeric(int i) const { return Type(i) == SQLITE_INTEGER || Type(i) == SQLITE_FLOAT; }

  TValue Value(int i) const {
    switch (Type(i)) {
      case SQLITE_NULL: return TValue{};
      case SQLITE_INTEGER: return static_cast<long long>(sqlite3_value_int64(argv_[i]));
      case SQLITE_FLOAT: return sqlite3_value_double(argv_[i]);
      default: return Text(i);
    }
  }

  // The argument as text; a number as CStr writes it.
  std::string Text(int i) const {
    switch (Type(i)) {
      case SQLITE_INTEGER: return std::to_string(sqlite3_value_int64(argv_[i]));
      case SQLITE_FLOAT: return NumberText(sqlite3_value_double(argv_[i]));
      default: {
        // The byte count, not a terminating zero, sets the length. SQLite returns a null pointer
        // for an empty blob, which becomes an empty string.
        const auto* p = static_cast<const char*>(sqlite3_value_blob(argv_[i]));
        return p ? std::string(p, static_cast<size_t>(sqlite3_value_bytes(argv_[i]))) : std::string();
      }
    }
  }

  TNumber Number(int i) const {
    TNumber n;
    if (Type(i) == SQLITE_INTEGER) {
      n.whole = true;
      n.i = sqlite3_value_int64(argv_[i]);
    } else if (Type(i) == SQLITE_FLOAT) {
      n.d = sqlite3_value_double(argv_[i]);
    } else {
      std::string t = Text(i);
      // Numeric text always becomes a real, even "5", so Int of the text "5" returns 5.0 while Int
      // of the integer 5 returns an integer.
      TParse r = ParseNumber(t, n.d);
      if (r == TParse::overflow) throw EJetCall("overflow (" + t + ")");
      if (r != TParse::ok) throw EJetCall("type mismatch ('" + t + "' is not a number)");
    }
    return n;
  }

  double Real(int i) const { return Number(i).Real(); }

  // A whole-number argument; fractions round to even.
  long long Whole(int i) const {
    TNumber n = Number(i);
    if (n.whole) return n.i;
    double r = BankersRound(n.d);
    // The limit lies just inside the long long range, which keeps the cast below defined. The
    // negated test also refuses NaN, for which both comparisons are false.
    if (!(r >= -9.2e18 && r <= 9.2e18)) throw EJetCall("overflow (" + NumberText(n.d) + ")");
    return static_cast<long long>(r);
  }

  TStamp Stamp(int i) const {
    std::string t = Text(i);
    TStamp s;
    // Numbers are refused outright, since dates are held as text and not as a count of days.
    if (IsNumeric(i) || !ParseStamp(t, s)) throw EJetCall("type mismatch ('" + t + "' is not a date)");
    return s;
  }

 private:
  int argc_;
  sqlite3_value** argv_;
};

void SetResult(sqlite3_context* ctx, const TValue& v) {
  if (auto* i = std::get_if<long long>(&v)) sqlite3_result_int64(ctx, *i);
  else if (auto* d = std::get_if<double>(&v)) sqlite3_result_double(ctx, *d);
  else if (auto* s = std::get_if<std::string>(&v))
    sqlite3_result_text64(ctx, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  else sqlite3_result_null(ctx);
}

long long InRange(const TNumber& n, long long lo, long long hi) {
  double r = n.whole ? static_cast<double>(n.i) : BankersRound(n.d);
  // Integers are compared as integers and reals after rounding. For CInt, 32767.4 becomes 32767
  // and passes, whereas 32767.5 rounds to the even 32768 and overflows.
  if (n.whole ? (n.i < lo || n.i > hi) : !(r >= static_cast<double>(lo) && r <= static_cast<double>(hi)))
    throw EJetCall("overflow (" + (n.whole ? std::to_string(n.i) : NumberText(n.d)) + ")");
  return n.whole ? n.i : static_cast<long long>(r);
}

// ---------------------------------------------------------------------------
// The functions

TValue Nz(const TArgs& a) {
  // Nz must see its NULL argument, so its rows in kFunctions switch off nullGivesNull. With one
  // argument the replacement is the integer 0.
  if (a.Type(0) != SQLITE_NULL) return a.Value(0);
  return a.Count() == 2 ? a.Value(1) : TValue{0LL};
}

TValue Val(const TArgs& a) { return a.IsNumeric(0) ? a.Real(0) : ValOf(a.Text(0)); }

TValue Mid(const TArgs& a) {
  std::u32string s = Chars(a.Text(0));
  long long start = a.Whole(1);
  if (start < 1) throw EJetCall("start must be 1 or more");
  long long length = a.Count() == 3 ? a.Whole(2) : LLONG_MAX;
  if (length < 0) throw EJetCall("length must not be negative");
  // A start past the end gives empty text. Without this test substr would throw for a start more
  // than one past the end. An overlong length needs no such care, because substr cuts it off.
  if (static_cast<unsigned long long>(start) > s.size()) return std::string();
  return Utf8(s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length)));
}

TValue Left(const TArgs& a) {
  long long n = a.Whole(1);
  if (n < 0) throw EJetCall("length must not be negative");
  return Utf8(Chars(a.Text(0)).substr(0, static_cast<size_t>(n)));
}

TValue Right(const TArgs& a) {
  long long n = a.Whole(1);
  if (n < 0) throw EJetCall("length must not be negative");
  std::u32string s = Chars(a.Text(0));
  // Limiting the count first keeps the subtraction below from wrapping around when more characters
  // are asked for than exist.
  size_t keep = std::min(s.size(), static_cast<size_t>(n));
  return Utf8(s.substr(s.size() - keep));
}

TValue Len(const TArgs& a) { return static_cast<long long>(Chars(a.Text(0)).size()); }
TValue UCase(const TArgs& a) { return QString::fromStdString(a.Text(0)).toUpper().toStdString(); }
TValue LCase(const TArgs& a) { return QString::fromStdString(a.Text(0)).toLower().toStdString(); }

// InStr([start,] text, find[, compare])
TValue InStr(const TArgs& a) {
  // The start comes first when it is given, so with three or four arguments the two texts move up
  // by one place. Case is ignored unless a fourth argument of 0 asks for an exact match.
  int first = a.Count() == 2 ? 0 : 1;
  long long start = a.Count() == 2 ? 1 : a.Whole(0);
  if (start < 1) throw EJetCall("start must be 1 or more");
  bool ignoreCase = true;
  if (a.Count() == 4) {
    long long compare = a.Whole(3);
    if (compare < 0 || compare > 2) throw EJetCall("compare must be 0, 1 or 2");
    ignoreCase = compare != 0;
  }
  std::u32string text = Chars(a.Text(first)), find = Chars(a.Text(first + 1));
  // The order of these tests settles the edge cases: empty text gives 0 even for an empty search,
  // and an empty search in other text gives the start, even one past the end.
  if (text.empty()) return 0LL;
  if (find.empty()) return start;
  if (static_cast<unsigned long long>(start) > text.size()) return 0LL;
  if (ignoreCase) {
    text = Folded(text);
    find = Folded(find);
  }
  // The position counts from the beginning of the text, not from start: InStr(3, "abcabc", "B")
  // searches from index 2, finds index 4 and returns 5.
  size_t at = text.find(find, static_cast<size_t>(start - 1));
  return at == std::u32string::npos ? 0LL : static_cast<long long>(at) + 1;
}

TValue Int(const TArgs& a) {
  TNumber n = a.Number(0);
  // Rounds down, so -2.5 gives -3, where Fix cuts toward zero and gives -2.
  return n.whole ? TValue{n.i} : TValue{std::floor(n.d)};
}

TValue Fix(const TArgs& a) {
  TNumber n = a.Number(0);
  // Cutting -0.5 yields negative zero, which the comparison replaces by plain zero.
  return n.whole ? TValue{n.i} : TValue{std::trunc(n.d) == 0 ? 0.0 : std::trunc(n.d)};
}

TValue CDbl(const TArgs& a) { return a.Real(0); }
TValue CInt(const TArgs& a) { return InRange(a.Number(0), -32768, 32767); }
TValue CLng(const TArgs& a) { return InRange(a.Number(0), INT32_MIN, INT32_MAX); }
TValue CStr(const TArgs& a) { return a.Text(0); }

TValue Abs(const TArgs& a) {
  TNumber n = a.Number(0);
  if (!n.whole) return std::fabs(n.d);
  // The smallest integer has no positive counterpart in 64 bits, so its absolute value is returned
  // as a real.
  if (n.i == LLONG_MIN) return -static_cast<double>(n.i);
  return n.i < 0 ? -n.i : n.i;
}

TValue Sgn(const TArgs& a) {
  double v = a.Real(0);
  return static_cast<long long>((v > 0) - (v < 0));
}

TValue Round(const TArgs& a) {
  TNumber n = a.Number(0);
  long long places = a.Count() == 2 ? a.Whole(1) : 0;
  if (places < 0) throw EJetCall("decimal places must not be negative");
  return n.whole ? TValue{n.i} : TValue{RoundEven(n.d, places)};
}

TValue Year(const TArgs& a) { return static_cast<long long>(a.Stamp(0).date.year()); }
TValue Month(const TArgs& a) { return static_cast<long long>(a.Stamp(0).date.month()); }
TValue Day(const TArgs& a) { return static_cast<long long>(a.Stamp(0).date.day()); }

// Weekday(date[, firstday]): 1 for the first day of the week, Sunday unless given
// (1 = Sunday .. 7 = Saturday; 0, the system's choice, is Sunday here).
TValue Weekday(const TArgs& a) {
  TStamp t = a.Stamp(0);
  long long first = a.Count() == 2 ? a.Whole(1) : 1;
  if (first == 0) first = 1;
  if (first < 1 || first > 7) throw EJetCall("first day of the week must be 0 to 7");
  // Adding 7 keeps the remainder from going negative. With Monday first (2), a Sunday gives (0 - 1
  // + 7) % 7 + 1 = 7 and a Wednesday (3 - 1 + 7) % 7 + 1 = 3.
  return (SundayBased(t.date) - (first - 1) + 7) % 7 + 1;
}

TValue DateSerial(const TArgs& a) {
  // A two-digit year is expanded before months carry over, so DateSerial(29, 13, 1) is 2030-01-01.
  long long y = FullYear(a.Whole(0)), m = a.Whole(1), d = a.Whole(2);
  if (std::llabs(y) > 100000 || std::llabs(m) > 1200000 || std::llabs(d) > 4000000) throw EJetCall("date out of range");
  // Counting in months from year 0 lets a month outside 1 to 12 move the year, and adding d - 1
  // days to the first does the same for days. DateSerial(2024, 14, 0) has 24301 months, which is
  // February 2025, and one day before its first is 2025-01-31.
  long long months = y * 12 + (m - 1);
  long long year = FloorDiv(months, 12);
  if (year < 100 || year > 9999) throw EJetCall("date out of range");
  QDate date = QDate(static_cast<int>(year), static_cast<int>(months - year * 12 + 1), 1).addDays(d - 1);
  CheckRange(date);
  return StampText(TStamp{date, 0, false}, false);
}

// Seconds on a single scale across days, so DateAdd and DateDiff can cross midnight with plain
// arithmetic.
long long SecondsOf(const TStamp& t) { return t.date.toJulianDay() * 86400 + t.secs; }

TValue DateAdd(const TArgs& a) {
  std::string interval = LowerAscii(a.Text(0));
  long long n = a.Whole(1);
  TStamp t = a.Stamp(2);
  // This wide limit comes before the multiplications below, so that 3600 * n stays far inside a
  // long long. The helpers then apply tighter limits in their own units.
  if (std::llabs(n) > 400000000000LL) throw EJetCall("date out of range");
  auto addMonths = [&](long long k) {
    if (std::llabs(k) > 120000) throw EJetCall("date out of range");
    t.date = t.date.addMonths(static_cast<int>(k));  // the 31st becomes the month's last day
  };
  auto addDays = [&](long long k) {
    if (std::llabs(k) > 4000000) throw EJetCall("date out of range");
    t.date = t.date.addDays(k);
  };
  auto addSeconds = [&](long long k) {
    long long total = SecondsOf(t) + k;
    // Floor division makes steps back work: one minute before 2024-03-05 falls on the previous day
    // with 86340 seconds, giving "2024-03-04 23:59:00".
    long long day = FloorDiv(total, 86400);
    t.date = QDate::fromJulianDay(day);
    t.secs = static_cast<int>(total - day * 86400);
    // Adding hours, minutes or seconds gives a plain date a time, even when the result falls on
    // midnight.
    t.hasTime = true;
  };
  if (interval == "yyyy") addMonths(12 * n);
  else if (interval == "q") addMonths(3 * n);
  else if (interval == "m") addMonths(n);
  else if (interval == "y" || interval == "d" || interval == "w") addDays(n);
  else if (interval == "ww") addDays(7 * n);
  else if (interval == "h") addSeconds(3600 * n);
  else if (interval == "n") addSeconds(60 * n);
  else if (interval == "s") addSeconds(n);
  else throw EJetCall("unknown interval '" + a.Text(0) + "'");
  CheckRange(t.date);
  return StampText(t, t.hasTime);
}

TValue DateDiff(const TArgs& a) {
  std::string interval = LowerAscii(a.Text(0));
  TStamp from = a.Stamp(1), to = a.Stamp(2);
  const QDate &f = from.date, &t = to.date;
  // Except for "w", the result counts calendar boundaries crossed, not full units elapsed: "yyyy"
  // from 2023-12-31 to 2024-01-01 gives 1. An earlier second date gives a negative count.
  long long days = t.toJulianDay() - f.toJulianDay();
  if (interval == "yyyy") return static_cast<long long>(t.year() - f.year());
  if (interval == "q")
    return static_cast<long long>((t.year() * 4 + (t.month() - 1) / 3) - (f.year() * 4 + (f.month() - 1) / 3));
  if (interval == "m") return static_cast<long long>((t.year() * 12 + t.month()) - (f.year() * 12 + f.month()));
  if (interval == "y" || interval == "d") return days;
  // Counts full weeks between the dates, with the rest cut toward zero: 13 days give 1.
  if (interval == "w") return days / 7;
  // Julian day numbers divisible by 7 are Mondays, so adding 1 makes the quotient step up on each
  // Sunday. Saturday 2024-03-02 to Sunday 2024-03-03 therefore gives 1.
  if (interval == "ww") return FloorDiv(t.toJulianDay() + 1, 7) - FloorDiv(f.toJulianDay() + 1, 7);  // Sundays
  long long unit = interval == "h" ? 3600 : interval == "n" ? 60 : interval == "s" ? 1 : 0;
  if (unit == 0) throw EJetCall("unknown interval '" + a.Text(0) + "'");
  // Each side is cut to whole units before subtracting, so "h" from 10:59 to 11:00 gives 1. A
  // plain date counts as midnight.
  return FloorDiv(SecondsOf(to), unit) - FloorDiv(SecondsOf(from), unit);
}

// ISO text, or day/month/year with "/", "-" or "." as the system shows dates.
TValue DateValue(const TArgs& a) {
  std::string text = a.Text(0);
  TStamp t;
  // ISO text is tried first, and its time, if there is one, is dropped.
  if (!a.IsNumeric(0) && ParseStamp(text, t)) return StampText(t, false);
  auto mismatch = [&] { return EJetCall("type mismatch ('" + text + "' is not a date)"); };
  if (a.IsNumeric(0)) throw mismatch();
  size_t b = text.find_first_not_of(' ');
  std::string_view s = b == std::string::npos ? std::string_view() : std::string_view(text).substr(b);
  // For empty text find_last_not_of returns npos, and adding 1 wraps to 0, so the view stays empty
  // and the part count below refuses it.
  s = s.substr(0, s.find_last_not_of(' ') + 1);
  int parts[3] = {0, 0, 0};
  size_t widths[3] = {0, 0, 0};
  size_t part = 0;
  for (char c : s) {
    if (IsDigit(c)) {
      parts[part] = parts[part] * 10 + (c - '0');
      // At most four digits per part keeps the running value small. The exact widths are checked
      // after the loop.
      if (++widths[part] > 4) throw mismatch();
    } else if ((c == '/' || c == '-' || c == '.') && part < 2 && widths[part] > 0) {
      ++part;
    } else {
      throw mismatch();
    }
  }
  // The day comes first, so "5/3/24" is 2024-03-05. The separators need not match each other, and
  // a year must have two or four digits.
  if (part != 2 || widths[0] > 2 || widths[1] > 2 || (widths[2] != 2 && widths[2] != 4)) throw mismatch();
  int year = widths[2] == 2 ? static_cast<int>(FullYear(parts[2])) : parts[2];
  QDate date(year, parts[1], parts[0]);
  if (!date.isValid()) throw mismatch();
  CheckRange(date);
  return StampText(TStamp{date, 0, false}, false);
}

TValue Now(const TArgs&) {
  QDateTime now = QDateTime::currentDateTime();
  return StampText(TStamp{now.date(), now.time().msecsSinceStartOfDay() / 1000, true}, true);
}

TValue Today(const TArgs&) { return StampText(TStamp{QDate::currentDate(), 0, false}, false); }

TValue Format(const TArgs& a) {
  std::string pattern = a.Count() == 2 ? a.Text(1) : std::string();
  // Without a pattern, or with an empty one, the value is returned as CStr would write it.
  if (pattern.empty()) return a.Text(0);
  if (IsNumberPattern(pattern)) {
    if (a.IsNumeric(0)) return FormatNumber(a.Real(0), pattern);
    double v = 0;
    std::string text = a.Text(0);
    // Text that does not read as a number is returned unchanged instead of failing, as is text
    // that is no date further down.
    return ParseNumber(text, v) == TParse::ok ? FormatNumber(v, pattern) : text;
  }
  if (a.IsNumeric(0)) throw EJetCall("a date is stored as ISO text, not " + a.Text(0));
  std::string text = a.Text(0);
  TStamp t;
  return ParseStamp(text, t) ? FormatStamp(t, pattern) : text;
}

TValue DateKeyOf(const TArgs& a) { return DateKey(a.Stamp(0).date); }

// ---------------------------------------------------------------------------

struct TJetFunction {
  const char* name;
  int args;
  TValue (*body)(const TArgs&);
  bool deterministic = true;
  bool nullGivesNull = true;
};

// SQLite keeps pointers to these rows as user data, so the table must outlive every connection it
// is registered on; static storage sees to that.
const TJetFunction kFunctions[] = {
    {"Nz", 1, Nz, true, false},
    {"Nz", 2, Nz, true, false},
    {"Val", 1, Val},
    {"Mid", 2, Mid},
    {"Mid", 3, Mid},
    {"Left", 2, Left},
    {"Right", 2, Right},
    {"Len", 1, Len},
    {"UCase", 1, UCase},
    {"LCase", 1, LCase},
    {"InStr", 2, InStr},
    {"InStr", 3, InStr},
    {"InStr", 4, InStr},
    {"Int", 1, Int},
    {"Fix", 1, Fix},
    {"CDbl", 1, CDbl},
    {"CInt", 1, CInt},
    {"CLng", 1, CLng},
    {"CStr", 1, CStr},
    {"Abs", 1, Abs},
    {"Sgn", 1, Sgn},
    {"Round", 1, Round},
    {"Round", 2, Round},
    {"Year", 1, Year},
    {"Month", 1, Month},
    {"Day", 1, Day},
    {"Weekday", 1, Weekday},
    {"Weekday", 2, Weekday},
    {"DateSerial", 3, DateSerial},
    {"DateAdd", 3, DateAdd},
    {"DateDiff", 3, DateDiff},
    {"DateValue", 1, DateValue},
    {"Now", 0, Now, false},
    {"Date", 0, Today, false},
    {"Format", 1, Format},
    {"Format", 2, Format},
    {"DateKey", 1, DateKeyOf},
};

void Call(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  const auto& f = *static_cast<const TJetFunction*>(sqlite3_user_data(ctx));
  // NULL is answered before the body runs, so bodies whose row leaves nullGivesNull on need no
  // NULL handling of their own.
  if (f.nullGivesNull)
    for (int i = 0; i < argc; ++i)
      if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
      }
  // SQLite calls this from C code, through which no exception may pass, so failures are turned
  // into SQL errors. bad_alloc is caught first because it is itself a std::exception.
  try {
    SetResult(ctx, f.body(TArgs(argc, argv)));
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(ctx);
  } catch (const std::exception& e) {
    std::string message = std::string(f.name) + ": " + e.what();
    sqlite3_result_error(ctx, message.c_str(), static_cast<int>(message.size()));
  }
}

}  // namespace

std::string FormatDateTime(const QDateTime& when, const std::string& pattern) {
  // An invalid date has month 0, which would index before the start of the month names.
  if (!when.isValid()) return {};
  try {
    return FormatStamp(TStamp{when.date(), when.time().msecsSinceStartOfDay() / 1000, true}, pattern);
  } catch (const EJetCall& e) {
    // EJetCall is private to this source, so callers get a standard exception type for an
    // unsupported pattern.
    throw std::invalid_argument(e.what());
  }
}

std::string DateKey(const QDate& date) {
  if (!date.isValid()) return {};
  // Fixed widths make keys sort as text in date order: 5 March 2024 gives "20240305".
  return Digits(date.year(), 4) + Digits(date.month(), 2) + Digits(date.day(), 2);
}

void RegisterJetFunctions(sqlite3* db) {
  for (const TJetFunction& f : kFunctions) {
    // The deterministic flag lets SQLite evaluate a call with constant arguments once per
    // statement and use the function in indexes.
    int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
    // Registration applies to this connection alone and overrides a built-in of the same name and
    // argument count, such as round or abs. The const_cast only satisfies the C signature; Call
    // reads the row as const.
    int rc = sqlite3_create_function_v2(db, f.name, f.args, flags, const_cast<TJetFunction*>(&f), Call, nullptr,
                                        nullptr, nullptr);
    if (rc != SQLITE_OK)
      throw EDatabaseError(std::string("Cannot register the SQL function ") + f.name + ": " + sqlite3_errstr(rc));
  }
}

}  // namespace tarn
