#pragma once
// The service bill printing dialog: the layout (built-in or the user's files
// in CustomReport/Service), the output and the copies, remembered per
// computer in the [Service] section of the last-selection file. Process
// writes the bills' print data and hands it to TarnRep; the dialog stays open.
#include <string>

#include "printing/bills/PrintingDialogParts.h"
#include "printing/bills/ServiceBillPrintData.h"

namespace tarn {

class TFormServicePrinting : public TBillPrintingDialog {
  Q_OBJECT
 public:
  // billIDs: the trn_Srv mainIDs, comma separated.
  TFormServicePrinting(QWidget* owner, const std::string& billIDs, bool digitalSign);

  TServiceBillPrintChoices Choices() const;
  void BuildPrintData() override;
};

// Makes the dialog the service bills' printing.
void RegisterServicePrintingRunner();

}  // namespace tarn
