#include "shell/DigitalSignature.h"

#include <QRegularExpression>
#include <QString>

#include "framework/GlobalVarUnit.h"
#include "platform/Application.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Process.h"

namespace tarn {

const char* const kSignerMissingQuestion = "Pre-request require for use this facility, download ?";
const char* const kNotSigned =
    "May Be Either Password Wrong or Key may Be Expired or Some Time May be other techinical problem";

std::string SignRefusal(const TSignRequest& r) {
  std::string refusal;
  if (r.pdf.empty()) refusal = "PDF Path Missing\n";
  if (r.certificate.empty()) refusal = "Authorised Person PFX Path Missing\n";
  if (r.password.empty()) refusal = "Authorised Person PFX Password Missing\n";
  return refusal;
}

std::filesystem::path SignedPdfOf(const std::filesystem::path& pdf) {
  QString path = QString::fromStdString(pdf.string());
  path.replace(QRegularExpression("\\.pdf", QRegularExpression::CaseInsensitiveOption), "_Digitally_Signed.pdf");
  return path.toStdString();
}

std::vector<std::string> SignerCommand(const std::string& appFolder, const std::filesystem::path& certificateCopy,
                                       const TSignRequest& r) {
  std::vector<std::string> args = {"java", "-jar", ProgramPath(appFolder, kSignerArchive).string(),
                                   "-kst", "PKCS12", "-ksf", certificateCopy.string(), "-ksp", r.password,
                                   "--disable-acrobat6-layer-mode", "-os", "_Digitally_Signed"};
  if (r.visible) args.push_back("-V");
  for (const char* a : {"-llx", "650.300", "-urx", "300.0", "-ury", "120.0"}) args.push_back(a);
  if (r.page > 1) {
    args.push_back("-pg");
    args.push_back(std::to_string(r.page));
  }
  args.push_back("-d");
  args.push_back(r.pdf.parent_path().string());
  args.push_back(r.pdf.string());
  return args;
}

std::filesystem::path SignPdf(const std::string& appFolder, const std::filesystem::path& reportFolder,
                              const TSignRequest& r) {
  namespace fs = std::filesystem;
  const fs::path copy = reportFolder / "AuthorisedPerson.pfx";
  std::error_code ec;
  fs::copy_file(r.certificate, copy, fs::copy_options::overwrite_existing, ec);
  if (ec) return {};
  fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, ec);
  const fs::path signedPdf = SignedPdfOf(r.pdf);
  fs::remove(signedPdf, ec);  // a copy of an earlier run is no proof of this one
  RunProgram(SignerCommand(appFolder, copy, r), true);
  fs::remove(copy, ec);
  return fs::is_regular_file(signedPdf, ec) ? signedPdf : fs::path();
}

bool SignerJarReady() {
  std::error_code ec;
  if (std::filesystem::is_regular_file(ProgramPath(AppFolder, kSignerArchive), ec)) return true;
  if (MessageDlg(kSignerMissingQuestion, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk) {
    StartDetached({ProgramPath(AppFolder, "Quarrow").string(), "UPDATE01"});
    RequestTerminate();
  }
  return false;
}

}  // namespace tarn
