#pragma once
// Payments and receipts of the GST era (years from 2019): one list for both
// kinds, each voucher choosing receipt or payment itself, kept with Category
// "GST". It is the older voucher form in everything else; the differences
// (the kind from the voucher, the bank name of a receipt by cheque, the audit
// refusals, no cheque number proposal, no GST notes or opening bills among
// the bills to adjust) are switched by its category.
#include "vouchers/PayRecForm.h"

namespace tarn {

class TFormPayRecGST : public TFormPayRec {
  Q_OBJECT
 public:
  TFormPayRecGST(QWidget* owner, int mainID = 0, bool editAllowed = false);

 protected:
  bool OffersNotesAndOpenings() const override { return false; }
};

extern TFormPayRecGST* FormPayRecGST;
void RegisterPayRecGSTFormRunner();

}  // namespace tarn
