#include "printing/bills/PurchaseBillPrintingForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QStyle>

#include <algorithm>

#include "documents/DocumentServices.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "printing/BillPrintKit.h"
#include "printing/PrintValues.h"
#include "printing/ReportPrinterRun.h"

namespace tarn {

namespace {
const char* const kSection = "Bill_P";
const char* const kOutputs[] = {"Screen", "PDF", "Word", "Excel"};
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
  if (ValueToInteger(taxes) > 0) {
    KeepPurchaseCessLayouts(qFormat);
    ShowFormats();
  }
  CmbFormat->setFocus();
}

void TFormBillPrintingPurchase::FormCreate() {
  resize(420, 220);
  auto* form = new QFormLayout(cxGroupBox1);
  CmbFormat = new QComboBox(cxGroupBox1);
  CmbFormat->setObjectName("CmbFormat");
  CmbFormat->setMinimumWidth(300);
  MarkLookupCombo(CmbFormat);
  _CmbBox_OnEnter(CmbFormat);
  form->addRow("Format", CmbFormat);
  CmbOutput = new QComboBox(cxGroupBox1);
  CmbOutput->setObjectName("CmbOutput");
  const QStyle::StandardPixmap icons[] = {QStyle::SP_ComputerIcon, QStyle::SP_FileIcon,
                                          QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogListView};
  for (int i = 0; i < 4; ++i) CmbOutput->addItem(style()->standardIcon(icons[i]), kOutputs[i]);
  _CmbBox_OnEnter(CmbOutput);
  form->addRow("Output", CmbOutput);
  EditCopy = new QSpinBox(cxGroupBox1);
  EditCopy->setObjectName("EditCopy");
  EditCopy->setRange(1, 4);
  EditCopy->setAlignment(Qt::AlignRight);
  form->addRow("No of Copy(s)", EditCopy);
  CmbSignature = new QComboBox(cxGroupBox1);
  CmbSignature->setObjectName("CmbSignature");
  CmbSignature->addItems({"No", "Yes"});
  CmbSignature->setEnabled(false);  // purchase bills are not signed
  form->addRow("Digital Signature", CmbSignature);

  ActPreview = new QAction("&Process", this);
  ActPreview->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
  ActPreview->setShortcutContext(Qt::WindowShortcut);
  addAction(ActPreview);
  connect(ActPreview, &QAction::triggered, this, [this] { ActPreviewExecute(); });
  auto* bar = static_cast<QHBoxLayout*>(cxGroupBox2->layout());
  cxButton1 = new QPushButton(ActPreview->text(), cxGroupBox2);
  cxButton1->setObjectName("cxButton1");
  cxButton1->setAutoDefault(false);
  cxButton1->setShortcut(QKeySequence());
  connect(cxButton1, &QPushButton::clicked, ActPreview, &QAction::trigger);
  bar->insertWidget(bar->indexOf(btnClose), cxButton1);

  ShowFormats();
  connect(CmbFormat, &QComboBox::currentIndexChanged, this, [this](int index) {
    qFormat.SetCurrentIndex(index);
    CmbFormatPropertiesChange();
  });
}

void TFormBillPrintingPurchase::ShowFormats() {
  const QSignalBlocker quiet(CmbFormat);
  CmbFormat->clear();
  for (const auto& row : qFormat.Rows()) CmbFormat->addItem(QString::fromStdString(row.Description), row.ID);
  CmbFormat->setCurrentIndex(qFormat.CurrentIndex());
  CmbFormatPropertiesChange();
}

void TFormBillPrintingPurchase::CmbFormatPropertiesChange() {
  const TPurchaseCopies copies = PurchaseCopiesOf(qFormat.Current());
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
  if (qFormat.Choose(static_cast<int>(last.ReadInteger(kSection, "Format", qFormat.Current().ID)))) ShowFormats();
  CmbOutput->setCurrentIndex(std::clamp(static_cast<int>(last.ReadInteger(kSection, "Output", 0)), 0, 3));
  EditCopy->setValue(static_cast<int>(last.ReadInteger(kSection, "Copies", 1)));
  CmbFormatPropertiesChange();
}

void TFormBillPrintingPurchase::SaveChoices() {
  if (LastIniPath.empty()) return;
  TIniFile last(LastIniPath);
  last.SetAutoSave(false);
  last.WriteInteger(kSection, "Format", qFormat.Current().ID);
  last.WriteInteger(kSection, "Output", CmbOutput->currentIndex());
  last.WriteInteger(kSection, "Copies", EditCopy->value());
  last.UpdateFile();
}

TPurchaseBillPrintChoices TFormBillPrintingPurchase::Choices() const {
  TPurchaseBillPrintChoices c;
  c.flag = Flag;
  c.billID = MainID;
  c.format = qFormat.Current();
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
