/*
 * Shows the support mail dialog and runs one send from start to end: settings, the day's number,
 * text and attachments, SMTP, then the count. ActMailExecute leaves its result in Sent and
 * Failure, which a caller reads afterwards, and closes the dialog only after a successful send.
 * The quiet mode takes the same path but reports through Failure and the log instead of a message
 * box.
 */
#include "shell/SupportMailForm.h"

#include <QDate>
#include <QVBoxLayout>

#include "framework/FormKeys.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "shell/ClientMailForm.h"
#include "shell/FtpModule.h"
#include "shell/SupportMail.h"

namespace tarn {

namespace {

// The names must match the keys in the constructor's own list, through which LayOutFields is given
// the widget for each row.
constexpr THeaderField kSupportMailFieldsOwn[] = {
    {.name = "EditTo", .caption = "To:", .box = TBox::Own, .width = TWidth::Line},
    {.name = "EditSubjet", .caption = "Subject", .box = TBox::Own, .width = TWidth::Line},
    {.name = "cxMemo1", .caption = "Message", .box = TBox::Own, .width = TWidth::Line},
};
constexpr auto kSupportMailFields = WithAttachmentFields(kSupportMailFieldsOwn);

std::string Today() { return QDate::currentDate().toString("yyyyMMdd").toStdString(); }

}  // namespace

// The empty text marks a mail the user sends himself; the settings loader gets it in either case.
std::string TFormMail::Background() const { return Quiet ? "the mail of the contact details" : ""; }

TFormMail::TFormMail(QWidget* owner, std::string product, bool quiet)
    : T_FormCustomPlainDialogNew(owner), Quiet(quiet), product_(std::move(product)) {
  setObjectName("FormMail");
  setWindowTitle("Mail To Tarn Infotech...");
  auto* layout = new QVBoxLayout(cxGroupBox1);
  auto* panel = new QWidget(cxGroupBox1);
  EditTo = new QLineEdit(panel);
  EditTo->setReadOnly(true);
  EditSubjet = new QLineEdit(panel);
  cxMemo1 = new QPlainTextEdit(panel);
  cxMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  cxMemo1->setMinimumHeight(cxMemo1->fontMetrics().lineSpacing() * 8);
  std::vector<std::pair<std::string, QWidget*>> own = {{"EditTo", EditTo}, {"EditSubjet", EditSubjet},
                                                       {"cxMemo1", cxMemo1}};
  MakeAttachmentBoxes(panel, EditAttachment, own);
  boxes_ = LayOutFields(panel, none_, kSupportMailFields, 1, TFill::Across, {own.begin(), own.end()});
  layout->addWidget(panel);
  ActMail = AddBarAction("&Send", "btnMail", btnMail);
  // Send starts off and follows the message text: a memo holding only spaces or line breaks keeps
  // it off, while an empty subject does not matter.
  ActMail->setEnabled(false);
  connect(ActMail, &QAction::triggered, this, [this] { ActMailExecute(); });
  connect(cxMemo1, &QPlainTextEdit::textChanged, this,
          [this] { ActMail->setEnabled(!cxMemo1->toPlainText().trimmed().isEmpty()); });
  // If the settings cannot be read the form still opens with an empty To box, since ActMailExecute
  // loads them again.
  if (LoadMailServerSettings(server_, LoadFtpSettings(), Background())) EditTo->setText(QString::fromStdString(server_.supportAddress));
  EditSubjet->setFocus();
}

void TFormMail::ActMailExecute() {
  ActMail->setEnabled(false);
  // Read afresh for each send, so a form left open uses the settings of now and not those from
  // when it was opened.
  if (!LoadMailServerSettings(server_, LoadFtpSettings(), Background())) {
    ActMail->setEnabled(true);
    // A mail that did not go is told, never passed over as sent.
    Failure = "the mail server's settings could not be read";
    return;
  }
  EditTo->setText(QString::fromStdString(server_.supportAddress));
  const auto setupIni = ProgramPath(AppFolder, "Setup.ini");
  // Asked before anything is built or sent; the same number is stored after the attempt. With
  // Send=3 already kept for today it is 4, which is above the limit of 3.
  const int number = SupportMailNumber(setupIni, Today());
  if (number > kSupportMailsPerDay) {
    // Likewise a mail the day's count stops.
    Failure = "the day's support mails are spent";
    return;  // Send stays off
  }
  const auto productKey = ProgramPath(AppFolder, "Product.key");
  std::vector<std::string> message;
  // Empty lines survive the split, so the user's paragraphs arrive as typed; "a\n\nb" gives three
  // entries.
  for (const QString& line : cxMemo1->toPlainText().split('\n')) message.push_back(line.toStdString());
  TMailMessage mail;
  mail.fromName = SupportSenderName(productKey);
  mail.subject = product_ + " : " + EditSubjet->text().toStdString();
  mail.lines = SupportMailLines(message, productKey, CurrentCustomerID, product_, VersionText);
  mail.attachments = AttachmentsOf(EditAttachment);
  const std::string failure =
      SendSupportMail(server_, SupportRecipients(EditTo->text().toStdString(), server_.supportAddress), mail);
  // Every attempt counts against the day's mails, one that went or not; a count
  // that cannot be kept is told, and a mail that went stays sent.
  std::function<void(const std::string&)> background;
  // For a mail the user sends, background stays an empty function.
  if (Quiet) background = [this](const std::string& refusal) { LogOnlineFailure(Background(), refusal); };
  // Must come before the failure is looked at, as the early return below would leave a failed
  // attempt uncounted.
  SettingsWritten([&] { CountSupportMail(setupIni, Today(), number); }, background);
  ActMail->setEnabled(true);
  // Set on success too, which clears the reason left by an earlier failed try.
  Failure = failure;
  if (!failure.empty()) {
    // A mail that did not go is not passed over as sent: it is told, and stays for another try.
    if (!Quiet) ShowMessage("The mail was not sent: " + failure);
    return;
  }
  Sent = true;
  accept();
}

// Enter in cxMemo1 bypasses the base class's key handling; all other keys, and Enter in the other
// boxes, go through it.
bool TFormMail::FormKeyDown(QKeyEvent* key) {
  // Enter makes a new line in the message, and moves on everywhere else.
  if (IsEnterKey(key) && cxMemo1->hasFocus()) return false;
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

void RegisterSupportMailRunner() {
  RegisterFormRunner("TFormMail", [](QWidget* owner, const TLaunchArgs& args) {
    // Caption serves as the product name here, not as the window title. The form lives on the
    // stack, so Sent has to be copied out before the runner returns.
    TFormMail form(owner, args.Caption.empty() ? "Tarn-Billing" : args.Caption);
    form.ShowModal();
    if (args.Saved) *args.Saved = form.Sent;
  });
}

}  // namespace tarn
