#pragma once
// The two download windows of the updater: the release (TFormAutoDownload) and
// one named package (TFormSingleDownload). Both check that no main program
// runs on the folder, connect to the update server, fetch the package on a
// worker thread that hands its progress figures to the window, and on closing
// after a complete download install it and start the main program again.
#include <QDialog>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "platform/MarkerFile.h"
#include "updater/DownloadRules.h"
#include "updater/FtpClient.h"
#include "updater/PackageSeal.h"
#include "updater/UpdateSettings.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTextBrowser;
class QTimer;

namespace tarn {

class TFormDownloadBase : public QDialog {
  Q_OBJECT
 public:
  ~TFormDownloadBase() override;

  QPushButton* Button1 = nullptr;
  QLabel *lblFileSize = nullptr, *lblDownload = nullptr, *lblElapsed = nullptr, *lblRemaining = nullptr,
         *lblSpeed = nullptr, *lblRatio = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QTimer *Timer1 = nullptr, *Timer_Elapsed = nullptr;
  QTextBrowser* WebBrowser1 = nullptr;  // only the release window shows one

  bool Downloaded() const { return downloaded_.load(); }
  bool Finished() const { return finished_.load(); }
  // The update ended on this window: installed, or why not.
  bool Installed() const { return installed_; }
  const std::string& Outcome() const { return outcome_; }
  void done(int result) override;

 protected:
  TFormDownloadBase(std::filesystem::path programFolder, TUpdateSettings settings, const char* caption,
                    bool whiteText, bool backupBeforeInstall);
  // The click's own steps up to the start of the worker.
  virtual void Button1Click() = 0;

  // Starts the worker on the remote path into the local file.
  void StartWorker(const std::string& remotePath, const std::filesystem::path& localFile);
  // An end with nothing installed after the user asked for the update:
  // reported, logged, the main program started again on its old files.
  void EndWithFailure(const std::string& message);
  // A failure the window waits out: the error box, then the window stays
  // open with its button disabled until the user closes it; nothing is
  // installed.
  void StayWithError(const std::string& message);
  void ShowFigures(const TProgressFigures& figures);
  void DisableButton();

  std::filesystem::path AppPath;
  TUpdateSettings settings_;
  TFtpClient ftp;
  std::string remotePath_;
  std::filesystem::path localFile_;
  TPackageSeal seal_;  // the published digest and signature of the package
  bool installed_ = false;
  std::string outcome_;

 private:
  // The install after a complete download, when the window closes.
  void InstallDownloaded();
  void Worker();
  void WorkerFailed(const std::string& error);
  std::atomic<bool> finished_{false}, downloaded_{false}, cancel_{false};
  std::atomic<long long> fileSize_{-1};
  std::thread worker_;
  THeldFile quarrowLog_;
  bool backupBeforeInstall_;
  bool closing_ = false;
};

class TFormAutoDownload : public TFormDownloadBase {
  Q_OBJECT
 public:
  TFormAutoDownload(std::filesystem::path programFolder, TUpdateSettings settings);

 protected:
  void Button1Click() override;

 private:
  std::string RemoteFile(const std::string& name) const;
  bool FetchReleaseFiles(bool& versionFetched);
  void ShowNews();
};

class TFormSingleDownload : public TFormDownloadBase {
  Q_OBJECT
 public:
  TFormSingleDownload(std::filesystem::path programFolder, TUpdateSettings settings, TSinglePackage package);

 protected:
  void Button1Click() override;

 private:
  TSinglePackage package_;
};

}  // namespace tarn
