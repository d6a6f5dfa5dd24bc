/*
 * Checks the year list against a system file cut down to the single year 2024, so that each test
 * decides which neighbours exist. It covers finding and adding neighbours, their dates, and that a
 * data file appears only once a firm is opened in the year.
 */
#include "data/FinancialYears.h"

#include <gtest/gtest.h>

#include "data/FirmYearData.h"
#include "testsupport/FirmYearFixture.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {
namespace fs = std::filesystem;

class FinancialYears : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    System().Execute("DELETE FROM mst_FinYear WHERE FinYearID <> 2024");
  }
};

TEST_F(FinancialYears, TheNeighboursFoundByTheirStartYear) {
  struct Case { std::vector<int> extra; bool before, after; };
  const Case cases[] = {{{}, false, false}, {{2023}, true, false}, {{2025}, false, true}, {{2023, 2025}, true, true}};
  for (const Case& c : cases) {
    // Each case starts again from 2024 alone; otherwise the 2023 of the second case would still be
    // listed in the third, which expects no year before.
    System().Execute("DELETE FROM mst_FinYear WHERE FinYearID <> 2024");
    for (int y : c.extra) AddYear(y);
    const TYearNeighbours n = FindYearNeighbours(System(), 2024);
    EXPECT_EQ(n.before, c.before);
    EXPECT_EQ(n.after, c.after);
  }
  const TYearPeriod forward = NeighbourYearPeriod(TYearSide::Forward, 2020, 2021);
  EXPECT_EQ(forward.from, QDate(2021, 4, 1));
  EXPECT_EQ(forward.to, QDate(2022, 3, 31));
  const TYearPeriod backward = NeighbourYearPeriod(TYearSide::Backward, 2020, 2021);
  EXPECT_EQ(backward.from, QDate(2019, 4, 1));
  EXPECT_EQ(backward.to, QDate(2020, 3, 31));
}

// A year is only a row: no firm's file is made until the firm is opened in
// the year, and then the year opener makes it.
TEST_F(FinancialYears, AYearAddedIsARowAndItsFileComesAtTheFirstOpening) {
  EXPECT_TRUE(AddNeighbourYear(System(), TYearSide::Backward, 2024, 2025));
  EXPECT_TRUE(AddNeighbourYear(System(), TYearSide::Forward, 2024, 2025));
  EXPECT_FALSE(AddNeighbourYear(System(), TYearSide::Forward, 2024, 2025));  // there already
  // The repeated Forward call has left a single row for 2025, and FinYearID equals FromYear in
  // each row.
  EXPECT_EQ(test::RowsText(System(), "SELECT * FROM mst_FinYear ORDER BY FinYearID"),
            "2023|2023|2024|2023-2024; 2024|2024|2025|2024-2025; 2025|2025|2026|2025-2026");
  EXPECT_FALSE(fs::exists(FirmYearDataPath(dir.path(), 2025, 1)));
  EXPECT_FALSE(fs::exists(FirmYearDataPath(dir.path(), 2023, 1)));
  // Adding the years made no file for firm 1; opening it in 2025 does, and Data() is then that
  // file.
  OpenYear(1, 2025);
  EXPECT_TRUE(fs::exists(FirmYearDataPath(dir.path(), 2025, 1)));
  EXPECT_EQ(Data().FileName(), FirmYearDataPath(dir.path(), 2025, 1));
}

}  // namespace
}  // namespace tarn
