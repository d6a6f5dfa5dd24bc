#include "masters/FirmMasterForm.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QRegularExpression>
#include <QValidator>

#include "framework/FormKeys.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/MainWindowHooks.h"
#include "framework/ScreenLayout.h"
#include "masters/FirmMasterRules.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "framework/AskPasswordForm.h"
#include "framework/ConfirmationWords.h"
#include "framework/EntryCase.h"
#include "framework/FormRegistry.h"

namespace tarn {

TFormFirmMaster* FormFirmMaster = nullptr;

namespace {

// Upper case as typed, and only what can still become five letters, four digits and one letter.
class TPANValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    static const QRegularExpression partial(
        QRegularExpression::anchoredPattern("[A-Z]{0,5}|[A-Z]{5}[0-9]{1,4}|[A-Z]{5}[0-9]{4}[A-Z]"));
    return partial.match(input).hasMatch() ? Acceptable : Invalid;
  }
};

long long IdOf(TDataSet& ds, const char* field) {
  TField* f = ds.Active() && !ds.IsEmpty() ? ds.FindField(field) : nullptr;
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

}  // namespace

TFormFirmMaster::TFormFirmMaster(QWidget* owner) : T_FormCustomMasterNew(owner, &MainConnections().Conn) {
  setObjectName("FormFirmMaster");
  setWindowTitle("Firm Master");
  qMainList.SetSQL("SELECT d.*, d.FirmID as mainID FROM mst_Firm d ORDER BY d.FirmName");
  qMain.SetSQL("SELECT d.*, d.FirmID as mainID FROM mst_Firm d WHERE d.FirmID = :mainID");
  qMain.SetUpdateTable("mst_Firm");
  qMain.AfterOpen = [](TDataSet& ds) { PrepareFirmFields(ds); };
  qMain.OnNewRecord = [](TDataSet& ds) { SetFirmNewRecordDefaults(ds); };
  qMainList.AfterOpen = [](TDataSet& ds) {
    for (auto [field, label] : {std::pair{"FirmName", "Firm Name"}, std::pair{"MobileNo", "Mobile No."},
                                std::pair{"PhoneNo", "Phone No."}})
      if (TField* f = ds.FindField(field)) f->SetDisplayLabel(label);
  };

  // The firm's name and address on the left, its contacts, codes and signatory
  // on the right, each box as wide as what it holds.
  TFieldColumns form(cxGroupBox3, 2, TFill::Down);
  auto edit = [this](const char* field, const char* name, int length) {
    auto* e = new TDBEdit(qMain, field, cxGroupBox3);
    e->setObjectName(name);
    e->setMaxLength(length);
    return e;
  };
  auto upper = [](TDBEdit* e) {
    SetCharCase(e, TEditCharCase::ecUpperCase);
    return e;
  };
  EditFirmName = edit("FirmName", "EditFirmName", 75);
  EditAddress1 = edit("Address1", "EditAddress1", 50);
  EditAddress2 = edit("Address2", "EditAddress2", 50);
  EditAddress3 = edit("Address3", "EditAddress3", 50);
  EditAddress4 = edit("Address4", "EditAddress4", 50);
  EditCityName = edit("CityName", "EditCityName", 30);
  EditPinCode = upper(edit("PinCode", "EditPinCode", 6));
  cmbStateName = new QComboBox(cxGroupBox3);
  cmbStateName->setObjectName("cmbStateName");
  EditPhoneNo = upper(edit("PhoneNo", "EditPhoneNo", 50));
  EditMobileNo = upper(edit("MobileNo", "EditMobileNo", 10));
  EditEmailID = edit("EmailID", "EditEmailID", 50);
  SetCharCase(EditEmailID, TEditCharCase::ecLowerCase);
  EditPAN = edit("PAN", "EditPAN", 10);
  EditPAN->setValidator(new TPANValidator(EditPAN));  // the box may stay empty
  EditGSTIN = upper(edit("GSTIN", "EditGSTIN", 15));
  EditSignByName = upper(edit("SignBy_Name", "EditSignByName", 75));
  EditSignByDesig = edit("SignBy_Desig", "EditSignByDesig", 30);
  grpVATNumbers = new QGroupBox("VAT Numbers", cxGroupBox3);
  TFieldColumns vat(grpVATNumbers, 2);
  EditGSTNo = upper(new TDBEdit(qMain, "GSTNo", grpVATNumbers));
  EditGSTNo->setObjectName("EditGSTNo");
  EditGSTNo->setMaxLength(11);
  EditCSTNo = upper(new TDBEdit(qMain, "CSTNo", grpVATNumbers));
  EditCSTNo->setObjectName("EditCSTNo");
  EditCSTNo->setMaxLength(11);
  vat.Add("GST No.", EditGSTNo, TBoxChars::Number);
  vat.Add("CST No.", EditCSTNo, TBoxChars::Number);
  lblFYFrom = new QLabel("Financial Year Start From", cxGroupBox3);
  cmbFYFrom = new QComboBox(cxGroupBox3);
  cmbFYFrom->setObjectName("cmbFYFrom");
  cmbFYFrom->addItems({"APR", "OCT", "NOV"});
  cmbFYFrom->setCurrentIndex(-1);

  form.Add("Firm Name", EditFirmName, TBoxChars::Line);
  form.AddLines("Address", {EditAddress1, EditAddress2, EditAddress3, EditAddress4}, TBoxChars::Line);
  form.Add("City Name", EditCityName, TBoxChars::Choice);
  form.Add("Pincode", EditPinCode, TBoxChars::Code);
  form.Add("State Name", cmbStateName, TBoxChars::Choice);
  form.NextColumn();
  form.Add("Phone", EditPhoneNo, TBoxChars::Choice);
  form.Add("Mobile", EditMobileNo, TBoxChars::Phone);
  form.Add("Email ID", EditEmailID, TBoxChars::Line);
  form.Add("PAN", EditPAN, TBoxChars::Number);
  form.Add("GSTIN", EditGSTIN, TBoxChars::Gstin);
  form.Add("Person Name", EditSignByName, TBoxChars::Name);
  form.Add("Designation", EditSignByDesig, TBoxChars::Choice);
  form.AddRow({grpVATNumbers});
  form.Add(lblFYFrom, cmbFYFrom, TBoxChars::Code);
  form.KeepRowsAtTop();
  for (QComboBox* c : {cmbStateName, cmbFYFrom}) DropDownOnEnter(c);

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
    for (qState.First(); !qState.Eof(); qState.Next())
      cmbStateName->addItem(QString::fromStdString(qState.FieldByName("StateName").AsString()),
                            QString::fromStdString(qState.FieldByName("mainID").AsString()));
  } else {
    // No firm open yet: the program's own state list, by the same positions.
    for (int i = 1; i <= 99; ++i) {
      const std::string position = (i < 10 ? "0" : "") + std::to_string(i);
      const std::string label = StateLabelOfListIndex(position);
      if (!label.empty()) cmbStateName->addItem(QString::fromStdString(label), QString::fromStdString(position));
    }
  }
  cmbStateName->setCurrentIndex(-1);

  qMainList.Locate("mainID", {TValue{static_cast<long long>(CurrentFirmID)}});
  const bool riceMill = IsRiceMill;
  lblFYFrom->setVisible(riceMill);
  cmbFYFrom->setVisible(riceMill);

  // List columns: name, GSTIN, the address, city, pincode, mobile, phone, e-mail.
  const std::vector<const char*> shown = {"FirmName", "GSTIN",   "Address1", "Address2", "Address3", "Address4",
                                          "CityName", "PinCode", "MobileNo", "PhoneNo",  "EmailID"};
  for (size_t c = 0; c < qMainList.FieldCount(); ++c) cxGridList->setColumnHidden(static_cast<int>(c), true);
  QHeaderView* header = cxGridList->horizontalHeader();
  for (size_t i = 0; i < shown.size(); ++i) {
    TField* f = qMainList.FindField(shown[i]);
    if (!f) continue;
    const int column = static_cast<int>(f->Index());
    cxGridList->setColumnHidden(column, false);
    header->moveSection(header->visualIndex(column), static_cast<int>(i));
  }
  FitColumnsToContents(cxGridList, static_cast<int>(qMainList.FieldByName("FirmName").Index()));
}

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
    ShowCombos();
    return;
  }
  const QString value = combo == cmbStateName ? combo->currentData().toString() : combo->currentText();
  if (qMain.State() == TDataSetState::dsBrowse) qMain.Edit();
  qMain.FieldByName(field).SetAsString(value.toStdString());
}

