#include "gst/monthly/RCMPreviewForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTest>

#include <filesystem>

#include "framework/GlobalVarUnit.h"
#include "gst/monthly/ReverseCharge.h"
#include "gst/monthly/ReverseChargeFixture.h"
#include "gst/monthly/SelfInvoices.h"
#include "platform/Paths.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::PressKey;
using test::TExpectBoxes;

// The text of a PDF, blanks and line ends made single blanks.
QString PdfText(const fs::path& file) {
  QPdfDocument pdf;
  EXPECT_EQ(pdf.load(QString::fromStdString(file.string())), QPdfDocument::Error::None) << file;
  QString text;
  for (int i = 0; i < pdf.pageCount(); ++i) text += pdf.getAllText(i).text() + " ";
  return text.replace(QRegularExpression("\\s+"), " ");
}

class RCMPreviewForm : public test::TReverseChargeFixture {
 protected:
  void SetUp() override {
    TReverseChargeFixture::SetUp();
    UseInvoicingFirm();
    ReportFolder = (dir / "Report").string();
    fs::create_directories(ReportFolder);
    fs::create_directories(dir / "DAT");
    fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
  }
  std::unique_ptr<TFormRCMPreview> Shown(int month) {
    auto f = std::make_unique<TFormRCMPreview>(nullptr, month);
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    return f;
  }
  static std::string Numbers(const TFormRCMPreview& f) {
    const TGroupGridModel& m = f.cxGridList->Model;
    std::string out;
    for (int r = 0; r < m.rowCount(); ++r)
      out += m.data(m.index(r, m.ColumnOf("BillNo1")), Qt::DisplayRole).toString().toStdString() + " ";
    return out;
  }
};

// May's self invoices, newest first, with their sums; the whole year and back
// to May by the month box's keys; Enter prints the focused invoice through the
// report printer, whose PDF holds the firm on both sides, the lines, the
// summary, the taxes and the words; Delete takes May's invoices and frees
// May's vouchers, and the form closes.
TEST_F(RCMPreviewForm, AMonthsInvoicesArePrintedAndDeletedByKeys) {
  LockedMonth("2017-05-10");
  LockedMonth("2017-06-10");
  Invoice(2, "2017-05-31", "G", {{labour, 1000, 12, 60, 60, 0}});
  Invoice(3, "2017-05-31", "I", {{advocate, 2000, 18, 0, 0, 360}});
  Invoice(4, "2017-06-30", "G", {{labour, 500, 12, 30, 30, 0}});

  auto form = Shown(5);
  EXPECT_EQ(form->windowTitle(), "Reverse Charge Bill Preview...");
  EXPECT_EQ(form->CmbMonth->currentText(), "May");
  ASSERT_TRUE(test::WaitUntil([&] { return form->ActPreview->isEnabled(); }));
  EXPECT_EQ(Numbers(*form), "RCM-3 RCM-2 ");
  EXPECT_EQ(form->cxGridList->FooterText("Gross") + " " + form->cxGridList->FooterText("IGST") + " " +
                form->cxGridList->FooterText("Net"),
            "3000.00 360.00 3480.00");
  test::SaveScreen(form.get(), "TFormRCMPreview");

  form->CmbMonth->setFocus();
  PressKey(Qt::Key_Home);
  EXPECT_EQ(form->CmbMonth->currentText(), "All Month");
  EXPECT_EQ(Numbers(*form), "RCM-4 RCM-3 RCM-2 ");
  for (int i = 0; i < 5; ++i) PressKey(Qt::Key_Down);
  EXPECT_EQ(form->CmbMonth->currentText(), "May");
  EXPECT_EQ(Numbers(*form), "RCM-3 RCM-2 ");

  // Enter on the integrated-tax invoice prints it.
  form->cxGridList->FocusRow(0);
  form->cxGridList->Table->setFocus();
  PressKey(Qt::Key_Return);
  ASSERT_TRUE(test::WaitUntil([&] { return !form->PrintedFile.empty(); }));
  for (const auto& left : fs::directory_iterator(dir / "DAT"))  // the print data lives only while the printer runs
    EXPECT_FALSE(left.path().filename().string().ends_with(".TPQ")) << left.path();
  const QString text = PdfText(form->PrintedFile);
  for (const char* shown : {"Tax Invoice - Reverse Chage Self Invoice", "RCM-3", "Advocate Fees A/c", "998212",
                            "2000.00", "360.00", "2360.00", "** Total **", "Inter State Tax",
                            "Rupees Two Thousand Three Hundred Sixty Only.", "Rupees Three Hundred Sixty Only.",
                            "24ABCDE1234F1Z5", "12 Ring Road Near Bus Stand"})
    EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
  EXPECT_GE(text.count("Shree Traders"), 2) << text.toStdString();  // supplier and recipient
  EXPECT_GE(text.count("24ABCDE1234F1Z5"), 2);

  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  {
    TExpectBoxes boxes;
    boxes.Expect(kSelfInvoiceSureToDelete, mrOk);
    PressKey(Qt::Key_D, Qt::AltModifier);
    ASSERT_TRUE(test::WaitUntil([&] { return !form->isVisible(); }));
  }
  EXPECT_TRUE(form->IsSaved);
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo1 FROM trn_RCM"), "RCM-4");
  EXPECT_EQ(test::RowsText(Data(), "SELECT substr(PayDate, 1, 7), IsLock, IsExempt FROM trn_PayRec ORDER BY mainID"),
            "2017-05|0|0; 2017-06|1|1");
  EXPECT_EQ(test::RowsText(Data(), "SELECT substr(BillDate, 1, 7), IsLock FROM trn_OI ORDER BY mainID"),
            "2017-05|0; 2017-06|1");
}

