/*
 * Drives the firm form through key events, button clicks and scripted message boxes, then checks
 * the result in the system file's mst_Firm table and in the program's global variables. The
 * fixture supplies firm 1, Shree Traders, as the open firm and adds firm 2, Mehta Brothers; its
 * helpers find a firm by search, type into a box, choose a state and save. The rights and business
 * flags are process-wide globals, so a test sets them before it makes the form and they are put
 * back afterwards. Expected boxes and dialog handlers are set up before the key or click that
 * raises them, since the boxes come up while that call is still running.
 */
#include "masters/FirmMasterForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "framework/AskPasswordForm.h"
#include "framework/ConfirmationWords.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainWindowHooks.h"
#include "masters/FirmMasterRules.h"
#include "platform/IniFile.h"
#include "shell/ExecuteUnit.h"
#include "shell/MainFormState.h"
#include "testsupport/FirmYearFixture.h"
#include "testsupport/UserDriver.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

// Types text key by key; letters beyond ASCII come as the key events of an
// input method (no key code, the text only).
void KeyClicks(QWidget* w, const QString& text) {
  for (QChar ch : text) {
    if (ch.unicode() < 128) {
      QTest::keyClick(w, static_cast<char>(ch.unicode()));
      continue;
    }
    // sendEvent delivers at once and does not take ownership, so both events can live on the
    // stack. Key code 0 leaves the text as the only thing the box can act on.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  }
}

class FirmMaster : public test::TFirmYearFixture {
 protected:
  // The base fixture goes first: AddFirm and System() below work on the system file it prepares.
  void SetUp() override {
    TFirmYearFixture::SetUp();
    // An administrator deletes without being asked for the deletion word, which keeps that prompt
    // out of the other tests.
    IsAdminUser = true;
    IsSuperUser = false;
    IsRiceMill = false;
    AddFirm(2, "Mehta Brothers");
    // Address1 is a required field. Without a value here, saving either firm after some other
    // change would be refused for the missing address.
    System().ExecSQL("UPDATE mst_Firm SET Address1='Station Road' WHERE FirmID IN (1, 2)");
    InstallMainWindowRedraws();  // the main window's menus and status bars follow the firm
  }
  // Undoes the redraw hooks and the user rights before the base fixture is torn down, so that
  // neither carries over into the next test of the same process.
  void TearDown() override {
    SetMainWindowRedraws(nullptr, nullptr);
    IsAdminUser = IsSuperUser = false;
    TFirmYearFixture::TearDown();
  }
  // Focus checks such as hasFocus() hold only in the active window, hence the wait before the form
  // is handed out. The wait uses EXPECT because gtest's ASSERT macros need a function returning
  // void.
  std::unique_ptr<TFormFirmMaster> Form() {
    auto f = std::make_unique<TFormFirmMaster>();
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->_EditSearch->setFocus();
    return f;
  }
  // Gives the seven columns joined by bars, with an empty place for an empty column: "Mehta
  // Brothers|Station Road||11|||" has no city, GSTIN, PAN or email. The condition goes into the
  // SQL as it stands, so an apostrophe in a name must be doubled by the caller.
  std::string Row(const std::string& where) {
    return test::RowsText(System(),
                          "SELECT FirmName, Address1, CityName, StateID, GSTIN, PAN, EmailID FROM mst_Firm WHERE " + where);
  }
  long long Count() { return std::get<long long>(System().Scalar("SELECT count(*) FROM mst_Firm")); }
  // Does not clear the box first; a caller replacing an old value clears or selects it beforehand.
  void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    KeyClicks(edit, text);
  }
  // Confirms the save, then answers the refusal if one is named. The question comes before the
  // checks, so a refused save shows two boxes, in this order.
  void Save(TFormFirmMaster& f, const char* refusal = nullptr) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    if (refusal) boxes.Expect(refusal, mrOk);
    f.btnSave->click();
  }
  // Opens the list's row found by the search text.
  void OpenBySearch(TFormFirmMaster& f, const QString& search) {
    f._EditSearch->setFocus();
    // QLineEdit signals a change only when its text differs, so searching again for the same words
    // without clearing first would not filter the list.
    f._EditSearch->clear();  // after a save the list shows every row again
    f._EditSearch->setText(search);
    // Return opens the current row, so the search has to leave exactly one. A failed ASSERT here
    // leaves this helper only; the calling test runs on.
    ASSERT_EQ(f.qMainList.RecordCount(), 1);
    QTest::keyClick(f._EditSearch, Qt::Key_Return);
    ASSERT_TRUE(f.ProcessTabShowing());
  }
  // QComboBox sends activated only for a user's choice, not for setCurrentIndex. It is emitted by
  // hand so that code listening for the choice runs as it would after a click.
  void ChooseState(TFormFirmMaster& f, const std::string& stateID) {
    const int index = f.cmbStateName->findData(QString::fromStdString(stateID));
    ASSERT_GE(index, 0);
    f.cmbStateName->setCurrentIndex(index);
    emit f.cmbStateName->activated(index);
  }
};

