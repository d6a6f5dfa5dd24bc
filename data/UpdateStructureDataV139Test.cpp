#include <gtest/gtest.h>

#include <string>

#include "data/SchemaSteps.h"
#include "data/UpdateStructureUnit.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using ExportCessAndDeemedExportStep = test::TFirmYearFixture;

// A file of the version before, at its next opening: the GSTR-1 export rows
// gain their cess and the registered notes the type and reverse charge of
// their sale return, the rows held keeping their figures and the new columns
// empty; the sale invoice type EXP is named "Deemed Export", every other type
// keeping its name (a purchase type of the same code too). A second run
// changes nothing more.
TEST_F(ExportCessAndDeemedExportStep, ExportRowsGainCessNotesTheirKindAndEXPItsName) {
  Data().ExecSQL("DROP TABLE G1_ExpDtl");
  Data().ExecSQL("CREATE TABLE G1_ExpDtl (mainID INTEGER PRIMARY KEY, ParentID INTEGER, Rate REAL, TValue REAL,"
                 " IGST REAL)");
  Data().ExecSQL("INSERT INTO G1_ExpDtl VALUES (1, 7, 18, 10000, 1800)");
  Data().ExecSQL("DROP TABLE G1_CnDn");
  Data().ExecSQL("CREATE TABLE G1_CnDn (mainID INTEGER PRIMARY KEY, FirmID INTEGER, Tag TEXT(1), VouNo TEXT(30))");
  Data().ExecSQL("INSERT INTO G1_CnDn VALUES (1, 1, 'R', 'SR/1')");
  Data().ExecSQL("DELETE FROM mst_InvType WHERE Code = 'EXP'");
  Data().ExecSQL("INSERT INTO mst_InvType (Type, Flag, Code, Name) VALUES ('S', 'O', 'EXP', 'Export (Without Tax Payment)'),"
                 " ('P', 'O', 'EXP', 'Export Purchase')");
  const char* const types = "SELECT Type, Code, Name FROM mst_InvType WHERE Code IN ('EXP', 'WEXP', 'ZERO') ORDER BY Type, Code";
  const std::string before = test::RowsText(Data(), types);
  SetSchemaVersion(Data(), 139);
  OpenYear(1, 2024);  // the opening runs the file's steps
  EXPECT_EQ(ReadSchemaVersion(Data()), 140);
  EXPECT_EQ(test::RowsText(Data(), "SELECT mainID, Rate, TValue, IGST, ifnull(Cess, '-') FROM G1_ExpDtl"),
            "1|18|10000|1800|-");
  EXPECT_EQ(test::RowsText(Data(), "SELECT mainID, VouNo, ifnull(InvTypeID, '-'), ifnull(IsRCharge, '-') FROM G1_CnDn"),
            "1|SR/1|-|-");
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
  Data().ExecSQL("UPDATE G1_ExpDtl SET Cess = 100");
  Data().ExecSQL("UPDATE G1_CnDn SET InvTypeID = '03', IsRCharge = 'No'");
  EXPECT_EQ(test::RowsText(Data(), "SELECT Cess FROM G1_ExpDtl"), "100");
  EXPECT_EQ(test::RowsText(Data(), "SELECT InvTypeID, IsRCharge FROM G1_CnDn"), "03|No");
}

}  // namespace
}  // namespace tarn
