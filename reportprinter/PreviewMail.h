#pragma once
// The preview's e-mail: the printout's PDF to an address the user types,
// under the subject the preview presets (the document's name), sent through
// the user's own mail account as a party's mail is (PartyMail.h). An account
// that is not set up is first set up in the mail settings, as for a party's
// mail; one still not set up is told ("Email Settings Invalid") and nothing
// shows.
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>
#include <string>

#include "framework/PartyMail.h"

namespace tarn::rep {

class TPreviewMailDialog : public QDialog {
  Q_OBJECT
 public:
  TPreviewMailDialog(QWidget* owner, TMailSettings account, const std::string& subject,
                     const std::filesystem::path& pdf);

  QLineEdit *EditToEmailID = nullptr, *EditSubject = nullptr, *EditAttachment = nullptr;
  QPlainTextEdit* MemoMessage = nullptr;
  QPushButton *btnMail = nullptr, *btnClose = nullptr;
  bool Sent = false;

  // Sends the mail; a refusal or the server's reason is told and the mail stays for another try.
  void Send();

 private:
  TMailSettings account_;
  std::filesystem::path pdf_;
};

// The mail with the account kept in the program folder; true when it went.
bool MailReport(QWidget* owner, const std::filesystem::path& programFolder, const std::string& subject,
                const std::filesystem::path& pdf);

}  // namespace tarn::rep
