#pragma once
// The mail to the maker's support desk: the day's limit, the user's contact
// lines under the message, the recipients, and the sending over SMTP with the
// mail server the update server names.
#include <filesystem>
#include <string>
#include <vector>

#include "shell/FtpModule.h"

namespace tarn {

inline constexpr int kSupportMailsPerDay = 3;

// The number this mail would have today (Setup.ini [Email] Date and Send),
// a new day starting the count again. Above kSupportMailsPerDay it is refused.
int SupportMailNumber(const std::filesystem::path& setupIni, const std::string& today);
// After a mail went: the day and its number kept.
void CountSupportMail(const std::filesystem::path& setupIni, const std::string& today, int number);

// The message lines, two empty lines, then the user information from the
// contact file (product.key), the product and the version.
std::vector<std::string> SupportMailLines(const std::vector<std::string>& message,
                                          const std::filesystem::path& productKey, const std::string& customerID,
                                          const std::string& product, const std::string& version);
// The sender's name shown with the mail: mobile and name of the contact file.
std::string SupportSenderName(const std::filesystem::path& productKey);

// Every mail also goes to the support desk: "<a>,<s>" (a may be empty).
std::string SupportRecipients(const std::string& address, const std::string& support);

// Sends through the mail server of the settings; the server's reason on a
// failure (nothing sent), empty when sent.
std::string SendSupportMail(const TMailServerSettings& server, const std::string& recipients,
                            const TMailMessage& message);

}  // namespace tarn
