#pragma once
// The process (taka) challan printing dialog: one of the five taka and jari
// layouts and the output, remembered per computer in the [Grey_Issue]
// section of the last-selection file. Process writes the challan's print
// data and hands it to TarnRep; the dialog stays open until it is closed.
#include <QComboBox>
#include <QPushButton>

#include "framework/_CustomPlainDialogNewForm.h"
#include "printing/bills/SaleBillFormats.h"
#include "printing/bills/TakaChallanPrintData.h"

namespace tarn {

class TFormTakaPrinting : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // mainID: the trd_I challan.
  TFormTakaPrinting(QWidget* owner, int mainID);

  const int MainID;
  TSaleFormatList qFormat;
  QComboBox* CmbFormat = nullptr;  // "Format"
  QComboBox* CmbOutput = nullptr;  // "Output": Screen, PDF, Word, Excel
  QPushButton* cxButton1 = nullptr;
  QAction* ActPreview = nullptr;

  TTakaChallanPrintChoices Choices() const;
  void ActPreviewExecute();
  bool BuildPrintData();
};

// The five layouts in description order.
std::vector<TFormatRow> TakaFormatRows();

}  // namespace tarn
