#pragma once
// SQL functions with the names and meaning of Jet's (IIF, Format, Month, Val,
// Mid, Nz, ...), registered on every connection so that queries keep the shape
// they had on Jet.
//
// Dates are stored as ISO text, "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"; the date
// functions read those forms and write them back. The common rules:
//  - An argument that is null gives null (Jet raises "Invalid use of Null" in a
//    few of these; a query here gets null instead). Nz and IIF are the exceptions.
//  - A number argument may be numeric text ("12.5", " 1,234 "); other text is a
//    type mismatch and the statement fails with the function's name in the text.
//  - Whole-number arguments (positions, counts, date parts) and CInt/CLng round
//    to even on the stored binary value, as Jet's conversions do.
//  - Text functions count characters, not bytes, and compare without case
//    (InStr), as Jet's text comparison does.
//
// The functions:
//  IIF(cond, a, b)       SQLite's own iif: b when cond is null or 0; only the
//                        returned branch is evaluated, as in a Jet query.
//  Nz(v[, default])      default when v is null; without a default, 0 (a Jet
//                        query gives "" there; 0 is what amounts need).
//  Val(text)             the number that the text begins with; blanks anywhere are
//                        dropped ("1 2" -> 12), "12abc" -> 12, "abc" -> 0. The
//                        "&H"/"&O" radix prefixes are not read (give 0).
//  Mid(t, start[, n]), "Left"(t, n), "Right"(t, n), Len(t), UCase(t), LCase(t)
//                        LEFT and RIGHT are join words in SQLite's grammar, so a
//                        query writes those two names quoted: "Left"(Name, 3).
//  Trim, LTrim, RTrim    SQLite's own: they remove spaces only, as Jet's do.
//  InStr([start,] t, find[, compare])  1-based, 0 when absent; compare 0 is
//                        exact, 1 (the default) ignores case.
//  Int (toward -inf), Fix (toward 0), Abs, Sgn, CDbl, CInt, CLng, CStr.
//  Round(x[, n])         ties to even on the binary value: Round(2.5) = 2,
//                        Round(0.125, 2) = 0.12, Round(2.675, 2) = 2.67. Replaces
//                        SQLite's round.
//  Year, Month, Day, Weekday(d[, firstday])  Weekday: Sunday = 1 by default.
//  DateSerial(y, m, d)   overflowing months and days carry over; day 0 is the last
//                        day of the month before; years 0-29 mean 2000-2029 and
//                        30-99 mean 1930-1999.
//  DateAdd(iv, n, d), DateDiff(iv, d1, d2)  intervals yyyy, q, m, y, d, w, ww, h,
//                        n, s. DateDiff counts boundaries crossed (Jan 31 to Feb 1
//                        is one month); ww counts Sundays.
//  DateValue(text)       the date of ISO text or of "dd/mm/yyyy" (also with - or .).
//  Now(), Date()         local time; Date() replaces SQLite's date() without
//                        arguments (which is UTC).
//  Format(v[, pattern])  dates with d, dd, ddd, dddd, m, mm, mmm, mmmm, y (day of
//                        year), yy, yyyy, h, hh, n, nn, s, ss (letters in either
//                        case; m after h is minutes), separators and "quoted" or
//                        \escaped literals; numbers with 0 # . , % placeholders,
//                        rounded half away from zero on the 15-digit decimal value
//                        (2.675 -> "2.68"), groups of three digits. Text that is not
//                        a date (or, for a number pattern, not a number) comes back
//                        unchanged, as Jet's Format does. Replaces SQLite's
//                        two-argument format(); printf() stays.
//  DateKey(d)            "yyyymmdd" of a stored date, the form of Jet's
//                        Format(col,'yyyymmdd') comparisons.
#include <QDate>
#include <QDateTime>

#include <string>

struct sqlite3;

namespace tarn {

void RegisterJetFunctions(sqlite3* db);

// A date and time in a pattern of Format (d, dd, mmm, yyyy, hh, nn, ss ...),
// as Format writes it in a query; std::invalid_argument for a pattern Format
// refuses.
std::string FormatDateTime(const QDateTime& when, const std::string& pattern);

// "yyyymmdd" of a date, the text that Format(col,'yyyymmdd') and DateKey(col) give
// for a stored date; "" for an invalid date.
std::string DateKey(const QDate& date);

}  // namespace tarn
