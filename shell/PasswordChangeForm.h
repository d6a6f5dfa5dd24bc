#pragma once
// The change of the logged-in user's own password; it takes effect at the next start.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormPasswordChange : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormPasswordChange(QWidget* owner = nullptr);

  QLineEdit* EditUserName = nullptr;
  QLineEdit* EditOldPassword = nullptr;
  QLineEdit* EditNewPassword = nullptr;
  QLineEdit* EditRetypePassword = nullptr;
  QAction* ActSave = nullptr;
  QPushButton* btnSave = nullptr;

 protected:
  virtual void ActSaveExecute();
};

}  // namespace tarn
