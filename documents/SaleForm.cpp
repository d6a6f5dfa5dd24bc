#include "documents/SaleForm.h"


#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>

#include <set>

#include "documents/BillFormParts.h"
#include "documents/BillNumbering.h"
#include "documents/SaleBillChecks.h"
#include "documents/SaleBillSave.h"
#include "documents/SaleBillTotals.h"
#include "documents/SalePartyRules.h"
#include "documents/DocumentServices.h"
#include "documents/OfferedDateEdit.h"
#include "framework/DBControls.h"
#include "framework/FormKeys.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "framework/EntryCase.h"
#include "framework/FormRegistry.h"

namespace tarn {

TFormSale* FormSale = nullptr;

namespace {

TValue Id(long long v) { return TValue{v}; }
TValue Text(const char* s) { return TValue{std::string(s)}; }

// The sale's own header fields: the category of a VAT bill beside its tax
// category, the walk-in customer's state and the TCS basis after the date,
// and the groups the firm's options show.
constexpr THeaderField kSaleBesideInvType[] = {
    {.name = "cmbVATType", .caption = "Ctg.", .field = "VATType", .box = TBox::Combo, .width = TWidth::Short,
     .at = TAt::Beside},
};
constexpr THeaderField kSaleAfterDate[] = {
    {.name = "cmbState", .caption = "State", .field = "cStateID", .box = TBox::Combo, .width = TWidth::Choice},
    {.name = "cmbTCSOn", .caption = "TCS Calculate on", .field = "TCSOn", .box = TBox::Combo, .width = TWidth::Short},
};
constexpr THeaderField kSaleGroups[] = {
    {.name = "grpeComm", .box = TBox::Own, .at = TAt::OwnRow},
    {.name = "grpAgent", .box = TBox::Own, .at = TAt::Beside},
    {.name = "grpDelivery", .box = TBox::Own, .at = TAt::Beside},
    {.name = "grpTransport", .box = TBox::Own, .at = TAt::OwnRow},
    {.name = "grpShipping", .box = TBox::Own, .at = TAt::OwnRow},
    {.name = "grpOriginal", .box = TBox::Own, .at = TAt::OwnRow},
};

// The goods list of a line: each item by its code, name, rate of tax, HSN,
// rate and unit; the cell shows its name.
const std::vector<TLookupColumn> kSaleItemLookupColumns = {
    {.field = "ItemCode", .heading = "Itemcode"},    {.field = "ItemName", .heading = "Goods Name"},
    {.field = "GSTRate", .heading = "GST%", .format = kTaxRate}, {.field = "HSNCode", .heading = "HSN Code"},
    {.field = "SaleRate", .heading = "Rate", .format = kRate},   {.field = "SaleUnit", .heading = "Unit"},
};

// The list: the bills' kind, number, date, party and amounts.
constexpr TColumnDef kSaleListGross[] = {{.field = "Gross", .caption = "Gross", .format = kMoney}};
constexpr TColumnDef kSaleListNet[] = {{.field = "Net", .caption = "Net", .format = kMoney}};
constexpr TColumnSum kSaleListSums[] = {
    {"Amount", "EditListAmount"}, {"Gross", "EditListGross"}, {"iCGST", "EditListCGST"},
    {"iSGST", "EditListSGST"},    {"iIGST", "EditListIGST"},  {"Net", "EditListNet"},
};

}  // namespace

TFormSale::TFormSale(QWidget* owner, std::string flag, int mainID, bool openOnRecord)
    : TBillFormBase(owner), Flag(std::move(flag)), MainID(mainID), OpenOnRecord(openOnRecord) {
  if (Flag != "R" && Flag != "S") throw EDatabaseError("Invalid sale form flag");  // the program's own fault
  setObjectName("FormSale");
  setWindowTitle(Flag == "R" ? "Sale Return" : "Sales");
  DefaultBillDate = SaleDefaultBillDate(QDate::currentDate(), FinYearEnd);
  SetUpDataSets();
  AddBillListDates(this, cxGroupBox1, qMainList, Flag, EditFromDate, EditToDate, ActRefresh, [this] { RefreshList(); });
  CreateHeader();
  CreateTotals();
  // Entering the book, the party, the operator, the transporter, the agent or
  // the consignee drops its list down.
  for (QComboBox* lookup : std::initializer_list<QComboBox*>{cmbBook, cmbParty, cmbeComm, cmbTransport, cmbAgent,
                                                             cmbDelivery})
    DropDownOnEnter(lookup);

  qMain.OnNewRecord = [this](TDataSet& ds) { SetSaleNewBillDefaults(ds, NewBillOf(Flag, DefaultBillDate, qBook)); };
  qMain.AfterOpen = [this](TDataSet& ds) {
    LabelBillHeader(ds);
    BindHeaderChanges();
  };
  qMain.AfterPost = [this](TDataSet& ds) {
    DefaultBillDate = ds.FieldByName("BillDate").AsDate();  // the next bill carries this one's date
    qMainAfterPost();
  };
  qMain.BeforeEdit = [this](TDataSet&) { qMainBeforeEdit(); };
  qMain.AfterDelete = [this](TDataSet&) { qMainAfterDelete(); };
  qDetail.AfterOpen = [this](TDataSet&) {
    if (chain_) chain_->Install();
  };
  qDetail.AfterPost = [this](TDataSet& ds) {
    LastSrNo = std::max<long long>(LastSrNo, ds.FieldByName("SrNo").AsInteger());
    qDetailAfterPost();
  };
  qDetail.BeforePost = [this](TDataSet&) { qDetailBeforePost(); };
  qDetail.AfterDelete = [this](TDataSet&) { qDetailAfterDelete(); };

  qItem.Open();
  FormCreate();
  // The base ties a line's delete to the header's edit state; the bill's own checks come after.
  RunAfterBase(qDetail.BeforeDelete, [this] { qDetailBeforeDelete(); });
  OpenLookups();
  CreateLineChain();
  SetUpGrids();
  CreateOutputActions();
  ChainBillFocus();
  CreateImportButton();
  // Ctrl+L, the base's free action: the ledger of the bill's party.
  connect(Action2, &QAction::triggered, this, [this] { ShowPartyLedger(); });
  StandOnOpenedBill(qMainList, MainID, ActBack, btnBack);
}

TFormSale::~TFormSale() {
  ReleaseLineGrid(this, cxGrid1, DetailModel());
  chain_.reset();
}

void TFormSale::SetUpDataSets() {
  for (TQuery* q : {&qBook, &qParty, &qInvType, &qItem, &qeComm, &qTransport, &qAgent, &qState, &qExParty}) {
    q->SetConnection(data_);
    q->SetUpdateMode(TUpdateMode::umMemoryOnly);
  }
  for (TQuery* q : {&qFirm, &qInOut, &qFirm5}) {
    q->SetConnection(&MainConnections().Conn);
    q->SetParam("FirmID", Id(CurrentFirmID));
  }
  SetSaleFirmSQL(qFirm, qInOut, qFirm5);
  SetSaleListSQL(qMainList);
  SetSaleMainSQL(qMain);
  SetSaleDetailSQL(qDetail);
  SetSaleBookSQL(qBook);
  SetSalePartySQL(qParty, OutstandingGroupIDs, CashGroupIDs);
  SetSaleItemSQL(qItem, Flag);
  SetSaleInvTypeSQL(qInvType);
  SetSaleLookupSQL(qeComm, qTransport, qAgent, qState, qExParty);
  qItem.SetParam("FirmID", Id(CurrentFirmID));
}

void TFormSale::CreateHeader() {
  for (auto [group, name] : {std::pair{&grpeComm, "grpeComm"}, std::pair{&grpAgent, "grpAgent"},
                             std::pair{&grpDelivery, "grpDelivery"}, std::pair{&grpTransport, "grpTransport"},
                             std::pair{&grpShipping, "grpShipping"}, std::pair{&grpOriginal, "grpOriginal"}})
    *group = NewFieldGroup(cxGroupBox3, name);
  TBillHeaderShape shape;
  shape.besideInvType = kSaleBesideInvType;
  shape.afterDate = kSaleAfterDate;
  shape.groups = kSaleGroups;
  LayOutBillHeader(shape,
                   {{"grpeComm", grpeComm}, {"grpAgent", grpAgent}, {"grpDelivery", grpDelivery},
                    {"grpTransport", grpTransport}, {"grpShipping", grpShipping}, {"grpOriginal", grpOriginal}},
                   "     Press Insert for Add/Edit/Delete");
  LayOutSharedGroups();
  const THeaderBoxes delivery = LayOutFieldGroup(grpDelivery, qMain, kDeliveryFields);
  // The shipping bill's and the returned bill's dates offer the bill's date to type over.
  EditShipBillDate = new TOfferedDateEdit(qMain, "ShipBillDate", "BillDate", grpShipping);
  const THeaderBoxes shipping = LayOutFieldGroup(grpShipping, qMain, ShippingFields("Shipping Bill No.", 16, TBox::Own),
                                                 {{"EditShipBillDate", EditShipBillDate}});
  EditoBillDate = new TOfferedDateEdit(qMain, "oBillDate", "BillDate", grpOriginal);
  const THeaderBoxes original =
      LayOutFieldGroup(grpOriginal, qMain, OriginalBillFields(TBox::Own), {{"EditoBillDate", EditoBillDate}});
  EditoBillNo = original.Box<TDBEdit>("EditoBillNo");
  grpOriginal->setVisible(Flag == "R");  // the bill a return takes back
  cmbVATType = header_.Box<TBoundComboBox>("cmbVATType");
  lblVATType = header_.Caption("cmbVATType");
  cmbState = header_.Box<TBoundComboBox>("cmbState");
  cmbTCSOn = header_.Box<TBoundComboBox>("cmbTCSOn");
  lblTCSOn = header_.Caption("cmbTCSOn");
  cmbIsDAdd = delivery.Box<TBoundComboBox>("cmbIsDAdd");
  cmbDelivery = delivery.Box<TBoundComboBox>("cmbDelivery");
  EditShipBillNo = shipping.Box<TDBEdit>("EditShipBillNo");
  EditPortCode = shipping.Box<TDBEdit>("EditPortCode");
  cmbVATType->SetChoices({{"Tax", Text("Tax")}, {"Retail", Text("Retail")}});
  cmbTCSOn->SetChoices({{"G = Gross", Text("G")}, {"N = Net", Text("N")}});
  cmbIsDAdd->SetChoices({{"No", Text("No")}, {"Yes", Text("Yes")}});
  header_.SetShown("cmbTCSOn", IsTCSRequired);
  CreateBillRuleControls();
}

void TFormSale::CreateTotals() {
  // The quantity's total in the lines' own shape.
  LayOutBillTotals(BillLineSums(true, true), TBillEndShape{});
  lblItemBalance = end_.Box<QLabel>("lblItemBalance");
  lblItemBalance->setVisible(!HideAccountBalance);
  qMain.AddObserver([this] { ShowTotals(); });
  ShowTotals();
}

void TFormSale::OpenLookups() {
  for (TQuery* q : {&qFirm, &qInOut, &qFirm5}) q->Open();
  Options = SaleFirmOptionsOf(qFirm, qInOut, qFirm5);
  SubStockCreate();
  TakaCreate();
  qBook.SetParam("FirmID", Id(CurrentFirmID));
  qBook.SetParam("HeadCode", TValue{SaleBookHeadCode(Flag)});
  const auto flags = SaleInvoiceTypeFlags(TaxMode, Options.compositionFirm || IsCompositionFirm, IsVatOnNonGST);
  qInvType.SetParam("Flag1", TValue{flags.first});
  qInvType.SetParam("Flag2", TValue{flags.second});
  for (TQuery* q : {&qeComm, &qTransport, &qExParty}) q->SetParam("FirmID", Id(CurrentFirmID));
  for (TQuery* q : {&qBook, &qParty, &qInvType, &qeComm, &qTransport, &qExParty, &qState, &qAgent}) q->Open();
  FillLookups();
  grpeComm->setVisible(Options.eComm);
  grpTransport->setVisible(Options.transport);
  grpAgent->setVisible(Options.agent);
  grpDelivery->setVisible(Options.delivery);
}

void TFormSale::CreateLineChain() {
  TSaleLineContext context = TSaleLineContext::FromGlobals();
  context.IsIncludeTax = Options.includeTax;
  context.RateFrom = Options.rateFrom.empty() ? "Master" : Options.rateFrom;
  if (qInOut.Active() && !qInOut.IsEmpty()) context.O_IsRound = qInOut.FieldByName("O_IsRound").AsString();
  if (qFirm5.Active() && !qFirm5.IsEmpty()) context.ALOn_SL = qFirm5.FieldByName("ALOn_SL").AsString();
  // The installation's own switches: the stock as on the bill's date, and Gross typed for every item.
  const TIniFile setup(ProgramPath(AppFolder, "Setup.ini"));
  auto yes = [&](const char* section, const char* key) {
    return QString::fromStdString(setup.ReadString(section, key, "")).trimmed().toUpper() == "YES";
  };
  context.StockAsOn = yes("Stock", "AsOn");
  context.GrossEdit = yes("Sale", "GrossEdit");
  chain_ = std::make_unique<TSaleLineChain>(qDetail, context, &qItem, &qParty);
  chain_->Install();
  lineEditing_.xRateEditable = Options.includeTax;
  chain_->OnLineEditing = [this](const TLineEditing& e) {
    lineEditing_ = e;
    ApplyGridColumns();
  };
  chain_->OnItemBalance = [this](const std::string& text) { lblItemBalance->setText(QString::fromStdString(text)); };
  itemDelegate_ = new TSaleItemDelegate(qItem, this, kSaleItemLookupColumns, 1);
  readOnlyDelegate_ = new TReadOnlyDelegate(this);
}

void TFormSale::SetUpGrids() {
  SetUpGrid(cxGrid1, SaleLineColumns());
  SetUpBillList(*this, JoinColumns({kBillListHead, kSaleListGross, kBillListGst, kSaleListNet}), kSaleListSums,
                [this](int row) { return ListRowGrey(row); });
  if (IsUTState) SetColumnCaption(cxGridList, "iSGST", "UTGST");
  StartBillForm(this, DetailModel(), cmbBook, qBook, cmbInvType, [this] { ShowTaxColumns(); },
                [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
  // A day outside the year keeps the date, told; the header's extra fields still follow.
  RefuseDateLeaving(this, EditBillDate, [this] { return cxSalesDateExit(); }, [this] { OpenHeaderDetail(); });
  // A new document starts in its header: the page shown giving the focus back to the lines is no entering.
  LinesWaitForHeader(this, cxGrid1, qMain, [this] { return entering_ ? TLinesWait{} : LinesWait(); });
  // Another line focused: its item decides what may be typed.
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!qDetail.Active() || qDetail.IsEmpty() || !chain_) return;
    const int item = static_cast<int>(qDetail.FieldByName("ItemID").AsInteger());
    lineEditing_ = chain_->SetLineEditing(item);
    ApplyGridColumns();
  });
  // Once the lines stand on the line reached (the base form moves them after this).
  connect(
      cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
      [this] {
        if (HideAccountBalance || !chain_ || !qMain.Active() || !qDetail.Active() || qDetail.IsEmpty()) return;
        // A new line not yet given its goods keeps the stock last shown.
        const int item = static_cast<int>(qDetail.FieldByName("ItemID").AsInteger());
        if (item > 0) lblItemBalance->setText(QString::fromStdString(TSaleLineChain::ItemStockText(StockForBill(item))));
      },
      Qt::QueuedConnection);
}

