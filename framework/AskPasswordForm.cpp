/*
 * Builds the masked prompt and judges its text in done(), which Enter reaches through accept(),
 * Escape and the title bar through reject(). Callers go by IsValid, as the dialog's result code
 * tells only how it was closed.
 */
#include "framework/AskPasswordForm.h"

#include <QHBoxLayout>
#include <QLabel>

#include "framework/ConfirmationWords.h"

namespace tarn {

TFormAskPassword::TFormAskPassword(QWidget* owner, TConfirmationWord word)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      word_(std::move(word)) {
  setObjectName("FormAskPassword");
  setWindowTitle("Password ?");
  auto* row = new QHBoxLayout(this);
  auto* label = new QLabel("Password", this);
  EditPassword = new QLineEdit(this);
  EditPassword->setObjectName("EditPassword");
  EditPassword->setFrame(false);
  EditPassword->setEchoMode(QLineEdit::Password);
  label->setBuddy(EditPassword);
  btnShow = new QPushButton("Show", this);
  btnShow->setObjectName("btnShow");
  // Buttons in a QDialog are auto-default, so Enter in the edit would otherwise click Show as
  // well.
  btnShow->setAutoDefault(false);
  row->addWidget(label);
  row->addWidget(EditPassword, 1);
  row->addWidget(btnShow);
  connect(btnShow, &QPushButton::clicked, this, [this] {
    const bool masked = EditPassword->echoMode() == QLineEdit::Password;
    EditPassword->setEchoMode(masked ? QLineEdit::Normal : QLineEdit::Password);
    btnShow->setText(masked ? "Hide" : "Show");
  });
  connect(EditPassword, &QLineEdit::returnPressed, this, &QDialog::accept);
  setFixedSize(sizeHint());
}

// However the prompt closes, the typed word decides.
void TFormAskPassword::done(int result) {
  // Set before the base call, which hides the dialog and emits finished(), so listeners already
  // find the verdict.
  IsValid = ConfirmationWordMatches(word_, EditPassword->text().toStdString());
  QDialog::done(result);
}

}  // namespace tarn
