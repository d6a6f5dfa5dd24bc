#include "gst/monthly/RCMForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "books/LedgerDM.h"
#include "data/RefusalTexts.h"
#include "framework/FormRegistry.h"
#include "gst/monthly/ReverseChargeFixture.h"
#include "vouchers/PayRecForm.h"
#include "vouchers/PayRecRules.h"
#include "vouchers/VoucherFormRunners.h"

namespace tarn {
namespace {

using test::PressKey;
using test::TExpectBoxes;
using test::V;

class RCMForm : public test::TReverseChargeFixture {
 protected:
  void SetUp() override {
    TReverseChargeFixture::SetUp();
    RegisterVoucherFormRunners();
    // The voucher forms show balances through the ledger engine.
    InstallLedgerEngine();
    SetLedgerProgressWindow({});
  }
  void TearDown() override {
    ClearFormRunners();
    TReverseChargeFixture::TearDown();
  }
  std::unique_ptr<TFormRCM> Shown(const QDate& today) {
    auto f = std::make_unique<TFormRCM>(nullptr, today);
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    // The month's list drops down as the dialog opens on its box: Enter takes the month shown.
    if (QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 1000)) PressKey(Qt::Key_Return);
    return f;
  }
  // The grid as it draws: a line per row, the shown cells joined by "|".
  static std::string GridText(const TFormRCM& f) {
    const TGroupGridModel& m = f.cxGridList->Model;
    std::string out;
    for (int r = 0; r < m.rowCount(); ++r) {
      std::string line;
      for (int c = 0; c < m.columnCount(); ++c) {
        const std::string cell = m.data(m.index(r, c), Qt::DisplayRole).toString().toStdString();
        line += (c ? "|" : "") + cell;
        if (m.IsGroupRow(r)) break;
      }
      out += line + "\n";
    }
    return out;
  }
  static int RowOf(const TFormRCM& f, const char* docNo) {
    const TGroupGridModel& m = f.cxGridList->Model;
    const int column = m.ColumnOf("DocNo");
    for (int r = 0; r < m.rowCount(); ++r)
      if (!m.IsGroupRow(r) && m.data(m.index(r, column), Qt::DisplayRole).toString() == docNo) return r;
    return -1;
  }
  static void Focus(TFormRCM& f, int row) {
    f.cxGridList->FocusRow(row);
    f.cxGridList->Table->setFocus();
  }
  // Chooses the first entry of the row's menu, opened by the menu key.
  static void ChooseFromRowMenu() {
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, [poll] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu || !menu->isVisible()) return;
      poll->stop();
      poll->deleteLater();
      QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    poll->start(20);
    PressKey(Qt::Key_Menu);
    EXPECT_TRUE(test::WaitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
  }
  void Back(TFormRCM& f) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  // Calculate by its key, the option dialog answered with its Calculate button (no day limit).
  void CalculateByKeys(TFormRCM& f) {
    test::WhenDialogShows([&](QWidget* shown) {
      auto* option = qobject_cast<TFormRCMOption*>(shown);
      ASSERT_NE(option, nullptr);
      option->btnCalculate->setFocus();
      PressKey(Qt::Key_Space);
    });
    Back(f);
    PressKey(Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return f.Month.IsCalculated; }));
    Back(f);
  }
};

