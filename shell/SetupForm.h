#pragma once
// The settings questions: categories on the left, the questions of the current
// category on the right; Enter changes an answer, Esc goes back to the
// categories, and the answers are written when the form closes and the user agrees.
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>

#include "framework/_CustomPlainDialogNewForm.h"
#include "shell/SetupQuestions.h"

namespace tarn {

extern const char* const kSureToSaveSetup;

class TFormSetup : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // groupID 0 shows all six categories, 1 to 6 only that one. Loads the
  // current firm's answers from the open data file.
  TFormSetup(QWidget* owner, int groupID);

  QTableView* GridGroup = nullptr;   // categories
  QTableView* GridDetail = nullptr;  // questions of the current category
  QLabel* LblHint = nullptr;
  QStandardItemModel tblGroup;
  QStandardItemModel tblDetail;

  const TSetupQuestions& Setup() const { return setup_; }

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  void ActCloseExecute() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowGroup(int row);
  void ToggleCurrentQuestion();
  // Asks about unsaved answers and saves them; false when the form must stay open.
  bool CanClose();

  TSetupQuestions setup_;
  bool closing_ = false;
};

}  // namespace tarn
