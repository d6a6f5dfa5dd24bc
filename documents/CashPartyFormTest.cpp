/*
 * Drives the cash party dialogs with key strokes, clicks and close calls, and checks what lands in
 * the header row they edit. The fixture holds the header query and the list of states; OpenBill
 * brings the header to a new or a saved row, and a test then builds its dialog over the same
 * queries. The dialog and the test therefore share one row, so the test can read the dialog's
 * writes from the header and can change a field behind its back. OpenBill has to run before the
 * dialog is built, because the constructor already fills in a missing registration type.
 */
#include "documents/CashPartyForm.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTest>

#include "platform/Application.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class CashPartyForm : public test::TFirmYearFixture {
 protected:
  // The base set-up comes first, as Data() is used right after it. The states are opened once
  // here; the header stays closed until OpenBill knows its table.
  void SetUp() override {
    TFirmYearFixture::SetUp();
    for (TQuery* q : {&header, &states}) {
      q->SetConnection(&Data());
      q->SetUpdateMode(TUpdateMode::umMemoryOnly);
    }
    states.SetSQL("SELECT mainID, StateName FROM mst_State ORDER BY StateName, mainID");
    states.Open();
  }
  // The header row of a bill of table: a new one, or a saved one in browse state.
  void OpenBill(const std::string& table, bool saved, const std::string& regType) {
    if (saved)
      Data().Execute("INSERT INTO " + table + " (FirmID, FinYearID, cParty, cStateID, cRegTypeID) VALUES (1, 1, 'Saved', '11', :r)",
                     {{":r", regType}});
    // The table's name is joined into the text because SQL binds values, not names. For a new bill
    // the id is -1, which finds no row: the query opens empty but with the table's columns, and
    // Append then makes the row.
    header.SetSQL("SELECT * FROM " + table + " WHERE mainID = :id");
    header.SetParam("id", TValue{saved ? Data().LastInsertRowId() : -1LL});
    header.Open();
    if (!saved) {
      header.Append();
      header.FieldByName("cStateID").SetAsString("11");
      // An empty type leaves the field untouched, so that a test can see the default the dialog
      // puts there.
      if (!regType.empty()) header.FieldByName("cRegTypeID").SetAsString(regType);
    }
  }
  // The captions of the dialog's rows, top to bottom.
  static std::string Rows(TFormCashParty& d) {
    // The captions down the dialog's column of boxes, each naming the box beside it.
    auto* form = qobject_cast<QGridLayout*>(d.cxGroupBox1->layout());
    // Labels without a buddy are passed over, and a box without a grid layout gives an empty text.
    // Each caption ends in a bar, so two rows read "Name|City|".
    std::string text;
    for (int i = 0; form && i < form->rowCount(); ++i)
      if (QLayoutItem* item = form->itemAtPosition(i, 0))
        if (auto* label = qobject_cast<QLabel*>(item->widget()); label && label->buddy())
          text += label->text().toStdString() + "|";
    return text;
  }
  // Moves the cursor of the states query to the row found; an unknown code gives an empty name.
  static std::string StateName(TDataSet& states, const std::string& code) {
    return states.Locate("mainID", {TValue{code}}) ? states.FieldByName("StateName").AsString() : "";
  }
  TQuery header, states;
};

TEST_F(CashPartyForm, ANewBillTakesAnUnregisteredEndUserAndEveryChoiceGoesIntoItsRow) {
  OpenBill("trn_Sale", false, "");
  TFormCashParty d(nullptr, header, states, Data());
  EXPECT_EQ(d.windowTitle(), "Cash Party Detail...");
  EXPECT_EQ(Rows(d), "Mobile|Name|Email|City|GSTIN|State|Registration Type|");
  EXPECT_EQ(header.FieldByName("cRegTypeID").AsString(), "UE");
  EXPECT_EQ(d.cmbRegType->currentText(), "Unregister-Enduser");
  EXPECT_TRUE(d.cmbRegType->isEnabled());
  EXPECT_EQ(d.cmbState->currentText().toStdString(), StateName(states, "11"));
  d.show();
  // The focus is only set in an active window, and the keys below go to whatever widget has it, so
  // the test stops here if that fails.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  ASSERT_EQ(QApplication::focusWidget(), d.EditMobile);

  // Typed text goes into the row; Enter moves on, top to bottom.
  QTest::keyClicks(d.EditMobile, "9898012345");
  QTest::keyClick(d.EditMobile, Qt::Key_Return);
  // Sent to the focused widget and not to EditParty by name: the name reaches cParty only if Enter
  // really moved on from the mobile number.
  QTest::keyClicks(QApplication::focusWidget(), "Ramesh Patel");
  EXPECT_EQ(header.FieldByName("cMobile").AsString(), "9898012345");
  EXPECT_EQ(header.FieldByName("cParty").AsString(), "Ramesh Patel");
  test::SaveScreen(&d, "TFormCashParty");

  // The state list drops down as soon as it is entered, shows names and stores the code.
  d.cmbState->setFocus();
  EXPECT_TRUE(tarn::test::WaitUntil([&] { return d.cmbState->view()->isVisible(); }));
  const std::string delhi = StateName(states, "07");
  ASSERT_FALSE(delhi.empty());
  QTest::keyClicks(d.cmbState->view(), QString::fromStdString(delhi));
  QTest::keyClick(d.cmbState->view(), Qt::Key_Return);
  EXPECT_EQ(header.FieldByName("cStateID").AsString(), "07");
  EXPECT_EQ(d.cmbState->currentText().toStdString(), delhi);

  d.cmbRegType->setFocus();
  EXPECT_TRUE(tarn::test::WaitUntil([&] { return d.cmbRegType->view()->isVisible(); }));
  QTest::keyClicks(d.cmbRegType->view(), "Register-R");
  QTest::keyClick(d.cmbRegType->view(), Qt::Key_Return);
  EXPECT_EQ(header.FieldByName("cRegTypeID").AsString(), "RR");
  // The dialog fills the row but does not post it; that is left to the bill.
  EXPECT_EQ(header.State(), TDataSetState::dsInsert);
}

