/*
 * Both questions come before anything is restored. A refusal or a failed RunRestore returns early,
 * so the current firm and year are set and the dialog accepted only after success, from the
 * numbers the restore itself reports.
 */
#include "shell/Restore1Form.h"

#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/Messages.h"

namespace tarn {

TFormRestore1::TFormRestore1(QWidget* owner) : TArchiveRestoreDialog(owner) {
  setObjectName("FormRestore1");
  setWindowTitle("SINGLE FILE RESTORE (SPECIAL)");
}

void TFormRestore1::ActRestoreExecute() {
  if (!ArchiveChosen(true)) return;
  TMainConnections& connections = MainConnections();
  if (restore_.ExistingFirmID(connections.Conn) > 0 && !Confirmed("This Firm Already Exists...Overwrite...?")) return;
  if (!Confirmed("Sure To Restore")) return;

  TRestored restored;
  if (!RunRestore([&] { restored = restore_.Restore(connections); })) return;
  CurrentFirmID = restored.firmID;
  CurrentFinYearID = restored.finYearID;
  accept();
}

}  // namespace tarn
