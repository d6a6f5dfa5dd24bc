#pragma once
// The single-line expense bill: one supplier credited, one expense account
// debited, one taxable value and its GST, in one row of trn_OIS. The rules are
// OtherInwardRules'; the list, the party details, the delete and the keys are
// the bills' pieces.
#include <QDateEdit>
#include <QLabel>

#include "documents/BillFormParts.h"
#include "framework/BoundComboBox.h"
#include "framework/DBControls.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomMasterNewForm.h"

namespace tarn {

class TFormOtherInwardSupply : public T_FormCustomMasterNew {
  Q_OBJECT
 public:
  // mainID > 0 opens on that bill, which may be changed only with openOnRecord.
  TFormOtherInwardSupply(QWidget* owner = nullptr, int mainID = 0, bool openOnRecord = false);

  const int MainID;
  const bool OpenOnRecord;
  TQuery qParty, qParty1, qExParty, qInvType, qInOut;  // qInOut: the firm's mst_Firm4 row
  double CreditBalance = 0, DebitBalance = 0, LoadedCredit = 0, LoadedDebit = 0;

  TBoundComboBox *cmbCredit = nullptr, *cmbExParty = nullptr, *cmbInvType = nullptr, *cmbCategory = nullptr,
                 *cmbDebit = nullptr, *cmbIsCltd = nullptr;
  TDBEdit *EditBillNo = nullptr, *EditGross = nullptr, *EditCGST = nullptr, *EditSGST = nullptr,
          *EditIGST = nullptr;
  TDBDateEdit* EditBillDate = nullptr;
  QDateEdit *EditFromDate = nullptr, *EditToDate = nullptr;
  QAction *ActRefresh = nullptr, *ActExport = nullptr;

  // The bill's tax from its accounts, type and value; the balances follow Net.
  void ComputeTax();
  // The invoice type against the supplier's state; the message, empty when it fits.
  std::string StateRefusal();

 protected:
  void ActAddExecute() override;
  void actEditExecute() override;
  void actSaveExecute() override;
  void actDeleteExecute() override;
  void qMainBeforePost() override;
  void qMainAfterCancel() override;
  void AskBeforeDelete() override;
  void qMainBeforeDelete() override;
  void _ActInsertExecute() override;
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  void BindChanges();
  void CreditChanged();
  void DebitChanged();
  void InvTypeChanged();
  void SetTaxControls();
  void FilterInvTypes();
  void FilterCapitalAccounts();
  void ShowBalances();
  std::string SupplierRegType();
  THeaderBoxes header_;
  bool computing_ = false;
};

extern TFormOtherInwardSupply* FormOtherInwardSupply;

// Makes "TFormOtherInwardSupply" open through the launcher.
void RegisterOtherInwardSupplyFormRunner();

}  // namespace tarn
