// The main program. It runs as one copy per logon on a program folder that
// several computers may share.
#include <QApplication>

#include "data/SystemDatabase.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "shell/ProgramEntry.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tarn::TRunningInstance instance;
  const auto folder = tarn::ProgramFolder();
  if (tarn::ProgramEntry(folder, instance) != tarn::TEntryOutcome::Started) return 1;
  QApplication::setApplicationDisplayName("Tarn Accounting");
  tarn::AppFolder = tarn::WithTrailingSeparator(folder);
  // The system file is opened and brought to the newest version before anything
  // else; a file that cannot be opened or brought forward ends the program.
  try {
    tarn::TSystemFilesResult files = tarn::OpenSystemFiles(folder, tarn::MainConnections());
    tarn::VersionText = files.chain.after;
    if (files.restartAsked) {
      tarn::ShowMessage("Changes in Database, Please Restart Application");
      return 0;
    }
  } catch (const std::exception& e) {
    tarn::ShowMessage(e.what());
    return 1;
  }
  // The running-instance marker stays held until the process ends.
  return 0;
}
