#include "shell/ClientMailForm.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/FormKeys.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Messages.h"
#include "framework/EmailSetupForm.h"
#include "shell/PartyEmailListForm.h"

namespace tarn {

namespace {

constexpr THeaderField kMailFieldsOwn[] = {
    {.name = "EditToEmailID", .caption = "To:", .box = TBox::Own, .width = TWidth::Line},
    {.name = "btnParty", .box = TBox::Own, .at = TAt::Beside},
    {.name = "EditFromEmail", .caption = "From:", .box = TBox::Own, .width = TWidth::Line},
    {.name = "EditSubjet", .caption = "Subject", .box = TBox::Own, .width = TWidth::Line},
    {.name = "MemoMessage", .caption = "Message", .box = TBox::Own, .width = TWidth::Line},
};
constexpr auto kMailFields = WithAttachmentFields(kMailFieldsOwn);

}  // namespace

QPushButton* SmallButton(QWidget* parent, const char* name) {
  auto* b = new QPushButton("...", parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  b->setFixedWidth(b->fontMetrics().horizontalAdvance("....") + 12);
  return b;
}

void MakeAttachmentBoxes(QWidget* panel, std::array<QLineEdit*, 4>& edits,
                         std::vector<std::pair<std::string, QWidget*>>& own) {
  for (size_t i = 0; i < edits.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    QLineEdit* edit = edits[i] = new QLineEdit(panel);
    edit->setAccessibleName(QString("Attachment %1").arg(i + 1));
    QPushButton* browse = SmallButton(panel, ("btnAttach" + n).c_str());
    QObject::connect(browse, &QPushButton::clicked, edit, [edit] {
      const QString file = QFileDialog::getOpenFileName(edit->window(), QString(), QString::fromStdString(ReportFolder));
      if (!file.isEmpty()) edit->setText(file);
    });
    own.push_back({"EditAttachment" + n, edit});
    own.push_back({"btnAttach" + n, browse});
  }
}

std::vector<std::filesystem::path> AttachmentsOf(const std::array<QLineEdit*, 4>& edits) {
  std::vector<std::filesystem::path> files;
  for (QLineEdit* a : edits)
    if (!a->text().trimmed().isEmpty()) files.emplace_back(a->text().trimmed().toStdString());
  return files;
}

std::unique_ptr<TFormClientMail> TFormClientMail::CreateMail(QWidget* owner, const TLaunchArgs& args) {
  const TMailSettings account = MailAccountOrSetUp(owner, AppFolder);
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
  MakeAttachmentBoxes(panel, EditAttachment, own);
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
  const TPartyMail mail{EditToEmailID->text().trimmed().toStdString(), EditSubjet->text().toStdString(), {},
                        AttachmentsOf(EditAttachment)};
  if (!SendTypedMail(account_, mail, MemoMessage->toPlainText().toStdString(),
                     [this](bool busy) { ActMail->setEnabled(!busy); }))
    return;
  Sent = true;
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
