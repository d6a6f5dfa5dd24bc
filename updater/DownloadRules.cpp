/*
 * Works out what the download windows show and decide: which package a command word names, whether
 * a release is fetched at once or asked about, and the texts for size, share, speed and time.
 * Nothing is kept between calls; the running clock lives in the label text that NextElapsedText
 * reads and returns one second on.
 */
#include "updater/DownloadRules.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "framework/DisplayFormat.h"

namespace tarn {

namespace {

constexpr std::array<TSinglePackage, 5> kPackages = {{
    {"UPDATE01", "Update01.7z", "Update01.7z", "the PDF signer TarnAudit.jar", true},
    {"UPDATE02", "Support/AmmyyAdmin.zip", "Update02.zip", "the remote-support tool AmmyyAdmin", false},
    {"UPDATE03", "Support/Supremo.zip", "Update03.zip", "the remote-support tool Supremo", false},
    {"UPDATE04", "Support/ShowMyPC.zip", "Update04.zip", "the remote-support tool ShowMyPC", false},
    {"UPDATE05", "Support/TeamViewer_Setup_en.zip", "Update05.zip", "the remote-support tool TeamViewer", false},
}};

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Reads two digits at a fixed place and gives 0 if the text is too short or holds something else,
// so an empty clock label counts on to 00:00:01.
int Digits(const std::string& text, size_t from) {
  if (text.size() < from + 2) return 0;
  const char a = text[from], b = text[from + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
  return (a - '0') * 10 + (b - '0');
}

constexpr TFormat kSpeed{.figure = TFigure::Rate, .picture = "0.00", .suffix = " KB/s"};

}  // namespace

std::string UploadingText() {
  return "Administrative Uploading New Update Files On System\n\rRequest To Run Download Update After Some Time Again";
}

std::optional<TSinglePackage> SinglePackageOf(const std::string& word) {
  // The word has to match exactly, upper case included.
  for (const auto& p : kPackages)
    if (word == p.word) return p;
  return std::nullopt;
}

std::string NotForThisPlatformText(const TSinglePackage& package) {
  return "Download of " + std::string(package.what) +
         " is not available for this platform: it is a program for Windows.";
}

TVersionStep CompareVersions(double serverVersion, double installedVersion) {
  // The server's release is the one to run: a lower one is installed as a higher one is.
  return serverVersion == installedVersion ? TVersionStep::AskSame : TVersionStep::Download;
}

std::string SecondsToHms(long long seconds) {
  // Whole hours come off first, then minutes: 3725 gives h = 1, m = 62 - 60 = 2 and s = 3725 -
  // 3600 - 120 = 5.
  const long long h = seconds / 3600;
  const long long m = seconds / 60 - 60 * h;
  const long long s = seconds - 3600 * h - 60 * m;
  return std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
}

std::string NextElapsedText(const std::string& shown) {
  int h = Digits(shown, 0), m = Digits(shown, 3), s = Digits(shown, 6) + 1;
  // Seconds carry before minutes, so that 00:59:59 passes through 60 minutes and becomes 01:00:00.
  if (s == 60) {
    s = 0;
    ++m;
  }
  if (m == 60) {
    m = 0;
    ++h;
  }
  return Two(h) + ":" + Two(m) + ":" + Two(s);
}

std::string SizeText(long long fileSize) { return std::to_string(fileSize > 0 ? fileSize / 1024 : 0) + " KB"; }

// For 1536000 of 3072000 bytes after 10 seconds: 1500 of 3000 KB, 50 %, 150 KB/s, and 1500 KB left
// at that speed make 0:0:10.
TProgressFigures ComputeProgress(long long bytes, long long fileSize, double elapsedSeconds) {
  TProgressFigures f;
  f.receivedKB = bytes / 1024;
  f.sizeKB = fileSize > 0 ? fileSize / 1024 : 0;
  // The share of the whole kilobytes; a package under 1 KB has none to divide
  // by and takes the share of its bytes; a server that gives no size leaves it at 0.
  if (f.sizeKB > 0) f.percent = static_cast<int>(std::min<long long>(100, f.receivedKB * 100 / f.sizeKB));
  else if (fileSize > 0) f.percent = static_cast<int>(std::min<long long>(100, bytes * 100 / fileSize));
  if (elapsedSeconds > 0) f.speed = (static_cast<double>(bytes) / 1024.0) / elapsedSeconds;
  // Without a speed there is nothing to divide by, and an unknown size of -1 is below any byte
  // count; in both cases the remaining time stays empty.
  if (f.speed > 0 && fileSize >= bytes) {
    const double left = (static_cast<double>(fileSize - bytes) / 1024.0) / f.speed;
    f.remaining = SecondsToHms(static_cast<long long>(std::nearbyint(left)));
  }
  f.sizeText = SizeText(fileSize);
  f.downloadText = std::to_string(f.receivedKB) + " KB";
  f.ratioText = std::to_string(f.percent) + " %";
  f.speedText = DisplayFigure(f.speed, kSpeed, TShownIn::Screen);
  return f;
}

}  // namespace tarn
