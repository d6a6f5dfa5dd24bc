/*
 * Keeps a challan's process and what depends on it in step: the broker box, the extra line columns
 * and the options that derived forms read. A choice in the process box and a move to another
 * challan both end in ApplyProcessOptions, which reads the options again and then calls
 * ProcessOptionsApplied. A new challan takes its process from the INI file or else from the first
 * row of the list. While it is being inserted, its process box stays enabled only as long as it
 * has no lines.
 */
#include "industry/ProcessChallanForm.h"

#include <filesystem>

#include "documents/BillFormParts.h"
#include "documents/BillScreens.h"
#include "framework/FormKeys.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"

namespace tarn {

namespace {

// A failing lookup counts as no file, because the error_code overload of exists does not throw.
bool LastSelectionFileThere() {
  std::error_code ec;
  return !LastIniPath.empty() && std::filesystem::exists(LastIniPath, ec);
}

}  // namespace

void ShowProcessColumns(QTableView* grid, const TProcessOptions& process) {
  static const char* const kFields[] = {"ExCol1", "ExCol2", "ExCol3"};
  for (int i = 0; i < 3; ++i) {
    const std::string& name = process.colName[i];
    // A blank name falls back on the position: with only the second named "Shade", the captions
    // are Extra 1, Shade and Extra 3.
    SetColumnCaption(grid, kFields[i], name.empty() ? "Extra " + std::to_string(i + 1) : name);
    ShowGridColumn(grid, kFields[i], process.exCol[i]);
  }
}

TFormProcessChallan::TFormProcessChallan(QWidget* owner, const TGreyKind& kind, int recordID, bool allowEdit,
                                         const char* iniSection)
    : TFormGreyChallan(owner, kind, recordID, allowEdit), iniSection_(iniSection) {
  for (TQuery* q : {&qProcess, &qBroker}) {
    q->SetConnection(data_);
    q->SetUpdateMode(TUpdateMode::umMemoryOnly);
    q->SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  }
  qProcess.SetSQL("SELECT mainID, Description FROM mst_Prc WHERE FirmID = :FirmID ORDER BY mainID");
  qBroker.SetSQL("SELECT mainID, BrokerName FROM mst_Broker WHERE FirmID = :FirmID ORDER BY BrokerName, mainID");
  qProcess.Open();
  qBroker.Open();
  cmbProcess = Header().Box<TBoundComboBox>("cmbProcess");
  cmbBroker = Header().Box<TBoundComboBox>("cmbBroker");
  for (QComboBox* lookup : {static_cast<QComboBox*>(cmbProcess), static_cast<QComboBox*>(cmbBroker)})
    DropDownOnEnter(lookup);  // as the party's, their lists drop down on entry
  RefreshChoices();
  InsertLookups = {cmbParty, cmbProcess, cmbBroker};
  // Choosing the process applies its options at once; a new challan also takes its rules.
  RunAfterBase(qMain.AfterOpen, [this] {
    qMain.FieldByName("PrcID").OnChange = [this](TField&) {
      // The options must come first: ProcessChanged may set a new number, and the issue form
      // composes its printed form from Process.
      ApplyProcessOptions();
      ProcessChanged();
    };
  });
}

void TFormProcessChallan::RefreshChoices() {
  cmbProcess->SetChoices(LookupChoices(qProcess, "Description", "mainID"));
  cmbBroker->SetChoices(LookupChoices(qBroker, "BrokerName", "mainID"));
}

void TFormProcessChallan::FollowProcess() {
  // Starting from -1 lets the first notification through even when the process is 0; later ones
  // for the same process return before the options are read again.
  qMain.AddObserver([this, shown = -1LL]() mutable {
    const long long prc = qMain.Active() && !qMain.IsEmpty() ? qMain.FieldByName("PrcID").AsInteger() : 0;
    if (prc == shown) return;
    shown = prc;
    ApplyProcessOptions();
  });
  qDetail.AddObserver([this] { LockProcessByLines(); });
  ApplyProcessOptions();
}

void TFormProcessChallan::LockProcessByLines() {
  if (!ProcessTabShowing() || !qMain.Active() || qMain.State() != TDataSetState::dsInsert) return;
  cmbProcess->setEnabled(qDetail.Active() && qDetail.RecordCount() == 0);
}

void TFormProcessChallan::ActAddExecute() {
  // An earlier edit may have left the box disabled, so it is enabled again before the insert
  // begins.
  cmbProcess->setEnabled(true);
  TFormGreyChallan::ActAddExecute();
  // Assigning PrcID fires its OnChange, so the options and the challan's own rules follow from
  // this one line.
  if (qMain.Active() && qMain.State() == TDataSetState::dsInsert)
    qMain.FieldByName("PrcID").SetAsInteger(NewChallanProcess());
}

void TFormProcessChallan::ApplyProcessOptions() {
  const long long prc = qMain.Active() && !qMain.IsEmpty() ? qMain.FieldByName("PrcID").AsInteger() : 0;
  Process = ReadProcessOptions(*data_, prc);
  Header().SetShown("cmbBroker", Process.broker);
  ShowProcessColumns(cxGrid1, Process);
  ProcessOptionsApplied();
}

long long TFormProcessChallan::NewChallanProcess() const {
  if (LastSelectionFileThere()) {
    const long long kept = TIniFile(LastIniPath).ReadInteger(iniSection_, "ProcessID", 0);
    if (kept > 0) return kept;
  }
  auto& processes = const_cast<TQuery&>(qProcess);
  if (!processes.Active() || processes.IsEmpty()) return 0;
  // Reads the first row through its bookmark, leaving the query's current record alone.
  return ValueToInteger(processes.RowValues(processes.BookmarkAt(0))[processes.FieldByName("mainID").Index()]);
}

void TFormProcessChallan::KeepProcess(long long prcID) const {
  if (!LastSelectionFileThere()) return;
  TIniFile last(LastIniPath);
  last.SetAutoSave(false);
  last.WriteInteger(iniSection_, "ProcessID", prcID);
  last.UpdateFile();
}

void TFormProcessChallan::LinesEntered() {
  if (qMain.FieldByName("PrcID").AsInteger() <= 0) {
    ShowMessage(kSelectProcessFirst);
    // The focus moves only once the event that entered the lines has been handled; otherwise that
    // event could take it back.
    QMetaObject::invokeMethod(cmbProcess, [box = cmbProcess] { box->setFocus(); }, Qt::QueuedConnection);
  }
}

void TFormProcessChallan::actEditExecute() {
  cmbProcess->setEnabled(false);  // a saved challan keeps its process
  TFormGreyChallan::actEditExecute();
  ApplyProcessOptions();
}

void TFormProcessChallan::_ActInsertExecute() {
  if (ProcessTabShowing()) {
    QWidget* focus = focusWidget();
    if (focus == cmbProcess || focus == cmbBroker) {
      RunForm(focus == cmbProcess ? "TFormProcessMaster" : "TFormBrokerMaster", this, {});
      qProcess.Requery();
      qBroker.Requery();
      RefreshChoices();
      // The master may have changed the options of the same process, which the observer would not
      // notice because PrcID stays equal.
      ApplyProcessOptions();
      return;
    }
    // Anywhere else on the challan but the party box the qualities' master opens.
    if (focus != cmbParty) {
      RunFormOnMain("TFormItemMaster");
      qItem.Requery();
      return;
    }
  }
  TFormGreyChallan::_ActInsertExecute();
}

}  // namespace tarn
