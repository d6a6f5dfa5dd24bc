#pragma once
// The expense bill of many lines: one supplier credited in trn_OI, each line
// of trn_OIDtl an expense account debited with its amount, additions and
// deductions, taxable value and GST. The header, the totals, the keys of the
// line grid, the list and the delete are the bills'; the rules OtherInwardRules'.
// "Import from Old Module" moves the single-line bills into these tables.
#include <QDateEdit>

#include "documents/BillFormBase.h"
#include "documents/BillFormParts.h"
#include "documents/LineDelegates.h"

namespace tarn {

class TFormOtherInwardSupplyNew : public TBillFormBase {
  Q_OBJECT
 public:
  // mainID > 0 opens on that bill, which may be changed only with openOnRecord.
  TFormOtherInwardSupplyNew(QWidget* owner = nullptr, int mainID = 0, bool openOnRecord = false);
  ~TFormOtherInwardSupplyNew() override;

  const int MainID;
  const bool OpenOnRecord;
  QDate DefaultBillDate;
  double RunningBalance = 0, LoadedBalance = 0;
  TQuery qParty, qParty2, qInvType, qState;
  TQuery qFirm, qInOut;  // system file: mst_Firm, mst_Firm4
  QDateEdit *EditFromDate = nullptr, *EditToDate = nullptr;
  QAction *ActRefresh = nullptr, *ActImport = nullptr;
  QPushButton* btnImport = nullptr;  // "Import from Old Module"

  // The single-line bills of the firm and year moved here, after the question.
  void ImportOldBills();
  std::string StateRefusal();

 protected:
  void ActAddExecute() override;
  void actEditExecute() override;
  void actSaveExecute() override;
  void qMainBeforePost() override;
  void qMainAfterCancel() override;
  void AskBeforeDelete() override;
  void qMainBeforeDelete() override;
  void _ActInsertExecute() override;
  bool FormKeyDown(QKeyEvent* key) override;
  void qDetailNewRecord() override;
  void NextLineCell() override;
  void LineCellLeft(const std::string& field) override;
  void RunPrintingDialog(TBillPrinting) override {}  // no print layout: the print stops at the logo check

 private:
  void BindHeaderChanges();
  void BindLineChain();
  void PartyChanged();
  void ShowTaxColumns();
  void FilterInvTypes();
  void LineFromAmount(bool fromPercentages);  // the line from its Amount and percentages, or from its typed amounts
  void LineTax();
  void LineNet();
  void CalcTotals();
  void ShowBalance();
  // The supplier master's missing state or registration type, told as the supplier is chosen.
  std::string SupplierMasterRefusal(int partyID);
  std::string SupplierRegType(std::string* name = nullptr);
  void FocusChanged(QWidget* old, QWidget* now);
  // What the header still lacks for the lines.
  TLinesWait LinesWait();
  bool lineBusy_ = false, calculating_ = false, entering_ = false;
  TSaleItemDelegate* accountDelegate_ = nullptr;
  TReadOnlyDelegate* readOnlyDelegate_ = nullptr;
};

extern TFormOtherInwardSupplyNew* FormOtherInwardSupplyNew;

// Makes "TFormOtherInwardSupplyNew" open through the launcher.
void RegisterOtherInwardSupplyNewFormRunner();

}  // namespace tarn
