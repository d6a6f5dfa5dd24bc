/*
 * Checks the updater's pure rules against tables of inputs and hand-worked answers: clock texts,
 * progress figures, version steps, command words and package names. No network, file or window is
 * involved, so a failure here points at the rule itself. The loops pass the input on as the
 * failure message, because one assertion serves a whole table.
 */
#include <gtest/gtest.h>

#include "updater/DownloadRules.h"
#include "updater/Quarrow.h"

namespace tarn {
namespace {

TEST(DownloadRules, ClockTexts) {
  // Hours, minutes and seconds come without leading zeros: 3725 = 1 * 3600 + 2 * 60 + 5 gives
  // "1:2:5".
  const std::vector<std::pair<long long, std::string>> hms = {
      {3725, "1:2:5"}, {0, "0:0:0"}, {59, "0:0:59"}, {3600, "1:0:0"}, {86399, "23:59:59"}};
  for (const auto& [seconds, text] : hms) EXPECT_EQ(SecondsToHms(seconds), text) << seconds;
  // The running clock, unlike the one above, keeps two digits a field, and a tick has to carry:
  // "09:59:59" fills both lower fields and becomes "10:00:00".
  const std::vector<std::pair<std::string, std::string>> ticks = {
      {"00:00:00", "00:00:01"}, {"00:00:59", "00:01:00"}, {"00:59:59", "01:00:00"}, {"09:59:59", "10:00:00"},
      {"12:34:08", "12:34:09"}};
  for (const auto& [shown, next] : ticks) EXPECT_EQ(NextElapsedText(shown), next) << shown;
}

TEST(DownloadRules, ProgressFiguresNeverDivideByZero) {
  struct TCase {
    // A size of -1 is what TFtpClient::Size returns when it has no size to give.
    long long bytes, size;
    double elapsed;
    std::string size_, download, ratio, speed, remaining;
  };
  // Worked by hand: KB truncated, percent of the whole kilobytes (of the bytes
  // when the size is under one), speed in KB/s, the remaining seconds rounded
  // to the nearest.
  const std::vector<TCase> cases = {
      {5120, 10240, 2, "10 KB", "5 KB", "50 %", "2.50 KB/s", "0:0:2"},
      {512, 800, 1, "0 KB", "0 KB", "64 %", "0.50 KB/s", "0:0:1"},  // under 1 KB
      {2048, -1, 2, "0 KB", "2 KB", "0 %", "1.00 KB/s", ""},        // the server gave no size
      {0, 10240, 0, "10 KB", "0 KB", "0 %", "0.00 KB/s", ""},       // nothing yet
      {10240, 10240, 4, "10 KB", "10 KB", "100 %", "2.50 KB/s", "0:0:0"},
      {1024, 3687424, 1, "3601 KB", "1 KB", "0 %", "1.00 KB/s", "1:0:0"},
      {1535, 3071, 1, "2 KB", "1 KB", "50 %", "1.50 KB/s", "0:0:1"},  // 1 of 2 whole KB, not 49 % of the bytes
  };
  // The one-hour row, traced: 3687424 - 1024 leaves 3686400 bytes, and at 1024 bytes a second that
  // is 3600 seconds, "1:0:0". With no size or no speed the remaining time is empty text, not zero.
  for (const auto& c : cases) {
    const TProgressFigures f = ComputeProgress(c.bytes, c.size, c.elapsed);
    EXPECT_EQ(f.sizeText, c.size_) << c.bytes;
    EXPECT_EQ(f.downloadText, c.download) << c.bytes;
    EXPECT_EQ(f.ratioText, c.ratio) << c.bytes;
    EXPECT_EQ(f.speedText, c.speed) << c.bytes;
    EXPECT_EQ(f.remaining, c.remaining) << c.bytes;
  }
}

TEST(DownloadRules, VersionsAndWords) {
  EXPECT_EQ(CompareVersions(2.5, 2.4), TVersionStep::Download);
  EXPECT_EQ(CompareVersions(2.4, 2.4), TVersionStep::AskSame);
  EXPECT_EQ(CompareVersions(2.3, 2.4), TVersionStep::Download);

  // Words match whole and in their exact case; whatever matches nothing, a trailing space
  // included, falls back to the online update.
  const std::vector<std::pair<std::string, TQuarrowCommand>> words = {
      {"", TQuarrowCommand::OnlineUpdate},           {"C00042", TQuarrowCommand::OnlineUpdate},
      {"OFFLINEUPDATE", TQuarrowCommand::OfflineUpdate}, {"offlineupdate", TQuarrowCommand::OnlineUpdate},
      {"OFFLINEUPDATE1", TQuarrowCommand::OfflineUpdateSibling}, {"UPDATE01", TQuarrowCommand::SinglePackage},
      {"UPDATE05", TQuarrowCommand::SinglePackage},  {"UPDATE06", TQuarrowCommand::OnlineUpdate},
      {"update01", TQuarrowCommand::OnlineUpdate},   {"OFFLINEUPDATE ", TQuarrowCommand::OnlineUpdate}};
  for (const auto& [word, command] : words) EXPECT_EQ(CommandOf(word), command) << "'" << word << "'";

  const std::vector<std::tuple<std::string, std::string, std::string, bool>> packages = {
      {"UPDATE01", "Update01.7z", "Update01.7z", true},
      {"UPDATE02", "Support/AmmyyAdmin.zip", "Update02.zip", false},
      {"UPDATE03", "Support/Supremo.zip", "Update03.zip", false},
      {"UPDATE04", "Support/ShowMyPC.zip", "Update04.zip", false},
      {"UPDATE05", "Support/TeamViewer_Setup_en.zip", "Update05.zip", false}};
  for (const auto& [word, remote, local, here] : packages) {
    const auto p = SinglePackageOf(word);
    // An assertion that ends the test, since the lines below dereference the optional.
    ASSERT_TRUE(p) << word;
    EXPECT_EQ(p->remoteName, remote);
    EXPECT_EQ(p->localName, local);
    EXPECT_EQ(p->forThisPlatform, here) << word;
  }
  EXPECT_EQ(UploadingText(),
            "Administrative Uploading New Update Files On System\n\rRequest To Run Download Update After Some Time Again");
}

}  // namespace
}  // namespace tarn
