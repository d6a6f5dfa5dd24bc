#include "framework/_CustomDetailNewForm.h"

#include <gtest/gtest.h>

#include <QTest>

#include "framework/DBControls.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

// A journal with lines and a second line dataset, as a voucher form builds one.
class TFormTestJournal : public T_FormCustomDetailNew {
 public:
  explicit TFormTestJournal(TConnection* data) : T_FormCustomDetailNew(nullptr, data) {
    qMainList.SetSQL("SELECT mainID, VchNo FROM trn_Jrnl ORDER BY VchNo");
    qMain.SetSQL("SELECT trn_Jrnl.*, mainID AS MainID FROM trn_Jrnl WHERE mainID = :mainID");
    qDetail.SetSQL("SELECT mainID, ParentID, Account, Amount FROM trn_JrnlDtl WHERE ParentID = :ParentID ORDER BY mainID");
    qTaka.SetConnection(data);
    qTaka.SetSQL("SELECT * FROM trn_Taka WHERE ParentID = :ParentID ORDER BY mainID");
    EditVchNo = new TDBEdit(qMain, "VchNo", cxGroupBox3);
    FormCreate();
    qTaka.Open();
    RegisterExtraDetailDataSet(qTaka);
  }
  TQuery qTaka;
  TDBEdit* EditVchNo;
};

class DetailForm : public ::testing::Test {
 protected:
  void SetUp() override {
    db.Open(dir / "data.mdf");
    db.ExecSQL(
        "CREATE TABLE trn_Jrnl (mainID INTEGER PRIMARY KEY AUTOINCREMENT, VchNo TEXT(10) COLLATE NOCASE NOT NULL);"
        "CREATE TABLE trn_JrnlDtl (mainID INTEGER PRIMARY KEY AUTOINCREMENT,"
        " ParentID INTEGER REFERENCES trn_Jrnl(mainID) ON UPDATE CASCADE ON DELETE CASCADE,"
        " Account TEXT(40) COLLATE NOCASE, Amount REAL CHECK (Amount <> 0));"
        "CREATE TABLE trn_Taka (mainID INTEGER PRIMARY KEY AUTOINCREMENT,"
        " ParentID INTEGER REFERENCES trn_Jrnl(mainID) ON UPDATE CASCADE ON DELETE CASCADE, Meter REAL);");
  }
  long long Count(const std::string& sql) { return std::get<long long>(db.Scalar(sql)); }
  void Voucher(const std::string& no, const std::vector<std::pair<std::string, double>>& lines) {
    db.Execute("INSERT INTO trn_Jrnl (VchNo) VALUES (:n)", {{":n", no}});
    long long id = db.LastInsertRowId();
    for (const auto& [account, amount] : lines)
      db.Execute("INSERT INTO trn_JrnlDtl (ParentID, Account, Amount) VALUES (:p, :a, :m)",
                 {{":p", id}, {":a", account}, {":m", amount}});
    db.Execute("INSERT INTO trn_Taka (ParentID, Meter) VALUES (:p, 10)", {{":p", id}});
  }
  std::unique_ptr<TFormTestJournal> Form() {
    auto f = std::make_unique<TFormTestJournal>(&db);
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->_EditSearch->setFocus();
    return f;
  }
  static void Line(TQuery& lines, const std::string& account, double amount) {
    lines.Append();
    lines.FieldByName("Account").SetAsString(account);
    lines.FieldByName("Amount").SetAsFloat(amount);
    lines.Post();
  }
  static void Save(TFormTestJournal& form, std::initializer_list<std::string> moreBoxes = {}) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    for (const auto& text : moreBoxes) boxes.Expect(text, mrOk);
    form.actSave->trigger();
  }
  test::TScratchDir dir;
  TConnection db;
};

