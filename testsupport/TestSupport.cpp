#include "testsupport/TestSupport.h"

#include <fstream>
#include <random>
#include <sstream>

namespace tarn::test {

TScratchDir::TScratchDir() {
  std::random_device rd;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "scratch";
  for (char& c : name)
    if (c == '/') c = '_';
  path_ = std::filesystem::temp_directory_path() /
          ("tarn-" + name + "-" + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TScratchDir::~TScratchDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TScratchDir::Write(const std::string& name, const std::string& content) const {
  auto p = path_ / name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
  return p;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TExpectBoxes::~TExpectBoxes() {
  for (const auto& text : Unexpected()) ADD_FAILURE() << "unexpected message box: " << text;
  for (const auto& text : Pending()) ADD_FAILURE() << "expected message box never shown: " << text;
}

}  // namespace tarn::test
