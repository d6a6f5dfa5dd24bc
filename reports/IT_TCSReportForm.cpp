/*
 * Sets up the shared tax-at-source screen for collected tax and registers a runner that shows it
 * modally, with the global pointer set only while the form is up.
 */
#include "reports/IT_TCSReportForm.h"

#include "framework/FormRegistry.h"

namespace tarn {

TFormIT_TCSReport* FormIT_TCSReport = nullptr;

TFormIT_TCSReport::TFormIT_TCSReport(QWidget* owner)
    : TTaxAtSourceScreen(owner, TTaxAtSource::Collected, "FormIT_TCSReport", "TCS Report (For Income-Tax)") {}

void RegisterTCSReportRunner() {
  RegisterFormRunner("TFormIT_TCSReport", [](QWidget* owner, const TLaunchArgs&) {
    TFormIT_TCSReport form(owner);
    FormIT_TCSReport = &form;
    struct TClear {
      ~TClear() { FormIT_TCSReport = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
