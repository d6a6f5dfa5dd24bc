// The process and broker masters driven by keys: a new process's defaults,
// the sample challan number as the series is typed, and names kept once per
// firm whatever their letter case.
#include <gtest/gtest.h>

#include "industry/TextileMasters.h"
#include "testsupport/ChallanFormFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class TextileMasters : public test::ChallanFormFixture {
 protected:
  static void New(T_FormCustomMasterNew& f) {
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
  }
  static void GiveUp(T_FormCustomMasterNew& f) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    f.ActBack->trigger();
  }
};

TEST_F(TextileMasters, ANewProcessShowsItsDefaultsAndTheSampleFollowsItsSeries) {
  TFormProcessMaster f;
  EXPECT_EQ(f.windowTitle(), "Process Master");
  ShowForm(f);
  New(f);
  EXPECT_EQ(f.cmbPreSep->currentText(), "/");
  EXPECT_EQ(f.cmbSufSep->currentText(), "/");
  EXPECT_EQ(f.cmbIsTaka->currentText(), "Yes");
  EXPECT_EQ(f.cmbIsBroker->currentText(), "No");
  EXPECT_EQ(f.cmbType->currentText(), "Taka/Meter Require ?");
  EXPECT_EQ(f.EditSample->text(), "012578");
  EXPECT_FALSE(f.EditSample->isEnabled());
  struct TCase {
    const char *prefix, *preSep, *suffix, *sufSep, *sample;
  };
  // The prefix and the suffix stand as typed, in small letters too.
  for (const TCase& c : {TCase{"dy", "/", "", "/", "dy/012578"}, TCase{"", "/", "a", "-", "012578-a"},
                         TCase{"", "_", "", "|", "012578"}, TCase{"pr", "-", "X", "_", "pr-012578_X"}}) {
    SCOPED_TRACE(c.sample);
    for (auto [box, text] : {std::pair{f.EditPreCode, c.prefix}, std::pair{f.EditSufCode, c.suffix}}) {
      box->setFocus();
      box->selectAll();
      QTest::keyClick(box, Qt::Key_Delete);
      QTest::keyClicks(box, text);
    }
    Pick(f.cmbPreSep, c.preSep);
    Pick(f.cmbSufSep, c.sufSep);
    EXPECT_EQ(f.EditSample->text(), c.sample);
  }
  f.EditDescription->setFocus();
  QTest::keyClicks(f.EditDescription, "Dyeing");
  test::SaveScreen(&f, "TFormProcessMaster", true);
  SaveChallan(f);
  EXPECT_EQ(Rows("SELECT FirmID, Description, PreCode, PreSep, SufCode, SufSep, IsTaka, IsBroker, Type FROM mst_Prc"),
            "1|Dyeing|pr|-|X|_|Yes|No|1");
}

TEST_F(TextileMasters, ANameIsKeptOncePerFirmWhateverItsLetterCase) {
  struct TCase {
    const char* table;
    const char* nameField;
    std::function<std::unique_ptr<T_FormCustomMasterNew>()> make;
    std::function<QLineEdit*(T_FormCustomMasterNew&)> nameBox;
    const char* refusal;
    const char* screen;
  };
  const std::vector<TCase> cases = {
      {"mst_Prc", "Description", [] { return std::make_unique<TFormProcessMaster>(); },
       [](T_FormCustomMasterNew& f) -> QLineEdit* { return static_cast<TFormProcessMaster&>(f).EditDescription; },
       kProcessExists, ""},
      {"mst_Broker", "BrokerName", [] { return std::make_unique<TFormBrokerMaster>(); },
       [](T_FormCustomMasterNew& f) -> QLineEdit* { return static_cast<TFormBrokerMaster&>(f).FieldEdit("BrokerName"); },
       kBrokerExists, "TFormBrokerMaster"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.table);
    // Another firm of the same year file has it already.
    Data().ExecSQL(std::string("INSERT INTO ") + c.table + " (FirmID, " + c.nameField + ") VALUES (2, 'Ramesh Dyeing')");
    auto f = c.make();
    ShowForm(*f);
    New(*f);
    QLineEdit* name = c.nameBox(*f);
    name->setFocus();
    QTest::keyClicks(name, "RAMESH DYEING");
    if (*c.screen) test::SaveScreen(f.get(), c.screen, true);
    SaveChallan(*f);
    EXPECT_EQ(Count(std::string("SELECT count(*) FROM ") + c.table + " WHERE FirmID = 1"), 1);
    // The same name in the firm again, in other letters: refused, the row kept as typed.
    New(*f);
    name->setFocus();
    QTest::keyClicks(name, "ramesh dyeing");
    SaveChallan(*f, {c.refusal});
    EXPECT_TRUE(f->ProcessTabShowing());
    EXPECT_EQ(name->text(), "ramesh dyeing");
    EXPECT_EQ(Count(std::string("SELECT count(*) FROM ") + c.table + " WHERE FirmID = 1"), 1);
    GiveUp(*f);
    // Saved again under its own name: accepted.
    QTest::keyClick(f->_EditSearch, Qt::Key_Return);
    ASSERT_TRUE(f->ProcessTabShowing());
    name->setFocus();
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, " ");
    QTest::keyClick(name, Qt::Key_Backspace);
    SaveChallan(*f);
    EXPECT_EQ(Rows(std::string("SELECT ") + c.nameField + " FROM " + c.table + " WHERE FirmID = 1"), "RAMESH DYEING");
  }
}

// A process or broker that a challan names stays: the challan's number and
// options come from it. Once no challan names it, it goes.
TEST_F(TextileMasters, AProcessOrBrokerAChallanNamesIsNotDeleted) {
  struct TCase {
    const char *table, *nameField, *challanColumn, *challanTable;
    std::function<std::unique_ptr<T_FormCustomMasterNew>()> make;
  };
  const std::vector<TCase> cases = {
      {"mst_Prc", "Description", "PrcID", "trd_R", [] { return std::make_unique<TFormProcessMaster>(); }},
      {"mst_Broker", "BrokerName", "BrokerID", "trd_I", [] { return std::make_unique<TFormBrokerMaster>(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.table);
    Data().ExecSQL(std::string("INSERT INTO ") + c.table + " (FirmID, " + c.nameField + ") VALUES (1, 'Bleaching')");
    const std::string id = std::to_string(Data().LastInsertRowId());
    Data().ExecSQL(std::string("INSERT INTO ") + c.challanTable + " (FirmID, FinYearID, " + c.challanColumn +
                   ") VALUES (1, 2024, " + id + ")");
    auto f = c.make();
    ShowForm(*f);
    {
      // The delete is confirmed first, as every master's is; only then is a row still named refused.
      TExpectBoxes boxes;
      boxes.Expect(kSureToDelete, mrOk);
      boxes.Expect(kRelatedRecordsExist, mrOk);
      f->actDelete->trigger();
    }
    EXPECT_EQ(Count(std::string("SELECT count(*) FROM ") + c.table), 1);
    Data().ExecSQL(std::string("DELETE FROM ") + c.challanTable);
    {
      TExpectBoxes boxes;
      boxes.Expect(kSureToDelete, mrOk);
      f->actDelete->trigger();
    }
    EXPECT_EQ(Count(std::string("SELECT count(*) FROM ") + c.table), 0);
  }
}

}  // namespace
}  // namespace tarn
