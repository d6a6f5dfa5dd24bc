#include <gtest/gtest.h>

#include <string>

#include "data/SchemaSteps.h"
#include "data/UpdateStructureUnit.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using GreyClothStep = test::TFirmYearFixture;

const char* const kGreyTables[] = {"trn_GI", "trn_GIDtl", "trn_GITkd", "trn_GR", "trn_GRDtl", "trn_GRTkd"};

// A file split from an installation lacks the grey tables (or some of them):
// at its next opening it gains those missing, with their cascades, and what
// it held stays as it was.
TEST_F(GreyClothStep, AFileWithoutTheGreyTablesGainsThemAtItsNextOpeningItsRowsUnchanged) {
  struct TCase {
    const char* name;
    std::vector<std::string> dropped;
  };
  for (const TCase& c : {TCase{"none of them", {"trn_GITkd", "trn_GIDtl", "trn_GI", "trn_GRTkd", "trn_GRDtl", "trn_GR"}},
                         TCase{"the issue side only", {"trn_GRTkd", "trn_GRDtl", "trn_GR"}}}) {
    SCOPED_TRACE(c.name);
    Data().ExecSQL("DELETE FROM trn_GI");
    for (const std::string& t : c.dropped) Data().ExecSQL("DROP TABLE IF EXISTS " + t);
    if (Data().TableExists("trn_GI"))
      Data().ExecSQL("INSERT INTO trn_GI (mainID, FirmID, CNo) VALUES (7, 1, 'KEPT')");
    Data().ExecSQL("INSERT INTO mst_Party (PartyName, PartyGroupID, FirmID) VALUES ('Split Party', 27, 1)");
    const std::string parties = test::RowsText(Data(), "SELECT mainID, PartyName FROM mst_Party ORDER BY mainID");
    SetSchemaVersion(Data(), 134);
    OpenYear(1, 2024);  // the opening runs the file's steps
    EXPECT_EQ(ReadSchemaVersion(Data()), 140);  // and on through the later steps
    for (const char* t : kGreyTables) EXPECT_TRUE(Data().TableExists(t)) << t;
    EXPECT_EQ(test::RowsText(Data(), "SELECT mainID, PartyName FROM mst_Party ORDER BY mainID"), parties);
    if (c.dropped.size() == 3) {
      EXPECT_EQ(test::RowsText(Data(), "SELECT mainID, CNo FROM trn_GI"), "7|KEPT");
    }
    // Deleting a challan takes its lines and takas with it.
    Data().ExecSQL("INSERT INTO trn_GR (mainID, FirmID) VALUES (9, 1)");
    Data().ExecSQL("INSERT INTO trn_GRDtl (ParentID, SrNo) VALUES (9, 1)");
    Data().ExecSQL("INSERT INTO trn_GRTkd (ParentID, SrNo, Meter) VALUES (9, 1, 20)");
    Data().ExecSQL("INSERT INTO trn_GI (mainID, FirmID) VALUES (9, 1)");
    Data().ExecSQL("INSERT INTO trn_GIDtl (ParentID, SrNo) VALUES (9, 1)");
    Data().ExecSQL("INSERT INTO trn_GITkd (ParentID, SrNo, Meter) VALUES (9, 1, 20)");
    Data().ExecSQL("DELETE FROM trn_GR WHERE mainID = 9");
    Data().ExecSQL("DELETE FROM trn_GI WHERE mainID = 9");
    for (const char* t : {"trn_GRDtl", "trn_GRTkd", "trn_GIDtl", "trn_GITkd"})
      EXPECT_EQ(ValueToInteger(Data().Scalar(std::string("SELECT count(*) FROM ") + t)), 0) << t;
    Data().ExecSQL("DELETE FROM mst_Party WHERE PartyName = 'Split Party'");
  }
  const auto steps = DataStepsV134();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].key, "134");
  EXPECT_EQ(steps[0].next, 135.0);
}

}  // namespace
}  // namespace tarn
