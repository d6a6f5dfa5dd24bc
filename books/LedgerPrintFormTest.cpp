// The printed ledger from the ledger screen, driven by the keyboard: the
// print options set on the settings form, each of the three layouts printed
// through the report printer and its PDF read back, and its mail.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPdfDocument>
#include <QTest>

#include "books/LedgerPrintFixture.h"
#include "books/LedgerDetailForm.h"
#include "books/LedgerPrint.h"
#include "framework/MainConnections.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/PartyMail.h"
#include "shell/ClientMailForm.h"
#include "shell/MainFormActions.h"
#include "testsupport/SaleBillsFixture.h"
#include "testsupport/SmtpTestServer.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;
using test::PdfText;
using test::PressKey;

class LedgerPrinting : public test::TLedgerPrintFixture {
 protected:
  void SetUp() override {
    TLedgerPrintFixture::SetUp();
    RegisterShellFormRunners();  // the settings form of Setup
  }
  void TearDown() override {
    ClearFormRunners();
    FormLedgerDetail = nullptr;
    screen_.reset();
    TLedgerPrintFixture::TearDown();
  }
  // The screen shown as its runner shows it, active; nullptr when it never became so.
  TFormLedgerDetail* Shown(std::unique_ptr<TFormLedgerDetail> screen) {
    screen_ = std::move(screen);
    FormLedgerDetail = screen_.get();
    screen_->show();
    screen_->activateWindow();
    return QTest::qWaitForWindowActive(screen_.get()) ? screen_.get() : nullptr;
  }
  // Opens the screen's menu by its button's access letter and picks an item by the arrow keys.
  static void Choose(TFormLedgerDetail& f, Qt::Key letter, int downs) {
    f.LastPrint.clear();
    ASSERT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == f.cxGridList; }));
    if (letter == Qt::Key_E) {
      // Alt+E is the access letter of Email and of Export: it moves between them, Space clicks.
      for (int i = 0; i < 2 && QApplication::focusWidget() != f.btnEmail; ++i) PressKey(letter, Qt::AltModifier);
      ASSERT_EQ(QApplication::focusWidget(), f.btnEmail);
      PressKey(Qt::Key_Space);
    } else {
      PressKey(letter, Qt::AltModifier);
    }
    ASSERT_TRUE(test::WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }));
    for (int i = 0; i < downs; ++i) PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Return);
    ASSERT_TRUE(test::WaitUntil([&] { return QApplication::activePopupWidget() == nullptr && !f.LastPrint.empty(); }));
  }
  static std::string Title(const fs::path& pdf) {
    QPdfDocument doc;
    doc.load(QString::fromStdString(pdf.string()));
    return doc.metaData(QPdfDocument::MetaDataField::Title).toString().toStdString();
  }
  std::unique_ptr<TFormLedgerDetail> screen_;
};

