#pragma once
// The firm's system file with the sales group's default reports copied in,
// and the bill-wise one with both of its lists emptied, for the tests of a
// report's design.
#include "flexreports/FlexDefinitions.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn::test {

class TFlexReportFixture : public TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    CopyMissingDefaults(System(), MainConnections().Conn_Flex, 2);
    report = ValueToInteger(System().Scalar("SELECT mainID FROM flx_Main WHERE ReportName = 'Sales Register (Bill-wise)'"));
    System().Execute("UPDATE flx_Detail SET InGroup = 0, SeqGroup = 0, InColumn = 0, SeqColumn = 0, IsGroupTotal = 'No' "
                     "WHERE ParentID = :p",
                     {{":p", report}});
  }
  TConnection& Flex() { return MainConnections().Conn_Flex; }
  // Sets columns of the report's field row of field.
  void Set(const std::string& field, const std::string& assignments) {
    ASSERT_EQ(System().Execute("UPDATE flx_Detail SET " + assignments + " WHERE ParentID = :p AND FldName = :f",
                               {{":p", report}, {":f", field}}),
              1)
        << field;
  }
  long long report = 0;
};

}  // namespace tarn::test
