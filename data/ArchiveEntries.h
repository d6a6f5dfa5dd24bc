#pragma once
// What the archiver (TarnZip, 7-Zip's command syntax) tells of an archive's
// entries before anything of it is unpacked: each entry's path, its kind and
// the size it unpacks to, read from its technical listing. Zip, 7z and tar
// tell an entry's kind each in their own way (Windows attributes with or
// without the Unix mode, a tar's Mode and its link fields); every way is read.
// An archive from outside is checked by its entries first: none may leave the
// folder it is unpacked into, or be anything but a plain file or a folder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarn {

enum class TArchiveEntryKind { File, Folder, SymbolicLink, HardLink, Device, Other };

struct TArchiveEntry {
  std::string path;
  TArchiveEntryKind kind = TArchiveEntryKind::File;
  std::optional<uint64_t> size;  // unpacked; none when the archiver does not know it
};

struct TArchiveListing {
  bool listed = false;  // the archiver read the archive and its listing
  int code = 0;         // the archiver's exit code (-1: there is no archiver, or it did not end)
  std::vector<TArchiveEntry> entries;
};

// The archive's entries as the archiver lists them.
TArchiveListing ListArchive(const std::filesystem::path& archive);
// The entries of a technical listing ("Key = value" lines, an entry from each
// "Path"); not listed when a line is anything else.
TArchiveListing ReadArchiveListing(const std::string& listing);

// Whether an entry's path stays inside the folder it is unpacked into: not
// empty, not absolute (nor on a drive), and without a ".." part.
bool StaysInside(const std::string& path);

// The first entry that may not be unpacked into a folder (its path leaves
// it, or it is not a plain file or folder); none when every one may.
const TArchiveEntry* EntryNotToUnpack(const std::vector<TArchiveEntry>& entries);

// What the entry is, for a refusal: "a file outside the folder", "a symbolic
// link", "a hard link", "a device", "an entry that is neither a file nor a folder".
std::string RefusedEntryText(const TArchiveEntry& entry, const std::string& folder = "the folder");

}  // namespace tarn
