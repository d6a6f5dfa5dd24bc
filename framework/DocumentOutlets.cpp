/*
 * Hands a finished PDF to the mail form or the signature form, passing the details in TLaunchArgs;
 * signing first needs the signer archive in the program's folder.
 */
#include "framework/DocumentOutlets.h"

#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Application.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Process.h"

namespace tarn {

const char* const kSignerMissingQuestion = "Pre-request require for use this facility, download ?";

bool SignerJarReady() {
  // With an error code, a failed file check counts as a missing archive instead of throwing.
  std::error_code ec;
  if (std::filesystem::is_regular_file(ProgramPath(AppFolder, kSignerArchive), ec)) return true;
  if (MessageDlg(kSignerMissingQuestion, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk) {
    // The separate process is started before this program is asked to end. The result is false
    // even after OK, so the caller does not go on to sign.
    StartDetached({ProgramPath(AppFolder, "Quarrow").string(), "UPDATE01"});
    RequestTerminate();
  }
  return false;
}

TPartyLetter PartyLetter(const std::string& what, const std::string& firm, const std::string& party,
                         const std::string& sentence) {
  return {what + " from " + firm, {"Dear,", party, "", sentence, "For Your References", ""}};
}

bool MailPdf(QWidget* owner, const std::string& to, const std::string& subject, const std::vector<std::string>& lines,
             const std::filesystem::path& pdf) {
  bool sent = false;
  TLaunchArgs args;
  args.MailTo = to;
  args.MailSubject = subject;
  args.MailLines = lines;
  args.Attachments = {pdf.string()};
  // The form reports back through this pointer; sent stays false unless it is set before RunForm
  // returns.
  args.Saved = &sent;
  RunForm("TFormClientMail", owner, args);
  return sent;
}

void SignPdfDocument(QWidget* owner, const std::filesystem::path& pdf) {
  if (!SignerJarReady()) return;
  TLaunchArgs args;
  args.FileName = pdf.string();
  RunForm("TFormDigitalSignature", owner, args);
}

}  // namespace tarn
