#pragma once
// The rules of the two download windows that need no window: the server's
// files, the packages by command word, the progress figures and the clock
// texts, and how a released version compares with the installed one.
#include <optional>
#include <string>

namespace tarn {

// The release on the update server, under the release folder.
inline constexpr const char* kVersionFile = "Version.log";
inline constexpr const char* kNewsFile = "News.html";
inline constexpr const char* kWhatsNewFile = "WhatsNew.txt";
inline constexpr const char* kReleasePackage = "TarnBillingUpdate.7z";

// The texts of the two windows.
inline constexpr const char* kCloseAllText = "Please close Tarn-Billing from all PC";
inline constexpr const char* kCloseAllSingleText = "Please close Tarn-TarnBilling from all PC";
inline constexpr const char* kConnectionFailedText = "Connection Failed...";
// The uploading message: its two lines joined by a line feed and a carriage return.
std::string UploadingText();
inline constexpr const char* kAlreadyUpdatedText = "Version Already Updated Still wants to download update ?";

// A package that one command word names.
struct TSinglePackage {
  const char* word;
  const char* remoteName;  // under the package folder of the server
  const char* localName;   // under Update/ of the program folder
  const char* what;
  bool forThisPlatform;    // the remote-support tools are programs for Windows
};
// The package of UPDATE01 ... UPDATE05; none for any other word.
std::optional<TSinglePackage> SinglePackageOf(const std::string& word);
// What the Linux build says of a package made for another platform.
std::string NotForThisPlatformText(const TSinglePackage& package);

// What follows the comparison of the released version with the installed one.
enum class TVersionStep { Download, AskSame };
TVersionStep CompareVersions(double serverVersion, double installedVersion);

// Hours, minutes and seconds joined by ":" without leading zeros (3725 -> 1:2:5).
std::string SecondsToHms(long long seconds);
// The elapsed-time label one second on ("00:59:59" -> "01:00:00").
std::string NextElapsedText(const std::string& shown);

// The six progress displays for a transfer that has moved `bytes` of a file the
// server said is `fileSize` bytes (-1: no size given).
struct TProgressFigures {
  long long receivedKB = 0;
  long long sizeKB = 0;       // the progress bar's maximum
  int percent = 0;
  double speed = 0;           // KB/s
  std::string remaining;      // empty: the label keeps its text
  std::string sizeText, downloadText, ratioText, speedText;
};
TProgressFigures ComputeProgress(long long bytes, long long fileSize, double elapsedSeconds);
// The size label before the transfer starts.
std::string SizeText(long long fileSize);

}  // namespace tarn
