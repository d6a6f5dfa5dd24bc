/*
 * Shows the accounts of the open firm in a list and edits one of them on a page, together with its
 * opening balance and its dated GST rates. SetUpQueries gives the queries their SQL and handlers,
 * BuildPage creates the boxes and FillCombos ties the combo boxes to the record, so the
 * constructor must run them in that order. Values then travel both ways: a box writes into its
 * dataset, and the datasets' observers write back into the boxes, with refreshing_ breaking the
 * circle. Which boxes are open follows from the account's group, its use elsewhere and its dated
 * rates. On saving, qMainBeforePost gathers the record and both details into one input, has it
 * checked, and derives the account's current rate from the dated ones.
 */
#include "masters/PartyMasterForm.h"

#include "masters/CodeHelpDialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>

#include <algorithm>

#include "framework/GeneralFunctionFiles.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "masters/GridDelegates.h"
#include "masters/ImportPartyMasterForm.h"
#include "masters/MasterImportDialogs.h"
#include "masters/PartyImport.h"
#include "masters/PartyMasterRules.h"
#include "masters/PartyTDSForm.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "framework/EntryCase.h"
#include "framework/FormRegistry.h"

namespace tarn {

// Points at the open form only while the runner at the end shows it; null at other times, so it
// must be tested before use.
TFormPartyMaster* FormPartyMaster = nullptr;

namespace {

// Serves both as the date a new rate row starts with and as the date handed to the code picker, so
// the two stay in step.
const char* const kFirstRateDate = "2017-07-01";
const char* const kInsertHint = "Press 'INSERT' for add/edit/delete record(s)";

// The Process tab: the account's name, group and address down the left, its
// contacts, codes and opening down the right; the choices are the form's own boxes.
const THeaderField kAccountFields[] = {
    {.name = "EditPartyName", .caption = "Account Name", .field = "PartyName", .width = TWidth::Line, .maxLength = 75},
    {.name = "EditPartyAlias", .caption = "Account Alias", .field = "PartyAlias", .width = TWidth::Name,
     .maxLength = 30},
    {.name = "cmbPartyGroup", .caption = "Group", .box = TBox::Own, .width = TWidth::Name},
    {.name = "cmbRegType", .caption = "Registration Type", .box = TBox::Own, .width = TWidth::Choice},
    {.name = "EditGSTIN", .caption = "GSTIN", .field = "GSTIN", .width = TWidth::Gstin, .maxLength = 15,
     .upperCase = true},
    {.name = "EditPAN", .caption = "PAN", .field = "PAN", .width = TWidth::Number, .maxLength = 10},
    {.name = "EditLinkID", .caption = "Link ID", .field = "LinkID", .width = TWidth::Number, .maxLength = 9,
     .at = TAt::Beside},
    {.name = "EditAddress1", .caption = "Address", .field = "Address1", .width = TWidth::Line, .maxLength = 50},
    {.name = "EditAddress2", .field = "Address2", .width = TWidth::Line, .maxLength = 50},
    {.name = "EditAddress3", .field = "Address3", .width = TWidth::Line, .maxLength = 50},
    {.name = "EditAddress4", .field = "Address4", .width = TWidth::Line, .maxLength = 50},
    {.name = "cmbArea", .caption = "Area Name", .box = TBox::Own, .width = TWidth::Choice},
    {.name = "EditCityName", .caption = "City Name", .field = "CityName", .width = TWidth::Choice, .maxLength = 30},
    {.name = "EditPinCode", .caption = "Pincode", .field = "PinCode", .width = TWidth::Code, .maxLength = 6},
    {.name = "cmbState", .caption = "State Name", .box = TBox::Own, .width = TWidth::Choice},
    {.name = "cmbCountry", .caption = "Country", .box = TBox::Own, .width = TWidth::Choice},
    {.name = "EditPhoneNo", .caption = "Phone", .field = "PhoneNo", .width = TWidth::Choice, .maxLength = 50,
     .at = TAt::NewRow},
    {.name = "EditMobileNo", .caption = "Mobile", .field = "MobileNo", .width = TWidth::Phone, .maxLength = 10},
    {.name = "EditEmailID", .caption = "Email ID", .field = "EmailID", .width = TWidth::Line, .maxLength = 50},
    {.name = "EditHSNCode", .caption = "HSN Code", .field = "HSNCode", .width = TWidth::Number, .maxLength = 8},
    {.name = "EditSACCode", .caption = "SAC Code", .field = "SACCode", .width = TWidth::Number, .maxLength = 8},
    {.name = "cmbRateType", .caption = "Rate Type", .box = TBox::Own, .width = TWidth::Short},
    {.name = "cmbTaxType", .caption = "Tax Type Applicable (IGST/CGST/SGST) ?", .box = TBox::Own,
     .width = TWidth::Short},
    {.name = "EditOpening", .caption = "Opening Balance", .box = TBox::Own, .width = TWidth::Amount},
    {.name = "cmbDrCr", .caption = "Dr/Cr", .box = TBox::Own, .width = TWidth::Code, .at = TAt::Beside},
    {.name = "EditCrLimit", .caption = "Credit Limit", .field = "CrLimit", .width = TWidth::Amount, .format = kMoney,
     .maxLength = 15},
    {.name = "cmbCrAction", .caption = "Action", .box = TBox::Own, .width = TWidth::Short},
};
// BuildPage fetches these boxes by name, so a name changed here has to change there too.
const THeaderField kVATFields[] = {
    {.name = "EditGSTNo", .caption = "VAT No.", .field = "GSTNo", .width = TWidth::Number, .maxLength = 11},
    {.name = "EditCSTNo", .caption = "CST No.", .field = "CSTNo", .width = TWidth::Number, .maxLength = 11},
};
// The interest percentages and the purchase TCS rate as the account's own figures.
const THeaderField kTDSFields[] = {
    {.name = "cmbIsTDS", .caption = "TDS Require ?", .box = TBox::Own, .width = TWidth::Code},
    {.name = "btnTDSDetail", .box = TBox::Own, .at = TAt::Beside},
    {.name = "cmbStatus", .caption = "Deductee Status", .box = TBox::Own, .width = TWidth::Choice},
    {.name = "cmbIsTCS", .caption = "TCS Require ?", .box = TBox::Own, .width = TWidth::Code},
    {.name = "EditTCSRate", .caption = "TCS Rate for Purchase ?", .field = "TCSRate", .width = TWidth::Rate,
     .format = kPercent},
    {.name = "EditDueDays", .caption = "Due Days", .field = "DueDays", .width = TWidth::Code},
    {.name = "EditPayRate", .caption = "Payable %", .field = "PayRate", .width = TWidth::Rate, .format = kPercent,
     .at = TAt::NewRow},
    {.name = "EditRecRate", .caption = "Receivable %", .field = "RecRate", .width = TWidth::Rate, .format = kPercent},
};

// The list of accounts.
const TColumnDef kListColumns[] = {
    {.field = "PartyName", .caption = "Account Name", .width = TWidth::Description},
    {.field = "GroupName", .caption = "Group Name"},
    {.field = "RegType", .caption = "Reg.Type"},
    {.field = "CityName", .caption = "City Name"},
    {.field = "PinCode", .caption = "Pincode"},
    {.field = "PAN", .caption = "PAN"},
    {.field = "GSTIN", .caption = "GSTIN"},
    {.field = "PhoneNo", .caption = "Phone"},
    {.field = "MobileNo", .caption = "Mobile"},
    {.field = "EmailID", .caption = "Email ID"},
    {.field = "GSTRate", .caption = "GST %", .format = kTaxRate},
    {.field = "HSNCode", .caption = "HSN Code"},
    {.field = "SACCode", .caption = "SAC Code"},
    {.field = "StateName", .caption = "State Name"},
    {.field = "Address1", .caption = "Address 1"},
    {.field = "Address2", .caption = "Address 2"},
    {.field = "Address3", .caption = "Address 3"},
    {.field = "Address4", .caption = "Address 4"},
    {.field = "AreaName", .caption = "Area Name"},
};

// A record being inserted or already in edit is left as it is; only a browsed one has to be opened
// before a field is written.
void PutInEdit(TDataSet& ds) {
  if (ds.Active() && ds.State() == TDataSetState::dsBrowse) ds.Edit();
}

// A closed or empty dataset, an unknown field and a null all come back as empty text, so callers
// need no checks of their own but cannot tell these cases apart.
std::string Text(TDataSet& ds, const char* field) {
  TField* f = ds.Active() && !ds.IsEmpty() ? ds.FindField(field) : nullptr;
  return f && !f->IsNull() ? f->AsString() : std::string();
}

// Used where one condition opens or closes a whole block of boxes, so that none of the block is
// forgotten.
void SetEnabledAll(std::initializer_list<QWidget*> widgets, bool on) {
  for (QWidget* w : widgets) w->setEnabled(on);
}

// The dated rates are typed into their grid: a cell's text goes into its row,
// which is posted into the batch at once (saved with the account).
class TEffPartyModel : public TDataSetModel {
 public:
  // The callback runs after each accepted cell; the form uses it to learn that the row it offered
  // has been typed into.
  TEffPartyModel(TDataSet& rates, std::function<void()> touched) : TDataSetModel(rates), touched_(std::move(touched)) {}
  // Only the date and the rate can be typed; further columns of the row, such as its keys, stay
  // read-only.
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = TDataSetModel::flags(index);
    const std::string& name = const_cast<TEffPartyModel*>(this)->FieldOfColumn(index.column()).FieldName();
    if (name == "WEF" || name == "GSTRate") f |= Qt::ItemIsEditable;
    return f;
  }
  // Returns false without touching the row when the text is no date or no number, so the old value
  // stays in the cell.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::EditRole || !index.isValid()) return false;
    TDataSet& ds = DataSet();
    const std::string name = FieldOfColumn(index.column()).FieldName();
    // The view's rows count from 0 and RecNo from 1. With the dataset on record 1 and an edit in
    // row 2, it moves by 2 - (1 - 1) = 2 records; without this the value would land in whichever
    // row is current.
    ds.MoveBy(index.row() - (ds.RecNo() - 1));
    const QString text = value.toString().trimmed();
    if (name == "WEF") {
      QDate d = QDate::fromString(text, "dd/MM/yyyy");
      // An ISO date with a time behind it is taken too: of "2017-07-01T00:00:00" the first ten
      // characters are read.
      if (!d.isValid()) d = QDate::fromString(text.left(10), Qt::ISODate);
      // Tested before the row is put in edit, so that refused text leaves no half-open row behind.
      if (!d.isValid()) return false;
      PutInEdit(ds);
      ds.FieldByName("WEF").SetAsDate(d);
    } else {
      bool ok = false;
      const double rate = text.toDouble(&ok);
      // The whole text must be a number: "18" and "17.5" pass, "18%" and an empty cell do not.
      if (!ok) return false;
      PutInEdit(ds);
      ds.FieldByName("GSTRate").SetAsFloat(rate);
    }
    ds.Post();
    // Told only after the row is posted; refused text returns earlier and leaves an offered row
    // counted as untouched.
    touched_();
    return true;
  }

