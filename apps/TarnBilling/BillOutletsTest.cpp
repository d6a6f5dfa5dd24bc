// A sale bill from its printing dialog to the party's mail server and to the
// signer: the real printing, mail form, signing dialog and report printer.
#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>

#include "documents/DocumentServices.h"
#include "framework/FormRegistry.h"
#include "framework/MainConnections.h"
#include "platform/Paths.h"
#include "printing/bills/BillPrintingForm.h"
#include "shell/ClientMailForm.h"
#include "shell/DigitalSignature.h"
#include "shell/DigitalSignatureForm.h"
#include "framework/PartyMail.h"
#include "testsupport/SaleBillsFixture.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/SmtpTestServer.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

// Each test prints bill S/102 through the real dialogs. The outside programs are swapped through
// the file system and the environment: the report printer is a link in the scratch data folder,
// and the signer is a script found on PATH. SetUp changes process-wide state, so TearDown must put
// it back for later tests.
class BillOutlets : public test::SaleBillsFixture {
 protected:
  void SetUp() override {
    SaleBillsFixture::SetUp();
    fs::create_symlink(TARN_REP_EXE, ProgramPath(dir.path(), ExecutableName("TarnRep")));
    RegisterBillPrintingRunner();
    RegisterClientMailRunners();
    RegisterDigitalSignatureRunner();
    // The value is copied into config_ before setenv, which may invalidate the pointer getenv
    // gave. An unset variable is kept as an empty string, and TearDown takes that as the sign to
    // unset it again.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    config_ = config ? config : "";
    setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
    path_ = std::getenv("PATH");
    // The scratch bin folder goes first so that a lookup of "java" finds the script Signer writes
    // there. The old path stays behind it because that script itself needs cp and basename.
    setenv("PATH", ((home.path() / "bin").string() + ":" + path_).c_str(), 1);
    MainConnections().Conn_Data.Execute(
        "UPDATE mst_Party SET EmailID = 'kulkarni@example.com' WHERE mainID = (SELECT PartyID FROM trn_Sale WHERE mainID = :id)",
        {{":id", TValue{static_cast<long long>(s102)}}});
  }
  void TearDown() override {
    setenv("PATH", path_.c_str(), 1);
    if (config_.empty()) unsetenv("XDG_CONFIG_HOME");
    else setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    ClearDocumentServices();
    ClearFormRunners();
    SaleBillsFixture::TearDown();
  }
  fs::path Pdf(const std::string& name) const { return fs::path(ReportFolder) / (name + ".pdf"); }
  // The outside signer, as "java" on PATH: it writes the signed copy beside the PDF, or fails.
  void Signer(bool works) {
    // The archive only has to exist as a file with some content; the script that stands in for
    // java never opens it.
    dir.Write(kSignerArchive, "signer");
    // The loop shifts arguments away until one is left, the PDF, keeping only the values of -os
    // and -d. With suffix _Digitally_Signed and S_102_Kulkarni_Stores.pdf last, the working script
    // copies it to S_102_Kulkarni_Stores_Digitally_Signed.pdf in the -d folder; the failing one
    // exits with 1 and writes nothing.
    const fs::path java = home.Write("bin/java", std::string("#!/bin/sh\n") +
                                                     "while [ $# -gt 1 ]; do\n"
                                                     "  case \"$1\" in\n"
                                                     "    -os) suffix=\"$2\"; shift ;;\n"
                                                     "    -d) out=\"$2\"; shift ;;\n"
                                                     "  esac\n"
                                                     "  shift\n"
                                                     "done\n" +
                                                     (works ? "cp \"$1\" \"$out/$(basename \"$1\" .pdf)$suffix.pdf\"\n"
                                                            : "exit 1\n"));
    fs::permissions(java, fs::perms::owner_all);
  }
  // The signing dialog, when it opens, is given the certificate and signs.
  void SignWhenAsked() {
    // Must be called before Print, because the dialog is handled while Print's trigger is still
    // running.
    test::WhenDialogShows("FormDigitalSignature", [this](QWidget* d) {
      auto* f = qobject_cast<TFormDigitalSignature*>(d);
      ASSERT_NE(f, nullptr);
      f->EditPersonPFX->setText(QString::fromStdString(home.Write("ravi.pfx", "certificate").string()));
      f->EditPersonPswd->setFocus();
      QTest::keyClicks(f->EditPersonPswd, "secret");
      // Noted before the signing is triggered, so the list shows which document the dialog was
      // opened with, even when the signer fails.
      signedPdfs.push_back(f->EditPDFPath->text().toStdString());
      f->ActSignature->trigger();
      f->reject();
    });
  }
  void Print(bool sign, int output) {
    TFormBillPrinting d(nullptr, "S", std::to_string(s102), sign);
    // The output choice is set only for an unsigned print; with sign true the output argument is
    // ignored. The mail tests pass index 4.
    if (!sign) d.CmbOutput->setCurrentIndex(output);
    d.ActPreview->trigger();
  }
  test::TScratchDir home;
  std::string config_, path_;
  std::vector<std::string> signedPdfs;
};

