/*
 * Drives the monthly, quarterly and yearly screens with key presses and reads back their widgets,
 * dates and tree. The fixture sets the firm's details, and each test sets the year with
 * OpenYearGlobals before it builds a form, because the base constructor copies firm and year into
 * the status bar. AddSections fills the tree and TreeText turns it back into one string to
 * compare. Keys and focus need an active window, so Show comes before them.
 */
#include "framework/_CustomTreeDialogForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "framework/GlobalVarUnit.h"
#include "framework/_CustomTreeDialogMonthlyForm.h"
#include "framework/_CustomTreeDialogQuarterlyForm.h"
#include "framework/_CustomTreeDialogYearlyForm.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

using test::PressKey;

// The sections of a return, as a derived screen adds them.
void AddSections(T_FormCustomTreeDialog& f) {
  // Two top-level rows, one with children and one without, so both the category color and the
  // plain one can be checked.
  f.AddTreeRow(1, -1, "4", "4. Taxable outward supplies", "");
  f.AddTreeRow(2, 1, "4A", "4A. B2B invoices", "12 invoices");
  f.AddTreeRow(3, 1, "4B", "4B. Reverse charge", "");
  f.AddTreeRow(4, -1, "12", "12. HSN summary", "5 rows");
}

// The tree as the user reads it: "description[remarks]" with ">" for a child.
std::string TreeText(const T_FormCustomTreeDialog& f) {
  // Reads two levels only; a grandchild would not appear in the text.
  std::string out;
  const QStandardItemModel& m = f.treeModel;
  for (int r = 0; r < m.rowCount(); ++r) {
    const QStandardItem* top = m.item(r, 0);
    out += (out.empty() ? "" : "; ") + top->text().toStdString() + "[" + m.item(r, 1)->text().toStdString() + "]";
    // Child rows hang on the first column's item, and their remarks are its children in column 1.
    for (int c = 0; c < top->rowCount(); ++c)
      out += "; >" + top->child(c, 0)->text().toStdString() + "[" + top->child(c, 1)->text().toStdString() + "]";
  }
  return out;
}

class ReturnScreens : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first, so the firm details set below are the ones the forms see.
    TFirmYearFixture::SetUp();
    CurrentFirmName = "Shree Traders";
    FirmPAN = "ABCDE1234F";
    FirmGSTIN = "24ABCDE1234F1Z5";
  }
  void OpenYearGlobals(int fromYear) {
    // Takes the first calendar year: 2018 stands for 2018-2019.
    CurrentFromYear = fromYear;
    CurrentToYear = fromYear + 1;
  }
  template <class TForm>
  static void Show(TForm& f) {
    f.show();
    f.activateWindow();
    // A widget reports the focus only in the active window, so the hasFocus checks depend on this
    // wait. ASSERT_TRUE returns from the function it is in, which is why this one is void.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  static std::string Period(const QDate& from, const QDate& to) {
    return from.toString("dd/MM/yyyy").toStdString() + "-" + to.toString("dd/MM/yyyy").toStdString();
  }
};

