#include "gst/monthly/GSTUtilizationForm.h"

#include <gtest/gtest.h>

#include <QTest>

#include "books/BookVoucherActions.h"
#include "books/LedgerDetailForm.h"
#include "documents/SaleBillChecks.h"
#include "shell/ExecuteUnit.h"
#include "testsupport/LedgerBookFixture.h"
#include "data/RefusalTexts.h"
#include "vouchers/VoucherFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class UtilizationForm : public test::TVoucherFixture {
 protected:
  void SetUp() override {
    TVoucherFixture::SetUp();
    RegisterGSTUtilizationFormRunner();
    RegisterLedgerDetailRunner();
    FirmGSTIN = "24ABCDE1234F1Z5";
    CurrentFirmName = "Shree Traders";
  }
  void TearDown() override {
    FirmGSTIN.clear();
    CurrentFirmName.clear();
    TVoucherFixture::TearDown();
  }
  long long Insert(const std::string& table, const std::string& columns, const std::string& values) {
    Data().ExecSQL("INSERT INTO " + table + " (FirmID, FinYearID, " + columns + ") VALUES (1, 2024, " + values + ")");
    return Data().LastInsertRowId();
  }
  // May's row as saved before: credit carried forward IGST 20, CGST 5. June:
  // a sale with IGST 30, CGST and SGST 90.4 each; a purchase line with IGST
  // 100, CGST and SGST 50; a self invoice of CGST and SGST 2.5.
  void MayAndJune() {
    Insert("trn_Util", "iMonth, TrDate, CF_IGST, CF_CGST, CF_SGST, CF_Cess", "5, '2024-05-31', 20, 5, 0, 0");
    Insert("trn_Sale", "BillDate, Flag, InvTypeID, IGST, CGST, SGST, Cess", "'2024-06-10', 'S', 'GST', 30, 90.4, 90.4, 0");
    const long long bill = Insert("trn_Purc", "BillDate, Flag, InvTypeID", "'2024-06-12', 'P', 'GST'");
    Data().ExecSQL("INSERT INTO trn_PurcDetail (ParentID, IGSTAmt, CGSTAmt, SGSTAmt) VALUES (" + std::to_string(bill) +
                   ", 100, 50, 50)");
    Insert("trn_RCM", "BillDate, IGST, CGST, SGST", "'2024-06-30', 0, 2.5, 2.5");
  }
  static void Press(QPushButton* button) {
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
  }
  // The month picker answered with that month, by the keys.
  static void PickMonthWhenAsked(const QString& month, bool shoot = false) {
    test::WhenDialogShows([month, shoot](QWidget* shown) {
      auto* picker = qobject_cast<TFormSelectMonth*>(shown);
      ASSERT_NE(picker, nullptr);
      EXPECT_EQ(picker->windowTitle(), "Select Month...");
      EXPECT_EQ(picker->CmbMonth->currentText(), "November");  // the month before today's
      Pick(picker->CmbMonth, month);
      if (shoot) test::SaveScreen(picker, "TFormSelectMonth");
      Press(picker->btnOk);
    });
  }
  static std::string Texts(const TFormGSTUtilization& form, std::initializer_list<const char*> fields) {
    std::string out;
    for (const char* f : fields) out += (out.empty() ? "" : " ") + form.Cell(f)->text().toStdString();
    return out;
  }
  static std::string Diffs(const TFormGSTUtilization& form) {
    std::string out;
    for (QLineEdit* d : form.EditDiff) out += (out.empty() ? "" : " ") + d->text().toStdString();
    return out;
  }
};

// Without the form: June's row loaded from its vouchers and May's carried
// credit by the utilization's own routines, set off automatically and added
// is the row the form saves; a row with tax left unpaid is refused and
// nothing is written.
TEST_F(UtilizationForm, TheRoutinesWithoutTheFormAddTheRowItSaves) {
  MayAndJune();
  TUtilRow row;
  LoadUtilMonth(Data(), row, 6, 2024);
  EXPECT_EQ(test::ErrorOf([&] { AddUtilRow(Data(), 6, 2024, row); }), kDifferenceFound);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM trn_Util"), "1");
  AutoSetOff(row, NewerSetOffOrder(2024, 6));
  AddUtilRow(Data(), 6, 2024, row);
  EXPECT_EQ(Rows("SELECT FirmID, FinYearID, iMonth, TrDate, oITC_IGST, cITC_CGST, tITC_CGST, OTP_SGST, RCM_CGST, "
                 "IGST_IGST, IGST_CGST, SGST_SGST, CL_OTC_SGST, CL_RCM_CGST, T_IGST, T_SGST, T_Cash, T_OTPRCM, "
                 "CF_IGST, CF_CGST FROM trn_Util WHERE iMonth = 6"),
            "1|2024|6|2024-06-30|20|53|58|90|3|30|90|53|37|3|120|53|43|216|0|58");
}

