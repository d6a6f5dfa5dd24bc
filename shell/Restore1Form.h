#pragma once
// One firm and one financial year brought back whole from a single-firm
// archive. After it closes the launcher opens the firm and year the restore
// left in CurrentFirmID and CurrentFinYearID.
#include "shell/ArchiveRestoreDialog.h"

namespace tarn {

class TFormRestore1 : public TArchiveRestoreDialog {
  Q_OBJECT
 public:
  explicit TFormRestore1(QWidget* owner = nullptr);

 protected:
  void ActRestoreExecute() override;
};

}  // namespace tarn
