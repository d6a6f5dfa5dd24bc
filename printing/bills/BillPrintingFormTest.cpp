// The sale bill printing dialog driven as a user drives it: from the sale
// form's list through the dialog to TarnRep's PDF, read back; the choices it
// remembers, the layouts it offers and the runs it refuses.
#include "printing/bills/BillPrintingForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTest>

#include "documents/DocumentServices.h"
#include "documents/SaleForm.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "printing/bills/SaleBillsFixture.h"
#include "shell/ExecuteUnit.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::TExpectBoxes;

QString PdfText(const fs::path& file, int* pages = nullptr) {
  QPdfDocument pdf;
  EXPECT_EQ(pdf.load(QString::fromStdString(file.string())), QPdfDocument::Error::None) << file;
  QString text;
  for (int i = 0; i < pdf.pageCount(); ++i) text += pdf.getAllText(i).text() + " ";
  if (pages) *pages = pdf.pageCount();
  return text.replace(QRegularExpression("\\s+"), " ");
}

class BillPrinting : public test::SaleBillsFixture {
 protected:
  void SetUp() override {
    SaleBillsFixture::SetUp();
    // TarnRep where the main program starts it: beside it in the program folder.
    fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
    RegisterBillPrintingRunner();
  }
  void TearDown() override {
    ClearDocumentServices();
    ClearFormRunners();
    SaleBillsFixture::TearDown();
  }
  std::string Remembered(const std::string& key) {
    return TIniFile(LastIniPath).ReadString("Bill", key, "(none)");
  }
  fs::path Pdf(const std::string& name) const { return fs::path(ReportFolder) / (name + ".pdf"); }
  static std::vector<std::string> Offered(const TFormBillPrinting& d) {
    std::vector<std::string> names;
    for (int i = 0; i < d.CmbFormat->count(); ++i) names.push_back(d.CmbFormat->itemText(i).toStdString());
    return names;
  }
  // A choice of a combo as the keyboard makes it: the list drops down on
  // entering, the first letters find the row, Enter takes it.
  static void Choose(QComboBox* combo, const QString& text) {
    combo->setFocus();
    EXPECT_TRUE(tarn::test::WaitUntil([&] { return combo->view()->isVisible(); }));
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(combo->view(), text);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_TRUE(tarn::test::WaitUntil([&] { return !combo->view()->isVisible(); }));
    EXPECT_EQ(combo->currentText().left(text.size()), text);
  }
  static void Process() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    QApplication::processEvents();
  }
};

