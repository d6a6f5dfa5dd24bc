#include "framework/ValidPasswordForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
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
  ActOK = AddBarAction("&OK", "btnOK", btnOK);
  connect(ActOK, &QAction::triggered, this, [this] { ActOKExecute(); });
  ActClose->setText("&Cancel");
  ActClose->setToolTip("Cancel");
  btnClose->setText(ActClose->text());
  EditPassword->setFocus();
  resize(440, sizeHint().height());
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

// OK decides by the text as typed, whether or not its check is through.
void TFormValidPassword::ActOKExecute() {
  DropPendingCheck();
  IsValid = ConfirmationWordMatches(word_, EditPassword->text().toStdString());
  okChosen_ = true;
  accept();
}

void TFormValidPassword::done(int result) {
  DropPendingCheck();
  Cancelled = !IsValid && !okChosen_;
  T_FormCustomPlainDialogNew::done(result);
}

bool TFormValidPassword::FormKeyDown(QKeyEvent* key) {
  if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && focusWidget() == EditPassword) {
    ActOKExecute();
    return true;
  }
  return T_FormCustomPlainDialogNew::FormKeyDown(key);
}

}  // namespace tarn
