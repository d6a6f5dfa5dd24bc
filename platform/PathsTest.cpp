/*
 * Checks how relative paths are respelled for the program folder, where that folder comes from,
 * and how a trailing separator is added. The folder test changes TARN_HOME for the whole process,
 * so a guard object holds each setting and its destructor restores the earlier value.
 */
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "testsupport/TestSupport.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

TEST(PathsTest, CanonicalProgramPathSpellsKnownNamesOneWay) {
  struct Case {
    std::string relative;
    std::string canonical;
  };
  // Known names are matched whole and without regard to case: "Datafile.mdf" keeps its spelling
  // though it begins with "Data", and an unknown folder such as "Reports" passes through with only
  // its separators changed.
  const std::vector<Case> cases = {
      {"Data\\2021\\5.mdf", "DATA/2021/5.mdf"},
      {"ini/PC_Last.Ini", "INI/PC_Last.Ini"},
      {"product.key", "Product.key"},
      {"dat\\calc.ini", "DAT/calc.ini"},
      {"ini\\SETUP.INI", "INI/Setup.ini"},
      {"image\\Logo.BMP", "Image/Logo.BMP"},
      {"data\\backup\\Data.zip", "DATA/Backup/Data.zip"},  // only whole names
      {"DATA\\", "DATA"},
      {"Reports\\Sales.TXT", "Reports/Sales.TXT"},
      {"Datafile.mdf", "Datafile.mdf"},
      {"MyData/ini2/x.key", "MyData/ini2/x.key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.relative);
    EXPECT_EQ(CanonicalProgramPath(c.relative).generic_string(), c.canonical);
  }
  EXPECT_EQ(ProgramPath("/opt/tarn", "data\\2021\\5.mdf"), fs::path("/opt/tarn/DATA/2021/5.mdf"));
}

// Sets or unsets TARN_HOME for one test and puts the old value back.
class THomeGuard {
 public:
  explicit THomeGuard(const char* value) {
    // Copied, since setenv may invalidate the text getenv points to. An unset variable leaves old_
    // empty, which the destructor tells apart from one set to "".
    if (const char* old = std::getenv("TARN_HOME")) old_ = old;
    if (value) setenv("TARN_HOME", value, 1);
    else unsetenv("TARN_HOME");
  }
  ~THomeGuard() {
    if (old_) setenv("TARN_HOME", old_->c_str(), 1);
    else unsetenv("TARN_HOME");
  }

 private:
  std::optional<std::string> old_;
};

TEST(PathsTest, ProgramFolderFollowsTarnHome) {
  test::TScratchDir dir;
  {
    THomeGuard home(dir.path().c_str());
    EXPECT_EQ(ProgramFolder(), dir.path());
  }
  {
    THomeGuard home("relative/home");
    EXPECT_EQ(ProgramFolder(), fs::current_path() / "relative/home");
  }
  {
    // An empty value counts as unset, so the folder falls back to the executable's, as with
    // nullptr below.
    THomeGuard home("");
    EXPECT_EQ(ProgramFolder(), ExecutableFolder());
  }
  THomeGuard home(nullptr);
  EXPECT_EQ(ProgramFolder(), ExecutableFolder());
  EXPECT_TRUE(fs::is_directory(ExecutableFolder()));
  EXPECT_NE(ExecutableFolder(), dir.path());
}

TEST(PathsTest, WithTrailingSeparatorAddsOneSeparator) {
  EXPECT_EQ(WithTrailingSeparator("/opt/tarn"), "/opt/tarn/");
  EXPECT_EQ(WithTrailingSeparator("/opt/tarn/"), "/opt/tarn/");
  EXPECT_EQ(WithTrailingSeparator("tarn"), "tarn/");
  EXPECT_EQ(WithTrailingSeparator("/"), "/");
}

}  // namespace
}  // namespace tarn
