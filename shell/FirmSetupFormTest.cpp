/*
 * Drives the real settings form against the fixture's databases and compares the stored rows, the
 * firm's globals and the main menu state with what the form was told. A typical test prepares
 * rows, opens the form, works its boxes, closes it and only then reads the tables, because closing
 * is what saves. System() reaches the firm's setting rows, while Data() reaches masters, parties
 * and challans. Keyboard choices need an active window and a list that drops down on focus, so the
 * helpers wait for both.
 */
#include "shell/FirmSetupForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>

#include "framework/GlobalVarUnit.h"
#include "shell/ExecuteUnit.h"
#include "shell/MainFormState.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;
using K = TSettingKind;
using T = TSettingTable;

using test::PressKey;

// Indexed by the enum's number, so the names must stay in the order in which TSettingTable
// declares its tables.
const char* TableName(T t) {
  const char* names[] = {"mst_Firm", "mst_Firm1", "mst_Firm2", "mst_Firm3", "mst_Firm4", "mst_Firm5", "mst_FirmYear"};
  return names[static_cast<int>(t)];
}

class FirmSetupForm : public test::TFirmYearFixture {
 protected:
  // The globals and the menu state outlive a single test, so they are put to known values here;
  // otherwise one test's saved options would show up in the next.
  void SetUp() override {
    TFirmYearFixture::SetUp();
    MainFormState().Reset();
    BuildGroupFamilies();
    CurrentFirmName = "Shree Traders";
    IsCompositionFirm = IsShareModule = IsChallanModule = IsAgentRequired = IsVatOnNonGST = IsSubStockOn = false;
    FirmBusCategory.clear();
  }
  // A registered runner may hold references to a test's local variables, so it must not remain
  // after that test.
  void TearDown() override {
    ClearFormRunners();
    TFirmYearFixture::TearDown();
  }
  // Waits until the window is active, as focus changes and key presses would not reach its boxes
  // before that.
  std::unique_ptr<TFormFirmSetup> Open() {
    auto f = std::make_unique<TFormFirmSetup>(nullptr);
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    return f;
  }
  // A missing box or one of another kind fails the test and returns null; the column name in the
  // message tells which.
  static QComboBox* Combo(TFormFirmSetup& f, T table, const char* column) {
    auto* c = qobject_cast<QComboBox*>(f.Box(table, column));
    EXPECT_NE(c, nullptr) << column;
    return c;
  }
  static QLineEdit* Edit(TFormFirmSetup& f, T table, const char* column) {
    auto* e = qobject_cast<QLineEdit*>(f.Box(table, column));
    EXPECT_NE(e, nullptr) << column;
    return e;
  }
  // Chooses a word in a choice box by keys: the list drops down on entry.
  // taken: the form keeps the choice (a refused one goes back).
  static void Choose(TFormFirmSetup& f, T table, const char* column, const QString& word, bool taken = true) {
    QComboBox* c = Combo(f, table, column);
    ASSERT_TRUE(c);
    // A box on a hidden page cannot take the focus, so its page is brought to the front first.
    f.cxPageControl1->setCurrentWidget(f.cxPageControl1->widget(PageOf(f, c)));
    c->setFocus();
    ASSERT_TRUE(test::WaitUntil([&] { return QApplication::activePopupWidget() != nullptr; }));
    const int target = c->findText(word);
    ASSERT_GE(target, 0) << word.toStdString();
    // The arrow keys are counted from the current item: from item 2 to item 0 is two presses of
    // Up. A blank box has index -1, so Home first puts the highlight on item 0 and counting starts
    // there.
    const int from = std::max(c->currentIndex(), 0);
    if (c->currentIndex() < 0) PressKey(Qt::Key_Home);
    for (int i = from; i < target; ++i) PressKey(Qt::Key_Down);
    for (int i = from; i > target; --i) PressKey(Qt::Key_Up);
    PressKey(Qt::Key_Return);
    ASSERT_TRUE(test::WaitUntil([&] { return QApplication::activePopupWidget() == nullptr; }));
    // For a refused choice the form has already put the old word back, so the caller checks the
    // text itself.
    if (taken) {
      EXPECT_EQ(c->currentText(), word);
    }
  }
  // Gives -1 when no page holds the box.
  static int PageOf(TFormFirmSetup& f, QWidget* box) {
    for (int i = 0; i < f.cxPageControl1->count(); ++i)
      if (f.cxPageControl1->widget(i)->isAncestorOf(box)) return i;
    return -1;
  }
  // The column goes into the SQL as it stands, so an expression joining two columns works too.
  // Only the firm is filtered, so a test reading mst_FirmYear needs the firm to have a single row
  // there.
  std::string Stored(T table, const std::string& column) {
    return test::RowsText(System(), std::string("SELECT ") + column + " FROM " + TableName(table) + " WHERE FirmID=1");
  }
  // One count per table, in the order listed, so "1 1 1 1 1 1" means one row in each.
  std::string Counts() {
    std::string out;
    for (const char* t : {"mst_Firm1", "mst_Firm2", "mst_Firm3", "mst_Firm4", "mst_Firm5", "mst_FirmYear"})
      out += std::string(out.empty() ? "" : " ") + test::RowsText(System(), std::string("SELECT count(*) FROM ") + t);
    return out;
  }
};

