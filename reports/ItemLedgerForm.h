#pragma once
// The stock books' dialog: the period, the item groups and the items, and
// Preview, which prints the item ledger (mode 1) or the stock register
// (mode 2, with the choice whether items closing at zero are listed)
// through the report printer.
#include <QComboBox>

#include <filesystem>

#include "framework/_CustomReportNewForm.h"

namespace tarn {

class TFormItemLedger : public T_FormCustomReportNew {
  Q_OBJECT
 public:
  TFormItemLedger(QWidget* owner, int mode, const std::string& groupCodes = "01,03,04",
                  const QDate& today = QDate::currentDate());

  const int Mode;  // 1 the item ledger, 2 the stock register
  const QDate Today;  // the day whose GST rates the stock register prints
  QFrame* GrpBox_Zero = nullptr;
  QComboBox* CmbZero = nullptr;  // "> Print if closing zero ?": "Yes", "No"
  std::filesystem::path LastPrint;  // the document the last preview printed, empty when none

 protected:
  void ActPreviewExecute() override;
};

extern TFormItemLedger* FormItemLedger;
void RegisterItemLedgerRunner();

}  // namespace tarn
