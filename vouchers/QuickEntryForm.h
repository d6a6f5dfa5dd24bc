#pragma once
// The quick entry screen: one bank, cash or journal account and a grid of
// lines (date, account, amount) posted at once as receipts, payments or
// journals (QuickEntry checks and writes them).
#include <memory>

#include "framework/BoundComboBox.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/LineGrid.h"
#include "framework/_CustomDetailNewForm.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "vouchers/QuickEntry.h"

namespace tarn {

class TFormQuickEntry : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormQuickEntry(QWidget* owner, const std::string& mode);
  ~TFormQuickEntry() override;

  const std::string Mode;
  TDataSet qHeader;  // the chosen account and its side
  TDataSet qData;    // the lines: TrDate, PartyID, Amt, ID
  TBoundComboBox *CmbBank = nullptr, *CmbDrCr = nullptr;
  TLineGrid* cxGridList = nullptr;
  TGridTotals* Totals = nullptr;
  QAction* ActPosting = nullptr;
  QPushButton* btnPosting = nullptr;

  void ActPostingExecute();

 protected:
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool Typable(int column) const;
  void ShowTotal();
  TQuickEntry Entry();
  std::unique_ptr<TEditableDataSetModel> model_;
  THeaderBoxes header_;
};

void RegisterQuickEntryRunner();

}  // namespace tarn
