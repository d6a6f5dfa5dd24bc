/*
 * Shows a modal dialog for printing debit and credit notes and turns its choices into a report
 * run. RunNotePrintingDialog checks the kind and the ids, then opens one of two thin subclasses
 * that differ in title, object name and remembered section. Process goes through
 * ActPreviewExecute, which stores the choices, to BuildPrintData, which builds the data and starts
 * the printer.
 */
#include "printing/bills/CnDnPrintingForm.h"

#include <QHBoxLayout>

#include "documents/DocumentServices.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Messages.h"
#include "printing/ReportPrinterRun.h"
#include "printing/bills/PrintingDialogParts.h"

namespace tarn {

std::vector<TFormatRow> NoteFormatRows() { return {{1, "Format-1 (Half Page)", {}}}; }

TFormNotePrinting::TFormNotePrinting(QWidget* owner, const std::string& noteKind, std::vector<long long> mainIDs,
                                     const char* caption, std::string section)
    : T_FormCustomPlainDialogNew(owner),
      NoteKind(noteKind),
      MainIDs(std::move(mainIDs)),
      qFormat(NoteFormatRows(), {}),
      section_(std::move(section)) {
  // The controls are null until AddFormatOutputCopies and AddProcessAction fill them in, so the
  // connections, the restore and the focus have to come after those calls.
  setWindowTitle(caption);
  resize(420, 180);
  AddFormatOutputCopies(cxGroupBox1, &CmbFormat, &CmbOutput, &EditCopy);
  ActPreview = AddProcessAction(this, static_cast<QHBoxLayout*>(cxGroupBox2->layout()), btnClose, &cxButton1);
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });
  connect(CmbFormat, &QComboBox::currentIndexChanged, this, [this](int index) { qFormat.SetCurrentIndex(index); });
  // Without a last-selection file the controls keep their initial values. The restore comes before
  // ShowFormatRows, which is given the list with the remembered layout already applied.
  if (!LastIniPath.empty()) RestorePrintChoices(TIniFile(LastIniPath), section_.c_str(), qFormat, CmbOutput, EditCopy);
  ShowFormatRows(CmbFormat, qFormat);
  CmbFormat->setFocus();
}

// The layout is not passed on, since NoteFormatRows offers just one.
TNotePrintChoices TFormNotePrinting::Choices() const {
  TNotePrintChoices c;
  c.noteKind = NoteKind;
  c.mainIDs = MainIDs;
  c.output = CmbOutput->currentIndex();
  c.copies = EditCopy->value();
  return c;
}

void TFormNotePrinting::ActPreviewExecute() {
  // Stored before the data is built, so the choices are kept even when the print then fails.
  KeepPrintChoices(section_.c_str(), qFormat, CmbOutput, EditCopy);
  BuildPrintData();
}

bool TFormNotePrinting::BuildPrintData() {
  const auto data = WriteOrTell(
      [this](TConnection& system, TConnection& firmData) { return BuildNotePrintData(Choices(), system, firmData); });
  // Empty data ends the expression at the first operand, and the printer is not started.
  return data && RunReportPrinter(*data, NoteReportIdentifier(NoteKind), NotePrintDataName(NoteKind)).has_value();
}

TFormCnDnGSTPrinting::TFormCnDnGSTPrinting(QWidget* owner, const std::string& noteKind, std::vector<long long> mainIDs)
    : TFormNotePrinting(owner, noteKind, std::move(mainIDs), "Debit Note/Credit Note Printing (GST)",
                        noteKind + "_GST") {
  setObjectName("FormCnDnGSTPrinting");
}

TFormCnDnPrinting::TFormCnDnPrinting(QWidget* owner, const std::string& noteKind, std::vector<long long> mainIDs)
    : TFormNotePrinting(owner, noteKind, std::move(mainIDs), "Debit Note/Credit Note Printing", noteKind) {
  setObjectName("FormCnDnPrinting");
}

void RunNotePrintingDialog(QWidget* owner, const std::string& kind, const std::string& voucherIDs) {
  std::vector<long long> ids = ParseVoucherIDs(voucherIDs);
  // Only the note forms open this dialog, with their own kinds: another is the program's own fault.
  if (!IsGSTNoteKind(kind) && !IsJournalNoteKind(kind)) {
    ShowMessage("Debit Note or Credit Note only");
    return;
  }
  if (ids.empty()) {
    ShowMessage("No More Record For Preocess");
    return;
  }
  // The check above leaves only journal kinds for the else branch. One branch runs per call, so
  // the ids are moved once.
  if (IsGSTNoteKind(kind)) {
    TFormCnDnGSTPrinting dialog(owner, kind, std::move(ids));
    dialog.ShowModal();
  } else {
    TFormCnDnPrinting dialog(owner, kind, std::move(ids));
    dialog.ShowModal();
  }
}

void RegisterNotePrintingRunner() {
  const TFormRunner runner = [](QWidget* owner, const TLaunchArgs& args) {
    std::string list;
    // Ids "12" and "15" become "12,15", the comma list RunNotePrintingDialog parses; no ids give
    // an empty list.
    for (const std::string& id : args.Ids) list += (list.empty() ? "" : ",") + id;
    RunNotePrintingDialog(owner, args.Mode, list);
  };
  // Both names share one runner: args.Mode picks the dialog, not the name, so Mode "D" opens the
  // GST dialog under either.
  RegisterFormRunner("TFormCnDnGSTPrinting", runner);
  RegisterFormRunner("TFormCnDnPrinting", runner);
  // The note and journal forms' Preview.
  RegisterNotePrinting(
      [](QWidget* owner, const TNotePrinting& args) { RunNotePrintingDialog(owner, args.Kind, args.VoucherIDs); });
}

}  // namespace tarn
