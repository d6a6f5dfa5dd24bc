#pragma once
// Adds the financial year just after the open one ("Forward") or just before
// it ("Backward") to the installation's list of years. Firms' data files of
// the year are made when a firm is first opened in it.
#include <QComboBox>
#include <QDateEdit>

#include "framework/_CustomPlainDialogNewForm.h"

namespace tarn {

class TFormNewFinancialYear : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormNewFinancialYear(QWidget* owner = nullptr);

  // Both neighbours exist: the message was shown and the dialog is not shown.
  bool NothingToCreate() const { return nothingToCreate_; }

  QComboBox* CmbFormat = nullptr;
  QDateEdit* EditFrom = nullptr;
  QDateEdit* EditTo = nullptr;
  QAction* ActCreate = nullptr;
  QPushButton* btnCreate = nullptr;

 protected:
  virtual void CmbFormatPropertiesChange();
  virtual void ActCreateExecute();

 private:
  bool nothingToCreate_ = false;
};

}  // namespace tarn
