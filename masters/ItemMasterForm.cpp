/*
 * Runs the entry screen for items and services: a list of the firm's items and a page that edits
 * one of them together with its dated GST rates and its opening stock for the year. The
 * constructor sets up the queries, builds the page, opens the lookups and then connects the
 * events, in that order. Text boxes are bound to qMain by the field tables, while combos write
 * through BindCombo and are read back by RefreshCombos whenever qMain reports a change. The
 * opening boxes are bound to no dataset: openingTyped_ records that the user typed in them, and
 * qMainAfterPost then writes their row. Saving runs through qMainBeforePost, which settles the
 * rate rows, checks the item and derives its GST rate, and then qMainAfterPost.
 */
#include "masters/ItemMasterForm.h"

#include <QApplication>

#include <QHBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "framework/FormRegistry.h"
#include "framework/GlobalVarUnit.h"
#include "framework/GridColumns.h"
#include "framework/HeaderFields.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "masters/GridDelegates.h"
#include "masters/HSNHelpForm.h"
#include "masters/ItemAcDefineForm.h"
#include "masters/ItemImport.h"
#include "masters/ItemMasterRules.h"
#include "masters/ItemMasterSetupForm.h"
#include "masters/MasterImportDialogs.h"
#include "masters/SACHelpForm.h"
#include "platform/Messages.h"

