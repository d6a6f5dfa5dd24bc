#include "printing/bills/VATBillPrintingForm.h"

#include "documents/DocumentServices.h"
#include "printing/PrintDataFile.h"
#include "printing/bills/BillPrintingForm.h"

namespace tarn {

TFormVATBillPrinting::TFormVATBillPrinting(QWidget* owner, const std::string& flag, long long mainID, bool digitalSign)
    // The layouts are the program's own: no folder of the user's is read.
    : TBillPrintingDialog(owner, "VBill", std::to_string(mainID), {}, TSaleFormatList(VATBillFormats(), {})),
      Flag(flag),
      MainID(mainID) {
  setObjectName("FormVATBillPrinting");
  setWindowTitle("Bill Printing (VAT)");
  resize(400, 200);
  AddRows(false, digitalSign, false);
  RestoreChoices();
  ShowFormats();
  ChainTabs();
  CmbFormat->setFocus();
}

void TFormVATBillPrinting::CmbFormatPropertiesChange() {
  EditCopy->setEnabled(true);
  EditCopy->setMaximum(4);
}

TBillRunChoices TFormVATBillPrinting::Choices() const {
  TBillRunChoices c;
  FillChoices(c);
  return c;
}

void TFormVATBillPrinting::BuildPrintData() {
  const TBillRunChoices choices = Choices();
  if (SigningRefused(choices.digitalSign)) return;
  const auto data = WriteOrTell([&](TConnection& system, TConnection& bills) {
    return BuildVATBillPrintData(choices, system, bills);
  });
  if (!data) return;
  HandOverBills(*data, kVATBillIdentifier, printdata::VATBill, {}, false);
}

void RegisterVATBillPrintingRunner() {
  RegisterVATBillPrinting([](QWidget* owner, const TVATBillPrinting& args) {
    TFormVATBillPrinting(owner, args.Flag, args.MainID, args.DigitalSign).ShowModal();
  });
}

}  // namespace tarn