TEST_F(FirmMaster, TheListShowsEveryFirmAndStandsOnTheOpenFirm) {
  // Set before the form is made, because the list is expected to stand on the open firm from the
  // start, here the second one.
  CurrentFirmID = 2;
  auto form = Form();
  EXPECT_EQ(form->windowTitle(), "Firm Master");
  EXPECT_EQ(form->qMainList.RecordCount(), 2);
  EXPECT_EQ(form->qMainList.FieldByName("FirmName").AsString(), "Mehta Brothers");
  std::vector<std::string> shown;
  // Walks the columns from left to right as displayed and maps each position to its model column,
  // so the check covers the order as well as which columns are hidden.
  auto* header = form->cxGridList->horizontalHeader();
  for (int v = 0; v < header->count(); ++v) {
    const int c = header->logicalIndex(v);
    if (!form->cxGridList->isColumnHidden(c))
      shown.push_back(form->ListModel()->headerData(c, Qt::Horizontal).toString().toStdString());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Firm Name", "GSTIN", "Address 1", "Address 2", "Address 3", "Address 4",
                                             "City Name", "Pincode", "Mobile No.", "Phone No.", "Email ID"}));
  EXPECT_TRUE(form->cmbFYFrom->isHidden());  // only rice mills choose their year start
  EXPECT_GT(form->cmbStateName->count(), 30);
}

TEST_F(FirmMaster, WithoutAnOpenDataFileTheStatesComeFromTheProgramsList) {
  // Closed before the form is made, so the form cannot fill its states from the data file's
  // mst_State.
  Data().Close();
  auto form = Form();
  EXPECT_GT(form->cmbStateName->count(), 30);
  const int gujarat = form->cmbStateName->findData("11");
  ASSERT_GE(gujarat, 0);
  EXPECT_EQ(form->cmbStateName->itemText(gujarat).toStdString(), StateLabelOfListIndex("11"));
  // Insert starts a new firm, whose default StateID is "11"; the box must show that state from the
  // fallback list too.
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  EXPECT_EQ(form->cmbStateName->currentIndex(), gujarat);
}

