#include <gtest/gtest.h>

#include <string>

#include "data/SchemaSteps.h"
#include "framework/GeneralFunctionTax.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using LadakhState = test::TFirmYearFixture;

std::string StateRow(TConnection& c, const std::string& id) {
  std::string out;
  c.ForEachRow("SELECT mainID, StateName, IsSelect, TIN, eCode FROM mst_State WHERE mainID = :id",
               {{":id", TValue{id}}}, [&](const auto&, const auto& v) {
                 for (const auto& value : v) out += ValueToString(value) + "|";
               });
  return out;
}

// A new firm-year file lists Ladakh under its own code, and a Ladakh GSTIN
// passes the form check for a buyer placed in it.
TEST_F(LadakhState, ANewFileListsLadakhAndItsGSTINIsAccepted) {
  EXPECT_EQ(StateRow(Data(), "38"), "38|LADAKH|0|||");
  EXPECT_EQ(StateCodeOfListIndex("38"), "38");
  EXPECT_EQ(StateLabelOfListIndex("38"), "38-Ladakh");
  EXPECT_TRUE(IsValidGSTIN("38AAPFU0939F1ZV", "38"));
  EXPECT_FALSE(IsValidGSTIN("38AAPFU0939F1ZV", "14"));  // not Jammu & Kashmir's code any more
}

// Run again over a file that already has the row (typed in by hand), the step
// keeps that row and adds no second one.
TEST_F(LadakhState, AFileThatHasTheRowKeepsItOnce) {
  Data().ExecSQL("DELETE FROM mst_State WHERE mainID = '38'");
  Data().ExecSQL("INSERT INTO mst_State (mainID, StateName, IsSelect) VALUES ('38', 'Ladakh UT', 1)");
  const auto steps = DataStepsV132();
  ASSERT_EQ(steps.size(), 1u);
  TSchemaContext context(Data(), dir.path(), QDate(2025, 1, 1));
  steps[0].body(context);
  EXPECT_EQ(StateRow(Data(), "38"), "38|Ladakh UT|1|||");
  EXPECT_EQ(ValueToInteger(Data().Scalar("SELECT count(*) FROM mst_State WHERE mainID = '38'")), 1);
  EXPECT_EQ(steps[0].key, "132");
  EXPECT_EQ(steps[0].next, 133.0);
}

}  // namespace
}  // namespace tarn
