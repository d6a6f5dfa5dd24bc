/*
 * Turns the state of an open SQLite file into a stamp, and keeps that stamp with the time of a
 * passed check as one line of text beside the database. A later open takes a fresh stamp and
 * compares it with the kept one; a match that is recent enough spares the check. Whatever cannot
 * be read, parsed or written counts as not remembered, so a failure here costs another check and
 * raises no error of its own.
 */
#include "platform/FileCheckMemo.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/Paths.h"

namespace tarn {
namespace {

constexpr const char* kMemoTag = "tarn-check";
constexpr int kMemoVersion = 1;

unsigned long BigEndian32(const unsigned char* p) {
  // Each byte is widened before its shift, so that a first byte of 0x80 or more does not land in
  // an int's sign bit. Bytes 0, 0, 1, 2 give 258.
  return (static_cast<unsigned long>(p[0]) << 24) | (static_cast<unsigned long>(p[1]) << 16) |
         (static_cast<unsigned long>(p[2]) << 8) | static_cast<unsigned long>(p[3]);
}

long long SecondsOf(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

}  // namespace

std::optional<TFileStamp> StampOfOpenFile(sqlite3* db, const std::filesystem::path& file) {
  sqlite3_file* handle = nullptr;
  if (!db || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &handle) != SQLITE_OK || !handle ||
      !handle->pMethods)
    return std::nullopt;
  unsigned char header[100] = {};
  // A file shorter than the 100-byte header, an empty one included, gives a short read rather than
  // SQLITE_OK, and so no stamp.
  if (handle->pMethods->xRead(handle, header, sizeof header, 0) != SQLITE_OK) return std::nullopt;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  TFileStamp stamp;
  stamp.device = static_cast<unsigned long long>(st.st_dev);
  stamp.inode = static_cast<unsigned long long>(st.st_ino);
  stamp.size = static_cast<long long>(st.st_size);
  stamp.modifiedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  stamp.changeCounter = BigEndian32(header + 24);
  stamp.pageCount = BigEndian32(header + 28);
  return stamp;
}

std::filesystem::path CheckMemoPath(const std::filesystem::path& file) {
  std::filesystem::path memo = file;
  memo += kCheckMemoEnding;
  return memo;
}

bool CheckRemembered(const std::filesystem::path& file, const TFileStamp& stamp,
                     std::chrono::system_clock::time_point now) {
  std::ifstream in(CheckMemoPath(file));
  std::string tag;
  int version = 0;
  TFileStamp kept;
  long long checkedAt = 0;
  // A memo that is absent, cut short or not numeric where a number belongs fails the extraction.
  if (!(in >> tag >> version >> kept.device >> kept.inode >> kept.size >> kept.modifiedNs >> kept.changeCounter >>
        kept.pageCount >> checkedAt))
    return false;
  if (tag != kMemoTag || version != kMemoVersion || !(kept == stamp)) return false;
  const long long age = SecondsOf(now) - checkedAt;
  // A negative age means the clock was set back since the check. An age of 86399 seconds still
  // counts, 86400 does not.
  return age >= 0 && age < std::chrono::duration_cast<std::chrono::seconds>(kCheckRememberedFor).count();
}

void RememberCheck(const std::filesystem::path& file, const TFileStamp& stamp,
                   std::chrono::system_clock::time_point now) {
  const long long nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
  // A write time ahead of the clock makes the difference negative, so such a file is not
  // remembered either.
  if (nowNs - stamp.modifiedNs < std::chrono::duration_cast<std::chrono::nanoseconds>(kStampSettles).count()) return;
  std::ostringstream text;
  text << kMemoTag << ' ' << kMemoVersion << ' ' << stamp.device << ' ' << stamp.inode << ' ' << stamp.size << ' '
       << stamp.modifiedNs << ' ' << stamp.changeCounter << ' ' << stamp.pageCount << ' ' << SecondsOf(now) << '\n';
  const std::filesystem::path memo = CheckMemoPath(file);
  const std::filesystem::path part = PartPathFor(memo);
  std::error_code ec;
  {
    // The text goes to a part file first, and the inner scope closes it before the rename, so an
    // earlier memo stays whole until the new one replaces it.
    std::ofstream out(part, std::ios::trunc);
    if (!(out << text.str()) || !out.flush()) {
      out.close();
      std::filesystem::remove(part, ec);
      return;
    }
  }
  std::filesystem::rename(part, memo, ec);
  if (ec) std::filesystem::remove(part, ec);
}

}  // namespace tarn
