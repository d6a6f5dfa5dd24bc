// The pickup of last year's pending process challans, run by the opening
// issue form through the year-end form: one step, told when it fails.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "industry/ProcessIssueForm.h"
#include "industry/ProcessRules.h"
#include "masters/BookMasterRules.h"
#include "testsupport/FirmYearFixture.h"
#include "testsupport/TestSupport.h"
#include "yearend/TempForm.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class ProcessStockCarry : public test::TFirmYearFixture {
 protected:
  // Last year: DY/4 with 12 takas of 600 m out, 10 takas and 480 m back;
  // this year: an opening challan nothing was received against.
  void SetUp() override {
    TFirmYearFixture::SetUp();
    RegisterYearEndRunners();
    const auto file = PreviousYearDataFile(dir.path(), CurrentFinYearID, CurrentFirmID);
    std::filesystem::create_directories(file.parent_path());
    Data().CopyTo(file);
    TConnection previous(file);
    previous.ExecSQL(
        "INSERT INTO trd_I (mainID, FirmID, FinYearID, PartyID, PrcID, CNo, CNo1, CDate, Taka, Meter, Tag)"
        " VALUES (1, 1, 2023, 40, 3, 4, 'DY/4', '2024-01-20', 12, 600, '');"
        "INSERT INTO trd_IDtl (ParentID, SrNo, ItemID, Taka, Meter, oTaka, oMeter, oWaste)"
        " VALUES (1, 1, 7, 12, 600, 10, 480, 0);");
    Data().ExecSQL(
        "INSERT INTO trd_I (mainID, FirmID, FinYearID, PrcID, CNo, CNo1, Tag) VALUES (9, 1, 2024, 3, 1, 'OLD/1', 'O');"
        "INSERT INTO trd_IDtl (ParentID, SrNo, Taka, Meter, oMeter, oWaste) VALUES (9, 1, 1, 10, 0, 0);");
  }
  void TearDown() override {
    ClearFormRunners();
    TFirmYearFixture::TearDown();
  }
  std::string Openings() {
    return test::RowsText(Data(), "SELECT c.CNo1, c.Taka, c.Meter, d.Taka, d.Meter, d.oMeter FROM trd_I c"
                                  " LEFT JOIN trd_IDtl d ON d.ParentID = c.mainID WHERE c.Tag = 'O' ORDER BY c.mainID");
  }
  static void Pickup(TFormProcessIssue& f) {
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.ActPickup->trigger();
  }
};

TEST_F(ProcessStockCarry, TheOpeningChallansAreLastYearsPendingOnesOnceSucceeded) {
  TFormProcessIssue f(nullptr, "O");
  {
    TExpectBoxes boxes;
    boxes.Expect(kPickupQuestion, mrOk).Expect(kSuccessfullyUpdate, mrOk);
    Pickup(f);
  }
  // 12 - 10 takas and 600 - 480 m still out; the opening challan with nothing back is gone.
  EXPECT_EQ(Openings(), "DY/4|2|120|2|120|0");
  EXPECT_EQ(f.qMainList.RecordCount(), 1);
}

TEST_F(ProcessStockCarry, AFailedPickupIsToldAndChangesNothing) {
  Data().ExecSQL("CREATE TRIGGER refuse BEFORE INSERT ON trd_IDtl BEGIN SELECT RAISE(ABORT, 'disk quota exceeded'); END");
  const std::string before = test::DatabaseDump(Data());
  TFormProcessIssue f(nullptr, "O");
  {
    TExpectBoxes boxes;
    boxes.Expect(kPickupQuestion, mrOk).Expect("", mrOk);  // the failure, never "Successfully Update"
    Pickup(f);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_NE(boxes.Shown()[1].text.find("disk quota exceeded"), std::string::npos) << boxes.Shown()[1].text;
  }
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  EXPECT_EQ(Openings(), "OLD/1|||1|10|0");
}

}  // namespace
}  // namespace tarn
