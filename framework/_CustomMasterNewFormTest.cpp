#include "framework/_CustomMasterNewForm.h"

#include <gtest/gtest.h>

#include <QTest>

#include "framework/DBControls.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

// An agent master over a scratch table, as a derived form builds one.
class TFormTestAgent : public T_FormCustomMasterNew {
 public:
  explicit TFormTestAgent(TConnection* data) : T_FormCustomMasterNew(nullptr, data) {
    setObjectName("FormTestAgent");
    qMainList.SetSQL("SELECT mainID, AgentName, City FROM mst_Agent ORDER BY AgentName");
    qMain.SetSQL("SELECT mst_Agent.*, mainID AS MainID FROM mst_Agent WHERE mainID = :mainID");
    EditName = new TDBEdit(qMain, "AgentName", cxGroupBox3);
    EditCity = new TDBEdit(qMain, "City", cxGroupBox3);
    EditCity->move(0, 30);
    FormCreate();
  }
  TDBEdit* EditName;
  TDBEdit* EditCity;
  std::string refusal;  // a check of the derived form that refuses the post

 protected:
  void qMainBeforePost() override {
    if (!refusal.empty() && qMain.FieldByName("AgentName").AsString() == refusal)
      StopWithMessage("Agent Name Already Exists");
    T_FormCustomMasterNew::qMainBeforePost();
  }
};

class MasterForm : public ::testing::Test {
 protected:
  void SetUp() override {
    db.Open(dir / "data.mdf");
    db.ExecSQL(
        "CREATE TABLE mst_Agent (mainID INTEGER PRIMARY KEY AUTOINCREMENT, AgentName TEXT(50) COLLATE NOCASE NOT NULL,"
        " City TEXT(30) COLLATE NOCASE);"
        "CREATE TABLE trn_Sale (mainID INTEGER PRIMARY KEY AUTOINCREMENT, AgentID INTEGER REFERENCES mst_Agent(mainID));");
  }
  void Agent(const std::string& name, const std::string& city) {
    db.Execute("INSERT INTO mst_Agent (AgentName, City) VALUES (:n, :c)", {{":n", name}, {":c", city}});
  }
  long long Count(const std::string& where = "1") {
    return std::get<long long>(db.Scalar("SELECT count(*) FROM mst_Agent WHERE " + where));
  }
  std::unique_ptr<TFormTestAgent> Form() {
    auto f = std::make_unique<TFormTestAgent>(&db);
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->_EditSearch->setFocus();
    return f;
  }
  test::TScratchDir dir;
  TConnection db;
};

TEST_F(MasterForm, InsertTypeAndSaveStoresTheRowAndStartsTheNext) {
  auto form = Form();
  EXPECT_FALSE(form->actEdit->isEnabled());
  EXPECT_FALSE(form->actDelete->isEnabled());
  QTest::keyClick(form->_EditSearch, Qt::Key_Return);  // nothing to open on an empty list
  EXPECT_FALSE(form->ProcessTabShowing());

  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(form->ProcessTabShowing());
  EXPECT_EQ(form->Mode, "N");
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  EXPECT_FALSE(form->actCancel->isEnabled());  // a new row is abandoned with Back
  EXPECT_TRUE(form->EditName->hasFocus());
  QTest::keyClicks(form->EditName, "Ravi Agencies");
  QTest::keyClick(form->EditName, Qt::Key_Return);  // Enter moves on to the next field
  EXPECT_TRUE(form->EditCity->hasFocus());
  QTest::keyClicks(form->EditCity, "Surat");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    form->btnSave->click();
  }
  EXPECT_EQ(Count("AgentName = 'RAVI AGENCIES' AND City = 'Surat'"), 1);
  EXPECT_TRUE(form->IsSaved);
  EXPECT_TRUE(form->ProcessTabShowing());  // ready for the next new row
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->EditName->text(), "");
  EXPECT_EQ(form->qMainList.RecordCount(), 1);

  // Esc is Back; the untouched new row is in insert state, so it asks.
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    QTest::keyClick(form->EditName, Qt::Key_Escape);
  }
  EXPECT_FALSE(form->ProcessTabShowing());
  EXPECT_EQ(Count(), 1);
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  EXPECT_TRUE(form->ProcessTabShowing());
  QTest::keyClick(form->EditName, Qt::Key_Insert);  // Insert does nothing on the Process tab
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
}

