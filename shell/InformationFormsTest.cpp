/*
 * Drives the information windows, the contact-details form and the saved-documents form with
 * simulated keys and clicks, and compares what they show. Every test gets its own scratch folder
 * as the program folder, and the ini, text and report files written there are what the forms are
 * expected to show. Message boxes are announced beforehand through TExpectBoxes, and files or
 * addresses to be opened land in a list through a replaced shell opener. Order matters: files,
 * handlers and year globals are set up before the form that depends on them is built.
 */
#include "shell/InformationForms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "framework/GlobalVarUnit.h"
#include "platform/IniFile.h"
#include "platform/Shell.h"
#include "shell/DocumentsForm.h"
#include "shell/MainActions.h"
#include "shell/MobileNoForm.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::TExpectBoxes;

class InformationForms : public ::testing::Test {
 protected:
  // AppFolder is shared by the whole program, so it is pointed at this test's folder before a form
  // is built; otherwise a form would look in the folder of an earlier test.
  void SetUp() override { AppFolder = dir.path().string() + "/"; }
  // Handlers outlive a test, and the one set for the update reminder counts into a local variable
  // by reference. Clearing them here keeps it from running after that variable is gone.
  void TearDown() override { ClearActionHandlers(); }
  template <class TForm>
  static void Show(TForm& f) {
    f.show();
    f.activateWindow();
    // Keys sent to the focused widget need an active window, hence the wait. A failure leaves only
    // this helper, not the test that called it, and ASSERT_TRUE requires the helper to return
    // void.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  test::TScratchDir dir;
};

TEST_F(InformationForms, TheDisclaimerThanksTheUserForAcceptingItWhenClosed) {
  TFormDisclaimer f(nullptr);
  Show(f);
  EXPECT_EQ(f.windowTitle(), "Disclaimer");
  EXPECT_TRUE(f.RichEdit1->isReadOnly());
  EXPECT_TRUE(f.RichEdit1->toPlainText().contains("Liability"));
  test::SaveScreen(&f, "TFormDisclaimer");
  QSignalSpy finished(&f, &QDialog::finished);
  TExpectBoxes boxes;
  boxes.Expect("Thank You");
  // Ctrl+C on the text brings up "Thank You" and leaves the dialog open, which the zero count of
  // finished signals proves. Only Esc, further down, ends it, with the other text.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(finished.count(), 0);
  boxes.Expect("Thanks For Accepting Our Disclaimer");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(finished.count(), 1);
}

TEST_F(InformationForms, TheFAQShowsItsRichTextFileUnderItsCaptionAndWhatsNewItsText) {
  // Each \par becomes one line break in the plain text, so two of them give the two "\n" expected
  // below, the last one at the very end.
  const auto faq = dir.Write("TarnFAQ.rtf", R"({\rtf1{\fonttbl{\f0 Arial;}}{\b Q. How do I take a backup?}\par A. Tools, Take Backup.\par})");
  TFormFAQ f(nullptr, "FAQ", faq.string());
  Show(f);
  EXPECT_EQ(f.windowTitle(), "FAQ");
  EXPECT_EQ(f.RichEdit1->toPlainText().toStdString(), "Q. How do I take a backup?\nA. Tools, Take Backup.\n");
  EXPECT_TRUE(f.RichEdit1->isReadOnly());
  test::SaveScreen(&f, "TFormFAQ");

  // Built before WhatsNew.txt exists, so the form has to cope with the missing file and show an
  // empty text. The second form is built after the file is written and shows its lines unchanged.
  TFormWhatsNew empty(nullptr);
  EXPECT_EQ(empty.windowTitle(), "Whats New...");
  EXPECT_TRUE(empty.RichEdit1->toPlainText().isEmpty());
  dir.Write("WhatsNew.txt", "Version 4.052\n- GSTR-1 by quarter\n");
  TFormWhatsNew news(nullptr);
  EXPECT_EQ(news.RichEdit1->toPlainText().toStdString(), "Version 4.052\n- GSTR-1 by quarter\n");
  test::SaveScreen(&news, "TFormWhatsNew");
}

TEST_F(InformationForms, ContactPagesComeFromTheInstallationOnePerOffice) {
  {
    TFormAboutUs none(nullptr);
    EXPECT_EQ(none.cxPageControl1->count(), 1);  // nothing installed: the page says so
  }
  // Two sections make two pages in the order of the file, so "Head Office" is page 0 and the one
  // open at the start.
  dir.Write("ContactUs.ini",
            "[Head Office]\nAddress=12, Ring Road, Surat\nPhone=0261 000000\nEmail=support@example.in\n"
            "[Branch Office]\nAddress=4, Station Road, Vapi\n");
  TFormAboutUs f(nullptr);
  Show(f);
  EXPECT_EQ(f.windowTitle(), "Contact Us...");
  EXPECT_EQ(f.cxPageControl1->tabPosition(), QTabWidget::West);
  ASSERT_EQ(f.cxPageControl1->count(), 2);
  EXPECT_EQ(f.cxPageControl1->tabText(0), "Head Office");
  EXPECT_EQ(f.cxPageControl1->currentIndex(), 0);
  QStringList lines;
  // The labels are searched by their text and not by position, so the layout of a page may change
  // without breaking the test.
  for (QLabel* l : f.cxPageControl1->widget(0)->findChildren<QLabel*>()) lines << l->text();
  EXPECT_TRUE(lines.contains("12, Ring Road, Surat")) << lines.join("|").toStdString();
  test::SaveScreen(&f, "TFormAboutUs");
  QSignalSpy finished(&f, &QDialog::finished);
  QTest::keyClick(&f, Qt::Key_Escape);
  EXPECT_EQ(finished.count(), 1);
}

TEST_F(InformationForms, TheVideoLinksOfTheProgramsEditionOpenTheirAddresses) {
  // The keys are video numbers counted from 1, while links counts from 0: key 1 belongs to
  // links[0] and key 4 to links[3]. The other five of the seven videos have no address.
  dir.Write("YouTube.ini", "[Tarn-Billing]\n1=https://videos.example.in/install\n4=https://videos.example.in/sale\n");
  std::vector<std::string> opened;
  // The replacement records the address instead of starting a browser. It holds a reference to the
  // local list, so the previous opener has to be put back before the test ends.
  const TShellOpener previous = SetShellOpener([&](const std::filesystem::path& p) {
    opened.push_back(p.string());
    return true;
  });
  TFormYouTubeLink f(nullptr, "Tarn-Billing");
  Show(f);
  EXPECT_EQ(f.windowTitle(), "YouTube Link...");
  ASSERT_EQ(f.links.size(), 7u);
  EXPECT_EQ(f.links[0]->text(), "(1)  How To Install TARN ACCOUNTING Software");
  EXPECT_EQ(f.links[6]->text(), "(7) Software General Settings");
  EXPECT_EQ(f.cxPageControl1->tabText(f.cxPageControl1->currentIndex()), "Tarn-Billing");
  QTest::mouseClick(f.links[0], Qt::LeftButton);
  QTest::mouseClick(f.links[1], Qt::LeftButton);  // no address: nothing happens
  QTest::mouseClick(f.links[3], Qt::LeftButton);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://videos.example.in/install", "https://videos.example.in/sale"}));
  test::SaveScreen(&f, "TFormYouTubeLink");
  SetShellOpener(previous);

  // An edition without a page of its own yields no links, and the one page there is stays hidden.
  TFormYouTubeLink other(nullptr, "Tarn-Payroll");  // another edition's page is not this program's
  EXPECT_TRUE(other.links.empty());
  EXPECT_FALSE(other.cxPageControl1->isTabVisible(0));
}

TEST_F(InformationForms, TheUpdateReminderRunsTheDownloadActionAndStaysOpen) {
  int downloads = 0;
  // The handler must be in place before the click, since a click runs whatever is registered under
  // this name at that moment. The false means that the menus are not reopened afterwards.
  SetActionHandler("ActDownload_Update", [&] { ++downloads; }, false);
  TFormUpdateReminder f(nullptr);
  Show(f);
  EXPECT_EQ(f.windowTitle(), "Update Reminder");
  f.lblHeader->setText("New version 4.060 realese on 01/04/2025");
  f.WebBrowser1->setHtml("<h3>What is new</h3><p>GSTR-1 by quarter.</p>");
  test::SaveScreen(&f, "TFormUpdateReminder");
  f.btnDownload->click();
  EXPECT_EQ(downloads, 1);
  EXPECT_TRUE(f.isVisible());
}

TEST_F(InformationForms, TheContactDetailsAreCheckedTogetherAndEachFaultIsNamed) {
  struct Case {
    const char* mobile;
    const char* name;
    const char* email;
    const char* problems;
  };
  const Case cases[] = {
      {"", "", "", "Please Enter Valid Mobile No.\n\rPlease Enter Valid Name\n\rPlease Enter Valid EmailID\n\r"
                   "Invalid EmailID\n\r"},
      {"9876543210", "Ramesh Patel", "ramesh@tarnin", "Invalid EmailID\n\r"},  // ten characters, "@" but no "."
      {"98765 432", " Ram ", "ram@tarn.in", "Please Enter Valid Mobile No.\n\rPlease Enter Valid Name\n\r"},
      {" 9876543210 ", "Ramesh", "  r@tarn.in ", "Please Enter Valid EmailID\n\r"},
      {"9876543210", "Ramesh Patel", "ramesh.tarn.in", "Invalid EmailID\n\r"},
      {"9876543210", "Ramesh", "ramesh@tarn.in", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ContactDetailsProblems(c.mobile, c.name, c.email), c.problems) << c.mobile;

  TFormMobileNo f(nullptr);
  Show(f);
  EXPECT_EQ(f.windowTitle(), "Mobile No. Reminder");
  // It points to the entry the main window has for writing to the maker, in its menu.
  const auto* greeting = f.findChild<QLabel*>("lblGreeting");
  ASSERT_NE(greeting, nullptr);
  // The expected words are taken from the action table, so a renamed menu entry must be matched by
  // the greeting. With the "&" taken out of "&Help", the text looked for is "Mail To Us" of the
  // Help menu.
  for (const TMainActionDef& def : MainActionTable()) {
    if (std::string(def.name) != "ActHelp_Mail") continue;
    EXPECT_TRUE(greeting->text().contains(QString("\"%1\" of the %2 menu").arg(def.caption, QString(def.menu).remove('&'))))
        << greeting->text().toStdString();
  }
  // The "a" is dropped and the eleventh and later digits are refused, so 9876543210123 is cut to
  // 9876543210.
  QTest::keyClicks(f.EditMobileNo, "98a76543210123");
  EXPECT_EQ(f.EditMobileNo->text(), "9876543210");  // digits only, ten at most
  QTest::keyClicks(f.EditEmail, "Ramesh@Tarn.IN");
  EXPECT_EQ(f.EditEmail->text(), "ramesh@tarn.in");
  {
    // Every fault in one box, each on its own line.
    TExpectBoxes boxes;
    // Mobile number and email are already filled in, so the name is the only fault left and the
    // box holds a single line.
    boxes.Expect("Please Enter Valid Name\n\r");
    f.close();  // the title bar too runs the checks
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(boxes.Texts().size(), 1u);
  }
  QTest::keyClicks(f.EditName, "Ramesh Patel");
  test::SaveScreen(&f, "TFormMobileNo");
  f.btnClose->click();
  EXPECT_FALSE(f.isVisible());
}

TEST_F(InformationForms, SavedDocumentsStepFromYearToYearAndHideAYearWithoutFolder) {
  // The tag joins the last two digits of both years as plain numbers, without a leading zero: 2020
  // gives 20 and 21, 2009 gives 9 and 10.
  EXPECT_EQ(YearFolderTag(2020), "FY2021");
  EXPECT_EQ(YearFolderTag(2009), "FY910");
  CurrentFromYear = 2024;
  CurrentToYear = 2025;
  // The open year's tag is found in the folder whatever its letter case.
  ReportFolder = (dir / "Report" / "fy2425" / "Shree Traders_ABCDE1234F").string();
  dir.Write("Report/fy2425/Shree Traders_ABCDE1234F/Ledger.pdf", "%PDF");
  dir.Write("Report/fy2425/Shree Traders_ABCDE1234F/B2B.xlsx", "xlsx");
  // There is a folder for 2022-2023 but none for 2023-2024, so stepping back has to cross a gap.
  dir.Write("Report/FY2223/Shree Traders_ABCDE1234F/Old.pdf", "%PDF");
  std::vector<std::string> opened;
  const TShellOpener previous = SetShellOpener([&](const std::filesystem::path& p) {
    opened.push_back(p.filename().string());
    return true;
  });

  TFormDocuments f(nullptr, "DOCUMENTS");
  Show(f);
  EXPECT_EQ(f.windowTitle(), "Saved Documents");
  EXPECT_EQ(f.EditYear->text(), "2024-2025");
  EXPECT_TRUE(f.EditYear->isReadOnly());
  ASSERT_EQ(f.files.rowCount(), 2);
  EXPECT_EQ(f.files.item(0, 0)->text(), "B2B.xlsx");
  EXPECT_TRUE(f.files.item(0, 1)->textAlignment() & Qt::AlignRight);
  EXPECT_EQ(f.FileList->currentWidget(), f.ReportView);  // the detailed layout first
  test::SaveScreen(&f, "TFormDocuments");
  f.ReportView->setFocus();
  // The files are listed by name, B2B.xlsx before Ledger.pdf, so one step down from the first row
  // reaches the second, and Return opens that one.
  QTest::keyClick(f.ReportView, Qt::Key_Down);
  QTest::keyClick(f.ReportView, Qt::Key_Return);  // opens the file with its program
  EXPECT_EQ(opened, (std::vector<std::string>{"Ledger.pdf"}));

  // The year moves even though its folder is missing; only the list is hidden. Otherwise the older
  // year behind the gap could not be reached.
  f.btnPrior->click();
  EXPECT_EQ(f.EditYear->text(), "2023-2024");
  EXPECT_FALSE(f.FileList->isVisible());  // no folder for that year
  f.btnPrior->click();
  EXPECT_EQ(f.EditYear->text(), "2022-2023");
  EXPECT_TRUE(f.FileList->isVisible());
  EXPECT_EQ(f.files.item(0, 0)->text(), "Old.pdf");
  // Two steps forward cross the gap again and return to the open year with its two files.
  f.btnNext->click();
  f.btnNext->click();
  EXPECT_EQ(f.files.rowCount(), 2);
  f.btnIcon->click();
  EXPECT_EQ(f.FileList->currentWidget(), f.ListView);
  EXPECT_EQ(f.ListView->viewMode(), QListView::IconMode);
  f.btnList->click();
  EXPECT_EQ(f.ListView->viewMode(), QListView::ListMode);
  SetShellOpener(previous);
}

}  // namespace
}  // namespace tarn
