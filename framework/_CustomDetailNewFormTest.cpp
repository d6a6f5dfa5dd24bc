#include "framework/_CustomDetailNewForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "framework/DBControls.h"
#include "framework/FormKeys.h"
#include "framework/GlobalVarUnit.h"
#include "framework/LineGrid.h"
#include "testsupport/TestSupport.h"
#include "testsupport/UserDriver.h"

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

// Opens the grid's current cell (F2) and types, as a user does: over what it
// holds, which shows selected.
QWidget* TypeOverCell(QTableView* grid, const QString& text) {
  QApplication::processEvents();  // the last cell's editor is gone
  QTest::keyClick(grid, Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  if (!editor || editor == grid) return nullptr;
  QTest::keyClicks(editor, text);
  return editor;
}

class DetailForm : public ::testing::Test {
 protected:
  void SetUp() override {
    db.Open(dir / "data.mdf");
    db.ExecSQL(
        "CREATE TABLE trn_Jrnl (mainID INTEGER PRIMARY KEY AUTOINCREMENT, VchNo TEXT(10) COLLATE NOCASE NOT NULL,"
        " TrDate DATETIME);"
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
  // The first voucher opened, the focus in its lines.
  std::unique_ptr<TFormTestJournal> OpenedInGrid() {
    auto f = Form();
    QTest::keyClick(f->_EditSearch, Qt::Key_Return);
    EXPECT_TRUE(f->ProcessTabShowing());
    f->cxGrid1->setFocus();
    return f;
  }
  static void GiveUp(TFormTestJournal& form) {
    TExpectBoxes boxes;
    boxes.Expect(kSureToAbortChanges, mrOk);
    form.ActBack->trigger();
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
  static QWidget* TypeOver(QTableView* grid, const QString& text) { return TypeOverCell(grid, text); }
  static int AmountColumn(TFormTestJournal& form) {
    return static_cast<int>(form.qDetail.FieldByName("Amount").Index());
  }
  static std::vector<std::string> Amounts(TQuery& lines) {
    std::vector<std::string> out;
    for (lines.First(); !lines.Eof(); lines.Next()) out.push_back(lines.FieldByName("Amount").AsString());
    return out;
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

// A new voucher nobody typed into, a new line left empty in its grid too,
// goes by Back, Esc or Close without a question, as an untouched new line
// goes; one typed into, its header or a line, is asked about.
TEST_F(DetailForm, AnUntouchedNewVoucherGoesWithoutAQuestion) {
  const struct {
    const char* typed;  // "header", "line" or nothing
    Qt::Key leaving;    // Esc for Back, else Alt+F4 for Close
    const char* asked;  // the question, "" for none
  } cases[] = {
      {"", Qt::Key_Escape, ""},
      {"", Qt::Key_F4, ""},
      {"empty line", Qt::Key_Escape, ""},
      {"empty line", Qt::Key_F4, ""},
      {"header", Qt::Key_Escape, kSureToAbortChanges},
      {"line", Qt::Key_Escape, kSureToAbortChanges},
      {"line", Qt::Key_F4, kChangesNotSaved},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + QKeySequence(c.leaving).toString().toStdString());
    auto form = Form();
    test::TUserDriver user;
    user.Press(Qt::Key_Insert);
    ASSERT_TRUE(form->ProcessTabShowing());
    const std::string typed = c.typed;
    if (typed == "header") {
      user.Click(form->EditVchNo);
      user.Type("J-9");
    }
    if (typed == "empty line" || typed == "line") {
      user.Click(form->cxGrid1);
      user.Press(Qt::Key_Down);  // past the last line a new one starts
      ASSERT_EQ(form->qDetail.State(), TDataSetState::dsInsert);
    }
    if (typed == "line") {
      user.ClickCell(form->cxGrid1, 0, static_cast<int>(form->qDetail.FieldByName("Account").Index()));
      user.Type("Cash");
      user.Press(Qt::Key_Tab);
    }
    if (*c.asked) user.boxes.Expect(c.asked, c.leaving == Qt::Key_F4 ? mrNo : mrOk);
    if (c.leaving == Qt::Key_F4) form->close();
    else {
      form->EditVchNo->setFocus();
      user.Esc();
    }
    EXPECT_EQ(user.Shown(), *c.asked ? std::vector<std::string>{c.asked} : std::vector<std::string>{});
    EXPECT_TRUE(c.leaving == Qt::Key_F4 ? !form->isVisible() : !form->ProcessTabShowing());
    EXPECT_EQ(Count("SELECT count(*) FROM trn_Jrnl"), 0);
  }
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
    QWidget* editor = TypeOver(grid, text);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);  // accepts and moves on to the next cell
  }
  // Enter in the last cell took the line and started the next one, which
  // received nothing of what was typed in the line before it.
  EXPECT_EQ(form->qDetail.State(), TDataSetState::dsInsert);
  EXPECT_EQ(grid->currentIndex().row(), 1);
  EXPECT_FALSE(form->qDetail.Modified());
  EXPECT_EQ(form->qDetail.FieldByName("Amount").AsString(), "");
  ASSERT_EQ(form->qDetail.RecordCount(), 1);
  EXPECT_EQ(form->DetailModel()->index(0, 2).data().toString(), "Sales A/c.");
  EXPECT_EQ(form->DetailModel()->index(0, 3).data().toString(), "250");
  // The line being added stands as the stored one: its amount right, its account left.
  for (int row : {0, 1}) {
    EXPECT_TRUE(form->DetailModel()->index(row, 3).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight) << row;
    EXPECT_TRUE(form->DetailModel()->index(row, 2).data(Qt::TextAlignmentRole).toInt() & Qt::AlignLeft) << row;
  }
  Save(*form);  // the new line, untouched, is dropped
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JrnlDtl"), 1);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JrnlDtl WHERE Account = 'Sales A/c.' AND Amount = 250"), 1);
}

TEST_F(DetailForm, StoredLinesKeepTheirValuesPassedThroughAndATypedOneLandsOnItsOwnLine) {
  Voucher("J-1", {{"Cash", 5.125}, {"Bank", 7}});
  auto form = OpenedInGrid();
  QTableView* grid = form->cxGrid1;
  // A stored value passed through, its cell opened and left, stays as it was.
  grid->setCurrentIndex(form->DetailModel()->index(1, AmountColumn(*form)));
  QApplication::processEvents();
  QTest::keyClick(grid, Qt::Key_F2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  grid->setCurrentIndex(form->DetailModel()->index(0, AmountColumn(*form)));
  QApplication::processEvents();
  QTest::keyClick(grid, Qt::Key_F2);
  ASSERT_NE(QApplication::focusWidget(), grid);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(Amounts(form->qDetail), (std::vector<std::string>{"5.125", "7"}));
  EXPECT_FALSE(form->actSave->isEnabled());

  grid->setCurrentIndex(form->DetailModel()->index(0, AmountColumn(*form)));
  QWidget* editor = TypeOver(grid, "75");
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);  // the last cell: on to the next line
  QApplication::processEvents();
  EXPECT_EQ(grid->currentIndex().row(), 1);
  EXPECT_EQ(Amounts(form->qDetail), (std::vector<std::string>{"75", "7"}));
  Save(*form);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JrnlDtl WHERE Account = 'Cash' AND Amount = 75"), 1);
  EXPECT_EQ(Count("SELECT count(*) FROM trn_JrnlDtl WHERE Account = 'Bank' AND Amount = 7"), 1);
}

// A value given for a stored line's cell while a new line is in hand (a
// cell editor left open when the new line began) goes to the stored line.
TEST_F(DetailForm, AValueForAnotherLineThanTheNewOneLandsOnItsOwnLine) {
  Voucher("J-1", {{"Cash", 5}, {"Bank", 7}});
  for (const bool typedNewLine : {false, true}) {
    SCOPED_TRACE(typedNewLine ? "a new line typed in" : "a new line left empty");
    auto form = OpenedInGrid();
    form->qDetail.Append();
    if (typedNewLine) form->qDetail.FieldByName("Account").SetAsString("Rent");
    EXPECT_TRUE(form->DetailModel()->setData(form->DetailModel()->index(0, AmountColumn(*form)), "75"));
    EXPECT_EQ(form->qDetail.FieldByName("Account").AsString(), "Cash");
    EXPECT_EQ(form->qDetail.FieldByName("Amount").AsString(), "75");
    EXPECT_EQ(Amounts(form->qDetail), typedNewLine ? (std::vector<std::string>{"75", "7", ""})
                                                   : (std::vector<std::string>{"75", "7"}));
    GiveUp(*form);
  }
}

// The lines change under an open cell editor, not by the grid: its text,
// meant for a line no longer there, goes nowhere, and the grid goes on
// taking values into the right lines.
TEST_F(DetailForm, LinesChangedUnderAnOpenCellEditorCloseItWithoutItsText) {
  const std::vector<std::pair<const char*, std::function<void(TFormTestJournal&)>>> changes = {
      {"its line deleted", [](TFormTestJournal& f) { f.qDetail.Delete(); }},
      {"the lines read again",
       [](TFormTestJournal& f) {
         f.qDetail.Close();
         f.qDetail.Open();
       }},
  };
  Voucher("J-1", {{"Cash", 5}, {"Bank", 7}});
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    auto form = OpenedInGrid();
    TLineGrid* grid = form->cxGrid1;
    grid->setCurrentIndex(form->DetailModel()->index(1, AmountColumn(*form)));
    ASSERT_EQ(form->qDetail.RecNo(), 2);
    ASSERT_NE(TypeOver(grid, "999"), nullptr);
    change(*form);
    QApplication::processEvents();
    EXPECT_TRUE(grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid);

    grid->setCurrentIndex(form->DetailModel()->index(0, AmountColumn(*form)));
    QWidget* editor = TypeOver(grid, "8");
    ASSERT_NE(editor, nullptr) << "the grid opens its cells again";
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    const std::vector<std::string> amounts = Amounts(form->qDetail);
    ASSERT_FALSE(amounts.empty());
    EXPECT_EQ(amounts[0], "8");
    EXPECT_EQ(std::count(amounts.begin(), amounts.end(), "999"), 0);
    GiveUp(*form);
  }
}

