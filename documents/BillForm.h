#pragma once
// The bills of the service bill's shape: a header of type, party, invoice
// type, book, number and date, and a grid of lines computed by the sale's line
// chain in its service way, totalled as the sale's. The service bill and the
// job-work bill are this form, each with its tables, options, messages and
// dialogs: what data differs comes in as the bill's kind, the dialogs a bill
// opens are its own methods.
#include <QLabel>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "documents/BillAdjustment.h"
#include "documents/BillFormBase.h"
#include "documents/BillNumbering.h"
#include "documents/DocumentServices.h"
#include "documents/SaleBillRules.h"
#include "documents/SaleBillSave.h"
#include "documents/SaleForm.h"
#include "documents/SaleLineChain.h"
#include "framework/DBControls.h"
#include "framework/_CustomDetailNewForm.h"
#include "framework/BoundComboBox.h"

namespace tarn {

struct TBillFormKind {
  const char* objectName = "";
  const char* caption = "";
  std::string headerTable, lineTable;  // trn_Srv, trn_SrvDtl
  // The header's Flag on every bill of the form ("I"); empty for a table without one.
  std::string flag;
  TNumberedBills bills = TNumberedBills::Service;
  std::string bookHead;          // mst_Book.HeadCode of the bill's books
  std::string itemTypes;         // mst_Item.ItemTypeID of the bill's items, as quoted SQL ("'Services'")
  std::string gstInvTypes;       // the invoice types of GST mode, as quoted SQL
  std::string lineColumns;       // the line's columns beyond the common ones, as SQL
  std::string lastSection;       // the last-selection file's section
  std::string remarkModule;      // the remarks help's module code
  const char* invalidDate = "";  // a date outside the year, refused at saving
  // The firm's options of the bill (mst_Firm2, mst_Firm1) and its adjustments' prefix there.
  std::string optionsTable;
  const TAdjustmentKind* adjustments = nullptr;
  std::string addLessBasis;  // the mst_Firm5 column of the percentages' basis (ALOn_SR)
  // Three user-titled line columns (SR_Col1-3), shown by mst_Firm4 <shown>1-3 with titles <title>1-3.
  std::string userColumn, userColumnShown, userColumnTitle;
  bool zonesPass = true;   // the state rule lets the special economic zone types pass
  bool lineMemo = false;   // the line's description opens with its extra fields (IsMemo)
  bool transport = false;  // the header carries transport details when the firm keeps them
  std::string bulkKind;     // the bulk printing's kind of bill ("SERVICE", "JOB")
  std::string exportTitle;  // the workbook the list is exported to
  // Job-work lines: quantity and rate always typed, the amount never; Amount
  // and Total Adjustment shown with the adjustments, Gross outside NONE mode;
  // the rate proposed as the firm's RateFrom says. Otherwise service lines:
  // quantity and rate by mst_Firm4.IsQty.
  bool jobwork = false;
};

// A dialog of a bill form made with args, shown modally and freed.
template <class TDialog, class... TArgs>
void ShowBillDialog(TArgs&&... args) {
  TDialog dialog(std::forward<TArgs>(args)...);
  dialog.ShowModal();
}

class TBillForm : public TBillFormBase {
  Q_OBJECT
 public:
  // mainID > 0 opens on that bill, which may be changed only with openOnRecord.
  TBillForm(QWidget* owner, TBillFormKind kind, int mainID, bool openOnRecord);
  ~TBillForm() override;

  const TBillFormKind Kind;
  const int MainID;
  const bool OpenOnRecord;
  QDate DefaultBillDate;
  double RunningBalance = 0, LoadedBalance = 0;
  long long DeletedBillID = 0;  // the bill being deleted

  TQuery qBook, qParty, qInvType, qItem, qState, qTransport;
  TQuery qFirm, qOptions, qInOut, qFirm5;  // system file: mst_Firm, the bill's options, mst_Firm4, mst_Firm5
  TSaleLineChain& LineChain() { return *chain_; }

