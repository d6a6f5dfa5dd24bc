#pragma once
// Marker files that running programs hold while they work. A held file cannot
// be deleted by anyone else: holding is an exclusive advisory lock on the open
// file, and deleting first takes that lock. The lock goes with the process, so
// a crashed program never leaves a held marker behind.
#include <filesystem>
#include <string>

namespace tarn {

class THeldFile {
 public:
  THeldFile() = default;
  ~THeldFile();
  THeldFile(THeldFile&& other) noexcept;
  THeldFile& operator=(THeldFile&& other) noexcept;
  THeldFile(const THeldFile&) = delete;
  THeldFile& operator=(const THeldFile&) = delete;

  // Creates the file when missing and holds it; false when another holds it.
  bool Hold(const std::filesystem::path& path);
  // As Hold, but waits while another holds the file. A file this user may
  // read but not write is held all the same. False when the file cannot be
  // opened or made (errno says why).
  bool HoldWhenFree(const std::filesystem::path& path);
  // Lets go of the file (it stays on disk).
  void Release();
  bool IsHeld() const { return fd_ >= 0; }
  const std::filesystem::path& Path() const { return path_; }
  int Handle() const { return fd_; }

 private:
  bool Take(const std::filesystem::path& path, bool wait);
  int fd_ = -1;
  std::filesystem::path path_;
};

// Deletes the file unless another program holds it. True when the file is gone
// afterwards (also when it did not exist).
bool TryDeleteFile(const std::filesystem::path& path);

// One copy per logon: a lock held for the life of the process in the user's
// runtime folder (TARN_RUNTIME_DIR, else XDG_RUNTIME_DIR, else the temporary
// folder with the user id in the name). False when another copy holds it.
bool AcquireSessionMutex(const std::string& name);

// The markers of the shared program folder: Quarrow.LOG, held by the updater
// while it works, and _USER0.LOG ... _USER99.LOG, one held by each running
// copy of the main program (on this or another computer sharing the folder).
constexpr int kInstanceMarkerCount = 100;
std::filesystem::path QuarrowLogPath(const std::filesystem::path& programFolder);
std::filesystem::path InstanceMarkerPath(const std::filesystem::path& programFolder, int n);
// Deletes every running-instance marker that no running copy holds and
// returns how many remain (the running copies).
int CountRunningInstances(const std::filesystem::path& programFolder);
// True when no running copy holds a marker (every marker deleted).
inline bool DeleteInstanceMarkers(const std::filesystem::path& programFolder) {
  return CountRunningInstances(programFolder) == 0;
}

}  // namespace tarn
