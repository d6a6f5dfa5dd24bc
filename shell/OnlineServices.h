#pragma once
// The main window's work in the background: the log-out request poll, the
// once-a-run check for a new release, the once-a-day news fetch with the
// contact file's upload, and the news switch.
#include <QObject>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <string>

#include "updater/FtpClient.h"

namespace tarn {

class TStartUp;

extern const char* const kUpdateFilesMissing;  // the server has no version file now

enum class TVersionOutcome { Same, Differs, Missing, Failed };
struct TServerVersion {
  TVersionOutcome outcome = TVersionOutcome::Failed;
  double version = 0;
  std::string date;
  std::string failure;  // why it failed
};
// On a connected client: the version file of the release folder (and the news
// and release notes beside it) fetched into the program folder, read, and its
// copy removed; compared with the local version, three decimals. The
// connection is closed.
TServerVersion FetchServerVersion(TFtpClient& ftp, const std::string& releaseFolder, const std::string& localVersion);
// "New version 4.052 realese on 01-Jan-2027"
std::string ReminderHeader(double version, const std::string& date);
// The check with its wait dialog and, on a different version, the update reminder.
void CheckNewVersion();

// On a connected client: the news, the release notes and the version file
// when the server has them, then the contact file appended to the server's
// file of this installation. The reason of a failure, empty when done; the
// connection is closed.
std::string FetchNewsAndSendContact(TFtpClient& ftp, const std::string& releaseFolder, const std::string& customerID,
                                    const std::string& version);
// Once a day (Setup.ini NewsDate): the fetch, then the news shown.
void FetchNews();
// Setup.ini News: anything but "Disable" (absent too) means on.
bool NewsEnabled();

class TOnlineTimers : public QObject {
  Q_OBJECT
 public:
  explicit TOnlineTimers(QObject* parent = nullptr);

  // Every interval: a log-out request for this computer and user ends the program.
  void StartLogOutPoll(TStartUp& startUp, int intervalMs = 20000);
  // The first showing of the main window: the version check and, when the news are on, their fetch.
  void StartOnFirstActivate(QPushButton* newsButton, int intervalMs = 50 * 60 * 1000);
  // The news switch; newsPanel shows or hides with it.
  void btnNewsClick(QPushButton* newsButton, QWidget* newsPanel);

  QTimer Timer1, TimerVersionCheck, TimerNews;
};

// The request file an administrator places to end this user's program on this computer.
std::filesystem::path LogOutRequestFile();

}  // namespace tarn
