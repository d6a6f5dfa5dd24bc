#pragma once
// The sale bill and sale return: a header of book, type, tax category, number,
// date and party, and a grid of item lines computed by the sale line chain.
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "documents/BillFormBase.h"
#include "documents/BillScreens.h"
#include "documents/LineDelegates.h"
#include "documents/SaleBillRules.h"
#include "documents/SaleBillSave.h"
#include "documents/SaleBillTotals.h"
#include "documents/SaleLineChain.h"
#include "documents/SaleTakaRules.h"
#include "documents/SubStockDM.h"
#include "documents/eWayBillDocument.h"
#include "framework/DBControls.h"
#include "framework/_CustomDetailNewForm.h"
#include "framework/BoundComboBox.h"

namespace tarn {

class TFormSale : public TBillFormBase, public TeWayBillDocument {
  Q_OBJECT
 public:
  // flag "S" sale, "R" sale return; mainID > 0 opens on that bill.
  TFormSale(QWidget* owner, std::string flag, int mainID = 0, bool openOnRecord = false);
  ~TFormSale() override;

  const std::string Flag;
  const int MainID;
  const bool OpenOnRecord;
  QDate DefaultBillDate;
  int LastSrNo = 0;

  TQuery qBook, qParty, qInvType, qItem;
  TQuery qeComm, qTransport, qAgent, qState, qExParty;
  TQuery qFirm, qInOut, qFirm5;  // system file
  TSaleFirmOptions Options;
  TSaleLineChain& LineChain() { return *chain_; }
  // The list's row holds a bill entered in another tax mode: shown "not applicable".
  bool ListRowGrey(int row);

  // Header groups the firm's options show.
  QWidget* grpDelivery = nullptr;
  TBoundComboBox* cmbIsDAdd = nullptr;     // "Delivery At"
  TBoundComboBox* cmbDelivery = nullptr;   // consignee
  TBoundComboBox* cmbState = nullptr;      // state of a walk-in customer
  QLabel* lblTCSOn = nullptr;
  TBoundComboBox* cmbTCSOn = nullptr;      // "TCS Calculate on"
  QLabel* lblItemBalance = nullptr;  // the item's "Stock"
  QDateEdit *EditFromDate = nullptr, *EditToDate = nullptr;
  QAction* ActRefresh = nullptr;

  // The grid's columns as they stand, by field.
  bool ColumnShown(const std::string& field) const;
  std::string ColumnCaption(const std::string& field) const;
  void ShowTaxColumns();

  // The e-way bill dialog works on the bill open in the header.
  TDataSet& eWayHeader() override { return qMain; }
  TDataSet& eWayLines() override { return qDetail; }
  TConnection& eWayData() override { return *data_; }
  bool eWayPostHeader() override { return PostMain(); }

  // Sub-stock: on for a sale of a firm that keeps sub-stock; the form's module.
  bool SubStockOn = false;
  TDMSubStock* SubStock() const { return subStock_; }

 protected:
  void ActAddExecute() override;
  void actEditExecute() override;
  void _ActInsertExecute() override;
  void qDetailNewRecord() override;
  bool FormKeyDown(QKeyEvent* key) override;
  bool LineGridTab() const override { return true; }  // Tab moves on in the lines as Enter does

 private:
  void SetUpDataSets();
  void CreateHeader();
  void CreateTotals();
  void OpenLookups();
  void CreateLineChain();
  void SetUpGrids();
  void RefreshList();
  void FillLookups();
  void BindHeaderChanges();
  void SyncLineContext();
  void ApplyGridColumns();
  void PartyChanged(bool partySteps = true);
  void FocusChanged(QWidget* old, QWidget* now);
  bool InLineGrid(const QWidget* w) const;
  void LinesEntered();
  // What the header still lacks for the lines.
  TLinesWait LinesWait();
  // The next cell that shows and may be typed in, after column in row; a new
  // line past the last one.
  void NextLineCell() override;
  void EnableHeaderLookups();
  void ProposeAgent();

  // Where the bill's rules hang their steps.
  // Enter or Tab took the cell of field on the current line (its editor closed).
  void LineCellLeft(const std::string& field) override;
  // The focus left a header control for another control of the form.
  void HeaderControlLeft(QWidget* control);
  // The line dataset's events (qDetail), bound once in the constructor.
  void qDetailBeforePost();
  void qDetailAfterPost();
  void qDetailBeforeDelete();
  void qDetailAfterDelete();
  // A loaded bill's first change.
  void qMainBeforeEdit();
  void qMainAfterDelete();

  // Sub-stock: the module, the help on leaving the goods and the moves of the
  // sold quantities (from the line's values before its change, OldItemID...).
  void SubStockCreate();
  void SubStockBillLoaded();
  void SubStockHelp();
  void SubStockLinePosted();
  void SubStockLineDeleted();
  void SubStockForget();
  TDMSubStock* subStock_ = nullptr;

  // Bill adjustments: leaving the rate opens the line's additions and deductions.
  void OpenLineAdjustments(const std::string& field);
  // The walk-in customer of a bill made out to a cash account.
  void ShowCashParty();
  void qMaincMobileChange();
  // ---- Saving, editing and deleting ----
 public:
  long long DeletedMainID = 0;

 protected:
  void actSaveExecute() override;
  void qMainBeforePost() override;
  void BillPosted() override;
  void qMainAfterCancel() override;
  void AskBeforeDelete() override;
  void qMainBeforeDelete() override;
  void SaveInTransaction(const std::function<void()>& post) override;

