// The report list, the new-report copy and the two option dialogs, driven
// from the keyboard as a user drives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QTest>

#include "flexreports/FR_MainForm.h"
#include "flexreports/FR_SetupForms.h"
#include "flexreports/FlexDefinitions.h"
#include "framework/FormRegistry.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

class FlexReportForms : public test::TFirmYearFixture {
 protected:
  static void Show(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  // The list as the user comes back to it, its grid with the keyboard.
  static void Activate(TFormFR_Main& f) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.cxGrid->setFocus();
    ASSERT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == f.cxGrid; }));
  }
  long long Count(const std::string& sql, const TParams& params = {}) {
    return ValueToInteger(System().Scalar(sql, params));
  }
  long long ReportNamed(const std::string& name, int group = 2) {
    return Count("SELECT mainID FROM flx_Main WHERE ReportName = :n AND ReportGroupID = :g",
                 {{":n", name}, {":g", static_cast<long long>(group)}});
  }
  static std::string CurrentName(TFormFR_Main& f) { return f.qReport["ReportName"].AsString(); }
  // Opens the new-report dialog with Alt+A and runs act in it, then waits for it to close.
  void InAddDialog(TFormFR_Main& f, const std::function<void(TFormFR_Add&)>& act) {
    bool done = false;
    test::WhenDialogShows("FormFR_Add", [&](QWidget* d) {
      auto* add = qobject_cast<TFormFR_Add*>(d);
      ASSERT_NE(add, nullptr);
      if (add->cmbCopyFrom->count() > 0) {
        // The list drops down on entry; Enter keeps the report chosen.
        ASSERT_TRUE(test::WaitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        test::PressKey(Qt::Key_Return);
        ASSERT_TRUE(test::WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
      }
      act(*add);
      if (add->isVisible()) add->reject();
      done = true;
    });
    Activate(f);
    test::PressKey(Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return done && QApplication::activeModalWidget() == nullptr; }));
  }
  // Types name into the dialog's name box and saves with Alt+S.
  static void SaveAs(TFormFR_Add& add, const QString& name) {
    if (QApplication::activePopupWidget()) test::PressKey(Qt::Key_Escape);
    // After a refusal's box closes the dialog takes the keyboard back.
    add.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&add));
    add.EditReportName->setFocus();
    add.EditReportName->selectAll();
    test::PressKey(Qt::Key_Delete);
    test::TypeText(add.EditReportName, name);
    test::PressKey(Qt::Key_S, Qt::AltModifier);  // the access letter clicks the button a moment later
  }
  // Saves and waits for the dialog to close.
  static void SaveAndClose(TFormFR_Add& add, const QString& name) {
    SaveAs(add, name);
    ASSERT_TRUE(test::WaitUntil([&] { return !add.isVisible(); }));
  }
  // Saves and waits for the refusal the test expects.
  static void SaveRefused(TFormFR_Add& add, const QString& name, test::TExpectBoxes& boxes) {
    SaveAs(add, name);
    ASSERT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));
    QTest::qWait(50);
    EXPECT_TRUE(add.isVisible());
  }
};

