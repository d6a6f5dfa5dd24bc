/*
 * Checks the choice of firm and year on two levels: TFirmSelection by direct calls, then the
 * dialog through key presses and mouse clicks. The first fixture sets up a logged-in user with no
 * firm open and adds a second firm and the year 2025; the second adds a way to run the dialog
 * modally without hanging. Outcomes are read where the program leaves them: in the globals, the
 * data file, the main form's state and the user's ini file. Because the globals outlive a test,
 * each set-up puts them back first.
 */
#include "shell/SelectFirmForm.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "framework/GlobalVarUnit.h"
#include "platform/Application.h"
#include "platform/IniFile.h"
#include "shell/MainFormState.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

// Sends a key to where a user's key would go. An open combo list is a popup that takes the
// keyboard from the focused control, so it comes first, through its own focus widget if it has
// one.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  if (QWidget* popup = QApplication::activePopupWidget()) target = popup->focusWidget() ? popup->focusWidget() : popup;
  ASSERT_NE(target, nullptr) << "no control has the keyboard";
  QTest::keyClick(target, key, modifiers);
}

class FirmSelection : public test::TFirmYearFixture {
 protected:
  // The base fixture goes first: LogIn needs AppFolder, and the open firm it leaves is cleared
  // again below.
  void SetUp() override {
    TFirmYearFixture::SetUp();
    MainFormState().Reset();
    TaxMode = "GST";
    LogIn(7);
    // As at start-up: nothing is open yet.
    CurrentFirmID = CurrentFinYearID = 0;
    MainConnections().Conn_Data.Close();
    AddFirm(2, "Alpha Traders", "24");
    AddYear(2025);
  }
  void TearDown() override {
    // The request is global; left standing, it would make the next test see a program about to
    // end.
    ResetTerminateRequest();
    TFirmYearFixture::TearDown();
  }
  // Each user has an ini file of their own, user 7 for example INI/7.INI under AppFolder, so
  // changing the user changes which last choice is found.
  void LogIn(int userID) {
    CurrentUserID = userID;
    UserIniPath = AppFolder + "INI/" + std::to_string(userID) + ".INI";
  }
  // Writes the same section and keys that Ok writes, so the selection takes it for an earlier
  // choice of this user.
  void Remember(int firmID, int yearID) {
    TIniFile ini(UserIniPath);
    ini.WriteInteger("LastValues", "FirmID", firmID);
    ini.WriteInteger("LastValues", "FinYearID", yearID);
  }
  static long long Current(TQuery& q, const char* field) { return q.FieldByName(field).AsInteger(); }
  // Opens the firm and year through OK.
  void Open(int firmID, int yearID) {
    TFirmSelection s;
    s.SelectFirm(firmID);
    s.SelectFinYear(yearID);
    // The texts only have to be non-empty; the firm and year come from the rows selected above.
    ASSERT_TRUE(s.Ok("x", "x"));
  }
};

TEST_F(FirmSelection, WithoutALastChoiceTheFirstFirmByNameAndTheLatestYearAreChosen) {
  TFirmSelection s;
  EXPECT_TRUE(s.IsFirstSelection);
  EXPECT_FALSE(s.IsSelected);
  EXPECT_TRUE(s.HasFirmsAndYears());
  // Alpha Traders has the higher number, 2, but sorts before Shree Traders, number 1: the order is
  // by name.
  EXPECT_EQ(s.qFirm.FieldByName("FirmName").AsString(), "Alpha Traders");
  EXPECT_EQ(Current(s.qFinYear, "FinYearID"), 2026);
}

TEST_F(FirmSelection, EachUserFindsTheFirmAndYearOpenedLast) {
  LogIn(5);
  Remember(1, 2024);
  LogIn(6);
  Remember(2, 2025);
  LogIn(8);
  Remember(99, 1999);  // gone since: the first rows instead
  struct Case { int user; long long firm, year; };
  // User 8's firm 99 and year 1999 do not exist, so the expected pair is the first firm by name,
  // 2, and the latest year, 2026.
  for (Case c : {Case{5, 1, 2024}, Case{6, 2, 2025}, Case{8, 2, 2026}}) {
    // An open firm takes precedence over the remembered one, as the last part of this test shows,
    // so it is cleared for each user.
    CurrentFirmID = CurrentFinYearID = 0;
    LogIn(c.user);
    TFirmSelection s;
    EXPECT_EQ(Current(s.qFirm, "FirmID"), c.firm) << c.user;
    EXPECT_EQ(Current(s.qFinYear, "FinYearID"), c.year) << c.user;
  }
  // With a firm open the open firm and year are shown, not the remembered ones.
  LogIn(5);
  CurrentFirmID = 2;
  CurrentFinYearID = 2025;
  TFirmSelection open;
  EXPECT_FALSE(open.IsFirstSelection);
  EXPECT_EQ(Current(open.qFirm, "FirmID"), 2);
  EXPECT_EQ(Current(open.qFinYear, "FinYearID"), 2025);
}

