/*
 * Drives the book form through keys and buttons and checks the outcome in the database, not just
 * on the screen. BookMaster seeds a firm with its default books and offers helpers that open a
 * row, type into boxes and answer the word prompt; BookRenumber adds bills around one book to show
 * which of them a rewrite reaches. Expected message boxes and dialog handlers are set up before
 * the click that raises them, because a modal dialog holds up the click until it is closed.
 * Refusals are checked by comparing whole database dumps.
 */
#include "masters/BookMasterForm.h"

#include <gtest/gtest.h>

#include <QStyledItemDelegate>
#include <QTest>

#include "data/DefaultAccounts.h"
#include "framework/ConfirmationWords.h"
#include "framework/GlobalVarUnit.h"
#include "framework/GridColumns.h"
#include "framework/UserLogin.h"
#include "framework/ValidPasswordForm.h"
#include "masters/BookMasterRules.h"
#include "platform/IniFile.h"
#include "shell/ExecuteUnit.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;


// Firm 1 gets the default books, firm 2 a single 'Export Book'. That second firm lets the tests
// show that lists, name checks and rewrites stay within the open firm.
class BookMaster : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    SeedFirmDefaults(Data(), 1);
    sales = BookID("Sales Book", 1);
    services = BookID("Service Book", 1);
    // Another firm's rows in the same file: a book of the same name.
    Data().Execute("INSERT INTO mst_Book (FirmID, Description, HeadCode) VALUES (2, 'Export Book', 'SALE')");
  }
  // Looks up by name and firm, since two firms may use the same book name. std::get throws if the
  // result is not an integer, so a misspelt name fails here instead of passing on a wrong id.
  long long BookID(const std::string& name, long long firm) {
    return std::get<long long>(Data().Scalar("SELECT mainID FROM mst_Book WHERE Description=:d AND FirmID=:f",
                                             {{":d", TValue{name}}, {":f", TValue{firm}}}));
  }
  // Key presses and hasFocus checks depend on an active window, hence the wait. The focus ends in
  // the search box, where Insert and Return are sent from. EXPECT is used because gtest's ASSERT
  // macros cannot stand in a function that returns a value.
  std::unique_ptr<TFormBookMaster> Form() {
    auto f = std::make_unique<TFormBookMaster>();
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->_EditSearch->setFocus();
    return f;
  }
  // Moves the list to the row by id, then opens it with Return as a user would. A failed ASSERT
  // leaves this helper only; the calling test goes on.
  void Open(TFormBookMaster& f, long long id) {
    ASSERT_TRUE(f.qMainList.Locate("mainID", {TValue{id}}));
    QTest::keyClick(f._EditSearch, Qt::Key_Return);
    ASSERT_TRUE(f.ProcessTabShowing());
  }
  // Starts from the top and steps down at most count() times, so a text that is not in the box
  // ends in a failed assertion and not in an endless loop.
  void Pick(TBoundComboBox* box, const QString& text) {
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < box->count() && box->currentText() != text; ++i) QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentText(), text);
  }
  // Deletes the old text with a key press before typing, so an empty text still clears the box;
  // the save checks rely on this for their empty prefixes and suffixes.
  void Retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    test::TypeText(edit, text);
  }
  // The printed number starts as "OLD/" plus the bill's number, so bill 3 holds OLD/3. A row that
  // still says OLD after a rewrite was not touched.
  void AddBill(const char* table, long long firm, long long year, long long book, long long no, const char* date) {
    Data().Execute(std::string("INSERT INTO ") + table +
                       " (FirmID, FinYearID, BookID, BillNo, BillNo1, BillDate) VALUES (:f, :y, :b, :n, :o, :d)",
                   {{":f", TValue{firm}}, {":y", TValue{year}}, {":b", TValue{book}}, {":n", TValue{no}},
                    {":o", TValue{"OLD/" + std::to_string(no)}}, {":d", TValue{std::string(date)}}});
  }
  // Rows come in the order they were added, not by bill number or date, so expected texts follow
  // the order of the AddBill calls.
  std::string Numbers(const char* table) {
    return test::RowsText(Data(), std::string("SELECT FirmID, FinYearID, BookID, BillNo1 FROM ") + table +
                                      " ORDER BY mainID");
  }
  // Answers the confirmation word prompt with typed text, then closes it when it is still open.
  void AnswerWord(const QString& typed) {
    // Call this before the click that opens the prompt. No Return is pressed: typing the right
    // word is enough. After a wrong word Escape closes the prompt, which would otherwise keep the
    // click waiting.
    test::WhenDialogShows([typed](QWidget* dialog) {
      auto* prompt = qobject_cast<TFormValidPassword*>(dialog);
      ASSERT_NE(prompt, nullptr);
      EXPECT_EQ(prompt->windowTitle(), "Password");
      test::TypeText(prompt->EditPassword, typed);
      if (prompt->isVisible()) QTest::keyClick(prompt->EditPassword, Qt::Key_Escape);
    });
  }
  long long sales = 0, services = 0;
};

