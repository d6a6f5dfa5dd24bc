#pragma once
// The printing dialog of a sale bill entered in VAT mode: one of two layouts,
// the output and the copies, remembered per computer in the [VBill] section
// of the last-selection file. Process writes the bill's print data and hands
// it to TarnRep; the dialog stays open for another print.
#include <string>

#include "printing/bills/PrintingDialogParts.h"
#include "printing/bills/VATBillPrintData.h"

namespace tarn {

class TFormVATBillPrinting : public TBillPrintingDialog {
  Q_OBJECT
 public:
  // flag: the caller's kind of document ("S"); mainID: the trn_Sale bill.
  TFormVATBillPrinting(QWidget* owner, const std::string& flag, long long mainID, bool digitalSign);

  const std::string Flag;
  const long long MainID;
  void BuildPrintData() override;

 private:
  void CmbFormatPropertiesChange() override;
};

// Makes the dialog the printing of the sale form's VAT-mode bills.
void RegisterVATBillPrintingRunner();

}  // namespace tarn
