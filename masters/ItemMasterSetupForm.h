#pragma once
// Which customized fields a bill line of this item carries: up to four master
// fields, two dates and four other fields, each with its heading and order.
#include <QComboBox>
#include <QLineEdit>

#include <vector>

#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/DataSet.h"

namespace tarn {

class TFormItemMasterSetup : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormItemMasterSetup(QWidget* owner, TDataSet& item);

  struct TRow {
    QComboBox* require = nullptr;
    QWidget* detail = nullptr;  // master drop-down or heading box
    QLineEdit* seq = nullptr;
    std::string ynField, detailField, seqField;
  };
  std::vector<TRow> Rows;
  void RequeryMasters();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  void Write(const std::string& field, const TValue& value);
  void ShowAccess();
  TDataSet& item_;
};

}  // namespace tarn
