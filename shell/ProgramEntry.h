#pragma once
// The start of the main program and the marker files through which running
// copies, the updater and an administrator coordinate in the shared program
// folder: Quarrow.LOG (held by the updater while it installs) and
// _USER0.LOG ... _USER99.LOG (one held by each running copy).
#include <filesystem>
#include <string>

#include "platform/MarkerFile.h"

namespace tarn {

extern const char* const kAlreadyRunningText;
extern const char* const kUpdateInProgressText;
extern const char* const kNoInstanceMarkerText;

enum class TEntryOutcome { Started, AlreadyRunning, UpdateInProgress, AllInstanceMarkersHeld, FolderNotWritable };

// The refusal of a program folder that takes no new files.
std::string FolderNotWritableText(const std::filesystem::path& programFolder, const std::string& reason);

// This copy's running-instance marker, held until the process ends.
struct TRunningInstance {
  THeldFile marker;
  int number = -1;
};

// The entry up to the main form: one copy per logon, a program folder that can
// be written, no start while an update is installed, the archiver restored
// from its spare copy, the running copy registered. Refusals are shown and
// returned.
TEntryOutcome ProgramEntry(const std::filesystem::path& programFolder, TRunningInstance& instance);

// The archiver is restored from TarnZip.txt when it is missing.
void RestoreArchiver(const std::filesystem::path& programFolder);
// Takes the first running-instance marker nobody holds; its number, or -1.
int HoldInstanceMarker(const std::filesystem::path& programFolder, THeldFile& marker);

}  // namespace tarn