TEST_F(BillPrinting, ASavedBillGoesFromTheSaleFormThroughTheDialogToAPdfAndTheChoicesAreRemembered) {
  TFormSale f(nullptr, "S");
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  ASSERT_EQ(f.qMainList.FieldByName("BillNo1").AsString(), "S/101");
  bool shown = false;
  test::WhenDialogShows([&](QWidget* w) {
    auto* d = qobject_cast<TFormBillPrinting*>(w);
    ASSERT_NE(d, nullptr);
    shown = true;
    EXPECT_EQ(d->windowTitle(), "Bill Printing");
    EXPECT_EQ(d->CmbFormat->currentText(), "Format-1 (General)");  // nothing remembered yet
    EXPECT_EQ(d->CmbOutput->currentText(), "Screen");
    EXPECT_EQ(d->CmbSignature->currentText(), "No");
    EXPECT_FALSE(d->CmbSignature->isEnabled());
    EXPECT_FALSE(d->cxButton2->isVisible());  // no taka entry for this firm
    Choose(d->CmbFormat, "Format-2 (W");
    EXPECT_FALSE(d->EditTopMargin->isEnabled());
    Choose(d->CmbOutput, "PDF");
    d->EditCopy->setFocus();
    QTest::keyClick(d->EditCopy, Qt::Key_Up);  // two copies
    test::SaveScreen(d, "TFormBillPrinting");
    {
      TExpectBoxes boxes;  // the run says nothing when all goes well
      Process();
    }
    EXPECT_TRUE(d->isVisible());  // the dialog stays for another run
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  QTest::mouseClick(f.btnPreview, Qt::LeftButton);
  ASSERT_TRUE(shown);

  int pages = 0;
  const QString text = PdfText(Pdf("S_101_Mehta_Traders"), &pages);
  EXPECT_EQ(pages, 2);  // one per copy
  for (const char* part :
       {"Tax Invoice - Debit Memo", "ORIGINAL", "DUPLICATE", "Shree Traders", "GSTIN : 24AAAPS1234A1Z5",
        "Mehta Traders", "24BBBPM5678B1Z2", "S/101", "05/06/2024", "Patel Roadways", "1 Cotton Shirt 6205 5.00% 10 500 PCS 5000.00",
        "Colour: Blue", "2 Silk Saree 5007 5.00% 2.00 1500 NOS 3000.00", "Banarasi weave", "(+) Freight 200.00",
        "(-) Discount 150.00", "Taxable Amount 11100.00", "CGST 462.75", "SGST 462.75", "** Net Bill Amount ** 16 12025.50",
        "Rupees Twelve Thousand Twenty Five And Fifty Paisa Only.", "6205 5200.00 2.500% 130.00 2.500% 130.00",
        "4203 2850.00 9.000% 256.50 9.000% 256.50", "** Total ** 11100.00 462.75 462.75",
        "Rupees Nine Hundred Twenty Five And Fifty Paisa Only."})
    EXPECT_TRUE(text.contains(part)) << part << "\n in: " << text.toStdString();
  // The print data lived for the run only.
  EXPECT_TRUE(fs::is_empty(dir / "DAT"));
  EXPECT_EQ(Remembered("Format"), "2");
  EXPECT_EQ(Remembered("Output"), "1");
  EXPECT_EQ(Remembered("Copies"), "2");
  EXPECT_EQ(Remembered("TopMargin"), "13.23");
  EXPECT_EQ(Remembered("Adjustment"), "No");
  EXPECT_EQ(Remembered("Outstanding"), "No");

  // The next time the dialog opens on them; the e-mail action on "Email".
  std::vector<std::string> opened;
  auto note = [&](QWidget* w) {
    auto* d = qobject_cast<TFormBillPrinting*>(w);
    ASSERT_NE(d, nullptr);
    opened.push_back(d->CmbFormat->currentText().toStdString() + " / " + d->CmbOutput->currentText().toStdString() +
                     " / " + d->EditCopy->text().toStdString());
    d->reject();
  };
  test::WhenDialogShows(note);
  QTest::mouseClick(f.btnPreview, Qt::LeftButton);
  test::WhenDialogShows(note);
  QTest::mouseClick(f.btnEmail, Qt::LeftButton);
  EXPECT_EQ(opened, (std::vector<std::string>{"Format-2 (With Tax Summary) / PDF / 2",
                                              "Format-2 (With Tax Summary) / Email / 2"}));
}

TEST_F(BillPrinting, ABillWithCessOrTaxCollectedOffersOnlyTheLayoutsThatPrintThem) {
  TIniFile(LastIniPath).WriteInteger("Bill", "Format", 15);  // the thermal receipt was the last choice
  dir.Write("CustomReport/Own Bill.tqr", "{}");
  const std::vector<std::string> cessLayouts = {
      "Format-2 (With Tax Summary)", "Format-2A (With Tax Sum-up)", "Format-2B (With Tax Sum-up, Pre-Printed)",
      "Format-6A (Shipped)",         "Format-6B (Shipped, With Extra Column)", "Format-7A (Shipped, Pre-Printed)",
      "Format-7B (Shipped, Pre-Printed, With Extra Column", "Own Bill"};
  {
    TFormBillPrinting plain(nullptr, "S", std::to_string(s101), false);
    EXPECT_EQ(plain.CmbFormat->count(), 23);
    EXPECT_EQ(plain.CmbFormat->currentText(), "Format-8 (Tharmal Printer)");
  }
  {
    TFormBillPrinting cess(nullptr, "S", std::to_string(s101) + "," + std::to_string(s102), false);
    EXPECT_EQ(Offered(cess), cessLayouts);
    EXPECT_EQ(cess.CmbFormat->currentText(), "Format-2 (With Tax Summary)");
    EXPECT_TRUE(cess.EditCopy->isEnabled());  // the receipt's lock went with it
  }
  Data().Execute("UPDATE trn_Sale SET TCS = 12.5 WHERE mainID = :id", {{":id", s103}});
  IsPlywood = true;
  TFormBillPrinting tcs(nullptr, "S", std::to_string(s103), false);
  IsPlywood = false;
  EXPECT_EQ(Offered(tcs), cessLayouts);  // the plywood rows go too
}

TEST_F(BillPrinting, TheLayoutDecidesCopiesAndMarginAndAThirteenMillimetreMarginIsKeptAsTheStandardOne) {
  TIniFile last(LastIniPath);
  last.WriteInteger("Bill", "Format", 15);
  last.WriteInteger("Bill", "Copies", 3);
  last.WriteString("Bill", "TopMargin", "18");
  last.WriteString("Bill", "Outstanding", "Yes");
  TFormBillPrinting d(nullptr, "S", std::to_string(s101), false);
  EXPECT_EQ(d.EditCopy->value(), 1);  // the receipt prints one copy, whatever was remembered
  EXPECT_FALSE(d.EditCopy->isEnabled());
  EXPECT_EQ(d.CmbOutstanding->currentText(), "Yes");
  EXPECT_EQ(d.TopMarginAllowance(), -1);
  struct Case {
    const char* layout;
    bool copies, margin;
  };
  for (const Case& c : {Case{"Format-2B (With Tax Sum-up, Pre-Printed)", true, true},
                        Case{"Format-4E (With Extra Column, Pre-Printed)", true, false},
                        Case{"Format-7 (Shipped, Pre-Printed)", true, true}, Case{"Format-8 (Tharmal Printer)", false, false},
                        Case{"Format-6A (Shipped)", true, false}}) {
    d.CmbFormat->setCurrentIndex(d.CmbFormat->findText(c.layout));
    EXPECT_EQ(d.EditCopy->isEnabled(), c.copies) << c.layout;
    EXPECT_EQ(d.EditTopMargin->isEnabled(), c.margin) << c.layout;
    EXPECT_EQ(d.EditTopMargin->value(), 18) << c.layout;  // kept while disabled
  }
  // A general layout comes in a later version: said, and nothing runs; the choices are kept.
  d.CmbFormat->setCurrentIndex(d.CmbFormat->findText("Format-3 (General, Pre-Printed)"));
  d.EditTopMargin->setValue(13);
  {
    TExpectBoxes boxes;
    boxes.Expect(LayoutNotAvailable("Format-3 (General, Pre-Printed)"), mrOk);
    d.ActPreview->trigger();
  }
  EXPECT_EQ(Remembered("TopMargin"), "13.23");
  EXPECT_EQ(Remembered("Format"), "3");
  EXPECT_TRUE(fs::is_empty(dir / "DAT"));
  EXPECT_FALSE(fs::exists(ReportFolder));
}

TEST_F(BillPrinting, RunsThatCannotBeMadeAreRefusedBeforeAnythingIsWritten) {
  // A signed PDF: signing is not in this version; nothing written or started.
  {
    TFormBillPrinting d(nullptr, "S", std::to_string(s101), true);
    EXPECT_EQ(d.CmbSignature->currentText(), "Yes");
    EXPECT_FALSE(d.CmbOutput->isEnabled());
    d.CmbFormat->setCurrentIndex(d.CmbFormat->findText("Format-2 (With Tax Summary)"));
    TExpectBoxes boxes;
    boxes.Expect(kSigningNotAvailable, mrOk);
    d.ActPreview->trigger();
  }
  EXPECT_EQ(Remembered("Format"), "2");  // remembered all the same
  // E-mail of several bills at once.
  {
    TFormBillPrinting d(nullptr, "S", std::to_string(s101) + "," + std::to_string(s102), false);
    d.CmbOutput->setCurrentIndex(poEmail);
    TExpectBoxes boxes;
    boxes.Expect(kSelectSingleBillForEmail, mrOk);
    d.ActPreview->trigger();
  }
  EXPECT_TRUE(fs::is_empty(dir / "DAT"));
  EXPECT_FALSE(fs::exists(ReportFolder));
  // E-mail of one bill: its PDF is made, and mailing it is said to come later.
  {
    TFormBillPrinting d(nullptr, "S", std::to_string(s102), false);
    d.CmbOutput->setCurrentIndex(poEmail);
    TExpectBoxes boxes;
    boxes.Expect(EmailNotAvailable(Pdf("S_102_Kulkarni_Stores").string()), mrOk);
    d.ActPreview->trigger();
  }
  EXPECT_TRUE(PdfText(Pdf("S_102_Kulkarni_Stores")).contains("Rupees Seven Thousand Three Hundred Seventy Only."));
  // The taka sheet comes in a later version; its button shows with taka entry.
  dir.Write("Setup.ini", "[Sale-1]\r\nSubItemDetailRequire=yes\r\n");
  TFormBillPrinting taka(nullptr, "S", std::to_string(s101), false);
  EXPECT_FALSE(taka.cxButton2->isHidden());
  TExpectBoxes boxes;
  boxes.Expect(kTakaSheetNotAvailable, mrOk);
  taka.ActChallan->trigger();
}

TEST_F(BillPrinting, AHalfPageBillThatDoesNotFitIsToldAndPrintedAllTheSame) {
  TFormBillPrinting d(nullptr, "S", std::to_string(s103), false);
  d.CmbFormat->setCurrentIndex(d.CmbFormat->findText("Format-4A (Minimized, Half-Page)"));
  d.CmbOutput->setCurrentIndex(poPDF);
  {
    TExpectBoxes boxes;
    boxes.Expect(kReportCanNotFit, mrOk);
    d.ActPreview->trigger();
  }
  int pages = 0;
  const QString text = PdfText(Pdf("S_103_Ramesh_Patel"), &pages);
  EXPECT_EQ(pages, 2);
  EXPECT_TRUE(text.contains("Ramesh Patel")) << text.toStdString();
  EXPECT_TRUE(text.contains("Tax Invoice - Cash Memo"));
  EXPECT_TRUE(text.contains("Round off -0.48"));
  EXPECT_TRUE(text.contains("7244.00"));
  // A full page holds it: nothing said.
  d.CmbFormat->setCurrentIndex(d.CmbFormat->findText("Format-4B (Minimized, Full-Page)"));
  TExpectBoxes boxes;
  d.ActPreview->trigger();
  EXPECT_EQ(PdfText(Pdf("S_103_Ramesh_Patel"), &pages).count("Embroidered Georgette Dupatta, Zari-Bord"), 4);
  EXPECT_EQ(pages, 1);
}

}  // namespace
}  // namespace tarn
