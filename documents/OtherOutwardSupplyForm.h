#pragma once
// The other outward supply: an income bill without stock, one row of trn_OOS
// that debits a customer and credits an income account with the GST on one
// taxable value. Numbered "OOS-n" per firm and year; printed through its own
// printing dialog from the list.
#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "documents/OtherOutwardSupplyRules.h"
#include "framework/BoundComboBox.h"
#include "framework/DBControls.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomMasterNewForm.h"

namespace tarn {

class TFormOtherOutwardSupply : public T_FormCustomMasterNew {
  Q_OBJECT
 public:
  // mainID > 0 opens on that bill, which may be changed only with openOnRecord.
  TFormOtherOutwardSupply(QWidget* owner, int mainID = 0, bool openOnRecord = false);
  ~TFormOtherOutwardSupply() override;

  const int MainID;
  const bool OpenOnRecord;
  bool Composition = false;  // the firm is a composition dealer
  TOutwardSupplyBalances Balances;

  TQuery qParty, qParty1, qExParty, qInvType;
  TQuery qFirm, qInOut;  // system file: mst_Firm, mst_Firm4

  TBoundComboBox *cmbDebit = nullptr, *cmbExParty = nullptr, *cmbInvType = nullptr, *cmbCategory = nullptr,
                 *cmbCredit = nullptr;
  TDBEdit *EditBillNo = nullptr, *EditDescription = nullptr, *EditGross = nullptr;
  TDBDateEdit* EditBillDate = nullptr;
  QLabel *lblDay = nullptr, *lblGSTIN = nullptr, *lblRegType = nullptr, *lblCity = nullptr, *lblState = nullptr,
         *lblInsert = nullptr;
  QDateEdit *EditFromDate = nullptr, *EditToDate = nullptr;
  QAction *ActRefresh = nullptr, *ActPreview = nullptr;
  QPushButton* btnPreview = nullptr;

  void RefreshList();
  void ActPreviewExecute();

 protected:
  void ActAddExecute() override;
  void actEditExecute() override;
  void actSaveExecute() override;
  void _ActInsertExecute() override;
  // The checks of a save, before its transaction: each refusal is told and stops it.
  void BeforeSaveTransaction() override;
  void qMainAfterCancel() override;
  void AskBeforeDelete() override;
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateHeader();
  void OpenLookups();
  void BindChanges();
  void DebitChanged();
  void CreditChanged();
  void InvTypeChanged();
  void SetCategoryControl();
  void CalcTax();
  void ShowParty();
  void ShowBalances();
  void qMainBeforeEdit();
  bool IsNew() const { return qMain.State() == TDataSetState::dsInsert; }
  THeaderBoxes header_;
  TGridTotals* listSums_ = nullptr;
};

extern TFormOtherOutwardSupply* FormOtherOutwardSupply;

// Makes "TFormOtherOutwardSupply" open through its launcher and the books.
void RegisterOtherOutwardSupplyFormRunner();

}  // namespace tarn