TEST_F(DetailForm, CtrlDeleteTakesTheCurrentLineOutOnceConfirmed) {
  Voucher("J-1", {{"Cash", 100}, {"Bank", 200}});
  auto form = OpenedInGrid();
  QTableView* grid = form->cxGrid1;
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

// A form that follows the focus, its lines and its list, as the voucher forms
// do, and counts what reaches it once its own destructor has run.
struct TLateCalls {
  bool gone = false;
  int count = 0;
};
class TFormFollowingProbe : public TFormTestJournal {
 public:
  TFormFollowingProbe(TConnection* data, TLateCalls& late) : TFormTestJournal(data), late_(&late) {
    auto reached = [probe = late_] {
      if (probe->gone) ++probe->count;
    };
    connect(qApp, &QApplication::focusChanged, this, reached);
    connect(DetailModel(), &QAbstractItemModel::modelReset, this, reached);
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, reached);
    connect(ListModel(), &QAbstractItemModel::modelReset, this, reached);
  }
  ~TFormFollowingProbe() override { late_->gone = true; }

 private:
  TLateCalls* late_;
};

TEST_F(DetailForm, AFormTakenDownAnswersNoSignalOnceItsOwnPartIsGone) {
  Voucher("J-1", {{"Cash", 5}, {"Bank", -5}});
  struct Case {
    const char* how;
    std::function<void(TFormFollowingProbe&)> before;
  };
  const std::vector<Case> cases{
      {"shown, the focus in the list's search", [](TFormFollowingProbe& f) { f._EditSearch->setFocus(); }},
      {"shown, the focus in a header box",
       [](TFormFollowingProbe& f) {
         QTest::keyClick(f._EditSearch, Qt::Key_Return);
         f.EditVchNo->setFocus();
       }},
      {"a line's cell editor open",
       [](TFormFollowingProbe& f) {
         QTest::keyClick(f._EditSearch, Qt::Key_Return);
         f.cxGrid1->setFocus();
         f.cxGrid1->setCurrentIndex(f.DetailModel()->index(0, static_cast<int>(f.qDetail["Account"].Index())));
         ASSERT_NE(TypeOver(f.cxGrid1, "Petty"), nullptr);
       }},
      {"closed first", [](TFormFollowingProbe& f) { f.reject(); }},
  };
  for (const Case& c : cases) {
    TLateCalls late;
    auto f = std::make_unique<TFormFollowingProbe>(&db, late);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get())) << c.how;
    c.before(*f);
    ASSERT_FALSE(HasFatalFailure()) << c.how;
    f.reset();
    QApplication::processEvents();
    EXPECT_TRUE(late.gone) << c.how;
    EXPECT_EQ(late.count, 0) << c.how;
  }
}

