#include "framework/ValidPasswordForm.h"

#include <QHBoxLayout>

#include "framework/ConfirmationWords.h"
#include "framework/EntryCase.h"

namespace tarn {

TFormValidPassword::TFormValidPassword(QWidget* owner, std::string word)
    : T_FormCustomPlainDialogNew(owner), word_(std::move(word)) {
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
    IsValid = true;
    accept();
  });
}

// The box holds upper case only, so a word set with small letters is still
// one the user can type.
bool TFormValidPassword::Matches() const {
  return ConfirmationWordMatches(word_, EditPassword->text().toStdString());
}

void TFormValidPassword::ActCloseExecute() {
  IsValid = Matches();
  T_FormCustomPlainDialogNew::ActCloseExecute();
}

}  // namespace tarn