// Follows a new book from the Insert key to the stored row, then finds it again in the list.
TEST_F(BookMaster, ANewBookTypedByKeysIsStoredWithItsSeriesAndDefaults) {
  auto form = Form();
  EXPECT_EQ(form->windowTitle(), "Book Master");
  EXPECT_EQ(form->qMainList.RecordCount(), 7);  // the firm's own books only
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(form->EditDescription->hasFocus());
  // The quote, the percent sign and the Devanagari letters have to come through typing, saving and
  // searching unchanged.
  const QString name = QString::fromUtf8("Raj's 5% बिक्री Book");
  test::TypeText(form->EditDescription, name);
  QTest::keyClick(form->EditDescription, Qt::Key_Return);
  ASSERT_TRUE(form->cmbHeadCode->hasFocus());
  Pick(form->cmbHeadCode, "Service");  // the head in words, kept as its code
  QTest::keyClick(form->cmbHeadCode, Qt::Key_Return);
  ASSERT_TRUE(form->EditBookCode->hasFocus());
  QTest::keyClicks(form->EditBookCode, "inv");  // kept as typed
  QTest::keyClick(form->EditBookCode, Qt::Key_Return);
  QTest::keyClicks(form->EditBookCodeS, "24");
  // The slashes come from the defaults of a new record, as no separator was typed.
  EXPECT_EQ(form->EditSample->text(), "inv/012578/24");
  EXPECT_TRUE(form->cmbIsManually->isEnabled());
  EXPECT_FALSE(form->btnChangeSeries->isVisible());  // a new book has no bills
  test::SaveScreen(form.get(), "TFormBookMaster", true);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    form->actSave->trigger();
  }
  // "Service" was picked but SERV is stored, and the two separators and "No" are there without
  // having been typed.
  EXPECT_EQ(test::RowsText(Data(), "SELECT FirmID, Description, HeadCode, BookCode, BookCodeS, PreSptr, SufSptr, IsManually "
                                   "FROM mst_Book WHERE BookCode='inv'"),
            "1|" + name.toStdString() + "|SERV|inv|24|/|/|No");
  form->_EditSearch->setText("5%");
  EXPECT_EQ(form->qMainList.RecordCount(), 1);
  // The list names the head in words as well.
  const int head = GridColumnOf(form->cxGridList, "HeadCode");
  ASSERT_GE(head, 0);
  auto* words = qobject_cast<QStyledItemDelegate*>(form->cxGridList->itemDelegateForColumn(head));
  ASSERT_NE(words, nullptr);
  // The search has left the new book alone in the list, so row 0 is that book. Its cell holds the
  // code, and the delegate turns it into the word.
  EXPECT_EQ(words->displayText(form->cxGridList->model()->index(0, head).data(), QLocale()), "Service");
  form->_EditSearch->setText(QString::fromUtf8("बिक्री"));
  EXPECT_EQ(form->qMainList.RecordCount(), 1);
}

