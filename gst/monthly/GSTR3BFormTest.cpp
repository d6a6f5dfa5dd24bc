#include "gst/monthly/GSTR3BForm.h"

#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>
#include <map>

#include "framework/DisplayFormat.h"
#include "platform/Shell.h"
#include "platform/Workbook.h"

#include "gst/monthly/GSTUtilizationForm.h"
#include "vouchers/VoucherFixture.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class GSTR3BForm : public test::TVoucherFixture {
 protected:
  void SetUp() override {
    TVoucherFixture::SetUp();
    RegisterGSTUtilizationFormRunner();
    FirmStateID = "11";
  }
  void Exec(const std::string& sql) { Data().ExecSQL(sql); }
  static void Press(QPushButton* button) {
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
  }
  // Each column's Total adds the computed cells: tax payable and payable in
  // cash with the reverse charge unrounded, the credit columns their four cells.
  static void ExpectTotalsAddTheCells(const TFormGSTR3B& form) {
    const TGstr3bMonth& r = form.Return;
    const double rcm = r.Cell("31d2") + r.Cell("31d3") + r.Cell("31d4") + r.Cell("31d5");
    double sums[6] = {rcm, 0, 0, 0, 0, rcm};
    for (const char row : {'a', 'b', 'c', 'd'}) {
      const std::string cell = std::string("61") + row;
      double cash = r.Cell(cell + "1");
      for (int c = 1; c <= 5; ++c) sums[c - 1] += r.Cell(cell + std::to_string(c));
      for (int c = 2; c <= 5; ++c) cash -= r.Cell(cell + std::to_string(c));
      sums[5] += cash;
    }
    for (int c = 1; c <= 6; ++c)
      EXPECT_EQ(form.Box("EditTotal" + std::to_string(c))->text().toStdString(), DisplayMoney(sums[c - 1])) << c;
  }
  static std::string Texts(const TFormGSTR3B& form, std::initializer_list<const char*> boxes) {
    std::string out;
    for (const char* b : boxes) out += (out.empty() ? "" : " ") + form.Box(b)->text().toStdString();
    return out;
  }
};