TEST_F(FirmMaster, AFirmIsAddedEditedAndDeletedByKeysWithNamesAsTyped) {
  // The apostrophe would break SQL built by joining text, the percent sign is a wildcard in LIKE,
  // and the accented letters test text beyond ASCII.
  const QString name = QString::fromUtf8("Ravi's 100% Gaṇeśa Stores");
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(form->ProcessTabShowing());
  ASSERT_TRUE(form->EditFirmName->hasFocus());
  // A new firm's defaults.
  EXPECT_EQ(form->qMain.FieldByName("StateID").AsString(), "11");
  EXPECT_EQ(form->cmbStateName->currentData().toString(), "11");
  EXPECT_EQ(form->qMain.FieldByName("Copy4").AsString(), "QUADRUPLICATE");
  EXPECT_EQ(form->qMain.FieldByName("IsAdd6").AsString(), "No");
  EXPECT_EQ(form->qMain.FieldByName("ExOthYN4").AsString(), "No");
  EXPECT_EQ(form->qMain.FieldByName("RoundType").AsInteger(), 1);

  KeyClicks(form->EditFirmName, name);
  QTest::keyClick(form->EditFirmName, Qt::Key_Return);
  ASSERT_TRUE(form->EditAddress1->hasFocus());
  QTest::keyClicks(form->EditAddress1, "Main Bazar");
  QTest::keyClick(form->EditAddress1, Qt::Key_Return);
  ASSERT_TRUE(form->EditAddress2->hasFocus());
  // Twelve characters are typed; the row below holds the first ten in capitals, ABCDE1234F.
  Type(form->EditPAN, "abcde1234f99");  // the mask takes no more
  Type(form->EditEmailID, "Ravi@Shop.IN");
  test::SaveScreen(form.get(), "TFormFirmMaster", true);
  Save(*form);
  // The fixture's firms are 1 and 2, so FirmID > 2 finds the added one without knowing its number.
  EXPECT_EQ(Row("FirmID > 2"), name.toStdString() + "|Main Bazar||11||ABCDE1234F|ravi@shop.in");
  EXPECT_EQ(test::RowsText(System(), "SELECT Copy1, Copy2, Copy3, IsLess2, RoundType, IsSelect FROM mst_Firm WHERE FirmID > 2"),
            "ORIGINAL|DUPLICATE|TRIPLICATE|No|1|0");
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);  // ready for the next firm
  {
    // No box is expected in this block: leaving an untouched new record must not raise the
    // question about abandoning changes.
    TExpectBoxes boxes;
    // The new one nobody typed into goes without a question.
    QTest::keyClick(form->EditFirmName, Qt::Key_Escape);
  }
  ASSERT_FALSE(form->ProcessTabShowing());
  EXPECT_EQ(Count(), 3);

  // Found by the apostrophe, the percent sign and the letters beyond ASCII.
  for (const char* search : {"ravi's", "100%", "Gaṇeśa"}) {
    form->_EditSearch->setText(QString::fromUtf8(search));
    EXPECT_EQ(form->qMainList.RecordCount(), 1) << search;
  }
  // The name holds "0% G" with a blank after the sign. As a wildcard, the percent sign would let
  // "0%G" match it; finding nothing shows that the sign is searched for literally.
  form->_EditSearch->setText("0%G");
  EXPECT_EQ(form->qMainList.RecordCount(), 0);
  OpenBySearch(*form, "100%");
  EXPECT_EQ(form->EditFirmName->text(), name);
  Type(form->EditCityName, "Surat");
  Save(*form);
  // Saving an edited firm goes back to the list, whereas saving a new one stays on the entry page
  // with the next blank record.
  EXPECT_FALSE(form->ProcessTabShowing());
  EXPECT_EQ(Row("FirmName = '" + std::string("Ravi''s 100% Gaṇeśa Stores") + "'"),
            name.toStdString() + "|Main Bazar|Surat|11||ABCDE1234F|ravi@shop.in");

  form->_EditSearch->clear();
  form->_EditSearch->setText("100%");
  {
    TExpectBoxes boxes;
    // Cancelling must leave the row in place; the same click answered with OK then removes it.
    boxes.Expect(kSureToDelete, mrCancel);
    form->btnDelete->click();
  }
  EXPECT_EQ(Count(), 3);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    form->btnDelete->click();
  }
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(Row("FirmID > 2"), "");
}

