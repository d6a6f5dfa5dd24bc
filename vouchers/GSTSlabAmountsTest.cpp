/*
 * Checks the slab arithmetic and the choice of the tax head on plain values, without a data set.
 * The first test types one amount into one slab and expects the other slabs' taxable values to
 * stay at zero, the second mixes three slabs to check the totals, and the third runs both IGST
 * rules over the same parties.
 */
#include "vouchers/GSTSlabAmounts.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

// Finds a slab by its suffix, so the cases don't depend on the order of the table. An unknown
// suffix fails the test but still returns a valid index, as ADD_FAILURE does not stop the run.
int SlabOf(const char* suffix) {
  for (int i = 0; i < kGSTSlabCount; ++i)
    if (std::string(kGSTSlabs[static_cast<size_t>(i)].suffix) == suffix) return i;
  ADD_FAILURE() << suffix;
  return 0;
}

// One amount typed in one slab: its tax per head and its taxable value, the
// halves rounded each by itself.
TEST(GSTSlabAmounts, EachSlabTakesItsTaxOutOfTheInclusiveAmount) {
  const struct {
    const char* slab;
    double net;
    bool igst;
    double cgst, sgst, igstAmount, amt;
  } cases[] = {
      {"18", 1180.00, false, 90.00, 90.00, 0, 1000.00},
      {"18", 1180.00, true, 0, 0, 180.00, 1000.00},
      {"12", 100.00, true, 0, 0, 10.71, 89.29},
      {"12", 100.00, false, 5.36, 5.36, 0, 89.28},
      {"5", 100.00, true, 0, 0, 4.76, 95.24},
      {"025", 1000.00, false, 1.25, 1.25, 0, 997.50},
      {"0", 500.00, false, 0, 0, 0, 500.00},
      {"0", 500.00, true, 0, 0, 0, 500.00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.slab) + (c.igst ? " IGST" : " CGST+SGST"));
    std::array<double, kGSTSlabCount> nets{};
    const int at = SlabOf(c.slab);
    nets[static_cast<size_t>(at)] = c.net;
    const TGSTSlabSplit s = SplitGSTSlabs(nets, c.igst);
    const TSlabAmounts& slab = s.slabs[static_cast<size_t>(at)];
    EXPECT_DOUBLE_EQ(slab.cgst, c.cgst);
    EXPECT_DOUBLE_EQ(slab.sgst, c.sgst);
    EXPECT_DOUBLE_EQ(slab.igst, c.igstAmount);
    // The taxable value comes from a subtraction of doubles and is not rounded, so it is compared
    // with a tolerance.
    EXPECT_NEAR(slab.amt, c.amt, 1e-9);
    EXPECT_DOUBLE_EQ(slab.net, c.net);
    // The totals are this one slab's, and the tax is the three heads together.
    EXPECT_NEAR(s.amt, c.amt, 1e-9);
    EXPECT_DOUBLE_EQ(s.net, c.net);
    EXPECT_DOUBLE_EQ(s.tax, c.cgst + c.sgst + c.igstAmount);
    for (int i = 0; i < kGSTSlabCount; ++i) {
      if (i == at) continue;
      EXPECT_DOUBLE_EQ(s.slabs[static_cast<size_t>(i)].amt, 0) << i;
    }
  }
}

TEST(GSTSlabAmounts, TheTotalsAddUpEverySlab) {
  std::array<double, kGSTSlabCount> nets{};
  nets[static_cast<size_t>(SlabOf("0"))] = 500;
  nets[static_cast<size_t>(SlabOf("12"))] = 100;
  nets[static_cast<size_t>(SlabOf("18"))] = 1180;
  const TGSTSlabSplit s = SplitGSTSlabs(nets, false);
  // The 0 % slab adds its whole 500 to the taxable total and nothing to the tax; each head is 5.36
  // + 90.00 = 95.36.
  EXPECT_NEAR(s.amt, 500 + 89.28 + 1000, 1e-9);
  EXPECT_NEAR(s.cgst, 95.36, 1e-9);
  EXPECT_NEAR(s.sgst, 95.36, 1e-9);
  EXPECT_DOUBLE_EQ(s.igst, 0);
  EXPECT_DOUBLE_EQ(s.net, 1780);
  EXPECT_NEAR(s.tax, 190.72, 1e-9);
  EXPECT_NEAR(s.amt + s.tax, s.net, 1e-9);
}

// Which head a party's advance and note take.
TEST(GSTSlabAmounts, AdvancesAndNotesChooseIGSTByTheirRules) {
  const struct {
    const char* state;
    const char* taxType;
    const char* noteType;
    bool advance, note;
  } cases[] = {
      {"24", "", "Regular", false, false},
      {"27", "", "Regular", true, true},
      {"24", "IGST", "Regular", true, true},
      {"24", "", "SEZ", false, true},
      {"", "", "Regular", true, true},  // a party without a state is not of the firm's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.state) + "/" + c.taxType + "/" + c.noteType);
    const TGSTParty p{c.state, c.taxType};
    // The firm's state is "24" in every case, so only the party and the note type vary.
    EXPECT_EQ(AdvanceTaxIsIGST(p, "24"), c.advance);
    EXPECT_EQ(NoteTaxIsIGST(c.noteType, p, "24"), c.note);
  }
}

}  // namespace
}  // namespace tarn