TEST_F(FirmSetupForm, OpeningMakesTheMissingRowsWithTheirDefaultsOnceAndAnUnchangedFormWritesNothing) {
  // mst_Firm keeps its row; only the six tables that hang on the firm are emptied, which makes
  // Open create their rows again.
  System().ExecSQL("DELETE FROM mst_Firm1; DELETE FROM mst_Firm2; DELETE FROM mst_Firm3; DELETE FROM mst_Firm4;"
                   "DELETE FROM mst_Firm5; DELETE FROM mst_FirmYear;");
  auto f = Open();
  EXPECT_EQ(f->windowTitle(), "General Settings...");
  EXPECT_EQ(Counts(), "1 1 1 1 1 1");
  // The blank between two bars in the expected text is BillTitle_PR, which comes out empty while
  // the other titles have wording.
  EXPECT_EQ(test::RowsText(System(), "SELECT BillTitle_Tax, BillTitle_TaxC, BillTitle_BOS, BillTitle_BOSC, BillTitle_CN, "
                                     "BillTitle_DN, BillTitle_PR, IR_RI, IsHideBal, IsItemWiseAc FROM mst_Firm4"),
            "Tax Invoice - Debit Memo|Tax Invoice - Cash Memo|Bill of Supply - Debit Memo|Bill of Supply - Cash Memo|"
            "Sales Return (Credit Note)|Purchase Return (Debit Note)||Issue-Receive|Yes|No");
  EXPECT_EQ(test::RowsText(System(), "SELECT FirmID, FinYearID FROM mst_FirmYear"), "1|2024");
  EXPECT_EQ(Edit(*f, T::Firm4, "BillTitle_CN")->text(), "Sales Return (Credit Note)");
  EXPECT_EQ(Combo(*f, T::Firm4, "IsHideBal")->currentText(), "Yes");
  f->close();
  // Taken after the first close, so the rows made at opening are already in it. The second open
  // and close must then leave the whole system database as it was.
  const std::string before = test::DatabaseDump(System());
  auto again = Open();
  again->close();
  EXPECT_EQ(Counts(), "1 1 1 1 1 1");
  EXPECT_EQ(test::DatabaseDump(System()), before);
}