// Tab into the state drops its list; the state typed, Tab takes it and goes
// on, and every box typed after it by Tab holds what was typed: nothing
// vanishes into the list.
TEST_F(FirmMaster, TabThroughTheStatesDroppedListFillsEveryBoxAfterIt) {
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(form->ProcessTabShowing());
  const int chosen = form->cmbStateName->count() - 2;
  const QString state = form->cmbStateName->itemText(chosen);
  test::TUserDriver user;
  form->EditPinCode->setFocus();
  // The driver's keys go to whichever box has the keyboard, so typing must wait until the focus
  // has really arrived.
  ASSERT_TRUE(test::TUserDriver::FocusReaches(form->EditPinCode));
  user.Type("395003");
  user.Tab();
  ASSERT_TRUE(test::TUserDriver::WaitForList());
  user.Type(state);
  // The boxes stand in the order Tab is expected to visit them. What is typed and what is shown
  // differ where a box changes case: email to small letters, PAN and GSTIN to capitals.
  const struct {
    QLineEdit* box;
    const char* typed;
    const char* shown;
  } after[] = {{form->EditPhoneNo, "0261 2345678", "0261 2345678"},
               {form->EditMobileNo, "9825012345", "9825012345"},
               {form->EditEmailID, "Ravi@Shop.in", "ravi@shop.in"},
               {form->EditPAN, "abcde1234f", "ABCDE1234F"},
               {form->EditGSTIN, "24abcde1234f1z5", "24ABCDE1234F1Z5"}};
  for (const auto& a : after) {
    user.Tab();
    ASSERT_EQ(test::TUserDriver::Keyboard(), a.box) << a.typed;
    user.Type(a.typed);
  }
  EXPECT_EQ(test::TUserDriver::List(), nullptr);
  EXPECT_EQ(form->qMain.FieldByName("StateID").AsString(), form->cmbStateName->itemData(chosen).toString().toStdString());
  EXPECT_EQ(form->cmbStateName->currentText(), state);
  // Read again after all the typing, so a box changed by a later keystroke is caught as well.
  for (const auto& a : after) EXPECT_EQ(a.box->text(), a.shown) << a.typed;
  EXPECT_EQ(form->EditPinCode->text(), "395003");
  TExpectBoxes boxes;
  // The record was never saved, so going back asks whether to abandon the changes.
  boxes.Expect(kSureToAbortChanges, mrOk);
  form->ActBack->trigger();
}

TEST_F(FirmMaster, ADuplicateNameOrAMissingAddressIsRefusedAndTheRowStaysInEdit) {
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  // Firm 1 is stored as "Shree Traders"; the new firm differs from it in letter case alone and is
  // still a duplicate.
  QTest::keyClicks(form->EditFirmName, "shree traders");  // names compare without letter case
  Type(form->EditAddress1, "Ring Road");
  Save(*form, kFirmAlreadyExists);
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->EditFirmName->text(), "shree traders");
  EXPECT_EQ(Count(), 2);
  // Drops the refused record first, so that going back has no changes to ask about.
  form->qMain.Cancel();
  form->ActBack->trigger();

  OpenBySearch(*form, "Mehta");
  form->EditFirmName->selectAll();
  QTest::keyClicks(form->EditFirmName, "Shree Traders");
  Save(*form, kFirmAlreadyExists);
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsEdit);
  // The refused name lives only in the form's edit buffer; the stored row still has the old one.
  EXPECT_EQ(Row("FirmID = 2"), "Mehta Brothers|Station Road||11|||");
  // Its own unchanged name is no duplicate.
  form->EditFirmName->selectAll();
  // FirmNameExists leaves out the row's own FirmID, so a firm does not collide with itself.
  QTest::keyClicks(form->EditFirmName, "Mehta Brothers");
  Type(form->EditCityName, "Vapi");
  Save(*form);
  EXPECT_EQ(Row("FirmID = 2"), "Mehta Brothers|Station Road|Vapi|11|||");

  // The address's first line is required.
  OpenBySearch(*form, "Mehta");
  form->EditAddress1->setFocus();
  form->EditAddress1->selectAll();
  QTest::keyClick(form->EditAddress1, Qt::Key_Backspace);
  // The text names the field by its display label, "Address", which PrepareFirmFields gives to
  // Address1.
  Save(*form, "Field 'Address' must have a value");
  EXPECT_EQ(Row("FirmID = 2"), "Mehta Brothers|Station Road|Vapi|11|||");
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsEdit);
  // Only an empty line is missing: one of blanks is the user's and is saved as typed.
  QTest::keyClicks(form->EditAddress1, "   ");
  Save(*form);
  EXPECT_EQ(Row("FirmID = 2"), "Mehta Brothers|   |Vapi|11|||");
  // The name is not required: a firm without one is saved with its address.
  OpenBySearch(*form, "Mehta");
  form->EditAddress1->setFocus();
  form->EditAddress1->selectAll();
  QTest::keyClicks(form->EditAddress1, "Station Road");
  form->EditFirmName->setFocus();
  form->EditFirmName->selectAll();
  QTest::keyClick(form->EditFirmName, Qt::Key_Backspace);
  Save(*form);
  EXPECT_EQ(Row("FirmID = 2"), "|Station Road|Vapi|11|||");
}