 private:
  std::function<void()> touched_;
};

}  // namespace

TFormPartyMaster::TFormPartyMaster(QWidget* owner) : T_FormCustomMasterNew(owner) {
  setObjectName("FormPartyMaster");
  setWindowTitle("Account Master");
  SetUpQueries();
  // Opened before FillCombos, which walks through these lists to fill the boxes.
  for (TQuery* q : {&qPartyGroup, &qRegType, &qState, &qArea, &qStatus}) q->Open();
  try {
    qSection.Open();
  } catch (const EDatabaseError&) {
    // A reference file without its TDS sections offers none.
  }
  try {
    MainConnections().Conn.ForEachRow("SELECT IsTDS, IsTCS FROM mst_Firm4 WHERE FirmID = :f",
                                    {{":f", static_cast<long long>(CurrentFirmID)}}, [this](const auto&, const auto& v) {
                                      // Only the exact text Yes switches an option on.
                                      firmTDS_ = ValueToString(v[0]) == "Yes";
                                      firmTCS_ = ValueToString(v[1]) == "Yes";
                                    });
  } catch (const EDatabaseError&) {
    // A system file without the firm options: neither TDS nor TCS.
  }

  // Creates the boxes that everything below connects, fills or hides, so it has to come first.
  BuildPage();

  FillCombos();
  qMain.AddObserver([this] { RefreshCombos(); });
  qPartyOp.AddObserver([this] {
    RefreshCombos();
    // While the user is typing, the formatted amount must not replace the half-typed text and move
    // the cursor; it is shown when the box is left.
    if (!EditOpening->hasFocus()) ShowOpening();
  });
  qEffParty.AddObserver([this] { ShowRateTypeAccess(); });
  // textEdited comes from the user's typing alone, not from setText, so ShowOpening cannot set off
  // OpeningEdited and create an opening row by merely showing one.
  connect(EditOpening, &QLineEdit::textEdited, this, [this] { OpeningEdited(); });
  connect(EditOpening, &QLineEdit::editingFinished, this, [this] { ShowOpening(); });
  connect(btnTDSDetail, &QPushButton::clicked, this, [this] { ShowTDSDetail(); });
  for (QComboBox* c : {cmbPartyGroup, cmbRegType, cmbArea, cmbState, cmbCountry, cmbRateType, cmbTaxType, cmbIsTDS,
                       cmbIsTCS, cmbStatus, cmbCrAction, cmbDrCr})
    c->installEventFilter(this);

  RegisterDetailDataSet(qEffParty);
  RegisterDetailDataSet(qPartyOp);
  qEffParty.Open();
  qPartyOp.Open();
  // Any accepted cell clears the flag, which keeps EffPartyLeft from removing the row.
  effModel_ = std::make_unique<TEffPartyModel>(qEffParty, [this] { effRowUntouched_ = false; });
  gridEffParty->setModel(effModel_.get());
  gridEffParty->installEventFilter(this);
  SetUpDatedRatesGrid(gridEffParty, PartyGSTRateList());

  ActExport = new QAction("&Export", this);
  ActImport = new QAction("&Import", this);
  ActImportFromFirm = new QAction("Import from Another Firm", this);
  for (QAction* a : {ActExport, ActImport, ActImportFromFirm}) addAction(a);
  btnExport = AddListBarButton(cxGroupBox1, ActExport, "btnExport");
  btnImport = AddListBarButton(cxGroupBox1, ActImport, "btnImport");
  btnImportFromFirm = AddListBarButton(cxGroupBox1, ActImportFromFirm, "btnImportFromFirm");
  connect(ActExport, &QAction::triggered, this, [this] { ExportGridToExcel("Account_Master", *ListModel()); });
  connect(ActImport, &QAction::triggered, this, [this] { ImportAccounts(); });
  connect(ActImportFromFirm, &QAction::triggered, this, [this] {
    RunImportPartyMaster(this);
    qMainList.Requery();
  });

  // Step 1 of opening: the firm's options decide which boxes show.
  boxVAT->setVisible(TaxMode == "VAT" || IsVatOnNonGST);
  // One option is enough to show the box; the lines below then close the questions of the option
  // that is off. With TCS alone, the TDS question and its button are visible but disabled.
  boxTDS->setVisible(firmTDS_ || firmTCS_);
  cmbIsTDS->setEnabled(firmTDS_);
  btnTDSDetail->setEnabled(firmTDS_);
  cmbIsTCS->setEnabled(firmTCS_);
  // The Link ID is offered only on installations with a Link.txt in the program's folder; the test
  // is made once, as the form opens.
  pageBoxes_.SetShown("EditLinkID", QFileInfo::exists(QString::fromStdString(AppFolder + "Link.txt")));

  FormCreate();
  SetUpGrid(cxGridList, kListColumns);

  // Closing rebuilds the families: accounts added to cash groups count as cash accounts at once.
  connect(this, &QDialog::finished, this, [] { BuildGroupFamilies(); });
}