// The main road: June added from the picker, loaded from its vouchers and
// May's carried credit, refused while its tax is unpaid, set off by Auto
// Adjustment (the newer order in 2024), a cash cell typed, saved; June again
// is refused; May saved anew names June as brought forward from old figures.
TEST_F(UtilizationForm, AMonthIsAddedSetOffAndSavedWhenEveryTaxIsPaid) {
  MayAndJune();
  auto form = Shown<TFormGSTUtilization>();
  EXPECT_EQ(form->windowTitle(), "GST Utilization");
  PickMonthWhenAsked("June", true);
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(form->ProcessTabShowing());
  EXPECT_EQ(form->EditMonth->text(), "June-2024");
  EXPECT_EQ(form->EditDate->text(), "30/06/2024");
  EXPECT_EQ(form->lblCurrent->text(), "Credit of Jun =>");
  EXPECT_EQ(Texts(*form, {"oITC_IGST", "oITC_CGST", "oITC_SGST", "oITC_Cess"}), "20.00 5.00 0.00 0.00");
  EXPECT_EQ(Texts(*form, {"cITC_IGST", "cITC_CGST", "cITC_SGST"}), "100.00 53.00 53.00");  // 52.5 up
  EXPECT_EQ(Texts(*form, {"tITC_IGST", "tITC_CGST", "tITC_SGST"}), "120.00 58.00 53.00");
  EXPECT_EQ(Texts(*form, {"OTP_IGST", "OTP_CGST", "OTP_SGST", "RCM_CGST", "RCM_SGST"}), "30.00 90.00 90.00 3.00 3.00");
  EXPECT_EQ(Diffs(*form), "30.00 90.00 90.00 0.00 0.00 3.00 3.00 0.00");
  EXPECT_EQ(form->focusWidget(), form->Cell("IGST_IGST"));
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk).Expect(kDifferenceFound, mrOk);
    Press(form->btnSave);
  }
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM trn_Util"), "1");

  Press(form->btnAdjustment);
  // IGST credit 120 pays IGST 30 and CGST 90; SGST credit 53 pays SGST; the
  // rest of SGST and the reverse charge in cash.
  EXPECT_EQ(Texts(*form, {"IGST_IGST", "IGST_CGST", "IGST_SGST", "CGST_CGST", "SGST_SGST"}),
            "30.00 90.00 0.00 0.00 53.00");
  EXPECT_EQ(Texts(*form, {"CL_OTC_SGST", "CL_RCM_CGST", "CL_RCM_SGST", "T_Cash", "T_OTPRCM"}),
            "37.00 3.00 3.00 43.00 216.00");
  EXPECT_EQ(Texts(*form, {"CF_IGST", "CF_CGST", "CF_SGST"}), "0.00 58.00 0.00");
  EXPECT_EQ(Diffs(*form), "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00");
  test::SaveScreen(form.get(), "TFormGSTUtilization", true);
  Type(form->Cell("CL_OTC_SGST"), "36");
  EXPECT_EQ(form->EditDiff[2]->text(), "1.00");
  EXPECT_EQ(form->Cell("T_Cash")->text(), "42.00");
  Type(form->Cell("CL_OTC_SGST"), "37");
  Save(*form);
  EXPECT_FALSE(form->ProcessTabShowing());
  EXPECT_TRUE(form->IsSaved);
  EXPECT_EQ(Rows("SELECT iMonth, TrDate, oITC_IGST, cITC_CGST, tITC_CGST, OTP_SGST, RCM_CGST, IGST_IGST, IGST_CGST, "
                 "SGST_SGST, CL_OTC_SGST, CL_RCM_CGST, T_IGST, T_SGST, T_Cash, T_OTPRCM, CF_IGST, CF_CGST "
                 "FROM trn_Util WHERE iMonth = 6"),
            "6|2024-06-30|20|53|58|90|3|30|90|53|37|3|120|53|43|216|0|58");
  EXPECT_EQ(form->qMainList.RecordCount(), 2);

  {
    TExpectBoxes boxes;
    boxes.Expect(kMonthAlreadyExists, mrOk);
    PickMonthWhenAsked("June");
    QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  }
  EXPECT_FALSE(form->ProcessTabShowing());
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM trn_Util"), "2");

  // May, opened and saved again, now carries nothing forward: Save asks
  // only, and returns to the list; June's brought-forward credit is old
  // until June is opened and saved again.
  ASSERT_TRUE(form->qMainList.Locate("iMonth", {TValue{5LL}}));
  QTest::keyClick(form->_EditSearch, Qt::Key_Return);
  ASSERT_TRUE(form->ProcessTabShowing());
  EXPECT_EQ(Texts(*form, {"CF_IGST", "CF_CGST"}), "0.00 0.00");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    Press(form->btnSave);
  }
  EXPECT_FALSE(form->ProcessTabShowing());
  EXPECT_EQ(Rows("SELECT CF_IGST, CF_CGST FROM trn_Util WHERE iMonth = 5"), "0|0");
  EXPECT_EQ(Rows("SELECT oITC_IGST FROM trn_Util WHERE iMonth = 6"), "20");  // nothing else changes
}

