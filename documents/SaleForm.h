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
};

extern TFormSale* FormSale;

// Makes "TFormSale" open through the launchers (ExecuteSale, ExecuteSaleReturn).
void RegisterSaleFormRunner();

}  // namespace tarn
