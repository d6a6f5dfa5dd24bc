#pragma once
// The main program's reach to the update server: the connection (after the
// internet check of SystemInfo.h) with its second host, the mail server's settings that the
// server hands out (fetched once a day), and two small shared routines.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Smtp.h"
#include "platform/SystemInfo.h"
#include "updater/FtpClient.h"
#include "updater/UpdateSettings.h"

namespace tarn {

// Connects to the update server; a refused login or an unknown host tries the
// second host. The reason of a failure is shown, or for work of the
// background (named by background: "the version check") written on standard
// error, as every failure of that work is; true when connected.
bool ConnectUpdateServer(TFtpClient& ftp, const TUpdateSettings& settings = LoadFtpSettings(),
                         const std::string& background = {});
// A failure of the background services goes to standard error: they never stop the user.
void LogOnlineFailure(const std::string& what, const std::string& reason);

// The mail server the update server names for support mail.
struct TMailServerSettings {
  TSmtpAccount account;        // P1 host, P2 port, P3 login (and sender), P4 password
  std::string supportAddress;  // P5
  std::string handOver;        // P6
  std::string mode;            // P7
};

// The server's settings file, fetched at most once a day into Tarn.set of the
// program folder. The password of the mail server is not kept there: it goes
// to a file of the user's configuration folder that only the user can read,
// and a user without it fetches the file again, on the same day too.
// False (the reason shown, or for the background's work written on standard
// error) when there is no internet or the day's fetch failed.
bool LoadMailServerSettings(TMailServerSettings& settings, const TUpdateSettings& server = LoadFtpSettings(),
                            const std::string& background = {});
// Where the mail server's password is kept.
std::filesystem::path MailServerSecretFile();

// The pieces between the delimiters, in order, empty ones included.
std::vector<std::string> SplitText(const std::string& text, char delimiter);

}  // namespace tarn
