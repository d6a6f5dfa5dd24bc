#pragma once
// The confirmation word asked before an action that changes many records at
// once. The caller gives the word as the installation keeps it (hashed, or
// the shipped word, see ConfirmationWords); the prompt closes by itself on the very
// keystroke that completes it, and the caller reads IsValid.
#include <QLabel>
#include <QLineEdit>

#include <string>

#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormValidPassword : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormValidPassword(QWidget* owner, std::string word);
  static TFormValidPassword* CreateWord(QWidget* owner, const std::string& word) {
    return new TFormValidPassword(owner, word);
  }

  bool IsValid = false;
  QLabel* lblPassword = nullptr;
  QLineEdit* EditPassword = nullptr;

 protected:
  void ActCloseExecute() override;

 private:
  bool Matches() const;
  std::string word_;
};

}  // namespace tarn