void TFormSale::FillLookups() {
  cmbBook->SetChoices(LookupChoices(qBook, "Description", "mainID"));
  cmbInvType->SetChoices(LookupChoices(qInvType, "Name", "Code"));
  cmbParty->SetLookup(LookupRowsOf(qParty, kPartyLookupColumns, "mainID"));
  cmbeComm->SetChoices(LookupChoices(qeComm, "PartyName", "mainID", true));
  cmbTransport->SetChoices(LookupChoices(qTransport, "TransportName", "mainID", true));
  cmbAgent->SetChoices(LookupChoices(qAgent, "AgentName", "mainID", true));
  cmbDelivery->SetChoices(LookupChoices(qExParty, "PartyName", "mainID", true));
  std::vector<std::pair<std::string, TValue>> states;
  for (qState.First(); !qState.Eof(); qState.Next())
    states.emplace_back(qState.FieldByName("StateName").AsString(), TValue{qState.FieldByName("mainID").AsString()});
  qState.First();
  cmbState->SetChoices(states);
}

void TFormSale::EnableHeaderLookups() {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  cmbeComm->setEnabled(qMain.FieldByName("IseComm").AsString() == "Yes");
  cmbDelivery->setEnabled(qMain.FieldByName("IsDAdd").AsString() == "Yes" &&
                          qMain.FieldByName("DAdd1").AsString().empty());
}

