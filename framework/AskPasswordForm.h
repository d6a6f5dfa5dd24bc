#pragma once
// A small modal prompt for a confirmation word the caller gives as the
// installation keeps it (deleting a firm, see ConfirmationWords): masked entry with a Show/Hide button; Enter or the title bar closes
// it, and IsValid tells whether the word was typed, whatever its letter case.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "framework/ConfirmationWords.h"

namespace tarn {

class TFormAskPassword : public QDialog {
  Q_OBJECT
 public:
  // CreateWord: the owner and the expected word.
  TFormAskPassword(QWidget* owner, TConfirmationWord word);

  bool IsValid = false;
  QLineEdit* EditPassword = nullptr;
  QPushButton* btnShow = nullptr;

 protected:
  void done(int result) override;

 private:
  TConfirmationWord word_;
};

}  // namespace tarn
