#pragma once
// The purchase bill and purchase return: a header of book, type, tax category,
// the supplier's bill number and date and the supplier, and a grid of item
// lines computed by the line chain the sale bill uses, in its purchase way.
#include <QGroupBox>
#include <QLabel>

#include <memory>
#include <string>
#include <vector>

#include "documents/BillFormBase.h"
#include "documents/BillScreens.h"
#include "documents/PurchaseBillRules.h"
#include "documents/SaleBillTotals.h"
#include "documents/SaleForm.h"
#include "documents/SaleLineChain.h"
#include "framework/DBControls.h"
#include "framework/_CustomDetailNewForm.h"
#include "framework/BoundComboBox.h"

namespace tarn {

class TFormPurchase : public TBillFormBase {
  Q_OBJECT
 public:
  // flag "P" purchase, "R" purchase return; mainID > 0 opens on that bill,
  // which may be changed only with openOnRecord.
  TFormPurchase(QWidget* owner, std::string flag, int mainID = 0, bool openOnRecord = false);
  ~TFormPurchase() override;

  const std::string Flag;
  const int MainID;
  const bool OpenOnRecord;
  double PartyBalance = 0, BalanceBeforeBill = 0;
  QDate LastBillDate;  // the date of the next new bill
  bool UseSubStock = false, NegStockWarning = false, NegStockStop = false;

  TQuery qBook, qParty, qShipping, qParty1, qInvType, qItem, qeComm, qTransport, qAgent, qState;
  TQuery qFirm, qFirm0, qInOut, qFirm5;  // system file: mst_Firm3, mst_Firm, mst_Firm4, mst_Firm5
  TPurchaseFirmOptions Options;
  // The stock of the items of the bill being changed.
  TBillStock qStock;
  TSaleLineChain& LineChain() { return *chain_; }

  QLabel* lblItemBalance = nullptr;  // the item's "Stock"
  QWidget *grpReturn = nullptr, *grpBillOfEntry = nullptr, *grpShipping = nullptr;
  TBoundComboBox* cmbShipping = nullptr;
  TDBEdit *EditoBillNo = nullptr, *EditShipBillNo = nullptr, *EditPortCode = nullptr;
  TDBDateEdit *EditoBillDate = nullptr, *EditShipBillDate = nullptr;
  // The bill-level addition and deduction with their accounts, the bill-wise TCS.
  TDBEdit *EditTCSRate = nullptr, *EditTCSAmt = nullptr;
  TBoundComboBox *cmbAParty = nullptr, *cmbLParty = nullptr;
  QLabel *lblVATAdd = nullptr, *lblVATLess = nullptr, *lblAParty = nullptr, *lblLParty = nullptr;
  QDateEdit *EditFromDate = nullptr, *EditToDate = nullptr;
  QAction* ActRefresh = nullptr;  // the base's ActPreview, btnPreview: "Bill &Preview"

  // The invoice type against the supplier; shows its message and gives false on a refusal.
  bool CheckInvoiceType();
  std::string InvoiceTypeRefusal();  // the same, untold
  // The header's totals, round-off and the party's running balance from all posted lines.
  void CalcBillTotals();
  // Which line columns show (and so which taxes a line carries) for the bill's entry mode and type.
  void ArrangeLineColumns();
  bool ColumnShown(const std::string& field) const;
  std::string ColumnCaption(const std::string& field) const;
  void RefreshList();
  void PreviewBill();
  // The list's row is a bill of another tax mode: it shows grey.
  bool ListRowGrey(int row);
  // The list to a workbook, with the amounts split by tax mode.
  void ExportList();

 protected:
  void ActAddExecute() override;
  void actEditExecute() override;
  void _ActInsertExecute() override;
  void actSaveExecute() override;
  void qMainBeforePost() override;
  void qMainAfterCancel() override;
  void AskBeforeDelete() override;
  void qMainBeforeDelete() override;
  void qDetailNewRecord() override;
  void qDetailBefore_Delete_Edit_Insert() override;
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  void SetUpDataSets();
  void CreateHeader();
  void CreateTotals();
  void FillLookups();
  void BindHeaderChanges();
  void SyncLineContext();
  void ShowPartyDetails();
  void ShowPartyBalance(bool read);
  void ShowRunningBalance();
  void ShowInvTypeGroups();
  void ShowAddLess();
  void ApplyTCSSettings();
  void qMainPartyIDChange();
  void qMainDrCrChange();
  void qMainInvTypeIDChange();
  void qMainBillAmountChange();
  void qMainTCSRateChange();
  // What leaving the date on its day refuses (empty: it may be left).
  std::string BillDateRefusal();
  void FocusChanged(QWidget* old, QWidget* now);
  bool InLineGrid(const QWidget* w) const;
  void LinesEntered();
  // What the header still lacks for the lines.
  TLinesWait LinesWait();
  void NextLineCell() override;
  // Enter took the cell of field: the line's additions after its amount, its extra fields after its goods.
  void LineCellLeft(const std::string& field) override;
  void OpenItemDetail();
  void OpenHeaderDetail();
  TQuery qItemExtra;  // the line's item with the definitions of its extra fields
  void qDetailBeforePost();
  void qDetailAfterPost();
  void qDetailBeforeDelete();
  void qDetailAfterDelete();
  void qMainBeforeEdit();
  void BuildStockSnapshot();
  void ClearOldLineValues();
  TNegStock NegStockMode() const { return NegStockOf(Options.negStock); }

  std::unique_ptr<TSaleLineChain> chain_;
  TTaxColumns tax_;
  std::vector<TLineColumn> columns_;
  THeaderBoxes amounts_;  // the bill's own addition, deduction and TCS
  TSaleItemDelegate* itemDelegate_ = nullptr;
  TReadOnlyDelegate* readOnlyDelegate_ = nullptr;
  bool entering_ = false;
  bool calculating_ = false;
  int lastSrNo_ = 0;
  int OldItemID = 0;
  double OldQuantity = 0;
};

extern TFormPurchase* FormPurchase;

// Makes "TFormPurchase" open through the launchers (ExecutePurchase, ExecutePurchaseReturn).
void RegisterPurchaseFormRunner();

}  // namespace tarn
