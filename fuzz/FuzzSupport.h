#pragma once
// What the fuzz targets share: the input as a file for readers that take a
// path, and the toolkit the report printer measures its texts with.
#include <QGuiApplication>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tarn::fuzz {

// The input written to this process's own scratch file (libFuzzer may run
// several processes side by side); the same path every time.
inline std::filesystem::path InputFile(const uint8_t* data, size_t size, const std::string& suffix = "") {
  struct TScratch {
    std::filesystem::path path;
    ~TScratch() {
      std::error_code ec;
      std::filesystem::remove(path, ec);
    }
  };
  static const TScratch file{std::filesystem::temp_directory_path() /
                             ("tarn-fuzz-" + std::to_string(getpid()) + suffix)};
  std::ofstream(file.path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file.path;
}

// The input written as a file of the given name in this process's own
// scratch folder, for readers that go by a file's name.
inline std::filesystem::path NamedInputFile(const uint8_t* data, size_t size, const std::string& name) {
  struct TScratch {
    std::filesystem::path folder;
    ~TScratch() {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    }
  };
  static const TScratch scratch{[] {
    const auto folder = std::filesystem::temp_directory_path() / ("tarn-fuzz-" + std::to_string(getpid()) + "-files");
    std::filesystem::create_directories(folder);
    return folder;
  }()};
  const std::filesystem::path file = scratch.folder / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file;
}

// The report printer measures texts with Qt's fonts: an offscreen application
// for the whole run, never ended. Ended at exit, it would leave the font
// caches it made once for the run (Qt's, FreeType's, HarfBuzz's) unreachable
// and the leak check would take them for a leak of the last input.
inline void StartToolkit() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "tarn-fuzz";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* const app = new QGuiApplication(argc, argv);
  (void)app;
}

}  // namespace tarn::fuzz