void TFormPartyMaster::SetUpQueries() {
  for (TQuery* q : {&qPartyGroup, &qRegType, &qState, &qArea, &qStatus, &qEffParty, &qPartyOp}) q->SetConnection(data_);
  qSection.SetConnection(&MainConnections().Conn_Lib);

  // Left joins keep an account in the list when its group, type, state or area is empty or not
  // found; the name column is then blank.
  qMainList.SetSQL(
      "SELECT p.*, g.GroupName, r.Name AS RegType, s.StateName, a.AreaName FROM mst_Party p "
      "LEFT JOIN mst_Group g ON g.mainID = p.PartyGroupID LEFT JOIN mst_RegType r ON r.Code = p.RegTypeID "
      "LEFT JOIN mst_State s ON s.mainID = p.StateID LEFT JOIN mst_Area a ON a.mainID = p.AreaID "
      "WHERE p.FirmID = :FirmID ORDER BY p.PartyName");
  qMainList.SetParam("FirmID", static_cast<long long>(CurrentFirmID));
  qMain.SetSQL("SELECT p.* FROM mst_Party p WHERE p.mainID = :mainID");
  qMain.SetUpdateTable("mst_Party");
  std::string notOffered;
  // Joins the numbers with commas, the first without one: 5 and 9 would give "5,9". An account
  // already in such a group finds no entry in the box and shows it blank, which RefreshCombos does
  // without writing the blank into the record.
  for (int id : kPartyGroupsNotOffered) notOffered += (notOffered.empty() ? "" : ",") + std::to_string(id);
  qPartyGroup.SetSQL("SELECT mainID, GroupName, MainGroup, IE FROM mst_Group WHERE mainID NOT IN (" + notOffered +
                     ") ORDER BY GroupName");
  qRegType.SetSQL("SELECT Code, Name FROM mst_RegType ORDER BY Name");
  qState.SetSQL("SELECT mainID, StateName FROM mst_State ORDER BY StateName");
  qArea.SetSQL("SELECT mainID, AreaName FROM mst_Area ORDER BY AreaName");
  qStatus.SetSQL("SELECT StatusID, StatusName FROM mst_Status ORDER BY StatusName");
  qSection.SetSQL("SELECT SectionID, SectionName, SectionCode FROM lib_Section WHERE Type = 'D' ORDER BY SectionName");
  qEffParty.SetSQL("SELECT e.* FROM mst_EffParty e WHERE e.ParentID = :ParentID ORDER BY e.WEF");
  qEffParty.SetUpdateTable("mst_EffParty");
  // The detail writer fills ParentID; the opening row keeps its account in PartyID.
  qPartyOp.SetSQL(
      "SELECT o.*, o.PartyID AS ParentID FROM mst_PartyOp o WHERE o.PartyID = :ParentID AND o.FinYearID = :FinYearID");
  qPartyOp.SetUpdateTable("mst_PartyOp");
  qPartyOp.SetParam("FinYearID", static_cast<long long>(CurrentFinYearID));
  // The details are opened before an account is chosen and need a value for the parameter; 0
  // stands for no account yet, as it does in qMainBeforePost.
  qPartyOp.SetParam("ParentID", 0LL);
  qEffParty.SetParam("ParentID", 0LL);
  qPartyOp.OnNewRecord = [](TDataSet& ds) { ds.FieldByName("FinYearID").SetAsInteger(CurrentFinYearID); };
  // ParentID is only another name for PartyID in this query, so its value is carried over to the
  // real column before the row is written. A null ParentID leaves PartyID as it was.
  qPartyOp.BeforePost = [](TDataSet& ds) {
    TField& parent = ds.FieldByName("ParentID");
    if (!parent.IsNull()) ds.FieldByName("PartyID").SetValue(parent.Value());
  };
  qEffParty.OnNewRecord = [](TDataSet& ds) { ds.FieldByName("WEF").SetAsDate(QDate::fromString(kFirstRateDate, Qt::ISODate)); };
  // The page's and the grids' formats come with their declarations; the TDS
  // dialog's rates and the opening are shown by the form.
  SetDisplayFormats(qMain, {{"T_Rate;T_SC", PictureOf(kPercent)}});
  SetDisplayFormats(qPartyOp, {{"Opening", PictureOf(kMoney)}});

  // A new account starts in the firm's own state and in India. The country handler clears the
  // state only for another country, so setting India after the state does not lose it.
  qMain.OnNewRecord = [](TDataSet& ds) {
    ds.FieldByName("FirmID").SetAsInteger(CurrentFirmID);
    ds.FieldByName("StateID").SetAsString(FirmStateID);
    ds.FieldByName("IsSelect").SetAsInteger(0);
    ds.FieldByName("IsFix").SetAsInteger(0);
    ds.FieldByName("Country").SetAsString("India");
    ds.FieldByName("TaxType").SetAsString("");
  };
  // The fields are looked up once the query is open, so labels, required marks and change handlers
  // are attached here and not in the constructor.
  qMain.AfterOpen = [this](TDataSet& ds) {
    ds.FieldByName("PartyName").SetDisplayLabel("Party Name");
    ds.FieldByName("PartyName").SetRequired(true);
    ds.FieldByName("PartyGroupID").SetDisplayLabel("Party Group");
    ds.FieldByName("PartyGroupID").SetRequired(true);
    HookFields();
  };
}

