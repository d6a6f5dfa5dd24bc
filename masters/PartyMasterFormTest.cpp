/*
 * Exercises the account master against a data file made for the test, both through its rule
 * functions and through the form itself, driven by key presses, clicks and combo choices. Rule
 * checks call the functions directly with tables of cases. Form tests open the window with Form(),
 * start a row with NewAccount() and store it with Save(), then read the tables back with SQL to
 * see what was really written. Message boxes are announced through TExpectBoxes before the action
 * that raises them, and the modal dialogs are replaced by hooks or answered by a callback set in
 * advance. The group families and the firm's state are globals, so SetUp() fills them before a
 * test body runs.
 */
#include "masters/PartyMasterForm.h"
#include "masters/CodeHelpDialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include "data/DefaultAccounts.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "masters/PartyMasterRules.h"
#include "masters/PartyTDSForm.h"
#include "shell/ExecuteUnit.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

// Shared ground for the tests below: a firm in GST mode, short cuts to the database, and helpers
// that act on the form as a user would. The helpers that use ASSERT leave just themselves on a
// failure; the calling test goes on.
class PartyMaster : public test::TFirmYearFixture {
 protected:
  // The base set-up comes first because the group families are built from the groups in the data
  // file. FirmStateID holds an entry of the state list, not a GST state code: entry "11" is the
  // state whose GST code is 24.
  void SetUp() override {
    TFirmYearFixture::SetUp();
    FirmStateID = "11";
    TaxMode = "GST";
    BuildGroupFamilies();
  }
  // The query has to yield an integer, as count(*) or an id does. std::get throws if the scalar
  // holds another type, which ends the test instead of passing a false zero on.
  long long Count(const std::string& sql, const TParams& params = {}) {
    return std::get<long long>(Data().Scalar(sql, params));
  }
  // Writes the row straight into the table, past the form and its save checks, so a test can set
  // up accounts of another firm or of a reserved group. The id returned is the highest in the
  // table, which is the new row as long as ids grow.
  long long AddParty(const std::string& name, int group, int firm = 1) {
    Data().Execute("INSERT INTO mst_Party (PartyName, PartyGroupID, FirmID, IsFix, IsSelect) VALUES (:n, :g, :f, 0, 0)",
                   {{":n", name}, {":g", static_cast<long long>(group)}, {":f", static_cast<long long>(firm)}});
    return std::get<long long>(Data().Scalar("SELECT max(mainID) FROM mst_Party"));
  }
  // Focus and key events depend on an active window, so the form is shown, activated and waited
  // for before it is handed over. Focus starts in the search box, where Insert begins a new
  // account.
  std::unique_ptr<TFormPartyMaster> Form() {
    auto f = std::make_unique<TFormPartyMaster>();
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->_EditSearch->setFocus();
    return f;
  }
  // Types into the grid's current cell: the first key opens the cell's editor,
  // the rest go to it, Enter writes the cell.
  static void TypeInCell(QTableView* grid, const QString& text) {
    // The text must not be empty. For "12" the grid receives "1", which opens the editor and moves
    // the focus to it; "2" and Enter then go to whatever widget has the focus at that moment.
    QTest::keyClick(grid, text.at(0).toLatin1());
    QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  // Finds the entry by its stored code, not by the text shown, so "27" means group 27. Focus moves
  // to the combo before the index changes, so the field used before is left first, as it is when a
  // user moves on.
  static void Choose(QComboBox* combo, const QString& code) {
    const int at = combo->findData(code);
    ASSERT_GE(at, 0) << code.toStdString();
    combo->setFocus();
    combo->setCurrentIndex(at);
  }
  // A new account typed as a user does: Insert, the name, Enter, the group.
  void NewAccount(TFormPartyMaster& f, const QString& name, int group) {
    // Insert works from the search box, so the focus returns there first. On return the account is
    // still unsaved and the focus is on the group combo, which the hint test relies on.
    f._EditSearch->setFocus();
    QTest::keyClick(f._EditSearch, Qt::Key_Insert);
    ASSERT_TRUE(f.ProcessTabShowing());
    ASSERT_TRUE(f.EditPartyName->hasFocus());
    test::TypeText(f.EditPartyName, name);
    QTest::keyClick(f.EditPartyName, Qt::Key_Return);
    Choose(f.cmbPartyGroup, QString::number(group));
  }
  // The question whether to save comes first and a refusal follows it, so the boxes are expected
  // in that order. Both are registered before the click, because click() returns only when the
  // save has run through. Without a refusal text a second box is not expected.
  void Save(TFormPartyMaster& f, const char* refusal = nullptr) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    if (refusal) boxes.Expect(refusal, mrOk);
    f.btnSave->click();
  }
};

