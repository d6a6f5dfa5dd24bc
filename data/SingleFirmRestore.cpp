#include "data/SingleFirmRestore.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include <QDate>

#include "data/ArchiveEntries.h"
#include "data/Backups.h"
#include "data/FirmYearData.h"
#include "data/UpdateStructureUnit.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Process.h"

namespace tarn {
namespace fs = std::filesystem;

const char* const kSingleFileBackupRequire = "Single File Backup Require";
const char* const kInvalidBackupFile = "Invalid Backup File";
const char* const kPleaseSelectSingleBackup = "Please Select Single Backup File";

namespace {

// The members of a single-firm archive, and the system file that only a full one holds.
constexpr const char* kSystemMember = "TarnBilling.ldf";
constexpr const char* kDataMember = "TarnBilling.data";
constexpr const char* kFullSystemFile = "TarnBilling.mdf";

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A table or column name of the archive as SQL text: the archive's names are
// never trusted to be plain.
std::string Quoted(const std::string& name) {
  std::string q = "\"";
  for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

std::vector<std::string> Tables(TConnection& db) {
  std::vector<std::string> tables;
  db.ForEachRow("SELECT name FROM sqlite_schema WHERE type='table' AND name NOT LIKE 'sqlite%' ORDER BY name", {},
                [&](const auto&, const auto& v) { tables.push_back(ValueToString(v[0])); });
  return tables;
}

bool HasColumn(TConnection& db, const std::string& table, const std::string& column) {
  for (const auto& c : db.ColumnNames(table))
    if (Upper(c) == Upper(column)) return true;
  return false;
}

long long Count(TConnection& db, const std::string& sql, const TParams& params = {}) {
  return ValueToInteger(db.Scalar(sql, params));
}

// A database that opens and that SQLite finds whole.
bool WholeDatabase(const fs::path& file) {
  if (!IsDatabaseFile(file)) return false;
  try {
    TConnection db;
    db.Open(file, true);
    return ValueToString(db.Scalar("PRAGMA integrity_check")) == "ok";
  } catch (const std::exception&) {
    return false;
  }
}

// The year of "TarnBilling_20202021_..." (2020), 0 when the name holds none.
int YearOfName(const fs::path& archive) {
  const std::string name = Upper(archive.filename().string());
  const std::string lead = "TARNBILLING_";
  if (name.rfind(lead, 0) != 0 || name.size() < lead.size() + 8) return 0;
  const std::string digits = name.substr(lead.size(), 8);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return 0;
  const int from = std::stoi(digits.substr(0, 4)), to = std::stoi(digits.substr(4, 4));
  return to == from + 1 ? from : 0;
}

// The identifiers of customized masters the restored data file holds: a firm
// column that names one of them keeps it, any other is left empty.
std::set<long long> CustomMasterIDs(TConnection& data) {
  std::set<long long> ids;
  if (data.TableExists("mst_FlexMas"))
    data.ForEachRow("SELECT mainID FROM mst_FlexMas", {},
                    [&](const auto&, const auto& v) { ids.insert(ValueToInteger(v[0])); });
  return ids;
}

bool IsCustomMasterColumn(const std::string& column) {
  const std::string c = Upper(column);
  return c.rfind("EXMASID", 0) == 0 || c.rfind("J_EXMASID", 0) == 0 || c.rfind("S_EXMASID", 0) == 0;
}

// Appends every row of the archived table to the live one, column by column
// under the names both have; the key is left to the database, FirmID is the
// restored firm's.
void CopyFirmTable(TConnection& source, TConnection& target, const std::string& table, const std::string& key,
                   long long firmID, const std::set<long long>& masters) {
  if (!source.TableExists(table) || !target.TableExists(table)) return;
  std::map<std::string, std::string> live;  // upper-case name -> live name
  for (const auto& c : target.ColumnNames(table)) live[Upper(c)] = c;
  source.ForEachRow("SELECT * FROM " + Quoted(table), {}, [&](const auto& names, const auto& values) {
    std::string columns, marks;
    TParams params;
    for (size_t i = 0; i < names.size(); ++i) {
      const std::string upper = Upper(names[i]);
      if (upper == Upper(key) || !live.count(upper)) continue;
      TValue value = values[i];
      if (upper == "FIRMID") {
        value = TValue{firmID};
      } else if (IsCustomMasterColumn(names[i])) {
        const long long id = ValueToInteger(value);
        if (id <= 0 || !masters.count(id)) value = TValue{};
      }
      const std::string mark = ":p" + std::to_string(params.size());
      columns += (columns.empty() ? "" : ", ") + Quoted(live[upper]);
      marks += (marks.empty() ? "" : ", ") + mark;
      params[mark] = value;
    }
    target.Execute("INSERT INTO " + Quoted(table) + " (" + columns + ") VALUES (" + marks + ")", params);
  });
}

// Every row of the data file belongs to the restored firm.
void RewriteFirm(const fs::path& dataFile, long long firmID) {
  TConnection data;
  data.Open(dataFile, true);
  data.InTransaction([&] {
    for (const auto& table : Tables(data))
      if (HasColumn(data, table, "FirmID"))
        data.Execute("UPDATE " + Quoted(table) + " SET FirmID = :f", {{":f", TValue{firmID}}});
  });
}

// Puts the finished file in the year's place; true when it took the place of
// the file there as a whole. A year file that is there is written over in
// place through SQLite's backup, under its locks: a computer working in it
// meanwhile waits for the write, then reads the restored data and goes on
// saving into the same file (a file moved over it would keep that computer in
// the old one, and its later saves would go with it). The write's journal
// keeps the old file whole until the restored one is complete. Only a file
// that is no database any more, of use to nobody, is replaced whole.
bool PutInPlace(const fs::path& part, const fs::path& file) {
  std::error_code ec;
  if (fs::exists(file, ec)) {
    try {
      TConnection restored;
      restored.Open(part, true);
      restored.CopyTo(file);
      return false;
    } catch (const EDatabaseFileFault& fault) {
      if (fault.fault != TFileFault::NotADatabase || fault.file != file) throw;
    }
  }
  fs::rename(part, file);
  return true;
}

}  // namespace

TSingleFirmRestore::TSingleFirmRestore(fs::path programFolder) : programFolder_(std::move(programFolder)) {}
TSingleFirmRestore::~TSingleFirmRestore() = default;

fs::path TSingleFirmRestore::SystemCopy() const { return work_->path() / kSystemMember; }
fs::path TSingleFirmRestore::DataCopy() const { return work_->path() / kDataMember; }

void TSingleFirmRestore::Clear() {
  work_.reset();
  firmName_.clear();
  version_.clear();
  archivedFirmID_ = finYearID_ = 0;
}

uint64_t MaxUnpackedBytes(const fs::path& programFolder) {
  const long long megabytes = TIniFile(ProgramPath(programFolder, "Setup.ini")).ReadInteger("Restore", "MaxUnpackedMB", 0);
  // Up to a terabyte: more would overflow the byte count.
  return std::min<uint64_t>(megabytes > 0 ? static_cast<uint64_t>(megabytes) : kDefaultMaxUnpackedMB, uint64_t{1} << 20)
         << 20;
}

TUnpackLimit UnpackLimit(const fs::path& programFolder) {
  const uint64_t set = MaxUnpackedBytes(programFolder), user = HardFileSizeLimit();
  if (user != 0 && user < set) return {user, true};
  return {set, false};
}

std::string ArchiveTooLargeText(const fs::path& archive, const TUnpackLimit& limit) {
  return archive.string() + " is too large to restore: it unpacks to more than " + std::to_string(limit.bytes >> 20) +
         (limit.byFileSizeLimit ? " MB (the largest file this user may write)" : " MB (Setup.ini, [Restore] MaxUnpackedMB)");
}

namespace {

std::string NotUnpackedText(const fs::path& archive, const std::string& fault) {
  return archive.string() + " could not be unpacked: " + fault + ": nothing is restored";
}

}  // namespace

std::string TSingleFirmRestore::Unpack(const fs::path& archive) {
  // A damaged or cut-short archive, or one the archiver cannot read, is not
  // used; nor one with an entry that could land outside the work folder or
  // be anything but a file or folder.
  const TArchiveListing listing = ListArchive(archive);
  if (!listing.listed || EntryNotToUnpack(listing.entries)) return kInvalidBackupFile;
  uint64_t listed = 0;
  for (const TArchiveEntry& e : listing.entries) {
    if (e.path == kFullSystemFile) return kSingleFileBackupRequire;
    if (e.path == kSystemMember || e.path == kDataMember) listed += e.size.value_or(0);
  }
  // A member above the user's own file-size limit could never be written whole: too large, not damaged.
  const TUnpackLimit unpackLimit = UnpackLimit(programFolder_);
  const uint64_t limit = unpackLimit.bytes;
  if (listed > limit) return ArchiveTooLargeText(archive, unpackLimit);
  work_ = std::make_unique<TWorkFolder>(programFolder_);
  std::string errors;
  const int rc = RunArchiver({"x", "-y", "-bso0", "-bsp0", archive.string(), "-o" + work_->path().string(),
                              kSystemMember, kDataMember},
                             errors, limit);
  // An archive whose listing understates is cut off at the limit.
  uint64_t unpacked = 0;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(work_->path(), ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec)) unpacked += it->file_size(ec);
  // An archiver that never ran says nothing of the archive.
  if (rc == kProgramNotStarted) return "The backup cannot be opened: " + errors;
  if (unpacked > limit || (rc != 0 && unpacked >= limit)) return ArchiveTooLargeText(archive, unpackLimit);
  if (rc == 0) return Check();
  // A sound backup that the disk cannot take is not told as a bad one.
  const std::string fault = DiskFaultOf(errors);
  return fault.empty() ? kInvalidBackupFile : NotUnpackedText(archive, fault);
}

std::string TSingleFirmRestore::Open(const fs::path& archive, bool yearNeeded) {
  Clear();
  membersUnopened_ = false;
  try {
    std::string refusal = Unpack(archive);
    if (refusal.empty() && finYearID_ == 0) finYearID_ = YearOfName(archive);
    // A file of no year would be put where no year opens it: the whole restore needs one. The
    // months go into the open year, whatever year (or none) the archive's rows have.
    if (refusal.empty() && finYearID_ == 0 && yearNeeded) refusal = kInvalidBackupFile;
    if (!refusal.empty()) Clear();
    return refusal;
  } catch (const fs::filesystem_error& e) {
    Clear();
    const std::string fault = DiskFaultOf(e.code());
    return fault.empty() ? kInvalidBackupFile : NotUnpackedText(archive, fault);
  } catch (const std::exception&) {
    Clear();
    return kInvalidBackupFile;
  }
}

std::string TSingleFirmRestore::Check() {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(SystemCopy(), ec))) return kInvalidBackupFile;
  // Members that do not open as databases: plain files only (a member that is
  // a link could point at a live file), each whole.
  membersUnopened_ = !fs::is_regular_file(fs::symlink_status(SystemCopy(), ec)) ||
                     !fs::is_regular_file(fs::symlink_status(DataCopy(), ec)) || !WholeDatabase(DataCopy()) ||
                     !WholeDatabase(SystemCopy());
  if (membersUnopened_) return kInvalidBackupFile;

  TConnection system;
  system.Open(SystemCopy(), true);
  if (!system.TableExists("mst_Firm") || !system.TableExists("mst_Setup")) return kInvalidBackupFile;
  const long long firms = Count(system, "SELECT count(*) FROM mst_Firm");
  if (firms == 0) return kInvalidBackupFile;
  if (firms > 1) return kPleaseSelectSingleBackup;
  system.ForEachRow("SELECT FirmID, FirmName FROM mst_Firm", {}, [&](const auto&, const auto& v) {
    archivedFirmID_ = static_cast<int>(ValueToInteger(v[0]));
    firmName_ = ValueToString(v[1]);
  });
  if (firmName_.empty()) return kInvalidBackupFile;
  version_ = VersionKey(ReadSchemaVersion(system));

  // The data file is a firm-year file of that firm: no row of another firm,
  // and the year most of its rows belong to.
  TConnection data;
  data.Open(DataCopy(), true);
  if (!data.TableExists("mst_Setup")) return kInvalidBackupFile;
  std::map<long long, long long> rowsOfYear;
  for (const auto& table : Tables(data)) {
    if (HasColumn(data, table, "FirmID") &&
        Count(data, "SELECT count(*) FROM " + Quoted(table) + " WHERE FirmID IS NOT NULL AND FirmID <> 0 AND FirmID <> :f",
              {{":f", TValue{static_cast<long long>(archivedFirmID_)}}}) > 0)
      return kInvalidBackupFile;
    if (HasColumn(data, table, "FinYearID"))
      data.ForEachRow("SELECT FinYearID, count(*) FROM " + Quoted(table) + " WHERE FinYearID > 0 GROUP BY FinYearID", {},
                      [&](const auto&, const auto& v) { rowsOfYear[ValueToInteger(v[0])] += ValueToInteger(v[1]); });
  }
  // A stray row of another year (the integrity check's mixed year) does not
  // send the file into that year's place.
  long long most = 0;
  for (const auto& [year, rows] : rowsOfYear)
    if (rows > most) {
      most = rows;
      finYearID_ = static_cast<int>(year);
    }
  return "";
}

