// The main program. It runs as one copy per logon on a program folder that
// several computers may share.
#include <QApplication>

#include "platform/Paths.h"
#include "shell/ProgramEntry.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tarn::TRunningInstance instance;
  if (tarn::ProgramEntry(tarn::ProgramFolder(), instance) != tarn::TEntryOutcome::Started) return 1;
  QApplication::setApplicationDisplayName("Tarn Accounting");
  // The running-instance marker stays held until the process ends.
  return 0;
}
