#include "shell/ClientMailForm.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/FormKeys.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Messages.h"
#include "shell/EmailSetupForm.h"
#include "shell/PartyEmailListForm.h"

namespace tarn {

namespace {

constexpr THeaderField kMailFields[] = {
    {.name = "EditToEmailID", .caption = "To:", .box = TBox::Own, .width = TWidth::Line},
    {.name = "btnParty", .box = TBox::Own, .at = TAt::Beside},
    {.name = "EditFromEmail", .caption = "From:", .box = TBox::Own, .width = TWidth::Line},
    {.name = "EditSubjet", .caption = "Subject", .box = TBox::Own, .width = TWidth::Line},
    {.name = "MemoMessage", .caption = "Message", .box = TBox::Own, .width = TWidth::Line},
    {.name = "EditAttachment1", .caption = "Attachments", .box = TBox::Own, .width = TWidth::Line},
    {.name = "btnAttach1", .box = TBox::Own, .at = TAt::Beside},
    {.name = "EditAttachment2", .caption = "", .box = TBox::Own, .width = TWidth::Line},
    {.name = "btnAttach2", .box = TBox::Own, .at = TAt::Beside},
    {.name = "EditAttachment3", .caption = "", .box = TBox::Own, .width = TWidth::Line},
    {.name = "btnAttach3", .box = TBox::Own, .at = TAt::Beside},
    {.name = "EditAttachment4", .caption = "", .box = TBox::Own, .width = TWidth::Line},
    {.name = "btnAttach4", .box = TBox::Own, .at = TAt::Beside},
};

QPushButton* SmallButton(QWidget* parent, const char* name) {
  auto* b = new QPushButton("...", parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  b->setFixedWidth(b->fontMetrics().horizontalAdvance("....") + 12);
  return b;
}

}  // namespace

std::unique_ptr<TFormClientMail> TFormClientMail::CreateMail(QWidget* owner, const TLaunchArgs& args) {
  TMailSettings account = LoadMailSettings(AppFolder);
  if (!account.Complete()) {
    TFormEmailSetup setup(owner);
    setup.ShowModal();
    account = LoadMailSettings(AppFolder);
  }
  if (!account.Complete()) {
    ShowMessage(kEmailSettingsInvalid);
    return nullptr;
  }
  std::unique_ptr<TFormClientMail> form(new TFormClientMail(owner, account));
  form->EditToEmailID->setText(QString::fromStdString(args.MailTo));
  form->EditSubjet->setText(QString::fromStdString(args.MailSubject));
  QStringList lines;
  for (const std::string& l : args.MailLines) lines << QString::fromStdString(l);
  form->MemoMessage->setPlainText(lines.join('\n'));
  for (size_t i = 0; i < form->EditAttachment.size() && i < args.Attachments.size(); ++i)
    form->EditAttachment[i]->setText(QString::fromStdString(args.Attachments[i]));
  return form;
}

TFormClientMail::TFormClientMail(QWidget* owner, TMailSettings account)
    : T_FormCustomPlainDialogNew(owner), account_(std::move(account)) {
  setObjectName("FormClientMail");
  setWindowTitle("Mail To Client...");
  auto* layout = new QVBoxLayout(cxGroupBox1);
  auto* panel = new QWidget(cxGroupBox1);
  EditToEmailID = new QLineEdit(panel);
  btnParty = SmallButton(panel, "btnParty");
  connect(btnParty, &QPushButton::clicked, this, [this] { btnPartyClick(); });
  EditFromEmail = new QLineEdit(QString::fromStdString(account_.emailID), panel);
  EditFromEmail->setEnabled(false);
  EditSubjet = new QLineEdit(panel);
  MemoMessage = new QPlainTextEdit(panel);
  MemoMessage->setMinimumHeight(MemoMessage->fontMetrics().lineSpacing() * 8);
  std::vector<std::pair<std::string, QWidget*>> own = {{"EditToEmailID", EditToEmailID}, {"btnParty", btnParty},
                                                       {"EditFromEmail", EditFromEmail}, {"EditSubjet", EditSubjet},
                                                       {"MemoMessage", MemoMessage}};
  for (size_t i = 0; i < EditAttachment.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    EditAttachment[i] = new QLineEdit(panel);
    EditAttachment[i]->setAccessibleName(QString("Attachment %1").arg(i + 1));
    QPushButton* browse = SmallButton(panel, ("btnAttach" + n).c_str());
    connect(browse, &QPushButton::clicked, this, [this, i] {
      const QString file = QFileDialog::getOpenFileName(this, QString(), QString::fromStdString(ReportFolder));
      if (!file.isEmpty()) EditAttachment[i]->setText(file);
    });
    own.push_back({"EditAttachment" + n, EditAttachment[i]});
    own.push_back({"btnAttach" + n, browse});
  }
  boxes_ = LayOutFields(panel, none_, kMailFields, 1, TFill::Across, {own.begin(), own.end()});
  layout->addWidget(panel);
  ActMail = AddBarAction("&Send", "btnMail", btnMail);
  connect(ActMail, &QAction::triggered, this, [this] { ActMailExecute(); });
  EditToEmailID->setFocus();
}

void TFormClientMail::btnPartyClick() {
  TFormPartyEmailList picker(this);
  picker.ShowModal();
  EditToEmailID->setText(QString::fromStdString(picker.ChosenEmail()));
}

void TFormClientMail::ActMailExecute() {
  TPartyMail mail{EditToEmailID->text().trimmed().toStdString(), EditSubjet->text().toStdString(), {}, {}};
  for (const QString& line : MemoMessage->toPlainText().split('\n')) mail.lines.push_back(line.toStdString());
  for (QLineEdit* a : EditAttachment)
    if (!a->text().trimmed().isEmpty()) mail.attachments.emplace_back(a->text().trimmed().toStdString());
  if (mail.to.empty()) {
    ShowMessage(kToEmailBlank);
    return;
  }
  ActMail->setEnabled(false);
  const std::string failure = SendPartyMail(account_, mail);
  ActMail->setEnabled(true);
  if (!failure.empty()) {
    // Nothing was sent: the mail stays for another try.
    ShowMessage(failure);
    return;
  }
  Sent = true;
  ShowMessage(kEmailSend);
  accept();
}

bool TFormClientMail::FormKeyDown(QKeyEvent* key) {
  // Enter makes a new line in the message, and moves on everywhere else.
  if (IsEnterKey(key) && MemoMessage->hasFocus()) return false;
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

void RegisterClientMailRunners() {
  RegisterFormRunner("TFormEmailSetup", [](QWidget* owner, const TLaunchArgs&) {
    TFormEmailSetup form(owner);
    form.ShowModal();
  });
  RegisterFormRunner("TFormClientMail", [](QWidget* owner, const TLaunchArgs& args) {
    if (auto form = TFormClientMail::CreateMail(owner, args)) {
      form->ShowModal();
      if (args.Saved) *args.Saved = form->Sent;
    }
  });
}

}  // namespace tarn