// Self invoices generated from vouchers of named suppliers print the firm as
// both supplier and recipient, through the report printer: a purchase from a
// walk-in supplier, an other inward supply from an other party, a
// central-and-state invoice of payments to one payee, an integrated one of a
// payee of another state, an invoice of two suppliers, and an integrated one
// whose payee is in the firm's own state, which prints as the others do.
TEST_F(RCMPreviewForm, EveryInvoicePrintsTheFirmOnBothSides) {
  Data().Execute("UPDATE mst_State SET StateName = 'Maharashtra' WHERE mainID = '19'");
  const long long desai = OtherParty("Desai Contractors", "Surat", "11");
  const long long sharma = OtherParty("Sharma Legal Services", "Mumbai", "19");
  const long long patel = OtherParty("Patel Packers", "Navsari", "11");
  PaidTo(Pay("2017-09-02", "P-1", labour, 1000, 18, false), desai);
  PaidTo(Pay("2017-09-03", "P-2", labour, 500, 12, false), desai);
  PaidTo(Pay("2017-09-04", "P-3", advocate, 2000, 18, true), sharma);
  ForCash("trn_Purc", Purchase("2017-09-05", "U-1", {{cloth, 10, 100, 1000}}), "Mohan Lal", "Navsari", "11");
  ForCash(Supply("2017-09-07", "S-1", labour, 1500, 18, "URD"), patel);
  TReverseChargeMonth month(Data());
  month.Refresh(9);
  month.Calculate(TRCMMethod::IgnoreDayLimit);
  ASSERT_EQ(month.Generate(), 4);  // RCM-1 G, RCM-2 I, RCM-3 P, RCM-4 W
  PaidTo(Pay("2017-10-02", "P-4", labour, 1000, 18, false), desai);
  TaxJournal("2017-10-03", 7, labour, 500, 12);
  month.Refresh(10);
  month.Calculate(TRCMMethod::IgnoreDayLimit);
  ASSERT_EQ(month.Generate(), 1);  // RCM-5 G
  PaidTo(Pay("2017-11-02", "P-5", advocate, 3000, 18, true), desai);
  month.Refresh(11);
  month.Calculate(TRCMMethod::IgnoreDayLimit);
  ASSERT_EQ(month.Generate(), 1);  // RCM-6 I

  auto form = Shown(0);
  ASSERT_TRUE(test::WaitUntil([&] { return form->ActPreview->isEnabled(); }));
  ASSERT_EQ(Numbers(*form), "RCM-6 RCM-5 RCM-4 RCM-3 RCM-2 RCM-1 ");
  const auto printed = [&](int row) {
    form->PrintedFile.clear();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->cxGridList->FocusRow(row);
    form->cxGridList->Table->setFocus();
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(test::WaitUntil([&] { return !form->PrintedFile.empty(); })) << row;
    return form->PrintedFile.empty() ? QString() : PdfText(form->PrintedFile);
  };
  struct TCase {
    int row;
    std::vector<const char*> shown, notShown;
  };
  const TCase cases[] = {
      {3, {"RCM-3", "Cotton Cloth", "CGST", "SGST", "90.00"}, {"IGST", "Mohan Lal"}},
      {2, {"RCM-4", "Labour Charges", "135.00", "1770.00"}, {"IGST", "Patel Packers"}},
      {5, {"RCM-1", "1500.00", "Central Tax", "State Tax"}, {"IGST", "Inter State Tax", "Desai Contractors"}},
      {4, {"RCM-2", "IGST", "360.00", "Inter State Tax"}, {"CGST", "SGST", "Sharma Legal Services", "27-Maharashtra"}},
      {1, {"RCM-5"}, {"Desai Contractors"}},
      {0, {"RCM-6", "IGST", "540.00", "Inter State Tax"}, {"CGST", "Desai Contractors"}},
  };
  for (const TCase& c : cases) {
    const QString text = printed(c.row);
    for (const char* shown : c.shown) EXPECT_TRUE(text.contains(shown)) << shown << "\n" << text.toStdString();
    for (const char* hidden : c.notShown) EXPECT_FALSE(text.contains(hidden)) << hidden << "\n" << text.toStdString();
    // The firm twice, the party block headed the recipient's, both in the firm's state.
    EXPECT_FALSE(text.contains("Details of Supplier"));
    EXPECT_EQ(text.count("Recipient of Service"), 1);
    EXPECT_EQ(text.count("12 Ring Road Near Bus Stand"), 2) << text.toStdString();
    EXPECT_EQ(text.count("State : 24-Gujarat"), 2);
    EXPECT_TRUE(text.contains("MOU"));
  }
}

