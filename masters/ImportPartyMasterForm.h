#pragma once
// Copies accounts from another firm of the installation into the open firm:
// the other firm's data file of the same year is opened on a connection of
// the dialog's own, and all its accounts, or the ones ticked, are copied.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <memory>
#include <string>

#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/DataSetModel.h"
#include "platform/Query.h"

namespace tarn {

class TFormImportPartyMaster : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormImportPartyMaster(QWidget* owner = nullptr);
  ~TFormImportPartyMaster() override;

  TConnection Conn_Data1;  // the other firm's file
  TQuery qFirm;            // the other firms
  TQuery qSource;          // the other firm's accounts, ticks kept in memory only
  QComboBox* cmbFirm = nullptr;     // "From Firm Name"
  QComboBox* cmbAccount = nullptr;  // "Account": "All" or "Selected"
  QLineEdit* EditSearch = nullptr;  // "Search"
  QTableView* cxGrid1 = nullptr;
  QPushButton* btnImport = nullptr;
  QAction* ActImport = nullptr;
  // Accounts added by the last import.
  int Added = 0;

  void ImportAccounts();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OpenSource();
  void ShowChoice();
  void ToggleTick();
  std::unique_ptr<TDataSetModel> model_;
  bool sourceOpen_ = false;
  std::string sourceError_;
};

void RunImportPartyMaster(QWidget* owner);

}  // namespace tarn
