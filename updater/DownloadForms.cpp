/*
 * Shows the two update windows, downloads a package on a worker thread and installs it as the
 * window closes. A click on Button1 runs the window's own checks on the GUI thread, reads the
 * package's seal and ends in StartWorker(). From then on the worker uses ftp and sends its figures
 * to the window as queued calls, because widgets belong to the GUI thread. The flags cancel_,
 * downloaded_ and finished_ pass between the two threads. Closing by any route leads to done(),
 * which stops the timers, joins the worker and, after a complete download, installs the package
 * and starts the main program.
 */
#include "updater/DownloadForms.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <chrono>

#include "framework/GridColumns.h"
#include "platform/Connection.h"
#include "platform/DataSet.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "updater/Install.h"

namespace tarn {

namespace fs = std::filesystem;

namespace {

// The form is as wide as its panel until the news shows; at 445 the browser gets the remaining
// 216.
constexpr int kPanelWidth = 229, kFormHeight = 307, kNewsWidth = 445;

// Caption, ":" and value label on one row; the caption is the value's buddy.
QLabel* AddFigureRow(QGridLayout* grid, int row, const char* caption, const char* start) {
  // The labels are made without a parent: addWidget() gives them to the widget the grid lies on,
  // which then owns them.
  auto* name = new QLabel(caption);
  auto* colon = new QLabel(":");
  auto* value = new QLabel(start);
  name->setBuddy(value);
  grid->addWidget(name, row, 0);
  grid->addWidget(colon, row, 1);
  grid->addWidget(value, row, 2);
  return value;
}

// Uses the current size, so it has to follow setFixedSize(): a form of 229 by 307 is put 114 left
// of and 153 above the centre. Without a screen the window stays where it is.
void CentreOnDesktop(QWidget* w) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    w->move(screen->availableGeometry().center() - QPoint(w->width() / 2, w->height() / 2));
}

}  // namespace

TFormDownloadBase::TFormDownloadBase(fs::path programFolder, TUpdateSettings settings, const char* caption,
                                     bool whiteText, bool backupBeforeInstall)
    : QDialog(nullptr, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      AppPath(std::move(programFolder)),
      settings_(std::move(settings)),
      backupBeforeInstall_(backupBeforeInstall) {
  setObjectName("FormDownload");
  setWindowTitle(caption);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  WebBrowser1 = new QTextBrowser(this);
  WebBrowser1->setObjectName("WebBrowser1");
  WebBrowser1->setVisible(false);
  row->addWidget(WebBrowser1, 1);

  auto* panel = new QWidget(this);
  panel->setObjectName("Picture");
  panel->setFixedWidth(kPanelWidth);
  // The panel stands for the decorative picture: a dark one under white text.
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, whiteText ? QColor(24, 52, 92) : QColor(226, 236, 248));
  palette.setColor(QPalette::WindowText, whiteText ? Qt::white : Qt::black);
  panel->setPalette(palette);
  row->addWidget(panel);

  auto* grid = new QGridLayout(panel);
  lblFileSize = AddFigureRow(grid, 0, "File Size", "0 KB");
  lblDownload = AddFigureRow(grid, 1, "Download", "0 KB");
  lblElapsed = AddFigureRow(grid, 2, "Elapsed Time", "00:00:00");
  lblRemaining = AddFigureRow(grid, 3, "Remaining Time", "00:00:00");
  lblSpeed = AddFigureRow(grid, 4, "Speed", "0.00 KB/s");
  ProgressBar1 = new QProgressBar(panel);
  ProgressBar1->setTextVisible(false);
  // A range of 0 to 0 would make Qt show a busy bar; 0 to 1 at 0 shows an empty one.
  ProgressBar1->setRange(0, 1);
  ProgressBar1->setValue(0);
  ProgressBar1->setAccessibleName("Progress");
  lblRatio = new QLabel("0 %", panel);
  MarkNotAFigure(lblRatio);  // the download's progress
  auto* progressCaption = new QLabel("Done", panel);
  progressCaption->setBuddy(lblRatio);
  grid->addWidget(ProgressBar1, 5, 0, 1, 3);
  grid->addWidget(progressCaption, 6, 0);
  grid->addWidget(lblRatio, 6, 2);
  Button1 = new QPushButton(caption, panel);
  Button1->setDefault(true);
  Button1->setFocus();
  grid->addWidget(Button1, 7, 0, 1, 3);
  grid->setRowStretch(8, 1);
  // The call is made at the click, when the derived window is fully built, so its own
  // Button1Click() runs.
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(kPanelWidth, kFormHeight);
  CentreOnDesktop(this);

  // The error code keeps a folder that cannot be made from throwing out of the constructor.
  std::error_code ec;
  fs::create_directories(ProgramPath(AppPath, "Update"), ec);
  // Held while the window is up: no main program starts on the folder meanwhile.
  quarrowLog_.Hold(QuarrowLogPath(AppPath));

  // The worker cannot close the window from its own thread, so it sets finished_ and this timer
  // looks at it. The install may thus start up to five seconds after the last byte.
  Timer1 = new QTimer(this);
  Timer1->setInterval(5000);
  connect(Timer1, &QTimer::timeout, this, [this] {
    if (finished_.load()) close();
  });
  Timer1->start();
  // Made here but started by Button1Click(). The label itself holds the count: each tick reads its
  // text and writes the next one, so anything else written there would upset the clock.
  Timer_Elapsed = new QTimer(this);
  Timer_Elapsed->setInterval(1000);
  connect(Timer_Elapsed, &QTimer::timeout, this,
          [this] { lblElapsed->setText(QString::fromStdString(NextElapsedText(lblElapsed->text().toStdString()))); });
}

