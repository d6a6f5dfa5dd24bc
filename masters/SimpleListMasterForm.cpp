/*
 * Builds a complete master form out of a table description and a scope. The base constructor sets
 * the queries, hooks and boxes first and calls FormCreate after them. On a save the rules are
 * asked for a refusal before the base class has its turn; on a delete the user is asked first and
 * the references are counted after that. The menu masters add a definition and the open firm's
 * scope, and their runners publish a global pointer while the form is on screen.
 */
#include "masters/SimpleListMasterForm.h"


#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "masters/RemarksForm.h"
#include "platform/Messages.h"
#include "framework/EntryCase.h"
#include "framework/FormRegistry.h"

namespace tarn {

TFormItemGroupMaster* FormItemGroupMaster = nullptr;
TFormTransportMaster* FormTransportMaster = nullptr;
TFormeCommMaster* FormeCommMaster = nullptr;
TFormAgentMaster* FormAgentMaster = nullptr;
TFormAreaMaster* FormAreaMaster = nullptr;
TFormExPartyMaster* FormExPartyMaster = nullptr;
TFormFlexMaster* FormFlexMaster = nullptr;

namespace {

// Copies the firm globals at the moment a form is built, so a later change of them does not reach
// a form already open.
TListScope OpenFirmScope() {
  TListScope s;
  s.firmID = CurrentFirmID;
  s.firmStateID = FirmStateID;
  return s;
}

}  // namespace

// Keeps the code as the item's data and the name as its text, so Show and the change handler both
// work in codes.
TListLookupBox::TListLookupBox(TDataSet& dataSet, std::string fieldName, const std::vector<TListChoice>& choices,
                               QWidget* parent)
    : QComboBox(parent), dataSet_(dataSet), fieldName_(std::move(fieldName)) {
  // The empty entry takes index 0, so the first choice sits at index 1 and an unknown code has
  // somewhere to fall back to.
  addItem(QString(), QString());
  for (const TListChoice& c : choices) addItem(QString::fromStdString(c.name), QString::fromStdString(c.code));
  observation_.Watch(dataSet_, [this] { Show(); });
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Show also moves the index. Without the showing_ test, merely scrolling to another row would
    // put that row in edit.
    if (showing_ || !dataSet_.Active() || dataSet_.IsEmpty()) return;
    if (dataSet_.State() == TDataSetState::dsBrowse) dataSet_.Edit();
    TField& field = dataSet_.FieldByName(fieldName_);
    const std::string code = itemData(index).toString().toStdString();
    // The empty entry clears the field instead of storing an empty text in it.
    if (code.empty()) field.Clear();
    else field.SetAsString(code);
  });
  Show();
}


// A closed or empty dataset, or a missing field, gives an empty code and so selects the empty
// entry.
void TListLookupBox::Show() {
  TField* field = dataSet_.Active() ? dataSet_.FindField(fieldName_) : nullptr;
  const QString code = field && !dataSet_.IsEmpty() ? QString::fromStdString(field->AsString()) : QString();
  int index = findData(code);
  // A stored code that is not among the choices shows as the empty entry, but showing_ keeps the
  // handler from writing, so the field keeps its value.
  if (index < 0) index = 0;
  if (index == currentIndex()) return;
  showing_ = true;
  setCurrentIndex(index);
  showing_ = false;
}

// def is kept by reference and must outlive the form; the definition functions return statics,
// which do. The scope is the form's own copy.
TFormSimpleListMaster::TFormSimpleListMaster(QWidget* owner, const TListMasterDef& def, TListScope scope)
    : T_FormCustomMasterNew(owner), def_(def), scope_(std::move(scope)) {
  setObjectName(def_.objectName);
  setWindowTitle(def_.caption);
  qMainList.SetSQL(ListMasterListSQL(def_));
  // The rules name their parameters with a colon, and SetParam takes the bare name: ":FirmID" goes
  // in as "FirmID".
  for (const auto& [name, value] : ListMasterListParams(def_, scope_)) qMainList.SetParam(name.substr(1), value);
  qMain.SetSQL(ListMasterRowSQL(def_));
  qMain.SetUpdateTable(def_.table);
  qMainList.AfterOpen = [this](TDataSet& ds) { PrepareListMasterFields(def_, ds); };
  qMain.AfterOpen = [this](TDataSet& ds) { PrepareListMasterFields(def_, ds); };
  qMain.OnNewRecord = [this](TDataSet& ds) { NewListMasterRow(def_, scope_, ds); };

  TFieldColumns form(cxGroupBox3, 1);
  for (const TSimpleListField& f : def_.fields) {
    QWidget* control = nullptr;
    if (f.kind == TListFieldKind::Text) {
      auto* e = new TDBEdit(qMain, f.name, cxGroupBox3);
      e->setMaxLength(f.length);
      if (f.charCase == TListCase::Upper) SetCharCase(e, TEditCharCase::ecUpperCase);
      if (f.charCase == TListCase::Lower) SetCharCase(e, TEditCharCase::ecLowerCase);
      control = e;
    } else {
      TConnection& data = *data_;
      // State is tested by name and any other non-text kind gets the registration types, so a new
      // kind needs its own branch here.
      control = new TListLookupBox(qMain, f.name,
                                   f.kind == TListFieldKind::State ? StateChoices(data) : RegTypeChoices(data),
                                   cxGroupBox3);
    }
    control->setObjectName(QString("Edit") + f.name);
    controls_[f.name] = control;
    form.Add(f.label, control, f.kind == TListFieldKind::Text ? BoxCharsFor(f.length) : TBoxChars::Choice);
  }
  form.KeepRowsAtTop();

  FormCreate();
  // The list query selects mainID to identify the row; the user has no need to see it. The column
  // position comes from the field, hence the lookup after FormCreate.
  if (TField* id = qMainList.FindField("mainID")) cxGridList->setColumnHidden(static_cast<int>(id->Index()), true);
}

