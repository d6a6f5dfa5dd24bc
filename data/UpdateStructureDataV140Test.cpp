#include <gtest/gtest.h>

#include <string>

#include "data/SchemaSteps.h"
#include "data/UpdateStructureUnit.h"
#include "platform/JetDDL.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using SalesByKindAndDateStep = test::TFirmYearFixture;

// A file of the version before, at its next opening, gains the index on the
// sale bill's kind and date, the columns in that order; the sales of a kind
// before a day are then found through it, not by reading every bill, and the
// bills held stay as they were.
TEST_F(SalesByKindAndDateStep, AnOlderFileFindsTheSalesBeforeADayByKindAndDate) {
  const std::string index = JetIndexName("trn_Sale", "KindDate");
  Data().ExecSQL("DROP INDEX IF EXISTS \"" + index + "\"");
  Data().ExecSQL("INSERT INTO trn_Sale (mainID, FirmID, FinYearID, Flag, BillDate, BillNo1) VALUES "
                 "(1, 1, 2024, 'S', '2024-04-02', 'S/1'), (2, 1, 2024, 'R', '2024-05-01', 'SR/1')");
  const char* const bills = "SELECT mainID, Flag, BillDate, BillNo1 FROM trn_Sale ORDER BY mainID";
  const std::string before = test::RowsText(Data(), bills);
  const std::string plan =
      "EXPLAIN QUERY PLAN SELECT Sum(d.Quantity) FROM trn_Sale p CROSS JOIN trn_SaleDetail d "
      "ON d.ParentID = p.mainID WHERE p.Flag = 'S' AND p.BillDate < '2024-04-01'";
  auto planText = [&] {
    std::string text;
    Data().ForEachRow(plan, {}, [&](const auto&, const auto& v) { text += ValueToString(v[3]) + "\n"; });
    return text;
  };
  EXPECT_EQ(planText().find(index), std::string::npos);
  SetSchemaVersion(Data(), 140);
  OpenYear(1, 2024);  // the opening runs the file's steps
  EXPECT_EQ(ReadSchemaVersion(Data()), 141);
  EXPECT_EQ(test::RowsText(Data(), "SELECT name FROM pragma_index_info('" + index + "') ORDER BY seqno"),
            "Flag; BillDate");
  EXPECT_NE(planText().find("SEARCH p USING COVERING INDEX " + index + " (Flag=? AND BillDate<?)"), std::string::npos)
      << planText();
  EXPECT_EQ(test::RowsText(Data(), bills), before);
  // Run again on a file that has it, the step leaves it as it stands.
  TSchemaContext again{Data(), dir.path(), QDate(2024, 8, 1)};
  DataStepsV140()[0].body(again);
  EXPECT_EQ(test::RowsText(Data(), "SELECT count(*) FROM sqlite_master WHERE name = '" + index + "'"), "1");
  const auto steps = DataStepsV140();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].key, "140");
  EXPECT_EQ(steps[0].next, 141.0);
}

}  // namespace
}  // namespace tarn
