#include "documents/SaleForm.h"

#include "documents/SaleSubHelpForm.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>

#include <limits>
#include <set>

#include "documents/BillAdjustmentForm.h"
#include "documents/BillFormParts.h"
#include "documents/CashPartyForm.h"
#include "documents/KnownMobile.h"
#include "documents/BillNumbering.h"
#include "documents/SaleBillChecks.h"
#include "documents/SaleBillSave.h"
#include "documents/SaleBillTotals.h"
#include "documents/SalePartyRules.h"
#include "documents/DocumentServices.h"
#include "documents/SaleHeaderDetailForm.h"
#include "documents/SaleImport.h"
#include "documents/SaleItemDetailForm.h"
#include "documents/SaleTakaForm.h"
#include "documents/SalesDeliveryAddressForm.h"
#include "framework/FormKeys.h"
#include "framework/GeneralFunctionFiles.h"
#include "framework/GeneralFunction.h"
#include "framework/GeneralFunctionTax.h"
#include "framework/GlobalVarUnit.h"
#include "framework/MainConnections.h"
#include "framework/ScreenLayout.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "framework/EntryCase.h"
#include "framework/FormRegistry.h"

namespace tarn {

TFormSale* FormSale = nullptr;

namespace {

TValue Id(long long v) { return TValue{v}; }

// The bill's figures as its screens show them: quantities and tax rates to
// three places, rates and amounts to two.
void SetSaleDisplayFormats(TDataSet& list, TDataSet& header, TDataSet& lines) {
  const char* const amounts = "0.00";
  SetDisplayFormats(list, {{"Amount;Gross;iCGST;iSGST;iIGST;Net;TotalAdjust;CGST;SGST;IGST;Cess;TCS;iVAT;iAVAT;iCST",
                            amounts}});
  SetDisplayFormats(header, {{"Amount;Add1;Add2;Add3;Add4;Add5;Add6;Less1;Less2;TotalAdjust;Gross;CGST;SGST;IGST;"
                              "Cess;TCS;ROff;Net;VATAdd;VATLess;AdjAmt",
                              amounts}});
  SetDisplayFormats(lines, {{"Quantity", "0.000"},
                            {"CGSTRt;SGSTRt;IGSTRt;CessRt;ACessRt;TCSRt", "0.000"},
                            {"Rate;xRate;AddPer1;AddPer2;AddPer3;AddPer4;AddPer5;AddPer6;LessPer1;LessPer2", amounts},
                            {"Amount;Add1;Add2;Add3;Add4;Add5;Add6;Less1;Less2;TotalAdjust;Gross;CGSTAmt;SGSTAmt;"
                             "IGSTAmt;CessAmt;ACessAmt;TCSAmt;Net",
                             amounts}});
}

}  // namespace

TSaleItemDelegate::TSaleItemDelegate(TQuery& items, QObject* parent) : QStyledItemDelegate(parent), items_(items) {}

QString TSaleItemDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  const long long id = value.toString().toLongLong();
  if (id > 0 && items_.Active()) {
    for (TBookmark b = 0; b < items_.RecordCount(); ++b) {
      const auto& row = items_.RowValues(items_.BookmarkAt(static_cast<int>(b)));
      if (ValueToInteger(row.at(0)) == id) return QString::fromStdString(ValueToString(row.at(1)));
    }
  }
  return id > 0 ? QStyledItemDelegate::displayText(value, locale) : QString();
}

// The cell holds the item's number but shows its name: a name stands left.
void TSaleItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

QWidget* TSaleItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* combo = new QComboBox(parent);
  combo->setObjectName("cmbGoodsName");
  combo->addItem(QString(), 0LL);
  for (int i = 0; i < items_.RecordCount(); ++i) {
    const auto& row = items_.RowValues(items_.BookmarkAt(i));
    combo->addItem(QString::fromStdString(ValueToString(row.at(1))), ValueToInteger(row.at(0)));
  }
  return combo;
}

void TSaleItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* combo = static_cast<QComboBox*>(editor);
  const int at = combo->findData(index.data(Qt::EditRole).toString().toLongLong());
  combo->setCurrentIndex(at < 0 ? 0 : at);
}

void TSaleItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* combo = static_cast<QComboBox*>(editor);
  const long long id = combo->currentData().toLongLong();
  if (id <= 0 || index.data(Qt::EditRole).toString().toLongLong() == id) return;
  try {
    model->setData(index, QString::number(id));
  } catch (const EAbort&) {
    // The chain has told its refusal.
  }
}

QWidget* TReadOnlyDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const {
  return nullptr;
}