namespace tarn {

// Points at the open form while RegisterItemMasterRunner shows it and is null the rest of the
// time, including while the form's constructor runs. It does not own the form.
TFormItemMaster* FormItemMaster = nullptr;

namespace {

const char* const kInsertHint = "Press 'INSERT' for add/edit/delete record(s)";

// The item's page, group by group; the choices are the form's own boxes.
const THeaderField kBasicFields[] = {
    {.name = "EditItemName", .caption = "Item/Service Name", .field = "ItemName", .width = TWidth::Line,
     .maxLength = 50, .span = 2},
    {.name = "EditHSNCode", .caption = "HSN Code", .field = "HSNCode", .width = TWidth::Number, .maxLength = 8},
    {.name = "lblHSNHelp", .box = TBox::Own, .at = TAt::Beside},
    {.name = "cmbItemGroup", .caption = "Item/Service Group", .box = TBox::Own, .width = TWidth::Choice},
    {.name = "EditSACCode", .caption = "SAC Code", .field = "SACCode", .width = TWidth::Number, .maxLength = 8},
    {.name = "lblSACHelp", .box = TBox::Own, .at = TAt::Beside},
    {.name = "cmbItemType", .caption = "Item/Service Type", .box = TBox::Own, .width = TWidth::Choice},
    {.name = "EditItemCode", .caption = "Item/Service Code", .field = "ItemCode", .width = TWidth::Number,
     .maxLength = 16},
    {.name = "EditBrand", .caption = "Brand/Company", .field = "Brand", .width = TWidth::Choice, .maxLength = 30},
    {.name = "EditItemAlias", .caption = "Item Alias", .field = "ItemAlias", .width = TWidth::Choice, .maxLength = 30},
    {.name = "cmbRiceGrp", .caption = "Rice Group", .box = TBox::Own, .width = TWidth::Short},
    {.name = "lblDescription", .box = TBox::Own, .at = TAt::OwnRow},
};
// Cess and VAT rates are tax rates: the screen's shape of a rate.
const THeaderField kRateFields[] = {
    {.name = "cmbComRate", .caption = "Composition GST Rate", .box = TBox::Own, .width = TWidth::Rate},
    {.name = "cmbRateType", .caption = "Rate Type", .box = TBox::Own, .width = TWidth::Short},
    {.name = "EditCessRate", .caption = "Rate: Cess", .field = "CessRate", .width = TWidth::Rate, .format = kTaxRate},
    {.name = "EditACessRate", .caption = "Addl.Cess", .field = "ACessRate", .width = TWidth::Rate, .format = kTaxRate},
    {.name = "EditVATRate", .caption = "VAT (%)", .field = "VATRate", .width = TWidth::Rate, .format = kTaxRate},
    {.name = "EditAVATRate", .caption = "A.VAT (%)", .field = "AVATRate", .width = TWidth::Rate, .format = kTaxRate},
};
// Each unit is held twice: as free text of at most 5 characters in SaleUnit1 or PurcUnit1, and as
// a key into mst_Unit chosen in the combo beside it. Entries marked TBox::Own get their widget
// from BuildPage, which passes it under the same name, so a name changed here has to change there
// too.
const THeaderField kUnitFields[] = {
    {.name = "EditSaleUnit1", .caption = "Sale Unit (In Bill)", .field = "SaleUnit1", .width = TWidth::Code,
     .maxLength = 5},
    {.name = "cmbSUnit", .caption = "(In eFiling)", .box = TBox::Own, .width = TWidth::Choice},
    {.name = "EditPurcUnit1", .caption = "Purchase (In Bill)", .field = "PurcUnit1", .width = TWidth::Code,
     .maxLength = 5},
    {.name = "cmbPUnit", .caption = "(In eFiling)", .box = TBox::Own, .width = TWidth::Choice},
    {.name = "EditSaleRate", .caption = "Rate (Sales)", .field = "SaleRate", .width = TWidth::Amount, .format = kRate},
    {.name = "EditRatePer", .caption = "Per", .field = "RatePer", .width = TWidth::Quantity, .format = kQuantity},
    {.name = "lblPerQuantity", .box = TBox::Own, .at = TAt::Beside},
    {.name = "EditPurcRate", .caption = "(Purchase)", .field = "PurcRate", .width = TWidth::Amount, .format = kRate},
    {.name = "EditMRP", .caption = "MRP", .field = "MRP", .width = TWidth::Amount, .format = kRate},
    {.name = "cmbItemDesi", .caption = "Decimal (in qty.)", .box = TBox::Own, .width = TWidth::Code},
    {.name = "EditTotalFoot", .caption = "Total Foot per sheet", .field = "TotalFoot", .width = TWidth::Quantity},
};
// EditOpening and EditOpAmount carry no field because their figures live in mst_ItemOp, one row
// per item and year, and not in the item's own record. ShowOpening fills them and qMainAfterPost
// stores them.
const THeaderField kSettingFields[] = {
    {.name = "EditStkFac", .caption = "Stock Conversion Factor", .field = "Stk_Fac", .width = TWidth::Quantity,
     .format = kQuantity},
    {.name = "lblStockNote", .box = TBox::Own, .at = TAt::OwnRow},
    {.name = "cmbIsAccount", .caption = "Stock Require ?", .box = TBox::Own, .width = TWidth::Code},
    {.name = "cmbIsMemo", .caption = "Item Description Require in Sales/Job ?", .box = TBox::Own,
     .width = TWidth::Code},
    {.name = "cmbExtraFields", .caption = "Extra fields setup ?", .box = TBox::Own, .width = TWidth::Code},
    {.name = "cmbIsTCS", .caption = "TCS ?", .box = TBox::Own, .width = TWidth::Code},
    {.name = "cmbSection", .caption = "Section", .box = TBox::Own, .width = TWidth::Choice, .at = TAt::Beside},
    {.name = "cmbIsAcDefine", .caption = "Define Sales/Purchase/Jobwork/Services A/c. ?", .box = TBox::Own,
     .width = TWidth::Code},
    {.name = "EditOpening", .caption = "Opening Qty.", .box = TBox::Own, .width = TWidth::Quantity},
    {.name = "EditOpAmount", .caption = "Amt.", .box = TBox::Own, .width = TWidth::Amount, .at = TAt::Beside},
};

// The list; "GST %" is carried but not shown.
const TColumnDef kListColumns[] = {
    {.field = "ItemName", .caption = "Item/Service Name", .width = TWidth::Description},
    {.field = "ItemCode", .caption = "Item Code"},
    {.field = "HSNCode", .caption = "HSN Code"},
    {.field = "SACCode", .caption = "SAC Code"},
    {.field = "GSTRate", .caption = "GST %", .format = kTaxRate, .hidden = true},
    {.field = "MRP", .caption = "MRP", .format = kRate},
    {.field = "SaleRate", .caption = "Sales Rate", .format = kRate},
    {.field = "PurcRate", .caption = "Purchase Rate", .format = kRate},
    {.field = "SaleUnit", .caption = "Sale Unit"},
    {.field = "PurcUnit", .caption = "Purchase Unit"},
    {.field = "ItemAlias", .caption = "Item Alias"},
    {.field = "ItemGroup", .caption = "Item Group"},
    {.field = "Brand", .caption = "Brand"},
};


// The explicit std::string makes the value hold text, so SameValue compares it as text.
TValue Text(const char* s) { return TValue{std::string(s)}; }

// The caption doubles as the stored value. An empty caption becomes a null value, so choosing the
// blank entry clears the field instead of storing empty text: {"", "Nil"} gives a null entry and
// the text "Nil".
std::vector<std::pair<QString, TValue>> Fixed(std::initializer_list<const char*> texts) {
  std::vector<std::pair<QString, TValue>> out;
  for (const char* t : texts) out.emplace_back(QString::fromUtf8(t), *t ? Text(t) : TValue{});
  return out;
}

// The caption is the plain number, so 5 shows as "5". FillChoices later turns the value into text
// as well, and the combo hands text back to the field.
std::vector<std::pair<QString, TValue>> Numbers(std::initializer_list<double> values) {
  std::vector<std::pair<QString, TValue>> out;
  for (double v : values) out.emplace_back(QString::number(v), TValue{v});
  return out;
}

// Null equals nothing but null, so an unset field does not match a choice of 0. When either side
// is text both are compared as text, which is the usual case here because combo entries hold text;
// two numbers are compared as numbers.
bool SameValue(const TValue& a, const TValue& b) {
  if (std::holds_alternative<std::monostate>(a) || std::holds_alternative<std::monostate>(b))
    return std::holds_alternative<std::monostate>(a) && std::holds_alternative<std::monostate>(b);
  if (std::holds_alternative<std::string>(a) || std::holds_alternative<std::string>(b))
    return ValueToString(a) == ValueToString(b);
  return ValueToDouble(a) == ValueToDouble(b);
}

bool Editing(TDataSet& ds) { return ds.State() == TDataSetState::dsEdit || ds.State() == TDataSetState::dsInsert; }

}  // namespace

// The order matters. The queries must have their SQL before the page binds boxes to qMain, and the
// lookups must be open before RefreshCombos can fill the combos from them. The observer and the
// edit signals are connected last, so opening the form does not set them off.
TFormItemMaster::TFormItemMaster(QWidget* owner) : T_FormCustomMasterNew(owner) {
  setObjectName("FormItemMaster");
  setWindowTitle("Item Master");
  SetUpQueries();
  BuildPage();

  // Opening the form, in the order the lists depend on each other.
  ActImport = new QAction("&Import", this);
  addAction(ActImport);
  btnImport = AddListBarButton(cxGroupBox1, ActImport, "btnImport");
  connect(ActImport, &QAction::triggered, this, [this] { ImportItems(); });

  FormCreate();
  qItemGroup.Open();
  qUnit.Open();
  qSection.Open();
  // hsnEdit_ decides how the codes are entered for the whole life of the form. When true the HSN
  // and SAC boxes accept typing and ApplyTypeRule leaves them alone. When false they are
  // read-only, follow the item type, and are filled from the pick lists.
  hsnEdit_ = FirmEditsHSN(MainConnections().Conn, CurrentFirmID);
  EditHSNCode->setReadOnly(!hsnEdit_);
  EditSACCode->setReadOnly(!hsnEdit_);
  rateBoxes_.SetShown("cmbComRate", IsCompositionFirm);
  boxes_.SetShown("cmbRiceGrp", IsRiceMill);
  const bool vat = TaxMode == "VAT" || IsVatOnNonGST;
  for (const char* box : {"EditVATRate", "EditAVATRate"}) rateBoxes_.SetShown(box, vat);
  unitBoxes_.SetShown("EditTotalFoot", IsPlywood);
  settingBoxes_.SetShown("cmbIsTCS", IsTCSRequired);
  settingBoxes_.SetShown("cmbSection", IsTCSRequired);
  RegisterDetailDataSet(qEffItem);
  ReopenDetail(qEffItem);
  // A null ParentID matches no row in SQL, so the opening query starts open but empty.
  // qMainAfterScroll gives it the real item.
  qItemOp.SetParam("ParentID", TValue{});
  qItemOp.Open();
  RefreshCombos();

  effModel_ = std::make_unique<TEditableDataSetModel>(qEffItem);
  gridEffItem->setModel(effModel_.get());
  SetUpDatedRatesGrid(gridEffItem, ItemGSTRateList());
  // The rate type may be chosen just while there are no dated rates, so each change in the number
  // of rows has to judge the combo again.
  qEffItem.AfterPost = [this](TDataSet&) { ShowRateTypeAccess(); };
  qEffItem.AfterDelete = [this](TDataSet&) { ShowRateTypeAccess(); };
  gridEffItem->installEventFilter(this);
  SetUpGrid(cxGridList, kListColumns);

  // RefreshCombos can itself cause notifications while it fills the combos; its refreshing_ flag
  // stops it from calling itself again.
  qMain.AddObserver([this] { RefreshCombos(); });
  // textEdited fires for the user's typing but not for setText, so filling the boxes in
  // ShowOpening does not count as an entry. Using textChanged here would mark every shown opening
  // as typed and rewrite it on the next save.
  connect(EditOpening, &QLineEdit::textEdited, this, [this] { openingTyped_ = true; qDetailBefore_Delete_Edit_Insert(); });
  connect(EditOpAmount, &QLineEdit::textEdited, this, [this] { openingTyped_ = true; qDetailBefore_Delete_Edit_Insert(); });
  // Left, a typed opening shows as the list shows it; an empty box or a
  // text that is no number stays as it is, for the save to judge.
  for (const auto& shown : {std::pair{EditOpening, kQuantity}, std::pair{EditOpAmount, kMoney}})
    connect(shown.first, &QLineEdit::editingFinished, this, [box = shown.first, format = shown.second] {
      bool number = false;
      const double value = box->text().trimmed().toDouble(&number);
      // The save reads the text of the box, so a figure reformatted here is stored as it is shown.
      // setText leaves openingTyped_ as it was.
      if (number) box->setText(QString::fromStdString(DisplayFigure(value, format)));
    });
  // activated reports a choice made by the user, so setting the combo back to "No" in code does
  // not open the setup again.
  connect(cmbExtraFields, QOverload<int>::of(&QComboBox::activated), this, [this] {
    if (cmbExtraFields->currentText() == "Yes") RunExtraFieldsSetup();
  });
  // These four widgets and the rates grid send their events through eventFilter, which depends on
  // the filter being installed here.
  EditHSNCode->installEventFilter(this);
  EditSACCode->installEventFilter(this);
  cmbIsAcDefine->installEventFilter(this);
  cmbItemGroup->installEventFilter(this);
}

// Gives every dataset its connection, SQL and defaults without opening it. The :ParentID of the
// rates and the opening stays unset here, because it depends on the item the user stands on.
void TFormItemMaster::SetUpQueries() {
  TConnection& data = MainConnections().Conn_Data;
  // The LEFT JOIN keeps items without a group in the list, with an empty ItemGroup. An inner join
  // would hide them.
  qMainList.SetSQL(
      "SELECT i.*, ig.Description as ItemGroup FROM mst_Item i LEFT JOIN mst_ItemGroup ig ON ig.mainID=i.ItemGroupID "
      "WHERE i.FirmID=:FirmID ORDER BY i.ItemName");
  qMainList.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  qMain.SetSQL("SELECT * FROM mst_Item WHERE mainID = :mainID");
  qMain.SetUpdateTable("mst_Item");
  for (TQuery* q : {&qItemGroup, &qUnit, &qEffItem, &qItemOp}) q->SetConnection(&data);
  // Sections come from the library database; the other lookups belong to the firm's data.
  qSection.SetConnection(&MainConnections().Conn_Lib);
  qItemGroup.SetSQL("SELECT mainID, Description FROM mst_ItemGroup WHERE FirmID=:FirmID ORDER BY Description");
  qItemGroup.SetParam("FirmID", TValue{static_cast<long long>(CurrentFirmID)});
  qUnit.SetSQL("SELECT mainID, UnitName FROM mst_Unit ORDER BY UnitName");
  qSection.SetSQL("SELECT SectionID, SectionName, SectionCode FROM lib_Section WHERE Type='C' ORDER BY SectionName");
  // Rows come in the order of their mainID, not by date, so code that needs the latest rate has to
  // look at WEF and not at the row's position.
  qEffItem.SetSQL("SELECT * FROM mst_EffItem WHERE ParentID = :ParentID ORDER BY mainID");
  qEffItem.SetUpdateTable("mst_EffItem");
  // The year is fixed when the form is built, and ParentID changes with each item.
  qItemOp.SetSQL("SELECT * FROM mst_ItemOp WHERE ItemID = :ParentID AND FinYearID=:FinYearID");
  qItemOp.SetParam("FinYearID", TValue{static_cast<long long>(CurrentFinYearID)});
  for (TQuery* q : {&qItemGroup, &qUnit}) q->SetUpdateMode(TUpdateMode::umMemoryOnly);
  // The boxes' and grids' formats come with their declarations above.
  qItemOp.SetDisplayFormat("Opening", PictureOf(kQuantity));
  // ShowOpening reads these figures through DisplayText, so the formats set here are what the
  // unbound boxes show.
  qItemOp.SetDisplayFormat("OpAmount", PictureOf(kMoney));
  qSection.SetUpdateMode(TUpdateMode::umMemoryOnly);

  // Defaults for a new item, set before the user sees it. IsTCS gets none, which is why
  // ActAddExecute starts with the section combo disabled.
  qMain.OnNewRecord = [](TDataSet& ds) {
    ds.FieldByName("FirmID").SetAsInteger(CurrentFirmID);
    for (const char* f : {"ExMasYN1", "ExMasYN2", "ExMasYN3", "ExMasYN4", "ExDateYN1", "ExDateYN2", "ExOthYN1",
                          "ExOthYN2", "ExOthYN3", "ExOthYN4"})
      ds.FieldByName(f).SetAsString("No");
    // A placeholder until the save: qMainBeforePost replaces it with the rate worked out from the
    // dated rows.
    ds.FieldByName("GSTRate").SetAsFloat(0);
    ds.FieldByName("ItemTypeID").SetAsString("Goods");
    ds.FieldByName("IsSelect").SetAsInteger(0);
    ds.FieldByName("IsAccount").SetAsString("Yes");
    ds.FieldByName("IsMemo").SetAsString("No");
    // A factor of 1 keeps stock equal to purchase under the rule printed on the page, Stock =
    // Conversion Factor x Purchase: 10 purchased make 10 in stock, where a factor of 0 would make
    // none.
    for (const char* f : {"Stk_Fac", "SRate_Fac", "PRate_Fac"}) ds.FieldByName(f).SetAsFloat(1);
    // Null selects the blank entry of cmbItemDesi, which differs from an explicit "0" decimals.
    ds.FieldByName("ItemDesi").Clear();
  };
  qEffItem.OnNewRecord = [this](TDataSet& ds) {
    // The first dated rate starts on the day GST began; later ones are dated by the user.
    if (ds.RecordCount() == 0) ds.FieldByName("WEF").SetAsDate(FirstGSTDate());
    (void)this;
  };
}

// Every group follows the same order: make the form's own widgets, then hand them by name to
// LayOutFields along with the field table. The combos without fixed choices start empty and are
// filled by RefreshCombos once the lookups are open.
void TFormItemMaster::BuildPage() {
  // The page: the item's names and codes with its units and rates on the
  // left, its tax rates and settings on the right, each box as wide as it holds.
  // The form's own boxes are made without a parent: laid out, they join the
  // window's typing order where their declarations stand.
  auto* page = new QGridLayout(cxGroupBox3);
  lblHSNHelp = new QLabel("< F1 = HSN Help >");
  lblSACHelp = new QLabel("< F2 = SAC Help >");
  lblDescription = new QLabel;
  lblDescription->setObjectName("lblDescription");
  lblDescription->setWordWrap(true);
  cmbItemGroup = BindCombo("cmbItemGroup", "ItemGroupID", {});
  // A new type changes which codes are allowed, so the rule runs right after BindCombo has written
  // ItemTypeID. Passing true marks it as the user's change and not just a record being shown.
  cmbItemType = BindCombo("cmbItemType", "ItemTypeID", Fixed({"Goods", "Services", "Jobwork", "Service with Goods"}),
                          [this] { ApplyTypeRule(true); });
  cmbRiceGrp = BindCombo("cmbRiceGrp", "RiceGrp", Fixed({"Paddy", "Rice", "Broken", "Bran", "Param", "Other"}));
  auto* basic = new QGroupBox("Basic Details....", cxGroupBox3);
  boxes_ = LayOutFields(basic, qMain, kBasicFields, 2, TFill::Across,
                        {{"lblHSNHelp", lblHSNHelp}, {"lblSACHelp", lblSACHelp}, {"cmbItemGroup", cmbItemGroup},
                         {"cmbItemType", cmbItemType}, {"cmbRiceGrp", cmbRiceGrp}, {"lblDescription", lblDescription}});
  page->addWidget(basic, 0, 0);

  // Rates: the dated GST rates beside the other rates.
  auto* rates = new QGroupBox("Rate Details....", cxGroupBox3);
  auto* rl = new QHBoxLayout(rates);
  gridEffItem = new QTableView(rates);
  gridEffItem->setObjectName("gridEffItem");
  auto* rateBoxes = new QWidget(rates);
  cmbComRate = BindCombo("cmbComRate", "Com_Rate", Numbers({0, 1, 2, 5, 6}));
  cmbRateType = BindCombo("cmbRateType", "RateType", Fixed({"", "Nil", "Exempted", "Non-GST"}));
  rateBoxes_ = LayOutFields(rateBoxes, qMain, kRateFields, 1, TFill::Across,
                            {{"cmbComRate", cmbComRate}, {"cmbRateType", cmbRateType}});
  rl->addWidget(gridEffItem, 0, Qt::AlignTop);
  rl->addWidget(rateBoxes, 0, Qt::AlignTop);
  rl->addStretch(1);
  page->addWidget(rates, 0, 1);

  // Units and rates.
  auto* units = new QGroupBox("Unit of Measurement (UOM)/Rate....", cxGroupBox3);
  cmbSUnit = BindCombo("cmbSUnit", "SUnitID", {});
  cmbPUnit = BindCombo("cmbPUnit", "PUnitID", {});
  cmbItemDesi = BindCombo("cmbItemDesi", "ItemDesi", Fixed({"0", "1", "2", "3", ""}));
  unitBoxes_ = LayOutFields(units, qMain, kUnitFields, 2, TFill::Across,
                            {{"cmbSUnit", cmbSUnit}, {"cmbPUnit", cmbPUnit}, {"cmbItemDesi", cmbItemDesi},
                             {"lblPerQuantity", new QLabel("Quantity")}});
  page->addWidget(units, 1, 0);

  // Stock conversion, settings and the opening stock.
  auto* settings = new QGroupBox("Settings...", cxGroupBox3);
  cmbIsAccount = BindCombo("cmbIsAccount", "IsAccount", Fixed({"Yes", "No"}));
  cmbIsMemo = BindCombo("cmbIsMemo", "IsMemo", Fixed({"Yes", "No"}));
  // Made without BindCombo because it stores nothing: choosing "Yes" opens the setup dialog, and
  // index 1, "No", is its resting state.
  cmbExtraFields = new QComboBox;
  cmbExtraFields->setObjectName("cmbExtraFields");
  cmbExtraFields->addItems({"Yes", "No"});
  cmbExtraFields->setCurrentIndex(1);
  // The callback reads the field and not the combo, which works because BindCombo writes the field
  // first. cmbSection is created on a later line, yet it exists by the time a user can make a
  // choice.
  cmbIsTCS = BindCombo("cmbIsTCS", "IsTCS", Fixed({"Yes", "No"}),
                       [this] { cmbSection->setEnabled(qMain.FieldByName("IsTCS").AsString() == "Yes"); });
  cmbSection = BindCombo("cmbSection", "SectionID", {});
  cmbIsAcDefine = BindCombo("cmbIsAcDefine", "IsAcDefine", Fixed({"Yes", "No"}));
  EditOpening = new QLineEdit;
  EditOpAmount = new QLineEdit;
  for (QLineEdit* e : {EditOpening, EditOpAmount}) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  settingBoxes_ = LayOutFields(settings, qMain, kSettingFields, 1, TFill::Across,
                               {{"lblStockNote", new QLabel("(Stock = Conversion Factor x Purchase)")},
                                {"cmbIsAccount", cmbIsAccount}, {"cmbIsMemo", cmbIsMemo},
                                {"cmbExtraFields", cmbExtraFields}, {"cmbIsTCS", cmbIsTCS}, {"cmbSection", cmbSection},
                                {"cmbIsAcDefine", cmbIsAcDefine}, {"EditOpening", EditOpening},
                                {"EditOpAmount", EditOpAmount}});
  // Has to wait until all four groups are laid out, since it looks up boxes in each of them.
  TakeBoxes();
  page->addWidget(settings, 1, 1);
  lblHint = new QLabel(kInsertHint, cxGroupBox3);
  lblHint->setStyleSheet("color: red;");
  lblHint->hide();
  page->addWidget(lblHint, 2, 0, 1, 2);
  // The groups keep to their contents: the spare room stays right and below.
  for (int column : {0, 1}) page->setColumnStretch(column, 0);
  page->setColumnStretch(2, 1);
  page->setRowStretch(3, 1);
  for (QGroupBox* g : {basic, rates, units, settings}) page->setAlignment(g, Qt::AlignTop);
}

// The model is a member and goes before the base class deletes the child widgets, so the grid must
// let go of it first.
TFormItemMaster::~TFormItemMaster() { gridEffItem->setModel(nullptr); }

// Ties a combo to a field of qMain in one direction: a choice by the user goes into the field. The
// other direction goes through combos_, where the pair is kept for RefreshCombos. The optional
// callback runs after the field holds the new value.
QComboBox* TFormItemMaster::BindCombo(const char* name, const char* field, TChoices choices,
                                      std::function<void()> changed) {
  auto* combo = new QComboBox;  // laid out on the page by its declaration
  combo->setObjectName(name);
  FillChoices(combo, choices);
  combos_.emplace_back(combo, field);
  const std::string f = field;
  connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, combo, f, changed](int index) {
    // Without a current record there is nothing to write to, and a choice made while the combos
    // are being refreshed is not the user's.
    if (refreshing_ || !qMain.Active() || qMain.IsEmpty()) return;
    // Just a browsed record needs Edit. A record being inserted or edited already takes values and
    // keeps its state.
    if (qMain.State() == TDataSetState::dsBrowse) qMain.Edit();
    const TValue value = combo->itemData(index).isValid() ? TValue{combo->itemData(index).toString().toStdString()}
                                                          : TValue{};
    qMain.FieldByName(f).SetValue(value);
    if (changed) changed();
  });
  return combo;
}