int TSingleFirmRestore::ExistingFirmID(TConnection& system) const {
  return static_cast<int>(ValueToInteger(system.Scalar(
      "SELECT FirmID FROM mst_Firm WHERE FirmName = :n ORDER BY FirmID LIMIT 1", {{":n", TValue{firmName_}}})));
}

bool TSingleFirmRestore::ReplacesData(TConnection& system) const {
  const int firm = ExistingFirmID(system);
  std::error_code ec;
  return firm > 0 && fs::exists(FirmYearDataPath(programFolder_, finYearID_, firm), ec);
}

TRestored TSingleFirmRestore::Restore(TMainConnections& connections) {
  if (!work_) throw EDatabaseError("No backup file chosen");  // Restore is enabled only with one open
  TConnection& system = connections.Conn;
  TRestored restored;
  restored.finYearID = finYearID_;
  const int existing = ExistingFirmID(system);
  restored.newFirm = existing == 0;

  // First the firm's rows, committed with the finished file waiting beside
  // its place: a power cut up to here leaves the installation as it was.
  std::error_code ec;
  fs::path part;
  try {
    system.InTransaction([&] {
      long long firmID = existing;
      if (restored.newFirm) {
        TConnection archived;
        archived.Open(SystemCopy(), true);
        std::set<long long> masters;
        {
          TConnection data;
          data.Open(DataCopy(), true);
          masters = CustomMasterIDs(data);
        }
        CopyFirmTable(archived, system, "mst_Firm", "FirmID", 0, masters);
        firmID = system.LastInsertRowId();
        for (const char* table : {"mst_Firm1", "mst_Firm2", "mst_Firm3", "mst_Firm4", "mst_Firm5", "mst_FirmYear"})
          CopyFirmTable(archived, system, table, "mainID", firmID, masters);
      }
      // No other row of the system file is written: a firm the installation has keeps its rows,
      // and a year the installation lacks is opened once it is made (New Financial Year).
      restored.firmID = static_cast<int>(firmID);
      RewriteFirm(DataCopy(), firmID);
      restored.file = FirmYearDataPath(programFolder_, finYearID_, restored.firmID);
      fs::create_directories(restored.file.parent_path());
      part = PartPathFor(restored.file);
      TConnection source;
      source.Open(DataCopy(), true);
      source.CopyTo(part);
      // Brought to this program's version before it goes in: a computer that
      // works in the year meanwhile goes on with the tables it knows.
      TConnection made;
      made.Open(part, true);
      TSchemaContext context(made, programFolder_, QDate::currentDate());
      context.firmID = restored.firmID;
      context.file = part;
      RunSchemaChain(context, DataFileSteps());
    });
  } catch (...) {
    if (!part.empty()) fs::remove(part, ec);
    throw;
  }

  // Then the file.
  TConnection& open = connections.Conn_Data;
  const bool onFile = open.Connected() && fs::equivalent(open.FileName(), restored.file, ec);
  bool replacedWhole = false;
  try {
    replacedWhole = PutInPlace(part, restored.file);
  } catch (...) {
    fs::remove(part, ec);
    // What the restore added to the system file goes again: a firm without
    // its file is not left behind.
    try {
      if (restored.newFirm)
        system.InTransaction([&] {
          const TParams firm{{":f", TValue{static_cast<long long>(restored.firmID)}}};
          for (const std::string& table : FirmTables())
            system.Execute("DELETE FROM " + table + " WHERE FirmID = :f", firm);
        });
    } catch (const std::exception&) {
    }
    throw;
  }
  fs::remove(part, ec);
  if (replacedWhole && onFile) open.Open(restored.file, true);
  Clear();
  return restored;
}

}  // namespace tarn
