#include "printing/bills/OtherOutwardPrintingForm.h"

#include "framework/FormRegistry.h"
#include "printing/PrintDataFile.h"
#include "printing/bills/BillPrintingForm.h"

namespace tarn {

TFormOtherOutwardPrinting::TFormOtherOutwardPrinting(QWidget* owner, long long mainID, bool digitalSign)
    // The layouts are the program's own: no folder of the user's is read.
    : TBillPrintingDialog(owner, "OtherOutward", std::to_string(mainID), {}, TSaleFormatList(OtherOutwardFormats(), {})),
      MainID(mainID) {
  setObjectName("FormOtherOutwardPrinting");
  setWindowTitle("OtherOutward Printing");
  resize(400, 200);
  AddRows(false, digitalSign, false);
  RestoreChoices();
  ShowFormats();
  ChainTabs();
  CmbFormat->setFocus();
}

TBillRunChoices TFormOtherOutwardPrinting::Choices() const {
  TBillRunChoices c;
  FillChoices(c);
  return c;
}

void TFormOtherOutwardPrinting::BuildPrintData() {
  const TBillRunChoices choices = Choices();
  if (SigningRefused(choices.digitalSign)) return;
  const auto run = WriteOrTell([&](TConnection& system, TConnection& data) {
    return BuildOtherOutwardPrintData(choices, system, data);
  });
  if (!run) return;
  HandOverBills(run->data, run->identifier, printdata::OtherOutwardBill, {}, false, {choices.digitalSign, {}});
}

void RegisterOtherOutwardPrintingRunner() {
  RegisterFormRunner("TFormOtherOutwardPrinting", [](QWidget* owner, const TLaunchArgs& args) {
    TFormOtherOutwardPrinting(owner, args.RecordID, false).ShowModal();
  });
}

}  // namespace tarn