// A null value is stored as an invalid QVariant. BindCombo and RefreshCombos both test isValid to
// tell the blank entry from one with text, so the two forms must stay paired.
void TFormItemMaster::FillChoices(QComboBox* combo, const TChoices& choices) {
  combo->clear();
  for (const auto& [text, value] : choices)
    combo->addItem(text, std::holds_alternative<std::monostate>(value) ? QVariant()
                                                                     : QVariant(QString::fromStdString(ValueToString(value))));
}

// Rows are read by bookmark instead of by moving through the list. A closed list gives just the
// blank entry when withEmpty is set, otherwise nothing.
TFormItemMaster::TChoices TFormItemMaster::ListChoices(TQuery& list, const char* key, const char* text, bool withEmpty) {
  TChoices out;
  if (withEmpty) out.emplace_back(QString(), TValue{});
  if (!list.Active()) return out;
  for (int i = 0; i < list.RecordCount(); ++i) {
    const auto& row = list.RowValues(list.BookmarkAt(i));
    out.emplace_back(QString::fromStdString(ValueToString(row[list.FieldByName(text).Index()])),
                     row[list.FieldByName(key).Index()]);
  }
  return out;
}

// Brings every combo in line with the lookups and the current record. It writes no field, so it
// can run on any change of qMain, and a second call made while it is working returns at once.
void TFormItemMaster::RefreshCombos() {
  if (refreshing_) return;
  refreshing_ = true;
  // A list is refilled when its number of entries is off, the extra one being the blank: 12 groups
  // need 13 entries. A new combo has 0, so the first call fills it even when the table is empty.
  if (cmbItemGroup->count() != qItemGroup.RecordCount() + 1) FillChoices(cmbItemGroup, ListChoices(qItemGroup, "mainID", "Description", true));
  // Both unit combos show the same list and are filled together, so the count of one speaks for
  // both.
  if (cmbSUnit->count() != qUnit.RecordCount() + 1) {
    FillChoices(cmbSUnit, ListChoices(qUnit, "mainID", "UnitName", true));
    FillChoices(cmbPUnit, ListChoices(qUnit, "mainID", "UnitName", true));
  }
  if (cmbSection->count() != qSection.RecordCount() + 1) FillChoices(cmbSection, ListChoices(qSection, "SectionID", "SectionName", true));
  const bool row = qMain.Active() && !qMain.IsEmpty();
  for (auto& [combo, field] : combos_) {
    // An index of -1 shows nothing. It stays so without a record, and also when the field holds a
    // value that is not among the choices; the field keeps that value until the user picks
    // another.
    int index = -1;
    if (row) {
      const TValue v = qMain.FieldByName(field).Value();
      for (int i = 0; i < combo->count(); ++i) {
        const QVariant d = combo->itemData(i);
        const TValue item = d.isValid() ? TValue{d.toString().toStdString()} : TValue{};
        // The first matching entry wins. A null field selects the blank entry where the combo has
        // one.
        if (SameValue(item, v) || (!d.isValid() && std::holds_alternative<std::monostate>(v))) { index = i; break; }
      }
    }
    combo->setCurrentIndex(index);
  }
  refreshing_ = false;
}

