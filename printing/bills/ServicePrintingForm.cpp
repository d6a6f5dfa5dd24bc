/*
 * Connects the service bill dialog to its print data. The constructor fills the controls and
 * brings back the remembered choices; BuildPrintData reads those choices, has the data built over
 * both connections and passes the result on with its report identifier and document name.
 * RegisterServicePrintingRunner installs a callback, so a caller can open the dialog without
 * knowing this class.
 */
#include "printing/bills/ServicePrintingForm.h"

#include "documents/DocumentServices.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "printing/bills/BillPrintingForm.h"
#include "printing/bills/SaleBillPrintData.h"

namespace tarn {
namespace {

const char* const kSection = "Service";

}  // namespace

TFormServicePrinting::TFormServicePrinting(QWidget* owner, const std::string& billIDs, bool digitalSign)
    : TBillPrintingDialog(owner, kSection, billIDs, ProgramPath(AppFolder, "CustomReport/Service"),
                          TSaleFormatList(ServiceBuiltInFormats(), ProgramPath(AppFolder, "CustomReport/Service"))) {
  setObjectName("FormServicePrinting");
  setWindowTitle("Service Printing");
  resize(400, 220);
  AddRows(false, digitalSign);
  RestoreChoices();
  ShowFormats();
  ChainTabs();
  CmbFormat->setFocus();
}

TServiceBillPrintChoices TFormServicePrinting::Choices() const {
  TServiceBillPrintChoices c;
  FillChoices(c);
  return c;
}

void TFormServicePrinting::BuildPrintData() {
  const TServiceBillPrintChoices choices = Choices();
  // The signature question comes before the build, so a refusal ends the run with no print data
  // made.
  if (SigningRefused(choices.digitalSign)) return;
  const auto run = WriteOrTell([&](TConnection& system, TConnection& data) {
    return BuildServiceBillPrintData(choices, system, data);
  });
  if (!run) return;
  // The service layouts are not cut to a page: nothing goes unfitted. One
  // mail carries one bill: several are printed, then the mail is refused.
  FinishBillRun(choices.format, false, billIDs_.size(), choices.output, run->data, run->identifier,
                printdata::ServiceBill, run->documentName,
                BillOutletOf(choices.digitalSign, "trn_Srv", "Service Bill", billIDs_), TSeveralMails::RefusedAfter);
}

void RegisterServicePrintingRunner() {
  RegisterServicePrinting([](QWidget* owner, const TBillPrinting& args) {
    // The dialog is a temporary that lives until ShowFor returns, so nothing may hold a pointer to
    // it afterwards.
    TFormServicePrinting(owner, args.BillIDs, args.DigitalSign).ShowFor(args);
  });
}

}  // namespace tarn
