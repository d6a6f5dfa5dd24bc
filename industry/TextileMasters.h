#pragma once
// The processes for which the firm sends grey cloth to process houses (each
// with the numbering series and the options of its challans) and the brokers
// named on those challans; both kept per firm, a name once in a firm.
#include <QLineEdit>

#include "framework/BoundComboBox.h"
#include "framework/DBControls.h"
#include "framework/_CustomMasterNewForm.h"
#include "masters/SimpleListMasterForm.h"

namespace tarn {

extern const char* const kProcessExists;  // "This Process Already Exists"
extern const char* const kBrokerExists;   // "This Broker Already Exists"

const TListMasterDef& ProcessMasterDef();
const TListMasterDef& BrokerMasterDef();

class TFormProcessMaster : public T_FormCustomMasterNew {
  Q_OBJECT
 public:
  explicit TFormProcessMaster(QWidget* owner = nullptr);

  TDBEdit* EditDescription = nullptr;  // "Process Name"
  TDBEdit *EditPreCode = nullptr, *EditSufCode = nullptr;
  TBoundComboBox *cmbPreSep = nullptr, *cmbSufSep = nullptr, *cmbIsBroker = nullptr, *cmbIsTaka = nullptr,
                 *cmbType = nullptr;
  TBoundComboBox* cmbIsExCol[3] = {};
  TDBEdit* EditColName[3] = {};
  QLineEdit* EditSample = nullptr;  // the challan number as the series makes it

 protected:
  void qMainBeforePost() override;
  void AskBeforeDelete() override;
  void ActAddExecute() override;
  void actEditExecute() override;

 private:
  void ShowSample();
};

class TFormBrokerMaster : public TFormSimpleListMaster {
  Q_OBJECT
 public:
  explicit TFormBrokerMaster(QWidget* owner = nullptr);
};

extern TFormProcessMaster* FormProcessMaster;
extern TFormBrokerMaster* FormBrokerMaster;

}  // namespace tarn
