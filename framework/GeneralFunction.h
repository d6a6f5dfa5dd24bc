#pragma once
// Stateless number, amount and text routines used by every subsystem: amounts
// in words and figures for printed documents, money rounding, fixed-width
// columns, text cleaning for file names and imports.
//
// Rounding and number pictures (FormatFloat, RoundHalfUp, RoundTo, R2, R3)
// live with the dataset layer, whose display formats use them; callers of
// GeneralFunction get them from here.
//
// Texts are UTF-8; lengths and filters count code points, not bytes.
#include <QDate>
#include <string>
#include <vector>

// MessageDlgCaptions (questions whose buttons carry the caller's words) lives
// with the other message boxes; callers of GeneralFunction get it from here.
#include "platform/Messages.h"
#include "platform/Rounding.h"

namespace tarn {

// ---- Numbers -------------------------------------------------------------

// With option exactly "Yes": when the fraction of amount, rounded by R2, is at
// least 0.01, the whole part plus 1. Otherwise (and for any negative amount)
// amount unchanged.
double RoundUpWhole(const std::string& option, double amount);

// ---- Amounts as text -----------------------------------------------------

// The amount in words in the Indian system (Crore, Lacs, Thousand, Hundred,
// Paisa), each word followed by one blank; "Zero" for 0; the sign is dropped.
// An amount that rounds to less than one paisa gives the empty text; so do
// infinite and NaN amounts.
std::string AmountInWords(double amount);

// A number as text regrouped the Indian way: 1234567.5 -> 12,34,567.50;
// "0" -> "Nil".
std::string IndianGrouping(const std::string& number);

// "123.40 Dr" for a positive balance, "123.40 Cr" for a negative one, "0.00"
// for zero.
std::string DrCrText(double balance);

// ---- Fixed-width columns -------------------------------------------------
// An empty or all-blank text gives width blanks; a longer text is cut to its
// first width characters; a shorter one is filled with fill.
// Without leading and trailing blanks and control characters.
std::string TrimText(const std::string& text);
// Without leading and trailing spaces only.
std::string TrimSpaces(const std::string& text);

std::string PadLeft(const std::string& text, int width, char fill);
std::string PadRight(const std::string& text, int width, char fill);
// d missing characters: d/2 before, the rest after.
std::string PadCenter(const std::string& text, int width, char fill);
// "Left" -> PadRight, "Right" -> PadLeft, "Center" -> PadCenter; any other
// word gives the empty text.
std::string PadAligned(const std::string& alignment, const std::string& text, int width,
                       char fill);

// ---- Character filters ---------------------------------------------------
// Letters are the ASCII letters a-z and A-Z only; no other code point is a
// letter or a digit here.

// Every character that is not a letter or digit becomes "_".
std::string KeepLettersDigits(const std::string& text);
// Every character that is not a letter or digit left out.
std::string OnlyLettersDigits(const std::string& text);
std::string RemoveSpaces(const std::string& text);
std::string KeepLettersDigitsSpace(const std::string& text);
std::string KeepLettersSpace(const std::string& text);
std::string KeepDigits(const std::string& text);

// Trimmed text non-empty and made only of digits and '.' ("1.2.3" passes,
// "-5" and "1,000" do not).
bool IsNumericText(const std::string& text);

// ---- The open year -------------------------------------------------------

extern const char* const kInvalidDate;       // "Invalid Date"
extern const char* const kInvalidDateRange;  // "Invalid Date Range"

// The date lies within the year, by day (an empty date does not).
bool DateInYear(const QDate& date, const QDate& yearStart, const QDate& yearEnd);

// ---- Calendar names ------------------------------------------------------

// Fixed English month name; empty outside 1..12.
std::string MonthName(int month);
// Long month name of the system locale; empty outside 1..12.
std::string LongMonthName(int month);
// The month's long name as the return screens show it ("July"). English
// whatever the locale: the names stand beside the English captions and are
// what the portal's periods are read against.
std::string GlobalText(int month);
// Fixed English weekday abbreviation "Sun".."Sat"; empty for an invalid date.
std::string DayName(const QDate& date);

}  // namespace tarn
