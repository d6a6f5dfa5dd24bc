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
#include "framework/DocumentOutlets.h"
#include "framework/FormRegistry.h"
#include "framework/MainConnections.h"
#include "printing/BillPrintKit.h"
#include "testsupport/SaleBillsFixture.h"
#include "framework/FormRegistry.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::PdfText;
using test::TExpectBoxes;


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
  EXPECT_EQ(d.EditCopy->value(), 3);  // the copies remembered are read after the receipt's lock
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
  // A margin of 13 mm is remembered as the standard one.
  d.CmbFormat->setCurrentIndex(d.CmbFormat->findText("Format-3 (General, Pre-Printed)"));
  d.EditTopMargin->setValue(13);
  d.CmbOutput->setCurrentIndex(poPDF);
  {
    TExpectBoxes boxes;
    d.ActPreview->trigger();
  }
  EXPECT_EQ(Remembered("TopMargin"), "13.23");
  EXPECT_EQ(Remembered("Format"), "3");
  EXPECT_TRUE(fs::is_empty(dir / "DAT"));
  EXPECT_TRUE(PdfText(Pdf("S_101_Mehta_Traders")).contains("Mehta Traders"));
}

TEST_F(BillPrinting, RunsThatCannotBeMadeAreRefusedBeforeAnythingIsWritten) {
  // A signed PDF without the signer: its download is offered, declined, and nothing written or started.
  {
    TFormBillPrinting d(nullptr, "S", std::to_string(s101), true);
    EXPECT_EQ(d.CmbSignature->currentText(), "Yes");
    EXPECT_FALSE(d.CmbOutput->isEnabled());
    d.CmbFormat->setCurrentIndex(d.CmbFormat->findText("Format-2 (With Tax Summary)"));
    TExpectBoxes boxes;
    boxes.Expect(kSignerMissingQuestion, mrCancel);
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
  // E-mail of one bill: its PDF is made and the mail form opens on it, addressed to the bill's party.
  MainConnections().Conn_Data.Execute(
      "UPDATE mst_Party SET EmailID = 'kulkarni@example.com' WHERE mainID = (SELECT PartyID FROM trn_Sale WHERE mainID = :id)",
      {{":id", TValue{static_cast<long long>(s102)}}});
  std::vector<TLaunchArgs> mails;
  RegisterFormRunner("TFormClientMail", [&](QWidget*, const TLaunchArgs& a) { mails.push_back(a); });
  {
    TFormBillPrinting d(nullptr, "S", std::to_string(s102), false);
    d.CmbOutput->setCurrentIndex(poEmail);
    TExpectBoxes boxes;
    d.ActPreview->trigger();
  }
  RegisterFormRunner("TFormClientMail", {});
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].MailTo, "kulkarni@example.com");
  EXPECT_EQ(mails[0].Attachments, std::vector<std::string>{Pdf("S_102_Kulkarni_Stores").string()});
  EXPECT_TRUE(PdfText(Pdf("S_102_Kulkarni_Stores")).contains("Rupees Seven Thousand Three Hundred Seventy Only."));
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

