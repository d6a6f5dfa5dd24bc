/*
 * Runs the screen of the inward return from the choice of period to the exports. Go hands the
 * period to Return, has the documents sorted into sections and then fills the tree's figures; the
 * exports and section views work on that same Return afterwards. The import, matching and export
 * commands stay disabled until Go has succeeded, and Cancel disables them again. Dialogs opened by
 * name through the form registry reach the shared Return by walking up from their owner widget.
 */
#include "gst/monthly/FormGSTR2.h"


#include <filesystem>

#include "framework/FormKeys.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/WaitMessageForm.h"
#include "gst/monthly/FormGSTR2Compare.h"
#include "gst/monthly/FormGSTR2Dept.h"
#include "gst/monthly/FormGSTR2Detail.h"
#include "gst/monthly/FormGSTR2eFiling.h"
#include "gst/monthly/FormGSTR2JSONImport.h"
#include "gst/monthly/Gstr2Workbooks.h"
#include "platform/Messages.h"
#include "platform/Paths.h"

namespace tarn {

namespace {

constexpr TFormat kFigure = MoneyAs("0.00");

}  // namespace

// A mode other than "Y" becomes "M", so an empty launch argument opens the monthly screen. The
// base class gets "M" in either case; the yearly look is made below by hiding controls and
// replacing the month list.
TFormGSTR2::TFormGSTR2(QWidget* owner, const std::string& mode, const QDate& today)
    : T_FormCustomTreeDialogMonthly(owner, "M", today), Mode(mode == "Y" ? "Y" : "M") {
  setObjectName("FormGSTR2");
  setWindowTitle(Mode == "Y" ? "GSTR-2 (Yearly)" : "GSTR-2");
  _lblTitle = PutTitle("GSTR-2", "red");

  AddTreeColumn("iCount", "Nos.", kWhole);
  AddTreeColumn("TValue", "Taxable Value", kFigure);
  for (const char* tax : {"IGST", "CGST", "SGST", "Cess"}) AddTreeColumn(tax, tax, kFigure);
  for (const TGstr2TreeRow& row : Gstr2TreeRows()) AddTreeRow(row.id, 0, row.code, row.description, "");
  _TreeList->setColumnHidden(1, true);  // remarks
  _TreeList->setRootIsDecorated(false);
  _TreeList->setCurrentIndex(treeModel.index(0, 0));

  // The base's portal file is not this return's.
  ActJSONExport->setVisible(false);
  cxButton3->hide();
  ActJSONImport = AddBarAction("&JSON GSTR-2/2A Import", "btnJSONImport", btnJSONImport);
  connect(ActJSONImport, &QAction::triggered, this, [this] { ActJSONImportExecute(); });
  ActMatching = AddBarAction("&B2B Comparision && eFiling", "btnMatching", btnMatching);
  connect(ActMatching, &QAction::triggered, this, [this] { RunReturnDialog("TFormGSTR2_Compare1"); });
  ActExport = AddBarAction("&Export Excel", "btnExport", btnExport);
  ActExport2A = AddBarAction("Export (2A)", "btnExport2A", btnExport2A);
  connect(ActExport, &QAction::triggered, this, [this] { ActExportExecute(); });
  connect(ActExport2A, &QAction::triggered, this, [this] { ActExport2AExecute(); });
  // Read before the yearly branch empties the month box, since afterwards its text would be a year
  // range such as 2024-2025 and the folder would take that name.
  monthName_ = _CmbMonth->currentText().toStdString();
  if (Mode == "Y") {
    // One entry for the year; the month the base chose still names the folder.
    for (QAction* a : {ActJSONImport, ActMatching, ActExport2A}) a->setVisible(false);
    for (QPushButton* b : {btnJSONImport, btnMatching, btnExport2A}) b->hide();
    const QSignalBlocker quiet(_CmbMonth);
    _CmbMonth->clear();
    _CmbMonth->addItem(QString("%1-%2").arg(CurrentFromYear).arg(CurrentToYear), 1);
    _CmbMonth->setCurrentIndex(0);
    cxLabel19->setText("Year");
    _EditYear->hide();
    if (auto* yearCaption = _GrpBoxTop->findChild<QLabel*>("lblYear")) yearCaption->hide();
  }
  EnablePeriodActions(false);
  resize(1100, 520);
}

// In yearly mode the financial year's bounds replace the month's dates, while PeriodNo and
// PeriodYear are handed on unchanged in both modes.
TGstr2Period TFormGSTR2::Period() const {
  TGstr2Period p;
  p.Mode = Mode;
  p.FirmID = CurrentFirmID;
  p.FinYearID = CurrentFinYearID;
  p.PeriodNo = PeriodNo;
  p.PeriodYear = PeriodYear;
  p.FromDate = Mode == "Y" ? FinYearStart : FromDate;
  p.ToDate = Mode == "Y" ? FinYearEnd : ToDate;
  return p;
}

std::string TFormGSTR2::PeriodFolder() const { return (std::filesystem::path(ReportFolder) / monthName_).string(); }

void TFormGSTR2::EnablePeriodActions(bool on) {
  for (QAction* a : {ActExport, ActExport2A, ActMatching, ActJSONImport}) a->setEnabled(on);
  for (QPushButton* b : {btnExport, btnExport2A, btnMatching, btnJSONImport}) b->setEnabled(on);
}

// The base class runs first, then the return gets its period: the calls on Return below take no
// period as an argument, so it must be set before them. A standard exception on the way ends Go
// without enabling the commands.
void TFormGSTR2::ActGoExecute() {
  T_FormCustomTreeDialogMonthly::ActGoExecute();
  if (Mode == "M") monthName_ = _CmbMonth->currentText().toStdString();
  std::error_code ec;
  // Makes one folder level and puts an error into ec, so a failure here does not stop Go; the
  // exports create the whole path again before they write.
  if (!ReportFolder.empty()) std::filesystem::create_directory(PeriodFolder(), ec);
  TConnection& data = MainConnections().Conn_Data;
  Return.Period = Period();
  try {
    // Vouchers still waiting for their self invoice are left out until it is made.
    if (!Return.PendingReverseCharge(data).empty()) {
      ShowMessage(kReverseChargeNotGenerated);
      activateWindow();
    }
    TFormWaitMessage wait(this);
    wait.ShowNow();
    // The callback runs while the documents are being sorted. With 250 documents in a source it
    // repaints at 100, 200 and 250.
    Return.ClassifyDocuments(data, FirmStateID, [&wait](const char* source, int position, int count) {
      // The counter at every hundredth document and the last: painting each one costs more than the work.
      if (position % 100 == 0 || position == count)
        wait.SetCounter(QString("%1=%2/%3").arg(source).arg(position).arg(count));
    });
    wait.hide();
    activateWindow();
    RefreshSectionTotals("");
  } catch (const std::exception& e) {
    // The period stays locked; Cancel unlocks it.
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    activateWindow();
    return;
  }
  EnablePeriodActions(true);
  _TreeList->setFocus();
}

void TFormGSTR2::ActCancelExecute() {
  T_FormCustomTreeDialogMonthly::ActCancelExecute();
  EnablePeriodActions(false);
}

// Walks the codes that have figures and writes those whose figures and tree row both exist; a tax
// without a value leaves its cell untouched. The refresh ends on the first row whatever was
// current before, even when one code was asked for.
void TFormGSTR2::RefreshSectionTotals(const std::string& code) {
  TConnection& data = MainConnections().Conn_Data;
  for (const char* row : Gstr2FigureCodes()) {
    if (!code.empty() && code != row) continue;
    const std::optional<TGstr2Figures> f = Return.SectionTotals(data, row);
    if (!f || !qMain.Locate("Code", {TValue{std::string(row)}})) continue;
    qMain.Edit();
    qMain["iCount"].SetAsInteger(f->Count);
    qMain["TValue"].SetAsFloat(f->TValue);
    if (f->IGST) qMain["IGST"].SetAsFloat(*f->IGST);
    if (f->CGST) qMain["CGST"].SetAsFloat(*f->CGST);
    if (f->SGST) qMain["SGST"].SetAsFloat(*f->SGST);
    qMain["Cess"].SetAsFloat(f->Cess);
    qMain.Post();
  }
  // The figures worked out, the tree stands on its first row.
  qMain.First();
  _TreeList->setCurrentIndex(treeModel.index(0, 0));
}

void TFormGSTR2::ActJSONImportExecute() {
  {
    TFormGSTR2_JSONImport import(this, Return);
    import.ShowModal();
  }
  activateWindow();
  RefreshSectionTotals("");
  _TreeList->setFocus();
}

// Writes Return.Sections as they stand in memory, with no database connection involved.
// LastWorkbook is emptied first so that a failed run cannot leave the previous path behind, and it
// is set again only when the copy was filled.
void TFormGSTR2::ActExportExecute() {
  TFormWaitMessage wait(this);
  wait.ShowNow();
  ActExport->setEnabled(false);
  LastWorkbook.clear();
  const std::filesystem::path target = Gstr2WorkbookFile(PeriodFolder(), Mode == "Y");
  std::error_code ec;
  std::filesystem::create_directories(target.parent_path(), ec);
  const TTemplateCopyFill done = FillTemplateCopy(ProgramPath(AppFolder, kGstr2Template), target, [this](TWorkbookEditor& book) {
    FillGstr2Workbook(book, Return.Sections, FirmGSTIN);
  });
  if (done == TTemplateCopyFill::Filled) LastWorkbook = target;
  wait.hide();
  ActExport->setEnabled(true);
  // A workbook that could not be filled ends the return's form.
  if (done == TTemplateCopyFill::NotFilled) close();
  else activateWindow();
}

// Yes carries the caption DateWise, so an answer other than Yes sorts by GST number.
void TFormGSTR2::ActExport2AExecute() {
  const bool byDate = MessageDlgCaptions("Data Sorting On ?", TMsgDlgType::mtConfirmation, mbYesNo,
                                         {"DateWise", "GST No.Wise"}, "GSTR-2") == mrYes;
  ActExport2A->setEnabled(false);
  LastWorkbook.clear();
  try {
    const std::filesystem::path target = Gstr2AListFile(PeriodFolder());
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    // The list takes the firm and the financial year but no month, so it covers the whole year
    // although its file goes into the month's folder.
    const std::vector<TGstr2AInvoice> list =
        Gstr2AList(MainConnections().Conn_Data, CurrentFirmID, CurrentFinYearID, byDate);
    if (FillNamedTemplate(ProgramPath(AppFolder, kGstr2AListTemplate), target,
                          Gstr2AListValues(FirmGSTIN, CurrentFirmName, CurrentFromYear, CurrentToYear),
                          {Gstr2AListBand(list)}))
      LastWorkbook = target;
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
  ActExport2A->setEnabled(true);
  activateWindow();
}

void TFormGSTR2::RunReturnDialog(const std::string& formClass) {
  TLaunchArgs args;
  args.Mode = Mode;
  RunForm(formClass, this, args);
  activateWindow();
  _TreeList->setFocus();
}

// Row numbers of the tree match those of Gstr2TreeRows because the constructor adds one top-level
// row for each entry in that order. Adding, sorting or nesting tree rows elsewhere would open the
// wrong section.
void TFormGSTR2::OpenSection() {
  if (!PeriodLocked()) return;
  const QModelIndex at = _TreeList->currentIndex();
  const auto rows = Gstr2TreeRows();
  if (!at.isValid() || at.row() >= static_cast<int>(rows.size())) return;
  const TGstr2TreeRow& row = rows[static_cast<size_t>(at.row())];
  const std::string code = row.code;
  if (code == "101" || code == "102") {
    // The portal's invoices (notes) of the period, then their figures anew.
    RunReturnDialog(code == "101" ? "TFormGSTR2_DeptB2B" : "TFormGSTR2_DeptCnDn");
    RefreshSectionTotals(code);
    return;
  }
  auto view = TFormGSTR2Detail::CreateSection(this, Return, row.tag, QString::fromStdString(row.description));
  view->ShowModal();
  view.reset();
  activateWindow();
  _TreeList->setFocus();
}

// The pointer aims into the screen itself, so it is good only while that screen exists.
TGstr2Return* Gstr2ReturnOf(QWidget* owner) {
  TFormGSTR2* form = OwningForm<TFormGSTR2>(owner);
  return form ? &form->Return : nullptr;
}

// One call registers the dialogs too, since the screen opens them by name. The form lives on the
// stack of its runner, so the return and its sections vanish when the modal run ends.
void RegisterGstr2FormRunner() {
  RegisterGstr2CompareFormRunner();
  RegisterGstr2DeptFormRunners();
  RegisterGstr2eFilingFormRunner();
  RegisterFormRunner("TFormGSTR2", [](QWidget* owner, const TLaunchArgs& args) {
    TFormGSTR2 form(owner, args.Mode);
    form.ShowModal();
  });
}

}  // namespace tarn
