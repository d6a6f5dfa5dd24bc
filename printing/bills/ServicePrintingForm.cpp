#include "printing/bills/ServicePrintingForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QStyle>

#include "documents/DocumentServices.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "printing/ReportPrinterRun.h"
#include "printing/bills/BillPrintingForm.h"
#include "printing/bills/PrintingDialogParts.h"
#include "printing/bills/SaleBillPrintData.h"

namespace tarn {
namespace {

const char* const kSection = "Service";

}  // namespace

TFormServicePrinting::TFormServicePrinting(QWidget* owner, const std::string& billIDs, bool digitalSign)
    : T_FormCustomPlainDialogNew(owner),
      BillIDs(billIDs),
      CustomFolder(ProgramPath(AppFolder, "CustomReport/Service").string()),
      qFormat(ServiceBuiltInFormats(), ProgramPath(AppFolder, "CustomReport/Service")),
      billIDs_(BillIDsOf(billIDs)) {
  setObjectName("FormServicePrinting");
  setWindowTitle("Service Printing");
  resize(400, 220);
  const TPrintingRows rows = AddPrintingRows(cxGroupBox1, new QFormLayout(cxGroupBox1), false, digitalSign);
  CmbFormat = rows.format;
  CmbOutput = rows.output;
  EditCopy = rows.copies;
  CmbSignature = rows.signature;

  ActPreview = AddProcessAction(this, static_cast<QHBoxLayout*>(cxGroupBox2->layout()), btnClose, &cxButton1);
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });
  connect(CmbFormat, &QComboBox::currentIndexChanged, this, [this](int index) { qFormat.SetCurrentIndex(index); });

  if (!LastIniPath.empty()) RestorePrintChoices(TIniFile(LastIniPath), kSection, qFormat, CmbOutput, EditCopy);
  ShowFormatRows(CmbFormat, qFormat);
  setTabOrder(CmbFormat, CmbOutput);
  setTabOrder(CmbOutput, EditCopy);
  setTabOrder(EditCopy, cxButton1);
  setTabOrder(cxButton1, btnClose);
  CmbFormat->setFocus();
}

TServiceBillPrintChoices TFormServicePrinting::Choices() const {
  TServiceBillPrintChoices c;
  c.billIDs = billIDs_;
  c.format = qFormat.Current();
  c.output = CmbOutput->currentIndex();
  c.copies = EditCopy->value();
  c.digitalSign = CmbSignature->currentText() == "Yes";
  return c;
}

void TFormServicePrinting::ActPreviewExecute() {
  if (!LastIniPath.empty()) {
    TIniFile last(LastIniPath);
    last.SetAutoSave(false);
    WritePrintChoices(last, kSection, qFormat, CmbOutput, EditCopy);
    last.UpdateFile();
  }
  BuildPrintData();
}

void TFormServicePrinting::BuildPrintData() {
  const TServiceBillPrintChoices choices = Choices();
  if (SigningRefused(choices.digitalSign)) return;
  // Refused before anything is printed: one mail carries one bill.
  const bool email = choices.output == 4;
  if (email && billIDs_.size() > 1) {
    ShowMessage(kSelectSingleBillForEmail);
    return;
  }
  TServiceBillPrintData run;
  try {
    auto& c = MainConnections();
    run = BuildServiceBillPrintData(choices, c.Conn, c.Conn_Data);
  } catch (const std::exception& e) {
    ShowMessage(e.what());
    return;
  }
  HandOverBills(run.data, run.identifier, printdata::ServiceBill, run.documentName, email);
}

void RegisterServicePrintingRunner() {
  RegisterServicePrinting([](QWidget* owner, const TBillPrinting& args) {
    TFormServicePrinting dialog(owner, args.BillIDs, args.DigitalSign);
    dialog.CmbOutput->setCurrentIndex(args.OutputChoice(dialog.CmbOutput->currentIndex()));
    dialog.ShowModal();
  });
}

}  // namespace tarn
