#pragma once
// Two reversible disguises for short values kept in the mail job files, the
// stored mail settings and the server's settings file, so they do not stand
// there as plain text. Neither is encryption. Both work byte by byte: every
// byte of a std::string is one character with a code from 0 to 255.
#include <string>

namespace tarn {

// The shift key shared with our mail sender and the server's settings file;
// changing it makes every value they have already written unreadable.
constexpr int kDefaultShiftKey = 7;

// The byte at 1-based position i of a text of length n becomes
// (byte + key + i + n) mod 256. Same length as the input.
std::string ShiftText(const std::string& text, int key);
// The exact inverse of ShiftText with the same key.
std::string UnshiftText(const std::string& text, int key);

// Every byte becomes its two-character entry of the letter-pair table.
std::string EncodeLetterPairs(const std::string& text);
// Reads two characters at a time; a pair not in the table gives byte 255 and
// a single character left over at the end is ignored.
std::string DecodeLetterPairs(const std::string& text);

// Mode 1: code is a byte value in decimal ("0" to "255"); gives its table
// entry, or "" when the code is no such value.
// Mode 2: code is a two-character entry; gives its byte value in decimal, or
// "-1" when it is not in the table.
// Any other mode gives "".
std::string LetterPairTable(const std::string& code, int mode);

}  // namespace tarn
