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
  // product: the product's name, in the subject and the contact lines;
  // quiet: a mail sent without being shown (Quiet below).
  TFormMail(QWidget* owner, std::string product, bool quiet = false);

  QLineEdit *EditTo = nullptr, *EditSubjet = nullptr;
  QPlainTextEdit* cxMemo1 = nullptr;
  std::array<QLineEdit*, 4> EditAttachment{};
  QPushButton* btnMail = nullptr;
  QAction* ActMail = nullptr;
  bool Sent = false;
  // A mail sent without being shown (the start-up's): success says nothing,
  // the server's refusal is kept in Failure instead of being shown, and a mail
  // server that cannot be reached is written on standard error.
  const bool Quiet;
  std::string Failure;

  void ActMailExecute();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  // The work Quiet names on standard error; empty for a mail the user sends.
  std::string Background() const;
  std::string product_;
  TMailServerSettings server_;
  TDataSet none_;
  THeaderBoxes boxes_;
};

void RegisterSupportMailRunner();

}  // namespace tarn