// June without a utilization row: Process says so and opens the utilization
// form on June; once that is set off and saved the return is computed and
// shown. Reverse charge shows in whole rupees, and the Total row adds the
// computed reverse charge: 90 + 90 + 1234.50.
TEST_F(GSTR3BForm, AMonthWithoutUtilizationIsSetOffFirstThenProcessed) {
  Exec("INSERT INTO trn_Sale (FirmID, FinYearID, BillDate, Flag, InvTypeID, IGST, CGST, SGST, Cess) "
       "VALUES (1, 2024, '2024-06-10', 'S', 'GST', 0, 90.0, 90.0, 0)");
  Exec("INSERT INTO trn_SaleDetail (ParentID, Gross, IGSTAmt, CGSTAmt, SGSTAmt) "
       "VALUES ((SELECT MAX(mainID) FROM trn_Sale), 1000.0, 0, 90.0, 90.0)");
  Exec("INSERT INTO trn_Purc (FirmID, FinYearID, BillDate, Flag, InvTypeID, Gross) "
       "VALUES (1, 2024, '2024-06-12', 'P', 'GST', 500.0)");
  Exec("INSERT INTO trn_PurcDetail (ParentID, IGSTAmt, CGSTAmt, SGSTAmt) "
       "VALUES ((SELECT MAX(mainID) FROM trn_Purc), 0, 50.0, 50.0)");
  Exec("INSERT INTO trn_RCM (FirmID, FinYearID, BillDate, Gross, IGST, CGST, SGST) "
       "VALUES (1, 2024, '2024-06-30', 6858.33, 1234.5, 0, 0)");

  auto form = Shown<TFormGSTR3B>(QDate(2024, 7, 10));
  EXPECT_EQ(form->_CmbMonth->currentText(), "June");
  EXPECT_EQ(form->_EditYear->text(), "2024");
  EXPECT_EQ(form->lblITC->text(), "");  // from 2019 returns always lower the credit
  EXPECT_FALSE(form->ActPreview->isEnabled());
  EXPECT_FALSE(form->ActJSON->isEnabled());
  bool setOff = false;
  test::WhenDialogShows([&](QWidget* shown) {
    auto* u = qobject_cast<TFormGSTUtilization*>(shown);
    ASSERT_NE(u, nullptr);
    ASSERT_TRUE(u->ProcessTabShowing());
    EXPECT_EQ(u->EditMonth->text(), "June-2024");
    u->btnAdjustment->setFocus();
    QTest::keyClick(u->btnAdjustment, Qt::Key_Space);
    TExpectBoxes boxes;
    boxes.Expect(kSureToSave, mrOk);
    u->btnSave->setFocus();
    QTest::keyClick(u->btnSave, Qt::Key_Space);
    setOff = !u->isVisible();
  });
  {
    TExpectBoxes boxes;
    boxes.Expect(kUtilizationBeforeForm3B, mrOk);
    Press(form->btnProcess);
  }
  EXPECT_TRUE(setOff);
  ASSERT_TRUE(form->Return.Computed());
  EXPECT_EQ(form->lblCurrent->text(), "Credif of Jun =>");
  // Payable CGST and SGST 90 each, paid by IGST credit (1235 from the self
  // invoice) in the order from May 2019; nothing in cash but the reverse charge.
  EXPECT_EQ(Texts(*form, {"Edit61A1", "Edit61B1", "Edit61C1", "Edit61B2", "Edit61C2", "Edit61B3", "Edit61C4"}),
            "0.00 90.00 90.00 90.00 90.00 0.00 0.00");
  EXPECT_EQ(Texts(*form, {"Edit61A6", "Edit61B6", "Edit61C6", "Edit61D6"}), "0.00 0.00 0.00 0.00");
  EXPECT_EQ(Texts(*form, {"EditRCMA1", "EditRCMA6", "EditRCMB1"}), "1235.00 1235.00 0.00");
  EXPECT_EQ(Texts(*form, {"EditTotal1", "EditTotal2", "EditTotal3", "EditTotal6"}), "1414.50 180.00 0.00 1234.50");
  ExpectTotalsAddTheCells(*form);
  auto credit = [&](const char* field) { return form->findChild<QLineEdit*>(QString("Edit") + field)->text().toStdString(); };
  EXPECT_EQ(credit("tITC_IGST") + " " + credit("tITC_CGST") + " " + credit("CF_IGST"), "1235.00 50.00 1055.00");
  EXPECT_TRUE(form->ActPreview->isEnabled());
  EXPECT_TRUE(form->ActJSON->isEnabled());
  test::SaveScreen(form.get(), "TFormGSTR3B", true);

  // Preview fills the shipped template into the report folder and opens it;
  // JSON Export computes the month again: a sale made since shows in the
  // file, but not on the screen nor in the workbook's values.
  test::TScratchDir reports;
  ReportFolder = reports.path().string();
  WriteGstr3bTemplate(std::filesystem::path(AppFolder) / kGstr3bTemplate);
  std::vector<std::filesystem::path> opened;
  const TShellOpener before = SetShellOpener([&](const std::filesystem::path& p) {
    opened.push_back(p);
    return true;
  });
  Press(form->btnPreview);
  ASSERT_EQ(opened, (std::vector<std::filesystem::path>{reports / kGstr3bWorkbook}));
  EXPECT_TRUE(std::filesystem::exists(reports / kGstr3bWorkbook));
  Exec("INSERT INTO trn_Sale (FirmID, FinYearID, BillDate, Flag, InvTypeID, IGST, CGST, SGST, Cess) "
       "VALUES (1, 2024, '2024-06-11', 'S', 'GST', 0, 10.0, 10.0, 0)");
  const std::filesystem::path json = reports / "June" / "GSTR3B_June_2024.json";
  {
    TExpectBoxes boxes;
    boxes.Expect("Successfully eFiling JSON file created on " + json.string(), mrOk);
    Press(form->btnJSON);
  }
  SetShellOpener(before);
  EXPECT_EQ(opened.back(), json.parent_path());
  EXPECT_NE(test::ReadFile(json).find("\"camt\" : 100,"), std::string::npos);
  EXPECT_EQ(form->Box("Edit61B1")->text(), "90.00");
  const std::map<std::string, std::string> values(form->Values.begin(), form->Values.end());
  EXPECT_EQ(values.at("61b1"), "90.00");
  EXPECT_TRUE(form->ActJSON->isEnabled());
  ReportFolder.clear();

  // Another month: nothing processed for it yet.
  form->_CmbMonth->setFocus();
  QTest::keyClick(form->_CmbMonth, Qt::Key_Down);
  EXPECT_EQ(form->_CmbMonth->currentText(), "July");
  EXPECT_FALSE(form->ActPreview->isEnabled());
  EXPECT_FALSE(form->ActJSON->isEnabled());
  EXPECT_EQ(form->Box("Edit61B1")->text(), "90.00");  // the old figures stay until the next Process
}

