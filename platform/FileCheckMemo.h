#pragma once
// A whole check of a database file that passed, remembered beside the file,
// so that a file nobody has changed since is not read through again at its
// next open. The stamp names the file's content without reading it: where it
// lies, its size and the time of its last write, and the two header fields
// every commit moves (SQLite's change counter, which SQLite itself trusts to
// tell whether another connection changed the file) or sets (the page count).
#include <chrono>
#include <filesystem>
#include <optional>

struct sqlite3;

namespace tarn {

struct TFileStamp {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  long long modifiedNs = 0;
  unsigned long changeCounter = 0;
  unsigned long pageCount = 0;
  bool operator==(const TFileStamp&) const = default;
};

// How long a remembered check stands for a file left unchanged: a fault of
// the disk itself moves no stamp, and is found at the latest a day later.
inline constexpr std::chrono::hours kCheckRememberedFor{24};
// A file written this recently is not remembered: the time of a write is kept
// in steps, and a later write in the same step would leave the stamp as it was.
inline constexpr std::chrono::seconds kStampSettles{2};

// The stamp of the connection's main file as it is now, its header read
// through SQLite's own handle of the file (another handle, once closed, would
// let go of every lock this program holds on it). Taken under a read lock it
// is the stamp of what that lock reads.
std::optional<TFileStamp> StampOfOpenFile(sqlite3* db, const std::filesystem::path& file);

// The file beside the database that remembers its last whole check: the
// database's name with this ending. It describes the file on this disk, so
// that no copy of the folder takes it along.
inline constexpr char kCheckMemoEnding[] = ".checked";
std::filesystem::path CheckMemoPath(const std::filesystem::path& file);

// Whether a whole check passed on the file while it had this stamp, less than
// kCheckRememberedFor ago.
bool CheckRemembered(const std::filesystem::path& file, const TFileStamp& stamp,
                     std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// Remembers a passed whole check of the file with this stamp (unless it was
// written too recently to tell a later write by its stamp). A memo that cannot
// be written is left out: the next open checks the file again.
void RememberCheck(const std::filesystem::path& file, const TFileStamp& stamp,
                   std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace tarn
