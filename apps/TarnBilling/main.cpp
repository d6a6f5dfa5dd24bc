// The main program. It runs as one copy per logon on a program folder that
// several computers may share.
#include <QApplication>

#include "apps/TarnBilling/FormRunners.h"
#include "books/LedgerDM.h"
#include "finalaccounts/InventoryDM.h"
#include "platform/Application.h"
#include "platform/Paths.h"
#include "platform/ScriptFonts.h"
#include "shell/MainForm.h"
#include "shell/ProgramEntry.h"

int main(int argc, char** argv) {
  tarn::ReturnLargeBlocksToTheSystem();
  QApplication app(argc, argv);
  tarn::InstallScreenFonts();
  tarn::EndOnTerminationSignal();
  tarn::TRunningInstance instance;
  const auto folder = tarn::ProgramFolder();
  if (tarn::ProgramEntry(folder, instance) != tarn::TEntryOutcome::Started) return 1;
  QApplication::setApplicationDisplayName("Tarn Accounting");
  tarn::InstallLedgerEngine();
  tarn::InstallStockEngine();
  // The running-instance marker stays held until the process ends.
  tarn::TFormMain form(folder, tarn::ExecutableFolder());
  tarn::RegisterFormRunners();
  const bool started = form.FormCreate();
  if (!started || tarn::TerminateRequested()) return form.StartUp().failed ? 1 : tarn::TerminateExitCode();
  form.show();
  const int code = app.exec();
  return code != 0 ? code : tarn::TerminateExitCode();
}
