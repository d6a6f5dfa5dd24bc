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
#include "documents/BillScreens.h"
#include "documents/BillNumbering.h"
#include "documents/DocumentServices.h"
#include "documents/SaleBillChecks.h"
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
  const char* userFields[3] = {"", "", ""};  // the three columns' fields (SR_Col1-3)
  const char* grossCaption = "Gross Amount";
  // The names the header gives the fields every bill shares.
  const char* partyCaption = "Party";
  const char* invTypeCaption = "Tax Category";
  const char* bookCaption = "Book";
  TStateRuleOf stateRule = TStateRuleOf::Service;  // the invoice types the party's state is tested against
  bool lineMemo = false;   // the line's description opens with its extra fields (IsMemo)
  bool lineRemarks = false;  // the line's remarks: its dialog opens for every item, with extra fields or not
  bool transport = false;  // the header carries transport details when the firm keeps them
  std::string bulkKind;     // the bulk printing's kind of bill ("SERVICE", "JOB")
  bool eWay = false;               // the e-way bills of the list's bill and Save & eWay JSON
  const char* challans = nullptr;  // "Select Challan(s)" of this selection mode ("JOB")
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

  QLabel *lblVATAdd = nullptr, *lblVATLess = nullptr;
  QDateEdit *EditFromDate = nullptr, *EditToDate = nullptr;
  QAction* ActRefresh = nullptr;

  // The invoice type against the party; shows its message and gives false on a refusal.
  bool CheckPartyState();
  std::string PartyStateRefusal();
  void CalcBillTotals();
  void ArrangeLineColumns();
  bool ColumnShown(const std::string& field) const;
  void RefreshList();
  // The list's row is a bill entered in another tax mode (drawn grey).
  bool ListRowGrey(int row);

 protected:
  // The bill's own dialogs: the line's additions, the line's and the header's
  // extra fields (definitions: the line item's), the walk-in customer.
  virtual void ShowLineAdjustments() = 0;
  virtual void ShowItemDetail(TDataSet& definitions) = 0;
  virtual void ShowHeaderDetail() = 0;
  virtual void ShowCashParty() = 0;
  // After the bill's row is deleted, inside the delete's transaction.
  virtual void qMainAfterDelete() {}

  void ActAddExecute() override;
  void actEditExecute() override;
  void _ActInsertExecute() override;
  void actSaveExecute() override;
  void qMainBeforePost() override;
  void qMainAfterCancel() override;
  void AskBeforeDelete() override;
  void qMainBeforeDelete() override;
  void SaveInTransaction(const std::function<void()>& post) override;
  bool FormKeyDown(QKeyEvent* key) override;

 private:
  void CreateHeader();
  void CreateTotals();
  void CreateOutputActions();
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
  // What leaving the date on its day refuses (empty: it may be left).
  std::string BillDateRefusal();
  void FocusChanged(QWidget* old, QWidget* now);
  void LinesEntered();
  // What the header still lacks for the lines.
  TLinesWait LinesWait();
  void NextLineCell() override;
  void LineCellLeft(const std::string& field) override;
  void OpenHeaderDetail();
  void qMainBeforeEdit();
  bool AnyAdjustment();
  TQuery qItemExtra;  // the line's item with the definitions of its extra fields

  std::unique_ptr<TSaleLineChain> chain_;
  TSaleBillSave billSave_;
  TTaxColumns tax_;
  std::vector<TLineColumn> columns_;
  TSaleItemDelegate* itemDelegate_ = nullptr;
  TReadOnlyDelegate* readOnlyDelegate_ = nullptr;
  bool entering_ = false, calculating_ = false;
  long long lastBookID_ = 0;  // the book last chosen or shown: the next new bill starts there
};

}  // namespace tarn
