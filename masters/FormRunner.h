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

// A form made with its owner alone; one that can open on a record opens on
// the one the launch names.
template <class TForm>
void RegisterModalFormRunner(const char* formClass, TForm*& instance) {
  RegisterModalFormRunner<TForm>(formClass, instance, [](QWidget* owner, const TLaunchArgs& args) {
    auto form = std::make_unique<TForm>(owner);
    if constexpr (requires { form->OpenOnRecord(args.RecordID); })
      if (args.OpenOnRecord && args.RecordID != 0) form->OpenOnRecord(args.RecordID);
    return form;
  });
}

}  // namespace tarn