// Checks the access rules twice: as plain answers for a group, then as enabled or hidden controls
// while one unsaved account is moved from group to group.
TEST_F(PartyMaster, TheGroupFamiliesDecideWhatIsOpen) {
  // Takes the first id of a comma separated list: "7,9" would give 7. A list of one id works too,
  // since find() then returns npos and substr() takes the whole text. An empty list would make
  // stoi throw.
  const int expense = std::stoi(GroupIDs_1_4_11.substr(0, GroupIDs_1_4_11.find(',')));
  const int tdsOnly = std::stoi(GroupIDs_32_38_45.substr(0, GroupIDs_32_38_45.find(',')));
  struct Case { int group; TPartyFieldAccess want; };
  const Case cases[] = {
      {22, {false, false, false, false, false}},      // cash
      {18, {true, false, false, false, false}},       // bank
      {27, {true, true, false, false, true}},         // outstanding
      {expense, {false, false, true, true, false}},   // family 1, 4, 11
      {tdsOnly, {false, false, false, false, true}},  // family 32, 38, 45
  };
  for (const Case& c : cases) EXPECT_EQ(PartyFieldAccessOf(c.group), c.want) << "group " << c.group;

  // A sub-group joins its parent's family once the families are rebuilt.
  Data().Execute("INSERT INTO mst_Group (mainID, GroupName, ParentID, MainGroup, IE, Seq) VALUES (90, 'LOCAL CREDITORS', 27, 'x', 'L', 1)");
  // The families are held in memory, so a new row in mst_Group changes nothing by itself. Code
  // that adds or moves a group has to call BuildGroupFamilies() before the access rules know of
  // it.
  EXPECT_FALSE(PartyFieldAccessOf(90).regType);
  BuildGroupFamilies();
  EXPECT_EQ(PartyFieldAccessOf(90), PartyFieldAccessOf(27));

  auto form = Form();
  NewAccount(*form, "CASH IN SHOP", 22);
  EXPECT_FALSE(form->EditAddress1->isEnabled());
  EXPECT_FALSE(form->EditGSTIN->isEnabled());
  EXPECT_FALSE(form->cmbRegType->isEnabled());
  // The same new account changes its group without being saved, so the controls must follow each
  // choice and not just the loading of a row. A bank opens the address and GSTIN but keeps the
  // registration type closed.
  Choose(form->cmbPartyGroup, "18");
  EXPECT_TRUE(form->EditAddress1->isEnabled());
  EXPECT_TRUE(form->EditGSTIN->isEnabled());
  EXPECT_FALSE(form->cmbRegType->isEnabled());
  Choose(form->cmbPartyGroup, "27");
  EXPECT_TRUE(form->EditAddress1->isEnabled());
  EXPECT_TRUE(form->cmbRegType->isEnabled());
  EXPECT_FALSE(form->EditHSNCode->isEnabled());
  // isHidden() tells whether the box itself was hidden; isVisible() would also depend on its
  // parents being shown.
  EXPECT_FALSE(form->boxTDS->isHidden());
  Choose(form->cmbPartyGroup, QString::number(expense));
  EXPECT_TRUE(form->EditHSNCode->isEnabled());
  EXPECT_TRUE(form->gridEffParty->isEnabled());
  EXPECT_TRUE(form->boxTDS->isHidden());
  TExpectBoxes boxes;
  boxes.Expect(kSureToAbortChanges, mrOk);
  form->ActBack->trigger();
}