// However the focus leaves a cell of the lines or a header box, its exit is
// told once, with the typed value already taken; a dialog taking the focus for
// a while, or the current cell moved while the grid has not the focus, is no
// leaving.
TEST_F(DetailForm, ACellAndABoxAreLeftOnceHoweverTheFocusLeaves) {
  Voucher("J-1", {{"Cash", 5}, {"Bank", 7}});
  auto form = OpenedInGrid();
  TLineGrid* grid = form->cxGrid1;
  const int amount = AmountColumn(*form);
  std::vector<std::string> left;  // "row:column=amount" of each exit told
  OnCellLeft(form.get(), grid, form->qDetail, [&](const std::string& field) {
    left.push_back(std::to_string(form->qDetail.RecNo() - 1) + ":" + field + "=" +
                   form->qDetail.FieldByName("Amount").AsString());
  });
  int boxLeft = 0;
  OnFieldLeft(form.get(), form->EditVchNo, [&] { ++boxLeft; });
  auto cellCenter = [&](int row, int column) { return grid->visualRect(form->DetailModel()->index(row, column)).center(); };
  struct Case {
    const char* way;
    std::function<void(QWidget* editor)> leave;
    const char* told;  // the exits told; "" for none
  };
  const std::vector<Case> cases = {
      {"Tab", [](QWidget* e) { QTest::keyClick(e, Qt::Key_Tab); }, "0:Amount=42"},
      {"Shift+Tab", [](QWidget* e) { QTest::keyClick(e, Qt::Key_Backtab, Qt::ShiftModifier); }, "0:Amount=42"},
      {"Enter", [](QWidget* e) { QTest::keyClick(e, Qt::Key_Return); }, "0:Amount=42"},
      {"arrow down", [](QWidget* e) { QTest::keyClick(e, Qt::Key_Down); }, "0:Amount=42"},
      {"click on another line's cell",
       [&](QWidget*) { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(1, amount)); },
       "0:Amount=42"},
      {"click on a header box", [&](QWidget*) { QTest::mouseClick(form->EditVchNo, Qt::LeftButton); }, "0:Amount=42"},
      {"a message shown and answered",
       [&](QWidget*) {
         test::TShownBoxes boxes;
         boxes.Expect("Just So", mrOk);
         MessageDlg("Just So", TMsgDlgType::mtInformation, mbOK);
       },
       ""},
      {"the cell moved while the grid has not the focus",
       [&](QWidget*) {
         grid->EndCellEdit(true);
         form->EditVchNo->setFocus();
         QApplication::processEvents();
         left.clear();  // that leaving was by a box click, told above
         grid->setCurrentIndex(form->DetailModel()->index(1, amount));
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    grid->setFocus();
    grid->setCurrentIndex(form->DetailModel()->index(0, amount));
    QApplication::processEvents();
    left.clear();
    QWidget* editor = TypeOver(grid, "42");
    ASSERT_NE(editor, nullptr);
    c.leave(editor);
    QApplication::processEvents();
    std::string told;
    for (const std::string& t : left) told += (told.empty() ? "" : "; ") + t;
    EXPECT_EQ(told, c.told);
  }

  // The header box: each way of leaving it tells once.
  const std::vector<std::pair<const char*, std::function<void()>>> boxWays = {
      {"Tab", [&] { QTest::keyClick(form->EditVchNo, Qt::Key_Tab); }},
      {"Shift+Tab", [&] { QTest::keyClick(form->EditVchNo, Qt::Key_Backtab, Qt::ShiftModifier); }},
      {"Enter", [&] { QTest::keyClick(form->EditVchNo, Qt::Key_Return); }},
      {"click on the lines", [&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCenter(0, amount)); }},
  };
  for (const auto& [way, leave] : boxWays) {
    SCOPED_TRACE(way);
    form->EditVchNo->setFocus();
    QApplication::processEvents();
    boxLeft = 0;
    {
      test::TShownBoxes boxes;
      boxes.Expect("Just So", mrOk);
      MessageDlg("Just So", TMsgDlgType::mtInformation, mbOK);  // no leaving
    }
    ASSERT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == form->EditVchNo; }));
    EXPECT_EQ(boxLeft, 0);
    leave();
    QApplication::processEvents();
    EXPECT_EQ(boxLeft, 1);
  }
  grid->EndCellEdit(false);
  GiveUp(*form);
}

