// The design dialog driven from the keyboard: the field chooser, the list
// keys and the two field dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "flexreports/FR_DesignForms.h"
#include "flexreports/FlexReportFixture.h"
#include "flexreports/FlexDialogTestSupport.h"

namespace tarn {
namespace {

class FlexDesignForms : public test::TFlexReportFixture {
 protected:
  static void Show(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  static void Focus(TFormFR_Setup_Design& d, QWidget* grid) {
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    grid->setFocus();
    ASSERT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == grid; }));
  }
  // Presses Insert on the grid and ticks the chooser's items of these labels, then Esc.
  void Choose(TFormFR_Setup_Design& d, QWidget* grid, const std::vector<QString>& labels, bool shoot = false) {
    bool done = false;
    test::WhenDialogShows("FormFR_ColumnList", [&](QWidget* w) {
      auto* chooser = qobject_cast<TFormFR_ColumnList*>(w);
      ASSERT_NE(chooser, nullptr);
      test::TickFields(*chooser, labels);
      if (shoot) test::SaveScreen(chooser, "TFormFR_ColumnList");
      test::PressKey(Qt::Key_Escape);
      done = true;
    });
    Focus(d, grid);
    test::PressKey(Qt::Key_Insert);
    ASSERT_TRUE(test::WaitUntil([&] { return done && QApplication::activeModalWidget() == nullptr; }));
  }
  std::string List(const char* seq) {
    return test::RowsText(System(), std::string("SELECT DisplayLabel, ") + seq + ", IFNULL(IsGroupTotal, '') FROM flx_Detail "
                                    "WHERE ParentID = " + std::to_string(report) + " AND " + seq + " > 0 ORDER BY " + seq);
  }
};

