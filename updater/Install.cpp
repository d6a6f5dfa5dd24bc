#include "updater/Install.h"

#include <QDateTime>

#include <algorithm>
#include <fstream>

#include "data/ArchiveEntries.h"
#include "data/Backups.h"
#include "platform/MarkerFile.h"
#include "platform/Paths.h"
#include "framework/GeneralFunctionFiles.h"
#include "platform/Process.h"
#include "updater/DownloadRules.h"

namespace tarn {

namespace fs = std::filesystem;

TInstallTarget AuditTarget() { return {"TarnAudit", "TarnAudit.dll", "Audit_", false}; }

fs::path UpdateLogPath(const fs::path& programFolder) { return ProgramPath(programFolder, "Update/UpdateLog.txt"); }

// The updater's own log for support: its lines are never shown in a box.
void LogUpdate(const fs::path& programFolder, const std::string& line) {
  std::error_code ec;
  fs::create_directories(UpdateLogPath(programFolder).parent_path(), ec);
  std::ofstream out(UpdateLogPath(programFolder), std::ios::app);
  std::string text = line;
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  out << QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString() << " " << text << "\n";
}

fs::path UpdateBackupArchive(const fs::path& programFolder, const TInstallTarget& target, const QDate& day) {
  return ProgramPath(programFolder, "Backup") / (target.backupPrefix + day.toString("ddMMyyyy").toStdString() + ".7z");
}

TInstallResult BackupSystemDatabase(const fs::path& programFolder, const TInstallTarget& target) {
  const QDateTime now = QDateTime::currentDateTime();
  const fs::path archive = UpdateBackupArchive(programFolder, target, now.date());
  const TBackupResult made = AddUpdateBackup(programFolder, archive, target.database, target.withDataFolder,
                                             now.toString("HHmmss").toStdString());
  if (!made.done)
    return {false, "The backup before the update could not be made (" + made.error + "): nothing is installed."};
  LogUpdate(programFolder, "Backed up into " + archive.string());
  return {true, {}};
}

namespace {

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  if (text.size() > 400) text = "..." + text.substr(text.size() - 400);
  return text;
}

struct TMove {
  fs::path target;
  fs::path saved;  // the old file's place meanwhile; empty when there was none
};

// Puts the staged files in their places; on any failure the files moved so
// far go back and the old ones return.
void SwapIn(const fs::path& staging, const fs::path& programFolder, const fs::path& keep) {
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(staging); it != fs::recursive_directory_iterator(); ++it) {
    const auto status = it->symlink_status();
    if (fs::is_symlink(status)) throw std::runtime_error("the package holds a link: " + it->path().filename().string());
    if (fs::is_regular_file(status)) files.push_back(it->path());
    else if (!fs::is_directory(status)) throw std::runtime_error("the package holds a special file");
  }
  std::vector<TMove> done;
  try {
    for (const fs::path& file : files) {
      const fs::path rel = fs::relative(file, staging);
      TMove move{programFolder / rel, {}};
      fs::create_directories(move.target.parent_path());
      const auto there = fs::symlink_status(move.target);
      // Only a file gives way to a file: a folder (the data folder) never does.
      if (fs::exists(there) && !fs::is_regular_file(there))
        throw std::runtime_error(rel.string() + " is a folder or link of the program folder");
      if (fs::exists(there)) {
        move.saved = keep / rel;
        fs::create_directories(move.saved.parent_path());
        fs::rename(move.target, move.saved);
      }
      done.push_back(move);
      fs::rename(file, move.target);
    }
  } catch (...) {
    std::error_code ec;
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      if (!it->saved.empty()) {
        fs::rename(it->saved, it->target, ec);
      } else {
        fs::remove(it->target, ec);
      }
    }
    throw;
  }
}

}  // namespace

std::string ArchivePathRefusal(const fs::path& package) {
  const TArchiveListing listing = ListArchive(package);
  if (listing.code == -1 && ArchiverProgram().empty()) return "The archiver TarnZip cannot be found.";
  if (!listing.listed)
    return "The package " + package.filename().string() + " cannot be read by the archiver (code " +
           std::to_string(listing.code) + ")";
  if (listing.entries.empty()) return "The package " + package.filename().string() + " holds no file";
  if (const TArchiveEntry* refused = EntryNotToUnpack(listing.entries))
    return "The package holds " + RefusedEntryText(*refused, "the program folder") + " (" + refused->path + ")";
  return {};
}