// Checks the enabling when a book is opened and again after its head is changed in the box, then
// the two functions that build numbers.
TEST_F(BookMaster, TheModuleDecidesWhatTheBookOffers) {
  auto form = Form();
  // A purchase book may have neither a series nor typed numbers, so the sample is the bare number.
  Open(*form, BookID("Purchase Book", 1));
  EXPECT_FALSE(form->EditBookCode->isEnabled());
  EXPECT_FALSE(form->EditBookCodeS->isEnabled());
  EXPECT_FALSE(form->cmbIsManually->isEnabled());
  EXPECT_EQ(form->EditSample->text(), "012578");
  struct Case { const char* head; bool series, manual; };
  // Jobwork is the case that tells the two rules apart: it has a series but no manual numbers.
  for (Case c : {Case{"Sales", true, true}, Case{"Jobwork", true, false}, Case{"Service", true, true},
                 Case{"Purchase Return", false, false}}) {
    SCOPED_TRACE(c.head);
    Pick(form->cmbHeadCode, c.head);
    EXPECT_EQ(form->EditBookCode->isEnabled(), c.series);
    EXPECT_EQ(form->cmbIsManually->isEnabled(), c.manual);
  }
  // Books made at the firm's opening have no separators: the sample shows none.
  EXPECT_EQ(BookSample("DC", "", "", ""), "DC012578");
  EXPECT_EQ(BookSample("INV", "/", "24", "/"), "INV/012578/24");
  // A slash appears only beside a part that is filled: 7 with suffix 24 gives 7/24, and with
  // neither part it stays 7.
  for (auto [prefix, suffix, printed] : {std::tuple{"INV", "24", "INV/7/24"}, std::tuple{"INV", "", "INV/7"},
                                         std::tuple{"", "24", "7/24"}, std::tuple{"", "", "7"}})
    EXPECT_EQ(PrintedBillNo(prefix, 7, suffix), printed);
}

// Refused saves come first, then two names that look doubtful but are accepted.
TEST_F(BookMaster, SaveChecksRefuseDuplicatesAndBlanksAndKeepTheRowInEdit) {
  auto form = Form();
  struct Case { QString name, prefix, suffix; const char* message; };
  // Each case trips one check. "SALES BOOK" matches the seeded "Sales Book" once case is ignored;
  // the other two use a free name so that the space checks are reached.
  for (const Case& c : {Case{"SALES BOOK", "", "", kBookAlreadyExists},
                        Case{"Counter Bills", "IN V", "", kSpaceInPrefix},
                        Case{"Counter Bills", "INV", "2 4", kSpaceInSuffix}}) {
    SCOPED_TRACE(c.name.toStdString());
    Open(*form, services);
    Retype(form->EditDescription, c.name);
    Retype(form->EditBookCode, c.prefix);
    Retype(form->EditBookCodeS, c.suffix);
    {
      TExpectBoxes boxes;
      // The question comes before the refusal, because the checks run when the row is posted,
      // after the user has agreed to save.
      boxes.Expect(kSureToSave, mrOk).Expect(c.message, mrOk);
      form->actSave->trigger();
    }
    EXPECT_EQ(form->qMain.State(), TDataSetState::dsEdit);
    // The refused row is still in edit, so Back has to ask. Giving up the changes leaves the form
    // ready for the next case to open the book again.
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    form->ActBack->trigger();
  }
  EXPECT_EQ(test::RowsText(Data(), "SELECT Description FROM mst_Book WHERE mainID=" + std::to_string(services)),
            "Service Book");
  // Another firm's book name is free for this firm.
  Open(*form, services);
  // Firm 2 has 'Export Book', which would match this name if the check did not keep to the firm.
  Retype(form->EditDescription, "export book");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    form->actSave->trigger();
  }
  EXPECT_EQ(test::RowsText(Data(), "SELECT Description FROM mst_Book WHERE mainID=" + std::to_string(services)),
            "export book");
  // The name is the user's: a blank one is no refusal.
  Open(*form, services);
  Retype(form->EditDescription, "  ");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    form->actSave->trigger();
  }
  EXPECT_FALSE(form->ProcessTabShowing());
  // Both spaces are stored: the name is trimmed for the comparison, not for the row.
  EXPECT_EQ(test::RowsText(Data(), "SELECT Description FROM mst_Book WHERE mainID = " + std::to_string(services)), "  ");
}

// The sales book has a bill and the jobwork book has none, yet both get the same refusal, with no
// delete question before it. Equal dumps show that nothing else was changed either.
TEST_F(BookMaster, NoBookIsEverDeletedUsedOrNot) {
  AddBill("trn_Sale", 1, 2024, sales, 1, "2024-04-01");
  const std::string before = test::DatabaseDump(Data());
  auto form = Form();
  for (long long id : {sales, BookID("Jobwork Book", 1)}) {
    ASSERT_TRUE(form->qMainList.Locate("mainID", {TValue{id}}));
    TExpectBoxes boxes;
    boxes.Expect(kBookCanNotDelete, mrOk);
    form->actDelete->trigger();
  }
  EXPECT_EQ(test::DatabaseDump(Data()), before);
}

