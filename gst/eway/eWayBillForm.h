#pragma once
// The e-way bill dialog of a document form: the transport details bound to the
// form's open header, and the export of the bill's JSON file into the month's
// folder of the report folder. One dialog serves sale bills, challans and
// job-work bills; the kind says how they differ.
#include <QComboBox>
#include <QLineEdit>

#include <filesystem>

#include "documents/eWayBillDocument.h"
#include "framework/DBControls.h"
#include "framework/_CustomPlainDialogNewForm.h"
#include "gst/eway/eWayBill.h"
#include "framework/BoundComboBox.h"
#include "platform/Query.h"

namespace tarn {

class TFormeWayBill : public T_FormCustomPlainDialogNew {
  Q_OBJECT
 public:
  TFormeWayBill(TeWayBillDocument& document, const TeWayBillKind& kind, QWidget* owner);

  TQuery qSupplyType, qDocType, qTrMode, qTransport;

  TBoundComboBox* cmbTransport = nullptr;  // "Transporter"
  QPushButton* btnTrMaster = nullptr;      // "+"
  TDBEdit* EditLRNo = nullptr;             // "LR/RR No."
  TDBDateEdit* EditLRDate = nullptr;       // "Date"
  TDBEdit* EditVehicleNo = nullptr;        // "Vehicle No."
  TDBEdit* EditDistance = nullptr;         // "Distance (KMs)"
  TBoundComboBox* cmbSubType = nullptr;    // "Sub-supply Type"
  TDBEdit* EditSubTypeDesc = nullptr;      // "Sub-supply Description", for type "Others"
  TBoundComboBox* cmbDocType = nullptr;    // "Document Type"
  TBoundComboBox* cmbTrMode = nullptr;     // "Mode of Transport"
  QAction* ActJSON = nullptr;
  QPushButton* btnJSON = nullptr;

  // The checks, with the error list shown when one fails; true when all pass.
  bool ValidateEWayBill();
  // Checks, posts the header, writes the file and opens its folder.
  void ActJSONExecute();
  void btnTrMasterClick();
  // The file the last export wrote.
  const std::filesystem::path& LastFile() const { return lastFile_; }

 protected:
  // Closing posts the details typed here onto the document even without an export.
  void done(int result) override;

 private:
  void FillTransporters();
  bool HeaderEditing();
  TeWayBill Bill();

  TeWayBillDocument& document_;
  const TeWayBillKind& kind_;
  std::filesystem::path lastFile_;
  bool closing_ = false;
};

// Makes the e-way bill dialogs reachable from the document forms that
// implement TeWayBillDocument.
void RegistereWayBillDialogs();

}  // namespace tarn