void TFormFirmMaster::qMainBeforePost() {
  const std::string refusal = FirmSaveRefusal(MainConnections().Conn, qMain);
  if (!refusal.empty()) {
    MessageDlg(refusal, TMsgDlgType::mtWarning, mbOK);
    throw EAbort();
  }
  T_FormCustomMasterNew::qMainBeforePost();
}

void TFormFirmMaster::qMainAfterPost() {
  T_FormCustomMasterNew::qMainAfterPost();
  if (CurrentFirmID > 0 && IdOf(qMain, "FirmID") == CurrentFirmID && IdOf(qMainList, "mainID") == CurrentFirmID)
    RefreshFirmGlobals();
}

void TFormFirmMaster::actDeleteExecute() {
  if (!qMainList.Active() || qMainList.IsEmpty()) return;
  if (!IsSuperUser && !IsAdminUser) {
    TFormAskPassword prompt(this, FirmDeleteWord(AppFolder));
    prompt.exec();
    if (!prompt.IsValid) {
      ShowMessage(kInvalidPassword);
      return;
    }
  }
  T_FormCustomMasterNew::actDeleteExecute();
}

void TFormFirmMaster::qMainBeforeDelete() {
  const std::string refusal = FirmDeleteRefusal(MainConnections().Conn, AppFolder, IdOf(qMain, "FirmID"), CurrentFirmID);
  if (!refusal.empty()) {
    MessageDlg(refusal, TMsgDlgType::mtWarning, mbOK);
    throw EAbort();
  }
  T_FormCustomMasterNew::qMainBeforeDelete();
}

void TFormFirmMaster::RefreshFirmGlobals() {
  RefreshFirmGlobalsFromRow(qMainList);
  RedrawFirmMenus();  // a changed composition mark changes the menus
}

void TFormFirmMaster::closeEvent(QCloseEvent* event) {
  T_FormCustomMasterNew::closeEvent(event);
  if (!event->isAccepted()) return;
  const long long id = IdOf(qMainList, "mainID");
  if (id > 0 && id == CurrentFirmID) RefreshFirmGlobals();
  RedrawStatusBars();
}

void RegisterFirmMasterRunner() {
  RegisterFormRunner("TFormFirmMaster", [](QWidget* owner, const TLaunchArgs&) {
    TFormFirmMaster form(owner);
    struct TClear {
      ~TClear() { FormFirmMaster = nullptr; }
    } clear;
    FormFirmMaster = &form;
    form.ShowModal();
  });
}

}  // namespace tarn
