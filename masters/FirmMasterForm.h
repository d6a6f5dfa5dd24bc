#pragma once
// The firms of the installation: name, address, state, contact numbers, PAN,
// GSTIN, signatory and the old VAT numbers of each firm in the system file.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "framework/DBControls.h"
#include "framework/_CustomMasterNewForm.h"
#include "platform/Query.h"

namespace tarn {

class TFormFirmMaster : public T_FormCustomMasterNew {
  Q_OBJECT
 public:
  explicit TFormFirmMaster(QWidget* owner = nullptr);

  TQuery qState;  // mst_State of the open data file
  TDBEdit* EditFirmName = nullptr;
  TDBEdit *EditAddress1 = nullptr, *EditAddress2 = nullptr, *EditAddress3 = nullptr, *EditAddress4 = nullptr;
  TDBEdit* EditCityName = nullptr;
  TDBEdit* EditPinCode = nullptr;
  QComboBox* cmbStateName = nullptr;
  TDBEdit* EditPhoneNo = nullptr;
  TDBEdit* EditMobileNo = nullptr;
  TDBEdit* EditEmailID = nullptr;
  TDBEdit* EditPAN = nullptr;
  TDBEdit* EditGSTIN = nullptr;
  TDBEdit* EditSignByName = nullptr;
  TDBEdit* EditSignByDesig = nullptr;
  QGroupBox* grpVATNumbers = nullptr;
  TDBEdit* EditGSTNo = nullptr;
  TDBEdit* EditCSTNo = nullptr;
  QLabel* lblFYFrom = nullptr;
  QComboBox* cmbFYFrom = nullptr;

 protected:
  void qMainBeforePost() override;
  void qMainAfterPost() override;
  void AskBeforeDelete() override;
  void actDeleteExecute() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void RefreshFirmGlobals();
  void ShowCombos();
  void ComboChosen(QComboBox* combo, const char* field);
};

extern TFormFirmMaster* FormFirmMaster;

// Makes ExecuteFirmMaster open this form.
void RegisterFirmMasterRunner();

}  // namespace tarn
