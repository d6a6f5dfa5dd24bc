#include "masters/TDSRateMasterForm.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTest>

#include <algorithm>

#include "data/SystemDatabase.h"
#include "shell/ExecuteUnit.h"
#include "testsupport/FirmYearFixture.h"

namespace tarn {
namespace {

class TDSRateMaster : public test::TFirmYearFixture {
 protected:
  void SetUp() override {
    TFirmYearFixture::SetUp();
    // Sections of their own in place of those the reference file comes with.
    Lib().ExecSQL("DELETE FROM lib_Section");
    Lib().ExecSQL(
        "INSERT INTO lib_Section (SectionID, SectionName, SectionCode, Type) VALUES ('901', 'Payment to contractors', "
        "'94C', 'D');"
        "INSERT INTO lib_Section (SectionID, SectionName, SectionCode, Type) VALUES ('902', 'Commission or "
        "brokerage', '94H', 'D');"
        "INSERT INTO lib_Section (SectionID, SectionName, SectionCode, Type) VALUES ('951', 'Sale of scrap', '6CE', "
        "'C');");
  }
  TConnection& Lib() { return MainConnections().Conn_Lib; }
  std::unique_ptr<TFormTDSRateMaster> Form(const char* type) {
    auto f = std::make_unique<TFormTDSRateMaster>(nullptr, type);
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    return f;
  }
  std::vector<std::string> SectionNames(TFormTDSRateMaster& f) {
    std::vector<std::string> out;
    TQuery& q = f.Rates.qMainList;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(q["SectionName"].AsString());
    q.First();
    return out;
  }
  // Types one cell of the current rate row and goes on with Enter.
  void Cell(TFormTDSRateMaster& f, const QString& text) {
    QWidget* at = QApplication::focusWidget();
    if (auto* combo = qobject_cast<QComboBox*>(at)) {
      combo->setCurrentIndex(combo->findText(text));
    } else {
      test::TypeText(at, text);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    (void)f;
  }
};

TEST_F(TDSRateMaster, EachKindListsItsOwnSections) {
  auto tds = Form("D");
  EXPECT_EQ(tds->windowTitle(), "TDS Rate Master");
  EXPECT_EQ(SectionNames(*tds), (std::vector<std::string>{"Commission or brokerage", "Payment to contractors"}));
  auto tcs = Form("C");
  EXPECT_EQ(tcs->windowTitle(), "TCS Rate Master");
  EXPECT_EQ(SectionNames(*tcs), (std::vector<std::string>{"Sale of scrap"}));
  // Its rates as the reference file holds them: the statutory 1 % of every status.
  Lib().ExecSQL("INSERT INTO lib_TDSRate (SectionID, StatusID, WEFDate, Rate) VALUES ('951', 'CR', '2017-07-01', 1)");
  tcs = Form("C");
  EXPECT_EQ(tcs->Rates.qDetail.RecordCount(), 1);
}

// The main road: a section without rates, its first rate typed at once on
// entering the grid, rates with decimals, rows written as the user leaves them
// and listed again by status and date.
TEST_F(TDSRateMaster, RatesWithDecimalsAreTypedAndKeptByStatusAndDate) {
  RegisterTDSRateMasterRunner();
  auto form = Form("D");
  ASSERT_TRUE(form->cxGrid1->hasFocus());
  QTest::keyClick(form->cxGrid1, Qt::Key_Down);
  ASSERT_EQ(form->Rates.qMainList["SectionID"].AsString(), "901");
  EXPECT_TRUE(form->Rates.qDetail.IsEmpty());
  QTest::keyClick(form->cxGrid1, Qt::Key_Return);  // into the rates: the first row starts
  ASSERT_EQ(form->Rates.qDetail.State(), TDataSetState::dsInsert);
  ASSERT_EQ(form->cxGrid2->currentIndex().column(), static_cast<int>(form->Rates.qDetail["StatusID"].Index()));
  ASSERT_EQ(form->cxGrid2->currentIndex().row(), 0);
  // Status, W.E.F. and rate, typed out of date order.
  QTest::keyClick(form->cxGrid2, Qt::Key_F2);
  Cell(*form, "Individual/HUF Resident");
  QTest::keyClick(form->cxGrid2, Qt::Key_F2);
  Cell(*form, "01/10/2024");
  QTest::keyClick(form->cxGrid2, Qt::Key_F2);
  Cell(*form, "0.1");  // past the last cell the row is written and a new one starts
  ASSERT_EQ(form->Rates.qDetail.State(), TDataSetState::dsInsert);
  QTest::keyClick(form->cxGrid2, Qt::Key_F2);
  Cell(*form, "Individual/HUF Resident");
  QTest::keyClick(form->cxGrid2, Qt::Key_F2);
  Cell(*form, "01/04/2024");
  QTest::keyClick(form->cxGrid2, Qt::Key_F2);
  Cell(*form, "0.075");
  QTest::keyClick(form->cxGrid2, Qt::Key_F2);
  Cell(*form, "Company Resident");
  QTest::keyClick(form->cxGrid2, Qt::Key_F2);
  Cell(*form, "01/04/2024");
  QTest::keyClick(form->cxGrid2, Qt::Key_F2);
  Cell(*form, "2.5");
  EXPECT_EQ(test::RowsText(Lib(), "SELECT StatusID, WEFDate, Rate FROM lib_TDSRate WHERE SectionID = '901' ORDER BY mainID"),
            "IHR|2024-10-01|0.1; IHR|2024-04-01|0.075; CR|2024-04-01|2.5");
  test::SaveScreen(form.get(), "TFormTDSRateMaster", true);

  // Esc takes back the new row left untouched; Esc again goes back to the sections.
  QTest::keyClick(form->cxGrid2, Qt::Key_Escape);
  EXPECT_EQ(form->Rates.qDetail.State(), TDataSetState::dsBrowse);
  QTest::keyClick(form->cxGrid2, Qt::Key_Escape);
  ASSERT_TRUE(form->cxGrid1->hasFocus());
  QTest::keyClick(form->cxGrid1, Qt::Key_Up);
  EXPECT_TRUE(form->Rates.qDetail.IsEmpty());
  QTest::keyClick(form->cxGrid1, Qt::Key_Down);
  // Listed again: by status, then by date, the rates as typed.
  std::vector<std::string> shown;
  auto* m = form->cxGrid2->model();
  for (int r = 0; r < m->rowCount(); ++r) {
    std::string row;
    for (int c = 0; c < m->columnCount(); ++c)
      if (!form->cxGrid2->isColumnHidden(c))
        row += (row.empty() ? "" : "|") +
               static_cast<QStyledItemDelegate*>(form->cxGrid2->itemDelegateForColumn(c))->displayText(m->index(r, c).data(), QLocale()).toStdString();
    shown.push_back(row);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Company Resident|01/04/2024|2.500",
                                             "Individual/HUF Resident|01/04/2024|0.075",
                                             "Individual/HUF Resident|01/10/2024|0.100"}));
  // A rate changed in place is written when the user leaves the row; nothing is ever deleted.
  form->cxGrid2->setFocus();
  form->cxGrid2->setCurrentIndex(m->index(0, static_cast<int>(form->Rates.qDetail["Rate"].Index())));
  QTest::keyClick(form->cxGrid2, Qt::Key_F2);
  QWidget* editor = QApplication::focusWidget();
  static_cast<QLineEdit*>(editor)->clear();
  test::TypeText(editor, "5");
  QTest::keyClick(editor, Qt::Key_Return);
  QTest::keyClick(form->cxGrid2, Qt::Key_Delete);
  form->close();
  EXPECT_EQ(test::RowsText(Lib(), "SELECT StatusID, Rate FROM lib_TDSRate WHERE SectionID = '901' ORDER BY mainID"),
            "IHR|0.1; IHR|0.075; CR|5");