namespace {

TInstallResult NoPackageAt(const fs::path& package) {
  return {false, "No update package was found at " + package.string() + ": nothing is installed."};
}

// Whether the package may be unpacked: there, and every entry a file or
// folder inside the program folder.
TInstallResult EntriesChecked(const fs::path& package) {
  std::error_code ec;
  if (!fs::is_regular_file(package, ec)) return NoPackageAt(package);
  if (const std::string refusal = ArchivePathRefusal(package); !refusal.empty())
    return {false, refusal + ": nothing is installed."};
  return {true, {}};
}

// Unpacks a package whose entries are checked.
TInstallResult UnpackChecked(const fs::path& package, const fs::path& programFolder) {
  std::error_code ec;
  const fs::path temp = ProgramPath(programFolder, "_Temp");
  fs::create_directories(temp, ec);
  const fs::path staging = PartPathFor(temp / "staging");
  const fs::path keep = PartPathFor(temp / "replaced");
  struct TCleanUp {
    fs::path a, b;
    ~TCleanUp() {
      std::error_code e;
      fs::remove_all(a, e);
      fs::remove_all(b, e);
    }
  } cleanUp{staging, keep};
  std::string errors;
  const int rc = RunProgramCapturingErrors(
      {ArchiverProgram(), "x", package.string(), "-aoa", "-bso0", "-bsp0", "-o" + WithTrailingSeparator(staging)},
      errors);
  if (rc != 0) {
    std::string why = "the archiver ended with code " + std::to_string(rc);
    if (!Trimmed(errors).empty()) why += ": " + Trimmed(errors);
    return {false, "The package " + package.filename().string() + " could not be unpacked (" + why +
                       "): nothing is installed."};
  }
  try {
    SwapIn(staging, programFolder, keep);
  } catch (const std::exception& e) {
    return {false, "The package " + package.filename().string() + " could not be put in place (" +
                       std::string(e.what()) + "): the old files are kept."};
  }
  return {true, {}};
}

}  // namespace

TInstallResult UnpackPackage(const fs::path& package, const fs::path& programFolder) {
  const TInstallResult checked = EntriesChecked(package);
  return checked.done ? UnpackChecked(package, programFolder) : checked;
}

TInstallResult InstallPackage(const TInstallRequest& r) {
  const std::string name = r.package.filename().string();
  TInstallResult result;
  if (CountRunningInstances(r.programFolder) > 0) {
    result = {false, kCloseAllText};
  } else if (r.backup && !(result = BackupSystemDatabase(r.programFolder, r.target)).done) {
    // Nothing is installed without the day's copy: the new program may change the files it keeps.
  } else if (std::error_code missing; !fs::is_regular_file(r.package, missing)) {
    result = NoPackageAt(r.package);
  } else {
    // The bytes checked are the bytes unpacked: a copy in a folder of this
    // user's own, which nobody can change between the check and the unpacking.
    std::error_code ec;
    const fs::path temp = ProgramPath(r.programFolder, "_Temp");
    fs::create_directories(temp, ec);
    const fs::path own = PartPathFor(temp / "check");
    struct TRemove {
      fs::path p;
      ~TRemove() {
        std::error_code e;
        fs::remove_all(p, e);
      }
    } removeOwn{own};
    const fs::path copy = own / r.package.filename();
    bool copied = fs::create_directory(own, ec);
    if (copied) fs::permissions(own, fs::perms::owner_all, fs::perm_options::replace, ec);
    copied = copied && !ec && fs::copy_file(r.package, copy, ec);
    // The seal is checked on a copy of the user's own, which nobody can change between check and unpack.
    if (!copied) {
      result = {false, "The package " + name + " could not be copied for its check (" + ec.message() +
                           "): nothing is installed."};
    } else if (const std::string refusal = SealRefusal(copy, r.seal, r.publicKey); !refusal.empty()) {
      result = {false, refusal};
    } else if (!(result = EntriesChecked(copy)).done) {
      // the entries' refusal stands
    } else {
      // The package is whole, sealed and holds nothing but files and folders of the program folder.
      LogUpdate(r.programFolder, "Installing " + name);
      result = UnpackChecked(copy, r.programFolder);
    }
  }
  std::error_code ec;
  if (result.done || !r.keepUnlessInstalled) fs::remove(r.package, ec);
  LogUpdate(r.programFolder, result.done ? "Installed " + name : "Not installed: " + result.message);
  return result;
}

bool StartMainProgram(const fs::path& programFolder, const TInstallTarget& target) {
  const bool started = StartDetached({(programFolder / ExecutableName(target.program)).string()});
  if (!started) LogUpdate(programFolder, target.program + " could not be started");
  return started;
}

}  // namespace tarn
