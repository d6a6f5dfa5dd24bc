#include <gtest/gtest.h>

#include <string>

#include "data/SchemaSteps.h"
#include "data/UpdateStructureUnit.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using SelfInvoiceSupplierStep = test::TFirmYearFixture;

// A file of the version before gains the self invoice's supplier at its next
// opening; the invoices it held keep their figures and name no supplier. A
// second run of the step over the file changes nothing.
TEST_F(SelfInvoiceSupplierStep, TheSelfInvoiceGainsItsSupplierItsRowsKept) {
  Data().ExecSQL("DROP TABLE trn_RCM");
  Data().ExecSQL("CREATE TABLE trn_RCM (mainID INTEGER PRIMARY KEY, FirmID INTEGER, FinYearID INTEGER, BillNo INTEGER,"
                 " BillNo1 TEXT(16), BillDate DATETIME, Type TEXT(1), Gross REAL, Net REAL, IsAudit INTEGER)");
  Data().ExecSQL("INSERT INTO trn_RCM VALUES (1, 1, 2024, 4, 'RCM-4', '2024-06-30', 'P', 1000, 1180, 0)");
  SetSchemaVersion(Data(), 137);
  OpenYear(1, 2024);  // the opening runs the file's steps
  EXPECT_EQ(ReadSchemaVersion(Data()), 140);  // and on through the later steps
  const std::string kept = "1|RCM-4|P|1000|1180|-|-|-|-|-|-";
  const char* const rows =
      "SELECT mainID, BillNo1, Type, Gross, Net, ifnull(PartyID, '-'), ifnull(ExPartyID, '-'), ifnull(cParty, '-'),"
      " ifnull(cCity, '-'), ifnull(cStateID, '-'), ifnull(cGSTIN, '-') FROM trn_RCM";
  EXPECT_EQ(test::RowsText(Data(), rows), kept);
  const auto steps = DataStepsV137();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].key, "137");
  EXPECT_EQ(steps[0].next, 138.0);
  TSchemaContext again{Data(), dir.path(), QDate(2024, 7, 1)};
  steps[0].body(again);
  EXPECT_EQ(test::RowsText(Data(), rows), kept);
  Data().ExecSQL("UPDATE trn_RCM SET PartyID = 7, ExPartyID = 3, cParty = 'Ramesh', cCity = 'Surat', cStateID = '11',"
                 " cGSTIN = ''");
  EXPECT_EQ(test::RowsText(Data(), rows), "1|RCM-4|P|1000|1180|7|3|Ramesh|Surat|11|");
}

}  // namespace
}  // namespace tarn
