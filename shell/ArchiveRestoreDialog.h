#pragma once
// What the two restores from a single-firm archive share: choosing the archive,
// which is unpacked and checked at once, the firm and version it holds, the
// progress bar and the Restore button, enabled only for an archive that may
// be restored.
#include <QFormLayout>

#include <functional>
#include <QLineEdit>
#include <QProgressBar>

#include "data/SingleFirmRestore.h"
#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TArchiveRestoreDialog : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TArchiveRestoreDialog(QWidget* owner = nullptr);

  QLineEdit* EditBackupPath = nullptr;
  QLineEdit* EditVersion = nullptr;
  QLineEdit* EditFirmName = nullptr;
  QPushButton* btnBrowse = nullptr;
  QPushButton* btnRestore = nullptr;
  QAction* ActRestore = nullptr;
  QProgressBar* ProgressBar = nullptr;

 protected:
  virtual void btnBrowseClick();
  virtual void ActRestoreExecute() = 0;
  // After an archive was opened and shown (the month restore lists its months).
  virtual void ArchiveOpened() {}
  // The checks before the questions: false when one refused (and was told).
  // namedByTheProgram: the path must also carry the program's name, as the
  // archives the program makes do (the whole-firm restore asks it).
  bool ArchiveChosen(bool namedByTheProgram);
  static bool Confirmed(const std::string& text);
  // Runs the restore with the bar going; tells how it ended (a failure with
  // the target as it was) and returns whether it was done.
  bool RunRestore(const std::function<void()>& work);

  QFormLayout* rows_ = nullptr;  // the derived form adds its rows before the progress bar
  TSingleFirmRestore restore_;
  bool yearNeeded_ = true;  // an archive whose rows name no year is refused (TSingleFirmRestore::Open)
};

}  // namespace tarn
