#pragma once
// The confirmation word asked before an action that changes many records at
// once, every such action sharing it. The caller gives the word as the
// installation keeps it (hashed, or the shipped word, see ConfirmationWords)
// and what it confirms; the prompt closes by itself once the typed text is the
// word, exactly (no blanks around it); Close (or Esc) closes it with IsValid
// telling whether the text is the word at that moment, and the caller reads
// IsValid. A hashed word takes a while to check, so each text is checked off
// the screen's thread and typing goes on meanwhile; a newer text drops the
// older one's check.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThreadPool>

#include <atomic>
#include <memory>

#include "framework/ConfirmationWords.h"
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormValidPassword : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // purpose: the action confirmed, in its menu's words ("Update Outstanding").
  TFormValidPassword(QWidget* owner, TConfirmationWord word, const QString& purpose = {});
  ~TFormValidPassword() override;
  static TFormValidPassword* CreateWord(QWidget* owner, const TConfirmationWord& word, const QString& purpose = {}) {
    return new TFormValidPassword(owner, word, purpose);
  }

  bool IsValid = false;
  QLabel *lblPurpose = nullptr, *lblPassword = nullptr;
  QLineEdit* EditPassword = nullptr;

 protected:
  void done(int result) override;

 private:
  // The text is the word: exactly, blanks around it are no part of it.
  bool IsTheWord(const std::string& typed, const std::atomic<bool>* abandon = nullptr) const;
  void CheckTyped();
  void DropPendingCheck();
  void Confirmed(const std::string& typed);
  TConfirmationWord word_;
  QThreadPool checks_;
  std::shared_ptr<std::atomic<bool>> pending_;  // set: the check's text is no longer the box's
};

}  // namespace tarn