// Every setting of every page: its box shows the stored value, takes a new one
// and the close stores it; a new form shows what was stored.
TEST_F(FirmSetupForm, EverySettingIsReadChangedAndSavedThroughItsBox) {
  AddYear(2018);
  OpenYear(1, 2018);  // a year before 2019 offers every option
  // Two masters are needed so that a master selector standing on the first has another to change
  // to.
  Data().ExecSQL("INSERT INTO mst_FlexMas (mainID, Description) VALUES (3, 'Colour'), (8, 'Size')");
  auto f = Open();
  std::map<std::pair<T, std::string>, std::string> expected;
  int changed = 0;
  for (const TSettingPage& page : FirmSettingPages())
    for (const TSettingGroup& group : page.groups)
      for (const TSettingRow& row : group.rows)
        for (const TSettingCell& cell : row.cells) {
          if (cell.kind == K::Fixed || cell.kind == K::Picture) continue;
          QWidget* box = f->Box(cell.table, cell.column);
          ASSERT_NE(box, nullptr) << cell.column;
          ASSERT_TRUE(box->isEnabled()) << page.caption << " " << cell.column;  // its switch was turned on before it
          std::string value;
          if (auto* combo = qobject_cast<QComboBox*>(box)) {
            // The first item goes to the last, and any other, a blank -1 included, goes to the
            // first: "Yes" becomes "No", while "No" or blank becomes "Yes". A switch that started
            // at "Yes" would so be turned off and its dependent boxes would fail the check above.
            const int next = combo->currentIndex() == 0 ? combo->count() - 1 : 0;
            combo->setCurrentIndex(next);
            value = combo->itemData(next).toString().toStdString();
          } else {
            auto* edit = qobject_cast<QLineEdit*>(box);
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            edit->selectAll();
            // The text is built from the column name, so values mixed up between columns show:
            // Add1 gets "TAdd1". It is cut to what the box accepts, since typing stops at that
            // length. The 7 lies within the 0 to 99 the number boxes allow.
            value = cell.kind == K::Sequence ? "7" : ("T" + cell.column).substr(0, edit->maxLength());
            // Typed rather than set, because the form takes changes from textEdited, which setText
            // does not send. The selected old text is replaced by the first key.
            QTest::keyClicks(edit, QString::fromStdString(value));
          }
          // The table is part of the key because column names repeat: ExMasID1 is in both mst_Firm
          // and mst_Firm3.
          expected[{cell.table, cell.column}] = value;
          ++changed;
        }
  // Guards against the loops passing over little or nothing, which would let the comparisons below
  // succeed without proving anything.
  EXPECT_GT(changed, 200);
  EXPECT_TRUE(f->Setup().Changed());
  // This cell has no column, so it is found by the object name the form gives it.
  EXPECT_EQ(f->findChild<QLineEdit*>("mst_Firm5.Fixed")->text(), "Item Name");
  EXPECT_FALSE(f->findChild<QLineEdit*>("mst_Firm5.Fixed")->isEnabled());
  f->close();
  for (const auto& [key, value] : expected) EXPECT_EQ(Stored(key.first, key.second), value) << key.second;

  auto again = Open();
  for (const auto& [key, value] : expected) {
    QWidget* box = again->Box(key.first, key.second);
    const std::string shown = qobject_cast<QComboBox*>(box) ? qobject_cast<QComboBox*>(box)->currentData().toString().toStdString()
                                                            : qobject_cast<QLineEdit*>(box)->text().toStdString();
    EXPECT_EQ(shown, value) << key.second;
  }
}

