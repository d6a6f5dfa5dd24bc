/*
 * Runs the job-work printing dialog: the choices on screen become a request for print data, and
 * the finished data goes on to the chosen output. The base dialog calls back into BuildPrintData,
 * which asks about signing first, then builds, then delivers, and leaves early when either of the
 * first two steps yields nothing.
 */
#include "printing/bills/JobPrintingForm.h"

#include "documents/DocumentServices.h"
#include "framework/GlobalVarUnit.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "printing/BillPrintKit.h"
#include "printing/PrintValues.h"
#include "printing/bills/BillPrintingForm.h"
#include "printing/bills/SaleBillPrintData.h"

namespace tarn {

// Has external linkage only because the header declares it extern; a namespace-level const is
// otherwise private to its file.
const char* const kPrintItemwiseDiscount = "Print Itemwise Discount ?";

namespace {

// Remembered choices are stored under this name, so changing it loses those already saved.
const char* const kSection = "Job";

}  // namespace

TFormJobPrinting::TFormJobPrinting(QWidget* owner, const std::string& billIDs, bool digitalSign)
    : TBillPrintingDialog(owner, kSection, billIDs, ProgramPath(AppFolder, "CustomReport"),
                          TSaleFormatList(JobBuiltInFormats(), ProgramPath(AppFolder, "CustomReport"))) {
  setObjectName("FormJobPrinting");
  setWindowTitle("Job Printing");
  resize(420, 240);
  AddRows(true, digitalSign);
  RestoreChoices();
  ShowFormats();
  ChainTabs();
  CmbFormat->setFocus();
}

// The margin is the stationery's: set only for pre-printed layouts, kept for the others.
void TFormJobPrinting::CmbFormatPropertiesChange() { EditTopMargin->setEnabled(IsPrePrinted(qFormat.Current())); }

TJobBillPrintChoices TFormJobPrinting::Choices() const {
  TJobBillPrintChoices c;
  FillChoices(c);
  return c;
}

void TFormJobPrinting::BuildPrintData() {
  TJobBillPrintChoices choices = Choices();
  if (SigningRefused(choices.digitalSign)) return;
  // Called while the data is being built, once per bill: two bills in two copies ask twice, not
  // four times. Any answer but OK leaves the adjustments under all items.
  choices.askItemwiseDiscount = [] {
    return MessageDlg(kPrintItemwiseDiscount, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk;
  };
  const auto run = WriteOrTell(
      [&](TConnection& system, TConnection& data) { return BuildJobBillPrintData(choices, system, data); });
  if (!run) return;
  FinishBillRun(choices.format, run->notFitting, billIDs_.size(), choices.output, run->data, run->identifier,
                printdata::JobBill, run->documentName,
                BillOutletOf(choices.digitalSign, "trn_Job", "Job Bill", billIDs_));
}

void RegisterJobPrintingRunner() {
  RegisterJobPrinting([](QWidget* owner, const TBillPrinting& args) {
    // The dialog is a temporary destroyed once ShowFor returns, so ShowFor has to block until the
    // user closes it.
    TFormJobPrinting(owner, args.BillIDs, args.DigitalSign).ShowFor(args);
  });
}

}  // namespace tarn
