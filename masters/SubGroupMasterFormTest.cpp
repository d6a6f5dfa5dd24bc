/*
 * Drives the sub-group form through keys and actions against a firm-year database and compares the
 * stored mst_Group rows as text. The fixture's helpers add groups and accounts directly by SQL,
 * while TypeNew and PickParent go through the form as a user would. Message boxes are announced
 * before the action that raises them. The tests cover numbering and copied codes, reserved groups,
 * renaming and required fields, deletion, and the launcher's handling of the global pointer.
 */
#include "masters/SubGroupMasterForm.h"

#include <gtest/gtest.h>

#include <QTest>

#include "framework/GlobalVarUnit.h"
#include "masters/SubGroupMasterRules.h"
#include "shell/ExecuteUnit.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;


// The tests count on 48 groups being there at the start, so the first sub-group added takes number
// 49 and the next one 50.
class SubGroupMaster : public test::TFirmYearFixture {
 protected:
  // Waits until the window is active, since the later hasFocus checks can hold only in an active
  // window.
  std::unique_ptr<TFormSubGroupMaster> Form() {
    auto f = std::make_unique<TFormSubGroupMaster>();
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->_EditSearch->setFocus();
    return f;
  }
  // Builds the row from the parent's own, with the same values the form would save, so renamed
  // rows can be compared in full. An unknown parent selects nothing and so inserts nothing.
  void AddSubGroup(long long id, const std::string& name, long long parent) {
    Data().Execute(
        "INSERT INTO mst_Group (mainID, GroupName, MainGroup, Head, Seq, IsSelect, IE, IsActive, IsSch, mSeq, ParentID) "
        "SELECT :id, :name, MainGroup, Head, Seq, 0, IE, 1, 'No', 0, mainID FROM mst_Group WHERE mainID=:p",
        {{":id", TValue{id}}, {":name", TValue{name}}, {":p", TValue{parent}}});
  }
  // Returns the new account's mainID, which has to be read before another insert on the connection
  // replaces it.
  long long AddAccount(const std::string& name, long long group) {
    Data().Execute("INSERT INTO mst_Party (PartyName, PartyGroupID, FirmID) VALUES (:n, :g, 1)",
                   {{":n", TValue{name}}, {":g", TValue{group}}});
    return Data().LastInsertRowId();
  }
  // The column order here is the key to the expected strings below: in "B|0||1|0|No|0|22" Head is
  // B, Seq 0, IE blank, IsActive 1, IsSelect 0, IsSch No, mSeq 0 and ParentID 22. A missing row is
  // expected to give "".
  std::string Group(long long id) {
    return test::RowsText(Data(), "SELECT mainID, GroupName, MainGroup, Head, Seq, IE, IsActive, IsSelect, IsSch, mSeq, "
                                  "ParentID FROM mst_Group WHERE mainID=" + std::to_string(id));
  }
  long long Count() { return std::get<long long>(Data().Scalar("SELECT count(*) FROM mst_Group")); }
  // Picks the list row of the group, as the arrows of the list would.
  void GoTo(TFormSubGroupMaster& f, long long id) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(f.qMainList.Locate("mainID", {TValue{id}}));
    f._EditSearch->setFocus();
  }
  // Chooses the parent with the arrow keys, from the top of the list.
  void PickParent(TFormSubGroupMaster& f, const QString& parent) {
    // An empty name leaves the parent unchosen, which the missing-parent case needs.
    if (parent.isEmpty()) return;
    QTest::keyClick(f.cmbParentID, Qt::Key_Home);
    // Bounded by the number of choices, so a name that is not offered ends in the assertion below
    // instead of an endless loop.
    for (int i = 0; i < f.cmbParentID->count() && f.cmbParentID->currentText() != parent; ++i)
      QTest::keyClick(f.cmbParentID, Qt::Key_Down);
    ASSERT_EQ(f.cmbParentID->currentText(), parent);
  }
  // Expects the form to be showing its list. Insert opens a new row with the name box focused, and
  // Return moves on to the parent box.
  void TypeNew(TFormSubGroupMaster& f, const QString& name, const QString& parent) {
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    ASSERT_TRUE(f.EditGroupName->hasFocus());
    test::TypeText(f.EditGroupName, name);
    QTest::keyClick(f.EditGroupName, Qt::Key_Return);
    ASSERT_TRUE(f.cmbParentID->hasFocus());
    PickParent(f, parent);
  }
};