void TFormSale::ProposeAgent() {
  // Each party chosen brings the agent of its latest sale with one, over the
  // agent the bill had; a party without such a sale leaves the agent as it is.
  if (!Options.agent) return;
  const long long agent = SaleLastAgent(*data_, CurrentFirmID, qMain.FieldByName("PartyID").AsInteger());
  if (agent > 0) qMain.FieldByName("AgentID").SetAsInteger(agent);
}

void TFormSale::BindHeaderChanges() {
  auto sync = [this](TField&) { SyncLineContext(); };
  qMain.FieldByName("BillDate").OnChange = sync;
  qMain.FieldByName("TCSOn").OnChange = sync;
  qMain.FieldByName("PartyID").OnChange = [this](TField&) { qMainPartyIDChange(); };
  auto enable = [this](TField&) { EnableHeaderLookups(); };
  qMain.FieldByName("IseComm").OnChange = enable;
  qMain.FieldByName("IsDAdd").OnChange = enable;
  qMain.FieldByName("cMobile").OnChange = [this](TField&) { qMaincMobileChange(); };
  // A walk-in customer's state decides a deemed export's taxes.
  qMain.FieldByName("cStateID").OnChange = [this](TField&) {
    if (qMain.FieldByName("InvTypeID").AsString() == "EXP") ShowTaxColumns();
  };
  for (const char* f : {"VATAdd", "VATLess"})
    if (TField* field = qMain.FindField(f)) field->OnChange = [this](TField&) { qMainVATAddChange(); };
  qMain.FieldByName("InvTypeID").OnChange = [this](TField&) { qMainInvTypeIDChange(); };
  qMain.FieldByName("DrCr").OnChange = [this](TField&) { qMainDrCrChange(); };
  qMain.FieldByName("BookID").OnChange = [this](TField&) { qMainBookIDChange(); };
  qMain.FieldByName("BillNo").OnChange = [this](TField&) { qMainBillNoChange(); };
}