// Each case starts from an input that passes and changes what its label names, so the expected
// message can be traced to that change. An empty message means the account may be saved.
TEST_F(PartyMaster, TheSaveChecksRefuseInTheirOrder) {
  AddParty("Ramesh Traders", 27);
  AddParty("Other Firm Party", 27, 2);
  const std::string gujarat = "24AAAPA1234A1ZZ";  // GST state code 24, its check character Z
  // The state field carries the list entry while a GSTIN begins with the GST code, so the two are
  // compared through this mapping. The cases rely on code 24 being entry "11", the state of the
  // base input.
  ASSERT_EQ(ListIndexOfStateCode("24"), "11");
  struct Case { const char* what; TPartySaveInput in; const char* want; };
  auto base = [&] {
    TPartySaveInput in;
    in.firmID = 1;
    in.partyName = "New Party";
    in.regTypeOpen = true;
    in.regTypeID = "UE";
    in.stateID = "11";
    return in;
  };
  std::vector<Case> cases;
  // The change is applied to a fresh copy of the base, so a case never inherits values from the
  // one before it.
  auto add = [&](const char* what, auto change, const char* want) {
    TPartySaveInput in = base();
    change(in);
    cases.push_back({what, in, want});
  };
  add("unregistered without GSTIN", [](auto&) {}, "");
  add("no registration type", [](auto& in) { in.regTypeID = ""; }, kRegistrationTypeMissing);
  // An empty registration type is refused while the field is open to the user and accepted when
  // the account's group keeps it closed.
  add("closed registration type", [](auto& in) { in.regTypeID = ""; in.regTypeOpen = false; }, "");
  add("registered without GSTIN", [](auto& in) { in.regTypeID = "RR"; }, kGSTINInvalid);
  add("composition without GSTIN", [](auto& in) { in.regTypeID = "RC"; }, kGSTINInvalid);
  add("unregistered transporter without GSTIN", [](auto& in) { in.regTypeID = "TR"; }, "");
  add("transporter with a malformed GSTIN", [](auto& in) { in.regTypeID = "TR"; in.gstin = "24AAAPA1234"; },
      kGSTINInvalid);
  add("composition with a GSTIN of its state", [&](auto& in) { in.regTypeID = "RC"; in.gstin = gujarat; }, "");
  add("GSTIN of another state", [&](auto& in) { in.regTypeID = "RR"; in.gstin = gujarat; in.stateID = "12"; },
      kGSTINNotMatchState);
  add("malformed GSTIN", [](auto& in) { in.regTypeID = "RR"; in.gstin = "24AAAPA1234"; }, kGSTINInvalid);
  // The first 14 characters are those of the valid GSTIN above in small letters, so the check
  // character they call for is still Z. Case is ignored, and the message names the character
  // expected, not the one typed.
  add("wrong check character", [](auto& in) { in.regTypeID = "RR"; in.gstin = "24aaapa1234a1z5"; },
      "Invalid GSTIN: the last character should be Z");
  add("apostrophe before duplicate", [](auto& in) { in.partyName = "Ramesh Traders'"; }, kRemoveSpecialCharacter);
  add("same name", [](auto& in) { in.partyName = "Ramesh Traders"; }, kAccountAlreadyExists);
  add("same name other case", [](auto& in) { in.partyName = "RAMESH traders"; }, kAccountAlreadyExists);
  // Names are compared within a firm: this one is stored for firm 2 while the input belongs to
  // firm 1.
  add("another firm's name", [](auto& in) { in.partyName = "Other Firm Party"; }, "");
  // The PAN box keeps its pattern as it is typed; a PAN stored otherwise (imported) is no refusal.
  add("PAN not of the pattern", [](auto& in) { in.pan = "ABCDE12345"; }, "");
  // These three cases each supply what the one before lacked, which fixes the order of the
  // questions: status, then section, then rate type.
  add("TDS without status", [](auto& in) { in.isTDS = "Yes"; }, kStatusMissing);
  add("TDS without section", [](auto& in) { in.isTDS = "Yes"; in.statusID = "PF"; }, kTDSSectionMissing);
  add("TDS without rate type", [](auto& in) { in.isTDS = "Yes"; in.statusID = "PF"; in.sectionID = "1"; },
      kTDSRateTypeMissing);
  add("opening without side", [](auto& in) { in.opening = 5000; }, kOpeningDrCrMissing);
  // An account imported with a rate the list does not offer can still be saved.
  add("rate off the list", [](auto& in) { in.rates = {{QDate(2017, 7, 1), 7.5}}; }, "");
  // The portal's other registrations: a UN body's UIN and a tax deductor's GSTIN, of Delhi (07).
  auto checked = [](std::string first14) { return first14 + GSTINCheckCharacter(first14); };
  const std::string delhi = ListIndexOfStateCode("07");
  const std::string uin = checked("0717UNO00157UN"), deductor = checked("07DELA12345B1D");
  add("UIN", [&](auto& in) { in.regTypeID = "RR"; in.gstin = uin; in.stateID = delhi; }, "");
  add("tax deductor's GSTIN", [&](auto& in) { in.regTypeID = "RR"; in.gstin = deductor; in.stateID = delhi; }, "");
  add("UIN of another state", [&](auto& in) { in.regTypeID = "RR"; in.gstin = uin; }, kGSTINNotMatchState);
  // The number has a letter A where the accepted UIN has the digit 7. Its check character and its
  // state are right, so the refusal comes from the shape.
  add("UIN not of its shape", [&](auto& in) { in.regTypeID = "RR"; in.gstin = checked("0717UNO0015AUN"); in.stateID = delhi; },
      kGSTINInvalid);
  for (const Case& c : cases) EXPECT_EQ(CheckPartyBeforeSave(Data(), c.in), c.want) << c.what;

  // The account itself is not its own duplicate.
  const long long self = Count("SELECT mainID FROM mst_Party WHERE PartyName = 'Ramesh Traders'");
  TPartySaveInput in = base();
  in.partyName = "Ramesh Traders";
  // With its own id in the input the stored row no longer counts as a duplicate; the same name
  // without that id was refused above.
  in.mainID = static_cast<int>(self);
  EXPECT_EQ(CheckPartyBeforeSave(Data(), in), "");
  // A stored GSTIN that fails its check character is kept; changed, it is refused.
  Data().Execute("UPDATE mst_Party SET GSTIN = '24AAAPA1234A1Z5' WHERE mainID = :id", {{":id", self}});
  in.regTypeID = "RR";
  in.gstin = "24AAAPA1234A1Z5";
  EXPECT_EQ(CheckPartyBeforeSave(Data(), in), "");
  in.gstin = "24AAAPA1234A1Z4";
  EXPECT_EQ(CheckPartyBeforeSave(Data(), in), "Invalid GSTIN: the last character should be Z");
}

