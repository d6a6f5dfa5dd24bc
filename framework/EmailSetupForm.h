#pragma once
// The user's mail account (PartyMail.h keeps it), saved whenever the dialog closes.
#include <QComboBox>
#include <QLineEdit>

#include <filesystem>

#include "framework/HeaderFields.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "framework/PartyMail.h"
#include "platform/DataSet.h"

namespace tarn {

class TFormEmailSetup : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // The account kept in the folder (the program folder when none is given).
  explicit TFormEmailSetup(QWidget* owner, std::filesystem::path folder = {});

  QComboBox *CmbIsEmail = nullptr, *CmbIsSMS = nullptr;
  QLineEdit *EditEmailID = nullptr, *EditPassword = nullptr, *EditHost = nullptr, *EditPort = nullptr,
            *EditSMSURL = nullptr;
  QPushButton* btnDisc = nullptr;
  QAction* ActDisc = nullptr;

  void done(int result) override;

 private:
  void ShowActive();
  std::filesystem::path folder_;
  TDataSet none_;
  THeaderBoxes boxes_;
};

// The user's account kept in the folder; one not complete is first set up in
// the dialog, shown once, and read again. Still not complete: the caller
// tells "Email Settings Invalid" and sends nothing.
TMailSettings MailAccountOrSetUp(QWidget* owner, const std::filesystem::path& folder);

}  // namespace tarn
