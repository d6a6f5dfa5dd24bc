#include "shell/MobileNoForm.h"

#include <QFormLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "framework/ScreenLayout.h"
#include "framework/GeneralFunction.h"
#include "platform/Messages.h"
#include "framework/EntryCase.h"

namespace tarn {

namespace {

size_t Characters(const std::string& text) { return static_cast<size_t>(QString::fromStdString(text).size()); }

}  // namespace

std::string ContactDetailsProblems(const std::string& mobile, const std::string& name, const std::string& email) {
  const std::string m = TrimSpaces(mobile), n = TrimSpaces(name), e = TrimSpaces(email);
  std::string problems;
  auto complain = [&problems](const char* text) { problems += std::string(text) + "\n\r"; };
  if (Characters(m) != 10) complain("Please Enter Valid Mobile No.");
  if (Characters(n) < 6) complain("Please Enter Valid Name");
  if (Characters(e) < 10) complain("Please Enter Valid EmailID");
  if (e.find('@') == std::string::npos || e.find('.') == std::string::npos) complain("Invalid EmailID");
  return problems;
}

TFormMobileNo::TFormMobileNo(QWidget* owner) : T_FormCustomPlainDialogNew(owner) {
  setObjectName("FormMobileNo");
  setWindowTitle("Mobile No. Reminder");
  resize(520, 300);
  auto* layout = new QVBoxLayout(cxGroupBox1);
  layout->setContentsMargins(12, 8, 12, 8);
  auto* greeting = new QLabel(
      "Dear Sir,\n\nWhether your copy is registered or not, please enter your name, mobile number and e-mail "
      "address, so that we can keep in touch with you. You can also write to us through \"Mail To Us\" of "
      "the Help menu (F10).",
      cxGroupBox1);
  greeting->setObjectName("lblGreeting");
  greeting->setWordWrap(true);
  layout->addWidget(greeting);

  auto* form = new QFormLayout();
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  EditName = new QLineEdit(cxGroupBox1);
  EditName->setObjectName("EditName");
  EditName->setMaxLength(50);
  EditMobileNo = new QLineEdit(cxGroupBox1);
  EditMobileNo->setObjectName("EditMobileNo");
  EditMobileNo->setMaxLength(10);
  EditMobileNo->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,10}"), EditMobileNo));
  SetBoxChars(EditMobileNo, TBoxChars::Phone);
  EditEmail = new QLineEdit(cxGroupBox1);
  EditEmail->setObjectName("EditEmail");
  EditEmail->setMaxLength(50);
  SetCharCase(EditEmail, TEditCharCase::ecLowerCase);
  SetBoxChars(EditName, TBoxChars::Name);
  SetBoxChars(EditEmail, TBoxChars::Line);
  form->addRow("Name", EditName);
  form->addRow("Mobile No.", EditMobileNo);
  form->addRow("Email ID", EditEmail);
  layout->addLayout(form);
  auto* thanks = new QLabel("Thank You.\n- Tarn Infotech", cxGroupBox1);
  layout->addWidget(thanks);
  layout->addStretch(1);
  EditName->setFocus();
}

bool TFormMobileNo::Acceptable() {
  const std::string problems = ContactDetailsProblems(EditMobileNo->text().toStdString(), EditName->text().toStdString(),
                                                      EditEmail->text().toStdString());
  if (problems.empty()) return true;
  ShowMessage(problems);
  return false;
}

// Every way out (Close, Esc, the title bar) runs the checks: the window stays until the details pass.
void TFormMobileNo::done(int result) {
  if (!Acceptable()) return;
  T_FormCustomPlainDialogNew::done(result);
}

}  // namespace tarn
