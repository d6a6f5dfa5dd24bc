#pragma once
// The user's own mail account, with which documents go to the firm's parties:
// kept in eMail.set of the program folder, all but the password; the password
// in a file of the user's configuration folder that only the user can read.
// And the sending of a party mail through it.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tarn {

struct TMailSettings {
  std::string active = "No";  // "Active Email Service ?"
  std::string emailID;        // lower case; also the sender
  std::string password;
  std::string host;
  std::string port;
  // All four account values are there.
  bool Complete() const { return !emailID.empty() && !password.empty() && !host.empty() && !port.empty(); }
};

// eMail.set of the folder and the user's password file.
TMailSettings LoadMailSettings(const std::filesystem::path& appFolder);
void SaveMailSettings(const std::filesystem::path& appFolder, const TMailSettings& settings);
// Where the password is kept: the user's configuration folder.
std::filesystem::path MailPasswordFile();
// A secret kept in a settings file that only the user can read, in a folder
// only the user can enter; empty when there is none.
void KeepSecret(const std::filesystem::path& file, const std::string& section, const std::string& key,
                const std::string& value);
std::string ReadSecret(const std::filesystem::path& file, const std::string& section, const std::string& key);
// Whether the file keeps a value under the key (an empty one too).
bool SecretKept(const std::filesystem::path& file, const std::string& section, const std::string& key);

// The server of a well-known mail provider by the address's domain, port
// "587"; both empty for another address.
std::pair<std::string, std::string> ProviderServer(const std::string& emailID);

extern const char* const kEmailSettingsInvalid;  // "Email Settings Invalid"
extern const char* const kToEmailBlank;          // "To EmailID Blank"
extern const char* const kEmailSend;             // "Email Send"

struct TPartyMail {
  std::string to, subject;
  std::vector<std::string> lines;
  std::vector<std::filesystem::path> attachments;  // the non-empty ones, in order
};
// Sends through the user's account; the refusal (kInternetDisconnected when
// this computer is on no network, then kToEmailBlank) or the server's reason
// on a failure (nothing sent), empty when sent.
std::string SendPartyMail(const TMailSettings& account, const TPartyMail& mail);
// A mail form's Send: the message as typed, a line for each line, sent while
// busy(true) holds the form's sending off; a refusal or the server's reason
// is told and the mail stays for another try (false), a mail that went is
// told "Email Send" (true).
bool SendTypedMail(const TMailSettings& account, TPartyMail mail, const std::string& message,
                   const std::function<void(bool busy)>& busy);

}  // namespace tarn
