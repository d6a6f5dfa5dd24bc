/*
 * Asks for an address, a subject and a message and mails a finished PDF with them from the user's
 * account. MailReport is the way in: it gets the account first, opens the modal form only if that
 * account is complete, and returns the form's Sent flag. The form holds the account and the PDF's
 * path, and Send joins them with what was typed.
 */
#include "reportprinter/PreviewMail.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/EmailSetupForm.h"
#include "platform/Messages.h"

namespace tarn::rep {

TPreviewMailDialog::TPreviewMailDialog(QWidget* owner, TMailSettings account, const std::string& subject,
                                       const std::filesystem::path& pdf)
    : QDialog(owner), account_(std::move(account)), pdf_(pdf) {
  setObjectName("FormPreviewMail");
  setWindowTitle("E-mail");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  EditToEmailID = new QLineEdit(this);
  // Reads account_, because the parameter has already been moved from.
  auto* from = new QLineEdit(QString::fromStdString(account_.emailID), this);
  from->setEnabled(false);
  EditSubject = new QLineEdit(QString::fromStdString(subject), this);
  MemoMessage = new QPlainTextEdit(this);
  MemoMessage->setMinimumHeight(MemoMessage->fontMetrics().lineSpacing() * 6);
  EditAttachment = new QLineEdit(QString::fromStdString(pdf_.string()), this);
  EditAttachment->setReadOnly(true);
  form->addRow("To:", EditToEmailID);
  form->addRow("From:", from);
  form->addRow("Subject", EditSubject);
  form->addRow("Message", MemoMessage);
  form->addRow("Attachment", EditAttachment);
  layout->addLayout(form);
  auto* bar = new QHBoxLayout;
  bar->addStretch();
  btnMail = new QPushButton("&Send", this);
  btnMail->setObjectName("btnMail");
  btnClose = new QPushButton("C&lose", this);
  btnClose->setObjectName("btnClose");
  // Buttons in a QDialog are auto-default, so Enter in a line edit would otherwise press one of
  // them.
  btnMail->setAutoDefault(false);
  btnClose->setAutoDefault(false);
  bar->addWidget(btnMail);
  bar->addWidget(btnClose);
  layout->addLayout(bar);
  connect(btnMail, &QPushButton::clicked, this, [this] { Send(); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  resize(520, 320);
  EditToEmailID->setFocus();
}

void TPreviewMailDialog::Send() {
  const TPartyMail mail{EditToEmailID->text().trimmed().toStdString(), EditSubject->text().toStdString(), {}, {pdf_}};
  // On failure the form stays open with its fields as typed, so the user can correct them and try
  // again.
  if (!SendTypedMail(account_, mail, MemoMessage->toPlainText().toStdString(),
                     [this](bool busy) { btnMail->setEnabled(!busy); }))
    return;
  Sent = true;
  accept();
}

bool MailReport(QWidget* owner, const std::filesystem::path& programFolder, const std::string& subject,
                const std::filesystem::path& pdf) {
  const TMailSettings account = MailAccountOrSetUp(owner, programFolder);
  // Checked here because the set-up can be closed without an account.
  if (!account.Complete()) {
    ShowMessage(kEmailSettingsInvalid);
    return false;
  }
  TPreviewMailDialog dialog(owner, account, subject, pdf);
  dialog.exec();
  return dialog.Sent;
}

}  // namespace tarn::rep
