#include "data/Backups.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <fstream>

#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionFiles.h"
#include "platform/Errors.h"
#include "platform/FileCheckMemo.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Process.h"

namespace tarn {
namespace fs = std::filesystem;

namespace {

std::string DayText(const QDate& day) { return day.toString("ddMMyyyy").toStdString(); }

// The last lines the archiver wrote, for the message of a failed run.
std::string ArchiverError(int rc, const std::string& errors) {
  if (rc == -1 && errors.empty()) return "the archiver TarnZip could not be run";
  std::string text = errors;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  if (text.size() > 400) text = "..." + text.substr(text.size() - 400);
  return "the archiver ended with code " + std::to_string(rc) + (text.empty() ? "" : ": " + text);
}

// The database copied consistently through the backup API.
void CopyDatabaseFile(const fs::path& from, const fs::path& to) {
  TConnection source;
  source.Open(from, true);
  source.CopyTo(to);
}

// Files that are never part of a backup: half-made files, journals and the
// memos of a file's last whole check.
bool PassedOver(const fs::path& file) {
  const std::string name = file.filename().string();
  auto endsWith = [&](const std::string& tail) {
    return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
  };
  return endsWith(".part") || endsWith("-journal") || endsWith("-wal") || endsWith("-shm") ||
         endsWith(kCheckMemoEnding);
}

// Every file under from copied to to, databases through the backup API.
void CopyDataFolder(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  std::error_code ec;
  if (!fs::exists(from, ec)) return;
  for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path target = to / fs::relative(it->path(), from);
    if (it->is_directory()) {
      fs::create_directories(target);
    } else if (it->is_regular_file() && !PassedOver(it->path())) {
      if (IsDatabaseFile(it->path()))
        CopyDatabaseFile(it->path(), target);
      else
        fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing);
    }
  }
}

// Archives the members into the archive: written beside it under a name of
// its own, tested, and only then put in its place. Adding keeps what an
// archive of that name already holds (the members join it).
TBackupResult Archive(const fs::path& archive, const std::vector<fs::path>& members, bool adding = false) {
  TBackupResult result;
  result.archive = archive;
  std::error_code ec;
  fs::create_directories(archive.parent_path(), ec);
  const fs::path part = PartPathFor(archive);
  if (adding && fs::exists(archive, ec) && !fs::copy_file(archive, part, ec)) {
    result.error = archive.string() + " could not be copied: " + ec.message();
    return result;
  }
  std::vector<std::string> add = {"a", "-t7z", "-bso0", "-bsp0", part.string()};
  for (const auto& m : members) add.push_back(m.string());
  std::string errors;
  int rc = RunArchiver(add, errors);
  if (rc == 0) rc = RunArchiver({"t", "-bso0", "-bsp0", part.string()}, errors);
  if (rc != 0) {
    fs::remove(part, ec);
    result.error = ArchiverError(rc, errors);
    return result;
  }
  fs::rename(part, archive, ec);
  if (ec) {
    fs::remove(part, ec);
    result.error = archive.string() + " could not be written";
    return result;
  }
  result.done = true;
  return result;
}

template <class Work>
TBackupResult Guarded(const fs::path& archive, Work&& work) {
  try {
    return work();
  } catch (const std::exception& e) {
    TBackupResult failed;
    failed.archive = archive;
    failed.error = e.what();
    return failed;
  }
}

}  // namespace

std::string FullBackupName(const QDate& day) { return "TarnBilling_" + DayText(day) + ".7z"; }

std::string SingleBackupName(int fromYear, int toYear, const std::string& firmName, const QDate& day) {
  return "TarnBilling_" + std::to_string(fromYear) + std::to_string(toYear) + "_" + KeepLettersDigits(firmName) + "_" +
         DayText(day) + ".TBF";
}

std::string OnDemandBackupFolder(const fs::path& programFolder, const std::string& computerName) {
  const std::string folder =
      TIniFile(ProgramPath(programFolder, "Setup.ini")).ReadString("_" + computerName, "BackupPath", "");
  if (!folder.empty()) return folder;
  return ProgramPath(programFolder, "Backup").string();
}

void SaveOnDemandBackupFolder(const fs::path& programFolder, const std::string& computerName,
                              const std::string& folder) {
  TIniFile(ProgramPath(programFolder, "Setup.ini")).WriteString("_" + computerName, "BackupPath", folder);
}

const std::vector<std::string>& FirmTables() {
  static const std::vector<std::string> tables = {"mst_Firm",  "mst_Firm1", "mst_Firm2",   "mst_Firm3",
                                                  "mst_Firm4", "mst_Firm5", "mst_FirmYear"};
  return tables;
}

int RunArchiver(const std::vector<std::string>& args, std::string& errors, uint64_t maxFileBytes) {
  errors.clear();
  const std::string archiver = ArchiverProgram();
  if (archiver.empty()) {
    if (maxFileBytes == 0) return -1;
    errors = "the archiver could not be found";
    return kProgramNotStarted;
  }
  std::vector<std::string> command = {archiver};
  command.insert(command.end(), args.begin(), args.end());
  return maxFileBytes > 0 ? RunProgramCapturingErrors(command, errors, maxFileBytes)
                          : RunProgramCapturingErrors(command, errors);
}