TFormSale::TFormSale(QWidget* owner, std::string flag, int mainID, bool openOnRecord)
    : TBillFormBase(owner), Flag(std::move(flag)), MainID(mainID), OpenOnRecord(openOnRecord) {
  setObjectName("FormSale");
  setWindowTitle(Flag == "R" ? "Sale Return" : "Sales");
  DefaultBillDate = SaleDefaultBillDate(QDate::currentDate(), FinYearEnd);

  for (TQuery* q : {&qBook, &qParty, &qInvType, &qItem, &qeComm, &qTransport, &qAgent, &qState, &qExParty}) {
    q->SetConnection(data_);
    q->SetUpdateMode(TUpdateMode::umMemoryOnly);
  }
  for (TQuery* q : {&qFirm, &qInOut, &qFirm5}) q->SetConnection(&MainConnections().Conn);
  SetSaleFirmSQL(qFirm, qInOut, qFirm5);
  SetSaleListSQL(qMainList);
  SetSaleMainSQL(qMain);
  SetSaleDetailSQL(qDetail);
  SetSaleBookSQL(qBook);
  SetSalePartySQL(qParty, OutstandingGroupIDs, CashGroupIDs);
  SetSaleItemSQL(qItem, Flag);
  SetSaleInvTypeSQL(qInvType);
  SetSaleLookupSQL(qeComm, qTransport, qAgent, qState, qExParty);
  SetSaleDisplayFormats(qMainList, qMain, qDetail);

  // List tab: the bills of a date range.
  AddBillListDates(this, cxGroupBox1, qMainList, Flag, EditFromDate, EditToDate, ActRefresh, [this] { RefreshList(); });

  // Process tab: the header (laid out by LayOutHeader once all its controls exist).
  cmbBook = new TBoundComboBox(qMain, "BookID", cxGroupBox3);
  cmbBook->setObjectName("cmbBook");
  cmbDrCr = new TBoundComboBox(qMain, "DrCr", cxGroupBox3);
  cmbDrCr->setObjectName("cmbDrCr");
  cmbDrCr->SetChoices({{"Debit", TValue{std::string("Debit")}}, {"Cash", TValue{std::string("Cash")}}});
  cmbInvType = new TBoundComboBox(qMain, "InvTypeID", cxGroupBox3);
  cmbInvType->setObjectName("cmbInvType");
  EditBillNo1 = new TDBEdit(qMain, "BillNo1", cxGroupBox3);
  EditBillNo1->setObjectName("EditBillNo1");
  EditBillNo1->setMaxLength(16);
  SetCharCase(EditBillNo1, TEditCharCase::ecUpperCase);
  // A date box: the date is taken whole, never a half-typed text.
  EditBillDate = new QDateEdit(cxGroupBox3);
  EditBillDate->setObjectName("EditBillDate");
  EditBillDate->setDisplayFormat("dd/MM/yyyy");
  qMain.AddObserver([this] { ShowBillDate(); });
  connect(EditBillDate, &QDateEdit::dateChanged, this, [this](const QDate& date) {
    if (showingDate_ || !qMain.Active() || qMain.IsEmpty() || !date.isValid()) return;
    if (qMain.FieldByName("BillDate").AsDate() == date) return;
    try {
      if (qMain.State() == TDataSetState::dsBrowse) qMain.Edit();
      qMain.FieldByName("BillDate").SetAsDate(date);
    } catch (const EAbort&) {
      ShowBillDate();  // the bill may not change: the box shows its date again
    }
  });
  cmbParty = new TBoundComboBox(qMain, "PartyID", cxGroupBox3);
  cmbParty->setObjectName("cmbParty");
  lblGSTIN = new QLabel(cxGroupBox3);
  lblState = new QLabel(cxGroupBox3);
  cmbState = new TBoundComboBox(qMain, "cStateID", cxGroupBox3);
  cmbState->setObjectName("cmbState");
  const std::vector<std::pair<std::string, TValue>> yesNo = {{"No", TValue{std::string("No")}},
                                                             {"Yes", TValue{std::string("Yes")}}};
  // The optional groups: each a column of its own label-and-box pairs.
  std::map<QGroupBox*, std::unique_ptr<TFieldColumns>> groupColumns;
  auto group = [this, &groupColumns](const char* name, const char* title) {
    auto* g = new QGroupBox(title, cxGroupBox3);
    g->setObjectName(name);
    groupColumns[g] = std::make_unique<TFieldColumns>(g, 1);
    return g;
  };
  auto row = [&groupColumns](QGroupBox* g, const char* caption, QWidget* w, int chars) {
    w->setParent(g);
    groupColumns.at(g)->Add(caption, w, chars);
  };
  grpeComm = group("grpeComm", "e-Commerce");
  cmbIseComm = new TBoundComboBox(qMain, "IseComm", grpeComm);
  cmbIseComm->setObjectName("cmbIseComm");
  cmbIseComm->SetChoices(yesNo);
  cmbeComm = new TBoundComboBox(qMain, "eCommID", grpeComm);
  cmbeComm->setObjectName("cmbeComm");
  row(grpeComm, "eComm.Trans.", cmbIseComm, TBoxChars::Short);
  row(grpeComm, "Operator", cmbeComm, TBoxChars::Choice);
  grpTransport = group("grpTransport", "Transport");
  cmbTransport = new TBoundComboBox(qMain, "TransportID", grpTransport);
  cmbTransport->setObjectName("cmbTransport");
  EditLRNo = new TDBEdit(qMain, "LRNo", grpTransport);
  EditLRNo->setObjectName("EditLRNo");
  EditLRNo->setMaxLength(15);
  // No date is a valid LR date: the lowest date stands for it and shows blank.
  EditLRDate = new QDateEdit(grpTransport);
  EditLRDate->setObjectName("EditLRDate");
  EditLRDate->setDisplayFormat("dd/MM/yyyy");
  EditLRDate->setMinimumDate(QDate(1900, 1, 1));
  EditLRDate->setSpecialValueText(" ");
  EditLRDate->setDate(EditLRDate->minimumDate());
  connect(EditLRDate, &QDateEdit::dateChanged, this, [this](const QDate& date) {
    if (showingLRDate_ || !qMain.Active() || qMain.IsEmpty()) return;
    TField& f = qMain.FieldByName("LRDate");
    const bool none = date == EditLRDate->minimumDate();
    if (none ? f.IsNull() : f.AsDate() == date) return;
    try {
      if (qMain.State() == TDataSetState::dsBrowse) qMain.Edit();
      if (none) f.Clear();
      else f.SetAsDate(date);
    } catch (const EAbort&) {
      ShowLRDate();
    }
  });
  qMain.AddObserver([this] { ShowLRDate(); });
  EditVehicleNo = new TDBEdit(qMain, "VehicleNo", grpTransport);
  EditVehicleNo->setObjectName("EditVehicleNo");
  EditVehicleNo->setMaxLength(20);
  SetCharCase(EditVehicleNo, TEditCharCase::ecUpperCase);
  row(grpTransport, "Transporter", cmbTransport, TBoxChars::Choice);
  row(grpTransport, "LR/RR No.", EditLRNo, TBoxChars::Number);
  row(grpTransport, "Date", EditLRDate, 0);
  row(grpTransport, "Vehicle No.", EditVehicleNo, TBoxChars::Number);
  grpAgent = group("grpAgent", "Agent/Broker");
  cmbAgent = new TBoundComboBox(qMain, "AgentID", grpAgent);
  cmbAgent->setObjectName("cmbAgent");
  row(grpAgent, "Agent/Broker", cmbAgent, TBoxChars::Choice);
  grpDelivery = group("grpDelivery", "Delivery At");
  cmbIsDAdd = new TBoundComboBox(qMain, "IsDAdd", grpDelivery);
  cmbIsDAdd->setObjectName("cmbIsDAdd");
  cmbIsDAdd->SetChoices(yesNo);
  cmbDelivery = new TBoundComboBox(qMain, "DeliveryID", grpDelivery);
  cmbDelivery->setObjectName("cmbDelivery");
  row(grpDelivery, "Delivery At", cmbIsDAdd, TBoxChars::Short);
  row(grpDelivery, "Consignee", cmbDelivery, TBoxChars::Choice);
  lblTCSOn = new QLabel("TCS Calculate on", cxGroupBox3);
  cmbTCSOn = new TBoundComboBox(qMain, "TCSOn", cxGroupBox3);
  cmbTCSOn->setObjectName("cmbTCSOn");
  cmbTCSOn->SetChoices({{"G = Gross", TValue{std::string("G")}}, {"N = Net", TValue{std::string("N")}}});
  lblTCSOn->setVisible(IsTCSRequired);
  cmbTCSOn->setVisible(IsTCSRequired);
  auto* totals = new QVBoxLayout(cxGroupBox7);
  lblItemBalance = new QLabel(cxGroupBox7);
  lblItemBalance->setObjectName("lblItemBalance");
  lblHint = new QLabel(cxGroupBox7);
  lblHint->setStyleSheet("color: red;");
  totals->addWidget(lblItemBalance);
  totals->addWidget(lblHint);
  lblItemBalance->setVisible(!HideAccountBalance);
  BuildTotalsPanel();
  CreateBillRuleControls();
  LayOutHeader();

  qMain.OnNewRecord = [this](TDataSet& ds) { SetSaleNewBillDefaults(ds, NewBillOf(Flag, DefaultBillDate, qBook)); };
  qMain.AfterOpen = [this](TDataSet& ds) {
    LabelBillHeader(ds);
    BindHeaderChanges();
  };
  qMain.AfterPost = [this](TDataSet& ds) {
    DefaultBillDate = ds.FieldByName("BillDate").AsDate();  // the next bill carries this one's date
    qMainAfterPost();
    OutputBillPosted(ds);
  };

  qDetail.AfterOpen = [this](TDataSet&) {
    if (chain_) chain_->Install();
  };
  qDetail.AfterPost = [this](TDataSet& ds) {
    LastSrNo = std::max<long long>(LastSrNo, ds.FieldByName("SrNo").AsInteger());
    qDetailAfterPost();
  };
  qDetail.BeforePost = [this](TDataSet&) { qDetailBeforePost(); };
  qDetail.AfterDelete = [this](TDataSet&) { qDetailAfterDelete(); };
  qMain.BeforeEdit = [this](TDataSet&) { qMainBeforeEdit(); };
  qMain.AfterDelete = [this](TDataSet&) { qMainAfterDelete(); };

  // Lookups and firm settings, then the base creation.
  qFirm.SetParam("FirmID", Id(CurrentFirmID));
  qInOut.SetParam("FirmID", Id(CurrentFirmID));
  qFirm5.SetParam("FirmID", Id(CurrentFirmID));
  if (Flag != "R" && Flag != "S") throw EDatabaseError("Invalid sale form flag");
  qItem.SetParam("FirmID", Id(CurrentFirmID));
  qItem.Open();
  FormCreate();
  // The base ties a line's delete to the header's edit state; the bill's own checks come after.
  RunAfterBase(qDetail.BeforeDelete, [this] { qDetailBeforeDelete(); });
  for (TQuery* q : {&qFirm, &qInOut, &qFirm5}) q->Open();
  Options = SaleFirmOptionsOf(qFirm, qInOut, qFirm5);
  SubStockCreate();
  TakaCreate();
  qBook.SetParam("FirmID", Id(CurrentFirmID));
  qBook.SetParam("HeadCode", TValue{SaleBookHeadCode(Flag)});
  const auto flags = SaleInvoiceTypeFlags(TaxMode, Options.compositionFirm || IsCompositionFirm, IsVatOnNonGST);
  qInvType.SetParam("Flag1", TValue{flags.first});
  qInvType.SetParam("Flag2", TValue{flags.second});
  qBook.Open();
  qParty.Open();
  qInvType.Open();
  for (TQuery* q : {&qeComm, &qTransport, &qExParty}) {
    q->SetParam("FirmID", Id(CurrentFirmID));
    q->Open();
  }
  qState.Open();
  qAgent.Open();
  FillLookups();
  grpeComm->setVisible(Options.eComm);
  grpTransport->setVisible(Options.transport);
  grpAgent->setVisible(Options.agent);
  grpDelivery->setVisible(Options.delivery);

  TSaleLineContext context = TSaleLineContext::FromGlobals();
  context.IsIncludeTax = Options.includeTax;
  context.RateFrom = Options.rateFrom.empty() ? "Master" : Options.rateFrom;
  if (qInOut.Active() && !qInOut.IsEmpty()) context.O_IsRound = qInOut.FieldByName("O_IsRound").AsString();
  if (qFirm5.Active() && !qFirm5.IsEmpty()) context.ALOn_SL = qFirm5.FieldByName("ALOn_SL").AsString();
  chain_ = std::make_unique<TSaleLineChain>(qDetail, context, &qItem, &qParty);
  chain_->Install();
  lineEditing_.xRateEditable = Options.includeTax;
  chain_->OnLineEditing = [this](const TLineEditing& e) {
    lineEditing_ = e;
    ApplyGridColumns();
  };
  chain_->OnItemBalance = [this](const std::string& text) { lblItemBalance->setText(QString::fromStdString(text)); };

  itemDelegate_ = new TSaleItemDelegate(qItem, this);
  readOnlyDelegate_ = new TReadOnlyDelegate(this);
  // The header comes before the lines in the Enter and Tab order.
  setTabOrder(cmbParty, cxGrid1);
  FitColumnsToContents(cxGrid1, static_cast<int>(qDetail.FieldByName("ItemID").Index()));
  // The list shows the bill's kind, number, date, party and amounts; it carries more for its own use.
  ShowFieldColumns(cxGridList, {"DrCr", "Type", "BillNo1", "BillDate", "PartyName", "Amount", "Gross", "iCGST", "iSGST",
                                "iIGST", "Net"});
  const std::pair<const char*, const char*> listCaptions[] = {
      {"BillNo1", "Bill No."}, {"BillDate", "Bill Date"}, {"PartyName", "Party Name"},
      {"iCGST", "CGST"},       {"iSGST", IsUTState ? "UTGST" : "SGST"}, {"iIGST", "IGST"}};
  for (auto [field, caption] : listCaptions) qMainList.FieldByName(field).SetDisplayLabel(caption);
  FitColumnsToContents(cxGridList, static_cast<int>(qMainList.FieldByName("PartyName").Index()));
  connect(DetailModel(), &QAbstractItemModel::modelReset, this, [this] { ApplyGridColumns(); });
  cmbBook->setEnabled(qBook.RecordCount() > 1);
  if (TaxMode == "NONE") cmbInvType->setEnabled(false);
  ShowTaxColumns();

  // Another line focused: its item decides what may be typed.
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!qDetail.Active() || qDetail.IsEmpty() || !chain_) return;
    lineEditing_ = chain_->SetLineEditing(static_cast<int>(qDetail.FieldByName("ItemID").AsInteger()));
    ApplyGridColumns();
  });
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
  CreateOutputActions();
  CreateImportButton();
  // Ctrl+L, the base's free action: the ledger of the bill's party.
  connect(Action2, &QAction::triggered, this, [this] { ShowPartyLedger(); });
  if (MainID > 0) {
    qMainList.Locate("mainID", {Id(MainID)});
    ActBack->setVisible(false);
    btnBack->hide();
  }
}

