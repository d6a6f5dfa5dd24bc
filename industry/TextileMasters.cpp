/*
 * Describes the firm's processes and brokers as list records and builds the screens that edit
 * them. The broker screen is driven by its record alone, through TFormSimpleListMaster. The
 * process screen lays out its own boxes, and turns to its record to prepare the fields, to check a
 * save and to see whether a process is in use before deletion. Box names tie the field table to
 * the constructor, and field names tie it to mst_Prc, so a renaming must be made in each place.
 * The sample number is worked out from the open record and is not itself stored.
 */
#include "industry/TextileMasters.h"

#include "framework/GlobalVarUnit.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/ScreenLayout.h"
#include "masters/BookMasterRules.h"
#include "platform/Messages.h"

namespace tarn {

const char* const kProcessExists = "This Process Already Exists";
const char* const kBrokerExists = "This Broker Already Exists";

// Both start null and the constructors below do not set them, so test them before use.
TFormProcessMaster* FormProcessMaster = nullptr;
TFormBrokerMaster* FormBrokerMaster = nullptr;

namespace {

using C = TListCase;

// Each name is the key by which the constructor fetches the box, and each field is the column the
// box edits. EditSample has no field: TBox::Own marks a box that the constructor supplies. cmbType
// has no caption because it stands beside cmbIsTaka, so the constructor gives it an accessible
// name instead.
constexpr THeaderField kProcessFields[] = {
    {.name = "EditDescription", .caption = "Process Name", .field = "Description", .width = TWidth::Name,
     .maxLength = 50, .span = 3},
    {.name = "EditPreCode", .caption = "Challan Series (Prefix)", .field = "PreCode", .width = TWidth::Code,
     .maxLength = 5, .at = TAt::NewRow},
    {.name = "cmbPreSep", .caption = "Seperator", .field = "PreSep", .box = TBox::Combo, .width = TWidth::Code},
    {.name = "EditSample", .caption = "Sample :", .box = TBox::Own, .width = TWidth::Choice},
    {.name = "EditSufCode", .caption = "Challan Series (Suffix)", .field = "SufCode", .width = TWidth::Code,
     .maxLength = 5, .at = TAt::NewRow},
    {.name = "cmbSufSep", .caption = "Seperator", .field = "SufSep", .box = TBox::Combo, .width = TWidth::Code},
    {.name = "cmbIsBroker", .caption = "Broker Require ?", .field = "IsBroker", .box = TBox::Combo,
     .width = TWidth::Short, .at = TAt::NewRow},
    {.name = "cmbIsTaka", .caption = "Taka Detail Require ?", .field = "IsTaka", .box = TBox::Combo,
     .width = TWidth::Short, .at = TAt::NewRow},
    {.name = "cmbType", .field = "Type", .box = TBox::Combo, .width = TWidth::Choice, .at = TAt::Beside},
    {.name = "cmbIsExCol1", .caption = "Extra Column Require ?", .field = "IsExCol1", .box = TBox::Combo,
     .width = TWidth::Short, .at = TAt::NewRow},
    {.name = "EditColName1", .caption = "Column Name", .field = "ColName1", .width = TWidth::Choice, .maxLength = 20},
    {.name = "cmbIsExCol2", .caption = "Extra Column Require ?", .field = "IsExCol2", .box = TBox::Combo,
     .width = TWidth::Short, .at = TAt::NewRow},
    {.name = "EditColName2", .caption = "Column Name", .field = "ColName2", .width = TWidth::Choice, .maxLength = 20},
    {.name = "cmbIsExCol3", .caption = "Extra Column Require ?", .field = "IsExCol3", .box = TBox::Combo,
     .width = TWidth::Short, .at = TAt::NewRow},
    {.name = "EditColName3", .caption = "Column Name", .field = "ColName3", .width = TWidth::Choice, .maxLength = 20},
};

constexpr TColumnDef kProcessList[] = {{.field = "Description", .caption = "Process Name", .width = TWidth::Description}};

// The text shown is also the value stored: "Yes" becomes the pair "Yes", "Yes". Rewording a choice
// therefore changes what new records hold, and older records keep the old word.
std::vector<std::pair<std::string, TValue>> TextChoices(std::initializer_list<const char*> texts) {
  std::vector<std::pair<std::string, TValue>> out;
  for (const char* t : texts) out.emplace_back(t, TValue{std::string(t)});
  return out;
}

TListScope FirmScope() {
  TListScope s;
  // The firm is read at the moment of the call, so a scope kept by a caller does not follow a
  // later change of CurrentFirmID.
  s.firmID = CurrentFirmID;
  return s;
}

}  // namespace

const TListMasterDef& ProcessMasterDef() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const TListMasterDef def = [] {
    TListMasterDef d;
    d.formClass = "TFormProcessMaster";
    d.objectName = "FormProcessMaster";
    d.caption = "Process Master";
    d.table = "mst_Prc";
    d.nameField = "Description";
    // The limit of 50 is repeated as maxLength in kProcessFields; change the two together.
    d.fields = {{"Description", "Process Name", 50, C::None, true}};
    d.listColumns = {"Description"};
    d.perFirm = true;
    d.duplicateMessage = kProcessExists;
    // Pairs of table and column that may hold a process's mainID. AskBeforeDelete relies on this
    // list, so another table that stores a process must be added here, or its rows will not hold
    // back a deletion.
    d.usedBy = {{"trd_I", "PrcID"}, {"trd_R", "PrcID"}};
    return d;
  }();
  return def;
}