TEST_F(DetailForm, ANewVoucherIsSavedWithItsLinesUnderItsNewKey) {
  Voucher("J-1", {{"Cash", 5}});
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  EXPECT_EQ(form->qDetail.RecordCount(), 0);  // a new header shows no lines
  QTest::keyClicks(form->EditVchNo, "J-2");
  Line(form->qDetail, "Sales A/c.", 100);
  Line(form->qDetail, "CGST Output A/c.", 9);
  Line(form->qDetail, "SGST Output A/c.", 9);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JrnlDtl"), 1);  // lines wait in the buffer
  Save(*form);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Jrnl WHERE VchNo = 'J-2'"), 1);
  long long key = Count("SELECT mainID FROM trn_Jrnl WHERE VchNo = 'J-2'");
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JrnlDtl WHERE ParentID = " + std::to_string(key)), 3);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JrnlDtl WHERE ParentID IS NULL"), 0);
  EXPECT_TRUE(form->IsSaved);
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);  // on to the next voucher
  EXPECT_EQ(form->qDetail.RecordCount(), 0);
}

TEST_F(DetailForm, AFailingLineLeavesNeitherHeaderNorLinesAndKeepsWhatWasTyped) {
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  QTest::keyClicks(form->EditVchNo, "J-9");
  Line(form->qDetail, "Sales A/c.", 100);
  Line(form->qDetail, "Round Off", 0);  // refused by the database
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk).Expect("", mrOk);  // the database's own words
    form->actSave->trigger();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_NE(boxes.Shown()[1].text.find("CHECK constraint failed"), std::string::npos) << boxes.Shown()[1].text;
  }
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Jrnl"), 0);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JrnlDtl"), 0);
  EXPECT_TRUE(form->ProcessTabShowing());
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->EditVchNo->text(), "J-9");
  ASSERT_EQ(form->qDetail.RecordCount(), 2);
  EXPECT_FALSE(form->IsSaved);

  // Mended, the same voucher saves once, with both lines.
  form->qDetail.Last();
  form->qDetail.Edit();
  form->qDetail.FieldByName("Amount").SetAsFloat(0.5);
  form->qDetail.Post();
  Save(*form);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Jrnl"), 1);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JrnlDtl WHERE ParentID = (SELECT mainID FROM trn_Jrnl)"), 2);
}

TEST_F(DetailForm, AnUntouchedNewLineIsDroppedAndATypedOneIsSaved) {
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  QTest::keyClicks(form->EditVchNo, "J-3");
  Line(form->qDetail, "Sales A/c.", 100);
  form->qDetail.Append();  // a line started and left empty
  Save(*form);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JrnlDtl"), 1);

  QTest::keyClicks(form->EditVchNo, "J-4");
  Line(form->qDetail, "Sales A/c.", 50);
  form->qDetail.Append();  // a line typed and not left
  form->qDetail.FieldByName("Account").SetAsString("Cash");
  form->qDetail.FieldByName("Amount").SetAsFloat(50);
  Save(*form);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JrnlDtl WHERE ParentID = (SELECT mainID FROM trn_Jrnl WHERE VchNo='J-4')"), 2);
}

TEST_F(DetailForm, ChangingALineMakesTheHeaderSavableAndCancelBringsTheStoredLinesBack) {
  Voucher("J-1", {{"Cash", 5}, {"Bank", 7}, {"Sales A/c.", -12}});
  Voucher("J-2", {{"Rent", 3}});
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Return);  // opens J-1
  ASSERT_TRUE(form->ProcessTabShowing());
  EXPECT_EQ(form->qDetail.RecordCount(), 3);
  EXPECT_FALSE(form->actSave->isEnabled());
  form->qDetail.First();
  form->qDetail.Delete();
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsEdit);
  EXPECT_TRUE(form->actSave->isEnabled());
  EXPECT_EQ(form->qDetail.RecordCount(), 2);
  form->actCancel->trigger();
  EXPECT_EQ(form->qDetail.RecordCount(), 3);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JrnlDtl"), 4);

  // Back answered OK reloads the stored lines as well.
  form->qDetail.First();
  form->qDetail.Delete();
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    form->ActBack->trigger();
  }
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JrnlDtl"), 4);

  // Another voucher shows only its own lines.
  QTest::keyClick(form->_EditSearch, Qt::Key_Down);
  QTest::keyClick(form->_EditSearch, Qt::Key_Return);
  EXPECT_EQ(form->EditVchNo->text(), "J-2");
  ASSERT_EQ(form->qDetail.RecordCount(), 1);
  EXPECT_EQ(form->qDetail.FieldByName("Account").AsString(), "Rent");
}