// What a field's handler throws never leaves the event loop: it is told, and
// the line stays as it was before the value was typed.
TEST_F(DetailForm, AFieldHandlerThatFailsIsToldAndTheLineStaysAsItWas) {
  Voucher("J-1", {{"Cash", 5}});
  auto form = OpenedInGrid();
  TLineGrid* grid = form->cxGrid1;
  form->qDetail.FieldByName("Account").OnChange = [&](TField&) {
    form->qDetail.FieldByName("Amount").SetAsFloat(99);
    throw std::runtime_error("Field 'PSFoot' not found");
  };
  std::vector<std::string> exits;
  OnCellLeft(form.get(), grid, form->qDetail, [&](const std::string& field) {
    exits.push_back(field);
    throw std::runtime_error("An exit failed");
  });
  {
    TExpectBoxes boxes;
    boxes.Expect("An exit failed", mrOk);  // the first cell, entered with the lines, is left
    grid->setCurrentIndex(form->DetailModel()->index(0, static_cast<int>(form->qDetail.FieldByName("Account").Index())));
  }
  exits.clear();
  QWidget* editor = TypeOver(grid, "Bank");
  ASSERT_NE(editor, nullptr);
  {
    TExpectBoxes boxes;
    boxes.Expect("Field 'PSFoot' not found", mrOk);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(boxes.Shown().size(), 1u);
  }
  // The value not taken keeps its cell: the cell is not left, what was typed stands in it again.
  EXPECT_TRUE(exits.empty());
  ASSERT_TRUE(test::WaitUntil([&] { return grid->CellEditor() != nullptr; }));
  ASSERT_TRUE(qobject_cast<QLineEdit*>(grid->CellEditor()));
  EXPECT_EQ(qobject_cast<QLineEdit*>(grid->CellEditor())->text(), "Bank");
  EXPECT_EQ(form->qDetail.RecNo(), 1);
  EXPECT_EQ(form->qDetail.FieldByName("Account").AsString(), "Cash");
  EXPECT_EQ(form->qDetail.FieldByName("Amount").AsString(), "5");
  form->qDetail.FieldByName("Account").OnChange = nullptr;
  GiveUp(*form);
}

