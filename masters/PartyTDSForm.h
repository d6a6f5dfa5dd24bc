#pragma once
// The account's TDS details: section, rate type, rate and surcharge, written
// into the account master's current row.
#include <QComboBox>

#include "framework/DBControls.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "platform/Query.h"

namespace tarn {

class TFormPartyTDS : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  // account: the master's current row; sections: the TDS sections offered.
  TFormPartyTDS(QWidget* owner, TDataSet& account, TQuery& sections);

  QComboBox* cmbSection = nullptr;
  QComboBox* cmbRateType = nullptr;
  TDBEdit* EditTRate = nullptr;
  TDBEdit* EditTSC = nullptr;

 private:
  void ShowRateAccess();
  TDataSet& account_;
};

}  // namespace tarn
