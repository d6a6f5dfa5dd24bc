#pragma once
// The signing dialog: the PDF, the certificate file and its password, where
// the signature shows; Sign runs the signer (DigitalSignature.h).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include "framework/HeaderFields.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/DataSet.h"

namespace tarn {

class TFormDigitalSignature : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // pdf: the file to sign, preset by the printing that wrote it (may be empty).
  TFormDigitalSignature(QWidget* owner, const std::string& pdf = {});

  QLineEdit *EditPDFPath = nullptr, *EditPersonPFX = nullptr, *EditPersonPswd = nullptr;
  QPushButton *btnPDF = nullptr, *btnPerson = nullptr, *btnSign = nullptr;
  QComboBox* CmbMethodPerson = nullptr;
  QCheckBox* ChkVisible = nullptr;
  QSpinBox* EditPageNo = nullptr;
  QAction* ActSignature = nullptr;
  std::string Signed;  // the signed copy of the last Sign

  void ActSignatureExecute();

 private:
  TDataSet none_;
  THeaderBoxes boxes_;
};

void RegisterDigitalSignatureRunner();

}  // namespace tarn
