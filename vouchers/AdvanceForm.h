#pragma once
// The GST advance: the tax owed on an advance received from a party (mode
// "R"), and the same tax taken back when the supply is invoiced (mode "A"),
// each one trn_Adv row of its Type.
#include "vouchers/GSTSlabForm.h"

namespace tarn {

class TFormAdvance : public TFormGSTSlabVoucher {
  Q_OBJECT
 public:
  TFormAdvance(QWidget* owner, std::string mode, int mainID = 0, bool editAllowed = false);
  bool Received() const { return FormMode != "A"; }

 protected:
  bool TaxIsIGST(const TGSTParty& party) const override;
  std::vector<std::pair<std::string, std::string>> EffectLines() const override;
};

extern TFormAdvance* FormAdvance;
void RegisterAdvanceFormRunner();

}  // namespace tarn