TEST_F(FirmSetupForm, ChosenByKeysTheOptionsTakeEffectOnTheMainMenusWhenTheFormCloses) {
  // Brings the menus into line with the globals cleared in SetUp, so that the later changes can be
  // put down to the form.
  ApplyFirmMenus();
  auto& menus = MainFormState();
  EXPECT_FALSE(menus.MenuVisible("Share"));
  auto f = Open();
  QStringList pages;
  for (int i = 0; i < f->cxPageList->count(); ++i) pages << f->cxPageList->item(i)->text();
  EXPECT_EQ(pages.join("|").toStdString(),
            "Bill Terms|Bill Printing Settings|General Settings-1|General Settings-2|Outward Settings|"
            "Inward Settings|User Fields (Sales)|User Fields (Purchase)|User Fields (Jobwork)|"
            "User Fields (Services)|Delivery Challan (Job)|Other Inward Supply");
  Choose(*f, T::Firm, "IsCompo", "Yes");
  Choose(*f, T::Firm4, "IsShare", "Yes");
  Choose(*f, T::Firm4, "Ch_IsReq", "Yes");
  Choose(*f, T::Firm4, "IsAgent", "Yes");
  Choose(*f, T::Firm4, "BusCategory", "Textile_Trading");
  Choose(*f, T::Firm4, "MQ", "Q");
  Choose(*f, T::Firm4, "IsPP", "Yes");
  PressKey(Qt::Key_Return);  // Enter moves on, to the next choice, whose list drops down
  EXPECT_EQ(QApplication::focusWidget(), f->Box(T::Firm4, "IsShare"));
  // The dropped list would take the next keys, so it is closed with Escape before the test goes
  // on.
  ASSERT_TRUE(test::WaitUntil([&] { return QApplication::activePopupWidget() != nullptr; }));
  PressKey(Qt::Key_Escape);
  ASSERT_TRUE(test::WaitUntil([&] { return QApplication::activePopupWidget() == nullptr; }));
  test::SaveScreen(f.get(), "TFormFirmSetup");
  Choose(*f, T::Firm5, "IsSubStock", "Yes");
  EXPECT_FALSE(menus.MenuVisible("Share"));  // nothing changes before the form closes

  // Set up before the keys that close the form, as a spy counts only signals sent after it is
  // made.
  QSignalSpy finished(f.get(), &QDialog::finished);
  PressKey(Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_TRUE(IsCompositionFirm);
  EXPECT_EQ(ReturnCategory, "Q");
  EXPECT_EQ(FirmBusCategory, "Textile_Trading");
  EXPECT_TRUE(menus.MenuVisible("Share"));
  EXPECT_TRUE(menus.MenuVisible("Share Reports"));
  EXPECT_TRUE(menus.MenuVisible("Delivery Challan"));
  EXPECT_TRUE(menus.ActionVisible("ActTra_DC_Job"));
  EXPECT_TRUE(menus.ActionVisible("ActRep_Agnt_OS"));
  EXPECT_TRUE(menus.MenuVisible("Process"));
  EXPECT_TRUE(menus.MenuVisible("VAT Reports"));
  EXPECT_TRUE(menus.ActionVisible("ActReg_SubStockRegister"));
  EXPECT_FALSE(menus.ActionVisible("ActGST_1"));  // a composition firm files no GSTR-1
  EXPECT_TRUE(menus.ActionVisible("ActGST_9A"));
  EXPECT_EQ(Stored(T::Firm4, "IsShare"), "Yes");
}

TEST_F(FirmSetupForm, TheGlobalsFollowTheTableAndEmptyValuesTakeTheirDefaults) {
  auto f = Open();
  // Written behind the open form, which has already read its rows. The first close therefore does
  // not pick these values up; the second form reads them afresh, and its close sets the globals
  // tested below.
  System().ExecSQL("UPDATE mst_Firm4 SET MQ=NULL, IsItemWiseAc=NULL, IsHideBal=NULL, TCSPos='Bill-Wise', IsTDS='Yes';"
                   "UPDATE mst_FirmYear SET StkMethod=NULL, PR_Red='No'");
  f->close();  // nothing changed on the form: the globals come from the rows it read
  auto g = Open();
  g->close();
  EXPECT_EQ(ReturnCategory, "M");
  EXPECT_EQ(StockMethod, "None");
  EXPECT_EQ(ItemWiseAcEffect, "No");
  EXPECT_FALSE(HideAccountBalance);  // here only "Yes" hides the balances
  EXPECT_TRUE(IsTCSBillWise);
  EXPECT_TRUE(IsTDSRequired);
  EXPECT_TRUE(IsPurchaseReturnReduced);  // a year from 2019 on, whatever the option says
  EXPECT_EQ(g->Box(T::FirmYear, "PR_Red"), nullptr);  // not offered from 2019 on
}

TEST_F(FirmSetupForm, TurningTCSOnMarksTheFirmsOutstandingPartiesAndAnUnchangedSwitchTouchesNone) {
  ASSERT_FALSE(OutstandingGroupIDs.empty());
  // Parties 1 and 2 are in outstanding groups of firm 1 and are to be marked. Party 3 is in group
  // 11, which is not one, and party 4 belongs to firm 2, so both must stay "No".
  Data().ExecSQL(
      "INSERT INTO mst_Party (mainID, PartyName, FirmID, PartyGroupID, IsTCS) VALUES "
      "(1, 'Debtor', 1, 43, 'No'), (2, 'Creditor', 1, 42, 'No'), (3, 'Rent', 1, 11, 'No'), (4, 'Other firm', 2, 43, 'No')");
  auto f = Open();
  Choose(*f, T::Firm4, "IsTCS", "Yes");
  f->close();
  EXPECT_TRUE(IsTCSRequired);
  EXPECT_EQ(test::RowsText(Data(), "SELECT mainID, IsTCS FROM mst_Party ORDER BY mainID"), "1|Yes; 2|Yes; 3|No; 4|No");
  // Party 1 is put back by hand. The next save changes only IsTDS, so if it wrote the TCS switch
  // to the parties again, party 1 would return to "Yes".
  Data().ExecSQL("UPDATE mst_Party SET IsTCS='No' WHERE mainID=1");
  auto again = Open();
  Choose(*again, T::Firm4, "IsTDS", "Yes");
  again->close();
  EXPECT_EQ(test::RowsText(Data(), "SELECT mainID, IsTCS FROM mst_Party ORDER BY mainID"), "1|No; 2|Yes; 3|No; 4|No");
}

TEST_F(FirmSetupForm, BoxesFollowTheirSwitchesAndAChallanTypeChangeIsRefusedWhileChallansExist) {
  auto f = Open();
  Choose(*f, T::Firm, "IsAdd1", "No");
  EXPECT_FALSE(f->Box(T::Firm, "Add1")->isEnabled());
  // SeqM1 answers to ExMasYN1, not to IsAdd1, which is why it opens up below while IsAdd1 still
  // reads "No".
  EXPECT_FALSE(f->Box(T::Firm, "SeqM1")->isEnabled());
  Choose(*f, T::Firm, "ExMasYN1", "Yes");
  EXPECT_TRUE(f->Box(T::Firm, "SeqM1")->isEnabled());
  EXPECT_TRUE(f->Box(T::Firm, "ExMasID1")->isEnabled());
  EXPECT_TRUE(f->Box(T::Firm, "RoundType")->isEnabled());  // at opening, whatever the switch reads
  Choose(*f, T::Firm, "IsRound", "No");
  EXPECT_FALSE(f->Box(T::Firm, "RoundType")->isEnabled());
  Choose(*f, T::Firm5, "IsSubStock", "No");
  EXPECT_FALSE(f->Box(T::Firm5, "SubStockName")->isEnabled());

  // One challan of the open firm and year is enough to have the change of type refused.
  Data().ExecSQL("INSERT INTO trn_DC (FirmID, FinYearID) VALUES (1, 2024)");
  // Made before the refused change, so that the checks below can show that a refusal drops only
  // the value refused.
  Choose(*f, T::Firm4, "IsShare", "Yes");
  {
    TExpectBoxes boxes;
    boxes.Expect("Record found in issue/received, please delete first");
    Choose(*f, T::Firm4, "IR_RI", "Receive-Issue", false);
  }
  EXPECT_EQ(Combo(*f, T::Firm4, "IR_RI")->currentText(), "Issue-Receive");
  EXPECT_EQ(Combo(*f, T::Firm4, "IsShare")->currentText(), "Yes");  // the other change stays
  f->close();
  EXPECT_EQ(Stored(T::Firm4, "IR_RI || '/' || IsShare"), "Issue-Receive/Yes");
}

TEST_F(FirmSetupForm, ALogoChosenElsewhereIsCopiedIntoTheImageFolderAndOnlyItsNameKept) {
  const auto elsewhere = dir / "Pictures";
  std::filesystem::create_directories(elsewhere);
  QImage logo(60, 30, QImage::Format_RGB32);
  logo.fill(Qt::darkBlue);
  ASSERT_TRUE(logo.save(QString::fromStdString((elsewhere / "firm logo.bmp").string())));
  auto f = Open();
  // The button is enabled by IsLogo, so it is tried before and after that switch is turned on.
  EXPECT_FALSE(f->BrowseButton(TFirmPicture::Logo)->isEnabled());
  Choose(*f, T::Firm, "IsLogo", "Yes");
  ASSERT_TRUE(f->BrowseButton(TFirmPicture::Logo)->isEnabled());
  // Must be registered before the click, because the click does not return until the file dialog
  // has closed.
  test::WhenDialogShows([&](QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->nameFilters().join(";").toStdString(), "Logo Image File (*.bmp)");
    // The user types the file's full name and presses Enter.
    auto* name = files->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString((elsewhere / "firm logo.bmp").string()));
    QTest::keyClick(name, Qt::Key_Return);
    // If the name was not accepted, the dialog is rejected so that the click returns and the test
    // fails instead of hanging.
    if (files->isVisible()) {
      ADD_FAILURE() << "the file dialog did not take the file";
      QMetaObject::invokeMethod(files, "reject");
    }
  });
  f->BrowseButton(TFirmPicture::Logo)->click();
  EXPECT_TRUE(std::filesystem::exists(dir / "Image" / "firm logo.bmp"));
  EXPECT_FALSE(f->Picture(TFirmPicture::Logo)->pixmap().isNull());
  f->close();
  EXPECT_EQ(Stored(T::Firm, "LogoFile"), "firm logo.bmp");
  EXPECT_TRUE(FirmHasLogo);
  EXPECT_EQ(FirmLogoPath, AppFolder + "Image/firm logo.bmp");
  EXPECT_FALSE(FirmHasSign);  // no signature kept
}

