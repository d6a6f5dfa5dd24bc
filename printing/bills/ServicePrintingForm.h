#pragma once
// The service bill printing dialog: the layout (built-in or the user's files
// in CustomReport/Service), the output and the copies, remembered per
// computer in the [Service] section of the last-selection file. Process
// writes the bills' print data and hands it to TarnRep; the dialog stays open.
#include <QComboBox>
#include <QSpinBox>

#include <string>
#include <vector>

#include "framework/_CustomPlainDialogNewForm.h"
#include "printing/bills/SaleBillFormats.h"
#include "printing/bills/ServiceBillPrintData.h"

namespace tarn {

class TFormServicePrinting : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // billIDs: the trn_Srv mainIDs, comma separated.
  TFormServicePrinting(QWidget* owner, const std::string& billIDs, bool digitalSign);

  std::string BillIDs;
  std::string CustomFolder;
  TSaleFormatList qFormat;
  QComboBox* CmbFormat = nullptr;     // "Format"
  QComboBox* CmbOutput = nullptr;     // "Output": Screen, PDF, Word, Excel, Email
  QSpinBox* EditCopy = nullptr;       // "No of Copy(s)"
  QComboBox* CmbSignature = nullptr;  // "Digital Signature", only shown
  QPushButton* cxButton1 = nullptr;   // "&Process"
  QAction* ActPreview = nullptr;

  TServiceBillPrintChoices Choices() const;
  void ActPreviewExecute();
  void BuildPrintData();

 private:
  std::vector<long long> billIDs_;
};

// Makes the dialog the service bills' printing.
void RegisterServicePrintingRunner();

}  // namespace tarn
