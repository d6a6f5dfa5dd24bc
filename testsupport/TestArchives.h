#pragma once
// Archives made as a careless or hostile sender would make them, with entries
// of every kind: files, folders, symbolic and hard links, pipes and devices,
// in a tar or a zip (written by Python's archive modules, names as given) or
// a 7z (the archiver's own, links stored as links). Header only: include it
// from tests whose library links tarn_framework.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/GeneralFunctionFiles.h"
#include "platform/Process.h"
#include "testsupport/TestSupport.h"

namespace tarn::test {

enum class TTestArchive { Tar, Zip, SevenZip };

struct TTestEntry {
  std::string name;
  // 'f' a file (text its content), 'd' a folder, 'l' a symbolic link and 'h'
  // a hard link (text the entry linked to), 'p' a pipe, 'c' a character device;
  // in a zip also 'F' and 'X' a file and 'D' a folder whose Unix mode has
  // permissions only, no kind (0644, 0755), as Python's zipfile leaves them.
  char kind = 'f';
  std::string text;
};

inline std::string HexOf(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : text) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

// The archive of the entries at dir/name (the name need not tell the kind).
inline std::filesystem::path MakeTestArchive(const TScratchDir& dir, const std::string& name, TTestArchive format,
                                             const std::vector<TTestEntry>& entries) {
  namespace fs = std::filesystem;
  const fs::path archive = dir / name;
  if (format == TTestArchive::SevenZip) {
    // Made from a folder that holds the entries, with the archiver storing links as links.
    const fs::path content = dir / ("content-" + name);
    fs::create_directories(content);
    std::vector<std::string> args = {ArchiverProgram(), "a", "-t7z", "-snl", "-snh", "-bso0", "-bsp0", archive.string()};
    for (const TTestEntry& e : entries) {
      const fs::path at = content / e.name;
      fs::create_directories(at.parent_path());
      if (e.kind == 'd') fs::create_directories(at);
      else if (e.kind == 'l') fs::create_symlink(e.text, at);
      else if (e.kind == 'h') fs::create_hard_link(content / e.text, at);
      else dir.Write(fs::relative(at, dir.path()).string(), e.text);
      if (e.name.find('/') == std::string::npos) args.push_back(at.string());
    }
    std::string errors;
    EXPECT_EQ(RunProgramCapturingErrors(args, errors), 0) << errors;
    return archive;
  }
  std::string lines;
  for (const TTestEntry& e : entries) lines += std::string(1, e.kind) + "\t" + HexOf(e.name) + "\t" + HexOf(e.text) + "\n";
  const fs::path list = dir.Write(name + ".entries", lines);
  const fs::path script = dir.Write(name + ".py", R"(import io, sys, tarfile, zipfile
archive, form, listing = sys.argv[1], sys.argv[2], sys.argv[3]
entries = [l.split('\t') for l in open(listing).read().splitlines()]
entries = [(k, bytes.fromhex(n).decode(), bytes.fromhex(t)) for k, n, t in entries]
modes = {'f': 0o100644, 'd': 0o040755, 'l': 0o120777, 'p': 0o010644, 'c': 0o020644, 'F': 0o644, 'X': 0o755, 'D': 0o755}
if form == 'tar':
    types = {'f': tarfile.REGTYPE, 'd': tarfile.DIRTYPE, 'l': tarfile.SYMTYPE, 'h': tarfile.LNKTYPE,
             'p': tarfile.FIFOTYPE, 'c': tarfile.CHRTYPE}
    with tarfile.open(archive, 'w', format=tarfile.GNU_FORMAT) as t:
        for kind, name, text in entries:
            info = tarfile.TarInfo(name)
            info.type = types[kind]
            info.mode = 0o644
            if kind in 'lh':
                info.linkname = text.decode()
            if kind == 'c':
                info.devmajor, info.devminor = 1, 3
            if kind == 'f':
                info.size = len(text)
            t.addfile(info, io.BytesIO(text) if kind == 'f' else None)
else:
    with zipfile.ZipFile(archive, 'w') as z:
        for kind, name, text in entries:
            info = zipfile.ZipInfo(name + ('/' if kind in 'dD' else ''))
            info.create_system = 3
            info.external_attr = modes[kind] << 16
            z.writestr(info, text)
)");
  EXPECT_EQ(RunProgram({"/usr/bin/python3", script.string(), archive.string(),
                        format == TTestArchive::Tar ? "tar" : "zip", list.string()},
                       true),
            0);
  return archive;
}

}  // namespace tarn::test