// The main road of October 2017: Refresh lists the month by date with its
// sums; a date row folds; a row's voucher opens to be seen only; a purchase
// of 20 October is moved to section 9(3); Calculate (no day limit) taxes
// what is liable; Generate writes the self invoices numbered after the
// year's 4 and locks the vouchers, which then refuse change.
TEST_F(RCMForm, TheMonthIsListedCalculatedAndGeneratedByKeys) {
  Doc("trn_RCM", {{"BillNo", V(4)}, {"BillNo1", V("RCM-4")}, {"BillDate", V("2017-09-30")}, {"Type", V("G")}});
  const long long freight = Pay("2017-10-05", "P-1", GTAAccountID, 1000, 18, true);
  Pay("2017-10-05", "P-2", labour, 2000, 18, false);
  Supply("2017-10-06", "S-1", labour, 1000, 18, "IOS");
  Supplies("2017-10-07", "M-1", "URD", {{labour, 300, 12}, {advocate, 200, 18}});
  Purchase("2017-10-20", "U-1", {{cloth, 10, 100, 1000}});

  auto form = Shown(QDate(2017, 11, 14));
  EXPECT_EQ(form->CmbMonth->currentText(), "October");
  EXPECT_FALSE(form->ActGenerateBIll->isEnabled());
  EXPECT_FALSE(form->ActCalcRC->isEnabled());
  EXPECT_FALSE(form->ActPreview->isEnabled());
  PressKey(Qt::Key_R, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return form->Month.Rows.size() == 6; }));
  EXPECT_TRUE(form->ActGenerateBIll->isEnabled());
  EXPECT_TRUE(form->ActCalcRC->isEnabled());
  EXPECT_TRUE(form->ActPreview->isEnabled());
  // Type, Doc.No., Account Name, Party Name, 9(3), 9(4), Rate, Total Tax, Amount Incl.
  EXPECT_EQ(GridText(*form),
            "Date : 05/10/2017\n"
            "Payment|P-1|Transportation Charges A/c. (GTA)||1000.00|0.00|18.000 *|0.00|1000.00\n"
            "Payment|P-2|Labour Charges||0.00|2000.00|18.000|0.00|2000.00\n"
            "Total of 05/10/2017||||1000.00|2000.00||0.00|3000.00\n"
            "Date : 06/10/2017\n"
            "Other Inward Supply|S-1|URD Purchase A/c.|Road Carriers|0.00|1000.00|18.000|0.00|1000.00\n"
            "Total of 06/10/2017||||0.00|1000.00||0.00|1000.00\n"
            "Date : 07/10/2017\n"
            "Other Inward Supply (Multi)|M-1|URD Purchase A/c.|Ramesh Kumar|0.00|300.00|12.000|0.00|300.00\n"
            "Other Inward Supply (Multi)|M-1|URD Purchase A/c.|Ramesh Kumar|200.00|0.00|18.000|0.00|200.00\n"
            "Total of 07/10/2017||||200.00|300.00||0.00|500.00\n"
            "Date : 20/10/2017\n"
            "Purchase|U-1|URD Purchase A/c.|Ramesh Kumar|0.00|1000.00|9.000|0.00|1000.00\n"
            "Total of 20/10/2017||||0.00|1000.00||0.00|1000.00\n");
  EXPECT_EQ(form->cxGridList->FooterText("ModuleName"), "Grand Total");
  EXPECT_EQ(form->cxGridList->FooterText("Net"), "5500.00");

  // Enter on a date row folds its two rows under it (its sums stay) and opens it again.
  Focus(*form, 0);
  const int rows = form->cxGridList->Model.rowCount();
  PressKey(Qt::Key_Return);
  EXPECT_EQ(form->cxGridList->Model.rowCount(), rows - 2);
  PressKey(Qt::Key_Return);
  EXPECT_EQ(form->cxGridList->Model.rowCount(), rows);

  // Enter on a row: its payment in the payment form of the year, to be seen only.
  const int p1 = RowOf(*form, "P-1");
  Focus(*form, p1);
  bool viewed = false;
  test::WhenDialogShows([&](QWidget* shown) {
    auto* pay = qobject_cast<TFormPayRec*>(shown);
    ASSERT_NE(pay, nullptr);
    ASSERT_TRUE(test::WaitUntil([&] { return pay->ProcessTabShowing(); }));
    EXPECT_EQ(pay->qMain["mainID"].AsInteger(), freight);
    {
      TExpectBoxes boxes;
      boxes.Expect(kCanNotEditFromHere, mrOk);
      pay->EditRemark[1]->setFocus();
      test::TypeText(pay->EditRemark[1], "x");
    }
    viewed = true;
    pay->reject();
  });
  PressKey(Qt::Key_Return);
  EXPECT_TRUE(viewed);
  Back(*form);
  EXPECT_EQ(form->cxGridList->FocusedRow(), p1);

  // The purchase of 20 October moves to section 9(3); a second move is refused.
  const int u1 = RowOf(*form, "U-1");
  Focus(*form, u1);
  ChooseFromRowMenu();
  EXPECT_EQ(GridText(*form).find("Purchase|U-1|URD Purchase A/c.|Ramesh Kumar|1000.00|0.00|9.000|0.00|1000.00") !=
                std::string::npos,
            true)
      << GridText(*form);
  Focus(*form, u1);
  {
    TExpectBoxes boxes;
    boxes.Expect(kRCMAmountAlreadyIn93, mrOk);
    ChooseFromRowMenu();
  }

  // Calculate with no day limit: every row of the month owes its tax.
  Back(*form);
  test::WhenDialogShows([&](QWidget* shown) {
    auto* option = qobject_cast<TFormRCMOption*>(shown);
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->CmbMethod->currentText(), "Ignore Limit of Rs 5000/- Per Day");
    test::SaveScreen(option, "TFormRCMOption");
    option->btnCalculate->setFocus();
    PressKey(Qt::Key_Space);
  });
  PressKey(Qt::Key_A, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return form->Month.IsCalculated; }));
  Back(*form);
  // 180 (freight) + 360 (labour) + 180 (import of services) + 36 + 36 (the two lines) + 180 (the purchase).
  EXPECT_EQ(form->cxGridList->FooterText("Tax"), "972.00");
  EXPECT_EQ(form->cxGridList->FooterText("Net"), "6472.00");
  test::SaveScreen(form.get(), "TFormRCM", true);

  {
    TExpectBoxes boxes;  // Cancel writes nothing
    boxes.Expect(kRCMSureToGenerate, mrCancel);
    PressKey(Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));
  }
  EXPECT_EQ(test::RowsText(Data(), "SELECT COUNT(*) FROM trn_RCM"), "1");
  EXPECT_EQ(form->Month.Rows.size(), 6u);
  Back(*form);
  {
    TExpectBoxes boxes;
    boxes.Expect(kRCMSureToGenerate, mrOk);
    boxes.Expect(RCMGeneratedText(6), mrOk);
    PressKey(Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));
  }
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo1, Type, Net FROM trn_RCM WHERE BillNo > 4 ORDER BY BillNo"),
            "RCM-5|G|2360; RCM-6|I|1180; RCM-7|P|1180; RCM-8|W|1180; RCM-9|W|336; RCM-10|W|236");
  EXPECT_TRUE(form->Month.Rows.empty());
  EXPECT_EQ(form->cxGridList->Model.rowCount(), 0);
  EXPECT_TRUE(form->ActGenerateBIll->isEnabled());
  EXPECT_FALSE(form->ActCalcRC->isEnabled());
  {
    TExpectBoxes boxes;
    boxes.Expect(kRCMNoData, mrOk);
    PressKey(Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));
  }
  Focus(*form, 0);
  PressKey(Qt::Key_Return);  // an empty list: nothing opens

  // The payment taken is locked against change and deletion.
  TFormPayRec pay(nullptr, "P", static_cast<int>(freight), true);
  pay.show();
  pay.actEdit->trigger();
  ASSERT_TRUE(pay.ProcessTabShowing());
  {
    TExpectBoxes boxes;
    boxes.Expect(kLockedNoEdit, mrOk);
    pay.EditRemark[1]->setFocus();
    test::TypeText(pay.EditRemark[1], "x");
  }
  pay.ActBack->trigger();
  {
    TExpectBoxes boxes;
    boxes.Expect(kSelfBillLockedNoDelete, mrOk);
    pay.actDelete->trigger();
  }
}

