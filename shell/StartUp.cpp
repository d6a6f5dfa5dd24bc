#include "shell/StartUp.h"

#include <QDate>

#include <iostream>

#include "data/Backups.h"
#include "data/SystemDatabase.h"
#include "data/UpdateStructureUnit.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/UserLogin.h"
#include "platform/Application.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/SystemInfo.h"
#include "shell/LoginForm.h"
#include "shell/MainFormActions.h"
#include "shell/MainFormState.h"
#include "shell/MobileNoForm.h"
#include "shell/SelectFirmForm.h"
#include "shell/SupportMailForm.h"
#include "updater/Install.h"
#include "updater/Quarrow.h"

namespace tarn {
namespace fs = std::filesystem;

namespace {



TValue SetupValue(const std::string& column) {
  return MainConnections().Conn.Scalar("SELECT " + column + " FROM mst_Setup ORDER BY SetupID LIMIT 1");
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

// "20190206" → "06/02/2019"; an empty date becomes "//".
std::string SlashedDate(const std::string& yyyymmdd) {
  auto part = [&](size_t from, size_t count) { return from < yyyymmdd.size() ? yyyymmdd.substr(from, count) : ""; };
  return part(6, 2) + "/" + part(4, 2) + "/" + part(0, 4);
}

}  // namespace

void StartUpLog(const std::string& line) { std::cerr << "TarnBilling: " << line << std::endl; }

std::string SystemFileVersionText() { return VersionKey(ReadSchemaVersion(MainConnections().Conn)); }

TStartUp::TStartUp(fs::path programFolder, fs::path programsFolder, QWidget* owner)
    : folder_(std::move(programFolder)), programs_(std::move(programsFolder)), owner_(owner) {}

void TStartUp::PrepareProgramFolder() {
  AppFolder = WithTrailingSeparator(folder_);
  LastIniPath = ProgramPath(AppFolder, "INI/" + ComputerName() + "_Last.Ini").string();
  std::error_code ec;
  const auto seed = folder_ / "Last.ini";
  if (!Exists(LastIniPath) && Exists(seed)) {
    fs::create_directories(fs::path(LastIniPath).parent_path(), ec);
    fs::copy_file(seed, LastIniPath, ec);
  }
  if (Exists(folder_ / "Kestrum.exe")) fs::remove(folder_ / "Kestrum.exe", ec);
  for (const char* sub : {"Report", "Backup", "INI", "DAT", "Image", "Update", "Data", "CustomReport"})
    fs::create_directories(ProgramPath(AppFolder, sub), ec);
}

std::string TStartUp::MissingFilesText() const {
  std::string missing;
  if (ArchiverProgram().empty()) missing += "TarnZip.exe\n\r";
  if (!Exists(ProgramPath(AppFolder, "TarnTemp.mdf"))) missing += "TarnTemp.mdf\n\r";
  if (missing.empty()) return "";
  return "Some functions may not work for missing below files\n\n" + missing + "\n\rPlease contact your dealer";
}

void TStartUp::ReadTaxMode() {
  const std::string mode = TIniFile(ProgramPath(AppFolder, "Setup.ini")).ReadString("Setup", "Mode", "GST");
  if (mode == "GST" || mode == "VAT" || mode == "NONE")
    ExecuteTaxModeAction(mode);
  else
    TaxMode = "GST";
  SetTaxModeImages();
}

bool TStartUp::OpenSystemFiles() {
  try {
    TSystemFilesResult files = tarn::OpenSystemFiles(folder_, MainConnections());
    OldVersion = files.chain.before;
    Version = files.chain.after;
    FreshSystemFile = files.fresh;
    VersionText = Version;
    // The program ends after either, but the daily backup is made first.
    if (!files.scratchFailure.empty()) {
      ShowMessage(files.scratchFailure);
      failed = true;
      RequestTerminate(kExitAfterError);
    } else if (files.restartAsked) {
      ShowMessage("Changes in Database, Please Restart Application");
      RequestTerminate();
    }
    return true;
  } catch (const std::exception& e) {
    EndAfterError(e.what());
    return false;
  }
}

void TStartUp::UnpackHelperArchives() {
  // The remote-support tools and the .NET installer arrive as archives too;
  // they are Windows programs and stay packed.
  for (const char* name : {"Quarrow.7z", "txm.7z"}) {
    const fs::path archive = folder_ / name;
    if (!Exists(archive)) continue;
    // Checked as the updater checks a package: an entry that would leave the
    // program folder refuses the archive, and nothing of it is unpacked. Unpacked
    // or not, the archive is deleted: the next start would only fail on it again.
    const TInstallResult unpacked = UnpackPackage(archive, folder_);
    std::error_code ec;
    const bool removed = fs::remove(archive, ec);
    if (unpacked.done && removed) continue;
    std::string told = name;
    if (!unpacked.done) told += " was not unpacked: " + unpacked.message;
    if (!removed) told += std::string(unpacked.done ? " was unpacked, but" : ";") + " it cannot be deleted (" + ec.message() + ")";
    StartUpLog(told);
  }
  OfferOfflineUpdate();
}

void TStartUp::OfferOfflineUpdate() {
  const fs::path package = OfflinePackageOf(folder_, LoadFtpSettings(), false);
  if (!Exists(package)) return;
  if (MessageDlg("Update file found, Would you like to update offline", TMsgDlgType::mtConfirmation, mbOKCancel) !=
      mrOk) {
    std::error_code ec;
    fs::remove(package, ec);
    fs::remove(SealFileOf(package), ec);
    return;
  }
  const fs::path updater = programs_ / ExecutableName("Quarrow");
  if (!StartDetached({updater.string(), "OFFLINEUPDATE"})) {
    ShowMessage("The updater " + updater.string() + " cannot be started.");
    return;
  }
  RequestTerminate();
}

void TStartUp::EndAfterError(const std::string& error) {
  ShowMessage(error);
  failed = true;
  RequestTerminate(kExitAfterError);
}

void TStartUp::DailyBackup() {
  if (!IsLocalDrive()) return;
  TConnection& conn = MainConnections().Conn;
  const QDate today = QDate::currentDate();
  const TValue storedDays = SetupValue("BackupDays");
  const bool noDays = ValueToString(storedDays).empty();  // null or blank
  const long long days = noDays ? 0 : ValueToInteger(storedDays);
  const std::string backupPath = ValueToString(SetupValue("BackupPath"));
  const std::string lastBackup = ValueToString(SetupValue("BackupDate"));
  if (today.addDays(-days).toString("yyyyMMdd").toStdString() < lastBackup) return;

  const std::string name = "TarnBilling_" + today.toString("ddMMyyyy").toStdString() + ".7z";
  fs::path archive;
  // Days of 0 with a path is a backup at every start, into that path.
  if (noDays || backupPath.empty()) {
    archive = ProgramPath(AppFolder, "Backup") / name;
  } else {
    std::string folder = backupPath;
    for (char& c : folder)
      if (c == '\\') c = '/';
    archive = fs::path(WithTrailingSeparator(folder)) / name;
  }

  if (!Exists(archive)) {
    // The databases are copied while they stay open: the archive is
    // consistent even while other computers work in the folder.
    const TBackupResult made = MakeFullBackup(AppFolder, archive.parent_path(), today);
    // A backup that was not made is said, and tried again at the next start.
    if (!made.done) {
      ShowMessage("Daily backup not taken, " + archive.string() + " could not be written: " + made.error);
      return;
    }
  }
  try {
    conn.Execute("UPDATE mst_Setup SET BackupDate=:d",
                 {{":d", TValue{today.toString("yyyyMMdd").toStdString()}}});
  } catch (const EDatabaseError& e) {
    // The backup stands; without its date it is only made again at the next start.
    ShowMessage(std::string("The date of the daily backup was not stored: ") + e.what());
  }
}

bool TStartUp::Login() {
  bool loggedIn = false;
  try {
    if (LoginRequired(MainConnections().Conn)) {
      TFormLogin login(owner_);
      login.ShowModal();
      loggedIn = login.IsLoggedIn;
    } else {
      SetBuiltInAdministrator();
      loggedIn = true;
    }
  } catch (const std::exception& e) {
    ShowMessage(e.what());
    failed = true;
    RequestTerminate();
    return false;
  }
  if (!loggedIn) RequestTerminate();
  return loggedIn;
}

void TStartUp::ApplyUserSettings() {
  UserIniPath = ProgramPath(AppFolder, "INI/" + std::to_string(CurrentUserID) + ".INI").string();
  CurrentSkinName = TIniFile(UserIniPath).ReadString("Settings", "SkinName", "");
  if (!CurrentSkinName.empty()) {
    MainFormState().lookAndFeelSkin = CurrentSkinName;
    MainFormState().Changed();
  }
  ApplyUserActionRights();
}

void TStartUp::HoldUserMarker() {
  if (IsSuperUser || IsAdminUser) return;
  const std::string computer = ComputerName();
  const std::string user = std::to_string(CurrentUserID);
  // Only this user's own stale marker on this computer is cleared: the other
  // files of DAT belong to the users working meanwhile.
  DeleteFilesByMask(ProgramPath(AppFolder, "DAT"), computer + "." + user);
  TryDeleteFile(folder_ / (computer + "_" + user + ".DAT"));
  userMarkerPath_ = ProgramPath(AppFolder, "DAT") / (computer + "." + user);
  if (!userMarker_.Hold(userMarkerPath_)) userMarkerPath_.clear();
}

void TStartUp::ReleaseUserMarker(bool endProgram) {
  if (!userMarkerPath_.empty()) {
    userMarker_.Release();
    std::error_code ec;
    fs::remove(userMarkerPath_, ec);
    userMarkerPath_.clear();
  }
  if (endProgram) RequestTerminate();
}

void TStartUp::ContactDetails() {
  TIniFile product(ProgramPath(AppFolder, "Product.key"));
  std::string mobile = product.ReadString("UserInfo", "Mobile", "");
  std::string name = product.ReadString("UserInfo", "Name", "");
  std::string email = product.ReadString("UserInfo", "Email", "");
  bool asked = false;
  product.WriteString("UserInfo", "Product", "Tarn-Billing");
  product.WriteString("UserInfo", "Version", VersionText);
  TConnection& conn = MainConnections().Conn;
  if (ValueToString(SetupValue("CustomerID")).empty())
    conn.Execute("UPDATE mst_Setup SET CustomerID=:id", {{":id", TValue{mobile}}});
  if (TrimSpaces(mobile).empty() || TrimSpaces(name).empty() || TrimSpaces(email).empty()) {
    TFormMobileNo form(owner_);
    form.EditMobileNo->setText(QString::fromStdString(mobile));
    form.EditName->setText(QString::fromStdString(name));
    form.EditEmail->setText(QString::fromStdString(email));
    form.ShowModal();
    mobile = form.EditMobileNo->text().toStdString();
    name = form.EditName->text().toStdString();
    email = form.EditEmail->text().toStdString();
    product.WriteString("UserInfo", "Mobile", mobile);
    product.WriteString("UserInfo", "Name", name);
    product.WriteString("UserInfo", "Email", email);
    asked = true;
  }
  CurrentCustomerID = ValueToString(SetupValue("CustomerID"));
  if (asked) MailContactDetails();
}

void TStartUp::MailContactDetails() {
  // Offline the maker is not told; the program goes on either way.
  if (!IsThisComputer(LoadFtpSettings().server.host) && !IsInternetConnected()) {
    StartUpLog("the contact details are not mailed: no internet connection");
    return;
  }
  TFormMail mail(nullptr, "Tarn-Billing", true);
  mail.EditSubjet->setText(QString::fromStdString("Mobile Number Update : " + CurrentCustomerID));
  mail.cxMemo1->appendPlainText("Mobile Number Update");
  mail.ActMail->trigger();
  if (!mail.Sent) StartUpLog("the contact details are not mailed: " + mail.Failure);
}

std::string TStartUp::ProgramFileDatesText() const {
  std::string lines;
  struct TProgramDate {
    const char* program;
    const char* least;
  };
  for (TProgramDate p : {TProgramDate{"TarnRep", "20190206"}, TProgramDate{"Quarrow", "20170914"}}) {
    const fs::path file = programs_ / ExecutableName(p.program);
    const std::string date = FileDateText(file);
    if (date < p.least)
      lines += file.string() + " found dated " + SlashedDate(date) + ", require update date " +
               SlashedDate(p.least) + "\n\r";
  }
  return lines;
}

bool TStartUp::Run() {
  // An error no step expected is shown and ends the program, as a step's own would.
  try {
    return RunSteps();
  } catch (const std::exception& e) {
    EndAfterError(e.what());
    return false;
  }
}

bool TStartUp::RunSteps() {
  PrepareProgramFolder();
  if (const std::string missing = MissingFilesText(); !missing.empty()) ShowMessage(missing);
  ReadTaxMode();
  UnpackHelperArchives();
  if (!OpenSystemFiles()) return false;
  DailyBackup();
  // After a request to end (a scratch file that cannot be used, a split that
  // asks a restart) the rest would only ask questions that close unanswered.
  if (TerminateRequested()) return false;
  if (!Login()) return false;
  ApplyUserSettings();
  HoldUserMarker();
  // After an update the release notes show; a new installation has had none.
  if (!FreshSystemFile && Version != OldVersion) WhatsNew();
  SelectFirmYear(owner_, false);
  VersionText = SystemFileVersionText();
  ContactDetails();
  auto& state = MainFormState();
  if (Exists(ProgramPath(AppFolder, "News.html"))) state.newsFile = ProgramPath(AppFolder, "News.html").string();
  ShowUserStatus();
  ShowFirmStatus();
  state.customerIDLabel = CurrentCustomerID.empty() ? "" : "Customer ID: " + CurrentCustomerID + "  ";
  state.Changed();
  if (const std::string outdated = ProgramFileDatesText(); !outdated.empty()) ShowMessage(outdated);
  return !TerminateRequested();
}

}  // namespace tarn
