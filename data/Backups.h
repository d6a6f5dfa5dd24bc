#pragma once
// The two backup archives of an installation, made with the archiver
// (TarnZip, 7-Zip's command syntax):
//  - the full archive TarnBilling_<ddMMyyyy>.7z: the system file at its root
//    and the folder of data files under the name Data;
//  - the single-firm archive TarnBilling_<From><To>_<Firm>_<ddMMyyyy>.TBF:
//    TarnBilling.ldf (the system file with only the firm's rows in the firm
//    tables and without the users' passwords) and TarnBilling.data (the
//    firm's data file of the year).
// Every database goes into the archive as a copy made with SQLite's backup
// API, so an archive is consistent while this and other computers work. The
// archive is written under a name of its own, tested by the archiver and only
// then put in the place of the named one: a backup that fails leaves no
// archive of that name behind, and one made earlier stays as it was.
#include <QDate>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/Connection.h"

namespace tarn {

struct TBackupResult {
  bool done = false;
  std::filesystem::path archive;  // the archive made (or that was to be made)
  std::string error;              // why it was not made
};

// "TarnBilling_05042021.7z" for 5 April 2021.
std::string FullBackupName(const QDate& day);
// "TarnBilling_20202021_M_s__Star___Co_01062021.TBF".
std::string SingleBackupName(int fromYear, int toYear, const std::string& firmName, const QDate& day);

// The folder of the on-demand backups of this computer: Setup.ini's
// [_<computer>] BackupPath, else the program folder's Backup.
std::string OnDemandBackupFolder(const std::filesystem::path& programFolder, const std::string& computerName);
void SaveOnDemandBackupFolder(const std::filesystem::path& programFolder, const std::string& computerName,
                              const std::string& folder);

// The full archive of the installation into the folder (made when missing).
TBackupResult MakeFullBackup(const std::filesystem::path& programFolder, const std::filesystem::path& folder,
                             const QDate& day);

// The copy made before an update installs: the database file of the program
// folder (and with the data folder, every firm's data file) under the folder
// BeforeUpdate_<stamp>, added to the archive beside what it holds already
// (the day's own backup, an earlier update's copy).
TBackupResult AddUpdateBackup(const std::filesystem::path& programFolder, const std::filesystem::path& archive,
                              const std::string& database, bool withDataFolder, const std::string& stamp);

struct TSingleFirmBackup {
  int firmID = 0;
  int fromYear = 0, toYear = 0;
  std::string firmName;
};
// The single-firm archive of the firm's open data file into the folder.
TBackupResult MakeSingleFirmBackup(const std::filesystem::path& programFolder, TConnection& dataFile,
                                   const TSingleFirmBackup& firm, const std::filesystem::path& folder,
                                   const QDate& day);

// The system file's firm tables, whose rows belong to one firm each.
const std::vector<std::string>& FirmTables();

// Runs the archiver with the arguments; its exit code (-1 when there is no
// archiver or it could not run, or was ended) and its error output. With
// maxFileBytes, no file it writes grows past that size: it is ended first.
int RunArchiver(const std::vector<std::string>& args, std::string& errors, uint64_t maxFileBytes = 0);

// The disk's fault among what the archiver or the system told, in the
// system's words ("no space left on device"): the disk full, a folder not to
// be written, a device that failed. Empty for any other failure, such as a
// damaged archive.
std::string DiskFaultOf(const std::string& errors);
std::string DiskFaultOf(const std::error_code& error);

// A folder of its own under the program folder's _Temp, removed with the
// object: computers sharing the program folder never work in one another's.
class TWorkFolder {
 public:
  explicit TWorkFolder(const std::filesystem::path& programFolder);
  ~TWorkFolder();
  TWorkFolder(const TWorkFolder&) = delete;
  TWorkFolder& operator=(const TWorkFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Whether the file begins as an SQLite database does.
bool IsDatabaseFile(const std::filesystem::path& file);

}  // namespace tarn
