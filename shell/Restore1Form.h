#pragma once
// One firm and one financial year brought back whole from a single-firm
// archive. After it closes the launcher opens the firm and year the restore
// left in CurrentFirmID and CurrentFinYearID.
#include <QLineEdit>
#include <QProgressBar>

#include "data/SingleFirmRestore.h"
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormRestore1 : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormRestore1(QWidget* owner = nullptr);

  QLineEdit* EditBackupPath = nullptr;
  QLineEdit* EditVersion = nullptr;
  QLineEdit* EditFirmName = nullptr;
  QPushButton* btnBrowse = nullptr;
  QPushButton* btnRestore = nullptr;
  QAction* ActRestore = nullptr;
  QProgressBar* ProgressBar = nullptr;

 protected:
  virtual void btnBrowseClick();
  virtual void ActRestoreExecute();

 private:
  TSingleFirmRestore restore_;
};

}  // namespace tarn