TEST_F(ReturnScreens, MonthlyScreenPicksAMonthLocksItWhileTheTreeShowsAndEscUnlocksThenCloses) {
  OpenYearGlobals(2018);
  // The date lies in January 2019 and the screen is expected to open on the month before, December
  // 2018.
  T_FormCustomTreeDialogMonthly f(nullptr, "M", QDate(2019, 1, 15));
  f.setWindowTitle("GSTR-1 (Monthly)");
  AddSections(f);
  Show(f);
  EXPECT_EQ(f.cxLabel19->text(), "Month :");
  ASSERT_EQ(f._CmbMonth->count(), 12);  // the months of the data file
  EXPECT_EQ(f._CmbMonth->currentText(), "December");
  EXPECT_EQ(f.PeriodNo, 12);
  EXPECT_EQ(f._EditYear->text(), "2018");
  EXPECT_EQ(Period(f.FromDate, f.ToDate), "01/12/2018-31/12/2018");
  EXPECT_FALSE(f._GrpBoxMiddle->isVisible());
  EXPECT_FALSE(f.ActCancel->isEnabled());
  EXPECT_EQ(f.cxButton3->text(), "JSON Export");

  // The next month lies in the year's second calendar year.
  f._CmbMonth->setFocus();
  // The item data is the calendar month's number, so 2 finds February, which ends on the 28th in
  // 2019.
  f._CmbMonth->setCurrentIndex(f._CmbMonth->findData(2));
  EXPECT_EQ(f._EditYear->text(), "2019");
  EXPECT_EQ(Period(f.FromDate, f.ToDate), "01/02/2019-28/02/2019");

  PressKey(Qt::Key_G, Qt::AltModifier);  // the button's access letter clicks it a moment later
  ASSERT_TRUE(test::WaitUntil([&] { return f.PeriodLocked(); }));
  EXPECT_TRUE(f._GrpBoxMiddle->isVisible());
  EXPECT_TRUE(f._TreeList->hasFocus());
  EXPECT_FALSE(f._CmbMonth->isEnabled());
  EXPECT_TRUE(f.btnCancel->isEnabled());
  EXPECT_FALSE(f.btnGo->isEnabled());
  EXPECT_EQ(TreeText(f), "4. Taxable outward supplies[]; >4A. B2B invoices[12 invoices]; >4B. Reverse charge[]; "
                         "12. HSN summary[5 rows]");
  // Section 4 has children and takes the category color; section 12 has none and must not.
  EXPECT_EQ(f.treeModel.item(0, 0)->foreground().color(), T_FormCustomTreeDialog::CategoryColor());
  EXPECT_NE(f.treeModel.item(1, 0)->foreground().color(), T_FormCustomTreeDialog::CategoryColor());
  test::SaveScreen(&f, "T_FormCustomTreeDialogMonthly");

  // Set up before the first Esc, so a count of 0 after it proves the dialog stayed open.
  QSignalSpy finished(&f, &QDialog::finished);
  PressKey(Qt::Key_Escape);  // the tree has the focus: only the period unlocks
  EXPECT_FALSE(f.PeriodLocked());
  EXPECT_FALSE(f._GrpBoxMiddle->isVisible());
  EXPECT_TRUE(f._CmbMonth->isEnabled());
  EXPECT_TRUE(f._CmbMonth->hasFocus());
  EXPECT_EQ(finished.count(), 0);
  // The focus is now on the month box, so this Esc passes the tree's handling and closes the form.
  PressKey(Qt::Key_Escape);
  EXPECT_EQ(finished.count(), 1);
}

TEST_F(ReturnScreens, TheMonthlyScreenByQuarterSplitsTheFirstGSTQuarter) {
  OpenYearGlobals(2017);
  // 5 October 2017 opens on the period before its own, Aug-Sep. The list starts at July, so that
  // year has no Apr-Jun.
  T_FormCustomTreeDialogMonthly f(nullptr, "Q", QDate(2017, 10, 5));
  Show(f);
  EXPECT_EQ(f.cxLabel19->text(), "Quarter :");
  QStringList names;
  for (int i = 0; i < f._CmbMonth->count(); ++i) names << f._CmbMonth->itemText(i);
  EXPECT_EQ(names.join(",").toStdString(), "Jul,Aug-Sep,Oct-Dec,Jan-Mar");
  EXPECT_EQ(f._CmbMonth->currentText(), "Aug-Sep");
  EXPECT_EQ(Period(f.FromDate, f.ToDate), "01/08/2017-30/09/2017");
  // Periods are numbered from 1 in list order: 1 is Jul and 4 is Jan-Mar, which falls in 2018.
  f.SelectPeriod(1);
  EXPECT_EQ(Period(f.FromDate, f.ToDate), "01/07/2017-31/07/2017");
  f.SelectPeriod(4);
  EXPECT_EQ(f._EditYear->text(), "2018");
  EXPECT_EQ(Period(f.FromDate, f.ToDate), "01/01/2018-31/03/2018");
}

