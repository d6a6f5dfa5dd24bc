#pragma once
// "Mobile No. Reminder": the user's name, mobile number and e-mail address,
// asked at start-up while the installation lacks them. The window closes only
// when all three are acceptable.
#include <QLineEdit>

#include <string>

#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

// The complaints about the three details, each followed by a line feed and a
// carriage return, in the order mobile, name, e-mail; empty when all pass.
// Blanks around each detail do not count.
std::string ContactDetailsProblems(const std::string& mobile, const std::string& name, const std::string& email);

class TFormMobileNo : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormMobileNo(QWidget* owner);

  QLineEdit* EditMobileNo = nullptr;  // ten digits
  QLineEdit* EditName = nullptr;
  QLineEdit* EditEmail = nullptr;     // lower case

  void done(int result) override;

 private:
  bool Acceptable();
};

}  // namespace tarn