 private:
  void SaleEditRefusalCheck();
  TSaleBillSave billSave_{Flag, qMain};  // the bill's write and its number
  // Extra detail fields: the line's on leaving the goods column, the header's on leaving the date.
  void OpenItemDetail();
  void OpenHeaderDetail();
  TQuery qItemExtra;  // the line's item with the definitions of its extra fields

  std::unique_ptr<TSaleLineChain> chain_;
  std::vector<TLineColumn> columns_;
  TTaxColumns tax_;
  TLineEditing lineEditing_;  // what the current line's item lets be typed
  TSaleItemDelegate* itemDelegate_ = nullptr;
  TReadOnlyDelegate* readOnlyDelegate_ = nullptr;
  bool entering_ = false;

  // ---- Bill totals and line checks: the header's totals, the party balance, the bill's stock ----
 public:
  double RunningBalance = 0, LoadedBalance = 0;
  TBillStock qStock{Flag, [this](int itemID) { return StockForBill(itemID); }};
  // The item's stock for this bill, as the line chain reads it.
  double StockForBill(int itemID);
  // The header's totals from all posted lines; the party balance follows the Net.
  void RecalcTotals();

 protected:
  void qDetailBefore_Delete_Edit_Insert() override;

 private:
  void ShowTotals();
  void ShowRunningBalance();
  bool BalanceShown();  // the balance label's visibility by the bill's type and party
  // A bill started (Add) or opened (Edit): the bill's stock and balance start again.
  void TotalsBillOpened(bool stored);
  void ClearOldLineValues();
  void LineChecksBeforePost();
  void LineTotalsAfterPost();
  void LineChecksBeforeDelete();
  void LineTotalsAfterDelete();
  void LockInvTypeByLines();
  void qMainVATAddChange();
  TNegStock NegStockMode() const { return NegStockOf(Options.negStock); }
  // The line's values before its change; a new line has none.
  int OldItemID = 0;
  double OldQuantity = 0;
  std::string OldSubStock1, OldSubStock2;
  // ---- Party, invoice type, state and date rules; bill numbering ----
 public:
  QWidget* grpShipping = nullptr;             // export details
  TDBEdit* EditShipBillNo = nullptr;          // "Shipping Bill No."
  QDateEdit* EditShipBillDate = nullptr;      // "Date"
  TDBEdit* EditPortCode = nullptr;            // "Port Code"
  QWidget* grpOriginal = nullptr;             // a return's bill: "Original Bill No." and its "Date"
  TDBEdit* EditoBillNo = nullptr;
  QDateEdit* EditoBillDate = nullptr;
  QLabel* lblVATType = nullptr;               // "Ctg."
  TBoundComboBox* cmbVATType = nullptr;       // "Tax" or "Retail"
  // The invoice type against the party's state; shows the message and gives false on a breach.
  bool CheckSaleStateRule();
  std::string StateRuleRefusal();
  // "Duplicate Bill No." when another sale of the book has the bill's number, empty when it may be saved.
  std::string DuplicateBillNoRefusal();

 private:
  void CreateBillRuleControls();
  void qMainPartyIDChange();
  void qMainInvTypeIDChange();
  void qMainDrCrChange();
  void qMainBookIDChange();
  void qMainBillNoChange();
  // What leaving the date on its day refuses (empty: it may be left).
  std::string cxSalesDateExit();
  void NextBillNo();               // the next number of the header's book
  bool HandNumberedBook();         // the header's book is numbered by the user
  void ShowPartyBalance(bool read);  // read: the balance is read again
  void ShowInvTypeControls();
  void ClearBillRuleControls();
  // Output: printing (a VAT entry through its own layouts), covers; the rest is the bills' own.
 protected:
  void RunPrintingDialog(TBillPrinting args) override;
  void PrintCover() override;

 private:
  void CreateOutputActions();

  // ---- Taka sheet of a line; delivery address ----
 public:
  // The bill's taka rows: a line dataset of the bill only while the sheet is on.
  TQuery qTaka;
  bool SubItemDetailRequire = false;
  TSaleTakaSettings TakaSettings;  // Setup.ini [Sale-<FirmID>], read once
  std::string LastTakaLot;         // Col1 of the last taka row posted: the next row's

 private:
  void TakaCreate();
  // After the goods of a line: its pieces, then their count and total on the line.
  void OpenLineTaka();
  void TakaBillLoaded();
  // A line deleted takes its pieces along.
  void TakaLineDeleted();
  // Before a save: new pieces of lines given up (cancelled) are dropped.
  void TakaDropUnlined();
  void DeliveryControlLeft(QWidget* control);
  void OpenDeliveryAddress();
  std::string takaTargetRefusal_;  // told once, at the first sheet
  long long takaSrNo_ = 0;          // the line whose pieces the sheet shows
  // Import from the CRM workbook: the button shows where the program folder holds Link.txt.
 public:
  QPushButton* btnImport = nullptr;  // "Import from CRM Excel"
  void btnImportClick();
  // Ctrl+L: the ledger of the bill's party.
  void ShowPartyLedger();

 private:
  void CreateImportButton();
};

extern TFormSale* FormSale;

// Makes "TFormSale" open through the launchers (ExecuteSale, ExecuteSaleReturn).
void RegisterSaleFormRunner();

}  // namespace tarn
