/*
 * Finds the program's folders, gives their known names one spelling, and creates, places and
 * clears files in folders that several computers may share. A new file is written under a name
 * from PartPathFor, and PlaceNewFile syncs it to disk before giving it its final name.
 * RemoveLeftOverParts recognises abandoned files by the exact pattern of PartPathFor, so the two
 * must change together.
 */
#include "platform/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>
#include <vector>

#include "platform/Errors.h"

namespace tarn {
namespace {

// Names that the program spells in more than one case.
constexpr std::array<std::string_view, 14> kCanonical = {
    "DATA", "INI", "DAT", "Image", "Report", "Backup", "Template", "CustomReport",
    "Product.key", "News.html", "Setup.ini", "Quarrow.LOG", "TarnZip.txt", "WhatsNew.txt"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The unsigned type keeps bytes above 127 from reaching tolower as negative values, which it
    // does not accept.
    unsigned char x = a[i], y = b[i];
    if (std::tolower(x) != std::tolower(y)) return false;
  }
  return true;
}

// The folder's entries on the disk too. Some shared folders cannot sync a
// folder; their server keeps the entries, so a refusal is passed over.
void SyncFolder(const std::filesystem::path& folder) {
  // A target without a folder part has an empty parent path, which means the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// Waits until the file's content is on the disk: a power cut after its move
// into place must not leave the name on a file whose pages were never written.
void SyncToDisk(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  const bool synced = fd >= 0 && ::fsync(fd) == 0;
  // Kept before close, which may overwrite errno.
  const int error = errno;
  if (fd >= 0) ::close(fd);
  if (!synced) throw EDatabaseError("Cannot write " + file.string() + " to the disk: " + std::strerror(error));
}

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without a readable /proc entry the working folder stands in.
  if (ec) return std::filesystem::current_path();
  return exe.parent_path();
}

std::filesystem::path ProgramFolder() {
  const char* home = std::getenv("TARN_HOME");
  // The path is made absolute against the working folder at the time of the call: "../app" seen
  // from /srv/run gives /srv/app.
  if (home && *home) return std::filesystem::absolute(home).lexically_normal();
  return ExecutableFolder();
}

// "data\\ini\\Bill.TXT" becomes DATA/INI/Bill.TXT: known names are matched as whole elements, and
// other names keep their case.
std::filesystem::path CanonicalProgramPath(const std::string& relative) {
  std::string text = relative;
  for (char& c : text)
    if (c == '\\') c = '/';
  std::filesystem::path out;
  for (const auto& part : std::filesystem::path(text)) {
    std::string name = part.string();
    // The root is dropped so that the result stays relative. Joined to a folder in ProgramPath, an
    // absolute path would replace that folder.
    if (name.empty() || name == "/") continue;
    for (auto canon : kCanonical)
      if (SameIgnoringCase(name, canon)) name = std::string(canon);
    out /= name;
  }
  return out;
}

std::filesystem::path ProgramPath(const std::filesystem::path& appFolder, const std::string& relative) {
  return appFolder / CanonicalProgramPath(relative);
}

std::string ExecutableName(const std::string& program) {
#ifdef _WIN32
  return program + ".exe";
#else
  return program;
#endif
}

std::string WithTrailingSeparator(const std::filesystem::path& folder) {
  std::string s = folder.string();
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

// Only a name is returned and nothing is created. "bill.dat" may give "bill.dat.0a1b2c3d4e.part",
// in the same folder, so that a later link or rename stays on one file system.
std::filesystem::path PartPathFor(const std::filesystem::path& target) {
  static thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<unsigned long long>(::getpid())};
  static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::error_code ec;
  for (;;) {
    std::string tag;
    for (int i = 0; i < 10; ++i) tag += digits[random() % 36];
    std::filesystem::path part = std::filesystem::path(target).concat("." + tag + ".part");
    if (!std::filesystem::exists(part, ec)) return part;
  }
}

int RemoveLeftOverParts(const std::filesystem::path& folder, std::filesystem::file_time_type::duration idleFor) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  int removed = 0;
  // A folder that cannot be opened gives no entries, and the result is 0.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // "<name>.<ten letters or digits>.part"
    constexpr size_t kTag = 10;
    constexpr std::string_view kSuffix = ".part";
    // The shortest name accepted has 17 characters: one of its own, the dot, the ten of the tag
    // and the five of ".part".
    if (name.size() < kTag + kSuffix.size() + 2 || !name.ends_with(kSuffix)) continue;
    // "bill.dat.0a1b2c3d4e.part" has 24 characters, so the dot is expected at 24 - 5 - 10 - 1 = 8.
    const size_t dot = name.size() - kSuffix.size() - kTag - 1;
    if (name[dot] != '.') continue;
    const std::string_view tag = std::string_view(name).substr(dot + 1, kTag);
    // Capital letters are refused, because PartPathFor does not use them; such a file is someone
    // else's.
    const auto ours = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'z'); };
    if (!std::all_of(tag.begin(), tag.end(), ours)) continue;
    std::error_code fileEc;
    if (!entry.is_regular_file(fileEc)) continue;
    const auto written = entry.last_write_time(fileEc);
    // A file dated ahead of this computer's clock has a negative age and stays.
    if (fileEc || now - written < idleFor) continue;
    if (fs::remove(entry.path(), fileEc)) ++removed;
  }
  return removed;
}

bool PlaceNewFile(const std::filesystem::path& from, const std::filesystem::path& target) {
  std::error_code ec;
  // Comes first because it throws on failure, while from is still in place and target has not been
  // touched.
  SyncToDisk(from);
  // A hard link is made only where no file has the name: of two computers
  // placing the same file, one wins and the other takes the winner's.
  if (::link(from.c_str(), target.c_str()) == 0) {
    // Both names now lead to the same content, so removing from leaves target whole.
    std::filesystem::remove(from, ec);
    SyncFolder(target.parent_path());
    return true;
  }
  const int error = errno;
  // Any other error counts as a lost race too if target exists by now; only without a target is
  // the move tried, and it throws when it fails.
  if (error != EEXIST && !std::filesystem::exists(target, ec)) {
    // A folder without hard links (some network shares): a plain move.
    std::filesystem::rename(from, target);
    SyncFolder(target.parent_path());
    return true;
  }
  std::filesystem::remove(from, ec);
  return false;
}

std::string FolderWriteRefusal(const std::filesystem::path& folder) {
  // The probe bears a name of the PartPathFor pattern, so RemoveLeftOverParts can clear one left
  // by a killed program.
  const std::filesystem::path probe = PartPathFor(folder / ".probe");
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return "";
}

void RemoveOtherSpellings(const std::filesystem::path& file) {
  auto lower = [](std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
  };
  const std::string own = file.filename().string(), folded = lower(own);
  std::error_code ec;
  // Collected first and removed after the loop, so that the folder does not change while it is
  // being read.
  std::vector<std::filesystem::path> others;
  for (std::filesystem::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(), ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The exact spelling is skipped, and folders of a similar name are left alone.
    if (name != own && name.size() == own.size() && lower(name) == folded && it->is_regular_file(ec))
      others.push_back(it->path());
  }
  for (const auto& other : others) std::filesystem::remove(other, ec);
}

}  // namespace tarn
