#include "shell/FtpModule.h"

#include <QDate>

#include <iostream>

#include "framework/GlobalVarUnit.h"
#include "framework/TextScramblers.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "framework/PartyMail.h"

namespace tarn {

namespace fs = std::filesystem;

void LogOnlineFailure(const std::string& what, const std::string& reason) {
  std::cerr << "TarnBilling: " << what << " failed: " << reason << std::endl;
}

namespace {

// A failure told as its work is told: a box, or standard error for the background's.
void Tell(const std::string& failure, const std::string& background) {
  if (background.empty()) ShowMessage(failure);
  else LogOnlineFailure(background, failure);
}

}  // namespace

bool ConnectUpdateServer(TFtpClient& ftp, const TUpdateSettings& settings, const std::string& background) {
  std::string refusal = !IsThisComputer(settings.server.host) && !IsInternetConnected()
                            ? kInternetDisconnected
                            : UpdateServerRefusal(ftp, settings, false);
  if (refusal.empty()) return true;
  ftp.Quit();
  Tell(refusal, background);
  return false;
}

fs::path MailServerSecretFile() { return MailPasswordFile().parent_path() / "mailserver.secret"; }

namespace {

constexpr const char* kKeys[] = {"P1", "P2", "P3", "P4", "P5", "P6", "P7"};
constexpr int kPassword = 3;

std::string Unscramble(const std::string& value) { return UnshiftText(DecodeLetterPairs(value), kDefaultShiftKey); }

// Fetches the server's file; false when the connection or the transfer
// failed (the reason shown). values stay as they were when the server has none.
bool FetchServerSettings(const TUpdateSettings& server, std::string (&values)[7], const std::string& today,
                         const std::string& background) {
  TFtpClient ftp;
  if (!ConnectUpdateServer(ftp, server, background)) return true;  // the local values serve
  const std::string remote = "/httpdocs/SetUp/Tarn.Set";
  const fs::path work = ProgramPath(AppFolder, "__temp.tmp");
  try {
    if (ftp.Size(remote) > 0) {
      std::error_code ec;
      fs::remove(work, ec);
      ftp.Retrieve(remote, work);
      {
        TIniFile fetched(work);
        for (int i = 0; i < 7; ++i) values[i] = fetched.ReadString("Tarn", kKeys[i], "");
      }
      fs::remove(work, ec);
      TIniFile local(ProgramPath(AppFolder, "Tarn.set"));
      local.WriteString("Tarn", "Version", today);
      for (int i = 0; i < 7; ++i)
        if (i != kPassword) local.WriteString("Tarn", kKeys[i], values[i]);
      local.DeleteKey("Tarn", kKeys[kPassword]);
      KeepSecret(MailServerSecretFile(), "Tarn", kKeys[kPassword], values[kPassword]);
    }
  } catch (const std::exception& e) {
    ftp.Quit();
    Tell(e.what(), background);
    return false;
  }
  ftp.Quit();
  return true;
}

}  // namespace

bool LoadMailServerSettings(TMailServerSettings& settings, const TUpdateSettings& server,
                            const std::string& background) {
  if (!IsThisComputer(server.server.host) && !IsInternetConnected()) {
    Tell(kInternetDisconnected, background);
    return false;
  }
  const fs::path file = ProgramPath(AppFolder, "Tarn.set");
  const std::string today = QDate::currentDate().toString("ddMMyyyy").toStdString();
  std::string values[7];
  std::error_code ec;
  bool due = true;
  if (fs::exists(file, ec)) {
    TIniFile local(file);
    for (int i = 0; i < 7; ++i) values[i] = local.ReadString("Tarn", kKeys[i], "");
    values[kPassword] = ReadSecret(MailServerSecretFile(), "Tarn", kKeys[kPassword]);
    // The password is kept per user, out of the shared folder: a user (or a
    // computer) that has none of its own fetches the settings, today's or not.
    due = local.ReadString("Tarn", "Version", "") != today ||
          !SecretKept(MailServerSecretFile(), "Tarn", kKeys[kPassword]);
  }
  if (due && !FetchServerSettings(server, values, today, background)) return false;
  std::string plain[7];
  for (int i = 0; i < 7; ++i) plain[i] = Unscramble(values[i]);
  settings.account.host = plain[0];
  try {
    settings.account.port = plain[1].empty() ? 587 : std::stoi(plain[1]);
  } catch (const std::logic_error&) {
    settings.account.port = 587;
  }
  settings.account.login = plain[2];
  settings.account.password = plain[3];
  settings.supportAddress = plain[4];
  settings.handOver = plain[5];
  settings.mode = plain[6];
  return true;
}

std::vector<std::string> SplitText(const std::string& text, char delimiter) {
  std::vector<std::string> pieces;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find(delimiter, from);
    pieces.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return pieces;
    from = at + 1;
  }
}

}  // namespace tarn
