/*
 * Builds the shared voucher form with the GST category and registers its modal runner, which
 * passes on the record ID and OpenOnRecord, the latter as editAllowed, but not the launch mode.
 */
#include "vouchers/PayRecGSTForm.h"

#include <memory>

#include "masters/FormRunner.h"
#include "framework/FormRegistry.h"
#include "data/PayRecVocabulary.h"

namespace tarn {

TFormPayRecGST* FormPayRecGST = nullptr;

TFormPayRecGST::TFormPayRecGST(QWidget* owner, int mainID, bool editAllowed)
    : TFormPayRec(owner, "", payrec::kCategoryGST, mainID, editAllowed) {}

void RegisterPayRecGSTFormRunner() {
  RegisterModalFormRunner<TFormPayRecGST>("TFormPayRecGST", FormPayRecGST, [](QWidget* owner, const TLaunchArgs& a) {
    return std::make_unique<TFormPayRecGST>(owner, a.RecordID, a.OpenOnRecord);
  });
}

}  // namespace tarn