void TFormPartyMaster::FillCombos() {
  // The lists of the combo boxes.
  cmbPartyGroup->addItem(QString(), QString());
  for (qPartyGroup.First(); !qPartyGroup.Eof(); qPartyGroup.Next())
    cmbPartyGroup->addItem(QString::fromStdString(qPartyGroup.FieldByName("GroupName").AsString()),
                           QString::fromStdString(qPartyGroup.FieldByName("mainID").AsString()));
  // Filled before BindCombo connects any box, so filling writes nothing into a record.
  FillCombo(cmbRegType, qRegType, "Code", "Name");
  FillCombo(cmbState, qState, "mainID", "StateName");
  FillCombo(cmbArea, qArea, "mainID", "AreaName");
  FillCombo(cmbStatus, qStatus, "StatusID", "StatusName");
  // The stored value is the very text shown, so rewording an entry would leave accounts saved with
  // the old wording unmatched.
  auto fixed = [](QComboBox* c, std::initializer_list<const char*> items) {
    for (const char* i : items) c->addItem(i, QString(i));
  };
  // The one list without a blank entry: an account whose country is empty or not listed shows the
  // first, India.
  fixed(cmbCountry, {"India", "Out of India"});
  fixed(cmbRateType, {"", "Nil", "Exempted", "Non-GST", "None"});
  fixed(cmbTaxType, {"", "IGST", "CGST/SGST"});
  fixed(cmbIsTDS, {"", "Yes", "No"});
  fixed(cmbIsTCS, {"", "Yes", "No"});
  fixed(cmbCrAction, {"", "Warning", "Stop"});
  fixed(cmbDrCr, {"", "Dr", "Cr"});

  // The group decides which other boxes are open, so choosing one applies the access at once.
  BindCombo(cmbPartyGroup, qMain, "PartyGroupID", [this] { ApplyGroupAccess(); });
  BindCombo(cmbRegType, qMain, "RegTypeID");
  BindCombo(cmbState, qMain, "StateID");
  BindCombo(cmbArea, qMain, "AreaID");
  BindCombo(cmbCountry, qMain, "Country");
  BindCombo(cmbRateType, qMain, "RateType");
  BindCombo(cmbTaxType, qMain, "TaxType");
  BindCombo(cmbIsTDS, qMain, "IsTDS");
  BindCombo(cmbIsTCS, qMain, "IsTCS");
  BindCombo(cmbStatus, qMain, "StatusID");
  BindCombo(cmbCrAction, qMain, "CrAction");
  // The side belongs to the opening row and not to the account; choosing one may create that row.
  BindCombo(cmbDrCr, qPartyOp, "DrCr");
}