TEST_F(PartyMaster, DerivedValues) {
  // The latest dated row wins, here 12 from October 2019 over 5 from July 2017. The next line has
  // two rows of the same date, 18 and 28, and the one listed first decides. No rows at all give 0,
  // and so does a lone row dated 1999.
  EXPECT_EQ(CurrentGSTRate({{QDate(2017, 7, 1), 5}, {QDate(2019, 10, 1), 12}}), 12);
  EXPECT_EQ(CurrentGSTRate({{QDate(2019, 10, 1), 18}, {QDate(2019, 10, 1), 28}, {QDate(2017, 7, 1), 5}}), 18);
  EXPECT_EQ(CurrentGSTRate({{QDate(1999, 1, 1), 5}}), 0);
  EXPECT_EQ(CurrentGSTRate({}), 0);
  // The fourth letter of the PAN decides: P, H and T give IHR, F gives PF, C gives CR and L gives
  // LA. An empty PAN falls back to IHR.
  for (auto [pan, status] : std::vector<std::pair<const char*, const char*>>{
           {"ABCPA1234A", "IHR"}, {"ABCHA1234A", "IHR"}, {"ABCFA1234A", "PF"}, {"ABCCA1234A", "CR"},
           {"ABCLA1234A", "LA"}, {"ABCTA1234A", "IHR"}, {"", "IHR"}})
    EXPECT_EQ(StatusOfPAN(pan), status) << pan;
  // Assets and expenses open on the debit side, liabilities and income on the credit side. A group
  // without a side counts as debit.
  for (auto [ie, side] : std::vector<std::pair<const char*, const char*>>{
           {"A", "Dr"}, {"E", "Dr"}, {"L", "Cr"}, {"I", "Cr"}, {"", "Dr"}})
    EXPECT_EQ(DrCrOfGroupSide(ie), side) << ie;
}

// Follows one form through several accounts in a row: a refused save, its correction, the next new
// account that starts by itself, and the search at the end.
TEST_F(PartyMaster, ARegisteredPartyTypedBykeysIsSavedWithItsStateFromTheGSTIN) {
  auto form = Form();
  EXPECT_EQ(form->windowTitle(), "Account Master");
  std::vector<std::string> shown;
  for (int c = 0; c < form->ListModel()->columnCount(); ++c)
    if (!form->cxGridList->isColumnHidden(c))
      shown.push_back(form->ListModel()->headerData(c, Qt::Horizontal).toString().toStdString());
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "Account Name");
  EXPECT_EQ(shown.size(), 19u);
  NewAccount(*form, QString::fromUtf8("Shah's 100% Käse"), 27);
  Choose(form->cmbRegType, "RR");
  form->EditGSTIN->setFocus();
  QTest::keyClicks(form->EditGSTIN, "27aaapa1234a1zt");  // a Maharashtra GSTIN
  const std::string maharashtra = ListIndexOfStateCode("27");
  // The state is already set while the focus is still in the GSTIN box: the leading 27 is turned
  // into its list entry, replacing the firm's own state.
  EXPECT_EQ(form->qMain.FieldByName("StateID").AsString(), maharashtra);
  EXPECT_TRUE(form->lblTaxType->isHidden());  // not the firm's state
  Save(*form, kRemoveSpecialCharacter);
  // A refused save leaves the row in insert mode with nothing written, so the user can correct the
  // name and go on. The second name keeps %, ä and an underscore and drops the apostrophe.
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(Count("SELECT count(*) FROM mst_Party"), 0);

  form->EditPartyName->clear();
  form->EditPartyName->setFocus();
  test::TypeText(form->EditPartyName, QString::fromUtf8("Shah 100% Käse_Ltd"));
  Choose(form->cmbState, "11");  // the state no longer matches the GSTIN
  Save(*form, kGSTINNotMatchState);
  Choose(form->cmbState, QString::fromStdString(maharashtra));
  Save(*form);
  EXPECT_EQ(test::RowsText(Data(), "SELECT PartyName, PartyGroupID, RegTypeID, GSTIN, StateID, Country, FirmID, IsFix FROM mst_Party"),
            "Shah 100% Käse_Ltd|27|RR|27AAAPA1234A1ZT|" + maharashtra + "|India|1|0");
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);  // the next new account starts at once

  // An unregistered party needs no GSTIN; choosing "Out of India" empties the state.
  QTest::keyClicks(form->EditPartyName, "Walk In Buyer");
  Choose(form->cmbPartyGroup, "27");
  Choose(form->cmbRegType, "UE");
  EXPECT_TRUE(form->lblTaxType->isHidden());  // a new account does not ask it
  EXPECT_EQ(form->qMain.FieldByName("StateID").AsString(), "11");  // it starts in the firm's state
  // The PAN box takes only what can still be a PAN, in capitals.
  form->EditPAN->setFocus();
  // Traced by key: 1 and 2 are dropped because a PAN starts with letters, abcde becomes ABCDE,
  // 1234 fits, f becomes F, and the last 5 is dropped because the ten places are full.
  QTest::keyClicks(form->EditPAN, "12abcde1234f5");
  EXPECT_EQ(form->EditPAN->text(), "ABCDE1234F");
  form->EditPAN->clear();
  Choose(form->cmbCountry, "Out of India");
  EXPECT_TRUE(form->qMain.FieldByName("StateID").IsNull());
  Save(*form);
  // The emptied fields must be stored as NULL. An empty string would not satisfy IS NULL and the
  // count would be 0.
  EXPECT_EQ(Count("SELECT count(*) FROM mst_Party WHERE PartyName = 'Walk In Buyer' AND GSTIN IS NULL AND StateID IS NULL"), 1);

  // The same name again, in other letters' case, is refused.
  QTest::keyClicks(form->EditPartyName, "walk in buyer");
  Choose(form->cmbPartyGroup, "27");
  Choose(form->cmbRegType, "UE");
  Save(*form, kAccountAlreadyExists);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    form->ActBack->trigger();
  }
  // The search finds the names as typed, % and non-ASCII letters too.
  form->_EditSearch->setText("100%");
  // Two accounts are stored by now, so a count of 1 shows that the other one was filtered out.
  EXPECT_EQ(form->qMainList.RecordCount(), 1);
  form->_EditSearch->setText(QString::fromUtf8("Käse"));
  EXPECT_EQ(form->qMainList.RecordCount(), 1);
}

