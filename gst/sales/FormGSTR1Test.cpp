#include "gst/sales/FormGSTR1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "gst/sales/FormGSTR1Section.h"
#include "gst/sales/Gstr1Fixture.h"
#include "shell/ExecuteUnit.h"

namespace tarn {
namespace {

using test::I;
using test::N;
using test::PressKey;
using test::T;

class Gstr1Form : public test::Gstr1Fixture {
 protected:
  static QStringList Picker(const TFormGSTR1& f) {
    QStringList names;
    for (int i = 0; i < f._CmbMonth->count(); ++i) names << f._CmbMonth->itemText(i);
    return names;
  }
  static void Go(TFormGSTR1& f) {
    f._CmbMonth->setFocus();
    PressKey(Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return f.PeriodLocked() && f.TO1->hasFocus(); }));
  }
};

// The monthly form from the launcher's runner: it opens on the month before
// today's, Go on an empty period locks it, makes the period folder and the
// turnover row, enables eFiling and shows the eleven sections; Enter on each
// row opens its viewer on that period; Esc goes back to the period.
TEST_F(Gstr1Form, MonthlyGoOnAnEmptyPeriodShowsEverySectionAndEachViewerOpens) {
  RegisterGstr1FormRunner();
  std::string launched;
  test::WhenDialogShows([&](QWidget* d) {
    launched = d->windowTitle().toStdString();
    d->close();
  });
  ExecuteGSTR1("M");
  EXPECT_EQ(launched, "GSTR-1 (Monthly)");

  TFormGSTR1 f(nullptr, "M", QDate(2024, 7, 15));
  Show(f);
  EXPECT_EQ(f.windowTitle(), "GSTR-1 (Monthly)");
  EXPECT_EQ(f._lblTitle->text(), "GSTR-1");
  EXPECT_EQ(Picker(f).size(), 12);
  EXPECT_EQ(f._CmbMonth->currentText(), "June");
  EXPECT_FALSE(f._GrpBoxMiddle->isVisible());
  EXPECT_FALSE(f.ActJSONExport->isEnabled());
  EXPECT_EQ(f.cxButton3->text(), "&eFiling");

  Go(f);
  const TGstr1Period p = f.Period();
  EXPECT_EQ(p.PeriodNo, 6);
  EXPECT_EQ(p.PeriodYear, 2024);
  EXPECT_EQ(p.FromDate, QDate(2024, 6, 1));
  EXPECT_EQ(p.ToDate, QDate(2024, 6, 30));
  EXPECT_EQ(p.PeriodText, "June");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Report" / "June"));
  EXPECT_EQ(test::RowsText(Data(), "SELECT FirmID, FinYearID, iYear FROM G1_TO"), "1|2024|2024");
  EXPECT_TRUE(f.ActJSONExport->isEnabled());
  EXPECT_FALSE(f.DuplicateFound);
  ASSERT_EQ(f.treeModel.rowCount(), 11);
  EXPECT_EQ(f.treeModel.item(0, 0)->text(), "02. Business to Business Invoices");
  EXPECT_EQ(f.treeModel.item(10, 0)->text(), "12. Document Issue");
  test::SaveScreen(&f, "TFormGSTR1");

  QStringList captions;
  for (int row = 0; row < f.treeModel.rowCount(); ++row) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));  // back from the last viewer
    f._TreeList->setFocus();
    f._TreeList->setCurrentIndex(f.treeModel.index(row, 0));
    test::WhenDialogShows([&](QWidget* d) {
      auto* viewer = qobject_cast<TFormGSTR1Section*>(d);
      ASSERT_NE(viewer, nullptr);
      captions << viewer->windowTitle();
      EXPECT_FALSE(viewer->ViewMode);
      EXPECT_EQ(viewer->qMainList.RecordCount(), 0);
      EXPECT_EQ(ValueToInteger(viewer->qMainList.Param("iMonth")), 6);
      EXPECT_EQ(ValueToInteger(viewer->qMainList.Param("iYear")), 2024);
      viewer->reject();
    });
    PressKey(Qt::Key_Return);
  }
  EXPECT_EQ(captions.join("|").toStdString(),
            "Business to Business Invoices|Business to Consumer Invoices (Large)|"
            "Business to Consumer Invoices (Small)|Nil Suppliers|Export|Advance Tax|Advance Adjusted Detail|"
            "HSN Summary|Credit/Debit Note (Registered)|Credit/Debit Note (URD)|Document");

  // A turnover typed is kept; Go again on the period makes no second row.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.TO1->setFocus();
  test::TypeText(f.TO1, "1500000");
  f._TreeList->setFocus();
  PressKey(Qt::Key_Escape);
  EXPECT_FALSE(f.PeriodLocked());
  EXPECT_FALSE(f.ActJSONExport->isEnabled());
  EXPECT_EQ(test::RowsText(Data(), "SELECT TO1 FROM G1_TO"), "1500000");
  Go(f);
  EXPECT_EQ(Count("SELECT count(*) FROM G1_TO"), 1);
  EXPECT_EQ(f.qTO.FieldByName("TO1").DisplayText(), "1500000.00");
}

