#pragma once
// The service bill: a header of type, party, invoice type, book, number and
// date, and a grid of service lines computed by the sale's line chain in its
// service way. Its rows are trn_Srv and trn_SrvDtl; it posts nothing else.
#include <QLabel>

#include <memory>
#include <string>
#include <vector>

#include "documents/SaleBillRules.h"
#include "documents/SaleBillSave.h"
#include "documents/SaleForm.h"
#include "documents/SaleLineChain.h"
#include "framework/DBControls.h"
#include "framework/_CustomDetailNewForm.h"
#include "masters/BoundComboBox.h"

namespace tarn {

extern const char* const kInvalidServiceDate;  // "Invalid Service Date"

// The service bill's own SQL (the sale's shape on trn_Srv and services).
void SetServiceListSQL(TQuery& q);     // :FirmID :FinYearID :FromDate :ToDate ("yyyyMMdd")
void SetServiceMainSQL(TQuery& q);     // :mainID
void SetServiceDetailSQL(TQuery& q);   // :ParentID, grid columns first
void SetServiceItemSQL(TQuery& q);     // :FirmID
void SetServiceInvTypeSQL(TQuery& q, const std::string& taxMode);

class TFormService : public T_FormCustomDetailNew {
  Q_OBJECT
 public:
  // mainID > 0 opens on that bill, which may be changed only with openOnRecord.
  TFormService(QWidget* owner, int mainID = 0, bool openOnRecord = false);
  ~TFormService() override;

  const int MainID;
  const bool OpenOnRecord;
  QDate DefaultBillDate;
  double RunningBalance = 0, LoadedBalance = 0;

  TQuery qBook, qParty, qInvType, qItem, qState;
  TQuery qFirm, qFirm2, qInOut, qFirm5;  // system file: mst_Firm, mst_Firm2, mst_Firm4, mst_Firm5
  TSaleLineChain& LineChain() { return *chain_; }

  TBoundComboBox *cmbDrCr = nullptr, *cmbParty = nullptr, *cmbInvType = nullptr, *cmbBook = nullptr;
  TDBEdit* EditBillNo1 = nullptr;
  TDBDateEdit* EditBillDate = nullptr;
  QLabel *lblDay = nullptr, *lblGSTIN = nullptr, *lblRegType = nullptr, *lblCity = nullptr, *lblState = nullptr;
  QLabel *lblBalance = nullptr, *lblInsert = nullptr;
  TDBEdit *EditRemark1 = nullptr, *EditRemark2 = nullptr, *EditRemark3 = nullptr;
  TDBEdit *EditVATAdd = nullptr, *EditVATLess = nullptr;
  QLabel *lblVATAdd = nullptr, *lblVATLess = nullptr;
  QLineEdit *EditTotAmount = nullptr, *EditTotGross = nullptr, *EditTotCGST = nullptr, *EditTotSGST = nullptr,
            *EditTotIGST = nullptr, *EditTotCess = nullptr, *EditTotTCS = nullptr, *EditTotROff = nullptr,
            *EditTotNet = nullptr;
  QDateEdit *EditFromDate = nullptr, *EditToDate = nullptr;
  // The list's output actions and the process tab's Save & Print.
  QAction *ActRefresh = nullptr, *ActPreview = nullptr, *ActEmail = nullptr, *ActBulkBill = nullptr,
          *ActDigitalSign = nullptr, *ActExport = nullptr, *ActSaveNPrint = nullptr;
  QPushButton *btnPreview = nullptr, *btnEmail = nullptr, *btnBulkBill = nullptr, *btnDigitalSign = nullptr,
              *btnExport = nullptr, *btnSaveNPrint = nullptr;

  // The invoice type against the party; shows its message and gives false on a refusal.
  bool CheckPartyState();
  std::string PartyStateRefusal();
  void CalcBillTotals();
  void ArrangeLineColumns();
  bool ColumnShown(const std::string& field) const;
  void RefreshList();
  // The list's bill in the service printing dialog.
  void PrintBill(bool digitalSign);
  // A bill in the service printing dialog: signed, or opened to mail it.
  void PrintBillOf(long long mainID, bool digitalSign, bool email);
  // The list's row is a bill entered in another tax mode (drawn grey).
  bool ListRowGrey(int row);

 protected:
  void ActAddExecute() override;
  void actEditExecute() override;
  void _ActInsertExecute() override;
  void actSaveExecute() override;
  void actDeleteExecute() override;
  void qMainBeforePost() override;
  void qMainAfterPost() override;
  void qMainAfterCancel() override;
  void qMainBeforeDelete() override;
  void SaveInTransaction(const std::function<void()>& post) override;
  bool FormKeyDown(QKeyEvent* key) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateHeader();
  void CreateTotals();
  void CreateOutputActions();
  void ActSaveNPrintExecute();
  void FillLookups();
  void BindHeaderChanges();
  void SyncLineContext();
  void ShowPartyDetails();
  void ShowRunningBalance();
  void ShowTotals();
  void ShowAddLess();
  void qMainPartyIDChange();
  void qMainInvTypeIDChange();
  void qMainBookIDChange();
  void qMainBillNoChange();
  void BillDateLeft();
  void FocusChanged(QWidget* old, QWidget* now);
  void LinesEntered();
  void NextLineCell();
  void LineCellLeft(const std::string& field);
  void OpenHeaderDetail();
  TQuery qItemExtra;  // the line's service with the definitions of its extra fields
  void qMainBeforeEdit();

  std::unique_ptr<TSaleLineChain> chain_;
  TSaleBillSave billSave_;
  TTaxColumns tax_;
  std::vector<TSaleColumn> columns_;
  TSaleItemDelegate* itemDelegate_ = nullptr;
  TReadOnlyDelegate* readOnlyDelegate_ = nullptr;
  bool entering_ = false, calculating_ = false;
  bool postTried_ = false, savePosted_ = false;
  long long lastPostedID_ = 0;  // the header the last save wrote
};

extern TFormService* FormService;

// Makes "TFormService" open through the launcher (ExecuteService).
void RegisterServiceFormRunner();

}  // namespace tarn
