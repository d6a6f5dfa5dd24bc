#include "shell/DigitalSignatureForm.h"

#include <QFileDialog>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Messages.h"
#include "platform/Shell.h"
#include "shell/DigitalSignature.h"

namespace tarn {

namespace {

constexpr THeaderField kSignFields[] = {
    {.name = "EditPDFPath", .caption = "PDF File", .box = TBox::Own, .width = TWidth::Line},
    {.name = "btnPDF", .box = TBox::Own, .at = TAt::Beside},
    {.name = "CmbMethodPerson", .caption = "Method", .box = TBox::Own, .width = TWidth::Choice},
    {.name = "EditPersonPFX", .caption = "PFX File", .box = TBox::Own, .width = TWidth::Line},
    {.name = "btnPerson", .box = TBox::Own, .at = TAt::Beside},
    {.name = "EditPersonPswd", .caption = "Password", .box = TBox::Own, .width = TWidth::Name},
    {.name = "ChkVisible", .box = TBox::Own},
    {.name = "EditPageNo", .caption = "Page No. To Display Digital Sign", .box = TBox::Own, .width = TWidth::Code},
};

// A read-only path with its Browse button, which puts the chosen file (or nothing) in it.
QPushButton* BrowseButton(QWidget* parent, QLineEdit* path, const char* name, const QString& filter) {
  auto* button = new QPushButton("Browse", parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, parent, [parent, path, filter] {
    path->setText(QFileDialog::getOpenFileName(parent, QString(), QString::fromStdString(ReportFolder), filter));
  });
  return button;
}

}  // namespace

TFormDigitalSignature::TFormDigitalSignature(QWidget* owner, const std::string& pdf)
    : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormDigitalSignature");
  setWindowTitle("Digital Signature");
  auto* layout = new QVBoxLayout(cxGroupBox1);
  auto* panel = new QWidget(cxGroupBox1);
  EditPDFPath = new QLineEdit(QString::fromStdString(pdf), panel);
  EditPDFPath->setReadOnly(true);
  btnPDF = BrowseButton(panel, EditPDFPath, "btnPDF", "PDF File (*.PDF *.pdf)");
  // Certificates come from a file: there is no certificate store of the user here.
  CmbMethodPerson = new QComboBox(panel);
  CmbMethodPerson->addItems({"USB Token", "PFX File"});
  CmbMethodPerson->setCurrentText("PFX File");
  CmbMethodPerson->setEnabled(false);
  EditPersonPFX = new QLineEdit(panel);
  EditPersonPFX->setReadOnly(true);
  btnPerson = BrowseButton(panel, EditPersonPFX, "btnPerson", "Personal Information Exchange File (*.PFX *.pfx)");
  EditPersonPswd = new QLineEdit(panel);
  EditPersonPswd->setEchoMode(QLineEdit::Password);
  ChkVisible = new QCheckBox("Signature Visible in PDF ?", panel);
  ChkVisible->setChecked(true);
  EditPageNo = new QSpinBox(panel);
  EditPageNo->setRange(1, 99);
  boxes_ = LayOutFields(panel, none_, kSignFields, 1, TFill::Across,
                        {{"EditPDFPath", EditPDFPath}, {"btnPDF", btnPDF}, {"CmbMethodPerson", CmbMethodPerson},
                         {"EditPersonPFX", EditPersonPFX}, {"btnPerson", btnPerson},
                         {"EditPersonPswd", EditPersonPswd}, {"ChkVisible", ChkVisible}, {"EditPageNo", EditPageNo}});
  layout->addWidget(panel);
  auto* note = new QLabel("NOTE: Adobe Reader 9.1 or Higher Version Require", cxGroupBox1);
  layout->addWidget(note);
  layout->addStretch(1);
  ActSignature = AddBarAction("Sign", "btnSign", btnSign);
  connect(ActSignature, &QAction::triggered, this, [this] { ActSignatureExecute(); });
  EditPersonPswd->setFocus();
}

void TFormDigitalSignature::ActSignatureExecute() {
  TSignRequest request{EditPDFPath->text().toStdString(), EditPersonPFX->text().toStdString(),
                       EditPersonPswd->text().toStdString(), ChkVisible->isChecked(), EditPageNo->value()};
  if (const std::string refusal = SignRefusal(request); !refusal.empty()) {
    ShowMessage(refusal);
    return;
  }
  const std::filesystem::path signedPdf = SignPdf(AppFolder, ReportFolder, request);
  if (signedPdf.empty()) {
    ShowMessage(kNotSigned);
    return;
  }
  Signed = signedPdf.string();
  ShowMessage("Successfully File Generated as " + Signed);
  ShellOpen(signedPdf);
}

void RegisterDigitalSignatureRunner() {
  RegisterFormRunner("TFormDigitalSignature", [](QWidget* owner, const TLaunchArgs& args) {
    TFormDigitalSignature form(owner, args.FileName);
    form.ShowModal();
  });
}

}  // namespace tarn
