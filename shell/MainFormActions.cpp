#include "shell/MainFormActions.h"

#include <filesystem>

#include "framework/ConfirmationWords.h"
#include "framework/FormKeys.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/UserLogin.h"
#include "framework/ValidPasswordForm.h"
#include "platform/Application.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Shell.h"
#include "shell/BackupForm.h"
#include "shell/BackupManagerForm.h"
#include "shell/CalculatorForm.h"
#include "shell/ClientMailForm.h"
#include "shell/DataIntegrityForm.h"
#include "shell/DigitalSignatureForm.h"
#include "shell/DocumentsForm.h"
#include "shell/ExecuteUnit.h"
#include "shell/FirmSetupForm.h"
#include "shell/FtpModule.h"
#include "shell/InformationForms.h"
#include "shell/MainActions.h"
#include "shell/MainFormState.h"
#include "shell/SupportMailForm.h"
#include "shell/NewFinancialYearForm.h"
#include "shell/NewTransaction.h"
#include "shell/PasswordChangeForm.h"
#include "shell/Restore1Form.h"
#include "shell/RestoreForm.h"
#include "shell/SelectFirmForm.h"
#include "shell/SetupForm.h"
#include "shell/UserMasterForm.h"
#include "updater/UpdateSettings.h"

namespace tarn {

namespace {

constexpr const char* kComingSoon = "Coming Soon";

template <class TForm, class... A>
void ShowForm(QWidget* owner, A... args) {
  TForm form(owner, args...);
  form.ShowModal();
}

int ShowCalculator(QWidget* owner) {
  TFormCalculator calculator(owner);
  return TerminateRequested() ? QDialog::Rejected : calculator.exec();
}

bool Confirmed(const std::string& text) {
  return MessageDlg(text, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk;
}

}  // namespace

void RegisterShellFormRunners() {
  RegisterNewTransactionRunner();
  RegisterDigitalSignatureRunner();
  RegisterClientMailRunners();
  RegisterSupportMailRunner();
  RegisterFormRunner("TFormPasswordChange",
                     [](QWidget* owner, const TLaunchArgs&) { ShowForm<TFormPasswordChange>(owner); });
  RegisterFormRunner("TFormUserMaster", [](QWidget* owner, const TLaunchArgs&) { ShowForm<TFormUserMaster>(owner); });
  RegisterFormRunner("TFormSetup",
                     [](QWidget* owner, const TLaunchArgs& args) { ShowForm<TFormSetup>(owner, args.Number); });
  RegisterFormRunner("TFormFirmSetup", [](QWidget* owner, const TLaunchArgs&) { ShowForm<TFormFirmSetup>(owner); });
  RegisterFormRunner("TFormCalculator", [](QWidget* owner, const TLaunchArgs&) { ShowCalculator(owner); });
  RegisterFormRunner("TFormDocuments",
                     [](QWidget* owner, const TLaunchArgs& args) { ShowForm<TFormDocuments>(owner, args.Mode); });
  RegisterFormRunner("TFormAboutUs", [](QWidget* owner, const TLaunchArgs&) { ShowForm<TFormAboutUs>(owner); });
  RegisterFormRunner("TFormFAQ", [](QWidget* owner, const TLaunchArgs& args) {
    ShowForm<TFormFAQ>(owner, args.Caption, args.FileName);
  });
  RegisterFormRunner("TFormBackup",
                     [](QWidget* owner, const TLaunchArgs& args) { ShowForm<TFormBackup>(owner, args.Mode); });
  RegisterFormRunner("TFormBackupManager",
                     [](QWidget* owner, const TLaunchArgs&) { ShowForm<TFormBackupManager>(owner); });
  RegisterFormRunner("TFormRestore", [](QWidget* owner, const TLaunchArgs&) { ShowForm<TFormRestore>(owner); });
  RegisterFormRunner("TFormRestore1", [](QWidget* owner, const TLaunchArgs&) { ShowForm<TFormRestore1>(owner); });
  RegisterFormRunner("TFormDataIntegrity",
                     [](QWidget* owner, const TLaunchArgs&) { ShowForm<TFormDataIntegrity>(owner); });
  RegisterFormRunner("TFormNewFinancialYear", [](QWidget* owner, const TLaunchArgs&) {
    TFormNewFinancialYear form(owner);
    if (!form.NothingToCreate()) form.ShowModal();
  });
  RegisterFormRunner("TFormYouTubeLink",
                     [](QWidget* owner, const TLaunchArgs& args) { ShowForm<TFormYouTubeLink>(owner, args.Mode); });
}

void BulkUpdate(const std::string& action) {
  {
    TFormValidPassword prompt(FormMainWidget(), BillRenumberWord(AppFolder),
                              action == "ActUpdateOS" ? "Update Outstanding" : "Update GST Rate");
    prompt.ShowModal();
    // Closed without the word, Esc too: nothing runs, and it is said.
    if (!prompt.IsValid) {
      ShowMessage(kInvalidPassword);
      return;
    }
  }
  TLaunchArgs args;
  args.Mode = action;
  bool made = false;
  args.Saved = &made;
  if (RunForm("TFormTemp", nullptr, args) && made) ShowMessage("Successfully Update");
}

void WhatsNew() {
  const auto document = ProgramPath(AppFolder, "Whats-New.pdf");
  std::error_code ec;
  if (std::filesystem::exists(document, ec)) {
    ShellOpen(document);
    return;
  }
  TFormWhatsNew form(FormMainWidget());
  form.ShowModal();
}

void CompactAndRepair() {
  if (!Confirmed("Sure To Compact Database")) return;
  auto& c = MainConnections();
  const auto systemFile = ProgramPath(AppFolder, "TarnBilling.mdf");
  c.Conn.Close();
  bool done = CompactDatabase(systemFile);
  c.Conn.Open(systemFile, true);
  if (c.Conn_Data.Connected()) {
    const auto dataFile = c.Conn_Data.FileName();
    c.Conn_Data.Close();
    done = CompactDatabase(dataFile) && done;
    c.Conn_Data.Open(dataFile, true);
  }
  // A compaction that failed has shown its reason and left its file as it was.
  if (done) ShowMessage("Successfully Compact");
}

void YearEndCarry(const char* action) {
  const auto previous = ProgramPath(AppFolder, "DATA/" + std::to_string(CurrentFinYearID - 1) + "/" +
                                                   std::to_string(CurrentFirmID) + ".mdf");
  std::error_code ec;
  if (!std::filesystem::exists(previous, ec)) {
    ShowMessage("Previous year not found");
    return;
  }
  const std::string what = action == std::string("ActTools_End_OpBills") ? "Sure To Update Opening Bills"
                                                                         : "Sure To Update Balance";
  if (!Confirmed(what)) return;
  TLaunchArgs args;
  args.Mode = action;
  args.FileName = previous.string();
  // The routine tells its own failure; only a change made is a success.
  bool made = false;
  args.Saved = &made;
  if (RunForm("TFormTemp", FormMainWidget(), args) && made) ShowMessage("Successfully Update");
}

void DownloadUpdate() {
  TFtpClient ftp;
  if (!ConnectUpdateServer(ftp)) return;
  ftp.Quit();
  const auto updater = std::filesystem::path(AppFolder) / ExecutableName("Quarrow");
  if (!StartDetached({updater.string(), CurrentCustomerID})) {
    ShowMessage("The updater " + updater.string() + " cannot be started.");
    return;
  }
  RequestTerminate();
}

void RegisterMainFormActions(QMainWindow* window) {
  SetFormMainWidget(window);
  SetSelectFirmYear([window](bool autoOk) { SelectFirmYear(window, autoOk); });
  InstallMainWindowRedraws();
  RegisterShellFormRunners();
  RegisterMainActionLaunchers();

  SetActionHandler("ActFile_Open", [window] { SelectFirmYear(window, false); }, false);
  SetActionHandler("ActFile_Exit", [window] { window->close(); }, false);
  SetActionHandler("ActGSTMode", [] { ExecuteTaxModeAction("GST"); }, false);
  SetActionHandler("ActVATMode", [] { ExecuteTaxModeAction("VAT"); }, false);
  SetActionHandler("ActNoneMode", [] { ExecuteTaxModeAction("NONE"); }, false);
  SetActionHandler("ActSet_Repair", CompactAndRepair, ReopensMenus("ActSet_Repair"));
  for (const char* carry : {"ActTools_End_Update", "ActTools_End_Stock", "ActTools_End_OpBills"})
    SetActionHandler(carry, [carry] { YearEndCarry(carry); }, false);
  // The bulk updates ask the installation's confirmation word first.
  for (const char* bulk : {"ActUpdateGSTRate", "ActUpdateOS"})
    SetActionHandler(bulk, [bulk] { BulkUpdate(bulk); }, false);
  SetActionHandler("ActTools_Calc", [] { RunForm("TFormCalculator", FormMainWidget(), {}); }, false);
  // F9 on every form runs the same action.
  SetCalculatorLauncher([] { RunMainAction("ActTools_Calc"); });
  SetActionHandler("ActHelp_WhatsNew", WhatsNew, ReopensMenus("ActHelp_WhatsNew"));
  SetActionHandler("ActHelp_YouTubeLink", [] {
    TLaunchArgs args;
    args.Mode = "Tarn-Billing";
    RunForm("TFormYouTubeLink", FormMainWidget(), args);
  }, false);
  SetActionHandler("ActTools_DataFreeze", [] { ShowMessage(kComingSoon); }, false);
  SetActionHandler("ActDownload_Update", DownloadUpdate, false);
  for (const char* nothing : {"ActFile_Close", "ActTra_DC_Job1", "ActTra_DC_Job1Rec", "ActFlex_Issue", "ActFlex_Receive"})
    SetActionHandler(nothing, [] {}, false);
  // The online services (updates, news, support lines, the signer) are not
  // installed: their entries say so.
  for (const auto& def : MainActionTable())
    if (!HasActionHandler(def.name)) SetActionHandler(def.name, [] { ShowMessage(kComingSoon); }, false);
}

}  // namespace tarn