TEST_F(FlexReportForms, TheSalesListCopiesItsDefaultsAndMakesANewReportFromTheKeyboard) {
  CopyMissingDefaults(System(), MainConnections().Conn_Flex, 6);  // the purchase group's names
  TFormFR_Main f(nullptr, 2, "Sales Report");
  Show(f);
  EXPECT_EQ(f.windowTitle(), "Sales Report");
  ASSERT_EQ(f.Model.rowCount(), 2);
  EXPECT_EQ(f.Model.headerData(static_cast<int>(f.qReport["ReportName"].Index()), Qt::Horizontal).toString(),
            "Report Name");
  EXPECT_EQ(CurrentName(f), "Sales Register (Bill-wise)");
  EXPECT_FALSE(f.ActDelete->isEnabled());  // a default report
  test::SaveScreen(&f, "TFormFR_Main");
  const long long source = f.CurrentReportID();
  const long long fields = Count("SELECT COUNT(*) FROM flx_Detail WHERE ParentID = :p", {{":p", source}});

  test::TExpectBoxes boxes;
  InAddDialog(f, [&](TFormFR_Add& add) {
    EXPECT_EQ(add.windowTitle(), "New Report Generate");
    EXPECT_EQ(add.cmbCopyFrom->currentText(), "Sales Register (Bill-wise)");
    test::SaveScreen(&add, "TFormFR_Add");
    boxes.Expect("Report Name Require");
    SaveRefused(add, "   ", boxes);
    boxes.Expect("Duplicate Report Name");
    SaveRefused(add, "sales register (item-wise)", boxes);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM flx_Main WHERE ReportGroupID = 2"), 2);
    // Another group's name is free here.
    SaveAndClose(add, "Purchase Register (Bill-wise)");
  });
  const long long copy = ReportNamed("Purchase Register (Bill-wise)");
  ASSERT_GT(copy, 0);
  const std::string keys = "SELECT ViewName, LinkID, FixID, ReportGroupID FROM flx_Main WHERE mainID = ";
  EXPECT_EQ(test::RowsText(System(), keys + std::to_string(copy)), test::RowsText(System(), keys + std::to_string(source)));
  EXPECT_EQ(test::RowsText(System(), "SELECT IFNULL(IsLock, '') FROM flx_Main WHERE mainID = " + std::to_string(copy)), "");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM flx_Detail WHERE ParentID = :p", {{":p", copy}}), fields);
  // The list is read again and stands on the copy, which can be deleted.
  EXPECT_EQ(f.Model.rowCount(), 3);
  EXPECT_EQ(f.CurrentReportID(), copy);
  EXPECT_TRUE(f.ActDelete->isEnabled());

  // 85 characters typed are stored as the first 80; closing without Save writes nothing.
  const QString longName = QString("Monthly sales of the year by party and by item, with every tax shown ").leftJustified(85, 'x');
  InAddDialog(f, [&](TFormFR_Add& add) { SaveAndClose(add, longName); });
  EXPECT_GT(ReportNamed(longName.left(80).toStdString()), 0);
  InAddDialog(f, [&](TFormFR_Add& add) { test::TypeText(add.EditReportName, "Never saved"); });
  EXPECT_EQ(ReportNamed("Never saved"), 0);
  EXPECT_EQ(f.Model.rowCount(), 4);

  // Delete: Cancel keeps the copy, OK takes it and its fields.
  Activate(f);
  f.ReReadList(copy);
  boxes.Expect("Sure To Delete ?", mrCancel);
  test::PressKey(Qt::Key_D, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));
  EXPECT_EQ(ReportNamed("Purchase Register (Bill-wise)"), copy);
  boxes.Expect("Sure To Delete ?", mrOk);
  test::PressKey(Qt::Key_D, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return ReportNamed("Purchase Register (Bill-wise)") == 0; }));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM flx_Detail WHERE ParentID = :p", {{":p", copy}}), 0);
  EXPECT_EQ(f.Model.rowCount(), 3);

  // A default report: the button is greyed, and its routine refuses.
  f.ReReadList(source);
  EXPECT_FALSE(f.ActDelete->isEnabled());
  boxes.Expect("This is default report, you can not delete");
  f.ActDeleteExecute();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM flx_Main WHERE ReportGroupID = 2"), 3);

  // Enter on a row runs the report: its filters form opens, captioned with its name.
  RegisterFlexReportRunners();
  Activate(f);
  bool shown = false;
  test::WhenDialogShows("FormFR_Prepare", [&](QWidget* d) {
    EXPECT_EQ(d->windowTitle().toStdString(), CurrentName(f));
    shown = true;
    qobject_cast<QDialog*>(d)->reject();
  });
  test::PressKey(Qt::Key_Return);
  EXPECT_TRUE(test::WaitUntil([&] { return shown && QApplication::activeModalWidget() == nullptr; }));
}

TEST_F(FlexReportForms, AnEmptyListRunsAndDeletesNothingAndCopiesFromNothing) {
  // Without the flexible-report file there are no defaults to copy.
  MainConnections().Conn_Flex.Close();
  TFormFR_Main f(nullptr, 14, "Journal");
  Show(f);
  EXPECT_EQ(f.Model.rowCount(), 0);
  EXPECT_EQ(f.CurrentReportID(), 0);
  EXPECT_FALSE(f.ActDelete->isEnabled());
  test::TExpectBoxes boxes;  // no box: Enter and Delete do nothing
  f.cxGrid->setFocus();
  test::PressKey(Qt::Key_Return);
  f.ActDeleteExecute();
  InAddDialog(f, [&](TFormFR_Add& add) {
    EXPECT_EQ(add.cmbCopyFrom->currentIndex(), -1);
    boxes.Expect("Select Report To Copy From");
    SaveRefused(add, "Journal of the year", boxes);
  });
  EXPECT_EQ(Count("SELECT COUNT(*) FROM flx_Main"), 0);
}

