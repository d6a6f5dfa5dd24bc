#pragma once
// Signing a PDF the program wrote: the outside signer (a Java archive in the
// program folder, run with a certificate file and its password), its command,
// and how its result is known: the signed copy beside the PDF.
#include <filesystem>
#include <string>
#include <vector>

namespace tarn {

inline constexpr const char* kSignerArchive = "TarnAudit.jar";
extern const char* const kSignerMissingQuestion;  // "Pre-request require for use this facility, download ?"
extern const char* const kNotSigned;               // the signer left no signed copy

struct TSignRequest {
  std::filesystem::path pdf;
  std::filesystem::path certificate;  // the PFX file
  std::string password;
  bool visible = true;
  int page = 1;
};

// The refusal of a request that cannot be signed ("PDF Path Missing" ...):
// the last failed check, as the form shows it; empty when it can be.
std::string SignRefusal(const TSignRequest& request);
// The signed copy's name: every ".pdf" of the path (any case) made "_Digitally_Signed.pdf".
std::filesystem::path SignedPdfOf(const std::filesystem::path& pdf);
// The signer's arguments, the program first: the certificate copy and its
// password, the options, the folder the signed copy goes to (the PDF's own,
// where it is looked for) and the PDF.
std::vector<std::string> SignerCommand(const std::string& appFolder, const std::filesystem::path& certificateCopy,
                                       const TSignRequest& request);
// Signs: the certificate copied into the report folder for the run (only the
// user may read the copy, removed afterwards), the signer run and waited for.
// The signed copy's path, or empty when the signer made none.
std::filesystem::path SignPdf(const std::string& appFolder, const std::filesystem::path& reportFolder,
                              const TSignRequest& request);

// The signer is there; else the offer to fetch it through the updater, whose
// acceptance starts the updater and asks the program to end. False unless there.
bool SignerJarReady();

}  // namespace tarn
