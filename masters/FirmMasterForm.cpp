/*
 * Edits the firms: qMainList lists them all, qMain holds the one being edited, and the base form
 * drives opening, saving and deleting. The constructor builds the boxes from the field tables,
 * then calls FormCreate, fills the states and moves the list to the open firm. The two combo boxes
 * are not bound to fields: ComboChosen writes a choice into qMain and ShowCombos shows what qMain
 * holds. Saving or closing on the open firm also refreshes the program's global firm values.
 */
#include "masters/FirmMasterForm.h"

#include <QCloseEvent>
#include <QHeaderView>

#include "framework/FormKeys.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/MainConnections.h"
#include "framework/MainWindowHooks.h"
#include "framework/ScreenLayout.h"
#include "masters/FirmMasterRules.h"
#include "masters/GridDelegates.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "framework/AskPasswordForm.h"
#include "framework/ConfirmationWords.h"
#include "framework/EntryCase.h"
#include "framework/FormRegistry.h"

namespace tarn {

// Points to the form while the runner at the end shows it, and is null otherwise.
TFormFirmMaster* FormFirmMaster = nullptr;

namespace {

// Gives 0 for a closed or empty dataset, a missing field or a null, so callers can take 0 as no
// firm.
long long IdOf(TDataSet& ds, const char* field) {
  TField* f = ds.Active() && !ds.IsEmpty() ? ds.FindField(field) : nullptr;
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

// The constructor finds the boxes by these names, so a name changed here must change there too.
// Entries with TBox::Own carry no field: their widgets are made by the constructor and handed to
// LayOutFields.
const THeaderField kFirmFields[] = {
    {.name = "EditFirmName", .caption = "Firm Name", .field = "FirmName", .width = TWidth::Line, .maxLength = 75},
    {.name = "EditAddress1", .caption = "Address", .field = "Address1", .width = TWidth::Line, .maxLength = 50},
    {.name = "EditAddress2", .field = "Address2", .width = TWidth::Line, .maxLength = 50},
    {.name = "EditAddress3", .field = "Address3", .width = TWidth::Line, .maxLength = 50},
    {.name = "EditAddress4", .field = "Address4", .width = TWidth::Line, .maxLength = 50},
    {.name = "EditCityName", .caption = "City Name", .field = "CityName", .width = TWidth::Choice, .maxLength = 30},
    {.name = "EditPinCode", .caption = "Pincode", .field = "PinCode", .width = TWidth::Code, .maxLength = 6,
     .upperCase = true},
    {.name = "cmbStateName", .caption = "State Name", .box = TBox::Own, .width = TWidth::Choice},
    {.name = "EditPhoneNo", .caption = "Phone", .field = "PhoneNo", .width = TWidth::Choice, .maxLength = 50,
     .upperCase = true, .at = TAt::NewRow},
    {.name = "EditMobileNo", .caption = "Mobile", .field = "MobileNo", .width = TWidth::Phone, .maxLength = 10,
     .upperCase = true},
    {.name = "EditEmailID", .caption = "Email ID", .field = "EmailID", .width = TWidth::Line, .maxLength = 50},
    {.name = "EditPAN", .caption = "PAN", .field = "PAN", .width = TWidth::Number, .maxLength = 10},
    {.name = "EditGSTIN", .caption = "GSTIN", .field = "GSTIN", .width = TWidth::Gstin, .maxLength = 15,
     .upperCase = true},
    {.name = "EditSignByName", .caption = "Person Name", .field = "SignBy_Name", .width = TWidth::Name,
     .maxLength = 75, .upperCase = true},
    {.name = "EditSignByDesig", .caption = "Designation", .field = "SignBy_Desig", .width = TWidth::Choice,
     .maxLength = 30},
    {.name = "grpVATNumbers", .box = TBox::Own, .at = TAt::OwnRow},
    {.name = "cmbFYFrom", .caption = "Financial Year Start From", .box = TBox::Own, .width = TWidth::Code},
};
const THeaderField kVATFields[] = {
    {.name = "EditGSTNo", .caption = "GST No.", .field = "GSTNo", .width = TWidth::Number, .maxLength = 11,
     .upperCase = true},
    {.name = "EditCSTNo", .caption = "CST No.", .field = "CSTNo", .width = TWidth::Number, .maxLength = 11,
     .upperCase = true},
};
// The list: name, GSTIN, the address, city, pincode, mobile, phone, e-mail.
const TColumnDef kListColumns[] = {
    {.field = "FirmName", .caption = "Firm Name", .width = TWidth::Description},
    {.field = "GSTIN", .caption = "GSTIN"},
    {.field = "Address1", .caption = "Address 1"},
    {.field = "Address2", .caption = "Address 2"},
    {.field = "Address3", .caption = "Address 3"},
    {.field = "Address4", .caption = "Address 4"},
    {.field = "CityName", .caption = "City Name"},
    {.field = "PinCode", .caption = "Pincode"},
    {.field = "MobileNo", .caption = "Mobile No."},
    {.field = "PhoneNo", .caption = "Phone No."},
    {.field = "EmailID", .caption = "Email ID"},
};

}  // namespace

TFormFirmMaster::TFormFirmMaster(QWidget* owner) : T_FormCustomMasterNew(owner, &MainConnections().Conn) {
  setObjectName("FormFirmMaster");
  setWindowTitle("Firm Master");
  qMainList.SetSQL("SELECT d.*, d.FirmID as mainID FROM mst_Firm d ORDER BY d.FirmName");
  qMain.SetSQL("SELECT d.*, d.FirmID as mainID FROM mst_Firm d WHERE d.FirmID = :mainID");
  qMain.SetUpdateTable("mst_Firm");
  qMain.AfterOpen = [](TDataSet& ds) { PrepareFirmFields(ds); };
  qMain.OnNewRecord = [](TDataSet& ds) { SetFirmNewRecordDefaults(ds); };

  // The firm's name and address on the left, its contacts, codes and signatory
  // on the right, each box as wide as what it holds.
  cmbStateName = new QComboBox;
  cmbFYFrom = new QComboBox;
  cmbFYFrom->addItems({"APR", "OCT", "NOV"});
  // Filling an empty combo box selects its first item; -1 keeps APR from showing as if it were the
  // firm's value.
  cmbFYFrom->setCurrentIndex(-1);
  grpVATNumbers = new QGroupBox("VAT Numbers");
  // The VAT group gets its own boxes first, then goes into the main layout as a single box.
  const THeaderBoxes vat = LayOutFields(grpVATNumbers, qMain, kVATFields, 2);
  EditGSTNo = vat.Box<TDBEdit>("EditGSTNo");
  EditCSTNo = vat.Box<TDBEdit>("EditCSTNo");
  const THeaderBoxes boxes = LayOutFields(FieldsPanelAtTop(cxGroupBox3), qMain, kFirmFields, 2, TFill::Down,
                                          {{"cmbStateName", cmbStateName}, {"grpVATNumbers", grpVATNumbers},
                                           {"cmbFYFrom", cmbFYFrom}});
  for (auto [name, box] : std::initializer_list<std::pair<const char*, TDBEdit**>>{
           {"EditFirmName", &EditFirmName}, {"EditAddress1", &EditAddress1}, {"EditAddress2", &EditAddress2},
           {"EditAddress3", &EditAddress3}, {"EditAddress4", &EditAddress4}, {"EditCityName", &EditCityName},
           {"EditPinCode", &EditPinCode}, {"EditPhoneNo", &EditPhoneNo}, {"EditMobileNo", &EditMobileNo},
           {"EditEmailID", &EditEmailID}, {"EditPAN", &EditPAN}, {"EditGSTIN", &EditGSTIN},
           {"EditSignByName", &EditSignByName}, {"EditSignByDesig", &EditSignByDesig}})
    *box = boxes.Box<TDBEdit>(name);
  SetCharCase(EditEmailID, TEditCharCase::ecLowerCase);
  SetPANMask(EditPAN);
  // The caption is kept so that it can be hidden together with its box.
  lblFYFrom = boxes.Caption("cmbFYFrom");
  for (QComboBox* c : {cmbStateName, cmbFYFrom}) DropDownOnEnter(c);

  // activated fires only when the user picks an item, so the setCurrentIndex calls in ShowCombos
  // do not write to the record.
  connect(cmbStateName, &QComboBox::activated, this, [this] { ComboChosen(cmbStateName, "StateID"); });
  connect(cmbFYFrom, &QComboBox::activated, this, [this] { ComboChosen(cmbFYFrom, "FYFrom"); });
  qMain.AddObserver([this] { ShowCombos(); });

  FormCreate();

  // The state list lives in the open firm's data file.
  TConnection& data = MainConnections().Conn_Data;
  if (data.Connected()) {
    qState.SetConnection(&data);
    qState.SetSQL("SELECT * FROM mst_State ORDER BY StateName");
    qState.SetUpdateMode(TUpdateMode::umMemoryOnly);
    qState.Open();
    // Each item shows the state's name and carries its mainID as text, the value that ComboChosen
    // stores in StateID and ShowCombos looks up.
    for (qState.First(); !qState.Eof(); qState.Next())
      cmbStateName->addItem(QString::fromStdString(qState.FieldByName("StateName").AsString()),
                            QString::fromStdString(qState.FieldByName("mainID").AsString()));
  } else {
    // No firm open yet: the program's own state list, by the same positions.
    for (int i = 1; i <= 99; ++i) {
      // Positions are two-digit text, so 7 becomes "07" and 27 stays "27"; ShowCombos compares
      // whole strings and would not match "7" with "07". Numbers without a label are left out.
      const std::string position = (i < 10 ? "0" : "") + std::to_string(i);
      const std::string label = StateLabelOfListIndex(position);
      if (!label.empty()) cmbStateName->addItem(QString::fromStdString(label), QString::fromStdString(position));
    }
  }
  // The first item added became the current one; the box goes back to blank until ShowCombos sets
  // it from a row.
  cmbStateName->setCurrentIndex(-1);

  // The list starts on the firm that is open in the program.
  qMainList.Locate("mainID", {TValue{static_cast<long long>(CurrentFirmID)}});
  const bool riceMill = IsRiceMill;
  // The year start box exists in every case but is seen only when IsRiceMill is set.
  lblFYFrom->setVisible(riceMill);
  cmbFYFrom->setVisible(riceMill);

  SetUpGrid(cxGridList, kListColumns);
}

// Shows qMain's values in the two boxes. The state is found by the item's data and the year start
// by its text; a null, or a value not in the list, gives index -1 and a blank box.
void TFormFirmMaster::ShowCombos() {
  auto show = [this](QComboBox* combo, const char* field) {
    TField* f = qMain.Active() && !qMain.IsEmpty() ? qMain.FindField(field) : nullptr;
    const QString value = f && !f->IsNull() ? QString::fromStdString(f->AsString()) : QString();
    const int index = combo == cmbStateName ? combo->findData(value) : combo->findText(value);
    if (combo->currentIndex() != index) combo->setCurrentIndex(index);
  };
  show(cmbStateName, "StateID");
  show(cmbFYFrom, "FYFrom");
}

void TFormFirmMaster::ComboChosen(QComboBox* combo, const char* field) {
  if (!qMain.Active() || qMain.IsEmpty()) {
    // Without a row there is nothing to write to, so the box returns to blank instead of keeping
    // the choice.
    ShowCombos();
    return;
  }
  const QString value = combo == cmbStateName ? combo->currentData().toString() : combo->currentText();
  // A row being inserted or edited is already open for writing; only a browsed one needs Edit.
  if (qMain.State() == TDataSetState::dsBrowse) qMain.Edit();
  qMain.FieldByName(field).SetAsString(value.toStdString());
}

void TFormFirmMaster::qMainBeforePost() {
  const std::string refusal = FirmSaveRefusal(MainConnections().Conn, qMain);
  // StopWithMessage leaves by an exception, so the base step is not reached and the row is not
  // posted.
  if (!refusal.empty()) StopWithMessage(refusal);
  T_FormCustomMasterNew::qMainBeforePost();
}

void TFormFirmMaster::qMainAfterPost() {
  T_FormCustomMasterNew::qMainAfterPost();
  // RefreshFirmGlobals reads the list's row, not qMain, so the saved firm and the list's row must
  // both be the open firm. If the list stood on another firm, that firm's values would become the
  // globals.
  if (CurrentFirmID > 0 && IdOf(qMain, "FirmID") == CurrentFirmID && IdOf(qMainList, "mainID") == CurrentFirmID)
    RefreshFirmGlobals();
}

void TFormFirmMaster::actDeleteExecute() {
  if (!qMainList.Active() || qMainList.IsEmpty()) return;
  // A super user or an admin goes straight on; others must first give the word that FirmDeleteWord
  // returns.
  if (!IsSuperUser && !IsAdminUser) {
    TFormAskPassword prompt(this, FirmDeleteWord(AppFolder));
    prompt.exec();
    // The prompt's IsValid decides, not the result of exec, so closing the prompt without a valid
    // word also ends here.
    if (!prompt.IsValid) {
      ShowMessage(kInvalidPassword);
      return;
    }
  }
  T_FormCustomMasterNew::actDeleteExecute();
}

void TFormFirmMaster::AskBeforeDelete() {
  // The refusal is worked out from the firm's id and the open firm's id, and comes before the base
  // form's own step, so a refused firm gets no further.
  const std::string refusal = FirmDeleteRefusal(IdOf(qMain, "FirmID"), CurrentFirmID);
  if (!refusal.empty()) StopWithMessage(refusal);
  T_FormCustomMasterNew::AskBeforeDelete();
}

// Callers first make sure that qMainList stands on the open firm, because its current row is the
// source of the values.
void TFormFirmMaster::RefreshFirmGlobals() {
  RefreshFirmGlobalsFromRow(qMainList);
  RedrawFirmMenus();  // a changed composition mark changes the menus
}

void TFormFirmMaster::closeEvent(QCloseEvent* event) {
  T_FormCustomMasterNew::closeEvent(event);
  // The base form may refuse to close; the form then stays open and nothing is refreshed.
  if (!event->isAccepted()) return;
  const long long id = IdOf(qMainList, "mainID");
  // Only the open firm's row may feed the globals; the status bars are redrawn whichever firm the
  // list is on.
  if (id > 0 && id == CurrentFirmID) RefreshFirmGlobals();
  RedrawStatusBars();
}

void RegisterFirmMasterRunner() {
  RegisterFormRunner("TFormFirmMaster", [](QWidget* owner, const TLaunchArgs&) {
    TFormFirmMaster form(owner);
    // Declared after form, so it is destroyed before it: the global pointer is null before the
    // form goes, also when ShowModal leaves by an exception.
    struct TClear {
      ~TClear() { FormFirmMaster = nullptr; }
    } clear;
    FormFirmMaster = &form;
    form.ShowModal();
  });
}

}  // namespace tarn
