#pragma once
// The shell's "open": shows a file or folder in the desktop's program for it.
// Tests install their own opener to see what would have been opened.
#include <filesystem>
#include <functional>

namespace tarn {

using TShellOpener = std::function<bool(const std::filesystem::path&)>;

bool ShellOpen(const std::filesystem::path& path);
// Installs an opener; an empty one restores the desktop's. Returns the previous.
TShellOpener SetShellOpener(TShellOpener opener);

}  // namespace tarn