  // The menu's launcher opens the form of its kind.
  test::TExpectBoxes boxes;
  test::WhenDialogShows([](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "TCS Rate Master");
    QTest::keyClick(d, Qt::Key_Escape);
  });
  ExecuteTCSMaster();
  EXPECT_EQ(FormTDSRateMaster, nullptr);
}

// The sections the reference file comes with, by name at once: on a fresh
// installation, and on one whose reference file came from the build before,
// without the names, once the start has brought it up to date.
class ShippedSections : public test::TFirmYearFixture {
 protected:
  std::vector<std::string> Listed(const char* type, const char* screen = nullptr) {
    TFormTDSRateMaster form(nullptr, type);
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    if (screen) test::SaveScreen(&form, screen);
    std::vector<std::string> out;
    QAbstractItemModel* m = form.cxGrid1->model();
    for (int r = 0; r < m->rowCount(); ++r) {
      std::string row;
      for (int c = 0; c < m->columnCount(); ++c)
        if (!form.cxGrid1->isColumnHidden(c)) row += (row.empty() ? "" : "|") + m->index(r, c).data().toString().toStdString();
      out.push_back(row);
    }
    return out;
  }
  void ExpectSectionsByName() {
    const std::vector<std::string> tds = Listed("D", "TFormTDSRateMaster_Sections");
    ASSERT_EQ(tds.size(), 47u);
    // In the order of their names, each beside its code.
    EXPECT_EQ(std::vector<std::string>(tds.begin(), tds.begin() + 3),
              (std::vector<std::string>{"Benefit or perquisite of a business or profession|063",
                                        "Certain income from units of a business trust|013",
                                        "Commission or brokerage|021"}));
    for (const char* section : {"Payment to contractors|024", "Fees for professional or technical services|005",
                                "Rent of land, building or furniture|018", "Salary|027"})
      EXPECT_NE(std::find(tds.begin(), tds.end(), section), tds.end()) << section;
    const std::vector<std::string> tcs = Listed("C");
    ASSERT_EQ(tcs.size(), 18u);
    EXPECT_EQ(tcs.front(), "Alcoholic liquor for human consumption|042");
    EXPECT_NE(std::find(tcs.begin(), tcs.end(), "Sale of goods|059"), tcs.end());
    EXPECT_EQ(std::find(tcs.begin(), tcs.end(), "Payment to contractors|024"), tcs.end());
  }
};

TEST_F(ShippedSections, AFreshInstallationListsTheSectionsByName) { ExpectSectionsByName(); }

TEST_F(ShippedSections, AnInstallationOfTheBuildBeforeListsThemFromItsNextStart) {
  // The reference file as the build before made it: its sections unnamed.
  MainConnections().Conn_Lib.ExecSQL("DELETE FROM lib_Section");
  EXPECT_TRUE(Listed("D").empty());
  OpenSystemFiles(dir.path(), MainConnections());  // the next start
  ExpectSectionsByName();
}

}  // namespace
}  // namespace tarn
