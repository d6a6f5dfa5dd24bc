#pragma once
// The mail to a party: the address (typed or picked), the subject, the text
// and up to four files, sent from the user's own account (PartyMail.h).
#include <QLineEdit>
#include <QPlainTextEdit>

#include <array>
#include <memory>

#include "framework/FormRegistry.h"
#include "framework/HeaderFields.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/DataSet.h"
#include "shell/PartyMail.h"

namespace tarn {

class TFormClientMail : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // The mail form filled from args (address, subject, lines, attachments);
  // the account set up first when it is not. nullptr when it still is not:
  // "Email Settings Invalid" has been told and there is nothing to show.
  static std::unique_ptr<TFormClientMail> CreateMail(QWidget* owner, const TLaunchArgs& args);

  QLineEdit *EditToEmailID = nullptr, *EditFromEmail = nullptr, *EditSubjet = nullptr;
  QPlainTextEdit* MemoMessage = nullptr;
  std::array<QLineEdit*, 4> EditAttachment{};
  QPushButton *btnParty = nullptr, *btnMail = nullptr;
  QAction* ActMail = nullptr;
  bool Sent = false;

  void ActMailExecute();
  void btnPartyClick();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  TFormClientMail(QWidget* owner, TMailSettings account);
  TMailSettings account_;
  TDataSet none_;
  THeaderBoxes boxes_;
};

void RegisterClientMailRunners();

}  // namespace tarn
