#include <gtest/gtest.h>

#include <string>

#include "data/SchemaSteps.h"
#include "data/UpdateStructureUnit.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using SelfInvoiceNumberStep = test::TFirmYearFixture;

// A file whose self invoices repeat a number within a year gets the later
// one moved past the year's highest; other years and firms keep theirs; from
// then on the file refuses a number taken twice.
TEST_F(SelfInvoiceNumberStep, RepeatedNumbersMoveOnAndTheFileRefusesAnotherRepeat) {
  Data().ExecSQL("DROP INDEX IF EXISTS BillNoOfYear");
  Data().ExecSQL(
      "INSERT INTO trn_RCM (mainID, FirmID, FinYearID, BillNo, BillNo1) VALUES "
      "(1, 1, 2024, 1, 'RCM-1'), (2, 1, 2024, 2, 'RCM-2'), (3, 1, 2024, 2, 'RCM-2'), (4, 1, 2024, 1, 'RCM-1'), "
      "(5, 1, 2023, 2, 'RCM-2'), (6, 2, 2024, 2, 'RCM-2'), (7, 1, 2024, NULL, NULL), (8, 1, 2024, NULL, NULL)");
  SetSchemaVersion(Data(), 135);
  OpenYear(1, 2024);  // the opening runs the file's steps
  EXPECT_EQ(ReadSchemaVersion(Data()), 140);  // and on through the later steps
  EXPECT_EQ(test::RowsText(Data(), "SELECT mainID, FinYearID, BillNo, BillNo1 FROM trn_RCM ORDER BY mainID"),
            "1|2024|1|RCM-1; 2|2024|2|RCM-2; 3|2024|3|RCM-3; 4|2024|4|RCM-4; 5|2023|2|RCM-2; 6|2024|2|RCM-2; "
            "7|2024||; 8|2024||");
  EXPECT_THROW(Data().ExecSQL("INSERT INTO trn_RCM (FirmID, FinYearID, BillNo) VALUES (1, 2024, 3)"),
               std::exception);
  EXPECT_NO_THROW(Data().ExecSQL("INSERT INTO trn_RCM (FirmID, FinYearID, BillNo) VALUES (1, 2025, 3)"));
  const auto steps = DataStepsV135();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].key, "135");
  EXPECT_EQ(steps[0].next, 136.0);
}

}  // namespace
}  // namespace tarn
