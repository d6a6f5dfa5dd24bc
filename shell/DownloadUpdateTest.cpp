#include <gtest/gtest.h>



#include "framework/GlobalVarUnit.h"
#include "platform/Application.h"
#include "shell/MainFormActions.h"
#include "testsupport/TestSupport.h"
#include "updater/UpdaterFixture.h"

namespace tarn {
namespace {

namespace fs = std::filesystem;

// The main program hands over to the updater only when the update server answers.
TEST(DownloadUpdate, StartsTheUpdaterWithTheCustomerAndEnds) {
  test::TScratchDir dir;
  test::TProgramFolder folder;
  fs::create_directories(dir / "ftp");
  test::TLocalFtpServer server(dir / "ftp", dir);
  ASSERT_GT(server.Port(), 0);
  const fs::path updater = folder.path / ExecutableName("Quarrow");
  std::ofstream(updater) << "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/updater-args.txt\"\n";
  fs::permissions(updater, fs::perms::owner_all);
  const std::string savedCustomer = CurrentCustomerID;
  CurrentCustomerID = "C0042";

  struct TCase {
    const char* what;
    int port;
    const char* password;
    bool hands;
  };
  const std::vector<TCase> cases = {
      {"a wrong password", server.Port(), "not-the-word", false},
      {"the server answers", server.Port(), test::TLocalFtpServer::kPassword, true},
  };
  for (const auto& c : cases) {
    const fs::path config = dir / ("config-" + std::to_string(c.hands));
    fs::create_directories(config / "TarnBilling");
    const fs::path ini = config / "TarnBilling" / "Quarrow.ini";
    std::ofstream(ini) << "[Server]\nHost=127.0.0.1\nPort=" << c.port << "\nUserName=" << test::TLocalFtpServer::kUser
                       << "\nPassword=" << c.password << "\n";
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ResetTerminateRequest();
    {
      test::TExpectBoxes boxes;
      if (!c.hands) boxes.Expect("");
      DownloadUpdate();
      if (!c.hands) {
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0].find(c.password), std::string::npos) << "the password is never shown";
      }
    }
    EXPECT_EQ(TerminateRequested(), c.hands) << c.what;
    if (c.hands) {
      EXPECT_TRUE(test::WaitUntil([&] { return fs::exists(folder.path / "updater-args.txt"); }));
      EXPECT_EQ(folder.Read("updater-args.txt"), "C0042\n");
    } else {
      EXPECT_FALSE(fs::exists(folder.path / "updater-args.txt")) << c.what;
    }
  }
  unsetenv("XDG_CONFIG_HOME");
  ResetTerminateRequest();
  CurrentCustomerID = savedCustomer;
}

}  // namespace
}  // namespace tarn
