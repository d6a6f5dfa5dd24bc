#pragma once
// The updater's installation settings: the update server, its account and
// folders, and where an offline package is looked for. They live in the
// settings file of the installing user's own configuration folder
// (XDG_CONFIG_HOME, else ~/.config: TarnBilling/Quarrow.ini), which must be
// readable by that user only while it holds a password. The release key is
// not a setting: it ships with the program.
#include <filesystem>
#include <string>

#include "updater/FtpClient.h"

namespace tarn {

struct TUpdateSettings {
  TFtpAccount server;
  std::string secondHost;                        // tried when the first refuses the login or is not found
  std::string releaseFolder = "/httpdocs/TarnBilling";
  std::string packageFolder = "/httpdocs/tarn";
  std::filesystem::path offlinePackage;          // the offline release package
  std::string publicKey;                         // the release key's public half (hexadecimal)
  std::string problem;                           // why the settings could not all be read; empty when fine
};

// The user's configuration folder for the program.
std::filesystem::path UserConfigFolder();
// The settings file.
std::filesystem::path UpdateSettingsFile();

// Reads the settings; the built-in values stand where the file has none.
TUpdateSettings LoadFtpSettings();

// Connects the client to the update server, the second host when the first
// cannot be reached or refuses the login; the error text, empty when connected.
std::string ConnectUpdateServer(TFtpClient& ftp, const TUpdateSettings& settings);

// Why a file may not be trusted as only the installing user's: it or its
// folder can be written by another user, or belongs to someone else. Empty when
// it may be trusted.
std::string NotOwnOnlyRefusal(const std::filesystem::path& file);

}  // namespace tarn