// Esc in a cell being typed in belongs to the cell: its editor closes and
// the cell shows its value again; nothing asks about the voucher. Esc on the
// line being typed then takes the line back.
TEST_F(DetailForm, EscInAnOpenCellEditorGivesTheCellBackAndEscOnTheLineTakesItBack) {
  Voucher("J-1", {{"Cash", 5}});
  auto form = OpenedInGrid();
  TLineGrid* grid = form->cxGrid1;
  const int account = static_cast<int>(form->qDetail.FieldByName("Account").Index());
  TExpectBoxes boxes;  // not one box
  grid->setCurrentIndex(form->DetailModel()->index(0, AmountColumn(*form)));
  ASSERT_NE(TypeOver(grid, "50"), nullptr);
  test::TUserDriver::Esc();
  EXPECT_EQ(grid->CellEditor(), nullptr);
  EXPECT_TRUE(form->ProcessTabShowing());
  EXPECT_TRUE(grid->hasFocus());
  EXPECT_EQ(form->DetailModel()->index(0, AmountColumn(*form)).data().toString(), "5");
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsBrowse);
  // A new line typed into: Esc in its cell keeps the line, Esc on the line takes it back.
  test::TUserDriver::Press(Qt::Key_Down);
  ASSERT_EQ(form->qDetail.State(), TDataSetState::dsInsert);
  grid->setCurrentIndex(form->DetailModel()->index(1, account));
  ASSERT_NE(TypeOver(grid, "Bank"), nullptr);
  test::TUserDriver::Enter();
  grid->setCurrentIndex(form->DetailModel()->index(1, AmountColumn(*form)));
  ASSERT_NE(TypeOver(grid, "9"), nullptr);
  test::TUserDriver::Esc();
  EXPECT_EQ(form->qDetail.State(), TDataSetState::dsInsert);
  EXPECT_EQ(form->qDetail.FieldByName("Account").AsString(), "Bank");
  EXPECT_EQ(form->qDetail.FieldByName("Amount").AsString(), "");
  test::TUserDriver::Esc();
  EXPECT_EQ(form->qDetail.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(form->qDetail.RecordCount(), 1);
  EXPECT_TRUE(form->ProcessTabShowing());
  boxes.Expect(kSureToAbortChanges, mrOk);
  form->ActBack->trigger();
}