TEST_F(LedgerPrinting, TheOptionsAreSetFromTheScreenAndEachLayoutPrintsThroughTheReportPrinter) {
  TFormLedgerDetail* f = Shown(TFormLedgerDetail::CreateForParty(nullptr, ravi, FinYearStart, FinYearEnd, "LEDGER"));
  ASSERT_TRUE(f);
  ASSERT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == f->cxGridList; }));
  EXPECT_TRUE(f->btnPreview->isEnabled() && f->btnEmail->isVisible() && f->btnSetup->isEnabled());

  // Setup: the ledger's questions; Enter turns the Indian format and the number and date on.
  bool asked = false;
  test::WhenDialogShows([&](QWidget* dialog) {
    asked = true;
    dialog->activateWindow();
    ASSERT_TRUE(test::WaitUntil([dialog] {
      return QApplication::focusWidget() && QApplication::focusWidget()->window() == dialog;
    }));
    PressKey(Qt::Key_Return);  // into the questions
    PressKey(Qt::Key_Return);  // "Amount in Indian Format ? (99,99,999.99)"
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Return);  // "Print Voucher number/date ?"
    test::TExpectBoxes boxes;
    boxes.Expect("Sure To Save ?", mrOk);
    PressKey(Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(test::WaitUntil([dialog] { return !dialog->isVisible(); }));
  });
  PressKey(Qt::Key_S, Qt::AltModifier);
  ASSERT_TRUE(test::WaitUntil([&] { return asked && QApplication::activeModalWidget() == nullptr; }));
  ASSERT_TRUE(test::WaitUntil([&] { return QApplication::focusWidget() == f->cxGridList; }));
  EXPECT_TRUE(f->PrintOptions.On(16));
  EXPECT_FALSE(f->PrintOptions.On(17));
  EXPECT_TRUE(f->PrintOptions.On(18));
  EXPECT_FALSE(f->PrintOptions.On(19));

  struct Case {
    const char* what;
    int downs;  // the item of the Preview menu
    const char* file;
    const char* title;
    std::vector<const char*> parts;
  };
  const std::vector<Case> previews = {
      // The credits at the left, the debits at the right, the balance on the lighter side.
      {"Preview (Vertical)", 1, "LEDGER.PDF", "Ledger (V)",
       {"Shree Traders", "Ring Road Udhna", "Surat : 395002", "Phone No.: 0261-2400000", "GST No. : 24AAACS1234F1Z5",
        "Account Statement for Ravi Traders", "From: 01/04/2024 To: 31/03/2025", "Mobile No.: 9898012345", "CREDIT",
        "PARTICULARS", "DEBIT", "1,50,000.00 DR Opening Balance", "Doc.No.:S1, 05/04/2024", "2,36,000.00",
        "Doc.No.:P1, 10/05/2024", "1,51,180.00", "85,820.00 CR Closing Balance", "2,37,000.00", "Page: 1 of 1"}},
      // One row a line with its running balance, the remark grey beneath.
      {"Preview (Horizontal)", 2, "LEDGER_H.PDF", "Ledger (H)",
       {"Account Statement for Ravi Traders", "Vadodara", "9898012345",
        "Date Type Doc.No. Account Name Credit Debit Balance",
        "01/04/2024 OPEN ** OPENING BALANCE ** 1,50,000.00 1,50,000.00Dr", "05/04/2024 SALE S1", "1,51,180.00Dr",
        "First bill", "10/05/2024 PRCH P1", "2,36,000.00 84,820.00Cr", "85,820.00Cr", "Page: 1 of 1"}},
      // The balance as on the To date, the firm's signatory, no page number.
      {"A/c.Confirmation Statement", 3, "LEDGER_V_CONF.PDF", "Account Confirmation Statement",
       {"To,", "Ravi Traders", "Station Road", "GST No.: 24AAAPR5678K1Z2", "Dear Sir,",
        "amount of Rs. 85,820.00 Cr. has been lying with you as on date 31/03/2025", "From: 01/04/2024 To: 31/03/2025",
        "85,820.00 CR Closing Balance", "Kindly confirm the above statement", "Your's Faithfully", "Shree Traders",
        "Mahesh Shah", "Partner"}},
  };
  for (const Case& c : previews) {
    Choose(*f, Qt::Key_P, c.downs);
    const fs::path pdf = fs::path(ReportFolder) / c.file;
    ASSERT_EQ(f->LastPrint, pdf) << c.what;
    EXPECT_EQ(Title(pdf), c.title);
    const QString text = PdfText(pdf);
    for (const char* part : c.parts)
      EXPECT_TRUE(text.contains(part)) << c.what << ": " << part << "\n in: " << text.toStdString();
    EXPECT_EQ(text.contains("Page:"), c.downs != 3) << c.what;
  }

  // Email: the PDF for mail is made and the mail form opens on it, addressed to the account.
  MainConnections().Conn_Data.Execute("UPDATE mst_Party SET EmailID = 'ravi@example.com' WHERE mainID = :id",
                                      {{":id", TValue{static_cast<long long>(ravi)}}});
  std::vector<TLaunchArgs> mails;
  RegisterFormRunner("TFormClientMail", [&](QWidget*, const TLaunchArgs& a) { mails.push_back(a); });
  {
    test::TExpectBoxes boxes;
    Choose(*f, Qt::Key_E, 1);
  }
  RegisterFormRunner("TFormClientMail", {});
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].MailTo, "ravi@example.com");
  // The PDF for mail is named after the account.
  EXPECT_EQ(mails[0].Attachments,
            std::vector<std::string>{(fs::path(ReportFolder) / "Ledger_Ravi_Traders.pdf").string()});
  EXPECT_TRUE(fs::is_empty(dir / "DAT"));  // the print data lived for the runs only
  EXPECT_EQ(QApplication::focusWidget(), f->cxGridList);
}

