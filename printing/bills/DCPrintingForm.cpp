#include "printing/bills/DCPrintingForm.h"

#include <QAbstractItemView>
#include <QFormLayout>
#include <QHBoxLayout>

#include <algorithm>

#include "documents/DocumentServices.h"
#include "framework/DocumentOutlets.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "printing/ReportPrinterRun.h"
#include "printing/bills/BillPrintingForm.h"
#include "printing/bills/PrintingDialogParts.h"

namespace tarn {

namespace {
const char* const kSection = "Issue";
}  // namespace

std::vector<TFormatRow> ChallanFormatRows() {
  std::vector<TFormatRow> rows;
  for (const TChallanFormat& f : ChallanBuiltInFormats()) rows.push_back({f.id, f.description, {}});
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TFormatRow& a, const TFormatRow& b) { return a.Description < b.Description; });
  return rows;
}

TFormDCPrinting::TFormDCPrinting(QWidget* owner, const std::string& mode, int mainID, bool digitalSign)
    : T_FormCustomPlainDialogNew(owner),
      Mode(mode),
      MainID(mainID),
      // With no format saved the challan opens on the first built-in one in order.
      qFormat(ChallanFormatRows(), ProgramPath(AppFolder, "CustomReport/DC"), true) {
  setObjectName("FormDCPrinting");
  setWindowTitle(mode == "P" ? "PROFORMA INVOICE" : "Delivery Challan Printing");
  FormCreate();
  CmbSignature->setCurrentIndex(digitalSign ? 1 : 0);
  if (digitalSign) CmbOutput->setEnabled(false);
  if (!LastIniPath.empty()) RestorePrintChoices(TIniFile(LastIniPath), kSection, qFormat, CmbOutput, EditCopy);
  // A challan with cess prints only in the formats with the tax sum-up, the
  // first of them chosen; a general challan or proforma invoice never in the
  // first one, and keeps the saved format when it is another.
  const TValue cess = MainConnections().Conn_Data.Scalar("SELECT IFNULL(Cess, 0) > 0 FROM trn_DC WHERE mainID = :id",
                                                          {{":id", TValue{static_cast<long long>(MainID)}}});
  const bool general = Mode == "P" || Mode == "G";
  if (ValueToInteger(cess) > 0) {
    qFormat.KeepOnly({2, 5, 8}, true);
    qFormat.SetCurrentIndex(0);
  }
  if (general) qFormat.KeepOnly({5, 8, 9, 10, 11, 12, 13, 17, 18, 19, 20}, true);
  ShowFormats();
  CmbFormat->setFocus();
}

void TFormDCPrinting::FormCreate() {
  resize(420, 220);
  QFormLayout* form = AddFormatOutputCopies(cxGroupBox1, &CmbFormat, &CmbOutput, &EditCopy);
  CmbFormat->view()->setMinimumWidth(600);
  CmbSignature = NewNoYesCombo(cxGroupBox1, "CmbSignature");
  CmbSignature->setEnabled(false);  // the caller's choice, only shown
  form->addRow("Digital Signature", CmbSignature);
  ActPreview = AddProcessAction(this, static_cast<QHBoxLayout*>(cxGroupBox2->layout()), btnClose, &cxButton1);
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });
  connect(CmbFormat, &QComboBox::currentIndexChanged, this, [this](int index) {
    qFormat.SetCurrentIndex(index);
    CmbFormatPropertiesChange();
  });
}

void TFormDCPrinting::ShowFormats() {
  ShowFormatRows(CmbFormat, qFormat);
  CmbFormatPropertiesChange();
}

void TFormDCPrinting::CmbFormatPropertiesChange() {
  const int id = qFormat.Current().ID;
  EditCopy->setEnabled(true);
  EditCopy->setMaximum(4);
  // The first format prints one copy; the sum-up formats print a second copy page at most.
  if (id == 2) {
    EditCopy->setValue(1);
    EditCopy->setEnabled(false);
  } else if (id == 5 || id == 8) {
    EditCopy->setMaximum(2);
  }
  if (Mode == "P") {
    EditCopy->setValue(1);
    EditCopy->setEnabled(false);
  }
}

TChallanPrintChoices TFormDCPrinting::Choices() const {
  TChallanPrintChoices c;
  c.mainID = MainID;
  c.mode = Mode;
  c.formatID = qFormat.Current().ID;
  c.customFile = qFormat.Current().file.filename().string();
  c.output = CmbOutput->currentIndex();
  c.copies = EditCopy->value();
  c.digitalSign = CmbSignature->currentIndex() == 1;
  return c;
}

void TFormDCPrinting::ActPreviewExecute() {
  KeepPrintChoices(kSection, qFormat, CmbOutput, EditCopy);
  BuildPrintData();
}

bool TFormDCPrinting::BuildPrintData() {
  const TChallanPrintChoices choices = Choices();
  // Nothing is written for a signed PDF that cannot be signed.
  if (SigningRefused(choices.digitalSign)) return false;
  const auto run = WriteOrTell(
      [&](TConnection& system, TConnection& data) { return BuildChallanPrintData(choices, system, data); });
  if (!run) return false;
  const auto pdf = RunReportPrinter(run->data, run->identifier, printdata::Challan);
  // Signing opens also when no PDF was left: without a document, for the user to pick one.
  if (choices.digitalSign) SignPdfDocument(this, pdf.value_or(std::filesystem::path()));
  return pdf.has_value();
}

void RegisterChallanPrintingRunner() {
  RegisterChallanPrinting([](QWidget* owner, const TChallanPrinting& args) {
    TFormDCPrinting dialog(owner, args.Mode, args.MainID, args.DigitalSign);
    dialog.ShowModal();
  });
}

}  // namespace tarn