TEST_F(ReturnScreens, QuarterlyScreenShowsTheFirmAndStepsThroughPlainQuarters) {
  OpenYearGlobals(2017);
  // 20 July lies in the second quarter, so the screen opens on the first. July is not split off
  // here: quarter 2 is the whole of Jul-Sep.
  T_FormCustomTreeDialogQuarterly f(nullptr, QDate(2017, 7, 20));
  f.setWindowTitle("GSTR-4");
  AddSections(f);
  Show(f);
  EXPECT_EQ(f.statusPanels[0]->text(), "Shree Traders");
  // The panel holds the bare value, since "PAN :" is a label of its own; the year's panel below
  // includes its prefix.
  EXPECT_EQ(f.statusPanels[1]->text(), "ABCDE1234F");
  EXPECT_EQ(f.statusPanels[2]->text(), "24ABCDE1234F1Z5");
  EXPECT_EQ(f.statusPanels[3]->text(), "F.Y. : 2017-2018");
  EXPECT_EQ(f._EditQtr->value(), 1);
  EXPECT_EQ(f._EditPeriod->text(), "Apr-Jun");
  EXPECT_EQ(Period(f.FromDate, f.ToDate), "01/04/2017-30/06/2017");
  f._EditQtr->setFocus();
  PressKey(Qt::Key_Up);
  EXPECT_EQ(f.QuarterNo, 2);
  EXPECT_EQ(f._EditPeriod->text(), "Jul-Sep");
  EXPECT_EQ(Period(f.FromDate, f.ToDate), "01/07/2017-30/09/2017");
  // From quarter 2 three presses go to 3, 4 and again 4.
  PressKey(Qt::Key_Up);
  PressKey(Qt::Key_Up);
  PressKey(Qt::Key_Up);  // four is the last
  EXPECT_EQ(f.QuarterNo, 4);
  EXPECT_EQ(f._EditYear->text(), "2018");
  EXPECT_EQ(Period(f.FromDate, f.ToDate), "01/01/2018-31/03/2018");
  PressKey(Qt::Key_G, Qt::AltModifier);
  // The access letter's click arrives a little later, so the test waits for the picker to lock.
  ASSERT_TRUE(test::WaitUntil([&] { return !f._EditQtr->isEnabled(); }));
  test::SaveScreen(&f, "T_FormCustomTreeDialogQuarterly");
  // Esc unlocks the period only from the tree, so the focus is put there explicitly.
  f._TreeList->setFocus();
  PressKey(Qt::Key_Escape);
  EXPECT_TRUE(f._EditQtr->isEnabled());
  EXPECT_TRUE(f._EditQtr->hasFocus());
}

TEST_F(ReturnScreens, TheYearlyScreenHasNoWayBackButClosing) {
  OpenYearGlobals(2019);
  T_FormCustomTreeDialogYearly f(nullptr);
  AddSections(f);
  Show(f);
  EXPECT_EQ(f.cxLabel19->text(), "Year :");
  EXPECT_EQ(f._EditYear->text(), "2019-2020");
  // This screen is not cancellable: the button is never made, while the action exists and stays
  // disabled even after Go.
  EXPECT_EQ(f.btnCancel, nullptr);
  QSignalSpy finished(&f, &QDialog::finished);
  PressKey(Qt::Key_G, Qt::AltModifier);
  // Esc has to be pressed with the focus in the tree, to show that even there it closes the form
  // at once instead of unlocking the period.
  ASSERT_TRUE(test::WaitUntil([&] { return f._TreeList->hasFocus(); }));
  EXPECT_FALSE(f.ActCancel->isEnabled());
  PressKey(Qt::Key_Escape);
  EXPECT_EQ(finished.count(), 1);
}

}  // namespace
}  // namespace tarn
