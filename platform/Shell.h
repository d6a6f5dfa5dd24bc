#pragma once
// The shell's "open": shows a file or folder in the desktop's program for it.
// Tests install their own opener to see what would have been opened.
#include <filesystem>
#include <functional>
#include <string>

namespace tarn {

using TShellOpener = std::function<bool(const std::filesystem::path&)>;

bool ShellOpen(const std::filesystem::path& path);
// Opens a web address in the desktop's browser, through the same installed opener.
bool ShellOpenAddress(const std::string& address);
// Installs an opener; an empty one restores the desktop's. Returns the previous.
TShellOpener SetShellOpener(TShellOpener opener);

}  // namespace tarn
