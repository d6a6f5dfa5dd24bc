/*
 * Builds the login dialog and the labels that serve as its buttons. Return in the first box moves
 * on to the password, while Return there or a click on the login label runs the check. A right
 * login sets IsLoggedIn before the dialog closes; a refusal shows a box and leaves the dialog open
 * for another try.
 */
#include "shell/LoginForm.h"

#include <QApplication>
#include <QGridLayout>
#include <QMouseEvent>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include "framework/MainConnections.h"
#include "platform/Application.h"
#include "platform/Messages.h"
#include "framework/EntryCase.h"
#include "framework/UserLogin.h"
#include "framework/WaitCursor.h"

namespace tarn {

TClickLabel::TClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Plain);
  setLineWidth(1);
  setAlignment(Qt::AlignCenter);
  // Shaped as a push button: its caption with room either side, one line high.
  const QFontMetrics fm(font());
  // Markup is stripped before measuring, so the tags in "<u>L</u>ogin" add no width. A caption 40
  // pixels wide with an average character of 7 gives 40 + 28 + 8 = 76.
  setFixedSize(fm.horizontalAdvance(QTextDocumentFragment::fromHtml(text).toPlainText()) + 4 * fm.averageCharWidth() + 8,
               fm.height() + 14);
}

void TClickLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) setFrameShadow(QFrame::Sunken);
  QLabel::mousePressEvent(event);
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    setFrameShadow(QFrame::Plain);
    // A press that is dragged off the label and let go there does not count as a click, as with a
    // real button.
    if (rect().contains(event->position().toPoint())) emit clicked();
  }
  QLabel::mouseReleaseEvent(event);
}

TFormLogin::TFormLogin(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName("FormLogin");
  setWindowTitle("Login...");
  auto* layout = new QVBoxLayout(this);
  lblTitle = new QLabel("Tarn Accounting", this);
  QFont big = lblTitle->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  lblTitle->setFont(big);
  lblTitle->setAlignment(Qt::AlignCenter);
  layout->addWidget(lblTitle);

  auto* grid = new QGridLayout;
  EditUserID = new QLineEdit(this);
  EditUserID->setObjectName("EditUserID");
  EditUserID->setMaxLength(50);
  SetCharCase(EditUserID, TEditCharCase::ecUpperCase);
  EditPassword = new QLineEdit(this);
  EditPassword->setObjectName("EditPassword");
  EditPassword->setMaxLength(50);
  EditPassword->setEchoMode(QLineEdit::Password);
  // Passwords are typed in upper case too, so a stored hash must be made from the upper-case text
  // to match.
  SetCharCase(EditPassword, TEditCharCase::ecUpperCase);
  int row = 0;
  for (auto [caption, box] : {std::pair{"Login ID :", EditUserID}, std::pair{"Password :", EditPassword}}) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row++, 1);
  }
  layout->addLayout(grid);

  auto* bar = new QHBoxLayout;
  lblLogin = new TClickLabel("<u>L</u>ogin", this);
  lblLogin->setObjectName("lblLogin");
  lblClose = new TClickLabel("C<u>l</u>ose", this);
  lblClose->setObjectName("lblClose");
  layout->addStretch(1);
  bar->addStretch(1);
  bar->addWidget(lblLogin);
  bar->addWidget(lblClose);
  layout->addLayout(bar);

  connect(EditUserID, &QLineEdit::returnPressed, this, [this] { EditPassword->setFocus(); });
  connect(EditPassword, &QLineEdit::returnPressed, this, [this] { CheckLogin(); });
  connect(lblLogin, &TClickLabel::clicked, this, [this] { CheckLogin(); });
  connect(lblClose, &TClickLabel::clicked, this, [this] { reject(); });  // Esc too, as every dialog
  setFixedSize(sizeHint().expandedTo(QSize(360, 200)));
  EditUserID->setFocus();
}

int TFormLogin::ShowModal() {
  // Without this test, exec would open the dialog and wait for a user although the program is
  // ending.
  if (TerminateRequested()) return QDialog::Rejected;
  return exec();
}

void TFormLogin::CheckLogin() {
  // A hashed password takes a moment to check: the cursor says so.
  std::string error;
  {
    TWaitCursor wait;
    // The namespace has to be named: inside the class, a plain CheckLogin finds the member, which
    // takes no arguments. The inner braces end the wait cursor before a message box opens.
    error = tarn::CheckLogin(MainConnections().Conn, EditUserID->text().toStdString(),
                             EditPassword->text().toStdString());
  }
  if (error.empty()) {
    IsLoggedIn = true;
    accept();
    return;
  }
  if (error == kUserIDMissing || error == kPasswordMissing) ShowMessage(error);
  else MessageDlg(error, TMsgDlgType::mtWarning, mbOK);
}

}  // namespace tarn