// A month whose reverse-charge vouchers are not all in a self invoice is
// refused with the message, and nothing changes on the screen; refused after
// a Process of the month that went through, it leaves that month's figures,
// its Preview and its JSON Export as they were.
TEST_F(GSTR3BForm, AnUnsettledReverseChargeMonthIsRefused) {
  Exec("INSERT INTO trn_Util (FirmID, FinYearID, iMonth, TrDate) VALUES (1, 2024, 3, '2025-03-31')");
  Exec("INSERT INTO trn_Sale (FirmID, FinYearID, BillDate, Flag, InvTypeID, IGST, CGST, SGST, Cess) "
       "VALUES (1, 2024, '2025-03-10', 'S', 'GST', 0, 45.0, 45.0, 0)");
  Exec("INSERT INTO trn_SaleDetail (ParentID, Gross, IGSTAmt, CGSTAmt, SGSTAmt) "
       "VALUES ((SELECT MAX(mainID) FROM trn_Sale), 500.0, 0, 45.0, 45.0)");
  auto form = Shown<TFormGSTR3B>(QDate(2025, 4, 2));
  EXPECT_EQ(form->_CmbMonth->currentText(), "March");
  EXPECT_EQ(form->_EditYear->text(), "2025");
  Press(form->btnProcess);
  ASSERT_TRUE(form->ActPreview->isEnabled());
  ASSERT_TRUE(form->ActJSON->isEnabled());
  const QString shown = form->Box("Edit61B1")->text();
  EXPECT_EQ(shown, "45.00");  // March's central tax payable

  Exec("INSERT INTO trn_OIS (FirmID, FinYearID, BillDate, DebitID, InvTypeID, GSTRate) VALUES (1, 2024, "
       "'2025-03-05', " + std::to_string(GTAAccountID) + ", 'GST', 5.0)");
  {
    TExpectBoxes boxes;
    boxes.Expect(kReverseChargeCompulsory, mrOk);
    Press(form->btnProcess);
  }
  EXPECT_TRUE(form->ActPreview->isEnabled());
  EXPECT_TRUE(form->ActJSON->isEnabled());
  EXPECT_EQ(form->Box("Edit61B1")->text(), shown);

  // A form that never processed a month stays without a result.
  auto fresh = Shown<TFormGSTR3B>(QDate(2025, 4, 2));
  {
    TExpectBoxes boxes;
    boxes.Expect(kReverseChargeCompulsory, mrOk);
    Press(fresh->btnProcess);
  }
  EXPECT_FALSE(fresh->ActPreview->isEnabled());
  EXPECT_FALSE(fresh->ActJSON->isEnabled());
  EXPECT_EQ(fresh->Box("Edit61A1")->text(), "");
}