// Destroying a std::thread that is still joinable ends the program, and the worker uses this
// object's members, so it must be over before they go. After done() there is nothing left to join.
TFormDownloadBase::~TFormDownloadBase() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

// The paths are stored before the thread starts because the worker reads them without a lock.
// Assigning over a thread not yet joined would end the program; the button, disabled beforehand,
// keeps a second click from getting here.
void TFormDownloadBase::StartWorker(const std::string& remotePath, const fs::path& localFile) {
  remotePath_ = remotePath;
  localFile_ = localFile;
  worker_ = std::thread([this] { Worker(); });
}

void TFormDownloadBase::Worker() {
  try {
    const long long size = ftp.Size(remotePath_);
    fileSize_ = size;
    // Shows the file's size before the first bytes arrive.
    const TProgressFigures start = ComputeProgress(0, size, 0);
    QMetaObject::invokeMethod(this, [this, start] { ShowFigures(start); }, Qt::QueuedConnection);
    const auto began = std::chrono::steady_clock::now();
    ftp.Retrieve(remotePath_, localFile_, [this, size, began](long long bytes) {
      if (cancel_.load()) return false;
      const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      const TProgressFigures f = ComputeProgress(bytes, size, elapsed);
      // The figures are copied into the call and the worker does not wait for it. Waiting would
      // deadlock with done(), which blocks the GUI thread in join().
      QMetaObject::invokeMethod(this, [this, f] { ShowFigures(f); }, Qt::QueuedConnection);
      return true;
    });
  } catch (const std::exception& e) {
    ftp.Quit();
    // A cancel means the window is already closing and waiting for this thread, so the broken
    // transfer is not reported as a failure.
    if (cancel_.load()) return;
    const std::string error = e.what();
    QMetaObject::invokeMethod(this, [this, error] { WorkerFailed(error); }, Qt::QueuedConnection);
    return;
  }
  ftp.Quit();
  // downloaded_ makes done() install the package, while finished_ lets Timer1 close the window.
  // Both stay false after an exception.
  downloaded_ = true;
  finished_ = true;
}

void TFormDownloadBase::WorkerFailed(const std::string& error) {
  // Queuing this call was the worker's last step, so the join is short.
  if (worker_.joinable()) worker_.join();
  // A package the server lacks or a broken transfer ends the window without a word; the log keeps why.
  outcome_ = "The update could not be downloaded (" + error + "): nothing is installed.";
  LogUpdate(AppPath, outcome_);
  close();
}

void TFormDownloadBase::ShowFigures(const TProgressFigures& f) {
  lblFileSize->setText(QString::fromStdString(f.sizeText));
  // The bar counts in kilobytes, which keeps large files within its int range: 512 of 2048 KB
  // fills a quarter. The received count is capped at the size.
  if (f.sizeKB > 0) {
    ProgressBar1->setRange(0, static_cast<int>(f.sizeKB));
    ProgressBar1->setValue(static_cast<int>(std::min(f.receivedKB, f.sizeKB)));
  } else {
    // Under a whole kilobyte (or no size given) the bar follows the share.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(f.percent);
  }
  lblDownload->setText(QString::fromStdString(f.downloadText));
  lblRatio->setText(QString::fromStdString(f.ratioText));
  // Empty means no estimate for now: the last one stays on the screen.
  if (!f.remaining.empty()) lblRemaining->setText(QString::fromStdString(f.remaining));
  lblSpeed->setText(QString::fromStdString(f.speedText));
}