  TBoundComboBox *cmbDrCr = nullptr, *cmbParty = nullptr, *cmbInvType = nullptr, *cmbBook = nullptr;
  TDBEdit* EditBillNo1 = nullptr;
  TDBDateEdit* EditBillDate = nullptr;
  QLabel *lblDay = nullptr, *lblGSTIN = nullptr, *lblRegType = nullptr, *lblCity = nullptr, *lblState = nullptr;
  QLabel *lblBalance = nullptr, *lblInsert = nullptr;
  TDBEdit *EditRemark1 = nullptr, *EditRemark2 = nullptr, *EditRemark3 = nullptr;
  // Transport details (kinds with transport, firms that keep them).
  QWidget* grpTransport = nullptr;
  TBoundComboBox* cmbTransport = nullptr;  // "Transporter"
  TDBEdit *EditLRNo = nullptr, *EditVehicleNo = nullptr;
  TDBDateEdit* EditLRDate = nullptr;
  TDBEdit *EditVATAdd = nullptr, *EditVATLess = nullptr;
  QLabel *lblVATAdd = nullptr, *lblVATLess = nullptr;
  QLineEdit *EditTotAmount = nullptr, *EditTotGross = nullptr, *EditTotCGST = nullptr, *EditTotSGST = nullptr,
            *EditTotIGST = nullptr, *EditTotCess = nullptr, *EditTotTCS = nullptr, *EditTotROff = nullptr,
            *EditTotNet = nullptr;
  QDateEdit *EditFromDate = nullptr, *EditToDate = nullptr;
  // The list's output actions and the Process tab's Save & Print.
  QAction *ActRefresh = nullptr, *ActPreview = nullptr, *ActDigitalSign = nullptr, *ActEmail = nullptr,
          *ActBulkBill = nullptr, *ActExport = nullptr, *ActSaveNPrint = nullptr;
  QPushButton *btnPreview = nullptr, *btnDigitalSign = nullptr, *btnEmail = nullptr, *btnBulkBill = nullptr,
              *btnExport = nullptr, *btnSaveNPrint = nullptr;

  // The invoice type against the party; shows its message and gives false on a refusal.
  bool CheckPartyState();
  std::string PartyStateRefusal();
  void CalcBillTotals();
  void ArrangeLineColumns();
  bool ColumnShown(const std::string& field) const;
  void RefreshList();
  // The list's bill in the bill's printing dialog.
  void PrintBill(bool digitalSign);
  // A bill in the bill's printing dialog: signed, or opened to mail it
  // (refused while the firm's logo is not a bitmap).
  void PrintBillOf(long long mainID, bool digitalSign, bool email);
  // The list's row is a bill entered in another tax mode (drawn grey).
  bool ListRowGrey(int row);
  // Save & Print (and the kind's other save-then-output actions): enabled
  // while a bill is being entered.
  virtual void UpdateSaveActions();

 protected:
  // The bill's own dialogs: the line's additions, the line's and the header's
  // extra fields (definitions: the line item's), the walk-in customer.
  virtual void ShowLineAdjustments() = 0;
  virtual void ShowItemDetail(TDataSet& definitions) = 0;
  virtual void ShowHeaderDetail() = 0;
  virtual void ShowCashParty() = 0;
  // The bill's printing dialog with args.
  virtual void RunPrintingDialog(TBillPrinting args) = 0;
  // After the bill's row is deleted, inside the delete's transaction.
  virtual void qMainAfterDelete() {}

  void ActAddExecute() override;
  void actEditExecute() override;
  void _ActInsertExecute() override;
  void actSaveExecute() override;
  void qMainBeforePost() override;
  void qMainAfterPost() override;
  void qMainAfterCancel() override;
  void qMainBeforeDelete() override;
  void SaveInTransaction(const std::function<void()>& post) override;
  bool FormKeyDown(QKeyEvent* key) override;
  long long lastPostedID_ = 0;  // the header the last save wrote

 private:
  void CreateHeader();
  void CreateTransport(class TFieldColumns& header);
  void CreateTotals();
  void CreateOutputActions();
  void ActSaveNPrintExecute();
  void FillLookups();
  void BindHeaderChanges();
  void SyncLineContext();
  void ShowPartyDetails();
  void ShowRunningBalance();
  void ShowAddLess();
  void qMainPartyIDChange();
  void qMainInvTypeIDChange();
  void qMainBookIDChange();
  void qMainBillNoChange();
  void BillDateLeft();
  void FocusChanged(QWidget* old, QWidget* now);
  void LinesEntered();
  void NextLineCell() override;
  void LineCellLeft(const std::string& field) override;
  void OpenHeaderDetail();
  void qMainBeforeEdit();
  bool AnyAdjustment();
  TQuery qItemExtra;  // the line's item with the definitions of its extra fields

  std::unique_ptr<TSaleLineChain> chain_;
  TSaleBillSave billSave_;
  TTaxColumns tax_;
  std::vector<TSaleColumn> columns_;
  TSaleItemDelegate* itemDelegate_ = nullptr;
  TReadOnlyDelegate* readOnlyDelegate_ = nullptr;
  bool entering_ = false, calculating_ = false;
};

}  // namespace tarn
