#pragma once
// The shares and commodities traded through brokers, each with the lots it
// was held in when the year began: their quantities and costs add up on the
// commodity, and the capital gains sell from them oldest first.
#include <QLineEdit>

#include "framework/GridColumns.h"
#include "framework/_CustomDetailNewForm.h"

namespace tarn {

class TFormCommodityMaster : public T_FormCustomDetailNew {
  Q_OBJECT
 public:
  explicit TFormCommodityMaster(QWidget* owner = nullptr);

  QLineEdit* EditItemName = nullptr;   // "Commodity Name"
  TGridTotals* LotTotals = nullptr;    // the commodity's Qty and Amt under the lots
  TGridTotals* ListTotals = nullptr;
  QAction* ActExport = nullptr;
  QPushButton* btnExport = nullptr;
  std::string ExportedFile;            // the workbook the export wrote last

 protected:
  void BeforeSaveTransaction() override;
  void qMainBeforePost() override;
  void AskBeforeDelete() override;
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool InLots(QWidget* w) const;
  void NextLotCell();
  void SumLots();
  void ShowLotTotals();
  bool quiet_ = false;
};

extern TFormCommodityMaster* FormCommodityMaster;
void RegisterCommodityMasterRunner();

}  // namespace tarn
