#pragma once
// Files and folders of the program folder, each with one spelling. Windows
// treats DATA and Data, INI and Ini as one name; so do we, by always writing
// the canonical spelling.
#include <filesystem>
#include <string>

namespace tarn {

// The program folder: the folder of the running program, or the folder named by
// the environment variable TARN_HOME when it is set and not empty.
std::filesystem::path ProgramFolder();
// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// The canonical spelling of a relative program path: each element that is one
// of the known names in another case ("Data", "ini", "product.key") is written
// in its one spelling, and backslashes become separators.
std::filesystem::path CanonicalProgramPath(const std::string& relative);

// AppFolder-relative path with the canonical spelling.
std::filesystem::path ProgramPath(const std::filesystem::path& appFolder, const std::string& relative);

// The name of an outside program of ours or of the installation ("TarnRep",
// "Quarrow", "TarnZip"): the platform's executable name.
std::string ExecutableName(const std::string& program);

// The path as text with a trailing separator (the form AppFolder keeps).
std::string WithTrailingSeparator(const std::filesystem::path& folder);

// A fresh name beside target for a file being made or rewritten
// ("<name>.<random>.part"): computers sharing the folder never write into one
// another's half-made file, and a file cut off half-way never has target's name.
std::filesystem::path PartPathFor(const std::filesystem::path& target);

// Removes the files in the folder that PartPathFor named and that nothing has
// written to for longer than idleFor: what a start or a copy cut off half-way
// (the program killed, the computer switched off) left behind. A file being
// made is written to all the time, by this computer or another sharing the
// folder, and stays. Returns how many were removed; a file that cannot be
// removed is passed over.
int RemoveLeftOverParts(const std::filesystem::path& folder, std::filesystem::file_time_type::duration idleFor);
// Waits until the file's content is on the disk; raises EDatabaseError when it cannot.
void SyncToDisk(const std::filesystem::path& file);
// Puts the finished file from in target's place unless target has appeared
// meanwhile (made by another computer): then from is removed and the result is
// false. A file already open elsewhere is never replaced under its user. The
// file is on the disk before it gets target's name, and the name after.
bool PlaceNewFile(const std::filesystem::path& from, const std::filesystem::path& target);

// Removes the files beside file whose names differ from its own only in
// letter case ("Note.pdf" beside "Note.PDF"): a share that ignores case holds
// them as one file, so an output written under one spelling keeps no other.
void RemoveOtherSpellings(const std::filesystem::path& file);

// Why no new file can be made in the folder ("Permission denied"), empty when
// one can: a file of its own is made there and removed again.
std::string FolderWriteRefusal(const std::filesystem::path& folder);

}  // namespace tarn
