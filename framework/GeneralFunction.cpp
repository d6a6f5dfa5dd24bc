/*
 * Turns amounts, texts and dates into the wording and fixed widths that printed documents need.
 * Amounts in words go from FormatFloat's digits through WholeWords, which cuts them into Indian
 * groups, to TwoDigitWords and its word table. Padding and the character filters step through
 * UTF-8 with CodePointLength, so that a multi-byte character is counted, kept or dropped as one.
 * Nothing is remembered between calls, and apart from LongMonthName, which asks the system locale,
 * month and day names come from fixed English tables.
 */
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

#include "framework/DisplayFormat.h"

namespace tarn {

// A const at namespace scope is private to its unit unless it was first declared extern; the
// header's declarations give these two their external linkage.
const char* const kInvalidDate = "Invalid Date";
const char* const kInvalidDateRange = "Invalid Date Range";

// Both ends of the year count as inside. The validity test still matters when the bounds are empty
// too, since an empty date compares equal to an empty bound and would pass on the comparisons
// alone.
bool DateInYear(const QDate& date, const QDate& yearStart, const QDate& yearEnd) {
  return date.isValid() && date >= yearStart && date <= yearEnd;
}

namespace {

// ---- Words -----------------------------------------------------------------

// The program's word table. Fourteen is spelled right (the old table's
// "Forteen" would misspell the amount a bill states in words).
std::string_view WordOf(std::string_view pair) {
  // Holds just the numbers that have a word of their own. A pair such as "45" or "00" is not
  // found, and the empty result is what tells TwoDigitWords to put the words together from tens
  // and units.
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
  // An empty group loses its unit as well: 10000005 reads "One Crore Five ", with no Lacs,
  // Thousand or Hundred.
  if (pair == "00") return {};
  std::string out;
  std::string_view word = WordOf(pair);
  if (!word.empty()) {
    out = word;
  } else {
    // "45" is looked up as "40" and "05", giving "Forty Five". The closing zero byte is needed
    // because the array becomes a string_view by its C string length.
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
  // Leading zeros go first, so that the length tells the real size of the number; then short
  // numbers are filled to nine digits, two for the crores and seven for the rest. All zeros end up
  // as nine zeros and give the empty text.
  size_t lead = digits.find_first_not_of('0');
  digits.erase(0, lead == std::string::npos ? digits.size() : lead);
  if (digits.size() < 9) digits.insert(0, 9 - digits.size(), '0');
  // The views point into digits, which must not change from here on.
  const std::string_view d(digits);
  const std::string_view crore = d.substr(0, d.size() - 7);
  const std::string_view rest = d.substr(d.size() - 7);
  // 1234567890 splits into "123" and "4567890"; the recursive call spells "One Hundred Twenty
  // Three ". Each call gets seven digits fewer, so the recursion ends.
  std::string out = crore.size() == 2 ? TwoDigitWords(crore, "Crore")
                                      : WholeWords(std::string(crore)) + "Crore ";
  out += TwoDigitWords(rest.substr(0, 2), "Lacs");
  out += TwoDigitWords(rest.substr(2, 2), "Thousand");
  // The hundreds are one digit, so a zero in front makes the two-digit key the table expects: "5"
  // becomes "05".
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
  // The high bits of the first byte announce the length: 0xC3 (110xxxxx) claims two bytes. A stray
  // continuation byte matches no pattern and counts as 1. The result is never 0, which keeps the
  // callers' loops moving.
  size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
  // A text cut in the middle of a character ends here, before the loop below would read past its
  // end.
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
  // Stops at the end of a text shorter than n, so the offset is at most s.size().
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

bool IsAsciiLetterOrDigit(const std::string& s, size_t i, size_t len) {
  return IsAsciiLetter(s, i, len) || IsAsciiDigit(s, i, len);
}

// Keeps the code points accept takes; the others become replacement (dropped
// when it is empty).
template <typename Accept>
std::string FilterText(const std::string& text, Accept accept, std::string_view replacement) {
  // The test is made once per code point, so "é" becomes a single "_" and not one for each of its
  // two bytes.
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
  // Without the cast, bytes of 0x80 and above would be negative where char is signed and would be
  // trimmed as blanks. The result is a view into the caller's text and must not outlive it.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

enum class TPadSide { Left, Right, Center };

std::string Pad(const std::string& text, int width, char fill, TPadSide side) {
  // A negative width counts as 0; converted directly to size_t it would become a huge one.
  const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
  // A blank text is filled with spaces whatever fill is, so an empty amount does not print as a
  // row of zeros or stars.
  if (Trimmed(text).empty()) return std::string(w, ' ');
  const size_t length = CodePointCount(text);
  if (length >= w) return text.substr(0, PrefixBytes(text, w));
  const size_t missing = w - length;
  // Center with 5 missing puts 2 before and 3 after.
  const size_t before = side == TPadSide::Left ? missing : side == TPadSide::Right ? 0 : missing / 2;
  return std::string(before, fill) + text + std::string(missing - before, fill);
}

}  // namespace

// ---- Numbers -------------------------------------------------------------

double RoundUpWhole(const std::string& option, double amount) {
  if (option != "Yes") return amount;
  const double whole = std::trunc(amount);
  // The fraction is rounded before the comparison because 12.01 - 12 is slightly below 0.01 in
  // binary. So 12.01 gives 13, while 12.004 stays 12.004. A negative amount has a fraction of zero
  // or less and never qualifies.
  if (R2(amount - whole) >= 0.01) return whole + 1;
  return amount;
}

// ---- Amounts as text -----------------------------------------------------

std::string AmountInWords(double amount) {
  if (amount == 0) return "Zero";
  if (!std::isfinite(amount)) return {};
  // Rupees and paisa are both read from the one formatted text, so a carry from rounding the paisa
  // reaches the rupees.
  const std::string figures = FormatFloat("000000000.00", std::fabs(amount));
  const size_t point = figures.find('.');
  std::string words = WholeWords(figures.substr(0, point));
  const std::string paisa = figures.substr(point + 1);
  if (paisa != "00") {
    // 1234.50 gives "One Thousand Two Hundred Thirty Four And Fifty Paisa "; 0.50 has no rupee
    // words and gives just "Fifty Paisa ".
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
    // The point counts in the size, so ".5" becomes ".50"; longer decimals stay as they are.
    if (decimals.size() == 2) decimals += '0';
  }
  std::string sign;
  // The sign is set aside so that it is not grouped as a digit: "-123" would otherwise become
  // "-,123".
  if (!whole.empty() && whole.front() == '-') {
    sign = "-";
    whole.erase(0, 1);
  }
  if (whole.size() > 3) {
    std::string grouped = whole.substr(whole.size() - 3);
    std::string rest = whole.substr(0, whole.size() - 3);
    // For 1234567 the groups grow from "567" to "34,567", and "12" is left to go in front. At
    // least one digit remains, so no comma leads.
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
  // The side follows the sign, however small the balance: 0.001 is "0.00 Dr".
  if (balance == 0) return DisplayMoney(0);
  return DisplayMoney(std::fabs(balance)) + (balance > 0 ? " Dr" : " Cr");
}

// ---- Fixed-width columns -------------------------------------------------

std::string TrimText(const std::string& text) {
  // Unlike Trimmed, this also strips the delete character 0x7F.
  auto strip = [](unsigned char c) { return c <= ' ' || c == 0x7F; };
  size_t from = 0, to = text.size();
  while (from < to && strip(static_cast<unsigned char>(text[from]))) ++from;
  while (to > from && strip(static_cast<unsigned char>(text[to - 1]))) --to;
  return text.substr(from, to - from);
}

std::string TrimSpaces(const std::string& text) {
  const auto b = text.find_first_not_of(' ');
  // An all-blank text must leave here, since substr throws when given npos as its start.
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

// Alignment names the side the text stands on, PadLeft and PadRight the side the fill goes to,
// hence the crossing.
std::string PadAligned(const std::string& alignment, const std::string& text, int width,
                       char fill) {
  if (alignment == "Left") return PadRight(text, width, fill);
  if (alignment == "Right") return PadLeft(text, width, fill);
  if (alignment == "Center") return PadCenter(text, width, fill);
  return {};
}

// ---- Character filters ---------------------------------------------------

std::string KeepLettersDigits(const std::string& text) { return FilterText(text, IsAsciiLetterOrDigit, "_"); }

std::string OnlyLettersDigits(const std::string& text) { return FilterText(text, IsAsciiLetterOrDigit, ""); }

std::string RemoveSpaces(const std::string& text) {
  // Going byte by byte is enough, as no multi-byte UTF-8 character contains the byte of a space.
  // Tabs and line breaks stay.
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
  // Signs and decimal points go too: "1.50" becomes "150".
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

std::string GlobalText(int month) { return MonthName(month); }

std::string LongMonthName(int month) {
  if (month < 1 || month > 12) return {};
  return QLocale::system().monthName(month, QLocale::LongFormat).toStdString();
}

std::string DayName(const QDate& date) {
  // Begins with Monday to match QDate's numbering.
  static constexpr std::array<const char*, 7> kDays = {"Mon", "Tue", "Wed", "Thu",
                                                       "Fri", "Sat", "Sun"};
  const int day = date.dayOfWeek();  // 1 = Monday; 0 for an invalid date
  return day >= 1 && day <= 7 ? kDays[day - 1] : "";
}

}  // namespace tarn