TEST_F(BillOutlets, EmailSendsTheBillsPdfToTheParty) {
  test::TSmtpTestServer server;
  ASSERT_GT(server.port, 0);
  SaveMailSettings(AppFolder, {"Yes", "shree@example.com", "app-password", "127.0.0.1", std::to_string(server.port)});
  test::WhenDialogShows("FormClientMail", [](QWidget* d) {
    auto* f = qobject_cast<TFormClientMail*>(d);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->EditToEmailID->text(), "kulkarni@example.com");
    // Focus passes through the subject to the button, so Space presses the button as a user's key
    // would.
    f->EditSubjet->setFocus();
    f->btnMail->setFocus();
    test::PressKey(Qt::Key_Space);
  });
  test::TExpectBoxes boxes;
  boxes.Expect(kEmailSend, mrOk);
  Print(false, 4);
  const std::vector<std::string> mails = server.Mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_NE(mails[0].find("RCPT TO:<kulkarni@example.com>"), std::string::npos);
  // The line breaks on both sides pin the whole header line, so extra words after the subject
  // would fail too.
  EXPECT_NE(mails[0].find("\nSubject: Sales Bill from Shree Traders\n"), std::string::npos) << mails[0];
  // The letter, line by line, as the party reads it.
  EXPECT_NE(mails[0].find("\n\nDear,\nKulkarni Stores\n\n"
                          "Please Find attached Sales Bill No.: S/102  Dated: 07/06/2024\n"
                          "For Your References\n\n"),
            std::string::npos)
      << mails[0];
  // The slash of S/102 and the space in the party's name both become underscores in the file name.
  EXPECT_NE(mails[0].find("filename=\"S_102_Kulkarni_Stores.pdf\""), std::string::npos);
}

// A report printer that leaves no PDF: the mail says so in the bills' words and opens nothing.
TEST_F(BillOutlets, NoPdfIsToldAndNothingIsMailed) {
  const fs::path program = ProgramPath(dir.path(), ExecutableName("TarnRep"));
  // The link has to go first, since create_symlink fails on an existing path; the real program it
  // points to is untouched. /bin/true then exits with success and writes nothing, so the missing
  // PDF itself must be noticed, not an exit code.
  fs::remove(program);
  fs::create_symlink("/bin/true", program);
  std::vector<TLaunchArgs> mails;
  RegisterFormRunner("TFormClientMail", [&](QWidget*, const TLaunchArgs& a) { mails.push_back(a); });
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kBillPdfNotGenerated, mrOk);
    Print(false, 4);
  }
  EXPECT_TRUE(mails.empty());
  // The box above is matched against the same constant and would follow a change of its text; this
  // pins the wording.
  EXPECT_EQ(std::string(kBillPdfNotGenerated), "Bill PDF Not Generated, Please Try Again");
}

// A signed print whose PDF the report printer did not leave: it says so in
// the bills' words, and the signing dialog opens all the same, with no
// document in it for the user to pick one.
TEST_F(BillOutlets, ASignedPrintWithoutItsPdfOpensTheSigningDialogWithoutADocument) {
  const fs::path program = ProgramPath(dir.path(), ExecutableName("TarnRep"));
  fs::remove(program);
  fs::create_symlink("/bin/true", program);
  Signer(true);
  // A start value other than empty tells a dialog that never opened from one that opened with no
  // document.
  std::string shownPath = "not shown";
  test::WhenDialogShows("FormDigitalSignature", [&](QWidget* d) {
    auto* f = qobject_cast<TFormDigitalSignature*>(d);
    ASSERT_NE(f, nullptr);
    shownPath = f->EditPDFPath->text().toStdString();
    f->reject();
  });
  {
    test::TExpectBoxes boxes;
    boxes.Expect(kBillPdfNotGenerated, mrOk);
    Print(true, 0);
  }
  EXPECT_EQ(shownPath, "");
}

TEST_F(BillOutlets, DigitalSignGivesTheSignedPdfAndAFailingSignerIsTold) {
  struct TCase {
    bool works;
    std::string told;
  };
  const fs::path signedPdf = Pdf("S_102_Kulkarni_Stores_Digitally_Signed");
  // The failing signer comes first: a signed copy left by the working one would still be there and
  // break the check that failure leaves no file.
  const std::vector<TCase> cases = {{false, kNotSigned}, {true, "Successfully File Generated as " + signedPdf.string()}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.works ? "a signer that signs" : "a signer that fails");
    Signer(c.works);
    signedPdfs.clear();
    SignWhenAsked();
    test::ShellRecorder shell;
    test::TExpectBoxes boxes;
    boxes.Expect(c.told, mrOk);
    Print(true, 0);
    // Comparing the whole list also proves that the dialog was handled exactly once in this pass,
    // which is why it is cleared above.
    EXPECT_EQ(signedPdfs, std::vector<std::string>{Pdf("S_102_Kulkarni_Stores").string()});
    EXPECT_EQ(fs::exists(signedPdf), c.works);
    if (c.works) {
      EXPECT_TRUE(test::PdfText(signedPdf).contains("Kulkarni Stores"));
    }
  }
}

}  // namespace
}  // namespace tarn
