#pragma once
// Where a PDF the program wrote goes besides the printer: to a party by mail,
// through the user's mail form, or to the outside signer.
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

namespace tarn {

inline constexpr const char* kSignerArchive = "TarnAudit.jar";
extern const char* const kSignerMissingQuestion;  // "Pre-request require for use this facility, download ?"

// The signer is there; else the offer to fetch it through the updater, whose
// acceptance starts the updater and asks the program to end. False unless there.
bool SignerJarReady();

// What goes with a document mailed to a party: the subject "<what> from
// <firm>" and the letter "Dear,", the party, a blank line, the sentence that
// names the document, "For Your References" and a blank line.
struct TPartyLetter {
  std::string subject;
  std::vector<std::string> lines;
};
TPartyLetter PartyLetter(const std::string& what, const std::string& firm, const std::string& party,
                         const std::string& sentence);

// The mail form, addressed and with the PDF attached; true when the mail went.
bool MailPdf(QWidget* owner, const std::string& to, const std::string& subject, const std::vector<std::string>& lines,
             const std::filesystem::path& pdf);
// The signing dialog on the PDF, once the signer is there.
void SignPdfDocument(QWidget* owner, const std::filesystem::path& pdf);

}  // namespace tarn
