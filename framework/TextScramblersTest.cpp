/*
 * Checks both disguises by round trips over a shared list of awkward texts, by values worked out
 * by hand and by walking the whole letter-pair table. The samples go through the shift alone,
 * through the pairs alone and through shift followed by pairs. Stored values are read by other
 * programs too, so the pinned results guard the format itself, whose change a round trip would not
 * notice.
 */
#include "framework/TextScramblers.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace tarn {
namespace {

std::string AllBytes() {
  std::string text;
  for (int c = 0; c < 256; ++c) text.push_back(static_cast<char>(c));
  return text;
}

// Built once and shared. The text that starts with a zero byte is given its length of 4, since a
// plain literal would end at that byte.
const std::vector<std::string>& SampleTexts() {
  static const std::vector<std::string> texts = {
      "",
      "A",
      "smtp.example.in",
      "P@ss w0rd;\r\n\t\"quoted\"",
      std::string("\0\x01\xFE\xFF", 4),
      AllBytes(),
      "\xE0\xA4\xB0\xE0\xA5\x81\xE0\xA4\xAA\xE0\xA4\xAF\xE0\xA4\xBE \xE2\x82\xB9",  // UTF-8 text
      std::string(300, 'x'),  // longer than 256: positions wrap
  };
  return texts;
}

TEST(TextScramblersTest, ShiftRoundTripsForEveryTextAndKey) {
  // Key 300 is more than a byte holds and acts like 44 (300 - 256).
  for (const int key : {0, 1, kDefaultShiftKey, 200, 255, 300}) {
    for (const std::string& text : SampleTexts()) {
      SCOPED_TRACE("key " + std::to_string(key) + ", length " + std::to_string(text.size()));
      const std::string shifted = ShiftText(text, key);
      EXPECT_EQ(shifted.size(), text.size());
      EXPECT_EQ(UnshiftText(shifted, key), text);
      // Neighbouring positions shift by amounts one apart, so a longer text cannot stay whole. A
      // single character shifts by key + 2, which would be 0 mod 256 for key 254; that key is not
      // in the list.
      if (!text.empty()) {
        EXPECT_NE(shifted, text);
      }
    }
  }
}

TEST(TextScramblersTest, ShiftWorkedValues) {
  struct Case {
    std::string text;
    int key;
    std::string shifted;
  };
  const std::vector<Case> cases = {
      {"", 7, ""},
      {"AB", 3, "GI"},                          // 65+3+1+2, 66+3+2+2
      {"a", 0, "c"},                            // 97+0+1+1
      {"\xFF", 0, "\x01"},                      // 257 continues from code 0
      {"\xFE\xFE", 7, "\x08\x09"},  // 254+7+1+2=264 -> 8, 254+7+2+2=265 -> 9
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    EXPECT_EQ(ShiftText(c.text, c.key), c.shifted);
    EXPECT_EQ(UnshiftText(c.shifted, c.key), c.text);
  }
}

TEST(TextScramblersTest, PositionAndLengthEnterEveryShiftedCharacter) {
  // Key 7, length 2: 97+7+1+2 = 107 and 97+7+2+2 = 108, so the equal letters come out as "kl".
  const std::string same = ShiftText("aa", kDefaultShiftKey);
  EXPECT_NE(same[0], same[1]);

  // One more character raises the shift of each position by 1: the first 'a' gives 108 in "abc"
  // and 109 in "abcd".
  const std::string shorter = ShiftText("abc", kDefaultShiftKey);
  const std::string longer = ShiftText("abcd", kDefaultShiftKey);
  for (std::size_t i = 0; i < shorter.size(); ++i) EXPECT_NE(shorter[i], longer[i]) << "position " << i;
}

TEST(TextScramblersTest, LetterPairsRoundTripAlsoAfterShifting) {
  for (const std::string& text : SampleTexts()) {
    SCOPED_TRACE("length " + std::to_string(text.size()));
    const std::string encoded = EncodeLetterPairs(text);
    EXPECT_EQ(encoded.size(), 2 * text.size());
    EXPECT_EQ(DecodeLetterPairs(encoded), text);
    // The order the settings and job files use: shift, then encode.
    EXPECT_EQ(UnshiftText(DecodeLetterPairs(EncodeLetterPairs(ShiftText(text, kDefaultShiftKey))),
                          kDefaultShiftKey),
              text);
  }
}

TEST(TextScramblersTest, TableHas256DistinctAlphanumericPairs) {
  std::set<std::string> seen;
  for (int c = 0; c < 256; ++c) {
    const std::string entry = LetterPairTable(std::to_string(c), 1);
    ASSERT_EQ(entry.size(), 2u) << "code " << c;
    // isalnum is undefined for negative values, which a plain char may hold, hence the cast.
    for (const char ch : entry) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << "code " << c;
    EXPECT_EQ(LetterPairTable(entry, 2), std::to_string(c));
    EXPECT_EQ(EncodeLetterPairs(std::string(1, static_cast<char>(c))), entry);
    seen.insert(entry);
  }
  // A repeated entry would make decoding ambiguous; the set would then hold fewer than 256.
  EXPECT_EQ(seen.size(), 256u);
  // Pinned: our mail sender reads these same pairs.
  EXPECT_EQ(EncodeLetterPairs("Az"), "T9Pn");
}

TEST(TextScramblersTest, LetterPairTableRejectsWhatIsNotInIt) {
  const std::vector<std::string> notCodes = {"", "256", "-1", "12a", " 5", "x"};
  for (const std::string& code : notCodes) EXPECT_EQ(LetterPairTable(code, 1), "") << code;
  const std::vector<std::string> notPairs = {"zQ", "!!", "", "T", "T9P"};
  for (const std::string& pair : notPairs) EXPECT_EQ(LetterPairTable(pair, 2), "-1") << pair;
  EXPECT_EQ(LetterPairTable("65", 3), "");
}

TEST(TextScramblersTest, DecodeIgnoresLeftoverAndMarksUnknownPairs) {
  const std::string encoded = EncodeLetterPairs("ok");
  EXPECT_EQ(DecodeLetterPairs(encoded + "T"), "ok");
  EXPECT_EQ(DecodeLetterPairs("Q"), "");
  // The unknown pair takes up exactly two characters, so the pair after it is still read in step.
  EXPECT_EQ(DecodeLetterPairs(encoded.substr(0, 2) + "!!" + encoded.substr(2)), "o\xFFk");
  EXPECT_EQ(DecodeLetterPairs("zQ"), "\xFF");
}

}  // namespace
}  // namespace tarn
