#pragma once
// The install operations the offline update and the two download windows
// share: the backup before an update, the check of the package, unpacking it
// over the program folder and starting the main program again. A package
// goes in whole or not at all: it is checked, unpacked into a staging folder,
// and only then its files take the place of the old ones (which come back if
// one cannot). Every outcome is written to the update log.
#include <QDate>

#include <filesystem>
#include <functional>
#include <string>

#include "updater/PackageSeal.h"

namespace tarn {

// Which program a package updates.
struct TInstallTarget {
  std::string program = "TarnBilling";       // started when the update ends
  std::string database = "TarnBilling.mdf";  // copied before the update
  std::string backupPrefix = "TarnBilling_"; // the day's archive in Backup/
  bool withDataFolder = true;                // every firm's data file too
};
// The sibling program TarnAudit installed in the same folder.
TInstallTarget AuditTarget();

struct TInstallResult {
  bool done = false;
  std::string message;  // why not, for the user; empty when done
};

// The update log of the program folder (Update/UpdateLog.txt), a line a step.
std::filesystem::path UpdateLogPath(const std::filesystem::path& programFolder);
void LogUpdate(const std::filesystem::path& programFolder, const std::string& line);

// The day's archive of the target in Backup/ ("TarnBilling_05042021.7z").
std::filesystem::path UpdateBackupArchive(const std::filesystem::path& programFolder, const TInstallTarget& target,
                                          const QDate& day);
// Adds the copy of the database (and the data files) to the day's archive.
TInstallResult BackupSystemDatabase(const std::filesystem::path& programFolder, const TInstallTarget& target);

// Why the archive's entries may not be unpacked into the program folder,
// from the archiver's listing before anything is unpacked: an archive it
// cannot read or that holds nothing, an entry whose path leaves the folder
// (absolute, on a drive, or climbing out with ".."), or an entry that is not
// a plain file or folder (a symbolic or hard link, a device, a pipe), as zip,
// 7z and tar archives each tell it. Empty when every entry may be unpacked.
std::string ArchivePathRefusal(const std::filesystem::path& package);

// Unpacks the package over the program folder, whole or not at all.
TInstallResult UnpackPackage(const std::filesystem::path& package, const std::filesystem::path& programFolder);

struct TInstallRequest {
  std::filesystem::path programFolder;
  std::filesystem::path package;
  TPackageSeal seal;
  std::string publicKey;
  bool backup = true;  // the release is backed up before; a single package is not
  TInstallTarget target;
  // The offline package is the only copy there is: it is deleted once it is
  // installed and kept when nothing was. A downloaded one can be fetched again.
  bool keepUnlessInstalled = false;
};
// No running main program, the backup (when asked for), the package's seal
// and entries, then the unpacking: the day's copy of the system file is made
// whatever the package turns out to be, and without it nothing is installed.
// The package file is deleted afterwards (unless it is kept, above); the
// outcome is written to the update log once.
TInstallResult InstallPackage(const TInstallRequest& request);

// Starts the target's program of the program folder; false when it could not.
bool StartMainProgram(const std::filesystem::path& programFolder, const TInstallTarget& target = {});

}  // namespace tarn