// Every layout the dialog offers, the plywood ones too, prints the bill of
// three lines through TarnRep: its title, the party, each line once, the net
// amount, and the pages the layout takes for it (the half pages hold five
// rows; the bill's eleven run over).
TEST_F(BillPrinting, EveryLayoutOfTheDialogPrintsTheBillThroughTarnRep) {
  struct Case {
    const char* layout;
    int pages;
    bool toldNotFitting;
    const char* party;  // nullptr: the layout prints no party
  };
  const Case cases[] = {
      {"Format-1 (General)", 1, false, "Mehta Traders"},
      {"Format-1A (General)", 1, false, "Mehta Traders"},
      {"Format-1B (General, Half-Page)", 2, true, "Mehta Traders"},
      {"Format-2 (With Tax Summary)", 1, false, "Mehta Traders"},
      {"Format-2A (With Tax Sum-up)", 1, false, "Mehta Traders"},
      {"Format-2B (With Tax Sum-up, Pre-Printed)", 1, false, "Mehta Traders"},
      {"Format-2C (With Extra Column)", 1, false, "Mehta Traders"},
      {"Format-2D (Plywood)", 1, false, "Mehta Traders"},
      {"Format-3 (General, Pre-Printed)", 1, false, "Mehta Traders"},
      {"Format-4 (General, Half-Page)", 2, true, "Mehta Traders"},
      {"Format-4A (Minimized, Half-Page)", 2, true, "Mehta Traders"},
      {"Format-4B (Minimized, Full-Page)", 1, false, "Mehta Traders"},
      {"Format-4C (General, Half-Page) (One Page)", 1, true, "Mehta Traders"},
      {"Format-4D (Minimized, Half-Page) (One Page)", 1, true, "Mehta Traders"},
      {"Format-4E (With Extra Column)", 1, false, "Mehta Traders"},
      {"Format-4E (With Extra Column, Pre-Printed)", 1, false, "Mehta Traders"},
      {"Format-4F (Half-Page) (Plywood)", 2, true, "Mehta Traders"},
      {"Format-6 (Shipped)", 1, false, "Mehta Traders"},
      {"Format-6A (Shipped)", 1, false, "Mehta Traders"},
      {"Format-6B (Shipped, With Extra Column)", 1, false, "Mehta Traders"},
      {"Format-6D (Plywood)", 1, false, "Mehta Traders"},
      {"Format-7 (Shipped, Pre-Printed)", 1, false, "Mehta Traders"},
      {"Format-7A (Shipped, Pre-Printed)", 1, false, "Mehta Traders"},
      {"Format-7B (Shipped, Pre-Printed, With Extra Column", 1, false, "Mehta Traders"},
      {"Format-8 (Tharmal Printer)", 1, true, nullptr},
  };
  IsPlywood = true;
  TFormBillPrinting d(nullptr, "S", std::to_string(s101), false);
  IsPlywood = false;
  ASSERT_EQ(d.CmbFormat->count(), static_cast<int>(std::size(cases)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const int at = d.CmbFormat->findText(c.layout);
    ASSERT_GE(at, 0);
    d.CmbFormat->setCurrentIndex(at);
    d.CmbOutput->setCurrentIndex(poPDF);
    fs::remove(Pdf("S_101_Mehta_Traders"));
    {
      TExpectBoxes boxes;
      if (c.toldNotFitting && FormatHas(c.layout, "HALF-PAGE")) boxes.Expect(kReportCanNotFit, mrOk);
      d.ActPreview->trigger();
    }
    int pages = 0;
    const QString text = PdfText(Pdf("S_101_Mehta_Traders"), &pages);
    EXPECT_EQ(pages, c.pages) << text.toStdString();
    EXPECT_TRUE(text.contains("Tax Invoice - Debit Memo"));
    EXPECT_TRUE(text.contains("Shree Traders"));
    if (c.party) {
      EXPECT_TRUE(text.contains(c.party));
      EXPECT_TRUE(text.contains("24BBBPM5678B1Z2"));
    }
    for (const char* line : {"Cotton Shirt", "Silk Saree", "Leather Belt"}) EXPECT_EQ(text.count(line), 1) << line;
    EXPECT_TRUE(text.contains("12025.50"));
    if (FamilyOf(d.qFormat.Current()) == TSaleLayoutFamily::General) {
      // The tax columns and their totals.
      EXPECT_TRUE(text.contains("462.75"));
      EXPECT_TRUE(text.contains("11100.00"));
      EXPECT_TRUE(text.contains("Rupees Twelve Thousand Twenty Five And Fifty Paisa Only."));
    }
  }
}

// A user layout of our format prints the bill (its name's marker chooses the
// data it gets, here the general one); one made by another report designer
// is refused with its name, and nothing is printed.
TEST_F(BillPrinting, AUserLayoutPrintsAndOneOfAnotherDesignerIsRefusedByName) {
  dir.Write("CustomReport/Format-1 Own Bill.tqr", R"json({
    "format": "TarnLayout", "version": 1, "title": "Own bill",
    "page": {"width": 148, "height": 210, "left": 10, "top": 10, "right": 10, "bottom": 10},
    "bands": [
      {"type": "document", "height": 6, "items": [
        {"x": 0, "y": 0, "w": 128, "h": 6, "text": "Own bill [InvNo] to [Party]"}]},
      {"type": "rows", "dataset": "dtl_Bill", "height": 5, "items": [
        {"x": 0, "y": 0, "w": 100, "h": 5, "text": "[ItemName]", "markup": true},
        {"x": 100, "y": 0, "w": 28, "h": 5, "text": "[Amt]", "align": "right"}]},
      {"type": "block", "height": 6, "items": [
        {"x": 0, "y": 0, "w": 128, "h": 6, "text": "Net [NetAmt]"}]}]})json");
  const fs::path theirs = dir.Write("CustomReport/Format-2 Old.tqr", "<?xml version=\"1.0\"?><TfrxReport Version=\"5.2.3\">");
  TFormBillPrinting d(nullptr, "S", std::to_string(s101), false);
  d.CmbOutput->setCurrentIndex(poPDF);
  d.CmbFormat->setCurrentIndex(d.CmbFormat->findText("Format-1 Own Bill"));
  {
    TExpectBoxes boxes;
    d.ActPreview->trigger();
  }
  const QString text = PdfText(Pdf("S_101_Mehta_Traders"));
  EXPECT_TRUE(text.contains("Own bill S/101 to Mehta Traders")) << text.toStdString();
  EXPECT_TRUE(text.contains("Net 12025.50"));
  fs::remove(Pdf("S_101_Mehta_Traders"));

  d.CmbFormat->setCurrentIndex(d.CmbFormat->findText("Format-2 Old"));
  TExpectBoxes boxes;
  boxes.Expect("", mrOk);
  d.ActPreview->trigger();
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_NE(boxes.Texts()[0].find("Layout " + theirs.string() + ": it is not a Tarn layout file"), std::string::npos)
      << boxes.Texts()[0];
  EXPECT_FALSE(fs::exists(Pdf("S_101_Mehta_Traders")));
  EXPECT_TRUE(fs::is_empty(dir / "DAT"));
}

