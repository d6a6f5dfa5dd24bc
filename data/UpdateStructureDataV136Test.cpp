#include <gtest/gtest.h>

#include <string>

#include "data/SchemaSteps.h"
#include "data/UpdateStructureUnit.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using HsnRateStep = test::TFirmYearFixture;

// A file of the version before gains the HSN summary's rate and buyers' tag at
// its next opening; the rows it held keep their figures, both new columns empty.
TEST_F(HsnRateStep, TheHsnSummaryGainsItsRateAndTagItsRowsKept) {
  Data().ExecSQL("DROP TABLE G1_HSN");
  Data().ExecSQL("CREATE TABLE G1_HSN (mainID INTEGER PRIMARY KEY, FirmID INTEGER, FinYearID INTEGER,"
                 " iMonth INTEGER, iYear INTEGER, ItemID INTEGER, HSNCode TEXT(10), TValue REAL)");
  Data().ExecSQL("INSERT INTO G1_HSN VALUES (1, 1, 2024, 6, 2024, 7, '52051100', 1000.5)");
  SetSchemaVersion(Data(), 136);
  OpenYear(1, 2024);  // the opening runs the file's steps
  EXPECT_EQ(ReadSchemaVersion(Data()), 140);  // and on through the later steps
  EXPECT_EQ(test::RowsText(Data(), "SELECT mainID, HSNCode, TValue, ifnull(Rate, '-'), ifnull(Tag, '-') FROM G1_HSN"),
            "1|52051100|1000.5|-|-");
  Data().ExecSQL("INSERT INTO G1_HSN (mainID, Rate, Tag) VALUES (2, 0.25, 'U')");
  EXPECT_EQ(test::RowsText(Data(), "SELECT Rate, Tag FROM G1_HSN WHERE mainID = 2"), "0.25|U");
  const auto steps = DataStepsV136();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].key, "136");
  EXPECT_EQ(steps[0].next, 137.0);
}

}  // namespace
}  // namespace tarn