// Every kind of voucher in words, its rates in the rate shape (a purchase's
// half rates one by one, the transporter's payment marked as the note at the
// top says), every row of sums captioned.
TEST_F(RCMForm, EachRowTellsItsKindInWordsAndItsRatesInTheRateShape) {
  Pay("2017-10-05", "P-1", GTAAccountID, 1000, 18, true);
  Pay("2017-10-05", "P-2", labour, 2000, 18, false);
  TaxJournal("2017-10-06", 7, labour, 1000, 12);
  Purchase("2017-10-08", "U-1", {{cloth, 10, 100, 1000}, {thread, 2, 50, 100}});
  Supply("2017-10-09", "S-1", labour, 1000, 18, "IOS");
  Supplies("2017-10-10", "M-1", "URD", {{labour, 300, 12}});
  auto form = Shown(QDate(2017, 11, 14));
  PressKey(Qt::Key_R, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return form->Month.Rows.size() == 6; }));
  const TGroupGridModel& m = form->cxGridList->Model;
  auto cell = [&](int row, const char* field) {
    return m.data(m.index(row, m.ColumnOf(field)), Qt::DisplayRole).toString().toStdString();
  };
  const struct {
    const char *docNo, *type, *rate;
  } rows[] = {
      {"P-1", "Payment", "18.000 *"},  {"P-2", "Payment", "18.000"},
      {"7", "Journal", "12.000"},      {"U-1", "Purchase", "9.000, 2.500"},
      {"S-1", "Other Inward Supply", "18.000"}, {"M-1", "Other Inward Supply (Multi)", "12.000"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.docNo);
    const int row = RowOf(*form, r.docNo);
    ASSERT_GE(row, 0);
    EXPECT_EQ(cell(row, "ModuleName"), r.type);
    EXPECT_EQ(cell(row, "sRate"), r.rate);
  }
  // The list keeps the rates' own text: the screen only shows them otherwise.
  for (const TRCMRow& r : form->Month.Rows) {
    if (r.DocNo == "U-1") {
      EXPECT_EQ(r.sRate, "9,2.5");
    }
  }
  int footers = 0;
  for (int row = 0; row < m.rowCount(); ++row) {
    const std::optional<TGridRow> r = m.RowAt(row);
    if (r->Kind != TGridRow::GroupFooter) continue;
    ++footers;
    EXPECT_EQ(cell(row, "ModuleName").rfind("Total of ", 0), 0u) << row;
  }
  EXPECT_EQ(footers, 5);  // one a day
  EXPECT_EQ(form->cxGridList->FooterText("ModuleName"), "Grand Total");
}

