#pragma once
// The sale bill and sale return: a header of book, type, tax category, number,
// date and party, and a grid of item lines computed by the sale line chain.
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QStyledItemDelegate>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "documents/BillFormBase.h"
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

// Shows a line's item by its name and offers the item list to choose from.
class TSaleItemDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  TSaleItemDelegate(TQuery& items, QObject* parent);
  QString displayText(const QVariant& value, const QLocale& locale) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  TQuery& items_;
};

// A cell that shows what the line chain computed and takes no typing.
class TReadOnlyDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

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

  TBoundComboBox* cmbBook = nullptr;     // "Book"
  TBoundComboBox* cmbDrCr = nullptr;     // "Type"
  TBoundComboBox* cmbInvType = nullptr;  // "Tax Category"
  TDBEdit* EditBillNo1 = nullptr;        // "Bill No."
  QDateEdit* EditBillDate = nullptr;     // "Date"
  TBoundComboBox* cmbParty = nullptr;    // "Party"
  // Header groups the firm's options show.
  QGroupBox *grpeComm = nullptr, *grpTransport = nullptr, *grpAgent = nullptr, *grpDelivery = nullptr;
  TBoundComboBox* cmbIseComm = nullptr;    // "eComm.Trans."
  TBoundComboBox* cmbeComm = nullptr;      // e-commerce operator
  TBoundComboBox* cmbTransport = nullptr;  // "Transporter"
  TDBEdit* EditLRNo = nullptr;             // "LR/RR No."
  QDateEdit* EditLRDate = nullptr;         // "Date"
  TDBEdit* EditVehicleNo = nullptr;        // "Vehicle No."
  TBoundComboBox* cmbAgent = nullptr;      // "Agent/Broker"
  TBoundComboBox* cmbIsDAdd = nullptr;     // "Delivery At"
  TBoundComboBox* cmbDelivery = nullptr;   // consignee
  TBoundComboBox* cmbState = nullptr;      // state of a walk-in customer
  QLabel* lblTCSOn = nullptr;
  TBoundComboBox* cmbTCSOn = nullptr;      // "TCS Calculate on"
  QLabel *lblGSTIN = nullptr, *lblState = nullptr, *lblItemBalance = nullptr, *lblHint = nullptr;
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
  void RefreshList();
  void FillLookups();
  void BindHeaderChanges();
  void SyncLineContext();
  void ApplyGridColumns();
  void PartyChanged(bool partySteps = true);
  void FocusChanged(QWidget* old, QWidget* now);
  bool InLineGrid(const QWidget* w) const;
  void LinesEntered();
  // The next cell that shows and may be typed in, after column in row; a new
  // line past the last one.
  void NextLineCell() override;
  void ShowBillDate();
  void ShowLRDate();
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
  std::vector<long long> SelectedChallanIDs;  // trn_DC mainIDs merged into the bill being entered
  long long DeletedMainID = 0;

 protected:
  void actSaveExecute() override;
  void qMainBeforePost() override;
  void BillPosted() override;
  void qMainAfterCancel() override;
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
  std::vector<TSaleColumn> columns_;
  TTaxColumns tax_;
  TLineEditing lineEditing_;  // what the current line's item lets be typed
  TSaleItemDelegate* itemDelegate_ = nullptr;
  TReadOnlyDelegate* readOnlyDelegate_ = nullptr;
  bool entering_ = false;
  bool showingDate_ = false;
  bool showingLRDate_ = false;

  // ---- Bill totals and line checks: the header's totals, the party balance, the bill's stock ----
 public:
  double RunningBalance = 0, LoadedBalance = 0;
  QLabel* lblBalance = nullptr;                           // the party's balance with this bill
  TDBEdit *EditVATAdd = nullptr, *EditVATLess = nullptr;  // "Addition", "Deduction" of VAT bills
  // Read-only totals of the header, with "0.00".
  QLineEdit *EditTotAmount = nullptr, *EditTotGross = nullptr, *EditTotCGST = nullptr, *EditTotSGST = nullptr,
            *EditTotIGST = nullptr, *EditTotCess = nullptr, *EditTotTCS = nullptr, *EditTotROff = nullptr,
            *EditTotNet = nullptr;
  TBillStock qStock{Flag, [this](int itemID) { return StockForBill(itemID); }};
  // The item's stock for this bill, as the line chain reads it.
  double StockForBill(int itemID);
  // The header's totals from all posted lines; the party balance follows the Net.
  void RecalcTotals();

 protected:
  void qDetailBefore_Delete_Edit_Insert() override;

 private:
  void BuildTotalsPanel();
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
  QLabel* lblDayName = nullptr;               // the bill date's weekday
  QGroupBox* grpShipping = nullptr;           // export details
  TDBEdit* EditShipBillNo = nullptr;          // "Shipping Bill No."
  QDateEdit* EditShipBillDate = nullptr;      // "Date"
  TDBEdit* EditPortCode = nullptr;            // "Port Code"
  QLabel* lblVATType = nullptr;               // "Ctg."
  TBoundComboBox* cmbVATType = nullptr;       // "Tax" or "Retail"
  // The invoice type against the party's state; shows the message and gives false on a breach.
  bool CheckSaleStateRule();
  // "Duplicate Bill No." when another sale of the book has the bill's number, empty when it may be saved.
  std::string DuplicateBillNoRefusal();

 private:
  void CreateBillRuleControls();
  void LayOutHeader();  // the header's boxes in columns, once they all exist
  void qMainPartyIDChange();
  void qMainInvTypeIDChange();
  void qMainDrCrChange();
  void qMainBookIDChange();
  void qMainBillNoChange();
  void cxSalesDateExit();
  void NextBillNo();               // the next number of the header's book
  bool HandNumberedBook();         // the header's book is numbered by the user
  void HeaderFocusMoved(QWidget* old, QWidget* now);  // the number box's binding, the shipping date's offer
  void ShowPartyBalance(bool read);  // read: the balance is read again
  void ShowInvTypeControls();
  void ShowDayName();
  void ShowShipBillDate();
  void ClearBillRuleControls();
  const QValidator* billNoCase_ = nullptr;  // the number box's own upper-case validator
  QValidator* billNoDigits_ = nullptr;      // while it edits the integer BillNo
  bool showingShipDate_ = false;
  // Output: printing, e-mail, cover, bulk bills, e-way bill, export and the challan selection.
 public:
  QAction *ActPreview = nullptr, *ActDigitalSign = nullptr, *ActSaveNPrint = nullptr, *ActEmail = nullptr;
  QAction *ActCover = nullptr, *ActBulkBill = nullptr, *ActeWayBill = nullptr, *ActeWayBill1 = nullptr;
  QAction* ActExport = nullptr;
  QPushButton *btnPreview = nullptr, *btnDigitalSign = nullptr, *btnEmail = nullptr, *btnCover = nullptr;
  QPushButton *btnBulkBill = nullptr, *btneWayBill = nullptr, *btnExport = nullptr;
  QPushButton *btnSaveNPrint = nullptr, *btneWayBill1 = nullptr, *btnLoad = nullptr;  // "Select Challan(s)"
  // The list row's bill through its printing dialog.
  void PrintSaleBill(bool DigitalSign);
  // Save & Print and Save & eWay JSON work only on a bill being entered or changed.
  void UpdateSaleSaveActions();

 private:
  void CreateOutputActions();
  void OutputBillPosted(TDataSet& ds);
  void ActPreviewExecute();
  void ActDigitalSignExecute();
  void ActSaveNPrintExecute();
  void ActEmailExecute();
  void ActCoverExecute();
  void ActBulkBillExecute();
  void ActeWayBillExecute();
  void ActeWayBill1Execute();
  void ActExportExecute();
  void btnLoadClick();
  bool ListRowShown();
  bool LogoCheckRefuses();
  void PrintBill(long long mainID, const std::string& entryMode, bool digitalSign);
  void OpenForeWayBill(long long mainID);
  // Runs the Save action; the mainID of the bill it saved, 0 when the save was
  // declined or refused.
  long long SaveForOutput();
  long long lastPostedID_ = 0;
  std::string lastPostedMode_;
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
  void DeleteTakaRows(const std::function<bool(long long srNo, bool stored)>& of);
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
