#pragma once
// The item's own sales, sales-return, purchase and purchase-return accounts,
// chosen on the item master's current row.
#include <QComboBox>

#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/DataSet.h"

namespace tarn {

class TFormItemAcDefine : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormItemAcDefine(QWidget* owner, TDataSet& item);

  QComboBox *cmbSale = nullptr, *cmbSRet = nullptr, *cmbPurc = nullptr, *cmbPRet = nullptr;
  // Fills the lists again (after the account master was opened).
  void RequeryLists();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  void Fill(QComboBox* combo, const std::string& sql, const char* field);
  TDataSet& item_;
};

}  // namespace tarn