// Fetches the boxes LayOutFields made, so the rest of the form can reach them as members. Each
// name must match its entry in the field table and be asked of the group that laid it out.
void TFormItemMaster::TakeBoxes() {
  for (auto [name, box] : std::initializer_list<std::pair<const char*, TDBEdit**>>{
           {"EditItemName", &EditItemName}, {"EditHSNCode", &EditHSNCode}, {"EditSACCode", &EditSACCode},
           {"EditItemCode", &EditItemCode}, {"EditBrand", &EditBrand}, {"EditItemAlias", &EditItemAlias}})
    *box = boxes_.Box<TDBEdit>(name);
  for (auto [name, box] : std::initializer_list<std::pair<const char*, TDBEdit**>>{
           {"EditCessRate", &EditCessRate}, {"EditACessRate", &EditACessRate}, {"EditVATRate", &EditVATRate},
           {"EditAVATRate", &EditAVATRate}})
    *box = rateBoxes_.Box<TDBEdit>(name);
  for (auto [name, box] : std::initializer_list<std::pair<const char*, TDBEdit**>>{
           {"EditSaleUnit1", &EditSaleUnit1}, {"EditPurcUnit1", &EditPurcUnit1}, {"EditSaleRate", &EditSaleRate},
           {"EditRatePer", &EditRatePer}, {"EditPurcRate", &EditPurcRate}, {"EditMRP", &EditMRP},
           {"EditTotalFoot", &EditTotalFoot}})
    *box = unitBoxes_.Box<TDBEdit>(name);
  EditStkFac = settingBoxes_.Box<TDBEdit>("EditStkFac");
}

