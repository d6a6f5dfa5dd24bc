#include "framework/TextScramblers.h"

#include <array>
#include <charconv>
#include <cstddef>

namespace tarn {

namespace {

// The table must stay identical to the one in our mail sender. Entry c is
// kHigh[c / 16] followed by kLow[c % 16]; the two alphabets have no repeated
// letter, so all 256 entries differ and a pair names exactly one byte.
constexpr char kHigh[] = "QWERTYUPASDFGHJK";
constexpr char kLow[] = "z9x8c7v6b5n4m3L2";

using TPair = std::array<char, 2>;

constexpr std::array<TPair, 256> MakeTable() {
  std::array<TPair, 256> table{};
  for (std::size_t c = 0; c < table.size(); ++c) table[c] = {kHigh[c / 16], kLow[c % 16]};
  return table;
}

constexpr std::array<TPair, 256> kLetterPairs = MakeTable();

// Position and length only matter modulo 256, so long texts cannot overflow.
unsigned PositionShift(std::size_t index, std::size_t length, int key) {
  const long long sum = static_cast<long long>((index + 1) % 256) +
                        static_cast<long long>(length % 256) + key % 256;
  return static_cast<unsigned>(((sum % 256) + 256) % 256);
}

int PairIndex(char first, char second) {
  for (std::size_t c = 0; c < kLetterPairs.size(); ++c)
    if (kLetterPairs[c][0] == first && kLetterPairs[c][1] == second) return static_cast<int>(c);
  return -1;
}

}  // namespace

std::string ShiftText(const std::string& text, int key) {
  std::string result(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned c = static_cast<unsigned char>(text[i]);
    result[i] = static_cast<char>((c + PositionShift(i, text.size(), key)) % 256);
  }
  return result;
}

std::string UnshiftText(const std::string& text, int key) {
  std::string result(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned c = static_cast<unsigned char>(text[i]);
    result[i] = static_cast<char>((c + 256 - PositionShift(i, text.size(), key)) % 256);
  }
  return result;
}

std::string LetterPairTable(const std::string& code, int mode) {
  if (mode == 1) {
    int value = -1;
    const char* end = code.data() + code.size();
    const auto [ptr, error] = std::from_chars(code.data(), end, value);
    if (code.empty() || error != std::errc() || ptr != end || value < 0 || value > 255) return "";
    const TPair& pair = kLetterPairs[static_cast<std::size_t>(value)];
    return std::string(pair.begin(), pair.end());
  }
  if (mode == 2) {
    if (code.size() != 2) return "-1";
    return std::to_string(PairIndex(code[0], code[1]));
  }
  return "";
}

std::string EncodeLetterPairs(const std::string& text) {
  std::string result;
  result.reserve(text.size() * 2);
  for (const char ch : text) {
    const TPair& pair = kLetterPairs[static_cast<unsigned char>(ch)];
    result.append(pair.begin(), pair.end());
  }
  return result;
}

std::string DecodeLetterPairs(const std::string& text) {
  std::string result;
  result.reserve(text.size() / 2);
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int code = PairIndex(text[i], text[i + 1]);
    result.push_back(static_cast<char>(code < 0 ? 255 : code));
  }
  return result;
}

}  // namespace tarn