// One firm with awkward values follows the whole path of Ok. Its name has a leading blank, a slash
// and a trailing tab: the shown name loses the blanks around it, the file name the slash as well.
// The leading blank also sorts it first, so firm 2 is preselected.
TEST_F(FirmSelection, OkSetsTheFirmAndYearAndOpensItsDataFile) {
  System().ExecSQL(
      "UPDATE mst_Firm SET FirmName=' A/B Traders' || char(9), StateID='07', PAN='ABCDE1234F', GSTIN='07ABCDE1234F1Z5', "
      "Address1='12 Main Road', Address2='Ward 4', Address3='Near Bus Stand', Address4='', CityName='Delhi', "
      "PinCode='110001', PhoneNo='', MobileNo='9876543210', EmailID='ab@example.com', IsCompo='Yes', Com_Rate=1, "
      "IsCess='No', IsLogo='Yes', LogoFile='logo.png', IsSign='Yes', SignFile='sign.png', FYFrom='NOV' "
      "WHERE FirmID=2");
  // Only the logo gets a file. The sign is named in the firm's row without one, which is how the
  // two flags come to differ below.
  dir.Write("Image/logo.png", "picture");
  LogIn(5);
  TFirmSelection s;
  ASSERT_EQ(Current(s.qFirm, "FirmID"), 2);
  ASSERT_TRUE(s.SelectFinYear(2025));
  ASSERT_TRUE(s.Ok("A/B Traders", "2025-2026"));
  EXPECT_TRUE(s.IsSelected);

  EXPECT_EQ(CurrentFirmID, 2);
  EXPECT_EQ(CurrentFinYearID, 2025);
  EXPECT_EQ(CurrentFromYear, 2025);
  EXPECT_EQ(CurrentToYear, 2026);
  EXPECT_EQ(CurrentFirmName, "A/B Traders");
  EXPECT_EQ(FirmFileName, "AB Traders");
  EXPECT_EQ(FinYearStart, QDate(2025, 4, 1));  // a trading firm keeps April whatever FYFrom says
  EXPECT_EQ(FinYearEnd, QDate(2026, 3, 31));
  EXPECT_EQ(FirmFYFrom, "NOV");
  EXPECT_EQ(FirmPAN, "ABCDE1234F");
  EXPECT_EQ(FirmGSTIN, "07ABCDE1234F1Z5");
  EXPECT_TRUE(IsUTState);
  EXPECT_EQ(FirmAddressLine1, "12 Main Road Ward 4");
  // Address lines are joined in pairs with a blank between, so the empty fourth line leaves a
  // blank at the end.
  EXPECT_EQ(FirmAddressLine2, "Near Bus Stand ");
  EXPECT_EQ(FirmCityLine, "Delhi : 110001");
  // The firm has no phone number, so its label and the comma are left out too.
  EXPECT_EQ(FirmPhoneLine, "Mobile No.: 9876543210");
  EXPECT_EQ(FirmPANLine, "PAN : ABCDE1234F, EmailID : ab@example.com");
  EXPECT_TRUE(IsCompositionFirm);
  EXPECT_EQ(CompositionRate, 1.0);
  EXPECT_FALSE(IsCessFirm);
  EXPECT_TRUE(FirmHasLogo);
  EXPECT_EQ(FirmLogoPath, AppFolder + "Image/logo.png");
  EXPECT_FALSE(FirmHasSign);  // named, but no such file
  EXPECT_EQ(FirmSignPath, AppFolder + "Image/sign.png");

  // The new year's file was made, is open and was completed by the firm opening.
  const auto file = FirmYearDataPath(dir.path(), 2025, 2);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(CurrentDataFile, file.string());
  EXPECT_EQ(Data().FileName(), file);
  EXPECT_EQ(std::get<long long>(Data().Scalar("SELECT Count(*) FROM mst_Party WHERE FirmID=2 AND IsFix=1")), 67);
  EXPECT_GT(CashAccountID, 0);
  // The folder is built from the last two digits of both years, 2025 and 2026 giving FY2526, then
  // the firm's file name and its PAN.
  EXPECT_EQ(ReportFolder, AppFolder + "Report/FY2526/AB Traders_ABCDE1234F");

  auto& state = MainFormState();
  EXPECT_EQ(state.firmStatus[0], "A/B Traders");
  EXPECT_EQ(state.firmStatus[3], "F.Y. : 2025-2026");
  EXPECT_EQ(state.userStatus[6], "2");
  // The firm's IsCompo was set to Yes above; the action disappears only if Ok refreshes the ribbon
  // after reading the firm.
  EXPECT_FALSE(state.ActionVisible("ActTra_Service"));  // composition firm: the ribbon was refreshed

  TIniFile ini(UserIniPath);
  EXPECT_EQ(ini.ReadInteger("LastValues", "FirmID", 0), 2);
  EXPECT_EQ(ini.ReadInteger("LastValues", "FinYearID", 0), 2025);
}

