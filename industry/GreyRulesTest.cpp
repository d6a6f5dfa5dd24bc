#include "industry/GreyRules.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

// Meters add up to two decimals after each addition, ties going to the even
// hundredth, not up.
TEST(GreyRules, MetersAddToTwoDecimalsWithTiesToEven) {
  struct TCase {
    double sum, meters, expected;
  };
  for (const TCase& c : {TCase{50.25, 49.5, 99.75}, TCase{0, 0.125, 0.12}, TCase{0, 0.625, 0.62},
                         TCase{10, 0.005, 10.0}, TCase{40.5, 60, 100.5}, TCase{100.5, -40.5, 60}}) {
    SCOPED_TRACE(std::to_string(c.sum) + " + " + std::to_string(c.meters));
    EXPECT_DOUBLE_EQ(AddMeters(c.sum, c.meters), c.expected);
  }
}

}  // namespace
}  // namespace tarn
