#include "shell/ProgramEntry.h"

#include "platform/Messages.h"
#include "platform/Paths.h"

namespace tarn {

const char* const kAlreadyRunningText = "Application Already Running";
const char* const kUpdateInProgressText = "Tarn-Billing updation is in progress, please open after updation";
// This system's own marks of its running copies: when every one is taken no further copy starts.
const char* const kNoInstanceMarkerText =
    "Too many copies of Tarn-Billing are running on this program folder, please close one and try again";

// A program folder that cannot be written holds no data file and no mark of a running copy: said, and the start ends.
std::string FolderNotWritableText(const std::filesystem::path& programFolder, const std::string& reason) {
  return "The program folder " + programFolder.string() + " cannot be written (" + reason +
         "): Tarn-Billing keeps its data files and the marks of its running copies there. "
         "Allow writing to the folder and start again.";
}

void RestoreArchiver(const std::filesystem::path& programFolder) {
  const auto archiver = programFolder / ExecutableName("TarnZip");
  const auto spare = ProgramPath(programFolder, "TarnZip.txt");
  std::error_code ec;
  if (std::filesystem::exists(archiver, ec) || !std::filesystem::exists(spare, ec)) return;
  // A failed copy is not reported here: the start-up lists a missing archiver.
  if (std::filesystem::copy_file(spare, archiver, std::filesystem::copy_options::overwrite_existing, ec))
    std::filesystem::permissions(archiver,
                                 std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                                     std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add, ec);
}

int HoldInstanceMarker(const std::filesystem::path& programFolder, THeldFile& marker) {
  for (int n = 0; n < kInstanceMarkerCount; ++n) {
    const auto path = InstanceMarkerPath(programFolder, n);
    // A file that another running copy holds can be neither deleted nor taken.
    if (!TryDeleteFile(path)) continue;
    if (marker.Hold(path)) return n;
  }
  return -1;
}

TEntryOutcome ProgramEntry(const std::filesystem::path& programFolder, TRunningInstance& instance) {
  if (!AcquireSessionMutex("TarnBilling")) {
    ShowMessage(kAlreadyRunningText);
    return TEntryOutcome::AlreadyRunning;
  }
  const auto quarrowLog = QuarrowLogPath(programFolder);
  std::error_code ec;
  if (std::filesystem::exists(quarrowLog, ec)) TryDeleteFile(quarrowLog);
  RestoreArchiver(programFolder);
  // An updater's log that stays is told as an update in progress, also in a
  // folder that takes no change (an update may hold it so).
  if (std::filesystem::exists(quarrowLog, ec)) {
    ShowMessage(kUpdateInProgressText);
    return TEntryOutcome::UpdateInProgress;
  }
  // In a folder that takes no new file no marker can be made or deleted: it
  // would pass for every marker held.
  if (const std::string refusal = FolderWriteRefusal(programFolder); !refusal.empty()) {
    ShowMessage(FolderNotWritableText(programFolder, refusal));
    return TEntryOutcome::FolderNotWritable;
  }
  // Without a marker the updater could not see this copy and might install
  // over it, so a copy that finds every marker taken does not start.
  instance.number = HoldInstanceMarker(programFolder, instance.marker);
  if (instance.number < 0) {
    ShowMessage(kNoInstanceMarkerText);
    return TEntryOutcome::AllInstanceMarkersHeld;
  }
  return TEntryOutcome::Started;
}

}  // namespace tarn