const TListMasterDef& BrokerMasterDef() {
  static const TListMasterDef def = [] {
    TListMasterDef d;
    d.formClass = "TFormBrokerMaster";
    d.objectName = "FormBrokerMaster";
    d.caption = "Broker Master";
    d.table = "mst_Broker";
    d.nameField = "BrokerName";
    // Only the first line of the address and the first mobile number carry a caption; the further
    // ones are left blank.
    d.fields = {{"BrokerName", "Broker Name", 50, C::None, true},
                {"Add1", "Address", 50}, {"Add2", "", 50}, {"Add3", "", 50}, {"Add4", "", 50},
                {"Mobile1", "Mobile No.", 10}, {"Mobile2", "", 10}};
    d.listColumns = {"BrokerName", "Mobile1", "Mobile2"};
    d.perFirm = true;
    d.duplicateMessage = kBrokerExists;
    d.usedBy = {{"trd_I", "BrokerID"}, {"trd_R", "BrokerID"}};
    return d;
  }();
  return def;
}

// FirmScope() is evaluated here, so the screen is given the firm that is current when it is
// constructed.
TFormBrokerMaster::TFormBrokerMaster(QWidget* owner) : TFormSimpleListMaster(owner, BrokerMasterDef(), FirmScope()) {}

TFormProcessMaster::TFormProcessMaster(QWidget* owner) : T_FormCustomMasterNew(owner) {
  setObjectName("FormProcessMaster");
  setWindowTitle("Process Master");
  const TListMasterDef& def = ProcessMasterDef();
  qMainList.SetSQL("SELECT * FROM mst_Prc WHERE FirmID = :FirmID ORDER BY Description");
  // The list's firm is bound during construction, while OnNewRecord reads CurrentFirmID afresh for
  // each new record.
  qMainList.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  qMain.SetSQL("SELECT * FROM mst_Prc WHERE mainID = :mainID");
  qMain.SetUpdateTable("mst_Prc");
  // Capturing def by reference outlives the constructor because it refers to the static record
  // inside ProcessMasterDef, not to a local object.
  qMain.AfterOpen = [&def](TDataSet& ds) { PrepareListMasterFields(def, ds); };
  qMain.OnNewRecord = [](TDataSet& ds) {
    ds.FieldByName("FirmID").SetAsInteger(CurrentFirmID);
    ds.FieldByName("PreSep").SetAsString("/");
    ds.FieldByName("SufSep").SetAsString("/");
    ds.FieldByName("IsTaka").SetAsString("Yes");
    ds.FieldByName("IsBroker").SetAsString("No");
    // 1 is the stored value of the first choice given to cmbType below, "Taka/Meter Require ?";
    // the two must stay in step.
    ds.FieldByName("Type").SetAsInteger(1);
  };
  // The sample follows the series as it is typed.
  qMain.AddObserver([this] { ShowSample(); });

  // Created before LayOutFields, which takes it by name. The observer above writes to this box, so
  // nothing may set off qMain's notices before it exists.
  EditSample = new QLineEdit;
  EditSample->setReadOnly(true);
  EditSample->setEnabled(false);
  const THeaderBoxes boxes =
      LayOutFields(FieldsPanelAtTop(cxGroupBox3), qMain, kProcessFields, 3, TFill::Across, {{"EditSample", EditSample}});
  EditDescription = boxes.Box<TDBEdit>("EditDescription");
  EditPreCode = boxes.Box<TDBEdit>("EditPreCode");
  EditSufCode = boxes.Box<TDBEdit>("EditSufCode");
  cmbPreSep = boxes.Box<TBoundComboBox>("cmbPreSep");
  cmbSufSep = boxes.Box<TBoundComboBox>("cmbSufSep");
  cmbIsBroker = boxes.Box<TBoundComboBox>("cmbIsBroker");
  cmbIsTaka = boxes.Box<TBoundComboBox>("cmbIsTaka");
  cmbType = boxes.Box<TBoundComboBox>("cmbType");
  // The separators are these five and nothing else.
  for (TBoundComboBox* c : {cmbPreSep, cmbSufSep}) c->SetChoices(TextChoices({"/", "-", "|", "\\", "_"}));
  for (TBoundComboBox* c : {cmbIsBroker, cmbIsTaka}) c->SetChoices(TextChoices({"Yes", "No"}));
  // Here the number is stored and not the text, so the wording can change without touching saved
  // records, but 1 and 2 cannot be swapped.
  cmbType->SetChoices({{"Taka/Meter Require ?", TValue{1LL}}, {"Lot/Box/Cheese Require ?", TValue{2LL}}});
  cmbType->setAccessibleName("Taka Detail Type");
  for (int i = 0; i < 3; ++i) {
    // The array counts from 0 and the names from 1: i = 0 fetches cmbIsExCol1 and EditColName1, i
    // = 2 fetches cmbIsExCol3 and EditColName3.
    const std::string n = std::to_string(i + 1);
    cmbIsExCol[i] = boxes.Box<TBoundComboBox>("cmbIsExCol" + n);
    cmbIsExCol[i]->SetChoices(TextChoices({"Yes", "No"}));
    EditColName[i] = boxes.Box<TDBEdit>("EditColName" + n);
  }

  FormCreate();
  SetUpGrid(cxGridList, kProcessList);
}