TEST_F(FirmSetupForm, ASaveThatFailsWritesNothingAndKeepsTheFormOpenWithTheChanges) {
  auto f = Open();
  // The two changes lie in different tables and the trigger blocks only mst_Firm5. An unchanged
  // dump afterwards thus shows that the mst_Firm change was not kept either.
  Choose(*f, T::Firm, "IsCess", "Yes");
  Choose(*f, T::Firm5, "QtyAuto", "Yes");
  System().ExecSQL("CREATE TRIGGER locked BEFORE UPDATE ON mst_Firm5 BEGIN SELECT RAISE(ABORT, 'mst_Firm5 is locked'); END");
  // Taken once the trigger exists, so that both dumps describe the same schema.
  const std::string before = test::DatabaseDump(System());
  {
    TExpectBoxes boxes;
    boxes.Expect("");
    f->close();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.find("mst_Firm5 is locked"), std::string::npos) << boxes.Shown()[0].text;
  }
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(test::DatabaseDump(System()), before);
  // The globals are renewed only after a successful save, so the option is still off here.
  EXPECT_FALSE(IsCessFirm);
  System().ExecSQL("DROP TRIGGER locked");
  // Nothing is chosen again: the same form saves the changes it kept once the trigger is gone.
  f->close();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(Stored(T::Firm, "IsCess") + Stored(T::Firm5, "QtyAuto"), "YesYes");
  EXPECT_TRUE(IsCessFirm);
}

