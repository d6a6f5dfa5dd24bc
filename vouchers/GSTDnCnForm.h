#pragma once
// GST debit notes (mode "D") and credit notes (mode "C") raised on a party:
// one trn_Adv row each, naming the account that takes the note's amount and
// the account that takes its taxable value; which is debited follows from the
// kind of note, the supply it corrects and whether it is a reverse note
// (NoteEffect). A note adjusted bill by bill can no longer change.
#include <QComboBox>
#include <QPushButton>

#include "vouchers/GSTSlabForm.h"

namespace tarn {

class TFormGSTDnCn : public TFormGSTSlabVoucher {
  Q_OBJECT
 public:
  TFormGSTDnCn(QWidget* owner, std::string mode, int mainID = 0, bool editAllowed = false);

  TQuery qParty2;
  TBoundComboBox* CmbParty2 = nullptr;
  QLabel *lblParty2Caption = nullptr, *lblBalance2 = nullptr;
  QComboBox* CmbRetReason = nullptr;
  TDBEdit* EditRefNo = nullptr;
  QDateEdit* cxRefDate = nullptr;
  TBoundComboBox *CmbIsReturn = nullptr, *CmbType = nullptr, *CmbIO = nullptr, *CmbReverse = nullptr;
  QLabel* lblIOCaption = nullptr;
  QDateEdit *cxDateFrom = nullptr, *cxDateTo = nullptr;
  QPushButton *btnPreview = nullptr, *btnExport = nullptr;
  QAction *ActPreview = nullptr, *ActExport = nullptr;

  // The running balances beside the two accounts, and as they were read.
  double PartyBalance = 0, PartyBalanceAtLoad = 0, OppBalance = 0, OppBalanceAtLoad = 0;

  void ActRefreshExecute();
  void ActPreviewExecute();

 protected:
  bool TaxIsIGST(const TGSTParty& party) const override;
  void AmountsChanged() override;
  std::vector<std::pair<std::string, std::string>> EffectLines() const override;
  void PartyChanged() override;
  void NewRowDefaults(TDataSet& row) override;
  void PrepareFields(TDataSet& row) override;
  void ShowRow() override;
  bool PartyBox(QWidget* w) const override { return w == CmbParty || w == CmbParty2; }
  void RequeryParties() override;
  void ActAddExecute() override;
  void actEditExecute() override;
  void qMainAfterCancel() override;
  void SetActionStates2();

 private:
  TNoteEffect Effect() const;
  std::string AccountName(TQuery& list, long long id) const;
  void SetEffectCaptions();
  // What this note adds to each account's balance, debit positive.
  double PartyShare() const;
  double OppShare() const;
  void ReadPartyBalance();
  void ReadOppBalance();
  void ShowBalances();
  // What the stored note had added to the balances read, taken out of them.
  long long storedParty_ = 0, storedOpp_ = 0;
  double storedPartyShare_ = 0, storedOppShare_ = 0;
  double partyBase_ = 0, oppBase_ = 0;
  bool showing_ = false;  // while the reason box is shown the row's reason
};

extern TFormGSTDnCn* FormGSTDnCn;
void RegisterGSTDnCnFormRunner();

}  // namespace tarn
