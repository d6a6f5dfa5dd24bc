#include "framework/_CustomPlainDialogNewForm.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "platform/Application.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

// A report dialog as a derived form builds one: a few fields, a grid, a ledger
// lookup, a period list that drops down when entered and a read-only detail field.
class TFormTestReportDialog : public T_FormCustomPlainDialogNew {
 public:
  TFormTestReportDialog() {
    setWindowTitle("Ledger Report");
    auto* layout = new QVBoxLayout(cxGroupBox1);
    EditFrom = new QLineEdit(cxGroupBox1);
    EditTo = new QLineEdit(cxGroupBox1);
    GrpParty = new QGroupBox("One party only", cxGroupBox1);
    GrpParty->setCheckable(true);
    EditParty = new QLineEdit(GrpParty);
    (new QVBoxLayout(GrpParty))->addWidget(EditParty);
    Rates.setRowCount(3);
    Rates.setColumnCount(2);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 2; ++c) Rates.setItem(r, c, new QStandardItem(QString::number(r * 10 + c)));
    GridRates = new QTableView(cxGroupBox1);
    GridRates->setModel(&Rates);
    GridRates->setCurrentIndex(Rates.index(0, 0));
    CmbLedger = new QComboBox(cxGroupBox1);
    CmbLedger->addItems({"Cash", "Bank", "Sales"});
    MarkLookupCombo(CmbLedger);
    CmbPeriod = new QComboBox(cxGroupBox1);
    CmbPeriod->addItems({"Monthly", "Quarterly", "Yearly"});
    _CmbBox_OnEnter(CmbPeriod);
    EditDetail = new QLineEdit(cxGroupBox1);
    _Edit_KeyPress(EditDetail);
    for (QWidget* w : {static_cast<QWidget*>(EditFrom), static_cast<QWidget*>(EditTo),
                       static_cast<QWidget*>(GrpParty), static_cast<QWidget*>(GridRates),
                       static_cast<QWidget*>(CmbLedger), static_cast<QWidget*>(CmbPeriod),
                       static_cast<QWidget*>(EditDetail)})
      layout->addWidget(w);
  }
  QLineEdit* EditFrom;
  QLineEdit* EditTo;
  QGroupBox* GrpParty;
  QLineEdit* EditParty;
  QStandardItemModel Rates;
  QTableView* GridRates;
  QComboBox* CmbLedger;
  QComboBox* CmbPeriod;
  QLineEdit* EditDetail;
  int shows = 0;

 protected:
  void showEvent(QShowEvent* event) override {
    ++shows;
    T_FormCustomPlainDialogNew::showEvent(event);
  }
};

// Presses a key where the keyboard sends it: into a dropped-down list, else to
// the focused control. No events are processed in between, as when the user
// types ahead of the program.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  if (QWidget* popup = QApplication::activePopupWidget()) target = popup->focusWidget() ? popup->focusWidget() : popup;
  ASSERT_NE(target, nullptr) << "no control has the keyboard";
  QTest::keyClick(target, key, modifiers);
}

bool ListDroppedDown(QComboBox* combo) { return combo->view()->isVisible(); }

class PlainDialog : public ::testing::Test {
 protected:
  void TearDown() override {
    SetCalculatorLauncher(nullptr);
    ResetTerminateRequest();
  }
  // A shown, active dialog with the focus in its first field.
  static std::unique_ptr<TFormTestReportDialog> Form() {
    auto f = std::make_unique<TFormTestReportDialog>();
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    Focus(f->EditFrom);
    return f;
  }
  static void Focus(QWidget* control) {
    control->setFocus();
    EXPECT_TRUE(control->hasFocus());
  }
};

