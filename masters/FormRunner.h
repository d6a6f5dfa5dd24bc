#pragma once
// The runner most masters register: the form made with its owner, kept in its
// global while it is shown modally, freed afterwards.
#include <memory>

#include "shell/ExecuteUnit.h"

namespace tarn {

template <class TForm>
void RegisterModalFormRunner(const char* formClass, TForm*& instance) {
  RegisterFormRunner(formClass, [&instance](QWidget* owner, const TLaunchArgs&) {
    auto form = std::make_unique<TForm>(owner);
    instance = form.get();
    struct TClear {
      TForm*& instance;
      ~TClear() { instance = nullptr; }
    } clear{instance};
    form->ShowModal();
  });
}

}  // namespace tarn