// The taka sheet of a line of 95 pieces in two column sets: two pages of 40
// rows, pieces 1 to 40 and 41 to 80 side by side on the first, 81 to 95 on
// the second; it prints with the user's Challan_2.tqr, and without one on an
// empty page.
TEST_F(BillPrinting, TheTakaSheetListsThePiecesOfALinePageByPage) {
  dir.Write("Setup.ini", "[Sale-1]\r\nSubItemDetailRequire=Yes\r\nSubItemDetailSets=2\r\n");
  fs::create_directory_symlink(TARN_LAYOUT_DIR, dir / "Layouts");
  Data().Execute("UPDATE trn_SaleDetail SET SrNo = mainID WHERE ParentID = :b", {{":b", s101}});
  const long long shirtLine = std::get<long long>(Data().Scalar(
      "SELECT mainID FROM trn_SaleDetail WHERE ParentID = :b AND ItemID = :i", {{":b", s101}, {":i", shirt}}));
  for (int k = 1; k <= 95; ++k)
    Data("trn_SaleTkd", {{"ParentID", s101}, {"SrNo", shirtLine}, {"Col1", "L" + std::to_string(k)},
                         {"Col2", "B" + std::to_string(k)}, {"Col3", "C" + std::to_string(k % 7)},
                         {"Col4", k == 90 ? 0.0 : 1.25}});
  TSaleBillPrintChoices choices;
  choices.billIDs = {s101};
  const TPrintDataWriter written =
      BuildSaleTakaSheet(choices, 2, "x.tqr", MainConnections().Conn, MainConnections().Conn_Data);
  const TPrintDataReader sheet = TPrintDataReader::FromBytes(written.Bytes());
  // Whether the section has a line for the key, empty or not.
  auto hasKey = [&](const std::string& section, const std::string& key) {
    bool in = false;
    for (const auto& line : written.Lines()) {
      if (!line.empty() && line[0] == '[') in = line == "[" + section + "]";
      else if (in && line.rfind(key + "=", 0) == 0) return true;
    }
    return false;
  };
  // The shirt's two pages, then one empty page for each of the other lines.
  EXPECT_EQ(sheet.Value("MASTER-1", "PageNo"), "Page: 1 of 2");
  EXPECT_EQ(sheet.Value("MASTER-2", "TotalTaka"), "95");
  EXPECT_EQ(sheet.Value("MASTER-2", "TotalMeter"), "117.50");
  EXPECT_EQ(sheet.Value("MASTER-1", "InvNo"), "L-7");
  EXPECT_EQ(sheet.Value("MASTER-1", "ExCol1a"), "Colour");
  EXPECT_EQ(sheet.Value("MASTER-3", "TotalTaka"), "0");
  EXPECT_FALSE(sheet.HasSection("MASTER-5"));
  EXPECT_EQ(sheet.Value("DETAIL-1-40", "SrNo1"), "40");
  EXPECT_EQ(sheet.Value("DETAIL-1-40", "SrNo2"), "80");
  EXPECT_EQ(sheet.Value("DETAIL-2-10", "SrNo1"), "90");
  EXPECT_EQ(sheet.Value("DETAIL-2-10", "Weight1"), "0.000");
  EXPECT_EQ(sheet.Value("DETAIL-2-15", "SrNo1"), "95");
  EXPECT_EQ(sheet.Value("DETAIL-2-15", "SrNo2"), "");
  EXPECT_FALSE(hasKey("DETAIL-2-15", "Weight2"));
  EXPECT_TRUE(hasKey("DETAIL-2-10", "Weight1"));
  EXPECT_EQ(sheet.Value("DETAIL-2-16", "SrNo1"), "");
  EXPECT_TRUE(sheet.HasSection("DETAIL-2-40"));
  EXPECT_FALSE(sheet.HasSection("DETAIL-2-41"));
  EXPECT_FALSE(hasKey("MASTER-3", "PageNo"));
  // One column set: 40 pieces a page, three pages; a page holds no more than two sets.
  const TPrintDataReader one = TPrintDataReader::FromBytes(
      BuildSaleTakaSheet(choices, 1, "x.tqr", MainConnections().Conn, MainConnections().Conn_Data).Bytes());
  EXPECT_EQ(one.Value("MASTER-3", "PageNo"), "Page: 3 of 3");
  EXPECT_EQ(one.Value("DETAIL-2-1", "SrNo1"), "41");
  EXPECT_EQ(one.Value("DETAIL-1-1", "SrNo2"), "");
  EXPECT_EQ(TakaColumnSets(5), 2);
  EXPECT_EQ(TakaColumnSets(0), 1);

  TFormBillPrinting d(nullptr, "S", std::to_string(s101), false);
  ASSERT_FALSE(d.cxButton2->isHidden());
  d.CmbOutput->setCurrentIndex(poPDF);
  // No layout of the user's: the sheet names it all the same, and it prints its empty slot.
  EXPECT_EQ(d.TakaSheetLayout(), dir / "CustomReport/Challan_2.tqr");
  {
    TExpectBoxes boxes;
    QTest::mouseClick(d.cxButton2, Qt::LeftButton);
  }
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(QString::fromStdString((fs::path(ReportFolder) / "GST_Bill.pdf").string())),
            QPdfDocument::Error::None);
  ASSERT_EQ(pdf.pageCount(), 1);
  EXPECT_EQ(pdf.getAllText(0).text().trimmed(), "");
  pdf.close();
  // The sheet layout that comes with the program, put in place by the user.
  fs::create_directories(dir / "CustomReport");
  fs::copy_file(dir / "Layouts" / "Challan_2.tqr", dir / "CustomReport" / "Challan_2.tqr");
  {
    TExpectBoxes boxes;
    QTest::mouseClick(d.cxButton2, Qt::LeftButton);
  }
  ASSERT_EQ(pdf.load(QString::fromStdString((fs::path(ReportFolder) / "GST_Bill.pdf").string())),
            QPdfDocument::Error::None);
  ASSERT_EQ(pdf.pageCount(), 4);
  auto page = [&](int i) { return pdf.getAllText(i).text().replace(QRegularExpression("\\s+"), " "); };
  EXPECT_TRUE(page(0).contains("Page: 1 of 2"));
  EXPECT_TRUE(page(0).contains("1 L1 B1 C1 1.250 41 L41 B41 C6 1.250")) << page(0).toStdString();
  EXPECT_TRUE(page(0).contains("40 L40 B40 C5 1.250 80 L80 B80 C3 1.250"));
  EXPECT_TRUE(page(1).contains("Page: 2 of 2"));
  EXPECT_TRUE(page(1).contains("95 L95 B95 C4 1.250"));
  EXPECT_FALSE(page(1).contains("L96"));
  EXPECT_TRUE(page(1).contains("Total Taka : 95"));
  EXPECT_TRUE(page(1).contains("Total Weight : 117.50"));
  EXPECT_TRUE(page(2).contains("Silk Saree"));
  EXPECT_TRUE(page(2).contains("Total Taka : 0"));
  EXPECT_TRUE(fs::is_empty(dir / "DAT"));

  // A sheet layout of the user's own.
  dir.Write("CustomReport/Challan_2.tqr", R"json({"format": "TarnLayout", "version": 1,
    "bands": [{"type": "document", "height": 6, "items": [{"x": 0, "y": 0, "w": 150, "h": 6,
      "text": "My sheet [ItemName] [TotalTaka]"}]}]})json");
  EXPECT_EQ(d.TakaSheetLayout(), dir / "CustomReport/Challan_2.tqr");
  fs::remove(fs::path(ReportFolder) / "GST_Bill.pdf");
  {
    TExpectBoxes boxes;
    d.ActChallan->trigger();
  }
  EXPECT_TRUE(PdfText(fs::path(ReportFolder) / "GST_Bill.pdf").contains("My sheet Cotton Shirt 95"));
}

}  // namespace
}  // namespace tarn