// Throws away whatever was typed and shows the stored opening, or empty boxes when the item has
// none for this year. The flag is cleared because the boxes again match the database; otherwise
// the next save would rewrite the row.
void TFormItemMaster::ShowOpening() {
  openingTyped_ = false;
  const bool has = qItemOp.Active() && !qItemOp.IsEmpty();
  EditOpening->setText(has ? QString::fromStdString(qItemOp.FieldByName("Opening").DisplayText()) : QString());
  EditOpAmount->setText(has ? QString::fromStdString(qItemOp.FieldByName("OpAmount").DisplayText()) : QString());
}

// HSN_SAC_ID is a key into lib_HSN or lib_SAC, and the item type tells which. The HSN table is
// tried first, so a type that allows both codes is looked up there. Without a record, a key above
// 0 or a fitting type the label is emptied, so no text of a former item remains.
void TFormItemMaster::ShowDescription() {
  const std::string type = qMain.Active() && !qMain.IsEmpty() ? qMain.FieldByName("ItemTypeID").AsString() : "";
  const long long id = qMain.Active() && !qMain.IsEmpty() ? qMain.FieldByName("HSN_SAC_ID").AsInteger() : 0;
  std::string text;
  TConnection& lib = MainConnections().Conn_Lib;
  if (id > 0 && HSNCodeAllowed(type))
    text = ValueToString(lib.Scalar("SELECT CommodityName FROM lib_HSN WHERE ID=:id", {{":id", TValue{id}}}));
  else if (id > 0 && SACCodeAllowed(type))
    text = ValueToString(lib.Scalar("SELECT ServiceName FROM lib_SAC WHERE ID=:id", {{":id", TValue{id}}}));
  lblDescription->setText(QString::fromStdString(text));
}