TEST_F(MasterForm, SaveAnsweredCancelOrRefusedWritesNothing) {
  auto form = Form();
  form->refusal = "Ravi";
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  QTest::keyClicks(form->EditName, "Ravi");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrCancel);
    form->actSave->trigger();
  }
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk).Expect("Agent Name Already Exists", mrOk);
    form->actSave->trigger();
  }
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(form->ProcessTabShowing());
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->EditName->text(), "Ravi");  // nothing typed is lost
  EXPECT_FALSE(form->IsSaved);

  // A required field left empty: the dataset's own words.
  form->qMain.FieldByName("AgentName").Clear();
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk).Expect("Field 'AgentName' must have a value", mrOk);
    form->actSave->trigger();
  }
  EXPECT_EQ(Count(), 0);
}

TEST_F(MasterForm, OpenEditAndLeaveWithTheQuestions) {
  Agent("Ravi Agencies", "Surat");
  Agent("Mehta Brokers", "Vapi");
  auto form = Form();
  EXPECT_TRUE(form->actEdit->isEnabled());
  // The list is by name: Mehta first. Down in the search box moves to Ravi, Enter opens it.
  QTest::keyClick(form->_EditSearch, Qt::Key_Down);
  QTest::keyClick(form->_EditSearch, Qt::Key_Return);
  ASSERT_TRUE(form->ProcessTabShowing());
  EXPECT_EQ(form->Mode, "O");
  EXPECT_EQ(form->EditName->text(), "Ravi Agencies");
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsBrowse);
  EXPECT_FALSE(form->actSave->isEnabled());
  QTest::keyClicks(form->EditCity, " East");
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsEdit);
  EXPECT_TRUE(form->actSave->isEnabled());
  EXPECT_TRUE(form->actCancel->isEnabled());

  // Back with changes asks before they are lost; Cancel keeps them.
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrCancel);
    QTest::keyClick(form->EditCity, Qt::Key_Escape);
  }
  EXPECT_TRUE(form->ProcessTabShowing());
  EXPECT_EQ(form->EditCity->text(), "Surat East");

  // Closing with changes: Yes saves without "Sure To Save".
  {
    TExpectBoxes boxes;
    boxes.Expect(kChangesNotSaved, mrYes);
    form->ActClose->trigger();
  }
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Count("City = 'Surat East'"), 1);
  EXPECT_TRUE(form->IsSaved);
}

TEST_F(MasterForm, CloseQuestionCancelKeepsTheFormOpenAndNoDiscards) {
  Agent("Ravi Agencies", "Surat");
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Return);
  QTest::keyClicks(form->EditCity, "X");
  {
    TExpectBoxes boxes;
    boxes.Expect(kChangesNotSaved, mrCancel);
    form->ActClose->trigger();
  }
  EXPECT_TRUE(form->isVisible());
  {
    TExpectBoxes boxes;
    boxes.Expect(kChangesNotSaved, mrNo);
    form->ActClose->trigger();
  }
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Count("City = 'Surat'"), 1);
  EXPECT_FALSE(form->IsSaved);
}

TEST_F(MasterForm, DeleteAsksAndRemovesOrIsRefusedByRelatedRows) {
  Agent("Ravi Agencies", "Surat");
  Agent("Mehta Brokers", "Vapi");
  db.Execute("INSERT INTO trn_Sale (AgentID) VALUES (2)");  // Mehta has a bill
  db.ExecSQL("PRAGMA foreign_keys=ON");
  auto form = Form();
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrCancel);
    form->actDelete->trigger();
  }
  EXPECT_EQ(Count(), 2);
  {
    TExpectBoxes boxes;  // Mehta is current: the database refuses
    boxes.Expect(kSureToDelete, mrOk).Expect(kRelatedRecordsExist, mrOk);
    form->actDelete->trigger();
  }
  EXPECT_EQ(Count(), 2);
  EXPECT_FALSE(form->IsSaved);
  QTest::keyClick(form->_EditSearch, Qt::Key_Down);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    form->actDelete->trigger();
  }
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Count("AgentName = 'Ravi Agencies'"), 0);
  EXPECT_EQ(form->qMainList.RecordCount(), 1);
  EXPECT_TRUE(form->IsSaved);
}

