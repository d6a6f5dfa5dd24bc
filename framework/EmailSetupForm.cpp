#include "framework/EmailSetupForm.h"

#include <QLabel>
#include <QVBoxLayout>

#include "framework/GlobalVarUnit.h"
#include "platform/Messages.h"
#include "framework/PartyMail.h"

namespace tarn {

namespace {

constexpr THeaderField kSetupFields[] = {
    {.name = "CmbIsEmail", .caption = "Active Email Service ?", .box = TBox::Own, .width = TWidth::Code},
    {.name = "EditEmailID", .caption = "EmailID", .box = TBox::Own, .width = TWidth::Name},
    {.name = "EditPassword", .caption = "Password", .box = TBox::Own, .width = TWidth::Name},
    {.name = "EditHost", .caption = "Host", .box = TBox::Own, .width = TWidth::Name},
    {.name = "EditPort", .caption = "Port", .box = TBox::Own, .width = TWidth::Code},
    {.name = "CmbIsSMS", .caption = "Active SMS Service ?", .box = TBox::Own, .width = TWidth::Code},
    {.name = "EditSMSURL", .caption = "SMS URL", .box = TBox::Own, .width = TWidth::Line},
};

QComboBox* YesNo(QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->addItems({"Yes", "No"});
  return box;
}

}  // namespace

TFormEmailSetup::TFormEmailSetup(QWidget* owner, std::filesystem::path folder)
    : T_FormCustomPlainDialogNew(owner), folder_(folder.empty() ? std::filesystem::path(AppFolder) : std::move(folder)) {
  setObjectName("FormEmailSetup");
  setWindowTitle("Email/SMS Setup");
  auto* layout = new QVBoxLayout(cxGroupBox1);
  auto* panel = new QWidget(cxGroupBox1);
  CmbIsEmail = YesNo(panel);
  EditEmailID = new QLineEdit(panel);
  EditPassword = new QLineEdit(panel);
  EditPassword->setEchoMode(QLineEdit::Password);
  EditHost = new QLineEdit(panel);
  EditPort = new QLineEdit(panel);
  // The SMS service is not offered: its boxes show and stay off.
  CmbIsSMS = YesNo(panel);
  CmbIsSMS->setCurrentText("No");
  EditSMSURL = new QLineEdit(panel);
  for (QWidget* w : std::initializer_list<QWidget*>{CmbIsSMS, EditSMSURL}) w->setEnabled(false);
  boxes_ = LayOutFields(panel, none_, kSetupFields, 1, TFill::Across,
                        {{"CmbIsEmail", CmbIsEmail}, {"EditEmailID", EditEmailID}, {"EditPassword", EditPassword},
                         {"EditHost", EditHost}, {"EditPort", EditPort}, {"CmbIsSMS", CmbIsSMS},
                         {"EditSMSURL", EditSMSURL}});
  layout->addWidget(panel);
  for (const char* hint : {"Advise To Use Application Password after 2 step verification Instead of Regular Password..",
                           "#MOBILE# = Mobile No., #MESSAGE# = Message"})
    layout->addWidget(new QLabel(hint, cxGroupBox1));
  ActDisc = AddBarAction("Disclaimer", "btnDisc", btnDisc);
  connect(ActDisc, &QAction::triggered, this, [] {
    // Where the password really is: this desktop has no key store to encrypt it with, so it is kept
    // in a file of the user's own configuration folder that no other user can read.
    ShowMessage(
        "We do not save your Email Id and Password on our server,\nPassword will be saved in your own local computer "
        "hard disk, in a file only you can read");
  });
  const TMailSettings s = LoadMailSettings(folder_);
  CmbIsEmail->setCurrentText(QString::fromStdString(s.active == "Yes" ? "Yes" : "No"));
  EditEmailID->setText(QString::fromStdString(s.emailID));
  EditPassword->setText(QString::fromStdString(s.password));
  EditHost->setText(QString::fromStdString(s.host));
  EditPort->setText(QString::fromStdString(s.port));
  // A known provider's server comes with the address.
  connect(EditEmailID, &QLineEdit::textEdited, this, [this](const QString& address) {
    const auto [host, port] = ProviderServer(address.toStdString());
    EditHost->setText(QString::fromStdString(host));
    EditPort->setText(QString::fromStdString(port));
  });
  connect(CmbIsEmail, &QComboBox::currentTextChanged, this, [this] { ShowActive(); });
  ShowActive();
}

void TFormEmailSetup::ShowActive() {
  const bool on = CmbIsEmail->currentText() == "Yes";
  for (QLineEdit* e : {EditEmailID, EditPassword, EditHost, EditPort}) e->setEnabled(on);
}

void TFormEmailSetup::done(int result) {
  // Kept however the dialog closes.
  SaveMailSettings(folder_, {CmbIsEmail->currentText().toStdString(), EditEmailID->text().toLower().toStdString(),
                               EditPassword->text().toStdString(), EditHost->text().toStdString(),
                               EditPort->text().toStdString()});
  T_FormCustomPlainDialogNew::done(result);
}

TMailSettings MailAccountOrSetUp(QWidget* owner, const std::filesystem::path& folder) {
  TMailSettings account = LoadMailSettings(folder);
  if (account.Complete()) return account;
  TFormEmailSetup setup(owner, folder);
  setup.ShowModal();
  return LoadMailSettings(folder);
}

}  // namespace tarn
