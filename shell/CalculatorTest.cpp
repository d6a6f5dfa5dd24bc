#include "shell/Calculator.h"

#include <gtest/gtest.h>

#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

TCalculator Keys(const std::string& keys) {
  TCalculator c;
  for (char k : keys) c.ProcessCalcKey(k);
  return c;
}

// The tape as "2+3=5; 7/0=0".
std::string TapeText(const TCalculator& c) {
  std::string out;
  for (const TTapeRow& r : c.Tape()) {
    if (!out.empty()) out += "; ";
    out += CalcNumberText(r.AValue) + r.Operation + CalcNumberText(r.BValue) + "=" + CalcNumberText(r.Result);
  }
  return out;
}

TEST(Calculator, KeysShowTheirResultAndWriteTheTape) {
  struct Case {
    const char* keys;
    const char* display;
    const char* tape;
  };
  const Case cases[] = {
      {"2+3=", "5", "2+3=5"},
      {"2+3=4", "54", "2+3=5"},             // after "=" a digit goes on from the result
      {"7/0=", "0", "7/0=0"},               // a division by nothing clears, its row shows 0
      {"7/.0=", "0", "7/0=0"},              // so does a divisor that is worth nothing
      {"1/3=", "0.3333", "1/3=0.3333"},     // division and product keep four decimals
      {"2*0.00005=", "0.0001", "2*0.00005=0.0001"},
      {"0.1+0.2=", "0.3", "0.1+0.2=0.3"},   // a sum is not rounded
      {"1.5.5", "1.55", ""},                // a second point is ignored
      {"5+", "5", ""},                      // the display keeps the number until the next key
      {"5+3+", "8", "5+3=8"},               // an operator completes the pending one
      {"10-4*3=", "18", "10-4=6; 6*3=18"},  // left to right, as a paper tape
      {"2.50+1=", "3.5", "2.5+1=3.5"},
      {"123<", "12", ""},
      {"2+3=C", "0", ""},                   // C empties the entry and the tape
      {"2+3=<", "0", ""},                   // so does taking back a one-character entry
      {"2+3=9<", "5", "2+3=5"},
      {"5=+2=", "7", "5+2=7"},              // after "=" an operator starts from the result
      {"x9", "9", ""},                      // other characters do nothing
      // Past fifteen digits before the point, or below 0.00001, a number has an exponent,
      // and so keeps its few characters through the next operator.
      {"0-100000000000000000=", "-1E17", "0-1E17=-1E17"},
      {"0-100000000000000000=+1=", "-1E17", "0-1E17=-1E17; -1E17+1=-1E17"},
      {"999999999999999+1=", "1E15", "999999999999999+1=1E15"},
      {"15*10000000000000000000=", "1.5E20", "15*1E19=1.5E20"},
      {"0.000001+0=", "1E-6", "1E-6+0=1E-6"},
      {"0.00001+0=", "0.00001", "0.00001+0=0.00001"},
  };
  for (const Case& c : cases) {
    const TCalculator calc = Keys(c.keys);
    EXPECT_EQ(calc.Display(), c.display) << c.keys;
    EXPECT_EQ(TapeText(calc), c.tape) << c.keys;
  }
}

TEST(Calculator, AnEntryLongerThanEighteenCharactersIsClearedAtTheNextOperator) {
  TCalculator c = Keys("1234567890.123456789");
  EXPECT_EQ(c.Display(), "1234567890.123456789");
  c.ProcessCalcKey('+');
  EXPECT_EQ(c.Display(), "0");
  EXPECT_EQ(c.Accumulator(), "0");
  EXPECT_EQ(c.PendingOperation(), "+");
}

TEST(Calculator, TheTapeIsKeptBetweenUsesAndTheLastResultComesBack) {
  test::TScratchDir dir;
  const auto file = CalculatorTapeFile(dir.path().string() + "/");
  EXPECT_EQ(file, dir.path() / "DAT" / "calc.ini");
  TCalculator first = Keys("1/3=*3=+0.1=");
  ASSERT_TRUE(first.SaveTape(file));
  EXPECT_EQ(test::ReadFile(file).substr(0, 31), "AValue\tOperation\tBValue\tResult\n");

  TCalculator again;
  again.LoadTape(file);
  EXPECT_EQ(TapeText(again), "1/3=0.3333; 0.3333*3=0.9999; 0.9999+0.1=1.0999");
  EXPECT_EQ(again.Display(), "1.0999");
  again.ProcessCalcKey('5');  // the result is the entry
  EXPECT_EQ(again.Display(), "1.09995");

  TCalculator fresh;
  fresh.LoadTape(dir / "none.ini");
  EXPECT_EQ(fresh.Display(), "0");
  EXPECT_TRUE(fresh.Tape().empty());
}

}  // namespace
}  // namespace tarn