// A month has one row: Add refuses a month whose row the list's search is
// hiding, and the save refuses a month whose row was stored meanwhile by
// another window, keeping the new row open and the table as it was.
TEST_F(UtilizationForm, AMonthKeepsOneRowWhateverTheListShows) {
  MayAndJune();
  auto form = Shown<TFormGSTUtilization>();
  QTest::keyClicks(form->_EditSearch, "June");
  EXPECT_EQ(form->qMainList.RecordCount(), 0);  // May's row is hidden
  {
    TExpectBoxes boxes;
    boxes.Expect(kMonthAlreadyExists, mrOk);
    PickMonthWhenAsked("May");
    QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  }
  EXPECT_FALSE(form->ProcessTabShowing());

  PickMonthWhenAsked("June");
  QTest::keyClick(form->_EditSearch, Qt::Key_Insert);
  ASSERT_TRUE(form->ProcessTabShowing());
  Press(form->btnAdjustment);
  Insert("trn_Util", "iMonth, TrDate", "6, '2024-06-30'");  // saved meanwhile elsewhere
  {
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk).Expect(kMonthAlreadyExists, mrOk);
    Press(form->btnSave);
  }
  EXPECT_EQ(form->qMain.State(), TDataSetState::dsInsert);
  EXPECT_EQ(Rows("SELECT iMonth FROM trn_Util ORDER BY mainID"), "5; 6");
}

// The menu's launcher refuses a firm without GSTIN; with one it opens the form.
TEST_F(UtilizationForm, TheLauncherNeedsTheFirmsGSTIN) {
  FirmGSTIN.clear();
  {
    TExpectBoxes boxes;
    boxes.Expect("GSTIN of Shree Traders Missing", mrOk);
    ExecuteGSTUtilization();
  }
  FirmGSTIN = "24ABCDE1234F1Z5";
  bool opened = false;
  test::WhenDialogShows([&](QWidget* shown) {
    opened = qobject_cast<TFormGSTUtilization*>(shown) != nullptr;
    EXPECT_EQ(FormGSTUtilization, shown);
    QTest::keyClick(shown, Qt::Key_Escape);
  });
  ExecuteGSTUtilization();
  EXPECT_TRUE(opened);
  EXPECT_EQ(FormGSTUtilization, nullptr);
}