TEST_F(FirmMaster, AGSTINMustBeWellFormedAndOfTheChosenState) {
  // The form stores a state's list index, while a GSTIN begins with the two-digit state code, so
  // the tests translate between the two.
  const std::string gujarat = StateCodeOfListIndex("11");
  ASSERT_EQ(gujarat.size(), 2u);
  const std::string other = ListIndexOfStateCode("27");
  ASSERT_FALSE(other.empty());
  auto form = Form();
  OpenBySearch(*form, "Mehta");
  struct Case { std::string gstin; const char* refusal; };
  // FirmSaveRefusal checks the shape first, then the state, then the last character. The first
  // number is well formed but begins with 27; the second is too short; the third has a digit where
  // a letter belongs; the fourth passes shape and state and fails on its last character, which
  // depends on the digits before it: J with Gujarat's code, D with 27.
  for (const Case& c : {Case{"27AAAPM1234C1ZD", kGSTINNotMatchState}, Case{gujarat + "AAAPM12", kFirmGSTINInvalid},
                        Case{gujarat + "1AAPM1234C1ZJ", kFirmGSTINInvalid},
                        Case{gujarat + "AAAPM1234C1Z5", "Invalid GSTIN: the last character should be J"}}) {
    // A refused record stays in edit with its text, so the previous number has to go before the
    // next is typed.
    form->EditGSTIN->clear();
    Type(form->EditGSTIN, QString::fromStdString(c.gstin));
    Save(*form, c.refusal);
    EXPECT_EQ(Row("FirmID = 2"), "Mehta Brothers|Station Road||11|||") << c.gstin;
  }
  // The same number with its own state goes in; so does the state's own number.
  form->EditGSTIN->clear();
  Type(form->EditGSTIN, "27aaapm1234c1zd");
  ChooseState(*form, other);
  Save(*form);
  EXPECT_EQ(Row("FirmID = 2"), "Mehta Brothers|Station Road||" + other + "|27AAAPM1234C1ZD||");
  OpenBySearch(*form, "Mehta");
  EXPECT_EQ(form->cmbStateName->currentData().toString().toStdString(), other);
  ChooseState(*form, "11");
  // Only the state was changed here; the stored number beginning with 27 is checked against it
  // again and refused.
  Save(*form, kGSTINNotMatchState);
  form->EditGSTIN->clear();
  Type(form->EditGSTIN, QString::fromStdString(gujarat + "AAAPM1234C1ZJ"));
  Save(*form);
  EXPECT_EQ(Row("FirmID = 2"), "Mehta Brothers|Station Road||11|" + gujarat + "AAAPM1234C1ZJ||");
}

