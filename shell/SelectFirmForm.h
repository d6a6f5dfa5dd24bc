#pragma once
// The dialog in which the user chooses the firm and the financial year to work
// in. Its rules are TFirmSelection's; the dialog only shows the two lists.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "framework/LinkLabel.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "shell/FirmSelection.h"

namespace tarn {

class TFormSelectFirm : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormSelectFirm(QWidget* owner);
  ~TFormSelectFirm() override;

  bool IsSelected = false;
  bool IsFirstSelection;

  QComboBox* CmbFirm = nullptr;
  QLineEdit* EditPAN = nullptr;
  QLineEdit* EditGSTIN = nullptr;
  QComboBox* CmbFinYear = nullptr;
  QAction* ActOk = nullptr;
  QPushButton* btnOk = nullptr;
  TLinkLabel* LblDisclaimer = nullptr;  // red under the mouse, a click opens the disclaimer

  void ActOkExecute();
  bool HasFirmsAndYears() const { return selection_.HasFirmsAndYears(); }
  TFirmSelection& Selection() { return selection_; }

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  void ActCloseExecute() override;

 private:
  void ShowFirmRow();
  void DisclaimerClick();
  TFirmSelection selection_;
};

// Creates the dialog, shows it (or with autoOk opens the preselected firm and
// year at once) and frees it; true when a firm and year were opened. Without
// any firm or year the program cannot run: it is asked to end.
bool SelectFirmYear(QWidget* owner, bool autoOk);

}  // namespace tarn
