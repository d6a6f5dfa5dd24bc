#pragma once
// The ledgers of the open firm: customers, suppliers, cash and bank accounts,
// capital, expense, income and tax accounts, each with its dated GST rates and
// its opening balance of the open year.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

#include "framework/DBControls.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomMasterNewForm.h"
#include "platform/DataSetModel.h"

namespace tarn {

class TCodeHelpDialog;

class TFormPartyMaster : public T_FormCustomMasterNew {
  Q_OBJECT
 public:
  explicit TFormPartyMaster(QWidget* owner = nullptr);
  ~TFormPartyMaster() override;

  // Runs the HSN/SAC pick list of F1/F2 in place of its modal loop (tests).
  std::function<void(TCodeHelpDialog&)> OnPickList;

  TQuery qPartyGroup, qRegType, qState, qArea, qStatus, qSection, qEffParty, qPartyOp;

  TDBEdit *EditPartyName = nullptr, *EditPartyAlias = nullptr, *EditGSTIN = nullptr, *EditPAN = nullptr,
          *EditLinkID = nullptr, *EditAddress1 = nullptr, *EditAddress2 = nullptr, *EditAddress3 = nullptr,
          *EditAddress4 = nullptr, *EditCityName = nullptr, *EditPinCode = nullptr, *EditPhoneNo = nullptr,
          *EditMobileNo = nullptr, *EditEmailID = nullptr, *EditHSNCode = nullptr, *EditSACCode = nullptr,
          *EditGSTNo = nullptr, *EditCSTNo = nullptr, *EditTCSRate = nullptr, *EditDueDays = nullptr,
          *EditPayRate = nullptr, *EditRecRate = nullptr, *EditCrLimit = nullptr;
  QComboBox *cmbPartyGroup = nullptr, *cmbRegType = nullptr, *cmbArea = nullptr, *cmbState = nullptr,
            *cmbCountry = nullptr, *cmbRateType = nullptr, *cmbTaxType = nullptr, *cmbIsTDS = nullptr,
            *cmbIsTCS = nullptr, *cmbStatus = nullptr, *cmbCrAction = nullptr, *cmbDrCr = nullptr;
  QLineEdit* EditOpening = nullptr;
  QLabel *lblTaxType = nullptr, *lblHint = nullptr;
  QGroupBox *boxVAT = nullptr, *boxTDS = nullptr;
  QPushButton* btnTDSDetail = nullptr;
  QTableView* gridEffParty = nullptr;
  QAction *ActExport = nullptr, *ActImport = nullptr, *ActImportFromFirm = nullptr;
  QPushButton *btnExport = nullptr, *btnImport = nullptr, *btnImportFromFirm = nullptr;

  // Adds the accounts of a workbook laid out as the account template.
  void ImportAccounts();
  // Whether anything in the data file names the account.
  bool PartyInUse(int partyID);
  // Runs the TDS details dialog on the current row (the button and "TDS Require ?" = "Yes").
  void ShowTDSDetail();
  // Hook for tests and callers: runs instead of the modal TDS dialog when set.
  std::function<void(QDialog&)> OnTDSDialog;

 protected:
  void qMainBeforePost() override;
  void qMainBeforeDelete() override;
  void qMainAfterScroll() override;
  void ActAddExecute() override;
  void actEditExecute() override;
  void actDeleteExecute() override;
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  std::vector<TDataSet*> SavedDataSets() override;

 private:
  // The constructor's parts: the datasets and their rules, the Process tab's
  // boxes, grids and groups, the choices of its lists bound to their fields.
  void SetUpQueries();
  void BuildPage();
  void FillCombos();
  void BindCombo(QComboBox* combo, TDataSet& ds, const char* field, std::function<void()> changed = {});
  void FillCombo(QComboBox* combo, TQuery& list, const char* code, const char* text);
  void RefreshCombos();
  int GroupID();
  void ApplyGroupAccess();
  void ApplyEditAccess();
  void ShowTaxTypeQuestion();
  void ShowRateTypeAccess();
  void HookFields();
  void OpeningEdited();
  void ShowOpening();  // the opening balance in its format
  void EffPartyEntered();
  void EffPartyLeft();
  void AppendEffPartyRow();
  void DeleteEffPartyRow();
  bool effRowUntouched_ = false;
  bool firmTDS_ = false, firmTCS_ = false;
  bool refreshing_ = false;
  std::vector<std::pair<QComboBox*, std::function<void()>>> combos_;
  std::unique_ptr<TDataSetModel> effModel_;
  THeaderBoxes pageBoxes_;
};

// The open account master while it is shown; empty otherwise.
extern TFormPartyMaster* FormPartyMaster;

// Makes ExecutePartyMaster() open this form.
void RegisterPartyMasterRunner();

}  // namespace tarn