TEST_F(DetailForm, EditingOnlyASecondLineRowOfAnOpenedVoucherSavesIt) {
  Voucher("J-1", {{"Cash", 5}});
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Return);
  ASSERT_EQ(form->qTaka.RecordCount(), 1);
  form->qTaka.Edit();
  form->qTaka.FieldByName("Meter").SetAsFloat(12.5);
  EXPECT_TRUE(form->actSave->isEnabled());
  Save(*form);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Taka WHERE Meter = 12.5"), 1);
  EXPECT_FALSE(form->ProcessTabShowing());
}

TEST_F(DetailForm, DeletingAVoucherDeletesItsLines) {
  Voucher("J-1", {{"Cash", 5}, {"Bank", 7}});
  Voucher("J-2", {{"Rent", 3}});
  auto form = Form();
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    form->actDelete->trigger();
  }
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Jrnl"), 1);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JrnlDtl"), 1);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_Taka"), 1);
}

TEST_F(DetailForm, LinesAreTypedInTheGridCellByCell) {
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  QTest::keyClicks(form->EditVchNo, "J-5");
  QTableView* grid = form->cxGrid1;
  grid->setColumnHidden(0, true);  // the key and the link are not typed
  grid->setColumnHidden(1, true);
  grid->setFocus();
  form->qDetail.Append();
  grid->setCurrentIndex(form->DetailModel()->index(0, 2));
  for (const char* text : {"Sales A/c.", "250"}) {
    QApplication::processEvents();  // the last cell's editor is gone
    QTest::keyClick(grid, Qt::Key_F2);  // opens the cell
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, grid);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);  // accepts and moves on to the next cell
  }
  // Enter in the last cell took the line and started the next one.
  EXPECT_EQ(form->qDetail.State(), TDataSetState::dsInsert);
  EXPECT_EQ(grid->currentIndex().row(), 1);
  ASSERT_EQ(form->qDetail.RecordCount(), 1);
  form->qDetail.First();
  EXPECT_EQ(form->qDetail.FieldByName("Account").AsString(), "Sales A/c.");
  EXPECT_EQ(form->qDetail.FieldByName("Amount").AsString(), "250");
  Save(*form);  // the new line, untouched, is dropped
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JrnlDtl WHERE Account = 'Sales A/c.' AND Amount = 250"), 1);
}

TEST_F(DetailForm, CtrlDeleteTakesTheCurrentLineOutOnceConfirmed) {
  Voucher("J-1", {{"Cash", 100}, {"Bank", 200}});
  auto form = Form();
  QTest::keyClick(form->_EditSearch, Qt::Key_Return);
  ASSERT_TRUE(form->ProcessTabShowing());
  QTableView* grid = form->cxGrid1;
  grid->setFocus();
  grid->setCurrentIndex(form->DetailModel()->index(0, 2));
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrCancel);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
  }
  EXPECT_EQ(form->qDetail.RecordCount(), 2);
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToDelete, mrOk);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
  }
  ASSERT_EQ(form->qDetail.RecordCount(), 1);
  EXPECT_EQ(form->qDetail.FieldByName("Account").AsString(), "Bank");
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JrnlDtl"), 2);  // nothing is stored before the save
  Save(*form);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JrnlDtl"), 1);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JrnlDtl WHERE Account = 'Bank'"), 1);
}

}  // namespace
}  // namespace tarn
