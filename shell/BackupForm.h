#pragma once
// A backup archive on demand: of the whole installation ("FULL") or of the
// open firm and financial year ("SINGLE"), into this computer's backup folder.
#include <QLineEdit>

#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormBackup : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormBackup(QWidget* owner, std::string mode);

  QLineEdit* EditPath = nullptr;
  QAction* ActChange = nullptr;
  QAction* ActBackup = nullptr;
  QPushButton* btnChange = nullptr;
  QPushButton* btnBackup = nullptr;

  void done(int result) override;

 protected:
  virtual void ActChangeExecute();
  virtual void ActBackupExecute();

 private:
  std::string mode_;
  std::string computerName_;
};

}  // namespace tarn