void TFormPartyMaster::BuildPage() {
  // Under the boxes the dated rates, the VAT numbers and the TDS box, each
  // box as wide as what it holds.
  auto* grid = new QGridLayout(cxGroupBox3);
  auto* fields = new QWidget(cxGroupBox3);
  grid->addWidget(fields, 0, 0, 1, 2, Qt::AlignTop | Qt::AlignLeft);
  for (QComboBox** c : {&cmbPartyGroup, &cmbRegType, &cmbArea, &cmbState, &cmbCountry, &cmbRateType, &cmbTaxType,
                        &cmbDrCr, &cmbCrAction, &cmbIsTDS, &cmbIsTCS, &cmbStatus})
    *c = new QComboBox;  // laid out by the declarations: in their typing order
  EditOpening = new QLineEdit;
  // The amount carries no sign, since the side is held in Dr/Cr; hence the range starts at 0, with
  // two decimals.
  EditOpening->setValidator(new QDoubleValidator(0, 1e13, 2, EditOpening));
  EditOpening->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  pageBoxes_ = LayOutFields(fields, qMain, kAccountFields, 2, TFill::Down,
                            {{"cmbPartyGroup", cmbPartyGroup}, {"cmbRegType", cmbRegType}, {"cmbArea", cmbArea},
                             {"cmbState", cmbState}, {"cmbCountry", cmbCountry}, {"cmbRateType", cmbRateType},
                             {"cmbTaxType", cmbTaxType}, {"EditOpening", EditOpening}, {"cmbDrCr", cmbDrCr},
                             {"cmbCrAction", cmbCrAction}});
  // Kept because the caption has to be hidden and shown along with its box in ShowTaxTypeQuestion.
  lblTaxType = pageBoxes_.Caption("cmbTaxType");
  // Pairs the names declared in kAccountFields with the form's members; a box added there needs a
  // line here only if code refers to it.
  for (auto [name, box] : std::initializer_list<std::pair<const char*, TDBEdit**>>{
           {"EditPartyName", &EditPartyName}, {"EditPartyAlias", &EditPartyAlias}, {"EditGSTIN", &EditGSTIN},
           {"EditPAN", &EditPAN}, {"EditLinkID", &EditLinkID}, {"EditAddress1", &EditAddress1},
           {"EditAddress2", &EditAddress2}, {"EditAddress3", &EditAddress3}, {"EditAddress4", &EditAddress4},
           {"EditCityName", &EditCityName}, {"EditPinCode", &EditPinCode}, {"EditPhoneNo", &EditPhoneNo},
           {"EditMobileNo", &EditMobileNo}, {"EditEmailID", &EditEmailID}, {"EditHSNCode", &EditHSNCode},
           {"EditSACCode", &EditSACCode}, {"EditCrLimit", &EditCrLimit}})
    *box = pageBoxes_.Box<TDBEdit>(name);
  // Nine digits at most: 999999999 still fits a 32-bit integer, which ends at 2147483647.
  EditLinkID->setValidator(new QIntValidator(0, 999999999, EditLinkID));
  SetCharCase(EditEmailID, TEditCharCase::ecLowerCase);
  SetPANMask(EditPAN);

  gridEffParty = new QTableView(cxGroupBox3);
  gridEffParty->setObjectName("gridEffParty");
  grid->addWidget(gridEffParty, 1, 0, Qt::AlignTop | Qt::AlignLeft);

  boxVAT = new QGroupBox("VAT Numbers", cxGroupBox3);
  const THeaderBoxes vat = LayOutFields(boxVAT, qMain, kVATFields, 2);
  EditGSTNo = vat.Box<TDBEdit>("EditGSTNo");
  EditCSTNo = vat.Box<TDBEdit>("EditCSTNo");
  grid->addWidget(boxVAT, 2, 0, Qt::AlignTop | Qt::AlignLeft);

  boxTDS = new QGroupBox("TDS/TCS/Interest", cxGroupBox3);
  btnTDSDetail = new QPushButton("TDS Detail");
  // In a dialog a push button may otherwise answer the Enter key, and Enter in a box would open
  // the TDS dialog.
  btnTDSDetail->setAutoDefault(false);
  const THeaderBoxes tds = LayOutFields(boxTDS, qMain, kTDSFields, 2, TFill::Across,
                                        {{"cmbIsTDS", cmbIsTDS}, {"btnTDSDetail", btnTDSDetail},
                                         {"cmbStatus", cmbStatus}, {"cmbIsTCS", cmbIsTCS}});
  for (auto [name, box] : std::initializer_list<std::pair<const char*, TDBEdit**>>{
           {"EditTCSRate", &EditTCSRate}, {"EditDueDays", &EditDueDays}, {"EditPayRate", &EditPayRate},
           {"EditRecRate", &EditRecRate}})
    *box = tds.Box<TDBEdit>(name);
  // Spans two rows, standing beside both the dated rates and the VAT numbers.
  grid->addWidget(boxTDS, 1, 1, 2, 1, Qt::AlignTop | Qt::AlignLeft);
  lblHint = new QLabel(kInsertHint, cxGroupBox3);
  lblHint->setObjectName("lblHint");
  lblHint->setStyleSheet("color: red;");
  lblHint->hide();
  grid->addWidget(lblHint, 3, 0, 1, 2);
  grid->setColumnStretch(2, 1);  // the spare room stays right and below
  grid->setRowStretch(4, 1);
}

// The template check and the import itself are TPartyImport's; this only hands them to the common
// import dialog and reads the list again when that reports true.
void TFormPartyMaster::ImportAccounts() {
  TPartyImport import(*data_, CurrentFirmID);
  if (RunTemplateImport(this, kPartyImportSheet, TPartyImport::TemplateFits,
                        [&import](const TSheetRows& sheet) { return import.Import(sheet); }))
    qMainList.Requery();
}

// The grid is a child widget and outlives the members, which go before the base class deletes the
// children. It is therefore parted from the model first, and the model goes while the dataset it
// reads still exists.
TFormPartyMaster::~TFormPartyMaster() {
  gridEffParty->setModel(nullptr);
  effModel_.reset();
}

// The first entry is blank and stands for a null field. Clearing and refilling changes the current
// index, so once a box is bound the caller must hold refreshing_, or the blank would be written
// into the record.
void TFormPartyMaster::FillCombo(QComboBox* combo, TQuery& list, const char* code, const char* text) {
  combo->clear();
  combo->addItem(QString(), QString());
  for (list.First(); !list.Eof(); list.Next())
    combo->addItem(QString::fromStdString(list.FieldByName(text).AsString()),
                   QString::fromStdString(list.FieldByName(code).AsString()));
}

// Ties a box to a field in both directions: the connection writes the user's choice, and the entry
// added to combos_ shows the record's value. The dataset is captured by reference and must live as
// long as the form.
void TFormPartyMaster::BindCombo(QComboBox* combo, TDataSet& ds, const char* field, std::function<void()> changed) {
  connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, &ds, field, changed](int) {
    // An index set by RefreshCombos is not a choice of the user and must not be written back.
    if (refreshing_ || !ds.Active()) return;
    const std::string value = combo->currentData().toString().toStdString();
    // An account may have no opening row yet: choosing Dr or Cr creates one, going back to blank
    // does not.
    if (&ds == &qPartyOp && ds.IsEmpty()) {
      if (value.empty()) return;
      ds.Append();
    }
    if (ds.IsEmpty()) return;
    // Choosing the value the record already has does not open a browsed record for editing.
    if (Text(ds, field) == value && ds.State() == TDataSetState::dsBrowse) return;
    PutInEdit(ds);
    // Blank is stored as null and not as empty text.
    if (value.empty()) ds.FieldByName(field).Clear();
    else ds.FieldByName(field).SetAsString(value);
    // Runs after the field is written, because ApplyGroupAccess reads the group from the record
    // and not from the box.
    if (changed) changed();
  });
  combos_.emplace_back(combo, [combo, &ds, field] {
    // A code that is not in the list gives -1 and falls back to the first entry.
    const int at = combo->findData(QString::fromStdString(Text(ds, field)));
    combo->setCurrentIndex(at < 0 ? 0 : at);
  });
}

