#include "printing/bills/JobPrintingForm.h"

#include <QFormLayout>
#include <QHBoxLayout>

#include "documents/DocumentServices.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "printing/BillPrintKit.h"
#include "printing/PrintValues.h"
#include "printing/bills/BillPrintingForm.h"
#include "printing/bills/PrintingDialogParts.h"
#include "printing/bills/SaleBillPrintData.h"

namespace tarn {

const char* const kPrintItemwiseDiscount = "Print Itemwise Discount ?";

namespace {

const char* const kSection = "Job";

}  // namespace

TFormJobPrinting::TFormJobPrinting(QWidget* owner, const std::string& billIDs, bool digitalSign)
    : T_FormCustomPlainDialogNew(owner),
      BillIDs(billIDs),
      CustomFolder(ProgramPath(AppFolder, "CustomReport").string()),
      qFormat(JobBuiltInFormats(), ProgramPath(AppFolder, "CustomReport"), IsJobLayoutName),
      billIDs_(BillIDsOf(billIDs)) {
  setObjectName("FormJobPrinting");
  setWindowTitle("Job Printing");
  resize(420, 240);
  const TPrintingRows rows = AddPrintingRows(cxGroupBox1, new QFormLayout(cxGroupBox1), true, digitalSign);
  CmbFormat = rows.format;
  EditTopMargin = rows.topMargin;
  CmbOutput = rows.output;
  EditCopy = rows.copies;
  CmbSignature = rows.signature;

  ActPreview = AddProcessAction(this, static_cast<QHBoxLayout*>(cxGroupBox2->layout()), btnClose, &cxButton1);
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });

  if (!LastIniPath.empty()) {
    const TIniFile last(LastIniPath);
    RestorePrintChoices(last, kSection, qFormat, CmbOutput, EditCopy);
    RestoreTopMargin(last, kSection, EditTopMargin);
  }
  ShowFormatRows(CmbFormat, qFormat);
  CmbFormatPropertiesChange();
  connect(CmbFormat, &QComboBox::currentIndexChanged, this, [this](int index) {
    qFormat.SetCurrentIndex(index);
    CmbFormatPropertiesChange();
  });
  setTabOrder(CmbFormat, EditTopMargin);
  setTabOrder(EditTopMargin, CmbOutput);
  setTabOrder(CmbOutput, EditCopy);
  setTabOrder(EditCopy, cxButton1);
  setTabOrder(cxButton1, btnClose);
  CmbFormat->setFocus();
}

// The margin is the stationery's: set only for pre-printed layouts, kept for the others.
void TFormJobPrinting::CmbFormatPropertiesChange() { EditTopMargin->setEnabled(IsPrePrinted(qFormat.Current())); }

TJobBillPrintChoices TFormJobPrinting::Choices() const {
  TJobBillPrintChoices c;
  c.billIDs = billIDs_;
  c.format = qFormat.Current();
  c.output = CmbOutput->currentIndex();
  c.copies = EditCopy->value();
  c.topMargin = EditTopMargin->value();
  c.topMarginText = PrintPlain(EditTopMargin->value());
  c.digitalSign = CmbSignature->currentText() == "Yes";
  return c;
}

int TFormJobPrinting::TopMarginAllowance() const { return tarn::TopMarginAllowance(EditTopMargin->value()); }

void TFormJobPrinting::SaveChoices() {
  if (LastIniPath.empty()) return;
  TIniFile last(LastIniPath);
  last.SetAutoSave(false);
  WritePrintChoices(last, kSection, qFormat, CmbOutput, EditCopy);
  WriteTopMargin(last, kSection, EditTopMargin);
  last.UpdateFile();
}

void TFormJobPrinting::ActPreviewExecute() {
  // Remembered before the run, also when the run is then refused.
  SaveChoices();
  BuildPrintData();
}

void TFormJobPrinting::BuildPrintData() {
  TJobBillPrintChoices choices = Choices();
  if (SigningRefused(choices.digitalSign)) return;
  // Refused before the user is asked anything: one mail carries one bill.
  if (choices.output == 4 && billIDs_.size() > 1) {
    ShowMessage(kSelectSingleBillForEmail);
    return;
  }
  TJobBillPrintData run;
  try {
    auto& c = MainConnections();
    // Asked once for the run, and only where an answer changes what prints.
    if (JobFamilyOf(FormatName(choices.format)) == TJobLayoutFamily::General &&
        JobBillsHaveAdjustments(choices.billIDs, c.Conn_Data))
      choices.itemwiseDiscount = MessageDlg(kPrintItemwiseDiscount, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk;
    run = BuildJobBillPrintData(choices, c.Conn, c.Conn_Data);
  } catch (const std::exception& e) {
    ShowMessage(e.what());
    return;
  }
  FinishBillRun(choices.format, run.notFitting, billIDs_.size(), choices.output, run.data, run.identifier,
                printdata::JobBill, run.documentName);
}

void RegisterJobPrintingRunner() {
  RegisterJobPrinting([](QWidget* owner, const TBillPrinting& args) {
    TFormJobPrinting dialog(owner, args.BillIDs, args.DigitalSign);
    dialog.CmbOutput->setCurrentIndex(args.OutputChoice(dialog.CmbOutput->currentIndex()));
    dialog.ShowModal();
  });
}

}  // namespace tarn