// The ledger of several accounts prints a confirmation letter per account, each on its own page; it has no mail.
TEST_F(LedgerPrinting, SeveralAccountsGiveALetterEach) {
  TFormLedgerDetail* f = Shown(TFormLedgerDetail::CreateForParties(nullptr, {std::to_string(ravi), std::to_string(bank)}, FinYearStart,
                                               FinYearEnd, "MLEDGER"));
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->btnEmail->isVisible());
  Choose(*f, Qt::Key_P, 3);
  int pages = 0;
  const QString text = PdfText(f->LastPrint, &pages);
  EXPECT_EQ(pages, 2);
  for (const char* part : {"To, HDFC Bank", "amount of Rs. 1,000.00 Dr. has been lying", "To, Ravi Traders",
                           "amount of Rs. 85,820.00 Cr. has been lying"})
    EXPECT_TRUE(text.contains(part)) << part << "\n in: " << text.toStdString();
  EXPECT_LT(text.indexOf("HDFC Bank"), text.indexOf("Ravi Traders"));  // in the order of the names
}

// A report printer that leaves no PDF: the mail says so, once, and sends nothing.
TEST_F(LedgerPrinting, NoPdfNoMail) {
  fs::remove(ProgramPath(dir.path(), ExecutableName("TarnRep")));
  fs::create_symlink("/bin/true", ProgramPath(dir.path(), ExecutableName("TarnRep")));
  auto f = TFormLedgerDetail::CreateForParty(nullptr, ravi, FinYearStart, FinYearEnd, "LEDGER");
  test::TExpectBoxes boxes;
  boxes.Expect(kLedgerPdfNotGenerated, mrOk);
  f->ActEmail_H->trigger();
  EXPECT_TRUE(f->LastPrint.empty());
}

// The ledger's mail as the account receives it from the mail server: the
// subject, the letter naming the period, the account's PDF attached.
TEST_F(LedgerPrinting, TheMailReachesTheAccountWithItsSubjectLetterAndPdf) {
  test::TSmtpTestServer server;
  ASSERT_GT(server.port, 0);
  test::TScratchDir home;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = config ? config : "";
  setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
  const std::string firm = CurrentFirmName;
  CurrentFirmName = "Shree Traders";
  RegisterClientMailRunners();
  SaveMailSettings(AppFolder, {"Yes", "shree@example.com", "app-password", "127.0.0.1", std::to_string(server.port)});
  MainConnections().Conn_Data.Execute("UPDATE mst_Party SET EmailID = 'ravi@example.com' WHERE mainID = :id",
                                      {{":id", TValue{static_cast<long long>(ravi)}}});
  auto f = TFormLedgerDetail::CreateForParty(nullptr, ravi, FinYearStart, FinYearEnd, "LEDGER");
  test::WhenDialogShows("FormClientMail", [](QWidget* d) {
    auto* mail = qobject_cast<TFormClientMail*>(d);
    ASSERT_NE(mail, nullptr);
    mail->btnMail->setFocus();
    PressKey(Qt::Key_Space);
  });
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kEmailSend, mrOk);
    f->ActEmail_V->trigger();
  }
  CurrentFirmName = firm;
  if (saved.empty()) unsetenv("XDG_CONFIG_HOME");
  else setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  const std::vector<std::string> mails = server.Mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_NE(mails[0].find("RCPT TO:<ravi@example.com>"), std::string::npos);
  EXPECT_NE(mails[0].find("\nSubject: Ledger from Shree Traders\n"), std::string::npos) << mails[0];
  const std::string period = FinYearStart.toString("dd/MM/yyyy").toStdString() + "  To " +
                             FinYearEnd.toString("dd/MM/yyyy").toStdString();
  EXPECT_NE(mails[0].find("\n\nDear,\nRavi Traders\n\nPlease Find attached herewith Ledger for the period from " +
                          period + "\nFor Your References\n\n"),
            std::string::npos)
      << mails[0];
  EXPECT_NE(mails[0].find("filename=\"Ledger_Ravi_Traders.pdf\""), std::string::npos);
}

}  // namespace
}  // namespace tarn
