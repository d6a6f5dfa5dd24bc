#pragma once
// The mail to the support desk: subject, message and up to four files; Send
// adds the user's contact lines and sends through the mail server the update
// server names (SupportMail.h).
#include <QLineEdit>
#include <QPlainTextEdit>

#include <array>
#include <string>

#include "framework/HeaderFields.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/DataSet.h"
#include "shell/FtpModule.h"

namespace tarn {

class TFormMail : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // product: the product's name, in the subject and the contact lines.
  TFormMail(QWidget* owner, std::string product);

  QLineEdit *EditTo = nullptr, *EditSubjet = nullptr;
  QPlainTextEdit* cxMemo1 = nullptr;
  std::array<QLineEdit*, 4> EditAttachment{};
  QPushButton* btnMail = nullptr;
  QAction* ActMail = nullptr;
  bool Sent = false;
  // A mail sent without being shown (the start-up's): success says nothing
  // and the server's refusal is kept in Failure instead of being shown.
  bool Quiet = false;
  std::string Failure;

  void ActMailExecute();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  std::string product_;
  TMailServerSettings server_;
  TDataSet none_;
  THeaderBoxes boxes_;
};

void RegisterSupportMailRunner();

}  // namespace tarn