// Surrounds the sales book's bills of firm 1 and year 2024 with neighbours that each differ in one
// thing: year, firm, book or table. A condition left out of the rewrite's query would turn one of
// them from OLD to the new series.
class BookRenumber : public BookMaster {
 protected:
  void SetUp() override {
    BookMaster::SetUp();
    other = BookID("Service Book", 1);
    AddBill("trn_Sale", 1, 2024, sales, 3, "2024-06-02");
    AddBill("trn_Sale", 1, 2024, sales, 1, "2024-04-10");
    AddBill("trn_Sale", 1, 2023, sales, 9, "2023-05-01");   // another year in the same file
    AddBill("trn_Sale", 2, 2024, sales, 4, "2024-05-01");   // another firm, same book number
    AddBill("trn_Sale", 1, 2024, sales + 100, 5, "2024-05-01");  // another book
    AddBill("trn_Sale", 1, 2024, sales, 2, "2024-04-10");
    AddBill("trn_Srv", 1, 2024, sales, 6, "2024-05-01");    // another module's table
  }
  long long other = 0;
};

// Bills 3, 1 and 2 get the new series while the four neighbours keep their OLD numbers.
TEST_F(BookRenumber, TheRightWordRewritesExactlyThisBooksBillsOfTheOpenFirmAndYearAndSavesTheSeries) {
  auto form = Form();
  Open(*form, sales);
  EXPECT_FALSE(form->btnChangeSeries->isVisible());
  // The first change of the series brings up the button, which was hidden when the book was
  // opened.
  Retype(form->EditBookCode, "inv");
  EXPECT_TRUE(form->btnChangeSeries->isVisible());
  Retype(form->EditBookCodeS, "24");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSuccessfullyUpdate, mrOk);
    // Small letters here and capitals in the next test are both accepted: the word's letter case
    // does not matter.
    AnswerWord("virbel");
    form->btnChangeSeries->click();
  }
  EXPECT_EQ(Numbers("trn_Sale"), "1|2024|" + std::to_string(sales) + "|inv/3/24; 1|2024|" + std::to_string(sales) +
                                     "|inv/1/24; 1|2023|" + std::to_string(sales) + "|OLD/9; 2|2024|" +
                                     std::to_string(sales) + "|OLD/4; 1|2024|" + std::to_string(sales + 100) +
                                     "|OLD/5; 1|2024|" + std::to_string(sales) + "|inv/2/24");
  EXPECT_EQ(Numbers("trn_Srv"), "1|2024|" + std::to_string(sales) + "|OLD/6");
  EXPECT_EQ(test::RowsText(Data(), "SELECT BookCode, BookCodeS FROM mst_Book WHERE mainID=" + std::to_string(sales)),
            "inv|24");
  // The rewrite has posted the book as well, so no edit is left open.
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsBrowse);
  // Leaving now asks nothing: the series the bills carry is the book's.
  QTest::keyClick(form->EditBookCode, Qt::Key_Escape);
  EXPECT_FALSE(form->ProcessTabShowing());
}

// Four attempts fail in four ways, and the same dump must hold at the end.
TEST_F(BookRenumber, AWrongWordATooLongNumberOrARefusedSeriesChangesNothing) {
  // A number that no longer fits the printed column stops the whole rewrite.
  AddBill("trn_Sale", 1, 2024, sales, 1234567, "2024-07-01");
  // Taken after the long bill is added, so the dump already contains it.
  const std::string before = test::DatabaseDump(Data());
  auto form = Form();
  Open(*form, sales);
  Retype(form->EditBookCode, "ABCDE");
  {
    TExpectBoxes boxes;
    boxes.Expect(kInvalidPassword, mrOk);
    AnswerWord("WRONG");
    form->btnChangeSeries->click();
  }
  {
    // Closed without a word, the prompt is told as a wrong word.
    TExpectBoxes boxes;
    boxes.Expect(kInvalidPassword, mrOk);
    test::WhenDialogShows([](QWidget* dialog) {
      auto* prompt = qobject_cast<TFormValidPassword*>(dialog);
      ASSERT_NE(prompt, nullptr);
      QTest::keyClick(prompt->EditPassword, Qt::Key_Escape);
    });
    form->btnChangeSeries->click();
  }
  Retype(form->EditBookCodeS, "FGHIJ");
  {
    TExpectBoxes boxes;
    // The number would take 5+1+7+1+5 = 19 characters. This bill has the latest date, so bills 1,
    // 2 and 3 are rewritten before it fails, and the equal dump shows that their changes were
    // taken back.
    boxes.Expect("Bill Number ABCDE/1234567/FGHIJ Is Longer Than 16 Characters, Series Not Changed", mrOk);
    AnswerWord("VIRBEL");
    form->btnChangeSeries->click();
  }
  EXPECT_EQ(test::DatabaseDump(Data()), before);
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsEdit);  // what was typed stays
  EXPECT_EQ(form->EditBookCodeS->text(), "FGHIJ");
  // A series with a blank is refused by the save checks before any bill changes.
  Retype(form->EditBookCodeS, "F J");
  {
    TExpectBoxes boxes;
    // The word is right this time and the post refuses the suffix. One box is expected, as the
    // form adds no message of its own to a refusal.
    boxes.Expect(kSpaceInSuffix, mrOk);
    AnswerWord("VIRBEL");
    form->btnChangeSeries->click();
  }
  EXPECT_EQ(test::DatabaseDump(Data()), before);
}