void TFormSale::SyncLineContext() {
  if (!SyncBillLineContext(chain_.get(), qMain)) return;
  TSaleLineContext& c = chain_->Context();
  c.TCSOn = qMain.FieldByName("TCSOn").AsString();
  c.PartyStateID.clear();
  std::string taxType;
  if (qParty.Locate("mainID", {Id(c.PartyID)})) {
    c.PartyStateID = qParty.FieldByName("StateID").AsString();
    taxType = qParty.FieldByName("TaxType").AsString();
  }
  // A walk-in customer's state is the bill's own.
  const bool cashParty = c.PartyID > 0 && IsCashAccount(c.PartyID);
  const std::string state = TwoCharStateCode(cashParty ? qMain.FieldByName("cStateID").AsString() : c.PartyStateID);
  c.InterStateParty = !state.empty() && (state != TwoCharStateCode(FirmStateID) || (!cashParty && taxType == "IGST"));
}

void TFormSale::PartyChanged(bool partySteps) {
  SyncLineContext();
  // A deemed export's taxes follow the buyer's state.
  if (qMain.Active() && !qMain.IsEmpty() && qMain.FieldByName("InvTypeID").AsString() == "EXP") ShowTaxColumns();
  ShowBillPartyDetails(qMain, qParty, lblGSTIN, lblRegType, lblCity, lblState);
  const bool found = qParty.Locate("mainID", {qMain.FieldByName("PartyID").Value()});
  if (!partySteps) lblBalance->clear();
  ShowPartyBalance(partySteps);
  if (!partySteps) return;
  const bool tcs = IsTCSRequired && found && qParty.FieldByName("IsTCS").AsString() == "Yes";
  if (chain_ && chain_->Context().TCSColumnShown != tcs) {
    chain_->Context().TCSColumnShown = tcs;
    ApplyGridColumns();
  }
}

void TFormSale::ShowTaxColumns() {
  if (!chain_) return;
  SyncLineContext();
  tax_ = chain_->ShowTaxColumns();
  ApplyGridColumns();
}

void TFormSale::ApplyGridColumns() {
  TSaleGridContext c;
  c.options = Options;
  c.taxMode = TaxMode;
  c.businessCategory = FirmBusCategory;
  c.tcsShown = chain_ && chain_->Context().TCSColumnShown;
  c.utState = IsUTState;
  c.takaSheet = SubItemDetailRequire;
  columns_ = SaleGridColumns(c, tax_);
  // The line's item decides the rest: an item entered by value has its Gross typed, not its quantity.
  ApplyLineColumns(cxGrid1, qDetail, columns_, itemDelegate_, readOnlyDelegate_,
                   [this](const std::string& name, bool editable) {
                     if (CompareTextNoCase(name, "Gross") == 0) return lineEditing_.GrossEditable;
                     if (CompareTextNoCase(name, "Quantity") == 0) return editable && lineEditing_.QuantityEditable;
                     if (CompareTextNoCase(name, "xRate") == 0) return editable && lineEditing_.xRateEditable;
                     return editable;
                   });
}

bool TFormSale::ColumnShown(const std::string& field) const { return LineColumnShown(columns_, field); }

std::string TFormSale::ColumnCaption(const std::string& field) const { return LineColumnCaption(columns_, field); }

bool TFormSale::ListRowGrey(int row) { return ListRowOfOtherTaxMode(qMainList, row, IsVatOnNonGST); }

void TFormSale::RefreshList() { RefreshBillList(qMainList, EditFromDate, EditToDate); }

void TFormSale::ActAddExecute() {
  IsSaved = false;
  LastSrNo = 0;
  cmbBook->setEnabled(qBook.RecordCount() > 1);
  cmbInvType->setEnabled(TaxMode != "NONE");
  qBook.First();
  TotalsBillOpened(false);  // before the new row: its party may load its balance
  ClearBillRuleControls();
  // The new bill starts in its header: the page shown may first give the
  // focus back to the lines it was left in.
  WhileEntering(entering_, [this] { T_FormCustomDetailNew::ActAddExecute(); });
  cmbBook->Show();
  // A new bill has no party yet: nothing of the last bill's party stands beside it.
  ShowBillPartyDetails(qMain, qParty, lblGSTIN, lblRegType, lblCity, lblState);
  EnableHeaderLookups();
  ShowTaxColumns();
  UpdateSaveActions();
}

void TFormSale::actEditExecute() {
  cmbBook->setEnabled(false);
  cmbInvType->setEnabled(false);  // neither can change on a stored bill
  T_FormCustomDetailNew::actEditExecute();
  UpdateSaveActions();
  IsSaved = false;
  LastSrNo = 0;
  if (!ProcessTabShowing()) return;
  EnableHeaderLookups();
  PartyChanged();
  ShowInvTypeControls();
  ShowTaxColumns();
  LastSrNo = static_cast<int>(LastSrNoOf(qDetail));
  TotalsBillOpened(true);
  SubStockBillLoaded();
  TakaBillLoaded();
}

