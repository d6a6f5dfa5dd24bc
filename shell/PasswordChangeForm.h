#pragma once
// The change of the logged-in user's own password, or of the password of a
// row that has none yet; it takes effect at the next start.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormPasswordChange : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormPasswordChange(QWidget* owner = nullptr);
  // Of another user's row (the administrator's without a password, asked by the user master).
  TFormPasswordChange(QWidget* owner, int userID, const std::string& userName);

  QLineEdit* EditUserName = nullptr;
  QLineEdit* EditOldPassword = nullptr;
  QLineEdit* EditNewPassword = nullptr;
  QLineEdit* EditRetypePassword = nullptr;
  QAction* ActSave = nullptr;
  QPushButton* btnSave = nullptr;

 protected:
  virtual void ActSaveExecute();

 private:
  int userID_ = 0;
};

}  // namespace tarn
