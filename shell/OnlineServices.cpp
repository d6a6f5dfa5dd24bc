#include "shell/OnlineServices.h"

#include <QDate>
#include <QUrl>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "framework/FormRegistry.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/WaitMessageForm.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "shell/FtpModule.h"
#include "shell/InformationForms.h"
#include "shell/MainActions.h"
#include "shell/MainFormState.h"
#include "shell/StartUp.h"

namespace tarn {

namespace fs = std::filesystem;

// Its two lines as they stand, in one box.
const char* const kUpdateFilesMissing =
    "Administrative Uploading New Update Files On System\n\rRequest To Run Download Update After Some Time Again";

namespace {

std::string Today() { return QDate::currentDate().toString("yyyyMMdd").toStdString(); }
TIniFile SetupIni() { return TIniFile(ProgramPath(AppFolder, "Setup.ini")); }
std::string Remote(const std::string& folder, const std::string& name) {
  return (folder.empty() || folder.back() != '/' ? folder + "/" : folder) + name;
}
fs::path Local(const std::string& name) { return ProgramPath(AppFolder, name); }
// A refusal in the timers' work, told as their other failures are.
std::function<void(const std::string&)> OnlineFailure(const char* what) {
  return [what](const std::string& reason) { LogOnlineFailure(what, reason); };
}

// The files the server keeps beside the version file, fetched when it has them.
void FetchWhenThere(TFtpClient& ftp, const std::string& folder, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (ftp.Size(Remote(folder, name)) > 0) ftp.Retrieve(Remote(folder, name), Local(name));
}

std::string VersionKeyText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

// A failure to reach the update server is told in a box, from the timers as
// from the user's own actions; only an installation that names no server at
// all (nothing to reach) has it written on standard error, under the work's name.
std::string UnsetServerWork(const TUpdateSettings& settings, const char* work) {
  return settings.server.host.empty() ? work : "";
}

std::string SetupText(const char* column) {
  return ValueToString(MainConnections().Conn.Scalar(std::string("SELECT ") + column +
                                                     " FROM mst_Setup ORDER BY SetupID LIMIT 1"));
}

}  // namespace

TServerVersion FetchServerVersion(TFtpClient& ftp, const std::string& folder, const std::string& localVersion) {
  TServerVersion result;
  const fs::path versionLog = Local("Version.log");
  std::error_code ec;
  fs::remove(versionLog, ec);
  try {
    if (ftp.List(Remote(folder, "Version.log")).empty()) {
      ftp.Quit();
      result.outcome = TVersionOutcome::Missing;
      return result;
    }
    ftp.Retrieve(Remote(folder, "Version.log"), versionLog);
    FetchWhenThere(ftp, folder, {"News.html", "WhatsNew.txt"});
    if (!fs::exists(Local("marquee.js"), ec))
      for (const char* script : {"marquee.js", "marquee.min.js"}) ftp.Retrieve(Remote(folder, script), Local(script));
  } catch (const EFtpError& e) {
    ftp.Quit();
    fs::remove(versionLog, ec);
    result.failure = e.what();
    return result;
  }
  ftp.Quit();
  {
    TIniFile log(versionLog);
    try {
      result.version = std::stod(log.ReadString("TarnBilling", "Version", "0"));
    } catch (const std::logic_error&) {
      result.version = 0;
    }
    result.date = log.ReadString("TarnBilling", "Date", "");
  }
  fs::remove(versionLog, ec);
  // Any difference is offered, an older release too: the server's is the one to have.
  result.outcome = result.version > 0 && VersionKeyText(result.version) != localVersion ? TVersionOutcome::Differs
                                                                                         : TVersionOutcome::Same;
  return result;
}

std::string ReminderHeader(double version, const std::string& date) {
  std::ostringstream shortest;
  shortest << version;
  return "New version " + shortest.str() + " realese on " + date;
}

void CheckNewVersion() {
  const TUpdateSettings settings = LoadFtpSettings();
  if (!IsThisComputer(settings.server.host) && !IsInternetConnected()) return;
  SettingsWritten([] { SetupIni().WriteString("Setup", "UpdDate", Today()); }, OnlineFailure("the version check"));
  TFormWaitMessage wait(FormMainWidget());
  wait.ShowNow();
  TFtpClient ftp;
  if (!ConnectUpdateServer(ftp, settings, UnsetServerWork(settings, "the version check"))) return;
  const TServerVersion server = FetchServerVersion(ftp, settings.releaseFolder, SystemFileVersionText());
  wait.close();
  switch (server.outcome) {
    case TVersionOutcome::Missing:
      ShowMessage(kUpdateFilesMissing);
      break;
    case TVersionOutcome::Failed:
      LogOnlineFailure("the version check", server.failure);
      break;
    case TVersionOutcome::Differs: {
      TFormUpdateReminder reminder(FormMainWidget());
      reminder.lblHeader->setText(QString::fromStdString(ReminderHeader(server.version, server.date)));
      reminder.WebBrowser1->setSource(QUrl::fromLocalFile(QString::fromStdString(Local("news.html").string())));
      reminder.ShowModal();
      break;
    }
    case TVersionOutcome::Same:
      break;
  }
}

std::string FetchNewsAndSendContact(TFtpClient& ftp, const std::string& folder, const std::string& customerID,
                                    const std::string& version) {
  std::string failure;
  try {
    FetchWhenThere(ftp, folder, {"News.html", "WhatsNew.txt", "Version.log"});
    std::ifstream key(Local("Product.key"), std::ios::binary);
    if (!key.is_open()) throw EFtpError("The contact file " + Local("Product.key").string() + " cannot be read");
    std::stringstream content;
    content << key.rdbuf();
    ftp.Append(Remote(folder, "Version/" + customerID + "_" + version + ".ini"), content.str());
  } catch (const EFtpError& e) {
    failure = e.what();
  }
  ftp.Quit();
  return failure;
}

bool NewsEnabled() {
  return SetupIni().ReadString("Setup", "News", "") != "Disable";
}

void FetchNews() {
  const TUpdateSettings settings = LoadFtpSettings();
  if (!IsThisComputer(settings.server.host) && !IsInternetConnected()) return;
  if (SetupIni().ReadString("Setup", "NewsDate", "") == Today()) return;
  SettingsWritten([] { SetupIni().WriteString("Setup", "NewsDate", Today()); }, OnlineFailure("the news fetch"));
  TFormWaitMessage wait(FormMainWidget());
  wait.ShowNow();
  TFtpClient ftp;
  if (!ConnectUpdateServer(ftp, settings, UnsetServerWork(settings, "the news fetch"))) return;
  const std::string failure =
      FetchNewsAndSendContact(ftp, settings.releaseFolder, SetupText("CustomerID"), SetupText("Version"));
  wait.close();
  if (!failure.empty()) {
    LogOnlineFailure("the news fetch", failure);
    return;
  }
  std::error_code ec;
  if (fs::exists(Local("News.html"), ec)) {
    MainFormState().newsFile = Local("News.html").string();
    MainFormState().Changed();
  }
}

fs::path LogOutRequestFile() {
  return Local(ComputerName() + "_" + std::to_string(CurrentUserID) + ".DAT");
}

TOnlineTimers::TOnlineTimers(QObject* parent) : QObject(parent) {
  for (QTimer* t : {&Timer1, &TimerVersionCheck, &TimerNews}) t->setParent(this);
  connect(&TimerVersionCheck, &QTimer::timeout, this, [this] {
    TimerVersionCheck.stop();
    CheckNewVersion();
  });
  connect(&TimerNews, &QTimer::timeout, this, [this] {
    TimerNews.stop();
    FetchNews();
  });
}

void TOnlineTimers::StartLogOutPoll(TStartUp& startUp, int intervalMs) {
  Timer1.disconnect(this);
  connect(&Timer1, &QTimer::timeout, this, [this, &startUp] {
    std::error_code ec;
    if (!fs::exists(LogOutRequestFile(), ec)) return;
    Timer1.stop();
    fs::remove(LogOutRequestFile(), ec);
    startUp.ReleaseUserMarker(true);
  });
  Timer1.start(intervalMs);
}

namespace {
const char* const kDisableAlert = "Disable Alert";
const char* const kEnableAlert = "Enable Alert";
}  // namespace

void TOnlineTimers::StartOnFirstActivate(QPushButton* newsButton, int intervalMs) {
  TimerVersionCheck.start(intervalMs);
  const bool on = NewsEnabled();
  if (newsButton) newsButton->setText(on ? kDisableAlert : kEnableAlert);
  if (on) TimerNews.start(intervalMs);
}

void TOnlineTimers::btnNewsClick(QPushButton* newsButton, QWidget* newsPanel) {
  TIniFile setup = SetupIni();
  auto keep = [&setup](const char* news) { SettingsWritten([&] { setup.WriteString("Setup", "News", news); }); };
  if (setup.ReadString("Setup", "News", "").empty()) keep("Enable");
  if (newsButton->text() == kDisableAlert) {
    // The question's lines as they stand.
    if (MessageDlg("* ONLY RUN ONCE IN A DAY *\n\rThis function download 1 kb data from our server once in a day\n\r"
                   "and than full day offline data display on screen hence we suggests you\n\r"
                   "to don't disable this function. Do you still want to disable ?",
                   TMsgDlgType::mtConfirmation, mbYesNo) == mrYes) {
      newsButton->setText(kEnableAlert);
      keep("Disable");
    }
  } else {
    newsButton->setText(kDisableAlert);
    keep("Enable");
  }
  if (setup.ReadString("Setup", "News", "") == "Enable") {
    TimerNews.start(10 * 60 * 1000);
    if (newsPanel) newsPanel->show();
  } else if (newsPanel) {
    newsPanel->hide();
  }
}

}  // namespace tarn
