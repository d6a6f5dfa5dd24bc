#pragma once
// The delivery challan printing dialog: the format, the output and the copies
// of one delivery challan or proforma invoice, remembered per computer in the
// [Issue] section of the last-selection file. Process writes the challan's
// print data and hands it to TarnRep; the dialog stays open, so the challan
// can be printed again in another format.
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include <string>

#include "framework/_CustomPlainDialogNewForm.h"
#include "printing/bills/ChallanPrintData.h"
#include "printing/bills/SaleBillFormats.h"

namespace tarn {

class TFormDCPrinting : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // mode: the challan form's ("I", "R", "G", "P"); mainID the trn_DC challan.
  TFormDCPrinting(QWidget* owner, const std::string& mode, int mainID, bool digitalSign = false);

  const std::string Mode;
  const int MainID;

  TSaleFormatList qFormat;
  QComboBox* CmbFormat = nullptr;     // "Format"
  QComboBox* CmbOutput = nullptr;     // "Output": Screen, PDF, Word, Excel
  QSpinBox* EditCopy = nullptr;       // "No of Copy(s)"
  QComboBox* CmbSignature = nullptr;  // "Digital Signature", the caller's choice
  QPushButton* cxButton1 = nullptr;   // "&Process"
  QAction* ActPreview = nullptr;

  TChallanPrintChoices Choices() const;
  void ActPreviewExecute();
  // Writes the print data and runs TarnRep; false when nothing was printed.
  bool BuildPrintData();

 private:
  void FormCreate();
  void ShowFormats();
  void CmbFormatPropertiesChange();
};

// The built-in formats as the dialog lists them, in description order.
std::vector<TFormatRow> ChallanFormatRows();

// Makes the dialog the challan forms' printing.
void RegisterChallanPrintingRunner();

}  // namespace tarn