// The month proposed is the one before today's: December in January, in the
// year's first calendar year; Preview lists the month shown, and a month left
// without self invoices there must be calculated again before it generates.
TEST_F(RCMForm, TheMonthBeforeTodaysIsProposedAndPreviewShowsTheChosenMonth) {
  EXPECT_EQ(Shown(QDate(2018, 1, 10))->CmbMonth->currentText(), "December");
  Doc("trn_RCM", {{"BillNo", V(1)}, {"BillNo1", V("RCM-1")}, {"BillDate", V("2017-10-31")}, {"Type", V("G")}});
  Pay("2017-10-20", "P-1", labour, 1000, 18, false);
  auto form = Shown(QDate(2017, 11, 14));
  PressKey(Qt::Key_R, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return form->Month.Rows.size() == 1; }));
  form->Month.Calculate(TRCMMethod::IgnoreDayLimit);  // 20 October under 9(4): nothing owed
  // The list there deletes October's invoice the second time.
  std::vector<int> months;
  RegisterFormRunner("TFormRCMPreview", [&](QWidget*, const TLaunchArgs& a) {
    months.push_back(a.Number);
    if (months.size() == 2) Data().ExecSQL("DELETE FROM trn_RCM");
  });
  // The access letter clicks the button a moment later.
  auto preview = [&] {
    const size_t before = months.size();
    PressKey(Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return months.size() == before + 1; }));
  };
  preview();
  EXPECT_TRUE(form->Month.IsCalculated);  // October's invoice is still there
  preview();
  EXPECT_FALSE(form->Month.IsCalculated);
  form->CmbMonth->setCurrentIndex(form->CmbMonth->findText("September"));
  preview();
  EXPECT_EQ(months, (std::vector<int>{10, 10, 9}));
  {
    TExpectBoxes boxes;
    boxes.Expect(kRCMCalculationRequired, mrOk);
    PressKey(Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));
  }
}

