#pragma once
// The job-work bill printing dialog: the printed layout (25 built-in ones and
// the user's job-work layouts in CustomReport), the output, the copies and
// the top margin of pre-printed stationery, remembered per computer in the
// [Job] section of the last-selection file. Process writes the bills' print
// data and hands it to TarnRep; the dialog stays open, so the same bills can
// be printed again with other choices.
#include <string>

#include "printing/bills/JobBillPrintData.h"
#include "printing/bills/PrintingDialogParts.h"

namespace tarn {

extern const char* const kPrintItemwiseDiscount;

class TFormJobPrinting : public TBillPrintingDialog {
  Q_OBJECT
 public:
  // billIDs: the trn_Job mainIDs, comma separated.
  TFormJobPrinting(QWidget* owner, const std::string& billIDs, bool digitalSign);

  // The choices as the print data takes them (without the item-wise answer).
  TJobBillPrintChoices Choices() const;
  void BuildPrintData() override;

 private:
  void CmbFormatPropertiesChange() override;
};

// Makes the dialog the job-work bills' printing.
void RegisterJobPrintingRunner();

}  // namespace tarn