// The quarterly form offers the quarters; the last quarter lies in the year's
// second calendar year and gets a turnover row of its own.
TEST_F(Gstr1Form, QuarterlyPeriodsAndTheirTurnoverRows) {
  TFormGSTR1 f(nullptr, "Q", QDate(2025, 1, 10));
  Show(f);
  EXPECT_EQ(f.windowTitle(), "GSTR-1 (Quarterly)");
  EXPECT_EQ(f.cxLabel19->text(), "Quarter :");
  EXPECT_EQ(Picker(f).join(",").toStdString(), "Apr-Jun,Jul-Sep,Oct-Dec,Jan-Mar");
  EXPECT_EQ(f._CmbMonth->currentText(), "Oct-Dec");
  Go(f);
  EXPECT_EQ(f.Period().PeriodNo, 3);
  EXPECT_EQ(f.Period().PeriodYear, 2024);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Report" / "Oct-Dec"));
  f._TreeList->setFocus();
  PressKey(Qt::Key_Escape);
  f.SelectPeriod(4);
  EXPECT_EQ(f.Period().FromDate, QDate(2025, 1, 1));
  EXPECT_EQ(f.Period().ToDate, QDate(2025, 3, 31));
  Go(f);
  EXPECT_EQ(test::RowsText(Data(), "SELECT iYear FROM G1_TO ORDER BY mainID"), "2024; 2025");
}

// The large consumer invoices' section names the limit of the period gone
// to: 1 Lakh for August 2024, 2.5 Lakh for July, as each return takes them.
TEST_F(Gstr1Form, TheLargeConsumerSectionNamesItsPeriodsLimit) {
  TFormGSTR1 f(nullptr, "M", QDate(2024, 9, 15));
  Show(f);
  EXPECT_EQ(f._CmbMonth->currentText(), "August");
  const auto section = [&] { return f.treeModel.item(1, 0)->text().toStdString(); };
  Go(f);
  EXPECT_NE(section().find("Inter-state for invoice value is more than 1 Lakh"), std::string::npos) << section();
  f._TreeList->setFocus();
  PressKey(Qt::Key_Escape);
  f.SelectPeriod(7);
  Go(f);
  EXPECT_NE(section().find("Inter-state for invoice value is more than 2.5 Lakh"), std::string::npos) << section();
  EXPECT_EQ(f.treeModel.item(2, 0)->text(), "04. Business to Consumer Invoices (Other than above)");
}

// Go rebuilds the period: its old rows go, those of other periods stay.
TEST_F(Gstr1Form, GoClearsOnlyTheOpenPeriod) {
  const long long june = AddRow("G1_B2B", Month(6), {{"InvNo", T("old")}});
  Insert("G1_B2BDtl", {{"ParentID", I(june)}, {"Rate", N(18)}});
  AddRow("G1_B2B", Month(5), {{"InvNo", T("may")}});
  TFormGSTR1 f(nullptr, "M", QDate(2024, 7, 15));
  Show(f);
  Go(f);
  EXPECT_EQ(test::RowsText(Data(), "SELECT InvNo FROM G1_B2B"), "may");
  EXPECT_EQ(Count("SELECT count(*) FROM G1_B2BDtl"), 0);
}

}  // namespace
}  // namespace tarn