// Saves two accounts whose data reaches beyond their own row: a supplier with an opening balance
// and TDS, and an expense account with dated rates.
TEST_F(PartyMaster, OpeningBalanceDatedRatesAndTDSAreSavedWithTheAccount) {
  System().Execute("CREATE TABLE IF NOT EXISTS mst_Firm4 (mainID INTEGER PRIMARY KEY, FirmID INTEGER, IsTDS TEXT, IsTCS TEXT)");
  // Removing the old row first leaves a single row for the firm, with TDS on and TCS off, whether
  // or not the table existed. It is in place before the form is built.
  System().Execute("DELETE FROM mst_Firm4 WHERE FirmID = 1");
  System().Execute("INSERT INTO mst_Firm4 (FirmID, IsTDS, IsTCS) VALUES (1, 'Yes', 'No')");
  // Picks the lowest outstanding group on the liabilities side, leaving out 25 and 26, so that the
  // proposed opening side must be credit. The check for an empty text guards the stoi below.
  const std::string liability = test::RowsText(
      Data(), "SELECT min(mainID) FROM mst_Group WHERE IE = 'L' AND mainID IN (" + OutstandingGroupIDs + ") AND mainID NOT IN (25, 26)");
  ASSERT_FALSE(liability.empty());
  auto form = Form();
  NewAccount(*form, "Kapoor Fabrics", std::stoi(liability));
  Choose(form->cmbRegType, "UE");
  form->EditPAN->setFocus();
  QTest::keyClicks(form->EditPAN, "abcfk1234q");
  form->EditOpening->setFocus();
  QTest::keyClicks(form->EditOpening, "5000");
  EXPECT_EQ(form->cmbDrCr->currentText(), "Cr");  // proposed from the liabilities side
  bool dialogShown = false;
  // The hook has to be set before "Yes" is chosen, because that choice starts the dialog and a
  // modal one would hold the test. The cast is unchecked and relies on the dialog being a
  // TFormPartyTDS.
  form->OnTDSDialog = [&](QDialog& d) {
    auto& tds = static_cast<TFormPartyTDS&>(d);
    dialogShown = true;
    EXPECT_EQ(tds.windowTitle(), "TDS Details");
    tds.cmbRateType->setCurrentIndex(tds.cmbRateType->findText("Default"));
    EXPECT_FALSE(tds.EditTRate->isEnabled());
    // The dialog is left on "Lower", which is the rate type found in the saved row below.
    tds.cmbRateType->setCurrentIndex(tds.cmbRateType->findText("Lower"));
    EXPECT_TRUE(tds.EditTRate->isEnabled());
  };
  Choose(form->cmbIsTDS, "Yes");
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialogShown);
  // The status was not typed: it follows from the fourth letter of the PAN, the F of ABCFK1234Q.
  EXPECT_EQ(form->qMain.FieldByName("StatusID").AsString(), "PF");
  form->EditCrLimit->setFocus();
  QTest::keyClicks(form->EditCrLimit, "25000");
  form->EditPartyAlias->setFocus();
  // Left, the amounts show in the account's formats.
  EXPECT_EQ(form->EditOpening->text(), "5000.00");
  EXPECT_EQ(form->EditCrLimit->text(), "25000.00");
  test::SaveScreen(form.get(), "TFormPartyMaster", true);
  Save(*form, kTDSSectionMissing);
  // Status and rate type are filled by now, so the section was the one thing still missing. It is
  // set on the dataset directly, and the same row then saves.
  form->qMain.FieldByName("SectionID").SetAsString("1");
  Save(*form);
  const long long id = Count("SELECT mainID FROM mst_Party WHERE PartyName = 'Kapoor Fabrics'");
  EXPECT_EQ(test::RowsText(Data(), "SELECT PAN, IsTDS, StatusID, SectionID, T_RateType FROM mst_Party WHERE mainID = " + std::to_string(id)),
            "ABCFK1234Q|Yes|PF|1|Lower");
  // The opening balance is kept in its own table under the account and the financial year, with
  // its side beside it. The box shows 5000.00 and the stored value is 5000.
  EXPECT_EQ(test::RowsText(Data(), "SELECT FinYearID, Opening, DrCr FROM mst_PartyOp WHERE PartyID = " + std::to_string(id)),
            "2024|5000|Cr");
  EXPECT_EQ(test::RowsText(Data(), "SELECT CrLimit FROM mst_Party WHERE mainID = " + std::to_string(id)), "25000");

  // An expense account's rate in force comes from its latest dated row.
  const int expense = std::stoi(GroupIDs_1_4_11.substr(0, GroupIDs_1_4_11.find(',')));
  QTest::keyClicks(form->EditPartyName, "Freight Inward");
  Choose(form->cmbPartyGroup, QString::number(expense));
  EXPECT_TRUE(form->cmbRateType->isEnabled());
  // Typed into the grid: entering it offers the first row, Down offers the next.
  form->gridEffParty->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(form->qEffParty.RecordCount(), 1);
  EXPECT_EQ(form->qEffParty.FieldByName("WEF").AsDate(), QDate(2017, 7, 1));
  EXPECT_FALSE(form->cmbRateType->isEnabled());  // dated rates decide
  // The rate comes from the list of an account's GST rates; a typed number picks the first it begins.
  QTest::keyClick(form->gridEffParty, '1');
  auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
  ASSERT_NE(list, nullptr);
  QStringList offered;
  for (int i = 0; i < list->count(); ++i) offered << list->itemText(i);
  EXPECT_EQ(offered, QStringList({"0", "0.25", "1.5", "3", "5", "12", "18", "28"}));
  QTest::keyClick(list, Qt::Key_Return);
  QCoreApplication::processEvents();
  // The key 1 begins 1.5, 12 and 18. The first of them in the list is 1.5, so that is written when
  // Enter follows at once.
  EXPECT_EQ(form->qEffParty.FieldByName("GSTRate").AsFloat(), 1.5);
  TypeInCell(form->gridEffParty, "5");
  EXPECT_EQ(form->qEffParty.FieldByName("GSTRate").AsFloat(), 5);
  QTest::keyClick(form->gridEffParty, Qt::Key_Down);
  ASSERT_EQ(form->qEffParty.RecordCount(), 2);
  // Down stays in the rate column, so the date has to be reached with Left. It is typed day first:
  // 01/10/2019 is 1 October.
  QTest::keyClick(form->gridEffParty, Qt::Key_Left);
  TypeInCell(form->gridEffParty, "01/10/2019");
  QTest::keyClick(form->gridEffParty, Qt::Key_Right);
  TypeInCell(form->gridEffParty, "12");
  QTest::keyClick(form->gridEffParty, Qt::Key_Down);  // a third row offered, then left untouched
  ASSERT_EQ(form->qEffParty.RecordCount(), 3);
  form->EditPartyAlias->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(form->qEffParty.RecordCount(), 2);
  Save(*form);
  const long long freight = Count("SELECT mainID FROM mst_Party WHERE PartyName = 'Freight Inward'");
  // The rows say 5 from July 2017 and 12 from October 2019, so the account itself carries 12. No
  // opening was typed for it, so the last check finds no opening row.
  EXPECT_EQ(test::RowsText(Data(), "SELECT GSTRate FROM mst_Party WHERE mainID = " + std::to_string(freight)), "12");
  EXPECT_EQ(Count("SELECT count(*) FROM mst_EffParty WHERE ParentID = :p", {{":p", freight}}), 2);
  EXPECT_EQ(Count("SELECT count(*) FROM mst_PartyOp WHERE PartyID = :p", {{":p", freight}}), 0);
}