TEST_F(PlainDialog, EnterMovesOneFieldOnAndCtrlEnterBackAndTheFieldStillGetsIt) {
  auto f = Form();
  QSignalSpy fromReturn(f->EditFrom, &QLineEdit::returnPressed);
  QSignalSpy partyReturn(f->EditParty, &QLineEdit::returnPressed);
  QSignalSpy finished(f.get(), &QDialog::finished);

  Press(Qt::Key_Return);
  EXPECT_TRUE(f->EditTo->hasFocus());  // exactly one field, though the key travels on to the dialog
  EXPECT_EQ(fromReturn.count(), 1);
  Press(Qt::Key_Enter);  // the keypad Enter too
  EXPECT_TRUE(f->GrpParty->hasFocus());
  Press(Qt::Key_Return);
  EXPECT_TRUE(f->EditParty->hasFocus());
  Press(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_TRUE(f->GrpParty->hasFocus());
  EXPECT_EQ(partyReturn.count(), 1);
  Press(Qt::Key_Return, Qt::ControlModifier);
  Press(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_TRUE(f->EditFrom->hasFocus());
  EXPECT_EQ(fromReturn.count(), 1);

  // A key on the group right after one its field used is a key of its own.
  Focus(f->EditParty);
  Press(Qt::Key_X);
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_TRUE(f->GrpParty->hasFocus());
  Press(Qt::Key_Return);
  EXPECT_TRUE(f->EditParty->hasFocus());
  Press(Qt::Key_Return);
  EXPECT_TRUE(f->GridRates->hasFocus());  // on from the last field into the grid
  EXPECT_EQ(f->EditParty->text(), "x");
  EXPECT_EQ(finished.count(), 0);
  EXPECT_TRUE(f->isVisible());
}

TEST_F(PlainDialog, EnterIsLeftToTheGridAndTheLookupCombo) {
  auto f = Form();
  Focus(f->GridRates);
  QSignalSpy activated(f->GridRates, &QAbstractItemView::activated);
  Press(Qt::Key_Return);
  EXPECT_TRUE(f->GridRates->hasFocus());
  EXPECT_EQ(activated.count(), 1);  // the grid had its Enter

  // A cell being edited: Enter commits it and the focus stays in the grid.
  Press(Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, f->GridRates);
  ASSERT_TRUE(f->GridRates->isAncestorOf(editor));
  Press(Qt::Key_A);
  Press(Qt::Key_Return);
  QApplication::processEvents();  // the grid commits the cell from its queue
  EXPECT_EQ(f->Rates.item(0, 0)->text(), "a");
  EXPECT_TRUE(f->GridRates->hasFocus());

  f->CmbLedger->setFocus();
  Press(Qt::Key_Return);
  EXPECT_TRUE(f->CmbLedger->hasFocus());
  EXPECT_TRUE(f->isVisible());
}

struct TCloseCase {
  const char* name;
  std::function<void(TFormTestReportDialog&)> before;  // what the user did first
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

TEST_F(PlainDialog, EscAndAltCCloseTheDialogAsCancelled) {
  const auto inGrid = [](TFormTestReportDialog& f) { Focus(f.GridRates); };
  const auto editCell = [](TFormTestReportDialog& f) {
    Focus(f.GridRates);
    Press(Qt::Key_F2);
    Press(Qt::Key_5);
    Press(Qt::Key_Return);
    QApplication::processEvents();  // the grid commits the cell from its queue
    EXPECT_EQ(f.Rates.item(0, 0)->text(), "5");
  };
  const auto listClosed = [](TFormTestReportDialog& f) {
    Focus(f.CmbLedger);
    f.CmbLedger->showPopup();
    Press(Qt::Key_Escape);
    EXPECT_FALSE(ListDroppedDown(f.CmbLedger));
  };
  const auto groupAfterField = [](TFormTestReportDialog& f) {
    Focus(f.EditParty);
    Press(Qt::Key_X);
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(f.GrpParty->hasFocus());
  };
  const TCloseCase cases[] = {
      {"Esc in an edit", nullptr, Qt::Key_Escape, Qt::NoModifier},
      {"Alt+C in an edit", nullptr, Qt::Key_C, Qt::AltModifier},
      {"Esc in the grid", inGrid, Qt::Key_Escape, Qt::NoModifier},
      {"Esc after a cell edit", editCell, Qt::Key_Escape, Qt::NoModifier},
      {"Alt+C in the grid", inGrid, Qt::Key_C, Qt::AltModifier},
      {"Esc after a list was closed", listClosed, Qt::Key_Escape, Qt::NoModifier},
      {"Esc on a group after a key in its field", groupAfterField, Qt::Key_Escape, Qt::NoModifier},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = Form();
    QSignalSpy finished(f.get(), &QDialog::finished);
    if (c.before) c.before(*f);
    ASSERT_EQ(finished.count(), 0);
    Press(c.key, c.modifiers);
    EXPECT_FALSE(f->isVisible());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Rejected);
  }
}

// Esc in a cell being edited belongs to the cell: the editor closes with the
// cell's own value and the dialog stays; Esc in the grid then closes it.
TEST_F(PlainDialog, EscInAnOpenCellEditorClosesTheEditorNotTheDialog) {
  auto f = Form();
  Focus(f->GridRates);
  QSignalSpy finished(f.get(), &QDialog::finished);
  Press(Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  ASSERT_TRUE(editor && f->GridRates->isAncestorOf(editor));
  Press(Qt::Key_7);
  Press(Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(finished.count(), 0);
  EXPECT_EQ(f->Rates.item(0, 0)->text(), "0");
  EXPECT_TRUE(f->GridRates->hasFocus());
  Press(Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(finished.count(), 1);
}

// Every combo box of a dialog drops its list as it is entered, not only those
// the dialog names.
TEST_F(PlainDialog, EveryComboOfTheDialogDropsItsListOnEntry) {
  auto f = Form();
  Focus(f->CmbLedger);
  EXPECT_TRUE(test::WaitUntil([&] { return ListDroppedDown(f->CmbLedger); }));
  Press(Qt::Key_Escape);
  EXPECT_FALSE(ListDroppedDown(f->CmbLedger));
  EXPECT_TRUE(f->isVisible());
}

TEST_F(PlainDialog, EscOrEnterInADroppedDownListStaysInTheList) {
  auto f = Form();
  Focus(f->CmbLedger);
  QSignalSpy finished(f.get(), &QDialog::finished);
  f->CmbLedger->showPopup();
  ASSERT_TRUE(ListDroppedDown(f->CmbLedger));
  Press(Qt::Key_Escape);
  EXPECT_FALSE(ListDroppedDown(f->CmbLedger));
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->CmbLedger->currentIndex(), 0);

  // Enter chooses in the list; the focus does not move on.
  f->CmbLedger->showPopup();
  ASSERT_TRUE(ListDroppedDown(f->CmbLedger));
  Press(Qt::Key_Down);
  Press(Qt::Key_Return);
  EXPECT_FALSE(ListDroppedDown(f->CmbLedger));
  EXPECT_EQ(f->CmbLedger->currentText(), "Bank");
  EXPECT_TRUE(f->CmbLedger->hasFocus());
  EXPECT_EQ(finished.count(), 0);
  EXPECT_TRUE(f->isVisible());
}

TEST_F(PlainDialog, EnteringTheDropDownComboDropsItsListOnce) {
  auto f = Form();
  Focus(f->CmbLedger);
  EXPECT_FALSE(ListDroppedDown(f->CmbPeriod));
  Press(Qt::Key_Tab);
  ASSERT_TRUE(f->CmbPeriod->hasFocus());
  QApplication::processEvents();
  ASSERT_TRUE(ListDroppedDown(f->CmbPeriod));
  EXPECT_FALSE(ListDroppedDown(f->CmbLedger));

  // Closing the list gives the focus back to the combo: that is no new entry.
  Press(Qt::Key_Down);
  Press(Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(ListDroppedDown(f->CmbPeriod));
  EXPECT_EQ(f->CmbPeriod->currentText(), "Quarterly");
  EXPECT_TRUE(f->CmbPeriod->hasFocus());
  f->CmbPeriod->showPopup();
  Press(Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(ListDroppedDown(f->CmbPeriod));
  EXPECT_TRUE(f->isVisible());

  // Another window and back: the combo was never left.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  QApplication::processEvents();
  EXPECT_TRUE(f->CmbPeriod->hasFocus());
  EXPECT_FALSE(ListDroppedDown(f->CmbPeriod));

  // Left and entered again, it drops again; passed through at once, it does not.
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_TRUE(f->CmbLedger->hasFocus());
  QApplication::processEvents();
  EXPECT_FALSE(ListDroppedDown(f->CmbPeriod));
  Press(Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_TRUE(ListDroppedDown(f->CmbPeriod));
  Press(Qt::Key_Escape);
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_TRUE(f->EditDetail->hasFocus());
  EXPECT_FALSE(ListDroppedDown(f->CmbPeriod));
  EXPECT_TRUE(f->isVisible());

  // A dialog that opens in the combo has entered it.
  TFormTestReportDialog opening;
  opening.CmbPeriod->setFocus();
  opening.show();
  opening.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&opening));
  QApplication::processEvents();
  EXPECT_TRUE(ListDroppedDown(opening.CmbPeriod));
}

TEST_F(PlainDialog, F9RunsTheCalculatorOnceFromAnyControl) {
  auto f = Form();
  Press(Qt::Key_F9);  // no calculator yet: nothing happens
  int runs = 0;
  SetCalculatorLauncher([&runs] { ++runs; });
  Press(Qt::Key_F9);
  EXPECT_EQ(runs, 1);
  f->GridRates->setFocus();
  Press(Qt::Key_F9);
  EXPECT_EQ(runs, 2);
  f->CmbLedger->setFocus();
  Press(Qt::Key_F9);
  EXPECT_EQ(runs, 3);
  EXPECT_TRUE(f->isVisible());
}

TEST_F(PlainDialog, TypingInTheDetailFieldTellsHowToEnterADetail) {
  auto f = Form();
  Focus(f->EditDetail);
  EXPECT_TRUE(f->EditDetail->isReadOnly());
  {
    TExpectBoxes boxes;
    boxes.Expect(kPressInsertText).Expect(kPressInsertText);
    Press(Qt::Key_A);
    Press(Qt::Key_7);
    EXPECT_EQ(boxes.Shown().size(), 2u);
  }
  EXPECT_EQ(f->EditDetail->text(), "");
  {
    TExpectBoxes boxes;  // none of these tells anything
    Press(Qt::Key_Left);
    Press(Qt::Key_Return);
    EXPECT_FALSE(f->EditDetail->hasFocus());
    f->EditDetail->setFocus();
    Press(Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
  }
}

TEST_F(PlainDialog, ShowModalRunsUntilClosedButNotAfterTheEndOfTheProgramIsAsked) {
  TFormTestReportDialog f;
  bool activeInside = false;
  QTimer::singleShot(0, &f, [&] {
    activeInside = QTest::qWaitForWindowActive(&f);
    Press(Qt::Key_Escape);
  });
  QTimer fallback;  // ends a loop the dialog failed to end
  fallback.setSingleShot(true);
  QObject::connect(&fallback, &QTimer::timeout, &f, [&f] { f.done(QDialog::Accepted); });
  fallback.start(5000);
  EXPECT_EQ(f.ShowModal(), QDialog::Rejected);
  EXPECT_TRUE(activeInside);
  EXPECT_EQ(f.shows, 1);

  RequestTerminate();
  fallback.start(2000);
  EXPECT_EQ(f.ShowModal(), QDialog::Rejected);
  fallback.stop();
  EXPECT_EQ(f.shows, 1);  // never shown
  EXPECT_FALSE(f.isVisible());
  ResetTerminateRequest();
}

}  // namespace
}  // namespace tarn