// Generate makes the self invoice of the month last read and then reads the
// list again as Refresh does, for the month the box shows: a month chosen
// after Refresh is the list left, with its own days and vouchers.
TEST_F(RCMForm, AfterGeneratingTheListIsOfTheMonthTheBoxShows) {
  Pay("2017-10-05", "P-1", GTAAccountID, 1000, 18, true);
  Pay("2017-11-06", "P-9", labour, 3000, 18, false);
  auto form = Shown(QDate(2017, 11, 14));
  ASSERT_EQ(form->CmbMonth->currentText(), "October");
  PressKey(Qt::Key_R, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return form->Month.Rows.size() == 1; }));
  form->CmbMonth->setCurrentIndex(form->CmbMonth->findText("November"));
  CalculateByKeys(*form);
  {
    TExpectBoxes boxes;
    boxes.Expect(kRCMSureToGenerate, mrOk);
    boxes.Expect(RCMGeneratedText(1), mrOk);
    PressKey(Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));
  }
  // October's freight: 1000 at 18 % IGST, dated October's last day.
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo1, Type, BillDate, Net FROM trn_RCM"), "RCM-1|I|2017-10-31|1180");
  EXPECT_EQ(test::RowsText(Data(), "SELECT SrNo1, IFNULL(IsLock, 0) FROM trn_PayRec ORDER BY PayDate"), "P-1|1; P-9|0");
  // The list is November's: its payment, its month, to calculate anew.
  ASSERT_EQ(form->Month.Rows.size(), 1u);
  EXPECT_EQ(form->Month.Rows[0].DocNo, "P-9");
  EXPECT_EQ(form->Month.MonthEnd, QDate(2017, 11, 30));
  EXPECT_FALSE(form->Month.IsCalculated);
  EXPECT_EQ(form->CmbMonth->currentText(), "November");
  EXPECT_TRUE(form->ActCalcRC->isEnabled());
  EXPECT_TRUE(form->ActGenerateBIll->isEnabled());
}

// A generation the database refuses is told in the database's own words, as
// every error is; nothing is written and the list stays to try again.
TEST_F(RCMForm, AFailedGenerationIsToldInTheDatabasesWords) {
  Pay("2017-10-05", "P-1", GTAAccountID, 1000, 18, true);
  auto form = Shown(QDate(2017, 11, 14));
  PressKey(Qt::Key_R, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return form->Month.Rows.size() == 1; }));
  CalculateByKeys(*form);
  Data().Execute("CREATE TRIGGER refused BEFORE INSERT ON trn_RCM BEGIN SELECT RAISE(ABORT, 'the file refuses it'); END");
  {
    TExpectBoxes boxes;
    boxes.Expect(kRCMSureToGenerate, mrOk);
    boxes.Expect("");
    PressKey(Qt::Key_G, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return boxes.Pending().empty(); }));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, "the file refuses it");
    EXPECT_EQ(boxes.Shown()[1].type, TMsgDlgType::mtError);
  }
  EXPECT_EQ(test::RowsText(Data(), "SELECT COUNT(*) FROM trn_RCM"), "0");
  EXPECT_EQ(test::RowsText(Data(), "SELECT IFNULL(IsLock, 0) FROM trn_PayRec"), "0");
  EXPECT_EQ(form->Month.Rows.size(), 1u);
  Data().Execute("DROP TRIGGER refused");
}

// A database error under Refresh is told; every action then stays off, so
// that the form is closed and opened again.
TEST_F(RCMForm, ADatabaseErrorUnderRefreshLeavesEveryActionOff) {
  Pay("2017-10-05", "P-1", GTAAccountID, 1000, 18, true);
  auto form = Shown(QDate(2017, 11, 14));
  PressKey(Qt::Key_R, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return form->Month.Rows.size() == 1; }));
  Data().Execute("ALTER TABLE trn_PayRec RENAME TO trn_PayRec_Away");
  {
    TExpectBoxes boxes;
    boxes.Expect("");  // the database's own words
    form->ActRefresh->trigger();
  }
  for (QAction* a : {form->ActRefresh, form->ActGenerateBIll, form->ActPreview, form->ActCalcRC})
    EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
  Data().Execute("ALTER TABLE trn_PayRec_Away RENAME TO trn_PayRec");
}

}  // namespace
}  // namespace tarn