TEST_F(PartyMaster, ComboBoxesShowTheInsertHintAndTheListExports) {
  ReportFolder = (dir / "Reports").string() + "/";
  std::filesystem::create_directories(dir / "Reports");
  AddParty("Mehta & Sons", 27);
  auto form = Form();
  form->btnExport->click();
  EXPECT_TRUE(std::filesystem::exists(GridExportPath("Account_Master")));
  NewAccount(*form, "Hint Check", 27);
  // NewAccount() left the focus on the group combo, where the hint belongs. It goes away once a
  // plain text field takes the focus.
  EXPECT_TRUE(form->lblHint->isVisible());
  form->EditCityName->setFocus();
  QCoreApplication::processEvents();
  EXPECT_FALSE(form->lblHint->isVisible());

  // Without a group the dataset's own check refuses the save.
  Choose(form->cmbPartyGroup, "");
  Save(*form, "Field 'Party Group' must have a value");
  EXPECT_EQ(Count("SELECT count(*) FROM mst_Party WHERE PartyName = 'Hint Check'"), 0);
  // A cash account saved here counts as a cash account once the form closes.
  Choose(form->cmbPartyGroup, "22");
  Save(*form);
  const long long cash = Count("SELECT mainID FROM mst_Party WHERE PartyName = 'Hint Check'");
  // The quick lookup for cash accounts is not refreshed by the save, only when the form closes.
  // Until then the new account, although stored in group 22, is not yet known as cash.
  EXPECT_FALSE(IsCashAccount(static_cast<int>(cash)));
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    form->ActBack->trigger();
  }
  form->reject();
  EXPECT_TRUE(IsCashAccount(static_cast<int>(cash)));
}

