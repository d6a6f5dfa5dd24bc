// The dialogs of backups, restore, new year and the integrity check, each
// driven on its main road from the keyboard.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTest>

#include <algorithm>

#include "data/FinancialYears.h"
#include "data/FirmYearData.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "platform/IniFile.h"
#include "shell/BackupForm.h"
#include "shell/BackupManagerForm.h"
#include "shell/DataIntegrityForm.h"
#include "shell/NewFinancialYearForm.h"
#include "shell/Restore1Form.h"
#include "shell/RestoreForm.h"
#include "shell/SelectFirmForm.h"
#include "data/MonthRestore.h"
#include "testsupport/BackupTestFixture.h"

namespace tarn {
namespace {
namespace fs = std::filesystem;
using test::TExpectBoxes;

// Key presses and focus checks need an active window, so this waits for it. A failed ASSERT leaves
// only this helper; the test that called it goes on.
template <class TForm>
void Shown(TForm& form) {
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

// The next file dialog takes the path as if typed into its name box with Enter.
void ChoosePath(const fs::path& path) {
  // The path is captured by value because the callback runs after ChoosePath has returned, when a
  // file dialog opens.
  test::WhenDialogShows([path](QWidget* d) {
    auto* files = qobject_cast<QFileDialog*>(d);
    ASSERT_NE(files, nullptr) << "no file dialog";
    auto* name = files->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(path.string()));
    QTest::keyClick(name, Qt::Key_Return);
    // A dialog still open here would keep its exec() waiting and hang the test; the failure is
    // recorded and the dialog rejected so that the test can end.
    if (files->isVisible()) {
      ADD_FAILURE() << "the file dialog did not take " << path;
      QMetaObject::invokeMethod(files, "reject");
    }
  });
}

class BackupForms : public test::TBackupFixture {
 protected:
  // Space clicks a focused button, so by default this presses it the way a keyboard user does.
  void Press(QWidget* w, Qt::Key key = Qt::Key_Space) {
    w->setFocus();
    QTest::keyClick(w, key);
  }
  // A restore screen shown, with the archive chosen through Browse.
  template <class TForm>
  void Browsed(TForm& form, const fs::path& archive) {
    Shown(form);
    // The answer must be registered before the press: the click runs the file dialog's exec(), and
    // Press returns only when that dialog has ended.
    ChoosePath(archive);
    Press(form.btnBrowse);
  }
  // Restore pressed, the firm's question and the restore's answered OK: done, the dialog gone.
  void RestoreOverTheFirm(TArchiveRestoreDialog& form) {
    // The boxes are modal and open during the press, so their answers are lined up beforehand, in
    // the order the restore asks: first the overwriting, then the restore itself.
    TExpectBoxes boxes;
    boxes.Expect("This Firm Already Exists...Overwrite...?", mrOk).Expect("Sure To Restore", mrOk);
    boxes.Expect("Successfully Backup Restored");
    Press(form.btnRestore);
    EXPECT_FALSE(form.isVisible());
  }
};

// Follows the folder from its default through Change to Setup.ini. The dialog writes it while
// closing, so the setting is read only after the backup has closed the form.
TEST_F(BackupForms, AFullBackupIsMadeIntoTheChosenFolderWhichIsKept) {
  TFormBackup form(nullptr, "FULL");
  Shown(form);
  EXPECT_EQ(form.windowTitle(), "FULL BACKUP");
  // With no folder kept yet, the box starts with Backup under the installation's folder.
  EXPECT_EQ(form.EditPath->text().toStdString(), (dir / "Backup").string());
  fs::create_directories(dir / "Usb");
  ChoosePath(dir / "Usb");
  Press(form.btnChange);
  EXPECT_EQ(form.EditPath->text().toStdString(), (dir / "Usb").string());
  test::SaveScreen(&form, "TFormBackup");
  TExpectBoxes boxes;
  // The name depends on the day, so the expected one is built with the same function the backup is
  // checked against, not written out.
  const fs::path archive = dir / "Usb" / FullBackupName(QDate::currentDate());
  boxes.Expect("Backup Generate Successfully on " + archive.string());
  Press(form.btnBackup);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(Tested(archive), 0);
  // The section is an underscore and the computer's name, so each computer sharing the
  // installation keeps a folder of its own.
  EXPECT_EQ(TIniFile(dir / "Setup.ini").ReadString("_" + ComputerName(), "BackupPath", ""), (dir / "Usb").string());
}

// A Setup.ini this user may not read: the folder chosen cannot be kept, and
// the refusal is told; every key of the file stays.
TEST_F(BackupForms, AFolderChosenWithASetupIniThatCannotBeReadIsRefusedAndTheFileKept) {
  const std::string kept = "[Setup]\nMode=GST\nFooter=Subject to Surat jurisdiction\n[SuperUser]\nLoginID=ADMIN\n"
                           "PasswordHash=$p2$600000$c2FsdHNhbHRzYWx0c2FsdA==$a2V5a2V5a2V5a2V5\n[Workbook]\nMaxCells=90000\n";
  std::ofstream(dir / "Setup.ini", std::ios::binary) << kept;
  fs::permissions(dir / "Setup.ini", fs::perms::none);
  {
    test::TPermissionsHold permissions;
    TFormBackup form(nullptr, "FULL");
    Shown(form);
    fs::create_directories(dir / "Usb");
    ChoosePath(dir / "Usb");
    Press(form.btnChange);
    TExpectBoxes boxes;
    boxes.Expect((dir / "Setup.ini").string() + " cannot be read: nothing has been changed in it");
    // Esc ends the dialog through done(), where the folder is written. The write fails and is
    // told, yet the form still closes: a setting that cannot be kept must not trap the user.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].type, TMsgDlgType::mtError);
  }
  // The test itself needs the right to read before it can compare the content.
  fs::permissions(dir / "Setup.ini", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(test::ReadFile(dir / "Setup.ini"), kept);
}

TEST_F(BackupForms, ASingleFirmBackupThatFailsSaysSoAndStaysOpen) {
  TFormBackup form(nullptr, "SINGLE");
  Shown(form);
  EXPECT_EQ(form.windowTitle(), "SINGLE FIRM BACKUP");
  const fs::path archive = dir / "Backup" / SingleBackupName(2024, 2025, "Shree Traders", QDate::currentDate());
  // The firm's name is read when Backup is pressed, not when the form is built, so setting it here
  // is early enough. It is part of the archive's name worked out above.
  CurrentFirmName = "Shree Traders";
  {
    // A script in the archiver's place that ends at once with exit code 2, so the backup fails
    // without a full disk or a missing folder being needed.
    std::ofstream(dir / "TarnZip") << "#!/bin/sh\nexit 2\n";
    fs::permissions(dir / "TarnZip", fs::perms::owner_all);
    TExpectBoxes boxes;
    boxes.Expect("");
    Press(form.btnBackup);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // rfind from position 0 tests only the beginning of the text; what follows the archive's name
    // is the reason for the failure, which this test leaves open.
    EXPECT_EQ(boxes.Shown()[0].text.rfind("Backup not taken, " + archive.string(), 0), 0u) << boxes.Shown()[0].text;
    EXPECT_EQ(boxes.Shown()[0].type, TMsgDlgType::mtError);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(fs::exists(archive));
  }
  fs::remove(dir / "TarnZip");
  TExpectBoxes boxes;
  boxes.Expect("Backup Generate Successfully on " + archive.string());
  Press(form.btnBackup);
  EXPECT_EQ(Members(archive), (std::set<std::string>{"TarnBilling.ldf", "TarnBilling.data"}));
}

// No save button is pressed here: the days and the folder are typed, Esc closes the form, and both
// must then be in mst_Setup.
TEST_F(BackupForms, TheBackupManagerKeepsDaysAndFolder) {
  TFormBackupManager form;
  Shown(form);
  EXPECT_EQ(form.windowTitle(), "Backup Manager");
  ASSERT_TRUE(form.EditBackupDays->hasFocus());
  // Selecting the old number first makes the 7 replace it; otherwise the digit would be added to
  // what stands there.
  form.EditBackupDays->selectAll();
  QTest::keyClicks(form.EditBackupDays, "7");
  QTest::keyClick(form.EditBackupDays, Qt::Key_Return);
  ASSERT_TRUE(form.EditBackupPath->hasFocus());
  QTest::keyClicks(form.EditBackupPath, "/media/usb/tarn");
  test::SaveScreen(&form, "TFormBackupManager");
  QTest::keyClick(form.EditBackupPath, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(test::RowsText(System(), "SELECT BackupDays, BackupPath FROM mst_Setup"), "7|/media/usb/tarn");
}

// Browse, read what the archive holds, and restore over the firm's year,
// which is asked first.
TEST_F(BackupForms, ARestoreOverAYearThatHoldsDataAsksFirst) {
  // The archive is taken before S-AFTER is added, so it holds S-1 and S-2 while the firm's year
  // holds three bills. The bill that disappears later is the proof of the restore.
  const fs::path archive = SingleArchive();
  Data().Execute("INSERT INTO trn_Sale (FirmID, FinYearID, BillNo1) VALUES (1, 2024, 'S-AFTER')");
  // No year is current at the start, so the 2024 found at the end must have been set by the
  // restore.
  CurrentFinYearID = 0;
  TFormRestore1 form;
  Shown(form);
  EXPECT_EQ(form.windowTitle(), "SINGLE FILE RESTORE (SPECIAL)");
  EXPECT_FALSE(form.ActRestore->isEnabled());
  ChoosePath(archive);
  Press(form.btnBrowse);
  EXPECT_EQ(form.EditBackupPath->text().toStdString(), archive.string());
  EXPECT_EQ(form.EditFirmName->text(), "Shree Traders");
  EXPECT_FALSE(form.EditVersion->text().isEmpty());
  ASSERT_TRUE(form.ActRestore->isEnabled());
  test::SaveScreen(&form, "TFormRestore1");
  {
    TExpectBoxes boxes;
    // Cancel at the first question stops everything: the second question is not expected and all
    // three bills are still there.
    boxes.Expect("This Firm Already Exists...Overwrite...?", mrCancel);
    Press(form.btnRestore);
    EXPECT_EQ(test::RowsText(Data(), "SELECT count(*) FROM trn_Sale"), "3");
  }
  RestoreOverTheFirm(form);
  EXPECT_EQ(CurrentFirmID, 1);
  EXPECT_EQ(CurrentFinYearID, 2024);
  // S-AFTER is gone: the restored file takes the place of the year's data and is not merged with
  // it.
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo1 FROM trn_Sale ORDER BY mainID"), "S-1; S-2");
}

// An archive of a year this installation does not have, of a firm it has:
// the file is put in place and nothing is written to the system file, so the
// year is not offered until it is made; made, it opens the restored file.
TEST_F(BackupForms, ARestoredYearTheInstallationLacksOpensOnceTheYearIsMade) {
  const fs::path archive = SingleArchive();
  // The connection is closed first because the next line removes the very file it has open.
  Data().Close();
  fs::remove(FirmYearDataPath(dir.path(), 2024, 1));
  System().Execute("DELETE FROM mst_FinYear WHERE FinYearID = 2024");
  System().Execute("DELETE FROM mst_FirmYear WHERE FinYearID = 2024");
  // The firm's stock method has changed since: the year keeps its own, which the archive holds.
  System().Execute("UPDATE mst_Firm4 SET StkMethod = 'FIFO' WHERE FirmID = 1");
  CurrentUserID = 7;
  UserIniPath = AppFolder + "INI/7.INI";
  // Builds a new selection form on every call, so the list reflects the system file at that
  // moment. It returns the years offered and the one selected.
  auto yearsListed = [] {
    TFormSelectFirm select(nullptr);
    std::vector<std::string> years;
    for (int i = 0; i < select.CmbFinYear->count(); ++i) years.push_back(select.CmbFinYear->itemText(i).toStdString());
    return std::pair{years, select.CmbFinYear->currentText().toStdString()};
  };
  const auto [before, chosenBefore] = yearsListed();
  EXPECT_EQ(std::count(before.begin(), before.end(), "2024-2025"), 0);

  TFormRestore1 form;
  Browsed(form, archive);
  {
    TExpectBoxes boxes;
    boxes.Expect("This Firm Already Exists...Overwrite...?", mrOk).Expect("Sure To Restore", mrOk);
    boxes.Expect("Successfully Backup Restored");
    Press(form.btnRestore);
  }
  // The restore makes 2024 current even though the installation does not list that year yet.
  EXPECT_EQ(CurrentFirmID, 1);
  EXPECT_EQ(CurrentFinYearID, 2024);
  EXPECT_TRUE(fs::exists(FirmYearDataPath(dir.path(), 2024, 1)));
  const auto [after, chosen] = yearsListed();
  // The list equals the one taken before the restore, and no mst_FirmYear row has appeared: only
  // the data file was put in place.
  EXPECT_EQ(after, before);
  EXPECT_EQ(test::RowsText(System(), "SELECT count(*) FROM mst_FirmYear WHERE FinYearID = 2024"), "0");
  // The year made (New Financial Year), the silent reopen opens the restored file in it.
  AddFinancialYear(System(), 2024, 2025);
  CurrentFinYearID = 2024;
  ASSERT_TRUE(SelectFirmYear(nullptr, true));
  EXPECT_EQ(Data().FileName(), FirmYearDataPath(dir.path(), 2024, 1));
  // The restored bills are there, so making the year did not replace the file that was already in
  // its place.
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo1 FROM trn_Sale ORDER BY mainID"), "S-1; S-2");
}

// Browse of an archive whose members do not open as databases clears the
// choice without a word; one without the system copy is "Invalid Backup File",
// the path shown.
TEST_F(BackupForms, AnArchiveWhoseMembersDoNotOpenClearsTheChoice) {
  test::TScratchDir fakes;
  std::string errors;
  const fs::path notDatabases = dir / "TarnBilling_Fake.TBF", noSystemCopy = dir / "TarnBilling_Notes.TBF";
  // The switches are 7-Zip's: a adds files, -t7z sets the format whatever the extension, -bso0 and
  // -bsp0 silence messages and progress. This archive has the right member names with text inside,
  // so it is the opening of the members that fails.
  ASSERT_EQ(RunArchiver({"a", "-t7z", "-bso0", "-bsp0", notDatabases.string(),
                         fakes.Write("TarnBilling.ldf", "not a database").string(),
                         fakes.Write("TarnBilling.data", "not a database").string()},
                        errors),
            0)
      << errors;
  ASSERT_EQ(RunArchiver({"a", "-t7z", "-bso0", "-bsp0", noSystemCopy.string(),
                         fakes.Write("notes.txt", "the shop's price list").string()},
                        errors),
            0)
      << errors;
  // Both restore screens take Browse from the same base class, so each must treat the two archives
  // alike.
  for (bool months : {false, true}) {
    SCOPED_TRACE(months ? "by months" : "whole");
    std::unique_ptr<TArchiveRestoreDialog> form;
    if (months) form = std::make_unique<TFormRestore>();
    else form = std::make_unique<TFormRestore1>();
    {
      TExpectBoxes none;
      Browsed(*form, notDatabases);
    }
    EXPECT_TRUE(form->EditBackupPath->text().isEmpty());
    EXPECT_FALSE(form->ActRestore->isEnabled());
    TExpectBoxes boxes;
    boxes.Expect("Invalid Backup File");
    // The second choice is made in the same dialog, so this also shows that Browse can be used
    // again after a refused archive.
    ChoosePath(noSystemCopy);
    Press(form->btnBrowse);
    // Unlike the first archive, this refusal leaves the path in the box, so the user sees which
    // file the message is about.
    EXPECT_EQ(form->EditBackupPath->text().toStdString(), noSystemCopy.string());
    EXPECT_FALSE(form->ActRestore->isEnabled());
  }
}

// An archive of a firm's masters alone (no row of any year): the month
// restore takes it into the open year; the whole restore, which would put the
// file into no year, refuses it.
TEST_F(BackupForms, AnArchiveOfMastersAloneIsRestoredByMonths) {
  test::TScratchDir parts;
  Extract(SingleArchive(), parts.path());
  {
    // The inner block closes this connection before the file is packed again, so the archive gets
    // the finished database.
    TConnection data(parts / "TarnBilling.data");
    // The new name exists only in the archive; finding it in the open year at the end shows that
    // the masters were taken over.
    data.Execute("UPDATE mst_Party SET PartyName = 'Archived Party' WHERE PartyName = 'City Stores'");
    std::vector<std::string> yearly;
    // Looks up the tables that have a FinYearID column instead of listing them by hand. The names
    // are collected first and the rows deleted afterwards, so no table changes while the schema is
    // still being read.
    data.ForEachRow("SELECT m.name FROM sqlite_schema m JOIN pragma_table_info(m.name) c "
                    "WHERE m.type = 'table' AND c.name = 'FinYearID'",
                    {}, [&](const auto&, const auto& v) { yearly.push_back(ValueToString(v[0])); });
    // Rows with year 0 belong to no year and stay.
    for (const std::string& table : yearly) data.Execute("DELETE FROM \"" + table + "\" WHERE FinYearID > 0");
  }
  std::string errors;
  const fs::path archive = dir / "masters.TBF";
  ASSERT_EQ(RunArchiver({"a", "-t7z", "-bso0", "-bsp0", archive.string(), (parts / "TarnBilling.ldf").string(),
                         (parts / "TarnBilling.data").string()},
                        errors),
            0)
      << errors;
  {
    // The whole restore refuses at Browse, before Restore can be pressed; the expected box is
    // therefore set up ahead of Browsed.
    TFormRestore1 whole;
    TExpectBoxes boxes;
    boxes.Expect("Invalid Backup File");
    Browsed(whole, archive);
    EXPECT_FALSE(whole.ActRestore->isEnabled());
  }
  TFormRestore form;
  Browsed(form, archive);
  ASSERT_TRUE(form.ActRestore->isEnabled());
  RestoreOverTheFirm(form);
  EXPECT_EQ(test::RowsText(Data(), "SELECT count(*) FROM mst_Party WHERE PartyName = 'Archived Party'"), "1");
}

// The month restore: June ticked alone from the keyboard replaces the
// target's June, every other month stays as it was.
TEST_F(BackupForms, AMonthRestoreReplacesOnlyTheTickedMonths) {
  const fs::path archive = SingleArchive();
  // Both bills are added after the archive was taken: S-AFTER lies in June, the month to be
  // replaced, and T-7 in July, which must be left alone.
  Data().Execute("INSERT INTO trn_Sale (FirmID, FinYearID, BillNo1, BillDate) VALUES (1, 2024, 'S-AFTER', '2024-06-20'),"
                 " (1, 2024, 'T-7', '2024-07-02')");
  TFormRestore form;
  EXPECT_EQ(form.windowTitle(), "SINGLE FILE RESTORE");
  EXPECT_FALSE(form.ActRestore->isEnabled());
  Browsed(form, archive);
  EXPECT_EQ(form.EditFirmName->text(), "Shree Traders");
  ASSERT_TRUE(form.ActRestore->isEnabled());
  ASSERT_EQ(form.MonthGrid->count(), 12);
  // Months are numbered through the financial year from 4 for April, so January to March are 13 to
  // 15 and the row is the month less 4. All twelve are ticked at first.
  EXPECT_EQ(form.MonthList(), YearMonths());
  EXPECT_EQ(form.MonthGrid->item(0)->text().toStdString(), LongMonthName(4));
  form.MonthGrid->setFocus();
  // Space and Return untick the month and move one row down, while Down only moves. After these
  // three keys April and May are off, June is still ticked and the cursor is on July.
  QTest::keyClick(form.MonthGrid, Qt::Key_Space);   // April off
  QTest::keyClick(form.MonthGrid, Qt::Key_Return);  // May off
  QTest::keyClick(form.MonthGrid, Qt::Key_Down);    // June stays
  // Nine presses untick July to March, months 7 to 15. The last one finds no row below and stays
  // on row 11.
  for (int month = 7; month <= 15; ++month) QTest::keyClick(form.MonthGrid, Qt::Key_Space);
  EXPECT_EQ(form.MonthList(), std::vector<int>{6});
  EXPECT_EQ(form.MonthGrid->currentRow(), 11) << "the last month keeps the cursor";
  test::SaveScreen(&form, "TFormRestore");

  RestoreOverTheFirm(form);
  EXPECT_EQ(CurrentFirmID, 1);
  // S-AFTER went with the old June, and T-7 survives although the archive does not know it.
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo1 FROM trn_Sale ORDER BY BillDate"), "S-1; S-2; T-7");
}

// A restore the database refuses is told in the database's own words, as
// every error is; the year is as it was and the dialog stays to try again.
TEST_F(BackupForms, ARefusedRestoreIsToldInTheDatabasesWords) {
  const fs::path archive = SingleArchive();
  Data().Execute("INSERT INTO trn_Sale (FirmID, FinYearID, BillNo1, BillDate) VALUES (1, 2024, 'S-AFTER', '2024-06-20')");
  // The trigger aborts every insert into trn_Sale, so the restore fails in the middle of its work
  // and not in a check made beforehand.
  Data().Execute("CREATE TRIGGER refused BEFORE INSERT ON trn_Sale BEGIN SELECT RAISE(ABORT, 'the file refuses it'); END");
  TFormRestore form;
  Browsed(form, archive);
  ASSERT_TRUE(form.ActRestore->isEnabled());
  {
    TExpectBoxes boxes;
    // The two questions come as usual; the third box is the error in place of the success message.
    boxes.Expect("This Firm Already Exists...Overwrite...?", mrOk).Expect("Sure To Restore", mrOk).Expect("");
    Press(form.btnRestore);
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[2].text, "the file refuses it");
    EXPECT_EQ(boxes.Shown()[2].type, TMsgDlgType::mtError);
  }
  EXPECT_TRUE(form.isVisible());
  // RunRestore switches the action off while it works and must switch it on again after a failure,
  // or a second attempt would be impossible.
  EXPECT_TRUE(form.ActRestore->isEnabled());
  // S-AFTER is still there, so nothing the restore had removed before the failure stayed removed.
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo1 FROM trn_Sale ORDER BY BillDate"), "S-1; S-2; S-AFTER");
  Data().Execute("DROP TRIGGER refused");
}

// No month ticked, or another year open: told, and nothing is changed.
TEST_F(BackupForms, AMonthRestoreWithoutMonthsOrOfAnotherYearIsRefused) {
  const fs::path archive = SingleArchive();
  Data().Execute("INSERT INTO trn_Sale (FirmID, FinYearID, BillNo1, BillDate) VALUES (1, 2024, 'S-AFTER', '2024-06-20')");
  const std::string before = test::DatabaseDump(Data());
  struct TCase {
    int openYear, keep;  // keep: how many months stay ticked
    std::string message;
  } cases[] = {{2024, 0, kPleaseSelectMonth}, {2025, 12, OtherYearRefusal(2024, 2025)}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.message);
    CurrentFinYearID = c.openYear;
    TFormRestore form;
    Browsed(form, archive);
    ASSERT_TRUE(form.ActRestore->isEnabled());
    form.MonthGrid->setFocus();
    // Each press unticks a month and steps down: keep 0 gives twelve presses and an empty choice,
    // keep 12 gives none.
    for (int i = c.keep; i < 12; ++i) QTest::keyClick(form.MonthGrid, Qt::Key_Space);
    TExpectBoxes boxes;
    boxes.Expect(c.message);
    Press(form.btnRestore);
    EXPECT_TRUE(form.isVisible());
    // The whole database is compared, so a change in a table other than the bills would be noticed
    // too.
    EXPECT_EQ(test::DatabaseDump(Data()), before);
  }
}

TEST_F(BackupForms, AFullArchiveChosenForTheRestoreIsRefused) {
  const fs::path full = MakeFullBackup(dir.path(), dir / "Backup", QDate::currentDate()).archive;
  // The new name still carries TarnBilling, so the refusal must come from what the archive
  // contains.
  fs::rename(full, dir / "TarnBilling_Full.TBF");
  TFormRestore1 form;
  Shown(form);
  ChoosePath(dir / "TarnBilling_Full.TBF");
  TExpectBoxes boxes;
  boxes.Expect("Single File Backup Require");
  Press(form.btnBrowse);
  EXPECT_FALSE(form.ActRestore->isEnabled());
  // The firm is filled in only after an archive has been accepted, so the box stays empty.
  EXPECT_TRUE(form.EditFirmName->text().isEmpty());
}

// The month restore asks only for a chosen file that exists, whatever its name.
TEST_F(BackupForms, AMonthRestoreTakesAnArchiveOfAnyName) {
  // The archive is taken before S-AFTER is added, and its new name lacks the program's. All months
  // stay ticked, so the bill must be gone after the restore.
  fs::rename(SingleArchive(), dir / "shop.TBF");
  Data().Execute("INSERT INTO trn_Sale (FirmID, FinYearID, BillNo1, BillDate) VALUES (1, 2024, 'S-AFTER', '2024-06-20')");
  TFormRestore form;
  Browsed(form, dir / "shop.TBF");
  ASSERT_TRUE(form.ActRestore->isEnabled());
  RestoreOverTheFirm(form);
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo1 FROM trn_Sale ORDER BY BillDate"), "S-1; S-2");
}

// Browse takes any archive of ours; the restore of a whole firm only one named as ours.
TEST_F(BackupForms, AnArchiveNotNamedAsOursIsNotRestored) {
  fs::rename(SingleArchive(), dir / "shop.TBF");
  TFormRestore1 form;
  Shown(form);
  ChoosePath(dir / "shop.TBF");
  Press(form.btnBrowse);
  // Browse judges only the content and enables Restore; the name is checked when Restore is
  // pressed, before any question is asked.
  ASSERT_TRUE(form.ActRestore->isEnabled());
  const std::string before = test::DatabaseDump(Data());
  TExpectBoxes boxes;
  boxes.Expect("Please Select Tarn-Billing Backup File");
  Press(form.btnRestore);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(test::DatabaseDump(Data()), before);
}

TEST_F(BackupForms, TheNewYearBeforeTheOpenOneIsChosenAndAdded) {
  // With 2024 alone, the years on both sides are free, so the box offers a choice and starts with
  // Forward.
  System().Execute("DELETE FROM mst_FinYear WHERE FinYearID <> 2024");
  TFormNewFinancialYear form;
  Shown(form);
  EXPECT_EQ(form.windowTitle(), "New Financial Year");
  EXPECT_EQ(form.CmbFormat->currentText(), "Forward");
  EXPECT_TRUE(form.CmbFormat->isEnabled());
  EXPECT_EQ(form.EditFrom->text(), "01/04/2025");
  EXPECT_EQ(form.EditTo->text(), "31/03/2026");
  ASSERT_TRUE(form.CmbFormat->hasFocus());
  QTest::keyClick(form.CmbFormat, Qt::Key_Up);
  EXPECT_EQ(form.CmbFormat->currentText(), "Backward");
  // A year runs from 1 April to 31 March: backward from 2024 gives 01/04/2023 to 31/03/2024, as
  // forward gave 2025 to 2026.
  EXPECT_EQ(form.EditFrom->text(), "01/04/2023");
  EXPECT_EQ(form.EditTo->text(), "31/03/2024");
  test::SaveScreen(&form, "TFormNewFinancialYear");
  {
    TExpectBoxes boxes;
    boxes.Expect("Sure To Create Financial Year", mrCancel);
    Press(form.btnCreate);
    EXPECT_TRUE(form.isVisible());
    // Cancel leaves 2024 as the only year, and the form stays open with the choice made.
    EXPECT_EQ(test::RowsText(System(), "SELECT count(*) FROM mst_FinYear"), "1");
  }
  TExpectBoxes boxes;
  boxes.Expect("Sure To Create Financial Year", mrOk).Expect("Successfully Created");
  Press(form.btnCreate);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(test::RowsText(System(), "SELECT * FROM mst_FinYear WHERE FinYearID = 2023"), "2023|2023|2024|2023-2024");
  // Making a year only adds it to the system file; the firm's data file for 2023 does not exist
  // yet.
  EXPECT_FALSE(fs::exists(FirmYearDataPath(dir.path(), 2023, 1)));
}

TEST_F(BackupForms, TheNewYearChoiceFollowsTheYearsThatExist) {
  struct Case { std::vector<int> years; const char* choice; bool enabled; };
  // When one neighbour of 2024 exists, only the other side can be made: 2023 leaves Forward, 2025
  // leaves Backward. The box shows it and is locked.
  const Case cases[] = {{{2023}, "Forward", false}, {{2025}, "Backward", false}};
  for (const Case& c : cases) {
    System().Execute("DELETE FROM mst_FinYear WHERE FinYearID <> 2024");
    for (int y : c.years) AddYear(y);
    TFormNewFinancialYear form;
    EXPECT_FALSE(form.NothingToCreate());
    EXPECT_EQ(form.CmbFormat->currentText().toStdString(), c.choice);
    EXPECT_EQ(form.CmbFormat->isEnabled(), c.enabled);
  }
  // The last case left 2024 and 2025; with 2023 added, both sides are taken.
  AddYear(2023);
  TExpectBoxes boxes;
  // The message comes from the form's constructor, so the box has to be expected before the form
  // is built.
  boxes.Expect("Already Created Backward-Forward Financial Year");
  TFormNewFinancialYear form;
  EXPECT_TRUE(form.NothingToCreate());
}

TEST_F(BackupForms, TheIntegrityCheckListsRepairsAndLeavesTheRestToTheUser) {
  // Two kinds of fault are planted: opening rows for parties 90 and 91, which the repair can
  // remove, and a bill of 2023 in the file of 2024, which it leaves to the user.
  Data().ExecSQL("INSERT INTO mst_PartyOp (FinYearID, PartyID, Opening, DrCr) VALUES (2024, 90, 0, 'Dr'), (2024, 91, 5, 'Dr');"
                 "INSERT INTO trn_Sale (FirmID, FinYearID, BillNo1) VALUES (1, 2023, 'S-OLD');");
  TFormDataIntegrity form;
  Shown(form);
  EXPECT_EQ(form.windowTitle(), "Data Integrity");
  EXPECT_FALSE(form.ActRepair->isEnabled());
  Press(form.btnCheck);
  // Two findings for three planted rows: both openings are reported in one line.
  ASSERT_EQ(form.qList->rowCount(), 2);
  EXPECT_EQ(form.qList->item(0, 0)->text(), "OPEN");
  EXPECT_EQ(form.qList->item(0, 1)->text(), "Record Blank found in Opening");
  EXPECT_EQ(form.qList->item(1, 1)->text(), "Sale: Mix Financial Year Found // Call To HO");
  EXPECT_TRUE(form.ActRepair->isEnabled());
  test::SaveScreen(&form, "TFormDataIntegrity");
  {
    TExpectBoxes boxes;
    boxes.Expect("Successfully Repaired...").Expect("Please below data repair manually");
    test::PressKey(Qt::Key_R, Qt::AltModifier);  // the button's access letter clicks it a moment later
    ASSERT_TRUE(test::WaitUntil([&] { return boxes.Shown().size() == 2; }));
  }
  EXPECT_EQ(test::RowsText(Data(), "SELECT count(*) FROM mst_PartyOp WHERE PartyID >= 90"), "0");
  // The list is refreshed by the repair and keeps only what is still wrong, the bill of the other
  // year.
  ASSERT_EQ(form.qList->rowCount(), 1);
  // Stands for the repair by hand; the next check must then find nothing and disable Repair again.
  Data().Execute("DELETE FROM trn_Sale WHERE BillNo1 = 'S-OLD'");
  TExpectBoxes boxes;
  boxes.Expect("Mismatch data not exists");
  Press(form.btnCheck);
  EXPECT_EQ(form.qList->rowCount(), 0);
  EXPECT_FALSE(form.ActRepair->isEnabled());
}

// A damaged file is told by name with what is wrong; nothing is listed,
// nothing repaired, and the file stays as it was.
TEST_F(BackupForms, TheIntegrityCheckOfADamagedFileNamesItAndChangesNothing) {
  const fs::path file = Data().FileName();
  // The file is damaged from outside, so the connection lets go of it first and opens it again
  // afterwards.
  Data().Close();
  test::DamageTable(file, "mst_Item");
  // Read after the damage was done, since the check has to leave the file exactly in that state.
  const std::string damaged = test::ReadFile(file);
  Data().Open(file, true);
  TFormDataIntegrity form;
  Shown(form);
  {
    TExpectBoxes boxes;
    boxes.Expect("The firm-year data file " + file.string() +
                 " is damaged: parts of it cannot be read (database disk image is malformed). "
                 "Nothing has been changed in it.");
    Press(form.btnCheck);
  }
  EXPECT_EQ(form.qList->rowCount(), 0);
  EXPECT_FALSE(form.ActRepair->isEnabled());
  // Closed before the comparison, so that a write the connection still held back would show in the
  // bytes.
  Data().Close();
  EXPECT_EQ(test::ReadFile(file), damaged);
}

}  // namespace
}  // namespace tarn
