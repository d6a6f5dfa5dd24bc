// Two years made through the forms: cloth issued and partly received back in
// one year, and the next year's opening challans picked up from it.
#include <gtest/gtest.h>

#include "testsupport/UserDriver.h"
#include "framework/FormRegistry.h"
#include "framework/MainConnections.h"
#include "industry/ProcessFormFixture.h"
#include "masters/BookMasterRules.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class ProcessCarryForms : public test::ProcessFormFixture {};

// The year 2024: DY/1 of 10 takas of 500 m and a line of 10 m, DY/2 of 5 takas
// of 50 m; back: 8 takas, 390 m and 10 m waste of the 500 m, 9.6 m of the 10 m,
// all of DY/2. The year 2025 picks up DY/1 with 2 takas and 100 m on one line
// (the line of 0.4 m pending is dropped), nothing received; DY/2 is settled.
TEST_F(ProcessCarryForms, TheNextYearOpensWithWhatIsStillAtTheProcessHouse) {
  {
    TFormProcessIssue f;
    ShowForm(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    for (auto [takas, meters] : {std::pair{"10", "500"}, std::pair{"5", "50"}}) {
      Pick(f.cmbParty, "Local");
      Pick(f.cmbProcess, "Finishing");
      TypeLine(f, "Cotton", takas, meters);
      if (std::string(takas) == "10") {
        f.cxGrid1->setFocus();
        f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, At(f, "ItemID")));
        QTest::keyClick(f.cxGrid1, Qt::Key_Down);  // past the last line a new one starts
        QApplication::processEvents();
        Type(f.cxGrid1, "Steel");
        Type(f.cxGrid1, "1");
        Type(f.cxGrid1, "10");
        test::TUserDriver::EscTheTypedLine(f.cxGrid1);
      }
      Save(f);
    }
    Back(f);
  }
  ASSERT_EQ(Rows("SELECT CNo1, Taka, Meter FROM trd_I ORDER BY CNo"), "DY/1|11|510; DY/2|5|50");
  {
    TFormProcessReceive f;
    ShowForm(f);
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    Pick(f.cmbParty, "Local");
    Pick(f.cmbProcess, "Finishing");
    PickRows(f, {0, 1, 2});
    ASSERT_EQ(f.qDetail.RecordCount(), 3);
    for (auto [row, takas, meters, waste] :
         {std::tuple{0, "8", "390", "10"}, std::tuple{1, "1", "9.6", "0"}}) {
      f.cxGrid1->setCurrentIndex(f.DetailModel()->index(row, At(f, "ItemID")));
      TypeReceipt(f, takas, meters, waste);
    }
    Save(f);
    Back(f);
  }
  ASSERT_EQ(Rows("SELECT c.CNo1, d.SrNo, d.oTaka, d.oMeter, d.oWaste FROM trd_IDtl d JOIN trd_I c ON c.mainID = d.ParentID"
                 " ORDER BY c.CNo, d.SrNo"),
            "DY/1|1|8|390|10; DY/1|3|1|9.6|0; DY/2|1|5|50|0");  // line 2 was begun and dropped

  OpenYear(1, 2025);
  AnswerPickups();
  TFormProcessIssue o(nullptr, "O");
  ShowForm(o);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    {
      TExpectBoxes boxes;
      boxes.Expect(kPickupQuestion, mrOk).Expect(kSuccessfullyUpdate, mrOk);
      o.ActPickup->trigger();
    }
    ASSERT_EQ(o.qMainList.RecordCount(), 1);
    EXPECT_TRUE(o.actEdit->isEnabled());
    EXPECT_EQ(o.qMainList.FieldByName("CNo1").AsString(), "DY/1");
    EXPECT_EQ(Rows("SELECT FirmID, FinYearID, Tag, PartyID, PrcID, CNo, CNo1, CDate, Taka, Meter FROM trd_I"),
              "1|2025|O|" + std::to_string(local) + "|" + std::to_string(finishing) + "|1|DY/1|2025-03-31|2|100");
    EXPECT_EQ(Rows("SELECT SrNo, ItemID, Taka, Meter, oTaka, oMeter, oWaste FROM trd_IDtl"),
              "1|" + std::to_string(yarn) + "|2|100|0|0|0");
  }
  test::SaveScreen(&o, "TFormProcessIssue_Opening", true);
}

}  // namespace
}  // namespace tarn
