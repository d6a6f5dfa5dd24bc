#pragma once
// The job-work and branch-transfer delivery challans: an issue challan (IR
// "I") sends goods to a job worker or a branch, numbered by its challan book;
// a receive challan (IR "R") brings back what is still pending on an issue
// challan's lines ("Go"), with the wastage of each, and keeps the issued
// lines' received and wasted totals. An issue challan with any receipt can
// no longer change.
#include <QPushButton>

#include "documents/ChallanForm.h"
#include "framework/DBControls.h"
#include "documents/eWayBillDocument.h"

namespace tarn {

class TFormDC_Job : public TFormChallan, public TeWayBillDocument {
  Q_OBJECT
 public:
  // ir "I" issue or "R" receive; headCode "JOBW" job work or "BTRA" branch transfer.
  TFormDC_Job(QWidget* owner, const std::string& ir, const std::string& headCode);

  const std::string IR, HeadCode;
  TBoundComboBox* cmbJobType = nullptr;  // "Job Worker"
  QLineEdit* EditChallanNo = nullptr;    // the issue challan a receipt answers
  QPushButton* btnGo = nullptr;
  // "Delivery At" another address and the transport of the goods (issue
  // challans of a firm that keeps them).
  QWidget *GrpBoxDelivery = nullptr, *GrpBoxTransport = nullptr;
  TBoundComboBox *CmbDelivery = nullptr, *CmbDelivery1 = nullptr, *CmbTransport = nullptr;
  TDBEdit *EditLRNo = nullptr, *EditVehicleNo = nullptr;
  TDBDateEdit* EditLRDate = nullptr;
  TQuery qExParty, qTransport;
  QAction* ActeWayBill = nullptr;  // "eWay JSON" of the list row's challan
  QPushButton* btneWayBill = nullptr;
  // Digital Sign of the list row's challan; Save & Print and Save & eWay JSON
  // of the challan being entered or changed.
  QAction *ActDigitalSign = nullptr, *ActeWayBill1 = nullptr;  // Save & Print: the challan's own
  QPushButton *btnDigitalSign = nullptr, *btneWayBill1 = nullptr;
  bool Receive() const { return IR == kChallanReceive; }
  // The e-way bill dialog edits the challan's transport columns through the open header.
  TDataSet& eWayHeader() override { return qMain; }
  TDataSet& eWayLines() override { return qDetail; }
  TConnection& eWayData() override { return *data_; }
  bool eWayPostHeader() override { return PostMain(); }
  // "Go": the issue challan's pending lines become the receipt's lines.
  void btnGoClick();

 protected:
  void NewChallanDefaults(TDataSet& ds) override;
  void ProposeNumber() override;
  std::string DuplicateRefusal() override;
  std::string EditRefusal() override;
  std::string DeleteRefusal() override;
  void ChallanWritten() override;
  void ChallanDeleting() override;
  void LineBeforePost() override;
  bool LinesAppendable() const override { return !Receive() || bringing_; }
  std::vector<std::string> LineColumns() override;
  bool LineColumnTypable(const std::string& field) override;
  void ActAddExecute() override;
  void actEditExecute() override;
  void actSaveExecute() override;
  void _ActInsertExecute() override;
  std::string ExportName() const override { return "Delivery_Challan"; }
  // The line's additions and deductions after its rate, its extra fields after its goods;
  // the header's extra fields after the date.
  void LineCellLeft(const std::string& field) override;
  void BillDateLeftTo() override;

 private:
  void ActeWayBillExecute();
  void eWayBillOf(long long mainID);
  void CreateTransportBoxes();
  void CreateOutputs();
  void SetPrintActionStates();
  void EnableConsignee();
  void BookChanged();
  void ComposeNumber();  // BillNo1 of an issue challan from its book and BillNo
  void JobTypeChanged();
  bool TaxTypeOpen() override;
  void LinesCounted() override;
  bool bringing_ = false;
  long long lastBookID_ = 0;  // the book of the challan chosen or shown last: a new challan takes it
  TQuery qItemExtra;  // the line's item with the definitions of its extra fields  // "Go" is appending the receipt's lines
};

extern TFormDC_Job* FormDC_Job;

}  // namespace tarn