TFormSale::~TFormSale() {
  ReleaseLineGrid(this, cxGrid1, DetailModel());
  chain_.reset();
}

void TFormSale::ShowBillDate() {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  const QDate date = qMain.FieldByName("BillDate").AsDate();
  if (!date.isValid() || date == EditBillDate->date()) return;
  showingDate_ = true;
  EditBillDate->setDate(date);
  showingDate_ = false;
}

void TFormSale::FillLookups() {
  std::vector<std::pair<std::string, TValue>> choices;
  for (qBook.First(); !qBook.Eof(); qBook.Next())
    choices.emplace_back(qBook.FieldByName("Description").AsString(), Id(qBook.FieldByName("mainID").AsInteger()));
  qBook.First();
  cmbBook->SetChoices(choices);
  choices.clear();
  for (qInvType.First(); !qInvType.Eof(); qInvType.Next())
    choices.emplace_back(qInvType.FieldByName("Name").AsString(), TValue{qInvType.FieldByName("Code").AsString()});
  qInvType.First();
  cmbInvType->SetChoices(choices);
  choices.clear();
  for (qParty.First(); !qParty.Eof(); qParty.Next())
    choices.emplace_back(qParty.FieldByName("PartyName").AsString(), Id(qParty.FieldByName("mainID").AsInteger()));
  qParty.First();
  cmbParty->SetChoices(choices);
  // The optional lookups start with a blank choice: none.
  auto fill = [](TBoundComboBox* combo, TQuery& q, const char* name) {
    std::vector<std::pair<std::string, TValue>> list{{"", Id(0)}};
    for (q.First(); !q.Eof(); q.Next())
      list.emplace_back(q.FieldByName(name).AsString(), Id(q.FieldByName("mainID").AsInteger()));
    q.First();
    combo->SetChoices(list);
  };
  fill(cmbeComm, qeComm, "PartyName");
  fill(cmbTransport, qTransport, "TransportName");
  fill(cmbAgent, qAgent, "AgentName");
  fill(cmbDelivery, qExParty, "PartyName");
  choices.clear();
  for (qState.First(); !qState.Eof(); qState.Next())
    choices.emplace_back(qState.FieldByName("StateName").AsString(),
                         TValue{qState.FieldByName("mainID").AsString()});
  qState.First();
  cmbState->SetChoices(choices);
}