void TFormDownloadBase::DisableButton() {
  Button1->setEnabled(false);
  // The keys stay with the window: Esc still closes it.
  setFocus();
}

// For failures before the worker starts, while ftp still belongs to the GUI thread. The connection
// is ended first, so it is not held open while the message waits for the user. downloaded_ is
// false, so the close installs nothing.
void TFormDownloadBase::EndWithFailure(const std::string& message) {
  ftp.Quit();
  outcome_ = message;
  LogUpdate(AppPath, message);
  ShowMessage(message);
  // Only a complete download starts the main program again: after a failure
  // the user starts it.
  close();
}

// Unlike EndWithFailure() this leaves the window open, with its button still disabled, for the
// user to close.
void TFormDownloadBase::StayWithError(const std::string& message) {
  ftp.Quit();
  outcome_ = message;
  LogUpdate(AppPath, message);
  MessageDlg(message, TMsgDlgType::mtError, mbOK);
}

void TFormDownloadBase::done(int result) {
  // The message box of a failed install runs an event loop in which the window can be closed
  // again. That second call goes straight to QDialog and does not install twice.
  if (closing_) return QDialog::done(result);
  closing_ = true;
  Timer1->stop();
  Timer_Elapsed->stop();
  // A close in mid-transfer sets cancel_, which the worker sees at its next progress call. If the
  // last bytes arrive in between, downloaded_ is read again after the join and the package is
  // still installed.
  if (!downloaded_.load()) cancel_ = true;
  if (worker_.joinable()) worker_.join();
  if (downloaded_.load()) {
    InstallDownloaded();
    // Runs whether or not the install was done; the complete download is what counts.
    StartMainProgram(AppPath);
  }
  quarrowLog_.Release();
  QDialog::done(result);
}

// Runs on the GUI thread after the join, so localFile_ and seal_ no longer change. A failure comes
// back as done false with a message, which is shown; after a success the message is just kept in
// outcome_.
void TFormDownloadBase::InstallDownloaded() {
  TInstallRequest request;
  request.programFolder = AppPath;
  request.package = localFile_;
  request.seal = seal_;
  request.publicKey = settings_.publicKey;
  request.backup = backupBeforeInstall_;
  const TInstallResult result = InstallPackage(request);
  installed_ = result.done;
  outcome_ = result.message;
  if (!result.done) ShowMessage(result.message);
}

// ---- the release ----------------------------------------------------------

TFormAutoDownload::TFormAutoDownload(fs::path programFolder, TUpdateSettings settings)
    : TFormDownloadBase(std::move(programFolder), std::move(settings), "Download Update", false, true) {
  setObjectName("FormAutoDownload");
}

std::string TFormAutoDownload::RemoteFile(const std::string& name) const {
  return settings_.releaseFolder + "/" + name;
}

// False means the window has already been ended with a message, so the caller must simply return.
// True with versionFetched false means that the server had no version file or an empty one.
bool TFormAutoDownload::FetchReleaseFiles(bool& versionFetched) {
  versionFetched = false;
  try {
    for (const char* name : {kVersionFile, kNewsFile, kWhatsNewFile}) {
      if (ftp.Size(RemoteFile(name)) <= 0) continue;
      ftp.Retrieve(RemoteFile(name), ProgramPath(AppPath, name));
      // Compared as strings, since == on two char pointers would compare addresses.
      if (std::string(name) == kVersionFile) versionFetched = true;
    }
    return true;
  } catch (const std::exception& e) {
    std::error_code ec;
    // A transfer that broke off may have left part of the file.
    fs::remove(ProgramPath(AppPath, kVersionFile), ec);
    EndWithFailure(e.what());
    return false;
  }
}

