/*
 * Lets the user pick the layout, output and copies for one purchase bill, then builds its print
 * data and starts the report printer. qFormat holds the offered layouts and the current one.
 * ShowFormats fills the combo from it, and a change in the combo writes the index back. Opening
 * runs in a fixed order: create the controls, restore the last choices, then narrow the layouts
 * for a bill with cess or TCS.
 */
#include "printing/bills/PurchaseBillPrintingForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QStyle>

#include <algorithm>

#include "framework/ScreenLayout.h"
#include "documents/DocumentServices.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "printing/BillPrintKit.h"
#include "printing/PrintValues.h"
#include "printing/ReportPrinterRun.h"
#include "printing/bills/PrintingDialogParts.h"

namespace tarn {

namespace {
const char* const kSection = "Bill_P";
}  // namespace

TFormBillPrintingPurchase::TFormBillPrintingPurchase(QWidget* owner, const std::string& flag, int mainID, bool)
    : T_FormCustomPlainDialogNew(owner),
      Flag(flag),
      MainID(mainID),
      CustomFolder(ProgramPath(AppFolder, "CustomReport/Purchase").string()),
      qFormat(PurchaseFormatList(ProgramPath(AppFolder, "CustomReport/Purchase"))) {
  setObjectName("FormBillPrintingPurchase");
  setWindowTitle("Bill Printing");
  FormCreate();
  RestoreChoices();
  // Cess and TCS print only in the layouts whose closing rows carry them.
  const TValue taxes = MainConnections().Conn_Data.Scalar(
      "SELECT IFNULL(Cess, 0) > 0 OR IFNULL(TCS, 0) + IFNULL(TCSAmt, 0) > 0 FROM trn_Purc WHERE mainID = :id",
      {{":id", TValue{static_cast<long long>(MainID)}}});
  // The query gives 1 or 0: with Cess and TCS null and TCSAmt 10, 0 + 10 > 0 holds, so the list is
  // narrowed. This must follow the restore, or a remembered layout that cannot carry the tax could
  // become current again.
  if (ValueToInteger(taxes) > 0) {
    KeepPurchaseCessLayouts(qFormat);
    ShowFormats();
  }
  CmbFormat->setFocus();
}

void TFormBillPrintingPurchase::FormCreate() {
  resize(420, 220);
  auto* form = NewFieldRows(cxGroupBox1);
  CmbFormat = NewFormatCombo(cxGroupBox1);
  form->addRow("Format", CmbFormat);
  CmbOutput = NewOutputCombo(cxGroupBox1, false);
  form->addRow("Output", CmbOutput);
  EditCopy = NewCopySpin(cxGroupBox1);
  form->addRow("No of Copy(s)", EditCopy);
  CmbSignature = NewNoYesCombo(cxGroupBox1, "CmbSignature");
  CmbSignature->setEnabled(false);  // purchase bills are not signed
  form->addRow("Digital Signature", CmbSignature);
  ActPreview = AddProcessAction(this, static_cast<QHBoxLayout*>(cxGroupBox2->layout()), btnClose, &cxButton1);
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });

  // Needs CmbFormat and EditCopy to exist. It runs before the connect, so this first fill does not
  // reach the handler.
  ShowFormats();
  connect(CmbFormat, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The index goes first, because the copies rule reads qFormat.Current().
    qFormat.SetCurrentIndex(index);
    CmbFormatPropertiesChange();
  });
}

void TFormBillPrintingPurchase::ShowFormats() {
  ShowFormatRows(CmbFormat, qFormat);
  CmbFormatPropertiesChange();
}

void TFormBillPrintingPurchase::CmbFormatPropertiesChange() {
  const TPurchaseCopies copies = PurchaseCopiesOf(qFormat.Current());
  // Undoes the lock a one-copy layout left behind. The number stays at 1 then; the earlier one is
  // not brought back.
  EditCopy->setEnabled(true);
  EditCopy->setMaximum(copies.maximum);
  if (!copies.editable) {
    EditCopy->setValue(1);
    EditCopy->setEnabled(false);
  }
}

void TFormBillPrintingPurchase::RestoreChoices() {
  if (LastIniPath.empty()) return;
  const TIniFile last(LastIniPath);
  if (RestorePrintChoices(last, kSection, qFormat, CmbOutput, EditCopy)) ShowFormats();
  // Needed even when the list is not shown again, since the restored copies must obey the restored
  // layout.
  CmbFormatPropertiesChange();
}

void TFormBillPrintingPurchase::SaveChoices() {
  if (LastIniPath.empty()) return;
  TIniFile last(LastIniPath);
  last.SetAutoSave(false);
  WritePrintChoices(last, kSection, qFormat, CmbOutput, EditCopy);
  last.UpdateFile();
}

TPurchaseBillPrintChoices TFormBillPrintingPurchase::Choices() const {
  TPurchaseBillPrintChoices c;
  c.flag = Flag;
  c.billID = MainID;
  c.format = qFormat.Current();
  // The index itself is the output code, so the combo must keep the order Screen, PDF, Word,
  // Excel.
  c.output = CmbOutput->currentIndex();
  c.copies = EditCopy->value();
  return c;
}

void TFormBillPrintingPurchase::ActPreviewExecute() {
  // Remembered first: a layout that then does not fit is still the one chosen.
  SaveChoices();
  BuildPrintData();
}

bool TFormBillPrintingPurchase::BuildPrintData() {
  TPurchaseBillPrintData run;
  try {
    auto& c = MainConnections();
    run = BuildPurchaseBillPrintData(Choices(), c.Conn, c.Conn_Data);
  } catch (const std::exception& e) {
    ShowMessage(e.what());
    return false;
  }
  // Ends without a message, unlike the failures around it.
  if (run.documents == 0) return false;
  if (run.notFitting) {
    ShowMessage(kPurchaseReportCanNotFit);
    return false;
  }
  return RunReportPrinter(run.data, run.identifier, printdata::GSTBill).has_value();
}

void RegisterPurchaseBillPrintingRunner() {
  RegisterPurchaseBillPrinting([](QWidget* owner, const TPurchaseBillPrinting& args) {
    TFormBillPrintingPurchase dialog(owner, args.Flag, args.MainID, args.DigitalSign);
    dialog.ShowModal();
  });
}

}  // namespace tarn