void TFormSale::ShowLRDate() {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  TField& f = qMain.FieldByName("LRDate");
  const QDate date = f.IsNull() ? EditLRDate->minimumDate() : f.AsDate();
  if (!date.isValid() || date == EditLRDate->date()) return;
  showingLRDate_ = true;
  EditLRDate->setDate(date);
  showingLRDate_ = false;
}

void TFormSale::EnableHeaderLookups() {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  cmbeComm->setEnabled(qMain.FieldByName("IseComm").AsString() == "Yes");
  cmbDelivery->setEnabled(qMain.FieldByName("IsDAdd").AsString() == "Yes" &&
                          qMain.FieldByName("DAdd1").AsString().empty());
}

void TFormSale::ProposeAgent() {
  // A new bill takes the agent the party's latest sale had.
  if (!Options.agent || qMain.State() != TDataSetState::dsInsert) return;
  if (qMain.FieldByName("AgentID").AsInteger() > 0) return;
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
  if (qParty.Locate("mainID", {Id(c.PartyID)})) c.PartyStateID = qParty.FieldByName("StateID").AsString();
}

void TFormSale::PartyChanged(bool partySteps) {
  SyncLineContext();
  const bool found = qParty.Locate("mainID", {qMain.FieldByName("PartyID").Value()});
  lblGSTIN->setText(found ? QString::fromStdString(qParty.FieldByName("GSTIN").AsString()) : QString());
  lblState->setText(found ? QString::fromStdString(qParty.FieldByName("StateName").AsString()) : QString());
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
  columns_ = SaleGridColumns(c, tax_);
  // The line's item decides the rest: an item entered by value has its Gross typed, not its quantity.
  ApplyLineColumns(cxGrid1, DetailModel(), qDetail, columns_, itemDelegate_, readOnlyDelegate_,
                   [this](const std::string& name, bool editable) {
                     if (CompareTextNoCase(name, "Gross") == 0) return lineEditing_.GrossEditable;
                     if (CompareTextNoCase(name, "Quantity") == 0) return editable && lineEditing_.QuantityEditable;
                     if (CompareTextNoCase(name, "xRate") == 0) return editable && lineEditing_.xRateEditable;
                     return editable;
                   });
}

bool TFormSale::ColumnShown(const std::string& field) const { return LineColumnShown(columns_, field); }

std::string TFormSale::ColumnCaption(const std::string& field) const { return LineColumnCaption(columns_, field); }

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
  EnableHeaderLookups();
  ShowTaxColumns();
  UpdateSaleSaveActions();
}

void TFormSale::actEditExecute() {
  cmbBook->setEnabled(false);
  cmbInvType->setEnabled(false);  // neither can change on a stored bill
  T_FormCustomDetailNew::actEditExecute();
  UpdateSaleSaveActions();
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
  if (old && !InLineGrid(old) && now && isAncestorOf(old) && isAncestorOf(now)) HeaderControlLeft(old);
  if (InLineGrid(now) && !InLineGrid(old)) {
    LinesEntered();
  } else if (InLineGrid(old) && now && !InLineGrid(now) && isAncestorOf(now)) {
    TakeTypedLine();  // leaving the lines takes the line being typed
  }
}

void TFormSale::LinesEntered() {
  if (!ProcessTabShowing() || !qMain.Active()) return;
  // Only a bill being entered waits for its party and type: a stored bill has
  // them, and a bill given up has none to ask for.
  if (qMain.State() == TDataSetState::dsBrowse) return;
  entering_ = true;
  const std::string refusal = SaleLinesEntryRefusal(qMain);
  if (!refusal.empty()) {
    ShowMessage(refusal);
    (refusal == kSelectPartyFirst ? static_cast<QWidget*>(cmbParty) : cmbInvType)->setFocus();
  } else {
    SyncLineContext();
    if (qDetail.IsEmpty() && qDetail.State() == TDataSetState::dsBrowse) qDetail.Append();
  }
  entering_ = false;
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
    if (!lookup && InLineGrid(focus)) {
      RunFormOnMain("TFormItemMaster");
      qItem.Requery();
    }
    FillLookups();
    return;
  }
  T_FormCustomDetailNew::_ActInsertExecute();
}