TEST_F(FirmMaster, OnlyTheOpenFirmIsNeverDeleted) {
  AddFirm(3, "Data Firm");
  std::filesystem::create_directories(dir / "DATA" / "2023");
  // The content does not matter, only that the file is still there after the deletion. The
  // temporary stream closes at the end of this statement, which writes the file out.
  std::ofstream(dir / "DATA" / "2023" / "3.mdf") << "x";
  System().ExecSQL("INSERT INTO mst_FirmYear (FirmID) VALUES (3)");
  System().ExecSQL("INSERT INTO mst_Firm4 (FirmID) VALUES (3)");
  auto form = Form();
  // For the open firm, the refusal is the one box shown and no confirmation comes before it. The
  // other firm gets the usual question, and OK deletes it.
  for (auto [search, message] : {std::pair{"Shree", kCanNotDeleteActiveFirm}, std::pair{"Data Firm", kSureToDelete}}) {
    form->_EditSearch->clear();
    form->_EditSearch->setText(search);
    ASSERT_EQ(form->qMainList.RecordCount(), 1) << search;
    TExpectBoxes boxes;
    boxes.Expect(message, mrOk);
    form->btnDelete->click();
  }
  // A firm that was opened goes after the confirmation; its options and data files stay.
  EXPECT_EQ(Count(), 2);
  EXPECT_TRUE(std::filesystem::exists(dir / "DATA" / "2023" / "3.mdf"));
  EXPECT_EQ(std::get<long long>(System().Scalar("SELECT count(*) FROM mst_Firm4 WHERE FirmID = 3")), 1);
  EXPECT_EQ(std::get<long long>(System().Scalar("SELECT count(*) FROM mst_FirmYear WHERE FirmID = 3")), 1);
}

TEST_F(FirmMaster, AnyOtherUserTypesTheDeletionWordInAnyCase) {
  IsAdminUser = false;
  auto form = Form();
  struct Case { const char* typed; bool deleted; };
  // The accepted word comes last because it removes the firm that the earlier cases search for.
  for (Case c : {Case{"GARNO", false}, Case{"", false}, Case{"garnok", true}}) {
    form->_EditSearch->clear();
    form->_EditSearch->setText("Mehta");
    bool prompted = false;
    // Set before the click, since the prompt holds up the click until it is answered. An ASSERT in
    // the handler leaves only the handler, so prompted is checked afterwards to show that it ran.
    test::WhenDialogShows([&](QWidget* dialog) {
      auto* prompt = qobject_cast<TFormAskPassword*>(dialog);
      ASSERT_NE(prompt, nullptr);
      prompted = true;
      EXPECT_EQ(prompt->windowTitle(), "Password ?");
      EXPECT_EQ(prompt->EditPassword->echoMode(), QLineEdit::Password);
      prompt->btnShow->click();
      EXPECT_EQ(prompt->EditPassword->echoMode(), QLineEdit::Normal);
      EXPECT_EQ(prompt->btnShow->text(), "Hide");
      QTest::keyClicks(prompt->EditPassword, c.typed);
      QTest::keyClick(prompt->EditPassword, Qt::Key_Return);
    });
    TExpectBoxes boxes;
    // A wrong word ends the deletion with the refusal box; the right word still leads to the
    // ordinary confirmation.
    boxes.Expect(c.deleted ? kSureToDelete : kInvalidPassword, mrOk);
    form->btnDelete->click();
    EXPECT_TRUE(prompted);
    EXPECT_EQ(Count(), c.deleted ? 1 : 2) << c.typed;
  }
  // The word of the installation, when set, takes the shipped word's place.
  SetConfirmationWord(dir.path(), kFirmDeleteWordKey, "Open Sesame");
  EXPECT_TRUE(ConfirmationWordMatches(FirmDeleteWord(dir.path()), "OPEN sesame"));
  EXPECT_FALSE(ConfirmationWordMatches(FirmDeleteWord(dir.path()), "GARNOK"));
}