// Whatever the database refuses a delete for (a row that refers to it, a
// file another computer holds), the row stays and the same words tell it.
TEST_F(MasterForm, ADeleteTheFileRefusesIsToldAsRelatedRecords) {
  Agent("Ravi Agencies", "Surat");
  auto form = Form();
  db.SetBusyTimeout(50);
  TConnection other;
  other.StandForAnotherComputer();
  other.Open(dir / "data.mdf", true);
  other.ExecSQL("BEGIN IMMEDIATE");  // another computer is saving
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk).Expect(kRelatedRecordsExist, mrOk);
    form->actDelete->trigger();
  }
  other.ExecSQL("ROLLBACK");
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(form->qMainList.RecordCount(), 1);
}

// Down past the last row leaves the search box on no row: Enter opens nothing
// there; Up comes back into the list, and Enter opens that row.
TEST_F(MasterForm, EnterPastTheLastRowOpensNothing) {
  Agent("Ravi Agencies", "Surat");
  Agent("Mehta Brokers", "Vapi");
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Down);
  QTest::keyClick(form->_EditSearch, Qt::Key_Down);
  QTest::keyClick(form->_EditSearch, Qt::Key_Return);
  EXPECT_FALSE(form->ProcessTabShowing());
  QTest::keyClick(form->_EditSearch, Qt::Key_Up);
  QTest::keyClick(form->_EditSearch, Qt::Key_Return);
  ASSERT_TRUE(form->ProcessTabShowing());
  EXPECT_EQ(form->EditName->text(), "Mehta Brokers");
}

TEST_F(MasterForm, SearchFiltersEveryColumnWithoutCase) {
  Agent("Ravi Agencies", "Surat");
  Agent("Mehta Brokers", "Vapi");
  Agent("Shah & Co", "Navsari");
  auto form = Form();
  QTest::keyClicks(form->_EditSearch, "sAr");  // in "Navsari"
  EXPECT_EQ(form->qMainList.RecordCount(), 1);
  EXPECT_EQ(form->qMainList.FieldByName("AgentName").AsString(), "Shah & Co");
  form->_EditSearch->setText("   ");
  EXPECT_EQ(form->qMainList.RecordCount(), 3);
  form->_EditSearch->clear();
  // Typing in the list starts a new search with that character.
  form->cxGridList->setFocus();
  QTest::keyClicks(form->cxGridList, "v");
  EXPECT_TRUE(form->_EditSearch->hasFocus());
  EXPECT_EQ(form->_EditSearch->text(), "v");
  EXPECT_EQ(form->qMainList.RecordCount(), 3);  // Ravi, Vapi, Navsari
  QTest::keyClicks(form->_EditSearch, "a");
  EXPECT_EQ(form->qMainList.RecordCount(), 1);  // Vapi
  // Opening the filtered row and saving turns the filter off.
  QTest::keyClick(form->_EditSearch, Qt::Key_Return);
  QTest::keyClicks(form->EditCity, "!");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    form->actSave->trigger();
  }
  EXPECT_FALSE(form->ProcessTabShowing());
  EXPECT_EQ(form->qMainList.RecordCount(), 3);
  EXPECT_EQ(form->_EditSearch->text(), "va");
}

TEST_F(MasterForm, EscOnTheListClosesAndAnEmptyListRefusesToOpen) {
  auto form = Form();
  {
    TExpectBoxes boxes;
    boxes.Expect(kNoMoreRecord, mrOk);
    form->ShowProcessTab("O");
  }
  EXPECT_FALSE(form->ProcessTabShowing());
  QTest::keyClick(form->_EditSearch, Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace tarn
