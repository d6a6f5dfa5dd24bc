#include "industry/IndustryFormRunners.h"

#include "framework/FormRegistry.h"
#include "industry/GreyIssueForm.h"
#include "industry/GreyReceivedForm.h"
#include "industry/TextileMasters.h"

namespace tarn {

namespace {

// Runs the form with its global variable set while it shows.
template <class TForm, class... A>
void RunWithGlobal(TForm*& global, QWidget* owner, A... args) {
  TForm form(owner, args...);
  global = &form;
  struct TClear {
    TForm*& g;
    ~TClear() { g = nullptr; }
  } clear{global};
  form.ShowModal();
}

}  // namespace

void RegisterIndustryFormRunners() {
  RegisterFormRunner("TFormGreyReceived", [](QWidget* owner, const TLaunchArgs& args) {
    TFormGreyReceived form(owner, args.RecordID, args.OpenOnRecord);
    FormGreyReceived = &form;
    struct TClear {
      ~TClear() { FormGreyReceived = nullptr; }
    } clear;
    form.ShowModal();
    if (args.Saved) *args.Saved = form.IsSaved;
  });
  RegisterFormRunner("TFormGreyIssue", [](QWidget* owner, const TLaunchArgs& args) {
    RunWithGlobal(FormGreyIssue, owner, args.RecordID, args.OpenOnRecord);
  });
  RegisterFormRunner("TFormProcessMaster",
                     [](QWidget* owner, const TLaunchArgs&) { RunWithGlobal(FormProcessMaster, owner); });
  RegisterFormRunner("TFormBrokerMaster",
                     [](QWidget* owner, const TLaunchArgs&) { RunWithGlobal(FormBrokerMaster, owner); });
}

}  // namespace tarn
