#pragma once
// The two settings of the automatic backup at start-up: every how many days,
// and into which folder (empty: the program folder's Backup).
#include <QLineEdit>
#include <QSpinBox>

#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormBackupManager : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormBackupManager(QWidget* owner = nullptr);

  QSpinBox* EditBackupDays = nullptr;
  QLineEdit* EditBackupPath = nullptr;

 protected:
  void ActCloseExecute() override;
};

}  // namespace tarn
