#pragma once
// The sale bill and sale return: a header of book, type, tax category, number,
// date and party, and a grid of item lines computed by the sale line chain.
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QStyledItemDelegate>

#include <map>
#include <memory>
#include <string>

#include "documents/SaleBillRules.h"
#include "documents/SaleLineChain.h"
#include "framework/DBControls.h"
#include "framework/_CustomDetailNewForm.h"
#include "masters/BoundComboBox.h"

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

class TFormSale : public T_FormCustomDetailNew {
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

 protected:
  void ActAddExecute() override;
  void actEditExecute() override;
  void _ActInsertExecute() override;
  void qDetailNewRecord() override;
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RefreshList();
  void FillLookups();
  void BindHeaderChanges();
  void SyncLineContext();
  void ApplyGridColumns();
  void PartyChanged();
  void FocusChanged(QWidget* old, QWidget* now);
  bool InLineGrid(const QWidget* w) const;
  void LinesEntered();
  // The next cell that shows and may be typed in, after column in row; a new
  // line past the last one.
  void NextLineCell();
  void ShowBillDate();
  void ShowLRDate();
  void EnableHeaderLookups();
  void ProposeAgent();

  // Where the bill's rules hang their steps.
  // Enter or Tab took the cell of field on the current line (its editor closed).
  void LineCellLeft(const std::string& field);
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

  std::unique_ptr<TSaleLineChain> chain_;
  std::vector<TSaleColumn> columns_;
  TTaxColumns tax_;
  TLineEditing lineEditing_;  // what the current line's item lets be typed
  TSaleItemDelegate* itemDelegate_ = nullptr;
  TReadOnlyDelegate* readOnlyDelegate_ = nullptr;
  bool entering_ = false;
  bool showingDate_ = false;
  bool showingLRDate_ = false;

  // Output: printing, e-mail, cover, bulk bills, e-way bill, export and the challan selection.
 public:
  QAction *ActPreview = nullptr, *ActDigitalSign = nullptr, *ActSaveNPrint = nullptr, *ActEmail = nullptr;
  QAction *ActCover = nullptr, *ActBulkBill = nullptr, *ActeWayBill = nullptr, *ActeWayBill1 = nullptr;
  QAction* ActExport = nullptr;
  QPushButton *btnPreview = nullptr, *btnDigitalSign = nullptr, *btnEmail = nullptr, *btnCover = nullptr;
  QPushButton *btnBulkBill = nullptr, *btneWayBill = nullptr, *btnExport = nullptr;
  QPushButton *btnSaveNPrint = nullptr, *btneWayBill1 = nullptr, *btnLoad = nullptr;  // "Select Challan(s)"
  std::string SelectedChallanIDs;  // the challans merged into the bill being entered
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
};

extern TFormSale* FormSale;

// Makes "TFormSale" open through the launchers (ExecuteSale, ExecuteSaleReturn).
void RegisterSaleFormRunner();

}  // namespace tarn
