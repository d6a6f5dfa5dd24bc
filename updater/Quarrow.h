#pragma once
// The updater program: its command word, and the offline updates that run
// without a window.
#include <filesystem>
#include <string>

#include "updater/Install.h"
#include "updater/UpdateSettings.h"

namespace tarn {

enum class TQuarrowCommand { OfflineUpdate, OfflineUpdateSibling, SinglePackage, OnlineUpdate };
// The word compared exactly: any other word (or none) is the online update.
TQuarrowCommand CommandOf(const std::string& word);

// The offline package of the target and its seal file ("<package>.sig"): the
// main program's where the settings name it, the sibling's Update/Tarnupdate.zip
// of the program folder.
std::filesystem::path OfflinePackageOf(const std::filesystem::path& programFolder, const TUpdateSettings& settings,
                                       bool sibling);
std::filesystem::path SealFileOf(const std::filesystem::path& package);

// The offline update: waits (at most waitSeconds) for the main program that
// started the updater to end, refuses while any other copy runs, holds the
// update marker while it installs, and starts the program again in every case.
// Without a package it archives the system file all the same, shows nothing
// and logs it; any other stop is shown and logged. The result is the
// program's exit code.
int RunOfflineUpdate(const std::filesystem::path& programFolder, const TUpdateSettings& settings, bool sibling,
                     int waitSeconds);

// The whole run after the application object exists.
int RunQuarrow(const std::string& word, const std::filesystem::path& programFolder);

}  // namespace tarn