void TFormSale::qDetailNewRecord() {
  T_FormCustomDetailNew::qDetailNewRecord();
  ClearOldLineValues();
  ++LastSrNo;
  // Every line carries its serial number: the taka rows of a line point to it.
  qDetail.FieldByName("SrNo").SetAsInteger(LastSrNo);
}

bool TFormSale::InLineGrid(const QWidget* w) const { return InGrid(cxGrid1, w); }

void TFormSale::FocusChanged(QWidget* old, QWidget* now) {
  if (!isVisible() || entering_) return;
  ShowBillHints(lblInsert, now, {cmbBook, cmbParty, cmbeComm, cmbDelivery, cmbTransport, cmbAgent}, cxGrid1,
                {EditRemark1, EditRemark2, EditRemark3});
  OfferAutoRemark(now, EditRemark1, qMain, "SALE");
  if (old && !InLineGrid(old) && now && isAncestorOf(old) && isAncestorOf(now)) HeaderControlLeft(old);
  if (InLineGrid(now) && !InLineGrid(old)) {
    LinesEntered();
  } else if (InLineGrid(old) && now && !InLineGrid(now) && isAncestorOf(now)) {
    TakeTypedLine();  // leaving the lines takes the line being typed
  }
}

TLinesWait TFormSale::LinesWait() {
  const std::string refusal = SaleLinesEntryRefusal(qMain);
  if (refusal.empty()) return {};
  return {refusal, refusal == kSelectPartyFirst ? static_cast<QWidget*>(cmbParty) : cmbInvType};
}

void TFormSale::LinesEntered() {
  // Only a bill being entered waits for its party and type: a stored bill has
  // them, and a bill given up has none to ask for.
  EnterBillLines(ProcessTabShowing(), entering_, qMain, qDetail, [this] { return LinesWait(); },
                 [this] { SyncLineContext(); });
}

void TFormSale::_ActInsertExecute() {
  if (ProcessTabShowing()) {
    QWidget* focus = focusWidget();
    const bool lookup = OpenLookupMaster(focus, {{{cmbBook}, "TFormBookMaster", &qBook},
                                                 {{cmbParty}, "TFormPartyMaster", &qParty},
                                                 {{cmbeComm}, "TFormeCommMaster", &qeComm},
                                                 {{cmbDelivery}, "TFormExPartyMaster", &qExParty},
                                                 {{cmbTransport}, "TFormTransportMaster", &qTransport},
                                                 {{cmbAgent}, "TFormAgentMaster", &qAgent}});
    if (!lookup) {  // the lines, or any other box of the bill
      RunFormOnMain("TFormItemMaster");
      qItem.Requery();
    }
    FillLookups();
    return;
  }
  T_FormCustomDetailNew::_ActInsertExecute();
}

bool TFormSale::FormKeyDown(QKeyEvent* key) {
  if (BillFormKey(key, this, MainID, ProcessTabShowing(), EditFromDate) ||
      BillRemarkKey(key, ProcessTabShowing(), focusWidget(), {EditRemark1, EditRemark2, EditRemark3}, "SALE"))
    return true;
  return T_FormCustomDetailNew::FormKeyDown(key);
}

void TFormSale::ShowPartyLedger() {
  // The bill being typed, or the one the list stands on.
  long long party = 0;
  std::string drCr;
  if (ProcessTabShowing()) {
    party = qMain.FieldByName("PartyID").AsInteger();
    drCr = qMain.FieldByName("DrCr").AsString();
  } else if (!qMainList.IsEmpty()) {
    const TParams bill = {{":id", qMainList.FieldByName("mainID").Value()}};
    party = ValueToInteger(data_->Scalar("SELECT PartyID FROM trn_Sale WHERE mainID = :id", bill));
    drCr = qMainList.FieldByName("DrCr").AsString();
  }
  // A cash bill stands in the cash account's ledger.
  if (drCr == "Cash") party = CashAccountID;
  if (party <= 0) return;
  TLaunchArgs a;
  a.Constructor = "CreateForParty";
  a.PartyID = static_cast<int>(party);
  a.FromDate = FinYearStart;
  a.ToDate = FinYearEnd;
  a.Mode = "LEDGER";
  RunForm("TFormLedgerDetail", this, a);
}

void TFormSale::NextLineCell() {
  // A line's goods come first: Enter on an empty item cell keeps it, as a refused cell does.
  const QModelIndex at = cxGrid1->currentIndex();
  if (at.isValid() && qDetail.Active() && at.column() == static_cast<int>(qDetail.FieldByName("ItemID").Index()) &&
      qDetail.FieldByName("ItemID").AsInteger() <= 0)
    return;
  NextTypableCell(cxGrid1, DetailModel(), qDetail, readOnlyDelegate_);
}

// ---- The bill's rules --------------------------------------------------

void TFormSale::LineCellLeft(const std::string& field) {
  OpenLineAdjustments(field);
  // A line left before its goods are chosen (the new line a click away leaves behind) has nothing to detail.
  if (field == "ItemID" && qDetail.Active() && qDetail.FieldByName("ItemID").AsInteger() > 0) {
    OpenItemDetail();  // the line's extra fields, then its sub-stock, then its pieces
    SubStockHelp();
    OpenLineTaka();
  }
}

void TFormSale::HeaderControlLeft(QWidget* control) {
  if (control == cmbParty) ShowCashParty();
  if (control == EditBillDate) OpenHeaderDetail();  // a day refused keeps the date (cxSalesDateExit)
  DeliveryControlLeft(control);
}

void TFormSale::qDetailBeforePost() { LineChecksBeforePost(); }

void TFormSale::qDetailAfterPost() {
  SubStockLinePosted();  // before the line's values are taken as its stored ones
  LineTotalsAfterPost();
}

void TFormSale::qDetailBeforeDelete() {
  LineChecksBeforeDelete();
  TakaLineDeleted();
}

void TFormSale::qDetailAfterDelete() {
  SubStockLineDeleted();
  LineTotalsAfterDelete();
}

void TFormSale::qMainBeforeEdit() {
  SaleEditRefusalCheck();
}

void TFormSale::qMainAfterDelete() {
  FreeBilledChallans(*data_, DeletedMainID, kChallanLinkSale);
  SubStockForget();
}