// A rate type such as "Nil" or "Exempted" goes with having no dated rates, so one row in the grid
// is enough to lock the combo.
void TFormItemMaster::ShowRateTypeAccess() {
  cmbRateType->setEnabled(!qEffItem.Active() || qEffItem.RecordCount() == 0);
}

// Enables the code boxes that fit the item type. With hsnEdit_ set, both boxes stay as they are
// and just the description is refreshed.
void TFormItemMaster::ApplyTypeRule(bool typeChanged) {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  if (!hsnEdit_) {
    const std::string type = qMain.FieldByName("ItemTypeID").AsString();
    const bool goods = HSNCodeAllowed(type), services = SACCodeAllowed(type);
    EditHSNCode->setEnabled(goods);
    lblHSNHelp->setEnabled(goods);
    EditSACCode->setEnabled(services);
    lblSACHelp->setEnabled(services);
    for (QWidget* w : std::initializer_list<QWidget*>{EditSaleRate, EditPurcRate, cmbSUnit, cmbPUnit}) w->setEnabled(true);
    // The record is changed when the user picks another type, not when an item is merely opened;
    // callers that just show a record pass false.
    if (typeChanged && Editing(qMain)) ApplyTypeChange(qMain);
  }
  ShowDescription();
}

// The base class must start the new record first, since the steps after it read that record. A new
// item has no dated rates and no TCS choice yet, so the rate type is open and the section closed.
void TFormItemMaster::ActAddExecute() {
  T_FormCustomMasterNew::ActAddExecute();
  ShowOpening();
  ApplyTypeRule(false);
  cmbRateType->setEnabled(true);
  cmbSection->setEnabled(false);
}

void TFormItemMaster::actEditExecute() {
  T_FormCustomMasterNew::actEditExecute();
  // The base class may have left the list showing or found no record; there is then no page to
  // prepare.
  if (!ProcessTabShowing() || qMain.IsEmpty()) return;
  if (qMain.FieldByName("ItemTypeID").AsString().empty()) {
    // An item stored without a type gets one derived from the codes it has. If the codes give
    // none, the record is not put into edit state and stays untouched.
    const std::string type =
        TypeFromCodes(qMain.FieldByName("HSNCode").AsString(), qMain.FieldByName("SACCode").AsString());
    if (!type.empty()) {
      qMain.Edit();
      qMain.FieldByName("ItemTypeID").SetAsString(type);
    }
  }
  ApplyTypeRule(false);
  ShowRateTypeAccess();
  cmbSection->setEnabled(qMain.FieldByName("IsTCS").AsString() == "Yes");
}

void TFormItemMaster::qMainAfterScroll() {
  T_FormCustomMasterNew::qMainAfterScroll();
  // qItemOp is not registered as a detail dataset the way qEffItem is, so it is moved to the new
  // item by hand. Without a record the key is null and the result empty, which clears the opening
  // boxes.
  qItemOp.SetParam("ParentID", qMain.Active() && !qMain.IsEmpty() ? qMain.FieldByName("mainID").Value() : TValue{});
  qItemOp.Requery();
  ShowOpening();
}

// Cancelling qMain does not reach the unbound opening boxes, so their typed text is dropped here.
void TFormItemMaster::qMainAfterCancel() {
  T_FormCustomMasterNew::qMainAfterCancel();
  ShowOpening();
}

void TFormItemMaster::PickHSNCode() { PickCode(true); }
void TFormItemMaster::PickSACCode() { PickCode(false); }

// Shared by both pick lists; goods selects HSN, otherwise SAC. A negative result ends the pick
// with nothing more to update. A picked rate of 0 leaves the rate type open to choice, while a
// rate such as 18 locks it.
void TFormItemMaster::PickCode(bool goods) {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  const double rate = PickCodeIntoRecord(this, goods, qMain, qEffItem, FirstGSTDate(), OnPickList);
  if (rate < 0) return;
  cmbRateType->setEnabled(rate == 0);
  ShowDescription();
}