// The first case fills phone, mobile and email, the second only the PAN. Together they show that
// an empty part takes its label and separator with it, and that state 01 counts as a union
// territory while 24 does not.
TEST_F(FirmSelection, StateAndContactLines) {
  struct Case { const char* state; const char* phone; const char* mobile; const char* pan; const char* email;
                bool ut; const char* phoneLine; const char* panLine; };
  for (Case c : {Case{"24", "0261-2345678", "9876543210", "", "ab@example.com", false,
                      "Phone No.: 0261-2345678, Mobile No.: 9876543210", "EmailID : ab@example.com"},
                 Case{"01", "", "", "ABCDE1234F", "", true, "", "PAN : ABCDE1234F"}}) {
    System().Execute("UPDATE mst_Firm SET StateID=:s, PhoneNo=:p, MobileNo=:m, PAN=:pan, EmailID=:e WHERE FirmID=2",
                     {{":s", TValue{std::string(c.state)}}, {":p", TValue{std::string(c.phone)}},
                      {":m", TValue{std::string(c.mobile)}}, {":pan", TValue{std::string(c.pan)}},
                      {":e", TValue{std::string(c.email)}}});
    // Open builds a new selection, so it reads the row as just updated.
    Open(2, 2025);
    EXPECT_EQ(IsUTState, c.ut) << c.state;
    EXPECT_EQ(FirmPhoneLine, c.phoneLine);
    EXPECT_EQ(FirmPANLine, c.panLine);
  }
}

// Each call leaves out one of the two texts, and the boxes are expected in that order. A refused
// Ok opens no data file and writes no ini file.
TEST_F(FirmSelection, NothingChosenIsRefusedAndNothingChanges) {
  test::TExpectBoxes boxes;
  boxes.Expect("plz. Select Firm").Expect("plz. Select Year");
  TFirmSelection s;
  EXPECT_FALSE(s.Ok("", "2025-2026"));
  EXPECT_FALSE(s.Ok("Alpha Traders", ""));
  EXPECT_FALSE(s.IsSelected);
  EXPECT_FALSE(Data().Connected());
  EXPECT_FALSE(std::filesystem::exists(UserIniPath));
}

TEST_F(FirmSelection, ANewYearBesideAnOldOneIsToldItStartsEmpty) {
  test::TExpectBoxes boxes;
  boxes.Expect(kPreviousYearNotCarriedText);
  // Firm 1 is used because it has an earlier year's file; firm 2 has none, so it could not show
  // this message.
  Open(1, 2025);  // firm 1 has a 2024 file, and nothing can carry it forward yet
  EXPECT_EQ(CurrentFinYearID, 2025);
  EXPECT_EQ(std::get<long long>(Data().Scalar("SELECT Count(*) FROM mst_Party WHERE IsFix=1")), 67);
}