QWidget* TFormSimpleListMaster::FieldControl(const std::string& field) const {
  auto it = controls_.find(field);
  return it == controls_.end() ? nullptr : it->second;
}

// Gives null for an unknown field and also for a lookup box, which is no TDBEdit.
TDBEdit* TFormSimpleListMaster::FieldEdit(const std::string& field) const {
  return qobject_cast<TDBEdit*>(FieldControl(field));
}

// Blank required fields are cleared before the rules and the base class look at the row: "   " as
// a party name ends as a missing value. Fields that are not required keep their blanks.
void TFormSimpleListMaster::qMainBeforePost() {
  // A name of blanks is a missing name: the dataset refuses it by its label.
  for (const TSimpleListField& f : def_.fields)
    if (f.required) {
      TField& field = qMain.FieldByName(f.name);
      if (!field.IsNull() && QString::fromStdString(field.AsString()).trimmed().isEmpty()) field.Clear();
    }
  const std::string refusal = ListMasterSaveRefusal(def_, *data_, scope_, qMain);
  if (!refusal.empty()) StopWithMessage(refusal);
  T_FormCustomMasterNew::qMainBeforePost();
}

// The base class asks first, so the reference counts run only for a delete the user has confirmed.
void TFormSimpleListMaster::AskBeforeDelete() {
  T_FormCustomMasterNew::AskBeforeDelete();  // "Sure To Delete"
  // A row still in use is refused, as the database refuses a row its relations keep: a document, an
  // account or a firm's setting pointing at it would point at nothing.
  if (ListMasterRowInUse(def_, *data_, &MainConnections().Conn, scope_, qMain.FieldByName("mainID").Value()))
    StopWithMessage(kRelatedRecordsExist);
}

TFormItemGroupMaster::TFormItemGroupMaster(QWidget* owner)
    : TFormSimpleListMaster(owner, ItemGroupMasterDef(), OpenFirmScope()) {}
TFormTransportMaster::TFormTransportMaster(QWidget* owner)
    : TFormSimpleListMaster(owner, TransportMasterDef(), OpenFirmScope()) {}
TFormeCommMaster::TFormeCommMaster(QWidget* owner) : TFormSimpleListMaster(owner, eCommMasterDef(), OpenFirmScope()) {}
TFormAgentMaster::TFormAgentMaster(QWidget* owner) : TFormSimpleListMaster(owner, AgentMasterDef(), OpenFirmScope()) {}
TFormAreaMaster::TFormAreaMaster(QWidget* owner) : TFormSimpleListMaster(owner, AreaMasterDef(), OpenFirmScope()) {}
TFormExPartyMaster::TFormExPartyMaster(QWidget* owner)
    : TFormSimpleListMaster(owner, ExPartyMasterDef(), OpenFirmScope()) {}
TFormFlexMaster::TFormFlexMaster(QWidget* owner) : TFormSimpleListMaster(owner, FlexMasterDef(), OpenFirmScope()) {}

namespace {
// masterID is the mainID of the customized master; it filters the list and is written to ParentID
// in new rows.
TListScope ParentScope(int masterID) {
  TListScope s = OpenFirmScope();
  s.parentID = masterID;
  return s;
}
}  // namespace

// Needs a master's id, so it cannot go through RegisterMaster, which builds a form from the owner
// alone.
TFormFlexDetail::TFormFlexDetail(QWidget* owner, int MasterID)
    : TFormSimpleListMaster(owner, FlexDetailDef(), ParentScope(MasterID)) {}

namespace {

template <class TForm>
void RegisterMaster(const char* formClass, TForm*& global) {
  // The reference capture is sound because the globals live as long as the program. The form lives
  // on this stack frame, so the pointer is set back to null before it goes.
  RegisterFormRunner(formClass, [&global](QWidget* owner, const TLaunchArgs&) {
    TForm form(owner);
    global = &form;
    form.ShowModal();
    global = nullptr;
  });
}

}  // namespace

void RegisterSimpleListMasterRunners() {
  RegisterMaster("TFormItemGroupMaster", FormItemGroupMaster);
  RegisterMaster("TFormTransportMaster", FormTransportMaster);
  RegisterMaster("TFormeCommMaster", FormeCommMaster);
  RegisterMaster("TFormAgentMaster", FormAgentMaster);
  RegisterMaster("TFormAreaMaster", FormAreaMaster);
  RegisterMaster("TFormExPartyMaster", FormExPartyMaster);
  RegisterMaster("TFormFlexMaster", FormFlexMaster);
  // Remarks has a runner of its own because it takes the module code and reports whether a remark
  // was picked.
  RegisterFormRunner("TFormRemarks", [](QWidget* owner, const TLaunchArgs& args) {
    TFormRemarks form(owner, args.ModuleCode);
    FormRemarks = &form;
    form.ShowModal();
    FormRemarks = nullptr;
    // Chosen may be null when the launcher does not want the answer; it is read while the form
    // still exists.
    if (args.Chosen) *args.Chosen = form.RemarkChosen;
  });
}

}  // namespace tarn