// The type is locked on a saved bill, whether it is being edited ("RR") or only browsed ("RC"). In
// the third case an empty stored type comes out as "UE", though the test never puts the header
// into edit.
TEST_F(CashPartyForm, ASavedBillKeepsItsRegistrationType) {
  const struct {
    const char* saved;
    bool edit;
    const char* shown;
  } cases[] = {{"RR", true, "RR"}, {"RC", false, "RC"}, {"", false, "UE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    header.Close();
    OpenBill("trn_Sale", true, c.saved);
    if (c.edit) header.Edit();
    TFormCashParty d(nullptr, header, states, Data());
    EXPECT_FALSE(d.cmbRegType->isEnabled());
    EXPECT_EQ(header.FieldByName("cRegTypeID").AsString(), c.shown);
    EXPECT_EQ(header.FieldByName("cParty").AsString(), "Saved");
    EXPECT_EQ(d.EditParty->text(), "Saved");
    header.Cancel();
  }
}

TEST_F(CashPartyForm, NoWayOutWithoutARegistrationType) {
  const std::function<void(TFormCashParty&)> ways[] = {
      [](TFormCashParty&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
      [](TFormCashParty&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier); },
      [](TFormCashParty& d) { d.btnClose->click(); },
      [](TFormCashParty& d) { d.close(); },  // the window's close box
  };
  for (size_t way = 0; way < std::size(ways); ++way) {
    SCOPED_TRACE(way);
    header.Close();
    // Ways 0 to 2 run on a new bill, way 3 on a saved one, whose type box starts disabled.
    OpenBill("trn_Sale", way == 3, "RR");  // a saved bill too: its locked choice opens
    if (way == 3) header.Edit();
    TFormCashParty d(nullptr, header, states, Data());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // Cleared only after the dialog is built, since its constructor would replace an empty type
    // with "UE".
    header.FieldByName("cRegTypeID").SetAsString("");
    {
      // The block limits the expected message to the first try; the second try, with a type
      // chosen, runs without one.
      TExpectBoxes boxes;
      boxes.Expect(kRegistrationTypeRequire, mrOk);
      ways[way](d);
    }
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.cmbRegType->isEnabled());
    EXPECT_EQ(d.cmbRegType->currentIndex(), -1);
    // Once a type is chosen it closes.
    header.FieldByName("cRegTypeID").SetAsString("UE");
    // The type was set on the field, not in the box, so this also shows that the box follows the
    // row.
    EXPECT_EQ(d.cmbRegType->currentText(), "Unregister-Enduser");
    ways[way](d);
    EXPECT_FALSE(d.isVisible());
    header.Cancel();
  }
}

// The empty type would normally hold the dialog open, as the test before this one shows; a
// requested termination overrides that.
TEST_F(CashPartyForm, TheEndOfTheProgramClosesItWhateverItHolds) {
  OpenBill("trn_Sale", false, "");
  TFormCashParty d(nullptr, header, states, Data());
  d.show();
  header.FieldByName("cRegTypeID").SetAsString("");
  RequestTerminate();
  // The request outlives this test if it is not taken back, and later tests would then close their
  // dialogs unchecked. The destructor does it on every way out of the test.
  struct TReset {
    ~TReset() { ResetTerminateRequest(); }
  } reset;
  d.close();
  EXPECT_FALSE(d.isVisible());
}

TEST_F(CashPartyForm, TheOtherInwardSupplyHasNoMobileAndNoEmail) {
  OpenBill("trn_OI", false, "");
  TFormCashPartyOI d(nullptr, header, states, Data());
  EXPECT_EQ(d.windowTitle(), "Cash Party Detail...");
  EXPECT_EQ(Rows(d), "Name|City|GSTIN|State|Registration Type|");
  EXPECT_EQ(d.EditMobile, nullptr);
  EXPECT_EQ(d.EditEmail, nullptr);
  // Goes through all bound edits of the dialog, so a box for either field would be found even if
  // no member pointed to it.
  for (const TDBEdit* e : d.findChildren<TDBEdit*>()) EXPECT_TRUE(e->FieldName() != "cMobile" && e->FieldName() != "cEmail");
  EXPECT_EQ(header.FieldByName("cRegTypeID").AsString(), "UE");
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  EXPECT_EQ(QApplication::focusWidget(), d.EditParty);
  // The job-work and service bills' dialogs are the sale's.
  for (const char* table : {"trn_Job", "trn_Srv"}) {
    SCOPED_TRACE(table);
    TQuery h(&Data(), std::string("SELECT * FROM ") + table + " WHERE mainID = -1");
    h.SetUpdateMode(TUpdateMode::umMemoryOnly);
    h.Open();
    h.Append();
    // Declared after the query, so the dialog is destroyed before the row it is bound to.
    std::unique_ptr<TFormCashParty> other;
    if (std::string(table) == "trn_Job") other = std::make_unique<TFormCashPartyJob>(nullptr, h, states, Data());
    else other = std::make_unique<TFormCashPartySrv>(nullptr, h, states, Data());
    EXPECT_EQ(Rows(*other), "Mobile|Name|Email|City|GSTIN|State|Registration Type|");
    EXPECT_EQ(h.FieldByName("cRegTypeID").AsString(), "UE");
  }
}

}  // namespace
}  // namespace tarn
