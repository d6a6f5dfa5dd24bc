#pragma once
// The general payment and receipt voucher of the years from 2019: money paid
// or received against one opposite account, without any tax (Category "GEN",
// TaxType "None"). It is the payment/receipt form without GST, narrowed by
// its mode to one kind or one family of bank/cash accounts, with receipts
// numbered and cheque numbers proposed when the firm's setup says so, the
// agent of the voucher, and the internal journal of a bill-wise adjustment.
#include <QPushButton>

#include "framework/BoundComboBox.h"
#include "framework/GridColumns.h"
#include "vouchers/PayRecForm.h"

namespace tarn {

extern const char* const kAuditedEntryNoModify;
extern const char* const kOnlyDebtorsCreditors;

// The setup questions of payments and receipts the form follows (trn_Setup, group 6).
inline constexpr int kAutoReceiptNumberSetupID = 21;
inline constexpr int kAutoChequeNumberSetupID = 22;

class TFormPayRecGen : public TFormPayRec {
  Q_OBJECT
 public:
  // mode: "" or "A" both kinds, "P" payments, "R" receipts, "CP"/"CR" cash
  // payments/receipts, "BP"/"BR" bank payments/receipts. mainID above 0: the
  // form works on that voucher (drill-down); editAllowed false then refuses
  // every change.
  TFormPayRecGen(QWidget* owner, const std::string& mode, int mainID = 0, bool editAllowed = false);

  // Receipts are numbered, cheque numbers proposed (the firm's setup).
  bool AutoVoucherNo = false, AutoChequeNo = false;

  QFrame* GrpBoxAgent = nullptr;
  TBoundComboBox* CmbAgent = nullptr;
  TGridTotals* ListTotals = nullptr;  // the custom list view only

 protected:
  void LoadPendingBills() override;
  void ShowAdjustments(bool viewOnly) override;
  std::unique_ptr<TFormB2BAdjustment> AdjustmentDialog(bool viewOnly) override;
  bool ProposesReceiptNumber() const override { return true; }
  bool PicksNotesBySupply() const override { return true; }
  bool CarriesOver(long long partyID) const override;

 private:
  // The opposite account is chosen and its group keeps no bills.
  bool OutsideDebtorsCreditors() const;
  void ReadSetup();
};

extern TFormPayRecGen* FormPayRecGen;
void RegisterPayRecGenFormRunner();

}  // namespace tarn