bool TFormSale::FormKeyDown(QKeyEvent* key) {
  if (BillFormKey(key, this, MainID, ProcessTabShowing(), EditFromDate)) return true;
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

void TFormSale::NextLineCell() { NextTypableCell(cxGrid1, DetailModel(), qDetail, readOnlyDelegate_); }

// ---- The bill's rules --------------------------------------------------

void TFormSale::LineCellLeft(const std::string& field) {
  OpenLineAdjustments(field);
  if (field == "ItemID") {
    OpenItemDetail();  // the line's extra fields, then its sub-stock, then its pieces
    SubStockHelp();
    OpenLineTaka();
  }
}

void TFormSale::HeaderControlLeft(QWidget* control) {
  if (control == cmbParty) ShowCashParty();
  if (control == EditBillDate) {
    cxSalesDateExit();  // a warning only: the header's extra fields still follow
    OpenHeaderDetail();
  }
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
  // From here on the save is tried: when it fails, even before the post (the
  // file held by another computer), the bill stays on screen.
  postTried_ = true;
  billSave_.Write(*data_, SavedDataSets(), post);
}

void TFormSale::qMainBeforePost() {
  postTried_ = true;
  cxGrid1->EndCellEdit(true);  // what is typed in a cell counts in the checks
  auto refuse = [](const std::string& message) {
    ShowMessage(message);
    throw EAbort();
  };
  const QDate date = qMain.FieldByName("BillDate").AsDate();
  CheckBillDateAndLines(SaleYearDateRefusal(date, FinYearStart, FinYearEnd), EditBillDate, qDetail);
  if (!CheckSaleStateRule()) throw EAbort();
  if (const std::string m = SaleTaxModeDateRefusal(date, TaxMode, IsVatOnNonGST); !m.empty()) refuse(m);
  if (Flag == "S")
    if (const std::string m = DuplicateBillNoRefusal(); !m.empty()) refuse(m);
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

void TFormSale::qMainBeforeDelete() {
  const std::string refusal =
      SaleDeleteRefusal(qMain.FieldByName("IsAudit").AsInteger(), qMain.FieldByName("AdjAmt").AsFloat());
  if (!refusal.empty()) {
    ShowMessage(refusal);
    throw EAbort();
  }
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
  T_FormCustomDetailNew::qMainBeforeDelete();
  DeletedMainID = id;
}

// ---- Bill adjustments ----------------------------------------------------

void TFormSale::OpenLineAdjustments(const std::string& field) {
  if (CompareTextNoCase(field, SaleAdjustmentColumn(Options.includeTax)) != 0) return;
  if (!qDetail.Active() || qDetail.IsEmpty()) return;
  if (!AdjustmentDialogWanted(qFirm, qDetail, kSaleAdjustments)) return;
  TFormSaleAdjustment dialog(this, qDetail, qFirm);
  dialog.ShowModal();
}

// ---- Walk-in customer ----

void TFormSale::ShowCashParty() {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  const long long party = qMain.FieldByName("PartyID").AsInteger();
  if (party <= 0 || !IsCashAccount(static_cast<int>(party))) return;
  TFormCashParty dialog(this, qMain, qState, *data_);
  dialog.ShowModal();
}

void TFormSale::qMaincMobileChange() { FillKnownMobile(*data_, "trn_Sale", qMain); }
// ---- Bill totals and line checks ---------------------------------------

void TFormSale::BuildTotalsPanel() {
  // The party's balance stands beside the party, on the row under it.
  lblBalance = new QLabel(cxGroupBox3);
  lblBalance->setObjectName("lblBalance");
  lblBalance->setStyleSheet("color: red; font-weight: bold;");
  lblBalance->setVisible(false);

  // Two rows of totals, each box an amount wide: the taxes, then what ends the bill.
  auto* sums = new QWidget(cxGroupBox7);
  TFieldColumns row(sums, 6);
  AddTaxTotalBoxes(row, sums, "SGST", EditTotAmount, EditTotGross, EditTotCGST, EditTotSGST, EditTotIGST,
                   EditTotCess);
  EditVATAdd = new TDBEdit(qMain, "VATAdd", sums);
  EditVATAdd->setObjectName("EditVATAdd");
  EditVATLess = new TDBEdit(qMain, "VATLess", sums);
  EditVATLess->setObjectName("EditVATLess");
  for (auto [edit, caption] : {std::pair{EditVATAdd, "Addition"}, std::pair{EditVATLess, "Deduction"}}) {
    auto* label = new QLabel(caption, sums);
    label->setObjectName(edit->objectName() + "Label");
    row.Add(label, edit, TBoxChars::Amount);
  }
  row.Skip();  // the bill's last figures stand at the right, the Net under the Cess
  AddEndTotalBoxes(row, sums, EditTotTCS, EditTotROff, EditTotNet);
  static_cast<QBoxLayout*>(cxGroupBox7->layout())->insertWidget(0, sums);
  FitHeightToContents(cxGroupBox7);
  qMain.AddObserver([this] { ShowTotals(); });
  ShowTotals();
}

void TFormSale::ShowTotals() {
  if (!EditTotNet) return;
  ShowBillTotals(qMain, {EditTotAmount, EditTotGross, EditTotCGST, EditTotSGST, EditTotIGST, EditTotCess, EditTotTCS,
                         EditTotROff, EditTotNet});
  const bool loaded = qMain.Active() && !qMain.IsEmpty();
  // The bill's own addition and deduction belong to VAT bills.
  const bool vat = loaded && qMain.FieldByName("EntryMode").AsString() == "V";
  for (QWidget* w : {static_cast<QWidget*>(EditVATAdd), static_cast<QWidget*>(EditVATLess)}) {
    w->setVisible(vat);
    if (auto* label = cxGroupBox7->findChild<QLabel*>(w->objectName() + "Label")) label->setVisible(vat);
  }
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
  lblBalance->setText(QString::fromStdString(DrCrText(RunningBalance)));
  lblBalance->setVisible(BalanceShown());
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
  // The bill's addition and deduction go through the same totals as a line,
  // so the Net keeps the cess and is rounded off again. A line being typed is
  // left alone: its own post recomputes.
  if (!qDetail.Active() || qDetail.State() != TDataSetState::dsBrowse) return;
  RecalcTotals();
}

// ---- Party, invoice type, state and date rules; bill numbering ---------

void TFormSale::LayOutHeader() {
  // Three columns of pairs: the bill's kind, its number and date, its party;
  // then the groups the firm's options show, side by side.
  TFieldColumns header(cxGroupBox3, 3);
  header.Add("Book", cmbBook, TBoxChars::Choice);
  header.Add("Type", cmbDrCr, TBoxChars::Short);
  header.Add("Tax Category", cmbInvType, TBoxChars::Choice, 1, {lblVATType, cmbVATType});
  SetBoxChars(cmbVATType, TBoxChars::Short);
  header.Add("Bill No.", EditBillNo1, TBoxChars::Number);
  header.Add("Date", EditBillDate, 0, 1, {lblDayName});
  header.Add("State", cmbState, TBoxChars::Choice);
  header.Add("Party", cmbParty, TBoxChars::Name, 2, {lblGSTIN, lblState, lblBalance});
  header.Add(lblTCSOn, cmbTCSOn, TBoxChars::Short);
  header.AddRow({grpeComm, grpTransport, grpAgent, grpDelivery, grpShipping});
  FitHeightToContents(cxGroupBox3);
}

void TFormSale::CreateBillRuleControls() {
  // The weekday stands beside the date, the category beside the tax category (LayOutHeader).
  lblDayName = new QLabel(cxGroupBox3);
  lblDayName->setObjectName("lblDayName");
  lblVATType = new QLabel("Ctg.", cxGroupBox3);
  cmbVATType = new TBoundComboBox(qMain, "VATType", cxGroupBox3);
  cmbVATType->setObjectName("cmbVATType");
  cmbVATType->SetChoices({{"Tax", TValue{std::string("Tax")}}, {"Retail", TValue{std::string("Retail")}}});
  setTabOrder(cmbInvType, cmbVATType);  // the category straight after its type
  setTabOrder(cmbVATType, EditBillNo1);
  grpShipping = new QGroupBox("Shipping", cxGroupBox3);
  grpShipping->setObjectName("grpShipping");
  TFieldColumns shipping(grpShipping, 1);
  EditShipBillNo = new TDBEdit(qMain, "ShipBillNo", grpShipping);
  EditShipBillNo->setObjectName("EditShipBillNo");
  EditShipBillNo->setMaxLength(16);
  SetCharCase(EditShipBillNo, TEditCharCase::ecUpperCase);
  EditShipBillDate = new QDateEdit(grpShipping);
  EditShipBillDate->setObjectName("EditShipBillDate");
  EditShipBillDate->setDisplayFormat("dd/MM/yyyy");
  // As the LR date: the lowest date stands for none and shows blank.
  EditShipBillDate->setMinimumDate(QDate(1900, 1, 1));
  EditShipBillDate->setSpecialValueText(" ");
  EditShipBillDate->setDate(EditShipBillDate->minimumDate());
  connect(EditShipBillDate, &QDateEdit::dateChanged, this, [this](const QDate& date) {
    if (showingShipDate_ || !qMain.Active() || qMain.IsEmpty()) return;
    TField& f = qMain.FieldByName("ShipBillDate");
    const bool none = date == EditShipBillDate->minimumDate();
    if (none ? f.IsNull() : f.AsDate() == date) return;
    if (qMain.State() == TDataSetState::dsBrowse) qMain.Edit();
    if (none) f.Clear();
    else f.SetAsDate(date);
  });
  EditPortCode = new TDBEdit(qMain, "PortCode", grpShipping);
  EditPortCode->setObjectName("EditPortCode");
  EditPortCode->setMaxLength(6);
  SetCharCase(EditPortCode, TEditCharCase::ecUpperCase);
  shipping.Add("Shipping Bill No.", EditShipBillNo, TBoxChars::Number);
  shipping.Add("Date", EditShipBillDate);
  shipping.Add("Port Code", EditPortCode, TBoxChars::Code);
  ClearBillRuleControls();
  qMain.AddObserver([this] {
    ShowDayName();
    ShowShipBillDate();
  });
  billNoCase_ = EditBillNo1->validator();
  billNoDigits_ = new QIntValidator(0, std::numeric_limits<int>::max(), EditBillNo1);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { HeaderFocusMoved(old, now); });
}

void TFormSale::ClearBillRuleControls() {
  RunningBalance = LoadedBalance = 0;
  lblBalance->clear();
  grpShipping->setVisible(false);
  lblVATType->setVisible(false);
  cmbVATType->setVisible(false);
}

void TFormSale::ShowDayName() {
  if (!qMain.Active() || qMain.IsEmpty()) {
    lblDayName->clear();
    return;
  }
  lblDayName->setText(QString::fromStdString(DayName(qMain.FieldByName("BillDate").AsDate())));
}

void TFormSale::ShowShipBillDate() {
  if (!qMain.Active() || qMain.IsEmpty()) return;
  TField& f = qMain.FieldByName("ShipBillDate");
  const QDate date = f.IsNull() ? EditShipBillDate->minimumDate() : f.AsDate();
  if (!date.isValid() || date == EditShipBillDate->date()) return;
  showingShipDate_ = true;
  EditShipBillDate->setDate(date);
  showingShipDate_ = false;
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
  lblBalance->setVisible(BalanceShown());
}

void TFormSale::qMainDrCrChange() {
  FollowDrCrParty(qMain);
  ShowPartyBalance(false);
}

bool TFormSale::CheckSaleStateRule() {
  if (!qMain.Active() || qMain.IsEmpty()) return true;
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
  const std::string refusal = SaleStateRuleRefusal(c);
  if (refusal.empty()) return true;
  ShowMessage(refusal);
  return false;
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
  const bool category = IsVatOnNonGST && IsVatTypeInvoice(type);
  lblVATType->setVisible(category);
  cmbVATType->setVisible(category);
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

void TFormSale::HeaderFocusMoved(QWidget* old, QWidget* now) {
  // An automatic book's number is typed as the integer; the box shows the
  // printed number again once left.
  if (old == EditBillNo1 && EditBillNo1->FieldName() != "BillNo1") {
    EditBillNo1->setValidator(billNoCase_);
    EditBillNo1->SetFieldName("BillNo1");
  }
  if (now == EditBillNo1 && Flag == "S" && !HandNumberedBook() && qMain.Active() && !qMain.IsEmpty()) {
    EditBillNo1->setValidator(billNoDigits_);
    EditBillNo1->SetFieldName("BillNo");
  }
  // A blank date box cannot be typed in: it offers the bill's date, stored only once changed.
  if (now == EditShipBillDate && qMain.Active() && !qMain.IsEmpty() && qMain.FieldByName("ShipBillDate").IsNull()) {
    showingShipDate_ = true;
    EditShipBillDate->setDate(qMain.FieldByName("BillDate").AsDate());
    EditShipBillDate->setSelectedSection(QDateTimeEdit::DaySection);
    showingShipDate_ = false;
  }
  if (old == EditShipBillDate) ShowShipBillDate();
}

void TFormSale::cxSalesDateExit() {
  if (!qMain.Active() || qMain.IsEmpty() || !ProcessTabShowing()) return;
  const std::string refusal = SaleYearDateRefusal(qMain.FieldByName("BillDate").AsDate(), FinYearStart, FinYearEnd);
  if (refusal.empty()) return;
  ShowMessage(refusal);
  EditBillDate->setFocus();
}

std::string TFormSale::DuplicateBillNoRefusal() { return billSave_.NumberRefusal(); }

// ---- Output: printing, e-mail, cover, bulk bills, e-way bill, export, challans ----

void TFormSale::CreateOutputActions() {
  auto action = [this](const char* text, const char* name, void (TFormSale::*execute)()) {
    return AddFormAction(this, text, name, [this, execute] { (this->*execute)(); });
  };
  ActPreview = action("&Preview", "ActPreview", &TFormSale::ActPreviewExecute);
  ActDigitalSign = action("Digi&tal Sign", "ActDigitalSign", &TFormSale::ActDigitalSignExecute);
  ActSaveNPrint = action("Save && &Print", "ActSaveNPrint", &TFormSale::ActSaveNPrintExecute);
  ActEmail = action("Email", "ActEmail", &TFormSale::ActEmailExecute);
  ActCover = action("&Cover", "ActCover", &TFormSale::ActCoverExecute);
  ActBulkBill = action("&Bulk Bill", "ActBulkBill", &TFormSale::ActBulkBillExecute);
  ActeWayBill = action("eWay &JSON", "ActeWayBill", &TFormSale::ActeWayBillExecute);
  ActeWayBill1 = action("Save && eWay &JSON", "ActeWayBill1", &TFormSale::ActeWayBill1Execute);
  ActExport = action("&Export", "ActExport", &TFormSale::ActExportExecute);

  // A button shows and enables as its action does.
  const auto button = AddActionButton;
  btnPreview = button(ActPreview, cxGroupBox1, "btnPreview");
  btnDigitalSign = button(ActDigitalSign, cxGroupBox1, "btnDigitalSign");
  btnEmail = button(ActEmail, cxGroupBox1, "btnEmail");
  btnCover = button(ActCover, cxGroupBox1, "btnCover");
  btnBulkBill = button(ActBulkBill, cxGroupBox1, "btnBulkBill");
  btneWayBill = button(ActeWayBill, cxGroupBox1, "btneWayBill");
  btnExport = button(ActExport, cxGroupBox1, "btnExport");
  InsertListButtons(cxGroupBox1, btnClose,
                    {btnPreview, btnDigitalSign, btnEmail, btnCover, btnBulkBill, btneWayBill, btnExport});
  btnSaveNPrint = button(ActSaveNPrint, cxGroupBox4, "btnSaveNPrint");
  btneWayBill1 = button(ActeWayBill1, cxGroupBox4, "btneWayBill1");
  btnLoad = InsertSaveButtons(cxGroupBox4, btnSave, {btnSaveNPrint, btneWayBill1}, [this] { btnLoadClick(); });

  const bool printable = TaxMode == "GST" || TaxMode == "NONE";
  ActPreview->setVisible(printable);
  ActDigitalSign->setVisible(printable);
  // E-way bills are made for sales only; a return has none.
  ActeWayBill->setVisible(Flag == "S");
  ActeWayBill1->setVisible(Flag == "S");
  btnLoad->setVisible(Options.challans);
  for (QAction* a : {ActPreview, ActDigitalSign, ActeWayBill, ActeWayBill1}) {
    QPushButton* b = a == ActPreview       ? btnPreview
                     : a == ActDigitalSign ? btnDigitalSign
                     : a == ActeWayBill    ? btneWayBill
                                           : btneWayBill1;
    b->setVisible(a->isVisible());
  }
  qMain.AddObserver([this] { UpdateSaleSaveActions(); });
  UpdateSaleSaveActions();
}

void TFormSale::UpdateSaleSaveActions() {
  if (!ActSaveNPrint) return;
  const TDataSetState state = qMain.State();
  const bool entering = state == TDataSetState::dsInsert || state == TDataSetState::dsEdit;
  ActSaveNPrint->setEnabled(entering);
  ActeWayBill1->setEnabled(entering);
}

void TFormSale::OutputBillPosted(TDataSet& ds) {
  lastPostedID_ = ds.FieldByName("mainID").AsInteger();
  lastPostedMode_ = ds.FieldByName("EntryMode").AsString();
  UpdateSaleSaveActions();
}

bool TFormSale::ListRowShown() { return qMainList.Active() && !qMainList.IsEmpty(); }

bool TFormSale::LogoCheckRefuses() {
  const bool firm = qFirm.Active() && !qFirm.IsEmpty();
  if (!firm || !LogoRefused(qFirm.FieldByName("IsLogo").AsString(), qFirm.FieldByName("LogoFile").AsString()))
    return false;
  ShowMessage(kLogoNotBmp);
  return true;
}

void TFormSale::PrintBill(long long mainID, const std::string& entryMode, bool digitalSign) {
  if (LogoCheckRefuses()) return;
  // A bill entered in VAT mode has its own layouts.
  if (entryMode == "V") {
    RunVATBillPrinting(this, TVATBillPrinting{"S", static_cast<int>(mainID), digitalSign});
    return;
  }
  RunBillPrinting(this, TBillPrinting{"S", std::to_string(mainID), digitalSign, false});
}

void TFormSale::PrintSaleBill(bool DigitalSign) {
  if (!ListRowShown()) return;
  PrintBill(qMainList.FieldByName("mainID").AsInteger(), qMainList.FieldByName("EntryMode").AsString(), DigitalSign);
}

void TFormSale::ActPreviewExecute() { PrintSaleBill(false); }

void TFormSale::ActDigitalSignExecute() { PrintSaleBill(true); }

long long TFormSale::SaveForOutput() {
  return SavedForOutput(*data_, "trn_Sale", qMain, lastPostedID_, [this] { actSaveExecute(); });
}

void TFormSale::ActSaveNPrintExecute() {
  // The bill just saved is printed, whatever row the list stands on; a save
  // declined or refused prints nothing.
  const long long saved = SaveForOutput();
  AskToPrintSavedBill(saved, [&] { PrintBill(saved, lastPostedMode_, false); });
}

void TFormSale::ActEmailExecute() {
  if (!ListRowShown() || LogoCheckRefuses()) return;
  // Mailed through the bill printing dialog, VAT-mode bills too.
  RunBillPrinting(this, TBillPrinting{"S", std::to_string(qMainList.FieldByName("mainID").AsInteger()), false, true});
}

void TFormSale::ActCoverExecute() {
  if (!ListRowShown()) return;
  // The row's account, as the bill holds it (the list shows the walk-in name instead).
  const TValue party = data_->Scalar("SELECT PartyID FROM trn_Sale WHERE mainID = :id",
                                     {{":id", qMainList.FieldByName("mainID").Value()}});
  RunCoverPrinting(FormMainWidget(), "02", static_cast<int>(ValueToInteger(party)));
}

void TFormSale::ActBulkBillExecute() { RunBulkBillPrinting(this, "SALE"); }

void TFormSale::OpenForeWayBill(long long mainID) {
  // The dialog edits the bill's transport fields through the form's header.
  OpenMainRecord(Id(mainID));
  RuneWayBill(TeWayBillOf::Sale, this);
}

void TFormSale::ActeWayBillExecute() {
  if (!ListRowShown()) return;
  const long long id = qMainList.FieldByName("mainID").AsInteger();
  if (id > 0) OpenForeWayBill(id);
}

void TFormSale::ActeWayBill1Execute() {
  const long long saved = SaveForOutput();
  if (saved <= 0) return;
  // A saved new bill has gone on to the next one: that empty bill gives way to
  // the saved one while its e-way bill is made, and comes back after.
  eWayBillOfSaved(qMain, saved, [this](long long id) { OpenForeWayBill(id); }, [this] { return ProcessTabShowing(); },
                  ActAdd);
}

void TFormSale::ActExportExecute() { ExportBillList(Flag == "R" ? "Sales_Return" : "Sales", _GridList, cxGridList); }

void TFormSale::btnLoadClick() { SelectBillChallans(this, qMain, "SALE", SelectedChallanIDs); }

// ---- Sub-stock ----------------------------------------------------------

void TFormSale::SubStockCreate() {
  SubStockOn = Flag == "S" && Options.subStock;
  if (!Options.subStock) return;
  subStock_ = new TDMSubStock(this, data_);
  DMSubStock = subStock_;
}

void TFormSale::SubStockBillLoaded() {
  if (!SubStockOn || !subStock_) return;
  const TBookmark at = qDetail.GetBookmark();
  for (qDetail.First(); !qDetail.Eof(); qDetail.Next()) {
    const long long item = qDetail.FieldByName("ItemID").AsInteger();
    if (item > 0) subStock_->CalcSubStock(item);
  }
  if (qDetail.BookmarkValid(at)) qDetail.GotoBookmark(at);
  else qDetail.First();
}

void TFormSale::SubStockHelp() {
  if (!SubStockOn || !subStock_ || !qDetail.Active()) return;
  const long long item = qDetail.FieldByName("ItemID").AsInteger();
  if (item <= 0) return;
  subStock_->FilterItem(item);
  struct TUnfilter {
    TDMSubStock* module;
    ~TUnfilter() { module->RemoveFilter(); }
  } unfilter{subStock_};
  {
    TFormSaleSubHelp help(this, *subStock_, qDetail, Options.subStockName, Options.subStockName2);
    help.ShowModal();
  }
  // Back to the line, whatever window the platform activates after the help.
  activateWindow();
  cxGrid1->setFocus();
}

void TFormSale::SubStockLinePosted() {
  if (!SubStockOn || !subStock_) return;
  if (OldItemID > 0)
    subStock_->FillSubStock("-", OldItemID, OldSubStock1, OldSubStock2, OldQuantity);
  const long long item = qDetail.FieldByName("ItemID").AsInteger();
  // An item first met here (typed by its code, or put on a stored line) is
  // counted from the file before this line moves it.
  if (item > 0) subStock_->CalcSubStock(item);
  subStock_->FillSubStock("+", item, qDetail.FieldByName("SubStock1").AsString(),
                          qDetail.FieldByName("SubStock2").AsString(), qDetail.FieldByName("Quantity").AsFloat());
}

void TFormSale::SubStockLineDeleted() {
  if (!SubStockOn || !subStock_) return;
  if (OldItemID > 0)
    subStock_->FillSubStock("-", OldItemID, OldSubStock1, OldSubStock2, OldQuantity);
}

void TFormSale::SubStockForget() {
  // Unsaved lines were counted in the sold quantities: computed afresh from
  // the file when next asked for.
  if (subStock_) subStock_->Forget();
}

// ---- Extra detail fields ------------------------------------------------

void TFormSale::OpenItemDetail() {
  OpenLineExtraDetail(this, cxGrid1, qDetail, qItem, qItemExtra, data_, true, [this](TDataSet& definitions) {
    TFormSaleItemDetail dialog(this, qDetail, definitions, data_);
    dialog.ShowModal();
  });
}

void TFormSale::OpenHeaderDetail() {
  if (!ProcessTabShowing() || !qMain.Active() || qMain.IsEmpty() || !qFirm.Active() || qFirm.IsEmpty()) return;
  if (!ExtraDetailWanted(ExtraFieldDefsOf(qFirm), false)) return;
  {
    TFormSaleHeaderDetail dialog(this, qMain, qFirm, data_);
    dialog.ShowModal();
  }
  activateWindow();
}

// ---- Taka sheet of a line; delivery address --------------------------------

void TFormSale::TakaCreate() {
  TakaSettings = ReadSaleTakaSettings(ProgramPath(AppFolder, "Setup.ini"), CurrentFirmID);
  SubItemDetailRequire = TakaSettings.on;
  if (!SubItemDetailRequire) return;  // no sheet: the bill keeps no taka rows
  takaTargetRefusal_ = DropRefusedTakaTargets(TakaSettings, qDetail, CurrentFirmID);
  qTaka.SetConnection(data_);
  SetSaleTakaSQL(qTaka);
  RegisterExtraDetailDataSet(qTaka);
  qTaka.OnNewRecord = [this](TDataSet& ds) {
    ds.FieldByName("SrNo").SetAsInteger(takaSrNo_);
    ds.FieldByName("Col1").SetAsString(LastTakaLot);  // the first text carries on from piece to piece
  };
  qTaka.AfterPost = [this](TDataSet& ds) { LastTakaLot = ds.FieldByName("Col1").AsString(); };
  qTaka.OnFilterRecord = [this](TDataSet& ds) { return ds.FieldByName("SrNo").AsInteger() == takaSrNo_; };
  ReopenDetail(qTaka);
}

void TFormSale::OpenLineTaka() {
  if (!SubItemDetailRequire || !qTaka.Active() || !qDetail.Active() || qDetail.IsEmpty()) return;
  if (qDetail.FieldByName("ItemID").AsInteger() <= 0) return;  // no goods, no pieces
  if (!takaTargetRefusal_.empty()) {
    ShowMessage(takaTargetRefusal_);
    takaTargetRefusal_.clear();
  }
  TField& srNo = qDetail.FieldByName("SrNo");
  try {
    // The pieces hang on the line's serial: a line stored without one gets it now.
    if (srNo.AsInteger() <= 0) {
      if (qDetail.State() == TDataSetState::dsBrowse) qDetail.Edit();
      srNo.SetAsInteger(++LastSrNo);
    }
  } catch (const EAbort&) {
    return;  // the bill may not change, and said so
  }
  takaSrNo_ = srNo.AsInteger();
  TTakaTotals totals;
  {
    qTaka.SetFiltered(true);
    struct TUnfilter {
      TQuery& rows;
      ~TUnfilter() {
        if (rows.State() != TDataSetState::dsBrowse) rows.Cancel();
        rows.SetFiltered(false);
      }
    } unfilter{qTaka};
    {
      TFormSaleTaka dialog(this, qTaka, TakaSettings);
      dialog.ShowModal();
    }
    totals = TakaTotals(qTaka);
  }
  try {
    WriteTakaTotals(qDetail, TakaSettings, totals);
  } catch (const EAbort&) {
    // A bill that may not change keeps its line; its refusal was told.
  } catch (const std::exception& e) {
    MessageDlg(e.what(), TMsgDlgType::mtError, mbOK);
  }
  activateWindow();
  cxGrid1->setFocus();
}

void TFormSale::TakaBillLoaded() {
  if (!SubItemDetailRequire || !qTaka.Active()) return;
  // A new line never takes the serial of pieces already stored.
  const size_t sr = qTaka.FieldByName("SrNo").Index();
  for (int i = 0; i < qTaka.RecordCount(); ++i)
    LastSrNo = std::max(LastSrNo, static_cast<int>(ValueToInteger(qTaka.RowValues(qTaka.BookmarkAt(i))[sr])));
}

void TFormSale::DeleteTakaRows(const std::function<bool(long long srNo, bool stored)>& of) {
  if (qTaka.State() != TDataSetState::dsBrowse) qTaka.Cancel();
  const size_t sr = qTaka.FieldByName("SrNo").Index(), id = qTaka.FieldByName("mainID").Index();
  std::vector<TBookmark> gone;
  for (int i = 0; i < qTaka.RecordCount(); ++i) {
    const TBookmark b = qTaka.BookmarkAt(i);
    const auto& row = qTaka.RowValues(b);
    if (of(ValueToInteger(row[sr]), !std::holds_alternative<std::monostate>(row[id]))) gone.push_back(b);
  }
  if (gone.empty()) return;
  // The header is in edit already: the rows' own before-delete step stays out.
  auto beforeDelete = std::move(qTaka.BeforeDelete);
  qTaka.BeforeDelete = nullptr;
  struct TRestore {
    TQuery& rows;
    std::function<void(TDataSet&)>& handler;
    ~TRestore() { rows.BeforeDelete = std::move(handler); }
  } restore{qTaka, beforeDelete};
  for (TBookmark b : gone) {
    qTaka.GotoBookmark(b);
    qTaka.Delete();
  }
}

void TFormSale::TakaLineDeleted() {
  if (!SubItemDetailRequire || !qTaka.Active()) return;
  const long long srNo = qDetail.FieldByName("SrNo").AsInteger();
  if (srNo > 0) DeleteTakaRows([srNo](long long s, bool) { return s == srNo; });
}

void TFormSale::TakaDropUnlined() {
  if (!SubItemDetailRequire || !qTaka.Active() || qTaka.IsEmpty() || !qDetail.Active()) return;
  std::set<long long> lines;
  const size_t sr = qDetail.FieldByName("SrNo").Index();
  for (int i = 0; i < qDetail.RecordCount(); ++i)
    lines.insert(ValueToInteger(qDetail.RowValues(qDetail.BookmarkAt(i))[sr]));
  if (qDetail.State() != TDataSetState::dsBrowse) lines.insert(qDetail.FieldByName("SrNo").AsInteger());
  // Only pieces typed in this sitting: what the file holds is left as it is.
  DeleteTakaRows([&lines](long long s, bool stored) { return !stored && !lines.count(s); });
}

void TFormSale::DeliveryControlLeft(QWidget* control) {
  if (control != cmbIsDAdd && control != cmbDelivery) return;
  if (!ProcessTabShowing() || !qMain.Active() || qMain.IsEmpty()) return;
  if (qMain.FieldByName("IsDAdd").AsString() != "Yes") return;
  const bool typed = !qMain.FieldByName("DAdd1").AsString().empty();
  // A typed address opens again from the switch; a bill delivered elsewhere
  // with no consignee chosen from the list is asked for the address to type.
  const bool noConsignee = qMain.FieldByName("DeliveryID").AsInteger() <= 0;
  if ((control == cmbIsDAdd && typed) || (control == cmbDelivery && !typed && noConsignee)) OpenDeliveryAddress();
}

void TFormSale::OpenDeliveryAddress() {
  {
    TFormSalesDeliveryAddress dialog(this, qMain);
    dialog.ShowModal();
  }
  EnableHeaderLookups();  // a typed address closes the consignee list, none opens it
  activateWindow();
}

// ---- Import from the CRM workbook ----------------------------------------

void TFormSale::CreateImportButton() {
  btnImport = new QPushButton("Import from CRM Excel", cxGroupBox1);
  btnImport->setObjectName("btnImport");
  btnImport->setAutoDefault(false);
  connect(btnImport, &QPushButton::clicked, this, [this] { btnImportClick(); });
  if (auto* top = qobject_cast<QHBoxLayout*>(cxGroupBox1->layout())) top->insertWidget(top->indexOf(btnClose), btnImport);
  std::error_code ec;
  btnImport->setVisible(std::filesystem::exists(ProgramPath(AppFolder, "Link.txt"), ec));
}

void TFormSale::btnImportClick() {
  TSaleImport import(*data_, Flag, CurrentFirmID, CurrentFinYearID);
  if (!import.Run(AppFolder)) return;
  qMainList.Requery();
  qMainList.First();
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
