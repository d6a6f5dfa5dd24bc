#pragma once
// The runner most forms register: the form made for the launch, kept in its
// global while it is shown modally, freed afterwards; a form that tells
// whether it saved tells the caller that asks.
#include <functional>
#include <memory>

#include "framework/FormRegistry.h"

namespace tarn {

template <class TForm>
void RegisterModalFormRunner(const char* formClass, TForm*& instance,
                             std::function<std::unique_ptr<TForm>(QWidget* owner, const TLaunchArgs& args)> make) {
  RegisterFormRunner(formClass, [&instance, make](QWidget* owner, const TLaunchArgs& args) {
    std::unique_ptr<TForm> form = make(owner, args);
    instance = form.get();
    struct TClear {
      TForm*& instance;
      ~TClear() { instance = nullptr; }
    } clear{instance};
    form->ShowModal();
    if constexpr (requires { form->IsSaved; })
      if (args.Saved) *args.Saved = form->IsSaved;
  });
}

// A form made with its owner alone.
template <class TForm>
void RegisterModalFormRunner(const char* formClass, TForm*& instance) {
  RegisterModalFormRunner<TForm>(formClass, instance,
                                 [](QWidget* owner, const TLaunchArgs&) { return std::make_unique<TForm>(owner); });
}

}  // namespace tarn
