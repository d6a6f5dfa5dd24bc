#include "shell/DigitalSignature.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>

#include "framework/GlobalVarUnit.h"
#include "shell/DigitalSignatureForm.h"
#include "testsupport/ShellRecorder.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

TEST(DigitalSignature, TheChecksTheSignedNameAndTheSignersCommand) {
  struct TCase {
    const char *pdf, *pfx, *password, *refusal;
  };
  const TCase cases[] = {
      {"", "", "", "Authorised Person PFX Password Missing\n"},  // the last failed check is told
      {"", "/c/a.pfx", "secret", "PDF Path Missing\n"},
      {"/r/BILL.pdf", "", "secret", "Authorised Person PFX Path Missing\n"},
      {"/r/BILL.pdf", "/c/a.pfx", "", "Authorised Person PFX Password Missing\n"},
      {"/r/BILL.pdf", "/c/a.pfx", "secret", ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(SignRefusal({c.pdf, c.pfx, c.password}), c.refusal) << c.pdf << c.pfx;
  EXPECT_EQ(SignedPdfOf("/r/BILL.PDF"), std::filesystem::path("/r/BILL_Digitally_Signed.pdf"));
  EXPECT_EQ(SignedPdfOf("/r/a.pdf.Pdf"), std::filesystem::path("/r/a_Digitally_Signed.pdf_Digitally_Signed.pdf"));

  const std::vector<std::string> first = SignerCommand("/app/", "/r/AuthorisedPerson.pfx",
                                                       {"/r/BILL.pdf", "/c/a.pfx", "secret", true, 1});
  EXPECT_EQ(first, (std::vector<std::string>{"java", "-jar", "/app/TarnAudit.jar", "-kst", "PKCS12", "-ksf",
                                             "/r/AuthorisedPerson.pfx", "-ksp", "secret",
                                             "--disable-acrobat6-layer-mode", "-os", "_Digitally_Signed", "-V", "-llx",
                                             "650.300", "-urx", "300.0", "-ury", "120.0", "-d", "/r",
                                             "/r/BILL.pdf"}));
  const std::vector<std::string> third = SignerCommand("/app/", "/r/p.pfx", {"/x/B.pdf", "/c/a.pfx", "s", false, 3});
  EXPECT_EQ(std::count(third.begin(), third.end(), "-V"), 0);
  const auto page = std::find(third.begin(), third.end(), "-pg");
  ASSERT_NE(page, third.end());
  EXPECT_EQ(*(page + 1), "3");
  EXPECT_EQ(*(third.end() - 2), "/x");  // the signed copy goes where it is looked for
}

// A signer of the test's own on PATH as "java": it writes the signed copy the
// options ask for (or, failing, nothing) and what it saw of the certificate copy.
class DigitalSignatureForm : public ::testing::Test {
 protected:
  void SetUp() override {
    AppFolder = (dir / "app").string() + "/";
    ReportFolder = (dir / "Report").string();
    std::filesystem::create_directories(dir / "app");
    std::filesystem::create_directories(ReportFolder);
    path_ = std::getenv("PATH");
    setenv("PATH", ((dir / "bin").string() + ":" + path_).c_str(), 1);
    pdf = dir.Write("Report/BILL.pdf", "%PDF-1.4 bill");
    pfx = dir.Write("certs/ravi.pfx", "certificate");
  }
  void TearDown() override {
    setenv("PATH", path_.c_str(), 1);
    AppFolder.clear();
    ReportFolder.clear();
  }
  void Signer(bool works) {
    const std::filesystem::path java = dir.Write(
        "bin/java", std::string("#!/bin/sh\n") +
                        "log=\"" + (dir / "signer.log").string() + "\"\n"
                        "while [ $# -gt 1 ]; do\n"
                        "  case \"$1\" in\n"
                        "    -ksf) stat -c %a \"$2\" > \"$log\"; cat \"$2\" >> \"$log\"; shift ;;\n"
                        "    -os) suffix=\"$2\"; shift ;;\n"
                        "    -d) out=\"$2\"; shift ;;\n"
                        "  esac\n"
                        "  shift\n"
                        "done\n" +
                        (works ? "name=$(basename \"$1\" .pdf)\necho signed > \"$out/$name$suffix.pdf\"\n"
                               : "exit 1\n"));
    std::filesystem::permissions(java, std::filesystem::perms::owner_all);
  }
  void Sign(TFormDigitalSignature& f) {
    f.EditPersonPFX->setText(QString::fromStdString(pfx.string()));
    f.EditPersonPswd->setFocus();
    QTest::keyClicks(f.EditPersonPswd, "secret");
    f.ActSignature->trigger();
  }
  test::TScratchDir dir;
  std::string path_;
  std::filesystem::path pdf, pfx;
};

TEST_F(DigitalSignatureForm, SignGivesTheSignedCopyBesideThePdf) {
  Signer(true);
  TFormDigitalSignature f(nullptr, pdf.string());
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(f.EditPDFPath->text().toStdString(), pdf.string());
  EXPECT_EQ(f.CmbMethodPerson->currentText(), "PFX File");
  test::ShellRecorder shell;
  test::TExpectBoxes boxes;
  const std::filesystem::path signedPdf = dir / "Report" / "BILL_Digitally_Signed.pdf";
  boxes.Expect("Successfully File Generated as " + signedPdf.string(), mrOk);
  Sign(f);
  EXPECT_EQ(test::ReadFile(signedPdf), "signed\n");
  EXPECT_EQ(test::ReadFile(dir / "signer.log"), "600\ncertificate");  // only the user could read the copy
  EXPECT_FALSE(std::filesystem::exists(dir / "Report" / "AuthorisedPerson.pfx"));
  EXPECT_EQ(shell.opened, std::vector<std::filesystem::path>{signedPdf});
  test::SaveScreen(&f, "TFormDigitalSignature");
}

TEST_F(DigitalSignatureForm, ASignerThatSignsNothingIsToldAndAnOldCopyIsNoProof) {
  Signer(false);
  std::filesystem::copy_file(pdf, dir / "Report" / "BILL_Digitally_Signed.pdf");  // an earlier run's
  TFormDigitalSignature f(nullptr, pdf.string());
  f.show();
  test::TExpectBoxes boxes;
  boxes.Expect(kNotSigned, mrOk);
  Sign(f);
  EXPECT_TRUE(f.Signed.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "Report" / "AuthorisedPerson.pfx"));
  // Nothing to sign: told, nothing run.
  boxes.Expect("PDF Path Missing\n", mrOk);
  f.EditPDFPath->clear();
  f.ActSignature->trigger();
}

TEST_F(DigitalSignatureForm, WithoutTheSignerTheUpdaterIsOfferedAndRefusingItOpensNothing) {
  test::TExpectBoxes boxes;
  boxes.Expect(kSignerMissingQuestion, mrCancel);
  EXPECT_FALSE(SignerJarReady());
  dir.Write("app/TarnAudit.jar", "archive");
  EXPECT_TRUE(SignerJarReady());
}

}  // namespace
}  // namespace tarn