// Uses a service book, so the rewrite has to pick that module's table, and a word set for this
// installation.
TEST_F(BookRenumber, TheWordIsTheInstallationsAndOtherModulesOfferNoRewrite) {
  AddBill("trn_Srv", 1, 2024, other, 8, "2024-05-03");
  // An administrator writes the word in clear; its first reading keeps it hashed.
  TIniFile(dir / "Setup.ini").WriteString("Security", "BillRenumberWord", "Tulsi");
  EXPECT_TRUE(IsPasswordHash(BillRenumberWord(dir.path()).stored));
  // Reading the word also writes the hash back, so the clear text is gone from the file.
  EXPECT_EQ(TIniFile(dir / "Setup.ini").ReadString("Security", "BillRenumberWord", ""), BillRenumberWord(dir.path()).stored);
  auto form = Form();
  Open(*form, other);
  Retype(form->EditBookCode, "SV");
  {
    TExpectBoxes boxes;
    boxes.Expect(kInvalidPassword, mrOk);
    // The word that worked in the tests above is refused once the installation has its own.
    AnswerWord("VIRBEL");
    form->btnChangeSeries->click();
  }
  {
    TExpectBoxes boxes;
    boxes.Expect(kSuccessfullyUpdate, mrOk);
    AnswerWord("tulsi");
    form->btnChangeSeries->click();
  }
  // Bill 6 is in the same table but under another book id, so it keeps its old number.
  EXPECT_EQ(Numbers("trn_Srv"), "1|2024|" + std::to_string(sales) + "|OLD/6; 1|2024|" + std::to_string(other) + "|SV/8");
  EXPECT_EQ(Numbers("trn_Sale").find("SV/"), std::string::npos);
  QTest::keyClick(form->EditBookCode, Qt::Key_Escape);  // saved: Back asks nothing
  ASSERT_FALSE(form->ProcessTabShowing());
  TExpectBoxes boxes;
  Open(*form, BookID("Purchase Book", 1));
  EXPECT_FALSE(form->btnChangeSeries->isVisible());
  EXPECT_FALSE(form->cmbIsManually->isEnabled());
  // A change of name is not a change of series, and a purchase book has no rewrite to offer.
  Retype(form->EditDescription, "Purchase Book 2");
  EXPECT_FALSE(form->btnChangeSeries->isVisible());
  // Called directly, past the form: PURC has no bill table, so the function returns 0 without
  // running a query.
  EXPECT_EQ(RenumberBookBills(Data(), {BookID("Purchase Book", 1), "PURC", "P", "", 1, 2024}), 0);
}

TEST_F(BookMaster, TheLauncherOpensTheFormAndFreesIt) {
  RegisterBookMasterRunner();
  TFormBookMaster* seen = nullptr;
  bool global = false;
  // The global is looked at while the dialog is open, since the runner sets it back to null before
  // returning.
  test::WhenDialogShows([&](QWidget* dialog) {
    seen = qobject_cast<TFormBookMaster*>(dialog);
    global = seen && FormBookMaster == seen;
    dialog->close();
  });
  ExecuteBookMaster();
  // The form is freed by now, so seen may be compared with null but not followed.
  EXPECT_NE(seen, nullptr);
  EXPECT_TRUE(global);
  EXPECT_EQ(FormBookMaster, nullptr);
  ClearFormRunners();
}

}  // namespace
}  // namespace tarn
