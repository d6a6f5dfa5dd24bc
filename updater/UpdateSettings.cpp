/*
 * Gathers the updater's settings from built-in defaults and the user's ini file, and uses them to
 * reach the update server. It also judges by owner and permission bits whether other users could
 * have changed a file or read a stored password. Problems are returned as text, in a result or in
 * the settings' problem field, and an empty text means none.
 */
#include "updater/UpdateSettings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/IniFile.h"
#include "updater/PackageSeal.h"

namespace tarn {

namespace fs = std::filesystem;

// A variable that is set but empty counts as unset. With only HOME=/home/u the result is
// /home/u/.config/TarnBilling; with neither, it lies under the temporary folder.
fs::path UserConfigFolder() {
  fs::path base;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) base = x;
  else if (const char* h = std::getenv("HOME"); h && *h) base = fs::path(h) / ".config";
  else base = fs::temp_directory_path();
  return base / "TarnBilling";
}

fs::path UpdateSettingsFile() { return UserConfigFolder() / "Quarrow.ini"; }

namespace {

// Who may write the path: a name for the refusal, empty when only its owner,
// the running user (or root), may.
std::string WriterProblem(const fs::path& path, bool folder) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return path.string() + " cannot be read";
  const uid_t me = ::geteuid();
  if (st.st_uid != me && st.st_uid != 0)
    return path.string() + " belongs to another user";
  // Mode 0664 leaves the group write bit and is refused; 0644 leaves nothing and passes.
  if (st.st_mode & (S_IWGRP | S_IWOTH))
    return (folder ? "the folder " : "") + path.string() + " can be written by other users";
  return {};
}

}  // namespace

// The folder counts as much as the file, since whoever can write a folder can replace the files in
// it. A bare file name has no parent path, so "." is checked.
std::string NotOwnOnlyRefusal(const fs::path& file) {
  if (std::string p = WriterProblem(file, false); !p.empty()) return p;
  return WriterProblem(file.parent_path().empty() ? fs::path(".") : file.parent_path(), true);
}

std::string ConnectUpdateServer(TFtpClient& ftp, const TUpdateSettings& settings) {
  if (settings.server.host.empty())
    return "The update server is not set: give its host in " + UpdateSettingsFile().string();
  try {
    ftp.Connect(settings.server);
    return {};
  } catch (const EFtpError& first) {
    // The second host is tried with the same port and account; if it fails too, only its error is
    // reported.
    if (settings.secondHost.empty()) return first.what();
    TFtpAccount second = settings.server;
    second.host = settings.secondHost;
    try {
      ftp.Connect(second);
      return {};
    } catch (const EFtpError& e) {
      return e.what();
    }
  }
}

TUpdateSettings LoadFtpSettings() {
  TUpdateSettings s;
  // Set from the program alone; no ini key read below can replace it.
  s.publicKey = kReleasePublicKey;
  s.offlinePackage = UserConfigFolder() / "TarnBillingUpdate.7z";
  const fs::path file = UpdateSettingsFile();
  std::error_code ec;
  if (!fs::exists(file, ec)) return s;
  TIniFile ini(file);
  // Each current value is passed as the default, so a missing key leaves it unchanged.
  s.server.host = ini.ReadString("Server", "Host", s.server.host);
  s.server.port = static_cast<int>(ini.ReadInteger("Server", "Port", s.server.port));
  s.server.userName = ini.ReadString("Server", "UserName", s.server.userName);
  s.secondHost = ini.ReadString("Server", "SecondHost", s.secondHost);
  s.releaseFolder = ini.ReadString("Server", "ReleaseFolder", s.releaseFolder);
  s.packageFolder = ini.ReadString("Server", "PackageFolder", s.packageFolder);
  const std::string offline = ini.ReadString("Offline", "Package", "");
  if (!offline.empty()) s.offlinePackage = offline;
  // A password others can read is no secret any more: it is not used, and
  // the user is told to make the file their own.
  struct stat st {};
  if (ini.ValueExists("Server", "Password")) {
    // Any group or other bit counts, not only reading: 0640 is turned down, 0600 accepted. The
    // remaining settings stay in use either way.
    if (::stat(file.c_str(), &st) == 0 && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0)
      s.server.password = ini.ReadString("Server", "Password", "");
    else
      s.problem = "The password of the update server in " + file.string() +
                  " is not used: the file can be read by other users (allow only its owner: chmod 600).";
  }
  return s;
}

}  // namespace tarn