TEST_F(FirmMaster, SavingTheOpenFirmRenewsItsHeaderValuesAndClosingTheStatusBars) {
  CurrentFirmName = "Shree Traders";
  std::filesystem::create_directories(dir / "Image");
  // Names a logo file that is not in the Image folder: the path is still built, but FirmHasLogo
  // must stay false.
  System().ExecSQL("UPDATE mst_Firm SET IsLogo='Yes', LogoFile='none.png', IsCompo='Yes' WHERE FirmID=1");
  auto form = Form();
  // Another firm saved: no header value changes.
  OpenBySearch(*form, "Mehta");
  Type(form->EditMobileNo, "9825012345");
  Save(*form);
  EXPECT_EQ(CurrentFirmName, "Shree Traders");
  EXPECT_EQ(FirmPhoneLine, "");

  OpenBySearch(*form, "Shree");
  form->qMain.Edit();
  // Set on the field directly, as a tab cannot be counted on to reach the text through a line
  // edit. CurrentFirmName loses the outer blanks and the tab but keeps both slashes; FirmFileName
  // drops the slashes too and becomes "NewShreeTraders".
  form->qMain.FieldByName("FirmName").SetAsString("  New/Shree\\Traders \t");
  Type(form->EditMobileNo, "9876543210");
  ChooseState(*form, "07");
  Save(*form);
  EXPECT_EQ(CurrentFirmID, 1);
  EXPECT_EQ(CurrentFirmName, "New/Shree\\Traders");
  EXPECT_EQ(FirmFileName, "NewShreeTraders");
  EXPECT_EQ(FirmPhoneLine, "Mobile No.: 9876543210");
  EXPECT_EQ(FirmStateID, "07");
  EXPECT_TRUE(IsUTState);
  EXPECT_TRUE(IsCompositionFirm);
  EXPECT_FALSE(FirmHasLogo);  // the logo file is missing
  EXPECT_EQ(FirmLogoPath, AppFolder + "Image/none.png");
  EXPECT_EQ(FirmAddressLine1, "Station Road ");

  // Moves the firm from a state that sets IsUTState to one that must clear it, so a flag left over
  // from the previous save would show.
  ChooseState(*form, "09");
  Type(form->EditPAN, "ABCDE1234F");
  Save(*form);
  EXPECT_FALSE(IsUTState);
  EXPECT_EQ(FirmPANLine, "PAN : ABCDE1234F");
  // Emptied just before closing, so the values checked below can only have been written by the
  // close.
  MainFormState().firmStatus = {};
  form->close();
  EXPECT_EQ(MainFormState().firmStatus[0], "New/Shree\\Traders");
  EXPECT_EQ(MainFormState().firmStatus[1], "ABCDE1234F");
}

TEST_F(FirmMaster, ARiceMillsYearFollowsTheStartMonthReadAtSelection) {
  IsRiceMill = true;
  // The month in force since the firm was selected; the form saves a different one below.
  FirmFYFrom = "OCT";
  auto form = Form();
  EXPECT_FALSE(form->cmbFYFrom->isHidden());
  EXPECT_FALSE(form->lblFYFrom->isHidden());
  OpenBySearch(*form, "Shree");
  form->cmbFYFrom->setCurrentIndex(2);
  emit form->cmbFYFrom->activated(2);
  Save(*form);
  // The row takes NOV, but RefreshFirmGlobalsFromRow works out the year from FirmFYFrom, still
  // OCT, so the open year keeps running from 1 October 2024 to 30 September 2025.
  EXPECT_EQ(test::RowsText(System(), "SELECT FYFrom FROM mst_Firm WHERE FirmID = 1"), "NOV");
  EXPECT_EQ(FinYearStart, QDate(2024, 10, 1));
  EXPECT_EQ(FinYearEnd, QDate(2025, 9, 30));
  IsRiceMill = false;
  // Neither SetUp nor TearDown of this class resets the month, so the test clears it itself.
  FirmFYFrom.clear();
}

TEST_F(FirmMaster, TheLauncherOpensTheForm) {
  RegisterFirmMasterRunner();
  bool seen = false;
  // The launch returns only once the form is closed, so the handler is set first and has to close
  // the dialog. The global must point to the form while it is shown and be null again after the
  // launch.
  test::WhenDialogShows([&](QWidget* dialog) {
    seen = FormFirmMaster != nullptr && dialog == FormFirmMaster;
    dialog->close();
  });
  ExecuteFirmMaster();
  EXPECT_TRUE(seen);
  EXPECT_EQ(FormFirmMaster, nullptr);
  // Replaces the runner with an empty one, so that this registration does not outlast the test.
  RegisterFormRunner("TFormFirmMaster", nullptr);
}

}  // namespace
}  // namespace tarn
