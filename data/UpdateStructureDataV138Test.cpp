#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/SchemaSteps.h"
#include "data/UpdateStructureUnit.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using SubSupplyDescriptionStep = test::TFirmYearFixture;

// A file of the version before gains the sub-supply description on its sale
// bills, challans and job-work bills at its next opening; their rows keep
// their figures and no description. A second run changes nothing.
TEST_F(SubSupplyDescriptionStep, TheDocumentsGainTheDescriptionTheirRowsKept) {
  Data().ExecSQL("DROP TABLE trn_DC");
  Data().ExecSQL("CREATE TABLE trn_DC (mainID INTEGER PRIMARY KEY, FirmID INTEGER, BillNo1 TEXT(16), SubTypeID TEXT(5))");
  Data().ExecSQL("INSERT INTO trn_DC VALUES (1, 1, 'DC/4', '8')");
  SetSchemaVersion(Data(), 138);
  OpenYear(1, 2024);  // the opening runs the file's steps
  EXPECT_EQ(ReadSchemaVersion(Data()), 140);  // and on through the later steps
  const char* const rows = "SELECT mainID, BillNo1, SubTypeID, ifnull(SubTypeDesc, '-') FROM trn_DC";
  EXPECT_EQ(test::RowsText(Data(), rows), "1|DC/4|8|-");
  for (const char* table : {"trn_Sale", "trn_Job"}) {
    const std::vector<std::string> columns = Data().ColumnNames(table);
    EXPECT_EQ(std::count(columns.begin(), columns.end(), "SubTypeDesc"), 1) << table;
  }
  const auto steps = DataStepsV138();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].key, "138");
  EXPECT_EQ(steps[0].next, 139.0);
  TSchemaContext again{Data(), dir.path(), QDate(2024, 7, 1)};
  steps[0].body(again);
  EXPECT_EQ(test::RowsText(Data(), rows), "1|DC/4|8|-");
  Data().ExecSQL("UPDATE trn_DC SET SubTypeDesc = 'Sample to buyer'");
  EXPECT_EQ(test::RowsText(Data(), rows), "1|DC/4|8|Sample to buyer");
}

}  // namespace
}  // namespace tarn