TEST_F(FlexDesignForms, TheListsAreMadeAndOrderedFromTheKeyboard) {
  TFormFR_Setup_Design d(nullptr, report);
  Show(d);
  EXPECT_EQ(d.windowTitle(), "Flexible Report Design");
  EXPECT_TRUE(d.Groups.add->isEnabled());
  EXPECT_FALSE(d.Groups.del->isEnabled());
  EXPECT_FALSE(d.Groups.edit->isEnabled());
  // Insert on the empty group list, two ticked, Esc: places 1 and 2, each with its total.
  Choose(d, d.Groups.grid, {"Bill Month", "Party"}, true);
  // The chooser adds in its own order, the table's.
  EXPECT_EQ(List("SeqGroup"), "Bill Month|1|Yes; Party|2|Yes");
  // Delete on place 1; the next one added takes place 3.
  Focus(d, d.Groups.grid);
  d.Groups.grid->setCurrentIndex(d.Groups.model->index(0, 2));
  test::PressKey(Qt::Key_Delete);
  EXPECT_EQ(List("SeqGroup"), "Party|2|Yes");
  Choose(d, d.Groups.grid, {"State"});
  EXPECT_EQ(List("SeqGroup"), "Party|2|Yes; State|3|Yes");
  // Keypad +: the second up swaps with the first; the first up changes nothing.
  Focus(d, d.Groups.grid);
  d.Groups.grid->setCurrentIndex(d.Groups.model->index(1, 2));
  test::PressKey(Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(List("SeqGroup"), "State|2|Yes; Party|3|Yes");
  EXPECT_EQ(d.Groups.grid->currentIndex().row(), 0);
  EXPECT_FALSE(d.Groups.up->isEnabled());
  test::PressKey(Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(List("SeqGroup"), "State|2|Yes; Party|3|Yes");
  test::PressKey(Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_EQ(List("SeqGroup"), "Party|2|Yes; State|3|Yes");
  // A group field added as a column loses its group total.
  Choose(d, d.Columns.grid, {"Bill No.", "State", "Net Amount"});
  EXPECT_EQ(List("SeqColumn"), "Bill No.|1|; State|2|; Net Amount|3|");
  test::SaveScreen(&d, "TFormFR_Setup_Design");
}

TEST_F(FlexDesignForms, TheFieldDialogsEnableTheirControlsAsTheirChoicesSay) {
  System().Execute("UPDATE flx_Detail SET InColumn = 1, SeqColumn = 1, IsColumnFormula = 'No', FormulaColumn1 = 'Gross Amount', "
                   "FormulaOperator1 = '+', IsTotal = 'No', IsTotalRound = 'Yes' WHERE ParentID = :p AND FldName = 'Net'",
                   {{":p", report}});
  System().Execute("UPDATE flx_Detail SET InGroup = 1, SeqGroup = 1 WHERE ParentID = :p AND FldName = 'BillMonth'",
                   {{":p", report}});
  TFormFR_Setup_Design d(nullptr, report);
  Show(d);
  // F2 on the group list: the group field's dialog.
  bool done = false;
  test::WhenDialogShows("FormFR_Setup_GroupBand", [&](QWidget* w) {
    auto* band = qobject_cast<TFormFR_Setup_GroupBand*>(w);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->Boxes.Box<QLineEdit>("EditFldName")->text(), "BillMonth");
    EXPECT_TRUE(band->Boxes.Box<QLineEdit>("EditFldName")->isReadOnly());
    test::SaveScreen(band, "TFormFR_Setup_GroupBand");
    test::PressKey(Qt::Key_End);
    test::TypeText(QApplication::focusWidget(), " of bill");
    test::PressKey(Qt::Key_Escape);
    done = true;
  });
  Focus(d, d.Groups.grid);
  test::PressKey(Qt::Key_F2);
  ASSERT_TRUE(test::WaitUntil([&] { return done && QApplication::activeModalWidget() == nullptr; }));
  EXPECT_EQ(test::RowsText(System(), "SELECT Caption1 FROM flx_Detail WHERE ParentID = " + std::to_string(report) +
                                         " AND FldName = 'BillMonth'"),
            "Bill Month of bill");

  // F2 on the column list: with no formula the formula controls cannot change but keep their values.
  done = false;
  test::TExpectBoxes boxes;
  test::WhenDialogShows("FormFR_Setup_DataBand", [&](QWidget* w) {
    auto* band = qobject_cast<TFormFR_Setup_DataBand*>(w);
    ASSERT_NE(band, nullptr);
    auto* operand = band->Boxes.Box<QComboBox>("cmbFormulaColumn1");
    EXPECT_FALSE(operand->isEnabled());
    EXPECT_EQ(operand->currentText(), "Gross Amount");
    EXPECT_FALSE(band->Boxes.Box<QWidget>("cmbDisplayDataOn")->isEnabled());
    EXPECT_FALSE(band->Boxes.Box<QWidget>("cmbIsTotalRound")->isEnabled());
    EXPECT_EQ(band->Boxes.Box<QLabel>("lblFldType")->text(), "Number");  // not "ftFloat"
    test::SaveScreen(band, "TFormFR_Setup_DataBand");
    // "Yes" enables them at once.
    auto* formula = band->Boxes.Box<QComboBox>("cmbIsColumnFormula");
    formula->setFocus();
    ASSERT_TRUE(test::WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    test::PressKey(Qt::Key_Up);
    test::PressKey(Qt::Key_Return);
    ASSERT_TRUE(test::WaitUntil([&] { return formula->currentText() == "Yes"; }));
    EXPECT_TRUE(operand->isEnabled());
    EXPECT_EQ(operand->currentText(), "Gross Amount");
    // A display format the formatter refuses keeps the dialog open.
    auto* format = band->Boxes.Box<QLineEdit>("EditDisplayFormat");
    format->setFocus();
    format->selectAll();
    test::TypeText(format, "0.0.0");
    boxes.Expect("Display Format 0.0.0 can not be used for this field");
    test::PressKey(Qt::Key_Escape);
    EXPECT_TRUE(band->isVisible());
    format->selectAll();
    test::TypeText(format, "0.00");
    test::PressKey(Qt::Key_Escape);
    done = true;
  });
  Focus(d, d.Columns.grid);
  test::PressKey(Qt::Key_F2);
  ASSERT_TRUE(test::WaitUntil([&] { return done && QApplication::activeModalWidget() == nullptr; }));
  EXPECT_EQ(test::RowsText(System(), "SELECT IsColumnFormula, FormulaColumn1, DisplayFormat, IsTotalRound FROM flx_Detail "
                                     "WHERE ParentID = " + std::to_string(report) + " AND FldName = 'Net'"),
            "Yes|Gross Amount|0.00|Yes");
}

}  // namespace
}  // namespace tarn
