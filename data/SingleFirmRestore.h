#pragma once
// Bringing one firm and one financial year back from a single-firm archive.
// The archive is unpacked into a work folder of its own and every file it
// brought is checked (an SQLite database, whole by its integrity check, one
// firm in the system copy, no other firm's rows in the data file, a year it
// belongs to) before anything of the installation is touched. The restore
// itself is all or nothing: the firm's rows are added to the system file in
// one transaction, committed only when the data file is finished beside its
// place and brought to this program's version; the finished file is then
// written into the year's file in place, in one transaction of that file, so
// that a computer working in the year goes on in the restored data (a year
// without a file gets the finished file moved into its place). A failure at
// any point leaves the installation as it was.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/MainConnections.h"

namespace tarn {

class TWorkFolder;

// The refusals, in the words the user sees.
extern const char* const kSingleFileBackupRequire;   // a full archive was chosen
extern const char* const kInvalidBackupFile;         // not one of our archives, or damaged
extern const char* const kPleaseSelectSingleBackup;  // more than one firm in it

// The most the members of an archive may unpack to in a restore: Setup.ini's
// [Restore] MaxUnpackedMB, by default far more than any firm-year's files.
inline constexpr uint64_t kDefaultMaxUnpackedMB = 2048;
uint64_t MaxUnpackedBytes(const std::filesystem::path& programFolder);
// The most a restore unpacks: MaxUnpackedBytes, or the user's hard file-size
// limit (HardFileSizeLimit) when that is lower, since no file can grow past it.
struct TUnpackLimit {
  uint64_t bytes = 0;
  bool byFileSizeLimit = false;  // the user's limit is the lower
};
TUnpackLimit UnpackLimit(const std::filesystem::path& programFolder);
// "<archive> is too large to restore: it unpacks to more than 2048 MB (Setup.ini, [Restore] MaxUnpackedMB)",
// or "... more than 1024 MB (the largest file this user may write)".
std::string ArchiveTooLargeText(const std::filesystem::path& archive, const TUnpackLimit& limit);

struct TRestored {
  int firmID = 0;
  int finYearID = 0;
  bool newFirm = false;
  std::filesystem::path file;  // the data file put in place
};

class TSingleFirmRestore {
 public:
  explicit TSingleFirmRestore(std::filesystem::path programFolder);
  ~TSingleFirmRestore();

  // Unpacks and checks the archive; empty when it may be restored, else the
  // refusal. Its entries are checked first, as the archiver lists them: only
  // plain files and folders inside the work folder, and members that unpack
  // within UnpackLimit (the unpacking itself is held to it too, for an
  // archive whose listing understates). A refused archive leaves nothing behind.
  // yearNeeded: an archive whose rows name no year (a firm of masters only,
  // of a name that names none either) is refused.
  std::string Open(const std::filesystem::path& archive, bool yearNeeded = true);
  bool IsOpen() const { return work_ != nullptr; }
  // The last Open was refused because the members the archive brought do not
  // open as databases (its system copy is there).
  bool MembersUnopened() const { return membersUnopened_; }

  const std::string& FirmName() const { return firmName_; }
  const std::string& Version() const { return version_; }  // of the archived system file
  int FinYearID() const { return finYearID_; }

  // The firm of this installation that has the archived firm's name; 0 when none.
  int ExistingFirmID(TConnection& system) const;
  // The archive would replace a data file that exists (the firm and year hold data).
  bool ReplacesData(TConnection& system) const;

  // Puts the firm and year in place; on any failure raises the error with the
  // installation as it was. Every connection open on the year's file, the
  // main data connection among them, reads the restored data afterwards.
  TRestored Restore(TMainConnections& connections);

  // The unpacked members of an opened archive.
  std::filesystem::path SystemCopy() const;
  std::filesystem::path DataCopy() const;
  int ArchivedFirmID() const { return archivedFirmID_; }

 private:
  std::string Unpack(const std::filesystem::path& archive);
  std::string Check();
  void Clear();

  std::filesystem::path programFolder_;
  std::unique_ptr<TWorkFolder> work_;
  std::string firmName_, version_;
  int archivedFirmID_ = 0;
  int finYearID_ = 0;
  bool membersUnopened_ = false;
};

}  // namespace tarn
