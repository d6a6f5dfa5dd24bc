#pragma once
// The purchase bill printing dialog: the printed layout, the output and the
// copies of one purchase bill or purchase return, remembered per computer in
// the [Bill_P] section of the last-selection file. Process writes the bill's
// print data and hands it to TarnRep; the dialog stays open, so the bill can
// be printed again with other choices.
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include <string>

#include "framework/_CustomPlainDialogNewForm.h"
#include "printing/bills/PurchaseBillPrintData.h"

namespace tarn {

class TFormBillPrintingPurchase : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // flag "P" purchase or "R" purchase return; mainID the trn_Purc bill.
  TFormBillPrintingPurchase(QWidget* owner, const std::string& flag, int mainID, bool digitalSign = false);

  const std::string Flag;
  const int MainID;
  const std::string CustomFolder;  // the user's purchase layouts

  TSaleFormatList qFormat;
  QComboBox* CmbFormat = nullptr;     // "Format"
  QComboBox* CmbOutput = nullptr;     // "Output": Screen, PDF, Word, Excel
  QSpinBox* EditCopy = nullptr;       // "No of Copy(s)"
  QComboBox* CmbSignature = nullptr;  // "Digital Signature", always "No"
  QPushButton* cxButton1 = nullptr;   // "&Process"
  QAction* ActPreview = nullptr;

  TPurchaseBillPrintChoices Choices() const;
  void ActPreviewExecute();
  // Writes the print data and runs TarnRep; false when nothing was printed.
  bool BuildPrintData();

 private:
  void FormCreate();
  void ShowFormats();
  void CmbFormatPropertiesChange();
  void RestoreChoices();
  void SaveChoices();
};

// Makes the dialog the purchase form's bill printing.
void RegisterPurchaseBillPrintingRunner();

}  // namespace tarn