TEST_F(FirmSelection, ADataFileThatCannotBeOpenedEndsTheProgram) {
  // This is the path of firm 2's file for 2025. Firm 2 is already the preselected one, so below
  // only the year has to be chosen.
  dir.Write("DATA/2025/2.mdf", std::string(4096, 'x'));  // not a database
  test::TExpectBoxes boxes;
  boxes.Expect("");
  TFirmSelection s;
  s.SelectFinYear(2025);
  EXPECT_FALSE(s.Ok("Alpha Traders", "2025-2026"));
  EXPECT_FALSE(s.IsSelected);
  EXPECT_TRUE(TerminateRequested());
  EXPECT_FALSE(std::filesystem::exists(UserIniPath));  // the choice is not remembered
}

class SelectFirmDialog : public FirmSelection {
 protected:
  // Runs the dialog modally while the keys are pressed; a dialog that does not close fails.
  static int RunModal(TFormSelectFirm& f, const std::function<void()>& keys) {
    bool closedByFallback = false;
    // The timer fires inside the modal loop that ShowModal starts. The keys wait for the window to
    // be active, since Press needs a control that has the keyboard.
    QTimer::singleShot(0, &f, [&] {
      EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
      keys();
    });
    // Ends a dialog that ignored its keys after ten seconds. The flag is needed because Rejected
    // is also the result of Escape, so the result alone could not tell the two apart.
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, &f, [&] {
      closedByFallback = true;
      f.done(QDialog::Rejected);
    });
    fallback.start(10000);
    const int result = f.ShowModal();
    EXPECT_FALSE(closedByFallback) << "the dialog did not close";
    return result;
  }
};

