#pragma once
// The chosen months of one firm merged from a single-firm archive into the
// firm's data of the open year, or into a new firm of that name. After it
// closes the launcher opens the firm the restore left in CurrentFirmID.
#include <QListWidget>

#include "shell/ArchiveRestoreDialog.h"

namespace tarn {

class TFormRestore : public TArchiveRestoreDialog {
  Q_OBJECT
 public:
  explicit TFormRestore(QWidget* owner = nullptr);

  QListWidget* MonthGrid = nullptr;  // April to March, each with its tick

  // The ticked months, in the list's order.
  std::vector<int> MonthList() const;

 protected:
  void ActRestoreExecute() override;
  void ArchiveOpened() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tarn
