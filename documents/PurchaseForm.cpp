/*
 * Runs the window in which purchase bills (flag P) and purchase returns (flag R) are listed,
 * entered, changed and deleted. The constructor prepares the queries, builds the boxes, opens the
 * data and only then makes the line chain, on which the columns of the grid depend. A change in
 * the header comes back through the field handlers, and a posted or deleted line through the
 * dataset events; both end in CalcBillTotals, which writes the header's totals and moves the
 * party's balance. What may be saved, edited or deleted is decided by rule functions that return a
 * message, empty when allowed, from values the form gathers. Stock checks depend on the item and
 * quantity a line had before its change, so these are caught before the line is touched.
 */
#include "documents/PurchaseForm.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <algorithm>

#include "documents/BillAdjustmentForm.h"
#include "documents/BillFormParts.h"
#include "documents/CashPartyForm.h"
#include "documents/ExtraDetailRules.h"
#include "documents/PurchaseDetailForms.h"
#include "documents/DocumentServices.h"
#include "documents/SaleBillChecks.h"
#include "documents/SaleBillSave.h"
#include "documents/SalePartyRules.h"
#include "framework/FormKeys.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "framework/EntryCase.h"
#include "framework/FormRegistry.h"

namespace tarn {

// Points to the form only while the runner at the end shows it, and is null otherwise.
TFormPurchase* FormPurchase = nullptr;

namespace {

TValue Id(long long v) { return TValue{v}; }

// The purchase's own header groups, each on a row of its own as the firm or the bill's type shows it.
constexpr THeaderField kPurchaseGroups[] = {
    {.name = "grpeComm", .box = TBox::Own, .at = TAt::OwnRow},
    {.name = "grpAgent", .box = TBox::Own, .at = TAt::Beside},
    {.name = "grpReturn", .box = TBox::Own, .at = TAt::Beside},
    {.name = "grpTransport", .box = TBox::Own, .at = TAt::OwnRow},
    {.name = "grpBillOfEntry", .box = TBox::Own, .at = TAt::OwnRow},
    {.name = "grpShipping", .box = TBox::Own, .at = TAt::Beside},
};
constexpr THeaderField kShippingAgencyFields[] = {
    {.name = "cmbShipping", .caption = "Shipping Agency", .field = "ShippingID", .box = TBox::Combo,
     .width = TWidth::Choice},
};
// The bill's own addition and deduction with the accounts they go to, and the
// bill-wise TCS, on a row of their own above the bill's end.
constexpr THeaderField kAmountsGroup[] = {{.name = "grpAmounts", .box = TBox::Own, .at = TAt::OwnRow}};
// The box names are also keys: CreateTotals fetches the boxes by them and ShowAddLess shows or
// hides them by them. A name changed here must be changed there as well.
constexpr THeaderField kPurchaseAmounts[] = {
    {.name = "EditVATAdd", .caption = "Addition", .field = "VATAdd", .width = TWidth::Amount, .format = kMoney},
    {.name = "cmbAParty", .caption = "A/c.", .field = "APartyID", .box = TBox::Combo, .width = TWidth::Choice,
     .at = TAt::Beside},
    {.name = "EditVATLess", .caption = "Deduction", .field = "VATLess", .width = TWidth::Amount, .format = kMoney},
    {.name = "cmbLParty", .caption = "A/c.", .field = "LPartyID", .box = TBox::Combo, .width = TWidth::Choice,
     .at = TAt::Beside},
    {.name = "EditTCSRate", .caption = "TCS %", .field = "TCSRate", .width = TWidth::Rate, .format = kTaxRate},
    {.name = "EditTCSAmt", .caption = "TCS Amt.", .field = "TCSAmt", .width = TWidth::Amount, .format = kMoney},
};
// The custom duty and the agency's amount of an import under their columns.
constexpr TColumnSum kPurchaseLineSums[] = {{"CDuty", "EditTotCDuty"}, {"Net1", "EditTotNet1"}};

// The list, and the columns an export carries: the amounts split by tax mode.
constexpr TColumnDef kListLock[] = {{.field = "IsLock", .caption = "Lock", .format = kWhole}};
constexpr TColumnDef kListTail[] = {
    {.field = "Gross", .caption = "Gross", .format = kMoney},
    {.field = "CGST", .caption = "CGST", .format = kMoney},
    {.field = "SGST", .caption = "SGST", .format = kMoney},
    {.field = "IGST", .caption = "IGST", .format = kMoney},
    {.field = "Net", .caption = "Net", .format = kMoney},
    {.field = "BookName", .caption = "Book"},
};
constexpr TColumnSum kListSums[] = {{"Amount", "EditListAmount"}, {"Gross", "EditListGross"},
                                    {"CGST", "EditListCGST"},     {"SGST", "EditListSGST"},
                                    {"IGST", "EditListIGST"},     {"Net", "EditListNet"}};
constexpr TColumnDef kExportTail[] = {
    {.field = "Net", .caption = "Net", .format = kMoney},
    {.field = "BookName", .caption = "Book Name"},
    {.field = "TotalAdjust", .caption = "Adjustment", .format = kMoney},
    {.field = "Gross", .caption = "Gross", .format = kMoney},
    {.field = "CGST", .caption = "CGST", .format = kMoney},
    {.field = "SGST", .caption = "SGST", .format = kMoney},
    {.field = "IGST", .caption = "IGST", .format = kMoney},
    {.field = "Cess", .caption = "Cess", .format = kMoney},
    {.field = "iCST", .caption = "CST", .format = kMoney},
    {.field = "TCS", .caption = "TCS", .format = kMoney},
    {.field = "iVAT", .caption = "VAT", .format = kMoney},
    {.field = "iAVAT", .caption = "A.VAT", .format = kMoney},
    {.field = "VATAdd", .caption = "Other Add", .format = kMoney},
    {.field = "VATLess", .caption = "Other Less", .format = kMoney},
    {.field = "EntryMode", .caption = "Entry Mode"},
};
// Used when the form opens and again after an export has widened the grid, so both give the same
// list.
std::vector<TColumnDef> ListColumns() { return JoinColumns({kListLock, kBillListHead, kListTail}); }


}  // namespace

// The parameter flag is empty once moved, so the stock takes its direction from the member Flag.
// Members are initialised in the order the class declares them, so Flag must stand before qStock
// there.
TFormPurchase::TFormPurchase(QWidget* owner, std::string flag, int mainID, bool openOnRecord)
    : TBillFormBase(owner),
      Flag(std::move(flag)),
      MainID(mainID),
      OpenOnRecord(openOnRecord),
      qStock(PurchaseStockWay(Flag), [](int itemID) { return ItemStock(itemID); }) {
  if (Flag != "P" && Flag != "R") throw EDatabaseError("Invalid purchase form flag");  // the program's own fault
  setObjectName("FormPurchase");
  setWindowTitle(QString::fromStdString(PurchaseCaption(Flag)));
  // The day offered to a new bill. The handler below reads it when the record is made, not now, so
  // a later change of LastBillDate reaches the next bill.
  LastBillDate = SaleDefaultBillDate(QDate::currentDate(), FinYearEnd);

  // Comes before the list, header and totals are built, since those are handed the queries set up
  // here.
  SetUpDataSets();
  // List tab: the bills of a date range, their preview and export.
  AddBillListDates(this, cxGroupBox1, qMainList, Flag, EditFromDate, EditToDate, ActRefresh, [this] { RefreshList(); });
  ActPreview = AddFormAction(this, "Bill &Preview", "ActPreview", [this] { PreviewBill(); });
  ActExport = AddFormAction(this, "&Export", "ActExport", [this] { ExportList(); });
  btnPreview = AddActionButton(ActPreview, cxGroupBox1, "btnPreview");
  btnExport = AddActionButton(ActExport, cxGroupBox1, "btnExport");
  InsertListButtons(cxGroupBox1, btnClose, {btnPreview, btnExport});
  _lblInsert->setText("Press 'INSERT' for add new record, F2 for Date Filter");

  CreateHeader();
  CreateTotals();

  qMain.OnNewRecord = [this](TDataSet& ds) { SetPurchaseNewBillDefaults(ds, NewBillOf(Flag, LastBillDate, qBook)); };
  // Bound on each opening, so that the handlers sit on the fields the query has then.
  qMain.AfterOpen = [this](TDataSet& ds) {
    LabelBillHeader(ds);
    BindHeaderChanges();
  };
  // The chain is made further down, after FormCreate, so the lines may be opened before it exists.
  // The constructor installs it once by itself; later openings install it here.
  qDetail.AfterOpen = [this](TDataSet&) {
    if (chain_) chain_->Install();
  };
  qDetail.BeforePost = [this](TDataSet&) { qDetailBeforePost(); };
  qDetail.AfterPost = [this](TDataSet&) { qDetailAfterPost(); };
  qDetail.AfterDelete = [this](TDataSet&) { qDetailAfterDelete(); };
  qMain.BeforeEdit = [this](TDataSet&) { qMainBeforeEdit(); };

  qItem.Open();
  FormCreate();
  // The base ties a line's delete to the header's edit state; the bill's own check comes after.
  RunAfterBase(qDetail.BeforeDelete, [this] { qDetailBeforeDelete(); });
  for (TQuery* q : {&qFirm, &qFirm0, &qInOut, &qFirm5}) q->Open();
  // The four settings queries must be open by now. The options decide which groups and columns are
  // shown and how the bill is rounded, so they are read before any of that is arranged.
  Options = PurchaseFirmOptionsOf(qFirm, qFirm0, qInOut, qFirm5);
  // Sub stock belongs to purchases; a return does without it even if the firm has it switched on.
  UseSubStock = Flag == "P" && Options.subStock;
  NegStockWarning = NegStockMode() == TNegStock::Warning;
  NegStockStop = NegStockMode() == TNegStock::Stop;
  qBook.SetParam("FirmID", Id(CurrentFirmID));
  qBook.SetParam("HeadCode", TValue{PurchaseBookHeadCode(Flag)});
  // The invoice types offered follow the tax mode and whether VAT is still paid on non-GST goods;
  // the query takes the two flags as parameters and so must get them before it opens.
  const auto flags = SaleInvoiceTypeFlags(TaxMode, false, IsVatOnNonGST);
  qInvType.SetParam("Flag1", TValue{flags.first});
  qInvType.SetParam("Flag2", TValue{flags.second});
  for (TQuery* q : {&qParty1, &qeComm, &qTransport}) q->SetParam("FirmID", Id(CurrentFirmID));
  for (TQuery* q : {&qBook, &qParty, &qShipping, &qParty1, &qInvType, &qeComm, &qTransport, &qState, &qAgent})
    q->Open();
  FillLookups();
  // The bill's type drops its list on entry while the bill is new.
  DropDownOnEnter(cmbDrCr, [this] { return qMain.Active() && qMain.State() == TDataSetState::dsInsert; });
  // These four groups depend on the firm or the flag and stay as set for the life of the form. The
  // bill of entry and the shipping agency depend on the bill's type and are set by
  // ShowInvTypeGroups.
  grpTransport->setVisible(Options.transport);
  grpeComm->setVisible(Options.eComm);
  grpReturn->setVisible(Flag == "R");
  grpAgent->setVisible(Options.agent);
  ShowInvTypeGroups();

  // The common settings come first and the purchase's own are laid over them; the chain is then
  // built with the finished context.
  TSaleLineContext context = TSaleLineContext::FromGlobals();
  context.Purchase = true;
  context.TCSBillWise = IsTCSBillWise;
  context.O_IsRound = Options.lineRound;
  context.ALOn_SL = Options.adjustOn;
  chain_ = std::make_unique<TSaleLineChain>(qDetail, context, &qItem, &qParty);
  chain_->Install();
  chain_->OnItemBalance = [this](const std::string& text) { lblItemBalance->setText(QString::fromStdString(text)); };
  // The goods list of a line: each item by its name, its rate of tax and its HSN.
  itemDelegate_ = new TSaleItemDelegate(qItem, this,
                                        {{.field = "ItemName", .heading = "Goods/Services Name"},
                                         {.field = "GSTRate", .heading = "GST%", .format = kTaxRate},
                                         {.field = "HSNCode", .heading = "HSN Code"}});
  readOnlyDelegate_ = new TReadOnlyDelegate(this);
  SetUpGrid(cxGrid1, PurchaseLineColumns());
  ChainBillFocus();
  SetUpBillList(*this, ListColumns(), kListSums, [this](int row) { return ListRowGrey(row); });
  // In a union territory the state's share of the tax is called UTGST. Only the caption changes;
  // the field is still SGST.
  if (IsUTState) SetColumnCaption(cxGridList, "SGST", "UTGST");
  StartBillForm(this, DetailModel(), cmbBook, qBook, cmbInvType, [this] { ArrangeLineColumns(); },
                [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
  RefuseDateLeaving(this, EditBillDate, [this] { return BillDateRefusal(); }, [this] { OpenHeaderDetail(); });
  // A new document starts in its header: the page shown giving the focus back to the lines is no entering.
  LinesWaitForHeader(this, cxGrid1, qMain, [this] { return entering_ ? TLinesWait{} : LinesWait(); });
  // Another line focused: the stock of its item.
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    // The row also changes while the datasets are closed or empty, and then there is no item to
    // read. Where balances are hidden the stock is not even looked up.
    if (HideAccountBalance || !qMain.Active() || !qDetail.Active() || qDetail.IsEmpty()) return;
    const int item = static_cast<int>(qDetail.FieldByName("ItemID").AsInteger());
    lblItemBalance->setText(QString::fromStdString(TSaleLineChain::ItemStockText(ItemStock(item))));
  });

  header_.SetShown("lblBalance", !HideAccountBalance);
  end_.SetShown("lblItemBalance", !HideAccountBalance);
  // Preview: purchase returns, and the purchases of a rice mill; usable when the list had a bill as the form opened.
  const bool preview = Flag == "R" || IsRiceMill;
  btnPreview->setVisible(preview);
  ActPreview->setVisible(preview);
  const bool anyBill = qMainList.Active() && !qMainList.IsEmpty();
  btnPreview->setEnabled(anyBill);
  ActPreview->setEnabled(anyBill);
  StandOnOpenedBill(qMainList, MainID, ActBack, btnBack);
}

void TFormPurchase::SetUpDataSets() {
  // The lookups read from the data connection and the firm's settings below from the main one, so
  // a query added here must go into the list of the connection that holds its table.
  for (TQuery* q : {&qBook, &qParty, &qShipping, &qParty1, &qInvType, &qItem, &qeComm, &qTransport, &qAgent, &qState}) {
    q->SetConnection(data_);
    q->SetUpdateMode(TUpdateMode::umMemoryOnly);
  }
  for (TQuery* q : {&qFirm, &qFirm0, &qInOut, &qFirm5}) {
    q->SetConnection(&MainConnections().Conn);
    q->SetParam("FirmID", Id(CurrentFirmID));
  }
  SetPurchaseFirmSQL(qFirm, qFirm0, qInOut, qFirm5);
  SetPurchaseListSQL(qMainList);
  SetPurchaseMainSQL(qMain);
  SetPurchaseDetailSQL(qDetail);
  SetSaleBookSQL(qBook);
  // A purchase may come from an outstanding account or a cash account. The shipping agencies of
  // the next line get an empty cash list, so cash accounts are not offered there.
  SetSalePartySQL(qParty, OutstandingGroupIDs, CashGroupIDs);
  SetSalePartySQL(qShipping, OutstandingGroupIDs, "");
  SetPurchaseAccountSQL(qParty1);
  SetPurchaseItemSQL(qItem);
  SetPurchaseInvTypeSQL(qInvType);
  // The shared call fills five queries, but a purchase has no consignee. This local one takes the
  // fifth SQL and is dropped without being opened.
  TQuery noConsignees;
  SetSaleLookupSQL(qeComm, qTransport, qAgent, qState, noConsignees);
  qItem.SetParam("FirmID", Id(CurrentFirmID));
}

// The grid is released first, then the chain. The chain was given qDetail, qItem and qParty, which
// are members, so it is ended here while they still exist.
TFormPurchase::~TFormPurchase() {
  ReleaseLineGrid(this, cxGrid1, DetailModel());
  chain_.reset();
}

// ---- Header -----------------------------------------------------------------

void TFormPurchase::CreateHeader() {
  // The groups must exist before the layout below, which receives them by name. The names are
  // those of kPurchaseGroups, which gives each its place.
  for (auto [group, name] :
       {std::pair{&grpeComm, "grpeComm"}, std::pair{&grpAgent, "grpAgent"}, std::pair{&grpReturn, "grpReturn"},
        std::pair{&grpTransport, "grpTransport"}, std::pair{&grpBillOfEntry, "grpBillOfEntry"},
        std::pair{&grpShipping, "grpShipping"}})
    *group = NewFieldGroup(cxGroupBox3, name);
  TBillHeaderShape shape;
  shape.groups = kPurchaseGroups;
  LayOutBillHeader(shape,
                   {{"grpeComm", grpeComm}, {"grpAgent", grpAgent}, {"grpReturn", grpReturn},
                    {"grpTransport", grpTransport}, {"grpBillOfEntry", grpBillOfEntry}, {"grpShipping", grpShipping}},
                   "Press Insert for Add/Edit/Delete");
  LayOutSharedGroups();
  const THeaderBoxes ret = LayOutFieldGroup(grpReturn, qMain, OriginalBillFields(TBox::BlankDate));
  // The bill of entry's number takes up to 7 characters.
  const THeaderBoxes entry =
      LayOutFieldGroup(grpBillOfEntry, qMain, ShippingFields("Bill of Entry No.", 7, TBox::BlankDate));
  const THeaderBoxes shipping = LayOutFieldGroup(grpShipping, qMain, kShippingAgencyFields);
  // The boxes are fetched once by name and type, so the rest of the form can use plain pointers. A
  // box can be fetched only after its group is laid out.
  EditoBillNo = ret.Box<TDBEdit>("EditoBillNo");
  EditoBillDate = ret.Box<TDBDateEdit>("EditoBillDate");
  EditShipBillNo = entry.Box<TDBEdit>("EditShipBillNo");
  EditShipBillDate = entry.Box<TDBDateEdit>("EditShipBillDate");
  EditPortCode = entry.Box<TDBEdit>("EditPortCode");
  cmbShipping = shipping.Box<TBoundComboBox>("cmbShipping");
}

void TFormPurchase::CreateTotals() {
  QWidget* group = NewFieldGroup(cxGroupBox7, "grpAmounts");
  TBillEndShape shape;
  // The common addition and deduction are left off, because the purchase lays out its own in
  // grpAmounts, each with the account it goes to.
  shape.vatAddLess = false;
  shape.groups = kAmountsGroup;
  LayOutBillTotals(BillLineSums(true, true, kPurchaseLineSums), shape, {{"grpAmounts", group}});
  amounts_ = LayOutFieldGroup(group, qMain, kPurchaseAmounts);
  lblItemBalance = end_.Box<QLabel>("lblItemBalance");
  // These two and the accounts beside them can later be hidden by ShowAddLess, and whether an
  // account box is visible decides if the save asks for an account.
  EditVATAdd = amounts_.Box<TDBEdit>("EditVATAdd");
  EditVATLess = amounts_.Box<TDBEdit>("EditVATLess");
  cmbAParty = amounts_.Box<TBoundComboBox>("cmbAParty");
  cmbLParty = amounts_.Box<TBoundComboBox>("cmbLParty");
  lblVATAdd = amounts_.Caption("EditVATAdd");
  lblVATLess = amounts_.Caption("EditVATLess");
  lblAParty = amounts_.Caption("cmbAParty");
  lblLParty = amounts_.Caption("cmbLParty");
  EditTCSRate = amounts_.Box<TDBEdit>("EditTCSRate");
  EditTCSAmt = amounts_.Box<TDBEdit>("EditTCSAmt");
  // The bill-wise TCS is typed only where the firm takes TCS on the bill.
  for (QWidget* w : {static_cast<QWidget*>(EditTCSRate), static_cast<QWidget*>(EditTCSAmt)})
    w->setEnabled(IsTCSRequired && IsTCSBillWise);
}

// Copies the rows of the lookup queries into the boxes, so the queries must be open. It runs again
// after a master form was opened with Insert, to offer what was added there.
void TFormPurchase::FillLookups() {
  cmbBook->SetChoices(LookupChoices(qBook, "Description", "mainID"));
  cmbInvType->SetChoices(LookupChoices(qInvType, "Name", "Code"));
  cmbParty->SetLookup(LookupRowsOf(qParty, kPartyLookupColumns, "mainID"));
  cmbShipping->SetChoices(LookupChoices(qShipping, "PartyName", "mainID", true));
  cmbAParty->SetChoices(LookupChoices(qParty1, "PartyName", "mainID", true));
  cmbLParty->SetChoices(LookupChoices(qParty1, "PartyName", "mainID", true));
  cmbeComm->SetChoices(LookupChoices(qeComm, "PartyName", "mainID", true));
  cmbTransport->SetChoices(LookupChoices(qTransport, "TransportName", "mainID", true));
  cmbAgent->SetChoices(LookupChoices(qAgent, "AgentName", "mainID", true));
}

// The handlers also run when code writes the field, not only when the user types. So the rate a
// party brings sets off the TCS amount, and the TCS amount sets off the totals.
void TFormPurchase::BindHeaderChanges() {
  qMain.FieldByName("BillDate").OnChange = [this](TField&) { SyncLineContext(); };
  qMain.FieldByName("PartyID").OnChange = [this](TField&) { qMainPartyIDChange(); };
  qMain.FieldByName("DrCr").OnChange = [this](TField&) { qMainDrCrChange(); };
  qMain.FieldByName("InvTypeID").OnChange = [this](TField&) { qMainInvTypeIDChange(); };
  // The e-commerce operator can be chosen only while the bill is marked Yes; adding and editing
  // set the same state by hand, as no change of the field tells them.
  qMain.FieldByName("IseComm").OnChange = [this](TField& f) { cmbeComm->setEnabled(f.AsString() == "Yes"); };
  for (const char* f : {"VATAdd", "VATLess", "TCSAmt"})
    qMain.FieldByName(f).OnChange = [this](TField&) { qMainBillAmountChange(); };
  qMain.FieldByName("TCSRate").OnChange = [this](TField&) { qMainTCSRateChange(); };
}

// Hands the header's values to the chain. ArrangeLineColumns reads the entry mode and the invoice
// type from the chain's context, so this must have run before the columns are chosen.
void TFormPurchase::SyncLineContext() { SyncBillLineContext(chain_.get(), qMain); }

void TFormPurchase::ShowPartyDetails() {
  ShowBillPartyDetails(qMain, qParty, lblGSTIN, lblRegType, lblCity, lblState);
}

void TFormPurchase::ShowRunningBalance() { ShowBillBalance(header_, qMain, PartyBalance); }

// With read false nothing is done. With a party its balance is read afresh and kept twice:
// PartyBalance moves with the totals, while BalanceBeforeBill stays, so that a cancel can go back
// to it. Without a party only the label is cleared.
void TFormPurchase::ShowPartyBalance(bool read) {
  if (HideAccountBalance) return;
  const int partyID = qMain.Active() && !qMain.IsEmpty() ? static_cast<int>(qMain.FieldByName("PartyID").AsInteger()) : 0;
  if (read && partyID > 0) {
    PartyBalance = BalanceBeforeBill = AccountBalance(partyID);
    ShowRunningBalance();
  } else if (read) {
    lblBalance->clear();
  }
}

// TCS is taken either on the bill or on the lines, as the firm has it. On the bill, the party's
// rate goes into the header and the boxes open only for a rate above 0. On the lines, the boxes
// are closed and the TCS column appears for a party whose IsTCS is Yes. A party not found counts
// as rate 0 and no TCS.
void TFormPurchase::ApplyTCSSettings() {
  if (!IsTCSRequired || !chain_) return;
  const bool found = qParty.Locate("mainID", {qMain.FieldByName("PartyID").Value()});
  bool lineTCS = false;
  if (IsTCSBillWise) {
    const double rate = found ? qParty.FieldByName("TCSRate").AsFloat() : 0.0;
    // Written only while the bill is being entered or edited; a bill merely opened keeps its
    // stored rate. The write runs qMainTCSRateChange, so the amount follows at once.
    if (qMain.State() != TDataSetState::dsBrowse && found) qMain.FieldByName("TCSRate").SetAsFloat(rate);
    EditTCSRate->setEnabled(rate > 0);
    EditTCSAmt->setEnabled(rate > 0);
  } else {
    lineTCS = found && qParty.FieldByName("IsTCS").AsString() == "Yes";
    EditTCSRate->setEnabled(false);
    EditTCSAmt->setEnabled(false);
  }
  // The columns are arranged again only if the TCS column really appears or goes, since a change
  // of party often leaves it as it was.
  if (chain_->Context().TCSColumnShown != lineTCS) {
    chain_->Context().TCSColumnShown = lineTCS;
    ArrangeLineColumns();
  }
}

// The chain and the labels follow the party first, even if the account is then refused, so that
// they agree with what stands in the box.
void TFormPurchase::qMainPartyIDChange() {
  SyncLineContext();
  ShowPartyDetails();
  // A refused account stays on the bill; neither its balance nor its TCS is taken.
  if (TakeBillParty(qMain, qParty, lblBalance) == 0) return;
  ShowPartyBalance(true);
  ApplyTCSSettings();
}

void TFormPurchase::qMainDrCrChange() {
  FollowDrCrParty(qMain);
  ShowRunningBalance();
}

// IMP shows both groups. EXP, SEZ and ZERO show the bill of entry without the shipping agency, and
// other types show neither. With no bill open the type counts as empty, so both are hidden.
void TFormPurchase::ShowInvTypeGroups() {
  const std::string type = qMain.Active() && !qMain.IsEmpty() ? qMain.FieldByName("InvTypeID").AsString() : "";
  grpBillOfEntry->setVisible(type == "EXP" || type == "SEZ" || type == "ZERO" || type == "IMP");
  grpShipping->setVisible(type == "IMP");
}

// The entry mode is settled before the boxes and columns, since both depend on it. For example,
// type VAT in GST mode with VAT on non-GST goods turns mode G into V, and going back to GST makes
// it G again.
void TFormPurchase::qMainInvTypeIDChange() {
  ShowInvTypeGroups();
  TField& mode = qMain.FieldByName("EntryMode");
  const std::string next =
      PurchaseEntryModeForInvType(mode.AsString(), qMain.FieldByName("InvTypeID").AsString(), TaxMode, IsVatOnNonGST);
  // Written only if it differs, so choosing a type of the same mode does not touch the field.
  if (next != mode.AsString()) mode.SetAsString(next);
  ShowAddLess();
  ArrangeLineColumns();
  CheckInvoiceType();  // the type stays; the save refuses it again
}

// The boxes appear if the firm has them, for a VAT entry, or with VAT on non-GST goods. An amount
// already above 0 shows its boxes too, so a bill stored with an addition of 5 still shows it, with
// its account, after the firm's option was switched off.
void TFormPurchase::ShowAddLess() {
  const bool vat = qMain.Active() && !qMain.IsEmpty() && qMain.FieldByName("EntryMode").AsString() == "V";
  auto above0 = [this](const char* f) { return qMain.Active() && !qMain.IsEmpty() && qMain.FieldByName(f).AsFloat() > 0; };
  const bool add = Options.purAdd || vat || IsVatOnNonGST || above0("VATAdd");
  const bool less = Options.purLess || vat || IsVatOnNonGST || above0("VATLess");
  for (const char* box : {"EditVATAdd", "cmbAParty"}) amounts_.SetShown(box, add);
  for (const char* box : {"EditVATLess", "cmbLParty"}) amounts_.SetShown(box, less);
}

bool TFormPurchase::CheckInvoiceType() {
  const std::string refusal = InvoiceTypeRefusal();
  if (refusal.empty()) return true;
  ShowMessage(refusal);
  return false;
}

// Gathers the values for the rule. A cash account serves many walk-in suppliers, so the state is
// taken from the bill's own cStateID and the registration stays empty. For another account, state,
// registration and tax type come from the party's row. With no bill open there is nothing to
// refuse.
std::string TFormPurchase::InvoiceTypeRefusal() {
  if (!qMain.Active() || qMain.IsEmpty()) return {};
  TPurchaseInvTypeCase c;
  c.taxMode = TaxMode;
  c.firmStateID = FirmStateID;
  c.invType = qMain.FieldByName("InvTypeID").AsString();
  const int partyID = static_cast<int>(qMain.FieldByName("PartyID").AsInteger());
  if (IsCashAccount(partyID)) {
    c.cashParty = true;
    c.partyStateID = qMain.FieldByName("cStateID").AsString();
  } else if (qParty.Locate("mainID", {Id(partyID)})) {
    c.partyStateID = qParty.FieldByName("StateID").AsString();
    c.partyRegTypeID = qParty.FieldByName("RegTypeID").AsString();
    c.partyTaxType = qParty.FieldByName("TaxType").AsString();
  }
  return PurchaseInvTypeRefusal(c);
}

void TFormPurchase::qMainBillAmountChange() {
  // The bill's own amounts go through the totals as a line does, so the round-off follows the Net:
  // added to the Net as it stands, a bill rounded to whole rupees would be saved with paise and a stale round-off.
  if (!qDetail.Active() || qDetail.State() != TDataSetState::dsBrowse) return;
  CalcBillTotals();
}

// Sets the TCS amount from the rate. Gross 1000, CGST 90, SGST 90, addition 20 and deduction 100
// give a base of 1100, so 1% is 11.00. The sum is rounded once at the end, not part by part.
// CalcBillTotals calls this too, and so needs the new Gross and taxes written to the header first.
void TFormPurchase::qMainTCSRateChange() {
  const double rate = qMain.FieldByName("TCSRate").AsFloat();
  if (rate <= 0) return;  // the amount may then be typed
  long double base = 0;
  for (const char* f : {"Gross", "CGST", "SGST", "IGST", "Cess", "TCS", "VATAdd"}) base += qMain.FieldByName(f).AsFloat();
  base -= qMain.FieldByName("VATLess").AsFloat();
  qMain.FieldByName("TCSAmt").SetAsFloat(R2(rate * base * 0.01L));
}

// Returns the message for a date outside the year, and nothing while the list is showing, so that
// a bill behind it does not hold the focus.
std::string TFormPurchase::BillDateRefusal() {
  if (!qMain.Active() || qMain.IsEmpty() || !ProcessTabShowing()) return {};
  return SaleYearDateRefusal(qMain.FieldByName("BillDate").AsDate(), FinYearStart, FinYearEnd, kInvalidPurchaseDate);
}

// ---- List, new bill, opened bill ---------------------------------------------

void TFormPurchase::RefreshList() { RefreshBillList(qMainList, EditFromDate, EditToDate); }

void TFormPurchase::PreviewBill() {
  if (!qMainList.Active() || qMainList.IsEmpty()) return;
  TPurchaseBillPrinting args;
  args.Flag = Flag;
  args.MainID = static_cast<int>(qMainList.FieldByName("mainID").AsInteger());
  RunPurchaseBillPrinting(this, args);
}

bool TFormPurchase::ListRowGrey(int row) { return ListRowOfOtherTaxMode(qMainList, row, IsVatOnNonGST); }

// Widens the list's own grid to the export's columns, writes it out and puts the list back. A
// failed export is told here and not passed on, so that the grid gets its usual columns again.
// Setting up the grid resets the captions, which is why UTGST is given anew.
void TFormPurchase::ExportList() {
  SetUpGrid(cxGridList, JoinColumns({kListLock, kBillListHead, kBillListGst, kExportTail}));
  try {
    ExportGridToExcel(Flag == "R" ? "Purchase_Return" : "Purchase", *cxGridList);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
  SetUpGrid(cxGridList, ListColumns());
  if (IsUTState) SetColumnCaption(cxGridList, "SGST", "UTGST");
}

// Everything kept from the last bill is cleared before the base makes the new record: the stock
// followed, the old line values, the balances and the serial number. The first line of the new
// bill therefore gets number 1.
void TFormPurchase::ActAddExecute() {
  qStock.Clear();
  ClearOldLineValues();
  lblBalance->clear();
  PartyBalance = BalanceBeforeBill = 0;
  lastSrNo_ = 0;
  // With a single book there is nothing to choose, and without a tax mode no invoice type.
  cmbBook->setEnabled(qBook.RecordCount() > 1);
  cmbInvType->setEnabled(TaxMode != "NONE");
  cmbeComm->setEnabled(false);
  // The defaults of a new bill are taken from qBook as it stands, so it is put on the first book
  // before the record is made.
  qBook.First();
  // While entering_ is set FocusChanged does nothing, so the focus moved by opening the page
  // starts no dialog and no line.
  WhileEntering(entering_, [this] { T_FormCustomDetailNew::ActAddExecute(); });
  // A new bill has no party yet: nothing of the last bill's party stands beside it.
  ShowBillPartyDetails(qMain, qParty, lblGSTIN, lblRegType, lblCity, lblState);
  ShowInvTypeGroups();
  ShowAddLess();
  ArrangeLineColumns();
  IsSaved = false;
}

// The base opens the bill between two halves: what is cleared before it belongs to the last bill,
// and what follows reads the fields of the one now open.
void TFormPurchase::actEditExecute() {
  qStock.Clear();
  ClearOldLineValues();
  cmbBook->setEnabled(false);
  cmbInvType->setEnabled(false);  // neither can change on a stored bill
  T_FormCustomDetailNew::actEditExecute();
  // If the list is still showing, the bill was not opened, and the rest would read a record that
  // is not there for editing.
  if (!ProcessTabShowing()) return;
  ShowInvTypeGroups();
  cmbeComm->setEnabled(qMain.FieldByName("IseComm").AsString() == "Yes");
  ShowAddLess();
  SyncLineContext();
  ArrangeLineColumns();
  IsSaved = false;
  ShowPartyDetails();
  ShowPartyBalance(true);
  ApplyTCSSettings();
  // Numbering goes on from the lines the bill has: with lines up to 3, the next one is 4.
  lastSrNo_ = static_cast<int>(LastSrNoOf(qDetail));
  BuildStockSnapshot();
}

// Loads the bill's lines into qStock as they are before any change. With the stock check off it is
// skipped, as nothing would ask for them.
void TFormPurchase::BuildStockSnapshot() {
  if (NegStockMode() == TNegStock::Off || !qDetail.Active()) return;
  LoadBillStock(qStock, qDetail);
}

// Runs before the header goes into edit and stops it on the first lock found. The journal and the
// lock are added here to the values the shared call fills in.
void TFormPurchase::qMainBeforeEdit() {
  TPurchaseEditCase c;
  FillBillEditCase(c, qMain, MainID, OpenOnRecord);
  c.tdsJVID = qMain.FieldByName("TDSJVID").AsInteger();
  c.isLock = qMain.FieldByName("IsLock").AsFloat();
  StopOn(PurchaseEditRefusal(c));
}

// ---- Keys and focus ----------------------------------------------------------

void TFormPurchase::_ActInsertExecute() {
  // On the list the key means a new bill; on a bill it opens the master of the box in focus.
  if (!ProcessTabShowing()) {
    T_FormCustomDetailNew::_ActInsertExecute();
    return;
  }
  const bool lookup = OpenLookupMaster(focusWidget(), {{{cmbBook}, "TFormBookMaster", &qBook},
                                                      {{cmbParty}, "TFormPartyMaster", &qParty},
                                                      {{cmbAParty, cmbLParty}, "TFormPartyMaster", &qParty1},
                                                      {{cmbShipping}, "TFormPartyMaster", &qShipping},
                                                      {{cmbeComm}, "TFormeCommMaster", &qeComm},
                                                      {{cmbTransport}, "TFormTransportMaster", &qTransport},
                                                      {{cmbAgent}, "TFormAgentMaster", &qAgent}});
  // Outside the listed boxes, as in the lines, the item master is opened. Its query is read again
  // here, while the other masters are paired above with the query of their list.
  if (!lookup) {
    RunFormOnMain("TFormItemMaster");
    qItem.Requery();
  }
  FillLookups();
}

// The keys are offered in turn to the bill, to the remarks and then to the base; the first that
// takes one ends it, so no key is acted on twice.
bool TFormPurchase::FormKeyDown(QKeyEvent* key) {
  if (BillFormKey(key, this, MainID, ProcessTabShowing(), EditFromDate) ||
      BillRemarkKey(key, ProcessTabShowing(), focusWidget(), {EditRemark1, EditRemark2, EditRemark3}, "PURC"))
    return true;
  return T_FormCustomDetailNew::FormKeyDown(key);
}

void TFormPurchase::LineCellLeft(const std::string& field) {
  if (!qDetail.Active() || qDetail.IsEmpty()) return;
  // The dialog opens on leaving the amount, if the firm's settings and this line call for it. Its
  // inner block ends it before the focus is given back, so the grid gets the focus after the
  // dialog has gone.
  if (CompareTextNoCase(field, "Amount") == 0 && AdjustmentDialogWanted(qFirm, qDetail, kPurchaseAdjustments)) {
    {
      TFormPurchaseAdjustment dialog(this, qDetail, qFirm);
      dialog.ShowModal();
    }
    cxGrid1->FocusBackFromDialog();
  }
  if (CompareTextNoCase(field, "ItemID") == 0) OpenItemDetail();
}

void TFormPurchase::OpenItemDetail() {
  // The shared call finds the item's definitions and passes them to the function, so the dialog is
  // made only if there is something to ask.
  OpenLineExtraDetail(cxGrid1, qDetail, qItem, qItemExtra, data_, false, [this](TDataSet& definitions) {
    TFormPurchaseItemDetail dialog(this, qDetail, definitions, data_);
    dialog.ShowModal();
  });
}

// qFirm serves twice, telling whether any extra field is defined and then giving the dialog its
// definitions. The window is made active again once the dialog has been destroyed.
void TFormPurchase::OpenHeaderDetail() {
  if (!qFirm.Active() || qFirm.IsEmpty() || !ExtraDetailWanted(ExtraFieldDefsOf(qFirm), false)) return;
  {
    TFormPurchaseHeaderDetail dialog(this, qMain, qFirm, data_);
    dialog.ShowModal();
  }
  activateWindow();
}

void TFormPurchase::NextLineCell() { NextTypableCell(cxGrid1, DetailModel(), qDetail, readOnlyDelegate_); }

bool TFormPurchase::InLineGrid(const QWidget* w) const { return InGrid(cxGrid1, w); }

void TFormPurchase::FocusChanged(QWidget* old, QWidget* now) {
  // Changes of focus while the form is hidden or a bill is being opened are not made by the user
  // and start nothing.
  if (!isVisible() || entering_) return;
  ShowInsertHint(lblInsert, now, {cmbParty, cmbAParty, cmbLParty, cmbBook, cmbeComm, cmbTransport, cmbAgent}, cxGrid1);
  // Both boxes must lie in this form, and the one left must be outside the lines. Going to another
  // window, or coming back from it, therefore opens no dialog.
  if (old && now && !InLineGrid(old) && isAncestorOf(old) && isAncestorOf(now) && qMain.Active() && !qMain.IsEmpty()) {
    // A stored bill only opened shows its walk-in supplier as well.
    if ((old == cmbParty || old == cmbAParty || old == cmbLParty) &&
        IsCashAccount(static_cast<int>(qMain.FieldByName("PartyID").AsInteger()))) {
      TFormCashPartyP dialog(this, qMain, qState, *data_);
      dialog.ShowModal();
    }
    // Left on a bill being entered or only opened: the year is checked (BillDateRefusal keeps a refused
    // day in the box, told) and the header's own fields offered alike.
    if (old == EditBillDate && ProcessTabShowing()) OpenHeaderDetail();
  }
  OfferAutoRemark(now, EditRemark1, qMain, "PURC");
  // Entering the lines from outside starts them. Leaving them for another box of this form takes
  // the line typed so far, but switching to another window leaves it open as it is.
  if (InLineGrid(now) && !InLineGrid(old)) {
    LinesEntered();
  } else if (InLineGrid(old) && now && !InLineGrid(now) && isAncestorOf(now)) {
    TakeTypedLine();
  }
}

// Lines cannot start without an invoice type, since the columns shown depend on it. The answer
// carries the message and the box to go to; an empty one lets the lines begin.
TLinesWait TFormPurchase::LinesWait() {
  if (qMain.FieldByName("InvTypeID").AsString().empty()) return {kSelectInvoiceTypeFirst, cmbInvType};
  return {};
}

void TFormPurchase::LinesEntered() {
  EnterBillLines(ProcessTabShowing(), entering_, qMain, qDetail, [this] { return LinesWait(); },
                 [this] { SyncLineContext(); });
}

// ---- Line columns ------------------------------------------------------------

void TFormPurchase::ArrangeLineColumns() {
  // The header's handlers and the settings may ask for the columns before the constructor has made
  // the chain; it arranges them itself once the chain is there.
  if (!chain_) return;
  SyncLineContext();
  // Needs the context brought up to date in the line above. The tax columns found are one half of
  // the choice, the firm's options and the bill's type the other.
  tax_ = chain_->ShowTaxColumns();
  TPurchaseGridContext c;
  c.options = Options;
  c.taxMode = TaxMode;
  c.entryMode = chain_->Context().EntryMode;
  c.invType = chain_->Context().InvType;
  c.useSubStock = UseSubStock;
  c.riceMill = IsRiceMill;
  c.tcsShown = chain_->Context().TCSColumnShown;
  c.utState = IsUTState;
  // Kept, because ColumnShown and ColumnCaption answer from this list.
  columns_ = PurchaseGridColumns(c, tax_);
  ApplyLineColumns(cxGrid1, qDetail, columns_, itemDelegate_, readOnlyDelegate_);
}

bool TFormPurchase::ColumnShown(const std::string& field) const { return LineColumnShown(columns_, field); }

std::string TFormPurchase::ColumnCaption(const std::string& field) const { return LineColumnCaption(columns_, field); }

// ---- Lines: checks, stock, totals --------------------------------------------

void TFormPurchase::qDetailNewRecord() {
  T_FormCustomDetailNew::qDetailNewRecord();
  // A new line has no earlier item or quantity, so its whole quantity counts as a change of stock.
  ClearOldLineValues();
  // Every line carries its serial number: the taka rows of a line find it by it.
  qDetail.FieldByName("SrNo").SetAsInteger(++lastSrNo_);
}

// Keeps the item and quantity the line has before it is changed or deleted. They are read only in
// browse state; once editing has begun the fields may hold typed values, and the stock would be
// corrected by the wrong amount.
void TFormPurchase::qDetailBefore_Delete_Edit_Insert() {
  T_FormCustomDetailNew::qDetailBefore_Delete_Edit_Insert();
  if (!qDetail.Active() || qDetail.IsEmpty() || qDetail.State() != TDataSetState::dsBrowse) return;
  OldItemID = static_cast<int>(qDetail.FieldByName("ItemID").AsInteger());
  OldQuantity = qDetail.FieldByName("Quantity").AsFloat();
}

void TFormPurchase::ClearOldLineValues() {
  OldItemID = 0;
  OldQuantity = 0;
}

// Either check stops the post and leaves the line open. The rates come first, so a question about
// stock is not put for a line that would be refused anyway.
void TFormPurchase::qDetailBeforePost() {
  StopOn(LineCheckRefusal(LineRatesCheck(qDetail)));
  CheckLineStock(qStock, NegStockMode(), OldItemID, OldQuantity, static_cast<int>(qDetail.FieldByName("ItemID").AsInteger()),
                 qDetail.FieldByName("Quantity").AsFloat());
}

// The stock takes the difference between the old and the posted values, so the old ones must still
// be in place here.
void TFormPurchase::qDetailAfterPost() {
  LinePostedStock(qStock, NegStockMode(), qDetail, OldItemID, OldQuantity);
  CalcBillTotals();
}

// Relies on the old item and quantity that the base's step has just caught, which is why the
// constructor hangs it behind that step.
void TFormPurchase::qDetailBeforeDelete() { CheckLineDeleteStock(qStock, NegStockMode(), OldItemID, OldQuantity); }

// The line is gone by now, so its stock is given back from the old values, and these are cleared
// only after that.
void TFormPurchase::qDetailAfterDelete() {
  CalcBillTotals();
  if (NegStockMode() != TNegStock::Off) qStock.LineDeleted(OldItemID, OldQuantity);
  ClearOldLineValues();
}

// Goes over the lines twice, because the bill-wise TCS depends on the totals and the Net depends
// on the TCS. The rest, import sums and party balance, follows once the Net is final.
void TFormPurchase::CalcBillTotals() {
  // The bill-wise TCS it writes must not start the totals again.
  CalcTotalsOnce(calculating_, qMain, qDetail, [this](double previousNet) {
    // The bill-wise TCS follows the new totals before it counts in the Net.
    TBillTotalsOptions o;
    o.IsRound = Options.billRound;
    o.RoundType = Options.roundType;
    o.RoundDownType3 = true;
    o.TaxMode = TaxMode;
    o.BillAdjustAlways = true;
    o.VATAdd = qMain.FieldByName("VATAdd").AsFloat();
    o.VATLess = qMain.FieldByName("VATLess").AsFloat();
    // This pass has no TCS yet. With Gross 1000 and tax 180 the header gets these values, and 1%
    // TCS on them is 11.80. The second pass adds it: 1180 + 11.80 = 1191.80, which round type 1
    // makes 1192.
    TBillTotals totals = tarn::CalcBillTotals(qDetail, o);
    WriteBillTotals(qMain, totals);
    qMainTCSRateChange();
    o.BillTCS = qMain.FieldByName("TCSAmt").AsFloat();
    totals = tarn::CalcBillTotals(qDetail, o);
    WriteBillTotals(qMain, totals);
    // Imports: the custom duty and the agency's amount are the lines' sums.
    long double duty = 0, agency = 0;
    // The sums walk through the lines and move the current one, so the place is kept and restored
    // and the grid is kept from following. With no lines the bookmark may not be valid, and there
    // is no place to return to.
    const TBookmark here = qDetail.GetBookmark();
    qDetail.DisableControls();
    for (qDetail.First(); !qDetail.Eof(); qDetail.Next()) {
      duty += qDetail.FieldByName("CDuty").AsFloat();
      agency += qDetail.FieldByName("Net1").AsFloat();
    }
    if (qDetail.BookmarkValid(here)) qDetail.GotoBookmark(here);
    qDetail.EnableControls();
    qMain.FieldByName("CDuty").SetAsFloat(R2(duty));
    qMain.FieldByName("Net1").SetAsFloat(R2(agency));
    // Moved from the previous Net to the new one, so the totals can run after each line without
    // counting the bill twice. The flag gives the direction: a purchase credits the supplier, a
    // return debits him.
    PartyBalance = FollowRunningBalance(PartyBalance, PurchaseStockWay(Flag), previousNet, totals.Net);
    ShowRunningBalance();
  });
}

// ---- Saving, deleting, going back --------------------------------------------

void TFormPurchase::actSaveExecute() {
  // The base's save is handed over as a step for the shared routine to run, together with the
  // flags that follow the post.
  SaveBillAndClose(qMain, LastBillDate, PurchaseLastSelectionSection(Flag), TaxMode, true, postTried_, savePosted_,
                   [this] { T_FormCustomDetailNew::actSaveExecute(); }, MainID, ActClose);
}

void TFormPurchase::qMainBeforePost() {
  // A line typed but not yet posted counts as a line; otherwise a bill whose only line is still
  // open would be refused as having none.
  const bool typedLine = qDetail.State() == TDataSetState::dsInsert && qDetail.Modified();
  TPurchasePostCase c;
  c.flag = Flag;
  c.billDate = qMain.FieldByName("BillDate").AsDate();
  c.finYearStart = FinYearStart;
  c.finYearEnd = FinYearEnd;
  c.hasLines = qDetail.RecordCount() > 0 || typedLine;
  c.taxMode = TaxMode;
  c.vatOnNonGstGoods = IsVatOnNonGST;
  c.billNo1 = qMain.FieldByName("BillNo1").AsString();
  // A new bill has no stored row to leave out of the duplicate count, so 0 is passed; a changed
  // one leaves itself out.
  const long long mainID = qMain.State() == TDataSetState::dsInsert ? 0 : qMain.FieldByName("mainID").AsInteger();
  // Inside the save's write transaction: no other computer posts the same number in between.
  if (Flag == "P")
    c.duplicates = PurchaseDuplicateCount(*data_, c.billNo1, CurrentFirmID, CurrentFinYearID,
                                          qMain.FieldByName("BookID").AsInteger(),
                                          qMain.FieldByName("PartyID").AsInteger(), mainID);
  // An account is asked for only where its box is shown, as a hidden box could not be filled in.
  c.additionShown = cmbAParty->isVisible();
  c.deductionShown = cmbLParty->isVisible();
  c.vatAdd = qMain.FieldByName("VATAdd").AsFloat();
  c.vatLess = qMain.FieldByName("VATLess").AsFloat();
  c.aPartyID = qMain.FieldByName("APartyID").AsInteger();
  c.lPartyID = qMain.FieldByName("LPartyID").AsInteger();
  // The first refusal ends the save. For a wrong date the message also names the date box; the
  // others name no box. The base's own step runs only after the rules have passed.
  if (const std::string m = PurchasePostRefusal(c, InvoiceTypeRefusal()); !m.empty())
    StopWithMessage(m, TMsgDlgType::mtCustom, m == kInvalidPurchaseDate ? EditBillDate : nullptr);
  T_FormCustomDetailNew::qMainBeforePost();
}

void TFormPurchase::qMainAfterCancel() {
  T_FormCustomDetailNew::qMainAfterCancel();
  // Takes back what the cancelled changes did to the running balance. Where balances are hidden
  // none was read, so there is nothing to restore.
  if (!HideAccountBalance) PartyBalance = BalanceBeforeBill;
}

// Asks nothing until the bill may be deleted at all: first the locks, then the stock, then the
// base's question.
void TFormPurchase::AskBeforeDelete() {
  const std::string refusal = PurchaseDeleteRefusal(qMain.FieldByName("IsAudit").AsInteger(),
                                                    qMain.FieldByName("IsLock").AsFloat(),
                                                    qMain.FieldByName("AdjAmt").AsFloat());
  StopOn(refusal);
  const long long id = qMain.FieldByName("mainID").AsInteger();
  // Deleting a purchase takes its goods out of stock, while deleting a return brings them in and
  // cannot leave a shortage.
  if (Flag == "P" && NegStockMode() != TNegStock::Off) {
    // Read from the file, item by item: the bill may be deleted straight from the list.
    TBillStock stock(PurchaseStockWay(Flag), [](int itemID) { return ItemStock(itemID); });
    // All stored lines are judged together, so two lines of one item count as their sum. If the
    // shortage is not allowed, EAbort ends the delete before the base asks its question.
    if (!AllowDespiteShortage(BillDeleteShort(StoredBillLines(*data_, "trn_PurcDetail", id), stock), NegStockMode(),
                              kItemNotEnoughStockToDelete))
      throw EAbort();
  }
  T_FormCustomDetailNew::AskBeforeDelete();  // "Sure To Delete"
}

void TFormPurchase::qMainBeforeDelete() {
  T_FormCustomDetailNew::qMainBeforeDelete();
  // In the delete's transaction: the journal goes only with its bill.
  DeleteTDSJournal(*data_, qMain.FieldByName("TDSJVID").AsInteger());
}

// Registers the form under its name, so that other parts can start it without knowing the class.
// Any mode but R opens purchases.
void RegisterPurchaseFormRunner() {
  RegisterFormRunner("TFormPurchase", [](QWidget* owner, const TLaunchArgs& args) {
    TFormPurchase form(owner, args.Mode == "R" ? "R" : "P", args.RecordID, args.OpenOnRecord);
    FormPurchase = &form;
    // Clears the pointer however the dialog ends, by an exception too. It is declared after the
    // form and so destroyed before it, and FormPurchase never points to a form already gone.
    struct TClear {
      ~TClear() { FormPurchase = nullptr; }
    } clear;
    form.ShowModal();
    // The caller may leave Saved out; if given, it learns whether a bill was saved.
    if (args.Saved) *args.Saved = form.IsSaved;
  });
}

}  // namespace tarn
