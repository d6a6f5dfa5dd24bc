#include <gtest/gtest.h>

#include <string>

#include "data/SchemaSteps.h"
#include "data/UpdateStructureUnit.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using DeemedExportNameStep = test::TFirmYearFixture;

// A file of the version before, at its next opening: the sale invoice type
// EXP is named "Deemed Export", every other type keeping its name (a purchase
// type of the same code too). A second run changes nothing more.
TEST_F(DeemedExportNameStep, EXPIsNamedADeemedExport) {
  Data().ExecSQL("DELETE FROM mst_InvType WHERE Code = 'EXP'");
  Data().ExecSQL("INSERT INTO mst_InvType (Type, Flag, Code, Name) VALUES ('S', 'O', 'EXP', 'Export (Without Tax Payment)'),"
                 " ('P', 'O', 'EXP', 'Export Purchase')");
  const char* const types = "SELECT Type, Code, Name FROM mst_InvType WHERE Code IN ('EXP', 'WEXP', 'ZERO') ORDER BY Type, Code";
  const std::string before = test::RowsText(Data(), types);
  SetSchemaVersion(Data(), 139);
  OpenYear(1, 2024);  // the opening runs the file's steps
  EXPECT_EQ(ReadSchemaVersion(Data()), 140);
  const std::string after = test::RowsText(Data(), types);
  EXPECT_EQ(after, [&] {
    std::string s = before;
    const std::string old = "S|EXP|Export (Without Tax Payment)";
    return s.replace(s.find(old), old.size(), "S|EXP|Deemed Export");
  }());
  EXPECT_NE(after.find("P|EXP|Export Purchase"), std::string::npos);
  const auto steps = DataStepsV139();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].key, "139");
  EXPECT_EQ(steps[0].next, 140.0);
  TSchemaContext again{Data(), dir.path(), QDate(2024, 8, 1)};
  steps[0].body(again);
  EXPECT_EQ(test::RowsText(Data(), types), after);
}

}  // namespace
}  // namespace tarn
