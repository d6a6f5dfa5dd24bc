/*
 * Shows the transport details of one document in boxes bound to its open header, and turns the
 * document into its JSON file. Bill() keeps no copy: it reads the document afresh through
 * ReadeWayBill at each call. An export checks the bill, posts the header if it is being edited,
 * reads the bill again and writes it; closing the dialog also posts an edited header.
 * RegistereWayBillDialogs must have run before a document form can open the dialog, and the owner
 * passed in must implement TeWayBillDocument.
 */
#include "gst/eway/eWayBillForm.h"

#include <QAbstractItemView>

#include <system_error>

#include "documents/DocumentServices.h"
#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/GridColumns.h"
#include "framework/GstErrorList.h"
#include "framework/HeaderFields.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Shell.h"

namespace tarn {

namespace {

// The query needs its connection before this is called. The box shows Description while its value
// is eCode as text, so codes are compared as strings.
TBoundComboBox* CodeLookup(TDataSet& header, const char* field, TQuery& codes, long long group) {
  codes.SetSQL("SELECT Description, eCode FROM mst_ewGen WHERE GroupID = :GroupID ORDER BY mainID");
  codes.SetParam("GroupID", TValue{group});
  codes.Open();
  std::vector<std::pair<std::string, TValue>> choices;
  for (codes.First(); !codes.Eof(); codes.Next())
    choices.emplace_back(codes.FieldByName("Description").AsString(), TValue{codes.FieldByName("eCode").AsString()});
  codes.First();
  auto* combo = new TBoundComboBox(header, field);
  combo->SetChoices(choices);
  // The descriptions are long: the list opens wider than the box.
  combo->view()->setMinimumWidth(650);
  return combo;
}

// Boxes marked TBox::Own are made by the constructor and handed over under the same name; the
// others are made by LayOutFields and fetched by name, so a name changed here must change there
// too.
const THeaderField kTransportFields[] = {
    {.name = "cmbTransport", .caption = "Transporter", .box = TBox::Own, .width = TWidth::Name},
    {.name = "btnTrMaster", .box = TBox::Own, .at = TAt::Beside},
    {.name = "EditLRNo", .caption = "LR/RR No.", .field = "LRNo", .width = TWidth::Gstin, .maxLength = 15},
    {.name = "EditLRDate", .caption = "Date", .field = "LRDate", .box = TBox::BlankDate, .at = TAt::Beside},
    {.name = "EditVehicleNo", .caption = "Vehicle No.", .field = "VehicleNo", .width = TWidth::Choice,
     .maxLength = 20},
    {.name = "EditDistance", .caption = "Distance (KMs)", .field = "Distance", .width = TWidth::Number},
    {.name = "cmbSubType", .caption = "Sub-supply Type", .box = TBox::Own, .width = TWidth::Line},
    {.name = "EditSubTypeDesc", .caption = "Sub-supply Description", .field = "SubTypeDesc", .width = TWidth::Name,
     .maxLength = 20},
    {.name = "cmbDocType", .caption = "Document Type", .box = TBox::Own, .width = TWidth::Line},
    {.name = "cmbTrMode", .caption = "Mode of Transport", .box = TBox::Own, .width = TWidth::Line},
};

}  // namespace

TFormeWayBill::TFormeWayBill(TeWayBillDocument& document, const TeWayBillKind& kind, QWidget* owner)
    : T_FormCustomPlainDialogNew(owner), document_(document), kind_(kind) {
  setObjectName("FormeWayBill");
  setWindowTitle(kind.Caption);
  TDataSet& header = document.eWayHeader();
  TConnection& data = document.eWayData();
  for (TQuery* q : {&qSupplyType, &qDocType, &qTrMode, &qTransport}) q->SetConnection(&data);

  // The codes' lists are long: their boxes take a line's width.
  cmbTransport = new TBoundComboBox(header, "TransportID");
  btnTrMaster = new QPushButton("+");
  btnTrMaster->setFixedWidth(28);
  cmbSubType = CodeLookup(header, "SubTypeID", qSupplyType, 1);
  cmbDocType = CodeLookup(header, "DocTypeID", qDocType, 2);
  cmbTrMode = CodeLookup(header, "TrModeID", qTrMode, 3);
  const THeaderBoxes boxes = LayOutFields(FieldsPanelAtTop(cxGroupBox1), header, kTransportFields, 1, TFill::Across,
                                          {{"cmbTransport", cmbTransport}, {"btnTrMaster", btnTrMaster},
                                           {"cmbSubType", cmbSubType}, {"cmbDocType", cmbDocType},
                                           {"cmbTrMode", cmbTrMode}});
  EditLRNo = boxes.Box<TDBEdit>("EditLRNo");
  EditLRDate = boxes.Box<TDBDateEdit>("EditLRDate");
  EditVehicleNo = boxes.Box<TDBEdit>("EditVehicleNo");
  EditDistance = boxes.Box<TDBEdit>("EditDistance");
  MarkFigureShape(EditDistance, kWhole);  // a distance in whole kilometres: a figure, standing right
  // The description is the bill's only for a movement of type "Others".
  EditSubTypeDesc = boxes.Box<TDBEdit>("EditSubTypeDesc");
  // Goes by the header's field, so the box must have written its choice there before this slot
  // runs. Capturing the local reference binds the dataset itself, which outlives the constructor.
  auto othersOnly = [this, &header] {
    EditSubTypeDesc->setEnabled(header.FieldByName("SubTypeID").AsString() == keWaySubTypeOthers);
  };
  connect(cmbSubType, &QComboBox::currentIndexChanged, this, othersOnly);
  othersOnly();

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
                                                    cmbSubType, EditSubTypeDesc, cmbDocType, cmbTrMode, btnJSON})
    setTabOrder(previous, w), previous = w;
  cmbTransport->setFocus();
}