// The yearly form: the year's figures from April's credit on, the credit
// block worked out for the year, its workbook with the year's lists of table
// 3.2; no portal file.
TEST_F(GSTR3BForm, TheYearlyFormShowsTheYearsPaymentAndCredit) {
  Exec("INSERT INTO trn_Util (FirmID, FinYearID, iMonth, TrDate, oITC_IGST, v_CGST) "
       "VALUES (1, 2024, 4, '2024-04-30', 100.0, 0)");
  Exec("INSERT INTO trn_OOS (FirmID, FinYearID, BillDate, Gross, IGST, CGST, SGST, Cess) "
       "VALUES (1, 2024, '2024-05-10', 5000.0, 0, 500.0, 500.0, 0)");
  Exec("INSERT INTO trn_OOS (FirmID, FinYearID, BillDate, Gross, IGST, CGST, SGST, Cess) "
       "VALUES (1, 2024, '2025-01-10', 1000.0, 0, 100.0, 100.0, 0)");
  Exec("INSERT INTO trn_Purc (FirmID, FinYearID, BillDate, Flag, InvTypeID, Gross) "
       "VALUES (1, 2024, '2024-08-12', 'P', 'GST', 5000.0)");
  Exec("INSERT INTO trn_PurcDetail (ParentID, IGSTAmt, CGSTAmt, SGSTAmt) "
       "VALUES ((SELECT MAX(mainID) FROM trn_Purc), 900.0, 0, 0)");
  Exec("INSERT INTO mst_Party (FirmID, PartyName, StateID, RegTypeID) VALUES (1, 'Shinde Stores', '19', 'UE')");
  Exec("INSERT INTO trn_Sale (FirmID, FinYearID, BillDate, Flag, InvTypeID, PartyID, IGST, CGST, SGST, Cess) "
       "VALUES (1, 2024, '2024-09-10', 'S', 'GST', (SELECT MAX(mainID) FROM mst_Party), 180.0, 0, 0, 0)");
  Exec("INSERT INTO trn_SaleDetail (ParentID, Gross, IGSTAmt, CGSTAmt, SGSTAmt) "
       "VALUES ((SELECT MAX(mainID) FROM trn_Sale), 1000.0, 180.0, 0, 0)");
  const std::string utilization = test::RowsText(Data(), "SELECT * FROM trn_Util");
  auto form = Shown<TFormGSTR3BY>();
  EXPECT_EQ(form->windowTitle(), "GSTR-3B (Yearly)");
  EXPECT_EQ(form->_EditYear->text(), "2024-2025");
  EXPECT_FALSE(form->_CmbMonth->isVisible());
  EXPECT_FALSE(form->ActPreview->isEnabled());
  Press(form->btnProcess);
  ASSERT_TRUE(form->Return.Computed()) << form->Return.Refusal();
  EXPECT_EQ(form->lblCurrent->text(), "Credif of 2024-2025 =>");
  // Payable IGST 180, CGST and SGST 600 each; IGST credit 100 + 900 pays
  // IGST 180, CGST 600 and SGST 220.
  EXPECT_EQ(Texts(*form, {"Edit61A1", "Edit61B1", "Edit61C1", "Edit61A2", "Edit61B2", "Edit61C2", "Edit61B6", "Edit61C6",
                          "EditTotal6"}),
            "180.00 600.00 600.00 180.00 600.00 220.00 0.00 380.00 380.00");
  ExpectTotalsAddTheCells(*form);
  auto credit = [&](const char* field) { return form->findChild<QLineEdit*>(QString("Edit") + field)->text().toStdString(); };
  EXPECT_EQ(credit("oITC_IGST") + " " + credit("cITC_IGST") + " " + credit("tITC_IGST") + " " + credit("CF_IGST"),
            "100.00 900.00 1000.00 0.00");
  EXPECT_TRUE(form->ActPreview->isEnabled());
  EXPECT_FALSE(form->btnJSON->isEnabled());
  test::SaveScreen(form.get(), "TFormGSTR3BY", true);
  test::TScratchDir reports;
  ReportFolder = reports.path().string();
  WriteGstr3bTemplate(std::filesystem::path(AppFolder) / kGstr3bTemplate);
  const TShellOpener before = SetShellOpener([](const std::filesystem::path&) { return true; });
  Press(form->btnPreview);
  SetShellOpener(before);
  ASSERT_TRUE(std::filesystem::exists(reports / kGstr3bYearWorkbook));
  const TSheetRows unregistered = TWorkbookReader(reports / kGstr3bYearWorkbook).Sheet("3.2 Unregistered");
  const int last = unregistered.RowCount() - 1;
  ASSERT_GE(last, 0);
  EXPECT_EQ(unregistered.Cell(last, 0) + "|" + unregistered.Cell(last, 1) + "|" + unregistered.Cell(last, 2),
            "MAHARASHTRA|1000|180");
  ReportFolder.clear();
  EXPECT_EQ(test::RowsText(Data(), "SELECT * FROM trn_Util"), utilization);  // nothing written
}

}  // namespace
}  // namespace tarn
