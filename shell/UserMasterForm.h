#pragma once
// The users of the installation: every user but the administrator, with
// their login identifier, password, mobile number and e-mail address.
#include <QCheckBox>
#include <QLineEdit>

#include "framework/DBControls.h"
#include "framework/UserLogin.h"
#include "framework/_CustomMasterNewForm.h"

namespace tarn {

class TFormUserMaster : public T_FormCustomMasterNew {
  Q_OBJECT
 public:
  explicit TFormUserMaster(QWidget* owner = nullptr);

  TDBEdit* EditUserName = nullptr;
  TDBEdit* EditLoginID = nullptr;
  QLineEdit* EditPassword = nullptr;  // the stored hash is never shown; typing replaces it
  TDBEdit* EditMobileNo = nullptr;
  TDBEdit* EditEmailID = nullptr;
  QCheckBox* chkIsActive = nullptr;

 protected:
  void BeforeSaveTransaction() override;
  void qMainAfterPost() override;
  void qMainAfterCancel() override;
  void qMainAfterScroll() override;
  void ActAddExecute() override;

 private:
  void AdministratorGetsAPassword();
  void ResetPasswordBox();
  void ShowActive();
  void ActiveClicked(bool checked);
  bool passwordChanged_ = false;
  TSuperUser superUser_;
};

}  // namespace tarn
