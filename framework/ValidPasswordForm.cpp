#include "framework/ValidPasswordForm.h"

#include <QHBoxLayout>

#include "framework/EntryCase.h"
#include "framework/UserLogin.h"

namespace tarn {

TFormValidPassword::TFormValidPassword(QWidget* owner, TConfirmationWord word)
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
  connect(EditPassword, &QLineEdit::textChanged, this, [this] { CheckTyped(); });
}

TFormValidPassword::~TFormValidPassword() {
  DropPendingCheck();
  checks_.waitForDone();
}

void TFormValidPassword::DropPendingCheck() {
  if (pending_) pending_->store(true);
  pending_.reset();
}

// The box holds upper case only, so a word set with small letters is still
// one the user can type.
void TFormValidPassword::CheckTyped() {
  DropPendingCheck();
  const std::string typed = EditPassword->text().toStdString();
  if (!IsPasswordHash(word_.stored)) {
    if (PasswordMatches(word_.stored, typed)) Confirmed(typed);
    return;
  }
  auto dropped = std::make_shared<std::atomic<bool>>(false);
  pending_ = dropped;
  checks_.start([this, dropped, typed, stored = word_.stored] {
    if (!PasswordMatches(stored, typed, dropped.get())) return;
    // The prompt waits for its checks before it goes, so it is still there.
    QMetaObject::invokeMethod(
        this, [this, dropped, typed] {
          if (!dropped->load()) Confirmed(typed);
        },
        Qt::QueuedConnection);
  });
}

void TFormValidPassword::Confirmed(const std::string& typed) {
  DropPendingCheck();
  RenewConfirmationWord(word_, typed);
  IsValid = true;
  accept();
}

void TFormValidPassword::ActCloseExecute() {
  DropPendingCheck();
  IsValid = ConfirmationWordMatches(word_, EditPassword->text().toStdString());
  T_FormCustomPlainDialogNew::ActCloseExecute();
}

}  // namespace tarn