TEST_F(SubGroupMaster, NewSubGroupsTakeTheNextNumbersCopyTheirParentAndJoinItsFamiliesOnClose) {
  // Built before group 49 exists, so that the family checks at the end can tell the state before
  // closing from the state after it.
  BuildGroupFamilies();
  auto form = Form();
  EXPECT_EQ(form->windowTitle(), "Sub-Group Master Form");
  EXPECT_EQ(form->cmbParentID->count(), static_cast<int>(SubGroupParentIDs().size()));
  const QString name = QString::fromUtf8("Ram's 5% रोकड़ Ünit");
  TypeNew(*form, name, "Cash-in-hand");
  EXPECT_EQ(form->qMain.FieldByName("ParentID").AsInteger(), 22);
  EXPECT_EQ(form->EditHead->text(), "Balance Sheet");
  test::SaveScreen(form.get(), "TFormSubGroupMaster", true);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    form->actSave->trigger();
  }
  // MainGroup is the parent's own MainGroup, "Current Assets", not the parent's name
  // "Cash-in-hand".
  EXPECT_EQ(Group(49), "49|" + name.toStdString() + "|Current Assets|B|0||1|0|No|0|22");
  // The save starts the next new row; the second takes 50.
  ASSERT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  QTest::keyClicks(form->EditGroupName, "Expenses Sub");
  QTest::keyClick(form->EditGroupName, Qt::Key_Return);
  PickParent(*form, "Expenses (Direct)");
  EXPECT_EQ(form->EditIE->text(), "Expenses");
  EXPECT_EQ(form->EditHead->text(), "Trading A/c.");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);  // the next new row, untouched, goes unasked
    form->actSave->trigger();
    QTest::keyClick(form->EditGroupName, Qt::Key_Escape);
  }
  // Group 1 as parent gives a filled IE: Head T, Seq 3 and IE E, which the boxes showed as
  // "Trading A/c." and "Expenses".
  EXPECT_EQ(Group(50), "50|Expenses Sub|Expenses (Direct)|T|3|E|1|0|No|0|1");
  EXPECT_FALSE(form->ProcessTabShowing());

  // Found as typed by the search, the percent sign a plain character.
  form->_EditSearch->setText("5%");
  EXPECT_EQ(form->qMainList.RecordCount(), 1);
  form->_EditSearch->setText(QString::fromUtf8("रोकड़"));
  EXPECT_EQ(form->qMainList.RecordCount(), 1);
  form->_EditSearch->clear();

  const long long cash = AddAccount("Counter Till", 49);
  // Group 49 is already saved under 22, but the families still date from the start of the test;
  // closing the form rebuilds them.
  EXPECT_FALSE(IsCashGroup(49));
  QTest::keyClick(form->_EditSearch, Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(IsCashGroup(49));
  EXPECT_TRUE(IsCashAccount(static_cast<int>(cash)));
  EXPECT_TRUE(IsGroupFamily_1_4_11(50));
}

TEST_F(SubGroupMaster, ReservedGroupsAreNeitherOpenedNorChangedNorDeleted) {
  // The whole database is dumped before and after, so a change in another table would show up as
  // well.
  const std::string before = test::DatabaseDump(Data());
  auto form = Form();
  for (long long id : {1LL, 18LL, 45LL}) {
    SCOPED_TRACE(id);
    GoTo(*form, id);
    {
      TExpectBoxes boxes;
      boxes.Expect(kReserveGroupModify, mrOk);
      QTest::keyClick(form->_EditSearch, Qt::Key_Return);
    }
    EXPECT_FALSE(form->ProcessTabShowing());
    {
      TExpectBoxes boxes;
      // Only the refusal is expected here, with no "Sure To Delete" question ahead of it.
      boxes.Expect(kReserveGroupDelete, mrOk);
      form->actDelete->trigger();
    }
  }
  // Group 48 is not listed; it stays closed to edits however an edit starts.
  form->OpenMainRecord(TValue{48LL});
  EXPECT_EQ(test::ErrorOf([&] { form->qMain.Edit(); }), kReserveGroupModify);
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  // Both ends of the reserved range: 1 and 48 are inside, 0 and 49 outside.
  for (long long id : {1LL, 48LL}) EXPECT_TRUE(IsReservedGroup(id));
  for (long long id : {0LL, 49LL}) EXPECT_FALSE(IsReservedGroup(id));
}

