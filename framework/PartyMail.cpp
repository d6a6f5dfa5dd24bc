/*
 * Loads and saves one mail account and sends party mails through it. The settings go to eMail.set
 * as encoded letter pairs, the password to a separate per-user file with the account's address as
 * its key. SendTypedMail splits the typed text into lines and calls SendPartyMail, which reports
 * by string: empty means sent, other text is the reason to show.
 */
#include "framework/PartyMail.h"

#include <QStandardPaths>
#include <QString>

#include <algorithm>

#include "framework/TextScramblers.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Smtp.h"
#include "platform/SystemInfo.h"

namespace tarn {

const char* const kEmailSettingsInvalid = "Email Settings Invalid";
const char* const kToEmailBlank = "To EmailID Blank";
const char* const kEmailSend = "Email Send";

namespace {

const char* const kSection = "Email";

std::string Lower(std::string s) {
  // The parameter is unsigned char because std::tolower is undefined for negative char values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

std::filesystem::path MailPasswordFile() {
  // GenericConfigLocation carries no application name, so the program's own folder is added below.
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return std::filesystem::path(config.toStdString()) / "TarnBilling" / "mail.secret";
}

TMailSettings LoadMailSettings(const std::filesystem::path& appFolder) {
  TIniFile file(appFolder / "eMail.set");
  TMailSettings s;
  auto read = [&](const char* key) { return DecodeLetterPairs(file.ReadString(kSection, key, "")); };
  s.active = read("E1");
  if (s.active.empty()) s.active = "No";
  // Read before the password, which is looked up under this address.
  s.emailID = read("E2");
  s.host = read("E4");
  s.port = read("E5");
  // The password of this account on this computer, kept where only the user reads it.
  s.password = ReadSecret(MailPasswordFile(), kSection, s.emailID.empty() ? "-" : s.emailID);
  // An older file kept the password itself, scrambled: read it until the next save moves it.
  if (s.password.empty()) s.password = read("E3");
  return s;
}

void SaveMailSettings(const std::filesystem::path& appFolder, const TMailSettings& s) {
  TIniFile file(appFolder / "eMail.set");
  file.WriteString(kSection, "E1", EncodeLetterPairs(s.active));
  // Lower-cased here and again as the password's key, so that the address loaded later finds its
  // password.
  file.WriteString(kSection, "E2", EncodeLetterPairs(Lower(s.emailID)));
  file.WriteString(kSection, "E4", EncodeLetterPairs(s.host));
  file.WriteString(kSection, "E5", EncodeLetterPairs(s.port));
  file.DeleteKey(kSection, "E3");  // never in the shared folder
  if (Lower(s.emailID).empty()) return;  // no account, no password to keep
  KeepSecret(MailPasswordFile(), kSection, Lower(s.emailID), s.password);
}

void KeepSecret(const std::filesystem::path& secret, const std::string& section, const std::string& key,
                const std::string& value) {
  std::error_code ec;
  std::filesystem::create_directories(secret.parent_path(), ec);
  std::filesystem::permissions(secret.parent_path(), std::filesystem::perms::owner_all, ec);
  // The folder is the user's alone, so the file is never readable by others, also while it is written.
  TIniFile(secret).WriteString(section, key, value);
  // Set after the write, because the file may not exist until then.
  std::filesystem::permissions(secret, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
}

std::string ReadSecret(const std::filesystem::path& secret, const std::string& section, const std::string& key) {
  std::error_code ec;
  // A missing file, or one whose presence cannot be determined, reads as no secret.
  if (!std::filesystem::exists(secret, ec)) return {};
  return TIniFile(secret).ReadString(section, key, "");
}

// ReadSecret gives an empty string both for a missing key and for an empty value; this tells the
// two apart.
bool SecretKept(const std::filesystem::path& secret, const std::string& section, const std::string& key) {
  std::error_code ec;
  return std::filesystem::exists(secret, ec) && TIniFile(secret).ValueExists(section, key);
}

std::pair<std::string, std::string> ProviderServer(const std::string& emailID) {
  struct TProvider {
    const char* domain;
    const char* host;
  };
  static const TProvider kProviders[] = {
      {"@gmail.com", "smtp.gmail.com"},
      {"@yahoo.com", "smtp.mail.yahoo.com"},      {"@yahoo.co.in", "smtp.mail.yahoo.com"},
      {"@yahoo.in", "smtp.mail.yahoo.com"},       {"@ymail.com", "smtp.mail.yahoo.com"},
      {"@outlook.com", "smtp-mail.outlook.com"},  {"@rediffmail.com", "smtp.rediffmail.com"},
  };
  const std::string address = Lower(emailID);
  for (const TProvider& p : kProviders)
    if (address.find(p.domain) != std::string::npos) return {p.host, "587"};
  return {};
}

std::string SendPartyMail(const TMailSettings& account, const TPartyMail& mail) {
  // Not on a network: told before the server is tried.
  if (!IsInternetConnected()) return kInternetDisconnected;
  if (mail.to.empty() || MailAddresses(mail.to).empty()) return kToEmailBlank;
  // std::stoi throws invalid_argument or out_of_range, both logic errors: "smtp" or "99999999999"
  // as the port ends as kEmailSettingsInvalid.
  try {
    SendMail({account.host, std::stoi(account.port), account.emailID, account.password},
             {"", MailAddresses(mail.to), mail.subject, mail.lines, mail.attachments});
  } catch (const std::logic_error&) {  // a port that is no number
    return kEmailSettingsInvalid;
  } catch (const ESmtpError& e) {
    return e.what();
  }
  return {};
}

// The mail is taken by value, so the lines added here do not pile up in the caller's mail when a
// failed send is tried again.
bool SendTypedMail(const TMailSettings& account, TPartyMail mail, const std::string& message,
                   const std::function<void(bool busy)>& busy) {
  // "Dear Sir\n\nThanks" gives three lines, the second empty. What follows the last line feed is
  // added after the loop, so an empty message still gives one empty line.
  size_t from = 0;
  for (size_t nl; (nl = message.find('\n', from)) != std::string::npos; from = nl + 1)
    mail.lines.push_back(message.substr(from, nl - from));
  mail.lines.push_back(message.substr(from));
  busy(true);
  const std::string failure = SendPartyMail(account, mail);
  // Released before either message is shown, whether the mail went or not.
  busy(false);
  if (!failure.empty()) {
    // Nothing was sent: the mail stays for another try.
    ShowMessage(failure);
    return false;
  }
  ShowMessage(kEmailSend);
  return true;
}

}  // namespace tarn