// ---- Saving, editing and deleting ----------------------------------------

void TFormSale::actSaveExecute() {
  if (qMain.Active() && qMain.State() != TDataSetState::dsBrowse) {
    const QDate date = qMain.FieldByName("BillDate").AsDate();
    if (date.isValid()) DefaultBillDate = date;
    // The last selection is kept even when the bill is then not saved.
    try {
      WriteSaleLastSelection(LastIniPath, Flag, TaxMode, qMain.FieldByName("DrCr").AsString(),
                             qMain.FieldByName("InvTypeID").AsString());
    } catch (const std::exception&) {
      // A last-selection file that cannot be written only loses the proposal.
    }
  }
  postTried_ = savePosted_ = false;
  T_FormCustomDetailNew::actSaveExecute();
  if (savePosted_) SelectedChallanIDs.clear();
  if (postTried_ && !savePosted_) return;  // refused or failed: the bill stays on screen
  if (MainID > 0) ActClose->trigger();
}

void TFormSale::SaveInTransaction(const std::function<void()>& post) {
  billSave_.Write(*data_, SavedDataSets(), post);
}

void TFormSale::qMainBeforePost() {
  const QDate date = qMain.FieldByName("BillDate").AsDate();
  CheckBillDateAndLines(SaleYearDateRefusal(date, FinYearStart, FinYearEnd), EditBillDate, qDetail);
  StopOn(StateRuleRefusal());
  StopOn(SaleTaxModeDateRefusal(date, TaxMode, IsVatOnNonGST));
  if (Flag == "S") StopOn(DuplicateBillNoRefusal());
  TakaDropUnlined();
  T_FormCustomDetailNew::qMainBeforePost();
}

void TFormSale::BillPosted() {
  // In the save's transaction: a challan that cannot be marked takes the bill back with it.
  MarkChallansBilled(*data_, SelectedChallanIDs, qMain.FieldByName("mainID").AsInteger(), kChallanLinkSale);
}

void TFormSale::SaleEditRefusalCheck() {
  TSaleEditCase c;
  FillBillEditCase(c, qMain, MainID, OpenOnRecord);
  StopOn(SaleEditRefusal(c));
}

void TFormSale::qMainAfterCancel() {
  T_FormCustomDetailNew::qMainAfterCancel();
  if (!HideAccountBalance) RunningBalance = LoadedBalance;
  SelectedChallanIDs.clear();  // the merged lines went with the bill
  SubStockForget();
}

void TFormSale::AskBeforeDelete() {
  StopOn(SaleDeleteRefusal(qMain.FieldByName("IsAudit").AsInteger(), qMain.FieldByName("AdjAmt").AsFloat()));
  const long long id = qMain.FieldByName("mainID").AsInteger();
  const TNegStock mode = NegStockOf(Options.negStock);
  if (Flag == "R" && mode != TNegStock::Off && chain_) {
    // Read from the file: a return deleted straight from the list was never opened.
    SyncLineContext();
    TBillStock stock(Flag, [this](int itemID) { return chain_->StockForBill(itemID); });
    if (!AllowDespiteShortage(BillDeleteShort(StoredSaleLines(*data_, id), stock), mode,
                              kItemNotEnoughStockToDelete))
      throw EAbort();
  }
  T_FormCustomDetailNew::AskBeforeDelete();
}

void TFormSale::qMainBeforeDelete() {
  T_FormCustomDetailNew::qMainBeforeDelete();
  DeletedMainID = qMain.FieldByName("mainID").AsInteger();
}

// ---- Bill totals and line checks ---------------------------------------

void TFormSale::ShowTotals() {
  // The bill's own addition and deduction belong to VAT bills.
  const bool vat = qMain.Active() && !qMain.IsEmpty() && qMain.FieldByName("EntryMode").AsString() == "V";
  for (const char* box : {"EditVATAdd", "EditVATLess"}) end_.SetShown(box, vat);
}

double TFormSale::StockForBill(int itemID) { return chain_ ? chain_->StockForBill(itemID) : ItemStock(itemID); }

bool TFormSale::BalanceShown() {
  if (HideAccountBalance) return false;
  if (!qMain.Active() || qMain.IsEmpty()) return true;
  // A cash bill made out to a named party shows no balance.
  return !(qMain.FieldByName("DrCr").AsString() == "Cash" &&
           !IsCashAccount(static_cast<int>(qMain.FieldByName("PartyID").AsInteger())));
}

void TFormSale::ShowRunningBalance() {
  if (HideAccountBalance || !lblBalance || !qMain.Active() || qMain.IsEmpty()) return;
  header_.ShowFigure("lblBalance", RunningBalance);
  header_.SetShown("lblBalance", BalanceShown());
}

void TFormSale::TotalsBillOpened(bool stored) {
  qStock.Clear();
  ClearOldLineValues();
  if (!stored) {
    RunningBalance = LoadedBalance = 0;
    if (lblBalance) lblBalance->clear();
  }
  // A stored bill's party balance was read when its party was shown.
  if (!stored || !ProcessTabShowing() || !qMain.Active() || qMain.IsEmpty()) return;
  if (NegStockMode() == TNegStock::Off || !qDetail.Active()) return;
  LoadBillStock(qStock, qDetail);
}

void TFormSale::qDetailBefore_Delete_Edit_Insert() {
  T_FormCustomDetailNew::qDetailBefore_Delete_Edit_Insert();
  // Only a stored line's values describe it before its change: a line being
  // typed (or deleted while typed) keeps the values it was opened with.
  if (!qDetail.Active() || qDetail.IsEmpty() || qDetail.State() != TDataSetState::dsBrowse) return;
  OldItemID = static_cast<int>(qDetail.FieldByName("ItemID").AsInteger());
  OldQuantity = qDetail.FieldByName("Quantity").AsFloat();
  OldSubStock1 = qDetail.FieldByName("SubStock1").AsString();
  OldSubStock2 = qDetail.FieldByName("SubStock2").AsString();
}

