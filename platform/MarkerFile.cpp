#include "platform/MarkerFile.h"

#include "platform/Paths.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>

namespace tarn {
namespace {

// Locks an open file without waiting.
bool LockNow(int fd) { return flock(fd, LOCK_EX | LOCK_NB) == 0; }
// Locks an open file once no other holds it.
bool LockWhenFree(int fd) {
  int rc = 0;
  while ((rc = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
  }
  return rc == 0;
}

// True when the open file is still the one under the path (not deleted and
// made anew between our open and our lock).
bool StillThere(int fd, const std::filesystem::path& path) {
  struct stat a {}, b {};
  if (fstat(fd, &a) != 0 || stat(path.c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

THeldFile::~THeldFile() { Release(); }

THeldFile::THeldFile(THeldFile&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
  other.fd_ = -1;
}

THeldFile& THeldFile::operator=(THeldFile&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

bool THeldFile::Hold(const std::filesystem::path& path) { return Take(path, false); }

bool THeldFile::HoldWhenFree(const std::filesystem::path& path) { return Take(path, true); }

bool THeldFile::Take(const std::filesystem::path& path, bool wait) {
  Release();
  // One who waits may find the file replaced by the holder before it (a file
  // written beside and moved over): each time the new file is taken.
  const int attempts = wait ? 1000 : 5;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && wait && errno == EACCES) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    if (!(wait ? LockWhenFree(fd) : LockNow(fd))) {
      const int error = errno;
      close(fd);
      errno = error;
      return false;
    }
    if (StillThere(fd, path)) {
      fd_ = fd;
      path_ = path;
      return true;
    }
    close(fd);  // deleted under us: take the new file
  }
  return false;
}

void THeldFile::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool TryDeleteFile(const std::filesystem::path& path) {
  int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    // Not ours to open: an ordinary delete decides.
    return std::filesystem::remove(path, ec) || !std::filesystem::exists(path, ec);
  }
  bool gone = false;
  if (LockNow(fd)) gone = unlink(path.c_str()) == 0 || errno == ENOENT;
  close(fd);
  return gone;
}

bool AcquireSessionMutex(const std::string& name) {
  static std::map<std::string, THeldFile> heldByName;
  THeldFile& held = heldByName[name];
  std::filesystem::path dir;
  if (const char* d = std::getenv("TARN_RUNTIME_DIR"); d && *d) dir = d;
  else if (const char* x = std::getenv("XDG_RUNTIME_DIR"); x && *x) dir = x;
  std::string file = name + ".lock";
  if (dir.empty()) {
    dir = std::filesystem::temp_directory_path();
    file = name + "-" + std::to_string(getuid()) + ".lock";
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (held.IsHeld()) return true;
  return held.Hold(dir / file);
}

std::filesystem::path QuarrowLogPath(const std::filesystem::path& programFolder) {
  return ProgramPath(programFolder, "Quarrow.LOG");
}

std::filesystem::path InstanceMarkerPath(const std::filesystem::path& programFolder, int n) {
  return programFolder / ("_USER" + std::to_string(n) + ".LOG");
}

int CountRunningInstances(const std::filesystem::path& programFolder) {
  int running = 0;
  for (int n = 0; n < kInstanceMarkerCount; ++n)
    if (!TryDeleteFile(InstanceMarkerPath(programFolder, n))) ++running;
  return running;
}

}  // namespace tarn
