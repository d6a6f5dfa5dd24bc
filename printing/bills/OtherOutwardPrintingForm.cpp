/*
 * Connects the shared printing dialog to this bill's layouts and print data. The constructor hands
 * the base the bill and its formats; BuildPrintData takes the current choices and passes the run a
 * callback that builds the data from both connections.
 */
#include "printing/bills/OtherOutwardPrintingForm.h"

#include "framework/FormRegistry.h"
#include "printing/PrintDataFile.h"
#include "printing/bills/BillPrintingForm.h"

namespace tarn {

TFormOtherOutwardPrinting::TFormOtherOutwardPrinting(QWidget* owner, long long mainID, bool digitalSign)
    // The layouts are the program's own: no folder of the user's is read.
    : TBillPrintingDialog(owner, "OtherOutward", std::to_string(mainID), {}, TSaleFormatList(OtherOutwardFormats(), {})),
      MainID(mainID) {
  SetUpDocumentDialog("FormOtherOutwardPrinting", "OtherOutward Printing", digitalSign);
}

void TFormOtherOutwardPrinting::BuildPrintData() {
  const TBillRunChoices choices = RunChoices();
  PrintDocumentRun(choices, OtherOutwardReportIdentifier(choices.format), printdata::OtherOutwardBill,
                   [&](TConnection& system, TConnection& data) {
                     // Only the data is taken, as the identifier was already given above from the
                     // same format. The callback borrows choices, so it must not outlive this
                     // call.
                     return BuildOtherOutwardPrintData(choices, system, data).data;
                   });
}

void RegisterOtherOutwardPrintingRunner() {
  RegisterFormRunner("TFormOtherOutwardPrinting", [](QWidget* owner, const TLaunchArgs& args) {
    TFormOtherOutwardPrinting(owner, args.RecordID, false).ShowModal();
  });
}

}  // namespace tarn
