// The entries of archives as the archiver lists them: every kind of entry in
// a tar, a zip and a 7z made here, each told as it is before anything is
// unpacked, and listings that are not whole refused.
#include "data/ArchiveEntries.h"

#include <gtest/gtest.h>

#include "testsupport/TestArchives.h"
#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

using test::TTestArchive;
using test::TTestEntry;

std::string KindName(TArchiveEntryKind kind) {
  switch (kind) {
    case TArchiveEntryKind::File: return "file";
    case TArchiveEntryKind::Folder: return "folder";
    case TArchiveEntryKind::SymbolicLink: return "symbolic link";
    case TArchiveEntryKind::HardLink: return "hard link";
    case TArchiveEntryKind::Device: return "device";
    case TArchiveEntryKind::Other: return "other";
  }
  return "?";
}

// The entries as "path: kind size", in the listing's order.
std::string Told(const TArchiveListing& listing) {
  if (!listing.listed) return "not listed (code " + std::to_string(listing.code) + ")";
  std::string out;
  for (const TArchiveEntry& e : listing.entries)
    out += (out.empty() ? "" : "; ") + e.path + ": " + KindName(e.kind) +
           (e.size ? " " + std::to_string(*e.size) : std::string(" ?"));
  return out;
}

TEST(ArchiveEntries, EveryKindIsToldForTarZipAnd7z) {
  test::TScratchDir dir;
  const std::vector<TTestEntry> all = {{"Release.txt", 'f', "2.5"},   {"Report", 'd', ""},
                                       {"Report/New.tqr", 'f', "x"},  {"Link.txt", 'l', "/etc/passwd"},
                                       {"Hard.txt", 'h', "Release.txt"}, {"Pipe", 'p', ""},
                                       {"Null", 'c', ""}};
  EXPECT_EQ(Told(ListArchive(MakeTestArchive(dir, "all.tar", TTestArchive::Tar, all))),
            "Release.txt: file 3; Report: folder 0; Report/New.tqr: file 1; Link.txt: symbolic link 11; "
            "Hard.txt: hard link 0; Pipe: other 0; Null: device 0");
  // A zip keeps a Unix mode for each entry; it has no hard links.
  std::vector<TTestEntry> zip = all;
  zip.erase(zip.begin() + 4);
  EXPECT_EQ(Told(ListArchive(MakeTestArchive(dir, "all.zip", TTestArchive::Zip, zip))),
            "Release.txt: file 3; Report: folder 0; Report/New.tqr: file 1; Link.txt: symbolic link 11; "
            "Pipe: other 0; Null: device 0");
  // A zip whose modes have no kind, as Python's zipfile writes them: plain
  // files and folders, as unzip tools take them.
  EXPECT_EQ(Told(ListArchive(MakeTestArchive(dir, "python.zip", TTestArchive::Zip,
                                             {{"Release.txt", 'F', "2.5"}, {"Tools", 'D', ""}, {"Tools/run.sh", 'X', "x"}}))),
            "Release.txt: file 3; Tools: folder 0; Tools/run.sh: file 1");
  // A 7z stores a hard link as a file of its own.
  const std::vector<TTestEntry> seven = {{"Release.txt", 'f', "2.5"}, {"Report", 'd', ""}, {"Link.txt", 'l', "Release.txt"},
                                         {"Hard.txt", 'h', "Release.txt"}};
  EXPECT_EQ(Told(ListArchive(MakeTestArchive(dir, "all.7z", TTestArchive::SevenZip, seven))),
            "Report: folder 0; Hard.txt: file 3; Link.txt: symbolic link 11; Release.txt: file 3");
  // An archive the archiver cannot read, and one that is not there.
  EXPECT_EQ(Told(ListArchive(dir.Write("junk.7z", std::string(2000, 'j')))), "not listed (code 2)");
  EXPECT_FALSE(ListArchive(dir / "missing.7z").listed);
}

TEST(ArchiveEntries, WhatEachLineOfAListingTells) {
  struct TCase {
    const char* listing;
    const char* told;
  };
  const TCase cases[] = {
      // A 7z made on Windows: the attribute letters alone (D a folder, L a reparse point, d a device).
      {"Path = a\nSize = 5\nAttributes = A\n\nPath = b\nAttributes = D\n\nPath = c\nAttributes = AL\n\n"
       "Path = d\nAttributes = d\n",
       "a: file 5; b: folder ?; c: symbolic link ?; d: device ?"},
      // A tar's mode and its link fields, whatever the mode says.
      {"Path = a\nMode = -rw-r--r--\nSymbolic Link = \nHard Link = b\n\nPath = s\nMode = srwxr-xr-x\n",
       "a: hard link ?; s: other ?"},
      // A mode without its kind beside the raw attributes, whose hex digits
      // are no attribute letters (01ED0000 is no folder).
      {"Path = a\nFolder = -\nAttributes = V 01800000 0rw-------\n\nPath = b\nFolder = -\nAttributes = V 01ED0000 0rwxr-xr-x\n"
       "\nPath = c\nFolder = +\nAttributes = 01ED0000 0rwxr-xr-x\n",
       "a: file ?; b: file ?; c: folder ?"},
      // An entry that is a folder by one line and a file by another.
      {"Path = x\nFolder = +\nMode = -rw-r--r--\n", "x: other ?"},
      // A size that is no number is not known.
      {"Path = a\nSize = \nPacked Size = 12\n\nPath = b\nSize = 12x\n", "a: file ?; b: file ?"},
      // Paths keep what follows their first " = ".
      {"Path = a = b\r\nComment =\r\n", "a = b: file ?"},
      // Anything but "Key = value" lines: not a listing to go by.
      {"Path = a\nERROR: a : cannot open\n", "not listed (code 0)"},
      {"Path = a\nSize=5\n", "not listed (code 0)"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Told(ReadArchiveListing(c.listing)), c.told) << c.listing;
}

TEST(ArchiveEntries, OnlyFilesAndFoldersInsideTheFolderMayBeUnpacked) {
  const std::pair<const char*, bool> paths[] = {
      {"Release.txt", true}, {"Report/New.tqr", true}, {"a..b/c", true},     {"..", false},
      {"../x", false},       {"a/../../x", false},     {"a\\..\\x", false}, {"/etc/x", false},
      {"\\x", false},        {"C:x", false},           {"", false},
  };
  for (const auto& [path, inside] : paths) EXPECT_EQ(StaysInside(path), inside) << path;

  using K = TArchiveEntryKind;
  const std::vector<TArchiveEntry> good = {{"a", K::File, 1}, {"b", K::Folder, 0}};
  EXPECT_EQ(EntryNotToUnpack(good), nullptr);
  const std::pair<TArchiveEntry, const char*> refused[] = {
      {{"../a", K::File, 1}, "a file outside the program folder"},
      {{"l", K::SymbolicLink, 1}, "a symbolic link"},
      {{"h", K::HardLink, 0}, "a hard link"},
      {{"d", K::Device, 0}, "a device"},
      {{"p", K::Other, 0}, "an entry that is neither a file nor a folder"},
  };
  for (const auto& [entry, text] : refused) {
    std::vector<TArchiveEntry> entries = good;
    entries.push_back(entry);
    const TArchiveEntry* found = EntryNotToUnpack(entries);
    ASSERT_NE(found, nullptr) << text;
    EXPECT_EQ(found->path, entry.path);
    EXPECT_EQ(RefusedEntryText(*found, "the program folder"), text);
  }
}

}  // namespace
}  // namespace tarn
