#include "vouchers/PayRecGSTForm.h"

#include <memory>

#include "shell/ExecuteUnit.h"
#include "vouchers/PayRecVocabulary.h"

namespace tarn {

TFormPayRecGST* FormPayRecGST = nullptr;

TFormPayRecGST::TFormPayRecGST(QWidget* owner, int mainID, bool editAllowed)
    : TFormPayRec(owner, "", payrec::kCategoryGST, mainID, editAllowed) {}

void RegisterPayRecGSTFormRunner() {
  RegisterFormRunner("TFormPayRecGST", [](QWidget* owner, const TLaunchArgs& a) {
    auto form = std::make_unique<TFormPayRecGST>(owner, a.RecordID, a.OpenOnRecord);
    FormPayRecGST = form.get();
    struct Clear {
      ~Clear() { FormPayRecGST = nullptr; }
    } clear;
    form->ShowModal();
  });
}

}  // namespace tarn