TBackupResult MakeFullBackup(const fs::path& programFolder, const fs::path& folder, const QDate& day) {
  const fs::path archive = folder / FullBackupName(day);
  return Guarded(archive, [&] {
    TWorkFolder work(programFolder);
    const fs::path systemCopy = work.path() / "TarnBilling.mdf";
    CopyDatabaseFile(ProgramPath(programFolder, "TarnBilling.mdf"), systemCopy);
    const fs::path dataCopy = work.path() / "Data";
    CopyDataFolder(ProgramPath(programFolder, "DATA"), dataCopy);
    return Archive(archive, {systemCopy, dataCopy});
  });
}

TBackupResult AddUpdateBackup(const fs::path& programFolder, const fs::path& archive, const std::string& database,
                              bool withDataFolder, const std::string& stamp) {
  return Guarded(archive, [&] {
    TWorkFolder work(programFolder);
    // A folder of its own per update, not one TarnBilling.Bak: a second update of the day would
    // replace the first one's copy, and the firms' data files, which an update changes too, go with it.
    const fs::path copy = work.path() / ("BeforeUpdate_" + stamp);
    fs::create_directories(copy);
    // A fresh installation has no database yet: there is nothing of it to keep.
    const fs::path file = ProgramPath(programFolder, database);
    if (fs::exists(file)) CopyDatabaseFile(file, copy / database);
    if (withDataFolder && fs::exists(ProgramPath(programFolder, "DATA")))
      CopyDataFolder(ProgramPath(programFolder, "DATA"), copy / "Data");
    if (fs::is_empty(copy)) {
      TBackupResult nothing;
      nothing.done = true;
      nothing.archive = archive;
      return nothing;
    }
    return Archive(archive, {copy}, true);
  });
}

TBackupResult MakeSingleFirmBackup(const fs::path& programFolder, TConnection& dataFile, const TSingleFirmBackup& firm,
                                   const fs::path& folder, const QDate& day) {
  const fs::path archive = folder / SingleBackupName(firm.fromYear, firm.toYear, firm.firmName, day);
  return Guarded(archive, [&] {
    TWorkFolder work(programFolder);
    const fs::path systemCopy = work.path() / "TarnBilling.ldf";
    const fs::path dataCopy = work.path() / "TarnBilling.data";
    CopyDatabaseFile(ProgramPath(programFolder, "TarnBilling.mdf"), systemCopy);
    {
      TConnection copy;
      copy.Open(systemCopy, true);
      copy.InTransaction([&] {
        for (const std::string& table : FirmTables())
          if (copy.TableExists(table))
            copy.Execute("DELETE FROM " + table + " WHERE FirmID IS NULL OR FirmID <> :firm",
                         {{":firm", TValue{static_cast<long long>(firm.firmID)}}});
        // The archive goes out of the office (to the accountant, to support):
        // the users' password hashes stay at home. A restore never reads them.
        if (copy.TableExists("mst_User")) copy.Execute("UPDATE mst_User SET LoginPass = ''");
      });
      // The other firms' rows must not linger in the file's free pages.
      copy.ExecSQL("VACUUM");
    }
    dataFile.CopyTo(dataCopy);
    return Archive(archive, {systemCopy, dataCopy});
  });
}

namespace {

constexpr int kDiskFaults[] = {ENOSPC, EDQUOT, EROFS, EACCES, EIO};

std::string FaultWords(int error) {
  std::string words = std::strerror(error);
  if (!words.empty()) words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
  return words;
}

}  // namespace

std::string DiskFaultOf(const std::error_code& error) {
  if (error.category() != std::generic_category() && error.category() != std::system_category()) return {};
  for (const int fault : kDiskFaults)
    if (error.value() == fault) return FaultWords(fault);
  return {};
}

std::string DiskFaultOf(const std::string& errors) {
  // The archiver writes a system error as "errno=28 : No space left on device".
  for (size_t at = errors.find("errno="); at != std::string::npos; at = errors.find("errno=", at + 1)) {
    int error = 0;
    const char* from = errors.data() + at + 6;
    if (std::from_chars(from, errors.data() + errors.size(), error).ec == std::errc())
      if (const std::string fault = DiskFaultOf(std::error_code(error, std::generic_category())); !fault.empty())
        return fault;
  }
  for (const int fault : kDiskFaults)
    if (errors.find(std::strerror(fault)) != std::string::npos) return FaultWords(fault);
  return {};
}

TWorkFolder::TWorkFolder(const fs::path& programFolder) {
  const fs::path temp = ProgramPath(programFolder, "_Temp");
  fs::create_directories(temp);
  // A work folder a day old belongs to a run that was cut off (no backup or
  // restore takes a day): it goes, so unpacked archives do not pile up.
  std::error_code ec;
  const auto dayAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
  for (auto it = fs::directory_iterator(temp, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("work.", 0) == 0 && it->is_directory(ec) && it->last_write_time(ec) < dayAgo)
      fs::remove_all(it->path(), ec);
  }
  path_ = PartPathFor(temp / "work");
  fs::create_directory(path_);
}

TWorkFolder::~TWorkFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

bool IsDatabaseFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char header[16] = {};
  in.read(header, sizeof header);
  return in.gcount() == 16 && std::string(header, 16) == std::string("SQLite format 3\0", 16);
}

}  // namespace tarn
