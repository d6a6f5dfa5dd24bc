#pragma once
// Records what the desktop would have been asked to open, instead of opening it.
#include <filesystem>
#include <vector>

#include "platform/Shell.h"

namespace tarn::test {

class ShellRecorder {
 public:
  ShellRecorder() {
    previous_ = SetShellOpener([this](const std::filesystem::path& p) {
      opened.push_back(p);
      return true;
    });
  }
  ~ShellRecorder() { SetShellOpener(previous_); }
  ShellRecorder(const ShellRecorder&) = delete;
  ShellRecorder& operator=(const ShellRecorder&) = delete;
  std::vector<std::filesystem::path> opened;

 private:
  TShellOpener previous_;
};

}  // namespace tarn::test