void TFormAutoDownload::Button1Click() {
  // Checked before the button is disabled, so the user can close the other programs and click
  // again.
  if (CountRunningInstances(AppPath) > 0) {
    MessageDlg(kCloseAllText, TMsgDlgType::mtWarning, mbOK);
    return;
  }
  DisableButton();
  if (const std::string error = UpdateServerRefusal(ftp, settings_); !error.empty()) return EndWithFailure(error);
  double installed = 0;
  try {
    TConnection system;
    system.Open(ProgramPath(AppPath, "TarnBilling.mdf"), true);
    installed = ValueToDouble(system.Scalar("SELECT Version FROM mst_Setup"));
  } catch (const std::exception& e) {
    return EndWithFailure(e.what());
  }
  Timer_Elapsed->start();
  const fs::path versionFile = ProgramPath(AppPath, kVersionFile);
  std::error_code ec;
  // A copy left from an earlier run must not be read as the server's present version.
  fs::remove(versionFile, ec);
  bool listed = false;
  try {
    listed = !ftp.List(RemoteFile(kVersionFile)).empty();
  } catch (const std::exception& e) {
    return StayWithError(e.what());
  }
  bool versionFetched = false;
  if (listed && !FetchReleaseFiles(versionFetched)) return;
  if (!listed || !versionFetched) {
    ftp.Quit();
    ShowMessage(UploadingText());
    close();
    return;
  }
  // Read before the file is removed below; done() hands the seal to the install much later.
  seal_ = ReadSeal(versionFile, kReleasePackage);
  // The version as the file writes it, with "." whatever the locale; 0 when missing.
  const double released = QString::fromStdString(seal_.version).toDouble();
  fs::remove(versionFile, ec);
  if (CompareVersions(released, installed) == TVersionStep::AskSame) {
    // The connection is not kept while the question waits for an answer, which is why it is made
    // anew after an OK.
    ftp.Quit();
    if (MessageDlg(kAlreadyUpdatedText, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) {
      close();
      return;
    }
    if (const std::string error = UpdateServerRefusal(ftp, settings_); !error.empty()) return StayWithError(error);
  }
  // Comes before the download so that the news can be read while it runs.
  ShowNews();
  StartWorker(RemoteFile(kReleasePackage), ProgramPath(AppPath, std::string("Update/") + kReleasePackage));
}

void TFormAutoDownload::ShowNews() {
  WebBrowser1->setVisible(true);
  setFixedSize(kNewsWidth, kFormHeight);
  // The form has just grown from 229 to 445 wide, so its old place is no longer the centre.
  CentreOnDesktop(this);
  const fs::path news = ProgramPath(AppPath, kNewsFile);
  std::error_code ec;
  if (fs::exists(news, ec))
    WebBrowser1->setSource(QUrl::fromLocalFile(QString::fromStdString(news.string())));
  else  // the browser's own page for a missing file
    WebBrowser1->setHtml("<p>The news page is not available.</p>");
}

// ---- one package ----------------------------------------------------------

TFormSingleDownload::TFormSingleDownload(fs::path programFolder, TUpdateSettings settings, TSinglePackage package)
    : TFormDownloadBase(std::move(programFolder), std::move(settings), "Download Utility", true, false), package_(package) {
  setObjectName("FormSingleDownload");
}

void TFormSingleDownload::Button1Click() {
  if (CountRunningInstances(AppPath) > 0) {
    MessageDlg(kCloseAllSingleText, TMsgDlgType::mtWarning, mbOK);
    return;
  }
  // Decided before any connection is made. The window closes with its reason in outcome_.
  if (!package_.forThisPlatform) {
    outcome_ = NotForThisPlatformText(package_);
    ShowMessage(outcome_);
    close();
    return;
  }
  DisableButton();
  if (const std::string error = UpdateServerRefusal(ftp, settings_); !error.empty()) {
    // The user is shown a general text, so the real reason is logged here; EndWithFailure() then
    // logs the general one as well.
    LogUpdate(AppPath, error);
    return EndWithFailure(kConnectionFailedText);
  }
  const std::string remote = settings_.packageFolder + "/" + package_.remoteName;
  const fs::path local = ProgramPath(AppPath, std::string("Update/") + package_.localName);
  // The seal lies beside the package under the same name: Update/a.zip has Update/a.zip.sig.
  const fs::path sealFile = fs::path(local.string() + ".sig");
  try {
    if (ftp.Size(remote + ".sig") > 0) ftp.Retrieve(remote + ".sig", sealFile);
  } catch (const std::exception& e) {
    return EndWithFailure(e.what());
  }
  // The seal is looked up by the bare file name: a remote name of tools/a.zip is asked for as
  // a.zip.
  seal_ = ReadSeal(sealFile, fs::path(package_.remoteName).filename().string());
  std::error_code ec;
  fs::remove(sealFile, ec);
  Timer_Elapsed->start();
  // From here the worker has ftp to itself; the GUI thread must not use it until the thread is
  // joined.
  StartWorker(remote, local);
}

}  // namespace tarn
