#pragma once
// What the sale, purchase and service-shaped bill forms do alike as forms:
// the steps of the master-detail form they take over the same way, and the
// header and totals every bill lays out alike.
#include <QLabel>
#include <QLineEdit>

#include <map>
#include <span>
#include <string>

#include <QAction>
#include <QPushButton>

#include <vector>

#include "documents/BillScreens.h"
#include "documents/DocumentServices.h"
#include "framework/BoundComboBox.h"
#include "framework/DBControls.h"
#include "framework/_CustomDetailNewForm.h"

namespace tarn {

// What a bill offers to output (TBillFormBase::CreateBillOutputs): the list's
// printing, e-mail, bulk bills and export, and Save & Print after Save.
struct TBillOutputKind {
  std::string table;        // the bill's header table, where a save for an output is looked for
  std::string bulkKind;     // the bulk printing's kind of bill ("SALE", "SERVICE", "JOB")
  std::string exportTitle;  // the workbook the list is exported to
  bool printable = true;    // Preview and Digital Sign show
  bool cover = false;       // the covers of the list's bill (PrintCover)
  // E-way bills: the list's bill's, and Save & eWay JSON (shown where eWayShown).
  bool eWay = false, eWayShown = true;
  TeWayBillOf eWayOf = TeWayBillOf::Sale;
  // "Select Challan(s)" after Save: the selection's mode ("SALE", "JOB"), null for none.
  const char* challans = nullptr;
  bool challansShown = false;
  TDataSet* firm = nullptr;  // the firm's mst_Firm row: a logo it prints must be a bitmap
  // Save & Print and Save & eWay JSON follow every change of the header's
  // state (the sale); otherwise only Add and Edit set them, by the state the
  // header has then: a saved bill opened for change keeps them off.
  bool saveActionsFollowState = true;
};

class TBillFormBase : public T_FormCustomDetailNew {
 public:
  // The lines' cells left however the focus leaves them are told LineCellLeft.
  explicit TBillFormBase(QWidget* owner = nullptr, TConnection* data = nullptr);

  // The header's boxes every bill places alike (BillHeaderFields).
  TBoundComboBox *cmbDrCr = nullptr, *cmbParty = nullptr, *cmbInvType = nullptr, *cmbBook = nullptr;
  TDBEdit* EditBillNo1 = nullptr;
  TDBDateEdit* EditBillDate = nullptr;
  QLabel* lblDay = nullptr;  // the date's weekday
  // Beside the party: its GSTIN, registration, city, state, and its running balance.
  QLabel *lblGSTIN = nullptr, *lblRegType = nullptr, *lblCity = nullptr, *lblState = nullptr, *lblBalance = nullptr;
  QLabel* lblInsert = nullptr;  // "Press Insert for Add/Edit/Delete" on a lookup with a master and in the lines
  TDBEdit *EditRemark1 = nullptr, *EditRemark2 = nullptr, *EditRemark3 = nullptr;
  // The groups of header fields a firm keeps or not, each on a row of its own
  // (null where the bill has none): transport, e-commerce, agent.
  QWidget *grpTransport = nullptr, *grpeComm = nullptr, *grpAgent = nullptr;
  TBoundComboBox *cmbTransport = nullptr, *cmbIseComm = nullptr, *cmbeComm = nullptr, *cmbAgent = nullptr;
  TDBEdit *EditLRNo = nullptr, *EditVehicleNo = nullptr;
  TDBDateEdit* EditLRDate = nullptr;
  // The sums of the lines under their columns (those the bill has) ...
  QLineEdit *EditTotQuantity = nullptr, *EditTotAmount = nullptr, *EditTotGross = nullptr, *EditTotCGST = nullptr,
            *EditTotSGST = nullptr, *EditTotIGST = nullptr, *EditTotCess = nullptr, *EditTotTCS = nullptr;
  // ... and the bill's end below them: its addition and deduction (VAT bills), round-off and net.
  TDBEdit *EditVATAdd = nullptr, *EditVATLess = nullptr;
  QLineEdit *EditTotROff = nullptr, *EditTotNet = nullptr;

  // The outputs the bill offers (null where it offers none of them).
  QAction *ActPreview = nullptr, *ActDigitalSign = nullptr, *ActEmail = nullptr, *ActCover = nullptr,
          *ActBulkBill = nullptr, *ActeWayBill = nullptr, *ActExport = nullptr, *ActSaveNPrint = nullptr,
          *ActeWayBill1 = nullptr;
  QPushButton *btnPreview = nullptr, *btnDigitalSign = nullptr, *btnEmail = nullptr, *btnCover = nullptr,
              *btnBulkBill = nullptr, *btneWayBill = nullptr, *btnExport = nullptr, *btnSaveNPrint = nullptr,
              *btneWayBill1 = nullptr, *btnLoad = nullptr;  // btnLoad: "Select Challan(s)"
  std::vector<long long> SelectedChallanIDs;  // trn_DC mainIDs merged into the bill being entered
  // A bill through its printing dialog: signed, or opened to mail it (refused
  // while the firm's logo is not a bitmap); the list's row's bill.
  void PrintBillOf(long long mainID, bool digitalSign, bool email);
  void PrintListBill(bool digitalSign, bool email);
  // Save & Print and Save & eWay JSON work only on a bill being entered or changed.
  void UpdateSaveActions();

 protected:
  // The header in cxGroupBox3's three columns; own: the bill's own widgets of
  // its fields; hint: the text of lblInsert.
  void LayOutBillHeader(const TBillHeaderShape& shape, const std::map<std::string, QWidget*>& own,
                        const char* hint);
  // The lines' sums under cxGrid1 and the bill's end in cxGroupBox7.
  // The shared groups the header placed, each laid out in its row (after LayOutBillHeader).
  void LayOutSharedGroups();
  void LayOutBillTotals(std::span<const TColumnSum> sums, const TBillEndShape& end,
                        const std::map<std::string, QWidget*>& own = {});
  THeaderBoxes header_, end_;
  TGridTotals* lineSums_ = nullptr;

  // The output actions and their buttons, on the list's bar and after Save.
  void CreateBillOutputs(const TBillOutputKind& kind);
  // The bill's printing dialog with args (the bill printing's, unless the bill has its own).
  virtual void RunPrintingDialog(TBillPrinting args);
  virtual void PrintCover() {}
  // The e-way bill of a bill: the dialog edits its transport fields through the form's header.
  void OpenForeWayBill(long long mainID);
  // Save for Save & Print and Save & eWay JSON: the bill saved; after the
  // confirmation declined the list's bill; 0 when a check refused the save or
  // it failed, or the list has none.
  long long SavedOrListBill();
  long long lastPostedID_ = 0;  // the header the last save wrote
  TBillOutputKind outputs_;

  void BeforeSaveTransaction() override;
  // The list's bill deleted; when the delete fails it is rolled back whole,
  // the message shown and the list shows the bill again.
  void actDeleteExecute() override;
  // The header posted: the form has saved, the bill posts what goes with it
  // (BillPosted, in the same transaction), and only then the save counts as posted.
  void qMainAfterPost() override;
  virtual void BillPosted() {}
  // Enter (and Tab where LineGridTab says) on the line grid: the cell taken
  // and left (LineCellLeft), then NextLineCell; other events the base's.
  bool eventFilter(QObject* watched, QEvent* event) override;
  virtual bool LineGridTab() const { return false; }
  virtual void LineCellLeft(const std::string& /*field*/) {}
  virtual void NextLineCell() {}
  // True while a save is tried and when it posted the header (set by the save's steps).
  bool postTried_ = false, savePosted_ = false;
};

}  // namespace tarn
