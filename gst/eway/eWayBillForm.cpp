#include "gst/eway/eWayBillForm.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QLabel>

#include <system_error>

#include "documents/DocumentServices.h"
#include "framework/GlobalVarUnit.h"
#include "framework/GstErrorList.h"
#include "framework/MainConnections.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Shell.h"
#include "shell/ExecuteUnit.h"

namespace tarn {

namespace {

TBoundComboBox* CodeLookup(TDataSet& header, const char* field, TQuery& codes, long long group, QWidget* parent) {
  codes.SetSQL("SELECT Description, eCode FROM mst_ewGen WHERE GroupID = :GroupID ORDER BY mainID");
  codes.SetParam("GroupID", TValue{group});
  codes.Open();
  std::vector<std::pair<std::string, TValue>> choices;
  for (codes.First(); !codes.Eof(); codes.Next())
    choices.emplace_back(codes.FieldByName("Description").AsString(), TValue{codes.FieldByName("eCode").AsString()});
  codes.First();
  auto* combo = new TBoundComboBox(header, field, parent);
  combo->SetChoices(choices);
  // The descriptions are long: the list opens wider than the box.
  combo->view()->setMinimumWidth(650);
  return combo;
}

}  // namespace

TFormeWayBill::TFormeWayBill(TeWayBillDocument& document, const TeWayBillKind& kind, QWidget* owner)
    : T_FormCustomPlainDialogNew(owner), document_(document), kind_(kind) {
  setObjectName("FormeWayBill");
  setWindowTitle(kind.Caption);
  TDataSet& header = document.eWayHeader();
  TConnection& data = document.eWayData();
  for (TQuery* q : {&qSupplyType, &qDocType, &qTrMode, &qTransport}) q->SetConnection(&data);

  auto* grid = new QGridLayout(cxGroupBox1);
  auto label = [&](const char* text, int row, int column) {
    grid->addWidget(new QLabel(text, cxGroupBox1), row, column);
  };
  label("Transporter", 0, 0);
  cmbTransport = new TBoundComboBox(header, "TransportID", cxGroupBox1);
  cmbTransport->setObjectName("cmbTransport");
  grid->addWidget(cmbTransport, 0, 1, 1, 2);
  btnTrMaster = new QPushButton("+", cxGroupBox1);
  btnTrMaster->setObjectName("btnTrMaster");
  btnTrMaster->setFixedWidth(28);
  grid->addWidget(btnTrMaster, 0, 3);
  label("LR/RR No.", 1, 0);
  EditLRNo = new TDBEdit(header, "LRNo", cxGroupBox1);
  EditLRNo->setObjectName("EditLRNo");
  EditLRNo->setMaxLength(15);
  grid->addWidget(EditLRNo, 1, 1);
  label("Date", 1, 2);
  EditLRDate = new TDBDateEdit(header, "LRDate", true, cxGroupBox1);
  EditLRDate->setObjectName("EditLRDate");
  grid->addWidget(EditLRDate, 1, 3);
  label("Vehicle No.", 2, 0);
  EditVehicleNo = new TDBEdit(header, "VehicleNo", cxGroupBox1);
  EditVehicleNo->setObjectName("EditVehicleNo");
  EditVehicleNo->setMaxLength(20);
  grid->addWidget(EditVehicleNo, 2, 1);
  label("Distance (KMs)", 3, 0);
  EditDistance = new TDBEdit(header, "Distance", cxGroupBox1);
  EditDistance->setObjectName("EditDistance");
  EditDistance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(EditDistance, 3, 1);
  label("Sub-supply Type", 4, 0);
  cmbSubType = CodeLookup(header, "SubTypeID", qSupplyType, 1, cxGroupBox1);
  cmbSubType->setObjectName("cmbSubType");
  grid->addWidget(cmbSubType, 4, 1, 1, 3);
  label("Document Type", 5, 0);
  cmbDocType = CodeLookup(header, "DocTypeID", qDocType, 2, cxGroupBox1);
  cmbDocType->setObjectName("cmbDocType");
  grid->addWidget(cmbDocType, 5, 1, 1, 3);
  label("Mode of Transport", 6, 0);
  cmbTrMode = CodeLookup(header, "TrModeID", qTrMode, 3, cxGroupBox1);
  cmbTrMode->setObjectName("cmbTrMode");
  grid->addWidget(cmbTrMode, 6, 1, 1, 3);

  qTransport.SetSQL(
      "SELECT mainID, TransportName, GSTIN, TrID FROM mst_Transport WHERE FirmID = :FirmID"
      " ORDER BY TransportName, mainID");
  qTransport.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  qTransport.Open();
  FillTransporters();

  ActJSON = AddBarAction("&JSON Export", "btnJSON", btnJSON);
  connect(ActJSON, &QAction::triggered, this, [this] { ActJSONExecute(); });
  connect(btnTrMaster, &QPushButton::clicked, this, [this] { btnTrMasterClick(); });
  QWidget* previous = cmbTransport;
  for (QWidget* w : std::initializer_list<QWidget*>{btnTrMaster, EditLRNo, EditLRDate, EditVehicleNo, EditDistance,
                                                    cmbSubType, cmbDocType, cmbTrMode, btnJSON})
    setTabOrder(previous, w), previous = w;
  cmbTransport->setFocus();
}

void TFormeWayBill::FillTransporters() {
  std::vector<std::pair<std::string, TValue>> choices{{"", TValue{0LL}}};  // none
  for (qTransport.First(); !qTransport.Eof(); qTransport.Next())
    choices.emplace_back(qTransport.FieldByName("TransportName").AsString(),
                         TValue{qTransport.FieldByName("mainID").AsInteger()});
  qTransport.First();
  cmbTransport->SetChoices(choices);
}

void TFormeWayBill::btnTrMasterClick() {
  ExecuteTransportMaster();
  // A transporter just added can be chosen at once.
  qTransport.Requery();
  FillTransporters();
}

bool TFormeWayBill::HeaderEditing() {
  const TDataSetState state = document_.eWayHeader().State();
  return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
}

TeWayBill TFormeWayBill::Bill() {
  return ReadeWayBill(document_.eWayHeader(), document_.eWayLines(), document_.eWayData(), MainConnections().Conn);
}

bool TFormeWayBill::ValidateEWayBill() {
  TGstErrorList errors;
  CheckeWayBill(Bill(), kind_, errors);
  return ShowGstErrors(errors, this);
}

void TFormeWayBill::ActJSONExecute() {
  if (!ValidateEWayBill()) return;
  ActJSON->setEnabled(false);
  std::filesystem::path file;
  try {
    if (HeaderEditing() && !document_.eWayPostHeader()) {
      ActJSON->setEnabled(true);
      return;
    }
    // After the post: the file shows the bill as stored.
    const TeWayBill bill = Bill();
    file = eWayBillFile(ReportFolder, bill.BillDate, bill.BillNo1);
    std::error_code ignored;  // a month folder not made shows as the save's failure
    std::filesystem::create_directory(file.parent_path(), ignored);
    TJsonBuilder json;
    WriteeWayBillJson(bill, kind_, json);
    json.SaveToFile(file);
  } catch (const EAbort&) {
    ActJSON->setEnabled(true);
    return;
  } catch (const std::exception& e) {
    ActJSON->setEnabled(true);
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return;
  }
  ActJSON->setEnabled(true);
  lastFile_ = file;
  ShowMessage(keWayBillCreated + file.string());
  ShellOpen(file.parent_path());
}

void TFormeWayBill::done(int result) {
  if (closing_) return;
  closing_ = true;
  T_FormCustomPlainDialogNew::done(result);
  if (HeaderEditing()) document_.eWayPostHeader();
  closing_ = false;
}

void RegistereWayBillDialogs() {
  const std::pair<TeWayBillOf, const TeWayBillKind*> kinds[] = {
      {TeWayBillOf::Sale, &keWayBillSale}, {TeWayBillOf::DC, &keWayBillDC}, {TeWayBillOf::Job, &keWayBillJob}};
  for (const auto& [of, kind] : kinds) {
    RegistereWayBill(of, [kind](QWidget* owner) {
      auto* document = dynamic_cast<TeWayBillDocument*>(owner);
      if (!document) {
        ShowMessage(keWayBillNotAvailable);
        return;
      }
      TFormeWayBill dialog(*document, *kind, owner);
      dialog.ShowModal();
    });
  }
}

}  // namespace tarn
