/*
 * Hands each open request to the installed opener when there is one, otherwise to Qt's desktop
 * services.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace tarn {
namespace {
TShellOpener installed;
}

bool ShellOpen(const std::filesystem::path& path) {
  if (installed) return installed(path);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
}

bool ShellOpenAddress(const std::string& address) {
  if (installed) return installed(std::filesystem::path(address));
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

TShellOpener SetShellOpener(TShellOpener opener) {
  // Taken out before the new opener is stored, so the caller can hand it back later.
  TShellOpener previous = std::move(installed);
  installed = std::move(opener);
  return previous;
}

}  // namespace tarn