// Judges a new rate row once the focus is outside the grid. It is kept with a date and a rate
// above 0 and dropped otherwise, so passing through an empty grid, which appends a row on entry,
// leaves nothing behind. An existing row under edit is left for qMainBeforePost to post.
void TFormItemMaster::LeaveRatesGrid() {
  SetKeyPreviewForGrid(true);
  if (qEffItem.State() != TDataSetState::dsInsert) return;
  const bool keep = qEffItem.FieldByName("GSTRate").AsFloat() > 0 && !qEffItem.FieldByName("WEF").IsNull();
  if (keep) qEffItem.Post();
  else qEffItem.Cancel();
}

// The pending rate row is settled first, because the loop further down reads just what the dataset
// holds. The base class comes last, once the record has its final GSTRate.
void TFormItemMaster::qMainBeforePost() {
  if (qEffItem.State() == TDataSetState::dsInsert) {
    // The date alone decides here: a dated row with a rate of 0 is posted, although LeaveRatesGrid
    // would have dropped it.
    if (qEffItem.FieldByName("WEF").IsNull()) qEffItem.Cancel();
    else qEffItem.Post();
  } else if (qEffItem.State() == TDataSetState::dsEdit) {
    qEffItem.Post();
  }
  TItemToSave item;
  // A mainID of 0 stands for an item that has no key yet.
  item.mainID = qMain.FieldByName("mainID").IsNull() ? 0 : qMain.FieldByName("mainID").AsInteger();
  item.firmID = CurrentFirmID;
  for (auto [field, target] : std::initializer_list<std::pair<const char*, std::string*>>{
           {"ItemName", &item.ItemName}, {"ItemCode", &item.ItemCode}, {"ItemTypeID", &item.ItemTypeID},
           {"SUnitID", &item.SUnitID}, {"PUnitID", &item.PUnitID}, {"IsTCS", &item.IsTCS},
           {"SectionID", &item.SectionID}})
    *target = qMain.FieldByName(field).AsString();
  const std::string refusal = CheckItemBeforeSave(MainConnections().Conn_Data, item);
  if (!refusal.empty()) StopWithMessage(refusal);
  // The current rate: rows without a date go, the latest dated row decides.
  std::vector<TDatedRate> rows;
  qEffItem.First();
  // After a delete the loop goes on without Next, because the following row has moved into the
  // current place; calling Next as well would skip it. With an undated row followed by two dated
  // ones, the first is deleted and the other two are collected.
  while (!qEffItem.Eof()) {
    TField& wef = qEffItem.FieldByName("WEF");
    if (wef.IsNull() || !wef.AsDate().isValid()) {
      qEffItem.Delete();
      continue;
    }
    rows.push_back({wef.AsDate(), qEffItem.FieldByName("GSTRate").AsFloat()});
    qEffItem.Next();
  }
  // The item's GSTRate is a copy derived from the dated rows and overwritten at each save, so a
  // change of rate belongs in qEffItem.
  qMain.FieldByName("GSTRate").SetAsFloat(CurrentGSTRate(rows));
  T_FormCustomMasterNew::qMainBeforePost();
}

// The opening row refers to the item by key, so it is written after the item itself has been
// posted.
void TFormItemMaster::qMainAfterPost() {
  const TValue key = qMain.FieldByName("mainID").Value();
  // Without typing, the stored row is left alone, and saving an item for another reason does not
  // touch its opening.
  if (openingTyped_) {
    // One opening row per item and year: the typed one replaces it.
    TConnection& data = MainConnections().Conn_Data;
    const TParams p{{":id", key}, {":y", TValue{static_cast<long long>(CurrentFinYearID)}}};
    data.Execute("DELETE FROM mst_ItemOp WHERE ItemID=:id AND FinYearID=:y", p);
    double opening = 0, amount = 0;
    bool ok1 = true, ok2 = true;
    // A blank box counts as 0 and passes the check: "25" with an empty amount stores 25 and 0.
    // Clearing both boxes therefore stores a row of zeros instead of leaving the year without one.
    if (!EditOpening->text().trimmed().isEmpty()) opening = EditOpening->text().trimmed().toDouble(&ok1);
    if (!EditOpAmount->text().trimmed().isEmpty()) amount = EditOpAmount->text().trimmed().toDouble(&ok2);
    // An opening that is no number stops the save with the conversion error, as its number field would.
    if (!ok1 || !ok2) throw EDatabaseError("'" + (ok1 ? EditOpAmount : EditOpening)->text().toStdString() +
                                           "' is not a valid floating point value");
    data.Execute("INSERT INTO mst_ItemOp (FinYearID, ItemID, Opening, OpAmount) VALUES (:y, :id, :o, :a)",
                 {{":id", key}, {":y", TValue{static_cast<long long>(CurrentFinYearID)}}, {":o", TValue{opening}},
                  {":a", TValue{amount}}});
    // The boxes now match the database, so a further save must not write the row again.
    openingTyped_ = false;
  }
  T_FormCustomMasterNew::qMainAfterPost();
  NoteItemCess(MainConnections().Conn, CurrentFirmID, qMain.FieldByName("CessRate").AsFloat(),
               qMain.FieldByName("ACessRate").AsFloat());
}

// Looks for tables that use the item before the base class gets to ask its question.
void TFormItemMaster::AskBeforeDelete() {
  if (!TablesUsingItem(MainConnections().Conn_Data, qMain.FieldByName("mainID").AsInteger()).empty())
    StopWithMessage(kItemTransactionActive);
  T_FormCustomMasterNew::AskBeforeDelete();
}

// Removes the rows that refer to the item while its key is still at hand. Unlike the delete in
// qMainAfterPost, these name no year, so the openings of all years go.
void TFormItemMaster::qMainBeforeDelete() {
  const long long id = qMain.FieldByName("mainID").AsInteger();
  TConnection& data = MainConnections().Conn_Data;
  data.Execute("DELETE FROM mst_ItemOp WHERE ItemID=:id", {{":id", TValue{id}}});
  // Its sub-stock openings go too: they would name an item that no longer exists.
  data.Execute("DELETE FROM mst_ItemOpDtl WHERE ItemID=:id", {{":id", TValue{id}}});
  data.Execute("DELETE FROM mst_EffItem WHERE ParentID=:id", {{":id", TValue{id}}});
}