TEST_F(FirmSetupForm, InsertOnAMasterSelectorOpensTheCustomizedMastersAndOffersTheNewOne) {
  Data().ExecSQL("INSERT INTO mst_FlexMas (mainID, Description) VALUES (3, 'Colour')");
  int opened = 0;
  // Takes the place of the masters form: it counts the openings and adds one master, as a user
  // might there.
  RegisterFormRunner("TFormFlexMaster", [&](QWidget*, const TLaunchArgs&) {
    ++opened;
    Data().ExecSQL("INSERT INTO mst_FlexMas (mainID, Description) VALUES (9, 'Brand')");
  });
  auto f = Open();
  // The selector is disabled until its switch reads "Yes", and a disabled box cannot take the
  // focus.
  Choose(*f, T::Firm, "ExMasYN2", "Yes");
  QComboBox* master = Combo(*f, T::Firm, "ExMasID2");
  EXPECT_EQ(master->count(), 1);
  f->cxPageControl1->setCurrentIndex(PageOf(*f, master));
  Edit(*f, T::Firm, "SeqM2")->setFocus();
  PressKey(Qt::Key_Insert);  // not a master selector: nothing opens
  EXPECT_EQ(opened, 0);
  master->setFocus();
  ASSERT_TRUE(test::WaitUntil([&] { return QApplication::activePopupWidget() != nullptr; }));
  // Entering the selector dropped its list, which would receive the Insert key in place of the
  // form, so it is closed first.
  PressKey(Qt::Key_Escape);
  ASSERT_TRUE(test::WaitUntil([&] { return QApplication::activePopupWidget() == nullptr; }));
  EXPECT_TRUE(f->MasterHint(PageOf(*f, master))->isVisible());
  PressKey(Qt::Key_Insert);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(master->count(), 2);
  EXPECT_EQ(Combo(*f, T::Firm3, "ExMasID1")->itemText(0), "Brand");  // every selector, by name
}

}  // namespace
}  // namespace tarn
