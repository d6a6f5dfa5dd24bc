#pragma once
// The other outward supply printing dialog: one of three layouts, the output
// and the copies, remembered per computer in the [OtherOutward] section of
// the last-selection file. Process writes the bill's print data and hands it
// to TarnRep; the dialog stays open for another print.
#include <string>

#include "printing/bills/OtherOutwardPrintData.h"
#include "printing/bills/PrintingDialogParts.h"

namespace tarn {

class TFormOtherOutwardPrinting : public TBillPrintingDialog {
  Q_OBJECT
 public:
  // mainID: the trn_OOS bill.
  TFormOtherOutwardPrinting(QWidget* owner, long long mainID, bool digitalSign);

  const long long MainID;
  void BuildPrintData() override;
};

// Makes "TFormOtherOutwardPrinting" open on a bill (the launch's RecordID).
void RegisterOtherOutwardPrintingRunner();

}  // namespace tarn