void TFormSale::ClearOldLineValues() {
  OldItemID = 0;
  OldQuantity = 0;
  OldSubStock1.clear();
  OldSubStock2.clear();
}

void TFormSale::LineChecksBeforePost() {
  auto value = [this](const char* name) {
    TField* f = qDetail.FindField(name);
    return f ? f->AsFloat() : 0.0;
  };
  const int itemID = static_cast<int>(qDetail.FieldByName("ItemID").AsInteger());
  TLineCheck line;
  line.CGSTRt = value("CGSTRt");
  line.SGSTRt = value("SGSTRt");
  line.IGSTRt = value("IGSTRt");
  line.CGSTAmt = value("CGSTAmt");
  line.SGSTAmt = value("SGSTAmt");
  line.IGSTAmt = value("IGSTAmt");
  line.Quantity = value("Quantity");
  line.StockItem = itemID > 0 && qItem.Locate("mainID", {Id(itemID)}) &&
                   qItem.FieldByName("IsAccount").AsString() == "Yes";
  StopOn(LineCheckRefusal(line));
  CheckLineStock(qStock, NegStockMode(), OldItemID, OldQuantity, itemID, line.Quantity);
}

void TFormSale::LineTotalsAfterPost() {
  LinePostedStock(qStock, NegStockMode(), qDetail, OldItemID, OldQuantity);
  OldSubStock1 = qDetail.FieldByName("SubStock1").AsString();
  OldSubStock2 = qDetail.FieldByName("SubStock2").AsString();
  RecalcTotals();
  LockInvTypeByLines();
}

void TFormSale::LineChecksBeforeDelete() {
  // The values were taken by the base step just before: they are the stored line's.
  if (Flag == "R") CheckLineDeleteStock(qStock, NegStockMode(), OldItemID, OldQuantity);
}

void TFormSale::LineTotalsAfterDelete() {
  RecalcTotals();
  LockInvTypeByLines();
  if (NegStockMode() != TNegStock::Off) qStock.LineDeleted(OldItemID, OldQuantity);
  ClearOldLineValues();
}

void TFormSale::LockInvTypeByLines() { tarn::LockInvTypeByLines(cmbInvType, qMain, qDetail); }

void TFormSale::RecalcTotals() {
  if (!qMain.Active() || qMain.IsEmpty() || !qDetail.Active()) return;
  TBillTotalsOptions o;
  if (qFirm.Active() && !qFirm.IsEmpty()) {
    o.IsRound = qFirm.FieldByName("IsRound").AsString();
    o.RoundType = static_cast<int>(qFirm.FieldByName("RoundType").AsInteger());
  }
  o.TaxMode = TaxMode;
  o.VatOnNonGstGoods = IsVatOnNonGST;
  if (TField* f = qMain.FindField("VATAdd")) o.VATAdd = f->AsFloat();
  if (TField* f = qMain.FindField("VATLess")) o.VATLess = f->AsFloat();
  const TBillTotals totals = CalcBillTotals(qDetail, o);
  const double previousNet = qMain.FieldByName("Net").AsFloat();
  if (qMain.State() == TDataSetState::dsBrowse) qMain.Edit();
  WriteBillTotals(qMain, totals);
  RunningBalance = FollowRunningBalance(RunningBalance, Flag, previousNet, totals.Net);
  ShowRunningBalance();
}

void TFormSale::qMainVATAddChange() {
  // The Net takes the typed addition and deduction as they stand; the round-off
  // waits for the next line change, which totals the bill again.
  if (!qMain.Active() || qMain.IsEmpty() || qMain.State() == TDataSetState::dsBrowse) return;
  const double previousNet = qMain.FieldByName("Net").AsFloat();
  const double net = BillNetWithVATAdd(qMain);
  qMain.FieldByName("Net").SetAsFloat(net);
  RunningBalance = FollowRunningBalance(RunningBalance, Flag, previousNet, net);
  ShowRunningBalance();
}

// ---- Party, invoice type, state and date rules; bill numbering ---------

void TFormSale::CreateBillRuleControls() {
  // The shipping document's boxes in their typing order: number, date, port.
  setTabOrder(EditShipBillNo, EditShipBillDate);
  setTabOrder(EditShipBillDate, EditPortCode);
  ClearBillRuleControls();
  NumberBoxTypesBillNo(this, EditBillNo1, [this] { return Flag == "S" && !HandNumberedBook(); });
}

void TFormSale::ClearBillRuleControls() {
  RunningBalance = LoadedBalance = 0;
  lblBalance->clear();
  grpShipping->setVisible(false);
  header_.SetShown("cmbVATType", false);
}

void TFormSale::qMainPartyIDChange() {
  const int partyID = static_cast<int>(qMain.FieldByName("PartyID").AsInteger());
  if (partyID == 0) {
    PartyChanged(false);
    return;
  }
  // An account its master leaves incomplete is told about and taken as it is;
  // the checks before saving still see it.
  if (const std::string refusal = PartyMasterRefusalOf(qParty, partyID); !refusal.empty()) {
    PartyChanged(false);
    ShowMessage(refusal);
    return;
  }
  PartyChanged();
  ProposeAgent();
}

void TFormSale::ShowPartyBalance(bool read) {
  const bool row = qMain.Active() && !qMain.IsEmpty();
  const int partyID = row ? static_cast<int>(qMain.FieldByName("PartyID").AsInteger()) : 0;
  if (read && partyID > 0 && !HideAccountBalance) {
    LoadedBalance = RunningBalance = AccountBalance(partyID);
    ShowRunningBalance();
    return;
  }
  if (read) lblBalance->clear();
  header_.SetShown("lblBalance", BalanceShown());
}

void TFormSale::qMainDrCrChange() {
  FollowDrCrParty(qMain);
  ShowPartyBalance(false);
}

bool TFormSale::CheckSaleStateRule() {
  const std::string refusal = StateRuleRefusal();
  if (refusal.empty()) return true;
  ShowMessage(refusal);
  return false;
}