// A value its cell refuses (letters in a figure) is told, and the cell keeps
// the focus with what was typed in it, to be put right; put right, it is taken.
TEST_F(DetailForm, AValueTheCellRefusesKeepsTheFocusInThatCell) {
  Voucher("J-1", {{"Cash", 5}});
  auto form = OpenedInGrid();
  TLineGrid* grid = form->cxGrid1;
  const QModelIndex amount = form->DetailModel()->index(0, AmountColumn(*form));
  grid->setCurrentIndex(amount);
  ASSERT_NE(TypeOver(grid, "abc"), nullptr);
  {
    TExpectBoxes boxes;
    boxes.Expect("", mrOk);  // the conversion's own words
    test::TUserDriver::Enter();
  }
  ASSERT_TRUE(test::WaitUntil([&] { return grid->CellEditor() != nullptr; }));
  EXPECT_EQ(grid->currentIndex(), amount);
  auto* typed = qobject_cast<QLineEdit*>(grid->CellEditor());
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->text(), "abc");
  EXPECT_TRUE(typed->hasFocus());
  EXPECT_EQ(form->qDetail.FieldByName("Amount").AsString(), "5");
  test::TUserDriver::Type("75");
  test::TUserDriver::Enter();
  EXPECT_EQ(form->DetailModel()->index(0, AmountColumn(*form)).data().toString(), "75");
  EXPECT_NE(grid->currentIndex(), amount);
  GiveUp(*form);
}

// The journal with a date in its header, warned outside the year, and lines
// that need an account.
constexpr const char* kOutsideYear = "Date Outside The Year";
constexpr const char* kAccountRequired = "Account Required";

class TFormTestDatedJournal : public TFormTestJournal {
 public:
  explicit TFormTestDatedJournal(TConnection* data) : TFormTestJournal(data) {
    EditDate = new TDBDateEdit(qMain, "TrDate", false, cxGroupBox3);
    EditDate->setObjectName("EditDate");
    EditDate->move(EditVchNo->width() + 20, 0);
    setTabOrder(EditVchNo, EditDate);
    setTabOrder(EditDate, cxGrid1);
    WarnDateOutsideYear(this, EditDate, kOutsideYear,
                        [this] { return qMain.Active() && qMain.State() != TDataSetState::dsBrowse; });
    qDetail.BeforePost = [this](TDataSet&) {
      if (qDetail.FieldByName("Account").AsString().empty()) StopWithMessage(kAccountRequired);
    };
  }
  TDBDateEdit* EditDate;
};