// Setting an index fires the handlers of BindCombo, and a write would bring the observers back
// here; the flag stops both.
void TFormPartyMaster::RefreshCombos() {
  if (refreshing_) return;
  refreshing_ = true;
  for (auto& [combo, show] : combos_) show();
  refreshing_ = false;
}

// 0 means no group chosen, or no record at all; the access rules are asked with that number too.
int TFormPartyMaster::GroupID() {
  const std::string g = Text(qMain, "PartyGroupID");
  return g.empty() ? 0 : std::stoi(g);
}

// Handlers that keep one field in line with another while the record is edited.
void TFormPartyMaster::HookFields() {
  qMain.FieldByName("GSTIN").OnChange = [this](TField& f) {
    const std::string g = f.AsString();
    // The first two characters of a GSTIN are its state code, so "27AAAPL1234C1ZE" looks up "27".
    // With fewer than two characters typed, the state stays as it is.
    if (g.size() >= 2) qMain.FieldByName("StateID").SetAsString(ListIndexOfStateCode(g.substr(0, 2)));
  };
  qMain.FieldByName("Country").OnChange = [this](TField& f) {
    // An account abroad has no Indian state; one chosen before, or filled in for a new account, is
    // dropped.
    if (f.AsString() != "India") qMain.FieldByName("StateID").Clear();
  };
  qMain.FieldByName("StateID").OnChange = [this](TField&) { ShowTaxTypeQuestion(); };
  qMain.FieldByName("GSTRate").OnChange = [this](TField& f) {
    // A rate type such as Nil or Exempted goes with a zero rate only. Where the group closes the
    // rates, ApplyGroupAccess has closed this box and it must stay so.
    if (gridEffParty->isEnabled()) cmbRateType->setEnabled(f.AsFloat() == 0);
  };
  // Shared by the TDS and TCS questions: the deductee status is taken from the PAN only while it
  // is blank, so one chosen by hand is kept.
  auto statusFromPAN = [this](TField& f) {
    if (Text(qMain, "StatusID").empty())
      qMain.FieldByName("StatusID").SetAsString(StatusOfPAN(Text(qMain, "PAN")));
    if (std::string(f.FieldName()) == "IsTDS" && f.AsString() == "Yes")
      QMetaObject::invokeMethod(this, [this] { ShowTDSDetail(); }, Qt::QueuedConnection);
  };
  qMain.FieldByName("IsTDS").OnChange = statusFromPAN;
  qMain.FieldByName("IsTCS").OnChange = statusFromPAN;
}

// Runs at each keystroke and creates the opening row on the first. An emptied box reads as 0.
void TFormPartyMaster::OpeningEdited() {
  const double amount = EditOpening->text().toDouble();
  if (qPartyOp.IsEmpty()) qPartyOp.Append();
  PutInEdit(qPartyOp);
  qPartyOp.FieldByName("Opening").SetAsFloat(amount);
  // Each amount above zero sets the side again from the group, so a different side has to be
  // chosen after the amount is typed. At 0 the side is left alone.
  if (amount > 0) {
    std::string ie;
    if (qPartyGroup.Locate("mainID", {static_cast<long long>(GroupID())})) ie = qPartyGroup.FieldByName("IE").AsString();
    qPartyOp.FieldByName("DrCr").SetAsString(DrCrOfGroupSide(ie));
  }
}

// Opens and closes boxes by the group alone. Callers with further restrictions, such as
// ApplyEditAccess, apply them afterwards, or this would undo them.
void TFormPartyMaster::ApplyGroupAccess() {
  const TPartyFieldAccess a = PartyFieldAccessOf(GroupID());
  SetEnabledAll({EditAddress1, EditAddress2, EditAddress3, EditAddress4, cmbArea, EditCityName, EditPinCode, cmbState,
                 cmbCountry, EditPhoneNo, EditMobileNo, EditEmailID, EditPAN, EditGSTIN},
                a.address);
  cmbRegType->setEnabled(a.regType);
  gridEffParty->setEnabled(a.gstRates);
  cmbRateType->setEnabled(a.gstRates);
  EditHSNCode->setEnabled(a.hsnSac);
  EditSACCode->setEnabled(a.hsnSac);
  // Without a group the TDS box stays as the constructor set it from the firm's options.
  if (GroupID() > 0) boxTDS->setVisible(a.tdsBox);
  // The rate type was opened by the group just above; dated rates on the account close it again.
  if (a.gstRates) ShowRateTypeAccess();
}

// The tax type is asked only for an account in the firm's own state; when the firm has no state it
// is hidden.
void TFormPartyMaster::ShowTaxTypeQuestion() {
  const bool own = !FirmStateID.empty() && Text(qMain, "StateID") == FirmStateID;
  lblTaxType->setVisible(own);
  cmbTaxType->setVisible(own);
}

// Dated rates and a rate type exclude each other: the box is open only while the account has no
// rate row. A grid closed by the group leaves the box as the group set it.
void TFormPartyMaster::ShowRateTypeAccess() {
  if (!gridEffParty->isEnabled()) return;
  cmbRateType->setEnabled(qEffParty.Active() && qEffParty.IsEmpty());
}

// Goes from the widest rule to the narrowest: the group first, then the use of the account, then
// the fixed accounts. Another order would reopen a box already locked.
void TFormPartyMaster::ApplyEditAccess() {
  ApplyGroupAccess();
  const bool fix = Text(qMain, "IsFix") == "1";
  EditPartyName->setEnabled(!fix);
  cmbPartyGroup->setEnabled(true);
  cmbRegType->setEnabled(PartyFieldAccessOf(GroupID()).regType);
  // Under GST an account in use keeps its group, and its registration type once it has one; an
  // empty type can still be filled in.
  if (TaxMode == "GST" && PartyInUse(static_cast<int>(qMain.FieldByName("mainID").AsInteger()))) {
    cmbPartyGroup->setEnabled(false);
    if (!Text(qMain, "RegTypeID").empty()) cmbRegType->setEnabled(false);
  }
  // A fixed account keeps name, group and type whatever was decided above.
  if (fix) {
    cmbPartyGroup->setEnabled(false);
    cmbRegType->setEnabled(false);
  }
  ShowRateTypeAccess();
  ShowTaxTypeQuestion();
}

