#pragma once
// The picker of a party's mail address: the accounts of the outstanding
// groups that have one, searched over every column; Enter, a double click or
// Esc closes it on the chosen row.
#include <QLineEdit>
#include <QTableView>

#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/DataSetModel.h"
#include "platform/Query.h"

namespace tarn {

class TFormPartyEmailList : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  explicit TFormPartyEmailList(QWidget* owner);

  TQuery qMainList;
  QLineEdit* _EditSearch = nullptr;
  QTableView* cxGridList = nullptr;
  // The chosen row's address; empty when the list is empty.
  std::string ChosenEmail();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TDataSetModel model_;
};

}  // namespace tarn
