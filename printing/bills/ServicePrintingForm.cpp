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
  auto* form = new QFormLayout(cxGroupBox1);
  CmbFormat = new QComboBox(cxGroupBox1);
  CmbFormat->setObjectName("CmbFormat");
  CmbFormat->setMinimumWidth(280);
  MarkLookupCombo(CmbFormat);
  _CmbBox_OnEnter(CmbFormat);
  for (const auto& row : qFormat.Rows()) CmbFormat->addItem(QString::fromStdString(row.Description), row.ID);
  form->addRow("Format", CmbFormat);
  CmbOutput = NewOutputCombo(cxGroupBox1, true);
  form->addRow("Output", CmbOutput);
  EditCopy = new QSpinBox(cxGroupBox1);
  EditCopy->setObjectName("EditCopy");
  EditCopy->setRange(1, 4);
  EditCopy->setAlignment(Qt::AlignRight);
  form->addRow("No of Copy(s)", EditCopy);
  CmbSignature = new QComboBox(cxGroupBox1);
  CmbSignature->setObjectName("CmbSignature");
  CmbSignature->addItems({"No", "Yes"});
  CmbSignature->setCurrentIndex(digitalSign ? 1 : 0);
  CmbSignature->setEnabled(false);  // the caller's choice, only shown
  form->addRow("Digital Signature", CmbSignature);
  if (digitalSign) CmbOutput->setEnabled(false);

  ActPreview = new QAction("&Process", this);
  ActPreview->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
  ActPreview->setShortcutContext(Qt::WindowShortcut);
  addAction(ActPreview);
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });
  auto* bar = static_cast<QHBoxLayout*>(cxGroupBox2->layout());
  cxButton1 = new QPushButton(ActPreview->text(), cxGroupBox2);
  cxButton1->setObjectName("cxButton1");
  cxButton1->setAutoDefault(false);
  cxButton1->setShortcut(QKeySequence());  // Alt+P is the action's
  connect(cxButton1, &QPushButton::clicked, ActPreview, &QAction::trigger);
  bar->insertWidget(bar->indexOf(btnClose), cxButton1);
  connect(CmbFormat, &QComboBox::currentIndexChanged, this, [this](int index) { qFormat.SetCurrentIndex(index); });

  if (!LastIniPath.empty()) {
    const TIniFile last(LastIniPath);
    qFormat.Choose(static_cast<int>(last.ReadInteger(kSection, "Format", qFormat.Current().ID)));
    CmbOutput->setCurrentIndex(std::clamp(static_cast<int>(last.ReadInteger(kSection, "Output", 0)), 0, 4));
    EditCopy->setValue(static_cast<int>(last.ReadInteger(kSection, "Copies", 1)));
  }
  {
    const QSignalBlocker quiet(CmbFormat);
    CmbFormat->setCurrentIndex(qFormat.CurrentIndex());
  }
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
    last.WriteInteger(kSection, "Format", qFormat.Current().ID);
    last.WriteInteger(kSection, "Output", CmbOutput->currentIndex());
    last.WriteInteger(kSection, "Copies", EditCopy->value());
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
