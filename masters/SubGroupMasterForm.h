#pragma once
// The user's account sub-groups: each stands under one of the program's own
// groups and is shown and totalled like it.
#include <QLineEdit>

#include "framework/DBControls.h"
#include "framework/_CustomMasterNewForm.h"
#include "framework/BoundComboBox.h"

namespace tarn {

class TFormSubGroupMaster : public T_FormCustomMasterNew {
  Q_OBJECT
 public:
  explicit TFormSubGroupMaster(QWidget* owner = nullptr);

  TQuery qGroup;  // the groups a sub-group may stand under
  TDBEdit* EditGroupName = nullptr;        // "Sub-Group Name"
  TBoundComboBox* cmbParentID = nullptr;   // "Link with"
  QLineEdit* EditIE = nullptr;             // "LAIE"
  QLineEdit* EditHead = nullptr;           // "Show Under"

 protected:
  void qMainBeforePost() override;
  void AskBeforeDelete() override;
  void actEditExecute() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowCodes();
  void PrepareFields();
};

// The open instance while its launcher shows it.
extern TFormSubGroupMaster* FormSubGroupMaster;
void RegisterSubGroupMasterRunner();

}  // namespace tarn