// When OnDialog is set it receives the dialog instead of exec, so a caller can drive the form
// without a modal loop waiting for input. Both dialogs opened from this form's own methods go
// through here.
void TFormItemMaster::RunDialog(QDialog& dialog) {
  if (OnDialog) OnDialog(dialog);
  else dialog.exec();
}

// Called each time the focus leaves cmbIsAcDefine, so the dialog opens whenever the field holds
// "Yes", not just when the answer has changed. The accounts are filled in before the dialog is
// built on the same record.
void TFormItemMaster::AfterAccountDefine() {
  if (!qMain.Active() || qMain.IsEmpty() || qMain.FieldByName("IsAcDefine").AsString() != "Yes") return;
  FillItemAccounts(qMain);
  TFormItemAcDefine dialog(this, qMain);
  RunDialog(dialog);
}

void TFormItemMaster::RunExtraFieldsSetup() {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  TFormItemMasterSetup dialog(this, qMain);
  RunDialog(dialog);
  // Back to "No", since the combo is used as a button and its text is saved nowhere.
  cmbExtraFields->setCurrentIndex(1);
}

// Returns true for a key it has used up. F1 and F2 work from anywhere on the page, but when codes
// cannot be typed they need their box enabled: for a type without HSN codes, F1 goes on to the
// base class.
bool TFormItemMaster::FormKeyDown(QKeyEvent* key) {
  if (ProcessTabShowing() && key->modifiers() == Qt::NoModifier) {
    QWidget* focus = focusWidget();
    if (key->key() == Qt::Key_F1 && (hsnEdit_ || EditHSNCode->isEnabled())) {
      PickHSNCode();
      return true;
    }
    if (key->key() == Qt::Key_F2 && (hsnEdit_ || EditSACCode->isEnabled())) {
      PickSACCode();
      return true;
    }
    if (key->key() == Qt::Key_Insert && focus == cmbItemGroup) {
      RunFormOnMain("TFormItemGroupMaster");
      // The group form may have added or removed groups. The requery brings the new rows, and
      // RefreshCombos refills the combo when their number has changed.
      qItemGroup.Requery();
      RefreshCombos();
      return true;
    }
    // False hands the key back before the base class can act on it, so Enter and Escape keep their
    // meaning inside the grid.
    if (focus == gridEffItem && (IsEnterKey(key) || key->key() == Qt::Key_Escape)) return false;
  }
  return T_FormCustomMasterNew::FormKeyDown(key);
}

// Handles the grid first and returns, so the combo and code box rules below do not see grid
// events. Whatever is not used up goes on to the base class.
bool TFormItemMaster::eventFilter(QObject* watched, QEvent* event) {
  if (watched == gridEffItem) {
    if (event->type() == QEvent::FocusIn) {
      // Enter belongs to the grid while it has the focus.
      SetKeyPreviewForGrid(false);
      // An empty grid offers a row at once. The browse test prevents a second row when one is
      // already being entered, and a rate needs an item to belong to.
      if (qEffItem.Active() && qEffItem.RecordCount() == 0 && qEffItem.State() == TDataSetState::dsBrowse &&
          qMain.Active() && !qMain.IsEmpty())
        qEffItem.Append();
    } else if (event->type() == QEvent::FocusOut) {
      // Judged once the focus has landed: a cell's editor opening inside the grid is not leaving it.
      QMetaObject::invokeMethod(this, [this] {
        QWidget* now = QApplication::focusWidget();
        // No focus widget at all, as when another application comes to the front, also counts as
        // leaving.
        if (now != gridEffItem && !gridEffItem->isAncestorOf(now)) LeaveRatesGrid();
      }, Qt::QueuedConnection);
    } else if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Down adds a row just from the last one: with 3 rows, Down on row 2 moves and on row 3
      // appends. While a row is being edited Down is left to the grid, but Insert works in any
      // state.
      if (key->key() == Qt::Key_Insert || (key->key() == Qt::Key_Down && qEffItem.RecNo() == qEffItem.RecordCount() &&
                                           qEffItem.State() == TDataSetState::dsBrowse)) {
        qEffItem.CheckBrowseMode();
        qEffItem.Append();
        return true;
      }
      // Ctrl is required so that a plain Delete stays available to the grid and its cells.
      if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier && !qEffItem.IsEmpty()) {
        qEffItem.Delete();
        return true;
      }
    }
    return T_FormCustomMasterNew::eventFilter(watched, event);
  }
  if (event->type() == QEvent::FocusIn && qobject_cast<QComboBox*>(watched)) lblHint->setVisible(true);
  if (event->type() == QEvent::FocusOut && watched == cmbItemGroup) lblHint->setVisible(false);
  if (event->type() == QEvent::FocusOut && watched == cmbIsAcDefine) AfterAccountDefine();
  if (event->type() == QEvent::KeyPress && (watched == EditHSNCode || watched == EditSACCode) && !hsnEdit_) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter, Escape and Tab carry text of their own, so the test on the key's text would take them
    // for typing and the user could not leave the box. Arrows and Shift have no text and pass
    // without being listed.
    const bool passes = IsEnterKey(key) || key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab ||
                        key->key() == Qt::Key_Backtab || key->key() == Qt::Key_F1 || key->key() == Qt::Key_F2;
    if (!passes && !key->text().isEmpty()) {
      // The code comes from the pick list, never typed.
      PickCode(watched == EditHSNCode);
      return true;
    }
  }
  return T_FormCustomMasterNew::eventFilter(watched, event);
}

// The lambda holds the import by reference, so it has to be used up before this method returns.
// The list is read again when the import reports success.
void TFormItemMaster::ImportItems() {
  TItemImport import(*data_, CurrentFirmID, CurrentFinYearID);
  if (RunTemplateImport(this, kItemImportSheet, TItemImport::TemplateFits,
                        [&import](const TSheetRows& sheet) { return import.Import(sheet); }))
    qMainList.Requery();
}

// The form lives on the stack for one modal showing. FormItemMaster is set after construction and
// cleared before the form is destroyed, so it does not point at a dead form once the showing ends
// normally.
void RegisterItemMasterRunner() {
  RegisterFormRunner("TFormItemMaster", [](QWidget* owner, const TLaunchArgs&) {
    TFormItemMaster form(owner);
    FormItemMaster = &form;
    form.ShowModal();
    FormItemMaster = nullptr;
  });
}

}  // namespace tarn