// The qualifier is needed because the member hides the free function of the same name.
bool TFormPartyMaster::PartyInUse(int partyID) { return tarn::PartyInUse(*data_, partyID); }

void TFormPartyMaster::ShowTDSDetail() {
  // The call may arrive queued, when the record has been closed in the meantime.
  if (!qMain.Active() || qMain.IsEmpty()) return;
  TFormPartyTDS dialog(this, qMain, qSection);
  // A handler set from outside receives the dialog in place of the modal run, so the form can be
  // driven without waiting for a user.
  if (OnTDSDialog) OnTDSDialog(dialog);
  else dialog.ShowModal();
}

void TFormPartyMaster::ActAddExecute() {
  T_FormCustomMasterNew::ActAddExecute();
  ApplyGroupAccess();
  // HSN and SAC stay closed until a group is chosen; ApplyGroupAccess then opens them if the group
  // has them.
  EditHSNCode->setEnabled(false);
  EditSACCode->setEnabled(false);
  // Undoes the locks that a fixed or used account edited before may have left on these boxes.
  SetEnabledAll({cmbPartyGroup, cmbRegType, cmbState, cmbCountry, EditPartyName, cmbRateType}, true);
  lblTaxType->hide();
  cmbTaxType->hide();
  EditOpening->clear();
  EditPartyName->setFocus();
}

void TFormPartyMaster::actEditExecute() {
  // Refused before the inherited edit starts, so no record is opened for an account of a reserved
  // group.
  if (qMainList.Active() && !qMainList.IsEmpty() &&
      IsReservedAccountGroup(static_cast<int>(qMainList.FieldByName("PartyGroupID").AsInteger()))) {
    MessageDlg(kReserveAccountCanNotEdit, TMsgDlgType::mtWarning, mbOK);
    return;
  }
  T_FormCustomMasterNew::actEditExecute();
  // The locks are set only once the page is really showing, as they read the record opened for it.
  if (ProcessTabShowing()) ApplyEditAccess();
}

void TFormPartyMaster::qMainAfterScroll() {
  T_FormCustomMasterNew::qMainAfterScroll();
  ShowOpening();
}

// Shows the stored amount in its format, or nothing when there is no row or no amount.
void TFormPartyMaster::ShowOpening() {
  TField* opening = qPartyOp.Active() && !qPartyOp.IsEmpty() ? qPartyOp.FindField("Opening") : nullptr;
  const QString text = opening && !opening->IsNull() ? QString::fromStdString(opening->DisplayText()) : QString();
  // Setting equal text again would still move the cursor, so it is skipped.
  if (EditOpening->text() != text) EditOpening->setText(text);
}

void TFormPartyMaster::actDeleteExecute() {
  if (!qMainList.Active() || qMainList.IsEmpty()) return;
  // The reason is sought before the inherited delete runs; an empty text means the account may go.
  const std::string refusal = PartyDeleteRefusal(*data_, static_cast<int>(qMainList.FieldByName("mainID").AsInteger()));
  if (!refusal.empty()) {
    MessageDlg(refusal, TMsgDlgType::mtWarning, mbOK);
    return;
  }
  T_FormCustomMasterNew::actDeleteExecute();
}

void TFormPartyMaster::qMainBeforeDelete() {
  // The account's opening rows go with it: they would name an account that no longer exists.
  data_->Execute("DELETE FROM mst_PartyOp WHERE PartyID = :id", {{":id", qMain.FieldByName("mainID").Value()}});
  // The dated rates name their account in ParentID, the opening rows in PartyID.
  data_->Execute("DELETE FROM mst_EffParty WHERE ParentID = :id", {{":id", qMain.FieldByName("mainID").Value()}});
}

// Finishes the pending rate row, has everything checked together, and only then sets the derived
// rate and lets the inherited step follow.
void TFormPartyMaster::qMainBeforePost() {
  // A rate row still being inserted is posted so that the loop below counts it; one without a date
  // is dropped.
  if (qEffParty.State() == TDataSetState::dsInsert) {
    if (qEffParty.FieldByName("WEF").IsNull()) qEffParty.Cancel();
    else qEffParty.Post();
  }
  TPartySaveInput in;
  // 0 tells the checks that the account is not in the table yet.
  in.mainID = qMain.State() == TDataSetState::dsInsert ? 0 : static_cast<int>(qMain.FieldByName("mainID").AsInteger());
  in.firmID = CurrentFirmID;
  in.partyName = Text(qMain, "PartyName");
  // Passes on whether the user could choose the type at all, since the box is closed for some
  // groups and locked accounts.
  in.regTypeOpen = cmbRegType->isEnabled();
  in.regTypeID = Text(qMain, "RegTypeID");
  in.gstin = Text(qMain, "GSTIN");
  in.stateID = Text(qMain, "StateID");
  in.pan = Text(qMain, "PAN");
  in.isTDS = Text(qMain, "IsTDS");
  in.statusID = Text(qMain, "StatusID");
  in.sectionID = Text(qMain, "SectionID");
  in.tRateType = Text(qMain, "T_RateType");
  if (qPartyOp.Active() && !qPartyOp.IsEmpty()) {
    in.opening = qPartyOp.FieldByName("Opening").AsFloat();
    in.drCr = Text(qPartyOp, "DrCr");
  }
  if (qEffParty.Active()) {
    // The loop moves the grid's current row, so the place is kept and restored, provided the row
    // still exists.
    const TBookmark at = qEffParty.GetBookmark();
    for (qEffParty.First(); !qEffParty.Eof(); qEffParty.Next())
      in.rates.push_back({qEffParty.FieldByName("WEF").AsDate(), qEffParty.FieldByName("GSTRate").AsFloat()});
    if (qEffParty.BookmarkValid(at)) qEffParty.GotoBookmark(at);
  }
  const std::string refusal = CheckPartyBeforeSave(*data_, in);
  if (!refusal.empty()) StopWithMessage(refusal);
  // The account's own rate is always derived from the dated rows here, so a value put into it by
  // other means does not outlast a save.
  qMain.FieldByName("GSTRate").SetAsFloat(CurrentGSTRate(in.rates));
  // An opening row without an amount is not written.
  if (qPartyOp.Active() && !qPartyOp.IsEmpty() && qPartyOp.FieldByName("Opening").IsNull() &&
      qPartyOp.State() == TDataSetState::dsInsert)
    qPartyOp.Cancel();
  T_FormCustomMasterNew::qMainBeforePost();
}

