#pragma once
// Money rounding and number pictures, shared by the dataset layer (display
// formats of fields) and every subsystem above it.
//
// Two rounding families live here and must not be mixed:
//  - decimal: RoundHalfUp and FormatFloat work exactly on the value's shortest
//    decimal text (at most 15 significant digits), never on its binary value;
//  - binary: RoundTo, R2, R3 divide by the double nearest the power of ten and
//    round ties to even in 80-bit precision, as the documents' figures expect.
#include <string>

namespace tarn {

// Formats value with a picture of digit placeholders: '0' (always a digit),
// '#' (a digit only when significant), one '.', and ',' anywhere in the integer
// part for thousands grouping in groups of three. The decimal mark is always
// '.'. Halves round away from zero on the value's shortest decimal text; a
// result whose digits are all zero carries no minus sign. Infinite and NaN
// values give "INF", "-INF", "NAN".
//
// A picture may have up to three sections, "positive;negative;zero": the
// negative section formats the value without its sign, the zero section serves
// a value that the first section shows as zero, and an empty section leaves it
// to the first. A section may instead be one quoted text ('' or "Nil"), shown
// as it stands: "0.00;;''" shows a zero as nothing.
//
// Throws std::invalid_argument for a picture outside this grammar (an empty
// one included).
std::string FormatFloat(const std::string& pattern, double value);

// value rounded to a multiple of 10^digit (-2: hundredths, 0: whole numbers,
// 1: tens), exactly on its shortest decimal text, ties toward +infinity
// (2.5 -> 3, -2.5 -> -2, -2.345 -> -2.34). Returns the double nearest the
// rounded decimal; a zero result is +0. Infinite and NaN values pass through.
double RoundHalfUp(double value, int digit);

// Binary rounding to a multiple of 10^digit: value divided by the double
// nearest 10^digit, rounded to an integer with ties to even, multiplied back
// by the same double, all in 80-bit precision.
long double RoundTo(long double value, int digit);
// RoundTo to 2 and 3 decimals, stored as a double.
double R2(long double x);
double R3(long double x);

}  // namespace tarn