TEST_F(SubGroupMaster, RenamingKeepsTheNumberAndOnlyAMissingParentIsRefused) {
  AddSubGroup(49, "Branch Cash", 22);
  // This account shows that a rename leaves the group's number alone: its PartyGroupID must still
  // lead to 49 afterwards.
  const long long till = AddAccount("Till", 49);
  auto form = Form();
  GoTo(*form, 49);
  QTest::keyClick(form->_EditSearch, Qt::Key_Return);
  ASSERT_TRUE(form->ProcessTabShowing());
  EXPECT_EQ(form->EditGroupName->text(), "Branch Cash");
  EXPECT_EQ(form->cmbParentID->currentText(), "Cash-in-hand");
  EXPECT_EQ(form->EditIE->text(), "");
  form->EditGroupName->selectAll();
  test::TypeText(form->EditGroupName, QString::fromUtf8("Shop's Cash ü"));
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    form->actSave->trigger();
  }
  EXPECT_FALSE(form->ProcessTabShowing());
  EXPECT_EQ(Group(49), std::string("49|") + "Shop's Cash ü|Current Assets|B|0||1|0|No|0|22");
  EXPECT_EQ(test::RowsText(Data(), "SELECT PartyGroupID FROM mst_Party WHERE mainID=" + std::to_string(till)), "49");

  // The name is the user's own: another group's name, in any letter case, and a blank one are saved.
  // Only the parent is required.
  struct Case { QString name; QString parent; const char* refusal; long long id; };
  // The 48 groups plus "Branch Cash". Three saves take the count to 52, and the refused fourth row
  // leaves it there.
  long long count = 49;
  for (const Case& c : {Case{QString::fromUtf8("SHOP'S CASH Ü"), "Cash-in-hand", nullptr, 50},
                        Case{"cash-in-hand", "Cash-in-hand", nullptr, 51},
                        Case{"  ", "Cash-in-hand", nullptr, 52},
                        Case{"No Parent", "", "Field 'Link with' must have a value", 0}}) {
    SCOPED_TRACE(c.name.toStdString());
    TypeNew(*form, c.name, c.parent);
    {
      TExpectBoxes boxes;
      boxes.Expect(kSureToSave, mrOk);
      // The refusal comes after the user has agreed to save, so two boxes are expected in this
      // order.
      if (c.refusal) boxes.Expect(c.refusal, mrOk);
      form->actSave->trigger();
    }
    // True for both outcomes: a save starts the next new row, and a refusal leaves the typed row
    // in insert state.
    EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
    if (c.refusal) {
      EXPECT_EQ(Count(), count);
    } else {
      EXPECT_EQ(Count(), ++count);
      // The blank case expects its two spaces back exactly as typed.
      EXPECT_EQ(Group(c.id), std::to_string(c.id) + "|" + c.name.toStdString() + "|Current Assets|B|0||1|0|No|0|22");
    }
    // The refused row still holds what was typed; after a save the new one holds nothing.
    TExpectBoxes boxes;
    if (c.refusal) boxes.Expect(kSureToAbortChanges, mrOk);
    form->ActBack->trigger();
  }
}

TEST_F(SubGroupMaster, AGroupStillUsedIsNeverDeletedAndAFreeOneOnlyAfterOK) {
  AddSubGroup(49, "Used Group", 25);
  AddSubGroup(50, "Free Group", 25);
  AddAccount("Ramesh & Co.", 49);
  auto form = Form();
  GoTo(*form, 49);
  {
    // Asked first, as every delete is; the group its account names is then refused.
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk).Expect(kRelatedRecordsExist, mrOk);
    form->actDelete->trigger();
  }
  EXPECT_NE(Group(49), "");
  GoTo(*form, 50);
  {
    TExpectBoxes boxes;
    // Cancel must leave the row in place, so the count stays at 48 plus the two groups added
    // above.
    boxes.Expect(kSureToDelete, mrCancel);
    form->actDelete->trigger();
  }
  EXPECT_EQ(Count(), 50);
  GoTo(*form, 50);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    form->actDelete->trigger();
  }
  EXPECT_EQ(Group(50), "");
  EXPECT_NE(Group(49), "");
  // The deleted group must be gone from the open list as well as from the table.
  EXPECT_FALSE(form->qMainList.Locate("mainID", {TValue{50LL}}));
}

TEST_F(SubGroupMaster, TheLauncherOpensTheFormAndFreesIt) {
  RegisterSubGroupMasterRunner();
  TFormSubGroupMaster* seen = nullptr;
  bool global = false;
  // Set up before the launch, because the modal form holds ExecuteSubGroupMaster until this
  // callback closes it.
  test::WhenDialogShows([&](QWidget* dialog) {
    seen = qobject_cast<TFormSubGroupMaster*>(dialog);
    global = seen && FormSubGroupMaster == seen;
    dialog->close();
  });
  ExecuteSubGroupMaster();
  // The form is already freed here, so seen may be compared with null but not dereferenced.
  EXPECT_NE(seen, nullptr);
  EXPECT_TRUE(global);
  EXPECT_EQ(FormSubGroupMaster, nullptr);
  // Takes the registration back so that it does not carry over into other tests.
  ClearFormRunners();
}

}  // namespace
}  // namespace tarn