// The journal above opened on its first voucher, with what its cells and
// header fields tell as they are left: "line:field" for a cell (the line the
// dataset stands on while it is told), "box" and "date" for the header's fields.
struct TLeavingProbe {
  explicit TLeavingProbe(TConnection* db) : form(std::make_unique<TFormTestDatedJournal>(db)) {
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->_EditSearch, Qt::Key_Return);
    EXPECT_TRUE(form->ProcessTabShowing());
    grid = form->cxGrid1;
    TQuery& lines = form->qDetail;
    OnCellLeft(form.get(), grid, lines, [this, &lines](const std::string& field) {
      const int line = lines.State() == TDataSetState::dsInsert ? lines.RecordCount() : lines.RecNo() - 1;
      told.push_back(std::to_string(line) + ":" + field);
      if (!dialogOnLeaving) return;
      // A dialog of the line, as a bill's line opens one, closed by Esc.
      QDialog dialog(form.get());
      test::WhenDialogShows([](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
      dialog.exec();
      grid->FocusBackFromDialog();
    });
    OnFieldLeft(form.get(), form->EditVchNo, [this] { told.push_back("box"); });
    OnFieldLeft(form.get(), form->EditDate, [this] { told.push_back("date"); });
  }
  ~TLeavingProbe() {
    grid->EndCellEdit(false);
    TExpectBoxes boxes;
    if (form->qMain.State() != TDataSetState::dsBrowse) boxes.Expect(kSureToAbortChanges, mrOk);
    form->ActBack->trigger();
  }
  int Column(const char* field) { return static_cast<int>(form->qDetail.FieldByName(field).Index()); }
  QModelIndex Cell(int row, const char* field) { return form->DetailModel()->index(row, Column(field)); }
  QPoint CellCenter(int row, const char* field) { return grid->visualRect(Cell(row, field)).center(); }
  void Click(int row, const char* field) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCenter(row, field));
  }
  // The lines' cell at (row, field), its editor open with text typed over when text is given.
  void InCell(int row, const char* field, const QString& text) {
    grid->setFocus();
    grid->setCurrentIndex(Cell(row, field));
    QApplication::processEvents();
    if (!text.isEmpty()) {
      EXPECT_NE(TypeOverCell(grid, text), nullptr);
    }
  }
  // A third line being typed (its account when given, then its amount), the cursor on its amount.
  void TypingThirdLine(const QString& account) {
    InCell(1, "Amount", "");
    QTest::keyClick(grid, Qt::Key_Down);  // past the last line a new line starts
    QApplication::processEvents();
    EXPECT_EQ(form->qDetail.State(), TDataSetState::dsInsert);
    if (!account.isEmpty()) InCell(2, "Account", account);
    InCell(2, "Amount", "9");
  }
  // The focus on the date, which shows date, on its last part.
  void OnTheDate(const QDate& date) {
    grid->setCurrentIndex(Cell(0, "Amount"));
    form->EditDate->setFocus();
    form->EditDate->setDate(date);
    form->EditDate->setCurrentSectionIndex(form->EditDate->sectionCount() - 1);
    QApplication::processEvents();
  }
  bool InGrid() const {
    QWidget* f = QApplication::focusWidget();
    return f && (f == grid || grid->isAncestorOf(f));
  }
  bool OnDate() const {
    QWidget* f = QApplication::focusWidget();
    return f && (f == form->EditDate || form->EditDate->isAncestorOf(f));
  }
  bool OnBox() const { return QApplication::focusWidget() == form->EditVchNo; }
  std::unique_ptr<TFormTestDatedJournal> form;
  TLineGrid* grid = nullptr;
  std::vector<std::string> told;
  bool dialogOnLeaving = false;
};