// Needs qTransport open. The value behind a name is its mainID, so two transporters of one name
// stay apart; 0 stands for none.
void TFormeWayBill::FillTransporters() {
  std::vector<std::pair<std::string, TValue>> choices{{"", TValue{0LL}}};  // none
  for (qTransport.First(); !qTransport.Eof(); qTransport.Next())
    choices.emplace_back(qTransport.FieldByName("TransportName").AsString(),
                         TValue{qTransport.FieldByName("mainID").AsInteger()});
  qTransport.First();
  cmbTransport->SetChoices(choices);
}

// FillTransporters walks the open query without running it again, so the requery has to come first
// for a new row to appear.
void TFormeWayBill::btnTrMasterClick() {
  RunFormOnMain("TFormTransportMaster");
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

// Reads the header as it stands, before any post, so a faulty bill is turned back while its edits
// are still open.
bool TFormeWayBill::ValidateEWayBill() {
  TGstErrorList errors;
  try {
    CheckeWayBill(Bill(), kind_, errors);
  } catch (const std::exception& e) {
    // The document could not be read: nothing can be checked, nothing is written.
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
    return false;
  }
  return ShowGstErrors(errors, this);
}

void TFormeWayBill::ActJSONExecute() {
  if (!ValidateEWayBill()) return;
  // Keeps a second export from starting while this one runs; each return below switches the action
  // on again.
  ActJSON->setEnabled(false);
  std::filesystem::path file;
  try {
    if (HeaderEditing() && !document_.eWayPostHeader()) {
      ActJSON->setEnabled(true);
      return;
    }
    // After the post: the file shows the bill as stored.
    const TeWayBill bill = Bill();
    // S/12 of 15 June 2024 gives the folder of June and eWay_Bill_S_12.json in it.
    // create_directory makes one level, so ReportFolder itself must exist.
    file = eWayBillFile(ReportFolder, bill.BillDate, bill.BillNo1);
    std::error_code ignored;  // a month folder not made shows as the save's failure
    std::filesystem::create_directory(file.parent_path(), ignored);
    TJsonBuilder json;
    // Throws on a PIN or HSN code that is no whole number; since the save comes after it, an
    // earlier file then stays as it was.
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
  // Set after the save has succeeded, so a failed export leaves the path of the one before.
  lastFile_ = file;
  ShowMessage(keWayBillCreated + file.string());
  ShellOpen(file.parent_path());
}

// The flag turns away a second call that comes while the first is still posting. The dialog is
// closed first, then the header is posted if it is still in edit or insert.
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
    // The pointer is copied into the function and leads to a kind defined at namespace scope, so
    // it holds after this array is gone.
    RegistereWayBill(of, [kind](QWidget* owner) {
      // A null owner gives null here too and ends in the same message.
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
