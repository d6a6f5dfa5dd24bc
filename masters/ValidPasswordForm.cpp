/*
 * Asks for a word and accepts by itself as soon as the typed text matches, leaving the outcome in
 * IsValid for the caller. The expected word is put in upper case once, in the constructor, and the
 * typed text at each comparison.
 */
#include "masters/ValidPasswordForm.h"

#include <QHBoxLayout>

#include "shell/EntryCase.h"

namespace tarn {

TFormValidPassword::TFormValidPassword(QWidget* owner, std::string word)
    : T_FormCustomPlainDialogNew(owner), word_(QString::fromStdString(word).toUpper().toStdString()) {
  setObjectName("FormValidPassword");
  setWindowTitle("Password");
  auto* row = new QHBoxLayout(cxGroupBox1);
  lblPassword = new QLabel("Password", cxGroupBox1);
  EditPassword = new QLineEdit(cxGroupBox1);
  EditPassword->setObjectName("EditPassword");
  EditPassword->setEchoMode(QLineEdit::Password);
  SetCharCase(EditPassword, TEditCharCase::ecUpperCase);
  lblPassword->setBuddy(EditPassword);
  row->addWidget(lblPassword);
  row->addWidget(EditPassword, 1);
  connect(EditPassword, &QLineEdit::textChanged, this, [this] {
    if (!Matches()) return;
    // Set before accept, which ends the dialog.
    IsValid = true;
    accept();
  });
}

bool TFormValidPassword::Matches() const {
  // An empty expected word matches nothing, not even an empty field.
  return !word_.empty() && EditPassword->text().toUpper().toStdString() == word_;
}

void TFormValidPassword::ActCloseExecute() {
  IsValid = Matches();
  T_FormCustomPlainDialogNew::ActCloseExecute();
}

}  // namespace tarn
