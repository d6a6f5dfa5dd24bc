/*
 * Registers a runner under each form's name, so that a form can be opened without the caller
 * knowing its class. A runner picks the launch arguments its form's constructor takes and hands
 * them to RunWithGlobal, which builds the form, shows it modally and reports back through the
 * saved pointer. RegisterIndustryFormRunners has to run before any of these names is looked up.
 */
#include "industry/IndustryFormRunners.h"

#include "framework/FormRegistry.h"
#include "industry/GreyIssueForm.h"
#include "industry/GreyReceivedForm.h"
#include "industry/MarketFeeForm.h"
#include "industry/ProcessIssueForm.h"
#include "industry/ProcessReceiveForm.h"
#include "industry/RM_AMCPurchaseForm.h"
#include "industry/RM_BRegisterForm.h"
#include "industry/RM_CRegisterForm.h"
#include "industry/TextileMasters.h"

namespace tarn {

namespace {

// Runs the form with its global variable set while it shows; saved (when
// given) learns whether it saved anything.
template <class TForm, class... A>
void RunWithGlobal(TForm*& global, QWidget* owner, bool* saved, A... args) {
  TForm form(owner, args...);
  // Set only after construction, so the form's own constructor still sees the global's earlier
  // value.
  global = &form;
  // Declared after form and therefore destroyed before it: the global is null again before the
  // form goes, also when ShowModal throws.
  struct TClear {
    TForm*& g;
    ~TClear() { g = nullptr; }
  } clear{global};
  form.ShowModal();
  // Forms without an IsSaved member still compile, and *saved is then left untouched. The flag is
  // read while the form still exists.
  if constexpr (requires { form.IsSaved; })
    if (saved) *saved = form.IsSaved;
}

}  // namespace

void RegisterIndustryFormRunners() {
  RegisterFormRunner("TFormGreyReceived", [](QWidget* owner, const TLaunchArgs& args) {
    RunWithGlobal(FormGreyReceived, owner, args.Saved, args.RecordID, args.OpenOnRecord);
  });
  RegisterFormRunner("TFormGreyIssue", [](QWidget* owner, const TLaunchArgs& args) {
    RunWithGlobal(FormGreyIssue, owner, args.Saved, args.RecordID, args.OpenOnRecord);
  });
  // Mode goes ahead of RecordID here, as the arguments are passed on by position.
  RegisterFormRunner("TFormProcessIssue", [](QWidget* owner, const TLaunchArgs& args) {
    RunWithGlobal(FormProcessIssue, owner, args.Saved, args.Mode, args.RecordID, args.OpenOnRecord);
  });
  RegisterFormRunner("TFormProcessReceive", [](QWidget* owner, const TLaunchArgs& args) {
    RunWithGlobal(FormProcessReceive, owner, args.Saved, args.RecordID, args.OpenOnRecord);
  });
  // With nullptr for saved, the launcher's Saved flag is not written, whatever the form did.
  RegisterFormRunner("TFormProcessMaster",
                     [](QWidget* owner, const TLaunchArgs&) { RunWithGlobal(FormProcessMaster, owner, nullptr); });
  // With no connection passed, the form falls back to the main one for its rates.
  RegisterFormRunner("TFormMarketFee",
                     [](QWidget* owner, const TLaunchArgs&) { RunWithGlobal(FormMarketFee, owner, nullptr); });
  RegisterFormRunner("TFormRM_AMCPurchase",
                     [](QWidget* owner, const TLaunchArgs&) { RunWithGlobal(FormRM_AMCPurchase, owner, nullptr); });
  RegisterFormRunner("TFormRM_BRegister", [](QWidget* owner, const TLaunchArgs& args) {
    RunWithGlobal(FormRM_BRegister, owner, nullptr, args.Mode);
  });
  RegisterFormRunner("TFormRM_CRegister",
                     [](QWidget* owner, const TLaunchArgs&) { RunWithGlobal(FormRM_CRegister, owner, nullptr); });
  RegisterFormRunner("TFormBrokerMaster",
                     [](QWidget* owner, const TLaunchArgs&) { RunWithGlobal(FormBrokerMaster, owner, nullptr); });
}

}  // namespace tarn
