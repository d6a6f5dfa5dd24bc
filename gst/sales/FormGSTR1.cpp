/*
 * Runs the GSTR-1 screen for one period, from choosing it to writing the JSON file. Go readies the
 * turnover row and section texts, imports the period and enables eFiling only if the import is
 * whole; eFiling then validates, builds the JSON in memory and opens a dialog whose callback saves
 * it. JsonText, Summary, LastImport and DuplicateFound carry results between these steps. Pending
 * turnover edits are posted before the period is loaded, filed, left or closed.
 */
#include "gst/sales/FormGSTR1.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>

#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "framework/GstErrorList.h"
#include "gst/sales/FormGSTR1Section.h"
#include "gst/sales/FormGSTR1eFiling.h"
#include "gst/sales/Gstr1Validation.h"
#include "gst/sales/Gstr1Sections.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Shell.h"
#include "framework/FormRegistry.h"
#include "framework/WaitMessageForm.h"

namespace tarn {

// Any mode other than "M" opens the quarterly form.
TFormGSTR1::TFormGSTR1(QWidget* owner, const std::string& mode, const QDate& today)
    : T_FormCustomTreeDialogMonthly(owner, mode == "M" ? "M" : "Q", today),
      qTO(&MainConnections().Conn_Data,
          "SELECT * FROM G1_TO WHERE FirmID = :FirmID AND FinYearID = :FinYearID AND iYear = :iYear ORDER BY mainID") {
  setObjectName("FormGSTR1");
  setWindowTitle(Quarterly() ? "GSTR-1 (Quarterly)" : "GSTR-1 (Monthly)");
  _lblTitle = PutTitle("GSTR-1");

  // OpenSectionViewer uses the tree's row number as an index into this same list, so rows must be
  // added in its order and without sorting.
  for (const TGstr1TreeRow& row : Gstr1TreeRows()) AddTreeRow(row.id, 0, row.code, row.description, "");
  _TreeList->setCurrentIndex(treeModel.index(0, 0));
  _TreeList->setHeaderHidden(true);
  _TreeList->setColumnHidden(1, true);  // only the description shows
  _TreeList->setRootIsDecorated(false);  // every section stands at the top level

  ActJSONExport->setText("&eFiling");
  cxButton3->setText(ActJSONExport->text());
  ActJSONExport->setEnabled(false);
  connect(ActJSONExport, &QAction::changed, cxButton3, [this] { cxButton3->setEnabled(ActJSONExport->isEnabled()); });
  // The action was disabled before the connection existed, so the button needs its first state set
  // by hand; after that it follows the action.
  cxButton3->setEnabled(false);

  // The turnovers under the tree: typed once the period is locked.
  qTO.SetParam("FirmID", TValue{0LL});
  // The zero keys are placeholders until ActGoExecute sets the firm, year and period year and
  // requeries.
  qTO.SetParam("FinYearID", TValue{0LL});
  qTO.SetParam("iYear", TValue{0LL});
  qTO.SetDisplayFormat("TO1;TO2", "0.00");
  _GrpBoxTurnover = new QFrame(_GrpBoxMiddle);
  _GrpBoxTurnover->setObjectName("_GrpBoxTurnover");
  TFieldColumns boxes(_GrpBoxTurnover, 1);
  TO1 = new TDBEdit(qTO, "TO1", _GrpBoxTurnover);
  TO1->setObjectName("TO1");
  TO2 = new TDBEdit(qTO, "TO2", _GrpBoxTurnover);
  TO2->setObjectName("TO2");
  boxes.Add("Gross Turnover in the preceding Financial Year", TO1, TBoxChars::Amount);
  boxes.Add("Gross Turnover - April to June, 2017 ", TO2, TBoxChars::Amount);
  FitHeightToContents(_GrpBoxTurnover);
  if (auto* middle = qobject_cast<QVBoxLayout*>(_GrpBoxMiddle->layout())) middle->addWidget(_GrpBoxTurnover);
}

// Collects the globals and the form's fields afresh on each call, so a caller gets the period as
// it stands at that moment.
TGstr1Period TFormGSTR1::Period() const {
  TGstr1Period p;
  p.FirmID = CurrentFirmID;
  p.FinYearID = CurrentFinYearID;
  p.FromYear = CurrentFromYear;
  p.ToYear = CurrentToYear;
  p.FilingMode = FilingMode;
  p.PeriodNo = PeriodNo;
  p.PeriodYear = PeriodYear;
  p.FromDate = FromDate;
  p.ToDate = ToDate;
  p.PeriodText = _CmbMonth->currentText().toStdString();
  return p;
}

std::string TFormGSTR1::PeriodFolder() const {
  // The folder name is the text shown in the month box; JsonFile and both places that create the
  // folder go through here, so they agree.
  return (std::filesystem::path(ReportFolder) / _CmbMonth->currentText().toStdString()).string();
}

void TFormGSTR1::PostTurnover() {
  // Does nothing when the dataset is closed or has no edit pending, so it can be called at any
  // step.
  if (qTO.Active() && qTO.State() != TDataSetState::dsBrowse) qTO.Post();
}

void TFormGSTR1::ActGoExecute() {
  // The base class's Go comes first; the folder name and Period() are read only after it.
  T_FormCustomTreeDialogMonthly::ActGoExecute();
  // The period's output folder; one that exists or cannot be made is left to the exports.
  std::error_code ec;
  // Only the last level is created, so ReportFolder itself must already exist. With the error code
  // passed, a failure does not throw.
  if (!ReportFolder.empty()) std::filesystem::create_directory(PeriodFolder(), ec);
  try {
    // An edit still pending belongs to the row loaded earlier, so it is posted before the
    // parameters move to another year.
    PostTurnover();
    const TGstr1Period p = Period();
    // Comes before the requery so that the turnover boxes have a row to show and edit.
    EnsureTurnoverRow(MainConnections().Conn_Data, p);
    qTO.SetParam("FirmID", TValue{static_cast<long long>(p.FirmID)});
    qTO.SetParam("FinYearID", TValue{static_cast<long long>(p.FinYearID)});
    qTO.SetParam("iYear", TValue{static_cast<long long>(p.PeriodYear)});
    qTO.Requery();
    // The sections' texts of the period: the large consumer invoices' limit is its own.
    for (const TGstr1TreeRow& row : Gstr1TreeRows()) {
      // A section without a row in qMain is skipped and does not stop the others.
      if (!qMain.Locate("ID", {TValue{static_cast<long long>(row.id)}})) continue;
      qMain.Edit();
      qMain.FieldByName("Description").SetAsString(Gstr1TreeRowText(row, p));
      qMain.Post();
    }
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    ActCancel->trigger();
    return;
  }
  _TreeList->setCurrentIndex(treeModel.index(0, 0));
  // The return can be filed only from a whole import: a failed one, or one that
  // found bills sharing a number, takes the user back to the period.
  if (!ActImportExecute() || DuplicateFound) {
    ActCancel->trigger();
    return;
  }
  ActJSONExport->setEnabled(true);
  TO1->setFocus();
}

// True means the import ran, not that the return can be filed: duplicate bill numbers also return
// true and are reported through DuplicateFound, so callers check both.
bool TFormGSTR1::ActImportExecute() {
  DuplicateFound = false;
  TFormWaitMessage wait(this);
  wait.ShowNow();
  try {
    TGstr1Import import(MainConnections().Conn_Data, Period(), OpenGstr1Firm());
    // If Run throws, LastImport keeps the result of the import before it.
    LastImport = import.Run();
  } catch (const std::exception& e) {
    wait.hide();
    activateWindow();
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return false;
  }
  wait.hide();
  activateWindow();  // the keyboard comes back from the wait window
  // Unmatched documents are only reported, while duplicate bill numbers also set the flag that
  // sends the user back to the period.
  if (!LastImport.Unmatched.empty()) ShowMessage(UnmatchedDocumentsMessage(LastImport.Unmatched));
  if (!LastImport.DuplicateBillNos.empty()) {
    ShowMessage(DuplicateBillMessage(LastImport.DuplicateBillNos));
    DuplicateFound = true;
  }
  return true;
}

void TFormGSTR1::ActCancelExecute() {
  // Turnovers typed are posted as the period is left, not lost if the form is closed next.
  try {
    PostTurnover();
  } catch (const std::exception& e) {
    // A failed post is shown, but the period is still left.
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
  T_FormCustomTreeDialogMonthly::ActCancelExecute();
  ActJSONExport->setEnabled(false);
}

void TFormGSTR1::ActJSONExportExecute() {
  // Old results are dropped first, so a failure below cannot leave an earlier JSON text behind.
  JsonText.clear();
  Summary.clear();
  // The action stays off while the return is being built. A refused validation turns it on again
  // for another try; an exception leaves it off.
  ActJSONExport->setEnabled(false);
  try {
    // The figures typed are the return's before anything is written from it.
    PostTurnover();
    if (!ValidateReturn()) {
      ActJSONExport->setEnabled(true);
      return;
    }
    TGstr1Json json = BuildGstr1Json(MainConnections().Conn_Data, Period(), FirmGSTIN);
    JsonText = std::move(json.Text);
    Summary = std::move(json.Summary);
  } catch (const std::exception& e) {
    // eFiling waits for the next Go.
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return;
  }
  ActJSONExport->setEnabled(true);
  // The callback captures this form and writes JsonText when the dialog calls it, so JsonText must
  // be filled before the dialog opens.
  TFormGSTR1eFiling dialog(this, Period(), Summary, [this] { SaveJSON(); });
  dialog.ShowModal();
  activateWindow();
}

bool TFormGSTR1::ValidateReturn() {
  // Cancelled invoices up to kCancelledInvoicesAsked raise no question. Above that, any answer but
  // OK adds an error to the list, so the refusal is shown with the other errors.
  TGstr1Validation v = ValidateGstr1(MainConnections().Conn_Data, Period(), {FirmGSTIN, FirmBusCategory});
  if (v.Cancelled > kCancelledInvoicesAsked &&
      MessageDlg(CancelledInvoicesQuestion(v.Cancelled), TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
    AddCancelledInvoicesRefused(v.Errors, v.Cancelled);
  const bool clean = ShowGstErrors(v.Errors, this);
  activateWindow();
  return clean;
}

std::string TFormGSTR1::JsonFile() const {
  return (std::filesystem::path(PeriodFolder()) / Gstr1JsonFileName(Period())).string();
}

void TFormGSTR1::SaveJSON() {
  std::error_code ec;
  std::filesystem::create_directory(PeriodFolder(), ec);
  const std::filesystem::path file = JsonFile();
  // Binary mode keeps line ends as built, and truncation replaces a file saved earlier for the
  // same period.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << JsonText;
  // Closing flushes the buffer, so the check that follows also catches a write that fails only at
  // the end, such as on a full disk.
  out.close();
  if (!out) throw std::runtime_error("Cannot write " + file.string());
  ShowMessage("Successfully eFiling JSON file created on " + file.string());
  ShellOpen(file.parent_path());
}

void TFormGSTR1::OpenSectionViewer() {
  // Sections open only while the period is locked, so the viewer is not given a period still being
  // chosen.
  if (!PeriodLocked()) return;
  const QModelIndex at = _TreeList->currentIndex();
  if (!at.isValid()) return;
  const auto& rows = Gstr1TreeRows();
  const int row = at.row();
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  ShowSectionViewer(this, Period(), rows[static_cast<size_t>(row)].viewer, rows[static_cast<size_t>(row)].tag,
                    FirmStateID);
  // Back on the tree, on the row left, for the next section.
  activateWindow();
  // Focus returns to the tree with its current row unchanged.
  _TreeList->setFocus();
}

void TFormGSTR1::closeEvent(QCloseEvent* event) {
  // Turnovers typed and not yet posted are kept, not lost with the form.
  try {
    PostTurnover();
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
  // Reached even if the post failed: the error is shown and the base class still handles the
  // close.
  T_FormCustomTreeDialogMonthly::closeEvent(event);
}

void RegisterGstr1FormRunner() {
  RegisterFormRunner("TFormGSTR1", [](QWidget* owner, const TLaunchArgs& args) {
    // The form is a local object, so it lives until ShowModal returns and each launch starts with
    // fresh state.
    TFormGSTR1 form(owner, args.Mode);
    form.ShowModal();
  });
}

}  // namespace tarn
