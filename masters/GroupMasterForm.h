#pragma once
// The arrangement of the account groups of one statement, opened from the
// final accounts: their order, names, the balance sheet's schedules, and
// moving groups between the trading and the profit and loss account.
#include <QAction>
#include <QLabel>
#include <QTableView>

#include <memory>
#include <string>

#include "framework/DBControls.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "framework/BoundComboBox.h"
#include "platform/DataSetModel.h"
#include "platform/Query.h"

namespace tarn {

class TFormGroupMaster : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // head: the statement letter of the view the dialog opens on ("T", "P", "B" or "S").
  TFormGroupMaster(QWidget* owner, std::string head);
  static TFormGroupMaster* CreateHead(QWidget* owner, const std::string& head) {
    return new TFormGroupMaster(owner, head);
  }
  ~TFormGroupMaster() override;

  bool IsSaved = false;  // some group was written: the caller rebuilds its statement
  const std::string& Head() const { return head_; }

  TQuery qMain;
  QTableView* cxGrid1 = nullptr;
  TDBEdit* EditGroupName = nullptr;
  TDBEdit* EditMainGroup = nullptr;
  TBoundComboBox* cmbIsSch = nullptr;
  QLabel* lblIsSch = nullptr;
  TDBEdit* EditSeq = nullptr;
  QLabel* lblMoveHint = nullptr;
  QAction *ActRefresh = nullptr, *ActTrading = nullptr, *ActPNL = nullptr, *ActBS = nullptr, *ActDn = nullptr,
          *ActUp = nullptr, *MoveToTrading = nullptr, *MoveToPNL = nullptr;

  void ActRefreshExecute();
  void Move(bool up);
  void MoveTo(const std::string& head);

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  void ActCloseExecute() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void SyncGrid();
  void PostPending();
  std::string head_;
  std::unique_ptr<TDataSetModel> model_;
  bool syncing_ = false;
};

extern TFormGroupMaster* FormGroupMaster;
// Opens the arrangement on the statement in args.Mode; when args.Chosen is
// given it receives IsSaved.
void RegisterGroupMasterRunner();

}  // namespace tarn
