/*
 * Asks for a confirmation word and closes itself once the typed text matches. CheckTyped compares
 * an unhashed word on the spot and hands a hashed one to a pool thread, sharing an atomic flag
 * that marks the check as outdated. A match comes back to the form's thread and ends in Confirmed;
 * any other way of closing leaves done to decide.
 */
#include "framework/ValidPasswordForm.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/EntryCase.h"
#include "framework/ScreenLayout.h"
#include "framework/UserLogin.h"

namespace tarn {

TFormValidPassword::TFormValidPassword(QWidget* owner, TConfirmationWord word, const QString& purpose)
    : T_FormCustomPlainDialogNew(owner), word_(std::move(word)) {
  setObjectName("FormValidPassword");
  setWindowTitle("Password");
  auto* rows = new QVBoxLayout(cxGroupBox1);
  lblPurpose = new QLabel(purpose, cxGroupBox1);
  lblPurpose->setObjectName("lblPurpose");
  lblPurpose->setStyleSheet("font-weight: bold;");
  lblPurpose->setVisible(!purpose.isEmpty());
  rows->addWidget(lblPurpose);
  auto* row = new QHBoxLayout;
  EditPassword = new QLineEdit(cxGroupBox1);
  EditPassword->setObjectName("EditPassword");
  EditPassword->setEchoMode(QLineEdit::Password);
  SetCharCase(EditPassword, TEditCharCase::ecUpperCase);
  lblPassword = BoxCaption("Password", EditPassword, cxGroupBox1);
  row->addWidget(lblPassword);
  row->addWidget(EditPassword, 1);
  rows->addLayout(row);
  rows->addStretch(1);
  connect(EditPassword, &QLineEdit::textChanged, this, [this] { CheckTyped(); });
  EditPassword->setFocus();
  resize(440, sizeHint().height());
}

TFormValidPassword::~TFormValidPassword() {
  // The pool tasks use this object, so the latest is told to give up and all are waited for before
  // the members go.
  DropPendingCheck();
  checks_.waitForDone();
}

void TFormValidPassword::DropPendingCheck() {
  if (pending_) pending_->store(true);
  pending_.reset();
}

// The box holds upper case only, so a word set with small letters is still
// one the user can type.
bool TFormValidPassword::IsTheWord(const std::string& typed, const std::atomic<bool>* abandon) const {
  // " ABC" trims to "ABC", which differs, so it is refused before the slower hash check.
  if (QString::fromStdString(typed).trimmed().toStdString() != typed) return false;
  return PasswordMatches(word_.stored, typed, abandon);
}

void TFormValidPassword::CheckTyped() {
  DropPendingCheck();
  const std::string typed = EditPassword->text().toStdString();
  if (!IsPasswordHash(word_.stored)) {
    if (IsTheWord(typed)) Confirmed(typed);
    return;
  }
  auto dropped = std::make_shared<std::atomic<bool>>(false);
  pending_ = dropped;
  checks_.start([this, dropped, typed] {
    if (!IsTheWord(typed, dropped.get())) return;
    // The prompt waits for its checks before it goes, so it is still there.
    QMetaObject::invokeMethod(
        this, [this, dropped, typed] {
          // A newer text may arrive while this call sits in the queue, so the flag is read again.
          if (!dropped->load()) Confirmed(typed);
        },
        Qt::QueuedConnection);
  });
}

void TFormValidPassword::Confirmed(const std::string& typed) {
  DropPendingCheck();
  RenewConfirmationWord(word_, typed);
  // Set before accept, which calls done: done then skips a second check and renewal.
  IsValid = true;
  accept();
}

// However it closes, the text then decides, whether or not its check is through.
void TFormValidPassword::done(int result) {
  DropPendingCheck();
  if (!IsValid) {
    const std::string typed = EditPassword->text().toStdString();
    // No flag is passed, so closing waits until this check has run to its end.
    IsValid = IsTheWord(typed);
    if (IsValid) RenewConfirmationWord(word_, typed);
  }
  T_FormCustomPlainDialogNew::done(result);
}

}  // namespace tarn