std::vector<TDataSet*> TFormPartyMaster::SavedDataSets() { return T_FormCustomMasterNew::SavedDataSets(); }

bool TFormPartyMaster::FormKeyDown(QKeyEvent* key) {
  if (key->type() == QEvent::KeyPress && key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier &&
      focusWidget() == cmbArea && ProcessTabShowing()) {
    RunFormOnMain("TFormAreaMaster");
    const std::string keep = Text(qMain, "AreaID");
    qArea.Requery();
    // Refilling passes through the blank entry, which would otherwise clear the account's area.
    // RefreshCombos then selects the area again by its number, now with those just added in the
    // list.
    refreshing_ = true;
    FillCombo(cmbArea, qArea, "mainID", "AreaName");
    refreshing_ = false;
    RefreshCombos();
    (void)keep;
    return true;
  }
  if ((key->key() == Qt::Key_F1 || key->key() == Qt::Key_F2) && key->modifiers() == Qt::NoModifier) {
    // The codes go into the record being edited, so a page with a record is needed; elsewhere the
    // keys are still consumed and do nothing.
    if (ProcessTabShowing() && qMain.Active() && !qMain.IsEmpty())
      PickCodeIntoRecord(this, key->key() == Qt::Key_F1, qMain, qEffParty,
                         QDate::fromString(kFirstRateDate, Qt::ISODate), OnPickList);
    return true;
  }
  return T_FormCustomMasterNew::FormKeyDown(key);
}

// Entering the empty grid offers a first row; with rates present nothing is added until Down is
// pressed on the last one.
void TFormPartyMaster::EffPartyEntered() {
  if (!qEffParty.Active() || !qEffParty.IsEmpty()) return;
  AppendEffPartyRow();
}

void TFormPartyMaster::AppendEffPartyRow() {
  // Only one untouched row is offered at a time, so pressing Down repeatedly does not pile up
  // empty rates.
  if (!qMain.Active() || qMain.IsEmpty() || effRowUntouched_) return;
  // A new rate row is dated from the start of GST until the user types another date.
  qEffParty.Append();
  // The date comes from OnNewRecord. The row is posted at once so that the grid can show it and a
  // cell can be chosen.
  qEffParty.FieldByName("GSTRate").SetAsFloat(0);
  qEffParty.Post();
  effRowUntouched_ = true;
  // Puts the cursor on the rate of the new row: with three rows now present, that is row 3 - 1 =
  // 2, counted from 0.
  gridEffParty->setCurrentIndex(
      effModel_->index(qEffParty.RecordCount() - 1, static_cast<int>(qEffParty.FieldByName("GSTRate").Index())));
}

void TFormPartyMaster::EffPartyLeft() {
  // An offered row nobody typed into is not kept.
  if (!effRowUntouched_) return;
  effRowUntouched_ = false;
  if (qEffParty.Active() && !qEffParty.IsEmpty()) {
    // The offered row was appended, so it is the last one.
    qEffParty.Last();
    qEffParty.Delete();
  }
  ShowRateTypeAccess();
}

void TFormPartyMaster::DeleteEffPartyRow() {
  if (!qEffParty.Active() || qEffParty.IsEmpty()) return;
  const QModelIndex at = gridEffParty->currentIndex();
  // The grid's current row and the dataset's record can differ; they are brought together first,
  // or another rate would be deleted.
  if (at.isValid()) qEffParty.MoveBy(at.row() - (qEffParty.RecNo() - 1));
  qEffParty.Delete();
  // With the last rate gone the rate type opens again and starts blank. A browsed record is not
  // open for writing and is left alone.
  if (qEffParty.IsEmpty() && qMain.State() != TDataSetState::dsBrowse) qMain.FieldByName("RateType").Clear();
  ShowRateTypeAccess();
}

bool TFormPartyMaster::eventFilter(QObject* watched, QEvent* event) {
  if (watched == gridEffParty) {
    // Coming back from a cell editor also gives the grid the focus; EffPartyEntered then does
    // nothing, as a row exists by that time.
    if (event->type() == QEvent::FocusIn) EffPartyEntered();
    else if (event->type() == QEvent::FocusOut)
      // Judged once the focus has landed: a cell editor opening inside the grid is not leaving it.
      QMetaObject::invokeMethod(this, [this] {
        QWidget* now = QApplication::focusWidget();
        if (now != gridEffParty && !gridEffParty->isAncestorOf(now)) EffPartyLeft();
      }, Qt::QueuedConnection);
    else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
             gridEffParty->currentIndex().row() == qEffParty.RecordCount() - 1) {
      // Down on the last row adds one. In an empty grid the current row is -1 and the count less
      // one is -1 as well, so it works there too.
      AppendEffPartyRow();
      return true;
    }
    else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
             static_cast<QKeyEvent*>(event)->modifiers() == Qt::ControlModifier) {
      DeleteEffPartyRow();
      return true;
    }
    return T_FormCustomMasterNew::eventFilter(watched, event);
  }
  if (auto* combo = qobject_cast<QComboBox*>(watched)) {
    if (event->type() == QEvent::FocusIn) lblHint->show();
    else if (event->type() == QEvent::FocusOut && combo == cmbPartyGroup) lblHint->hide();
  }
  return T_FormCustomMasterNew::eventFilter(watched, event);
}

void RegisterPartyMasterRunner() {
  RegisterFormRunner("TFormPartyMaster", [](QWidget* owner, const TLaunchArgs&) {
    TFormPartyMaster form(owner);
    FormPartyMaster = &form;
    // Declared after the form and so destroyed before it: the pointer is null again before the
    // form goes, even when ShowModal ends with an exception.
    struct TClear {
      ~TClear() { FormPartyMaster = nullptr; }
    } clear;
    form.ShowModal();
  });
}

}  // namespace tarn