// Sets up accounts that are used in different ways, a spare one and reserved ones, then tries to
// delete and edit them through the form.
TEST_F(PartyMaster, UsedAndReservedAccountsAreNeverDeleted) {
  // Supplies the firm's reserved accounts, one of which is picked below by its IsFix mark.
  SeedFirmDefaults(Data(), 1);
  const long long sold = AddParty("A Buyer", 27);
  const long long bank = AddParty("A Bank", 18);
  const long long journal = AddParty("A Journal Party", 27);
  const long long spare = AddParty("A Spare Party", 27);
  const long long stock = AddParty("Closing Stock Ledger", 35);
  // Dated rates and opening balances belong to the account and do not count as use. They must not
  // block the deletion, and they have to disappear with the account.
  Data().Execute("INSERT INTO mst_EffParty (ParentID, WEF, GSTRate) VALUES (:p, '2017-07-01', 5)", {{":p", spare}});
  Data().Execute("INSERT INTO mst_PartyOp (PartyID, FinYearID, Opening, DrCr) VALUES (:p, 2024, 10, 'Dr')", {{":p", spare}});
  Data().Execute("INSERT INTO trn_Sale (FirmID, FinYearID, PartyID) VALUES (1, 2024, :p)", {{":p", sold}});
  Data().Execute("INSERT INTO trn_PayRec (FirmID, FinYearID, BankCashID, PartyID) VALUES (1, 2024, :b, :p)",
                 {{":b", bank}, {":p", sold}});
  Data().Execute("INSERT INTO trn_JrnlDtl (PartyID) VALUES (:p)", {{":p", journal}});
  // A payment names another party by its own id: the account of that number is not used by it.
  Data().Execute("INSERT INTO trn_PayRec (FirmID, FinYearID, BankCashID, PartyID, ExPartyID) VALUES (1, 2024, :b, :p, :x)",
                 {{":b", bank}, {":p", sold}, {":x", spare}});
  for (long long id : {sold, bank, journal}) EXPECT_TRUE(PartyInUse(Data(), static_cast<int>(id))) << id;
  EXPECT_FALSE(PartyInUse(Data(), static_cast<int>(spare)));
  // Group 35 is left out because an account there refuses even to open for editing, while this
  // test needs a reserved account that opens with its name and group closed.
  const long long fixed = Count("SELECT min(mainID) FROM mst_Party WHERE IsFix = 1 AND PartyGroupID NOT IN (35, 48)");
  const long long before = Count("SELECT count(*) FROM mst_Party");

  auto form = Form();
  // The button acts on the current row of the list, so the row is located first. One box is
  // expected for each click: a used or reserved account is refused without asking whether to
  // delete it.
  auto deleteRow = [&](long long id, const char* message, int answer = mrOk) {
    ASSERT_TRUE(form->qMainList.Locate("mainID", {id}));
    TExpectBoxes boxes;
    boxes.Expect(message, answer);
    form->btnDelete->click();
  };
  for (long long id : {sold, bank, journal}) deleteRow(id, kTransactionActive);
  deleteRow(fixed, kReserveAccountCanNotDelete);
  deleteRow(spare, kSureToDelete, mrCancel);
  EXPECT_EQ(Count("SELECT count(*) FROM mst_Party"), before);
  deleteRow(spare, kSureToDelete);
  EXPECT_EQ(Count("SELECT count(*) FROM mst_Party"), before - 1);
  EXPECT_EQ(Count("SELECT count(*) FROM mst_EffParty WHERE ParentID = :p", {{":p", spare}}), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM mst_PartyOp WHERE PartyID = :p", {{":p", spare}}), 0);

  // An account used in GST mode keeps its group; a reserved one keeps name and group too.
  ASSERT_TRUE(form->qMainList.Locate("mainID", {sold}));
  form->actEdit->trigger();
  ASSERT_TRUE(form->ProcessTabShowing());
  EXPECT_FALSE(form->cmbPartyGroup->isEnabled());
  EXPECT_TRUE(form->EditPartyName->isEnabled());
  // Nothing was changed, so going back raises no question about dropping changes.
  form->ActBack->trigger();
  ASSERT_TRUE(form->qMainList.Locate("mainID", {fixed}));
  form->actEdit->trigger();
  ASSERT_TRUE(form->ProcessTabShowing());
  EXPECT_FALSE(form->EditPartyName->isEnabled());
  EXPECT_FALSE(form->cmbPartyGroup->isEnabled());
  EXPECT_FALSE(form->cmbRegType->isEnabled());
  form->ActBack->trigger();
  // This account was added with IsFix = 0, so it is its group, not that mark, that makes it
  // reserved for both editing and deleting.
  ASSERT_TRUE(form->qMainList.Locate("mainID", {stock}));
  {
    TExpectBoxes boxes;
    boxes.Expect(kReserveAccountCanNotEdit, mrOk);
    form->actEdit->trigger();
  }
  EXPECT_FALSE(form->ProcessTabShowing());
  deleteRow(stock, kReserveAccountCanNotDelete);
  EXPECT_EQ(Count("SELECT count(*) FROM mst_Party WHERE mainID = :p", {{":p", stock}}), 1);
}

TEST_F(PartyMaster, TheLauncherOpensTheFormAndInsertOnAreaOpensTheAreaMaster) {
  RegisterPartyMasterRunner();
  int areaOpened = 0;
  // Stands in for the area master: it opens no window and just adds the row a user would have
  // entered there.
  RegisterFormRunner("TFormAreaMaster", [&](QWidget*, const TLaunchArgs&) {
    ++areaOpened;
    Data().Execute("INSERT INTO mst_Area (AreaName, IsSelect) VALUES ('Navrangpura', 0)");
  });
  bool seen = false;
  // Has to be set before the launcher is called, because that call returns only after the form has
  // closed. The callback therefore also closes the form, and the flag proves that it ran.
  test::WhenDialogShows([&](QWidget* shown) {
    auto* form = qobject_cast<TFormPartyMaster*>(shown);
    ASSERT_NE(form, nullptr);
    seen = true;
    EXPECT_EQ(FormPartyMaster, form);
    QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
    Choose(form->cmbPartyGroup, "27");
    form->cmbArea->setFocus();
    QTest::keyClick(form->cmbArea, Qt::Key_Insert);
    // The new area is in the list without reopening the form, so the combo reloads its entries
    // after the area master returns.
    EXPECT_GE(form->cmbArea->findText("Navrangpura"), 0);
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    form->ActBack->trigger();
    form->reject();
  });
  ExecutePartyMaster();
  EXPECT_TRUE(seen);
  EXPECT_EQ(areaOpened, 1);
  EXPECT_EQ(FormPartyMaster, nullptr);
  // The runner holds a reference to the local counter, so it must be removed before this test
  // ends.
  ClearFormRunners();
}

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

// Picks a code with F1 and follows it into the account: the code, the id of the library row and a
// first dated rate. F2 then closes its list without a choice.
TEST_F(PartyMaster, F1PicksTheHSNCodeWithItsRateIntoTheAccount) {
  MainConnections().Conn_Lib.ExecSQL(
      "INSERT INTO lib_HSN (ID, HSNCode, CommodityName, Rate) VALUES (90011, '99660011', 'TEST COURIER BAGS', 12)");
  auto form = Form();
  // Group 1 belongs to the family of expense accounts, for which the HSN code and the dated rates
  // are open.
  NewAccount(*form, "Courier Bags Expenses", 1);
  form->OnPickList = [](TCodeHelpDialog& pick) {
    EXPECT_EQ(pick.windowTitle(), "HSN Help");
    pick.show();
    // Part of the commodity name in small letters is enough to find the row, and Enter takes it.
    QTest::keyClicks(pick.EditSearch, "courier bags");
    QTest::keyClick(pick.EditSearch, Qt::Key_Return);
  };
  QTest::keyClick(form->EditPartyName, Qt::Key_F1);
  EXPECT_EQ(form->qMain.FieldByName("HSNCode").AsString(), "99660011");
  EXPECT_EQ(form->qMain.FieldByName("HSN_SAC_ID").AsInteger(), 90011);
  ASSERT_EQ(form->qEffParty.RecordCount(), 1);  // a first dated rate from the start of GST
  EXPECT_EQ(form->qEffParty.FieldByName("WEF").AsDate(), QDate(2017, 7, 1));
  EXPECT_EQ(form->qEffParty.FieldByName("GSTRate").AsFloat(), 12);
  // Escape on the list chooses nothing.
  form->OnPickList = [](TCodeHelpDialog& pick) { EXPECT_FALSE(pick.Selected); };
  QTest::keyClick(form->EditPartyName, Qt::Key_F2);
  EXPECT_EQ(form->qMain.FieldByName("SACCode").AsString(), "");
}

}  // namespace
}  // namespace tarn