// Goes through the dialog by keyboard alone: firm, Enter, year, Enter to close the list, Enter for
// Ok.
TEST_F(SelectFirmDialog, KeysChooseTheFirmAndTheYearAndOpenThem) {
  TFormSelectFirm f(nullptr);
  EXPECT_EQ(f.windowTitle(), "Select Firm...");
  EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(f.CmbFirm->currentText(), "Alpha Traders");
  EXPECT_EQ(f.EditPAN->text(), "");
  EXPECT_TRUE(f.EditPAN->isReadOnly());
  System().ExecSQL("UPDATE mst_Firm SET PAN='AAAAA1111A' WHERE FirmID=1");
  const int result = RunModal(f, [&] {
    f.CmbFirm->setFocus();
    Press(Qt::Key_Down);  // Shree Traders
    EXPECT_EQ(f.CmbFirm->currentText(), "Shree Traders");
    Press(Qt::Key_Return);  // on to the year, whose list drops down
    EXPECT_TRUE(f.CmbFinYear->hasFocus());
    EXPECT_TRUE(tarn::test::WaitUntil([&] { return f.CmbFinYear->view()->isVisible(); }));
    // The years run from the latest down, so two steps lead from 2026 past 2025 to 2024.
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);  // 2024-2025 chosen, the list closes
    // The wait matters for the last Enter: while the list is still visible, FormKeyDown does not
    // take the key as Ok.
    EXPECT_TRUE(tarn::test::WaitUntil([&] { return !f.CmbFinYear->view()->isVisible(); }));
    EXPECT_EQ(f.CmbFinYear->currentText(), "2024-2025");
    test::SaveScreen(&f, "TFormSelectFirm");
    Press(Qt::Key_Return);  // Ok
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_TRUE(f.IsSelected);
  EXPECT_EQ(CurrentFirmID, 1);
  EXPECT_EQ(CurrentFinYearID, 2024);
  EXPECT_EQ(CurrentFirmName, "Shree Traders");
  EXPECT_EQ(Data().FileName(), FirmYearDataPath(dir.path(), 2024, 1));
}

TEST_F(SelectFirmDialog, PanAndGstinFollowTheFirm) {
  System().ExecSQL("UPDATE mst_Firm SET PAN='AAAAA1111A', GSTIN='24AAAAA1111A1Z1' WHERE FirmID=1");
  TFormSelectFirm f(nullptr);
  // Row 1 is Shree Traders, firm 1. The change has to reach both fields and move the selection's
  // dataset to the same firm.
  f.CmbFirm->setCurrentIndex(1);
  EXPECT_EQ(f.EditPAN->text(), "AAAAA1111A");
  EXPECT_EQ(f.EditGSTIN->text(), "24AAAAA1111A1Z1");
  EXPECT_EQ(f.Selection().qFirm.FieldByName("FirmID").AsInteger(), 1);
}

TEST_F(SelectFirmDialog, EscAtTheFirstChoiceEndsTheProgram) {
  TFormSelectFirm f(nullptr);
  ASSERT_TRUE(f.IsFirstSelection);
  EXPECT_EQ(RunModal(f, [] { Press(Qt::Key_Escape); }), QDialog::Rejected);
  EXPECT_TRUE(TerminateRequested());
  EXPECT_FALSE(f.IsSelected);
  ResetTerminateRequest();
}

// Closes the dialog once with Escape and once with Alt+C. Moving up from Shree Traders to Alpha
// Traders shifts only the dialog's own selection; the globals and the open data file change in Ok,
// which is never reached.
TEST_F(SelectFirmDialog, CloseAfterAFirmWasOpenKeepsIt) {
  Open(1, 2024);
  for (auto key : {Qt::Key_Escape, Qt::Key_C}) {
    TFormSelectFirm f(nullptr);
    ASSERT_FALSE(f.IsFirstSelection);
    RunModal(f, [&] {
      f.CmbFirm->setFocus();
      Press(Qt::Key_Up);  // another firm shown, never chosen
      Press(key, key == Qt::Key_C ? Qt::AltModifier : Qt::NoModifier);
    });
    EXPECT_FALSE(TerminateRequested());
    EXPECT_FALSE(f.IsSelected);
    EXPECT_EQ(CurrentFirmID, 1);
    EXPECT_EQ(CurrentFinYearID, 2024);
    EXPECT_EQ(CurrentFirmName, "Shree Traders");
    EXPECT_EQ(Data().FileName(), FirmYearDataPath(dir.path(), 2024, 1));
  }
}

TEST_F(SelectFirmDialog, TheDisclaimerLinkOpensTheDisclaimer) {
  test::TExpectBoxes boxes;
  boxes.Expect("Thanks For Accepting Our Disclaimer");
  TFormSelectFirm f(nullptr);
  f.show();
  std::string shown;
  // Set up before the click, because the click does not return until the disclaimer has been
  // closed.
  test::WhenDialogShows([&](QWidget* dialog) {
    shown = dialog->windowTitle().toStdString();
    EXPECT_EQ(dialog->parentWidget(), &f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  QTest::mouseClick(f.LblDisclaimer, Qt::LeftButton);
  EXPECT_EQ(shown, "Disclaimer");
}

TEST_F(SelectFirmDialog, TheSilentReopenRunsTheWholeOk) {
  // As after a restore: the globals name the firm and year, whose file is missing.
  CurrentFirmID = 2;
  CurrentFinYearID = 2025;
  // Both are switched off first, so finding them on afterwards proves that SelectFirmYear did it.
  MainFormState().SetActionEnabled("ActFile_Close", false);
  MainFormState().firmStatusVisible = false;
  EXPECT_TRUE(SelectFirmYear(nullptr, true));
  EXPECT_TRUE(std::filesystem::exists(FirmYearDataPath(dir.path(), 2025, 2)));
  EXPECT_EQ(Data().FileName(), FirmYearDataPath(dir.path(), 2025, 2));
  EXPECT_EQ(std::get<long long>(Data().Scalar("SELECT Count(*) FROM mst_Book WHERE FirmID=2")), 7);
  EXPECT_EQ(CurrentFirmName, "Alpha Traders");
  EXPECT_TRUE(MainFormState().ActionEnabled("ActFile_Close"));
  EXPECT_TRUE(MainFormState().firmStatusVisible);
  EXPECT_EQ(MainFormState().firmStatus[0], "Alpha Traders");
  // The silent way remembers the choice just as a pressed Ok does.
  EXPECT_EQ(TIniFile(UserIniPath).ReadInteger("LastValues", "FirmID", 0), 2);
  EXPECT_FALSE(TerminateRequested());
}

TEST_F(SelectFirmDialog, WithoutFirmsOrYearsTheProgramEnds) {
  // Only the years are removed. The firms are still there, so one empty list is enough to end the
  // program.
  System().ExecSQL("DELETE FROM mst_FinYear");
  MainFormState().SetActionEnabled("ActFile_Close", false);
  EXPECT_FALSE(SelectFirmYear(nullptr, false));  // not shown: a shown dialog would wait for keys
  EXPECT_TRUE(TerminateRequested());
  EXPECT_FALSE(MainFormState().ActionEnabled("ActFile_Close"));
  EXPECT_EQ(CurrentFirmID, 0);
}

}  // namespace
}  // namespace tarn
