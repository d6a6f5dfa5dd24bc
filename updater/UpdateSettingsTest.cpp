/*
 * Writes a settings file into a scratch configuration folder and loads it twice, first readable by
 * the group as well and then by its owner alone, to check when the stored password is handed out.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "testsupport/TestSupport.h"
#include "updater/PackageSeal.h"
#include "updater/UpdateSettings.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

// A password in a settings file that others can read is not used.
TEST(DownloadUpdate, APasswordOthersCanReadIsNotUsed) {
  test::TScratchDir dir;
  fs::create_directories(dir / "TarnBilling");
  const fs::path ini = dir / "TarnBilling" / "Quarrow.ini";
  std::ofstream(ini) << "[Server]\nHost=update.example\nUserName=tarn\nPassword=secret-word\n";
  setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  // Replacing the permissions sets the mode to exactly 0640, whatever the umask gave the new file.
  fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                  fs::perm_options::replace);
  TUpdateSettings shared = LoadFtpSettings();
  EXPECT_EQ(shared.server.password, "");
  EXPECT_NE(shared.problem.find("chmod 600"), std::string::npos);
  // The message must not repeat the password it withholds.
  EXPECT_EQ(shared.problem.find("secret-word"), std::string::npos);
  fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  TUpdateSettings own = LoadFtpSettings();
  EXPECT_EQ(own.server.password, "secret-word");
  EXPECT_EQ(own.server.host, "update.example");
  // The file names no folder, so the built-in value is expected.
  EXPECT_EQ(own.releaseFolder, "/httpdocs/TarnBilling");
  EXPECT_EQ(own.offlinePackage, dir / "TarnBilling" / "TarnBillingUpdate.7z");
  EXPECT_EQ(own.publicKey, kReleasePublicKey);
  EXPECT_TRUE(own.problem.empty());
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace tarn
