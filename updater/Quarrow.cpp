#include "updater/Quarrow.h"

#include <chrono>
#include <thread>

#include "platform/MarkerFile.h"
#include "platform/Messages.h"
#include "updater/DownloadForms.h"
#include "updater/DownloadRules.h"

namespace tarn {

namespace fs = std::filesystem;

TQuarrowCommand CommandOf(const std::string& word) {
  if (word == "OFFLINEUPDATE") return TQuarrowCommand::OfflineUpdate;
  if (word == "OFFLINEUPDATE1") return TQuarrowCommand::OfflineUpdateSibling;
  if (SinglePackageOf(word)) return TQuarrowCommand::SinglePackage;
  return TQuarrowCommand::OnlineUpdate;
}

fs::path OfflinePackageOf(const fs::path& programFolder, const TUpdateSettings& settings, bool sibling) {
  return sibling ? programFolder / "Update" / "Tarnupdate.zip" : settings.offlinePackage;
}

fs::path SealFileOf(const fs::path& package) { return fs::path(package.string() + ".sig"); }

namespace {

// The offline install; every refusal is written to the update log once, by
// the install or, before it runs, here. Quiet: nothing to tell the user.
TInstallResult OfflineInstall(const fs::path& programFolder, const TUpdateSettings& settings, bool sibling,
                              int waitSeconds, bool& quiet) {
  quiet = false;
  auto refused = [&](const std::string& message) -> TInstallResult {
    LogUpdate(programFolder, message);
    return {false, message};
  };
  const fs::path package = OfflinePackageOf(programFolder, settings, sibling);
  const TInstallTarget target = sibling ? AuditTarget() : TInstallTarget{};
  std::error_code ec;
  const bool present = fs::exists(package, ec);
  // The main program ends right after starting the updater: its marker goes with it.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
  while (CountRunningInstances(programFolder) > 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // Held while installing, though the offline update is no window: two updates
  // unpacking over one folder at once would leave its files mixed.
  // Each refusal before the install keeps the package and its seal, as the
  // install itself does when it installs nothing: they are the only copy.
  THeldFile updating;
  if (!updating.Hold(QuarrowLogPath(programFolder))) return refused("Another update is running on this folder.");
  // The day's archive of the system file first, whatever the package turns out to be.
  const TInstallResult backup = BackupSystemDatabase(programFolder, target);
  if (!present) {
    // Nothing to install: the old program starts without a word.
    quiet = true;
    if (!backup.done) LogUpdate(programFolder, backup.message);
    return refused("No update package was found at " + package.string() + ": nothing is installed.");
  }
  // Anyone who could write the package could make this program install his
  // own: only a file and folder of the installing user's own are taken.
  if (const std::string refusal = NotOwnOnlyRefusal(package); !refusal.empty())
    return refused("The update package " + package.string() + " is not installed: " + refusal + ".");
  // Nothing is installed without the day's copy: the new program may change the files it keeps.
  if (!backup.done) return refused(backup.message);
  TInstallRequest request;
  request.programFolder = programFolder;
  request.package = package;
  request.seal = ReadSeal(SealFileOf(package), sibling ? "Tarnupdate.zip" : kReleasePackage);
  request.publicKey = settings.publicKey;
  request.backup = false;  // made above
  request.target = target;
  request.keepUnlessInstalled = true;
  const TInstallResult result = InstallPackage(request);
  if (result.done) fs::remove(SealFileOf(package), ec);
  return result;
}

}  // namespace

int RunOfflineUpdate(const fs::path& programFolder, const TUpdateSettings& settings, bool sibling, int waitSeconds) {
  bool quiet = false;
  const TInstallResult result = OfflineInstall(programFolder, settings, sibling, waitSeconds, quiet);
  if (!result.done && !quiet) ShowMessage(result.message);
  StartMainProgram(programFolder, sibling ? AuditTarget() : TInstallTarget{});
  return result.done ? 0 : 1;
}

int RunQuarrow(const std::string& word, const fs::path& programFolder) {
  const TUpdateSettings settings = LoadFtpSettings();
  if (!settings.problem.empty()) LogUpdate(programFolder, settings.problem);
  switch (CommandOf(word)) {
    case TQuarrowCommand::OfflineUpdate:
      return RunOfflineUpdate(programFolder, settings, false, 20);
    case TQuarrowCommand::OfflineUpdateSibling:
      return RunOfflineUpdate(programFolder, settings, true, 20);
    case TQuarrowCommand::SinglePackage: {
      TFormSingleDownload form(programFolder, settings, *SinglePackageOf(word));
      form.exec();
      return form.Installed() ? 0 : 1;
    }
    case TQuarrowCommand::OnlineUpdate:
      break;
  }
  TFormAutoDownload form(programFolder, settings);
  if (!settings.problem.empty()) ShowMessage(settings.problem);
  form.exec();
  return form.Installed() ? 0 : 1;
}

}  // namespace tarn
