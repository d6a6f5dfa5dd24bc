#pragma once
// The confirmation word asked before an action that changes many records at
// once. The caller gives the word as the installation keeps it (hashed, or
// the shipped word, see ConfirmationWords); the prompt closes by itself once
// the typed text is the word, and the caller reads IsValid. A hashed word
// takes a while to check, so each text is checked off the screen's thread
// and typing goes on meanwhile; a newer text drops the older one's check.
#include <QLabel>
#include <QLineEdit>
#include <QThreadPool>

#include <atomic>
#include <memory>

#include "framework/ConfirmationWords.h"
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormValidPassword : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormValidPassword(QWidget* owner, TConfirmationWord word);
  ~TFormValidPassword() override;
  static TFormValidPassword* CreateWord(QWidget* owner, const TConfirmationWord& word) {
    return new TFormValidPassword(owner, word);
  }

  bool IsValid = false;
  QLabel* lblPassword = nullptr;
  QLineEdit* EditPassword = nullptr;

 protected:
  void ActCloseExecute() override;

 private:
  void CheckTyped();
  void DropPendingCheck();
  void Confirmed(const std::string& typed);
  TConfirmationWord word_;
  QThreadPool checks_;
  std::shared_ptr<std::atomic<bool>> pending_;  // set: the check's text is no longer the box's
};

}  // namespace tarn