void TFormProcessMaster::ShowSample() {
  auto text = [this](const char* field) {
    // With qMain closed or empty each part is an empty string, so the method can be called at any
    // time once EditSample exists.
    return qMain.Active() && !qMain.IsEmpty() ? qMain.FieldByName(field).AsString() : std::string();
  };
  const QString sample =
      QString::fromStdString(BookSample(text("PreCode"), text("PreSep"), text("SufCode"), text("SufSep")));
  // The observer may call this for changes that do not affect the series, and the box is then left
  // alone.
  if (EditSample->text() != sample) EditSample->setText(sample);
}

void TFormProcessMaster::ActAddExecute() {
  // The base class goes first, so that the sample is read from the record as it stands after the
  // add.
  T_FormCustomMasterNew::ActAddExecute();
  ShowSample();
}

void TFormProcessMaster::actEditExecute() {
  T_FormCustomMasterNew::actEditExecute();
  ShowSample();
}

void TFormProcessMaster::AskBeforeDelete() {
  T_FormCustomMasterNew::AskBeforeDelete();  // "Sure To Delete"
  // A process the challans name stays: deleted, it would leave them naming nothing, their numbers and options gone.
  if (ListMasterRowInUse(ProcessMasterDef(), *data_, nullptr, FirmScope(), qMain.FieldByName("mainID").Value()))
    StopWithMessage(kRelatedRecordsExist);
}

void TFormProcessMaster::qMainBeforePost() {
  // An empty string means the record may be saved; otherwise the text is the message to show. The
  // check comes before the base class's own step, and it is given the firm's scope because a name
  // has to be unique only within its firm.
  const std::string refusal = ListMasterSaveRefusal(ProcessMasterDef(), *data_, FirmScope(), qMain);
  if (!refusal.empty()) StopWithMessage(refusal);
  T_FormCustomMasterNew::qMainBeforePost();
}

}  // namespace tarn