// An audited row shows what it holds and refuses a change, Auto Adjustment
// and its delete; opened from elsewhere without leave it refuses any change.
TEST_F(UtilizationForm, AuditedRowsAndRowsOpenedWithoutLeaveStayAsTheyAre) {
  const long long audited =
      Insert("trn_Util", "iMonth, TrDate, IGST_IGST, IsAudit, OTP_IGST", "8, '2024-08-31', 12.0, 1, 999.0");
  const long long plain = Insert("trn_Util", "iMonth, TrDate", "9, '2024-09-30'");
  const std::string before = test::DatabaseDump(Data());
  {
    auto form = Shown<TFormGSTUtilization>();
    ASSERT_TRUE(form->qMainList.Locate("mainID", {TValue{audited}}));
    {
      TExpectBoxes boxes;
      boxes.Expect(kAuditedNoModify, mrOk);
      QTest::keyClick(form->_EditSearch, Qt::Key_Return);
    }
    ASSERT_TRUE(form->ProcessTabShowing());
    EXPECT_EQ(form->qMain.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(form->Cell("OTP_IGST")->text(), "999.00");  // the stored row, not the month's vouchers
    EXPECT_DOUBLE_EQ(form->qMain.FieldByName("IGST_IGST").AsFloat(), 12);
    {
      TExpectBoxes boxes;
      boxes.Expect(kAuditedNoModify, mrOk);
      Press(form->btnAdjustment);
    }
    EXPECT_DOUBLE_EQ(form->qMain.FieldByName("IGST_IGST").AsFloat(), 12);
    QTest::keyClick(form->Cell("IGST_IGST"), Qt::Key_Escape);
    ASSERT_FALSE(form->ProcessTabShowing());
    {
      TExpectBoxes boxes;
      boxes.Expect(kAuditedNoDelete, mrOk);
      Press(form->btnDelete);
    }
  }
  {
    auto form = TFormGSTUtilization::CreateZoom(nullptr, static_cast<int>(plain), false);
    form->show();
    TExpectBoxes boxes;
    boxes.Expect(kCanNotEditFromHere, mrOk);
    form->actEdit->trigger();
  }
  EXPECT_EQ(test::DatabaseDump(Data()), before);
}

// From the ledger: Enter opens the row on its own, without Back; Esc closes
// it unsaved; Save closes it saved, and the ledger offers to rebuild.
TEST_F(UtilizationForm, TheLedgersDrillDownOpensTheRowOnItsOwn) {
  Insert("trn_Util", "iMonth, TrDate, IGST_IGST, T_IGST", "6, '2024-06-30', 30, 30");
  Insert("trn_Sale", "BillDate, Flag, InvTypeID, IGST", "'2024-06-10', 'S', 'GST', 30");
  const long long bill = Insert("trn_Purc", "BillDate, Flag, InvTypeID", "'2024-06-12', 'P', 'GST'");
  Data().ExecSQL("INSERT INTO trn_PurcDetail (ParentID, IGSTAmt) VALUES (" + std::to_string(bill) + ", 50)");
  auto ledger = TFormLedgerDetail::CreateForParty(nullptr, IGSTInputAccountID, FinYearStart, FinYearEnd, "LEDGER");
  TFormLedgerDetail& l = *ledger;
  l.show();
  l.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&l));
  auto utilRow = [&] {
    for (int r = 0; r < l.Grid.rowCount(); ++r)
      if (l.Grid.RowAt(r) && l.Grid.RowAt(r)->Type == "UTIL") return r;
    return -1;
  };
  ASSERT_GE(utilRow(), 0);
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "saved" : "left");
    l.cxGridList->setFocus();
    l.cxGridList->setCurrentIndex(l.Grid.index(utilRow(), 1));
    bool opened = false;
    test::WhenDialogShows([&](QWidget* shown) {
      auto* f = qobject_cast<TFormGSTUtilization*>(shown);
      ASSERT_NE(f, nullptr);
      opened = true;
      ASSERT_TRUE(test::WaitUntil([&] { return f->ProcessTabShowing(); }));
      EXPECT_FALSE(f->btnBack->isVisible());
      EXPECT_EQ(f->EditMonth->text(), "June-2024");
      EXPECT_EQ(f->Cell("tITC_IGST")->text(), "50.00");
      TExpectBoxes boxes;
      if (save) {
        Type(f->Cell("CL_OTC_IGST"), "0");
        boxes.Expect(kSureToSave, mrOk);
        Press(f->btnSave);
      } else {
        boxes.Expect(kChangesNotSaved, mrNo);
        QTest::keyClick(f->Cell("IGST_IGST"), Qt::Key_Escape);
      }
      EXPECT_FALSE(f->isVisible());
    });
    {
      TExpectBoxes boxes;
      if (save) boxes.Expect(kSureToRefresh, mrOk);
      QTest::keyClick(l.cxGridList, Qt::Key_Return);
    }
    EXPECT_TRUE(opened);
  }
  EXPECT_EQ(Rows("SELECT tITC_IGST, CF_IGST, CL_OTC_IGST FROM trn_Util"), "50|20|0");
}

}  // namespace
}  // namespace tarn
