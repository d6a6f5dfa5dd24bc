#pragma once
// The production voucher (Flag "P") and the stock journal (Flag "S"): goods
// issued from stock and received into it without a party, each line of a
// type and a side, optionally in a sub-stock; a production by formula fills
// its lines from the formula scaled to the quantity produced. Where the firm
// watches its stock, a line that would leave an item below zero is warned
// of or refused.
#include <QPushButton>

#include <optional>

#include "documents/ItemLinesForm.h"
#include "documents/ProductionRules.h"
#include "framework/BoundComboBox.h"
#include "framework/DBControls.h"
#include "framework/HeaderFields.h"

class QDateEdit;

namespace tarn {

class TFormProduction : public TItemLinesForm {
  Q_OBJECT
 public:
  // flag "P" production or "S" stock journal; mainID > 0: opened on that
  // voucher (openOnRecord: it may be changed).
  TFormProduction(QWidget* owner, const std::string& flag, int mainID = 0, bool openOnRecord = false);

  const std::string Flag;
  const int MainID;
  const bool OpenOnRecord;
  bool IsSaved = false;
  bool WarnNegStock = false, StopNegStock = false;

  TQuery qProcess, qFormula, qFirm5;
  TDBEdit* EditBillNo = nullptr;          // "Vou. No."
  TDBDateEdit* EditBillDate = nullptr;    // "Date"
  QLabel* lblDay = nullptr;
  TBoundComboBox* cmbProcess = nullptr;   // "Process"
  TBoundComboBox* cmbFormula = nullptr;   // "Formula"
  TDBEdit* EditQty = nullptr;             // "Quantity" to produce
  QPushButton* btnRefresh = nullptr;      // fills the lines from the formula
  TDBEdit* EditRemark = nullptr;
  QDateEdit *EditFromDate = nullptr, *EditToDate = nullptr;
  QAction *ActRefresh = nullptr, *ActExport = nullptr;
  QPushButton* btnExport = nullptr;
  TProductionStock& Stock() { return stock_; }

  // The lines filled from the chosen formula for the quantity to produce.
  void btnRefreshClick();
  void ShowFormulaControls();

 protected:
  void ActAddExecute() override;
  void actEditExecute() override;
  void actSaveExecute() override;
  void qMainBeforePost() override;
  void qMainAfterPost() override;
  void AskBeforeDelete() override;
  bool FormKeyDown(QKeyEvent* key) override;
  bool InsertOnLookup(QWidget* focus) override;
  void LineSideChanged() override;
  void LineItemChanged() override;
  void LineFigureChanged() override;

 private:
  std::string ProcessCode();
  bool Watched() const { return WarnNegStock || StopNegStock; }
  TStockLine LineNow();
  std::optional<TStockLine> StoredLine();
  void LineBeforePost();
  void LineAfterPost();
  void LineBeforeDelete();
  void RecalcTotals();
  void LoadVoucherStock();
  void RefreshList();
  // A stock refusal (the change stops) or, with warnings only, the warning.
  void RefuseShort(const char* message);
  THeaderBoxes header_;
  TProductionStock stock_;
  std::optional<TStockLine> posting_;   // the line as stored before the post being made
  std::optional<TStockLine> deleting_;  // the line being deleted
};

extern TFormProduction* FormProduction;
void RegisterProductionFormRunners();

}  // namespace tarn