TEST_F(FlexReportForms, TheGeneralSetupStoresAChangeAtEscAndNothingWithoutOne) {
  const std::string setup = "SELECT IsFirmName, IsFirmAdd, IsHeaderAll, IsFooterAll, DateReq, IFNULL(TimeReq, '(none)'), "
                            "PageReq FROM flx_Setup";
  EXPECT_EQ(test::RowsText(System(), setup), "Yes|Yes|Yes|Yes|Yes|(none)|Yes");
  {
    TFormFR_Setup_Gen g(nullptr);
    Show(g);
    EXPECT_EQ(g.windowTitle(), "General Setup");
    // Each option a tick; the time, never set, shows clear.
    EXPECT_FALSE(g.Boxes.Box<QCheckBox>("chkTimeReq")->isChecked());
    EXPECT_TRUE(g.Boxes.Box<QCheckBox>("chkIsFirmName")->isChecked());
    test::SaveScreen(&g, "TFormFR_Setup_Gen");
    test::PressKey(Qt::Key_Escape);
    ASSERT_TRUE(test::WaitUntil([&] { return !g.isVisible(); }));
  }
  EXPECT_EQ(test::RowsText(System(), setup), "Yes|Yes|Yes|Yes|Yes|(none)|Yes");
  {
    TFormFR_Setup_Gen g(nullptr);
    Show(g);
    // Enter past the first five ticks to "Print System Time ?" and tick it with Space.
    for (int i = 0; i < 5; ++i) test::PressKey(Qt::Key_Return);
    auto* time = g.Boxes.Box<QCheckBox>("chkTimeReq");
    ASSERT_TRUE(test::WaitUntil([&] { return time->hasFocus(); }));
    test::PressKey(Qt::Key_Space);
    EXPECT_TRUE(time->isChecked());
    test::PressKey(Qt::Key_Escape);
    ASSERT_TRUE(test::WaitUntil([&] { return !g.isVisible(); }));
  }
  EXPECT_EQ(test::RowsText(System(), setup), "Yes|Yes|Yes|Yes|Yes|Yes|Yes");
}

TEST_F(FlexReportForms, TheReportSetupStoresItsPageOptionsAtCloseWithinTheirLimits) {
  CopyMissingDefaults(System(), MainConnections().Conn_Flex, 2);
  const long long report = ReportNamed("Sales Register (Bill-wise)");
  const std::string options = "SELECT Header1, Header2, EjectEveryPage, LeftMargin, AscDescOn FROM flx_Main WHERE mainID = " +
                              std::to_string(report);
  const std::string before = test::RowsText(System(), options);
  EXPECT_EQ(before, "Sales Register (Bill-wise)||1|0|");
  {
    TFormFR_Setup_Rep r(nullptr, report);
    Show(r);
    EXPECT_EQ(r.windowTitle(), "Flexible Report Setup");
    // "In which column ?" offers every field of the report, listed or not.
    auto* sortOn = r.Boxes.Box<QComboBox>("cmbAscDescOn");
    EXPECT_EQ(sortOn->count(), Count("SELECT COUNT(*) FROM flx_Detail WHERE ParentID = :p", {{":p", report}}));
    EXPECT_GE(sortOn->findText("Custom Text 4"), 0);  // in neither list
    // The order in words; the number boxes a number wide, the page interval's too.
    EXPECT_EQ(r.Boxes.Box<QComboBox>("cmbAscDesc")->currentText(), "Ascending");
    EXPECT_EQ(r.Boxes.Box<QWidget>("spnEjectEveryPage")->width(), r.Boxes.Box<QWidget>("spnLeftMargin")->width());
    test::SaveScreen(&r, "TFormFR_Setup_Rep");
    // The second header line, by keys.
    test::PressKey(Qt::Key_Return);
    ASSERT_TRUE(r.Boxes.Box<QWidget>("EditHeader2")->hasFocus());
    test::TypeText(QApplication::focusWidget(), "April to March");
    // The page-eject interval stays within 1 and 9999.
    auto* eject = r.Boxes.Box<QSpinBox>("spnEjectEveryPage");
    eject->setFocus();
    test::PressKey(Qt::Key_Down);
    EXPECT_EQ(eject->value(), 1);
    eject->selectAll();
    test::TypeText(eject, "99999");
    EXPECT_EQ(eject->value(), 9999);
    test::PressKey(Qt::Key_Up);
    EXPECT_EQ(eject->value(), 9999);
    auto* left = r.Boxes.Box<QSpinBox>("spnLeftMargin");
    left->setFocus();
    test::PressKey(Qt::Key_Up);
    test::PressKey(Qt::Key_Up);
    // Nothing is stored while the dialog is open.
    EXPECT_EQ(test::RowsText(System(), options), before);
    test::PressKey(Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return !r.isVisible(); }));
  }
  EXPECT_EQ(test::RowsText(System(), options), "Sales Register (Bill-wise)|April to March|9999|2|");
  {
    // Opened with no report: empty controls that take nothing, and nothing stored.
    const std::string all = test::DatabaseDump(System());
    TFormFR_Setup_Rep r(nullptr, 0);
    Show(r);
    EXPECT_FALSE(r.Boxes.Box<QWidget>("EditHeader1")->isEnabled());
    EXPECT_EQ(r.Boxes.Box<QLineEdit>("EditHeader1")->text(), "");
    test::PressKey(Qt::Key_Escape);
    ASSERT_TRUE(test::WaitUntil([&] { return !r.isVisible(); }));
    EXPECT_EQ(test::DatabaseDump(System()), all);
  }
}

}  // namespace
}  // namespace tarn
