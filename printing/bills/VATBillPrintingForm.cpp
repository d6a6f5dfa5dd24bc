/*
 * Ties the VAT bill's layouts and data builder to the shared bill printing dialog. The base class
 * supplies the choices and the widgets, and the registered runner shows the dialog for one bill at
 * a time.
 */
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
  SetUpDocumentDialog("FormVATBillPrinting", "Bill Printing (VAT)", digitalSign);
}

// Both layouts allow up to four copies, so the chosen one is not looked at.
void TFormVATBillPrinting::CmbFormatPropertiesChange() {
  EditCopy->setEnabled(true);
  EditCopy->setMaximum(4);
}

void TFormVATBillPrinting::BuildPrintData() {
  // Taken once, so the data and the run use the same choices.
  const TBillRunChoices choices = RunChoices();
  PrintDocumentRun(choices, kVATBillIdentifier, printdata::VATBill, [&](TConnection& system, TConnection& bills) {
    return BuildVATBillPrintData(choices, system, bills);
  });
}

void RegisterVATBillPrintingRunner() {
  RegisterVATBillPrinting([](QWidget* owner, const TVATBillPrinting& args) {
    // ShowModal returns when the dialog closes, and the temporary dialog is destroyed then.
    TFormVATBillPrinting(owner, args.Flag, args.MainID, args.DigitalSign).ShowModal();
  });
}

}  // namespace tarn
