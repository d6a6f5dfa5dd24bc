#pragma once
// The user's mail account (PartyMail.h keeps it), saved whenever the dialog closes.
#include <QComboBox>
#include <QLineEdit>

#include "framework/HeaderFields.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/DataSet.h"

namespace tarn {

class TFormEmailSetup : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormEmailSetup(QWidget* owner);

  QComboBox *CmbIsEmail = nullptr, *CmbIsSMS = nullptr;
  QLineEdit *EditEmailID = nullptr, *EditPassword = nullptr, *EditHost = nullptr, *EditPort = nullptr,
            *EditSMSURL = nullptr;
  QPushButton* btnDisc = nullptr;
  QAction* ActDisc = nullptr;

  void done(int result) override;

 private:
  void ShowActive();
  TDataSet none_;
  THeaderBoxes boxes_;
};

}  // namespace tarn