// The ways a field is left and the ways it is not, with every box a real
// modal window that takes the focus from the form and gives it back: a cell of
// the lines, a header box and the date each tell their leaving once for a
// real leaving, with the cell's line the current one, and the focus ends where
// the user sent it; a message, a line that refuses to be left and a date
// outside the year leave nothing.
TEST_F(DetailForm, OnlyARealLeavingOfACellOrABoxIsTold) {
  const QDate start = FinYearStart, end = FinYearEnd;
  FinYearStart = QDate(2024, 4, 1);
  FinYearEnd = QDate(2025, 3, 31);
  Voucher("J-1", {{"Cash", 5}, {"Bank", 7}});
  db.ExecSQL("UPDATE trn_Jrnl SET TrDate = '2024-10-15'");
  const QDate outside(2025, 4, 1), inside(2024, 10, 15);
  using P = TLeavingProbe;
  struct Case {
    const char* way;
    std::function<void(P&)> start;
    std::function<void(P&)> act;  // the boxes answered as they show
    const char* told;             // "; " between
    std::function<bool(P&)> focusEnds;
    std::vector<const char*> boxes = {};
  };
  auto inGrid = [](P& p) { return p.InGrid(); };
  auto onDate = [](P& p) { return p.OnDate(); };
  auto onBox = [](P& p) { return p.OnBox(); };
  const std::vector<Case> cases = {
      // Left.
      {"Tab from a cell", [](P& p) { p.InCell(0, "Amount", "42"); }, [](P&) { test::PressKey(Qt::Key_Tab); },
       "0:Amount", inGrid},
      {"a click on the header's box from a cell", [](P& p) { p.InCell(0, "Amount", "42"); },
       [](P& p) { QTest::mouseClick(p.form->EditVchNo, Qt::LeftButton); }, "0:Amount", onBox},
      {"a click on the header's box from a cell whose leaving opens a dialog",
       [](P& p) {
         p.InCell(0, "Amount", "42");
         p.dialogOnLeaving = true;
       },
       [](P& p) { QTest::mouseClick(p.form->EditVchNo, Qt::LeftButton); }, "0:Amount", onBox},
      {"a click on the first line's cell from the line being typed, then Enter",
       [](P& p) { p.TypingThirdLine("Petty"); },
       [](P& p) {
         p.Click(0, "Account");
         QApplication::processEvents();
         test::PressKey(Qt::Key_Return);
       },
       "2:Amount; 0:Account", inGrid},
      {"Tab from a date in the year", [&](P& p) { p.OnTheDate(inside); }, [](P&) { test::PressKey(Qt::Key_Tab); },
       "date", inGrid},
      {"a click on the lines from the header's box", [](P& p) { p.form->EditVchNo->setFocus(); },
       [](P& p) { p.Click(1, "Amount"); }, "box", inGrid},
      // Not left.
      {"a message shown and answered in a cell", [](P& p) { p.InCell(0, "Amount", ""); },
       [](P&) { MessageDlg("Just So", TMsgDlgType::mtInformation, mbOK); }, "", inGrid, {"Just So"}},
      {"a message shown and answered in the header's box", [](P& p) { p.form->EditVchNo->setFocus(); },
       [](P&) { MessageDlg("Just So", TMsgDlgType::mtInformation, mbOK); }, "", onBox, {"Just So"}},
      {"a click on another line's cell from a line that refuses to be left", [](P& p) { p.TypingThirdLine(""); },
       [](P& p) {
         p.Click(0, "Account");
         EXPECT_TRUE(test::WaitUntil([&] { return p.grid->currentIndex() == p.Cell(2, "Amount"); }));
         test::PressKey(Qt::Key_Backtab, Qt::ShiftModifier);  // the cell gone back to is left as any other
       },
       "2:Amount; 2:Amount", inGrid, {kAccountRequired}},
      {"Tab from a date outside the year into the lines", [&](P& p) { p.OnTheDate(outside); },
       [](P&) { test::PressKey(Qt::Key_Tab); }, "", onDate, {kOutsideYear}},
      {"a click on the header's box from a date outside the year", [&](P& p) { p.OnTheDate(outside); },
       [](P& p) { QTest::mouseClick(p.form->EditVchNo, Qt::LeftButton); }, "", onDate, {kOutsideYear}},
      {"a click on a line's cell from a date outside the year", [&](P& p) { p.OnTheDate(outside); },
       [](P& p) { p.Click(1, "Amount"); }, "", onDate, {kOutsideYear}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    TLeavingProbe p(&db);
    c.start(p);
    QApplication::processEvents();
    p.told.clear();
    {
      test::TShownBoxes boxes;
      for (const char* text : c.boxes) boxes.Expect(text, mrOk);
      c.act(p);
      EXPECT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));
      QApplication::processEvents();
    }
    std::string told;
    for (const std::string& t : p.told) told += (told.empty() ? "" : "; ") + t;
    EXPECT_EQ(told, c.told);
    EXPECT_TRUE(test::WaitUntil([&] { return c.focusEnds(p); }))
        << "the focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    p.dialogOnLeaving = false;
    p.form->EditDate->setDate(inside);
  }
  FinYearStart = start;
  FinYearEnd = end;
}

}  // namespace
}  // namespace tarn
