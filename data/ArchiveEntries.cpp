#include "data/ArchiveEntries.h"

#include <charconv>
#include <cstring>

#include "framework/GeneralFunctionFiles.h"
#include "platform/Process.h"

namespace tarn {

namespace {

// What one line of the listing says of its entry's kind.
enum class TSays { Nothing, File, Folder, SymbolicLink, HardLink, Device, Other };

// A Unix mode as the archiver writes it ("-rw-r--r--", "lrwxrwxrwx"): its
// first letter tells the kind.
bool IsMode(const std::string& token) {
  return token.size() == 10 && token.find_first_not_of("-rwxsStT", 1) == std::string::npos;
}

// The raw attributes the archiver shows beside an entry's letters, eight hex
// digits ("01A40000"); its letters never fill eight places with digits alone.
bool IsRawAttributes(const std::string& token) {
  return token.size() == 8 && token.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
}

TSays KindOfMode(char type) {
  switch (type) {
    // A mode with no kind at all, as Python's zipfile and other writers leave
    // it for a plain file: the entry's other lines tell what it is, as unzip
    // tools take it.
    case '0': return TSays::Nothing;
    case '-': return TSays::File;
    case 'd': return TSays::Folder;
    case 'l': return TSays::SymbolicLink;
    case 'c':
    case 'b': return TSays::Device;
    default: return TSays::Other;  // a pipe, a socket, or what the archiver cannot name
  }
}

// "Attributes = D drwxr-xr-x": the Windows letters (D a folder, L a link, d a
// device) and, from an archive made on Unix, the mode after them.
std::vector<TSays> KindsOfAttributes(const std::string& value) {
  std::vector<TSays> says;
  size_t at = 0;
  while (at < value.size()) {
    size_t end = value.find(' ', at);
    if (end == std::string::npos) end = value.size();
    const std::string token = value.substr(at, end - at);
    at = end + 1;
    if (token.empty() || IsRawAttributes(token)) continue;
    if (IsMode(token)) {
      says.push_back(KindOfMode(token[0]));
      continue;
    }
    if (token.find('L') != std::string::npos) says.push_back(TSays::SymbolicLink);
    if (token.find('d') != std::string::npos) says.push_back(TSays::Device);
    if (token.find('D') != std::string::npos) says.push_back(TSays::Folder);
  }
  return says;
}

// The entry's kind from all its lines say: any sign of a link, a device or
// another kind is that; a folder said by one line and a file by another is
// no plain entry either.
TArchiveEntryKind KindOf(const std::vector<TSays>& says) {
  bool file = false, folder = false;
  for (TSays s : says) {
    switch (s) {
      case TSays::SymbolicLink: return TArchiveEntryKind::SymbolicLink;
      case TSays::HardLink: return TArchiveEntryKind::HardLink;
      case TSays::Device: return TArchiveEntryKind::Device;
      case TSays::Other: return TArchiveEntryKind::Other;
      case TSays::File: file = true; break;
      case TSays::Folder: folder = true; break;
      case TSays::Nothing: break;
    }
  }
  if (file && folder) return TArchiveEntryKind::Other;
  return folder ? TArchiveEntryKind::Folder : TArchiveEntryKind::File;
}

}  // namespace

TArchiveListing ReadArchiveListing(const std::string& listing) {
  TArchiveListing out;
  out.listed = true;
  std::vector<TSays> says;
  auto close = [&] {
    if (!out.entries.empty()) out.entries.back().kind = KindOf(says);
    says.clear();
  };
  size_t at = 0;
  while (at < listing.size()) {
    size_t end = listing.find('\n', at);
    if (end == std::string::npos) end = listing.size();
    std::string line = listing.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // "Key = value"; a value may be empty ("Comment = ").
    const size_t equals = line.find(" =");
    if (equals == std::string::npos || equals == 0 ||
        (equals + 2 < line.size() && line[equals + 2] != ' ')) {
      out.listed = false;
      return out;
    }
    const std::string key = line.substr(0, equals);
    const std::string value = equals + 3 <= line.size() ? line.substr(equals + 3) : std::string();
    if (key == "Path") {
      close();
      out.entries.push_back({value, TArchiveEntryKind::File, {}});
      continue;
    }
    if (out.entries.empty()) continue;  // what the archiver tells of the archive itself
    if (key == "Folder") {
      says.push_back(value == "+" ? TSays::Folder : value == "-" ? TSays::File : TSays::Nothing);
    } else if (key == "Size") {
      uint64_t size = 0;
      const auto [next, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
      if (!value.empty() && ec == std::errc() && next == value.data() + value.size()) out.entries.back().size = size;
    } else if (key == "Attributes") {
      for (TSays s : KindsOfAttributes(value)) says.push_back(s);
    } else if (key == "Mode") {
      if (IsMode(value)) says.push_back(KindOfMode(value[0]));
      else if (!value.empty()) says.push_back(TSays::Other);
    } else if (key == "Symbolic Link" || key == "Link") {
      if (!value.empty()) says.push_back(TSays::SymbolicLink);
    } else if (key == "Hard Link") {
      if (!value.empty()) says.push_back(TSays::HardLink);
    } else if (key == "Device Major" || key == "Device Minor") {
      if (!value.empty()) says.push_back(TSays::Device);
    }
  }
  close();
  return out;
}

TArchiveListing ListArchive(const std::filesystem::path& archive) {
  TArchiveListing failed;
  const std::string archiver = ArchiverProgram();
  if (archiver.empty()) {
    failed.code = -1;
    return failed;
  }
  std::string listing;
  failed.code = RunProgramCapturingOutput({archiver, "l", "-slt", "-ba", "-sccUTF-8", archive.string()}, listing);
  // A listing cut at the most that is kept would hide the entries after it.
  if (failed.code != 0 || listing.size() >= kMaxCapturedOutput) return failed;
  TArchiveListing read = ReadArchiveListing(listing);
  read.code = failed.code;
  return read;
}

bool StaysInside(const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':')) return false;
  std::string part;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/' || path[i] == '\\') {
      if (part == "..") return false;
      part.clear();
    } else {
      part += path[i];
    }
  }
  return true;
}

const TArchiveEntry* EntryNotToUnpack(const std::vector<TArchiveEntry>& entries) {
  for (const TArchiveEntry& e : entries)
    if (!StaysInside(e.path) || (e.kind != TArchiveEntryKind::File && e.kind != TArchiveEntryKind::Folder)) return &e;
  return nullptr;
}

std::string RefusedEntryText(const TArchiveEntry& entry, const std::string& folder) {
  if (!StaysInside(entry.path)) return "a file outside " + folder;
  switch (entry.kind) {
    case TArchiveEntryKind::SymbolicLink: return "a symbolic link";
    case TArchiveEntryKind::HardLink: return "a hard link";
    case TArchiveEntryKind::Device: return "a device";
    case TArchiveEntryKind::File:
    case TArchiveEntryKind::Folder:
    case TArchiveEntryKind::Other: break;
  }
  return "an entry that is neither a file nor a folder";
}

}  // namespace tarn
