#pragma once
// The job-work bill printing dialog: the printed layout (25 built-in ones and
// the user's job-work layouts in CustomReport), the output, the copies and
// the top margin of pre-printed stationery, remembered per computer in the
// [Job] section of the last-selection file. Process writes the bills' print
// data and hands it to TarnRep; the dialog stays open, so the same bills can
// be printed again with other choices.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include <string>
#include <vector>

#include "framework/_CustomPlainDialogNewForm.h"
#include "printing/bills/JobBillPrintData.h"
#include "printing/bills/SaleBillFormats.h"

namespace tarn {

extern const char* const kPrintItemwiseDiscount;

class TFormJobPrinting : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // billIDs: the trn_Job mainIDs, comma separated.
  TFormJobPrinting(QWidget* owner, const std::string& billIDs, bool digitalSign);

  std::string BillIDs;
  std::string CustomFolder;
  TSaleFormatList qFormat;
  QComboBox* CmbFormat = nullptr;           // "Format"
  QDoubleSpinBox* EditTopMargin = nullptr;  // "Top Margin"
  QComboBox* CmbOutput = nullptr;           // "Output": Screen, PDF, Word, Excel, Email
  QSpinBox* EditCopy = nullptr;             // "No of Copy(s)"
  QComboBox* CmbSignature = nullptr;        // "Digital Signature", only shown
  QPushButton* cxButton1 = nullptr;         // "&Process"
  QAction* ActPreview = nullptr;

  // The choices as the print data takes them (without the item-wise answer).
  TJobBillPrintChoices Choices() const;
  // The rows the top margin adds to or takes from a layout's page.
  int TopMarginAllowance() const;
  void ActPreviewExecute();
  void BuildPrintData();

 private:
  void CmbFormatPropertiesChange();
  void SaveChoices();

  std::vector<long long> billIDs_;
};

// Makes the dialog the job-work bills' printing.
void RegisterJobPrintingRunner();

}  // namespace tarn