std::string TFormSale::StateRuleRefusal() {
  if (!qMain.Active() || qMain.IsEmpty()) return {};
  TSaleStateCase c;
  c.taxMode = TaxMode;
  c.firmStateID = TwoCharStateCode(FirmStateID);
  c.businessCategory = FirmBusCategory;
  c.invType = qMain.FieldByName("InvTypeID").AsString();
  const int partyID = static_cast<int>(qMain.FieldByName("PartyID").AsInteger());
  c.cashParty = partyID > 0 && IsCashAccount(partyID);
  if (c.cashParty) {
    c.partyStateID = TwoCharStateCode(qMain.FieldByName("cStateID").AsString());
  } else if (partyID > 0 && qParty.Locate("mainID", {Id(partyID)})) {
    c.partyStateID = TwoCharStateCode(qParty.FieldByName("StateID").AsString());
    c.partyTaxType = qParty.FieldByName("TaxType").AsString();
  }
  return SaleStateRuleRefusal(c);
}

void TFormSale::qMainInvTypeIDChange() {
  if (qMain.State() == TDataSetState::dsInsert) NextBillNo();
  const std::string type = qMain.FieldByName("InvTypeID").AsString();
  if (IsVatOnNonGST) {
    const bool vat = IsVatTypeInvoice(type);
    // A GST type taken after a VAT type is a GST bill again: its taxes must not
    // be listed and returned as VAT.
    qMain.FieldByName("EntryMode").SetAsString(vat ? "V" : EntryModeOfTaxMode(TaxMode));
    std::string category;
    if (vat) {
      const bool found = qParty.Locate("mainID", {qMain.FieldByName("PartyID").Value()});
      category = found && !TrimSpaces(qParty.FieldByName("GSTNo").AsString()).empty() ? "Tax" : "Retail";
    }
    qMain.FieldByName("VATType").SetAsString(category);
  }
  ShowInvTypeControls();
  ShowTaxColumns();
  CheckSaleStateRule();  // a warning here: the type stands
}

void TFormSale::ShowInvTypeControls() {
  const std::string type = qMain.Active() && !qMain.IsEmpty() ? qMain.FieldByName("InvTypeID").AsString() : "";
  grpShipping->setVisible(IsExportInvType(type));
  header_.SetShown("cmbVATType", IsVatOnNonGST && IsVatTypeInvoice(type));
}

bool TFormSale::HandNumberedBook() {
  if (!qMain.Active() || qMain.IsEmpty()) return false;
  if (!qBook.Locate("mainID", {Id(qMain.FieldByName("BookID").AsInteger())})) return false;
  return qBook.FieldByName("IsManually").AsString() == "Yes";
}

void TFormSale::NextBillNo() { billSave_.ProposeNumber(); }

void TFormSale::qMainBookIDChange() {
  NextBillNo();
  if (Flag == "S" && !HandNumberedBook()) qMainBillNoChange();
}

void TFormSale::qMainBillNoChange() {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  TField& no = qMain.FieldByName("BillNo");
  if (no.IsNull()) {
    qMain.FieldByName("BillNo1").SetAsString("");  // nothing to print until a number is typed
    return;
  }
  TSaleBook book;
  const bool found = Flag == "S" && FindSaleBook(*data_, qMain.FieldByName("BookID").AsInteger(), book);
  qMain.FieldByName("BillNo1").SetAsString(ComposeBillNo1(Flag, found ? &book : nullptr, no.AsInteger()));
}

std::string TFormSale::cxSalesDateExit() {
  if (!qMain.Active() || qMain.IsEmpty() || !ProcessTabShowing()) return {};
  return SaleYearDateRefusal(qMain.FieldByName("BillDate").AsDate(), FinYearStart, FinYearEnd);
}

std::string TFormSale::DuplicateBillNoRefusal() { return billSave_.NumberRefusal(); }

// ---- Output: printing, e-mail, cover, bulk bills, e-way bill, export, challans ----

void TFormSale::CreateOutputActions() {
  TBillOutputKind kind;
  kind.table = "trn_Sale";
  kind.bulkKind = "SALE";
  kind.exportTitle = Flag == "R" ? "Sales_Return" : "Sales";
  kind.printable = TaxMode == "GST" || TaxMode == "NONE";
  kind.cover = true;
  // E-way bills are made for sales only; a return has none.
  kind.eWay = true;
  kind.eWayShown = Flag == "S";
  kind.eWayOf = TeWayBillOf::Sale;
  kind.challans = "SALE";
  kind.challansShown = Options.challans;
  kind.firm = &qFirm;
  CreateBillOutputs(kind);
}

void TFormSale::RunPrintingDialog(TBillPrinting args) {
  args.Flag = "S";
  // A bill entered in VAT mode prints through its own layouts; it is mailed as any other.
  const long long id = std::stoll(args.BillIDs);
  const TValue mode = data_->Scalar("SELECT EntryMode FROM trn_Sale WHERE mainID = :id", {{":id", Id(id)}});
  if (!args.Email && ValueToString(mode) == "V") {
    RunVATBillPrinting(this, TVATBillPrinting{"S", static_cast<int>(id), args.DigitalSign});
    return;
  }
  RunBillPrinting(this, args);
}

void TFormSale::PrintCover() {
  if (!qMainList.Active() || qMainList.IsEmpty()) return;
  // The row's account, as the bill holds it (the list shows the walk-in name instead).
  const TValue party = data_->Scalar("SELECT PartyID FROM trn_Sale WHERE mainID = :id",
                                     {{":id", qMainList.FieldByName("mainID").Value()}});
  RunCoverPrinting(FormMainWidget(), "02", static_cast<int>(ValueToInteger(party)));
}

void RegisterSaleFormRunner() {
  RegisterFormRunner("TFormSale", [](QWidget* owner, const TLaunchArgs& args) {
    TFormSale form(owner, args.Mode == "R" ? "R" : "S", args.RecordID, args.OpenOnRecord);
    FormSale = &form;
    struct TClear {
      ~TClear() { FormSale = nullptr; }
    } clear;
    form.ShowModal();
    if (args.Saved) *args.Saved = form.IsSaved;
  });
}

}  // namespace tarn