// An empty month: nothing to print; Delete still asks and frees the month.
// An audited invoice is deleted as any other.
TEST_F(RCMPreviewForm, AnEmptyMonthIsFreedAndAnAuditedOneDeleted) {
  LockedMonth("2017-07-10");
  Invoice(5, "2017-08-31", "G", {{labour, 1000, 12, 60, 60, 0}}, 1);
  auto form = Shown(7);
  EXPECT_FALSE(form->ActPreview->isEnabled());
  form->cxGridList->Table->setFocus();
  PressKey(Qt::Key_Return);
  EXPECT_TRUE(form->PrintedFile.empty());
  {
    TExpectBoxes boxes;
    boxes.Expect(kSelfInvoiceSureToDelete, mrOk);
    form->ActDelete->trigger();
  }
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(test::RowsText(Data(), "SELECT IsLock FROM trn_PayRec"), "0");
  EXPECT_EQ(test::RowsText(Data(), "SELECT COUNT(*) FROM trn_RCM"), "1");  // August's is not listed

  form = Shown(8);
  ASSERT_TRUE(test::WaitUntil([&] { return form->ActPreview->isEnabled(); }));
  EXPECT_EQ(Numbers(*form), "RCM-5 ");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSelfInvoiceSureToDelete, mrOk);
    form->ActDelete->trigger();
  }
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(test::RowsText(Data(), "SELECT COUNT(*) FROM trn_RCM"), "0");
}

// A delete the database refuses is told in the database's own words, as every
// error is; nothing is deleted or freed and the form stays open.
TEST_F(RCMPreviewForm, AFailedDeleteIsToldInTheDatabasesWords) {
  LockedMonth("2017-05-10");
  Invoice(2, "2017-05-31", "G", {{labour, 1000, 12, 60, 60, 0}});
  auto form = Shown(5);
  ASSERT_TRUE(test::WaitUntil([&] { return form->ActPreview->isEnabled(); }));
  Data().Execute("CREATE TRIGGER refused BEFORE DELETE ON trn_RCM BEGIN SELECT RAISE(ABORT, 'the file refuses it'); END");
  {
    TExpectBoxes boxes;
    boxes.Expect(kSelfInvoiceSureToDelete, mrOk);
    boxes.Expect("");
    form->ActDelete->trigger();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, "the file refuses it");
    EXPECT_EQ(boxes.Shown()[1].type, TMsgDlgType::mtError);
  }
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(test::RowsText(Data(), "SELECT BillNo1 FROM trn_RCM"), "RCM-2");
  EXPECT_EQ(test::RowsText(Data(), "SELECT IsLock FROM trn_PayRec"), "1");
  Data().Execute("DROP TRIGGER refused");
}

// A database error under Refresh is told; Refresh and Preview then stay off,
// so that the form is closed and opened again.
TEST_F(RCMPreviewForm, ADatabaseErrorUnderRefreshLeavesRefreshAndPreviewOff) {
  Invoice(2, "2017-05-31", "G", {{labour, 1000, 12, 60, 60, 0}});
  auto form = Shown(5);
  ASSERT_TRUE(test::WaitUntil([&] { return form->ActPreview->isEnabled(); }));
  Data().Execute("ALTER TABLE trn_RCM RENAME TO trn_RCM_Away");
  {
    TExpectBoxes boxes;
    boxes.Expect("");  // the database's own words
    form->ActRefresh->trigger();
  }
  EXPECT_FALSE(form->ActRefresh->isEnabled());
  EXPECT_FALSE(form->ActPreview->isEnabled());
  Data().Execute("ALTER TABLE trn_RCM_Away RENAME TO trn_RCM");
}

}  // namespace
}  // namespace tarn
